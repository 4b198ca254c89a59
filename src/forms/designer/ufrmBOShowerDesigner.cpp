/*
 * Builds the design window for a shower: a tool bar, two pop-up menus and a schematic made of
 * child controls. User input changes FShower, and LoadData turns the shower back into controls,
 * throwing the schematic's controls away and making new ones. For that reason a junction click and
 * a panel's double click hand their dialogs on to a later event, and the measure being edited is
 * remembered by its index. While LoadData fills the tool bar, FDisableEventsCount is above zero
 * and the input handlers stay quiet, so nothing loaded is written back.
 */
#include "forms/designer/ufrmBOShowerDesigner.h"

#include "business/CatalogueRows.h"
#include "business/Junction.h"
#include "business/PartProperties.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "data_access/Storage.h"
#include "entities/AccountIntf.h"
#include "forms/designer/ShowerCommands.h"
#include "forms/designer/Templates.h"
#include "forms/designer/ufrmBOGlassHeaderEditor.h"
#include "forms/designer/ufrmBOGlassPanelEditor.h"
#include "forms/designer/ufrmBOJunctionEditor.h"
#include "forms/designer/ufrmPartSeriesHeadSupport.h"
#include "forms/designer/ufrmTemplateSelector.h"
#include "forms/designer/unitSCGlassPanel.h"
#include "forms/designer/unitSCJunction.h"
#include "forms/designer/unitSCTightMeasure.h"
#include "forms/designer/TightMeasureEditor.h"
#include "forms/designer/ufrmBOHeadSlopeEditor.h"
#include "forms/designer/ufrmBOTightMeasureEditor.h"
#include "forms/designer/unitStyleSheet.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "models/CacheIntf.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/HourGlass.h"

#include <QAction>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace vardell {

namespace {

using K = TTightMeasureKind;

// Decides which control CreateMeasureControls makes: the kinds listed here run along a horizontal
// edge and become a TSCTightMeasureHorz, other single measures a TSCTightMeasureVert. A new
// horizontal kind has to be added here, or the default branch makes it an upright one.
bool IsHorzMeasureKind(K AKind) {
    switch (AKind) {
    case K::tmkBase:
    case K::tmkRakeLeftHorz:
    case K::tmkRakeRightHorz:
    case K::tmkNotchLeftHorz:
    case K::tmkNotchRightHorz:
    case K::tmkRadiusLeftHorz:
    case K::tmkRadiusRightHorz:
        return true;
    default:
        return false;
    }
}

// A null corner matches no type, so callers pass a panel's corner without testing it. It does not
// count as TCornerType::Normal either, which matters where Normal is what offers the commands for
// adding a shape.
bool CornerIs(const TCorner* ACorner, TCornerType AType) {
    return ACorner != nullptr && ACorner->CornerType() == AType;
}

// The shower defaults of the logged-in account, or the design's own when the session holds
// no account.
std::shared_ptr<IShowerDefaults> AccountShowerDefaults(const TShower& AShower) {
    // The session's cache, its account and the account's defaults may each be missing; the first
    // null ends the chain and falls through to the design's own defaults. That last value is
    // tested for null by the callers too.
    if (const std::shared_ptr<IDataCache> cache = SessionDataCache())
        if (const std::shared_ptr<IMyAccount> account = cache->GetMyAccount())
            if (std::shared_ptr<IShowerDefaults> defaults = account->GetShowerDefaults())
                return defaults;
    return AShower.ShowerDefaults();
}

TDBGlassCatalogue& AccountGlassCatalogue() {
    return DAStorage().GlassCatalogues().Catalogue();
}

// The glass type of the account's default glass product, or -1.
int DefaultGlassTypeId(const TShower& AShower) {
    const std::shared_ptr<IShowerDefaults> defaults = AccountShowerDefaults(AShower);
    const std::shared_ptr<IGlassDefaults> glass = defaults ? defaults->GetGlass() : nullptr;
    // Missing defaults and a product the storage does not find give the same -1, and
    // FillGlassTypeList takes up only an id above 0.
    if (!glass)
        return -1;
    const std::unique_ptr<TGlassProduct> product = GetGlassProduct(DAStorage(), glass->GetProductId());
    return product ? product->GlassType().Id() : -1;
}

// The schematic's scroll box: its natural height is the schematic's and a horizontal scroll
// bar's, so the layouts give it that much when there is room.
class TSchematicScrollBox : public QScrollArea {
public:
    // updateGeometry makes the layouts ask for sizeHint again. SizeSchematic calls this after each
    // resize of the scroll box, so the early return matters: without it an unchanged height would
    // ask for a new layout pass each time, and that pass can resize the box again.
    void SetContentHeight(int AValue) {
        if (FContentHeight == AValue)
            return;
        FContentHeight = AValue;
        updateGeometry();
    }
    QSize sizeHint() const override {
        // With a content height of 300, a scroll bar extent of 16 and no frame the hint is 316, so
        // a horizontal scroll bar can appear without covering the lowest row and calling up a
        // vertical one.
        const int height =
            FContentHeight + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * frameWidth();
        return {QScrollArea::sizeHint().width(), height};
    }

private:
    int FContentHeight = 0;
};

// A combo without a choice yields null. It becomes ADefault, so an empty thickness reaches the
// glass type list as -1 rather than as a converted null.
int IntValue(const TVariant& AValue, int ADefault = -1) {
    return AValue.IsNull() ? ADefault : static_cast<int>(AValue.AsInteger());
}

void SetItemVisible(QAction* AAction, bool AVisible) {
    AAction->setVisible(AVisible);
}

} // namespace

TfrmBOShowerDesigner::TfrmBOShowerDesigner(QWidget* AOwner, TShower* AShower)
    : TfrmBOShowerEditorBase(AOwner, AShower)
    , FStyle(BuildViewStyle()) {
    setObjectName(QStringLiteral("frmBOShowerDesigner"));
    setWindowTitle(QStringLiteral("Shower Designer"));
    // The order counts: the menus take actions that CreateActions makes, the tool buttons copy
    // tool tip and enabled state from theirs, and the tool bar and schematic are both placed in
    // grpBuilder. Whatever reads the design waits for AfterConstruction.
    CreateActions();
    CreateMenus();
    grpBuilder = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpBuilder"));
    grpBuilder->SetShowCaption(false);
    grpBuilder->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grpBuilder->SetAlignVert(TLayoutAlignVert::avClient);
    CreateToolBar();
    CreateSchematic();
}

TfrmBOShowerDesigner::~TfrmBOShowerDesigner() {
    // The edit goes with its drop-down form, before the controls it was laid over.
    delete FTightMeasureEditControl;
    // The schematic's controls belong to this list but also have FSchematic as their Qt parent.
    // Deleting a widget takes it out of its parent's children, so clearing the list while
    // FSchematic still lives leaves the parent nothing to delete a second time.
    FBuilderControls.Clear();
    FfrmPartSeriesHeadSupport.reset();
}

TfrmBOPartSeriesHeadSupport* TfrmBOShowerDesigner::HeadSupportFrame() const {
    return FfrmPartSeriesHeadSupport.get();
}

TfrmTemplateSelector* TfrmBOShowerDesigner::TemplateSelector() const {
    // Null until UseTemplate has made the selector for the first time.
    return FfrmTemplateSelector.data();
}

// ---- construction ------------------------------------------------------------------------------

QAction* TfrmBOShowerDesigner::NewAction(const char* AName, const char* ACaption, const char* AHint) {
    // The window is the action's parent and so deletes it. Captions go through fromUtf8 because
    // the insert items carry a degree sign, while object names are plain Latin-1.
    auto* action = new QAction(QString::fromUtf8(ACaption), this);
    action->setObjectName(QString::fromLatin1(AName));
    // Without a hint of its own an action shows its caption as tool tip and status tip.
    const QString hint = QString::fromUtf8(AHint != nullptr ? AHint : ACaption);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    ActionList.push_back(action);
    return action;
}

void TfrmBOShowerDesigner::CreateActions() {
    actUseTemplate = NewAction("actUseTemplate", "Load From Template", "Load Shower from Template");
    actClearShower = NewAction("actClearShower", "Clear Shower", "Trash the Current Shower");
    actHeadSlope = NewAction("actHeadSlope", "Head Slope", "Edit the Shower Head Slope");
    actEditPanel = NewAction("actEditPanel", "Edit Panel", "Edit Panel Properties");
    actRecalculate = NewAction("actRecalculate", "Re-Calculate", "Recalculate Shower");

    actAddLeftRake = NewAction("actAddLeftRake", "Add Left Rake");
    actAddRightRake = NewAction("actAddRightRake", "Add Right Rake");
    actAddLeftRadius = NewAction("actAddLeftRadius", "Add Left Radius");
    actAddRightRadius = NewAction("actAddRightRadius", "Add Right Radius");
    actAddLeftNotch = NewAction("actAddLeftNotch", "Add Left Notch");
    actAddRightNotch = NewAction("actAddRightNotch", "Add Right Notch");
    actAddNib = NewAction("actAddNib", "Add Buttress/Kneewall");
    actRemoveLeftRake = NewAction("actRemoveLeftRake", "Remove Left Rake");
    actRemoveRightRake = NewAction("actRemoveRightRake", "Remove Right Rake");
    actRemoveLeftRadius = NewAction("actRemoveLeftRadius", "Remove Left Radius");
    actRemoveRightRadius = NewAction("actRemoveRightRadius", "Remove Right Radius");
    actRemoveLeftNotch = NewAction("actRemoveLeftNotch", "Remove Left Notch");
    actRemoveRightNotch = NewAction("actRemoveRightNotch", "Remove Right Notch");
    actRemoveNib = NewAction("actRemoveNib", "Remove Buttress/Kneewall");
    actAddFixedTransom = NewAction("actAddFixedTransom", "Add Fixed Transom");
    actAddOperableTransom = NewAction("actAddOperableTransom", "Add Operable Transom");
    actAddGapTransom = NewAction("actAddGapTransom", "Add Gap Transom");
    actRemoveFixedTransom = NewAction("actRemoveFixedTransom", "Remove Fixed Transom");
    actRemoveOperableTransom = NewAction("actRemoveOperableTransom", "Remove Operable Transom");
    actRemoveGapTransom = NewAction("actRemoveGapTransom", "Remove Gap Transom");
    actSwitchDoor = NewAction("actSwitchDoor", "Switch Door Left/Right", "Switch Hinge Side of this Door");
    actSwitchSlider = NewAction("actSwitchSlider", "Switch Slider Inner/Outer");
    actRemovePanel = NewAction("actRemovePanel", "Remove Panel");
    actRemoveDoor = NewAction("actRemoveDoor", "Remove Door");
    actRemoveGap = NewAction("actRemoveGap", "Remove Gap");

    ConnectGuarded(actUseTemplate, &QAction::triggered, this, [this] { UseTemplate(); });
    ConnectGuarded(actClearShower, &QAction::triggered, this, [this] { ClearShower(); });
    ConnectGuarded(actHeadSlope, &QAction::triggered, this, [this] { HeadSlope(); });
    ConnectGuarded(actEditPanel, &QAction::triggered, this, [this] { EditPanel(); });
    ConnectGuarded(actRecalculate, &QAction::triggered, this, [this] { Recalculate(); });
    // Three actions share one command and differ only in their captions; PreparePanelModifiers
    // shows the one that fits the kind of the selected panel.
    for (QAction* remove : {actRemovePanel, actRemoveDoor, actRemoveGap})
        ConnectGuarded(remove, &QAction::triggered, this, [this] { RemovePanel(); });

    // The shaping, transom and switch commands act on the selected panel.
    using TPanelCommand = std::function<void(TShower&, TGlassPanel&)>;
    // The selected panel is fetched when the action fires, not when it is connected, so the
    // command meets whatever is selected at that moment and does nothing without a selection. The
    // command is moved into the connected lambda and lives as long as the connection.
    const auto onSelected = [this](QAction* AAction, TPanelCommand ACommand) {
        ConnectGuarded(AAction, &QAction::triggered, this, [this, command = std::move(ACommand)] {
            if (TGlassPanel* selected = FShower->SelectedPanel())
                command(*FShower, *selected);
        });
    };
    constexpr TPanelSide left = TPanelSide::psLeft;
    constexpr TPanelSide right = TPanelSide::psRight;
    onSelected(actAddLeftRake, [](TShower& S, TGlassPanel& P) { ShowerAddRake(S, P, left); });
    onSelected(actAddRightRake, [](TShower& S, TGlassPanel& P) { ShowerAddRake(S, P, right); });
    onSelected(actAddLeftRadius, [](TShower& S, TGlassPanel& P) { ShowerAddRadius(S, P, left); });
    onSelected(actAddRightRadius, [](TShower& S, TGlassPanel& P) { ShowerAddRadius(S, P, right); });
    // Taking away a rake and taking away a radius are the same call, since both are shapes of the
    // top corner and only the side has to be told.
    onSelected(actRemoveLeftRake, [](TShower& S, TGlassPanel& P) { ShowerRemoveTopCorner(S, P, left); });
    onSelected(actRemoveRightRake, [](TShower& S, TGlassPanel& P) { ShowerRemoveTopCorner(S, P, right); });
    onSelected(actRemoveLeftRadius, [](TShower& S, TGlassPanel& P) { ShowerRemoveTopCorner(S, P, left); });
    onSelected(actRemoveRightRadius, [](TShower& S, TGlassPanel& P) { ShowerRemoveTopCorner(S, P, right); });
    onSelected(actAddLeftNotch, [](TShower& S, TGlassPanel& P) { ShowerAddNotch(S, P, left); });
    onSelected(actAddRightNotch, [](TShower& S, TGlassPanel& P) { ShowerAddNotch(S, P, right); });
    // ShowerRemoveNotch is given no side. The left and the right action differ only in their
    // captions, and PreparePanelModifiers works out which of the two to show.
    onSelected(actRemoveLeftNotch, [](TShower& S, TGlassPanel& P) { ShowerRemoveNotch(S, P); });
    onSelected(actRemoveRightNotch, [](TShower& S, TGlassPanel& P) { ShowerRemoveNotch(S, P); });
    onSelected(actAddNib, [](TShower& S, TGlassPanel& P) { ShowerAddNib(S, P); });
    onSelected(actRemoveNib, [](TShower& S, TGlassPanel& P) { ShowerRemoveNib(S, P); });
    onSelected(actAddFixedTransom,
               [](TShower& S, TGlassPanel& P) { ShowerAddTransom(S, P, TTransomType::FixedTransom); });
    onSelected(actAddOperableTransom,
               [](TShower& S, TGlassPanel& P) { ShowerAddTransom(S, P, TTransomType::OperableTransom); });
    onSelected(actAddGapTransom,
               [](TShower& S, TGlassPanel& P) { ShowerAddTransom(S, P, TTransomType::HeadGap); });
    // One removal serves the three transom types; the type only decides which of these actions the
    // menu shows.
    for (QAction* remove : {actRemoveFixedTransom, actRemoveOperableTransom, actRemoveGapTransom})
        onSelected(remove, [](TShower& S, TGlassPanel& P) { ShowerRemoveTransom(S, P); });
    onSelected(actSwitchDoor, [](TShower& S, TGlassPanel& P) { ShowerSwitchDoor(S, P); });
    onSelected(actSwitchSlider, [](TShower& S, TGlassPanel& P) { ShowerSwitchSliderInnerOuter(S, P); });
}

