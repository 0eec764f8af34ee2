#pragma once
#include "platform/seam/LoadError.h"
