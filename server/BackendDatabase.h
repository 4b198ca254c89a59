#pragma once
// The back end's SQLite database in write-ahead journalling with full synchronisation: one
// write connection, used under a lock, beside read connections of their own, so a fetch
// never waits for a write. Prepared statements only: nothing a client sends ever becomes SQL
// text. The file is created readable by its owner only, in a folder of the owner's only.

#include "server/SeenMessages.h"

#include "remoting/DataTypes.h"
#include "remoting/Delta.h"
#include "remoting/Envelope.h"
#include "remoting/Message.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace vardell {

class TBinWriter;
class TBackendConnection;

// What the login needs of a user.
struct TBackendUser {
    int64_t Id = 0;
    int64_t AccountId = 0;
    std::string PasswordSalt;
    std::string PasswordHash;
    int Iterations = 0;
};

// A user as the REST API shows it.
struct TBackendUserRecord {
    int64_t Id = 0;
    int64_t AccountId = 0;
    std::string UserName;
    std::string Email;
    std::string FirstName;
    std::string Surname;
    bool IsAdministrator = true;
    bool IsActive = true;
    bool IsInternal = false;
    bool IsTempPassword = false;
};

// A session of a bearer token, live or expired.
struct TBackendSession {
    int64_t UserId = 0;
    int64_t AccountId = 0;
    int64_t CreatedAtSeconds = 0;
    // Whether its user is an administrator of the account.
    bool IsAdministrator = false;
};

// Who asks the data service: the session's account and user, and whether the user is an
// administrator of the account.
struct TDataCaller {
    int64_t AccountId = 0;
    int64_t UserId = 0;
    bool IsAdministrator = false;
};

class TBackendDatabase : public IReplayStore {
public:
    // Opens (creating when missing, mode 0600, and its missing folders 0700) AFile and
    // creates the schema that is not there yet; an existing file open to others is made the
    // owner's only.
    explicit TBackendDatabase(const std::string& AFile);
    ~TBackendDatabase() override;
    TBackendDatabase(const TBackendDatabase&) = delete;
    TBackendDatabase& operator=(const TBackendDatabase&) = delete;

    // The write connection and its lock.
    sqlite3* Handle() const noexcept { return FDb; }
    std::recursive_mutex& Lock() noexcept { return FLock; }

    // For tests and the seed only: runs trusted SQL text of the program's own.
    void Execute(const std::string& ASql);
    // Runs AWork under the lock inside a savepoint: all of it is kept, or, when it raises,
    // none of it and the exception goes on.
    template <class TWork>
    auto InSavepoint(TWork&& AWork) {
        std::lock_guard guard(FLock);
        Execute("SAVEPOINT Work");
        try {
            auto result = AWork();
            Execute("RELEASE Work");
            return result;
        } catch (...) {
            Execute("ROLLBACK TO Work");
            Execute("RELEASE Work");
            throw;
        }
    }
    int64_t QueryInt(const std::string& ASql);
    // Runs AWork with a read connection of its own (one that refuses to write).
    void Read(const std::function<void(sqlite3*)>& AWork);

    // For tests and the seed: stores ARow (one value per field of the table's shape) in the
    // server table ATableName as a row of AAccountId; a Null "Id" gets the next id. Returns
    // the row's id (0 for a shape without one). Parent references are not checked, and the
    // fields a table looks up elsewhere are not stored. A table that serves the rows of
    // another storage takes none (EDataServiceError).
    int64_t InsertRow(const std::string& ATableName, int64_t AAccountId, const TDARow& ARow);

    // The rows of the server table ATableName visible to AAccountId, read straight from
    // SQLite (no message, no envelope, no HTTP): what a fetch with no parameters would
    // send. For the benchmark beside the fetch over loopback.
    std::vector<TDARow> ReadRows(const std::string& ATableName, int64_t AAccountId);

