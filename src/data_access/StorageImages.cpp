// The table store's image tables: their local cache and their background loaders.

#include "data_access/Storage.h"

namespace vardell {

struct TDAStorage::TImageLoading {};

void TDAStorage::LoadBriefcaseTables() {}

void TDAStorage::LoadBackgroundTables() {}

bool TDAStorage::FinishedLoadingBackgroundTables() const {
    return FImagePicture && FImageDrawing && FImageTechnical;
}

void TDAStorage::ReloadBriefcaseImageTables() {}

void TDAStorage::StopImageLoaders() noexcept {}

} // namespace vardell
