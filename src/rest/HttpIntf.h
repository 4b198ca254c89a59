#pragma once
// The REST transport that every REST service talks to.

#include <string>

namespace vardell {

// Every failure of a verb raises exactly one exception of the EHttpException family: a
// transport failure by its class, an answer with any status but 200 by RaiseHttpStatus
// (core/HttpErrors.h). Only a 200 answer is success; its body is then TransferredData.
class IHttp {
public:
    virtual ~IHttp() = default;

    // The value of the named request header as set on the client.
    virtual std::string GetHeaderValue(const std::string& AName) const = 0;
    // The body of the last answer with status 200 ("" before the first); a failed request
    // leaves it as it was.
    virtual const std::string& TransferredData() const = 0;
    virtual void Delete(const std::string& AURL) = 0;
    virtual void Get(const std::string& AURL) = 0;
    // Post and Put send the body set by SetPostData.
    virtual void Post(const std::string& AURL) = 0;
    virtual void Put(const std::string& AURL) = 0;
    // Sets a request header. Headers stay set for the following requests, except
    // "Authorization", which goes with the next request only: a request made without setting
    // it sends none.
    virtual void SetHeaderValue(const std::string& AName, const std::string& AValue) = 0;
    // The body (JSON text, UTF-8) of the following POST and PUT requests.
    virtual void SetPostData(const std::string& AValue) = 0;
};

} // namespace vardell
