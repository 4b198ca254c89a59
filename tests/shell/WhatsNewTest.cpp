// The release notes window: the notes rendered as CommonMark without raw HTML or unsafe links,
// views that follow no link and show no context menu, the files it needs, its placement, and the
// version recorded on close that decides whether the notes are due.

#include "forms/TestFormSupport.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/Registry.h"
#include "core/SystemUtils.h"
#include "forms/shell/WhatsNew.h"
#include "shell/RecordingShell.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextList>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The tests write and read the recorded version under this key and expect ReleaseNotesDue to react
// to it, so it has to be the key that the tested code uses during a test run.
const std::string cAppKey = "Software\\GlassCoTest";

// Every test gets its own temporary folder holding both notes files, and Make hands that folder to
// the window, which reads the files while it is being made. A test that needs other notes has to
// call Write before Make or Open.
class WhatsNew : public TFormTest {
protected:
    void SetUp() override {
        TFormTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
        // The two files differ in heading level, in the kind of list and in the number of items,
        // so notes loaded into the wrong view would be noticed.
        Write(cWhatsNewFileName, "# Highlights\n\n- Frameless doors\n- Sliding panels\n");
        Write(cReleaseNotesFileName,
              "## Fixes\n\n1. Prices of hinges\n2. Glass edges\n3. **Quotes** print\n");
    }

    // Truncate lets a test replace what SetUp wrote. The file is closed when the function returns,
    // so the text is complete on disk before a window reads it. A failed open returns from this
    // helper only.
    void Write(const char* AName, const std::string& AText) {
        QFile file(Folder.filePath(AName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(AText.data(), static_cast<qint64>(AText.size()));
    }

    TFormPtr<TWhatsNewForm> Make(QWidget* AOwner = nullptr) {
        return TfrmCustom::Create<TWhatsNewForm>(AOwner, Folder.path().toStdString());
    }
    // The pending events are run after show() so that the layout is settled before a test reads
    // sizes, positions or the visible page.
    TFormPtr<TWhatsNewForm> Open(QWidget* AOwner = nullptr) {
        auto form = Make(AOwner);
        form->show();
        RunPending();
        return form;
    }

    // An empty result means that no version is recorded, because the empty string is given as the
    // default.
    static std::string Stored() {
        return RegReadString(HKEY_CURRENT_USER, cAppKey, cWhatsNewVersionValue, "");
    }

    // The blocks of ADocument in order.
    static std::vector<QTextBlock> Blocks(const QTextDocument& ADocument) {
        // The blocks are light handles into the document and not copies of its text, so they may
        // be used only while the document exists and is unchanged.
        std::vector<QTextBlock> blocks;
        for (QTextBlock b = ADocument.begin(); b.isValid(); b = b.next())
            blocks.push_back(b);
        return blocks;
    }
    // Every link target in ADocument.
    static std::vector<QString> LinkTargets(const QTextDocument& ADocument) {
        // Links are found by walking the text fragments. A link whose text changes format in the
        // middle consists of several fragments, and its target is then listed more than once.
        std::vector<QString> targets;
        for (const QTextBlock& block : Blocks(ADocument))
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor())
                    targets.push_back(it.fragment().charFormat().anchorHref());
        return targets;
    }

    QTemporaryDir Folder;
};

TEST_F(WhatsNew, IsATwoPageWizardWhoseVisiblePageIsTheReleaseNotes) {
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "Release Notes");
    EXPECT_EQ(form->size(), QSize(1099, 860));
    ASSERT_EQ(form->WizardControl->count(), 2);
    EXPECT_EQ(form->WizardControl->widget(0), form->pgWhatsNew);
    EXPECT_EQ(form->pgWhatsNew->Title(), "What's New in this release");
    EXPECT_EQ(form->pgWhatsNew->Description(),
              "Products highlights and new features now available this update");
    // The hidden page still belongs to the wizard: the count stays 2 and the release notes keep
    // index 1, which is why the active index expected below is not 0.
    EXPECT_FALSE(form->pgWhatsNew->PageVisible());
    EXPECT_EQ(form->pgReleaseNotes->Title(), "Release Notes");
    EXPECT_EQ(form->pgReleaseNotes->Description(), "Release notes for enahncements and fixes in this update");
    EXPECT_TRUE(form->pgReleaseNotes->PageVisible());
    EXPECT_EQ(form->btnFinish->text(), "&Close");
    // Asked for the first page, the wizard shows the first visible one.
    EXPECT_EQ(form->ActivePageIndex(), 1);
    EXPECT_EQ(form->WizardControl->currentWidget(), form->pgReleaseNotes);
    EXPECT_TRUE(form->ReleaseNotesWebBrowser->isVisible());
}

