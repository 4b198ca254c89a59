#pragma once
// The update download: when the server requires a newer version, start-up calls
// DownloadAndLaunchNewVersion with the address of the setup program and the SHA-256 the server
// gave for it. The dialog downloads the setup program into a private folder of its own, with a
// progress bar, and counts the download as done only when the file's SHA-256 is the expected
// one; a setup program is never started unchecked. A failed download (an address that may not be
// used, no answer, a status other than 200, a wrong checksum) deletes the file and shows the
// error panel, whose buttons retry, open the address in the user's browser, or give up.

#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustom.h"

#include <cstdint>
#include <memory>
#include <string>

class QProgressBar;
class QWidget;

namespace vardell {

class IProxySettings;

// The name of the downloaded setup program in the dialog's private folder.
inline constexpr const char* cSetupFileName = "VardellSetup.exe";

class TfrmNewVersion : public TfrmCustom {
    Q_OBJECT
public:
    // The dialog for the setup program at ADownloadURL whose SHA-256 (hexadecimal, either case)
    // is ASha256; an empty ASha256 matches no file. The download goes through AProxySettings;
    // without them, the container's IProxySettings when one is registered, else none.
    TfrmNewVersion(QWidget* AOwner, const std::string& ADownloadURL, const std::string& ASha256,
                   std::shared_ptr<IProxySettings> AProxySettings = nullptr);
    ~TfrmNewVersion() override;

    static std::string StaticClassName() { return "TfrmNewVersion"; }
    std::string ClassName() const override { return StaticClassName(); }

    // Shows the dialog modally (the download starts with its first show). When it ends with OK
    // after a checked download, starts the setup program and returns true; otherwise raises
    // EAutoUpdateFailed ("Automatic update failed. Please update the software manually before
    // trying again.").
    static bool DownloadAndLaunchNewVersion(const std::string& ADownloadURL, const std::string& ASha256);

    bool AutoSizeToContent() const override { return true; }

    const std::string& DownloadURL() const { return FDownloadURL; }
    // The path of the setup program: the private folder (made at the first download) and
    // cSetupFileName; empty before the first download.
    std::string SetupFilePath() const;
    // True once a download completed with the expected checksum.
    bool Downloaded() const { return FDownloaded; }

    // Runs one download (see the header comment). On success the dialog ends with OK; on
    // failure the error panel is shown. True on success.
    bool Download();

    // The error panel's buttons.
    void RetryClick();
    void DownloadViaBrowserClick();
    void ExitClick();

    // --- components ---
    TLabel* lblVersion;
    TLabel* lblPleaseWait;
    QProgressBar* ProgressCurrent;
    QWidget* pnlError;
    TLabel* imgError;
    TLabel* lblError;
    TButton* btnDownloadViaBrowser;
    TButton* btnRetry;
    TButton* btnExit;

protected:
    // The inherited first show, then the download, queued behind what is pending.
    void DoFormFirstShow() override;
    // A close during a download ends the download.
    void FormClose(QObject* ASender, TCloseAction& AAction) override;

private:
    void ShowErrorPanel(bool AValue);
    void Progress(std::int64_t AReceived, std::int64_t ATotal);
    // Makes the private folder the first time.
    void EnsureFolder();
    // Removes the setup file and the private folder, unless the setup program was started.
    void RemoveLeftovers() noexcept;

    std::string FDownloadURL;
    std::string FSha256;
    std::shared_ptr<IProxySettings> FProxySettings;
    std::string FFolder;
    bool FDownloaded = false;
    bool FDownloading = false;
    bool FLaunched = false;
    bool FClosed = false;
};

} // namespace vardell
