#pragma once
// The per-user values of the program (window placement, the state of check buttons, last folders,
// grid layouts) and the keys under which they live:
//
//     application key   RegKeyBase of the configuration       ("Software\<name space>")
//     forms key         application key + "\Forms"            one key per form class
//     position key      forms key + "\<class>\FormPosition"   "WindowState", "Top", "Left", ...
//
// The helpers act on the program's one settings store, installed at start-up with
// SetSettingsStore. Every call is self-contained: it opens the key, reads, writes, tests or
// deletes one value and closes the key again. Main thread only.
//
// Reads: a missing value, or a value under a key that does not exist, gives the caller's
// default; a value of the other kind gives false, 0 or the empty text. Nothing is raised for
// either. Writes create the key when it is missing. Deleting a value that is not there (or from a
// key that is not there) changes nothing.
//
// Every helper raises EkwDeveloperException when no store is installed: the program would
// otherwise forget what the user set, or quietly answer defaults, without anyone noticing.

#include <cstdint>
#include <memory>
#include <string>

namespace vardell {

class ISettingsStore;
class TContainer;

// The root a key path is relative to. The user's own values are the only root the program uses;
// the helpers take it first all the same, so that calls name where the values live.
enum class TRegRootKey { CurrentUser };
inline constexpr TRegRootKey HKEY_CURRENT_USER = TRegRootKey::CurrentUser;

// Installs the process-wide store (nullptr removes it). The composition root installs the
// QSettings store; tests install a memory store.
void SetSettingsStore(std::shared_ptr<ISettingsStore> AStore);
// The installed store, or nullptr.
std::shared_ptr<ISettingsStore> SettingsStore();

bool RegReadBool(TRegRootKey ARoot, const std::string& AKey, const std::string& AName, bool ADefault);
std::int32_t RegReadInteger(TRegRootKey ARoot, const std::string& AKey, const std::string& AName,
                            std::int32_t ADefault);
std::string RegReadString(TRegRootKey ARoot, const std::string& AKey, const std::string& AName,
                          const std::string& ADefault);
void RegWriteBool(TRegRootKey ARoot, const std::string& AKey, const std::string& AName, bool AValue);
void RegWriteInteger(TRegRootKey ARoot, const std::string& AKey, const std::string& AName,
                     std::int32_t AValue);
void RegWriteString(TRegRootKey ARoot, const std::string& AKey, const std::string& AName,
                    const std::string& AValue);
void RegDeleteValue(TRegRootKey ARoot, const std::string& AKey, const std::string& AName);
bool RegValueExists(TRegRootKey ARoot, const std::string& AKey, const std::string& AName);

// The application key: the RegKeyBase of the configuration (IAppConfig), asked of the service
// container on every call, so it follows the configuration file once that has been read.
std::string GetAppRegistryKey();
// The application key + "\Forms".
std::string GetFormsRegistryKey();
// The forms key + "\" + the class name + "\FormPosition"; the class name as the program names
// its forms ("TfrmMain").
std::string GetFormPositionKey(const std::string& AClassName);

// The container GetAppRegistryKey asks; nullptr (the start) means the program-wide one.
// AContainer must outlive its use. For tests.
void SetRegistryContainer(TContainer* AContainer);

} // namespace vardell
