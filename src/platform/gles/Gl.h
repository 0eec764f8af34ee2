#pragma once
// OpenGL ES 3.1 with the extension enums. Only files of this folder include it.
#include <GLES3/gl31.h>
#include <GLES2/gl2ext.h>
