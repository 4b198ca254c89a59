/*
 * Shows the design's parts as rows of an in-memory table and turns the user's actions on them into
 * changes of FShower. LoadData copies the parts into tblFittings, tvFittings presents that table
 * to the grid, and the handlers find their way from a record back to its part through the part's
 * Index, because the rows stand in a different order from the part list. FDisableEventsCount keeps
 * the focus and finish handlers silent while the rows are rebuilt. A double-click and a finish
 * cell edit are put off until the grid's own event is over, so the rows do not change underneath
 * it.
 */
#include "forms/designer/ufrmBOFittings.h"

#include "business/GlassPanel.h"
#include "business/PartMasterList.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "forms/designer/ufrmBOPartEditor.h"
#include "forms/designer/ufrmBOPartPositionEditor.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace vardell {

namespace {

// An empty table that carries the field definitions only. The text sizes here (30, 200, 100) are
// the lengths AddPartRow cuts its texts to, so the two must be changed together.
TDATableData FittingsData() {
    TDATableData data;
    data.TableName = "tblFittings";
    data.Schema.Fields = {{"Id", TDAFieldType::Integer, 0},
                          {"Index", TDAFieldType::Integer, 0},
                          {"ItemCode", TDAFieldType::WideString, 30},
                          {"PartType", TDAFieldType::Integer, 0},
                          {"PartCatalogueFinishId", TDAFieldType::Integer, 0},
                          {"FinishDescription", TDAFieldType::WideString, 200},
                          {"Quantity", TDAFieldType::Float, 0},
                          {"AutoAdded", TDAFieldType::Boolean, 0},
                          {"Position", TDAFieldType::WideString, 100},
                          {"Info", TDAFieldType::WideString, 100}};
    return data;
}

TButton* ToolButton(const char* AName, const char* ACaption, const char* AHint) {
    auto* button = new TButton(QString::fromLatin1(ACaption));
    button->setObjectName(QString::fromLatin1(AName));
    button->setToolTip(QString::fromLatin1(AHint));
    button->setMinimumHeight(40);
    return button;
}

// A text cut to what its field holds.
std::string Cut(const std::string& AText, int ALength) {
    // The length is counted in QString's UTF-16 units, not in the bytes of the UTF-8 std::string.
    // Thirty accented letters may take 60 bytes and still pass a limit of 30 uncut, and a cut
    // never lands inside a UTF-8 byte sequence.
    const QString text = QString::fromStdString(AText);
    return text.size() <= ALength ? AText : text.left(ALength).toStdString();
}

} // namespace

