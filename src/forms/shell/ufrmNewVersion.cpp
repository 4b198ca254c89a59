/*
 * Fetches a setup program into a folder made for this dialog, compares its SHA-256 with the
 * expected one and hands it to the desktop to start. DownloadAndLaunchNewVersion shows the dialog
 * modally, and the first show queues Download, which runs on the same thread and keeps the window
 * alive by processing events from Progress. Because of those events the dialog can be closed or
 * freed in mid-transfer, so FClosed and a QPointer are looked at on the way. FDownloaded and the
 * modal result together tell the caller of success, while FFolder and FLaunched decide what the
 * destructor removes.
 */
#include "forms/shell/ufrmNewVersion.h"

#include "core/Container.h"
#include "core/Crypto.h"
#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/Logging.h"
#include "core/SystemUtils.h"
#include "core/WebAddress.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/ShellIntf.h"
#include "rest/FileDownload.h"
#include "rest/ProxySettingsIntf.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

namespace vardell {

namespace {

// One text serves every kind of failure; the actual reason goes to the log only. The quoted words
// are the captions of btnRetry and btnDownloadViaBrowser, so they have to change together.
constexpr const char* cErrorText =
    "Could not download the auto-updater. Please click \"Retry\" to try again, or click "
    "\"Download via Browser\" to manually download and update the program.";

// The SHA-256 of the file APath as lower-case hexadecimal text.
std::string FileSha256(const std::string& APath) {
    QFile file(QString::fromStdString(APath));
    if (!file.open(QIODevice::ReadOnly))
        throw EkwException("The downloaded file \"" + APath + "\" cannot be read.");
    // Zero bytes cannot be mapped, so an empty file gets the digest of an empty view and then
    // fails or passes the comparison like any other.
    if (file.size() == 0)
        return HexText(Sha256(std::string_view()));
    // Mapping spares a copy of the whole setup program in memory. Where the file system does not
    // allow it, map gives nullptr and the file is read instead.
    uchar* bytes = file.map(0, file.size());
    if (bytes != nullptr) {
        std::string digest = HexText(
            Sha256(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(file.size()))));
        // The view given to Sha256 points into the mapping, so the digest has to be complete
        // before this.
        file.unmap(bytes);
        return digest;
    }
    const QByteArray data = file.readAll();
    // readAll returns what it got even when reading broke off; without this test the digest of a
    // partial file would be taken for that of the whole.
    if (file.error() != QFileDevice::NoError)
        throw EkwException("The downloaded file \"" + APath + "\" cannot be read.");
    return HexText(Sha256(std::string_view(data.constData(), static_cast<size_t>(data.size()))));
}

// Asks whether the container is built and knows the interface before resolving, so the dialog also
// works without either; the result is then nullptr.
std::shared_ptr<IProxySettings> ContainerProxySettings() {
    TContainer& container = GlobalContainer();
    if (container.IsBuilt() && container.IsRegistered<IProxySettings>())
        return container.Resolve<IProxySettings>();
    return nullptr;
}

} // namespace

