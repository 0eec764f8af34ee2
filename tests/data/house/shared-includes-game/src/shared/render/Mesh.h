#pragma once
#include <flow/Menu.h>