TPanelInsertActions TfrmBOShowerDesigner::CreateInsertItems(QMenu* AMenu, const QString& APrefix,
                                                            bool AAddMenu) {
    // Builds one set of insert items and is called for the add menu, for Insert Before and for
    // Insert After. Each call makes actions of its own, so the same kind can be enabled in one
    // menu and disabled in another. The prefix keeps the object names apart: "actInsertBefore" and
    // "Gap90" make "actInsertBeforeGap90".
    struct TItem {
        TPanelInsertKind Kind;
        const char* Name;
        const char* AddCaption;    // in the add menu
        const char* InsertCaption; // in an insert menu
    };
    struct TGroup {
        const char* AddCaption;
        const char* InsertCaption;
        std::vector<TItem> Items;
    };
    using P = TPanelInsertKind;
    // Each kind below cPanelInsertKindCount needs an entry in this table. The returned array
    // starts out filled with null, a kind left out would stay null, and CreateMenus and
    // UpdateAddPanelActions use the entries without a test.
    const std::vector<TGroup> groups = {
        {"Add Panel",
         "Panel",
         {{P::pikSide, "PanelSide", "180° Side Panel", "180° Side Panel"},
          {P::pikReturn135, "PanelReturn135", "135° Return", "135° Return"},
          {P::pikReturn90, "PanelReturn90", "90° Return", "90° Return"}}},
        {"Add Left Door",
         "Left Door",
         {{P::pikDoorHingedLeft180, "DoorHingedLeft180", "180°", "180°"},
          {P::pikDoorHingedLeft135, "DoorHingedLeft135", "135°", "135°"},
          {P::pikDoorHingedLeft90, "DoorHingedLeft90", "90°", "90°"}}},
        {"Add Right Door",
         "Right Door",
         {{P::pikDoorHingedRight180, "DoorHingedRight180", "180°", "180°"},
          {P::pikDoorHingedRight135, "DoorHingedRight135", "135°", "135°"},
          {P::pikDoorHingedRight90, "DoorHingedRight90", "90°", "90°"}}},
        {"Add Double Door",
         "Double Door",
         {{P::pikDoorDouble180, "DoorDouble180", "180°", "180°"},
          {P::pikDoorDouble90, "DoorDouble90", "90°", "90°"}}},
        {"Add Gap",
         "Gap",
         {{P::pikGap180, "Gap180", "180° Gap", "180° Gap"},
          {P::pikGap135, "Gap135", "135° Gap", "135° Gap"},
          {P::pikGap90, "Gap90", "90° Gap", "90° Gap"}}},
    };
    TPanelInsertActions actions{};
    for (const TGroup& group : groups) {
        QMenu* sub = AMenu->addMenu(QString::fromUtf8(AAddMenu ? group.AddCaption : group.InsertCaption));
        for (const TItem& item : group.Items) {
            const QString name = APrefix + QString::fromLatin1(item.Name);
            QAction* action =
                NewAction(name.toLatin1().constData(), AAddMenu ? item.AddCaption : item.InsertCaption);
            sub->addAction(action);
            // The kind's number is the index, so a caller finds an action by its kind whatever the
            // order of the menu.
            actions[static_cast<std::size_t>(item.Kind)] = action;
        }
        // Separators are for the add menu alone, and none follows the left or the right door
        // group. The three door submenus thus stand together, with lines after Add Panel, Add
        // Double Door and Add Gap, the last one dividing them from the shower commands added
        // later.
        if (AAddMenu && group.Items.front().Kind != P::pikDoorHingedLeft180 &&
            group.Items.front().Kind != P::pikDoorHingedRight180)
            AMenu->addSeparator();
    }
    return actions;
}

void TfrmBOShowerDesigner::CreateMenus() {
    pumAddPanels = new QMenu(this);
    pumAddPanels->setObjectName(QStringLiteral("pumAddPanels"));
    AddActions = CreateInsertItems(pumAddPanels, QStringLiteral("act"), true);
    using P = TPanelInsertKind;
    // The named members are second pointers to the actions in AddActions, not further actions.
    // Enabling an item through the array therefore shows in the named member as well.
    const auto at = [this](P AKind) { return AddActions[static_cast<std::size_t>(AKind)]; };
    actPanelSide = at(P::pikSide);
    actPanelReturn135 = at(P::pikReturn135);
    actPanelReturn90 = at(P::pikReturn90);
    actDoorHingedLeft180 = at(P::pikDoorHingedLeft180);
    actDoorHingedLeft135 = at(P::pikDoorHingedLeft135);
    actDoorHingedLeft90 = at(P::pikDoorHingedLeft90);
    actDoorHingedRight180 = at(P::pikDoorHingedRight180);
    actDoorHingedRight135 = at(P::pikDoorHingedRight135);
    actDoorHingedRight90 = at(P::pikDoorHingedRight90);
    actDoorDouble180 = at(P::pikDoorDouble180);
    actDoorDouble90 = at(P::pikDoorDouble90);
    actGap180 = at(P::pikGap180);
    actGap135 = at(P::pikGap135);
    actGap90 = at(P::pikGap90);
    pumAddPanels->addAction(actUseTemplate);
    pumAddPanels->addAction(actClearShower);
    pumAddPanels->addAction(actHeadSlope);
    // The position is read at the click, not here. With three panels Count gives 3, and as list
    // positions start at 0 the new panel becomes the fourth.
    for (int i = 0; i < cPanelInsertKindCount; ++i) {
        const auto kind = static_cast<P>(i);
        // The add items append at the right end.
        ConnectGuarded(AddActions[static_cast<std::size_t>(i)], &QAction::triggered, this,
                       [this, kind] { InsertPanels(kind, FShower->Panels().Count()); });
    }
    // The states are worked out again just before the menu opens, besides the call at the end of
    // LoadData, so a menu opened later still matches the rightmost panel.
    ConnectGuarded(pumAddPanels, &QMenu::aboutToShow, this, [this] { UpdateAddPanelActions(); });

    pumPanelModifiers = new QMenu(this);
    pumPanelModifiers->setObjectName(QStringLiteral("pumPanelModifiers"));
    // The menu is built once with all its modifiers, and PreparePanelModifiers hides what does not
    // apply each time it opens. A command added here must be added to the list there too, or it
    // keeps the visibility it had.
    for (QAction* action : {actAddLeftRake, actAddRightRake, actAddLeftRadius, actAddRightRadius,
                            actAddLeftNotch, actAddRightNotch, actAddNib})
        pumPanelModifiers->addAction(action);
    pumPanelModifiers->addSeparator();
    for (QAction* action : {actRemoveLeftRake, actRemoveRightRake, actRemoveLeftRadius, actRemoveRightRadius,
                            actRemoveLeftNotch, actRemoveRightNotch, actRemoveNib})
        pumPanelModifiers->addAction(action);
    pumPanelModifiers->addSeparator();
    for (QAction* action : {actAddFixedTransom, actAddOperableTransom, actAddGapTransom})
        pumPanelModifiers->addAction(action);
    pumPanelModifiers->addSeparator();
    for (QAction* action : {actRemoveFixedTransom, actRemoveOperableTransom, actRemoveGapTransom})
        pumPanelModifiers->addAction(action);
    pumPanelModifiers->addSeparator();
    pumPanelModifiers->addAction(actSwitchDoor);
    pumPanelModifiers->addAction(actSwitchSlider);
    pumPanelModifiers->addSeparator();
    mnuInsertBefore = pumPanelModifiers->addMenu(QStringLiteral("Insert Before..."));
    mnuInsertBefore->setObjectName(QStringLiteral("mnuInsertBefore"));
    mnuInsertBefore->menuAction()->setToolTip(
        QStringLiteral("Insert Panel/Door into the Shower before the current Panel"));
    // The insert menus pass false, which selects the shorter captions and leaves out the
    // separators.
    InsertBeforeActions = CreateInsertItems(mnuInsertBefore, QStringLiteral("actInsertBefore"), false);
    mnuInsertAfter = pumPanelModifiers->addMenu(QStringLiteral("Insert After..."));
    mnuInsertAfter->setObjectName(QStringLiteral("mnuInsertAfter"));
    mnuInsertAfter->menuAction()->setToolTip(
        QStringLiteral("Insert Panel/Door into the Shower after the current Panel"));
    InsertAfterActions = CreateInsertItems(mnuInsertAfter, QStringLiteral("actInsertAfter"), false);
    // Before and after differ only in the flag; InsertRelative takes the position from the panel
    // selected at the click.
    for (int i = 0; i < cPanelInsertKindCount; ++i) {
        const auto kind = static_cast<P>(i);
        ConnectGuarded(InsertBeforeActions[static_cast<std::size_t>(i)], &QAction::triggered, this,
                       [this, kind] { InsertRelative(kind, true); });
        ConnectGuarded(InsertAfterActions[static_cast<std::size_t>(i)], &QAction::triggered, this,
                       [this, kind] { InsertRelative(kind, false); });
    }
    pumPanelModifiers->addAction(actRemovePanel);
    pumPanelModifiers->addAction(actRemoveDoor);
    pumPanelModifiers->addAction(actRemoveGap);
    pumPanelModifiers->addSeparator();
    pumPanelModifiers->addAction(actEditPanel);
    ConnectGuarded(pumPanelModifiers, &QMenu::aboutToShow, this, [this] { PreparePanelModifiers(); });
}

