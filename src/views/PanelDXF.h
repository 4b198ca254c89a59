#pragma once
// The DXF cutting file of one glass panel: the panel's scaled single-panel picture drawn onto the
// DXF canvas with the layers the export asks for, in the units the export chose.

#include "views/Layers.h"

#include <string>
#include <vector>

namespace vardell {

class TGlassPanel;
class TShower;

// Writes the DXF file of APanel of AShower to AFileName: the panel is selected, a scaled
// single-panel shower picture is attached to the design and notified, and drawn onto a DXF canvas
// whose layers take the visibility of ALayers; the header's measurement and the coordinates
// follow AImperial. Afterwards the design's selected panel and the measuring system's flags are
// what they were and the picture is detached, also when drawing or saving raises. Drawing errors
// (such as a notch that cannot be drawn on a grinding layer) and file errors pass to the caller,
// and no file is written then. Answers the canvas's notes of what it left out, in drawing order.
// A panel that is not one of the design's selectable panels raises EkwDeveloperException.
std::vector<std::string> WritePanelDXF(TShower& AShower, TGlassPanel& APanel, const TLayerList& ALayers,
                                       bool AImperial, const std::string& AFileName);
// The same with the layers of the standard set.
std::vector<std::string> WritePanelDXF(TShower& AShower, TGlassPanel& APanel, TStandardLayer AStandard,
                                       bool AImperial, const std::string& AFileName);

} // namespace vardell
