#pragma once
// The fixed values of the 3D view: its view states, the colours of glass and outlines and the
// names of the materials of a 3D shower's library.

#include "geometry/unit3DObjects.h"

#include <cstdint>

namespace vardell {

// How a 3D shower draws itself: 1 solid, 3 wire frame; a 3D shower holds 0 until its state is
// first set.
using T3DViewState = std::uint8_t;
inline constexpr T3DViewState vsNone = 0;
inline constexpr T3DViewState vsSolid = 1;
inline constexpr T3DViewState vsWireFrame = 3;

// A Windows colour $BBGGRR as an RGBA colour with the given alpha.
constexpr T3DColor ColorFromWindows(std::uint32_t AColour, double AAlpha) {
    return T3DColor{static_cast<double>(AColour & 0xFFu) / 255.0, static_cast<double>((AColour >> 8) & 0xFFu) / 255.0,
                    static_cast<double>((AColour >> 16) & 0xFFu) / 255.0, AAlpha};
}

// The pale green of the glass faces, half transparent.
inline constexpr T3DColor GlassColour = ColorFromWindows(0xCAF4CA, 0.5);
// The colour of the outline lines of faces.
inline constexpr T3DColor EdgeColour = ColorFromWindows(0xC0C0C0, 1.0);

inline constexpr const char* cMatGlassFace = "matGlassFace";
inline constexpr const char* cMatHardwareFace = "matHardwareFace";
inline constexpr const char* cMatHardwareFaceHighlight = "matHardwareFaceHighlight";
inline constexpr const char* cMatWaterBar = "matWaterBar";

} // namespace vardell
