// The start-up sequence in process with the program's own services against the demo back end:
// a whole start-up to the main window with its progress, the failures that end it (no
// configuration file, a cancelled login, a failing step, a required update) and the shutdown.

#include "startup/AppInitialise.h"
#include "business/PartMasterList.h"
#include "core/ProgressCounter.h"
#include "data_access/Storage.h"
#include "entities/AccountIntf.h"
#include "forms/framework/udtmSS.h"
#include "forms/shell/ufrmMain.h"
#include "forms/shell/ufrmSplashScreen.h"
#include "models/CacheIntf.h"
#include "shell/ShellFixture.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace vardell {

namespace {

using ::testing::ElementsAre;

class TAppInitialiseTest : public TShellTest {
protected:
    void SetUp() override {
        TShellTest::SetUp();
        if (HasFatalFailure())
            return;
        Initialise = FContainer.Resolve<TAppInitialise>();
        dtmSS = new TdtmSS();
        Splash = TfrmCustom::Create<TfrmSplashLogin>(nullptr, &FContainer);
        frmSplashLogin = Splash.get();
        Splash->show();
        // Every position the splash window's bar took.
        TkwProgressCounter::TNotifyEvent splashHandler = ProgressCounter().OnAfterDecrementEvent();
        ProgressCounter().SetOnAfterDecrementEvent([this, splashHandler](TkwProgressCounter& ACounter) {
            splashHandler(ACounter);
            Positions.push_back(Splash->ProgressBar->value());
        });
    }
    void TearDown() override {
        if (Initialise)
            Initialise->Finalise();
        frmSplashLogin = nullptr;
        Splash.reset();
        TShellTest::TearDown();
    }

    // The configuration file with a one-use token of the demo user, so no login controls show.
    void WriteConfigFileWithToken() {
        const int64_t user =
            Backend->Database().QueryInt("SELECT \"Id\" FROM \"User\" WHERE \"UserName\" = 'demo'");
        WriteConfigFile({{"AccessToken", Backend->IssuePreAuthToken(user)}});
    }

    std::shared_ptr<TAppInitialise> Initialise;
    TFormPtr<TfrmSplashLogin> Splash;
    std::vector<int> Positions;
};

} // namespace

TEST_F(TAppInitialiseTest, TheFourServicesAreTheContainersOwn) {
    EXPECT_EQ(Initialise->AppConfig(), FContainer.Resolve<IAppConfig>());
    EXPECT_EQ(Initialise->DataCache(), FContainer.Resolve<IDataCache>());
    EXPECT_EQ(Initialise->AuthService(), FContainer.Resolve<IAuthenticationService>());
    EXPECT_NE(Initialise->AppConfigService(), nullptr);
    EXPECT_EQ(Initialise, FContainer.Resolve<TAppInitialise>());
}

TEST_F(TAppInitialiseTest, AStartUpLogsInLoadsTheSessionAndTheTablesAndMakesTheMainWindow) {
    WriteConfigFileWithToken();

    ASSERT_TRUE(Initialise->Initialise());
    EXPECT_FALSE(Initialise->Failed());
    EXPECT_TRUE(Asked->Messages.empty());
    ASSERT_NE(frmMain, nullptr);
    EXPECT_TRUE(DAStorageExists());
    EXPECT_EQ(FContainer.Resolve<IDataCache>()->GetMyAccount()->GetId().AsInteger(), AccountId);
    EXPECT_FALSE(CustomerList()->empty());
    // The part and finish lists the automatic hardware draws on hold the account's catalogue.
    EXPECT_GT(GetPartMasterList()->Count(), 0);
    EXPECT_GT(GetPartCatalogueFinishMasterList()->Count(), 0);
    // The count was raised to 31; the session's six lists, the tables and the main window lower it,
    // and the bar stops one short of its end until the program has a reports module.
    EXPECT_EQ(Splash->ProgressBar->maximum(), 31);
    EXPECT_EQ(Splash->ProgressBar->value(), 30);
    ASSERT_FALSE(Positions.empty());
    EXPECT_EQ(Positions.back(), 30);
    EXPECT_TRUE(std::is_sorted(Positions.begin(), Positions.end()));
    EXPECT_LE(*std::max_element(Positions.begin(), Positions.end()), 31);
    // The configuration holds what the server sent.
    EXPECT_EQ(FContainer.Resolve<IAppConfig>()->GetAppURL(), Backend->BaseUrl());
    // The store keeps the account's shower defaults, also those of an account read again.
    const std::shared_ptr<IDataCache> cache = FContainer.Resolve<IDataCache>();
    EXPECT_EQ(StorageShowerDefaults(), cache->GetMyAccount()->GetShowerDefaults());
    cache->RefreshMyAccount();
    EXPECT_EQ(StorageShowerDefaults(), cache->GetMyAccount()->GetShowerDefaults());

    Initialise->Finalise();
    EXPECT_EQ(frmMain, nullptr);
    EXPECT_EQ(dtmSS, nullptr);
    EXPECT_FALSE(DAStorageExists());
}

