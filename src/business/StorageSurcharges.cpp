/*
 * Walks the store's default surcharge table once and hands each row's part Id to the caller's
 * visitor, under a scope guard for the table's controls.
 */
#include "business/StorageSurcharges.h"

namespace vardell {

namespace {

// Enables the table's controls again however the walk ends.
class TControlsDisabled {
public:
    explicit TControlsDisabled(IDACursor& ATable)
        : FTable(ATable) {
        FTable.DisableControls();
    }
    // A copy would enable the controls a second time.
    TControlsDisabled(const TControlsDisabled&) = delete;
    TControlsDisabled& operator=(const TControlsDisabled&) = delete;
    ~TControlsDisabled() { FTable.EnableControls(); }

private:
    IDACursor& FTable;
};

} // namespace

void TStorageDesignSurcharges::ForEachDefaultSurcharge(const std::function<void(int APartId)>& AVisit) const {
    IDACursor& table = FStorage.QuoteSurchargeTable();
    table.First();
    if (table.Eof()) {
        return;
    }
    // Made after the empty check, so a table without rows has its controls left alone.
    const TControlsDisabled disabled(table);
    for (; !table.Eof(); table.Next()) {
        AVisit(FStorage.QuoteSurchargeRow().GetPartMasterIdValue());
    }
}

} // namespace vardell