TEST_F(WhatsNew, RendersHeadingsAndListsOfEachFileIntoItsView) {
    auto form = Open();
    struct TCase {
        QTextBrowser* Browser;
        QString Heading;
        int Level;
        std::vector<QString> Items;
        QTextListFormat::Style Style;
    };
    const std::vector<TCase> cases = {
        {form->WhatsNewWebBrowser,
         "Highlights",
         1,
         {"Frameless doors", "Sliding panels"},
         QTextListFormat::ListDisc},
        {form->ReleaseNotesWebBrowser,
         "Fixes",
         2,
         {"Prices of hinges", "Glass edges", "Quotes print"},
         QTextListFormat::ListDecimal},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Browser->objectName().toStdString());
        const std::vector<QTextBlock> blocks = Blocks(*c.Browser->document());
        // One heading and the items are the least the document must hold, for example four blocks
        // for the release notes. The assertion also makes reading the first block valid.
        ASSERT_GE(blocks.size(), c.Items.size() + 1);
        EXPECT_EQ(blocks[0].text(), c.Heading);
        EXPECT_EQ(blocks[0].blockFormat().headingLevel(), c.Level);
        std::vector<QString> items;
        // Blocks outside a list return null and are skipped, so the heading does not get among the
        // items. The collected texts are compared as a whole, which checks number and order too.
        for (const QTextBlock& block : blocks)
            if (QTextList* list = block.textList()) {
                EXPECT_EQ(list->format().style(), c.Style);
                items.push_back(block.text().trimmed());
            }
        EXPECT_EQ(items, c.Items);
    }
    // Emphasis is rendered too: "Quotes" in bold.
    const QTextBlock last = Blocks(*form->ReleaseNotesWebBrowser->document()).back();
    ASSERT_EQ(last.text().trimmed(), "Quotes print");
    // A change of format starts a new fragment, so the last item splits into the bold "Quotes" and
    // the plain rest. Checking the first fragment's text shows that the emphasis ends where it
    // should.
    EXPECT_EQ(last.begin().fragment().text(), "Quotes");
    EXPECT_GE(last.begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

TEST_F(WhatsNew, RawHtmlAndUnsafeLinksAreNotRendered) {
    // The sample mixes an HTML block, inline tags with event attributes, two links with schemes
    // that must be dropped and one web link that must survive. The surviving link shows that links
    // are not simply all removed.
    const std::string markdown =
        "# Notes\n\n"
        "<script>alert('block')</script>\n\n"
        "Inline <b onclick=\"alert(1)\">raw bold</b> and <img src=x onerror=alert(2)>.\n\n"
        "[run](javascript:alert(3)) [data](data:text/html,<script>alert(4)</script>) "
        "[fine](https://www.glassco.example/notes)\n";
    const std::string html = MarkdownToHtml(markdown);
    // These are plain substring checks, so "<b" also matches tags such as br or blockquote.
    // Markdown added to the sample must not produce such tags, or the test fails for the wrong
    // reason.
    for (const char* unsafe :
         {"<script", "<b", "<img", "onclick", "onerror", "javascript:", "data:text/html"})
        EXPECT_THAT(html, Not(HasSubstr(unsafe))) << html;
    EXPECT_THAT(html, HasSubstr("<h1>Notes</h1>"));
    EXPECT_THAT(html, HasSubstr("href=\"https://www.glassco.example/notes\""));

    Write(cReleaseNotesFileName, markdown);
    auto form = Open();
    const QTextDocument& document = *form->ReleaseNotesWebBrowser->document();
    EXPECT_THAT(document.toPlainText().toStdString(), Not(HasSubstr("alert('block')")));
    // Headings are left out because they are bold by themselves. In all other blocks no fragment
    // may be bold, which shows that the raw b tag had no effect on its text.
    for (const QTextBlock& block : Blocks(document))
        for (auto it = block.begin(); !it.atEnd() && block.blockFormat().headingLevel() == 0; ++it)
            EXPECT_LT(it.fragment().charFormat().fontWeight(), QFont::Bold)
                << it.fragment().text().toStdString();
    // An empty target is allowed, since a link may lose its address and still remain in the
    // document as an anchor.
    for (const QString& target : LinkTargets(document))
        EXPECT_TRUE(target.isEmpty() || target == "https://www.glassco.example/notes")
            << target.toStdString();
}

TEST_F(WhatsNew, AClickOnALinkLeavesTheNotesAndOpensNothing) {
    // The recording shell is in place before the window is made and stays until the test ends, so
    // a request to open an address or a file lands in its lists, which are checked at the end.
    TInstalledShell shell;
    Write(cReleaseNotesFileName,
          "# Fixes\n\nSee [the other notes](OtherNotes.md) and [the site](https://glassco.example).\n");
    // The linked file really exists, so an unchanged view after the click cannot be explained by a
    // missing target.
    Write("OtherNotes.md", "# Other\n");
    auto form = Open();
    QTextBrowser* browser = form->ReleaseNotesWebBrowser;
    EXPECT_FALSE(browser->openLinks());
    EXPECT_FALSE(browser->openExternalLinks());
    const QString before = browser->document()->toPlainText();

    // Click the middle of each link.
    const QTextBlock paragraph = browser->document()->findBlockByNumber(1);
    int clicked = 0;
    for (auto it = paragraph.begin(); !it.atEnd(); ++it) {
        if (!it.fragment().charFormat().isAnchor())
            continue;
        QTextCursor cursor(browser->document());
        // The cursor goes to the middle of the link's text: "the other notes" has 15 characters,
        // so it stands 7 characters in. The assertion below confirms that the point lies on the
        // link; otherwise a click beside it would pass unnoticed.
        cursor.setPosition(it.fragment().position() + it.fragment().length() / 2);
        const QPoint point = browser->cursorRect(cursor).center();
        ASSERT_EQ(browser->anchorAt(point), it.fragment().charFormat().anchorHref());
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, point);
        RunPending();
        ++clicked;
    }
    // Without this count the test would also pass if the loop had found no links and clicked
    // nothing.
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(browser->document()->toPlainText(), before);
    EXPECT_TRUE(browser->source().isEmpty());
    EXPECT_TRUE(shell.Recorded->OpenedURLs.empty());
    EXPECT_TRUE(shell.Recorded->OpenedFiles.empty());
}

