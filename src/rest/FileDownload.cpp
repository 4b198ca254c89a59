/*
 * Streams the body of a GET request into a local file. DownloadFile checks the address, creates
 * the client, opens and empties the file, and then lets the client hand over each piece of a 200
 * answer as it arrives. Problems with the file surface as EkwException from TDownloadFile, also
 * out of the middle of a transfer. The status is judged last, once the file is closed.
 */
#include "rest/FileDownload.h"

#include "core/BearerTarget.h"
#include "core/Exceptions.h"
#include "core/HttpErrors.h"
#include "core/Logging.h"
#include "rest/HttpClient.h"
#include "rest/HttpClientIntf.h"
#include "rest/ProxySettingsIntf.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardell {

namespace {

std::string SystemError(int AError) {
    return std::strerror(AError);
}

// The download's file, open for writing; closed when the object goes.
class TDownloadFile {
public:
    explicit TDownloadFile(const std::string& APath)
        : FPath(APath) {
        // Not through a symbolic link planted in a shared folder; truncated only once it is
        // known to be a plain file.
        FHandle = ::open(APath.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (FHandle < 0)
            Fail("could not be created", errno);
        struct stat status {};
        if (::fstat(FHandle, &status) != 0)
            Fail("could not be examined", errno);
        if (!S_ISREG(status.st_mode))
            Fail("is not a plain file", 0);
        // The mode given to open counts only for a file it creates; fchmod gives an existing file
        // the same 0600 before any data goes in.
        if (::fchmod(FHandle, S_IRUSR | S_IWUSR) != 0 || ::ftruncate(FHandle, 0) != 0)
            Fail("could not be emptied", errno);
    }
    ~TDownloadFile() {
        if (FHandle >= 0)
            ::close(FHandle);
    }
    TDownloadFile(const TDownloadFile&) = delete;
    TDownloadFile& operator=(const TDownloadFile&) = delete;

    void Write(std::string_view AData) {
        while (!AData.empty()) {
            const ssize_t written = ::write(FHandle, AData.data(), AData.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                Fail("could not be written", errno);
            }
            // One write may take only part of the data: if 4 of 10 bytes are written, the loop
            // goes on with the other 6.
            AData.remove_prefix(static_cast<size_t>(written));
        }
    }

    void Close() {
        const int handle = FHandle;
        // Given up before closing, so that the destructor does not close the same handle again
        // when Fail throws.
        FHandle = -1;
        if (::close(handle) != 0)
            Fail("could not be written", errno);
    }

private:
    [[noreturn]] void Fail(const char* AWhat, int AError) {
        std::string message = "The file '" + FPath + "' " + AWhat;
        if (AError != 0)
            message += ": " + SystemError(AError);
        throw EkwException(message + ".");
    }

    std::string FPath;
    int FHandle = -1;
};

} // namespace

void DownloadFile(const std::string& AURL, const std::string& APath,
                  std::shared_ptr<IProxySettings> AProxySettings, const TDownloadProgressEvent& AProgress) {
    TLogMethod trace("DownloadFile('" + AURL + "')");
    // Comes before the file is opened, so a refused address leaves an existing file at APath
    // untouched.
    if (!BearerTokenMayGoTo(AURL))
        throw EHttpInsecureAddress(
            "A file is downloaded only over https, or over plain http from this computer: "
            "the address '" +
            AURL + "' is refused.");
    TQvHttpClient client(std::move(AProxySettings));
    TDownloadFile file(APath);
    const THttpResponse response =
        client.GetInto(AURL, [&](std::string_view AData, std::int64_t AReceived, std::int64_t ATotal) {
            // The client calls this for a 200 answer only; another status's body goes to
            // response.Content and not into the file.
            file.Write(AData);
            if (AProgress)
                AProgress(AReceived, ATotal);
        });
    // Closed explicitly because an error may show up only on closing, and the destructor would
    // ignore it.
    file.Close();
    Log().Value("Status Code", response.StatusCode);
    if (response.StatusCode != 200)
        RaiseHttpStatus(response.StatusCode, response.StatusText, response.Content);
}

} // namespace vardell