QToolButton* TfrmBOShowerDesigner::NewToolButton(const char* AName, const QString& ACaption,
                                                 QAction* AAction) {
    // The button is not tied to the action by setDefaultAction, so it keeps a caption of its own,
    // such as one with a line break. Caption and tool tip are set once; a later change of the
    // action reaches the button only as its enabled state.
    auto* button = new QToolButton();
    button->setObjectName(QString::fromLatin1(AName));
    button->setText(ACaption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setFixedHeight(40);
    button->setMinimumWidth(64);
    button->setToolTip(AAction->toolTip());
    button->setEnabled(AAction->isEnabled());
    // The button runs its action and follows its enabled state.
    connect(AAction, &QAction::changed, button,
            [button, AAction] { button->setEnabled(AAction->isEnabled()); });
    ConnectGuarded(button, &QToolButton::clicked, this, [AAction] {
        if (AAction->isEnabled())
            AAction->trigger();
    });
    return button;
}

void TfrmBOShowerDesigner::CreateToolBar() {
    grpTools = grpBuilder->CreateGroup(QStringLiteral("grpTools"));
    grpTools->SetShowCaption(false);
    grpTools->SetAlignHorz(TLayoutAlignHorz::ahClient);

    // Each row of the tool bar is a borderless horizontal group aligned to the left, so its
    // controls keep their widths instead of stretching with the window.
    const auto row = [this](const char* AName) {
        TLayoutGroup* group =
            grpTools->CreateGroup(QString::fromLatin1(AName), TLayoutDirection::ldHorizontal);
        group->SetShowCaption(false);
        group->SetShowBorder(false);
        group->SetAlignHorz(TLayoutAlignHorz::ahLeft);
        return group;
    };
    // Places a control without a caption and returns its layout item, which a caller keeps when
    // the item has to be hidden later, as with lciEditGlassHeader.
    const auto plain = [](TLayoutGroup* AGroup, const char* AName, QWidget* AControl) {
        TLayoutItem* item = AGroup->CreateItem(QString::fromLatin1(AName), QString(), AControl);
        item->SetCaptionVisible(false);
        return item;
    };

    TLayoutGroup* row1 = row("grpToolsCommands");
    btnUseTemplate = NewToolButton("btnUseTemplate", QStringLiteral("Use\nTemplate"), actUseTemplate);
    plain(row1, "lciUseTemplate", btnUseTemplate);
    btnClearShower = NewToolButton("btnClearShower", QStringLiteral("Clear\nShower"), actClearShower);
    plain(row1, "lciClearShower", btnClearShower);
    row1->CreateSeparator(QStringLiteral("sepHeadSlope"));
    btnHeadSlope = NewToolButton("btnHeadSlope", QStringLiteral("Head Slope"), actHeadSlope);
    plain(row1, "lciHeadSlope", btnHeadSlope);
    btnEditPanel = NewToolButton("btnEditPanel", QStringLiteral("Edit Panel"), actEditPanel);
    plain(row1, "lciEditPanel", btnEditPanel);
    row1->CreateSeparator(QStringLiteral("sepRecalculate"));
    btnRecalculate = NewToolButton("btnRecalculate", QStringLiteral("Re-Calculate"), actRecalculate);
    plain(row1, "lciRecalculate", btnRecalculate);

    TLayoutGroup* row2 = row("grpToolsGlass");
    // Two combos together name one glass product. The list of the second depends on the choice in
    // the first, which is why thickness comes first here and in the loading. The caption "Glass
    // Type" stands before the pair, and the second combo has none.
    cbxGlassThickness = new TImageComboBox();
    cbxGlassThickness->setObjectName(QStringLiteral("cbxGlassThickness"));
    cbxGlassThickness->setFixedWidth(70);
    row2->CreateItem(QStringLiteral("lciGlassThickness"), QStringLiteral("Glass Type"), cbxGlassThickness);
    cbxGlassType = new TImageComboBox();
    cbxGlassType->setObjectName(QStringLiteral("cbxGlassType"));
    cbxGlassType->setFixedWidth(150);
    plain(row2, "lciGlassType", cbxGlassType);
    cbxGlassTreatments = new TCheckComboBox();
    cbxGlassTreatments->setObjectName(QStringLiteral("cbxGlassTreatments"));
    cbxGlassTreatments->SetEmptyText(QStringLiteral("Glass Treatments"));
    cbxGlassTreatments->setMinimumWidth(150);
    plain(row2, "lciGlassTreatments", cbxGlassTreatments);
    cbxGlassStamp = new TImageComboBox();
    cbxGlassStamp->setObjectName(QStringLiteral("cbxGlassStamp"));
    cbxGlassStamp->setFixedWidth(120);
    row2->CreateItem(QStringLiteral("lciGlassStamp"), QStringLiteral("Glass Stamp"), cbxGlassStamp);

    TLayoutGroup* row3 = row("grpToolsMeasuring");
    rbMeasureCentreLine = new TRadioButton(QStringLiteral("Centreline Glass"));
    rbMeasureCentreLine->setObjectName(QStringLiteral("rbMeasureCentreLine"));
    plain(row3, "lciMeasureCentreLine", rbMeasureCentreLine);
    rbMeasureExteriorGlass = new TRadioButton(QStringLiteral("Exterior Glass"));
    rbMeasureExteriorGlass->setObjectName(QStringLiteral("rbMeasureExteriorGlass"));
    plain(row3, "lciMeasureExteriorGlass", rbMeasureExteriorGlass);
    // In an exclusive group Qt unchecks one button when the other is checked, so one choice by the
    // user changes both. The handler given in AttachHandlers allows for this.
    FMeasureSystemGroup = new QButtonGroup(this);
    FMeasureSystemGroup->setExclusive(true);
    FMeasureSystemGroup->addButton(rbMeasureCentreLine);
    FMeasureSystemGroup->addButton(rbMeasureExteriorGlass);

    TLayoutGroup* row4 = row("grpToolsHeadSupport");
    // The group stays empty until DoFormFirstShow moves the head support frame into it.
    grpHeadSupport = row4->CreateGroup(QStringLiteral("grpHeadSupport"), TLayoutDirection::ldHorizontal);
    grpHeadSupport->SetShowCaption(false);
    grpHeadSupport->SetShowBorder(false);
    btnEditGlassHeader = new TButton(QStringLiteral("Edit Glass Header.."));
    btnEditGlassHeader->setObjectName(QStringLiteral("btnEditGlassHeader"));
    lciEditGlassHeader = plain(row4, "lciEditGlassHeader", btnEditGlassHeader);
    // The glass header's dialog on a copy of the design, applied in one update on OK.
    ConnectGuarded(btnEditGlassHeader, &QPushButton::clicked, this, [this] {
        // No owner is passed, so the TFormPtr alone holds the dialog and deletes it when this
        // lambda ends, also when an exception leaves it. The window takes part only as the one the
        // dialog is shown over.
        TFormPtr<TfrmBOGlassHeaderEditor> editor =
            TfrmCustom::Create<TfrmBOGlassHeaderEditor>(nullptr, FShower);
        ShowModalAndApply(*editor, this);
    });
    chkToCeiling = new TCheckBox(QStringLiteral("To Ceiling?"));
    chkToCeiling->setObjectName(QStringLiteral("chkToCeiling"));
    plain(row4, "lciToCeiling", chkToCeiling);
}

void TfrmBOShowerDesigner::CreateSchematic() {
    sbOveralls = new TSchematicScrollBox();
    sbOveralls->setObjectName(QStringLiteral("sbOveralls"));
    sbOveralls->setFrameShape(QFrame::NoFrame);
    // SizeSchematic sets the size of the content itself. With a resizable widget the scroll area
    // would fit the content to its viewport and override that.
    sbOveralls->setWidgetResizable(false);
    sbOveralls->horizontalScrollBar()->setSingleStep(16);
    // Squeezed, it keeps room for its two scroll bars.
    sbOveralls->setMinimumHeight(3 * sbOveralls->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    FSchematic = new QWidget();
    FSchematic->setObjectName(QStringLiteral("sbOverallsContent"));
    FSchematic->setAutoFillBackground(true);
    sbOveralls->setWidget(FSchematic);
    // Both objects report to eventFilter: the schematic for clicks and context menus on its blank
    // parts, the scroll box for its resizes.
    FSchematic->installEventFilter(this);
    sbOveralls->installEventFilter(this);

    chkLeftWall = new TCheckBox(QStringLiteral("Left Wall"), FSchematic);
    chkLeftWall->setObjectName(QStringLiteral("chkLeftWall"));
    // Right-to-left puts the box to the right of its caption, on the side where the first panel
    // stands.
    chkLeftWall->setLayoutDirection(Qt::RightToLeft);
    // The wall boxes are in no layout, so nothing else gives them a size. PositionPanelControls
    // reads their widths and heights to place them and to find where the first panel starts.
    chkLeftWall->adjustSize();
    chkRightWall = new TCheckBox(QStringLiteral("Right Wall"), FSchematic);
    chkRightWall->setObjectName(QStringLiteral("chkRightWall"));
    chkRightWall->adjustSize();

    TLayoutItem* item = grpBuilder->CreateItem(QStringLiteral("lciOveralls"), QString(), sbOveralls);
    item->SetCaptionVisible(false);
    item->SetAlignHorz(TLayoutAlignHorz::ahClient);
    item->SetAlignVert(TLayoutAlignVert::avClient);
}

void TfrmBOShowerDesigner::AfterConstruction() {
    TfrmBOShowerEditorBase::AfterConstruction();
    // The schematic and the scroll box around it get the same background from the normal style, so
    // no edge shows where the content ends.
    QPalette palette = FSchematic->palette();
    palette.setColor(QPalette::Window, FStyle.StyleNormal.Brush.color());
    FSchematic->setPalette(palette);
    sbOveralls->setPalette(palette);
    grpBuilder->SetLookAndFeel(lafTabGroup);
    FDisableEventsCount = 0;
    FfrmTemplateSelector = nullptr;
    // LoadData uses this frame and the measure edit without testing them, so both have to exist
    // before the design is loaded for the first time.
    FfrmPartSeriesHeadSupport = TfrmCustom::Create<TfrmBOPartSeriesHeadSupport>(this, FShower);
    FillCombos();
    CreateMeasureEdit();
    // The handlers come last: the lists are filled while no OnChange is set, so filling them
    // cannot reach the design.
    AttachHandlers(true);
}

void TfrmBOShowerDesigner::FillCombos() {
    // Fills the lists that stay the same while the window is open. The glass types are not among
    // them, since they depend on the thickness; FillGlassTypeList makes that list anew when
    // needed.
    TImageComboProperties& stamps = cbxGlassStamp->Properties();
    stamps.BeginUpdate();
    stamps.Clear();
    // The null entry stands for a design without a stamp. It is there even when the account has no
    // stamp defaults, and LoadData looks it up by its null value, so it must not be dropped.
    stamps.Add(TVariant::Null(), rsNoStamp);
    if (const std::shared_ptr<IShowerDefaults> defaults = AccountShowerDefaults(*FShower))
        if (const std::shared_ptr<IGlassDefaults> glass = defaults->GetGlass())
            if (const std::shared_ptr<IGlassStampDefaults> stampDefaults = glass->GetStampDefaults())
                for (const std::string& name : stampDefaults->GetGlassStampList())
                    stamps.Add(TVariant(name), name);
    stamps.EndUpdate();

    TDBGlassCatalogue& catalogue = AccountGlassCatalogue();
    FillGlassThicknessCombo(cbxGlassThickness->Properties(), catalogue.Products(), -1);

    cbxGlassTreatments->ClearItems();
    TMemDataTable& treatments = catalogue.Treatments();
    // A treatment is known by its description: the text shown here is the string stored in the
    // shower and its panels, and it is compared exactly when the marks are loaded.
    const int description = treatments.FieldIndex("Description");
    for (treatments.First(); !treatments.Eof(); treatments.Next())
        cbxGlassTreatments->AddCheckItem(
            QString::fromStdString(treatments.FieldValue(description).AsString()));
    // The loop leaves the catalogue's table at its end. The table is used by reference, so its
    // cursor is put back to the first row for the next reader.
    treatments.First();
}

void TfrmBOShowerDesigner::DoFormFirstShow() {
    TfrmBOShowerEditorBase::DoFormFirstShow();
    // The frame was made in AfterConstruction and is moved once, at the first showing, into the
    // group that CreateToolBar left empty for it. It is then laid out horizontally to fit the tool
    // bar row.
    FfrmPartSeriesHeadSupport->MoveIntoLayoutGroup(grpHeadSupport);
    FfrmPartSeriesHeadSupport->SetupHorizontalLayout();
}

// ---- handlers ----------------------------------------------------------------------------------

void TfrmBOShowerDesigner::AttachHandlers(bool AAttach) {
    // Each handler is given once and does nothing while the handlers are off: a handler may be
    // the one whose change is being loaded, so none is replaced while it runs.
    if (!AAttach)
        return;
    // Wraps a method in a handler that looks at the count at each call. Switching the handlers off
    // is therefore a matter of the count alone, and the wrapped methods need no test of their own.
    const auto guarded = [this](void (TfrmBOShowerDesigner::*AHandler)()) {
        return [this, AHandler](QObject*) {
            if (FDisableEventsCount == 0)
                (this->*AHandler)();
        };
    };
    cbxGlassThickness->OnChange = guarded(&TfrmBOShowerDesigner::GlassThicknessChange);
    cbxGlassType->OnChange = guarded(&TfrmBOShowerDesigner::GlassTypeChange);
    cbxGlassTreatments->OnChange = guarded(&TfrmBOShowerDesigner::GlassTreatmentsChange);
    cbxGlassStamp->OnChange = guarded(&TfrmBOShowerDesigner::GlassStampChange);
    const auto measureSystem = [this](QObject* ASender) {
        const auto* button = qobject_cast<const QAbstractButton*>(ASender);
        // The choice moves from one button to the other: the one that is now checked tells it.
        if (FDisableEventsCount == 0 && button != nullptr && button->isChecked())
            MeasureSystemChange();
    };
    rbMeasureCentreLine->OnClick = measureSystem;
    rbMeasureExteriorGlass->OnClick = measureSystem;
    // Both boxes lead to one handler, which writes both walls whichever was clicked.
    chkLeftWall->OnChange = guarded(&TfrmBOShowerDesigner::WallChange);
    chkRightWall->OnChange = guarded(&TfrmBOShowerDesigner::WallChange);
    chkToCeiling->OnChange = guarded(&TfrmBOShowerDesigner::ToCeilingChange);
}

void TfrmBOShowerDesigner::DisableEventHandlers() {
    TfrmBOShowerEditorBase::DisableEventHandlers();
    // A count instead of a flag lets the calls nest: after two disables the count is 2, the first
    // enable brings it to 1 with the handlers still quiet, and the second one frees them.
    ++FDisableEventsCount;
}

void TfrmBOShowerDesigner::EnableEventHandlers() {
    TfrmBOShowerEditorBase::EnableEventHandlers();
    // An enable without a matching disable is ignored. At -1 the test for zero in the handlers
    // would fail, and they would stay off.
    if (FDisableEventsCount > 0)
        --FDisableEventsCount;
}

void TfrmBOShowerDesigner::FillGlassTypeList(bool ARestoreDefault) {
    // Read before the refill, which replaces the items and with them the current choice. An empty
    // combo has nothing to remember.
    const TVariant remembered = cbxGlassType->count() > 0 ? cbxGlassType->EditValue() : TVariant::Null();
    const int thickness = IntValue(cbxGlassThickness->EditValue());
    TImageComboProperties& types = cbxGlassType->Properties();
    FillCatalogueGlassTypeCombo(types, AccountGlassCatalogue(), thickness);
    const int count = static_cast<int>(types.Items.size());
    // A single type leaves nothing to choose, so it is taken whether or not it was the remembered
    // one.
    if (count == 1) {
        cbxGlassType->setCurrentIndex(0);
        return;
    }
    if (count == 0)
        return;
    int chosen = -1;
    // With type 5 remembered, a new list of 3, 7 and 9 and an account default of 7, the search for
    // 5 gives -1 and the search for 7 gives index 1. Without ARestoreDefault the result is index
    // 0. When nothing was remembered the default is not asked for, and the first type is taken.
    if (!remembered.IsNull()) {
        chosen = types.IndexOfValue(remembered);
        if (chosen < 0 && ARestoreDefault) {
            const int defaultType = DefaultGlassTypeId(*FShower);
            if (defaultType > 0)
                chosen = types.IndexOfValue(TVariant(defaultType));
        }
    }
    cbxGlassType->setCurrentIndex(chosen >= 0 ? chosen : 0);
}

void TfrmBOShowerDesigner::ApplyChosenGlass() {
    const TVariant thickness = cbxGlassThickness->EditValue();
    const TVariant type = cbxGlassType->EditValue();
    // Half a choice names no product, so the design keeps its glass until both combos have a
    // value.
    if (thickness.IsNull() || type.IsNull())
        return;
    std::unique_ptr<TGlassProduct> product =
        GetGlassProduct(DAStorage(), IntValue(thickness), IntValue(type));
    // A pair the catalogue has no product for leaves the design's glass as it is.
    if (!product)
        return;
    // The bracket opens only after the product was found, so a choice that leads to nothing does
    // not set off an update.
    TShowerUpdate update(FShower);
    FShower->SetGlass(std::move(product));
}

void TfrmBOShowerDesigner::GlassThicknessChange() {
    {
        // The type combo's own handler stays quiet while its list is refilled.
        DisableEventHandlers();
        // The guard switches the handlers on again at the end of this block, also when the refill
        // throws. The block ends before ApplyChosenGlass, which then applies the new thickness
        // with the type the refill settled on, as one change instead of two.
        const auto enable = qScopeGuard([this] { EnableEventHandlers(); });
        FillGlassTypeList(true);
    }
    ApplyChosenGlass();
}

void TfrmBOShowerDesigner::GlassTypeChange() {
    ApplyChosenGlass();
}

// Replaces the treatments of the shower and passes the change on to the panels while keeping what
// a panel has beyond them. Take a shower with A and B and a panel with A, B and C: when A and D
// are checked, A and B are taken out of the panel, C stays, and A and D are added, which leaves C,
// A, D.
void TfrmBOShowerDesigner::GlassTreatmentsChange() {
    std::vector<std::string> chosen;
    for (const QString& text : cbxGlassTreatments->CheckedTexts())
        chosen.push_back(text.toStdString());
    TShowerUpdate update(FShower);
    // This must be a copy made before the assignment. A reference would show the new list, and the
    // entries a panel had from the old one could no longer be told from its own.
    const std::vector<std::string> old = FShower->GlassTreatments();
    FShower->GlassTreatments() = chosen;
    for (const auto& panel : FShower->Panels()) {
        // Gaps are passed over and keep their lists as they are.
        if (panel->IsGap())
            continue;
        std::vector<std::string>& own = panel->GlassTreatments();
        own.erase(std::remove_if(own.begin(), own.end(),
                                 [&old](const std::string& AName) {
                                     return std::find(old.begin(), old.end(), AName) != old.end();
                                 }),
                  own.end());
        // The search keeps a name from being entered twice when the panel already has it as its
        // own. From then on it counts as one of the shower's, and unchecking it later removes it
        // from the panel too.
        for (const std::string& name : chosen)
            if (std::find(own.begin(), own.end(), name) == own.end())
                own.push_back(name);
    }
}

void TfrmBOShowerDesigner::GlassStampChange() {
    const TVariant value = cbxGlassStamp->EditValue();
    // The null entry becomes nullopt, a design without a stamp; any other entry is stored by its
    // name.
    FShower->SetGlassStamp(value.IsNull() ? std::nullopt : std::optional<std::string>(value.AsString()));
}

void TfrmBOShowerDesigner::MeasureSystemChange() {
    TShowerUpdate update(FShower);
    // One button is enough to ask, since the group is exclusive: when centreline is not checked,
    // exterior glass is.
    FShower->SetVoidMeasureSystem(rbMeasureCentreLine->isChecked() ? TVoidMeasureSystem::vmCentreline
                                                                   : TVoidMeasureSystem::vmExteriorGlass);
}

void TfrmBOShowerDesigner::WallChange() {
    TShowerUpdate update(FShower);
    // With the index at -1, step 6 of LoadData does not open a measure again, so the edit stays
    // closed after a wall was added or taken away.
    FTightMeasureEditControl->SetCurrentMeasureIndex(-1);
    FShower->SetLeftWall(chkLeftWall->isChecked());
    FShower->SetRightWall(chkRightWall->isChecked());
}

void TfrmBOShowerDesigner::ToCeilingChange() {
    TShowerUpdate update(FShower);
    FShower->SetToCeiling(chkToCeiling->isChecked());
}

// ---- loading -----------------------------------------------------------------------------------

void TfrmBOShowerDesigner::LoadData() {
    TShower& shower = *FShower;
    // The schematic is made again without being painted in between; the tool bar repaints only
    // what changes.
    FSchematic->setUpdatesEnabled(false);
    // The guard turns painting on again even when the loading throws; otherwise the schematic
    // would stay frozen. Qt repaints a widget when its updates are enabled again.
    const auto updatesOn = qScopeGuard([this] { FSchematic->setUpdatesEnabled(true); });

    // 1. A design with panels always has one selected; choosing it is no change to tell.
    if (shower.SelectedPanel() == nullptr && shower.HasPanel()) {
        // The state is noted and put back only when notifying was on, so a caller that had
        // switched it off for its own reasons does not find it on after the load.
        const bool notifying = shower.NotifyUpdates();
        shower.DisableNotifyUpdates();
        const auto restore = qScopeGuard([&shower, notifying] {
            if (notifying)
                shower.EnableNotifyUpdates();
        });
        shower.SetSelectedPanel(shower.ExtremeLeftPanel());
    }

    // The calls below change the controls one by one. With live handlers, setting the thickness
    // would already apply a glass made of the new thickness and whatever type the combo held
    // before.
    DisableEventHandlers();
    {
        const auto enable = qScopeGuard([this] { EnableEventHandlers(); });

        // 3. The tool bar.
        if (shower.VoidMeasureSystem() == TVoidMeasureSystem::vmCentreline)
            rbMeasureCentreLine->setChecked(true);
        else
            rbMeasureExteriorGlass->setChecked(true);
        // The thickness has to be set first because FillGlassTypeList reads it from the combo. The
        // type can be chosen only once the list for that thickness is there.
        cbxGlassThickness->SetEditValue(TVariant(shower.Glass().Thickness().Id()));
        // False, because the design's own type is set right after; the account's default has no
        // part in showing an existing design.
        FillGlassTypeList(false);
        const int typeId = shower.Glass().GlassType().Id();
        cbxGlassType->SetEditValue(TVariant(typeId));
        // No item carries the design's type id, so it is looked for by its description, which
        // finds a type listed under another id. Without a match findText gives -1 and the combo
        // shows no choice.
        if (cbxGlassType->currentText().isEmpty() && typeId > 0) {
            const QString description = QString::fromStdString(shower.Glass().GlassType().Description());
            cbxGlassType->setCurrentIndex(cbxGlassType->findText(description, Qt::MatchExactly));
        }
        const std::vector<std::string>& treatments = shower.GlassTreatments();
        // Each item is set one way or the other, so marks left from an earlier state of the design
        // go away as well.
        for (int i = 0; i < cbxGlassTreatments->ItemCount(); ++i)
            cbxGlassTreatments->SetChecked(i, std::find(treatments.begin(), treatments.end(),
                                                        cbxGlassTreatments->ItemText(i).toStdString()) !=
                                                  treatments.end());
        if (const std::optional<std::string> stamp = shower.GlassStamp())
            cbxGlassStamp->SetEditValue(TVariant(*stamp));
        else
            cbxGlassStamp->setCurrentIndex(cbxGlassStamp->Properties().IndexOfValue(TVariant::Null()));
        chkLeftWall->setChecked(shower.LeftWall());
        chkRightWall->setChecked(shower.RightWall());
        chkToCeiling->setChecked(shower.ToCeiling());

        // 4. Both walls can go only with a head support.
        const TSeriesHeadSupport& headSupport = shower.PartSeries().HeadSupport();
        const bool specified = headSupport.IsSpecified();
        // With only the left wall present and no head support, the left box is disabled and the
        // right one enabled: the last wall cannot be taken away, but a second one can be added. A
        // specified head support frees both boxes.
        chkLeftWall->setEnabled(shower.RightWall() || specified);
        chkRightWall->setEnabled(shower.LeftWall() || specified);
        // Reaching the ceiling takes at least one wall and no selected head support. Note the two
        // questions: IsSpecified frees the wall boxes, GetSelected blocks this one.
        chkToCeiling->setEnabled((shower.LeftWall() || shower.RightWall()) && !headSupport.GetSelected());
        // An empty design has no panel to put a wall beside, so both boxes are hidden; the
        // positioning and SizeSchematic leave hidden boxes out.
        chkLeftWall->setVisible(shower.HasPanel());
        chkRightWall->setVisible(shower.HasPanel());

        // 5. The schematic.
        RebuildSchematic();

        // 6. The measure being edited opens again on its new control.
        FTightMeasureEditControl->hide();
        if (FTightMeasureEditControl->CurrentMeasureIndex() != -1)
            OpenCurrentMeasure();

        // 7. The head support.
        FfrmPartSeriesHeadSupport->LoadData();
        lciEditGlassHeader->setVisible(headSupport.HeadSupportType() == THeadSupportType::hstGlassHeader);
    }
    RepaintSchematic();
    UpdateEditPanelAction();
    UpdateAddPanelActions();
}

void TfrmBOShowerDesigner::RebuildSchematic() {
    // The steps build on each other: measures are placed against the panels' controls, combined
    // measures against the single ones, and the size follows from where everything ended up. Clear
    // deletes the old controls, so no pointer to one may be kept across this call.
    QScrollBar* scroll = sbOveralls->horizontalScrollBar();
    const int position = scroll->value();
    scroll->setValue(0);
    FBuilderControls.Clear();
    CreatePanelControls();
    CreateMeasureControls();
    PositionPanelControls();
    PositionMeasureControls();
    SizeSchematic();
    // The old scroll position is put back after the sizing. A scroll bar keeps its value within
    // its range, so a design that has become narrower ends at the furthest position still
    // possible.
    scroll->setValue(position);
}

void TfrmBOShowerDesigner::CreatePanelControls() {
    const int panelWidth = FStyle.GlassPanel.Properties().Width;
    const int panelHeight = FStyle.GlassPanel.Properties().Height;
    const int panelSpacing = FStyle.GlassPanel.Properties().Spacing.Horz;
    const int transomHeight = FStyle.Transom.Properties().Height;
    const int transomSpacing = FStyle.Transom.Properties().Spacing.Vert;
    // The panels are followed by their Next links, and the count of steps stops the walk after as
    // many as the list holds. Links that led back to an earlier panel could not keep it running
    // forever.
    int walked = 0;
    const int limit = FShower->Panels().Count();
    for (TGlassPanel* panel = FShower->ExtremeLeftPanel(); panel != nullptr && walked < limit;
         panel = panel->Next(), ++walked) {
        // A junction's control is made along with the panel to its right, so the first panel makes
        // none: three panels in a row give two junctions at most.
        if (panel->HasPrev() && panel->LeftJunction() != nullptr) {
            auto* junction =
                FBuilderControls.Add(std::make_unique<TSCJunction>(nullptr, panel->LeftJunction(), &FStyle));
            junction->setParent(FSchematic);
            junction->OnClick = [this](QObject* ASender) {
                JunctionClick(qobject_cast<TSCJunction*>(ASender));
            };
            junction->show();
        }
        auto* control = FBuilderControls.Add(std::make_unique<TSCGlassPanel>(nullptr, panel, &FStyle, true));
        control->setParent(FSchematic);
        control->OnMouseDown = [this](QObject* ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers,
                                      QPoint) {
            PanelMouseDown(qobject_cast<TSCGlassPanel*>(ASender), AButton);
        };
        // Posted rather than run here, because applying the panel dialog rebuilds the schematic
        // and would delete this control in the middle of its own mouse event. FormMessage receives
        // it.
        control->OnDblClick = [this](QObject*) { PostFormMessage(WM_EDIT_PANEL); };
        control->SetPopupMenu(pumPanelModifiers);
        control->show();
        // Panels go to the bottom of the stack, so junctions, wall boxes and measures stay visible
        // where they touch or overlap the glass.
        control->lower();

        if (panel->HasTransom()) {
            TTransom* transom = panel->Transom();
            // A transom shared by two doors is dealt with once, at its left door. The right door
            // skips this block and has only its height reduced below.
            if (transom != nullptr && transom->LeftDoor() == panel && transom->Panel() != nullptr) {
                // A double transom covers both doors and the space between them: with a panel
                // width of 100 and a spacing of 20 it is 220 wide.
                const int width = transom->IsDouble() ? 2 * panelWidth + panelSpacing : panelWidth;
                if (TSCGlassPanel* existing = FBuilderControls.GetScreenPanel(transom->Panel())) {
                    // When the transom's panel already has a control, that one is widened; a
                    // second control for the same panel would make GetScreenPanel ambiguous.
                    existing->resize(width, existing->height());
                } else {
                    auto* transomControl = FBuilderControls.Add(
                        std::make_unique<TSCGlassPanel>(nullptr, transom->Panel(), &FStyle, true));
                    transomControl->setParent(FSchematic);
                    transomControl->resize(width, transomHeight);
                    transomControl->OnMouseDown = [this](QObject* ASender, Qt::MouseButton AButton,
                                                         Qt::KeyboardModifiers, QPoint) {
                        PanelMouseDown(qobject_cast<TSCGlassPanel*>(ASender), AButton);
                    };
                    transomControl->OnDblClick = [this](QObject*) { PostFormMessage(WM_EDIT_PANEL); };
                    transomControl->SetPopupMenu(pumPanelModifiers);
                    transomControl->show();
                    transomControl->lower();
                }
            }
            // Doors under a transom give up its height and the space below it. With a panel height
            // of 200, a transom of 40 and a spacing of 10 the door is 150 high.
            // PositionPanelControls moves it down by the same 50, so its bottom lines up with that
            // of its neighbours.
            control->resize(control->width(), panelHeight - transomHeight - transomSpacing);
        } else if (panel->IsDoor()) {
            control->resize(control->width(), panelHeight);
        }
    }
}

void TfrmBOShowerDesigner::CreateMeasureControls() {
    const TShowerTightMeasureList& measures = FShower->TightMeasures();
    for (int i = 0; i < measures.Count(); ++i) {
        TTightMeasureBase* measure = measures[i];
        const K kind = measure->Kind();
        TSCTightMeasure* control = nullptr;
        if (!measure->IsComposite()) {
            // The comparison relies on the order of TTightMeasureKind: single measures past
            // tmkRadiusRightHorz get no control. Moving a kind within the enumeration changes what
            // the schematic shows.
            if (kind == K::tmkNone || kind == K::tmkHead ||
                static_cast<int>(kind) > static_cast<int>(K::tmkRadiusRightHorz))
                continue;
            if (IsHorzMeasureKind(kind))
                control = FBuilderControls.Add(std::make_unique<TSCTightMeasureHorz>(measure, FSchematic));
            else
                control = FBuilderControls.Add(std::make_unique<TSCTightMeasureVert>(measure, FSchematic));
        } else if (kind == K::tmkBase) {
            // Of the combined measures only those of the base are shown, as one line that
            // PositionComposite stretches over their parts.
            control = FBuilderControls.Add(std::make_unique<TSCTightMeasureHorz>(measure, FSchematic));
        } else {
            continue;
        }
        control->OnClick = [this](QObject* ASender) {
            RunGuarded([this, ASender] { MeasureClick(qobject_cast<TSCTightMeasure*>(ASender)); });
        };
    }
}

void TfrmBOShowerDesigner::PositionPanelControls() {
    const int measureSpacing = FStyle.Measure.Properties().Spacing.Horz;
    const int measureWidth = FStyle.Measure.Properties().Width;
    const int panelSpacing = FStyle.GlassPanel.Properties().Spacing.Horz;
    const int transomOffset = FStyle.Transom.Properties().Height + FStyle.Transom.Properties().Spacing.Vert;
    const int generalVert = FStyle.Properties.Spacing.Vert;
    // The panels start below a strip kept for the junctions. With a general spacing of 10, a
    // junction height of 20 and a junction spacing of 5 their top is at 35, while the junctions
    // themselves stand at 10.
    const int y =
        generalVert + FStyle.Junction.Properties().Height + FStyle.Junction.Properties().Spacing.Vert;
    const int panelHeight = FStyle.GlassPanel.Properties().Height;
    // The wall boxes stand in the lower part of the outer panels' height, clear of the side
    // measures' labels, which are centred on that height.
    const int wallCentre = y + panelHeight * 3 / 4;

    // isVisibleTo asks whether the box would show if the schematic did. isVisible would be false
    // while the window is not on screen yet, and a design loaded then would leave the box
    // unplaced.
    if (chkLeftWall->isVisibleTo(FSchematic))
        chkLeftWall->move(measureSpacing, wallCentre - chkLeftWall->height() / 2);
    // The first panel leaves room for the box and for one measure's width, which the measure at
    // its left side needs. The box's place and width count here even while it is hidden.
    int x = chkLeftWall->x() + chkLeftWall->width() + measureWidth;
    TSCGlassPanel* last = nullptr;
    int walked = 0;
    const int limit = FShower->Panels().Count();
    for (TGlassPanel* panel = FShower->ExtremeLeftPanel(); panel != nullptr && walked < limit;
         panel = panel->Next(), ++walked) {
        TSCGlassPanel* control = FBuilderControls.GetScreenPanel(panel);
        // A panel without a control takes up no room: x does not advance, and the next panel moves
        // up to its place.
        if (control == nullptr)
            continue;
        int top = y;
        if (panel->HasTransom()) {
            // The door goes down by the transom's height and spacing, while the transom's own
            // panel is placed at the normal top, above its left door. For the right door just the
            // door is moved, since the transom already spans it.
            top = y + transomOffset;
            TTransom* transom = panel->Transom();
            if (transom != nullptr && transom->LeftDoor() == panel)
                if (TSCGlassPanel* transomControl = FBuilderControls.GetScreenPanel(transom->Panel()))
                    transomControl->move(x, y);
        }
        control->move(x, top);
        x += control->width();
        if (panel->HasNext()) {
            // The junction is centred over the middle of the space between two panels. With the
            // panel ending at 150, a spacing of 20 and a junction 16 wide it goes to 150 + 10 - 8
            // = 152 and covers 152 to 168, around the middle at 160.
            if (TSCJunction* junction = FBuilderControls.GetScreenJunction(panel->RightJunction()))
                junction->move(x + panelSpacing / 2 - junction->width() / 2, generalVert);
            x += panelSpacing;
        }
        last = control;
    }
    // Placed from the last panel that has a control, with a measure's width between them for the
    // measure at the right side. Without such a panel the box stays where it is.
    if (chkRightWall->isVisibleTo(FSchematic) && last != nullptr)
        chkRightWall->move(last->x() + last->width() + measureWidth, wallCentre - chkRightWall->height() / 2);
}

void TfrmBOShowerDesigner::PositionMeasureControls() {
    // Two passes over the same list: single measures first, since a combined one takes its bounds
    // from the controls of its first and last part and needs them in place.
    const TShowerTightMeasureList& measures = FShower->TightMeasures();
    // The head measures come after all others and are not shown.
    for (int i = 0; i < measures.Count() && measures[i]->Kind() != K::tmkHead; ++i)
        if (!measures[i]->IsComposite())
            if (TSCTightMeasure* control = FBuilderControls.GetScreenMeasure(measures[i]))
                PositionMeasure(*control);
    for (int i = 0; i < measures.Count() && measures[i]->Kind() != K::tmkHead; ++i)
        if (measures[i]->IsComposite())
            if (TSCTightMeasure* control = FBuilderControls.GetScreenMeasure(measures[i]))
                PositionComposite(*control);
}

void TfrmBOShowerDesigner::PositionMeasure(TSCTightMeasure& AControl) {
    TGlassPanel* panel = AControl.MeasuredPanel();
    TSCGlassPanel* panelControl = panel != nullptr ? FBuilderControls.GetScreenPanel(panel) : nullptr;
    // A measure whose panel is unknown or has no control cannot be placed and is left as it was
    // made.
    if (panelControl == nullptr)
        return;
    const int L = panelControl->x();
    const int T = panelControl->y();
    const int W = panelControl->width();
    const int H = panelControl->height();
    // A horizontal measure keeps its own height mH and takes its width from the glass; an upright
    // one keeps its width mW and takes its height from the glass.
    const int mW = AControl.width();
    const int mH = AControl.height();
    const int rakeW = FStyle.Rake.Properties().Width;
    const int rakeH = FStyle.Rake.Properties().Height;
    const int radiusW = FStyle.Radius.Properties().Width;
    const int radiusH = FStyle.Radius.Properties().Height;
    const int notchW = FStyle.Notch.Properties().Width;
    const int notchH = FStyle.Notch.Properties().Height;
    const bool notchBL = CornerIs(panel->BottomLeftCorner(), TCornerType::Notch);
    const bool notchBR = CornerIs(panel->BottomRightCorner(), TCornerType::Notch);

    // The top of a side measure: from the transom's box when the panel has one, below a rake
    // or radius at that top corner.
    const auto sideTop = [&](bool ALeft) {
        // Take a door at 60 under a transom at 10 whose own top corner has a rake, with a rake
        // height of 15: the side measure starts at 10 + 15 = 25. Without the transom it starts at
        // the panel's top, or below that panel's own rake or radius.
        int top = T;
        const TGlassPanel* cornerPanel = panel;
        if (panel->HasTransom()) {
            TTransom* transom = panel->Transom();
            TSCGlassPanel* transomControl = transom != nullptr && transom->Panel() != nullptr
                                                ? FBuilderControls.GetScreenPanel(transom->Panel())
                                                : nullptr;
            if (transomControl != nullptr) {
                top = transomControl->y();
                // The transom's panel is now the uppermost glass, so the shape of its top corner
                // is the one that shortens the measure, not that of the door.
                cornerPanel = transom->Panel();
            } else {
                // Without a control for the transom its top is worked out from the style, with the
                // same offset by which PositionPanelControls moved the door down. The corner is
                // then still the panel's own.
                top = T - FStyle.Transom.Properties().Height - FStyle.Transom.Properties().Spacing.Vert;
            }
        }
        const TCorner* corner = ALeft ? cornerPanel->TopLeftCorner() : cornerPanel->TopRightCorner();
        if (CornerIs(corner, TCornerType::Rake))
            top += rakeH;
        else if (CornerIs(corner, TCornerType::Radius))
            top += radiusH;
        return top;
    };

    switch (AControl.TightMeasure()->Kind()) {
    case K::tmkBase: {
        // The base measure hangs below the panel; with a nib it moves up by its own height and
        // lies inside. For a panel at 10 with a height of 100 and a measure 20 high the top is
        // 110, or 90 with a nib.
        const int top = T + H - (panel->HasNib() ? mH : 0);
        // A notch shortens the measure by its width, and a left one also moves its start. With the
        // panel from 50 to 150 and a notch 20 wide, a left notch gives 70 to 150 and a right one
        // 50 to 130.
        const int left = L + (notchBL ? notchW : 0);
        AControl.SetBounds(left, top, W - (notchBL || notchBR ? notchW : 0), mH);
        break;
    }
    case K::tmkRakeLeftHorz:
        // The one added pixel makes the measure's lowest row fall on the top row of the glass, at
        // T, so no gap shows between them. The width is one wider as well, so the line reaches
        // over the end of the rake.
        AControl.SetBounds(L, T - mH + 1, rakeW + 1, mH);
        break;
    case K::tmkRadiusLeftHorz:
        AControl.SetBounds(L, T - mH + 1, radiusW + 1, mH);
        break;
    case K::tmkRakeRightHorz:
        // Starting one pixel further left with one pixel more of width keeps the right end exactly
        // at the panel's right edge, L + W.
        AControl.SetBounds(L + W - rakeW - 1, T - mH + 1, rakeW + 1, mH);
        break;
    case K::tmkRadiusRightHorz:
        AControl.SetBounds(L + W - radiusW - 1, T - mH + 1, radiusW + 1, mH);
        break;
    case K::tmkNotchLeftHorz:
        // It lies above the top edge of the notch: its last row falls on T + H - notchH.
        AControl.SetBounds(L, T + H - notchH - mH + 1, notchW + 1, mH);
        break;
    case K::tmkNotchRightHorz:
        AControl.SetBounds(L + W - notchW - 1, T + H - notchH - mH + 1, notchW + 1, mH);
        break;
    case K::tmkLeft: {
        const int top = sideTop(true);
        // It runs from sideTop to the panel's bottom, less a notch on this side. With T at 60, H
        // at 100 and a top of 25 it is 135 high, and 105 with a notch 30 high. It overlaps the
        // left edge of the glass by one pixel, while tmkRight starts right beside the glass.
        AControl.SetBounds(L - mW + 1, top, mW, T + H - top - (notchBL ? notchH : 0));
        break;
    }
    case K::tmkRight: {
        const int top = sideTop(false);
        AControl.SetBounds(L + W, top, mW, T + H - top - (notchBR ? notchH : 0));
        break;
    }
    case K::tmkRakeLeftVert:
        AControl.SetBounds(L - mW + 1, T, mW, rakeH + 1);
        break;
    case K::tmkRadiusLeftVert:
        AControl.SetBounds(L - mW + 1, T, mW, radiusH + 1);
        break;
    case K::tmkRakeRightVert:
        AControl.SetBounds(L + W, T, mW, rakeH + 1);
        break;
    case K::tmkRadiusRightVert:
        AControl.SetBounds(L + W, T, mW, radiusH + 1);
        break;
    case K::tmkNotchLeftVert:
        // The two notch heights are drawn on the glass beside the cut, to the right of a left
        // notch and to the left of a right one, so they do not cover the cut itself.
        AControl.SetBounds(L + notchW + 1, T + H - notchH, mW, notchH);
        break;
    case K::tmkNotchRightVert:
        AControl.SetBounds(L + W - notchW - mW, T + H - notchH, mW, notchH);
        break;
    case K::tmkLeftStepDown:
        // The step measures stand outside the panel at the height of the notch, just below the
        // point where the side measure stops when there is a notch on that side.
        AControl.SetBounds(L - mW, T + H - notchH, mW, notchH);
        break;
    case K::tmkRightStepUp:
        AControl.SetBounds(L + W, T + H - notchH, mW, notchH);
        break;
    case K::tmkTransom:
    case K::tmkDoor:
        // Transom and door heights are drawn within the panel along its left edge over the full
        // height, which leaves the space outside to the side measures.
        AControl.SetBounds(L + 1, T, mW, H);
        break;
    default:
        break;
    }
}

void TfrmBOShowerDesigner::PositionComposite(TSCTightMeasure& AControl) {
    // A combined measure without parts has nothing to span, and one whose first or last part has
    // no control cannot be placed; both keep the bounds they had.
    const auto* composite = dynamic_cast<const TCompositeTightMeasure*>(AControl.TightMeasure());
    if (composite == nullptr || composite->Measures().Empty())
        return;
    TSCTightMeasure* first = FBuilderControls.GetScreenMeasure(composite->Measures().GetItem(0));
    TSCTightMeasure* last =
        FBuilderControls.GetScreenMeasure(composite->Measures().GetItem(composite->Measures().Count() - 1));
    if (first == nullptr || last == nullptr)
        return;
    // It lies directly under the first part and reaches to the right end of the last one. With the
    // first at 50 and the last at 200 with a width of 80 the span is 280 - 50 = 230. Its own
    // height is kept.
    AControl.SetBounds(first->x(), first->y() + first->height(), last->x() + last->width() - first->x(),
                       AControl.height());
}

void TfrmBOShowerDesigner::SizeSchematic() {
    int right = 0;
    int bottom = 0;
    // The extent is taken from the children as they stand now, so this has to follow the
    // positioning. Hidden ones are left out, or a wall box of an empty design would add to the
    // size.
    for (QObject* child : FSchematic->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget == nullptr || !widget->isVisibleTo(FSchematic))
            continue;
        right = std::max(right, widget->x() + widget->width());
        bottom = std::max(bottom, widget->y() + widget->height());
    }
    const int margin = FStyle.Measure.Properties().Spacing.Horz;
    const QSize viewport = sbOveralls->viewport()->size();
    // The content is at least as large as the viewport, so a click beside the panels still lands
    // on FSchematic, which eventFilter watches. With a viewport 800 wide, a right end of 950 and a
    // margin of 10 it becomes 960 wide and scrolls.
    FSchematic->resize(std::max(viewport.width(), right + margin),
                       std::max(viewport.height(), bottom + margin));
    // The scroll box asks for the schematic's height and room for the horizontal scroll bar; it
    // takes less only when its tab is given less (the editor's splitter), and scrolls then.
    static_cast<TSchematicScrollBox*>(sbOveralls)->SetContentHeight(bottom + margin);
}

void TfrmBOShowerDesigner::RepaintSchematic() {
    FSchematic->update();
    for (int i = 0; i < FBuilderControls.Count(); ++i)
        if (TSCCustom* control = FBuilderControls.Items(i))
            control->update();
}

// ---- mouse -------------------------------------------------------------------------------------

void TfrmBOShowerDesigner::PanelMouseDown(TSCGlassPanel* AControl, Qt::MouseButton) {
    if (AControl == nullptr)
        return;
    // The mouse button is not looked at: a right press selects the panel as well, so the context
    // menu that follows works on the panel under the pointer and not on the one selected before.
    FShower->SetSelectedPanel(AControl->Panel());
    RepaintSchematic();
}

void TfrmBOShowerDesigner::JunctionClick(TSCJunction* AControl) {
    // A disabled junction takes no clicks at all, not even a repaint.
    if (AControl == nullptr || !AControl->Junction()->Enabled())
        return;
    RepaintSchematic();
    // Opened once the click has finished: applying the dialog rebuilds the schematic, this
    // junction's control with it.
    QueueGuarded(this, [this, index = AControl->Junction()->Index()] { EditJunction(index); });
}

void TfrmBOShowerDesigner::EditJunction(int AJunctionIndex) {
    // The junction is looked up again by its index and tested again. The design can have changed
    // between the click and this call, and a pointer kept from the click could by then lead to a
    // deleted junction.
    const TJunction* junction = FShower->Junctions().ItemByIndex(AJunctionIndex);
    if (junction == nullptr || !junction->Enabled())
        return;
    TFormPtr<TfrmBOJunctionEditor> dialog =
        TfrmCustom::Create<TfrmBOJunctionEditor>(this, AJunctionIndex, FShower);
    ShowModalAndApply(*dialog, this);
}

bool TfrmBOShowerDesigner::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == FSchematic) {
        if (AEvent->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
            // A left press on the blank schematic ends the measuring: the edit is hidden, and with
            // the index at -1 a later LoadData does not bring it back. Moving the focus to the
            // scroll box takes it away from the edit.
            FTightMeasureEditControl->hide();
            FTightMeasureEditControl->SetCurrentMeasureIndex(-1);
            sbOveralls->setFocus();
            RepaintSchematic();
            return true;
        }
        if (AEvent->type() == QEvent::ContextMenu) {
            pumAddPanels->popup(static_cast<QContextMenuEvent*>(AEvent)->globalPos());
            return true;
        }
    } else if (AWatched == sbOveralls && AEvent->type() == QEvent::Resize) {
        // The event is not used up here; it goes on below, so the scroll box still handles its own
        // resize.
        RunGuarded([this] { SizeSchematic(); });
    }
    return TfrmBOShowerEditorBase::eventFilter(AWatched, AEvent);
}

