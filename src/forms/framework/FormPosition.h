#pragma once
// A form's placement under its position key ("<forms key>\<class name>\FormPosition"):
// "WindowState" (0 normal, 2 maximised), "Top", "Left", "Width" and "Height", in pixels.

#include <string>

namespace vardell {

class TfrmCustom;

// The position key of AForm's class.
std::string GetFormPositionKey(const TfrmCustom& AForm);

// Maximised: "WindowState" 2 only, the normal bounds stored before stay. Otherwise
// "WindowState" 0, then "Top", "Left", "Width" and "Height".
void SaveFormPosition(const TfrmCustom& AForm);

// No stored "WindowState" (the first run): the form is maximised. A stored 2 maximises it; any
// other value makes it normal and applies "Top", "Left", "Width" and "Height", each defaulting to
// the form's current value.
void LoadFormPosition(TfrmCustom& AForm);

} // namespace vardell
