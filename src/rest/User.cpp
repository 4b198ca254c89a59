/*
 * Composes a user's display texts, copies and resets its values, and maps them to JSON names.
 * Clear also runs from the constructor, so its values are what a fresh user holds until setters,
 * Assign or JSON change them. Assign, Clear and DeclareJsonProperties each list fields by hand and
 * have to be looked at together when one is added.
 */
#include "rest/User.h"

#include "core/Helpers.h"

namespace vardell {

std::string TUser::GetDisplayName() const {
    if (!FFirstName.empty() && !FSurname.empty()) {
        return FFirstName + " " + FSurname;
    }
    // With "Ann" and "Lee" the result above is "Ann Lee"; with one of them missing no stray space
    // appears, and with both empty the result is empty.
    return FFirstName.empty() ? FSurname : FFirstName;
}

std::string TUser::GetFormattedEmail() const {
    return FormatNameAndAddress(GetDisplayName(), FEmail);
}

void TUser::Assign(const TUser* ASource) {
    if (ASource == nullptr) {
        return;
    }
    // A field missing from this list would keep the target's old value after a copy.
    FId = ASource->FId;
    FAccountId = ASource->FAccountId;
    FFirstName = ASource->FFirstName;
    FSurname = ASource->FSurname;
    FIsAdministrator = ASource->FIsAdministrator;
    FIsActive = ASource->FIsActive;
    FIsInternal = ASource->FIsInternal;
    FIsTempPassword = ASource->FIsTempPassword;
    FEmail = ASource->FEmail;
}

void TUser::Clear() {
    TDBEntity::Clear();
    FEmail.clear();
    FFirstName.clear();
    FSurname.clear();
    FIsAdministrator = true;
    FIsActive = true;
    FIsInternal = false;
    FIsTempPassword = false;
}

void TUser::DeclareJsonProperties(TJsonProperties& AProps) {
    TDBEntity::DeclareJsonProperties(AProps);
    AProps.Add("accountId", this, &TUser::FAccountId, &TUser::FAccountId);
    AProps.Add("email", this, &TUser::FEmail, &TUser::FEmail);
    AProps.Add("firstName", this, &TUser::FFirstName, &TUser::FFirstName);
    AProps.Add("surname", this, &TUser::FSurname, &TUser::FSurname);
    AProps.Add("isAdministrator", this, &TUser::FIsAdministrator, &TUser::FIsAdministrator);
    AProps.Add("isActive", this, &TUser::FIsActive, &TUser::FIsActive);
    AProps.Add("isInternal", this, &TUser::FIsInternal, &TUser::FIsInternal);
    AProps.Add("isTempPassword", this, &TUser::FIsTempPassword, &TUser::FIsTempPassword);
}

void RegisterUserEntities(TContainer& AContainer) {
    AContainer.Register<IUser, TUser>(TLifetime::Transient);
}

} // namespace vardell