void TfrmBOShowerDesigner::FormResize(QObject* ASender) {
    TfrmBOShowerEditorBase::FormResize(ASender);
    RepaintSchematic();
}

void TfrmBOShowerDesigner::FormMessage(int AMessage, std::int64_t AWParam) {
    if (AMessage == WM_EDIT_PANEL) {
        // This is the double click posted by a panel's control, arriving once the mouse event is
        // over, so the schematic may now be rebuilt.
        EditPanel();
        return;
    }
    TfrmBOShowerEditorBase::FormMessage(AMessage, AWParam);
}

// ---- the measure edit --------------------------------------------------------------------------

void TfrmBOShowerDesigner::CreateMeasureEdit() {
    // The edit is a child of the schematic, so it scrolls along with the measure it covers. It is
    // not in FBuilderControls and thus outlives each rebuild.
    FTightMeasureEditControl = new TkwTightMeasureEdit(FSchematic, FShower);
    FTightMeasureEditControl->hide();
    // The Tab marks are cleared on entering, so OnExit sees only a key pressed during this stay
    // and not one left from the measure before.
    FTightMeasureEditControl->OnEnter = [this](QObject*) {
        FTightMeasureEditControl->SetTabPressed(false);
        FTightMeasureEditControl->SetShiftTabPressed(false);
    };
    FTightMeasureEditControl->OnExit = [this](QObject*) {
        const TkwTightMeasureEdit& edit = *FTightMeasureEditControl;
        // Leaving with Tab or Shift+Tab and no changed data goes straight on to the measure at the
        // current index. With changed data nothing is opened here.
        if ((edit.TabPressed() || edit.ShiftTabPressed()) && !edit.DataChanged())
            OpenCurrentMeasure();
    };
    FTightMeasureEditControl->OnPopup = [this](QObject*) {
        // The load comes first and the typed text after it; the other way round the load could
        // replace what the user had just typed.
        FTightMeasureEditForm->LoadData();
        // A length typed into the edit carries into the drop-down.
        if (FTightMeasureEditControl->text() != FTightMeasureEditForm->edtTightLength->text())
            FTightMeasureEditForm->edtTightLength->setText(FTightMeasureEditControl->text());
    };
    FTightMeasureEditControl->OnCloseUp = [this](QObject*) {
        // A changed drop-down is saved and nothing more is opened from here. An unchanged one that
        // was closed with Tab moves on to the current measure, and any other closing just
        // repaints.
        if (FTightMeasureEditForm->DataModified())
            FTightMeasureEditForm->SaveData();
        else if (FTightMeasureEditForm->TabPressed() || FTightMeasureEditForm->ShiftTabPressed())
            OpenCurrentMeasure();
        RepaintSchematic();
    };
    // The smart pointer gives the form up because the edit takes it over as its drop-down. The
    // destructor deletes the edit and the form goes with it, so the form must not be deleted on
    // its own.
    FTightMeasureEditForm = TfrmCustom::Create<TfrmBOTightMeasureEditor>(this, FShower).release();
    FTightMeasureEditForm->ParentPopupEdit = FTightMeasureEditControl;
    FTightMeasureEditControl->SetPopupControl(FTightMeasureEditForm);
}

