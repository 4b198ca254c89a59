/*
 * Exports one panel by selecting it in the design, drawing a scaled view of the design onto a DXF
 * canvas and saving that to a file. Selection, measuring system and observer attachment are
 * changed only for the export. Guard objects undo each change in their destructors, in reverse
 * order, on a normal return and on an exception alike.
 */
#include "views/PanelDXF.h"

#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "core/Raise.h"
#include "core/ZRValue.h"
#include "views/DXFCanvas.h"
#include "views/ShowerViews.h"

namespace vardell {

namespace {

// The measuring system set to one system for the export and put back as it was when it ends.
class TMeasuringSystemChoice {
public:
    explicit TMeasuringSystemChoice(bool AImperial)
        : FSystem(DefaultMeasuringSystem())
        , FMetric(FSystem.Metric())
        , FUseImperial(FSystem.UseImperial())
        , FUseMetric(FSystem.UseMetric()) {
        // The coordinates follow the stored system, the header the flags: both name the export's.
        FSystem.SetMetric(!AImperial);
        FSystem.SetUseImperial(AImperial);
        FSystem.SetUseMetric(!AImperial);
    }
    ~TMeasuringSystemChoice() {
        FSystem.SetMetric(FMetric);
        FSystem.SetUseImperial(FUseImperial);
        FSystem.SetUseMetric(FUseMetric);
    }
    // A copy would restore the settings a second time, so the guard can't be copied; the two
    // guards below follow the same rule.
    TMeasuringSystemChoice(const TMeasuringSystemChoice&) = delete;
    TMeasuringSystemChoice& operator=(const TMeasuringSystemChoice&) = delete;

private:
    // Must stay the first member: members are initialised in declaration order, and the saved
    // values below are read through it.
    TDefaultMeasuringSystem& FSystem;
    bool FMetric;
    bool FUseImperial;
    bool FUseMetric;
};

// The design's selected panel, put back when the export ends.
class TSelectionKeeper {
public:
    // Remembers only a pointer, so the panel selected before must still exist when the export
    // ends.
    explicit TSelectionKeeper(TShower& AShower)
        : FShower(AShower)
        , FSelected(AShower.SelectedPanel()) {}
    ~TSelectionKeeper() { FShower.SetSelectedPanel(FSelected); }
    TSelectionKeeper(const TSelectionKeeper&) = delete;
    TSelectionKeeper& operator=(const TSelectionKeeper&) = delete;

private:
    TShower& FShower;
    TGlassPanel* FSelected;
};

// The picture attached to the design while it is drawn.
class TAttachment {
public:
    TAttachment(TShower& AShower, IqvObserver& AObserver)
        : FShower(AShower)
        , FObserver(AObserver) {
        FShower.Attach(&FObserver);
    }
    ~TAttachment() { FShower.Detach(&FObserver); }
    TAttachment(const TAttachment&) = delete;
    TAttachment& operator=(const TAttachment&) = delete;

private:
    TShower& FShower;
    IqvObserver& FObserver;
};

} // namespace

std::vector<std::string> WritePanelDXF(TShower& AShower, TGlassPanel& APanel, const TLayerList& ALayers,
                                       bool AImperial, const std::string& AFileName) {
    // Checked before the design is touched, so a foreign panel changes nothing.
    if (AShower.Panels().IndexOf(&APanel) < 0) {
        RaiseDeveloperError("WritePanelDXF: the glass panel is not one of the design's panels");
    }
    TSelectionKeeper selection(AShower);
    AShower.SetSelectedPanel(&APanel);
    // Reads the selection back, because the export must not go on with another panel selected.
    if (AShower.SelectedPanel() != &APanel) {
        RaiseDeveloperError("WritePanelDXF: the glass panel cannot be selected");
    }
    // Has to precede Notify and the drawing, so that both run in the export's units.
    TMeasuringSystemChoice units(AImperial);
    TShowerViewScaled root(true);
    // Declared after root, so it is destroyed first and the design is detached from the view while
    // the view still exists.
    TAttachment attachment(AShower, root);
    AShower.Notify();
    TDXFCanvas canvas(TStandardLayer::slDXFCuttingAndGrindingWithCutouts);
    canvas.Initialise();
    // Replaces the visibility of the preset given to the canvas, so the caller's layers decide
    // what is drawn.
    canvas.Layers().UpdateVisible(ALayers);
    root.Draw2D(canvas);
    canvas.Finalise();
    canvas.SaveToFile(AFileName);
    return canvas.SkippedNotes();
}

std::vector<std::string> WritePanelDXF(TShower& AShower, TGlassPanel& APanel, TStandardLayer AStandard,
                                       bool AImperial, const std::string& AFileName) {
    // An undefined preset throws here, before the selection or the units change.
    TLayerList layers;
    layers.InitialiseFromStandard(AStandard);
    return WritePanelDXF(AShower, APanel, layers, AImperial, AFileName);
}

} // namespace vardell
