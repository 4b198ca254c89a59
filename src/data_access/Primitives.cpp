/*
 * Gives server tables their shared behaviour: reopening by id or parameter, sending changes with
 * failures mapped to program errors, and saving filters and row positions. It also hands work from
 * a background thread to the main thread, and fills one table over a private connection. A
 * loader's worker runs Execute, which posts an end task; that task runs Finish, which joins the
 * worker, calls the owner's handler and deletes the loader. Opening by parameter goes through
 * FMasterId, which has to be set before SetMasterParam copies it into the parameter. The queue's
 * tasks and its poster are shared between threads under one lock.
 */
#include "data_access/Primitives.h"

#include "data_access/DataAccessErrors.h"
#include "data_access/DataServiceSettings.h"

#include "configuration/AppConfigIntf.h"
#include "core/Container.h"
#include "core/Errors.h"
#include "core/Logging.h"
#include "core/Raise.h"
#include "models/CacheIntf.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace vardell {

// --- TDATableBase -------------------------------------------------------------------------------

TDATableBase::TDATableBase(TRemoteDataAdapter* ARemoteDataAdapter)
    : TMemDataTable(ARemoteDataAdapter)
    , FDataSource(std::make_unique<TDataSource>(this))
    , FDataCache(GlobalContainer().Resolve<IDataCache>()) {}

TDATableBase::~TDATableBase() {
    // The data source was built on this table, so it is freed while the table is still whole, not
    // with the members after this body.
    FDataSource.reset();
    SetMasterSource(nullptr);
    if (Active()) {
        // A destructor is noexcept by default, so an error leaving the cancel would end the
        // process.
        try {
            CancelUpdates();
        } catch (...) {
            // Going away: nothing to report to.
        }
        Close();
    }
}

// --- TDATable -----------------------------------------------------------------------------------

TDATable::TDATable(TRemoteDataAdapter* ARemoteDataAdapter)
    : TDATableBase(ARemoteDataAdapter) {}

TDATable::~TDATable() = default;

// Called by Create once the derived constructor has returned; from a base constructor the virtual
// calls below could not reach the derived class.
void TDATable::Initialise() {
    FMasterId = -1;
    SetLogicalName(GetTableName());
    SetBusinessRulesID(GetBusinessRulesID());
    FFilterStack.clear();
    CreateParams();
}

namespace {

// Undoes the table first, then each detail and its own details in turn. The detail links must form
// a tree, as a loop would recurse without end.
void CancelTree(TMemDataTable& ATable) {
    ATable.CancelUpdates();
    for (TMemDataTable* detail : ATable.DetailTables())
        CancelTree(*detail);
}

bool Contains(const std::string& AText, const char* APart) {
    return AText.find(APart) != std::string::npos;
}

} // namespace

void TDATable::CancelAllUpdates() {
    CancelTree(*this);
}

void TDATable::PostApplyUpdates(bool APost, bool AApplyUpdates, bool ARefetchAll,
                                bool AReturnToCurrentRecord) {
    // The post stands outside the try block, so its error reaches the caller unmapped and cancels
    // nothing.
    if (APost && (State() == TDataSetState::Edit || State() == TDataSetState::Insert))
        Post();
    TControlsDisabled disabled(*this);
    if (!AApplyUpdates)
        return;
    // Handlers are tried from top to bottom. The std::exception one stays last, since placed
    // higher it would take any error derived from it and turn it into errUnknownDatabase.
    try {
        ApplyUpdates(ARefetchAll, AReturnToCurrentRecord);
    } catch (const EkwForiegnKeyError&) {
        CancelAllUpdates();
        // A bare throw raises the same object again, so its real type and details reach the
        // caller.
        throw;
    } catch (const EkwIndexUniqueError&) {
        // The user corrects the value; the changes stay.
        throw;
    } catch (const EkwDataVersionError&) {
        CancelAllUpdates();
        throw;
    } catch (const EkwRemoteDataAdapterError&) {
        CancelAllUpdates();
        throw;
    } catch (const EDatabaseError& e) {
        try {
            CancelAllUpdates();
        } catch (...) {
            // The mapped error below is what the caller needs to see.
        }
        const std::string message = e.Message();
        // The first match in this order decides: a text holding both 204 and 208 gives
        // errAccountStandards, and one with none of the three gives errUpdateFailed.
        if (Contains(message, "Dataset not in edit"))
            throw EkwDeveloperException("Dataset not in edit mode");
        if (Contains(message, "204"))
            RaiseErrorCode(errAccountStandards);
        if (Contains(message, "208"))
            RaiseErrorCode(errGlassStandards);
        RaiseErrorCode(errUpdateFailed);
    } catch (const std::exception& e) {
        const std::string message = e.what();
        CancelAllUpdates();
        // Only this branch passes the original text on with the code.
        RaiseErrorCode(errUnknownDatabase, message);
    }
}

