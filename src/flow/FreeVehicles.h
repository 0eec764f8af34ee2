#pragma once
#include <string_view>

namespace tarla {
// A vehicle the player may drive freely. Its scene name is also its part of the store key
// ("levelbmwon") and of the menu's operations ("levelbmw", "bmw"), so it never changes; players
// see only the model name, on the menu's vehicle buttons.
struct FreeVehicle {
    std::string_view scene;
    std::string_view model;
};

// In the order their selection flags are written. The level generator keeps the same list
// (FREE_VEHICLES in tools/levels/vehicles.py); GeneratedAssets.FreeVehiclesMatchTheGame checks
// that the two agree.
constexpr FreeVehicle freeVehicles[] = {
    {"crysler", "Saban"}, {"chiron", "Yıldırım"}, {"bmw", "Kartal"}, {"gtr", "Rüzgar"}};
}  // namespace tarla
