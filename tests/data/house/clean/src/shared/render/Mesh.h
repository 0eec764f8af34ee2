#pragma once
#include "shared/Math.h"