// ASha256 is lower-cased here because FileSha256 gives lower-case text and the two are compared as
// they stand: "AB12" is kept as "ab12".
TfrmNewVersion::TfrmNewVersion(QWidget* AOwner, const std::string& ADownloadURL, const std::string& ASha256,
                               std::shared_ptr<IProxySettings> AProxySettings)
    : TfrmCustom(AOwner)
    , lblVersion(new TLabel(QStringLiteral("New version now available!")))
    , lblPleaseWait(new TLabel(QStringLiteral("Please wait while the program update is downloaded...")))
    , ProgressCurrent(new QProgressBar)
    , pnlError(new QWidget)
    , imgError(new TLabel)
    , lblError(new TLabel(QString::fromLatin1(cErrorText)))
    , btnDownloadViaBrowser(new TButton(QStringLiteral("Download via Browser")))
    , btnRetry(new TButton(QStringLiteral("Retry")))
    , btnExit(new TButton(QStringLiteral("Exit")))
    , FDownloadURL(ADownloadURL)
    , FSha256(LowerCase(ASha256))
    , FProxySettings(AProxySettings ? std::move(AProxySettings) : ContainerProxySettings()) {
    setObjectName(QStringLiteral("frmNewVersion"));
    setWindowTitle(QStringLiteral("New Version Available"));
    // These flags replace the previous ones, so the window has a close button but none to minimise
    // or maximise it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont versionFont = lblVersion->font();
    versionFont.setBold(true);
    lblVersion->setFont(versionFont);
    lblPleaseWait->setObjectName(QStringLiteral("lblPleaseWait"));
    ProgressCurrent->setObjectName(QStringLiteral("ProgressCurrent"));
    ProgressCurrent->setRange(0, 100);
    ProgressCurrent->setValue(0);
    ProgressCurrent->setMinimumWidth(360);

    // The error panel: icon and text above its three buttons; it covers the progress when shown.
    pnlError->setObjectName(QStringLiteral("pnlError"));
    pnlError->setAutoFillBackground(true);
    imgError->setObjectName(QStringLiteral("imgError"));
    imgError->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setWordWrap(true);
    btnDownloadViaBrowser->setObjectName(QStringLiteral("btnDownloadViaBrowser"));
    btnRetry->setObjectName(QStringLiteral("btnRetry"));
    btnExit->setObjectName(QStringLiteral("btnExit"));
    auto* message = new QHBoxLayout;
    message->addWidget(imgError, 0, Qt::AlignTop);
    message->addWidget(lblError, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnDownloadViaBrowser);
    buttons->addWidget(btnRetry);
    buttons->addWidget(btnExit);
    auto* panel = new QVBoxLayout(pnlError);
    panel->addLayout(message);
    panel->addLayout(buttons);
    pnlError->setVisible(false);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("pnlContent"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(lblVersion);
    contentLayout->addWidget(lblPleaseWait);
    contentLayout->addWidget(ProgressCurrent);
    contentLayout->addWidget(pnlError);
    TLayoutItem* item = LayoutControlGroup_Root->CreateItem(QStringLiteral("lciContent"), QString(), content);
    item->SetCaptionVisible(false);

    ConnectGuarded(btnRetry, &QPushButton::clicked, this, [this] { RetryClick(); });
    ConnectGuarded(btnDownloadViaBrowser, &QPushButton::clicked, this, [this] { DownloadViaBrowserClick(); });
    ConnectGuarded(btnExit, &QPushButton::clicked, this, [this] { ExitClick(); });
}

// Covers the dialog that was given up or failed; after a launch RemoveLeftovers does nothing.
TfrmNewVersion::~TfrmNewVersion() {
    RemoveLeftovers();
}

bool TfrmNewVersion::DownloadAndLaunchNewVersion(const std::string& ADownloadURL,
                                                 const std::string& ASha256) {
    // The form lives until this function returns, so its destructor runs after the launch.
    // FLaunched must therefore be set before then, or the setup program would be deleted while the
    // desktop is starting it.
    auto form = TfrmCustom::Create<TfrmNewVersion>(nullptr, ADownloadURL, ASha256);
    const int result = RequiredDialogs()->ShowModalOver(form.get(), nullptr);
    // Only a checked download is started, whatever the dialog ended with.
    if (result != mrOk || !form->Downloaded())
        throw EAutoUpdateFailed();
    // The setup program stays for the desktop to start it.
    form->FLaunched = true;
    OpenLocalFile(form->SetupFilePath());
    return true;
}

std::string TfrmNewVersion::SetupFilePath() const {
    return FFolder.empty() ? std::string() : IncludeTrailingSlash(FFolder) + cSetupFileName;
}

// Download does not return until the transfer has ended, so it is queued rather than called here,
// where it would hold up the first show. The QPointer turns null if the dialog is freed before its
// turn comes.
void TfrmNewVersion::DoFormFirstShow() {
    TfrmCustom::DoFormFirstShow();
    QPointer<TfrmNewVersion> self(this);
    QueueGuarded(this, [self] {
        if (self != nullptr)
            self->Download();
    });
}

// A retry finds FFolder set and uses the same folder again, so one dialog makes at most one
// folder.
void TfrmNewVersion::EnsureFolder() {
    if (!FFolder.empty())
        return;
    // A folder of the user's alone (mkdtemp makes it 0700), new for this dialog, so nobody can
    // put a file of their own where the setup program is started from.
    std::string pattern = TempFolder() + "VardellUpdate-XXXXXX";
    // mkdtemp writes the characters it chose over the six X's, so it needs a writable,
    // null-terminated copy of the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        throw EkwException("The folder for the update could not be made in " + TempFolder() + ": " +
                           std::strerror(errno) + ".");
    // Set only after success: a failed attempt leaves FFolder empty, and the next one tries
    // afresh.
    FFolder = buffer.data();
}

void TfrmNewVersion::RemoveLeftovers() noexcept {
    if (FFolder.empty() || FLaunched)
        return;
    // The file goes first because rmdir removes only an empty folder. Both results are ignored, as
    // the file may already have been deleted by a failed download.
    std::remove(SetupFilePath().c_str());
    ::rmdir(FFolder.c_str());
}