TfrmBOFittings::TfrmBOFittings(QWidget* AOwner, TShower* AShower, TContainer* AContainer)
    : TfrmBOShowerEditorBase(AOwner, AShower)
    , FContainer(AContainer) {
    setObjectName(QStringLiteral("frmBOFittings"));
    setWindowTitle(QString::fromLatin1(rsFittingsCaption));
    // The fields must exist before the model below is built on the table and reloaded.
    tblFittings.LoadFromData(FittingsData());

    TLayoutGroup* top = LayoutControlGroup_Root->CreatePlainRow(QStringLiteral("grpTop"));
    btnAddPart = ToolButton("btnAddPart", "Add\nPart", "Add Part Manually");
    top->CreatePlainItem(QStringLiteral("lciAddPart"), btnAddPart);
    btnRemovePart = ToolButton("btnRemovePart", "Remove\nPart", "Remove Part Manually");
    top->CreatePlainItem(QStringLiteral("lciRemovePart"), btnRemovePart);
    btnEditProperties = ToolButton("btnEditProperties", "Edit\nProperties", "Edit Part Defaults");
    top->CreatePlainItem(QStringLiteral("lciEditProperties"), btnEditProperties);
    cbxPartCatalogueFinish = new TLookupComboBox;
    cbxPartCatalogueFinish->setObjectName(QStringLiteral("cbxPartCatalogueFinish"));
    cbxPartCatalogueFinish->setMinimumWidth(220);
    TLayoutItem* finish = top->CreateItem(QStringLiteral("lciPartCatalogueFinish"),
                                          QStringLiteral("Selected Part Finish"), cbxPartCatalogueFinish);
    finish->SetAlignVert(TLayoutAlignVert::avCenter);

    // The finishes a "Finish" cell offers: the finish code shown, 20 rows, 400 wide.
    SetupFinishLookupCombo(tvPartCatalogueFinishes, [](const TPartCatalogueFinish&) { return true; });
    tvPartCatalogueFinishes.ListFieldIndex = 0;
    tvPartCatalogueFinishes.DropDownRows = 20;
    tvPartCatalogueFinishes.ListColumnWidths = {80, 220, 100};
    tvPartCatalogueFinishes.ListColumnCaptions = {"Finish Code", "Description", "Catalogue"};
    tvPartCatalogueFinishes.ImmediatePost = true;

    // The columns must be added in the order of TColumn, because its enumerators are used as
    // column numbers in Value, SetIdColumn and the grid's handlers. A new column therefore needs
    // its enumerator at the same place.
    tvFittings = std::make_unique<TDataRowsModel>(&dsFittings);
    tvFittings->AddColumn({.Name = "tvFittings_Id", .FieldName = "Id", .Caption = "Id", .Visible = false});
    tvFittings->AddColumn(
        {.Name = "tvFittings_Index", .FieldName = "Index", .Caption = "Index", .Visible = false});
    tvFittings->AddColumn({.Name = "tvFittings_AutoAdded",
                           .FieldName = "AutoAdded",
                           .Caption = "Auto?",
                           .CheckBox = true,
                           .FixedWidth = 48});
    tvFittings->AddColumn({.Name = "tvFittings_ItemCode", .FieldName = "ItemCode", .Caption = "Item Code"});
    tvFittings->AddColumn({.Name = "tvFittings_PartCatalogueFinishId",
                           .FieldName = "PartCatalogueFinishId",
                           .Caption = "Finish",
                           .LookupProperties = &tvPartCatalogueFinishes,
                           .Editable = true,
                           .ImmediatePost = true});
    tvFittings->AddColumn({.Name = "tvFittings_PartType", .FieldName = "PartType", .Caption = "Part Type"});
    tvFittings->AddColumn({.Name = "tvFittings_Info", .FieldName = "Info", .Caption = "Info"});
    tvFittings->AddColumn({.Name = "tvFittings_Position", .FieldName = "Position", .Caption = "Position"});
    // The grid's key is the part's Index in the design.
    tvFittings->SetIdColumn(tvFittings_Index);
    tvFittings->Reload();

    grdFittings = new TGridView;
    grdFittings->setObjectName(QStringLiteral("grdFittings"));
    grdFittings->setMinimumSize(400, 200);
    grdFittings->SetGridModel(tvFittings.get());
    grdFittings->header()->setSectionsMovable(false);
    // Lets eventFilter see the grid's key presses, which is how the Delete key reaches RemovePart.
    grdFittings->installEventFilter(this);
    TLayoutItem* grid = LayoutControlGroup_Root->CreatePlainItem(QStringLiteral("lciFittings"), grdFittings);
    grid->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grid->SetAlignVert(TLayoutAlignVert::avClient);
    lblFittingsCount = new TLabel;
    lblFittingsCount->setObjectName(QStringLiteral("lblFittingsCount"));
    LayoutControlGroup_Root->CreatePlainItem(QStringLiteral("lciFittingsCount"), lblFittingsCount);

    grdFittings->OnFocusedRecordChanged = [this](int ARecord) {
        if (FDisableEventsCount == 0)
            FocusedRecordChanged(ARecord);
    };
    // Columns other than the finish accept every lookup item; only the finish column is narrowed
    // to what the row's part can have.
    grdFittings->OnFilterLookupItem = [this](int ARecord, int AColumn, const TDAValue& AKey) {
        return AColumn != tvFittings_PartCatalogueFinishId || FinishOffered(ARecord, AKey);
    };
    grdFittings->OnCellValueChanged = [this](int ARecord, int AColumn) {
        if (AColumn == tvFittings_PartCatalogueFinishId && FDisableEventsCount == 0)
            FinishCellChanged(ARecord);
    };
    grdFittings->OnDblClick = [this](int ARecord) {
        if (ARecord < 0 || tvFittings->RecordCount() == 0)
            return;
        // The record is turned into the part's Index before posting, since a record number could
        // mean another part if the rows were rebuilt before the message arrives.
        PostFormMessage(cOpenPartPositionEditorMessage, IndexOfRecord(ARecord));
    };
    // Filling the combo or setting the design's finish from LoadData must not count as the user's
    // choice, or each reload would write the finish back into the design and notify again.
    cbxPartCatalogueFinish->OnChange = [this](QObject*) {
        if (FDisableEventsCount == 0 && !cbxPartCatalogueFinish->Rebuilding())
            PartFinishChanged();
    };
    ConnectGuarded(btnAddPart, &QPushButton::clicked, this, [this] { AddPart(); });
    ConnectGuarded(btnRemovePart, &QPushButton::clicked, this, [this] { RemovePart(); });
    ConnectGuarded(btnEditProperties, &QPushButton::clicked, this, [this] { EditProperties(); });
}

