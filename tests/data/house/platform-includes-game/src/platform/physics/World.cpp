#include "vehicle/ArabaScript.h"
