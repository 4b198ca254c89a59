#pragma once
// The main window and the form factory against the demo back end over loopback: the logged-in
// session with its data cache and table store (the forms fixture), settings in memory under the
// session's configuration, a form factory of the test's own with test pages and dialogs
// registered under their codes, and the desktop shell recorded.

#include "configuration/AppConfig.h"
#include "core/Debug.h"
#include "core/MemorySettingsStore.h"
#include "core/Registry.h"
#include "forms/FormsFixture.h"
#include "forms/framework/ufrmCustom.h"
#include "forms/shell/FormFactory.h"
#include "forms/shell/ufrmMain.h"
#include "shell/RecordingShell.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

// A page or dialog of the tests; it notes its name in AClosed when it closes.
class TTestPage : public TfrmCustom {
public:
    explicit TTestPage(QWidget* AOwner, std::string AName = {}, std::vector<std::string>* AClosed = nullptr)
        : TfrmCustom(AOwner)
        , Name(std::move(AName))
        , FClosed(AClosed) {}
    std::string ClassName() const override { return "TTestPage"; }

    std::string Name;

protected:
    void FormClose(QObject* ASender, TCloseAction& AAction) override {
        if (FClosed != nullptr)
            FClosed->push_back(Name);
        TfrmCustom::FormClose(ASender, AAction);
    }

private:
    std::vector<std::string>* FClosed;
};

class TMainWindowTest : public TFormsTest {
protected:
    void SetUp() override {
        TFormsTest::SetUp();
        if (HasFatalFailure())
            return;
        Store = std::make_shared<TMemorySettingsStore>();
        SetSettingsStore(Store);
        SetRegistryContainer(&FContainer);
        Factory = std::make_shared<TFormFactory>(Cache);
        ResetFormFactory(Factory);
        Shell = std::make_unique<TInstalledShell>();
        Config = std::dynamic_pointer_cast<TAppConfig>(FContainer.Resolve<IAppConfig>());
        SetDebugMode(false);
    }

    void TearDown() override {
        Window.reset();
        RunPending();
        Shell.reset();
        ResetFormFactory();
        Factory.reset();
        SetDebugMode(false);
        SetRegistryContainer(nullptr);
        SetSettingsStore(nullptr);
        TFormsTest::TearDown();
    }

    static void SetDebugMode(bool AOn) {
        const char* withSwitch[] = {"tests_shell", "-debug"};
        DebugInfo().SetCommandLine(AOn ? 2 : 1, withSwitch);
    }

    // A test page for ACode named after it; Made counts how often it was made.
    void RegisterTestPage(int ACode, const std::string& AName) {
        Factory->RegisterPage(ACode, [this, ACode, AName](QWidget* AOwner) -> TfrmCustom* {
            ++Made[ACode];
            return TfrmCustom::Create<TTestPage>(AOwner, AName, &Closed).release();
        });
    }
    // A test dialog for ACode; Shown follows every dialog made, to see that it was freed.
    void RegisterTestDialog(int ACode) {
        Factory->RegisterDialog(ACode, [this, ACode] {
            ++Made[ACode];
            TFormPtr<TfrmCustom> dialog =
                TfrmCustom::Create<TTestPage>(nullptr, "dialog " + std::to_string(ACode));
            Shown.emplace_back(dialog.get());
            ShownForms.push_back(dialog.get());
            return dialog;
        });
    }

    TfrmMain& MakeWindow() {
        Window = std::make_unique<TfrmMain>(&FContainer);
        frmMain = Window.get();
        return *Window;
    }
    // Made and shown, with what its first show queued run.
    TfrmMain& ShowWindow() {
        MakeWindow().show();
        RunPending();
        return *Window;
    }

    // Starts the image loaders through the window's timer and waits until their end reached the
    // window.
    void LoadImages(TfrmMain& AWindow) {
        FireTimer(AWindow.BackgroundTablesTimer());
        WaitFor([] { return DAStorage().FinishedLoadingBackgroundTables(); });
        RunPending();
    }

    // Runs the event loop until ADone answers true (fails after a generous limit).
    template <class F>
    static void WaitFor(F ADone) {
        QElapsedTimer limit;
        limit.start();
        while (!ADone()) {
            if (limit.elapsed() > 60000) {
                ADD_FAILURE() << "gave up waiting";
                return;
            }
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }

    // What a timer does when it times out.
    static void FireTimer(QTimer* ATimer) {
        ASSERT_TRUE(QMetaObject::invokeMethod(ATimer, "timeout", Qt::DirectConnection));
    }

    // Whether the window's navigation bar offers AAction (its item and its group shown).
    static bool Offers(TfrmMain& AWindow, const QAction* AAction) {
        for (QToolButton* button : AWindow.pnlNavBar->findChildren<QToolButton*>())
            if (button->defaultAction() == AAction)
                return button->isVisibleTo(&AWindow);
        ADD_FAILURE() << "no navigation item for " << AAction->text().toStdString();
        return false;
    }

    // A user who is no administrator ("clerk") added to the demo account and logged in in place
    // of the demo user; the cache reads the session again.
    void LogInAsClerk() {
        AddTestUser(*Backend, AccountId, "clerk", "clerk@glass.example", "clerk-pw-7", false);
        FContainer.Resolve<IAuthenticationService>()->Authenticate(std::string("clerk"),
                                                                   std::string("clerk-pw-7"));
        Cache->Initialise();
        ASSERT_FALSE(Cache->GetCurrentUser()->GetIsAdministrator());
    }

    std::shared_ptr<TMemorySettingsStore> Store;
    std::shared_ptr<TFormFactory> Factory;
    std::shared_ptr<TAppConfig> Config;
    std::unique_ptr<TInstalledShell> Shell;
    std::unique_ptr<TfrmMain> Window;
    std::map<int, int> Made;
    std::vector<QPointer<TfrmCustom>> Shown;
    // The same dialogs by address, to compare with what was shown modally.
    std::vector<QWidget*> ShownForms;
    std::vector<std::string> Closed;
};

} // namespace vardell