// Exceptions of the attempt end up in the log and the caller sees only the result.
bool TfrmNewVersion::Download() {
    // Events are processed during a transfer, so a second call can arrive inside the first; it is
    // turned away before it can write to the same file.
    if (FDownloading)
        return false;
    FDownloading = true;
    FDownloaded = false;
    // A close noted during an earlier attempt would otherwise end this one at its first progress
    // report.
    FClosed = false;
    QPointer<TfrmNewVersion> self(this);
    bool succeeded = false;
    try {
        QCoreApplication::processEvents();
        ProgressCurrent->setRange(0, 100);
        ProgressCurrent->setValue(0);
        // An address that may not be used is refused before anything is made or sent.
        CheckWebAddress(FDownloadURL);
        EnsureFolder();
        const std::string path = SetupFilePath();
        try {
            DownloadFile(FDownloadURL, path, FProxySettings,
                         [self](std::int64_t AReceived, std::int64_t ATotal) {
                             // A dialog closed (or freed) while the events were processed ends its download.
                             if (self == nullptr || self->FClosed)
                                 throw EkwException("The update dialog was closed during the download.");
                             self->Progress(AReceived, ATotal);
                         });
            // Taken from the file on disk once DownloadFile has returned, so what is compared is
            // what would be started.
            const std::string digest = FileSha256(path);
            if (FSha256.empty() || !SameSecret(digest, FSha256))
                throw EkwException("The downloaded setup program's SHA-256 " + digest +
                                   " is not the expected \"" + FSha256 + "\".");
        } catch (...) {
            // The path is a local copy, so the file can be deleted even if the dialog has been
            // freed meanwhile. The exception goes on to the outer handlers, which log it.
            std::remove(path.c_str());
            throw;
        }
        succeeded = true;
    } catch (const std::exception& e) {
        Log().Error(std::string("The update download failed: ") + e.what());
    } catch (...) {
        Log().Error("The update download failed.");
    }
    // From here on members are touched again, which a freed dialog no longer has.
    if (self == nullptr)
        return false;
    FDownloading = false;
    if (!succeeded) {
        ShowErrorPanel(true);
        return false;
    }
    // Set before the modal result, since DownloadAndLaunchNewVersion asks for both.
    FDownloaded = true;
    SetModalResult(mrOk);
    return true;
}

void TfrmNewVersion::Progress(std::int64_t AReceived, std::int64_t ATotal) {
    if (ATotal < 0) {
        // No length announced: a busy bar.
        ProgressCurrent->setRange(0, 0);
    } else {
        // The bar counts in kibibytes when the length does not fit its integers.
        const std::int64_t limit = std::numeric_limits<int>::max();
        // Shifting by 10 divides by 1024. For 3221225472 bytes, above the limit of 2147483647, the
        // range becomes 0 to 3145728, and 1610612736 bytes received show as 1572864. Smaller
        // totals count in bytes.
        const int shift = ATotal > limit ? 10 : 0;
        // An empty body is no reason for a busy bar.
        ProgressCurrent->setRange(0, std::max(1, static_cast<int>(std::min(ATotal >> shift, limit))));
        // The received count is held to the total, so 1200 bytes of an announced 1000 leave the
        // bar full. Both values take the same shift.
        ProgressCurrent->setValue(static_cast<int>(std::min(std::min(AReceived, ATotal) >> shift, limit)));
    }
    // Repaints the bar and lets a click on close through. It stands last because the dialog may be
    // gone afterwards.
    QCoreApplication::processEvents();
}

// The close is not held up; a running download notices the flag at its next progress report and
// stops there.
void TfrmNewVersion::FormClose(QObject* ASender, TCloseAction& AAction) {
    FClosed = true;
    TfrmCustom::FormClose(ASender, AAction);
}

void TfrmNewVersion::ShowErrorPanel(bool AValue) {
    pnlError->setVisible(AValue);
    ProgressCurrent->setVisible(!AValue);
    lblPleaseWait->setVisible(!AValue);
    if (AValue)
        pnlError->raise();
}

// The panel is hidden first, as Download returns only after the attempt is over. A new failure
// shows it again.
void TfrmNewVersion::RetryClick() {
    ShowErrorPanel(false);
    Download();
}

// The dialog stays open without a result, so opening the browser does not count as an update;
// unless a later retry succeeds, the caller gets EAutoUpdateFailed.
void TfrmNewVersion::DownloadViaBrowserClick() {
    OpenWebAddress(FDownloadURL);
}

void TfrmNewVersion::ExitClick() {
    SetModalResult(mrCancel);
}

} // namespace vardell