TEST_F(TAppInitialiseTest, WithoutAConfigurationFileStartUpSaysSoOnceAndAsksTheServerNothing) {
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    const uint64_t served = Backend->RequestsServed();

    EXPECT_FALSE(Initialise->Initialise());
    EXPECT_TRUE(Initialise->Failed());
    ASSERT_EQ(Asked->Messages.size(), 1U);
    EXPECT_EQ(Asked->Messages[0].Text, "Config file not found. Please reinstall.");
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_THAT(Asked->Messages[0].Buttons, ElementsAre(TMsgDlgBtn::mbOK));
    EXPECT_EQ(Backend->RequestsServed(), served);
    EXPECT_TRUE(Splash->LoginControlsGroup->isHidden());
    EXPECT_EQ(frmMain, nullptr);
}

TEST_F(TAppInitialiseTest, ALoginEndedByExitEndsStartUpQuietlyAndTheShutdownFreesWhatWasMade) {
    WriteConfigFile();
    QTimer::singleShot(0, Splash.get(), [this] { Splash->btnCancel->click(); });

    EXPECT_FALSE(Initialise->Initialise());
    EXPECT_FALSE(Initialise->Failed());
    EXPECT_TRUE(Asked->Messages.empty());
    EXPECT_EQ(frmMain, nullptr);
    EXPECT_FALSE(DAStorageExists());

    Initialise->Finalise();
    EXPECT_EQ(dtmSS, nullptr);
    // Safe to run again.
    Initialise->Finalise();
}

TEST_F(TAppInitialiseTest, AFailingStepIsShownInOneErrorBoxAndTheShutdownFreesTheTables) {
    WriteConfigFileWithToken();
    // The data service stops answering once the session is read.
    TStoreAppConfig::Url() = "http://127.0.0.1:9/bin";
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};

    EXPECT_FALSE(Initialise->Initialise());
    ASSERT_EQ(Asked->Messages.size(), 1U);
    EXPECT_THAT(Asked->Messages[0].Text, ::testing::HasSubstr("Error 906"));
    EXPECT_EQ(frmMain, nullptr);
    Initialise->Finalise();
    EXPECT_FALSE(DAStorageExists());
    EXPECT_EQ(dtmSS, nullptr);
}

TEST_F(TAppInitialiseTest, TheReportsModuleStepRunsAfterTheMainWindowAndIsFreedFirst) {
    WriteConfigFileWithToken();
    std::vector<std::string> steps;
    Initialise->SetReportsModuleStep(
        {[&](QWidget* AViewer) {
             steps.push_back(frmMain != nullptr ? "make after the main window" : "make");
             EXPECT_EQ(AViewer, frmMain->GLSceneViewer());
             ProgressCounter().DecProgressCount(1);
             ProgressCounter().DecProgressCount(1);
         },
         [&] { steps.push_back(frmMain != nullptr ? "free before the main window" : "free"); }});

    ASSERT_TRUE(Initialise->Initialise());
    EXPECT_EQ(Splash->ProgressBar->value(), 31);
    Initialise->Finalise();
    EXPECT_THAT(steps, ElementsAre("make after the main window", "free before the main window"));
}

