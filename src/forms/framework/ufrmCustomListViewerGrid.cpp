/*
 * Puts a grid and a row of paging controls on the list page and turns what the user does there
 * into runs of the base page's actions. The paging handlers change only FTop and FSkip and then
 * trigger actRefresh; a paged descendant loads by those two numbers, stores the total in FCount
 * and calls UpdatePagingControls to bring the row back in line. Leaving a record passes through
 * two hooks: the first may refuse the move over unsaved changes, the second shows or clears the
 * detail panel.
 */
#include "forms/framework/ufrmCustomListViewerGrid.h"

#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QVBoxLayout>

#include <cstdio>

namespace vardell {

namespace {

// Page 2 of 5 gives "Page 2 of 5". Two ints of at most 11 characters each and the fixed words stay
// well under the 64 bytes.
std::string PageDescription(int APage, int APages) {
    // "%s %d %s %d" of "Page" and "of".
    char text[64];
    std::snprintf(text, sizeof text, "%s %d %s %d", "Page", APage, "of", APages);
    return text;
}

} // namespace

TfrmCustomListViewerGrid::TfrmCustomListViewerGrid(QWidget* AOwner)
    : TfrmCustomListViewerBase(AOwner) {
    grdData = new QWidget();
    grdData->setObjectName(QStringLiteral("grdData"));
    auto* box = new QVBoxLayout(grdData);
    box->setContentsMargins(0, 0, 0, 0);
    tvData = new TGridView(grdData);
    tvData->setObjectName(QStringLiteral("tvData"));
    box->addWidget(tvData);
    // The result of this hook decides whether the grid may leave the record, so it has to return a
    // value, unlike the two hooks below it.
    tvData->OnFocusedRecordChanging = [this](int AFrom, int ATo) { return tvDataFocusedRecordChanging(AFrom, ATo); };
    tvData->OnFocusedRecordChanged = [this](int ARecord) { tvDataFocusedRecordChanged(ARecord); };
    tvData->OnDblClick = [this](int ARecord) { tvDataDblClick(ARecord); };

    grpResultPages = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpResultPages"),
                                                          TLayoutDirection::ldHorizontal);
    grpResultPages->SetHidden(true);
    btnPrevPage = new TButton(tr("Prev"));
    btnPrevPage->setObjectName(QStringLiteral("btnPrevPage"));
    grpResultPages->CreateItem(QStringLiteral("lciPrevPage"), QString(), btnPrevPage)->SetCaptionVisible(false);
    cbxPages = new TImageComboBox();
    cbxPages->setObjectName(QStringLiteral("cbxPages"));
    cbxPages->setMaxVisibleItems(20);
    lciPages = grpResultPages->CreateItem(QStringLiteral("lciPages"), QString(), cbxPages);
    lciPages->SetCaptionVisible(false);
    btnNextPage = new TButton(tr("Next"));
    btnNextPage->setObjectName(QStringLiteral("btnNextPage"));
    grpResultPages->CreateItem(QStringLiteral("lciNextPage"), QString(), btnNextPage)->SetCaptionVisible(false);
    cbxResultsPerPage = new TImageComboBox();
    cbxResultsPerPage->setObjectName(QStringLiteral("cbxResultsPerPage"));
    for (int size : {50, 100, 250})
        cbxResultsPerPage->Properties().Add(TVariant(size), std::to_string(size));
    // The default is chosen before OnChange is attached further down, so building the page does
    // not trigger a refresh.
    cbxResultsPerPage->SetEditValue(TVariant(50));
    lciResultsPerPage = grpResultPages->CreateItem(QStringLiteral("lciResultsPerPage"), tr("Records Per Page"),
                                                   cbxResultsPerPage);
    lblCount = new TLabel();
    lblCount->setObjectName(QStringLiteral("lblCount"));
    QFont bold = lblCount->font();
    bold.setBold(true);
    lblCount->setFont(bold);
    grpResultPages->CreateItem(QStringLiteral("lciCount"), QString(), lblCount)->SetCaptionVisible(false);

