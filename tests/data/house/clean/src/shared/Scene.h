#pragma once
#include <vector>
#include "shared/render/Mesh.h"
