#pragma once
// The messages the data service has accepted, as the replay guard's store: held in memory for
// the look-ups and appended, one record each, to a journal file beside the database, so that a
// replay is refused after a restart too. A record reaches the operating system before the
// message is answered, so a crash of the back end loses none. On disk it is by a flush of the
// journal, or by an update of the database: an update stores the records not yet on disk (its
// own message's among them) in its transaction, so that its one flush covers them. One write
// per message: a transaction of the database per message would cost many times more.
//
// The journal: the marker "VDSEEN" and a version (u16), then one record per message: the
// nonce's length (u8), the nonce and its sending time (i64, milliseconds since the Unix
// epoch), little-endian. A last record cut short (by a crash in its write) is dropped when the
// journal is opened. Once it holds far more records than the messages still held, the journal
// is written anew with these alone, under a temporary name that is then renamed over it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vardell {

class TSeenMessages {
public:
    // Opens the journal AFile, creating it (mode 0600) when missing, and holds the messages it
    // records. Raises EBackendDatabaseError when it cannot be opened or is no such journal (a
    // file of other content is left as it is).
    explicit TSeenMessages(std::string AFile);
    ~TSeenMessages();
    TSeenMessages(const TSeenMessages&) = delete;
    TSeenMessages& operator=(const TSeenMessages&) = delete;

    // Forgets the messages sent before AOldestMs, then records ANonce, sent at ASentAtMs; false,
    // recording nothing, when ANonce is held already. Raises EBackendDatabaseError, recording
    // nothing, when the journal cannot take the record. Thread-safe.
    bool Remember(std::string_view ANonce, int64_t ASentAtMs, int64_t AOldestMs);
    // Makes every record written so far durable on disk; raises EBackendDatabaseError.
    void Flush();

    struct TMessage {
        std::string Nonce;
        int64_t SentAtMs = 0;
    };
    // The messages recorded but not yet known to be on disk, in their order (those sent before
    // the last Remember's AOldestMs left out); AThrough receives the mark to give OnDisk once
    // they are on disk elsewhere.
    std::vector<TMessage> NotOnDisk(uint64_t& AThrough) const;
    void OnDisk(uint64_t AThrough);
    // The AOldestMs of the last Remember: what was sent before need not be kept anywhere.
    int64_t OldestMs() const;

    // The messages held, and whether ANonce is one of them.
    size_t Count() const;
    bool Holds(std::string_view ANonce) const;

private:
    // Appends ABytes whole at the journal's end, or raises and leaves the journal as it was.
    void Append(std::string_view ABytes);
    void Forget(int64_t AOldestMs);
    // Writes the journal anew with the messages held, once it holds many more records.
    void CompactWhenDue();
    void Close() noexcept;

    const std::string FFile;
    int FFd = -1;
    uint64_t FSize = 0;    // the journal's length in bytes, its whole records only
    size_t FRecords = 0;   // the records in the journal, held or forgotten
    size_t FCompactAt = 0; // the record count from which the journal is written anew
    int64_t FOldestMs = std::numeric_limits<int64_t>::min();
    // The records appended and not yet on disk, numbered in their order.
    std::deque<std::pair<uint64_t, TMessage>> FNotOnDisk;
    uint64_t FAppended = 0;
    mutable std::mutex FLock;
    std::unordered_set<std::string> FSeen;       // the nonces held
    std::multimap<int64_t, std::string> FByTime; // sending time -> nonce
};

} // namespace vardell