void TfrmBOShowerDesigner::MeasureClick(TSCTightMeasure* AControl) {
    if (AControl == nullptr)
        return;
    TkwTightMeasureEdit& edit = *FTightMeasureEditControl;
    // The edit and its drop-down form are set to the same measure before either is shown,
    // whichever of the two the user ends up with.
    edit.SetTightMeasure(AControl->TightMeasure());
    FTightMeasureEditForm->SetTightMeasure(AControl->TightMeasure());
    edit.ShowOver(*AControl);
    // The OK mark works once: after OK in the drop-down the next measure opens as a plain edit
    // with its text selected, the mark is cleared, and the measure after that drops down again
    // when AutoPopup is on.
    if (FTightMeasureEditForm->AutoPopup() && !FTightMeasureEditForm->OkButtonClicked()) {
        edit.DropDown();
    } else {
        FTightMeasureEditForm->SetOkButtonClicked(false);
        edit.selectAll();
        // An edit that is disabled or not on screen cannot take the focus, for instance when a
        // design is loaded before the window is shown.
        if (edit.isEnabled() && edit.isVisible())
            edit.setFocus();
    }
    RepaintSchematic();
}

void TfrmBOShowerDesigner::OpenCurrentMeasure() {
    const int index = FTightMeasureEditControl->CurrentMeasureIndex();
    TSCTightMeasure* target = FBuilderControls.GetScreenMeasure(index);
    const TShowerTightMeasureList& measures = FShower->TightMeasures();
    // The index may no longer have a control after a rebuild, for instance when its panel was
    // removed. The first measure stands in for it, and when that one has no control either,
    // nothing is opened.
    if (target == nullptr && measures.Count() > 0)
        target = FBuilderControls.GetScreenMeasure(measures[0]);
    if (target != nullptr)
        target->Click();
    RepaintSchematic();
}

