#pragma once
namespace tarla {
struct ScreenState {
    int width = 1280;
    int height = 720;
};
ScreenState& screenState();
}  // namespace tarla
