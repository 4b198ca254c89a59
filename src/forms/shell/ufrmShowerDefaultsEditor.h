#pragma once
// "Shower Defaults": the account's shower defaults in five tabs (global, glass, hardware,
// clearances, alerts), edited in place in the model the account holds.
//
// Every measurement and clamp count keeps both systems' values: a field shows the value of the
// program's display system, and typing changes only that system's value. In dual mode "Show
// Imperial" / "Show Metric" switch the program's display system while the dialog is open, and
// every field shows its value in that system; the system the program had comes back when the
// dialog closes (OK or Cancel).
//
// The glass stamps are edited in their list box and written into the model on OK; a stamp must
// be an XML name (the settings document names an element after it).

#include "core/ZRValue.h"
#include "data_access/MemDataTable.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"
#include "forms/shell/ufrmMyAccountBaseEditor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

class IShowerDefaults;
class TContainer;
class TLayoutTabbedGroup;

// The message shown for a stamp that cannot name an XML element ("%s": the stamp).
inline constexpr const char* cGlassStampNotXmlName =
    "\"%s\" cannot be used as a Glass Stamp: use letters, digits, \"_\", \"-\" or \".\", starting with a "
    "letter or \"_\".";
inline constexpr const char* cNoGlassStampSelected = "No Glass Stamp Selected!";
inline constexpr const char* cNoGlassStamp = "No Stamp";

class TfrmShowerDefaultsEditor : public TfrmMyAccountBaseEditor {
    Q_OBJECT
public:
    explicit TfrmShowerDefaultsEditor(TContainer* AContainer = nullptr);
    ~TfrmShowerDefaultsEditor() override;