    ConnectGuarded(btnPrevPage, &QPushButton::clicked, this, [this] { btnPrevPageClick(); });
    ConnectGuarded(btnNextPage, &QPushButton::clicked, this, [this] { btnNextPageClick(); });
    cbxPages->OnChange = [this](QObject* ASender) { cbxPagesPropertiesChange(ASender); };
    cbxResultsPerPage->OnChange = [this](QObject* ASender) { cbxResultsPerPagePropertiesChange(ASender); };

    AddClientWidget(grdData);
}

// The three hooks capture this. A grid that is a child of the page is deleted by the QWidget
// destructor, after this class's part is gone, so a late focus change must find no hook to call.
TfrmCustomListViewerGrid::~TfrmCustomListViewerGrid() {
    // The grid asks nothing while the page goes.
    tvData->OnFocusedRecordChanging = nullptr;
    tvData->OnFocusedRecordChanged = nullptr;
    tvData->OnDblClick = nullptr;
}

void TfrmCustomListViewerGrid::SetGridModel(TGridModel* AModel) {
    tvData->SetGridModel(AModel);
}

void TfrmCustomListViewerGrid::AfterConstruction() {
    TfrmCustomListViewerBase::AfterConstruction();
    // Paged is virtual and therefore asked here: in the constructor a descendant's override would
    // not be reached yet.
    grpResultPages->setVisible(Paged());
    FTop = SelectedPageSize();
    FSkip = 0;
    lblCount->setText(QString());
}

// Returns 0 when the combo holds no number. UpdatePagingControls takes 0 as "no page size": both
// buttons are disabled and the page list stays empty.
std::int32_t TfrmCustomListViewerGrid::SelectedPageSize() const {
    const auto size = cbxResultsPerPage->EditValue().AsOptionalInteger();
    return size ? static_cast<std::int32_t>(*size) : 0;
}

// --- paging ----------------------------------------------------------------------------------

void TfrmCustomListViewerGrid::btnNextPageClick() {
    // No upper limit is tested here; UpdatePagingControls enables the button only while records
    // remain beyond the current page.
    FSkip += FTop;
    actRefresh->trigger();
}

void TfrmCustomListViewerGrid::btnPrevPageClick() {
    // The skip never falls below zero: with FTop 50, a skip of 100 becomes 50 and a skip of 30
    // becomes 0.
    FSkip = std::max(0, FSkip - FTop);
    actRefresh->trigger();
}

void TfrmCustomListViewerGrid::cbxPagesPropertiesChange(QObject*) {
    // The combo's value is the number of records to skip, not the page number: with 50 per page,
    // page 3 carries 100. An empty value leaves the paging as it is.
    const auto skip = cbxPages->EditValue().AsOptionalInteger();
    if (!skip)
        return;
    FSkip = static_cast<std::int32_t>(*skip);
    actRefresh->trigger();
}

void TfrmCustomListViewerGrid::cbxResultsPerPagePropertiesChange(QObject*) {
    FTop = SelectedPageSize();
    // Back to the first record, because an old skip need not be the start of a page of the new
    // size: 50 is page 2 at 50 per page but lies inside page 1 at 100.
    FSkip = 0;
    actRefresh->trigger();
}

// Sets the two numbers without triggering a refresh, so a caller can change its filters as well
// and then load once.
void TfrmCustomListViewerGrid::ResetPaging() {
    FTop = SelectedPageSize();
    FSkip = 0;
}

