#pragma once
// The HTTP client under the REST transport: one connection handle with its request headers and
// its request body, sending one request per verb.

#include "core/Errors.h"

#include <string>

namespace vardell {

// What the transport reads of an answer.
struct THttpResponse {
    int StatusCode = 0;
    // The reason phrase of the answer's status line as the server sent it ("" when it sent none).
    std::string StatusText;
    // The body, decompressed when it came gzip- or deflate-encoded.
    std::string Content;
};

// A request that would send a bearer token over plain http to another computer, refused before
// anything is sent; its message names the address.
class EHttpInsecureAddress : public EHttpException {
public:
    using EHttpException::EHttpException;
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // The value of the named request header (names compared without regard to case); "" when
    // it is not set.
    virtual std::string GetHeaderValue(const std::string& AName) const = 0;

    // The four verbs send one request to AURL and give its answer, whatever its status. A
    // failure to get an answer raises EHttp12002ConnectionTimedOut (connect time-out or a
    // stalled transfer), EHttp12007HostNotFound, EHttp12029ConnectionCouldNotBeEstablished
    // (refused or unreachable) or EHttpUnknownError with the HTTP library's text; a bearer
    // token that may not go to AURL raises EHttpInsecureAddress.
    virtual THttpResponse Delete(const std::string& AURL) = 0;
    virtual THttpResponse Get(const std::string& AURL) = 0;
    // Post and Put send the body set by SetPostData.
    virtual THttpResponse Post(const std::string& AURL) = 0;
    virtual THttpResponse Put(const std::string& AURL) = 0;

    // Sets a request header; an empty value removes it. Headers stay set for the following
    // requests, except "Authorization", which goes with the next request only.
    virtual void SetHeaderValue(const std::string& AName, const std::string& AValue) = 0;
    // The body of the following POST and PUT requests, sent as it is (UTF-8 text).
    virtual void SetPostData(const std::string& AValue) = 0;
};

} // namespace vardell
