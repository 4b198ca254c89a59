#pragma once
// What the users of an account may do, as the account's stored security settings
// ("securitySettings" of the account) say. The stored text is read with the program's own
// settings model, so the back end and the program always read one document alike: an account
// with no settings stored, or with an empty document, has the model's defaults (every right
// granted), and an administrator passes every test whatever the settings say.

#include "core/UserSecuritySettings.h"

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;

namespace vardell {

// The areas whose view and edit rights the settings hold.
enum class TRightsArea { Customers, Cutouts, Finishes, Glass, Hardware, Series, SystemSettings };

class TAccountRights {
public:
    // The rights of a user of the account AAccountId, an administrator or not, under the stored
    // settings AStoredSettings: the JSON text of the account's "securitySettings" object (its
    // settings document under "clientXml"). A blank text, an object without a document and an
    // empty document give the defaults. A document that cannot be read raises EkwException.
    TAccountRights(int64_t AAccountId, bool AIsAdministrator, const std::string& AStoredSettings);

    bool CanView(TRightsArea AArea) const;
    bool CanEdit(TRightsArea AArea) const;

    // The settings as read and the user the tests are asked for, for the rights beyond the
    // areas' (the reports' and the export's): Settings().GetExportOptions()->UserCanExportDXF(User()).
    const IUserSecuritySettings& Settings() const noexcept { return *FSettings; }
    const std::shared_ptr<IUser>& User() const noexcept { return FUser; }

private:
    std::shared_ptr<IModuleSecurityOptions> Module(TRightsArea AArea) const;

    std::shared_ptr<TUserSecuritySettings> FSettings;
    std::shared_ptr<IUser> FUser;
};

// The rights of a user of the account AAccountId from the settings the account has stored in
// the database of the connection ADb. Raises EkwException when they cannot be read.
TAccountRights ReadAccountRights(sqlite3* ADb, int64_t AAccountId, bool AIsAdministrator);

} // namespace vardell
