/*
 * Carries out REST calls through an IHttpClient and reduces each outcome to a stored body or an
 * exception. A caller sets headers and post data first, then calls a verb, then reads
 * TransferredData. The four verbs share Send, which makes the request and passes the answer to
 * HandleResponses. With TQvHttpClient the Authorization header serves one request only, so it has
 * to be set again before the next.
 */
#include "rest/Http.h"

#include "core/Errors.h"
#include "core/Helpers.h"
#include "core/HttpErrors.h"
#include "core/Logging.h"

#include <utility>

namespace vardell {

namespace {

constexpr const char* cClassName = "THttp";

} // namespace

// Since "%" is not escaped, a second pass changes nothing: "a b" becomes "a%20b" and stays so.
std::string EscapeUrl(const std::string& AURL) {
    std::string escaped;
    escaped.reserve(AURL.size());
    for (const char c : AURL) {
        switch (c) {
        case ' ':
            escaped += "%20";
            break;
        case '"':
            escaped += "%22";
            break;
        case '\'':
            escaped += "%27";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

THttp::THttp(std::shared_ptr<IHttpClient> AHttpClient)
    : FHttpClient(std::move(AHttpClient)) {
    if (!FHttpClient)
        throw EkwDeveloperException("The REST transport needs an HTTP client.");
}

std::string THttp::GetHeaderValue(const std::string& AName) const {
    return FHttpClient->GetHeaderValue(AName);
}

void THttp::SetHeaderValue(const std::string& AName, const std::string& AValue) {
    std::string logged = AValue;
    // Only the logged copy is masked, whatever the case of the header's name; the client gets the
    // real value. The word "Bearer " is kept in the log to show the kind of credentials.
    if (LowerCase(AName) == "authorization")
        logged = AValue.starts_with("Bearer ") ? "Bearer " + std::string(cLogMask) : std::string(cLogMask);
    Log().Value("Set Header: " + AName, logged);
    FHttpClient->SetHeaderValue(AName, AValue);
}

void THttp::SetPostData(const std::string& AValue) {
    // Request bodies (a login's password among them) are never logged.
    FHttpClient->SetPostData(AValue);
}

void THttp::Delete(const std::string& AURL) {
    Send("Delete", &IHttpClient::Delete, AURL);
}

void THttp::Get(const std::string& AURL) {
    Send("Get", &IHttpClient::Get, AURL);
}

void THttp::Post(const std::string& AURL) {
    Send("Post", &IHttpClient::Post, AURL);
}

void THttp::Put(const std::string& AURL) {
    Send("Put", &IHttpClient::Put, AURL);
}

// ASend picks the client's verb, and AVerb is only its name for the trace, which shows the address
// before escaping.
void THttp::Send(const char* AVerb, THttpResponse (IHttpClient::*ASend)(const std::string&),
                 const std::string& AURL) {
    TLogMethod trace(std::string(cClassName) + "." + AVerb + "('" + AURL + "')");
    THttpResponse response;
    try {
        response = (*FHttpClient.*ASend)(EscapeUrl(AURL));
    } catch (const EHttpException&) {
        // Passed on as it is, so that callers can still tell a timeout from an unknown host; the
        // handlers below turn anything else into EHttpUnknownError.
        throw;
    } catch (const std::exception& e) {
        throw EHttpUnknownError(e.what());
    } catch (...) {
        throw EHttpUnknownError("The request failed.");
    }
    // Outside the try block, so an exception raised for the status is not caught and converted
    // above.
    HandleResponses(response);
}

void THttp::HandleResponses(const THttpResponse& AResponse) {
    TLogMethod trace(std::string(cClassName) + ".HandleResponses");
    // Every text is masked before it is written (MaskSecrets): tokens and reset codes in the
    // answer never reach the log.
    Log().Value("Status Code", AResponse.StatusCode);
    Log().Value("Status Text", AResponse.StatusText);
    Log().Value("Content", AResponse.Content);
    // Only 200 counts as success, not 201 or 204. For other statuses FTransferredData is not
    // touched and keeps the body of the last successful call.
    if (AResponse.StatusCode == 200) {
        FTransferredData = AResponse.Content;
        return;
    }
    RaiseHttpStatus(AResponse.StatusCode, AResponse.StatusText, AResponse.Content);
}

} // namespace vardell
