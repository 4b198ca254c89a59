// The table store's image tables: their local cache and their background loaders.
//
// Initialise loads the cached copies of the three image tables. LoadBackgroundTables then
// starts one loader per table: a cached copy is topped up with the rows changed after its
// newest row, a missing one is fetched whole. Each loader's end runs on the main thread,
// where its table is taken over, opened over the main connection when the background fetch
// failed, and written back to the cache. A table is not to be used by the main thread before
// its loader has ended; FinishedLoadingBackgroundTables says when all three have.

#include "data_access/Storage.h"

#include "data_access/DataServiceSettings.h"
#include "data_access/udtmDACloudService.h"
#include "remoting/TableShapes.h"

#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/Logging.h"
#include "core/Raise.h"
#include "models/CacheIntf.h"

#include <array>
#include <chrono>
#include <exception>
#include <optional>
#include <type_traits>

namespace vardell {

namespace {

constexpr const char* rsWaitForImages =
    "Please wait for Images to finish loading before attempting to reset the cache";

enum TImageKind { ikPicture, ikDrawing, ikTechnical, ikCount };

// The newest change of AImages in UTC: each row's "DateModified" less its writer's offset
// ("DateModifiedUtcBias", minutes ahead of UTC; none counts as 0). None without dated rows.
std::optional<std::chrono::milliseconds> NewestChangeUtc(TDBImageTable& AImages) {
    const int modifiedField = AImages.FieldIndex("DateModified");
    const int biasField = AImages.FieldIndex("DateModifiedUtcBias");
    std::optional<std::chrono::milliseconds> newest;
    AImages.DisableControls();
    for (AImages.First(); !AImages.Eof(); AImages.Next()) {
        const TDAValue& modified = AImages.FieldValue(modifiedField);
        if (!modified.IsDateTime())
            continue;
        const TDAValue& bias = AImages.FieldValue(biasField);
        const std::chrono::milliseconds utc = modified.AsDateTime().time_since_epoch() -
                                              std::chrono::minutes(bias.IsInteger() ? bias.AsInteger() : 0);
        if (!newest || utc > *newest)
            newest = utc;
    }
    AImages.First();
    AImages.EnableControls();
    return newest;
}

// Asks the server for the rows changed after the newest cached one. The server takes the
// table's "DateModifiedUtcBias" (the local offset, set when the table opened) off the
// parameter and compares in UTC, so the parameter is the newest change in UTC plus that bias.
void SetLastDateModified(TDBImageTable& AImages) {
    const std::optional<std::chrono::milliseconds> newest = NewestChangeUtc(AImages);
    TDAParams& params = AImages.Params();
    TDAParam& lastModified = params.ParamByName("LastDateModified");
    if (!newest) {
        lastModified.Value = TDAValue::Null();
        return;
    }
    const TDAValue& bias = params.ParamByName("DateModifiedUtcBias").Value;
    const std::chrono::minutes localBias(bias.IsInteger() ? bias.AsInteger() : 0);
    lastModified.Value = TDAValue::DateTime(TDateTime(*newest + localBias));
}

template <class TTable>
TDATableFactory ImageTableFactory() {
    return [](TRemoteDataAdapter* AAdapter) -> std::unique_ptr<TDATable> {
        return TDATable::Create<TTable>(AAdapter);
    };
}

template <class TTable>
std::unique_ptr<TTable> TakeImageTable(TDATableThread& AThread) {
    std::unique_ptr<TDATable> table = AThread.TakeDataTable();
    if (!table)
        return nullptr;
    auto* typed = dynamic_cast<TTable*>(table.get());
    if (typed == nullptr)
        RaiseDeveloperError("The loader of '" + table->LogicalName() + "' made a table of another class");
    table.release();
    return std::unique_ptr<TTable>(typed);
}

} // namespace

// The loaders' state. The end-of-thread handlers reach it through a weak reference, and it
// forgets the store when the store stops its loaders, so the end of a loader that is still
// queued when the store is freed does nothing.
struct TDAStorage::TImageLoading {
    struct TSlot {
        TDATableThread* Loader = nullptr; // running: its end has not been handled yet
        bool Finished = false;            // its loader has ended and its end was handled
    };

    explicit TImageLoading(TDAStorage& AStore)
        : Store(&AStore) {}

    TDAStorage* Store;
    std::array<TSlot, ikCount> Slots;
    bool EventFired = false;

    bool AnyLoaderRunning() const noexcept {
        for (const TSlot& slot : Slots)
            if (slot.Loader)
                return true;
        return false;
    }

    bool AllFinished() const noexcept {
        for (const TSlot& slot : Slots)
            if (!slot.Finished)
                return false;
        return true;
    }

    template <class TTable>
    std::unique_ptr<TTable>& TableOf() const noexcept {
        if constexpr (std::is_same_v<TTable, TDBImagePicture>)
            return Store->FImagePicture;
        else if constexpr (std::is_same_v<TTable, TDBImageDrawing>)
            return Store->FImageDrawing;
        else
            return Store->FImageTechnical;
    }

    template <class TTable>
    std::unique_ptr<TTable> LoadBriefcaseImageTable() {
        auto table = TDATable::Create<TTable>(&Store->RemoteDataAdapter());
        TdtmDACloudService& module = Store->DACloudService();
        if (!module.LoadBriefcaseTable(*table))
            return nullptr;
        // A copy of another layout than the server's rows (an older program's) could never
        // take the rows fetched for it: it is dropped and the table fetched whole.
        if (table->Schema() != FindDAShape("Image")->Schema()) {
            Log().Warning("The cached '" + table->LogicalName() +
                          "' has another layout; it is fetched anew.");
            module.DeleteBriefcaseTable(table->LogicalName());
            return nullptr;
        }
        SetLastDateModified(*table);
        return table;
    }

