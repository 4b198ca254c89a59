/*
 * Fills three controls from a series' head support and writes the user's changes back. The
 * catalogue version writes a new type to the series at once, but keeps the tick and the fitting in
 * the controls until mSaveData. The design version overrides the three change handlers so that
 * each writes to the shower immediately, inside a TShowerUpdate. Both reach the data through the
 * virtual Series(), so loading and saving are shared. Code that sets controls in the design
 * version first detaches the handlers through a nesting count, so its own changes are not taken
 * for the user's.
 */
#include "forms/designer/ufrmPartSeriesHeadSupport.h"

#include "business/PartPredicates.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "core/Raise.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"

#include <QWidget>

namespace vardell {

namespace {

// The parts that do a head support of AType.
TPartPredicate FittingsOf(THeadSupportType AType) {
    switch (AType) {
    case THeadSupportType::hstHeadChannel:
        return TPartPredicates::IsPartType(TPartType::ptHeadChannel);
    case THeadSupportType::hstClamps:
        return TPartPredicates::IsPartType(TPartType::ptWallClamp);
    case THeadSupportType::hstChannelSlide:
        return TPartPredicates::IsPartType(TPartType::ptChannel);
    case THeadSupportType::hstSupportBar:
        return TPartPredicates::IsPartType(TPartType::ptHeadBar);
    case THeadSupportType::hstChannelLiftAndDrop:
        return TPartPredicates::IsChannelLiftAndDrop();
    case THeadSupportType::hstSliderTrack:
        return TPartPredicates::IsPartType(TPartType::ptSliderTrack);
    case THeadSupportType::hstNone:
    case THeadSupportType::hstGlassHeader:
        break;
    }
    // Reached for no head support, for the glass header and for a value outside the cases, so the
    // caller still gets a predicate to fill its list with.
    return TPartPredicates::IsPartType(TPartType::ptUndefined);
}

constexpr int cHeadSupportListWidth = 130;

// hstNone counts as usable: the fitting box stays enabled then, although FittingsOf asks only for
// ptUndefined parts.
bool FittingUsable(THeadSupportType AType) {
    return AType != THeadSupportType::hstGlassHeader && AType != THeadSupportType::hstSliderTrack;
}

TdtmSS& LookupModule() {
    // Tested before the dereference, so a frame built without the module ends in a developer error
    // and not in a null access.
    if (dtmSS == nullptr)
        RaiseDeveloperError("The head support needs the lookup module for its type list.");
    return *dtmSS;
}

// An empty space AWidth wide, as the item of a row's indent.
TLayoutItem* MakeIndent(TLayoutGroup& AGroup, const QString& AName, int AWidth) {
    auto* space = new QWidget;
    space->setFixedWidth(AWidth);
    TLayoutItem* item = AGroup.CreateItem(AName, QString(), space);
    item->SetCaptionVisible(false);
    // Fixed horizontally, so a row that is wider than its controls does not stretch the indent
    // beyond AWidth.
    item->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return item;
}

// Runs AStep with the shower in one update; the update's end recalculates.
template <class F>
void InShowerUpdate(TShower* AShower, F&& AStep) {
    // The scope of this object is the update: it closes after AStep has returned, and also when
    // AStep throws.
    TShowerUpdate update(AShower);
    AStep();
}

} // namespace

// --- the catalogue version --------------------------------------------------------------------

TfrmPartSeriesHeadSupport::TfrmPartSeriesHeadSupport(QWidget* AOwner, TPartSeries* ASeries)
    : TfrmCustomData(AOwner)
    , chkHeadSupport(new TCheckBox(QStringLiteral("Use Head Support")))
    , cbxHeadSupportType(new TImageComboBox)
    , cbxHeadSupport(new TLookupComboBox)
    , FSeries(ASeries) {
    setObjectName(QStringLiteral("frmPartSeriesHeadSupport"));
    setWindowTitle(QStringLiteral("Head Support"));
    resize(208, 133);
    chkHeadSupport->setObjectName(QStringLiteral("chkHeadSupport"));
    cbxHeadSupportType->setObjectName(QStringLiteral("cbxHeadSupportType"));
    cbxHeadSupport->setObjectName(QStringLiteral("cbxHeadSupport"));
    // The swing list is the starting point for both versions; the design version replaces it in
    // AfterConstruction when its shower is a slider.
    cbxHeadSupportType->SetRepositoryItem(&LookupModule().cbxHeadSupportTypeSwing);

    lciHeadSupportBox = LayoutControlGroup_Root->CreateItem(QStringLiteral("lciHeadSupportBox"), QString(),
                                                           chkHeadSupport);
    lciHeadSupportBox->SetCaptionVisible(false);
    grpHeadSupportType =
        LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpHeadSupportType"), TLayoutDirection::ldHorizontal);
    lciHeadSupportTypeIndent =
        MakeIndent(*grpHeadSupportType, QStringLiteral("lciHeadSupportTypeIndent"), cHeadSupportIndent);
    lciHeadSupportType = grpHeadSupportType->CreateItem(QStringLiteral("lciHeadSupportType"),
                                                        QStringLiteral("Type"), cbxHeadSupportType);
    grpHeadSupportFitting = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpHeadSupportFitting"),
                                                                 TLayoutDirection::ldHorizontal);
    lciHeadSupportIndent =
        MakeIndent(*grpHeadSupportFitting, QStringLiteral("lciHeadSupportIndent"), cHeadSupportIndent);
    lciHeadSupport = grpHeadSupportFitting->CreateItem(QStringLiteral("lciHeadSupport"), QStringLiteral("Fitting"),
                                                       cbxHeadSupport);
    for (TLayoutGroup* row : {grpHeadSupportType, grpHeadSupportFitting}) {
        row->SetShowBorder(false);
        row->SetShowCaption(false);
    }
    cbxHeadSupportType->setMinimumWidth(cHeadSupportListWidth);
    cbxHeadSupport->setMinimumWidth(cHeadSupportListWidth);

