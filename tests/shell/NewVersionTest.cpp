// The update download against the local back end's setup route over loopback: a checked setup
// program is started, a failed download shows the error panel and deletes what arrived, Retry
// after the fix succeeds, Exit and the browser download end in the failure message, an address
// that may not be used is never asked, and an answer without a length shows a busy bar.

#include "forms/TestFormSupport.h"

#include "cloud/LoopbackHttpServer.h"
#include "configuration/AppConfig.h"
#include "core/Cipher.h"
#include "core/Crypto.h"
#include "core/Exceptions.h"
#include "core/MemorySettingsStore.h"
#include "core/SystemUtils.h"
#include "forms/shell/ufrmNewVersion.h"
#include "rest/ProxySettings.h"
#include "server/Backend.h"
#include "shell/RecordingShell.h"

#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vardell {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const std::string cSetupBytes =
    std::string("MZ setup program of the new version\0\x01\x02", 38) + std::string(70000, 'x');

std::string Sha256Hex(const std::string& ABytes) {
    return HexText(Sha256(ABytes));
}

std::string UpperCase(std::string AText) {
    for (char& c : AText)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return AText;
}

std::string ReadFile(const std::string& APath) {
    std::ifstream file(APath, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

int ModeOf(const std::string& APath) {
    struct stat status {};
    if (::stat(APath.c_str(), &status) != 0)
        return -1;
    return static_cast<int>(status.st_mode & 0777);
}

// Dialogs whose modal showing shows the dialog offscreen, lets its first show run the download,
// then presses what the test scripted, in order, and answers the dialog's modal result.
class TShowingDialogs : public TScriptedDialogs {
public:
    std::vector<std::function<void(TfrmNewVersion&)>> Presses;
    bool SawErrorPanel = false;

    int ShowModalOver(QWidget* AForm, QWidget* AOwner) override {
        ModalForms.push_back(AForm);
        EXPECT_EQ(AOwner, nullptr);
        auto* form = qobject_cast<TfrmNewVersion*>(AForm);
        EXPECT_NE(form, nullptr);
        if (form == nullptr)
            return mrCancel;
        EXPECT_EQ(form->windowTitle(), "New Version Available");
        form->show();
        Pump(*form);
        for (const auto& press : Presses) {
            if (!form->isVisible())
                break;
            SawErrorPanel = SawErrorPanel || form->pnlError->isVisible();
            press(*form);
            Pump(*form);
        }
        return form->ModalResult();
    }

    static void Pump(QWidget& AForm) {
        for (int i = 0; i < 10 && AForm.isVisible(); ++i)
            QCoreApplication::processEvents();
    }
};

class NewVersion : public TFormTest {
protected:
    void SetUp() override {
        TFormTest::SetUp();
        ASSERT_TRUE(Served.isValid());
        SetupFile = Served.filePath("served-setup.exe").toStdString();
        TBackendOptions options;
        options.EnvelopePassword = "env-pw-new-version";
        options.ClientConfig.SetupFile = SetupFile;
        Backend = std::make_unique<TBackend>(options);
        Backend->Start();
        Url = Backend->BaseUrl() + cSetupFileRoute;
    }
    void TearDown() override {
        std::error_code ignored;
        for (const std::string& folder : KeptFolders)
            std::filesystem::remove_all(folder, ignored);
        Backend->Stop();
        TFormTest::TearDown();
    }

    void Serve(const std::string& ABytes) {
        std::ofstream file(SetupFile, std::ios::binary | std::ios::trunc);
        file << ABytes;
        ASSERT_TRUE(file.good());
    }

    // The dialog made and shown as the modal showing would, with its first show run.
    TFormPtr<TfrmNewVersion> Open(const std::string& AUrl, const std::string& ASha256,
                                  std::shared_ptr<IProxySettings> AProxy = nullptr) {
        auto form = TfrmCustom::Create<TfrmNewVersion>(nullptr, AUrl, ASha256, std::move(AProxy));
        form->show();
        RunPending();
        return form;
    }

    // A setup program that was started stays for the desktop; the test removes its folder.
    void KeepFolderOf(const std::string& APath) {
        KeptFolders.push_back(std::filesystem::path(APath).parent_path().string());
    }

    static void Click(QAbstractButton* AButton) { QTest::mouseClick(AButton, Qt::LeftButton); }

    QTemporaryDir Served;
    std::string SetupFile;
    std::unique_ptr<TBackend> Backend;
    std::string Url;
    std::vector<std::string> KeptFolders;
    TNoProxy FNoProxy;
    TInstalledShell FShell;
};

TEST_F(NewVersion, ACheckedDownloadIsStartedAndAnswersTrue) {
    Serve(cSetupBytes);
    auto dialogs = std::make_shared<TShowingDialogs>();
    SetDialogs(dialogs);

    // The checksum is compared without regard to case.
    EXPECT_TRUE(TfrmNewVersion::DownloadAndLaunchNewVersion(Url, UpperCase(Sha256Hex(cSetupBytes))));

    ASSERT_EQ(dialogs->ModalForms.size(), 1U);
    EXPECT_FALSE(dialogs->SawErrorPanel);
    const std::vector<std::string>& started = FShell.Recorded->OpenedFiles;
    ASSERT_EQ(started.size(), 1U);
    KeepFolderOf(started.front());
    const std::filesystem::path path(started.front());
    EXPECT_EQ(path.filename(), "VardellSetup.exe");
    // A private folder made for this download under the temporary folder.
    EXPECT_THAT(path.parent_path().string() + "/", StartsWith(TempFolder()));
    EXPECT_NE(path.parent_path().string() + "/", TempFolder());
    EXPECT_EQ(ModeOf(path.parent_path().string()), 0700);
    EXPECT_EQ(ModeOf(path.string()), 0600);
    // The dialog is gone; the setup program it started is still there, whole.
    EXPECT_EQ(ReadFile(path.string()), cSetupBytes);
    EXPECT_THAT(FShell.Recorded->OpenedURLs, IsEmpty());
}

TEST_F(NewVersion, TheFirstShowDownloadsWithTheProgressOfTheAnnouncedLength) {
    Serve(cSetupBytes);
    auto form = Open(Url, Sha256Hex(cSetupBytes));
    EXPECT_TRUE(form->Downloaded());
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->ProgressCurrent->minimum(), 0);
    EXPECT_EQ(form->ProgressCurrent->maximum(), static_cast<int>(cSetupBytes.size()));
    EXPECT_EQ(form->ProgressCurrent->value(), static_cast<int>(cSetupBytes.size()));
    EXPECT_EQ(ReadFile(form->SetupFilePath()), cSetupBytes);
    EXPECT_EQ(form->lblVersion->text(), "New version now available!");
    EXPECT_FALSE(form->pnlError->isVisible());
}

TEST_F(NewVersion, AFailedDownloadShowsTheErrorPanelAndRetryAfterTheFixSucceeds) {
    struct TCase {
        const char* Name;
        bool ServeFirst;
        std::string FirstBytes;
        std::string Sha256;
    };
    const std::vector<TCase> cases = {
        {"not found", false, "", Sha256Hex(cSetupBytes)},
        {"wrong checksum", true, cSetupBytes.substr(0, 1000) + "tampered", Sha256Hex(cSetupBytes)},
        {"truncated file", true, cSetupBytes.substr(0, cSetupBytes.size() - 1), Sha256Hex(cSetupBytes)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(SetupFile);
        if (c.ServeFirst)
            Serve(c.FirstBytes);
        auto form = Open(Url, c.Sha256);
        EXPECT_FALSE(form->Downloaded());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->ModalResult(), mrNone);
        EXPECT_TRUE(form->pnlError->isVisible());
        EXPECT_FALSE(form->ProgressCurrent->isVisible());
        EXPECT_EQ(form->lblError->text(), "Could not download the auto-updater. Please click \"Retry\" to "
                                          "try again, or click \"Download via "
                                          "Browser\" to manually download and update the program.");
        // Nothing that arrived is left where the setup program would be started from.
        ASSERT_FALSE(form->SetupFilePath().empty());
        EXPECT_FALSE(std::filesystem::exists(form->SetupFilePath()));

        Serve(cSetupBytes);
        Click(form->btnRetry);
        RunPending();
        EXPECT_TRUE(form->Downloaded());
        EXPECT_EQ(form->ModalResult(), mrOk);
        EXPECT_FALSE(form->pnlError->isVisible());
        EXPECT_EQ(ReadFile(form->SetupFilePath()), cSetupBytes);
    }
}

TEST_F(NewVersion, AnEmptyChecksumMatchesNoFile) {
    Serve(cSetupBytes);
    auto form = Open(Url, "");
    EXPECT_FALSE(form->Downloaded());
    EXPECT_TRUE(form->pnlError->isVisible());
    EXPECT_FALSE(std::filesystem::exists(form->SetupFilePath()));
}

TEST_F(NewVersion, ExitAfterAFailedDownloadEndsInTheFailureMessage) {
    struct TCase {
        const char* Name;
        bool ViaBrowserFirst;
    };
    for (const TCase& c : {TCase{"exit", false}, TCase{"browser, then exit", true}}) {
        SCOPED_TRACE(c.Name);
        FShell.Recorded->OpenedURLs.clear();
        auto dialogs = std::make_shared<TShowingDialogs>();
        if (c.ViaBrowserFirst)
            dialogs->Presses.push_back([](TfrmNewVersion& AForm) { Click(AForm.btnDownloadViaBrowser); });
        dialogs->Presses.push_back([](TfrmNewVersion& AForm) { Click(AForm.btnExit); });
        SetDialogs(dialogs);
        try {
            TfrmNewVersion::DownloadAndLaunchNewVersion(Url, Sha256Hex(cSetupBytes));
            ADD_FAILURE() << "The update did not fail";
        } catch (const EAutoUpdateFailed& e) {
            EXPECT_EQ(e.Message(),
                      "Automatic update failed. Please update the software manually before trying again.");
        }
        EXPECT_TRUE(dialogs->SawErrorPanel);
        EXPECT_THAT(FShell.Recorded->OpenedFiles, IsEmpty());
        if (c.ViaBrowserFirst)
            EXPECT_THAT(FShell.Recorded->OpenedURLs, ElementsAre(Url));
        else
            EXPECT_THAT(FShell.Recorded->OpenedURLs, IsEmpty());
    }
}

TEST_F(NewVersion, AModalOkWithoutACheckedDownloadStartsNothing) {
    Serve(cSetupBytes);
    // Answered OK without the dialog ever running its download.
    Asked->ModalResults.push_back(mrOk);
    EXPECT_THROW(TfrmNewVersion::DownloadAndLaunchNewVersion(Url, Sha256Hex(cSetupBytes)), EAutoUpdateFailed);
    EXPECT_EQ(Asked->ModalForms.size(), 1U);
    EXPECT_THAT(FShell.Recorded->OpenedFiles, IsEmpty());
}

TEST_F(NewVersion, APlainHttpAddressOfAnotherHostIsNeverAsked) {
    // Every request of the download would go through this proxy, which would see it.
    TLoopbackHttpServer proxy([](const std::string&) {
        return std::string("HTTP/1.1 200 OK\r\nContent-Length: ") + std::to_string(cSetupBytes.size()) +
               "\r\n\r\n" + cSetupBytes;
    });
    auto config = std::make_shared<TAppConfig>(TAppConfigValues{.NameSpace = "GlassCoTest"});
    auto proxySettings = std::make_shared<TProxySettings>(config, std::make_shared<TMemorySettingsStore>(),
                                                          std::make_shared<TStringCipher>());
    proxySettings->SetEnabled(true);
    proxySettings->SetServer("127.0.0.1");
    proxySettings->SetPort(proxy.Port());

    const std::string insecure = "http://updates.glassco.example/download/VardellSetup.exe";
    auto form = Open(insecure, Sha256Hex(cSetupBytes), proxySettings);
    EXPECT_TRUE(form->pnlError->isVisible());
    EXPECT_FALSE(form->Downloaded());
    EXPECT_THAT(proxy.RequestLines(), IsEmpty());

    // The browser is not given the address either; the refusal is shown.
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    Click(form->btnDownloadViaBrowser);
    RunPending();
    EXPECT_THAT(FShell.Recorded->OpenedURLs, IsEmpty());
    ASSERT_EQ(Asked->Messages.size(), 1U);
    EXPECT_THAT(Asked->Messages.front().Text, HasSubstr(insecure));
    EXPECT_TRUE(form->isVisible());

    // The same address retried is still not asked.
    Click(form->btnRetry);
    RunPending();
    EXPECT_TRUE(form->pnlError->isVisible());
    EXPECT_THAT(proxy.RequestLines(), IsEmpty());
}

TEST_F(NewVersion, WithoutAnAnnouncedLengthTheBarIsABusyBar) {
    // Ends where the connection does, with no length announced.
    TLoopbackHttpServer server([](const std::string&) {
        return std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") + cSetupBytes;
    });
    auto form = Open(server.Url("/VardellSetup.exe"), Sha256Hex(cSetupBytes));
    EXPECT_THAT(server.RequestLines(), ElementsAre("GET /VardellSetup.exe HTTP/1.1"));
    EXPECT_TRUE(form->Downloaded());
    EXPECT_EQ(form->ProgressCurrent->minimum(), 0);
    EXPECT_EQ(form->ProgressCurrent->maximum(), 0);
    EXPECT_EQ(ReadFile(form->SetupFilePath()), cSetupBytes);
}

TEST_F(NewVersion, ClosingTheDialogDuringADownloadEndsTheDownload) {
    auto form = Open(Url, Sha256Hex(cSetupBytes));
    ASSERT_TRUE(form->pnlError->isVisible()); // nothing served yet
    Serve(cSetupBytes);
    // The close box, pressed while the download keeps the dialog responsive.
    QTimer::singleShot(0, form.get(), [&form] { form->close(); });
    Click(form->btnRetry);
    RunPending();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Downloaded());
    EXPECT_NE(form->ModalResult(), mrOk);
    EXPECT_FALSE(std::filesystem::exists(form->SetupFilePath()));
}

TEST_F(NewVersion, TheDialogRemovesAnUnstartedDownloadWhenItGoes) {
    Serve(cSetupBytes);
    std::string path;
    {
        auto form = Open(Url, Sha256Hex(cSetupBytes));
        ASSERT_TRUE(form->Downloaded());
        path = form->SetupFilePath();
        ASSERT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).parent_path()));
}

} // namespace
} // namespace vardell