// The model and the table are members, so they are destroyed before the base class's destructor
// runs. The grid is therefore detached from the model and loses its handlers here, while all of
// them still exist; otherwise a late grid event could call into a half-destroyed tab.
TfrmBOFittings::~TfrmBOFittings() {
    ++FDisableEventsCount;
    grdFittings->removeEventFilter(this);
    grdFittings->OnFocusedRecordChanged = nullptr;
    grdFittings->OnCellValueChanged = nullptr;
    grdFittings->OnFilterLookupItem = nullptr;
    grdFittings->OnDblClick = nullptr;
    grdFittings->SetGridModel(nullptr);
    cbxPartCatalogueFinish->OnChange = {};
}

void TfrmBOFittings::AfterConstruction() {
    TfrmBOShowerEditorBase::AfterConstruction();
    // dtmSS may be null, in which case the part type column is left without its image combo.
    if (dtmSS != nullptr)
        tvFittings->SetColumnImageCombo(tvFittings_PartType, &dtmSS->cbxPartType);
}

// ---- loading -----------------------------------------------------------------------------------

void TfrmBOFittings::AddPartRow(const TPart& APart) {
    tblFittings.Append();
    tblFittings.SetFieldByName("Id", TDAValue::Integer(APart.Id()));
    tblFittings.SetFieldByName("Index", TDAValue::Integer(APart.Index()));
    tblFittings.SetFieldByName("ItemCode", TDAValue::Text(Cut(APart.GetItemCode(), 30)));
    tblFittings.SetFieldByName("PartType", TDAValue::Integer(static_cast<int>(APart.PartType())));
    // A part without a finish has an id of 0 or less and is stored as null, so the cell holds no
    // key instead of one that matches no finish.
    const int finishId = APart.PartFinish().Id();
    tblFittings.SetFieldByName("PartCatalogueFinishId", finishId > 0 ? TDAValue::Integer(finishId) : TDAValue::Null());
    tblFittings.SetFieldByName("FinishDescription", TDAValue::Text(Cut(APart.PartFinish().Description(), 200)));
    tblFittings.SetFieldByName("Quantity", TDAValue::Float(APart.Quantity()));
    tblFittings.SetFieldByName("AutoAdded", TDAValue::Boolean(APart.AutoAdded()));
    tblFittings.SetFieldByName("Position", TDAValue::Text(Cut(APart.PositionString(), 100)));
    tblFittings.SetFieldByName("Info", TDAValue::Text(Cut(APart.GetInfoString(), 100)));
    tblFittings.Post();
}

