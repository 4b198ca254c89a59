#include "core/ClassRegistry.h"

#include "core/Exceptions.h"

#include <utility>

namespace vardell {

bool TClassRegistryCore::Contains(std::string_view AClassName) const {
    return FFactories.find(AClassName) != FFactories.end();
}

std::vector<std::string> TClassRegistryCore::Names() const {
    std::vector<std::string> names;
    names.reserve(FFactories.size());
    for (const auto& entry : FFactories) {
        names.push_back(entry.first);
    }
    return names;
}

void TClassRegistryCore::RegisterRaw(const std::string& AClassName, TRawFactory AFactory) {
    if (AClassName.empty()) {
        throw EkwDeveloperException("A class cannot be registered without a name.");
    }
    if (!AFactory) {
        throw EkwDeveloperException("Class " + AClassName + " cannot be registered without a factory.");
    }
    FFactories.insert_or_assign(AClassName, std::move(AFactory));
}

void* TClassRegistryCore::CreateRaw(std::string_view AClassName) const {
    auto found = FFactories.find(AClassName);
    if (found == FFactories.end()) {
        throw EkwException("Class " + std::string(AClassName) + " not found");
    }
    void* object = found->second();
    if (object == nullptr) {
        throw EkwDeveloperException("The factory of class " + std::string(AClassName) +
                                    " returned no object.");
    }
    return object;
}

} // namespace vardell
