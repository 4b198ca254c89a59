#include "core/ClassRegistry.h"

#include "core/Raise.h"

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
        RaiseDeveloperError("A class cannot be registered without a name.");
    }
    if (!AFactory) {
        RaiseDeveloperError("Class " + AClassName + " cannot be registered without a factory.");
    }
    FFactories.insert_or_assign(AClassName, std::move(AFactory));
}

void* TClassRegistryCore::CreateRaw(std::string_view AClassName) const {
    auto found = FFactories.find(AClassName);
    if (found == FFactories.end()) {
        RaiseException("Class " + std::string(AClassName) + " not found");
    }
    void* object = found->second();
    if (object == nullptr) {
        RaiseDeveloperError("The factory of class " + std::string(AClassName) + " returned no object.");
    }
    return object;
}

} // namespace vardell
