/*
 * Answers whether a user of an account may view or edit an area of the program. ReadAccountRights
 * fetches the account's stored settings text and passes it to the constructor, which reads it into
 * the settings model and pairs that with a minimal user. CanView and CanEdit then pick the area's
 * options through Module and let them decide for that user.
 */
#include "server/AccountRights.h"

#include "server/BackendErrors.h"
#include "server/Sqlite.h"

#include "core/Json.h"

namespace vardell {

namespace {

// The session's user as the settings model asks of it: only its account and whether it is an
// administrator are known here.
class TRightsUser final : public IUser {
public:
    TRightsUser(int64_t AAccountId, bool AIsAdministrator)
        : FAccountId(AAccountId)
        , FIsAdministrator(AIsAdministrator) {}

    TVariant GetId() const override { return TVariant::Null(); }
    // Clear and SetId do nothing, so code that shares this user through User() cannot change whom
    // the rights are tested for.
    void Clear() override {}
    void SetId(const TVariant&) override {}
    int GetAccountId() const override { return static_cast<int>(FAccountId); }
    bool GetIsAdministrator() const override { return FIsAdministrator; }
    bool GetIsInternal() const override { return false; }
    std::string GetDisplayName() const override { return {}; }

private:
    int64_t FAccountId;
    bool FIsAdministrator;
};

} // namespace

TAccountRights::TAccountRights(int64_t AAccountId, bool AIsAdministrator, const std::string& AStoredSettings)
    : FSettings(std::make_shared<TUserSecuritySettings>())
    , FUser(std::make_shared<TRightsUser>(AAccountId, AIsAdministrator)) {
    // The account's own form: what the program reads of "securitySettings" in the account.
    TJsonSerialiser<TUserSecuritySettings>::DeserialiseObject(FSettings, AStoredSettings);
}

std::shared_ptr<IModuleSecurityOptions> TAccountRights::Module(TRightsArea AArea) const {
    switch (AArea) {
    case TRightsArea::Customers:
        return FSettings->GetCustomers();
    case TRightsArea::Cutouts:
        return FSettings->GetCutouts();
    case TRightsArea::Finishes:
        return FSettings->GetFinishes();
    case TRightsArea::Glass:
        return FSettings->GetGlass();
    case TRightsArea::Hardware:
        return FSettings->GetHardware();
    case TRightsArea::Series:
        return FSettings->GetSeries();
    case TRightsArea::SystemSettings:
        return FSettings->GetSystemSettings();
    }
    // Reached only by a value outside the enumeration, such as one cast from a number, since each
    // named area returns above.
    throw EkwDeveloperException("No rights area " + std::to_string(static_cast<int>(AArea)));
}

bool TAccountRights::CanView(TRightsArea AArea) const {
    return Module(AArea)->UserCanView(FUser);
}

bool TAccountRights::CanEdit(TRightsArea AArea) const {
    return Module(AArea)->UserCanEdit(FUser);
}

TAccountRights ReadAccountRights(sqlite3* ADb, int64_t AAccountId, bool AIsAdministrator) {
    TStatement select(ADb, R"(SELECT "SecuritySettings" FROM "Account" WHERE "Id" = ?)");
    select.BindInt(1, AAccountId);
    if (!select.Step())
        throw EBackendDatabaseError("There is no account " + std::to_string(AAccountId) + ".");
    // A NULL column is passed on as blank text and so gets the model's defaults, whereas a missing
    // account has already raised an error and gets no rights object.
    return {AAccountId, AIsAdministrator, select.IsNull(0) ? std::string() : select.Text(0)};
}

} // namespace vardell