// ---- enabled and visible states ----------------------------------------------------------------

void TfrmBOShowerDesigner::UpdateEditPanelAction() {
    TGlassPanel* selected = FShower->SelectedPanel();
    // There has to be a valid design and a selected panel that is not a gap. EditPanel calls this
    // before it relies on the action's state, so a condition added here holds for the double click
    // too.
    actEditPanel->setEnabled(FShower->IsValid() && selected != nullptr && !selected->IsGap());
}

void TfrmBOShowerDesigner::UpdateAddPanelActions() {
    // A panel from the add menu goes to the right end, so the rules look at the rightmost panel as
    // its neighbour, and at nothing further left.
    const TGlassPanel* R = FShower->ExtremeRightPanel();
    const bool hasPanel = FShower->HasPanel();
    // A right rake on a last panel that is not a door turns off everything but the gaps.
    const bool raked = R != nullptr && R->HasRightRake();
    const bool slider = FShower->IsSlider();
    using P = TPanelInsertKind;
    // The array starts as false, so a kind that the branch below does not mention is disabled.
    std::array<bool, cPanelInsertKindCount> on{};
    const auto set = [&on](P AKind, bool AValue) { on[static_cast<std::size_t>(AKind)] = AValue; };
    // After a left-hinged door in a design that is not a slider, the right doors at 180° and 90°,
    // the side panel, the returns and the gaps are on; left doors, the 135° right door and double
    // doors stay off. With no panels at all R is null and the second branch turns off the kinds
    // that need a neighbour to stand at an angle to, such as the returns.
    if (R != nullptr && R->IsDoor()) {
        set(P::pikDoorHingedRight180, R->IsDoorHingedLeft());
        set(P::pikDoorHingedRight90, R->IsDoorHingedLeft() && !slider);
        set(P::pikSide, true);
        set(P::pikReturn135, hasPanel);
        set(P::pikReturn90, hasPanel);
    } else {
        set(P::pikDoorHingedLeft180, !raked);
        set(P::pikDoorHingedLeft135, hasPanel && !raked);
        set(P::pikDoorHingedLeft90, hasPanel && !raked);
        set(P::pikDoorHingedRight180, !raked);
        set(P::pikDoorHingedRight135, R != nullptr && !R->IsDoor() && !raked);
        set(P::pikDoorHingedRight90, R != nullptr && !R->IsDoorHingedRight() && !raked);
        set(P::pikDoorDouble180, !raked);
        set(P::pikDoorDouble90, !raked && !slider);
        set(P::pikSide, !raked);
        set(P::pikReturn135, hasPanel && !raked);
        set(P::pikReturn90, hasPanel && !raked);
    }
    set(P::pikGap180, true);
    set(P::pikGap135, hasPanel);
    set(P::pikGap90, hasPanel);
    for (int i = 0; i < cPanelInsertKindCount; ++i)
        AddActions[static_cast<std::size_t>(i)]->setEnabled(on[static_cast<std::size_t>(i)]);
}

