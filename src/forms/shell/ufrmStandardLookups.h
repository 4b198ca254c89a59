#pragma once
// "Standard Lookups": the account's quote preset notes, the standard texts the job list offers
// for a job's quote notes. The grid edits the table store's quote notes table itself (its data
// source): New and Delete add and remove rows, the descriptions are edited in the cells, and
// every change stays pending in the table until OK applies them to the server in one update and
// announces the change program-wide (cMsgLookupsChanged). Cancel drops what was not applied. A
// refused apply shows the table store's error, leaves the dialog open and announces nothing.

#include "forms/framework/Editors.h"
#include "forms/framework/Grid.h"
#include "forms/framework/ufrmCustomDataEditor.h"

#include <string>

namespace vardell {

class TDBQuoteNotes;
class TLayoutTabbedGroup;

class TfrmStandardLookups : public TfrmCustomDataEditor {
    Q_OBJECT
public:
    explicit TfrmStandardLookups(QWidget* AOwner = nullptr);
    ~TfrmStandardLookups() override;

    static std::string StaticClassName() { return "TfrmStandardLookups"; }
    std::string ClassName() const override { return StaticClassName(); }
    // The dialog keeps its own size.
    bool AutoSizeToContent() const override { return false; }

    // A pending row edit posted, then a new row appended; the grid takes the focus.
    void NewClick();
    // A pending row edit posted, then the current row deleted; the grid takes the focus.
    void DeleteClick();

    // The inherited step; the table's changes posted and applied, then cMsgLookupsChanged.
    void mSaveData() override;
    // The inherited step; then the table's changes that were not applied are dropped.
    void RevertChanges() override;

    // --- components ---
    TLayoutTabbedGroup* tabLookups;
    TLayoutGroup* grpQuotePresetNotes;
    TLayoutGroup* grpQuoteNotesButtons;
    TLayoutItem* lciNew;
    TLayoutItem* lciDelete;
    TLayoutItem* lciQuoteNotes;
    TButton* btnNew;
    TButton* btnDelete;
    TGridView* grdQuoteNotes;
    TDataRowsModel* tvQuoteNotes;
    int tvQuoteNotesDescription = -1; // the column index

protected:
    // The inherited construction, then the grid bound to the quote notes table.
    void AfterConstruction() override;

private:
    // The grid's open cell editor written, then the table's row edit or insert posted.
    void PostPendingEdit();

    TDBQuoteNotes& FQuoteNotes;
};

} // namespace vardell