void TDATable::PreserveFilter() {
    FFilterStack.push_back(TFilterStore{Filter(), Filtered()});
}

void TDATable::RestoreFilter() {
    // Calling back() on an empty vector is undefined, so an unmatched restore is refused before
    // anything is touched.
    if (FFilterStack.empty())
        throw EkwException("Unbalanced stack or queue operation");
    SetFilter(FFilterStack.back().FilterString);
    SetFiltered(FFilterStack.back().FilterActive);
    // The entry goes only after both setters have returned; if one raises, the saved filter is
    // still on the stack.
    FFilterStack.pop_back();
}

void TDATable::NoTypedRow() const {
    RaiseDeveloperError("The rules of table '" + LogicalName() + "' give no typed row");
}

void TDATable::OpenForId(int AId) {
    TLogMethod trace("OpenForId(" + std::to_string(AId) + ")");
    if (Active())
        Close();
    // FMasterId is left alone here, unlike in the overload that takes a parameter name.
    Params().ParamByName("Id").Value = TDAValue::Integer(AId);
    Open();
}

void TDATable::OpenForId(const std::string& AParamName, int AId) {
    TLogMethod trace("OpenForId('" + AParamName + "', " + std::to_string(AId) + ")");
    if (Active())
        Close();
    FMasterId = AId;
    SetMasterParam(AParamName);
    Open();
    // Written a second time so that the parameter holds FMasterId after Open too, whatever opening
    // did to the parameter list.
    SetMasterParam(AParamName);
}

void TDATable::OpenMasterSource(TDataSource* ADataSource) {
    // This first fetch uses the parameters as they stand; the Refresh below fetches again with the
    // master attached.
    Open();
    SetMasterSource(ADataSource);
    Refresh();
}

void TDATable::SetMasterParam(const std::string& AMasterField) {
    TDAParam* param = Params().FindParam(AMasterField);
    if (!param)
        param = &AddIntegerParam(AMasterField);
    // With FMasterId at 42 and the name "AccountId", the parameter AccountId becomes 42. Before
    // any master id is set, it becomes -1.
    param->Value = TDAValue::Integer(FMasterId);
}

void TDATable::SaveCurrentRecordPosition() {
    const int field = FieldIndex("Id");
    // An empty table has no row to read, so 0 is kept and a later restore looks for Id 0.
    FRecId = IsEmpty() ? 0 : static_cast<int>(FieldValue(field).AsInteger());
}

void TDATable::RestoreCurrentRecordPosition() {
    First();
    TMemDataTable::Locate("Id", TDAValue::Integer(FRecId));
}

bool TDATable::Locate(int AId) {
    if (!Active())
        Open();
    return TMemDataTable::Locate("Id", TDAValue::Integer(AId));
}

TDAParam& TDATable::AddParam(const std::string& AName, TDAFieldType ADataType, TParamType AParamType) {
    TDAParam& param = Params().Add(AName, ADataType, AParamType);
    param.Value = TDAValue::Null();
    return param;
}

