#pragma once
// "Hardware": the picker of one hardware part from the account's part catalogues, and of a
// quantity. It filters the table store's part table in place, by the ticked catalogues, the
// ticked part groups and a search text (item code or description), never showing surcharges, and
// puts the table's own filter back when it closes, whatever the result. The ticks are kept per
// user under the form's registry key as "lbxCatalogues[<catalogue id>]" and
// "lbxPartGroup[<group>]"; a tick never stored counts as ticked. Unticking the last ticked item
// of a list is refused with "You must have at least 1 item selected.".
//
// The caller shows the form modally and, on OK, calls GetPart once for every copy it wants (the
// quantity edit says how many); each call answers a new part that the caller owns, or nullptr
// when the chosen part is not in the program-wide part list.

#include "core/Types.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/ufrmCustomDataEditor.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TCheckListBox;
class TDataRowsModel;
class TGridView;
class TLayoutSplitterItem;
class TPart;

// The fixed part groups of the picker, in tag order (tags 1 to 6).
struct TPartSearchGroup {
    int Tag;
    const char* Caption;
    std::vector<TPartType> Types; // ascending
};
const std::vector<TPartSearchGroup>& PartSearchGroups();

// The part table's filter for the ticked catalogues (their ids), the ticked part groups (their
// tags) and the search text, each in list order: the catalogue ids, then the part types of the
// groups (in ascending order within a group), each set joined by OR; then "not a surcharge"; then,
// when the trimmed text is not empty, the item code or the description holding it (the text a
// quoted literal between two "%"). Each non-empty condition in parentheses, joined by AND.
std::string PartSearchFilter(const std::vector<int>& ACatalogueIds, const std::vector<int>& AGroupTags,
                             const std::string& ASearchText);

class TfrmPartSearch : public TfrmCustomDataEditor {
    Q_OBJECT
public:
    explicit TfrmPartSearch(QWidget* AOwner = nullptr);
    ~TfrmPartSearch() override;

    static std::string StaticClassName() { return "TfrmPartSearch"; }
    std::string ClassName() const override { return StaticClassName(); }

    // A new copy of the chosen part, or nullptr (see the header comment).
    std::unique_ptr<TPart> GetPart() const;
    // The chosen part's id, -1 until the user confirms a row.
    int ChosenPartId() const noexcept { return FPartId; }

    // The filter text of the current ticks and search text.
    std::string BuildFilter() const;
    // Makes BuildFilter the part table's filter and switches filtering on; the "Catalog" column
    // shows only while more than one catalogue is ticked.
    void ApplyFilter();

    // OK as the button runs it, then the focused row's part becomes the choice.
    void OkClick() override;

    // --- components ---
    TLayoutGroup* grpMain = nullptr;
    TLayoutGroup* grpFilters = nullptr;
    TLayoutGroup* grpCatalogueFilter = nullptr;
    TCheckListBox* lbxCatalogues = nullptr;
    TLayoutGroup* grpPartGroupFilter = nullptr;
    TCheckListBox* lbxPartGroup = nullptr;
    TLayoutSplitterItem* splFilters = nullptr;
    TLayoutGroup* grpSearch = nullptr;
    TTextEdit* edtSearch = nullptr;
    TButton* btnClear = nullptr;
    TGridView* grdData = nullptr;
    TLayoutGroup* grpOptions = nullptr;
    TSpinEdit* edtQuantity = nullptr;
    // The grid's rows over the part table, and its columns.
    std::unique_ptr<TDataRowsModel> tvData;
    int tvDataId = -1;
    int tvDataPartCatalogueId = -1;
    int tvDataPartType = -1;
    int tvDataItemCode = -1;
    int tvDataDescription = -1;

protected:
    // The inherited steps, then OK enabled: it may be pressed without a change.
    void CreateSteps() override;
    // The part table's filter kept, the filter built, the grid bound, the search box focused.
    void FormShow(QObject* ASender) override;
    // The part table's kept filter put back.
    void FormClose(QObject* ASender, TCloseAction& AAction) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void FillCatalogues();
    void FillPartGroups();
    // A tick of AList turned by the user (see the header comment).
    void CheckClicked(TCheckListBox& AList, const std::string& AListName, int AIndex);
    void SelectedAll(TCheckListBox& AList, const std::string& AListName);
    static std::string ValueName(const std::string& AListName, int ATag);
    void RestorePartFilter();

    TLookupComboProperties FCatalogueLookup;
    int FPartId = -1;
    bool FFilterPreserved = false;
    bool FSettingText = false;
};

} // namespace vardell
