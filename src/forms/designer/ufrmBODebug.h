#pragma once
// The "Debug" tab of the design editor window: how the selected panel was worked out. For each
// edge of the panel, from its left edge round the outline, "Panel Clearances" lists the
// clearances of the edge's tight gap with whether each was applied, and "Panel Adjustments" the
// itemised adjustments of its tight and actual lengths with their reason codes. It reloads at
// every notification of the shower and whenever another panel is selected; with no panel
// selected both texts stay as they were. In debug mode ("-debug") "Debug Tools" offers a viewer
// of the design's XML document.

#include "forms/designer/ufrmBOShowerEditorBase.h"
#include "forms/framework/Editors.h"

#include <string>

namespace vardell {

class TGlassPanel;
class TLayoutGroup;
class TLayoutTabbedGroup;

// The lead-ins of the texts' lines.
inline constexpr const char* rsDebugTight = "\tTIGHT: ";
inline constexpr const char* rsDebugActual = "\tACTUAL: ";
inline constexpr const char* rsDebugAppliedAlways = "\tAPPLIED (ALWAYS): ";
inline constexpr const char* rsDebugApplied = "\tAPPLIED: ";
inline constexpr const char* rsDebugNotApplied = "\tNOT applied: ";

// The adjustments text of APanel: "PANEL <Index>...", an empty line, then per edge its name with
// ":", one line per adjustment of its tight length and of its actual length, and an empty line.
std::string PanelAdjustmentsText(const TGlassPanel& APanel);
// The clearances text of APanel: its name with index, ": " and its glass, an empty line, then per
// edge its name with ":", one line per clearance of its tight gap (amount negated) and an empty
// line.
std::string PanelClearancesText(const TGlassPanel& APanel);

class TfrmBODebug : public TfrmBOShowerEditorBase {
    Q_OBJECT
public:
    TfrmBODebug(QWidget* AOwner, TShower* AShower);
    ~TfrmBODebug() override;

    static std::string StaticClassName() { return "TfrmBODebug"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The adjustments, then the clearances of the selected panel.
    void LoadData() override;

    // --- components ---
    TLayoutTabbedGroup* grpDebugPages;
    TLayoutGroup* grpDebugTools;
    TButton* btnDebugXML;
    TLayoutGroup* grpPanelClearances;
    TMemo* memClearances;
    TLayoutGroup* grpPanelAdjustments;
    TMemo* memAdjustments;

protected:
    // The inherited steps, then the tools page shown only in debug mode, both texts emptied and
    // the tab registered for changes of the selected panel.
    void AfterConstruction() override;

private:
    void DebugXmlClick();
    bool FSelectionAttached = false;
};

} // namespace vardell