void TfrmBOShowerDesigner::PreparePanelModifiers() {
    // Everything is hidden first, and the steps below show only what applies. The menu is reused,
    // so an action missing from this list would carry its visibility over from the panel it was
    // last opened for.
    for (QAction* action : {actAddLeftRake,
                            actAddRightRake,
                            actAddLeftRadius,
                            actAddRightRadius,
                            actAddLeftNotch,
                            actAddRightNotch,
                            actAddNib,
                            actRemoveLeftRake,
                            actRemoveRightRake,
                            actRemoveLeftRadius,
                            actRemoveRightRadius,
                            actRemoveLeftNotch,
                            actRemoveRightNotch,
                            actRemoveNib,
                            actAddFixedTransom,
                            actAddOperableTransom,
                            actAddGapTransom,
                            actRemoveFixedTransom,
                            actRemoveOperableTransom,
                            actRemoveGapTransom,
                            actSwitchDoor,
                            actSwitchSlider,
                            actRemovePanel,
                            actRemoveDoor,
                            actRemoveGap})
        SetItemVisible(action, false);
    UpdateEditPanelAction();
    TGlassPanel* panel = FShower->SelectedPanel();
    // Without a selection the modifiers stay hidden, and the line before has already disabled Edit
    // Panel.
    if (panel == nullptr)
        return;
    const bool slider = FShower->IsSlider();
    using P = TPanelInsertKind;

    // 1. Inserting beside the panel.
    mnuInsertBefore->menuAction()->setVisible(false);
    mnuInsertAfter->menuAction()->setVisible(false);
    if (!panel->IsTransom()) {
        // Unlike the modifiers, the insert items stay in view and are only enabled or disabled, so
        // these menus look the same from panel to panel.
        const auto enable = [](const TPanelInsertActions& AActions, P AKind, bool AValue) {
            AActions[static_cast<std::size_t>(AKind)]->setEnabled(AValue);
        };
        // No inserting before the right door of a transom: the new panel would come between the
        // two doors under it.
        mnuInsertBefore->menuAction()->setVisible(!panel->IsTransomRightDoor());
        {
            const TPanelInsertActions& a = InsertBeforeActions;
            const bool L = panel->HasLeftRake();
            const TGlassPanel* prev = panel->Prev();
            const bool prevDoor = prev != nullptr && prev->IsDoor();
            // The new panel will stand between prev and the selected one, so both are looked at.
            // For a side panel with a left-hinged door before it and no left rake, left180 and
            // double180 are false because prev is a door, while right180 is true because that door
            // is not hinged on the right.
            const bool left180 = !panel->IsDoorHingedLeft() && !prevDoor && !L;
            const bool right180 = !panel->IsDoor() && !(prev != nullptr && prev->IsDoorHingedRight()) && !L;
            const bool double180 = !panel->IsDoor() && !prevDoor && !L;
            enable(a, P::pikSide, !L);
            // A return needs a panel on its left to turn away from, so it is off for the first
            // panel. The angled doors below test prev for the same reason.
            enable(a, P::pikReturn135, !panel->IsFirst() && !L);
            enable(a, P::pikReturn90, !panel->IsFirst() && !L);
            enable(a, P::pikDoorHingedLeft180, left180);
            enable(a, P::pikDoorHingedLeft135, prev != nullptr && !prevDoor && left180 && !L);
            enable(a, P::pikDoorHingedLeft90, left180 && prev != nullptr);
            enable(a, P::pikDoorHingedRight180, right180);
            enable(a, P::pikDoorHingedRight135, prev != nullptr && right180 && !prevDoor && !L);
            enable(a, P::pikDoorHingedRight90, right180 && prev != nullptr);
            enable(a, P::pikDoorDouble180, double180);
            enable(a, P::pikDoorDouble90, double180 && prev != nullptr);
            for (P gap : {P::pikGap180, P::pikGap135, P::pikGap90})
                enable(a, gap, true);
        }
        const TTransom* transom = panel->Transom();
        const bool leftDoorOfDouble = panel->IsTransomLeftDoor() && transom != nullptr && transom->IsDouble();
        // At the last panel the add menu already appends, so this one is hidden. It is also hidden
        // at the left door of a double transom, which keeps that pair together just as the test
        // for Insert Before does from the other side.
        mnuInsertAfter->menuAction()->setVisible(!panel->IsLast() && !leftDoorOfDouble);
        {
            const TPanelInsertActions& a = InsertAfterActions;
            const bool T = panel->HasRightRake();
            const TGlassPanel* next = panel->Next();
            const bool nextDoor = next != nullptr && next->IsDoor();
            // The same rules mirrored, with next for prev and the hinge sides swapped. For a
            // left-hinged door followed by a side panel, without a right rake, left180 and
            // double180 are false and right180 is true, which allows a pair to be completed. The
            // angled kinds need no null test here, since the selected panel is itself the
            // neighbour on the left.
            const bool left180 = !panel->IsDoor() && !(next != nullptr && next->IsDoorHingedLeft()) && !T;
            const bool right180 = !panel->IsDoorHingedRight() && !nextDoor && !T;
            const bool double180 = !panel->IsDoor() && !nextDoor && !T;
            enable(a, P::pikSide, !T);
            enable(a, P::pikReturn135, !T);
            enable(a, P::pikReturn90, !T);
            enable(a, P::pikDoorHingedLeft180, left180);
            enable(a, P::pikDoorHingedLeft135, left180 && !nextDoor && !T);
            enable(a, P::pikDoorHingedLeft90, left180 && !T);
            enable(a, P::pikDoorHingedRight180, right180);
            enable(a, P::pikDoorHingedRight135, right180 && !panel->IsDoor() && !T);
            enable(a, P::pikDoorHingedRight90, right180 && !T);
            enable(a, P::pikDoorDouble180, double180);
            enable(a, P::pikDoorDouble90, double180 && !T);
            for (P gap : {P::pikGap180, P::pikGap135, P::pikGap90})
                enable(a, gap, true);
        }
    }

    // 2. Removing it.
    if (!panel->IsDoor() && !panel->IsTransom() && !panel->IsGap()) {
        const TGlassPanel* prev = panel->Prev();
        const TGlassPanel* next = panel->Next();
        // A panel between two doors may go only when the left door is hinged left and the right
        // one hinged right, the order in which InsertPanels makes an ordinary pair. The null tests
        // here also cover the next line, which reads prev and next only when both exist.
        const bool betweenDoors = prev != nullptr && next != nullptr && prev->IsDoor() && next->IsDoor();
        actRemovePanel->setVisible(!betweenDoors || (prev->IsDoorHingedLeft() && next->IsDoorHingedRight()));
    }
    actRemoveDoor->setVisible(panel->IsDoor());
    actRemoveGap->setVisible(panel->IsGap());

    // 3. The top corners of the end panels.
    if (!panel->IsGap() && !(panel->IsDoor() && slider)) {
        // The shape the corner has now decides: a rake or a radius offers its own removal, a
        // normal corner offers both additions, and a missing corner or another type offers
        // nothing. A corner thus has to be cleared before it can be given the other shape.
        const auto corner = [](const TCorner* ACorner, QAction* AAddRake, QAction* AAddRadius,
                               QAction* ARemoveRake, QAction* ARemoveRadius) {
            if (CornerIs(ACorner, TCornerType::Rake)) {
                ARemoveRake->setVisible(true);
            } else if (CornerIs(ACorner, TCornerType::Radius)) {
                ARemoveRadius->setVisible(true);
            } else if (CornerIs(ACorner, TCornerType::Normal)) {
                AAddRake->setVisible(true);
                AAddRadius->setVisible(true);
            }
        };
        // Shaping is for the outer ends of the design, and not for the hinge side of a door. In a
        // design of one panel that panel is both first and last, so both corners are looked at.
        if (panel->IsFirst() && !panel->IsDoorHingedLeft())
            corner(panel->TopLeftCorner(), actAddLeftRake, actAddLeftRadius, actRemoveLeftRake,
                   actRemoveLeftRadius);
        if (panel->IsLast() && !panel->IsDoorHingedRight())
            corner(panel->TopRightCorner(), actAddRightRake, actAddRightRadius, actRemoveRightRake,
                   actRemoveRightRadius);
    }

    if (panel->IsDoor() || panel->IsTransom()) {
        // 4. Doors and transom panels.
        if (slider) {
            // The caption names what the door will become, so an inner door reads "Make Outer
            // Sliding Door".
            actSwitchSlider->setText(panel->IsInner() ? QStringLiteral("Make Outer Sliding Door")
                                                      : QStringLiteral("Make Inner Sliding Door"));
            actSwitchSlider->setToolTip(actSwitchSlider->text());
            // The first roller speaks for the design. Without a roller, or when its properties are
            // of another class, insideOnly is false and the switch is offered.
            const TPartList rollers = FShower->GetPartsByPartType(TPartTypes{TPartType::ptDoorRoller}, false);
            const auto* roller =
                rollers.empty() ? nullptr : dynamic_cast<const TPPDoorRoller*>(rollers.front()->Properties());
            const bool insideOnly = roller != nullptr && roller->InsideOnlyMount();
            // With rollers that mount only inside, an outer door can still be made an inner one,
            // but an inner door cannot go out.
            actSwitchSlider->setVisible(!insideOnly || panel->IsOuter());
        }
        const TPanelType type = panel->PanelType();
        // A door beside another door cannot be switched, so neither half of a pair can be turned
        // against the other.
        actSwitchDoor->setVisible(
            (type == TPanelType::DoorHingedLeft || type == TPanelType::DoorHingedRight) &&
            !panel->PrevIsDoor() && !panel->NextIsDoor());
        // This holds for a door under a transom as well as for the transom's own panel, so the
        // transom can be removed from either. Additions are offered only where there is none yet,
        // and not in a slider.
        if (panel->HasTransom() || panel->IsTransom()) {
            if (const TTransom* transom = panel->Transom()) {
                actRemoveFixedTransom->setVisible(transom->TransomType() == TTransomType::FixedTransom);
                actRemoveOperableTransom->setVisible(transom->TransomType() == TTransomType::OperableTransom);
                actRemoveGapTransom->setVisible(transom->TransomType() == TTransomType::HeadGap);
            }
        } else if (!slider) {
            for (QAction* action : {actAddFixedTransom, actAddOperableTransom, actAddGapTransom})
                action->setVisible(true);
        }
    } else if (panel->HasNib()) {
        // 5. Any other panel.
        actRemoveNib->setVisible(true);
    } else if (panel->HasNotch()) {
        // A notch is known to be there, so a normal bottom left corner means that it is on the
        // right. The test is needed because HasNotch does not tell the side.
        if (CornerIs(panel->BottomLeftCorner(), TCornerType::Normal))
            actRemoveRightNotch->setVisible(true);
        else
            actRemoveLeftNotch->setVisible(true);
    } else {
        // Reached only without a nib and without a notch, so the one must be removed before the
        // other is offered. For a gap the nib alone is offered.
        actAddLeftNotch->setVisible(!panel->IsGap());
        actAddRightNotch->setVisible(!panel->IsGap());
        actAddNib->setVisible(true);
    }
}

