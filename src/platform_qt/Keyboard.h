#pragma once
// The keyboard state the program asks for.

#include <functional>

namespace vardell {

// True while a Shift key is down.
bool IsShiftDown();

// Replaces the keyboard query behind IsShiftDown; an empty hook brings back the real keyboard.
void SetShiftDownHook(std::function<bool()> AHook);

} // namespace vardell