    static std::string StaticClassName() { return "TfrmShowerDefaultsEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The shower defaults the dialog edits (the account's own).
    const std::shared_ptr<IShowerDefaults>& ShowerDefaults() const { return FShowerDefaults; }

    // The controls from the model, then the inherited step.
    void mLoadData() override;
    // The inherited step; every measurement text is read in the display system first (a text
    // that cannot be read raises the parser's message and changes nothing); then the controls
    // into the model and PersistData.
    void mSaveData() override;

    // The glass stamp list's buttons.
    void AddStampClick();
    void DeleteStampClick();
    void MoveStampUpClick();
    void MoveStampDownClick();

    // Makes the imperial (AImperial) or the metric system the program's display system and shows
    // every measurement and count in it.
    void ShowSystem(bool AImperial);

    // The spin edit of a clamp count and its maximum, for the clamp count fields in order:
    // ClampRise1, ClampRise2, ClampRiseElse, ClampRun1, ClampRun2, ClampRunElse, NotchRise1,
    // NotchRiseElse, NotchRun1, NotchRunElse.
    std::vector<TSpinEdit*> CountEdits() const;

    // --- components ---
    TLayoutTabbedGroup* tabDefaults;
    TLayoutGroup* tabGlobalDefaults;
    TLayoutGroup* tabGlassDefaults;
    TLayoutGroup* tabHardwareDefaults;
    TLayoutGroup* tabClearances;
    TLayoutGroup* tabAlertDefaults;
    TLayoutGroup* grpUnits;
    // global
    TImageComboBox* cbxDoorIndicator;
    // " Centreline Glass" (value 1), " Exterior Glass" (value 2)
    TRadioGroup* rgVoidMeasureSystem;
    TLookupComboBox* cbxDefaultPartSeries;
    TCheckBox* chkShowDebugTab;
    // glass
    TImageComboBox* cbxGlassProduct;
    TZRValueEdit* edtDoorWidth;
    TImageComboBox* cbxEdgeFinishExposed;
    TImageComboBox* cbxEdgeFinishChannel;
    TImageComboBox* cbxEdgeFinishMitres;
    TImageComboBox* cbxJunctionStraight;
    TImageComboBox* cbxJunctionSquare;
    TImageComboBox* cbxJunctionAngled;
    TCheckBox* chkAutoSelectStockPanel;
    TCheckBox* chkShowStockPanelOnOrderForm;
    TTextEdit* edtStockPanelOrderFormText;
    TListBox* lstGlassStamps;
    TButton* btnAddStamp;
    TButton* btnDeleteStamp;
    TButton* btnMoveStampUp;
    TButton* btnMoveStampDown;
    TImageComboBox* cbxDefaultGlassStamp;
    TTextEdit* edtGlassStampLogo;
    TZRValueEdit* edtGlassHeaderThickness;
    TZRValueEdit* edtGlassHeaderWidth;
    TZRValueEdit* edtGlassHeaderDoorClearance;
    TZRValueEdit* edtGlassHeaderWallClearance;
    TImageComboBox* cbxGlassHeaderGlassType;
    // "Draw Cutouts Level To Floor (Default)", "Draw Cutouts Perpendicular To Edge"
    TRadioGroup* rgEdgeCutouts;
    // hardware
    TZRValueEdit* edtHingeSetDown1;
    TZRValueEdit* edtHingeSetDown1Threshold;
    TZRValueEdit* edtHingeSetDownElse;
    // "Always add a 3rd hinge", "Never add a 3rd hinge"
    TRadioGroup* rgHingeAdd3rd;
    TZRValueEdit* edtHandleOffsetFromBottom;
    TZRValueEdit* edtHandleInsetFromEdge;
    TCheckBox* chkCentreHandles;
    TZRValueEdit* edtCentreHandlesValue;
    TZRValueEdit* edtClampInset1;
    TZRValueEdit* edtClampInset1Threshold;
    TZRValueEdit* edtClampInsetElse;
    TZRValueEdit* edtAlignToTolerance;
    TCheckBox* chkClampCentreWhenSingle;
    TCheckBox* chkUseWallFittingsWithHeadSupport;
    TSpinEdit* spnClampRise1;
    TZRValueEdit* edtClampRise1Threshold;
    TSpinEdit* spnClampRise2;
    TZRValueEdit* edtClampRise2Threshold;
    TSpinEdit* spnClampRiseElse;
    TSpinEdit* spnClampRun1;
    TZRValueEdit* edtClampRun1Threshold;
    TSpinEdit* spnClampRun2;
    TZRValueEdit* edtClampRun2Threshold;
    TSpinEdit* spnClampRunElse;
    TSpinEdit* spnNotchRise1;
    TZRValueEdit* edtNotchRise1Threshold;
    TSpinEdit* spnNotchRiseElse;
    TSpinEdit* spnNotchRun1;
    TZRValueEdit* edtNotchRun1Threshold;
    TSpinEdit* spnNotchRunElse;
    // clearances
    TZRValueEdit* edtDoorCeiling;
    TZRValueEdit* edtDoorBottom;
    TZRValueEdit* edtDoorHingeSide;
    TZRValueEdit* edtDoorHandleSide;
    TZRValueEdit* edtSliderOverlap;
    TZRValueEdit* edtFixedPanelWall;
    TZRValueEdit* edtFixedPanelGlass;
    TZRValueEdit* edtFixedPanelFloor;
    TZRValueEdit* edtFixedPanelCeiling;
    TCheckBox* chkHardwareOverride;
    TZRValueEdit* edtFixedTransomDoor;
    TZRValueEdit* edtOperableTransomTop;
    TZRValueEdit* edtOperableTransomDoor;
    TImageComboBox* cbxDoorTopToTransom;
    TImageComboBox* cbxDoorBottomToTransom;
    // alerts
    TImageComboBox* cbxIndividualPartFinishNotAssigned;
    TImageComboBox* cbxShowerPartFinishNotAssigned;
    // units
    // "Show Imperial", "Show Metric"
    TRadioGroup* rgUnits;

protected:
    // The inherited step; the shower defaults of the new account, and its choice lists.
    void TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) override;
    // The first tab, the alert severity choices and the unit radios, then the inherited show.
    void FormShow(QObject* ASender) override;
    // The program's display system as it was when the dialog opened, then the inherited step.
    void FormClose(QObject* ASender, TCloseAction& AAction) override;

private:
    using TMeasurementOf = std::function<TZRValue&(IShowerDefaults&)>;
    // A measurement field and the model value it edits.
    struct TMeasurementField {
        TZRValueEdit* Edit;
        TMeasurementOf Model;
    };
    // A clamp count: its spin edit shows Value's display-system value; Value keeps both.
    struct TCountField {
        TSpinEdit* Spin;
        TMeasurementOf Model;
        TZRValue Value;
    };

    void BuildGlobalTab();
    void BuildGlassTab();
    void BuildHardwareTab();
    void BuildClearancesTab();
    void BuildAlertsTab();
    void BuildUnits();
    TZRValueEdit* MeasurementEdit(const char* AName, TMeasurementOf AModel);
    TSpinEdit* CountEdit(const char* AName, int AMaximum, TMeasurementOf AModel);
    void FillChoiceLists();
    void FillAlertSeverities(TImageComboBox& ACombo);
    void RebuildDefaultStampChoices();
    void UpdateStampButtons();
    void ShowCounts();
    void RestoreMeasuringSystem();
    // The stamp selected in the list, or "No Glass Stamp Selected!".
    int SelectedStamp() const;

    std::shared_ptr<IShowerDefaults> FShowerDefaults;
    std::vector<TMeasurementField> FMeasurements;
    std::vector<TCountField> FCounts;
    TDataSource FPartSeriesSource;
    // The program's display system when the dialog opened (true: metric).
    bool FOpenedMetric = true;
    bool FSwitchedSystem = false;
    // True while the fields are shown again in another system: no change of data.
    bool FSwitchingSystem = false;
};

} // namespace vardell
