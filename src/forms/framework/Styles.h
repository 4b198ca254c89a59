#pragma once
// A text or cell style as the lookup module's style repository holds them (udtmSS.h) and the grids
// and editors apply them.

#include <QColor>

namespace vardell {

// A text or cell style: an invalid colour leaves the grid's or editor's own.
struct TStyleValues {
    QColor Color;     // background
    QColor TextColor; // text
    QColor FontColor; // the font's own colour (edit style controllers)
    bool Bold = false;
    bool StrikeOut = false; // the text struck through
};

} // namespace vardell
