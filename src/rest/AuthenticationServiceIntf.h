#pragma once
// The one login of the process: it holds the session's access token for every other service
// and builds the web portal's sign-on address.

#include "core/Exceptions.h"

#include <cstdint>
#include <string>

namespace vardell {

// The user whose name and password the server accepted in VerifyCredentials.
struct TVerifiedUser {
    int64_t UserId = 0;
    bool IsAdministrator = false;
};

class IAuthenticationService {
public:
    virtual ~IAuthenticationService() = default;

    // The access token of the last login; raises EAuthServiceException "You are not logged
    // in." before any.
    virtual std::string GetAccessToken() = 0;
    // The portal's sign-on address that opens ATargetURL already logged in, with the tenant and
    // both tokens of the login; raises like GetAccessToken before any login. Sends nothing.
    virtual std::string GetRedirectURL(const std::string& ATargetURL) = 0;
    // The login by user name (or e-mail address) and password, both sent trimmed. A blank
    // name or password raises EAuthServiceException and sends nothing. For both logins the
    // server's refusal after too many failed logins (HTTP 429) raises EAuthServiceException
    // with a message that says so; every other failure is the transport's.
    virtual void Authenticate(const std::string& AUserName, const std::string& APassword) = 0;
    // The login by a one-use pre-authorisation token, sent as the bearer.
    virtual void Authenticate(const std::string& APreAuthToken, bool AOpenTemplateAccount) = 0;
    // Takes AValue as the session's access token without asking the server; an empty value
    // changes nothing.
    virtual void SetAccessToken(const std::string& AValue) = 0;
    // Asks the server whether AUserName (or an e-mail address) and APassword, both sent
    // trimmed, are those of a user of the session's own account, with the session's token as
    // the bearer; the session and its token stay as they were, and no other is made. A blank
    // name or password raises EAuthServiceException and sends nothing; raises like
    // GetAccessToken before any login; a refusal raises as the password login's does (a failed
    // login, too many failed logins).
    virtual TVerifiedUser VerifyCredentials(const std::string& AUserName, const std::string& APassword) = 0;
    TVerifiedUser VerifyCredentials(const std::string& AUserName, const char* APassword) = delete;

    // A password given as a character literal would otherwise pick the token login (a pointer
    // converts to bool before it converts to a string).
    void Authenticate(const std::string& AUserName, const char* APassword) = delete;
};

} // namespace vardell
