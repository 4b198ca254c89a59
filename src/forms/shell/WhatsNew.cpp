/*
 * Decides whether the release notes are due and shows them in a dialog. ReleaseNotesDue compares
 * the version stored in the registry with the running one; closing the form stores the running
 * version, so the notes are not due again until a later update. The constructor reads two Markdown
 * files, turns them into HTML and fills one browser with each, and a file that cannot be read
 * makes construction fail. SetActivePageIndex keeps the wizard on a visible page, and the event
 * filter swallows right clicks over the notes.
 */
#include "forms/shell/WhatsNew.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/Registry.h"
#include "core/SystemUtils.h"
#include "platform_qt/ErrorGuard.h"

#include <cmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

namespace vardell {

namespace {

constexpr int cClientWidth = 1099;
constexpr int cClientHeight = 860;

// The text of the file APath, read whole; EkwException naming the file when it cannot be read.
std::string ReadNotesFile(const std::string& APath) {
    QFile file(QString::fromStdString(APath));
    if (!file.open(QIODevice::ReadOnly))
        throw EkwException("Cannot open file \"" + APath + "\". " + file.errorString().toStdString());
    const QByteArray data = file.readAll();
    // readAll returns whatever it got without reporting a failure, so a read that broke off
    // halfway would pass for a short file without this test.
    if (file.error() != QFileDevice::NoError)
        throw EkwException("Cannot read file \"" + APath + "\". " + file.errorString().toStdString());
    return data.toStdString();
}

QTextBrowser* MakeBrowser(const QString& AName) {
    auto* browser = new QTextBrowser;
    browser->setObjectName(AName);
    // The notes are a document to read: links are not followed and nothing is loaded for them.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    browser->setContextMenuPolicy(Qt::PreventContextMenu);
    // The viewport covers the text area and receives the mouse there, so the policy on the browser
    // alone would not reach it.
    browser->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    return browser;
}

} // namespace

bool ReleaseNotesDue() {
    const std::string key = GetAppRegistryKey();
    const std::string stored = RegReadString(HKEY_CURRENT_USER, key, cWhatsNewVersionValue, std::string());
    // A value that was never written reads as the empty default, which is how a first installation
    // is told from an update.
    if (stored.empty()) {
        // A first installation shows no notes; later updates compare with this version.
        RegWriteString(HKEY_CURRENT_USER, key, cWhatsNewVersionValue, AppVersionStr());
        return false;
    }
    // Strictly older: with 3.1 stored and 3.2 running the notes are due; with 3.2 stored, or a
    // newer version after a step back, they are not.
    return CompareVersions(stored, AppVersionStr()) < 0;
}

std::string MarkdownToHtml(const std::string& AMarkdown) {
    // Safe rendering is the default of current cmark (raw HTML becomes a comment, unsafe links
    // empty); CMARK_OPT_SAFE asks for it of older versions too.
    const int options = CMARK_OPT_DEFAULT | CMARK_OPT_SAFE;
    // Stops the build if the unsafe flag is ever added to the options, since the HTML goes
    // straight into a browser.
    static_assert((options & CMARK_OPT_UNSAFE) == 0);
    // cmark allocates the result with malloc and leaves it to the caller, hence std::free as the
    // deleter. The length is passed along, so the text is not cut at a zero byte.
    std::unique_ptr<char, decltype(&std::free)> html(
        cmark_markdown_to_html(AMarkdown.data(), AMarkdown.size(), options), &std::free);
    if (html == nullptr)
        throw EkwException("The release notes could not be rendered.");
    // Copied into a string before the buffer is freed on return.
    return std::string(html.get());
}

// ---- TWizardPage -------------------------------------------------------------------------------

TWizardPage::TWizardPage(const QString& AName, const QString& ATitle, const QString& ADescription,
                         QWidget* AParent)
    : QWidget(AParent)
    , TitleLabel(new QLabel(ATitle))
    , DescriptionLabel(new QLabel(ADescription)) {
    setObjectName(AName);
    // The labels take their names from the page: pgWhatsNew gives pgWhatsNewTitle and
    // pgWhatsNewDescription.
    TitleLabel->setObjectName(AName + QStringLiteral("Title"));
    DescriptionLabel->setObjectName(AName + QStringLiteral("Description"));
    QFont titleFont = TitleLabel->font();
    titleFont.setBold(true);
    // Relative to the default font, so a 9 point font gives a 13 point title.
    titleFont.setPointSize(titleFont.pointSize() + 4);
    TitleLabel->setFont(titleFont);
    // Adding the labels to this layout makes the page their parent, and so their owner. The form
    // later puts a browser below them through the same layout.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel);
    layout->addWidget(DescriptionLabel);
}

QString TWizardPage::Title() const {
    return TitleLabel->text();
}

QString TWizardPage::Description() const {
    return DescriptionLabel->text();
}

// ---- TWhatsNewForm -----------------------------------------------------------------------------

TWhatsNewForm::TWhatsNewForm(QWidget* AOwner, const std::string& AFolder)
    : TfrmCustom(AOwner)
    , WizardControl(new QStackedWidget)
    , pgWhatsNew(
          new TWizardPage(QStringLiteral("pgWhatsNew"), QStringLiteral("What's New in this release"),
                          QStringLiteral("Products highlights and new features now available this update")))
    , pgReleaseNotes(
          new TWizardPage(QStringLiteral("pgReleaseNotes"), QStringLiteral("Release Notes"),
                          QStringLiteral("Release notes for enahncements and fixes in this update")))
    , WhatsNewWebBrowser(MakeBrowser(QStringLiteral("WhatsNewWebBrowser")))
    , ReleaseNotesWebBrowser(MakeBrowser(QStringLiteral("ReleaseNotesWebBrowser")))
    , btnFinish(new QPushButton(QStringLiteral("&Close")))
    , FFolder(AFolder.empty() ? QCoreApplication::applicationDirPath().toStdString() : AFolder) {
    setObjectName(QStringLiteral("WhatsNewForm"));
    setWindowTitle(QStringLiteral("Release Notes"));
    // The flags are listed in full to leave out the minimise and maximise buttons; Qt::Dialog
    // keeps the form a window of its own although it has a parent.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(cClientWidth, cClientHeight);

    // The wizard: its pages above the finish button.
    auto* wizard = new QWidget;
    wizard->setObjectName(QStringLiteral("Wizard"));
    WizardControl->setObjectName(QStringLiteral("WizardControl"));
    pgWhatsNew->layout()->addWidget(WhatsNewWebBrowser);
    pgReleaseNotes->layout()->addWidget(ReleaseNotesWebBrowser);
    // Marks the page as one to skip, which has to happen before SetActivePageIndex chooses below.
    // Its file is still read and rendered, so it must exist too.
    pgWhatsNew->SetPageVisible(false);
    WizardControl->addWidget(pgWhatsNew);
    WizardControl->addWidget(pgReleaseNotes);
    btnFinish->setObjectName(QStringLiteral("btnFinish"));
    auto* buttons = new QHBoxLayout;
    // The stretch takes the spare width and pushes the button to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(btnFinish);
    auto* wizardLayout = new QVBoxLayout(wizard);
    wizardLayout->setContentsMargins(0, 0, 0, 0);
    // The factor of 1 gives the pages the spare height, while the button row keeps its own.
    wizardLayout->addWidget(WizardControl, 1);
    wizardLayout->addLayout(buttons);

    TLayoutItem* item =
        LayoutControlGroup_Root->CreateItem(QStringLiteral("lciWizardControl"), QString(), wizard);
    item->SetCaptionVisible(false);
    item->SetAlignHorz(TLayoutAlignHorz::ahClient);
    item->SetAlignVert(TLayoutAlignVert::avClient);

    // Goes through close(), as the title bar's close button does, so both ways out reach the same
    // closing code.
    ConnectGuarded(btnFinish, &QPushButton::clicked, this, [this] { close(); });

    // Mouse events arrive at the viewport, while a context menu asked for by keyboard goes to the
    // browser that has the focus, so both are filtered.
    for (QTextBrowser* browser : {WhatsNewWebBrowser, ReleaseNotesWebBrowser}) {
        browser->installEventFilter(this);
        browser->viewport()->installEventFilter(this);
    }

    // An exception from either call leaves the constructor, so no half-filled form reaches the
    // caller.
    RenderInto(WhatsNewWebBrowser, cWhatsNewFileName);
    RenderInto(ReleaseNotesWebBrowser, cReleaseNotesFileName);
    // With page 0 hidden above, asking for 0 selects page 1, the release notes.
    SetActivePageIndex(0);
}

void TWhatsNewForm::RenderInto(QTextBrowser* ABrowser, const char* AFileName) {
    const std::string markdown = ReadNotesFile(IncludeTrailingSlash(FFolder) + AFileName);
    ABrowser->setHtml(QString::fromStdString(MarkdownToHtml(markdown)));
}

int TWhatsNewForm::ActivePageIndex() const {
    return WizardControl->currentIndex();
}

// Selects the first visible page at or after AIndex, or failing that the last visible one. With
// page 0 hidden and page 1 visible, 0 moves forward to 1, -3 counts as 0 and also gives 1, and 5
// skips the first loop and finds 1 from the end. When no page is visible the current one stays.
void TWhatsNewForm::SetActivePageIndex(int AIndex) {
    const int count = WizardControl->count();
    int chosen = -1;
    for (int i = std::max(AIndex, 0); i < count && chosen < 0; ++i)
        if (static_cast<TWizardPage*>(WizardControl->widget(i))->PageVisible())
            chosen = i;
    for (int i = count - 1; i >= 0 && chosen < 0; --i)
        if (static_cast<TWizardPage*>(WizardControl->widget(i))->PageVisible())
            chosen = i;
    if (chosen >= 0)
        WizardControl->setCurrentIndex(chosen);
}

void TWhatsNewForm::DoFormShow() {
    TfrmCustom::DoFormShow();
    // A form that is shown again starts at its first visible page and not where it was left.
    SetActivePageIndex(0);
    // Centred on the window that owns it.
    if (QWidget* owner = parentWidget()) {
        // The owner may be a control inside a window, so its top-level window is measured, frame
        // included. An owner window at (0, 0) of 1600 by 1000 has its centre at (799, 499); a form
        // whose frame is 1101 by 890 then moves to (249, 54).
        const QRect area = owner->window()->frameGeometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

void TWhatsNewForm::FormClose(QObject* ASender, TCloseAction& AAction) {
    // Written at each close, however the form was opened, so reading the notes early also settles
    // the check in ReleaseNotesDue.
    RegWriteString(HKEY_CURRENT_USER, GetAppRegistryKey(), cWhatsNewVersionValue, AppVersionStr());
    TfrmCustom::FormClose(ASender, AAction);
}

bool TWhatsNewForm::InsideBrowser(const QObject* AObject) const {
    // Climbs the parents, because the object under the mouse is usually a child such as the
    // viewport. A null object ends the loop at once and answers false.
    for (const QObject* o = AObject; o != nullptr; o = o->parent())
        if (o == WhatsNewWebBrowser || o == ReleaseNotesWebBrowser)
            return true;
    return false;
}

bool TWhatsNewForm::eventFilter(QObject* AWatched, QEvent* AEvent) {
    // A right click inside a view is handled here: no context menu, no selection change.
    switch (AEvent->type()) {
    case QEvent::ContextMenu:
        // Returning true ends the event here, so the browser never sees it.
        if (InsideBrowser(AWatched))
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // The cast is valid for these three event types. Other buttons fall through to the base
        // class, so text can still be selected with the left one.
        if (static_cast<QMouseEvent*>(AEvent)->button() == Qt::RightButton && InsideBrowser(AWatched))
            return true;
        break;
    default:
        break;
    }
    return TfrmCustom::eventFilter(AWatched, AEvent);
}

} // namespace vardell