// Right-clicks the view's viewport, then sends it a context-menu request from the keyboard; true
// when either opened a popup menu (which is closed again at once).
bool RightClickOpensAMenu(QTextBrowser& ABrowser) {
    bool opened = false;
    // The lambda holds a reference to a local variable, so the timers that call it have to fire
    // before the function returns. The processEvents call after each trigger gives them the
    // chance.
    const auto closeAnyMenu = [&opened] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    };
    QWidget* viewport = ABrowser.viewport();
    const QPoint point = viewport->rect().center();
    // The timer is started before the click because a menu may run its own event loop and hold up
    // the code after it. The timer then fires inside that loop and closes the menu; if no menu
    // opens, processEvents runs it.
    QTimer::singleShot(0, closeAnyMenu);
    QTest::mouseClick(viewport, Qt::RightButton, {}, point);
    QCoreApplication::processEvents();
    QTimer::singleShot(0, closeAnyMenu);
    // A simulated click need not lead to a context-menu event, so one is also sent directly.
    // sendEvent delivers it before returning, which allows the event to live on the stack.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, point, viewport->mapToGlobal(point));
    QCoreApplication::sendEvent(viewport, &request);
    QCoreApplication::processEvents();
    return opened;
}

TEST_F(WhatsNew, ARightClickInsideANotesViewShowsNoContextMenu) {
    // What a plain view does under the same clicks: it opens its menu.
    QTextBrowser plain;
    plain.setHtml("<p>plain</p>");
    plain.resize(300, 200);
    plain.show();
    RunPending();
    ASSERT_TRUE(RightClickOpensAMenu(plain));

    auto form = Open();
    // The page has to be made visible first, because the wizard passes over a hidden page when
    // asked for it.
    form->pgWhatsNew->SetPageVisible(true);
    form->SetActivePageIndex(0);
    RunPending();
    EXPECT_FALSE(RightClickOpensAMenu(*form->WhatsNewWebBrowser));
    form->SetActivePageIndex(1);
    RunPending();
    EXPECT_FALSE(RightClickOpensAMenu(*form->ReleaseNotesWebBrowser));
}

TEST_F(WhatsNew, IsCentredOnItsOwner) {
    QWidget owner;
    // The owner is larger than the window's 1099 by 860 in both directions, so the window can lie
    // centred within it.
    owner.setGeometry(150, 120, 1500, 1100);
    owner.show();
    RunPending();
    auto form = Open(&owner);
    // Both centres are taken with the window frames included. They are whole pixels and may be
    // rounded, hence the allowance of 2 for the horizontal and vertical offsets added together.
    const QPoint offset = form->frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ", " << offset.y();
}

