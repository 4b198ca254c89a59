#include "core/Registry.h"

#include "configuration/AppConfigIntf.h"
#include "core/Container.h"
#include "core/Raise.h"
#include "core/SettingsStoreIntf.h"

#include <mutex>
#include <utility>

namespace vardell {

namespace {

struct TRegistryState {
    std::mutex Lock;
    std::shared_ptr<ISettingsStore> Store;
    TContainer* Container = nullptr; // set by tests; nullptr means the program-wide container
};

TRegistryState& State() {
    static TRegistryState state;
    return state;
}

// The installed store, held for the length of one call so that a store replaced meanwhile
// stays alive until the call is done.
std::shared_ptr<ISettingsStore> RequireStore() {
    std::shared_ptr<ISettingsStore> store = SettingsStore();
    if (!store)
        RaiseDeveloperError(
            "No settings store is installed: the per-user values can be neither read nor written.");
    return store;
}

} // namespace

void SetSettingsStore(std::shared_ptr<ISettingsStore> AStore) {
    TRegistryState& state = State();
    std::lock_guard lock(state.Lock);
    state.Store = std::move(AStore);
}

std::shared_ptr<ISettingsStore> SettingsStore() {
    TRegistryState& state = State();
    std::lock_guard lock(state.Lock);
    return state.Store;
}

bool RegReadBool(TRegRootKey, const std::string& AKey, const std::string& AName, bool ADefault) {
    return RequireStore()->ReadBool(AKey, AName, ADefault);
}

std::int32_t RegReadInteger(TRegRootKey, const std::string& AKey, const std::string& AName,
                            std::int32_t ADefault) {
    return RequireStore()->ReadInteger(AKey, AName, ADefault);
}

std::string RegReadString(TRegRootKey, const std::string& AKey, const std::string& AName,
                          const std::string& ADefault) {
    return RequireStore()->ReadString(AKey, AName, ADefault);
}

void RegWriteBool(TRegRootKey, const std::string& AKey, const std::string& AName, bool AValue) {
    RequireStore()->WriteBool(AKey, AName, AValue);
}

void RegWriteInteger(TRegRootKey, const std::string& AKey, const std::string& AName, std::int32_t AValue) {
    RequireStore()->WriteInteger(AKey, AName, AValue);
}

void RegWriteString(TRegRootKey, const std::string& AKey, const std::string& AName,
                    const std::string& AValue) {
    RequireStore()->WriteString(AKey, AName, AValue);
}

void RegDeleteValue(TRegRootKey, const std::string& AKey, const std::string& AName) {
    RequireStore()->DeleteValue(AKey, AName);
}

bool RegValueExists(TRegRootKey, const std::string& AKey, const std::string& AName) {
    return RequireStore()->ValueExists(AKey, AName);
}

std::string GetAppRegistryKey() {
    TContainer* container = nullptr;
    {
        TRegistryState& state = State();
        std::lock_guard lock(state.Lock);
        container = state.Container;
    }
    TContainer& source = container != nullptr ? *container : GlobalContainer();
    return source.Resolve<IAppConfig>()->RegKeyBase();
}

std::string GetFormsRegistryKey() {
    return GetAppRegistryKey() + "\\Forms";
}

std::string GetFormPositionKey(const std::string& AClassName) {
    return GetFormsRegistryKey() + "\\" + AClassName + "\\FormPosition";
}

void SetRegistryContainer(TContainer* AContainer) {
    TRegistryState& state = State();
    std::lock_guard lock(state.Lock);
    state.Container = AContainer;
}

} // namespace vardell
