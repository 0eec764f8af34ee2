#include "platform/runtime/Engine.h"
#include "vehicle/Car.h"