TEST_F(WhatsNew, AMissingOrUnreadableNotesFileFailsTheMakingAndNamesTheFile) {
    struct TCase {
        const char* Name;
        const char* File;
        bool Folder; // a folder of that name instead of the file
    };
    for (const TCase& c : {TCase{"no what's new", cWhatsNewFileName, false},
                           TCase{"no release notes", cReleaseNotesFileName, false},
                           TCase{"release notes unreadable", cReleaseNotesFileName, true}}) {
        SCOPED_TRACE(c.Name);
        // A folder of its own is used because SetUp has already put both files into the fixture's
        // one.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {cWhatsNewFileName, cReleaseNotesFileName}) {
            // This compares pointers, not text. It works because the cases use the same two
            // constants as the loop; a case that spelled the name out as a literal would not be
            // recognised reliably.
            if (name != c.File) {
                QFile file(folder.filePath(name));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("# Notes\n");
            } else if (c.Folder) {
                // A folder under the file's name gives a path that exists but cannot be read as a
                // file, which sets this case apart from a missing file.
                ASSERT_TRUE(QDir(folder.path()).mkdir(name));
            }
        }
        const std::string path = folder.filePath(c.File).toStdString();
        try {
            TfrmCustom::Create<TWhatsNewForm>(nullptr, folder.path().toStdString());
            ADD_FAILURE() << "The window was made without " << path;
        } catch (const EkwException& e) {
            EXPECT_THAT(e.Message(), HasSubstr("\"" + path + "\""));
        }
    }
}

TEST_F(WhatsNew, WithoutAFolderTheNotesAreReadBesideTheExecutable) {
    const std::string expected =
        IncludeTrailingSlash(QCoreApplication::applicationDirPath().toStdString()) + cWhatsNewFileName;
    // The test rests on there being no notes beside the test program. If there were, no exception
    // would have to come and the path could not be checked.
    ASSERT_FALSE(QFile::exists(QString::fromStdString(expected)));
    try {
        TfrmCustom::Create<TWhatsNewForm>(nullptr);
        ADD_FAILURE() << "The window was made without " << expected;
    } catch (const EkwException& e) {
        EXPECT_THAT(e.Message(), HasSubstr("\"" + expected + "\""));
    }
}

TEST_F(WhatsNew, CloseRecordsTheVersionSoTheSameVersionDoesNotShowTheNotesAgain) {
    RegWriteString(HKEY_CURRENT_USER, cAppKey, cWhatsNewVersionValue, "0.0.0.0");
    ASSERT_LT(CompareVersions("0.0.0.0", AppVersionStr()), 0);
    ASSERT_TRUE(ReleaseNotesDue());

    auto form = Open();
    QTest::mouseClick(form->btnFinish, Qt::LeftButton);
    RunPending();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Stored(), AppVersionStr());
    EXPECT_FALSE(ReleaseNotesDue());

    // Shown again ("What's New?") with the same content, on the same page.
    form->show();
    RunPending();
    EXPECT_EQ(form->ActivePageIndex(), 1);
    EXPECT_EQ(Blocks(*form->ReleaseNotesWebBrowser->document()).front().text(), "Fixes");
}

TEST_F(WhatsNew, TheNotesAreDueOnlyAfterAnUpdate) {
    struct TCase {
        const char* Name;
        std::string Stored;
        bool Due;
        std::string StoredAfter;
    };
    ASSERT_LT(CompareVersions("0.0.0.0", AppVersionStr()), 0);
    const std::vector<TCase> cases = {
        {"first installation", "", false, AppVersionStr()},
        {"notes of an older version shown", "0.0.0.0", true, "0.0.0.0"},
        {"notes of this version shown", AppVersionStr(), false, AppVersionStr()},
        {"notes of a newer version shown", "9999.0.0.0", false, "9999.0.0.0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets an empty store, so no version is left over from the one before. For the
        // first installation nothing is written at all, which makes the value missing and not
        // merely empty.
        SetSettingsStore(std::make_shared<TMemorySettingsStore>());
        if (!c.Stored.empty())
            RegWriteString(HKEY_CURRENT_USER, cAppKey, cWhatsNewVersionValue, c.Stored);
        EXPECT_EQ(ReleaseNotesDue(), c.Due);
        EXPECT_EQ(Stored(), c.StoredAfter);
        // Asking again gives the same answer: only closing the window records a version.
        EXPECT_EQ(ReleaseNotesDue(), c.Due);
    }
}

} // namespace
} // namespace vardell
