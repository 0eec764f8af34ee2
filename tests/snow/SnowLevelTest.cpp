// Whole snowy scenes of the game (placeholder until the winter levels carry the snow).
#include <gtest/gtest.h>
