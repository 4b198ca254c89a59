#pragma once
// The header of a part catalogue the account may use, with its settings.

#include "entities/DBEntityIntf.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class IPartCatalogueSettings {
public:
    virtual ~IPartCatalogueSettings() = default;

    // The text placed between a part's item code and its finish code.
    virtual std::string GetItemCodeSeparator() const = 0;
    virtual void SetItemCodeSeparator(const std::string& AValue) = 0;
};

class IPartCatalogue : public virtual IDBEntity {
public:
    virtual std::string GetDescription() const = 0;
    virtual std::shared_ptr<IPartCatalogueSettings> GetSettings() const = 0;
};

using TPartCatalogueList = std::vector<std::shared_ptr<IPartCatalogue>>;

} // namespace vardell