// ---- commands ----------------------------------------------------------------------------------

void TfrmBOShowerDesigner::InsertPanels(TPanelInsertKind AKind, int APosition) {
    using P = TPanelInsertKind;
    using T = TPanelType;
    using C = TShowerConfiguration;
    TShower& shower = *FShower;
    // Takes each kind apart into a panel type and the configuration to its neighbour: 180° is
    // scInline, 135° is scQuadrant and 90° is scSquare. APosition counts from 0, and the panel now
    // at that position moves to the right.
    switch (AKind) {
    case P::pikSide:
        shower.InsertPanel(APosition, T::SidePanel, C::scInline);
        break;
    case P::pikReturn135:
        shower.InsertPanel(APosition, T::ReturnPanel, C::scQuadrant);
        break;
    case P::pikReturn90:
        shower.InsertPanel(APosition, T::ReturnPanel, C::scSquare);
        break;
    case P::pikDoorHingedLeft180:
        shower.InsertPanel(APosition, T::DoorHingedLeft, C::scInline);
        break;
    case P::pikDoorHingedLeft135:
        shower.InsertPanel(APosition, T::DoorHingedLeft, C::scQuadrant);
        break;
    case P::pikDoorHingedLeft90:
        shower.InsertPanel(APosition, T::DoorHingedLeft, C::scSquare);
        break;
    case P::pikDoorHingedRight180:
        shower.InsertPanel(APosition, T::DoorHingedRight, C::scInline);
        break;
    case P::pikDoorHingedRight135:
        shower.InsertPanel(APosition, T::DoorHingedRight, C::scQuadrant);
        break;
    case P::pikDoorHingedRight90:
        shower.InsertPanel(APosition, T::DoorHingedRight, C::scSquare);
        break;
    case P::pikDoorDouble180: {
        // A slider's pair starts with the right-hinged kind.
        const bool slider = shower.IsSlider();
        // The second door goes in one position further, to the right of the first: at position 2
        // the pair takes 2 and 3.
        shower.InsertPanel(APosition, slider ? T::DoorHingedRight : T::DoorHingedLeft, C::scInline);
        shower.InsertPanel(APosition + 1, slider ? T::DoorHingedLeft : T::DoorHingedRight, C::scInline);
        break;
    }
    case P::pikDoorDouble90:
        // The angle is given with the second door alone: the first goes in inline and the second
        // square, so the corner of 90° lies within the pair.
        shower.InsertPanel(APosition, T::DoorHingedLeft, C::scInline);
        shower.InsertPanel(APosition + 1, T::DoorHingedRight, C::scSquare);
        break;
    case P::pikGap180:
        shower.InsertPanel(APosition, T::Gap, C::scInline);
        break;
    case P::pikGap135:
        shower.InsertPanel(APosition, T::Gap, C::scQuadrant);
        break;
    case P::pikGap90:
        shower.InsertPanel(APosition, T::Gap, C::scSquare);
        break;
    }
}

void TfrmBOShowerDesigner::InsertRelative(TPanelInsertKind AKind, bool ABefore) {
    // A panel with Index 3 is at list position 2: inserting before it uses 2 and pushes the panel
    // on, inserting after it uses 3.
    TGlassPanel* selected = FShower->SelectedPanel();
    if (selected == nullptr)
        return;
    // Indexes are 1-based positions: before the panel is its list position, after it the next.
    InsertPanels(AKind, ABefore ? selected->Index() - 1 : selected->Index());
}

void TfrmBOShowerDesigner::RemovePanel() {
    if (TGlassPanel* selected = FShower->SelectedPanel())
        FShower->RemovePanel(selected);
}

void TfrmBOShowerDesigner::EditPanel() {
    // The double click arrives here without passing through the action, so the state is refreshed
    // and tested first. That test also makes sure the selected panel used below is not null.
    UpdateEditPanelAction();
    if (!actEditPanel->isEnabled())
        return;
    if (FShower->SelectedPanel()->IsStockPanel())
        throw EkwException(rsCannotEditStockPanel);
    TFormPtr<TfrmBOGlassPanelEditor> dialog = TfrmCustom::Create<TfrmBOGlassPanelEditor>(this, FShower);
    ShowModalAndApply(*dialog, this);
}

void TfrmBOShowerDesigner::UseTemplate() {
    RepaintSchematic();
    // The selector is made at the first use and then kept, with the window as its owner, so later
    // calls show the same form again. It is maximised only when it is made.
    if (FfrmTemplateSelector == nullptr) {
        FfrmTemplateSelector = TfrmCustom::Create<TfrmTemplateSelector>(this).release();
        FfrmTemplateSelector->setWindowState(FfrmTemplateSelector->windowState() | Qt::WindowMaximized);
    }
    if (RequiredDialogs()->ShowModalOver(FfrmTemplateSelector, this) != mrOk)
        return;
    TTemplate* chosen = FfrmTemplateSelector->Template();
    if (chosen == nullptr)
        return;
    // The hour glass is declared before the bracket and therefore destroyed after it, so it stays
    // up during the work done when the bracket closes.
    THourGlass hourGlass;
    TShowerUpdate update(FShower);
    // The controls point to the panels that GenerateShower is about to replace. They are dropped
    // beforehand so that no paint or click in between can reach a panel that is gone.
    FBuilderControls.Clear();
    chosen->GenerateShower(*FShower);
}

void TfrmBOShowerDesigner::ClearShower() {
    if (RequiredDialogs()->MessageDlg(rsClearShowerQuestion, TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}) != TMsgDlgBtn::mbOK)
        return;
    // The index belongs to a measure of the design being cleared. Reset first, it cannot make the
    // reload open a measure of the emptied one.
    FTightMeasureEditControl->SetCurrentMeasureIndex(-1);
    FShower->ClearDesign();
}

void TfrmBOShowerDesigner::HeadSlope() {
    // The head measure is sought on the uppermost glass at the left end: the transom's panel when
    // the first panel has one, otherwise the panel itself.
    TGlassPanel* left = FShower->ExtremeLeftPanel();
    TTightMeasure* head = nullptr;
    if (left != nullptr) {
        const TTransom* transom = left->HasTransom() ? left->Transom() : nullptr;
        const TGlassPanel* headPanel =
            transom != nullptr && transom->Panel() != nullptr ? transom->Panel() : left;
        head = FShower->GetMeasure(headPanel->TopEdge(), K::tmkHead);
    }
    // No panel, no head measure and a length of 0 are refused with the same message, so the dialog
    // opens only on a design whose head has been measured.
    if (head == nullptr || head->Length().Value() == 0)
        throw EkwException(rsHeadSlopeNeedsMeasures);
    TFormPtr<TfrmBOHeadSlopeEditor> editor = TfrmCustom::Create<TfrmBOHeadSlopeEditor>(nullptr, FShower);
    ShowModalAndApply(*editor, this);
}

void TfrmBOShowerDesigner::Recalculate() {
    if (RequiredDialogs()->MessageDlg(rsRecalculateQuestion, TMsgDlgType::mtWarning,
                                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != TMsgDlgBtn::mbYes)
        return;
    // The bracket holds no change on purpose: closing it is what makes the shower recalculate and
    // notify.
    TShowerUpdate update(FShower);
}

} // namespace vardell
