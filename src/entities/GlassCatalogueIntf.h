#pragma once
// The header of a glass catalogue the account may use, with its settings.

#include "entities/DBEntityIntf.h"
#include "models/GlassCatalogueSettingsIntf.h"

#include <memory>
#include <vector>

namespace vardell {

class IGlassCatalogue : public virtual IDBEntity {
public:
    // The catalogue's settings, held for its lifetime.
    virtual std::shared_ptr<IGlassCatalogueSettings> GetSettings() const = 0;
};

using TGlassCatalogueList = std::vector<std::shared_ptr<IGlassCatalogue>>;

} // namespace vardell