void TfrmBOFittings::LoadData() {
    TfrmBOShowerEditorBase::LoadData();
    if (FShower == nullptr)
        return;
    ++FDisableEventsCount;
    // Runs on every way out from here, including an exception, so the handlers cannot stay
    // switched off. It is declared before the rows are filled and runs after the focus has been
    // set, so the count shown is that of the new rows.
    const auto enable = qScopeGuard([this] {
        --FDisableEventsCount;
        UpdateButtons();
    });

    // The design's finish among the finishes its distinct parts are offered in.
    auto finishes = std::make_shared<std::vector<int>>();
    // Builds the union of the parts' finishes, each id once and in the order first met: parts
    // offering 3, 5 and 5, 8 give 3, 5, 8.
    for (const TPart* part : FShower->Parts().GetDistinctPartMasterList())
        for (int id : part->Finishes())
            if (std::find(finishes->begin(), finishes->end(), id) == finishes->end())
                finishes->push_back(id);
    SetupFinishLookupCombo(*cbxPartCatalogueFinish, TPartCatalogueFinishPredicates::InList(finishes));
    const int designFinish = FShower->PartFinish().Id();
    // A design without a finish shows an empty combo, and PartFinishChanged ignores that null.
    cbxPartCatalogueFinish->SetEditValue(designFinish > 0 ? TVariant(designFinish) : TVariant::Null());

    {
        // Holds back the controls bound to the table while it is emptied and refilled. The block
        // ends before the model is reloaded, so the reload finds the table complete and enabled
        // again.
        TControlsDisabled disabled(tblFittings);
        tblFittings.Close();
        tblFittings.LoadFromData(FittingsData());
        const TShowerPartList& parts = FShower->Parts();
        // Two passes put the automatic parts first and keep the list's order within each group:
        // parts 1 (by hand), 2 (automatic) and 3 (by hand) become rows 2, 1, 3.
        for (bool autoAdded : {true, false})
            for (int i = 0; i < parts.Count(); ++i) {
                const TPart& part = *parts[i];
                if (part.AutoAdded() == autoAdded && part.PartType() != TPartType::ptSliderKit)
                    AddPartRow(part);
            }
        tblFittings.First();
    }
    tvFittings->ReloadIfChanged();
    const TPart* selected = FShower->SelectedPart();
    // Found by Index, not by position. The result is -1 when nothing is selected or when the
    // selected part has no row, as with a slider kit; the first row then takes the focus. The
    // handlers are still off, so that focus does not change the design's selection.
    const int record = selected != nullptr ? tvFittings->FindRecordById(TDAValue::Integer(selected->Index())) : -1;
    if (record >= 0)
        grdFittings->FocusRecord(record);
    else if (tvFittings->RecordCount() > 0)
        grdFittings->FocusFirstRecord();
}

void TfrmBOFittings::UpdateButtons() {
    const int rows = tvFittings->RecordCount();
    btnRemovePart->setEnabled(rows > 0);
    lblFittingsCount->setText(QString::number(rows));
}

// Gives -1 for a record outside the rows or without an Index, so callers can pass on the grid's
// focused record unchecked.
int TfrmBOFittings::IndexOfRecord(int ARecord) const {
    if (ARecord < 0 || ARecord >= tvFittings->RecordCount())
        return -1;
    const TDAValue index = tvFittings->Value(ARecord, tvFittings_Index);
    return index.IsNull() ? -1 : static_cast<int>(index.AsInteger());
}

TPart* TfrmBOFittings::FocusedPart() const {
    const int index = IndexOfRecord(grdFittings->FocusedRecord());
    // Real parts are looked up only from Index 1 upwards; both 0 and the -1 of a missing row give
    // nullptr.
    return index > 0 ? FShower->Parts().GetItemByIndex(index) : nullptr;
}

// ---- handlers ----------------------------------------------------------------------------------

void TfrmBOFittings::FocusedRecordChanged(int ARecord) {
    const int index = IndexOfRecord(ARecord);
    if (index < 0)
        return;
    if (TPart* part = FShower->Parts().GetItemByIndex(index))
        FShower->SetSelectedPart(part);
}

void TfrmBOFittings::PartFinishChanged() {
    const TVariant value = cbxPartCatalogueFinish->EditValue();
    if (value.IsNull())
        return;
    // The finish goes to the design as a whole; the notification follows the change, so whoever
    // listens reads the new finish.
    FShower->SetPartCatalogueFinish(static_cast<int>(value.AsInteger()), 0);
    FShower->Notify();
}

