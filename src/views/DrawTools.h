#pragma once
// The drawing tools a canvas applies: brush, font and pen as plain values, without any device.
// Colours are in the design's $00BBGGRR form (red in the lowest byte).

#include <cstdint>
#include <string>

namespace vardell {

using TColor = int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;

enum class TBrushStyle : int { bsSolid, bsClear };

enum class TPenStyle : int { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;

    bool operator==(const TBrush&) const = default;
};

struct TFont {
    std::string Name = "Arial";
    int Size = 9;
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    // Tenths of a degree, counter-clockwise.
    int Orientation = 0;

    bool operator==(const TFont&) const = default;
};

struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = TPenStyle::psSolid;
    int Width = 1;

    bool operator==(const TPen&) const = default;
};

} // namespace vardell
