/*
 * Answers the design's catalogue look-ups from the table store. The object look-ups hand the store
 * and the Id to free functions that build the result. The treatment search walks the treatment
 * cursor itself, so it notes the row it starts on and keeps the table's controls disabled during
 * the walk.
 */
#include "business/StorageCatalogue.h"

#include "business/CatalogueRows.h"
#include "business/Glass.h"
#include "business/PartFinish.h"
#include "business/Series.h"

namespace vardell {

std::unique_ptr<TGlassProduct> TStorageDesignCatalogue::GetGlassProduct(int AId) const {
    // The vardell:: prefix is needed: the bare name would find this member, which hides the free
    // function.
    return vardell::GetGlassProduct(FStorage, AId);
}

std::unique_ptr<TGlassType> TStorageDesignCatalogue::GetGlassType(int AId) const {
    return vardell::GetGlassType(FStorage, AId);
}

std::unique_ptr<TGlassEdgeFinishType> TStorageDesignCatalogue::GetEdgeFinishType(int AId) const {
    return vardell::GetEdgeFinishType(FStorage, AId);
}

std::unique_ptr<TPartSeries> TStorageDesignCatalogue::GetSeries(int AId, ISeriesShower* AShower) const {
    if (std::unique_ptr<TPartSeries> series = vardell::GetSeries(FStorage, AShower, AId)) {
        return series;
    }
    return std::make_unique<TPartSeries>(AShower);
}

std::unique_ptr<TPartFinish> TStorageDesignCatalogue::GetPartFinish(int AId) const {
    return vardell::GetPartFinish(FStorage, AId);
}

std::optional<TGlassTreatmentEntry>
TStorageDesignCatalogue::FindGlassTreatment(const std::string& ADescription) const {
    IDACursor& table = FStorage.GlassTreatmentTable();
    IDAGlassTreatment& row = FStorage.GlassTreatmentRow();
    // Taken before the walk moves the cursor; at 0 there is no row to go back to.
    const int current = table.CurrentRowId();
    std::optional<TGlassTreatmentEntry> found;
    table.DisableControls();
    try {
        for (table.First(); !table.Eof(); table.Next()) {
            if (row.GetDescriptionValue() == ADescription) {
                // Copied out now, because the row object reads the row the cursor is on and the
                // cursor moves back below.
                found = TGlassTreatmentEntry{row.GetIdValue(), row.GetDescriptionValue()};
                break;
            }
        }
        if (current != 0) {
            table.LocateId(current);
        }
    } catch (...) {
        table.EnableControls();
        throw;
    }
    table.EnableControls();
    return found;
}

} // namespace vardell
