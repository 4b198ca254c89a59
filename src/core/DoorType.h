#pragma once
// The door configuration of a template or a new design, used as a plain number everywhere:
// 1 a single door on the left of its opening ("Hinged Left", "Single-Sliding Left"), 2 a
// single door on the right ("Hinged Right", "Single-Sliding Right"), 3 a pair of doors
// ("Double Door", "Double-Sliding").

#include <cstdint>

namespace vardell {

using TDoorType = std::uint8_t;

constexpr TDoorType cDoorLeft = 1;
constexpr TDoorType cDoorRight = 2;
constexpr TDoorType cDoorPair = 3;

} // namespace vardell
