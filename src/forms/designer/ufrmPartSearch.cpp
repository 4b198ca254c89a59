/*
 * Builds a modal picker over the shared part table and turns the user's ticks and search text into
 * that table's filter. Showing the form first preserves the table's own filter, then applies the
 * picker's and binds the grid; a later tick or change of the text rebuilds the filter through
 * ApplyFilter. Ticks also go to the registry and are read back when the lists are next filled. OK
 * reads the focused row, and closing the form, or failing that its destructor, restores the
 * table's filter. GetPart then needs nothing but the chosen id.
 */
#include "forms/designer/ufrmPartSearch.h"

#include "business/Part.h"
#include "business/PartMasterList.h"
#include "core/Helpers.h"
#include "core/Raise.h"
#include "core/Registry.h"
#include "data_access/FilterExpression.h"
#include "data_access/Storage.h"
#include "forms/framework/CheckListBox.h"
#include "forms/framework/Grid.h"
#include "forms/framework/GridModels.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "platform_qt/ErrorGuard.h"

#include <QEvent>
#include <QKeyEvent>

namespace vardell {

namespace {

// These strings are both the widgets' object names and the start of the registry value names, so
// changing one loses the ticks users have stored.
constexpr const char* cCataloguesList = "lbxCatalogues";
constexpr const char* cPartGroupList = "lbxPartGroup";
constexpr const char* rsAtLeastOneItem = "You must have at least 1 item selected.";

int AddColumn(TDataRowsModel& AModel, const char* AName, const char* AField, const char* ACaption,
              bool AVisible = true) {
    TGridColumn column;
    column.Name = AName;
    column.FieldName = AField;
    column.Caption = ACaption;
    column.Visible = AVisible;
    return AModel.AddColumn(column);
}

TLayoutGroup* PlainGroup(TLayoutGroup& AParent, const char* AName, TLayoutDirection ADirection) {
    TLayoutGroup* group = AParent.CreateGroup(QString::fromLatin1(AName), ADirection);
    group->SetShowCaption(false);
    group->SetShowBorder(false);
    return group;
}

// Joins AConditions with AOperator ("a OR b").
std::string Joined(const std::vector<std::string>& AConditions, const char* AOperator) {
    std::string text;
    for (const std::string& condition : AConditions) {
        if (!text.empty())
            text += AOperator;
        text += condition;
    }
    return text;
}

} // namespace

// The tags are part of the registry value names, so renumbering a group would hand its stored tick
// to another. The list is built on the first call and lives until the program ends, so callers may
// keep the reference.
const std::vector<TPartSearchGroup>& PartSearchGroups() {
    using P = TPartType;
    static const std::vector<TPartSearchGroup> groups = {
        {1, "Hinges", {P::ptGlassHinge, P::ptWallHinge, P::ptGlassPivot, P::ptWallPivot, P::ptTopBottomPivot}},
        {2, "Clamps", {P::ptGlassClamp, P::ptWallClamp, P::ptTransomClamp, P::ptStandoffFitting}},
        {3, "Channel", {P::ptHeadChannel, P::ptChannel}},
        {4, "Handles", {P::ptHandle}},
        {5, "Vinyl", {P::ptVinylProfile}},
        {6,
         "Other",
         {P::ptMiniClip, P::ptHeadBar, P::ptSilicon, P::ptMiscellaneous, P::ptWaterBar, P::ptSurcharge,
          P::ptSliderKit}},
    };
    return groups;
}

TfrmPartSearch::TfrmPartSearch(QWidget* AOwner)
    : TfrmCustomDataEditor(AOwner) {
    setObjectName(QStringLiteral("frmPartSearch"));
    setWindowTitle(QStringLiteral("Hardware"));
    if (dtmSS == nullptr)
        RaiseDeveloperError("The part search needs the lookup module.");

    grpMain = PlainGroup(*LayoutControlGroup_Root, "grpMain", TLayoutDirection::ldHorizontal);
    grpMain->SetAlignVert(TLayoutAlignVert::avClient);

    grpFilters = grpMain->CreateGroup(QStringLiteral("grpFilters"));
    grpFilters->SetHidden(true);
    grpFilters->SetShowCaption(false);
    grpFilters->SetShowBorder(false);
    grpCatalogueFilter = grpFilters->CreateGroup(QStringLiteral("grpCatalogueFilter"));
    grpCatalogueFilter->SetCaption(QStringLiteral("Catalogs"));
    lbxCatalogues = new TCheckListBox();
    lbxCatalogues->setObjectName(QString::fromLatin1(cCataloguesList));
    lbxCatalogues->setMinimumSize(170, 90);
    grpCatalogueFilter->CreatePlainItem(QStringLiteral("lciCatalogues"), lbxCatalogues);
    grpPartGroupFilter = grpFilters->CreateGroup(QStringLiteral("grpPartGroupFilter"));
    grpPartGroupFilter->SetCaption(QStringLiteral("Part Types"));
    grpPartGroupFilter->SetAlignVert(TLayoutAlignVert::avClient);
    lbxPartGroup = new TCheckListBox();
    lbxPartGroup->setObjectName(QString::fromLatin1(cPartGroupList));
    lbxPartGroup->setMinimumSize(170, 150);
    grpPartGroupFilter->CreatePlainItem(QStringLiteral("lciPartGroup"), lbxPartGroup);

    splFilters = grpMain->CreateSplitter(QStringLiteral("splFilters"));

    grpSearch = grpMain->CreateGroup(QStringLiteral("grpSearch"));
    grpSearch->SetCaption(QStringLiteral("Search"));
    grpSearch->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grpSearch->SetAlignVert(TLayoutAlignVert::avClient);
    TLayoutGroup* searchRow = PlainGroup(*grpSearch, "grpSearchText", TLayoutDirection::ldHorizontal);
    edtSearch = new TTextEdit();
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setMinimumWidth(260);
    searchRow->CreateItem(QStringLiteral("lciSearch"), QStringLiteral("Search Text"), edtSearch)
        ->SetAlignHorz(TLayoutAlignHorz::ahClient);
    btnClear = new TButton(QStringLiteral("Clear"));
    btnClear->setObjectName(QStringLiteral("btnClear"));
    // In a dialog a focused auto-default button takes over Enter, which would let Clear answer in
    // place of OK.
    btnClear->setAutoDefault(false);
    searchRow->CreatePlainItem(QStringLiteral("lciClear"), btnClear);
    grdData = new TGridView();
    grdData->setObjectName(QStringLiteral("grdData"));
    grdData->setMinimumSize(560, 320);
    grpSearch->CreatePlainItem(QStringLiteral("lciData"), grdData)->SetAlignVert(TLayoutAlignVert::avClient);

    // "Options" sits at the bottom, beside OK and Cancel.
    grpButtonsBottom->SetLayoutDirection(TLayoutDirection::ldHorizontal);
    grpOptions = grpButtonsBottom->CreateGroup(QStringLiteral("grpOptions"), TLayoutDirection::ldHorizontal);
    grpButtonsBottom->Insert(grpOptions, 0);
    grpOptions->SetCaption(QStringLiteral("Options"));
    edtQuantity = new TSpinEdit();
    edtQuantity->setObjectName(QStringLiteral("edtQuantity"));
    edtQuantity->setRange(1, 9999);
    edtQuantity->setValue(1);
    edtQuantity->setMinimumWidth(70);
    grpOptions->CreateItem(QStringLiteral("lciQuantity"), QStringLiteral("Quantity"), edtQuantity);
    grpButtonsOkCancel->SetAlignVert(TLayoutAlignVert::avBottom);

    // The grid's rows: the part table through its data source.
    TDBPartMaster& parts = DAStorage().Parts();
    tvData = std::make_unique<TDataRowsModel>(parts.DataSource());
    tvDataId = AddColumn(*tvData, "tvDataId", "Id", "Id", false);
    tvDataPartCatalogueId = AddColumn(*tvData, "tvDataPartCatalogueId", "PartCatalogueId", "Catalog");
    tvDataPartType = AddColumn(*tvData, "tvDataPartType", "PartType", "Part Type");
    tvDataItemCode = AddColumn(*tvData, "tvDataItemCode", "ItemCode", "Item Code");
    tvDataDescription = AddColumn(*tvData, "tvDataDescription", "Description", "Description");
    tvData->SetColumnImageCombo(tvDataPartType, &dtmSS->cbxPartType);
    // The column holds a catalogue id; the lookup matches it to Id and shows the catalogue's
    // Description instead.
    SetupLookupColumn(*tvData, tvDataPartCatalogueId, FCatalogueLookup, DAStorage().PartCatalogues().DataSource(),
                      "Description", false, TDropDownListStyle::FixedList, "Id");

    FillCatalogues();
    FillPartGroups();
    {
        FSettingText = true;
        edtSearch->SetText(std::string());
        FSettingText = false;
    }

    // The handlers are attached last, once the lists are filled, so that building the form neither
    // writes to the registry nor touches the part table's filter before FormShow has preserved it.
    edtSearch->OnChange = [this](QObject*) {
        if (!FSettingText)
            ApplyFilter();
    };
    edtSearch->installEventFilter(this);
    ConnectGuarded(btnClear, &QPushButton::clicked, this, [this] {
        edtSearch->SetText(std::string());
        edtSearch->setFocus(Qt::OtherFocusReason);
    });
    lbxCatalogues->OnClickCheck = [this](int AIndex) { CheckClicked(*lbxCatalogues, cCataloguesList, AIndex); };
    lbxCatalogues->OnSelectAll = [this] { SelectedAll(*lbxCatalogues, cCataloguesList); };
    lbxPartGroup->OnClickCheck = [this](int AIndex) { CheckClicked(*lbxPartGroup, cPartGroupList, AIndex); };
    lbxPartGroup->OnSelectAll = [this] { SelectedAll(*lbxPartGroup, cPartGroupList); };
    grdData->OnDblClick = [this](int ARecord) {
        if (ARecord >= 0)
            OkClick();
    };
}

TfrmPartSearch::~TfrmPartSearch() {
    // A form freed without being closed still gives the table its filter back.
    try {
        // After a normal close this does nothing, since FormClose has already cleared
        // FFilterPreserved. Exceptions are swallowed because one leaving a destructor ends the
        // program.
        RestorePartFilter();
    } catch (...) {
    }
    // The member tvData is destroyed before the child widgets, which the QWidget base deletes
    // later, so the grid has to let go of its model first.
    if (grdData != nullptr)
        grdData->SetGridModel(nullptr);
}

void TfrmPartSearch::CreateSteps() {
    TfrmCustomDataEditor::CreateSteps();
    btnOk->setEnabled(true);
}

// For example, tag 3 of the part groups gives lbxPartGroup[3].
std::string TfrmPartSearch::ValueName(const std::string& AListName, int ATag) {
    return AListName + "[" + std::to_string(ATag) + "]";
}

// With the catalogue table inactive the list stays empty and its group hidden. BuildFilter then
// passes no ids, and the filter sets no limit on catalogues.
void TfrmPartSearch::FillCatalogues() {
    lbxCatalogues->Clear();
    TDBPartCatalogue& catalogues = DAStorage().PartCatalogues();
    if (catalogues.Active()) {
        const std::string key = GetFormRegistryKey();
        TWalkedTable walk(catalogues);
        for (catalogues.First(); !catalogues.Eof(); catalogues.Next()) {
            const int id = static_cast<int>(catalogues.FieldByName("Id").AsInteger());
            lbxCatalogues->AddItem(QString::fromStdString(catalogues.FieldByName("Description").AsString()), id,
                                   RegReadBool(HKEY_CURRENT_USER, key, ValueName(cCataloguesList, id), true));
        }
    }
    grpCatalogueFilter->setVisible(lbxCatalogues->Count() > 1);
}

void TfrmPartSearch::FillPartGroups() {
    lbxPartGroup->Clear();
    const std::string key = GetFormRegistryKey();
    for (const TPartSearchGroup& group : PartSearchGroups())
        lbxPartGroup->AddItem(QString::fromLatin1(group.Caption), group.Tag,
                              RegReadBool(HKEY_CURRENT_USER, key, ValueName(cPartGroupList, group.Tag), true));
}

// An empty id or tag list gives an empty condition, which is dropped, so it limits nothing instead
// of excluding everything. Ids 3 and 7, no tags and the text " clip " give (PartCatalogueId = 3 OR
// PartCatalogueId = 7) AND (PartType <> n) AND (ItemCode LIKE p OR Description LIKE p), where n is
// the number of ptSurcharge and p the quoted %clip%.
std::string PartSearchFilter(const std::vector<int>& ACatalogueIds, const std::vector<int>& AGroupTags,
                             const std::string& ASearchText) {
    std::vector<std::string> conditions;

    std::vector<std::string> catalogues;
    for (const int id : ACatalogueIds)
        catalogues.push_back("PartCatalogueId = " + std::to_string(id));
    conditions.push_back(Joined(catalogues, " OR "));

    std::vector<std::string> types;
    for (const int tag : AGroupTags)
        for (const TPartSearchGroup& group : PartSearchGroups())
            if (group.Tag == tag)
                for (const TPartType type : group.Types)
                    types.push_back("PartType = " + std::to_string(static_cast<int>(type)));
    conditions.push_back(Joined(types, " OR "));

    // Needed even when types are listed: the Other group contains ptSurcharge, so the OR list
    // above can let surcharges in and this condition takes them out again.
    conditions.push_back("PartType <> " + std::to_string(static_cast<int>(TPartType::ptSurcharge)));

    const std::string text(Trim(ASearchText));
    if (!text.empty()) {
        const std::string pattern = TFilterExpression::QuotedLiteral("%" + text + "%");
        conditions.push_back("ItemCode LIKE " + pattern + " OR Description LIKE " + pattern);
    }

    // The brackets hold each OR list together, because AND binds more tightly than OR.
    std::vector<std::string> bracketed;
    for (const std::string& condition : conditions)
        if (!condition.empty())
            bracketed.push_back("(" + condition + ")");
    return Joined(bracketed, " AND ");
}

std::string TfrmPartSearch::BuildFilter() const {
    std::vector<int> catalogues;
    for (int i = 0; i < lbxCatalogues->Count(); ++i)
        if (lbxCatalogues->Checked(i))
            catalogues.push_back(lbxCatalogues->Tag(i));
    std::vector<int> groups;
    for (int i = 0; i < lbxPartGroup->Count(); ++i)
        if (lbxPartGroup->Checked(i))
            groups.push_back(lbxPartGroup->Tag(i));
    return PartSearchFilter(catalogues, groups, edtSearch->Text());
}

// The filter is set on the shared part table, not on a copy, so other users of the table see the
// narrowed rows until RestorePartFilter runs. The old filter must have been preserved before the
// first call.
void TfrmPartSearch::ApplyFilter() {
    TDBPartMaster& parts = DAStorage().Parts();
    parts.SetFilter(BuildFilter());
    parts.SetFiltered(true);
    tvData->SetColumnVisible(tvDataPartCatalogueId, lbxCatalogues->CheckedCount() > 1);
}

void TfrmPartSearch::CheckClicked(TCheckListBox& AList, const std::string& AListName, int AIndex) {
    // The list puts the tick back when this raises.
    if (!AList.Checked(AIndex) && AList.CheckedCount() == 0)
        RaiseException(rsAtLeastOneItem);
    // Reached only when the change is accepted, so a refused untick is not stored. With two items
    // ticked, unticking one leaves a count of 1 and gets here; unticking the second gives 0 and
    // raises.
    RegWriteBool(HKEY_CURRENT_USER, GetFormRegistryKey(), ValueName(AListName, AList.Tag(AIndex)),
                 AList.Checked(AIndex));
    ApplyFilter();
}

// ApplyFilter reads the ticks from the list itself, so the list must already show its items ticked
// when it calls this.
void TfrmPartSearch::SelectedAll(TCheckListBox& AList, const std::string& AListName) {
    const std::string key = GetFormRegistryKey();
    for (int i = 0; i < AList.Count(); ++i)
        RegWriteBool(HKEY_CURRENT_USER, key, ValueName(AListName, AList.Tag(i)), true);
    ApplyFilter();
}

void TfrmPartSearch::FormShow(QObject* ASender) {
    // Preserving twice would save the picker's own filter as the table's, so a second show without
    // a close between skips it.
    if (!FFilterPreserved) {
        DAStorage().Parts().PreserveFilter();
        FFilterPreserved = true;
    }
    TfrmCustomDataEditor::FormShow(ASender);
    ApplyFilter();
    // Bound after the filter is applied, so the grid starts with the narrowed rows.
    if (grdData->GridModel() != tvData.get())
        grdData->SetGridModel(tvData.get());
    edtSearch->setFocus(Qt::OtherFocusReason);
}

void TfrmPartSearch::RestorePartFilter() {
    if (!FFilterPreserved)
        return;
    // Cleared before the restore, so a filter is given back at most once for each time it was
    // preserved, even if RestoreFilter raises.
    FFilterPreserved = false;
    DAStorage().Parts().RestoreFilter();
}

void TfrmPartSearch::FormClose(QObject* ASender, TCloseAction& AAction) {
    RestorePartFilter();
    TfrmCustomDataEditor::FormClose(ASender, AAction);
}

void TfrmPartSearch::OkClick() {
    // The row is read before the dialog closes: closing gives the table its own filter back,
    // which moves the grid's rows.
    const int record = grdData->FocusedRecord();
    const TDAValue id = record >= 0 ? tvData->RecordId(record) : TDAValue();
    TfrmCustomDataEditor::OkClick();
    // Set after the inherited OK has returned, so an OK that raises leaves the earlier choice
    // alone. Without a focused row the id is null and the choice becomes -1, for which GetPart
    // answers nullptr.
    FPartId = id.IsNull() ? -1 : static_cast<int>(id.AsInteger());
}

std::unique_ptr<TPart> TfrmPartSearch::GetPart() const {
    if (FPartId < 0)
        return nullptr;
    const std::shared_ptr<IPartMasterList> list = GetPartMasterList();
    return list ? list->ClonePart(FPartId) : nullptr;
}

bool TfrmPartSearch::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == edtSearch) {
        // While the search box has the focus Enter and Escape stay in it.
        switch (AEvent->type()) {
        case QEvent::FocusIn:
            // With OK as the default button, Enter in the search box would press it; the default
            // comes back when the focus leaves.
            btnOk->setDefault(false);
            break;
        case QEvent::FocusOut:
            btnOk->setDefault(true);
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(AEvent)->key();
            // Returning true drops the key before the box or the dialog handles it; a QDialog
            // would otherwise close on Escape. Key_Enter is the key of the numeric keypad.
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
            break;
        }
        default:
            break;
        }
    }
    return TfrmCustomDataEditor::eventFilter(AWatched, AEvent);
}

} // namespace vardell
