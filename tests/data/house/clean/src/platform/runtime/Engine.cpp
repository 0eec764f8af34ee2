#include "platform/seam/LoadError.h"
#include "shared/Scene.h"
