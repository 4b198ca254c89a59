#include "server/SeenMessages.h"

#include "server/BackendErrors.h"

#include "remoting/BinaryStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <system_error>

namespace vardell {

namespace {

constexpr std::string_view cJournalMarker = "VDSEEN";
constexpr uint16_t cJournalVersion = 1;
constexpr size_t cHeadSize = 8; // the marker and the version
// A record's bytes besides its nonce: the nonce's length and the sending time.
constexpr size_t cRecordFrame = 1 + 8;
// The journal is written anew once it holds more than twice the messages held, and at least
// this many records.
constexpr size_t cCompactRecords = 65536;

[[noreturn]] void RaiseJournalError(const std::string& AWhat, const std::string& AFile) {
    throw EBackendDatabaseError(AWhat + " '" + AFile + "': " + std::system_category().message(errno));
}

std::string JournalHead() {
    TBinWriter writer;
    writer.WriteRaw(cJournalMarker);
    writer.WriteU16(cJournalVersion);
    return writer.TakeBytes();
}

void WriteRecord(TBinWriter& AWriter, std::string_view ANonce, int64_t ASentAtMs) {
    AWriter.WriteU8(static_cast<uint8_t>(ANonce.size()));
    AWriter.WriteRaw(ANonce);
    AWriter.WriteI64(ASentAtMs);
}

// Writes all of ABytes at the end of AFd; false on a failure (errno tells which).
bool WriteAll(int AFd, std::string_view ABytes) {
    while (!ABytes.empty()) {
        const ssize_t written = ::write(AFd, ABytes.data(), ABytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        ABytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

int OpenJournal(const std::string& AFile, int AFlags) {
    for (;;) {
        const int fd = ::open(AFile.c_str(), AFlags | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

std::string ReadWhole(int AFd, const std::string& AFile) {
    struct stat info {};
    if (::fstat(AFd, &info) != 0)
        RaiseJournalError("Cannot read the seen-message journal", AFile);
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        RaiseJournalError("Cannot read the seen-message journal", AFile);
    }
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(AFd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            RaiseJournalError("Cannot read the seen-message journal", AFile);
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

} // namespace

TSeenMessages::TSeenMessages(std::string AFile)
    : FFile(std::move(AFile)) {
    // What a rewrite cut short by a crash left behind.
    ::unlink((FFile + ".new").c_str());
    FFd = OpenJournal(FFile, O_RDWR | O_CREAT | O_APPEND);
    if (FFd < 0)
        RaiseJournalError("Cannot open the seen-message journal", FFile);
    try {
        const std::string bytes = ReadWhole(FFd, FFile);
        const std::string head = JournalHead();
        if (bytes.empty()) {
            if (!WriteAll(FFd, head))
                RaiseJournalError("Cannot write the seen-message journal", FFile);
            FSize = head.size();
        } else {
            if (bytes.size() < cHeadSize || bytes.compare(0, cHeadSize, head) != 0)
                throw EBackendDatabaseError("The file '" + FFile + "' is not a seen-message journal.");
            size_t at = cHeadSize;
            while (bytes.size() - at >= cRecordFrame) {
                const size_t length = static_cast<uint8_t>(bytes[at]);
                if (bytes.size() - at < cRecordFrame + length)
                    break;
                TBinReader reader(std::string_view(bytes).substr(at + 1, length + 8));
                std::string nonce(reader.ReadRaw(length));
                const int64_t sentAt = reader.ReadI64();
                if (FSeen.insert(nonce).second)
                    FByTime.emplace(sentAt, std::move(nonce));
                ++FRecords;
                at += cRecordFrame + length;
            }
            // A record cut short is dropped, so the next one starts where it began.
            if (at < bytes.size() && ::ftruncate(FFd, static_cast<off_t>(at)) != 0)
                RaiseJournalError("Cannot repair the seen-message journal", FFile);
            FSize = at;
        }
    } catch (...) {
        Close();
        throw;
    }
    FCompactAt = std::max(cCompactRecords, 2 * FRecords);
}

TSeenMessages::~TSeenMessages() {
    Close();
}

void TSeenMessages::Close() noexcept {
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
}

bool TSeenMessages::Remember(std::string_view ANonce, int64_t ASentAtMs, int64_t AOldestMs) {
    if (ANonce.size() > std::numeric_limits<uint8_t>::max())
        throw EBackendDatabaseError("A message's nonce is too long to be recorded.");
    std::lock_guard lock(FLock);
    Forget(AOldestMs);
    std::string nonce(ANonce);
    if (FSeen.count(nonce) != 0)
        return false;
    TBinWriter record;
    WriteRecord(record, ANonce, ASentAtMs);
    Append(record.Bytes());
    FNotOnDisk.push_back({++FAppended, {nonce, ASentAtMs}});
    FSeen.insert(nonce);
    FByTime.emplace(ASentAtMs, std::move(nonce));
    ++FRecords;
    CompactWhenDue();
    return true;
}

void TSeenMessages::Append(std::string_view ABytes) {
    if (FFd < 0) {
        errno = EBADF;
        RaiseJournalError("Cannot write the seen-message journal", FFile);
    }
    if (!WriteAll(FFd, ABytes)) {
        const int error = errno;
        // A part written would be taken for the start of the next record.
        if (::ftruncate(FFd, static_cast<off_t>(FSize)) != 0)
            Close();
        errno = error;
        RaiseJournalError("Cannot write the seen-message journal", FFile);
    }
    FSize += ABytes.size();
}

void TSeenMessages::Forget(int64_t AOldestMs) {
    FOldestMs = std::max(FOldestMs, AOldestMs);
    // A message sent before the window is refused by its time alone: its record need not reach
    // the disk. (The records come in about the order of their times.)
    while (!FNotOnDisk.empty() && FNotOnDisk.front().second.SentAtMs < AOldestMs)
        FNotOnDisk.pop_front();
    for (auto entry = FByTime.begin(); entry != FByTime.end() && entry->first < AOldestMs;) {
        FSeen.erase(entry->second);
        entry = FByTime.erase(entry);
    }
}

void TSeenMessages::CompactWhenDue() {
    if (FRecords < FCompactAt || FRecords <= 2 * FSeen.size())
        return;
    // Tried again only once the journal has grown as much again, whether this works or not.
    FCompactAt = std::max(cCompactRecords, 2 * FRecords);
    TBinWriter writer;
    writer.WriteRaw(JournalHead());
    for (const auto& [sentAt, nonce] : FByTime)
        WriteRecord(writer, nonce, sentAt);
    const std::string temporary = FFile + ".new";
    const int fd = OpenJournal(temporary, O_RDWR | O_CREAT | O_TRUNC | O_APPEND);
    if (fd < 0)
        return;
    // The records are on disk before the name is theirs, so a crash leaves one whole journal.
    if (!WriteAll(fd, writer.Bytes()) || ::fdatasync(fd) != 0 ||
        ::rename(temporary.c_str(), FFile.c_str()) != 0) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return;
    }
    Close();
    FFd = fd;
    FSize = writer.Size();
    FRecords = FSeen.size();
    FCompactAt = std::max(cCompactRecords, 2 * FRecords);
    FNotOnDisk.clear();
}

void TSeenMessages::Flush() {
    std::lock_guard lock(FLock);
    if (FNotOnDisk.empty())
        return;
    if (FFd < 0 || ::fdatasync(FFd) != 0)
        RaiseJournalError("Cannot flush the seen-message journal", FFile);
    FNotOnDisk.clear();
}

std::vector<TSeenMessages::TMessage> TSeenMessages::NotOnDisk(uint64_t& AThrough) const {
    std::lock_guard lock(FLock);
    std::vector<TMessage> messages;
    messages.reserve(FNotOnDisk.size());
    for (const auto& [number, message] : FNotOnDisk)
        messages.push_back(message);
    AThrough = FNotOnDisk.empty() ? 0 : FNotOnDisk.back().first;
    return messages;
}

void TSeenMessages::OnDisk(uint64_t AThrough) {
    std::lock_guard lock(FLock);
    while (!FNotOnDisk.empty() && FNotOnDisk.front().first <= AThrough)
        FNotOnDisk.pop_front();
}

int64_t TSeenMessages::OldestMs() const {
    std::lock_guard lock(FLock);
    return FOldestMs;
}

size_t TSeenMessages::Count() const {
    std::lock_guard lock(FLock);
    return FSeen.size();
}

bool TSeenMessages::Holds(std::string_view ANonce) const {
    std::lock_guard lock(FLock);
    return FSeen.count(std::string(ANonce)) != 0;
}

} // namespace vardell