    // The fitting list follows the series' type each time it is about to drop down.
    cbxHeadSupport->OnInitPopup = [this](QObject*) { SetupFittingList(); };
    // Attached last, so nothing set up above can run a handler on a half-built frame.
    AttachHandlers(true);
}

// An empty box reads as hstNone. Otherwise the value is the enumerator's integer, as mLoadData
// stored it, so the cast gives back the same type.
THeadSupportType TfrmPartSeriesHeadSupport::ChosenType() const {
    const TVariant value = cbxHeadSupportType->EditValue();
    if (value.IsNull())
        return THeadSupportType::hstNone;
    return static_cast<THeadSupportType>(value.AsInteger());
}

// OnInitPopup is left alone here, so the fitting list is still built for the right type while the
// change handlers are detached.
void TfrmPartSeriesHeadSupport::AttachHandlers(bool AAttach) {
    if (!AAttach) {
        chkHeadSupport->OnChange = {};
        cbxHeadSupportType->OnChange = {};
        cbxHeadSupport->OnChange = {};
        return;
    }
    // The lambdas call virtual methods, so the same wiring serves the design version's overrides.
    chkHeadSupport->OnChange = [this](QObject*) { HeadSupportBoxChanged(); };
    cbxHeadSupportType->OnChange = [this](QObject*) { HeadSupportTypeChanged(); };
    cbxHeadSupport->OnChange = [this](QObject*) {
        // Refilling the list can disturb the box's value. That is not a choice of the user and
        // must not mark the data changed or be saved to the design.
        if (!cbxHeadSupport->Rebuilding())
            HeadSupportFittingChanged();
    };
}

// Accepts a missing series and then lists for hstNone, because a popup can ask for the list at any
// time. Loading, saving and a type change dereference Series() and need one.
void TfrmPartSeriesHeadSupport::SetupFittingList() {
    TPartSeries* series = Series();
    const THeadSupportType type =
        series != nullptr ? series->HeadSupport().HeadSupportType() : THeadSupportType::hstNone;
    // The set-up frees the previous list before it makes the new one.
    SetupPartLookupCombo(*cbxHeadSupport, FittingsOf(type));
}

