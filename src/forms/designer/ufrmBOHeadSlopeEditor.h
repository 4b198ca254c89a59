#pragma once
// The "Head Slope Editor" dialog: the head measures of the design over a simple row of its
// panels, on the dialog's working copy. A click on a head measure drops down its outage (the
// outage-only measure editor); "Apply Evenly Across Shower" spreads the calculated head slope
// over the top edges; "Clear Head Slope" clears what was entered. The help line tells whether the
// head slope is resolved, and OK is refused with "Incorrect Head Slope entered." while it is not.
// OK hands the copy to the editor's shower as it is (notified, not recalculated again).

#include "business/TightMeasure.h"
#include "forms/designer/unitSCCollection.h"
#include "forms/designer/ufrmBOShowerDataEditorBase.h"

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace vardell {

class TkwHeadSlopeOutageEdit;
class TfrmBOHeadSlopeMeasureEditor;
class TSCTightMeasure;
class TssBuildViewStyle;

inline constexpr const char* rsHeadSlopeResolved = "Head Slope of %s has been resolved";
inline constexpr const char* rsHeadSlopeMustBeResolved = " head slope exists which must be resolved.";
inline constexpr const char* rsNoHeadSlope = "No head slope present to resolve.";

class TfrmBOHeadSlopeEditor : public TfrmBOShowerDataEditorBase {
    Q_OBJECT
public:
    TfrmBOHeadSlopeEditor(QWidget* AOwner, TShower* AOriginalShower, TContainer* AContainer = nullptr);
    ~TfrmBOHeadSlopeEditor() override;

    static std::string StaticClassName() { return "TfrmBOHeadSlopeEditor"; }
    std::string ClassName() const override { return StaticClassName(); }
    bool AutoSizeToContent() const override { return false; }

    void LoadFromShower() override;
    void ValidateChanges() override;

    void ApplyEvenly();
    void ClearHeadSlope();
    // Drops the outage of the measure shown by AControl down over it.
    void OpenOutageEditor(TSCTightMeasure* AControl);

    // The schematic's controls of the last load and the head measures they show.
    const TBuilderControls& BuilderControls() const noexcept { return FBuilderControls; }
    const std::vector<TTightMeasureBase*>& HeadMeasures() const noexcept { return FHeadMeasures; }
    // The widget the controls stand on (inside sbHeadSlope) and its width of the last load.
    QWidget* Schematic() const noexcept { return FSchematic; }
    int SchematicWidth() const noexcept { return FSchematicWidth; }
    TkwHeadSlopeOutageEdit* TightMeasureEditControl() const noexcept { return FTightMeasureEditControl; }
    TfrmBOHeadSlopeMeasureEditor* TightMeasureEditForm() const noexcept { return FTightMeasureEditForm; }

    QLabel* imgHelpError;
    QLabel* imgHelpOk;
    QLabel* lblHelp;
    QPushButton* btnApplyEvenly;
    QPushButton* btnClearHeadSlope;
    QScrollArea* sbHeadSlope;

protected:
    void AfterConstruction() override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void RebuildSchematic();
    void CreatePanelControls();
    void CreateMeasureControls();

    TssBuildViewStyle& FStyle;
    TBuilderControls FBuilderControls;
    std::vector<TTightMeasureBase*> FHeadMeasures;
    QWidget* FSchematic = nullptr;
    int FSchematicWidth = 0;
    TkwHeadSlopeOutageEdit* FTightMeasureEditControl = nullptr;
    TfrmBOHeadSlopeMeasureEditor* FTightMeasureEditForm = nullptr;
};

} // namespace vardell
