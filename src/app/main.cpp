// The program: logging, the unit initialisations, the application object, the composition
// root, then the start-up sequence around the splash window, the event loop while the main window
// is open, and the shutdown.

#include "app/LogViewerSink.h"
#include "app/Services.h"

#include "core/Container.h"
#include "core/Debug.h"
#include "core/Logging.h"
#include "core/Registry.h"
#include "core/SystemUtils.h"
#include "core/UnitConversions.h"
#include "data_access/DATypedRows.h"
#include "data_access/DataServiceSettings.h"
#include "data_access/TableRules.h"
#include "forms/framework/udtmSS.h"
#include "forms/framework/ufrmCustom.h"
#include "forms/shell/ufrmMain.h"
#include "forms/shell/ufrmSplashScreen.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/QtDialogs.h"
#include "platform_qt/QtMainThread.h"
#include "platform_qt/QtSettingsStore.h"
#include "platform_qt/QtShell.h"
#include "platform_qt/WireFramePicture.h"
#include "rest/AuthenticationServiceIntf.h"
#include "startup/AppInitialise.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace {

using namespace vardell;

int SignalPipe[2] = {-1, -1};

extern "C" void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT close the program the way the user does: the main window's close, with its
// close query, once it runs; before that the login's loop ends as Exit does.
void InstallTerminationSignals(QObject* AContext) {
    if (::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, AContext);
    ConnectGuarded(notifier, &QSocketNotifier::activated, AContext, [] {
        char bytes[16];
        while (::read(SignalPipe[0], bytes, sizeof(bytes)) > 0) {
        }
        Log().Info("Termination requested");
        if (frmMain != nullptr)
            frmMain->close();
        else
            QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

// What the program's units set before anything runs.
void InitialiseUnits(int argc, char** argv) {
    DebugInfo().SetCommandLine(argc, argv);
    SetHyphenateInches(false);
    RegisterGeneratedDataTableRules();
    RegisterStorageDataTableRules();
}

} // namespace

int main(int argc, char** argv) {
    AddLogSink(NewLogViewerSink(LogViewerSocketPath()));
    SetLogEnabled(true);
    Log().Info("Vardell " + AppVersionStr() + " starting");
    InitialiseUnits(argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardell"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vardell"));
    InstallQtMainThreadPoster();
    SetDialogs(std::make_shared<TQtDialogs>());
    InstallWireFrameErrorBox();
    SetShell(std::make_shared<TQtShell>());
    SetSettingsStore(std::make_shared<TQtSettingsStore>());
    InstallTerminationSignals(&application);

    RegisterServices(GlobalContainer());
    const std::shared_ptr<TAppInitialise> initialise = GlobalContainer().Resolve<TAppInitialise>();
    const std::shared_ptr<IAuthenticationService> login = initialise->AuthService();
    SetSessionTokenSource([login] { return login->GetAccessToken(); });

    bool started = false;
    int result = 1;
    RunGuarded([&] {
        dtmSS = new TdtmSS();
        TFormPtr<TfrmSplashLogin> splash = TfrmCustom::Create<TfrmSplashLogin>();
        frmSplashLogin = splash.get();
        splash->show();
        QCoreApplication::processEvents();
        started = initialise->Initialise();
        frmSplashLogin = nullptr;
        splash.reset();
        Log().Info("Step: splash window closed");
        if (started) {
            frmMain->show();
            result = QApplication::exec();
        }
    });
    frmSplashLogin = nullptr;
    initialise->Finalise();
    SetSessionTokenSource(nullptr);
    SetDialogs(nullptr);
    SetShell(nullptr);
    // A start-up that ended without an error (the user's Exit, a started update) ends with 0.
    return initialise->Failed() ? 1 : started ? result : 0;
}