TDAParam& TDATable::AddIntegerParam(const std::string& AName) {
    return AddParam(AName, TDAFieldType::Integer, TParamType::Input);
}

void TDATable::AddMasterParamMapping(const std::string& AMasterField, const std::string& ADetailParam) {
    // An existing parameter is reused, so mapping onto one made earlier does not add a second of
    // the same name.
    if (!Params().FindParam(ADetailParam))
        AddIntegerParam(ADetailParam);
    MasterMappingMode = TMasterMappingMode::Params;
    // The detail's parameter comes first: master field "Id" and parameter "EmailId" give
    // "EmailId=Id".
    MasterParamsMappings.push_back(ADetailParam + "=" + AMasterField);
    MasterFields = AMasterField;
    DetailFields = ADetailParam;
}

// --- TDATableRules ------------------------------------------------------------------------------

TDATableRules::TDATableRules(TMemDataTable& ATable)
    : TDataTableRules(ATable)
    , FDataCache(GlobalContainer().Resolve<IDataCache>()) {}

void TDATableRules::BeforePost() {
    // The inherited step runs first; if it raises, DoBeforePost is not reached.
    TDataTableRules::BeforePost();
    DoBeforePost();
}

void TDATableRules::BeforeDelete() {
    TDataTableRules::BeforeDelete();
    DoBeforeDelete();
}

// --- The main thread's queue ----------------------------------------------------------------------

namespace {

// Lock guards Tasks and Poster. Posted is signalled only when a task enters Tasks, not when a
// poster takes it.
struct TMainThreadQueue {
    std::mutex Lock;
    std::condition_variable Posted;
    std::deque<std::function<void()>> Tasks;
    TMainThreadPoster Poster;
};

// A local static is built on first use, and the language makes that first use safe between
// threads.
TMainThreadQueue& MainQueue() {
    static TMainThreadQueue queue;
    return queue;
}

} // namespace

void SetMainThreadPoster(TMainThreadPoster APoster) {
    TMainThreadQueue& queue = MainQueue();
    std::lock_guard lock(queue.Lock);
    // Tasks already in the built-in queue stay there and still need ProcessMainThreadQueue to run
    // them.
    queue.Poster = std::move(APoster);
}

void PostToMainThread(std::function<void()> ATask) {
    TMainThreadQueue& queue = MainQueue();
    TMainThreadPoster poster;
    {
        std::lock_guard lock(queue.Lock);
        if (!queue.Poster) {
            queue.Tasks.push_back(std::move(ATask));
            queue.Posted.notify_all();
            return;
        }
        // The poster is copied and called after the lock is released, so one that runs the task at
        // once, or posts again, does not block on this mutex.
        poster = queue.Poster;
    }
    poster(std::move(ATask));
}

int ProcessMainThreadQueue() {
    TMainThreadQueue& queue = MainQueue();
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard lock(queue.Lock);
        // Takes the whole batch and lets go of the lock, so tasks may post freely; what they post
        // waits for the next call.
        tasks.swap(queue.Tasks);
    }
    int count = 0;
    while (!tasks.empty()) {
        // The task leaves the batch before it runs, so one that raises is not queued again.
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        try {
            task();
        } catch (...) {
            // The tasks after it still run, on the next call.
            std::lock_guard lock(queue.Lock);
            // The rest go in front of newer tasks to keep the order: with A, B, C where B raises
            // after posting D, the queue becomes C, D.
            queue.Tasks.insert(queue.Tasks.begin(), std::make_move_iterator(tasks.begin()),
                               std::make_move_iterator(tasks.end()));
            throw;
        }
        ++count;
    }
    return count;
}

