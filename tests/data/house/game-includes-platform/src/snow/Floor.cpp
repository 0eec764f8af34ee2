#include "platform/gles/Renderer.h"