bool TfrmBOFittings::FinishOffered(int ARecord, const TDAValue& AKey) const {
    if (AKey.IsNull() || ARecord < 0 || ARecord >= tvFittings->RecordCount())
        return false;
    // The catalogue lookup goes by the part's Id, not by its Index: the Index tells the parts of
    // this design apart, while the Id finds the finishes in the master list.
    const TDAValue id = tvFittings->Value(ARecord, tvFittings_Id);
    const std::shared_ptr<IPartMasterList> masters = GetPartMasterList();
    const TPartFinishIdList* finishes =
        masters != nullptr && !id.IsNull() ? masters->FinishesById(static_cast<int>(id.AsInteger())) : nullptr;
    // A part whose catalogue part is not known offers no finish.
    return finishes != nullptr && finishes->Contains(static_cast<int>(AKey.AsInteger()));
}

void TfrmBOFittings::FinishCellChanged(int ARecord) {
    const int index = IndexOfRecord(ARecord);
    const TDAValue finish = tvFittings->Value(ARecord, tvFittings_PartCatalogueFinishId);
    if (index <= 0 || finish.IsNull())
        return;
    // The design is changed once the cell's edit is over: the list is rebuilt from it.
    const int finishId = static_cast<int>(finish.AsInteger());
    // Captures the Index and the finish id by value and looks the part up again when it runs,
    // because by then the record may show another part or the part may be gone.
    QueueGuarded(this, [this, index, finishId] {
        TPart* part = FShower->Parts().GetItemByIndex(index);
        if (part == nullptr)
            return;
        part->SetPartCatalogueFinishId(finishId);
        // The order matters: the finish is set first, then checked, then quoted, and the
        // notification comes last so that listeners see the finished state. No list bracket is
        // open here, so these steps are called one by one.
        FShower->ValidateFinishes();
        FShower->GenerateQuote();
        FShower->Notify();
    });
}

void TfrmBOFittings::AddParts(int AQuantity, const std::function<std::unique_ptr<TPart>()>& ANextPart) {
    TShowerPartList& parts = FShower->Parts();
    parts.BeginUpdate();
    // Closes the bracket even if ANextPart or the quote throws; otherwise the list would stay in
    // its updating state.
    const auto end = qScopeGuard([&parts] { parts.EndUpdate(); });
    const int finishId = FShower->PartFinish().Id();
    for (int i = 0; i < AQuantity; ++i) {
        std::unique_ptr<TPart> part = ANextPart();
        // An empty turn still uses up one of the AQuantity turns: with a quantity of 3 and one
        // nullptr, two parts are added.
        if (!part)
            continue;
        part->SetPartCatalogueFinishId(finishId);
        // The list takes over the part, so only the pointer it returns may be used from here on.
        // The finish has been set before this, and the part therefore enters the quote with it.
        TPart* added = parts.Add(std::move(part));
        if (FShower->QuoteDefaults())
            added->AddToQuote(FShower->Quote(), *FShower->QuoteDefaults());
    }
}

void TfrmBOFittings::AddPart() {
    if (!FfrmPartSearch)
        FfrmPartSearch = TfrmCustom::Create<TfrmPartSearch>(nullptr);
    if (RequiredDialogs()->ShowModalOver(FfrmPartSearch.get(), this) != mrOk)
        return;
    TfrmPartSearch* search = FfrmPartSearch.get();
    // The raw pointer is good for the whole call, since AddParts runs the function before it
    // returns and the tab keeps the search form. The quantity is read once, before the first part
    // is taken.
    AddParts(search->edtQuantity->value(), [search] { return search->GetPart(); });
}

