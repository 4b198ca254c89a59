/*
 * Shows one allowance list at a time in a memory table and reads the edited rows back into that
 * list. The tab caption joins the tab bar to FTabs: CurrentList looks the list up by the text of
 * the current tab. When the user changes tabs, StoreRows runs first for the tab being left, then
 * LoadRows fills the table for the new one. While LoadRows runs, FLoadingRows keeps the change
 * listener from taking the filling for an edit. On OK only the current tab is still to be read
 * back, because the others were stored when they were left.
 */
#include "forms/shell/ufrmDXFAllowanceEditor.h"

#include "business/Glass.h"
#include "core/UnitConversions.h"
#include "core/ZRValue.h"
#include "data_access/Storage.h"
#include "entities/AccountIntf.h"
#include "forms/framework/ZRValueEdit.h"
#include "forms/framework/udtmSS.h"
#include "models/DXFAllowancesIntf.h"

#include <utility>
#include <vector>

namespace vardell {

namespace {

// The two captions are also the keys of FTabs. The map sorts them, so "Grinding Allowance" becomes
// the first tab and "Notch Fillet Radius" the second.
constexpr const char* cGrindingAllowance = "Grinding Allowance";
constexpr const char* cNotchFilletRadius = "Notch Fillet Radius";
// The grid's smallest size.
constexpr int cGridWidth = 420;
constexpr int cGridHeight = 200;

// Both amounts are text fields: what the user types stays as typed in the table and is parsed only
// in StoreRows.
std::vector<TDAField> AllowanceFields() {
    return {{"Id", TDAFieldType::Integer, 0},
            {"Thickness", TDAFieldType::WideString, 30},
            {"AmountImperial", TDAFieldType::WideString, 100},
            {"AmountMetric", TDAFieldType::WideString, 30}};
}

// The glass thicknesses of the table store, in its order.
std::vector<TGlassThickness> StoredThicknesses() {
    const TDATableData data = GlassThicknessTable().ToData();
    const int id = data.Schema.IndexOf("Id");
    const int imperial = data.Schema.IndexOf("ValueImperial");
    const int metric = data.Schema.IndexOf("ValueMetric");
    std::vector<TGlassThickness> thicknesses;
    for (const TDARow& row : data.Rows) {
        // A null size counts as 0.0, so a thickness that lacks one of its two sizes still gets its
        // place in the result. The id has no such fallback.
        const auto number = [&row](int AField) {
            const TDAValue& value = row.at(static_cast<size_t>(AField));
            return value.IsNull() ? 0.0 : value.AsFloat();
        };
        thicknesses.emplace_back(static_cast<int>(row.at(static_cast<size_t>(id)).AsInteger()),
                                 number(imperial), number(metric));
    }
    return thicknesses;
}

// A field of a row of the allowances table as text ("" for null).
std::string TextOf(const TDARow& ARow, int AField) {
    const TDAValue& value = ARow.at(static_cast<size_t>(AField));
    return value.IsNull() ? std::string() : value.AsString();
}

} // namespace

// Any change of a field after the rows were loaded is a change of the data.
class TfrmDXFAllowanceEditor::TChangeListener : public TDataSourceListener {
public:
    explicit TChangeListener(TfrmDXFAllowanceEditor& AForm)
        : FForm(AForm) {}
    // The field index is ignored, since an edit of either amount counts the same. The flag is read
    // at the moment of the call, so LoadRows has to keep it set until its last notification has
    // gone out.
    void FieldChanged(int) override {
        if (!FForm.FLoadingRows)
            FForm.SetDataChanged(true);
    }

private:
    TfrmDXFAllowanceEditor& FForm;
};

// The steps depend on each other: the tabs take their captions from FTabs, so the allowances come
// first, and the tab handlers are set last, when the table, model and listener they rely on exist.
// The grid has its columns but no rows until mLoadData runs.
TfrmDXFAllowanceEditor::TfrmDXFAllowanceEditor(TContainer* AContainer)
    : TfrmMyAccountBaseEditor(AContainer)
    , TabControl(new TLayoutTabBar)
    , tvAllowances(new TGridView) {
    setObjectName(QStringLiteral("frmDXFAllowanceEditor"));
    setWindowTitle(QStringLiteral("DXF Allowance Settings"));
    TabControl->setObjectName(QStringLiteral("TabControl"));
    tvAllowances->setObjectName(QStringLiteral("tvAllowances"));
    tvAllowances->setMinimumSize(cGridWidth, cGridHeight);
    TakeAllowances();
    // The first tab added is current; the handlers come after.
    for (const auto& [caption, list] : FTabs)
        TabControl->addTab(QString::fromStdString(caption));

    TLayoutItem* tabsItem =
        LayoutControlGroup_Root->CreateItem(QStringLiteral("lciTabControl"), QString(), TabControl);
    tabsItem->SetCaptionVisible(false);
    tabsItem->SetOffsets(0, 0, 0, 0);
    TLayoutItem* gridItem =
        LayoutControlGroup_Root->CreateItem(QStringLiteral("lciAllowances"), QString(), tvAllowances);
    gridItem->SetCaptionVisible(false);
    gridItem->SetOffsets(0, 0, 0, 0);

    tblAllowances.LoadFromData({"tblAllowances", {AllowanceFields()}, {}});
    FModel = std::make_unique<TDataRowsModel>(&dsAllowances);
    // The Id column is hidden but needed: StoreRows finds the entry a row belongs to by this
    // value, not by the row's position.
    FModel->AddColumn({.Name = "tvAllowancesId", .FieldName = "Id", .Caption = "Id", .Visible = false});
    FModel->AddColumn({.Name = "tvAllowancesThickness", .FieldName = "Thickness", .Caption = "Thickness"});
    FModel->AddColumn({.Name = "tvAllowancesAmountImperial",
                       .FieldName = "AmountImperial",
                       .Caption = "Amount Imperial",
                       .Editable = true,
                       .EditMask = UnitEditMask(cMeasuringSystemImperial, TUnitType::utLinear)});
    FModel->AddColumn({.Name = "tvAllowancesAmountMetric",
                       .FieldName = "AmountMetric",
                       .Caption = "Amount Metric",
                       .Editable = true,
                       .EditMask = UnitEditMask(cMeasuringSystemMetric, TUnitType::utLinear)});
    FModel->Reload();
    tvAllowances->SetGridModel(FModel.get());
    FListener = std::make_unique<TChangeListener>(*this);
    dsAllowances.AddListener(FListener.get());

    TabControl->OnTabChanging = [this](int AFrom, int ATo) { return TabChanging(AFrom, ATo); };
    TabControl->OnTabChanged = [this](int) { LoadRows(); };
}

TfrmDXFAllowanceEditor::~TfrmDXFAllowanceEditor() {
    // The data source holds a bare pointer to the listener, and members are destroyed in reverse
    // order, so FListener goes before dsAllowances. Removing it here keeps the data source from
    // being left with a dangling pointer.
    dsAllowances.RemoveListener(FListener.get());
    // The grid goes with the form's widgets, after the model and the table.
    tvAllowances->SetGridModel(nullptr);
}

// The map is rebuilt with the same two keys each time, so the tabs made in the constructor still
// find their lists after the account has been replaced. The rows in the grid are not refilled
// here; that is left to LoadRows.
void TfrmDXFAllowanceEditor::TakeAllowances() {
    FAllowances = FMyAccount->GetDXFSettings();
    FTabs.clear();
    FTabs.emplace(cGrindingAllowance, FAllowances->GetGrindingAllowances());
    FTabs.emplace(cNotchFilletRadius, FAllowances->GetNotchFilletRadiuses());
}

void TfrmDXFAllowanceEditor::TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) {
    TfrmMyAccountBaseEditor::TakeAccount(AAccount);
    TakeAllowances();
}

