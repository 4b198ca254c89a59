#pragma once
// Vardell.DA.Primitives: the common bases of the program's server tables and of their
// business rules, and the background loader that fills one table over a private connection.

#include "data_access/DataChannel.h"
#include "data_access/MemDataTable.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vardell {

class IDataCache;

// A memory table bound at construction to a remote data adapter, with its own data source
// (for forms and detail tables) and the session data cache.
class TDATableBase : public TMemDataTable {
public:
    explicit TDATableBase(TRemoteDataAdapter* ARemoteDataAdapter);
    // Unbinds and frees the data source, leaves the master, drops any pending change and
    // closes. Pending changes are never sent.
    ~TDATableBase() override;

    TDataSource* DataSource() const noexcept { return FDataSource.get(); }

protected:
    std::unique_ptr<TDataSource> FDataSource;
    std::shared_ptr<IDataCache> FDataCache;
};

// A saved filter of a table.
struct TFilterStore {
    std::string FilterString;
    bool FilterActive = false;
};

// The base of every table class of the table store.
//
// Construction is two-phase, as the identity of a table comes from virtual methods: create
// a table with TDATable::Create<T>(adapter, ...). After T's constructor has run it sets
// LogicalName from GetTableName(), attaches the rules registered under GetBusinessRulesID()
// and runs CreateParams() last. A table made by its constructor alone has none of that.
class TDATable : public TDATableBase {
public:
    template <class T, class... TArgs>
    requires std::derived_from<T, TDATable>
    static std::unique_ptr<T> Create(TRemoteDataAdapter* ARemoteDataAdapter, TArgs&&... AArgs) {
        auto table = std::make_unique<T>(ARemoteDataAdapter, std::forward<TArgs>(AArgs)...);
        static_cast<TDATable*>(table.get())->Initialise();
        return table;
    }

    explicit TDATable(TRemoteDataAdapter* ARemoteDataAdapter);
    ~TDATable() override;

    // The identifier (a GUID string) of the table's rules class.
    virtual std::string GetBusinessRulesID() const = 0;
    // The server table; it becomes LogicalName.
    virtual std::string GetTableName() const = 0;

    // Posts the row being edited (APost) and sends every pending change (AApplyUpdates),
    // mapping failures to the program's errors: a foreign-key refusal (223), a data version
    // or any other remote failure (207, 906, 999) cancels the pending changes and raises
    // again; a unique-index refusal (211-219, 221, 222, 225) keeps them and raises again;
    // a table error cancels them and raises "Dataset not in edit mode" (developer error),
    // 204, 208 or 224 by its text; any other failure cancels them and raises 299. Bound
    // controls are disabled meanwhile and always enabled again.
    void PostApplyUpdates(bool APost = true, bool AApplyUpdates = true, bool ARefetchAll = false,
                          bool AReturnToCurrentRecord = true);

    // A last-in first-out stack of filters. RestoreFilter with nothing saved raises
    // EkwException "Unbalanced stack or queue operation" and changes nothing.
    void PreserveFilter();
    void RestoreFilter();
    size_t PreservedFilterCount() const noexcept { return FFilterStack.size(); }

    // Reopens the table with its parameter "Id" set to AId (EDatabaseError when the table
    // has no such parameter).
    void OpenForId(int AId);
    // Reopens the table with the integer parameter AParamName (made when missing) set to AId,
    // which also becomes the master id.
    void OpenForId(const std::string& AParamName, int AId);
    // Opens the table, links it to the master ADataSource and fetches it again.
    void OpenMasterSource(TDataSource* ADataSource);

    void SetMasterId(int AMasterId) noexcept { FMasterId = AMasterId; }
    int MasterId() const noexcept { return FMasterId; }
    // Writes the master id into the integer parameter AMasterField (made when missing).
    void SetMasterParam(const std::string& AMasterField);

    // Remembers the current row's "Id" / goes back to it (staying on the first row when it
    // is gone). EDatabaseError "Field 'Id' not found" without an "Id" field.
    void SaveCurrentRecordPosition();
    void RestoreCurrentRecordPosition();
    int SavedRecordId() const noexcept { return FRecId; }

    // Opens the table when it is closed and finds the row whose "Id" is AId.
    bool Locate(int AId);
    using TMemDataTable::Locate;

    // Undoes the pending changes of this table and of its detail tables.
    void CancelAllUpdates();

    // The typed row of the table: the row interface its rules implement, on the current row.
    // EkwDeveloperException when the rules do not implement TRow.
    template <class TRow>
    TRow& TypedRow() {
        if (auto* row = dynamic_cast<TRow*>(BusinessRules()))
            return *row;
        NoTypedRow();
    }

protected:
    // Each table class adds its parameters and master mappings here.
    virtual void CreateParams() {}

    TDAParam& AddParam(const std::string& AName, TDAFieldType ADataType, TParamType AParamType);
    TDAParam& AddIntegerParam(const std::string& AName);
    // Makes the table a detail by parameters: ADetailParam takes the master's AMasterField.
    void AddMasterParamMapping(const std::string& AMasterField, const std::string& ADetailParam);

    int FMasterId = -1;
    int FRecId = 0;
    std::vector<TFilterStore> FFilterStack;

private:
    void Initialise();
    [[noreturn]] void NoTypedRow() const;
};

// The factory through which the background loader makes its table.
using TDATableFactory = std::function<std::unique_ptr<TDATable>(TRemoteDataAdapter* ARemoteDataAdapter)>;

