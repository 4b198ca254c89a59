#pragma once
// The layers every view object draws on, their drawing tools, and the standard sets of visible
// layers each kind of picture starts from.

#include "core/EnumSet.h"
#include "views/DrawTools.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

enum class TLayerType : int {
    layDefault,
    layShower,
    layGlassPanel,
    layEdge,
    layEdgeMitres,
    layEdgeOutages,
    layEdgeDimensions,
    layEdgeLabels,
    layGlassPanelText,
    layCutouts,
    layCutoutDimensions,
    layCutoutLabels,
    layGlassLogo,
    latGlassPanelOverhead,
    latGlassPanelOverheadText,
    layPlanView,
    layPlanViewCentreline,
    layPlanViewDimension,
    layDoorIndicator,
    layCutting,
    layGrinding,
    layGrindingCutouts,
    layGrindingNotchFillets,
    layGapPanel,
    layGapEdge,
    layJunctions,
    layJunctionLabels
};

inline constexpr int cLayerTypeCount = 27;

enum class TStandardLayer : int {
    slCADPanel,
    slPrintCADPanel,
    slBuilder,
    slEnclosure,
    slClearances,
    slJunctionTopDown,
    slJunctionInstallSheet,
    slPlanView,
    slPlanViewInstallSheet,
    sl3DWireFrame,
    sl3DOpenGL,
    slDXFFinishedWithCutouts,
    slDXFFinishedWithoutCutouts,
    slDXFCutting,
    slDXFGrindingWithCutouts,
    slDXFGrindingWithoutCutouts,
    slDXFCuttingAndGrindingWithCutouts,
    slDXFCuttingAndGrindingWithoutCutouts
};

inline constexpr int cStandardLayerCount = 18;

using TLayerTypeSet = TEnumSet<TLayerType>;
using TStandardLayerSet = TEnumSet<TStandardLayer>;

// The display names shown in layer check lists and the debug XML, leading blanks included.
extern const std::array<const char*, cLayerTypeCount> LayerTypeNames;
extern const std::array<const char*, cStandardLayerCount> StandardLayerNames;
// The presets the DXF export offers, in ordinal order.
extern const TStandardLayerSet DXFStandardLayers;

// Each raises EkwDeveloperException for a value outside its enumeration.
std::string LayerTypeName(TLayerType ALayerType);
std::string StandardLayerName(TStandardLayer AStandard);
// The layers visible in the standard set; every other layer is hidden.
TLayerTypeSet StandardLayerSet(TStandardLayer AStandard);

// One layer: its visibility and the tools drawing on it uses.
class TLayer {
public:
    // Raises EkwDeveloperException for a layer type outside the enumeration.
    TLayer(TLayerType ALayerType, bool AVisible);

    TLayerType LayerType() const { return FLayerType; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }
    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }

private:
    TLayerType FLayerType;
    bool FVisible;
    TBrush FBrush;
    TFont FFont;
    TPen FPen;
};

// One layer per layer type, in ordinal order, all hidden when made.
class TLayerList {
public:
    TLayerList();

    int Count() const { return static_cast<int>(FItems.size()); }
    TLayer& operator[](int AIndex) { return *FItems.at(static_cast<size_t>(AIndex)); }
    const TLayer& operator[](int AIndex) const { return *FItems.at(static_cast<size_t>(AIndex)); }

    // The layer of that type; nullptr when the list holds none.
    TLayer* GetItem(TLayerType ALayerType);
    const TLayer* GetItem(TLayerType ALayerType) const;
    // Every layer's visibility set from the standard set; the tools are left alone. A value
    // outside the enumeration raises EkwDeveloperException and changes nothing.
    void InitialiseFromStandard(TStandardLayer AStandard);
    // Copies the visibility position by position from ASource.
    void UpdateVisible(const TLayerList& ASource);

private:
    std::vector<std::unique_ptr<TLayer>> FItems;
};

// The canvases' stack of current layers; it does not own them.
using TLayerStack = std::vector<TLayer*>;

} // namespace vardell