void TfrmCustomListViewerGrid::UpdatePagingControls() {
    if (!Paged())
        return;
    // Painting is held back until the row is complete; both ways out of the code below, normal and
    // failing, must switch it on again.
    LayoutControl->setUpdatesEnabled(false);
    // With FTop 50 and FCount 120: at skip 0 only Next is enabled, at skip 50 both are, and at
    // skip 100 only Prev, since 150 is not below 120.
    btnPrevPage->setEnabled(FTop > 0 && FSkip - FTop >= 0);
    btnNextPage->setEnabled(FTop > 0 && FTop + FSkip < FCount);
    // The page combo is refilled without its change handler, which comes back in any case.
    TNotifyEvent handler = std::move(cbxPages->OnChange);
    // A moved-from handler may still hold something, so it is emptied explicitly. If it ran during
    // the refill it would trigger another refresh, whose ShowData leads back here.
    cbxPages->OnChange = nullptr;
    try {
        TImageComboProperties& pages = cbxPages->Properties();
        pages.BeginUpdate();
        pages.Items.clear();
        if (FTop > 0) {
            // Division rounded up: 120 records at 50 per page give 169 / 50 = 3 pages. No records
            // give 49 / 50 = 0, which is raised to 1, so the list still offers "Page 1 of 1".
            const int count = std::max(1, (FCount + FTop - 1) / FTop);
            for (int i = 1; i <= count; ++i)
                pages.Items.push_back({TVariant((i - 1) * FTop), PageDescription(i, count), -1});
        }
        pages.EndUpdate();
        // Selects the current page by its skip: the entries for 50 per page carry 0, 50, 100, so
        // FSkip 50 selects page 2.
        cbxPages->SetEditValue(TVariant(FSkip));
    } catch (...) {
        cbxPages->OnChange = std::move(handler);
        LayoutControl->setUpdatesEnabled(true);
        throw;
    }
    cbxPages->OnChange = std::move(handler);
    char count[48];
    std::snprintf(count, sizeof count, "%d Records Found", FCount);
    lblCount->setText(QString::fromUtf8(count));
    LayoutControl->setUpdatesEnabled(true);
}

void TfrmCustomListViewerGrid::LoadData() {
    TfrmCustomListViewerBase::LoadData();
    // The old total is blanked while new records load; UpdatePagingControls writes the new one.
    lblCount->setText(QString());
}

// --- the grid --------------------------------------------------------------------------------

void TfrmCustomListViewerGrid::ApplySearchFilter(const std::string& AFilterText) {
    tvData->SetSearchPattern(QString::fromStdString(AFilterText));
}

void TfrmCustomListViewerGrid::UpdateActions() {
    TfrmCustomListViewerBase::UpdateActions();
    // The base call must come first, as it sets the group from the record count alone. This line
    // narrows that: with 12 records but none focused (-1) the buttons are disabled.
    bgObjectEditActions.SetEnabled(bgObjectEditActions.Enabled() && tvData->FocusedRecord() >= 0);
}

bool TfrmCustomListViewerGrid::tvDataFocusedRecordChanging(int, int) {
    if (!FUnsavedChanges)
        return true;
    const auto dialogs = Dialogs();
    // The question cannot be asked without the dialog service, so the move is refused and the
    // edits stay on screen.
    if (!dialogs)
        return false;
    switch (dialogs->MessageDlg("Save changes?", TMsgDlgType::mtConfirmation,
                                {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel})) {
    case TMsgDlgBtn::mbYes:
        SaveDetail(); // an exception keeps the record (the grid refuses the move) and is reported
        return true;
    case TMsgDlgBtn::mbNo:
        CancelDetail();
        return true;
    // Cancel, or any other answer, keeps the user on the record with the edits untouched.
    default:
        return false;
    }
}

void TfrmCustomListViewerGrid::tvDataFocusedRecordChanged(int ARecord) {
    if (ARecord >= 0)
        ShowDetail();
    else
        ClearDetail();
    // The action only posts a message, so the buttons are updated from the event loop after the
    // grid has finished its change of record.
    actUpdateActions->trigger();
}

void TfrmCustomListViewerGrid::tvDataDblClick(int) {
    // Takes the same path as the Edit button, so Edit runs from the event loop and not inside the
    // grid's mouse handling.
    actEdit->trigger();
}

} // namespace vardell
