#pragma once
// The "Builder" tab of the design editor: the shower as a schematic of screen controls (one box
// per panel in a row from left to right, a junction marker above every joint, the site's tight
// measures as dimensions around the boxes) under a tool bar for the glass, its treatments and
// stamp, the measuring system, the head support and the walls. After every notification of the
// shower the schematic is thrown away and rebuilt from it.
//
// The tab changes the design through its tool bar and two pop-up menus: pumAddPanels (the empty
// schematic's) adds panels, doors and gaps at the right end and holds the template, clear and
// head slope commands; pumPanelModifiers (every panel's) shapes the panel under the mouse,
// inserts before or after it and removes it. The enabled and visible states of their items are
// worked out again before a menu shows and after every load. Every command is one completed
// change of the shower; its notification rebuilds the tab.

#include "forms/designer/ufrmBOShowerEditorBase.h"
#include "forms/designer/unitSCCollection.h"
#include "forms/framework/Editors.h"

#include <QPointer>

#include <array>
#include <string>

class QAction;
class QButtonGroup;
class QMenu;
class QScrollArea;
class QToolButton;

namespace vardell {

class TGlassPanel;
class TLayoutGroup;
class TLayoutItem;
class TSCGlassPanel;
class TSCJunction;
class TSCTightMeasure;
class TfrmBOPartSeriesHeadSupport;
class TfrmTemplateSelector;
class TssBuildViewStyle;
class TkwTightMeasureEdit;
class TfrmBOTightMeasureEditor;

inline constexpr const char* rsCannotEditStockPanel = "Sorry, you cannot edit a Stock Panel.";
inline constexpr const char* rsHeadSlopeNeedsMeasures =
    "You can only adjust the Head Slope when all the measures have been input.";
inline constexpr const char* rsClearShowerQuestion =
    "Clearing a Shower Configuration cannot be undone.\n\nAre you sure?";
inline constexpr const char* rsRecalculateQuestion =
    "This may override any manual adjustments you have made to fittings or panels.\n\r\n\rAre you sure?";

// Posted to the tab by a double-click on a panel: runs Edit Panel once the click has finished.
inline constexpr int WM_EDIT_PANEL = 0x0400 + 102;

// The panels, doors and gaps the add and insert items make.
enum class TPanelInsertKind : int {
    pikSide,
    pikReturn135,
    pikReturn90,
    pikDoorHingedLeft180,
    pikDoorHingedLeft135,
    pikDoorHingedLeft90,
    pikDoorHingedRight180,
    pikDoorHingedRight135,
    pikDoorHingedRight90,
    pikDoorDouble180,
    pikDoorDouble90,
    pikGap180,
    pikGap135,
    pikGap90
};
inline constexpr int cPanelInsertKindCount = 14;

// One set of add or insert items: one action per kind.
using TPanelInsertActions = std::array<QAction*, cPanelInsertKindCount>;

class TfrmBOShowerDesigner : public TfrmBOShowerEditorBase {
    Q_OBJECT
public:
    TfrmBOShowerDesigner(QWidget* AOwner, TShower* AShower);
    ~TfrmBOShowerDesigner() override;

    static std::string StaticClassName() { return "TfrmBOShowerDesigner"; }
    std::string ClassName() const override { return StaticClassName(); }

    // Rebuilds the tool bar and the schematic from the shower (see the header comment).
    void LoadData() override;
    // Nested: the handlers of the radio buttons, combos and check boxes are detached at the first
    // disable and attached again when the last enable ends it.
    void DisableEventHandlers() override;
    void EnableEventHandlers() override;
    int DisableEventsCount() const noexcept { return FDisableEventsCount; }

    // The schematic's controls of the last load.
    const TBuilderControls& BuilderControls() const noexcept { return FBuilderControls; }
    // The widget the screen controls and wall check boxes stand on (inside sbOveralls).
    QWidget* Schematic() const noexcept { return FSchematic; }
    // The template selector, made on the first "Load From Template".
    TfrmTemplateSelector* TemplateSelector() const;
    // The head support frame of the tool bar (in grpHeadSupport from the first show).
    TfrmBOPartSeriesHeadSupport* HeadSupportFrame() const;
    // The in-line measure edit over the schematic and its drop-down form.
    TkwTightMeasureEdit* TightMeasureEditControl() const noexcept { return FTightMeasureEditControl; }
    TfrmBOTightMeasureEditor* TightMeasureEditForm() const noexcept { return FTightMeasureEditForm; }

    // Makes the panels of AKind at list position APosition (0 .. panel count); each InsertPanel
    // is its own update of the shower.
    void InsertPanels(TPanelInsertKind AKind, int APosition);

    // The enabled states of the add actions and of actEditPanel, as after every load.
    void UpdateAddPanelActions();
    void UpdateEditPanelAction();
    // What pumPanelModifiers shows for the selected panel, worked out before it opens.
    void PreparePanelModifiers();

    // The commands.
    void EditPanel();
    // The junction editor on the junction of that Index, when the design has it enabled.
    void EditJunction(int AJunctionIndex);
    void RemovePanel();
    void UseTemplate();
    void ClearShower();
    void HeadSlope();
    void Recalculate();

