/*
 * Runs start-up as one fixed sequence and undoes it at shutdown. Initialise is the guard: it
 * raises the progress count, calls RunSteps and turns an exception into a log entry, an error box
 * and false. RunSteps goes from configuration through login and session data to the table store,
 * the lookups and the main window. Finalise takes down what exists, dependants before what they
 * use, so it also works after a start-up that stopped half-way.
 */
#include "startup/AppInitialise.h"

#include "business/CatalogueRows.h"
#include "business/DesignServices.h"
#include "business/StorageCatalogue.h"
#include "business/StorageSurcharges.h"
#include "configuration/AppConfigIntf.h"
#include "core/HttpErrors.h"
#include "core/Logging.h"
#include "core/ProgressCounter.h"
#include "data_access/Storage.h"
#include "entities/AccountIntf.h"
#include "forms/framework/udtmSS.h"
#include "forms/shell/ufrmMain.h"
#include "forms/shell/ufrmNewVersion.h"
#include "forms/shell/ufrmSplashScreen.h"
#include "models/CacheIntf.h"
#include "models/ShowerDefaultsIntf.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "rest/AppConfigServiceIntf.h"

#include <QCoreApplication>
#include <QStringList>

#include <exception>
#include <string>
#include <utility>

namespace vardell {

namespace {

// The first command-line argument, or "" without one.
std::string FirstArgument() {
    // Entry 0 is the program itself, so a list of one means no argument was given; with two
    // entries the second is returned.
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.size() > 1 ? arguments.at(1).toStdString() : std::string();
}

// The design model's catalogue look-ups and default surcharges over the open table store.
void InstallDesignServices() {
    // Both adapters are built on this store, so it has to exist before this call and outlive the
    // services set here.
    TDAStorage& store = DAStorage();
    SetDesignServices({std::make_shared<TStorageDesignCatalogue>(store), nullptr,
                       std::make_shared<TStorageDesignSurcharges>(store)});
}

} // namespace

TAppInitialise::TAppInitialise(std::shared_ptr<IAppConfig> AAppConfig, std::shared_ptr<IDataCache> ADataCache,
                               std::shared_ptr<IAppConfigService> AAppConfigService,
                               std::shared_ptr<IAuthenticationService> AAuthService)
    : FAppConfig(std::move(AAppConfig))
    , FAuthService(std::move(AAuthService))
    , FAppConfigService(std::move(AAppConfigService))
    , FDataCache(std::move(ADataCache)) {}

bool TAppInitialise::Initialise() noexcept {
    FFailed = false;
    try {
        TLogMethod trace("TAppInitialise.Initialise");
        TkwProgressCounter& progress = ProgressCounter();
        // The three raises add up to 31 before the first step runs, so that the steps can lower
        // the count as they finish.
        progress.IncProgressCount(3);
        progress.IncProgressCount(4);
        progress.IncProgressCount(24);
        return RunSteps();
    } catch (...) {
        FFailed = true;
        const std::exception_ptr error = std::current_exception();
        const std::string message = ErrorMessageOf(error);
        Log().Error("Start-up failed: " + message);
        try {
            // Without a dialog service the log entry is all that remains. An exception from the
            // box is caught here, because one leaving this noexcept function would end the
            // program.
            if (const std::shared_ptr<IDialogs> dialogs = Dialogs())
                dialogs->MessageDlg(message, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        } catch (...) {
            Log().Error("The start-up error could not be shown");
        }
        return false;
    }
}

bool TAppInitialise::RunSteps() {
    FAppConfig->ReadLocalConfigFile();
    Log().Info("Step: configuration file read");
    frmSplashLogin->LoadValues();
    Log().Info("Step: proxy settings and remembered addresses loaded");
    // Only the update demand is handled here, as a normal end with FFailed still false; other
    // exceptions go on to Initialise's guard.
    try {
        FAppConfigService->ReadRemoteAppConfig(*FAppConfig);
    } catch (const EHttp426UpdateRequired& e) {
        Log().Info("Step: the server requires a newer version");
        TfrmNewVersion::DownloadAndLaunchNewVersion(e.DownloadURL(), e.Sha256());
        return false;
    }
    Log().Info("Step: remote configuration read");
    const std::string argument = FirstArgument();
    Log().Info("ParamStr(0) = " + QCoreApplication::applicationFilePath().toStdString());
    // The argument goes on to the authentication parameters, so it is masked before it is logged.
    Log().Info("ParamStr(1) = " + MaskSecrets(argument));
    FAppConfig->ReadAuthenticationParams(argument);
    if (!frmSplashLogin->AttemptLogin()) {
        Log().Info("Step: login cancelled");
        return false;
    }
    Log().Info("Step: logged in");
    FDataCache->Initialise();
    Log().Info("Step: session initialised");
    FDataCache->LoadCache();
    Log().Info("Step: session lists loaded");
    OpenTableStore();
    Log().Info("Step: tables opened");
    dtmSS->HookupGridViewsToDataTable();
    dtmSS->LoadPartSurcharges();
    dtmSS->LoadCustomers();
    dtmSS->LoadJobStatuses();
    dtmSS->LoadUsers();
    Log().Info("Step: lookups loaded");
    frmMain = new TfrmMain(FContainer);
    ProgressCounter().DecProgressCount(1);
    Log().Info("Step: main window made");
    if (FReportsStep.Make) {
        // Set before Make runs, so a module that fails half-way through is still handed to Free by
        // Finalise.
        FReportsMade = true;
        FReportsStep.Make(frmMain->GLSceneViewer());
        Log().Info("Step: reports module made");
    }
    return true;
}

void TAppInitialise::OpenTableStore() {
    const std::shared_ptr<IMyAccount> account = FDataCache->GetMyAccount();
    CreateDAStorage(account->GetShowerDefaults());
    // A re-read account replaces the shower defaults the store's rules read.
    FDataCache->SetOnAccountReplaced(
        [](const std::shared_ptr<IMyAccount>& AAccount) { CreateDAStorage(AAccount->GetShowerDefaults()); });
    // The program-wide part and finish lists are built from the catalogue tables as they open:
    // the automatic hardware and the part pickers draw on them.
    DAStorage().SetCatalogueRebuilds(ReloadPartMaster, ReloadPartCatalogueFinishMaster);
    // The store and its rebuild hooks have to be in place by now, since the lists are rebuilt
    // while the tables open.
    DAStorage().Initialise(static_cast<int>(account->GetId().AsInteger()));
    InstallDesignServices();
}

void TAppInitialise::Finalise() noexcept {
    // Gives each release its own guard: one that throws is logged by name, and the later ones
    // still run.
    const auto step = [](const char* AName, const std::function<void()>& AStep) {
        try {
            AStep();
        } catch (const std::exception& e) {
            Log().Error(std::string("Shutdown: ") + AName + ": " + e.what());
        } catch (...) {
            Log().Error(std::string("Shutdown: ") + AName + " failed");
        }
    };
    // Goes before the main window, because the module borrowed that window's 3D viewer. Clearing
    // the flag first keeps a second Finalise from freeing it again.
    if (FReportsMade && FReportsStep.Free) {
        FReportsMade = false;
        step("reports module", FReportsStep.Free);
    }
    if (frmMain != nullptr) {
        step("main window", [] {
            TfrmMain* window = frmMain;
            // Cleared before the delete, so code that runs during destruction finds no main window
            // instead of a half-destroyed one.
            frmMain = nullptr;
            delete window;
        });
    }
    if (dtmSS != nullptr) {
        step("lookup module", [] { delete dtmSS; });
    }
    if (DAStorageExists()) {
        step("table store", [this] {
            // The services refer to the store, and the account callback would create one again on
            // a later account change, so both are withdrawn before it is freed.
            SetDesignServices({});
            if (FDataCache)
                FDataCache->SetOnAccountReplaced(nullptr);
            FreeDAStorage();
        });
    }
}

} // namespace vardell