// The order matters: the type is set before the fitting, because a type change empties the
// fitting, and the list is built before the part is set, because the value is looked up in that
// list.
void TfrmPartSeriesHeadSupport::mLoadData() {
    TSeriesHeadSupport& position = Series()->HeadSupport();
    chkHeadSupport->SetChecked(position.Selected());
    cbxHeadSupportType->SetEditValue(static_cast<int>(position.HeadSupportType()));
    SetupFittingList();
    cbxHeadSupport->SetEditValue(position.Id());
    cbxHeadSupport->setEnabled(FittingUsable(position.HeadSupportType()));
    TfrmCustomData::mLoadData();
}

void TfrmPartSeriesHeadSupport::mSaveData() {
    TSeriesHeadSupport& position = Series()->HeadSupport();
    position.SetHeadSupportType(ChosenType());
    SaveHeadSupport(position, *cbxHeadSupport, chkHeadSupport, chkHeadSupport->isChecked());
}

void TfrmPartSeriesHeadSupport::cbxHeadSupportTypePropertiesChange() {
    const THeadSupportType type = ChosenType();
    // Written to the series before anything else, since SetupFittingList reads the type from there
    // and not from the box. The next popup then offers the parts of the new type.
    Series()->HeadSupport().SetHeadSupportType(type);
    // The part chosen so far belonged to the previous type.
    cbxHeadSupport->SetEditValue(TVariant::Null());
    cbxHeadSupport->setEnabled(FittingUsable(type));
}

void TfrmPartSeriesHeadSupport::SaveHeadSupport(TSeriesHeadSupport& APosition, TLookupComboBox& AFitting,
                                                TCheckBox*, bool ASelected) {
    const TVariant value = AFitting.EditValue();
    // Either sign alone counts as no fitting: the text can be empty while a value is still held.
    if (AFitting.currentText().isEmpty() || value.IsNull()) {
        APosition.Clear();
        return;
    }
    APosition.SetId(static_cast<int>(value.AsInteger()));
    // Choosing a part for an unticked position ticks it, whatever the box says. With Selected()
    // false and ASelected false the result is true; with Selected() true and ASelected false it is
    // false.
    APosition.SetSelected(!APosition.Selected() ? true : ASelected);
}

void TfrmPartSeriesHeadSupport::SetupHorizontalLayout() {
    // Painting is held back until all five changes are made, so the steps between do not show.
    LayoutControl->setUpdatesEnabled(false);
    LayoutControlGroup_Root->SetLayoutDirection(TLayoutDirection::ldHorizontal);
    lciHeadSupportType->SetCaptionVisible(false);
    lciHeadSupport->SetCaptionVisible(false);
    // In one row the indents would only be gaps of 21 pixels in front of the second and third
    // controls.
    lciHeadSupportTypeIndent->setVisible(false);
    lciHeadSupportIndent->setVisible(false);
    LayoutControl->setUpdatesEnabled(true);
}

// The tick stays in the box until mSaveData; here the data is only marked as changed.
void TfrmPartSeriesHeadSupport::HeadSupportBoxChanged() {
    SetDataChanged(true);
}

void TfrmPartSeriesHeadSupport::HeadSupportTypeChanged() {
    cbxHeadSupportTypePropertiesChange();
    SetDataChanged(true);
}

void TfrmPartSeriesHeadSupport::HeadSupportFittingChanged() {
    SetDataChanged(true);
}

// --- the design version -----------------------------------------------------------------------

TfrmBOPartSeriesHeadSupport::TfrmBOPartSeriesHeadSupport(QWidget* AOwner, TShower* AShower)
    : TfrmPartSeriesHeadSupport(AOwner, nullptr)
    , FShower(AShower) {
    setObjectName(QStringLiteral("frmBOPartSeriesHeadSupport"));
    // The base was given a null series because Series() is overridden to ask the shower. That
    // override does not test FShower, so a null one has to be stopped here.
    if (FShower == nullptr)
        RaiseDeveloperError("The head support of a design needs the design.");
}