int WaitAndProcessMainThreadQueue(std::chrono::milliseconds ATimeout) {
    TMainThreadQueue& queue = MainQueue();
    {
        std::unique_lock lock(queue.Lock);
        // The condition guards against false wake-ups and returns at once if a task is already
        // waiting. On a timeout the call below finds nothing and returns 0.
        queue.Posted.wait_for(lock, ATimeout, [&] { return !queue.Tasks.empty(); });
    }
    return ProcessMainThreadQueue();
}

// --- TDATableThread -----------------------------------------------------------------------------

TDATableThread* TDATableThread::Create(const std::string& ASessionId, int AAccountId,
                                       const std::string& AAccessToken, TDATable* AReconcileTable,
                                       const TDATableFactory& ATableFactory, TTerminateHandler AOnTerminate) {
    auto* thread = new TDATableThread(ASessionId, AAccountId, AAccessToken, AReconcileTable, ATableFactory,
                                      std::move(AOnTerminate));
    try {
        // The worker starts after the constructor has finished, so Execute finds its members set;
        // it does not touch FThread, which is being assigned here.
        thread->FThread = std::thread([thread] { thread->Execute(); });
    } catch (...) {
        // If no thread could be started, no end task will come, so the loader is freed here and
        // its destructor gives the reconcile table its adapter back.
        delete thread;
        throw;
    }
    return thread;
}

TDATableThread::TDATableThread(const std::string& ASessionId, int AAccountId, const std::string& AAccessToken,
                               TDATable* AReconcileTable, const TDATableFactory& ATableFactory,
                               TTerminateHandler AOnTerminate)
    : FSessionId(ASessionId)
    , FAccountId(AAccountId)
    , FOnTerminate(std::move(AOnTerminate)) {
    FMessage = std::make_unique<TBinMessage>();
    FMessage->ClientID = ASessionId;

    FClientChannel = std::make_unique<THttpDataChannel>();
    FClientChannel->TargetUrl = GlobalContainer().Resolve<IAppConfig>()->DataAbstractURL();
    FClientChannel->Timeouts.ConnectTimeout = 10000;
    FClientChannel->Timeouts.RequestTimeout = 300000;
    FClientChannel->Timeouts.HTTPRequestTimeout = 300000;
    // The lambda holds its own copy of the token, so the whole load uses the one given at
    // creation.
    FClientChannel->AccessTokenSource = [AAccessToken] { return AAccessToken; };

    FRemoteService = std::make_unique<TRemoteService>();
    FRemoteService->Channel = FClientChannel.get();
    FRemoteService->Message = FMessage.get();
    FRemoteService->ServiceName = cDataServiceName;

    FDataStreamer = std::make_unique<TTableStreamer>();
    FRemoteDataAdapter = std::make_unique<TRemoteDataAdapter>();
    FRemoteDataAdapter->RemoteService = FRemoteService.get();
    FRemoteDataAdapter->DataStreamer = FDataStreamer.get();

    FROAESEncryptionEnvelope = std::make_shared<TAesEnvelope>(EnvelopePassword(), cAesEnvelopeMarker);
    FMessage->Envelopes.insert(FMessage->Envelopes.begin(), FROAESEncryptionEnvelope);

    FDataTable = ATableFactory(FRemoteDataAdapter.get());
    FReconcileTable = AReconcileTable;
    // Copied now so that Execute can log a name without asking a table. The reconcile table's name
    // wins, and with neither table it is empty.
    FTableName = FReconcileTable ? FReconcileTable->LogicalName()
                 : FDataTable    ? FDataTable->LogicalName()
                                 : "";
    if (FReconcileTable) {
        // From here until ReleaseReconcileTable the owner's table fetches through the private
        // adapter.
        FReconcileAdapter = FReconcileTable->RemoteDataAdapter();
        FReconcileTable->SetRemoteDataAdapter(FRemoteDataAdapter.get());
    }
}

