#include "shared/Scene.h"
