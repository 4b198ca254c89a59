#pragma once
// The design's catalogue look-ups over the table store: every answer is a new object built from
// the store's catalogue rows (business/CatalogueRows.h), which moves the current row of the
// tables it reads.

#include "business/DesignServices.h"
#include "data_access/StorageIntf.h"

#include <memory>
#include <optional>
#include <string>

namespace vardell {

class TStorageDesignCatalogue : public IDesignCatalogue {
public:
    // The store is not owned and must outlive the catalogue.
    explicit TStorageDesignCatalogue(IDAStorageCatalogue& AStorage) noexcept
        : FStorage(AStorage) {}

    std::unique_ptr<TGlassProduct> GetGlassProduct(int AId) const override;
    std::unique_ptr<TGlassType> GetGlassType(int AId) const override;
    std::unique_ptr<TGlassEdgeFinishType> GetEdgeFinishType(int AId) const override;
    // An empty series (Id -1) for AShower when the series table has no row with that Id.
    std::unique_ptr<TPartSeries> GetSeries(int AId, ISeriesShower* AShower) const override;
    std::unique_ptr<TPartFinish> GetPartFinish(int AId) const override;
    // The first treatment, through the treatment table's filter, with exactly that description;
    // the table is back on the row it was on.
    std::optional<TGlassTreatmentEntry> FindGlassTreatment(const std::string& ADescription) const override;

private:
    IDAStorageCatalogue& FStorage;
};

} // namespace vardell