TDATableThread::~TDATableThread() {
    // The worker uses the members freed below, so it must have ended first; destroying a joinable
    // std::thread would also end the process.
    if (FThread.joinable())
        FThread.join();
    ReleaseReconcileTable();
    FROAESEncryptionEnvelope.reset();
    // The service goes before the message and channel it points at, and the adapter before its
    // streamer.
    FRemoteService.reset();
    FMessage.reset();
    FRemoteDataAdapter.reset();
    FClientChannel.reset();
    FDataStreamer.reset();
    // With a reconcile table the loader's own table was never used; without one the owner
    // has taken it (or it goes now).
    FDataTable.reset();
}

void TDATableThread::ReleaseReconcileTable() noexcept {
    // Whatever still points at the private adapter must not outlive it.
    if (FReconcileTable && FReconcileTable->RemoteDataAdapter() == FRemoteDataAdapter.get())
        FReconcileTable->SetRemoteDataAdapter(FReconcileAdapter);
    FReconcileTable = nullptr;
}

void TDATableThread::Stop() noexcept {
    // Only Finish reads the handler, never the worker, so it can be cleared while the worker still
    // runs.
    FOnTerminate = nullptr;
    // Aborting first keeps the join below from waiting for a long request to run out.
    FClientChannel->Abort();
    if (FThread.joinable())
        FThread.join();
    ReleaseReconcileTable();
    // Set last: it tells TQueuedEnd that the worker has ended and the table is back, so the loader
    // may be deleted.
    FStopped.store(true);
}

void TDATableThread::Execute() noexcept {
    try {
        if (FReconcileTable) {
            FReconcileTable->SetMasterId(FAccountId);
            FReconcileTable->SetMasterParam("AccountID");
            // OpenForId would close the table first, while this load adds to the rows already in
            // it.
            FReconcileTable->Fill(true);
            FReconcileTable->SetMasterParam("AccountID");
        } else if (FDataTable) {
            FDataTable->OpenForId("AccountID", FAccountId);
        }
    } catch (const std::exception& e) {
        // A background fill that fails leaves the tables as they were.
        try {
            // Building or writing the log text may itself raise, and an error leaving this
            // noexcept method would end the process.
            Log().Error("The background loading of '" + FTableName + "' failed: " + e.what());
        } catch (...) {
        }
    } catch (...) {
        try {
            Log().Error("The background loading of '" + FTableName + "' failed.");
        } catch (...) {
        }
    }
    try {
        // The queued end owns the loader: run, it frees the loader; dropped unrun (the event
        // loop ending with the loader's owner gone), it frees a stopped loader too.
        auto end = std::make_shared<TQueuedEnd>(this);
        // std::function needs a copyable callable and TQueuedEnd cannot be copied, hence the
        // shared pointer. Loader is cleared before Finish deletes the loader, so the end's
        // destructor does not delete it again.
        PostToMainThread([end] { std::exchange(end->Loader, nullptr)->Finish(); });
    } catch (...) {
        // The loader cannot reach the main thread; it stays until the process ends.
        try {
            Log().Error("The background loader of '" + FTableName + "' could not hand back its table.");
        } catch (...) {
        }
    }
}

TDATableThread::TQueuedEnd::~TQueuedEnd() {
    // Only a loader its owner stopped is done with: its worker was waited for and its tables
    // given back. Any other stays until the process ends, since a table may still use its stack.
    if (Loader != nullptr && Loader->FStopped.load())
        delete Loader;
}

void TDATableThread::Finish() {
    // The worker posts its end from inside Execute and may not have returned yet.
    if (FThread.joinable())
        FThread.join();
    try {
        if (FOnTerminate)
            FOnTerminate(*this);
    } catch (...) {
        // A failing handler still frees the loader; its error then goes to whoever runs the queue.
        delete this;
        throw;
    }
    // A table taken by the handler is null here; one left behind is detached before the private
    // adapter is freed.
    if (FDataTable && FDataTable->RemoteDataAdapter() == FRemoteDataAdapter.get())
        FDataTable->SetRemoteDataAdapter(nullptr);
    delete this;
}

} // namespace vardell