// Gives null when no tab is current or its caption is not a key of FTabs. LoadRows then shows an
// empty table and StoreRows does nothing.
std::shared_ptr<IDXFAllowanceList> TfrmDXFAllowanceEditor::CurrentList() const {
    const int index = TabControl->ItemIndex();
    if (index < 0)
        return nullptr;
    const auto found = FTabs.find(TabControl->tabText(index).toStdString());
    return found != FTabs.end() ? found->second : nullptr;
}

void TfrmDXFAllowanceEditor::mLoadData() {
    LoadRows();
    TfrmMyAccountBaseEditor::mLoadData();
}

void TfrmDXFAllowanceEditor::LoadRows() {
    const std::shared_ptr<IDXFAllowanceList> list = CurrentList();
    // The former value is put back instead of a plain false, so a call made while the flag is
    // already set leaves it set for the outer caller.
    const bool wasLoading = FLoadingRows;
    FLoadingRows = true;
    try {
        // The guard lives inside the try block, so it is released before FLoadingRows is put back,
        // on the normal path and on an exception alike. Whatever the table reports on that release
        // still counts as loading.
        const TControlsDisabled disabled(tblAllowances);
        tblAllowances.Close();
        tblAllowances.LoadFromData({"tblAllowances", {AllowanceFields()}, {}});
        if (list) {
            // The new entries go into the account's own list, not just into the grid, so StoreRows
            // later finds an entry for each of these rows.
            if (list->GetItems().empty())
                list->InitialiseFromThicknesses(StoredThicknesses());
            for (const std::shared_ptr<IDXFAllowance>& entry : list->GetItems()) {
                if (!entry)
                    continue;
                const TZRValue& amount = entry->GetAmount();
                tblAllowances.Append();
                tblAllowances.SetFieldByName("Id", TDAValue::Integer(entry->GetThickness().Id()));
                tblAllowances.SetFieldByName(
                    "Thickness", TDAValue::Text(entry->GetThickness().AsString(true, HyphenateInches())));
                // The amounts go in as formatted text, one format per unit; StrToInches and
                // StrToMm read them back in StoreRows.
                tblAllowances.SetFieldByName("AmountImperial",
                                             TDAValue::Text(InchesToStr(true, amount.ValueImperial())));
                tblAllowances.SetFieldByName("AmountMetric", TDAValue::Text(MmToStr(amount.ValueMetric())));
                tblAllowances.Post();
            }
        }
        tblAllowances.First();
    } catch (...) {
        FLoadingRows = wasLoading;
        throw;
    }
    FLoadingRows = wasLoading;
}