    template <class TTable>
    void StartLoader(TImageKind AKind, const std::shared_ptr<TImageLoading>& ASelf,
                     const std::string& ASessionId, int AAccountId, const std::string& AAccessToken) {
        TSlot& slot = Slots[AKind];
        slot.Finished = false;
        std::weak_ptr<TImageLoading> loading = ASelf;
        slot.Loader =
            TDATableThread::Create(ASessionId, AAccountId, AAccessToken, TableOf<TTable>().get(),
                                   ImageTableFactory<TTable>(), [loading, AKind](TDATableThread& AThread) {
                                       const std::shared_ptr<TImageLoading> state = loading.lock();
                                       if (state && state->Store)
                                           state->ImageThreadTerminate<TTable>(AKind, AThread);
                                   });
    }

    // The end of a loader, on the main thread. The table counts as finished whatever happens,
    // so that the main window can close; an open or cache write that fails raises afterwards.
    template <class TTable>
    void ImageThreadTerminate(TImageKind AKind, TDATableThread& AThread) {
        TSlot& slot = Slots[AKind];
        slot.Loader = nullptr;
        std::unique_ptr<TTable>& table = TableOf<TTable>();
        std::exception_ptr failure;
        try {
            if (!table)
                table = TakeImageTable<TTable>(AThread);
            if (table) {
                table->SetRemoteDataAdapter(&Store->RemoteDataAdapter());
                // The background fetch failed: try once more over the main connection.
                if (!table->Active())
                    table->Open();
                Store->DACloudService().SaveBriefcaseTable(*table);
            }
        } catch (const std::exception& e) {
            Log().Error("Loading the images of '" + std::string(table ? table->LogicalName() : "") +
                        "' failed: " + e.what());
            failure = std::current_exception();
        } catch (...) {
            Log().Error("Loading the images of '" + std::string(table ? table->LogicalName() : "") +
                        "' failed.");
            failure = std::current_exception();
        }
        slot.Finished = true;
        DoAfterLoadBackgroundTables();
        if (failure)
            std::rethrow_exception(failure);
    }

    // Calls OnAfterLoadBackgroundTables once all three tables are finished, once.
    void DoAfterLoadBackgroundTables() {
        if (EventFired || !AllFinished())
            return;
        Log().Info("The background image tables are loaded");
        if (!Store->FOnAfterLoadBackgroundTables)
            return;
        EventFired = true;
        const TNotifyEvent event = Store->FOnAfterLoadBackgroundTables;
        event(*Store);
    }
};

void TDAStorage::LoadBriefcaseTables() {
    TLogMethod trace("LoadBriefcaseTables");
    if (!FImageLoading)
        FImageLoading = std::make_shared<TImageLoading>(*this);
    TImageLoading& loading = *FImageLoading;
    FImageDrawing = loading.LoadBriefcaseImageTable<TDBImageDrawing>();
    FImagePicture = loading.LoadBriefcaseImageTable<TDBImagePicture>();
    FImageTechnical = loading.LoadBriefcaseImageTable<TDBImageTechnical>();
}

void TDAStorage::LoadBackgroundTables() {
    TLogMethod trace("LoadBackgroundTables");
    if (!FImageLoading)
        FImageLoading = std::make_shared<TImageLoading>(*this);
    TImageLoading& loading = *FImageLoading;
    // A table is filled by one loader at a time.
    if (loading.AnyLoaderRunning())
        return;
    // The worker threads read neither the session cache nor the session's token source.
    const std::shared_ptr<IUser> user = GlobalContainer().Resolve<IDataCache>()->GetCurrentUser();
    if (!user)
        RaiseDeveloperError("The images are loaded for the logged-in user, and there is none");
    const int accountId = user->GetAccountId();
    const std::string token = SessionAccessToken();
    const std::string sessionId = FDACloudService->ROMessage.ClientID;
    loading.EventFired = false;
    loading.StartLoader<TDBImagePicture>(ikPicture, FImageLoading, sessionId, accountId, token);
    loading.StartLoader<TDBImageDrawing>(ikDrawing, FImageLoading, sessionId, accountId, token);
    loading.StartLoader<TDBImageTechnical>(ikTechnical, FImageLoading, sessionId, accountId, token);
}

bool TDAStorage::FinishedLoadingBackgroundTables() const {
    return FImageLoading && FImageLoading->AllFinished();
}

void TDAStorage::ReloadBriefcaseImageTables() {
    if (!FinishedLoadingBackgroundTables())
        throw EkwException(rsWaitForImages);
    // By the tables' names: a table that never arrived still has its file deleted.
    for (const char* name : {"ImageDrawing", "ImagePicture", "ImageTechnical"})
        FDACloudService->DeleteBriefcaseTable(name);
}

void TDAStorage::StopImageLoaders() noexcept {
    if (!FImageLoading)
        return;
    // Every transfer is told to end before the first loader is waited for.
    for (TImageLoading::TSlot& slot : FImageLoading->Slots)
        if (slot.Loader)
            slot.Loader->PrivateChannel()->Abort();
    for (TImageLoading::TSlot& slot : FImageLoading->Slots) {
        if (slot.Loader) {
            slot.Loader->Stop();
            slot.Loader = nullptr;
        }
    }
    FImageLoading->Store = nullptr;
}

} // namespace vardell