    // The data service's methods for the session's caller. Both raise EDataServiceError
    // for a request refused as a whole; a refused change is a refused delta result, and
    // then nothing is stored. A delta is one transaction. An update never changes a row's
    // "Id", and every parent a row refers to must be the account's own. The changes of a
    // table whose rows have no "Id" are applied deletes first, so a delta that deletes rows
    // and inserts them again stores them again. A table's changes that need an
    // administrator are refused for other users as a whole, and so are their changes other
    // than inserts of a table whose rows only administrators read (they fetch none of them).
    TDATableData GetData(const TGetDataRequest& ARequest, const TDataCaller& ACaller);
    // What GetData gives, written as the table stream (the bytes of EncodeTableData) straight
    // from the database into AWriter. Raises as GetData does, and ERemotingFormatError for a
    // stored value that does not fit its field; what was written is then of no use.
    void WriteData(const TGetDataRequest& ARequest, const TDataCaller& ACaller, TBinWriter& AWriter);
    TDADeltaResult UpdateData(const TDADelta& ADelta, const TDataCaller& ACaller);
    // For the seed, tests and benchmarks: GetData and WriteData as an administrator of AAccountId.
    TDATableData GetData(const TGetDataRequest& ARequest, int64_t AAccountId);
    void WriteData(const TGetDataRequest& ARequest, int64_t AAccountId, TBinWriter& AWriter);

    // Accounts, users and sessions (the login and the bearer tokens).
    bool HasAccounts();
    // An account known by ADescription, which is also its company name, with its contact.
    int64_t AddAccount(const std::string& ADescription, const std::string& AContactName = {},
                       const std::string& AContactEmail = {});
    int64_t AddUser(int64_t AAccountId, const std::string& AUserName, const std::string& AEmail,
                    const std::string& APasswordSalt, const std::string& APasswordHash, int AIterations,
                    bool AIsAdministrator = true);
    // A customer of AAccountId (the rows a price row's or price list's "ContactId" names);
    // returns its id. Not served by the data service.
    int64_t AddCustomer(int64_t AAccountId, const std::string& AName);
    // The user whose user name or e-mail address is ANameOrEmail (without regard to case).
    std::optional<TBackendUser> FindUser(const std::string& ANameOrEmail);
    // As FindUser, among the users of AAccountId only.
    std::optional<TBackendUser> FindAccountUser(int64_t AAccountId, const std::string& ANameOrEmail);
    void AddSession(int64_t AUserId, const std::string& ATokenHash, int64_t ACreatedAtSeconds);
    // The account of the session whose token hash is ATokenHash, when it was created after
    // ANotBeforeSeconds.
    std::optional<int64_t> SessionAccount(const std::string& ATokenHash, int64_t ANotBeforeSeconds);
    // The session whose token hash is ATokenHash, whatever its age.
    std::optional<TBackendSession> FindSession(const std::string& ATokenHash);
    std::optional<TBackendUserRecord> ReadUser(int64_t AUserId);
    // Pre-authorisation tokens of the token login, kept by their hash. TakePreAuthToken deletes
    // the token of ATokenHash and gives its user when it was made at or after ANotBeforeSeconds.
    void AddPreAuthToken(int64_t AUserId, const std::string& ATokenHash, int64_t ACreatedAtSeconds);
    std::optional<int64_t> TakePreAuthToken(const std::string& ATokenHash, int64_t ANotBeforeSeconds);
    // Deletes the pre-authorisation tokens made before ANotBeforeSeconds; returns how many.
    int64_t PurgePreAuthTokens(int64_t ANotBeforeSeconds);
    // Deletes the sessions created before ANotBeforeSeconds; returns how many.
    int64_t PurgeSessions(int64_t ANotBeforeSeconds);

    // The replay guard's seen messages, kept in the journal beside the database file (AFile
    // "-seen") so that they outlive a restart. An update stores the records not yet on disk in
    // its own transaction, so an update on disk never lacks the record of its message.
    bool Remember(std::string_view ANonce, int64_t ASentAtMs, int64_t AOldestMs) override;
    const TSeenMessages& SeenMessages() const noexcept { return *FSeen; }

private:
    class TReader;

    std::string FFile;
    // The write connection (with the statements it keeps prepared) and its handle.
    std::unique_ptr<TBackendConnection> FWriter;
    sqlite3* FDb = nullptr;
    std::recursive_mutex FLock;
    // Read connections not in use; more are opened while every one is busy.
    std::mutex FReadersLock;
    std::vector<std::unique_ptr<TBackendConnection>> FIdleReaders;
    std::unique_ptr<TSeenMessages> FSeen;

    // Stores the seen messages not yet on disk in the database, in the transaction under way
    // (the older than the window are deleted); returns the mark to give the journal's OnDisk
    // once the transaction is committed.
    uint64_t StoreSeenMessages();
    // Moves the seen messages kept in the database (by updates, or by an older version) to the
    // journal, on disk there before they are deleted here.
    void MoveSeenMessagesToJournal();
};

} // namespace vardell
