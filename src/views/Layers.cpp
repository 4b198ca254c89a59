/*
 * Holds the tables of layer names and preset visibilities, and applies a preset to a list of
 * layers. The tables are indexed by enumeration ordinal, so their entries must stay in the order
 * of the enumerations. Lookups check the value and then index. A layer's tools are chosen once in
 * its constructor, while the list methods change visibility only.
 */
#include "views/Layers.h"

#include "core/Raise.h"

#include <algorithm>

namespace vardell {

namespace {

using L = TLayerType;

// The enumeration is stored as an int, so a cast can produce a value that names no layer. Ordinals
// 0 to 26 pass.
bool IsLayerType(TLayerType ALayerType) {
    const int ord = static_cast<int>(ALayerType);
    return ord >= 0 && ord < cLayerTypeCount;
}

bool IsStandardLayer(TStandardLayer AStandard) {
    const int ord = static_cast<int>(AStandard);
    return ord >= 0 && ord < cStandardLayerCount;
}

void CheckLayerType(TLayerType ALayerType) {
    if (!IsLayerType(ALayerType)) {
        RaiseDeveloperError("Layer type " + std::to_string(static_cast<int>(ALayerType)) + " is not defined");
    }
}

// Must run before a table is indexed, since operator[] on std::array does no range check and a
// negative ordinal cast to size_t becomes a huge index.
void CheckStandardLayer(TStandardLayer AStandard) {
    if (!IsStandardLayer(AStandard)) {
        RaiseDeveloperError("Standard layer set " + std::to_string(static_cast<int>(AStandard)) +
                            " is not defined");
    }
}

// Shared by the first two presets; the print version adds the cutout labels to it. It has to be
// defined above cStandardLayerSets, because constants in one source file are initialised from top
// to bottom.
const TLayerTypeSet cCADPanelLayers{L::layShower,
                                    L::layGlassPanel,
                                    L::layEdge,
                                    L::layEdgeMitres,
                                    L::layEdgeOutages,
                                    L::layEdgeDimensions,
                                    L::layEdgeLabels,
                                    L::layGlassPanelText,
                                    L::layCutouts,
                                    L::layCutoutDimensions,
                                    L::layGlassLogo,
                                    L::latGlassPanelOverhead,
                                    L::latGlassPanelOverheadText};

// Shared by the two plan view presets. The install sheet adds the junction labels but not the
// junctions layer itself.
const TLayerTypeSet cPlanViewLayers{
    L::layShower,   L::layPlanView, L::layPlanViewCentreline, L::layPlanViewDimension,
    L::layGapPanel, L::layGapEdge};

// One set per TStandardLayer, matched by position alone: ordinal 13, slDXFCutting, gives the
// shower and cutting layers. The shower layer is in every set and the default layer in none. For
// grinding, the presets with and without cutouts differ only in layGrindingCutouts. A missing
// entry would still compile and leave an empty set at the end.
const std::array<TLayerTypeSet, cStandardLayerCount> cStandardLayerSets{
    cCADPanelLayers,
    cCADPanelLayers | TLayerTypeSet{L::layCutoutLabels},
    TLayerTypeSet{L::layShower, L::layGlassPanel, L::layEdge, L::layDoorIndicator},
    TLayerTypeSet{L::layShower, L::layEdgeOutages},
    TLayerTypeSet{L::layShower, L::layGlassPanel, L::layEdge, L::layEdgeMitres, L::layDoorIndicator,
                  L::layGapPanel, L::layGapEdge},
    TLayerTypeSet{L::layShower, L::latGlassPanelOverhead, L::layJunctions},
    TLayerTypeSet{L::layShower, L::latGlassPanelOverhead, L::layJunctions, L::layJunctionLabels},
    cPlanViewLayers,
    cPlanViewLayers | TLayerTypeSet{L::layJunctionLabels},
    TLayerTypeSet{L::layShower},
    TLayerTypeSet{L::layShower},
    TLayerTypeSet{L::layShower, L::layGlassPanel, L::layEdge, L::layCutouts},
    TLayerTypeSet{L::layShower, L::layGlassPanel, L::layEdge},
    TLayerTypeSet{L::layShower, L::layCutting},
    TLayerTypeSet{L::layShower, L::layGrinding, L::layGrindingCutouts, L::layGrindingNotchFillets},
    TLayerTypeSet{L::layShower, L::layGrinding, L::layGrindingNotchFillets},
    TLayerTypeSet{L::layShower, L::layCutting, L::layGrinding, L::layGrindingCutouts,
                  L::layGrindingNotchFillets},
    TLayerTypeSet{L::layShower, L::layCutting, L::layGrinding, L::layGrindingNotchFillets},
};

} // namespace

// Three leading blanks stand for one level of nesting, so "Edges" with six sits under "Glass
// Panel" with three. The texts are not unique: "Holes & Cutouts" serves both layCutouts and
// layGrindingCutouts, so a layer can't be looked up by its name. Leaving out an entry would put a
// null pointer at the end of the array.
const std::array<const char*, cLayerTypeCount> LayerTypeNames{
    "Default",
    "Shower",
    "   Glass Panel",
    "      Edges",
    "         Edge Miters",
    "         Edge Outages",
    "         Edge Dimensions",
    "         Edge Labels",
    "      Edge Finish & Hole Diam Text",
    "      Holes & Cutouts",
    "         Cutout Dimensions",
    "         Cutout Labels",
    "      Glass Logo",
    "      Overhead view",
    "         Overhead view Text",
    "      Plan View",
    "         Centerline",
    "         Centerline Dimensions",
    "      Door Indicator",
    "   Cutting Layer",
    "   Grinding Layer",
    "      Holes & Cutouts",
    "      Notch Fillets",
    "   Gap Panel",
    "      Gap Edges",
    "   Junctions",
    "      Junction Labels",
};

// Position alone ties a text to its preset, and the wording need not follow the enumerator:
// slClearances, ordinal 4, reads "Isometrics".
const std::array<const char*, cStandardLayerCount> StandardLayerNames{
    "CAD Panel",
    "PrintCAD",
    "Builder",
    "Enclosure",
    "Isometrics",
    "Junction Top Down",
    "Junction Install Sheet",
    "Plan View",
    "Plan View Install Sheet",
    "3D Wire Frame",
    "3D Open GL",
    "DXF - Finished Sizes With Cutouts",
    "DXF - Finished Sizes Without Cutouts",
    "DXF - Cutting",
    "DXF - Grinding With Cutouts",
    "DXF - Grinding Without Cutouts",
    "DXF - Cutting And Grinding With Cutouts",
    "DXF - Cutting And Grinding Without Cutouts",
};

// Covers ordinals 11 to 17. A new DXF preset has to be added here as well as to the names and the
// layer sets.
const TStandardLayerSet DXFStandardLayers{TStandardLayer::slDXFFinishedWithCutouts,
                                          TStandardLayer::slDXFFinishedWithoutCutouts,
                                          TStandardLayer::slDXFCutting,
                                          TStandardLayer::slDXFGrindingWithCutouts,
                                          TStandardLayer::slDXFGrindingWithoutCutouts,
                                          TStandardLayer::slDXFCuttingAndGrindingWithCutouts,
                                          TStandardLayer::slDXFCuttingAndGrindingWithoutCutouts};

std::string LayerTypeName(TLayerType ALayerType) {
    CheckLayerType(ALayerType);
    return LayerTypeNames[static_cast<size_t>(ALayerType)];
}

std::string StandardLayerName(TStandardLayer AStandard) {
    CheckStandardLayer(AStandard);
    return StandardLayerNames[static_cast<size_t>(AStandard)];
}

// Hands out a copy, so a caller can change its set without touching the table.
TLayerTypeSet StandardLayerSet(TStandardLayer AStandard) {
    CheckStandardLayer(AStandard);
    return cStandardLayerSets[static_cast<size_t>(AStandard)];
}

// Every layer starts with Arial 9, and the switch then changes only what differs for its type. A
// bad type throws from the constructor, so no such layer can exist.
TLayer::TLayer(TLayerType ALayerType, bool AVisible)
    : FLayerType(ALayerType)
    , FVisible(AVisible) {
    CheckLayerType(ALayerType);
    FFont.Name = "Arial";
    FFont.Size = 9;
    switch (ALayerType) {
    case L::layEdgeMitres:
        FPen.Style = TPenStyle::psDash;
        FBrush.Style = TBrushStyle::bsClear;
        FFont.Size = 6;
        break;
    case L::layEdgeOutages:
    case L::layPlanViewCentreline:
        FPen.Style = TPenStyle::psDash;
        break;
    case L::layGlassPanelText:
        FFont.Bold = true;
        break;
    case L::layGlassLogo:
        FFont.Italic = true;
        FFont.Color = clGray;
        break;
    case L::layPlanViewDimension:
        FBrush.Color = clBlack;
        FBrush.Style = TBrushStyle::bsSolid;
        break;
    case L::layDoorIndicator:
    case L::layGapEdge:
        FPen.Color = clGray;
        FPen.Style = TPenStyle::psDash;
        break;
    case L::layCutting:
        FPen.Color = clBlue;
        break;
    // The three grinding layers share one pen colour, which keeps them distinct from the blue
    // cutting layer in presets that show both.
    case L::layGrinding:
    case L::layGrindingCutouts:
    case L::layGrindingNotchFillets:
        FPen.Color = clRed;
        break;
    // Layers not named above, such as layShower, keep the default pen and brush.
    default:
        break;
    }
}

// The layer at index n has ordinal n, an order that UpdateVisible depends on when it pairs two
// lists.
TLayerList::TLayerList() {
    FItems.reserve(cLayerTypeCount);
    for (int ord = 0; ord < cLayerTypeCount; ++ord) {
        FItems.push_back(std::make_unique<TLayer>(static_cast<TLayerType>(ord), false));
    }
}

// Searches by type instead of indexing, so a value outside the enumeration simply finds nothing.
// The list still owns the layer it returns.
TLayer* TLayerList::GetItem(TLayerType ALayerType) {
    for (const auto& layer : FItems) {
        if (layer->LayerType() == ALayerType) {
            return layer.get();
        }
    }
    return nullptr;
}

// Reuses the search above, which modifies nothing; the result goes out as a pointer to const
// again.
const TLayer* TLayerList::GetItem(TLayerType ALayerType) const {
    return const_cast<TLayerList*>(this)->GetItem(ALayerType);
}

// The set is fetched before the loop, so a bad preset throws while all layers are still as they
// were. With slDXFCutting, the layers at 1 and 19 become visible and the other 25 are hidden.
void TLayerList::InitialiseFromStandard(TStandardLayer AStandard) {
    const TLayerTypeSet visible = StandardLayerSet(AStandard);
    for (const auto& layer : FItems) {
        layer->SetVisible(visible.Contains(layer->LayerType()));
    }
}

// Taking the smaller count keeps both indexes in range. Types are not compared, so the two lists
// must be in the same order.
void TLayerList::UpdateVisible(const TLayerList& ASource) {
    const size_t count = std::min(FItems.size(), ASource.FItems.size());
    for (size_t index = 0; index < count; ++index) {
        FItems[index]->SetVisible(ASource.FItems[index]->Visible());
    }
}

} // namespace vardell