void TfrmDXFAllowanceEditor::StoreRows() {
    const std::shared_ptr<IDXFAllowanceList> list = CurrentList();
    if (!list || !tblAllowances.Active())
        return;
    // The order matters: the open cell editor goes into the row, then the row is posted, and only
    // then is the table copied. Without these steps the value typed last could be missing from the
    // copy.
    tvAllowances->PostEditor();
    if (tblAllowances.State() == TDataSetState::Edit || tblAllowances.State() == TDataSetState::Insert)
        tblAllowances.Post();
    // Every row is read before any entry is written, so a text that does not read changes nothing.
    // The rows are read without moving the table's cursor: the current row stays.
    const TDATableData rows = tblAllowances.ToData();
    const int id = rows.Schema.IndexOf("Id");
    const int imperial = rows.Schema.IndexOf("AmountImperial");
    const int metric = rows.Schema.IndexOf("AmountMetric");
    // Holds the parsed numbers of one row between the reading pass and the writing pass.
    struct TParsed {
        int ThicknessId;
        double Imperial;
        double Metric;
    };
    std::vector<TParsed> parsed;
    parsed.reserve(rows.Rows.size());
    // With three rows and an unreadable amount in the third, the exception leaves this loop before
    // the next one starts, so the first two entries keep their old amounts as well.
    for (const TDARow& row : rows.Rows)
        parsed.push_back({static_cast<int>(row.at(static_cast<size_t>(id)).AsInteger()),
                          StrToInches(TextOf(row, imperial)), StrToMm(TextOf(row, metric))});
    for (const TParsed& row : parsed) {
        // A row whose thickness id has no entry in the list is skipped; no entry is added for it.
        const std::shared_ptr<IDXFAllowance> entry = list->GetAllowance(row.ThicknessId);
        if (!entry)
            continue;
        entry->GetAmount().SetValueImperial(row.Imperial);
        entry->GetAmount().SetValueMetric(row.Metric);
    }
}

bool TfrmDXFAllowanceEditor::TabChanging(int, int) {
    // An exception refuses the change and reaches the error handling, which shows it.
    StoreRows();
    return true;
}

// PersistData comes last, so an amount that does not read ends the save in StoreRows before
// anything is persisted.
void TfrmDXFAllowanceEditor::mSaveData() {
    TfrmMyAccountBaseEditor::mSaveData();
    StoreRows();
    PersistData();
}

} // namespace vardell