void TfrmBOFittings::RemovePart() {
    if (tvFittings->RecordCount() == 0)
        return;
    TPart* part = FocusedPart();
    if (part == nullptr)
        return;
    const std::shared_ptr<IDialogs> dialogs = RequiredDialogs();
    // The stronger question appears only when automatic hardware is on and the part came from it.
    // A part added by hand, or any part once automatic hardware is off, gets the plain question.
    // Answering anything but Yes leaves the design untouched.
    if (FShower->AutoHardware() && part->AutoAdded()) {
        if (dialogs->MessageDlg(rsAutoHardwareRemovePart, TMsgDlgType::mtConfirmation,
                                {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != TMsgDlgBtn::mbYes)
            return;
        // Switched off before the part is deleted, so the design is no longer on automatic
        // hardware when the list's update ends.
        FShower->SetAutoHardware(false);
    } else if (dialogs->MessageDlg(rsRemovePart, TMsgDlgType::mtConfirmation,
                                   {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != TMsgDlgBtn::mbYes) {
        return;
    }
    TShowerPartList& parts = FShower->Parts();
    // Delete takes a position in the list, which is neither the part's Index nor its row in the
    // grid.
    const int position = parts.IndexOf(part);
    if (position < 0)
        return;
    parts.BeginUpdate();
    const auto end = qScopeGuard([&parts] { parts.EndUpdate(); });
    parts.Delete(position);
}

void TfrmBOFittings::OpenPartPositionEditor(int AIndex) {
    if (AIndex <= 0)
        return;
    // LoadData may have focused a row without selecting its part, so the Index serves to fill an
    // empty selection. An existing selection stands, and the checks below apply to that part.
    if (FShower->SelectedPart() == nullptr)
        FShower->SetSelectedPart(FShower->Parts().GetItemByIndex(AIndex));
    TPart* part = FShower->SelectedPart();
    if (part == nullptr)
        return;
    // The two refusals come before the question, so the user is not asked to confirm an edit that
    // cannot take place.
    if (part->Panel() != nullptr && part->Panel()->IsStockPanel())
        throw EkwException(rsNoFittingsOnStockPanel);
    if (part->IsProfile() && part->AutoAdded())
        throw EkwException(rsNoAutoProfileEdit);
    if (part->KitId().has_value() &&
        RequiredDialogs()->MessageDlg(rsKitItemsPlacedAutomatically, TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != TMsgDlgBtn::mbYes)
        return;
    TFormPtr<TfrmBOPartPositionEditor> dialog =
        TfrmCustom::Create<TfrmBOPartPositionEditor>(nullptr, FShower, FContainer);
    ShowModalAndApply(*dialog, this);
}

void TfrmBOFittings::EditProperties() {
    TPart* part = FShower->SelectedPart();
    if (part == nullptr)
        return;
    if (part->Panel() != nullptr && part->Panel()->IsStockPanel())
        throw EkwException(rsNoFittingsOnStockPanel);
    TFormPtr<TfrmBOPartEditor> dialog = TfrmCustom::Create<TfrmBOPartEditor>(nullptr, FShower, FContainer);
    if (ShowModalAndApply(*dialog, this) != mrOk)
        return;
    // Nothing is changed inside this bracket; closing it makes the list do its end-of-update work
    // on what the editor has just stored. A cancelled editor returns above and skips it.
    TShowerPartList& parts = FShower->Parts();
    parts.BeginUpdate();
    parts.EndUpdate();
}

void TfrmBOFittings::FormMessage(int AMessage, std::int64_t AWParam) {
    if (AMessage == cOpenPartPositionEditorMessage) {
        OpenPartPositionEditor(static_cast<int>(AWParam));
        return;
    }
    TfrmBOShowerEditorBase::FormMessage(AMessage, AWParam);
}

bool TfrmBOFittings::eventFilter(QObject* AWatched, QEvent* AEvent) {
    // Delete removes the part only while no cell editor is open; during an edit the key goes on to
    // the normal handling. Returning true keeps the grid from acting on it as well.
    if (AWatched == grdFittings && AEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete && grdFittings->ActiveEditor() == nullptr) {
        // Guarded because an exception must not pass out of an event filter into Qt's event loop.
        RunGuarded([this] { RemovePart(); });
        return true;
    }
    return TfrmBOShowerEditorBase::eventFilter(AWatched, AEvent);
}

} // namespace vardell