// The base of the generated rules classes: the session data cache, and the hooks
// DoBeforePost and DoBeforeDelete that run after the inherited before-post and
// before-delete hooks.
class TDATableRules : public TDataTableRules {
public:
    explicit TDATableRules(TMemDataTable& ATable);

    void BeforePost() override;
    void BeforeDelete() override;

protected:
    virtual void DoBeforeDelete() {}
    virtual void DoBeforePost() {}

    std::shared_ptr<IDataCache> FDataCache;
};

// --- The main thread's queue ------------------------------------------------------------------
// Work that a background thread hands to the main thread. The built-in queue is run by the
// main thread calling ProcessMainThreadQueue; a UI layer replaces it with its event loop
// through SetMainThreadPoster (nullptr brings the built-in queue back).
using TMainThreadPoster = std::function<void(std::function<void()> ATask)>;
void SetMainThreadPoster(TMainThreadPoster APoster);
void PostToMainThread(std::function<void()> ATask);
// Runs the tasks queued so far on the calling thread; returns how many ran. When a task
// raises, its error leaves and the tasks after it stay queued for the next call.
int ProcessMainThreadQueue();
// Waits until a task is queued (at most ATimeout), then runs the queue; returns how many ran.
int WaitAndProcessMainThreadQueue(std::chrono::milliseconds ATimeout);

// Fills one table in the background over a private copy of the remote-data stack (its own
// channel, message, service, streamer, adapter and envelope; the same client identity and
// bearer token as the main connection).
//
// Create on the main thread, with the account and the bearer token read there: the worker
// reads neither the session cache nor the session's token source. The thread starts at
// once. With a reconcile table the loader tops it up (append mode: fetched rows replace the
// rows with the same "Id", new ones are added) with the parameters its owner set; without
// one it opens its own table for the account. Every failure stays inside the thread and is
// logged. When it is done, AOnTerminate runs on the main thread (through PostToMainThread);
// the owner takes DataTable() there when it had no table (TakeDataTable) and points the
// table at the main adapter. Then the loader frees itself and its private stack. The handler
// must point a table it took at the main adapter; the reconcile table, and an own table the
// owner left, that still point at the private adapter are switched back to the adapter they
// had before (none for the own table).
class TDATableThread {
public:
    using TTerminateHandler = std::function<void(TDATableThread& AThread)>;

    static TDATableThread* Create(const std::string& ASessionId, int AAccountId,
                                  const std::string& AAccessToken, TDATable* AReconcileTable,
                                  const TDATableFactory& ATableFactory, TTerminateHandler AOnTerminate);

    TDATableThread(const TDATableThread&) = delete;
    TDATableThread& operator=(const TDATableThread&) = delete;

    // Main thread, for an owner that goes away before the loader has ended: aborts the
    // transfer in progress, waits for the worker, gives the reconcile table its adapter back
    // and lets go of it. The end-of-thread handler is not called any more; the loader still
    // frees itself when its queued end runs, or when that end is dropped unrun (the event loop
    // ends first). Call it only while the handler has not run.
    void Stop() noexcept;

    TDATable* DataTable() const noexcept { return FDataTable.get(); }
    // Hands the loader's own table to the caller (for the end-of-thread handler).
    std::unique_ptr<TDATable> TakeDataTable() noexcept { return std::move(FDataTable); }
    TDATable* ReconcileTable() const noexcept { return FReconcileTable; }
    const std::string& SessionId() const noexcept { return FSessionId; }
    int AccountId() const noexcept { return FAccountId; }
    // The private stack, for the owner's handler and for tests.
    TRemoteDataAdapter* PrivateAdapter() const noexcept { return FRemoteDataAdapter.get(); }
    THttpDataChannel* PrivateChannel() const noexcept { return FClientChannel.get(); }

private:
    TDATableThread(const std::string& ASessionId, int AAccountId, const std::string& AAccessToken,
                   TDATable* AReconcileTable, const TDATableFactory& ATableFactory,
                   TTerminateHandler AOnTerminate);
    ~TDATableThread();
    // The worker's posted end; frees a stopped loader whose end is dropped without running.
    struct TQueuedEnd {
        explicit TQueuedEnd(TDATableThread* ALoader) noexcept
            : Loader(ALoader) {}
        TQueuedEnd(const TQueuedEnd&) = delete;
        TQueuedEnd& operator=(const TQueuedEnd&) = delete;
        ~TQueuedEnd();
        TDATableThread* Loader;
    };

    void Execute() noexcept;
    void Finish();
    void ReleaseReconcileTable() noexcept;

    std::string FSessionId;
    std::unique_ptr<TDATable> FDataTable;
    std::unique_ptr<TBinMessage> FMessage;
    std::unique_ptr<THttpDataChannel> FClientChannel;
    std::unique_ptr<TRemoteService> FRemoteService;
    std::unique_ptr<TRemoteDataAdapter> FRemoteDataAdapter;
    std::unique_ptr<TTableStreamer> FDataStreamer;
    std::shared_ptr<TAesEnvelope> FROAESEncryptionEnvelope;
    TDATable* FReconcileTable = nullptr;
    TRemoteDataAdapter* FReconcileAdapter = nullptr; // the reconcile table's adapter before
    int FAccountId = 0;
    std::string FTableName; // for the log
    TTerminateHandler FOnTerminate;
    std::thread FThread;
    std::atomic<bool> FStopped{false};
};

} // namespace vardell
