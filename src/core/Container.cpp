#include "core/Container.h"

#include "core/Raise.h"
#include "core/SystemUtils.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vardell {

namespace {

struct TResolving {
    const void* Container;
    std::type_index Intf;
};

// The interfaces this thread is resolving right now, innermost last; used to report a
// registration whose factory needs its own interface instead of recursing without end.
thread_local std::vector<TResolving> tlResolving;

class TResolvingGuard {
public:
    TResolvingGuard(const void* container, std::type_index AIntf) {
        tlResolving.push_back({container, AIntf});
    }
    ~TResolvingGuard() { tlResolving.pop_back(); }
    TResolvingGuard(const TResolvingGuard&) = delete;
    TResolvingGuard& operator=(const TResolvingGuard&) = delete;
};

} // namespace

struct TContainer::TImpl {
    struct TRegistration {
        TErasedFactory Factory;
        TLifetime Lifetime = TLifetime::Transient;
        std::type_index Intf;
        std::shared_ptr<void> Instance; // the singleton, once created
    };

    std::unordered_map<std::type_index, TRegistration> Registrations;
    std::atomic<bool> Built = false;
    // Guards the creation of singletons. Recursive, because a singleton's factory may
    // resolve other singletons on the same thread.
    std::recursive_mutex SingletonMutex;
};

TContainer::TContainer()
    : FImpl(std::make_unique<TImpl>()) {}

TContainer::~TContainer() = default;

void TContainer::RegisterErased(const std::type_info& AIntf, TErasedFactory AFactory, TLifetime ALifetime) {
    if (FImpl->Built) {
        RaiseDeveloperError("Cannot register " + TypeDisplayName(AIntf.name()) +
                            ": the container has already been built.");
    }
    if (!AFactory) {
        RaiseDeveloperError("Cannot register " + TypeDisplayName(AIntf.name()) + " without a factory.");
    }
    std::type_index key(AIntf);
    FImpl->Registrations.insert_or_assign(key,
                                          TImpl::TRegistration{std::move(AFactory), ALifetime, key, nullptr});
}

void TContainer::Build() {
    FImpl->Built = true;
}

bool TContainer::IsBuilt() const {
    return FImpl->Built;
}

bool TContainer::IsRegisteredErased(const std::type_info& AIntf) const {
    return FImpl->Registrations.contains(std::type_index(AIntf));
}

std::shared_ptr<void> TContainer::ResolveErased(const std::type_info& AIntf) {
    if (!FImpl->Built) {
        RaiseDeveloperError("Cannot resolve " + TypeDisplayName(AIntf.name()) +
                            ": the container has not been built yet.");
    }
    // Registration is closed once built, so the map is only read from here on and needs no lock.
    auto found = FImpl->Registrations.find(std::type_index(AIntf));
    if (found == FImpl->Registrations.end()) {
        RaiseDeveloperError("No implementation is registered for " + TypeDisplayName(AIntf.name()) + ".");
    }
    TImpl::TRegistration& registration = found->second;

    auto create = [&]() {
        const void* self = FImpl.get();
        auto first = std::find_if(tlResolving.begin(), tlResolving.end(), [&](const TResolving& r) {
            return r.Container == self && r.Intf == registration.Intf;
        });
        if (first != tlResolving.end()) {
            std::string chain;
            for (auto it = first; it != tlResolving.end(); ++it) {
                if (it->Container == self) {
                    chain += TypeDisplayName(it->Intf.name()) + " -> ";
                }
            }
            RaiseDeveloperError("Cyclic dependency resolving " + TypeDisplayName(AIntf.name()) + ": " +
                                chain + TypeDisplayName(AIntf.name()));
        }
        TResolvingGuard guard(self, registration.Intf);
        std::shared_ptr<void> instance = registration.Factory();
        if (!instance) {
            RaiseDeveloperError("The factory registered for " + TypeDisplayName(AIntf.name()) +
                                " returned no object.");
        }
        return instance;
    };

    if (registration.Lifetime == TLifetime::Transient) {
        return create();
    }
    std::lock_guard lock(FImpl->SingletonMutex);
    if (!registration.Instance) {
        registration.Instance = create();
    }
    return registration.Instance;
}

TContainer& GlobalContainer() {
    static TContainer container;
    return container;
}

} // namespace vardell