    // --- tool bar ---
    TLayoutGroup* grpBuilder;
    TLayoutGroup* grpTools;
    QToolButton* btnUseTemplate;
    QToolButton* btnClearShower;
    QToolButton* btnHeadSlope;
    QToolButton* btnEditPanel;
    QToolButton* btnRecalculate;
    TImageComboBox* cbxGlassThickness;
    TImageComboBox* cbxGlassType;
    TCheckComboBox* cbxGlassTreatments;
    TImageComboBox* cbxGlassStamp;
    TRadioButton* rbMeasureCentreLine;
    TRadioButton* rbMeasureExteriorGlass;
    TLayoutGroup* grpHeadSupport;
    TButton* btnEditGlassHeader;
    TLayoutItem* lciEditGlassHeader;
    TCheckBox* chkToCeiling;
    // --- the schematic ---
    QScrollArea* sbOveralls;
    TCheckBox* chkLeftWall;
    TCheckBox* chkRightWall;

    // --- actions and menus ---
    QMenu* pumAddPanels;
    QMenu* pumPanelModifiers;
    // The add items of pumAddPanels (appending at the right end).
    TPanelInsertActions AddActions{};
    QAction* actPanelSide;
    QAction* actPanelReturn135;
    QAction* actPanelReturn90;
    QAction* actDoorHingedLeft180;
    QAction* actDoorHingedLeft135;
    QAction* actDoorHingedLeft90;
    QAction* actDoorHingedRight180;
    QAction* actDoorHingedRight135;
    QAction* actDoorHingedRight90;
    QAction* actDoorDouble180;
    QAction* actDoorDouble90;
    QAction* actGap180;
    QAction* actGap135;
    QAction* actGap90;
    QAction* actUseTemplate;
    QAction* actClearShower;
    QAction* actHeadSlope;
    QAction* actEditPanel;
    QAction* actRecalculate;
    // pumPanelModifiers
    QAction* actAddLeftRake;
    QAction* actAddRightRake;
    QAction* actAddLeftRadius;
    QAction* actAddRightRadius;
    QAction* actAddLeftNotch;
    QAction* actAddRightNotch;
    QAction* actAddNib;
    QAction* actRemoveLeftRake;
    QAction* actRemoveRightRake;
    QAction* actRemoveLeftRadius;
    QAction* actRemoveRightRadius;
    QAction* actRemoveLeftNotch;
    QAction* actRemoveRightNotch;
    QAction* actRemoveNib;
    QAction* actAddFixedTransom;
    QAction* actAddOperableTransom;
    QAction* actAddGapTransom;
    QAction* actRemoveFixedTransom;
    QAction* actRemoveOperableTransom;
    QAction* actRemoveGapTransom;
    QAction* actSwitchDoor;
    QAction* actSwitchSlider;
    QMenu* mnuInsertBefore;
    QMenu* mnuInsertAfter;
    TPanelInsertActions InsertBeforeActions{};
    TPanelInsertActions InsertAfterActions{};
    QAction* actRemovePanel;
    QAction* actRemoveDoor;
    QAction* actRemoveGap;

protected:
    void AfterConstruction() override;
    void DoFormFirstShow() override;
    void FormMessage(int AMessage, std::int64_t AWParam) override;
    void FormResize(QObject* ASender) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void CreateToolBar();
    void CreateSchematic();
    void CreateActions();
    void CreateMenus();
    // The actions of one add or insert menu, in APrefix's names, as sub-menus of AMenu (the add
    // menu takes the act* actions).
    TPanelInsertActions CreateInsertItems(QMenu* AMenu, const QString& APrefix, bool ASubMenus);
    QAction* NewAction(const char* AName, const char* ACaption, const char* AHint = nullptr);
    QToolButton* NewToolButton(const char* AName, const QString& ACaption, QAction* AAction);
    void FillCombos();
    void AttachHandlers(bool AAttach);

    // The schematic's passes.
    void RebuildSchematic();
    void CreatePanelControls();
    void CreateMeasureControls();
    void PositionPanelControls();
    void PositionMeasureControls();
    void PositionMeasure(TSCTightMeasure& AControl);
    void PositionComposite(TSCTightMeasure& AControl);
    void SizeSchematic();

    // "Glass type list": refilled for the chosen thickness; with ARestoreDefault (a change of
    // the thickness) the default product's type is taken when the last one is not offered.
    void FillGlassTypeList(bool ARestoreDefault);
    void GlassThicknessChange();
    void GlassTypeChange();
    void GlassTreatmentsChange();
    void GlassStampChange();
    void MeasureSystemChange();
    void WallChange();
    void ToCeilingChange();
    // The catalogue product of the chosen thickness and type becomes the shower's glass.
    void ApplyChosenGlass();

    void PanelMouseDown(TSCGlassPanel* AControl, Qt::MouseButton AButton);
    // The measure edit: made once; opened on a measure's control; opened again on the measure
    // with its CurrentMeasureIndex (the first measure's control when none has it).
    void CreateMeasureEdit();
    void MeasureClick(TSCTightMeasure* AControl);
    void OpenCurrentMeasure();
    void JunctionClick(TSCJunction* AControl);
    void RepaintSchematic();

    // Inserts before or after the selected panel.
    void InsertRelative(TPanelInsertKind AKind, bool ABefore);

    TssBuildViewStyle& FStyle;
    int FDisableEventsCount = 0;
    TBuilderControls FBuilderControls;
    QWidget* FSchematic = nullptr;
    QButtonGroup* FMeasureSystemGroup = nullptr;
    QPointer<TfrmTemplateSelector> FfrmTemplateSelector;
    TFormPtr<TfrmBOPartSeriesHeadSupport> FfrmPartSeriesHeadSupport;
    TkwTightMeasureEdit* FTightMeasureEditControl = nullptr;
    TfrmBOTightMeasureEditor* FTightMeasureEditForm = nullptr;
};

} // namespace vardell