// Asked of the shower on each call and not kept, so the frame holds no pointer to a series of its
// own.
TPartSeries* TfrmBOPartSeriesHeadSupport::Series() const {
    return &FShower->PartSeries();
}

void TfrmPartSeriesHeadSupport::AfterConstruction() {
    TfrmCustomData::AfterConstruction();
    // The two items sit in different groups, so their captions have to be aligned explicitly.
    AlignItemCaptions({lciHeadSupportType, lciHeadSupport});
}

void TfrmBOPartSeriesHeadSupport::AfterConstruction() {
    TfrmPartSeriesHeadSupport::AfterConstruction();
    // Decided once, for the look of the frame. The handlers test IsSlider() again on each change,
    // so a change that does not come through a disabled control is ignored as well.
    if (FShower->IsSlider()) {
        cbxHeadSupportType->SetRepositoryItem(&LookupModule().cbxHeadSupportTypeSlider);
        chkHeadSupport->setEnabled(false);
        lciHeadSupportType->setEnabled(false);
        lciHeadSupport->setEnabled(false);
    }
}

// Only the step from 0 to 1 detaches. With two nested callers the count goes 0, 1, 2 and back 1,
// 0, and the handlers return at the last step.
void TfrmBOPartSeriesHeadSupport::DisableEventHandlers() {
    if (FEventHandleDisabledCount++ == 0)
        AttachHandlers(false);
}

void TfrmBOPartSeriesHeadSupport::EnableEventHandlers() {
    // A surplus call is ignored, so the count cannot become negative and upset later pairs.
    if (FEventHandleDisabledCount == 0)
        return;
    if (--FEventHandleDisabledCount == 0)
        AttachHandlers(true);
}

void TfrmBOPartSeriesHeadSupport::LoadData() {
    // Filling the controls must not write back to the design it reads from. Both ways out enable
    // again; a missed call would leave the frame without handlers for good.
    DisableEventHandlers();
    try {
        TfrmPartSeriesHeadSupport::LoadData();
    } catch (...) {
        EnableEventHandlers();
        throw;
    }
    EnableEventHandlers();
}

void TfrmBOPartSeriesHeadSupport::HeadSupportBoxChanged() {
    if (FShower->IsSlider())
        return;
    // Read before the update, so the choice of focus below follows what was ticked even if the
    // recalculation touches the box.
    const bool ticked = chkHeadSupport->isChecked();
    InShowerUpdate(FShower, [&] { Series()->HeadSupport().SetSelected(ticked); });
    if (ticked && cbxHeadSupportType->isEnabled())
        cbxHeadSupportType->setFocus();
}

void TfrmBOPartSeriesHeadSupport::HeadSupportTypeChanged() {
    if (FShower->IsSlider())
        return;
    // Detached because the step empties the fitting. With the handler attached, that change could
    // run HeadSupportFittingChanged, which would find no fitting and clear the position.
    DetachedInUpdate([this] { cbxHeadSupportTypePropertiesChange(); });
}

void TfrmBOPartSeriesHeadSupport::HeadSupportFittingChanged() {
    if (FShower->IsSlider())
        return;
    DetachedInUpdate([this] {
        SaveHeadSupport(Series()->HeadSupport(), *cbxHeadSupport, chkHeadSupport, chkHeadSupport->isChecked());
    });
}

// The handlers are detached before the update opens and come back after it has closed, so control
// changes made during the recalculation are not handled either. An exception takes the same path
// and is passed on.
void TfrmBOPartSeriesHeadSupport::DetachedInUpdate(const std::function<void()>& AStep) {
    DisableEventHandlers();
    try {
        InShowerUpdate(FShower, AStep);
    } catch (...) {
        EnableEventHandlers();
        throw;
    }
    EnableEventHandlers();
}

} // namespace vardell
