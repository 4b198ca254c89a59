#pragma once
// The program's start-up sequence and its shutdown. Initialise runs every start-up step in
// order inside one error guard, raising the start-up progress count that the splash window's bar
// follows; Finalise frees the long-lived objects in order and is safe after any start-up.
//
// The program-wide objects it works on: the lookup module dtmSS (made before the splash window),
// the splash window frmSplashLogin (made by main, alive during start-up), the main window frmMain
// (made by Initialise once the data is loaded), the reports module (made by its step, see
// SetReportsModuleStep) and the table store.

#include <functional>
#include <memory>

class QWidget;

namespace vardell {

class IAppConfig;
class IAppConfigService;
class IAuthenticationService;
class IDataCache;
class TContainer;

// The reports module's part of start-up and shutdown. Make creates the module, lowers the
// progress count by one, lends it the main window's hidden 3D viewer (may be nullptr) and lowers
// the count again; Free gives the viewer back and frees the module. Either may be empty.
struct TReportsModuleStep {
    std::function<void(QWidget* AGLSceneViewer)> Make;
    std::function<void()> Free;
};

class TAppInitialise {
public:
    TAppInitialise(std::shared_ptr<IAppConfig> AAppConfig, std::shared_ptr<IDataCache> ADataCache,
                   std::shared_ptr<IAppConfigService> AAppConfigService,
                   std::shared_ptr<IAuthenticationService> AAuthService);
    TAppInitialise(const TAppInitialise&) = delete;
    TAppInitialise& operator=(const TAppInitialise&) = delete;

    // The start-up sequence: true when the main window exists and the event loop may run. Any
    // failure is shown in one error box (a required update and a cancelled login end it without
    // one) and answers false. Needs frmSplashLogin and dtmSS. Never raises.
    bool Initialise() noexcept;
    // Whether the last Initialise ended in an error (shown in its error box); a required update
    // and a cancelled login are no error.
    bool Failed() const noexcept { return FFailed; }
    // Frees the reports module, the main window, dtmSS and the table store, each when it exists.
    void Finalise() noexcept;

    // The container the main window takes its services from (the program's unless set).
    void SetServiceContainer(TContainer* AContainer) noexcept { FContainer = AContainer; }

    // The reports module's step; none until the program has reports.
    void SetReportsModuleStep(TReportsModuleStep AStep) { FReportsStep = std::move(AStep); }

    const std::shared_ptr<IAppConfig>& AppConfig() const noexcept { return FAppConfig; }
    const std::shared_ptr<IAuthenticationService>& AuthService() const noexcept { return FAuthService; }
    const std::shared_ptr<IAppConfigService>& AppConfigService() const noexcept { return FAppConfigService; }
    const std::shared_ptr<IDataCache>& DataCache() const noexcept { return FDataCache; }

private:
    // The steps after the configuration file, without the guard; false for an update or a
    // cancelled login.
    bool RunSteps();
    void OpenTableStore();

    std::shared_ptr<IAppConfig> FAppConfig;
    std::shared_ptr<IAuthenticationService> FAuthService;
    std::shared_ptr<IAppConfigService> FAppConfigService;
    std::shared_ptr<IDataCache> FDataCache;
    TContainer* FContainer = nullptr;
    TReportsModuleStep FReportsStep;
    bool FReportsMade = false;
    bool FFailed = false;
};

} // namespace vardell
