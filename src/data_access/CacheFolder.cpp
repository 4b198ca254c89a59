// The local cache folder and the briefcase files of whole tables kept in it.

#include "data_access/MemDataTable.h"
#include "data_access/udtmDACloudService.h"

#include "remoting/Briefcase.h"
#include "remoting/RemotingRaise.h"

#include "core/Raise.h"
#include "core/SystemUtils.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace vardell {

namespace {

// Works out where the per-user cache folder lives, keeps that folder private, and loads, saves and
// deletes one file per table in it. Loading and saving both turn the table's logical name into a
// path and check the folder before touching file content. The saved bytes come from the briefcase
// encoder and go to disk through a temporary file, and loading decodes them back into the table.
// Loading reports a failure as false so that the caller can fetch the table, while saving and
// deleting raise an exception.
constexpr const char* cCacheFolderName = "Vardell";
constexpr const char* rsErrorDeletingImageCache = "Error deleting image cache.\r";

// A lone "/" is kept, since stripping it would leave an empty path; "/data//" becomes "/data".
std::string WithoutTrailingSlashes(std::string APath) {
    while (APath.size() > 1 && APath.back() == '/')
        APath.pop_back();
    return APath;
}

// A relative or missing HOME is passed over for the password database entry, so the result is an
// absolute path or an exception.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    RaiseException("The home folder of the user cannot be found.");
}

std::string SystemErrorText(int AErrno) {
    return std::strerror(AErrno);
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone. Any failure to
// examine the path counts as absent.
bool PathExists(const std::string& APath) {
    struct stat info {};
    return ::lstat(APath.c_str(), &info) == 0;
}

// The cache folder must be the user's own and closed to others, since its files are read back
// as tables: one of the user's that others may enter or write to is closed (0700), one of
// another user is refused. False when AFolder does not exist.
bool SecureCacheFolder(const std::string& AFolder) {
    struct stat info {};
    if (::stat(AFolder.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT)
            return false;
        RaiseException("The cache folder '" + AFolder + "' cannot be examined: " + SystemErrorText(error));
    }
    if (!S_ISDIR(info.st_mode))
        RaiseException("The cache folder '" + AFolder + "' is not a folder.");
    if (info.st_uid != ::geteuid())
        RaiseException("The cache folder '" + AFolder +
                       "' belongs to another user; the cache is kept only in a folder of the user's own.");
    // The mask 077 picks the group and other bits: mode 0755 gives 055 and is closed, while 0700
    // gives 0 and is left as it is.
    if ((info.st_mode & 077) != 0 && ::chmod(AFolder.c_str(), 0700) != 0)
        RaiseException("The cache folder '" + AFolder +
                       "' is open to other users and cannot be closed: " + SystemErrorText(errno));
    return true;
}

// Owns one descriptor and closes it on every way out, including exceptions. Copying is deleted
// because two owners would close the same number twice.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int AFd)
        : FFd(AFd) {}
    ~TFileDescriptor() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const noexcept { return FFd; }
    // Hands the descriptor to the caller and leaves -1 behind, so the destructor does nothing
    // afterwards.
    int Release() noexcept { return std::exchange(FFd, -1); }

private:
    int FFd;
};

