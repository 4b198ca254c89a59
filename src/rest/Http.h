#pragma once
// The REST transport over an IHttpClient: escapes the address, traces each call in the log
// (secrets masked) and turns every failure into an exception of the EHttpException family.

#include "rest/HttpClientIntf.h"
#include "rest/HttpIntf.h"

#include <memory>
#include <string>

namespace vardell {

// AURL with every space replaced by "%20", every double quote by "%22" and every apostrophe by
// "%27"; nothing else changes (a "%" sequence already there stays as it is).
std::string EscapeUrl(const std::string& AURL);

class THttp : public IHttp {
public:
    explicit THttp(std::shared_ptr<IHttpClient> AHttpClient);

    std::string GetHeaderValue(const std::string& AName) const override;
    const std::string& TransferredData() const override { return FTransferredData; }
    void Delete(const std::string& AURL) override;
    void Get(const std::string& AURL) override;
    void Post(const std::string& AURL) override;
    void Put(const std::string& AURL) override;
    void SetHeaderValue(const std::string& AName, const std::string& AValue) override;
    void SetPostData(const std::string& AValue) override;

private:
    void Send(const char* AVerb, THttpResponse (IHttpClient::*ASend)(const std::string&),
              const std::string& AURL);
    void HandleResponses(const THttpResponse& AResponse);

    std::shared_ptr<IHttpClient> FHttpClient;
    std::string FTransferredData;
};

} // namespace vardell
