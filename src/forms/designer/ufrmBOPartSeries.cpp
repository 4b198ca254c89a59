/*
 * Fills the hardware tab from the design and carries the user's choices back into it. LoadData
 * writes the design's state into the controls with the change handlers detached, so filling them
 * does not count as a choice. A change by the user runs a handler that writes to the shared
 * TShower, mostly inside a TShowerUpdate that spans the method. The embedded series editor is made
 * in AfterConstruction, and until then LoadData does nothing; its handlers are switched off and on
 * together with the tab's own.
 */
#include "forms/designer/ufrmBOPartSeries.h"

#include "business/CatalogueRows.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/PartPredicates.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "data_access/Storage.h"
#include "forms/designer/ufrmPartSeriesData.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QScopeGuard>
#include <QStyle>

#include <memory>
#include <set>
#include <vector>

namespace vardell {

namespace {

constexpr int cComboWidth = 200;

TButton* BigButton(const QString& AName, const QString& ACaption, const QString& AHint,
                   QStyle::StandardPixmap APicture, const QStyle& AStyle) {
    auto* button = new TButton(ACaption);
    button->setObjectName(AName);
    button->setToolTip(AHint);
    button->setIcon(AStyle.standardIcon(APicture));
    button->setFixedSize(100, 40);
    return button;
}

TLookupComboBox* Combo(const QString& AName) {
    auto* combo = new TLookupComboBox;
    combo->setObjectName(AName);
    combo->setFixedWidth(cComboWidth);
    return combo;
}

} // namespace

// The initializer list can already call style() because the base widget is complete before the
// members are made. The handlers are attached last, when the controls and their layout stand.
TfrmBOPartSeries::TfrmBOPartSeries(QWidget* AOwner, TShower* AShower)
    : TfrmBOShowerEditorBase(AOwner, AShower)
    , btnReapplySeries(BigButton(QStringLiteral("btnReapplySeries"), QStringLiteral("Re-Apply\nPart Series"),
                                 QStringLiteral("Re-Apply Auto Hardware"), QStyle::SP_BrowserReload,
                                 *style()))
    , btnClearSeries(BigButton(QStringLiteral("btnClearSeries"), QStringLiteral("Clear\nPart Series"),
                               QStringLiteral("Clear Hardware"), QStyle::SP_DialogResetButton, *style()))
    , cbxPartSeries(Combo(QStringLiteral("cbxPartSeries")))
    , cbxSliderKit(Combo(QStringLiteral("cbxSliderKit")))
    , cbxPartCatalogueFinish(Combo(QStringLiteral("cbxPartCatalogueFinish")))
    , chkAutoPosition(new TCheckBox(QStringLiteral("Auto-Apply?"))) {
    setObjectName(QStringLiteral("frmBOPartSeries"));
    setWindowTitle(QStringLiteral("Part Series Details"));
    chkAutoPosition->setObjectName(QStringLiteral("chkAutoPosition"));

    TLayoutGroup* top = LayoutControlGroup_Root->CreatePlainRow(QStringLiteral("grpTop"));
    top->CreatePlainItem(QStringLiteral("lciReapplySeries"), btnReapplySeries);
    top->CreatePlainItem(QStringLiteral("lciClearSeries"), btnClearSeries);
    grpSeries = top->CreateGroup(QStringLiteral("grpSeries"));
    grpSeries->SetShowCaption(false);
    TLayoutGroup* line1 = grpSeries->CreatePlainRow(QStringLiteral("grpSeriesLine1"));
    lciPartSeries =
        line1->CreateItem(QStringLiteral("lciPartSeries"), QStringLiteral("Part Series"), cbxPartSeries);
    lciSliderKit =
        line1->CreateItem(QStringLiteral("lciSliderKit"), QStringLiteral("Slider Kit"), cbxSliderKit);
    lciAutoPosition = line1->CreatePlainItem(QStringLiteral("lciAutoPosition"), chkAutoPosition);
    TLayoutGroup* line2 = grpSeries->CreatePlainRow(QStringLiteral("grpSeriesLine2"));
    lciPartCatalogueFinish = line2->CreateItem(QStringLiteral("lciPartCatalogueFinish"),
                                               QStringLiteral("Part Finish"), cbxPartCatalogueFinish);
    line2->CreatePlainItem(QStringLiteral("lciFinishSpace"), new QWidget)
        ->SetAlignHorz(TLayoutAlignHorz::ahClient);
    // The free width of the row goes after the series group.
    top->CreatePlainItem(QStringLiteral("lciTopSpace"), new QWidget)
        ->SetAlignHorz(TLayoutAlignHorz::ahClient);

    grpSeriesForm = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpSeriesForm"));
    grpSeriesForm->SetShowCaption(false);
    grpSeriesForm->SetShowBorder(false);
    grpSeriesForm->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grpSeriesForm->SetAlignVert(TLayoutAlignVert::avClient);
    // Made empty: AfterConstruction moves the embedded editor into it.
    lciSeriesData = grpSeriesForm->CreatePlainItem(QStringLiteral("lciSeriesData"), nullptr);
    lciSeriesData->SetAlignHorz(TLayoutAlignHorz::ahLeft);
    lciSeriesData->SetAlignVert(TLayoutAlignVert::avTop);

    // The button clicks stay connected; AttachHandlers switches only the change handlers of the
    // combos and the tick box.
    ConnectGuarded(btnReapplySeries, &QPushButton::clicked, this, [this] { ReapplySeries(); });
    ConnectGuarded(btnClearSeries, &QPushButton::clicked, this, [this] { ClearSeriesClicked(); });
    AttachHandlers(true);
}

// The embedded editor goes while this form and its layout still exist; the base destructor runs
// later.
TfrmBOPartSeries::~TfrmBOPartSeries() {
    FfrmBOPartSeriesData.reset();
}

void TfrmBOPartSeries::AfterConstruction() {
    TfrmBOShowerEditorBase::AfterConstruction();
    FfrmBOPartSeriesData = TfrmCustom::Create<TfrmBOPartSeriesData>(this, FShower);
    FfrmBOPartSeriesData->MoveIntoLayoutItem(lciSeriesData);
    // LoadData shows either the series or the kit in the first line, so each is lined up with the
    // finish below it on its own.
    AlignItemCaptions({lciPartSeries, lciPartCatalogueFinish});
    AlignItemCaptions({lciSliderKit, lciPartCatalogueFinish});

    TLookupComboProperties& series = cbxPartSeries->Properties();
    SetupLookupComboProperties(series, DAStorage().PartSeries().DataSource(),
                               "Description;PartCatalogueDescription", false, TDropDownListStyle::FixedList,
                               "Id");
    series.ListColumnWidths = {250, 150};
    // The properties were altered through a reference, so the combo has to be told.
    cbxPartSeries->PropertiesChanged();
}

void TfrmBOPartSeries::AttachHandlers(bool AAttach) {
    if (!AAttach) {
        cbxPartSeries->OnChange = {};
        cbxSliderKit->OnChange = {};
        cbxPartCatalogueFinish->OnChange = {};
        chkAutoPosition->OnChange = {};
        return;
    }
    // A change raised while a combo rebuilds its list is no choice by the user, so it is dropped
    // here.
    const auto unlessRebuilding = [](TLookupComboBox* ACombo, void (TfrmBOPartSeries::*AHandler)(),
                                     TfrmBOPartSeries* AForm) {
        return [ACombo, AHandler, AForm](QObject*) {
            if (!ACombo->Rebuilding())
                (AForm->*AHandler)();
        };
    };
    cbxPartSeries->OnChange = unlessRebuilding(cbxPartSeries, &TfrmBOPartSeries::PartSeriesChanged, this);
    cbxSliderKit->OnChange = unlessRebuilding(cbxSliderKit, &TfrmBOPartSeries::SliderKitChanged, this);
    cbxPartCatalogueFinish->OnChange =
        unlessRebuilding(cbxPartCatalogueFinish, &TfrmBOPartSeries::PartFinishChanged, this);
    chkAutoPosition->OnChange = [this](QObject*) { AutoPositionClicked(); };
}

void TfrmBOPartSeries::DisableEventHandlers() {
    // Two calls here followed by one EnableEventHandlers leave the count at 1 and the handlers
    // still detached.
    if (FEventHandleDisabledCount++ == 0)
        AttachHandlers(false);
    if (FfrmBOPartSeriesData)
        FfrmBOPartSeriesData->DisableEventHandlers();
}

void TfrmBOPartSeries::EnableEventHandlers() {
    // A call without a matching DisableEventHandlers is ignored, which keeps the count from
    // falling below zero.
    if (FEventHandleDisabledCount == 0)
        return;
    if (FfrmBOPartSeriesData)
        FfrmBOPartSeriesData->EnableEventHandlers();
    if (--FEventHandleDisabledCount == 0)
        AttachHandlers(true);
}

void TfrmBOPartSeries::GiveSliderKitToEditor(int AKitId) {
    // The clone lives only to the end of this call, so the editor gets a pointer that is good for
    // that time. An id that yields no clone leaves the editor as it was.
    if (const std::unique_ptr<TPart> kit = GetPartMasterList()->ClonePart(AKitId))
        FfrmBOPartSeriesData->UpdateSliderCompatibleFittings(kit.get());
}

void TfrmBOPartSeries::FillPartFinishes() {
    // Gathers the finishes of the design's distinct parts, each id once and in the order first
    // met: parts with the finishes 3, 5 and 5, 8 give 3, 5, 8. The vector is shared with the
    // predicate, so it does not end with this method.
    auto ids = std::make_shared<std::vector<int>>();
    std::set<int> seen;
    for (const TPart* part : FShower->Parts().GetDistinctPartMasterList())
        for (const int id : part->Finishes())
            if (seen.insert(id).second)
                ids->push_back(id);
    SetupFinishLookupCombo(*cbxPartCatalogueFinish, TPartCatalogueFinishPredicates::InList(
                                                        std::shared_ptr<const std::vector<int>>(ids)));
}

void TfrmBOPartSeries::LoadData() {
    if (!FfrmBOPartSeriesData)
        return;
    LayoutControl->setUpdatesEnabled(false);
    DisableEventHandlers();
    // Runs on an exception as well, so the handlers come back and the layout is not left without
    // repainting.
    const auto done = qScopeGuard([this] {
        EnableEventHandlers();
        LayoutControl->setUpdatesEnabled(true);
    });
    TfrmBOShowerEditorBase::LoadData();
    TShower& shower = *FShower;
    TPartSeries& series = shower.PartSeries();
    if (shower.IsSlider()) {
        SetupPartLookupCombo(*cbxSliderKit, TPartPredicates::IsSliderKit(shower.HasDoubleDoor()));
        lciSliderKit->setVisible(true);
        lciPartSeries->setVisible(false);
        cbxSliderKit->SetEditValue(series.SliderKitId() ? TVariant(*series.SliderKitId()) : TVariant::Null());
        // The kit's fittings reach the editor before its own LoadData at the end of this method.
        if (series.SliderKitId())
            GiveSliderKitToEditor(*series.SliderKitId());
    } else {
        lciPartSeries->setVisible(true);
        lciSliderKit->setVisible(false);
        cbxPartSeries->SetEditValue(series.Id());
    }
    // The finishes on offer depend on the parts now in the design, so the list is built anew on
    // each load, before the current finish is selected in it.
    FillPartFinishes();
    cbxPartCatalogueFinish->SetEditValue(shower.PartFinish().Id());
    chkAutoPosition->SetChecked(shower.AutoHardware());
    FfrmBOPartSeriesData->LoadData();
}

void TfrmBOPartSeries::PartSeriesChanged() {
    const TVariant value = cbxPartSeries->EditValue();
    // An emptied combo changes nothing here; taking the series away is done by ClearSeriesClicked.
    if (value.IsNull())
        return;
    TShowerUpdate update(FShower);
    FShower->SetPartSeries(GetSeries(DAStorage(), FShower, static_cast<int>(value.AsInteger())));
    FShower->SetAutoHardware(true);
}

// Unlike a series, a kit does not replace the design's series object: it is applied to the one
// already there. When the id yields no part, neither the series nor the flag changes.
void TfrmBOPartSeries::SliderKitChanged() {
    const TVariant value = cbxSliderKit->EditValue();
    if (value.IsNull())
        return;
    TShowerUpdate update(FShower);
    const int id = static_cast<int>(value.AsInteger());
    if (const std::unique_ptr<TPart> kit = GetPartMasterList()->ClonePart(id)) {
        const TSliderKitPart sliderKit(*kit);
        FShower->PartSeries().ApplySliderKit(&sliderKit);
        FShower->SetAutoHardware(true);
        FfrmBOPartSeriesData->UpdateSliderCompatibleFittings(kit.get());
    }
}

void TfrmBOPartSeries::PartFinishChanged() {
    const TVariant value = cbxPartCatalogueFinish->EditValue();
    // No finish chosen changes nothing, as the finish -1 does not.
    const int id = value.IsNull() ? -1 : static_cast<int>(value.AsInteger());
    FShower->SetPartCatalogueFinish(id, -1);
    FShower->Notify();
}

void TfrmBOPartSeries::AutoPositionClicked() {
    // One update either way: the reload after it shows the design's state, so a box ticked for
    // a re-apply the user refused is unticked again.
    TShowerUpdate update(FShower);
    // ReapplySeries opens a TShowerUpdate of its own inside this one.
    if (chkAutoPosition->isChecked()) {
        ReapplySeries();
        return;
    }
    // Unticking removes no hardware here; it clears the flag and validates the design.
    FShower->SetAutoHardware(false);
    FShower->Validate();
}

void TfrmBOPartSeries::ReapplySeries() {
    // The question comes before anything is removed, so No leaves the parts and the flag as they
    // are. A design without parts has nothing to lose, and the user is not asked.
    if (FShower->Parts().Count() > 0 &&
        RequiredDialogs()->MessageDlg(rsReapplySeries, TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != TMsgDlgBtn::mbYes)
        return;
    TShowerUpdate update(FShower);
    FShower->RemoveHardware(true);
    FShower->SetAutoHardware(true);
}

void TfrmBOPartSeries::ClearSeriesClicked() {
    TShowerUpdate update(FShower);
    {
        // Emptying the combo must not count as a choice, so its handler is lifted for this one
        // call. The guard puts back whatever was there, attached or already detached, even after
        // an exception.
        const TNotifyEvent handler = cbxPartSeries->OnChange;
        cbxPartSeries->OnChange = {};
        const auto restore = qScopeGuard([this, handler] { cbxPartSeries->OnChange = handler; });
        cbxPartSeries->SetEditValue(TVariant::Null());
    }
    // The series and the flag are both cleared inside the update, so what follows the update finds
    // neither a series nor automatic placing.
    FShower->PartSeries().Clear();
    FShower->SetAutoHardware(false);
    FShower->RemoveHardware(true);
}

} // namespace vardell
