#pragma once
// The users of the logged-in account.

#include "core/Container.h"
#include "entities/UserIntf.h"
#include "rest/DBEntity.h"

#include <string>

namespace vardell {

// A new user is an active administrator until the server says otherwise; every member is read
// back.
class TUser : public TDBEntity, public IUser, public IAPIRouted {
public:
    TUser() { Clear(); }

    TAPIRoute APIRoute() const override { return APIRouteOf<TUser>("users"); }

    int GetAccountId() const override { return FAccountId; }
    std::string GetFirstName() const { return FFirstName; }
    std::string GetSurname() const { return FSurname; }
    std::string GetEmail() const { return FEmail; }
    bool GetIsActive() const { return FIsActive; }
    bool GetIsAdministrator() const override { return FIsAdministrator; }
    bool GetIsInternal() const override { return FIsInternal; }
    bool GetIsTempPassword() const { return FIsTempPassword; }
    // "first surname", or the one of them that is set; nothing is trimmed.
    std::string GetDisplayName() const override;
    // The display name and e-mail address as "name <address>", both trimmed, or the address alone.
    std::string GetFormattedEmail() const;
    void SetAccountId(int AValue) { FAccountId = AValue; }
    void SetFirstName(const std::string& AValue) { FFirstName = AValue; }
    void SetSurname(const std::string& AValue) { FSurname = AValue; }
    void SetEmail(const std::string& AValue) { FEmail = AValue; }
    void SetIsActive(bool AValue) { FIsActive = AValue; }
    void SetIsAdministrator(bool AValue) { FIsAdministrator = AValue; }
    void SetIsInternal(bool AValue) { FIsInternal = AValue; }
    void SetIsTempPassword(bool AValue) { FIsTempPassword = AValue; }
    // Copies the key and every value of ASource; nothing for no source.
    void Assign(const TUser* ASource);

    // The values of a new user; the account stays.
    void Clear() override;

    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    int FAccountId = 0;
    std::string FEmail;
    std::string FFirstName;
    std::string FSurname;
    bool FIsAdministrator = true;
    bool FIsActive = true;
    bool FIsInternal = false;
    bool FIsTempPassword = false;
};

// Registers the user, transient.
void RegisterUserEntities(TContainer& AContainer);

} // namespace vardell
