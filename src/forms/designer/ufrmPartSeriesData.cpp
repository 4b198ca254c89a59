/*
 * Edits which part a series uses at each position of a shower, with one form for a catalogue
 * series and one for the series inside a design. Both keep their controls in a table indexed by
 * TSeriesPosition, so loading, saving and event hookup are loops over positions. The catalogue
 * form writes to the series in mSaveData, while the design form stores a change at once through
 * StoreInUpdate. AfterConstruction must run before the first load, because it creates the head
 * support frame and fills the lists. After a load the design form also adapts the visible
 * positions to its panels and junctions.
 */
#include "forms/designer/ufrmPartSeriesData.h"

#include "business/Junction.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Raise.h"
#include "forms/designer/ufrmPartSeriesHeadSupport.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>

#include <initializer_list>
#include <set>

namespace vardell {

namespace {

using P = TSeriesPosition;

constexpr int cListWidth = 150;
constexpr int cTransomIndent = 21;

// The two hinge kinds exclude each other: SetHingeMode enables the lists of one, and
// ApplyHingeModeToSeries resets ids of the other. A new hinge or pivot position has to join one of
// these two sets, or loading and saving will pass it by.
constexpr std::initializer_list<TSeriesPosition> cHingePositions = {P::spHingeWall, P::spHingeGlass90,
                                                                    P::spHingeGlass135, P::spHingeGlass180};
constexpr std::initializer_list<TSeriesPosition> cPivotPositions = {
    P::spPivotTop,    P::spPivotBottom,  P::spPivotWall,    P::spPivotGlass180, P::spPivotTransom,
    P::spPivotLeft90, P::spPivotRight90, P::spPivotLeft135, P::spPivotRight135};
// This set and the next are the ones ApplyVisibilityRules shows or hides position by position. The
// same positions also stand in cOtherPositions, which drives loading and saving, so a new one
// belongs in both places.
constexpr std::initializer_list<TSeriesPosition> cGlassClampPositions = {
    P::spClampGlass90, P::spClampGlass135, P::spClampGlass180};
constexpr std::initializer_list<TSeriesPosition> cOperablePositions = {
    P::spOperableWall, P::spOperableGlass90, P::spOperableGlass135, P::spOperableGlass180};
// What the catalogue version stores besides the hinge group in use, in screen order.
constexpr std::initializer_list<TSeriesPosition> cOtherPositions = {
    P::spClampWall,           P::spClampFloor,         P::spClampGlass90,     P::spClampGlass135,
    P::spClampGlass180,       P::spChannelWall,        P::spChannelFloor,     P::spOperableWall,
    P::spOperableGlass90,     P::spOperableGlass135,   P::spOperableGlass180, P::spDoorHandle,
    P::spDoorVinylHandleSide, P::spDoorVinylHingeSide, P::spDoorSweep,        P::spWaterBar};

// The position of three, by a junction angle of exactly 90, 135 or 180; nothing for another.
std::optional<TSeriesPosition> ByAngle(double AAngle, TSeriesPosition A90, TSeriesPosition A135,
                                       TSeriesPosition A180) {
    // The comparison has no tolerance: 135 gives A135, while 134.9 gives nothing and so marks no
    // position.
    if (AAngle == 90)
        return A90;
    if (AAngle == 135)
        return A135;
    if (AAngle == 180)
        return A180;
    return std::nullopt;
}

// No junction is answered like an angle outside the three, so callers can pass a panel's left or
// right junction straight in without testing it.
std::optional<TSeriesPosition> ByJunction(const TJunction* AJunction, TSeriesPosition A90,
                                          TSeriesPosition A135, TSeriesPosition A180) {
    if (AJunction == nullptr)
        return std::nullopt;
    return ByAngle(AJunction->Angle(), A90, A135, A180);
}

// A click on a caption label ticks or unticks its box.
class TCaptionToggle : public QObject {
public:
    // The label is the parent, so this object is freed with it and nobody has to keep a pointer to
    // it. The box is only borrowed and must live as long as the label receives clicks.
    TCaptionToggle(QLabel* ALabel, TCheckBox* ABox)
        : QObject(ALabel)
        , FBox(ABox) {
        ALabel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
        // Calling click sends the box through its normal path, so its handlers run as for a click
        // on the box itself. The event is then passed on rather than consumed.
        if (AEvent->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton && FBox->isEnabled())
            FBox->click();
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    TCheckBox* FBox;
};

QToolButton* HeaderButton(const QString& AName) {
    auto* button = new QToolButton;
    button->setObjectName(AName);
    button->setAutoRaise(true);
    button->setFixedSize(18, 18);
    return button;
}

} // namespace

// Maps a position to the member of ASeries that holds it and returns a reference, so callers edit
// the series in place. The operable clamps sit one level down, in Transoms(). A value that no case
// covers ends in the developer error, so a new position needs a case here.
TSeriesPart& SeriesPositionOf(TPartSeries& ASeries, TSeriesPosition APosition) {
    switch (APosition) {
    case P::spHingeWall:
        return ASeries.HingeWall();
    case P::spHingeGlass90:
        return ASeries.HingeGlass90();
    case P::spHingeGlass135:
        return ASeries.HingeGlass135();
    case P::spHingeGlass180:
        return ASeries.HingeGlass180();
    case P::spPivotTop:
        return ASeries.PivotTop();
    case P::spPivotBottom:
        return ASeries.PivotBottom();
    case P::spPivotWall:
        return ASeries.PivotWall();
    case P::spPivotGlass180:
        return ASeries.PivotGlass180();
    case P::spPivotTransom:
        return ASeries.PivotTransom();
    case P::spPivotLeft90:
        return ASeries.PivotLeft90();
    case P::spPivotRight90:
        return ASeries.PivotRight90();
    case P::spPivotLeft135:
        return ASeries.PivotLeft135();
    case P::spPivotRight135:
        return ASeries.PivotRight135();
    case P::spClampWall:
        return ASeries.ClampWall();
    case P::spClampFloor:
        return ASeries.ClampFloor();
    case P::spClampGlass90:
        return ASeries.ClampGlass90();
    case P::spClampGlass135:
        return ASeries.ClampGlass135();
    case P::spClampGlass180:
        return ASeries.ClampGlass180();
    case P::spChannelWall:
        return ASeries.ChannelWall();
    case P::spChannelFloor:
        return ASeries.ChannelFloor();
    case P::spOperableWall:
        return ASeries.Transoms().OperableWall();
    case P::spOperableGlass90:
        return ASeries.Transoms().OperableGlass90();
    case P::spOperableGlass135:
        return ASeries.Transoms().OperableGlass135();
    case P::spOperableGlass180:
        return ASeries.Transoms().OperableGlass180();
    case P::spDoorHandle:
        return ASeries.DoorHandle();
    case P::spDoorVinylHandleSide:
        return ASeries.DoorVinylHandleSide();
    case P::spDoorVinylHingeSide:
        return ASeries.DoorVinylHingeSide();
    case P::spDoorSweep:
        return ASeries.DoorSweep();
    case P::spWaterBar:
        return ASeries.WaterBar();
    }
    RaiseDeveloperError("No such series position.");
}

// --- the catalogue version --------------------------------------------------------------------

TfrmPartSeriesData::TfrmPartSeriesData(QWidget* AOwner, TPartSeries* ASeries)
    : TfrmCustomData(AOwner)
    , FSeries(ASeries) {
    // Builds widgets only and does not touch the series: in a design FSeries is null, and the
    // form's own Series() cannot be reached until construction is over.
    setObjectName(QStringLiteral("frmPartSeriesData"));
    setWindowTitle(QStringLiteral("Part Series"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    resize(677, 481);

    TLayoutGroup* root = LayoutControlGroup_Root;
    root->SetLayoutDirection(TLayoutDirection::ldHorizontal);
    // Embedded in a taller place the columns stay at its top.
    LayoutControl->SetRootAlignment(Qt::AlignTop | Qt::AlignLeft);
    const auto column = [root](const char* AName) {
        TLayoutGroup* group = root->CreateGroup(QString::fromLatin1(AName));
        group->SetHidden(true);
        group->SetAlignVert(TLayoutAlignVert::avTop);
        return group;
    };
    grpColumnHinges = column("grpColumnHinges");
    grpColumnClamps = column("grpColumnClamps");
    grpColumnDoor = column("grpColumnDoor");

    // The predicates decide which parts a list offers. partType goes by the part type alone, while
    // the angle predicates also take an angle, so the 90° hinge list asks for glass hinges of 90
    // degrees. AddPosition keeps them, and AfterConstruction fills the lists with them.
    const auto partType = [](TPartType AType) { return TPartPredicates::IsPartType(AType); };
    using PP = TPartPredicates;

    // 1. The door hinges.
    grpStandardHinges = MakeHingeGroup(*grpColumnHinges, "grpStandardHinges", "Standard Hinges",
                                       grpStandardHingesMarker, grpStandardHingesParentButton1);
    AddPosition(*grpStandardHinges, P::spHingeWall, "HingeWall", "Wall Hinge",
                partType(TPartType::ptWallHinge), false);
    AddPosition(*grpStandardHinges, P::spHingeGlass90, "HingeGlass90", "90° Glass",
                PP::IsGlassHingeOfAngle(90), false);
    AddPosition(*grpStandardHinges, P::spHingeGlass135, "HingeGlass135", "135° Glass",
                PP::IsGlassHingeOfAngle(135), false);
    AddPosition(*grpStandardHinges, P::spHingeGlass180, "HingeGlass180", "180° Glass",
                PP::IsGlassHingeOfAngle(180), false);
    const auto help = [](TLayoutGroup& AGroup, const char* AName, const char* AText) {
        auto* label = new TLabel(QString::fromUtf8(AText));
        label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(AName));
        TLayoutItem* item = AGroup.CreatePlainItem(QStringLiteral("lci") + QString::fromLatin1(AName), label);
        // Hidden until ApplyVisibilityRules shows the pair of the hinge kind that is not in use;
        // mLoadData hides them again at the start of a load.
        item->setVisible(false);
        return item;
    };
    lciStandardHelp1 = help(*grpStandardHinges, "StandardHelp1", "Select Standard Hinges to");
    lciStandardHelp2 = help(*grpStandardHinges, "StandardHelp2", "see available options");

    grpPivotHinges = MakeHingeGroup(*grpColumnHinges, "grpPivotHinges", "Pivot Hinges", grpPivotHingesMarker,
                                    grpPivotHingesParentButton1);
    AddPosition(*grpPivotHinges, P::spPivotTop, "PivotTop", "Top Pivot",
                partType(TPartType::ptTopBottomPivot), false);
    AddPosition(*grpPivotHinges, P::spPivotBottom, "PivotBottom", "Bottom Pivot",
                partType(TPartType::ptTopBottomPivot), false);
    AddPosition(*grpPivotHinges, P::spPivotWall, "PivotWall", "Wall Pivot", partType(TPartType::ptWallPivot),
                false);
    AddPosition(*grpPivotHinges, P::spPivotGlass180, "PivotGlass180", "180° Glass",
                PP::IsGlassPivotOfAngle(180), false);
    // Goes by part type alone, so glass pivots are offered here whatever their angle, unlike in
    // the angled lists around it.
    AddPosition(*grpPivotHinges, P::spPivotTransom, "PivotTransom", "Transom Pivot",
                partType(TPartType::ptGlassPivot), false);
    // Left and right share one predicate and so offer the same parts. They are separate positions
    // because ApplyVisibilityRules picks between them by the side on which a door is hinged.
    AddPosition(*grpPivotHinges, P::spPivotLeft90, "PivotLeft90", "Left 90°", PP::IsGlassPivotOfAngle(90),
                false);
    AddPosition(*grpPivotHinges, P::spPivotRight90, "PivotRight90", "Right 90°", PP::IsGlassPivotOfAngle(90),
                false);
    AddPosition(*grpPivotHinges, P::spPivotLeft135, "PivotLeft135", "Left 135°", PP::IsGlassPivotOfAngle(135),
                false);
    AddPosition(*grpPivotHinges, P::spPivotRight135, "PivotRight135", "Right 135°",
                PP::IsGlassPivotOfAngle(135), false);
    lciPivotHelp1 = help(*grpPivotHinges, "PivotHelp1", "Select Pivot Hinges to");
    lciPivotHelp2 = help(*grpPivotHinges, "PivotHelp2", "see available options");

    // 2. Clamps, channels and operable transom clamps.
    grpClamps = grpColumnClamps->CreateGroup(QStringLiteral("grpClamps"));
    grpClamps->SetCaption(QStringLiteral("Clamps"));
    // The true argument gives these positions a tick box, which carries the part's Selected flag.
    // The hinge lists above and the operable transom lists below have none and count as ticked
    // when stored.
    AddPosition(*grpClamps, P::spClampWall, "ClampWall", "Wall", partType(TPartType::ptWallClamp), true);
    AddPosition(*grpClamps, P::spClampFloor, "ClampFloor", "Floor", partType(TPartType::ptWallClamp), true);
    AddPosition(*grpClamps, P::spClampGlass90, "ClampGlass90", "Glass 90°", PP::IsGlassClampOfAngle(90),
                true);
    AddPosition(*grpClamps, P::spClampGlass135, "ClampGlass135", "Glass 135°", PP::IsGlassClampOfAngle(135),
                true);
    AddPosition(*grpClamps, P::spClampGlass180, "ClampGlass180", "Glass 180°", PP::IsGlassClampOfAngle(180),
                true);
    grpChannels = grpColumnClamps->CreateGroup(QStringLiteral("grpChannels"));
    grpChannels->SetCaption(QStringLiteral("Wall/Floor Channel"));
    AddPosition(*grpChannels, P::spChannelWall, "ChannelWall", "Wall", partType(TPartType::ptChannel), true);
    AddPosition(*grpChannels, P::spChannelFloor, "ChannelFloor", "Floor", partType(TPartType::ptChannel),
                true);
    grpOperableTransom = grpColumnClamps->CreateGroup(QStringLiteral("grpOperableTransom"));
    grpOperableTransom->SetCaption(QStringLiteral("Operable Transom Clamps"));
    AddPosition(*grpOperableTransom, P::spOperableWall, "OperableWall", "Wall",
                PP::IsOperableTransomClamp(TTransomClampType::tcWall, 0), false, true);
    AddPosition(*grpOperableTransom, P::spOperableGlass90, "OperableGlass90", "90° Glass",
                PP::IsOperableTransomClamp(TTransomClampType::tcGlass, 90), false, true);
    AddPosition(*grpOperableTransom, P::spOperableGlass135, "OperableGlass135", "135° Glass",
                PP::IsOperableTransomClamp(TTransomClampType::tcGlass, 135), false, true);
    AddPosition(*grpOperableTransom, P::spOperableGlass180, "OperableGlass180", "180° Glass",
                PP::IsOperableTransomClamp(TTransomClampType::tcGlass, 180), false, true);

    // 3. Door fittings and head support.
    grpDoorFittings = grpColumnDoor->CreateGroup(QStringLiteral("grpDoorFittings"));
    grpDoorFittings->SetCaption(QStringLiteral("Door Fittings"));
    AddPosition(*grpDoorFittings, P::spDoorHandle, "DoorHandle", "Handle", partType(TPartType::ptHandle),
                true);
    auto* vinyl = new TLabel(QStringLiteral("Door Vinyl"));
    vinyl->setObjectName(QStringLiteral("lblDoorVinyl"));
    lciDoorVinyl = grpDoorFittings->CreatePlainItem(QStringLiteral("lciDoorVinyl"), vinyl);
    grpDoorFittings->CreateSeparator(QStringLiteral("sepVinyl"));
    AddPosition(*grpDoorFittings, P::spDoorVinylHandleSide, "DoorVinylHandleSide", "Handle Side",
                partType(TPartType::ptVinylProfile), true);
    AddPosition(*grpDoorFittings, P::spDoorVinylHingeSide, "DoorVinylHingeSide", "Hinge Side",
                partType(TPartType::ptVinylProfile), true);
    AddPosition(*grpDoorFittings, P::spDoorSweep, "DoorSweep", "Door Bottom",
                partType(TPartType::ptVinylProfile), true);
    grpDoorFittings->CreateSeparator(QStringLiteral("sepThreshold"));
    AddPosition(*grpDoorFittings, P::spWaterBar, "WaterBar", "Threshold", partType(TPartType::ptWaterBar),
                true);

    grpHeadSupport = grpColumnDoor->CreateGroup(QStringLiteral("grpHeadSupport"));
    grpHeadSupport->SetCaption(QStringLiteral("Head Support"));
    // An empty placeholder: AfterConstruction hides it and moves the real head support frame into
    // the group.
    lciHeadSupport = grpHeadSupport->CreatePlainItem(QStringLiteral("lciHeadSupport"), new QWidget);

    // Pairs each tick box with the method that answers it. A position listed here must have been
    // added with a box, since AttachHandlers dereferences Box for these entries without a test; a
    // box left out of the table would get no handler.
    const std::pair<TSeriesPosition, void (TfrmPartSeriesData::*)()> boxes[] = {
        {P::spClampWall, &TfrmPartSeriesData::chkClampWallClick},
        {P::spClampFloor, &TfrmPartSeriesData::chkClampFloorClick},
        {P::spClampGlass90, &TfrmPartSeriesData::chkClampGlass90Click},
        {P::spClampGlass135, &TfrmPartSeriesData::chkClampGlass135Click},
        {P::spClampGlass180, &TfrmPartSeriesData::chkClampGlass180Click},
        {P::spChannelWall, &TfrmPartSeriesData::chkChannelWallClick},
        {P::spChannelFloor, &TfrmPartSeriesData::chkChannelFloorClick},
        {P::spDoorHandle, &TfrmPartSeriesData::chkDoorHandleClick},
        {P::spDoorVinylHandleSide, &TfrmPartSeriesData::chkDoorVinylHandleSideClick},
        {P::spDoorVinylHingeSide, &TfrmPartSeriesData::chkDoorVinylHingeSideClick},
        {P::spDoorSweep, &TfrmPartSeriesData::chkDoorSweepClick},
        {P::spWaterBar, &TfrmPartSeriesData::chkWaterBarClick}};
    FBoxHandlers.assign(std::begin(boxes), std::end(boxes));

    // The two header buttons are connected once and stay connected, because AttachHandlers deals
    // with lists and boxes only. That is why the design form's click methods test
    // FEventHandleDisabledCount themselves.
    ConnectGuarded(grpStandardHingesParentButton1, &QToolButton::clicked, this,
                   [this] { grpStandardHingesParentButton1Click(); });
    ConnectGuarded(grpPivotHingesParentButton1, &QToolButton::clicked, this,
                   [this] { grpPivotHingesParentButton1Click(); });
    AttachHandlers(true);
}

TfrmPartSeriesData::~TfrmPartSeriesData() = default;

// Builds a group whose header row holds both a tick marker and an arrow button. SetHingeMode later
// shows one of the two, so the header tells which hinge kind is in use and also serves as the
// switch. AMarker and AButton are outputs, set to the new buttons.
TLayoutGroup* TfrmPartSeriesData::MakeHingeGroup(TLayoutGroup& AColumn, const char* AName,
                                                 const char* ACaption, QToolButton*& AMarker,
                                                 QToolButton*& AButton) {
    const QString name = QString::fromLatin1(AName);
    TLayoutGroup* group = AColumn.CreateGroup(name);
    group->SetCaption(QString::fromUtf8(ACaption));
    // The header row stands in for the caption: the marker or the button, then the caption.
    group->SetShowCaption(false);
    TLayoutGroup* header = group->CreatePlainRow(name + QStringLiteral("Header"));
    AMarker = HeaderButton(name + QStringLiteral("Marker"));
    AMarker->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    // The marker is a tool button used for its icon alone; disabled, it cannot be pressed.
    AMarker->setEnabled(false);
    AButton = HeaderButton(name + QStringLiteral("ParentButton1"));
    AButton->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    AButton->setToolTip(QString::fromUtf8(ACaption));
    auto* caption = new TLabel(QString::fromUtf8(ACaption));
    caption->setObjectName(name + QStringLiteral("Caption"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    header->CreatePlainItem(name + QStringLiteral("MarkerItem"), AMarker);
    header->CreatePlainItem(name + QStringLiteral("ButtonItem"), AButton);
    header->CreatePlainItem(name + QStringLiteral("CaptionItem"), caption);
    // The empty widget takes the spare width, which keeps the icon and the caption together at the
    // left.
    header->CreatePlainItem(name + QStringLiteral("HeaderSpace"), new QWidget)
        ->SetAlignHorz(TLayoutAlignHorz::ahClient);
    return group;
}

// Fills the slot of FControls whose index is the position's enum value. It has to run for each
// position before AttachHandlers and AfterConstruction, which walk the table and use List without
// a test; Box is optional and is tested. AName is the stem of the object names, so HingeWall gives
// cbxHingeWall and lciHingeWall.
void TfrmPartSeriesData::AddPosition(TLayoutGroup& AGroup, TSeriesPosition APosition, const char* AName,
                                     const char* ACaption, TPartPredicate AParts, bool AWithBox,
                                     bool AIndented) {
    TPositionControls& controls = FControls[static_cast<std::size_t>(APosition)];
    const QString name = QString::fromLatin1(AName);
    controls.List = new TLookupComboBox;
    controls.List->setObjectName(QStringLiteral("cbx") + name);
    controls.List->setMinimumWidth(cListWidth);
    controls.Parts = std::move(AParts);
    QWidget* control = controls.List;
    // The layout item takes a single control, so a box and its list are wrapped in one panel. The
    // stretch factor of 1 gives the list the width that the box leaves.
    if (AWithBox) {
        controls.Box = new TCheckBox;
        controls.Box->setObjectName(QStringLiteral("chk") + name);
        control = new QWidget;
        control->setObjectName(QStringLiteral("pnl") + name);
        auto* row = new QHBoxLayout(control);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addWidget(controls.Box);
        row->addWidget(controls.List, 1);
    }
    controls.Item = AGroup.CreateItem(QStringLiteral("lci") + name, QString::fromUtf8(ACaption), control);
    if (AIndented)
        controls.Item->SetOffsets(cTransomIndent, 0, 0, 0);
    // Comes after CreateItem because it needs the item's caption label, which then owns the
    // toggle.
    if (controls.Box != nullptr)
        new TCaptionToggle(controls.Item->CaptionLabel(), controls.Box);
}

// Detaching empties OnChange on the lists and boxes, so code can change their values without a
// handler running; attaching installs the handlers anew. Calls are not counted here. The design
// form counts them and comes here only for the outermost disable and enable.
void TfrmPartSeriesData::AttachHandlers(bool AAttach) {
    for (int i = 0; i < cSeriesPositionCount; ++i) {
        const auto position = static_cast<TSeriesPosition>(i);
        TPositionControls& controls = FControls[static_cast<std::size_t>(i)];
        if (!AAttach) {
            controls.List->OnChange = {};
            if (controls.Box != nullptr)
                controls.Box->OnChange = {};
            continue;
        }
        TLookupComboBox* list = controls.List;
        list->OnChange = [this, list, position](QObject*) {
            // A value that changes while the list rebuilds its rows is not a choice of the user,
            // so it must not mark the data changed or be stored.
            if (!list->Rebuilding())
                PositionListChanged(position);
        };
    }
    if (!AAttach)
        return;
    // The handler is copied into the lambda under its own name, because C++17 does not let a
    // lambda capture a structured binding directly.
    for (const auto& [position, handler] : FBoxHandlers)
        FControls[static_cast<std::size_t>(position)].Box->OnChange = [this, handler = handler](QObject*) {
            (this->*handler)();
        };
}

// Holds the steps that need the finished object. From here CreateHeadSupportFrame and Series()
// reach the design form's own methods; called in the base constructor they would run the base
// ones, which work on the null FSeries.
void TfrmPartSeriesData::AfterConstruction() {
    TfrmCustomData::AfterConstruction();
    FfrmPartSeriesHeadSupport = CreateHeadSupportFrame();
    lciHeadSupport->setVisible(false);
    FfrmPartSeriesHeadSupport->MoveIntoLayoutGroup(grpHeadSupport);
    FfrmPartSeriesHeadSupport->SetOnDataChange([this](QObject*) { SetDataChanged(true); });
    // Filled before a load sets any value, so that a stored id finds its row in the list.
    for (const TPositionControls& controls : FControls)
        SetupPartLookupCombo(*controls.List, controls.Parts);
    // Captions are aligned within one group at a time, by collecting the items whose parent is
    // that group. A long caption such as "Right 135°" then does not push out the lists of the
    // other groups.
    for (TLayoutGroup* group :
         {grpStandardHinges, grpPivotHinges, grpClamps, grpChannels, grpOperableTransom, grpDoorFittings}) {
        std::vector<TLayoutItem*> items;
        for (const TPositionControls& controls : FControls)
            if (controls.Item->ParentGroup() == group)
                items.push_back(controls.Item);
        AlignItemCaptions(items);
    }
    // Only a starting state, so that one hinge kind is enabled before the first load; mLoadData
    // sets the mode again from the series.
    SetHingeMode(true);
}

// release ends the smart pointer's ownership, and the form passes itself as the frame's owner
// instead. The caller gets a plain pointer that it must not delete through a second owner.
TfrmPartSeriesHeadSupport* TfrmPartSeriesData::CreateHeadSupportFrame() {
    return TfrmCustom::Create<TfrmPartSeriesHeadSupport>(this, Series()).release();
}

TLookupComboBox* TfrmPartSeriesData::ListOf(TSeriesPosition APosition) const {
    return Controls(APosition).List;
}

TCheckBox* TfrmPartSeriesData::BoxOf(TSeriesPosition APosition) const {
    return Controls(APosition).Box;
}

TLayoutItem* TfrmPartSeriesData::ItemOf(TSeriesPosition APosition) const {
    return Controls(APosition).Item;
}

// Changes the screen and FStandardHinges, not the series; ApplyHingeModeToSeries carries the mode
// over. The kind in use shows its marker and the other its button, so the visible button is the
// one that switches. The values in the lists are left alone, so in the catalogue form switching
// there and back before saving loses no choice.
void TfrmPartSeriesData::SetHingeMode(bool AStandard) {
    FStandardHinges = AStandard;
    grpStandardHingesMarker->setVisible(AStandard);
    grpStandardHingesParentButton1->setVisible(!AStandard);
    grpPivotHingesMarker->setVisible(!AStandard);
    grpPivotHingesParentButton1->setVisible(AStandard);
    for (const TSeriesPosition position : cHingePositions)
        ItemOf(position)->setEnabled(AStandard);
    for (const TSeriesPosition position : cPivotPositions)
        ItemOf(position)->setEnabled(!AStandard);
}

std::vector<TSeriesPosition> TfrmPartSeriesData::ActiveHingePositions() const {
    return FStandardHinges ? std::vector<TSeriesPosition>(cHingePositions)
                           : std::vector<TSeriesPosition>(cPivotPositions);
}

// Stores the hinge type from FStandardHinges and resets the ids of the kind that is no longer
// used. Going to standard hinges sets eight of the nine pivot ids to -1 and leaves the transom
// pivot's id as it is; going to pivots sets all four hinge ids to -1. The lists on the screen are
// not changed.
void TfrmPartSeriesData::ApplyHingeModeToSeries() {
    TPartSeries& series = *Series();
    if (FStandardHinges) {
        series.SetHingeType(THingeType::htStandard);
        for (const TSeriesPosition position : cPivotPositions)
            if (position != P::spPivotTransom)
                SeriesPositionOf(series, position).SetId(-1);
    } else {
        series.SetHingeType(THingeType::htPivot);
        for (const TSeriesPosition position : cHingePositions)
            SeriesPositionOf(series, position).SetId(-1);
    }
}

void TfrmPartSeriesData::mLoadData() {
    FJustSettingData = true;
    // While the flag is up, the base handlers take a changed value as coming from the series and
    // do not mark the data changed. The guard lowers it again even when a load step raises.
    const auto done = qScopeGuard([this] { FJustSettingData = false; });
    TPartSeries& series = *Series();
    for (TLayoutItem* help : {lciStandardHelp1, lciStandardHelp2, lciPivotHelp1, lciPivotHelp2})
        help->setVisible(false);
    const bool standard = series.HingeType() == THingeType::htStandard;
    SetHingeMode(standard);
    // The lists of the kind not in use get null rather than the stored id. The series may still
    // hold one, as with the transom pivot under standard hinges, and it should not appear as a
    // choice.
    for (const TSeriesPosition position : cHingePositions)
        ListOf(position)->SetEditValue(standard ? TVariant(SeriesPositionOf(series, position).Id())
                                                : TVariant::Null());
    for (const TSeriesPosition position : cPivotPositions)
        ListOf(position)->SetEditValue(!standard ? TVariant(SeriesPositionOf(series, position).Id())
                                                 : TVariant::Null());
    // Tick and part are loaded separately, because a position can hold a part id without being
    // selected.
    for (const TSeriesPosition position : cOtherPositions) {
        TSeriesPart& part = SeriesPositionOf(series, position);
        if (TCheckBox* box = BoxOf(position))
            box->SetChecked(part.Selected());
        ListOf(position)->SetEditValue(part.Id());
    }
    FfrmPartSeriesHeadSupport->LoadData();
    TfrmCustomData::mLoadData();
}

// A position without a box is passed on as ticked, so its part is not held back by a tick the user
// cannot see.
void TfrmPartSeriesData::StorePosition(TSeriesPosition APosition) {
    TCheckBox* box = BoxOf(APosition);
    SaveSeriesPart(SeriesPositionOf(*Series(), APosition), *ListOf(APosition), box,
                   box == nullptr || box->isChecked());
}

void TfrmPartSeriesData::mSaveData() {
    // The hinge type and the resets come first, and then just the lists of the active hinge kind
    // are stored. A value still standing in a disabled list therefore cannot get back into the
    // series.
    ApplyHingeModeToSeries();
    for (const TSeriesPosition position : ActiveHingePositions())
        StorePosition(position);
    for (const TSeriesPosition position : cOtherPositions)
        StorePosition(position);
    FfrmPartSeriesHeadSupport->SaveData();
}

void TfrmPartSeriesData::SaveSeriesPart(TSeriesPart& APosition, TLookupComboBox& AList, TCheckBox*,
                                        bool ASelected) {
    const TVariant value = AList.EditValue();
    // A list that shows no text counts as having no choice even if it still holds an edit value.
    // The position is then cleared, whatever its box says.
    if (value.IsNull() || AList.currentText().isEmpty()) {
        APosition.Clear();
        return;
    }
    const bool wasSelected = APosition.Selected();
    APosition.SetId(static_cast<int>(value.AsInteger()));
    APosition.SetSelected(!wasSelected ? true : ASelected);
}

// In the catalogue form a new choice only marks the data changed; the part itself reaches the
// series in mSaveData. The design form replaces this with an immediate store.
void TfrmPartSeriesData::PositionListChanged(TSeriesPosition) {
    if (!FJustSettingData)
        SetDataChanged(true);
}

// Ticking moves the focus to the list, so that the user can pick the part straight away; unticking
// leaves the focus where it is. Ticks set by mLoadData are ignored through FJustSettingData.
void TfrmPartSeriesData::BoxClicked(TSeriesPosition APosition) {
    TCheckBox* box = BoxOf(APosition);
    if (FJustSettingData)
        return;
    if (box != nullptr && box->isChecked())
        ListOf(APosition)->setFocus();
    SetDataChanged(true);
}

// This method and the eleven after it merely name their position. FBoxHandlers ties each to its
// box, and BoxClicked does the work.
void TfrmPartSeriesData::chkClampWallClick() {
    BoxClicked(P::spClampWall);
}
void TfrmPartSeriesData::chkClampFloorClick() {
    BoxClicked(P::spClampFloor);
}
void TfrmPartSeriesData::chkClampGlass90Click() {
    BoxClicked(P::spClampGlass90);
}
void TfrmPartSeriesData::chkClampGlass135Click() {
    BoxClicked(P::spClampGlass135);
}
void TfrmPartSeriesData::chkClampGlass180Click() {
    BoxClicked(P::spClampGlass180);
}
void TfrmPartSeriesData::chkChannelWallClick() {
    BoxClicked(P::spChannelWall);
}
void TfrmPartSeriesData::chkChannelFloorClick() {
    BoxClicked(P::spChannelFloor);
}
void TfrmPartSeriesData::chkDoorHandleClick() {
    BoxClicked(P::spDoorHandle);
}
void TfrmPartSeriesData::chkDoorVinylHandleSideClick() {
    BoxClicked(P::spDoorVinylHandleSide);
}
void TfrmPartSeriesData::chkDoorVinylHingeSideClick() {
    BoxClicked(P::spDoorVinylHingeSide);
}
void TfrmPartSeriesData::chkDoorSweepClick() {
    BoxClicked(P::spDoorSweep);
}
void TfrmPartSeriesData::chkWaterBarClick() {
    BoxClicked(P::spWaterBar);
}

// Leaves the series alone: the catalogue form writes the new mode when it saves, and the design
// form's method adds the store after calling this one.
void TfrmPartSeriesData::grpStandardHingesParentButton1Click() {
    SetHingeMode(true);
    SetDataChanged(true);
}

void TfrmPartSeriesData::grpPivotHingesParentButton1Click() {
    SetHingeMode(false);
    SetDataChanged(true);
}

// --- the design version -----------------------------------------------------------------------

TfrmBOPartSeriesData::TfrmBOPartSeriesData(QWidget* AOwner, TShower* AShower)
    : TfrmPartSeriesData(AOwner, nullptr)
    , FShower(AShower) {
    setObjectName(QStringLiteral("frmBOPartSeriesData"));
    // Checked once here, because the other methods use FShower without a test.
    if (FShower == nullptr)
        RaiseDeveloperError("The part series of a design needs the design.");
}

// Stands in for the null series handed to the base constructor, so shared code has to ask Series()
// and not read FSeries. The address is taken from the shower at each call, and the form keeps no
// pointer of its own to the series.
TPartSeries* TfrmBOPartSeriesData::Series() const {
    return &FShower->PartSeries();
}

TfrmPartSeriesHeadSupport* TfrmBOPartSeriesData::CreateHeadSupportFrame() {
    return TfrmCustom::Create<TfrmBOPartSeriesHeadSupport>(this, FShower).release();
}

void TfrmBOPartSeriesData::AfterConstruction() {
    TfrmPartSeriesData::AfterConstruction();
    // In a design the captions drop the angle. ApplyVisibilityRules picks the rows by the angles
    // of the design's junctions, so three different positions can bear the same caption.
    for (const TSeriesPosition position : {P::spHingeGlass90, P::spHingeGlass135, P::spHingeGlass180})
        ItemOf(position)->SetCaption(QStringLiteral("Glass Hinge"));
    for (const TSeriesPosition position :
         {P::spPivotTop, P::spPivotWall, P::spPivotGlass180, P::spPivotTransom, P::spPivotLeft90,
          P::spPivotRight90, P::spPivotLeft135, P::spPivotRight135})
        ItemOf(position)->SetCaption(QStringLiteral("Top Pivot"));
    // "Bottom Pivot" goes last among the pivots, before the help lines.
    grpPivotHinges->Remove(ItemOf(P::spPivotBottom));
    // The index is taken after the removal. Taken before, it would still count "Bottom Pivot" and
    // be one too high, which would put the item behind the first help line.
    grpPivotHinges->Insert(ItemOf(P::spPivotBottom), grpPivotHinges->IndexOf(lciPivotHelp1));
    ItemOf(P::spOperableWall)->SetCaption(QStringLiteral("Wall Transom"));
    for (const TSeriesPosition position :
         {P::spOperableGlass90, P::spOperableGlass135, P::spOperableGlass180})
        ItemOf(position)->SetCaption(QStringLiteral("Glass Transom"));
    // A slider has no use for these four groups, and ApplyVisibilityRules skips them for a slider,
    // so they stay hidden after later loads. The vinyl position keeps its place in the series and
    // merely gets another caption.
    if (FShower->IsSlider()) {
        ItemOf(P::spDoorVinylHingeSide)->SetCaption(QStringLiteral("Overlap Side"));
        for (TLayoutGroup* group : {grpStandardHinges, grpPivotHinges, grpOperableTransom, grpHeadSupport})
            group->setVisible(false);
    }
}

// Calls may be nested, so they are counted and only the outermost pair detaches and attaches. If
// LoadData runs inside StoreInUpdate, the count goes 0, 1 (detach), 2, then back to 1 and 0
// (attach); without it the inner call would turn the handlers on too early. Each disable needs its
// own enable, which callers ensure with a scope guard.
void TfrmBOPartSeriesData::DisableEventHandlers() {
    if (FEventHandleDisabledCount++ == 0)
        AttachHandlers(false);
    // The head support frame gets every call, nested ones too, so its disables and enables stay in
    // matching numbers.
    if (HeadSupportFrame() != nullptr)
        HeadSupportFrame()->DisableEventHandlers();
}

void TfrmBOPartSeriesData::EnableEventHandlers() {
    // An enable without a matching disable is ignored, which keeps the count from going below
    // zero.
    if (FEventHandleDisabledCount == 0)
        return;
    if (HeadSupportFrame() != nullptr)
        HeadSupportFrame()->EnableEventHandlers();
    if (--FEventHandleDisabledCount == 0)
        AttachHandlers(true);
}

// The design form's handlers store at once, so a value set by loading would be written back to the
// design and could even raise the question about automatic hardware. They are therefore detached
// for the whole load. The visibility rules come last, because mLoadData first hides the help lines
// and sets the hinge mode that the rules build on.
void TfrmBOPartSeriesData::LoadData() {
    DisableEventHandlers();
    const auto attach = qScopeGuard([this] { EnableEventHandlers(); });
    TfrmPartSeriesData::LoadData();
    ApplyVisibilityRules();
}

// Runs AStep as one update of the design. With automatic hardware off the user is asked first,
// before the update begins, so no dialog waits inside an open update. Yes turns it on in the same
// update as the step; No brings a notice, and the step is still carried out. With automatic
// hardware on, nothing is asked.
void TfrmBOPartSeriesData::StoreInUpdate(const std::function<void()>& AStep) {
    DisableEventHandlers();
    const auto attach = qScopeGuard([this] { EnableEventHandlers(); });
    bool turnOn = false;
    if (!FShower->AutoHardware()) {
        const std::shared_ptr<IDialogs> dialogs = RequiredDialogs();
        turnOn = dialogs->MessageDlg(rsTurnOnAutoHardware, TMsgDlgType::mtConfirmation,
                                     {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == TMsgDlgBtn::mbYes;
        if (!turnOn)
            dialogs->MessageDlg(rsAutoHardwareOff, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
    }
    // Declared after the guard and so destroyed before it: the handlers come back only once the
    // update object is gone, even when AStep raises.
    TShowerUpdate update(FShower);
    if (turnOn)
        FShower->SetAutoHardware(true);
    AStep();
}

// The chosen part goes into the design at once and does not wait for mSaveData. Only the position
// that changed is stored.
void TfrmBOPartSeriesData::PositionListChanged(TSeriesPosition APosition) {
    StoreInUpdate([this, APosition] { StorePosition(APosition); });
}

void TfrmBOPartSeriesData::BoxClicked(TSeriesPosition APosition) {
    // The base step moves the focus and marks the form changed; after it the position is stored,
    // part and tick together.
    TfrmPartSeriesData::BoxClicked(APosition);
    StoreInUpdate([this, APosition] { StorePosition(APosition); });
}

void TfrmBOPartSeriesData::grpStandardHingesParentButton1Click() {
    if (FEventHandleDisabledCount > 0)
        return;
    TfrmPartSeriesData::grpStandardHingesParentButton1Click();
    // Comes after the base call, which sets FStandardHinges. ApplyHingeModeToSeries reads that
    // flag, so in the other order the old mode would be stored.
    StoreInUpdate([this] { ApplyHingeModeToSeries(); });
}

void TfrmBOPartSeriesData::grpPivotHingesParentButton1Click() {
    if (FEventHandleDisabledCount > 0)
        return;
    TfrmPartSeriesData::grpPivotHingesParentButton1Click();
    StoreInUpdate([this] { ApplyHingeModeToSeries(); });
}

// After every load: a rule marks positions of its set, and exactly the marked ones of that set
// are shown. Junction angles count only when exactly 90, 135 or 180.
void TfrmBOPartSeriesData::ApplyVisibilityRules() {
    TShower& shower = *FShower;
    TPartSeries& series = *Series();
    // Goes through a whole set, so a position shown by an earlier load is hidden again when
    // nothing marks it now. An empty set of marks hides the whole set, as is done for the hinge
    // kind not in use.
    const auto showMarked = [this](std::initializer_list<TSeriesPosition> ASet,
                                   const std::set<TSeriesPosition>& AMarked) {
        for (const TSeriesPosition position : ASet)
            ItemOf(position)->setVisible(AMarked.count(position) > 0);
    };
    const auto mark = [](std::set<TSeriesPosition>& AMarked, std::optional<TSeriesPosition> APosition) {
        if (APosition)
            AMarked.insert(*APosition);
    };
    // The chain of panels is walked once and kept, because the door rules and the clamp rules
    // below both go through it.
    std::vector<TGlassPanel*> panels;
    for (TGlassPanel* panel = shower.ExtremeLeftPanel(); panel != nullptr; panel = panel->Next())
        panels.push_back(panel);

    if (!shower.IsSlider()) {
        // The door hinges, the door fittings and the head support.
        const bool hasDoor = shower.HasDoor();
        for (TLayoutGroup* group : {grpStandardHinges, grpPivotHinges, grpDoorFittings, grpHeadSupport})
            group->setVisible(hasDoor);
        std::set<TSeriesPosition> marked;
        if (StandardHingesActive()) {
            lciPivotHelp1->setVisible(true);
            lciPivotHelp2->setVisible(true);
            showMarked(cPivotPositions, {});
            for (const TGlassPanel* door : panels) {
                if (!door->IsDoor())
                    continue;
                const bool left = door->IsDoorHingedLeft();
                const bool right = door->IsDoorHingedRight();
                // A door hinged on a wall marks the wall hinge and is then finished; its junctions
                // do not matter.
                if ((left && door->PrevIsWall()) || (right && door->NextIsWall())) {
                    marked.insert(P::spHingeWall);
                    continue;
                }
                // If a door reports both sides, the left one counts. A door hinged on neither
                // side, or on a panel that is not fixed, marks nothing.
                const TGlassPanel* hingeSide = left ? door->Prev() : right ? door->Next() : nullptr;
                if (hingeSide == nullptr || !hingeSide->IsFixed())
                    continue;
                // One door can mark two positions. Hinged left on a fixed panel at a junction of
                // 135, it marks the 135° glass hinge; if that panel has a nib, or a notch on its
                // right side where the door meets it, the wall hinge is marked too and both rows
                // appear.
                mark(marked, ByJunction(left ? door->LeftJunction() : door->RightJunction(),
                                        P::spHingeGlass90, P::spHingeGlass135, P::spHingeGlass180));
                if (hingeSide->HasNib())
                    marked.insert(P::spHingeWall);
                if (left ? hingeSide->HasRightNotch() : hingeSide->HasLeftNotch())
                    marked.insert(P::spHingeWall);
            }
            showMarked(cHingePositions, marked);
        } else {
            lciStandardHelp1->setVisible(true);
            lciStandardHelp2->setVisible(true);
            showMarked(cHingePositions, {});
            // Marked before the doors are examined, so the bottom pivot is shown whatever is found
            // to hold the top of a door.
            marked.insert(P::spPivotBottom);
            for (const TGlassPanel* door : panels) {
                if (!door->IsDoor())
                    continue;
                const bool left = door->IsDoorHingedLeft();
                const bool right = door->IsDoorHingedRight();
                // The first test that fits decides the top pivot, so the order matters: a transom
                // comes before a ceiling or header channel, those before a wall, and the junction
                // angle last. A door hinged left at a junction of 90, with none of the others,
                // marks the left 90° pivot; hinged right it marks the right one. At 180 both sides
                // share a single position.
                if (door->HasTransom())
                    marked.insert(P::spPivotTransom);
                else if (shower.ToCeiling() || series.HasHeaderChannel())
                    marked.insert(P::spPivotTop);
                else if ((left && door->PrevIsWall()) || (right && door->NextIsWall()))
                    marked.insert(P::spPivotWall);
                else if (left)
                    mark(marked, ByJunction(door->LeftJunction(), P::spPivotLeft90, P::spPivotLeft135,
                                            P::spPivotGlass180));
                else if (right)
                    mark(marked, ByJunction(door->RightJunction(), P::spPivotRight90, P::spPivotRight135,
                                            P::spPivotGlass180));
            }
            showMarked(cPivotPositions, marked);
        }

        // The operable transom clamps.
        if (shower.Transoms().Count() == 0) {
            grpOperableTransom->setVisible(false);
        } else {
            std::set<TSeriesPosition> operable;
            for (int i = 0; i < shower.Transoms().Count(); ++i) {
                const TTransom& transom = *shower.Transoms()[i];
                if (transom.TransomType() != TTransomType::OperableTransom)
                    continue;
                grpOperableTransom->setVisible(true);
                if (const TGlassPanel* leftDoor = transom.LeftDoor()) {
                    if (leftDoor->PrevIsWall())
                        operable.insert(P::spOperableWall);
                    else
                        mark(operable, ByJunction(leftDoor->LeftJunction(), P::spOperableGlass90,
                                                  P::spOperableGlass135, P::spOperableGlass180));
                }
                // With no right door under the transom, the left door serves for both sides. A
                // single door with a wall on its left and a junction of 90 on its right then marks
                // the wall clamp and the 90° glass clamp.
                const TGlassPanel* rightDoor =
                    transom.RightDoor() != nullptr ? transom.RightDoor() : transom.LeftDoor();
                if (rightDoor != nullptr) {
                    if (rightDoor->NextIsWall())
                        operable.insert(P::spOperableWall);
                    else
                        mark(operable, ByJunction(rightDoor->RightJunction(), P::spOperableGlass90,
                                                  P::spOperableGlass135, P::spOperableGlass180));
                }
            }
            showMarked(cOperablePositions, operable);
        }
    }

    // The glass clamps between fixed panels.
    std::set<TSeriesPosition> clamps;
    // Applies to sliders too. Two fixed panels side by side are met twice, once from each of them,
    // and the set keeps a position only once. A junction next to a door marks nothing here.
    for (const TGlassPanel* panel : panels) {
        if (!panel->IsFixed())
            continue;
        if (panel->PrevIsFixed())
            mark(clamps, ByJunction(panel->LeftJunction(), P::spClampGlass90, P::spClampGlass135,
                                    P::spClampGlass180));
        if (panel->NextIsFixed())
            mark(clamps, ByJunction(panel->RightJunction(), P::spClampGlass90, P::spClampGlass135,
                                    P::spClampGlass180));
    }
    showMarked(cGlassClampPositions, clamps);
}

// Narrows the lists to the parts that a slider kit is compatible with. Without a kit, or when the
// part's properties are not those of a slider kit, it returns early and the lists keep what they
// offered.
void TfrmBOPartSeriesData::UpdateSliderCompatibleFittings(const TPart* ASliderKit) {
    if (ASliderKit == nullptr)
        return;
    const auto* kit = dynamic_cast<const TPPSliderKit*>(ASliderKit->Properties());
    if (kit == nullptr)
        return;
    // Refilling a list can change its value. With the handlers detached, that change is not stored
    // in the design as if the user had made it.
    DisableEventHandlers();
    const auto attach = qScopeGuard([this] { EnableEventHandlers(); });
    const TCompatibleItemsRef& seals = kit->CompatibleSeals();
    const TCompatibleItemsRef& clamps = kit->CompatibleClamps();
    const TPartPredicate sealParts = TPartPredicates::IdInDict(seals);
    SetupPartLookupCombo(*ListOf(P::spDoorVinylHandleSide), sealParts);
    SetupPartLookupCombo(*ListOf(P::spDoorVinylHingeSide), sealParts);
    // If the kit names no seals, the door bottom list keeps what it offered before; the same holds
    // below for the wall and floor clamp lists when it names no clamps.
    if (seals != nullptr && !seals->empty())
        SetupPartLookupCombo(*ListOf(P::spDoorSweep), sealParts);
    if (clamps != nullptr && !clamps->empty()) {
        const TPartPredicate clampParts = TPartPredicates::IdInDict(clamps);
        SetupPartLookupCombo(*ListOf(P::spClampWall), clampParts);
        SetupPartLookupCombo(*ListOf(P::spClampFloor), clampParts);
    }
}

} // namespace vardell
