#pragma once
// Downloading a file (the setup program of a newer version) over the REST transport's HTTP client.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vardell {

class IProxySettings;

// Bytes received so far and the length the server announced (-1 when it announced none).
using TDownloadProgressEvent = std::function<void(std::int64_t AReceived, std::int64_t ATotal)>;

// Downloads AURL with GET into the file APath (created or truncated, mode 0600) through the REST
// transport's libcurl client: the user's proxy settings (AProxySettings may be nullptr) and TLS
// checks as for every REST request. Only https, or plain http to this computer: any other address
// raises EHttpInsecureAddress before any connection. Only status 200 counts: any other status
// raises the transport's EHttpException class for it; a transport failure raises as IHttpClient's
// verbs do, and a file that cannot be written raises EkwException. AProgress (may be empty) is
// called as data arrives; an exception it raises ends the download and reaches the caller. The
// body is written as it arrives, never held whole in memory.
void DownloadFile(const std::string& AURL, const std::string& APath,
                  std::shared_ptr<IProxySettings> AProxySettings, const TDownloadProgressEvent& AProgress);

} // namespace vardell