namespace {

// The demo back end for a program older than it takes, with a setup file to download.
class TRequiredUpdateTest : public TAppInitialiseTest {
protected:
    void AdjustBackendOptions(TBackendOptions& AOptions) override {
        AOptions.ClientConfig.MinimumClientVersion = "9.0.0.0";
        SetupFile =
            std::filesystem::temp_directory_path() / ("vardell-setup-" + std::to_string(::getpid()) + ".exe");
        std::ofstream(SetupFile, std::ios::binary) << "the new version's setup program";
        AOptions.ClientConfig.SetupFile = SetupFile.string();
    }
    void TearDown() override {
        TAppInitialiseTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove(SetupFile, ignored);
    }
    std::filesystem::path SetupFile;
};

// Dialogs whose modal showing really shows the form and lets it run until it closes itself.
class TRunningDialogs : public TScriptedDialogs {
public:
    int ShowModalOver(QWidget* AForm, QWidget*) override {
        ModalForms.push_back(AForm);
        AForm->show();
        for (int i = 0; i < 500 && AForm->isVisible(); ++i) {
            QCoreApplication::processEvents();
            if (AForm->isVisible())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(AForm->isVisible());
        const auto* form = qobject_cast<TfrmCustom*>(AForm);
        return form != nullptr ? form->ModalResult() : mrCancel;
    }
};

} // namespace

TEST_F(TRequiredUpdateTest, TheUpdateDialogComesBeforeAnyLoginAndLeavingItEndsStartUpWithTheFailure) {
    WriteConfigFileWithToken();
    Asked->ModalResults = {mrCancel};
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};

    EXPECT_FALSE(Initialise->Initialise());
    ASSERT_EQ(Asked->ModalForms.size(), 1U);
    ASSERT_EQ(Asked->Messages.size(), 1U);
    EXPECT_EQ(Asked->Messages[0].Text,
              "Automatic update failed. Please update the software manually before trying again.");
    EXPECT_TRUE(Splash->LoginControlsGroup->isHidden());
    EXPECT_THROW(FContainer.Resolve<IAuthenticationService>()->GetAccessToken(), EkwException);
    EXPECT_EQ(frmMain, nullptr);
}

TEST_F(TRequiredUpdateTest, ACompletedUpdateStartsTheCheckedSetupAndEndsStartUpWithoutAMessage) {
    WriteConfigFileWithToken();
    const auto dialogs = std::make_shared<TRunningDialogs>();
    SetDialogs(dialogs);

    EXPECT_FALSE(Initialise->Initialise());
    EXPECT_FALSE(Initialise->Failed());
    EXPECT_EQ(dialogs->ModalForms.size(), 1U);
    EXPECT_TRUE(dialogs->Messages.empty());
    ASSERT_EQ(Shell->Recorded->OpenedFiles.size(), 1U);
    const std::filesystem::path started = Shell->Recorded->OpenedFiles[0];
    EXPECT_EQ(started.filename(), "VardellSetup.exe");
    std::ifstream file(started, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "the new version's setup program");
    // The started setup's private folder is the setup's now; the test clears it away.
    std::error_code ignored;
    std::filesystem::remove_all(started.parent_path(), ignored);
    EXPECT_TRUE(Splash->LoginControlsGroup->isHidden());
    EXPECT_THROW(FContainer.Resolve<IAuthenticationService>()->GetAccessToken(), EkwException);
}

} // namespace vardell

namespace vardell {

namespace {

// The demo back end answering the image tables an hour late.
class TSlowImagesTest : public TAppInitialiseTest {
protected:
    void AdjustBackendOptions(TBackendOptions& AOptions) override {
        AOptions.ImageTablesDelay = std::chrono::hours(1);
    }
};

} // namespace

TEST_F(TSlowImagesTest, WhileTheBackEndDelaysTheImagesTheMainWindowWillNotClose) {
    WriteConfigFileWithToken();
    ASSERT_TRUE(Initialise->Initialise());
    frmMain->show();
    RunPending();
    // The background tables' timer starts the image loaders (now, unless it already has).
    QTimer* timer = frmMain->BackgroundTablesTimer();
    if (timer->isActive()) {
        timer->stop();
        ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    }
    for (int i = 0; i < 20; ++i) {
        RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(DAStorage().FinishedLoadingBackgroundTables());
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};

    EXPECT_FALSE(frmMain->close());
    EXPECT_TRUE(frmMain->isVisible());
    ASSERT_EQ(Asked->Messages.size(), 1U);
    EXPECT_EQ(Asked->Messages[0].Text, "Please wait for Images to finish loading before closing the program");
    // The back end's stop ends the waits, so the loaders finish before the shutdown.
    Backend->Stop();
}

} // namespace vardell