std::string ReadWholeFile(const std::string& APath) {
    TFileDescriptor file(::open(APath.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        RaiseException("The cache file cannot be opened: " + SystemErrorText(errno));
    std::string bytes;
    char buffer[65536];
    for (;;) {
        // A read may return fewer bytes than asked for, so only a count of 0 marks the end of the
        // file.
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            RaiseException("The cache file cannot be read: " + SystemErrorText(errno));
        }
        if (count == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(count));
    }
    return bytes;
}

// Writes ABytes under a fresh name beside APath and renames it over APath, so a reader
// never sees a half-written file.
void WriteFileReplacing(const std::string& AFolder, const std::string& APath, const std::string& ABytes) {
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        // The temporary file sits in the same folder as the target, because rename cannot move a
        // file across file systems.
        temporary = AFolder + "/.briefcase-" + NewGuidStr() + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        // Only a name that is already taken is worth another try with a new one; other errors end
        // the loop at once.
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        RaiseException("The cache file '" + APath + "' cannot be written: " + SystemErrorText(errno));
    TFileDescriptor file(fd);
    // The error number arrives as an argument, so it is captured before close and unlink can
    // change errno.
    auto fail = [&](const char* AStep, int AError) {
        ::close(file.Release());
        ::unlink(temporary.c_str());
        RaiseException("The cache file '" + APath + "' cannot be " + AStep + ": " + SystemErrorText(AError));
    };
    size_t written = 0;
    while (written < ABytes.size()) {
        const ssize_t count = ::write(file.Get(), ABytes.data() + written, ABytes.size() - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            fail("written", errno);
        }
        // A write may be partial: if 65536 of 100000 bytes are taken, the next round starts at
        // offset 65536 with 34464 left.
        written += static_cast<size_t>(count);
    }
    // The data is flushed before the rename, so the final name does not come to stand for content
    // that has not reached the disk.
    if (::fsync(file.Get()) != 0)
        fail("written", errno);
    // Closed by hand rather than by the destructor, because close can still report a write error
    // and the target must not be replaced then.
    if (::close(file.Release()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        RaiseException("The cache file '" + APath + "' cannot be written: " + SystemErrorText(error));
    }
    if (::rename(temporary.c_str(), APath.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        RaiseException("The cache file '" + APath + "' cannot be replaced: " + SystemErrorText(error));
    }
}

} // namespace

// XDG_DATA_HOME counts only when absolute: "/data/" gives "/data/Vardell". Otherwise a home of
// "/home/u" gives "/home/u/.local/share/Vardell". The folder is not created here.
std::string CacheFolder() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/')
        return WithoutTrailingSlashes(dataHome) + "/" + cCacheFolderName;
    return WithoutTrailingSlashes(HomeFolder()) + "/.local/share/" + cCacheFolderName;
}

std::string BriefcaseFileName(const std::string& ALogicalName) {
    // The name becomes one file name inside the cache folder, never a path elsewhere.
    if (ALogicalName.empty() || ALogicalName == "." || ALogicalName == ".." ||
        ALogicalName.find('/') != std::string::npos || ALogicalName.find('\0') != std::string::npos)
        RaiseException("'" + ALogicalName + "' cannot name a cache file.");
    return CacheFolder() + "/" + ALogicalName + cBriefcaseExtension;
}

bool TdtmDACloudService::LoadBriefcaseTable(TMemDataTable& ATable) {
    std::string path;
    try {
        path = BriefcaseFileName(ATable.LogicalName());
        // The file is looked for first, so a missing file ends the load without the folder's
        // permissions being examined or changed.
        if (!PathExists(path) || !SecureCacheFolder(CacheFolder()))
            return false;
    } catch (...) {
        // Nothing is read from a folder that is not the user's alone; the table is fetched.
        return false;
    }
    // Separate from the block above because a failure here deletes the file, whereas a rejected
    // name or folder leaves everything in place.
    try {
        TDATableData data = DecodeBriefcase(ReadWholeFile(path));
        if (!SameDAName(data.TableName, ATable.LogicalName()))
            RaiseRemotingFormatError("The cache file holds the table '" + data.TableName + "'.");
        ATable.LoadFromData(data);
        return true;
    } catch (...) {
        // A damaged or outdated file is dropped; the table is fetched from the server instead.
        ::unlink(path.c_str());
        return false;
    }
}

// Returns false without writing when the table is not active; the folder has been prepared and
// checked by then. Failures reach the caller as exceptions.
bool TdtmDACloudService::SaveBriefcaseTable(TMemDataTable& ATable) {
    const std::string path = BriefcaseFileName(ATable.LogicalName());
    const std::string folder = CacheFolder();
    if (!PathExists(path))
        ForcePrivateFolders(folder, "The cache folder");
    SecureCacheFolder(folder);
    if (!ATable.Active())
        return false;
    TDATableData data = ATable.ToData();
    // Loading compares this stored name with the table's logical name and drops the file when they
    // differ.
    data.TableName = ATable.LogicalName();
    WriteFileReplacing(folder, path, EncodeBriefcase(data));
    return true;
}

// Returns true when a file was removed and false when there was none to remove.
bool TdtmDACloudService::DeleteBriefcaseTable(const std::string& ALogicalName) {
    try {
        const std::string path = BriefcaseFileName(ALogicalName);
        if (::unlink(path.c_str()) == 0)
            return true;
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return false;
        RaiseException(SystemErrorText(error));
    } catch (const std::exception&) {
        RaiseException(rsErrorDeletingImageCache);
    }
}

} // namespace vardell
