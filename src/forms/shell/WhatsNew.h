#pragma once
// The release notes window: the two Markdown files that ship beside the executable
// ("WhatsNew.md" and "ReleaseNotes.md"), rendered as CommonMark into two read-only HTML views on
// the pages of a small wizard. The notes are rendered once, when the window is made; a file that
// is missing or cannot be read makes the making fail with an EkwException naming the file.
// Raw HTML in the notes is never rendered and unsafe links (javascript: and the like) are
// dropped; the views follow no link and show no context menu.
//
// The main window makes the window once with TfrmCustom::Create<TWhatsNewForm>(owner) and shows
// it modelessly. Closing it records the program's version under the application key
// ("WhatsNewVersion"), so the notes open by themselves once after each update (ReleaseNotesDue).

#include "forms/framework/ufrmCustom.h"

#include <QString>
#include <QWidget>

#include <string>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

namespace vardell {

// The value under the application key that holds the version whose notes were last shown.
inline constexpr const char* cWhatsNewVersionValue = "WhatsNewVersion";
// The files of the two pages, in the folder of the executable.
inline constexpr const char* cWhatsNewFileName = "WhatsNew.md";
inline constexpr const char* cReleaseNotesFileName = "ReleaseNotes.md";

// Whether the main window opens the release notes by itself: true when a version is recorded
// and it is lower than the program's. With none recorded (a first installation) the program's
// version is recorded and the notes are not due.
bool ReleaseNotesDue();

// AMarkdown rendered as CommonMark to HTML, raw HTML and unsafe links left out.
std::string MarkdownToHtml(const std::string& AMarkdown);

// One page of the wizard: a title and a description above its content.
class TWizardPage : public QWidget {
    Q_OBJECT
public:
    TWizardPage(const QString& AName, const QString& ATitle, const QString& ADescription,
                QWidget* AParent = nullptr);

    QString Title() const;
    QString Description() const;
    // An invisible page is never shown by its wizard.
    bool PageVisible() const { return FPageVisible; }
    void SetPageVisible(bool AValue) { FPageVisible = AValue; }

    QLabel* TitleLabel;
    QLabel* DescriptionLabel;

private:
    bool FPageVisible = true;
};

class TWhatsNewForm : public TfrmCustom {
    Q_OBJECT
public:
    // The notes are read from AFolder; empty means the folder of the executable.
    explicit TWhatsNewForm(QWidget* AOwner = nullptr, const std::string& AFolder = std::string());

    static std::string StaticClassName() { return "TWhatsNewForm"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The folder the notes were read from.
    const std::string& NotesFolder() const { return FFolder; }

    // The wizard's pages; the active page is the first visible one from AIndex on (the last
    // visible one when none follows).
    int ActivePageIndex() const;
    void SetActivePageIndex(int AIndex);

    // --- components ---
    QStackedWidget* WizardControl;
    TWizardPage* pgWhatsNew;
    TWizardPage* pgReleaseNotes;
    QTextBrowser* WhatsNewWebBrowser;
    QTextBrowser* ReleaseNotesWebBrowser;
    // The wizard's finish button, "&Close".
    QPushButton* btnFinish;

protected:
    // The first page becomes the active one.
    void DoFormShow() override;
    // Records the program's version as the one whose notes were shown.
    void FormClose(QObject* ASender, TCloseAction& AAction) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // Renders the file AFileName of the notes folder into ABrowser.
    void RenderInto(QTextBrowser* ABrowser, const char* AFileName);
    // Whether AObject is one of the views or a widget inside one.
    bool InsideBrowser(const QObject* AObject) const;

    std::string FFolder;
};

} // namespace vardell
