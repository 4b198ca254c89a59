// The table record pages over the demo account's quote notes, against the back end over loopback:
// the toolbar's messages, the search box's buttons, New, Edit and Delete with their editor and
// question, the table never left in edit or insert, and the grid's binding, focus and grouping.
#include "FormsFixture.h"

#include "core/Exceptions.h"
#include "core/Registry.h"
#include "data_access/Storage.h"
#include "platform_qt/HourGlass.h"
#include "forms/framework/DBEditors.h"
#include "forms/framework/ufrmCustomDBEditor.h"
#include "forms/framework/ufrmCustomDBViewerGrid.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// An editor of a table row: it only remembers what it was made with.
class TTestRowEditor : public TfrmCustom {
public:
    TTestRowEditor(QWidget* AOwner, TDATable* ADataSet)
        : TfrmCustom(AOwner), Table(ADataSet) {}
    // Borrowed from the page. The New test compares it with the page's own table to show that the
    // page handed its table on.
    TDATable* Table;
};

// An editor that cannot be built.
class TBrokenRowEditor : public TfrmCustom {
public:
    TBrokenRowEditor(QWidget* AOwner, TDATable*)
        : TfrmCustom(AOwner) {
        // The throw comes after the TfrmCustom base is built, so C++ destroys that base again and
        // the caller gets the exception instead of a form. There is then nothing to show modally.
        throw EkwException("The editor could not be built");
    }
};

// The table editor of a quote note, as a page would make one.
class TTestNoteEditor : public TfrmCustomDBEditor {
public:
    // The edit is created in the initialiser list without a parent. The body can then hand it to
    // LayoutControlGroup_Root, which exists by then because the base constructor has run.
    TTestNoteEditor(QWidget* AOwner, TDATable* ADataSet)
        : TfrmCustomDBEditor(AOwner, ADataSet), edtDescription(new TDBTextEdit) {
        edtDescription->setObjectName(QStringLiteral("edtDescription"));
        // The binding is what carries the text a test puts into this edit to the Description field
        // of the table's current row when OK is clicked.
        edtDescription->DataBinding().SetDataField("Description");
        LayoutControlGroup_Root->CreateItem(QStringLiteral("lciDescription"), QStringLiteral("Description"),
                                            edtDescription);
    }
    TDBTextEdit* edtDescription;
};

// Records the messages a page ran and the hooks it reached.
template <class TBase>
class TRecordingPage : public TBase {
public:
    TRecordingPage(QWidget* AOwner, TDATable* ADataSet)
        : TBase(AOwner, ADataSet) {}

    // Message numbers in the order they were run, not posted. An action that was triggered but not
    // yet followed by RunPending leaves no entry here.
    std::vector<int> Messages;
    // Names of the overridden operations in call order. Edit, New and Delete are not overridden,
    // so they show up only through their prepare hooks or through the scripted dialogs.
    std::vector<std::string> Calls;
    // These switches are read at the moment the page asks, so a test may set them after ShowPage
    // and before it triggers the action.
    bool AllowEdit = true;
    bool Reopen = false;
    bool RaiseInPrepare = false;
    // The factory the page uses to make its editor. Tests swap it for TBrokenRowEditor or
    // TTestNoteEditor before they trigger New or Edit.
    TfrmCustomDBViewerBase::TDataEditorClass Editor = TfrmCustomDBViewerBase::EditorClass<TTestRowEditor>();

    TfrmCustomDBViewerBase::TDataEditorClass GetDataEditorClass() const override { return Editor; }
    bool CanEdit() override { return AllowEdit; }
    bool ReopenOnRefresh() const override { return Reopen; }
    // The call is recorded before the raise, so a failing preparation still leaves its name in
    // Calls. The base hook is not run.
    void PrepareNewRecord() override {
        Calls.push_back("PrepareNewRecord");
        if (RaiseInPrepare)
            throw EkwException("No default for the new row");
    }
    void PrepareEditRecord() override {
        Calls.push_back("PrepareEditRecord");
        if (RaiseInPrepare)
            throw EkwException("The row cannot be edited");
    }
    // Copy, Print, FromXml and ToXml only record and leave out the base, so tests that trigger
    // them check the route from action to operation and nothing of the operation's effect.
    void Copy() override { Calls.push_back("Copy"); }
    void Print() override { Calls.push_back("Print"); }
    void FromXml() override { Calls.push_back("FromXml"); }
    void ToXml() override { Calls.push_back("ToXml"); }
    // Unlike the four above, this goes on to the base, so the table and the grid really refresh.
    // The TBase qualifier is needed: a plain call would be virtual and come back here without end.
    void RefreshData() override {
        Calls.push_back("RefreshData");
        TBase::RefreshData();
    }
    void UpdateActions() override {
        Calls.push_back("UpdateActions");
        TBase::UpdateActions();
    }

protected:
    // Recording comes before the base handles the message, so a message whose handler raises is
    // still listed, and a message that posts another is listed ahead of it: a search gives WM_USER
    // + 4, then WM_USER + 2.
    void FormMessage(int AMessage, std::int64_t AWParam) override {
        Messages.push_back(AMessage);
        TBase::FormMessage(AMessage, AWParam);
    }
};

using TNotesPage = TRecordingPage<TfrmCustomDBViewerBase>;

// The grid page shows the description, grouped by it when asked.
class TNotesGridPage : public TRecordingPage<TfrmCustomDBViewerGrid> {
public:
    // The column is added while the page is constructed, so it is in place before the first show
    // gives the grid its model. Grouping needs the index that AddColumn returns, so it has to
    // follow.
    TNotesGridPage(QWidget* AOwner, TDATable* ADataSet, bool AGrouped = false)
        : TRecordingPage(AOwner, ADataSet) {
        TGridColumn description;
        description.Name = "tvDataDescription";
        description.FieldName = "Description";
        description.Caption = "Description";
        DescriptionColumn = tvData->AddColumn(description);
        if (AGrouped)
            grdData->SetGroupColumn(DescriptionColumn);
    }
    // Index of the column in tvData, used for grouping, for reading a cell's text and for finding
    // the cell to double-click. It is -1 only until the constructor has added the column.
    int DescriptionColumn = -1;
};

// Scripted dialogs that also run something while a form is shown modally.
class THookedDialogs : public TScriptedDialogs {
public:
    // Runs with the shown form before the scripted result is returned, standing in for what a user
    // does in the dialog. When empty it is skipped.
    std::function<void(QWidget*)> WhileShown;
    // If the hook raises, the exception leaves before the base is called, so for that showing the
    // base neither records a form nor hands out a result.
    int ShowModalOver(QWidget* AForm, QWidget* AOwner) override {
        if (WhileShown)
            WhileShown(AForm);
        return TScriptedDialogs::ShowModalOver(AForm, AOwner);
    }
};

// Hooked and Asked point at one dialogs object: Hooked gives access to WhileShown, Asked is the
// fixture's own pointer for scripting answers and reading what was asked. The object is made anew
// for each test, so no script carries over.
class TDBViewerTest : public TFormsTest {
protected:
    void SetUp() override {
        TFormsTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the set-up would go on with a fixture that is only half built.
        if (HasFatalFailure())
            return;
        Hooked = std::make_shared<THookedDialogs>();
        Asked = Hooked;
        SetDialogs(Hooked);
        ASSERT_TRUE(Notes().Active());
        // Several tests need a second row: one edits record 1, and another moves to the last
        // record and expects it not to be the first.
        ASSERT_GE(Notes().RecordCount(), 2);
    }

    // The storage's own table, not a copy. The cursor, filter and state a test sets here are those
    // the page works with, and pages opened one after another in a loop share them.
    TDBQuoteNotes& Notes() { return DAStorage().QuoteNotes(); }

    // Builds and shows a page on the given table and returns it with empty records. Extra
    // arguments go on to the page's constructor, such as the true that asks TNotesGridPage for
    // grouping.
    template <class TPage, class... TArgs>
    TFormPtr<TPage> ShowPage(TDATable* ATable, TArgs... AArgs) {
        TFormPtr<TPage> page = TfrmCustom::Create<TPage>(nullptr, ATable, AArgs...);
        page->resize(500, 400);
        page->show();
        // The first show posts messages of its own. They have to run before the lists are cleared,
        // or they would turn up in the test's first comparison.
        RunPending();
        page->Messages.clear();
        page->Calls.clear();
        return page;
    }

    // Counts in the database itself rather than in the table, so a row that was only added locally
    // does not count.
    int64_t NotesOnServer() {
        return Db().QueryInt("SELECT COUNT(*) FROM \"QuoteNotes\" WHERE \"AccountId\" = " + Account());
    }
    // Gives 1 while the note is stored and 0 once it is deleted, whatever the local table holds.
    int64_t NoteOnServer(int64_t AId) {
        return Db().QueryInt("SELECT COUNT(*) FROM \"QuoteNotes\" WHERE \"Id\" = " + std::to_string(AId));
    }
    // Reads the row the cursor is on, so the result changes with First, Next, Locate or a move of
    // the grid's focus.
    std::string CurrentDescription() { return Notes().FieldByName("Description").AsString(); }

    std::shared_ptr<THookedDialogs> Hooked;
};

// --- actions and messages ----------------------------------------------------------------------

TEST_F(TDBViewerTest, EveryActionPostsItsMessageAndTheMessageRunsItsOperation) {
    // Each case names an action, the first message it must run and the complete list of operations
    // recorded for it. The act and cmd variants of the XML actions must lead to the same message.
    auto page = ShowPage<TNotesPage>(&Notes());
    const struct TCase {
        QAction* Action;
        int Message;
        std::vector<std::string> Calls;
    } cases[] = {
        {page->actRefreshDataset, WM_USER + 2, {"RefreshData"}},
        {page->actUpdateActions, WM_USER + 3, {"UpdateActions"}},
        {page->actCopy, WM_COPY, {"Copy"}},
        {page->actPrint, WM_USER + 18, {"Print"}},
        {page->actFromXml, WM_USER + 21, {"FromXml"}},
        {page->cmdFromXml, WM_USER + 21, {"FromXml"}},
        {page->actToXml, WM_USER + 22, {"ToXml"}},
        {page->cmdToXml, WM_USER + 22, {"ToXml"}},
        // Search and Clear refresh through their own posted message.
        {page->actSearch, WM_USER + 4, {"RefreshData"}},
        {page->actClearSearch, WM_USER + 5, {"RefreshData"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Action->objectName().toStdString());
        // The page serves all the cases, so its records are emptied before each one. Otherwise an
        // earlier case's message would still be at the front.
        page->Messages.clear();
        page->Calls.clear();
        c.Action->trigger();
        // Posted, not run: the action returns at once.
        EXPECT_TRUE(page->Messages.empty());
        EXPECT_TRUE(page->Calls.empty());
        RunPending();
        ASSERT_FALSE(page->Messages.empty());
        // Only the first message is compared, because a handler may post a further one: actSearch
        // runs WM_USER + 4 and then the refresh. Calls, in contrast, must match in full.
        EXPECT_EQ(page->Messages.front(), c.Message);
        EXPECT_EQ(page->Calls, c.Calls);
    }
}

TEST_F(TDBViewerTest, NewEditAndDeletePostTheirMessages) {
    auto page = ShowPage<TNotesPage>(&Notes());
    // One result each for the editors of New and Edit, in that order, and No for the question of
    // Delete. All three are scripted beforehand because the operations run one after another
    // inside a single RunPending.
    Asked->ModalResults = {mrCancel, mrCancel};
    Asked->MessageAnswers = {TMsgDlgBtn::mbNo};
    page->actNew->trigger();
    page->actEdit->trigger();
    page->actDelete->trigger();
    EXPECT_TRUE(page->Messages.empty());
    RunPending();
    EXPECT_EQ(page->Messages, (std::vector<int>{WM_USER + 6, WM_USER + 7, WM_USER + 8}));
    // Delete has no recorded operation, so two names are expected for three messages. That Delete
    // ran is seen from the one question in Asked->Messages.
    EXPECT_EQ(page->Calls, (std::vector<std::string>{"PrepareNewRecord", "PrepareEditRecord"}));
    EXPECT_EQ(Asked->ModalForms.size(), 2u);
    ASSERT_EQ(Asked->Messages.size(), 1u);
}

TEST_F(TDBViewerTest, TheToolbarHoldsTheActionsInTheirGroupsAndHidesRefresh) {
    auto page = ShowPage<TNotesPage>(&Notes());
    std::vector<std::string> items;
    // Separators have no name to compare, so they become a bar. The expected list thus fixes the
    // grouping as well as the order of the actions.
    for (QAction* action : page->ToolbarData->actions())
        items.push_back(action->isSeparator() ? "|" : action->objectName().toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"actRefreshDataset", "|", "actPrint", "|", "actNew", "actEdit",
                                               "actCopy", "|", "actDelete"}));
    const struct TCase {
        QAction* Action;
        const char* Button;
        const char* Caption;
        bool Visible;
    } cases[] = {
        {page->actRefreshDataset, "tbbRefresh", "Refresh", false}, {page->actPrint, "cmdPrint", "Print", true},
        {page->actNew, "tbbNew", "New", true},                     {page->actEdit, "tbbEdit", "Edit", true},
        {page->actCopy, "tbbCopy", "Copy", true},                  {page->actDelete, "tbbDelete", "Delete", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Button);
        QWidget* button = page->ToolbarButton(c.Action);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName().toStdString(), c.Button);
        EXPECT_EQ(c.Action->text().toStdString(), c.Caption);
        // isVisible is true only for a widget whose parents are shown too, so this relies on
        // ShowPage having shown the page. The refresh action keeps its place and its button in the
        // toolbar while the button stays hidden.
        EXPECT_EQ(button->isVisible(), c.Visible);
    }
    EXPECT_EQ(page->actPrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(page->cmdToXml->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    // The two cmd actions are reachable by shortcut but have no toolbar button, so they must be
    // missing from the toolbar's own list.
    EXPECT_FALSE(page->ToolbarData->actions().contains(page->cmdToXml));
    EXPECT_FALSE(page->ToolbarData->actions().contains(page->cmdFromXml));
    EXPECT_EQ(page->cmdFromXml->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    EXPECT_EQ(page->actNew->toolTip().toStdString(), "New Record");
    EXPECT_EQ(page->actDelete->toolTip().toStdString(), "Delete Record");
    // The search group and the toolbar group, with the buttons on their actions.
    EXPECT_EQ(page->lciSearch->Caption().toStdString(), "Search");
    EXPECT_EQ(page->lciSearch->Control(), page->edtSearch);
    EXPECT_EQ(page->btnSearch->text().toStdString(), "Search");
    EXPECT_EQ(page->btnClear->text().toStdString(), "Clear");
    EXPECT_EQ(page->LayoutControl->LookAndFeel(), page->LookAndFeelWithoutRootBorders());
    EXPECT_FALSE(page->BarManager.NativeStyle);
    EXPECT_EQ(page->BarManager.SkinName, "Office2013White");
    // The layout control is as high as its content.
    EXPECT_EQ(page->LayoutControl->height(), page->LayoutControl->sizeHint().height());
}

TEST_F(TDBViewerTest, TheSearchBoxMakesSearchTheDefaultAndClearTheCancelButtonWhileItHasTheFocus) {
    auto page = ShowPage<TNotesPage>(&Notes());
    // Qt gives the keyboard focus only to a widget in the active window. Without this the setFocus
    // calls below would not make hasFocus true.
    QApplication::setActiveWindow(page.get());
    // The focus starts on another control, so that moving it to the search box is a real change
    // and the default button can be seen to switch.
    page->btnClear->setFocus();
    EXPECT_FALSE(page->btnSearch->isDefault());

    page->edtSearch->setFocus();
    ASSERT_TRUE(page->edtSearch->hasFocus());
    EXPECT_TRUE(page->btnSearch->isDefault());
    QTest::keyClicks(page->edtSearch, "days");
    QTest::keyClick(page->edtSearch, Qt::Key_Return);
    RunPending();
    // Enter searched: the search refreshed and selected the whole text.
    EXPECT_EQ(page->Messages, (std::vector<int>{WM_USER + 4, WM_USER + 2}));
    EXPECT_EQ(page->edtSearch->selectedText().toStdString(), "days");
    EXPECT_TRUE(page->edtSearch->hasFocus());

    page->Messages.clear();
    QTest::keyClick(page->edtSearch, Qt::Key_Escape);
    RunPending();
    EXPECT_EQ(page->Messages, (std::vector<int>{WM_USER + 5, WM_USER + 2}));
    EXPECT_TRUE(page->edtSearch->text().isEmpty());
    EXPECT_TRUE(page->edtSearch->hasFocus());
    EXPECT_TRUE(page->isVisible()); // Escape cleared the box; it did not close the page

    // Leaving the box takes both roles away.
    page->btnClear->setFocus();
    EXPECT_FALSE(page->edtSearch->hasFocus());
    EXPECT_FALSE(page->btnSearch->isDefault());
    page->Messages.clear();
    QTest::keyClick(page->btnClear, Qt::Key_Return);
    RunPending();
    // Only the absence of the search message is checked. What Enter does on the focused Clear
    // button itself is left open.
    EXPECT_TRUE(std::find(page->Messages.begin(), page->Messages.end(), WM_USER + 4) == page->Messages.end());
}

TEST_F(TDBViewerTest, TheXmlShortcutsReachToXmlAndFromXml) {
    auto page = ShowPage<TNotesPage>(&Notes());
    // Qt matches a window shortcut against the active window, so the page has to be active before
    // the keys are sent to it.
    QApplication::setActiveWindow(page.get());
    QTest::keyClick(page.get(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(page.get(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    RunPending();
    // Both key presses are made before anything runs, so this also shows that posted messages keep
    // the order in which they were posted.
    EXPECT_EQ(page->Messages, (std::vector<int>{WM_USER + 22, WM_USER + 21}));
    EXPECT_EQ(page->Calls, (std::vector<std::string>{"ToXml", "FromXml"}));
}

// --- New, Edit and the editor ------------------------------------------------------------------

TEST_F(TDBViewerTest, NewShowsTheEditorOnAnInsertedRowAndACancelledEditorRemovesIt) {
    auto page = ShowPage<TNotesPage>(&Notes());
    const int rows = Notes().RecordCount();
    // Taken after the page is open, so that an equal count at the end shows that inserting a row
    // and cancelling it sent no request to the back end.
    const uint64_t served = Backend->RequestsServed();
    // Starts at a state the test does not expect, so the later comparison with Insert can only
    // succeed if the hook really ran.
    TDataSetState stateWhileShown = TDataSetState::Inactive;
    // The editor is freed once it closes: what is checked of it is taken while it is shown.
    TTestRowEditor* editor = nullptr;
    TDATable* editorTable = nullptr;
    Hooked->WhileShown = [&](QWidget* AForm) {
        // The cast gives null for a form of another class. After New returns the pointer is only
        // compared with null and not followed, which is why the table is copied out here.
        editor = dynamic_cast<TTestRowEditor*>(AForm);
        editorTable = editor != nullptr ? editor->Table : nullptr;
        stateWhileShown = Notes().State();
    };
    Asked->ModalResults = {mrCancel};

    // Called directly rather than through actNew, so the whole course from insert to cancel is
    // over when it returns and no RunPending is needed.
    page->New();

    ASSERT_EQ(Asked->ModalForms.size(), 1u);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editorTable, &Notes());
    EXPECT_EQ(stateWhileShown, TDataSetState::Insert);
    EXPECT_EQ(page->Calls, std::vector<std::string>{"PrepareNewRecord"});
    EXPECT_EQ(page->DataEditorModalResult(), mrCancel);
    EXPECT_EQ(Notes().State(), TDataSetState::Browse);
    EXPECT_EQ(Notes().RecordCount(), rows);
    EXPECT_FALSE(Notes().HasChanges());
    EXPECT_EQ(Backend->RequestsServed(), served);
    EXPECT_FALSE(IsHourGlassShowing());
}

TEST_F(TDBViewerTest, ASavedNewRowReachesTheServer) {
    auto page = ShowPage<TNotesPage>(&Notes());
    const int64_t before = NotesOnServer();
    // What the editor's OK does: the values into the row, posted and applied.
    Hooked->WhileShown = [&](QWidget*) {
        // The row is in insert state while the editor is shown, so the value goes into the new
        // row. Posting and applying happen before New gets mrOk back, and New must then leave the
        // stored row alone.
        Notes().SetFieldByName("Description", TDAValue::Text("Delivery within the county is free."));
        Notes().PostApplyUpdates();
    };
    Asked->ModalResults = {mrOk};

    page->New();

    EXPECT_EQ(page->DataEditorModalResult(), mrOk);
    EXPECT_EQ(Notes().State(), TDataSetState::Browse);
    EXPECT_EQ(CurrentDescription(), "Delivery within the county is free.");
    EXPECT_EQ(NotesOnServer(), before + 1);
    // The page's current id is looked up in the database, which shows that the cursor stayed on
    // the new row and that the row carries the id it was stored under.
    EXPECT_EQ(NoteOnServer(page->GetCurrentId()), 1);
}

TEST_F(TDBViewerTest, ACancelledEditRestoresTheRow) {
    auto page = ShowPage<TNotesPage>(&Notes());
    // Puts the cursor on a known row, so that the description read before and after the edit
    // belongs to the same record.
    Notes().First();
    const std::string description = CurrentDescription();
    TDataSetState stateWhileShown = TDataSetState::Inactive;
    Hooked->WhileShown = [&](QWidget*) {
        stateWhileShown = Notes().State();
        // The change is left unposted. Cancel has to throw it away, which the checks see as the
        // old text in Browse state with no pending change.
        Notes().SetFieldByName("Description", TDAValue::Text("Changed and then cancelled"));
    };
    Asked->ModalResults = {mrCancel};

    page->Edit();

    EXPECT_EQ(stateWhileShown, TDataSetState::Edit);
    EXPECT_EQ(page->Calls, std::vector<std::string>{"PrepareEditRecord"});
    EXPECT_EQ(Notes().State(), TDataSetState::Browse);
    EXPECT_EQ(CurrentDescription(), description);
    EXPECT_FALSE(Notes().HasChanges());
}

TEST_F(TDBViewerTest, EditOnAPageThatCannotEditOpensNothing) {
    auto page = ShowPage<TNotesPage>(&Notes());
    page->AllowEdit = false;
    Notes().First();
    const std::string description = CurrentDescription();

    page->actEdit->trigger();
    RunPending();

    // The message still runs, because the action is enabled. The refusal comes inside the
    // operation, before PrepareEditRecord, so Calls stays empty and no editor is made.
    EXPECT_EQ(page->Messages, std::vector<int>{WM_USER + 7});
    EXPECT_TRUE(Asked->ModalForms.empty());
    EXPECT_TRUE(page->Calls.empty());
    EXPECT_EQ(Notes().State(), TDataSetState::Browse);
    EXPECT_EQ(CurrentDescription(), description);
}

// However the editor fails, the table is back in browse state with the row as it was, and the
// error reaches the user in one box.
TEST_F(TDBViewerTest, AnEditorThatRaisesLeavesTheTableInBrowseState) {
    // Six cases: New and Edit, each with a failure at three points. The later the failure, the
    // more has to be undone: preparing raises before an editor exists, while a failing show has
    // already changed the row.
    const struct TCase {
        const char* Name;
        bool New;
        bool BrokenEditor;   // the editor cannot be built
        bool RaiseWhileShown; // the showing raises
        bool RaiseInPrepare; // the page's hook raises before the editor
        const char* Error;
    } cases[] = {
        {"new, editor not built", true, true, false, false, "The editor could not be built"},
        {"new, showing raises", true, false, true, false, "The showing failed"},
        {"new, preparing raises", true, false, false, true, "No default for the new row"},
        {"edit, editor not built", false, true, false, false, "The editor could not be built"},
        {"edit, showing raises", false, false, true, false, "The showing failed"},
        {"edit, preparing raises", false, false, false, true, "The row cannot be edited"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto page = ShowPage<TNotesPage>(&Notes());
        Notes().First();
        const int rows = Notes().RecordCount();
        const std::string description = CurrentDescription();
        if (c.BrokenEditor)
            page->Editor = TfrmCustomDBViewerBase::EditorClass<TBrokenRowEditor>();
        page->RaiseInPrepare = c.RaiseInPrepare;
        Hooked->WhileShown = [&](QWidget*) {
            // The row is changed before the raise, so the test also proves that a half-made edit
            // is dropped and not merely that the state returns to Browse.
            Notes().SetFieldByName("Description", TDAValue::Text("Half done"));
            if (c.RaiseWhileShown)
                throw EkwException("The showing failed");
        };
        // The script offers mrOk even though no case may end as a success, so a page that
        // swallowed the error and went on would be noticed.
        Asked->ModalResults = {mrOk};
        Asked->Messages.clear();
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};

        (c.New ? page->actNew : page->actEdit)->trigger();
        RunPending();

        EXPECT_EQ(Notes().State(), TDataSetState::Browse);
        EXPECT_EQ(Notes().RecordCount(), rows);
        EXPECT_FALSE(Notes().HasChanges());
        EXPECT_EQ(CurrentDescription(), description);
        EXPECT_FALSE(IsHourGlassShowing());
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
        // The text is searched for the message instead of compared, and the whole text is printed
        // on a failure so that the difference can be seen.
        EXPECT_NE(Asked->Messages[0].Text.find(c.Error), std::string::npos) << Asked->Messages[0].Text;
        Asked->ModalResults.clear();
        // The hook refers to variables of this turn of the loop, so it is taken away before they
        // go out of scope.
        Hooked->WhileShown = nullptr;
    }
}

// With the table editor itself: OK stores the new row; an OK the table's rules refuse shows the
// error and keeps the editor open, and closing it then removes the row.
TEST_F(TDBViewerTest, TheTableEditorStoresANewRowOrLeavesNothingWhenItsSaveFails) {
    for (const bool valid : {true, false}) {
        SCOPED_TRACE(valid ? "stored" : "refused");
        auto page = ShowPage<TNotesPage>(&Notes());
        page->Editor = TfrmCustomDBViewerBase::EditorClass<TTestNoteEditor>();
        // Counted anew in each turn, because the stored row of the first turn stays. With 4 rows
        // at the start, the first turn must end at 5 and the refused second turn must stay at 5.
        const int rows = Notes().RecordCount();
        const int64_t onServer = NotesOnServer();
        TTestNoteEditor* shown = nullptr;
        Hooked->WhileShown = [&](QWidget* AForm) {
            shown = dynamic_cast<TTestNoteEditor*>(AForm);
            // Inside a lambda a failed ASSERT returns only from the lambda, so the test body
            // checks the pointer once more after the page has run.
            ASSERT_NE(shown, nullptr);
            shown->edtDescription->SetText("Measured on site");
            // An empty description is what the table's rules refuse. The edit is first given a
            // text and then emptied, so the refusal is met after a real change.
            if (!valid)
                shown->edtDescription->SetText("");
            // The click saves at once, within the showing, so the editor's own result can be
            // checked on the next lines while the form still exists.
            shown->btnOk->click();
            // A refused save leaves the editor open: its result is still none.
            EXPECT_EQ(shown->ModalResult(), valid ? mrOk : mrNone);
        };
        // The scripted showing does not wait for the editor, so its result is given here to match:
        // OK for the stored row, and Cancel for the user who closes the editor after the refusal.
        Asked->ModalResults = {valid ? mrOk : mrCancel};
        Asked->Messages.clear();
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};

        page->actNew->trigger();
        RunPending();

        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(Notes().State(), TDataSetState::Browse);
        EXPECT_FALSE(Notes().HasChanges());
        if (valid) {
            EXPECT_TRUE(Asked->Messages.empty());
            EXPECT_EQ(Notes().RecordCount(), rows + 1);
            EXPECT_EQ(NotesOnServer(), onServer + 1);
            EXPECT_EQ(CurrentDescription(), "Measured on site");
        } else {
            ASSERT_EQ(Asked->Messages.size(), 1u);
            EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
            EXPECT_EQ(Notes().RecordCount(), rows);
            EXPECT_EQ(NotesOnServer(), onServer);
        }
        Hooked->WhileShown = nullptr;
        Asked->MessageAnswers.clear();
    }
}

// --- Delete ------------------------------------------------------------------------------------

TEST_F(TDBViewerTest, DeleteAnsweredNoChangesNothing) {
    auto page = ShowPage<TNotesPage>(&Notes());
    Notes().First();
    const int rows = Notes().RecordCount();
    const int id = page->GetCurrentId();
    // Read before the question is asked. An equal count afterwards means that answering No reached
    // the back end with nothing at all.
    const uint64_t served = Backend->RequestsServed();
    Asked->MessageAnswers = {TMsgDlgBtn::mbNo};

    page->actDelete->trigger();
    RunPending();

    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, "Are you sure you want to delete this record?");
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Asked->Messages[0].Buttons, (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
    EXPECT_EQ(Notes().RecordCount(), rows);
    EXPECT_EQ(page->GetCurrentId(), id);
    EXPECT_FALSE(Notes().HasChanges());
    EXPECT_EQ(Backend->RequestsServed(), served);
    EXPECT_EQ(NoteOnServer(id), 1);
}

TEST_F(TDBViewerTest, DeleteAnsweredYesDeletesTheRowOnTheServer) {
    auto page = ShowPage<TNotesPage>(&Notes());
    Notes().First();
    const int rows = Notes().RecordCount();
    const int id = page->GetCurrentId();
    // Makes sure the note is stored to begin with. Otherwise the zero at the end would prove
    // nothing about the delete.
    ASSERT_EQ(NoteOnServer(id), 1);
    Asked->MessageAnswers = {TMsgDlgBtn::mbYes};

    page->actDelete->trigger();
    RunPending();

    EXPECT_EQ(Notes().RecordCount(), rows - 1);
    // Locate searches the local table, while NoteOnServer looks into the database. Both are needed
    // to show that the two sides agree.
    EXPECT_FALSE(Notes().Locate("Id", TDAValue::Integer(id)));
    EXPECT_FALSE(Notes().HasChanges());
    EXPECT_EQ(Notes().State(), TDataSetState::Browse);
    EXPECT_EQ(NoteOnServer(id), 0);
}

// The server refuses to delete a part catalogue that series and parts still use: the user sees the
// table's message, and the row is back, with nothing pending.
TEST_F(TDBViewerTest, ADeleteTheServerRefusesShowsTheTablesMessageAndKeepsTheRow) {
    TDBPartCatalogue& catalogues = DAStorage().PartCatalogues();
    ASSERT_FALSE(catalogues.IsEmpty());
    auto page = ShowPage<TNotesPage>(&catalogues);
    catalogues.First();
    const int rows = catalogues.RecordCount();
    const int id = page->GetCurrentId();
    // The refusal depends on a series that uses this catalogue, so the test first makes sure that
    // the first catalogue has one.
    ASSERT_GT(Db().QueryInt("SELECT COUNT(*) FROM \"PartSeries\" WHERE \"PartCatalogueId\" = " + std::to_string(id)), 0);
    // Yes answers the question and OK closes the error box that follows, in the order in which the
    // two boxes appear.
    Asked->MessageAnswers = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbOK};

    page->actDelete->trigger();
    RunPending();

    ASSERT_EQ(Asked->Messages.size(), 2u);
    EXPECT_EQ(Asked->Messages[1].Type, TMsgDlgType::mtError);
    EXPECT_NE(Asked->Messages[1].Text.find("The update has failed."), std::string::npos) << Asked->Messages[1].Text;
    EXPECT_EQ(catalogues.RecordCount(), rows);
    // Looked up by id, because the cursor's place after the refused delete is not part of what is
    // tested.
    EXPECT_TRUE(catalogues.Locate("Id", TDAValue::Integer(id)));
    EXPECT_FALSE(catalogues.HasChanges());
    EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM \"PartCatalogue\" WHERE \"Id\" = " + std::to_string(id)), 1);
}

// --- refresh and actions -----------------------------------------------------------------------

TEST_F(TDBViewerTest, RefreshReadsTheTableAgainOnlyOnPagesThatReopen) {
    for (const bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "reopens" : "keeps the table");
        auto page = ShowPage<TNotesPage>(&Notes());
        page->Reopen = reopen;
        const int rows = Notes().RecordCount();
        // A note stored by someone else, through a table of its own.
        auto other = TDATable::Create<TDBQuoteNotes>(&DAStorage().RemoteDataAdapter());
        // The account has to be set before Open, since it decides which notes this second table
        // reads.
        other->Params().ParamByName("AccountId").Value = TDAValue::Integer(AccountId);
        other->Open();
        other->Append();
        other->SetFieldByName("Description", TDAValue::Text("Stored elsewhere"));
        other->PostApplyUpdates();
        // The local count must lag exactly one behind the server here, or the comparison after the
        // refresh could not tell the two kinds of page apart.
        ASSERT_EQ(NotesOnServer(), rows + 1);

        page->actRefreshDataset->trigger();
        RunPending();

        EXPECT_TRUE(Notes().Active());
        EXPECT_EQ(Notes().RecordCount(), reopen ? rows + 1 : rows);
        // Brings the shared table up to date for the next turn. Starting from 4 notes, the first
        // turn leaves 5 on the server and 4 locally; after this call the second turn starts at 5
        // and expects 6.
        Notes().Refresh();
    }
}

TEST_F(TDBViewerTest, EditCopyAndDeleteAreEnabledOnlyWithRows) {
    auto page = ShowPage<TNotesPage>(&Notes());
    // A lambda, so that each call reads the actions afresh: once after the first show and once
    // after the filter has emptied the table.
    const auto actionsEnabled = [&] {
        return std::vector<bool>{page->actEdit->isEnabled(), page->actCopy->isEnabled(),
                                 page->actDelete->isEnabled()};
    };
    // The first show updated the actions.
    EXPECT_EQ(actionsEnabled(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(page->actNew->isEnabled());

    // A filter that matches nothing makes the table empty without deleting a row, so the same page
    // can be checked in both conditions.
    Notes().SetFilter("Description = 'no such note'");
    Notes().SetFiltered(true);
    ASSERT_TRUE(Notes().IsEmpty());
    page->actUpdateActions->trigger();
    RunPending();
    EXPECT_EQ(actionsEnabled(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(page->actNew->isEnabled());
    EXPECT_FALSE(page->ToolbarButton(page->actEdit)->isEnabled());
    // The table belongs to the storage and not to the page, so the filter is switched off and
    // emptied again.
    Notes().SetFiltered(false);
    Notes().SetFilter("");
}

TEST_F(TDBViewerTest, APageWithAnEmptyTableOpensWithEditCopyAndDeleteDisabled) {
    // The notes of an account that has none.
    auto empty = TDATable::Create<TDBQuoteNotes>(&DAStorage().RemoteDataAdapter());
    empty->Params().ParamByName("AccountId").Value = TDAValue::Integer(AccountId + 1000);
    empty->Open();
    ASSERT_TRUE(empty->Active());
    ASSERT_TRUE(empty->IsEmpty());
    // The page is declared after the table it points to. C++ destroys locals in reverse order, so
    // the page goes first.
    auto page = ShowPage<TNotesGridPage>(empty.get());
    EXPECT_FALSE(page->actEdit->isEnabled());
    EXPECT_FALSE(page->actCopy->isEnabled());
    EXPECT_FALSE(page->actDelete->isEnabled());
    EXPECT_TRUE(page->actNew->isEnabled());
    EXPECT_EQ(page->grdData->FocusedRecord(), -1);
}

TEST_F(TDBViewerTest, TheGridsKeyIsUnderTheApplicationKey) {
    auto page = ShowPage<TNotesPage>(&Notes());
    // The doubled backslash is a single one in the string: the key is the application key followed
    // by a separator and Grids.
    EXPECT_EQ(page->GetGridsRegistryKey(), GetAppRegistryKey() + "\\Grids");
    EXPECT_NE(GetAppRegistryKey(), "");
}

// --- the grid ----------------------------------------------------------------------------------

TEST_F(TDBViewerTest, TheGridShowsTheTableFromTheFirstShowOnWithTheFocus) {
    // Made without ShowPage, because the grid's lack of a model has to be seen before the first
    // show.
    TFormPtr<TNotesGridPage> page = TfrmCustom::Create<TNotesGridPage>(nullptr, &Notes());
    EXPECT_EQ(page->grdData->GridModel(), nullptr);
    page->show();
    RunPending();
    ASSERT_EQ(page->grdData->GridModel(), page->tvData);
    EXPECT_EQ(page->tvData->DataSource(), Notes().DataSource());
    EXPECT_EQ(page->grdData->VisibleRecordCount(), Notes().RecordCount());
    EXPECT_EQ(page->tvData->IdColumn(), page->tvData_Id);
    EXPECT_FALSE(page->tvData->Column(page->tvData_Id).Visible);
    // This asks the page which of its children has the focus within it, so the check does not
    // depend on the page being the active window.
    EXPECT_EQ(page->focusWidget(), page->grdData);
    EXPECT_TRUE(page->stlBold.Bold);
    EXPECT_EQ(page->stlContentOdd.Color, QColor(0xF7, 0xF7, 0xFF));
}

TEST_F(TDBViewerTest, ARefreshFocusesTheFirstRecord) {
    auto page = ShowPage<TNotesGridPage>(&Notes());
    Notes().First();
    const int firstId = page->GetCurrentId();
    Notes().Last();
    RunPending();
    // Guards the test: if the focus were still on record 0, the check after the refresh would hold
    // even if the refresh moved nothing.
    ASSERT_NE(page->grdData->FocusedRecord(), 0);

    page->actRefreshDataset->trigger();
    RunPending();

    EXPECT_EQ(page->grdData->FocusedRecord(), 0);
    // The table follows the grid.
    EXPECT_EQ(page->GetCurrentId(), firstId);
}

TEST_F(TDBViewerTest, ARefreshOfGroupedRowsFocusesTheFirstRecordOfTheFirstGroupAndExpandsIt) {
    auto page = ShowPage<TNotesGridPage>(&Notes(), true);
    const int column = page->DescriptionColumn;
    // The groups are in the order of their texts: the first group is not the first row's.
    std::string first;
    // Finds the smallest description by walking the whole table. The first row sets the start; for
    // texts b, a, c the result goes from b to a and stays there.
    for (Notes().First(); !Notes().Eof(); Notes().Next())
        if (first.empty() || CurrentDescription() < first)
            first = CurrentDescription();
    Notes().First();
    // The first row must not hold the smallest text, or focusing the table's first row and
    // focusing the first group would look alike.
    ASSERT_NE(CurrentDescription(), first);
    RunPending();

    page->actRefreshDataset->trigger();
    RunPending();

    TGroupedGridModel* groups = page->grdData->GroupedModel();
    ASSERT_GT(groups->GroupCount(), 1);
    const QModelIndex group = groups->index(0, 0);
    EXPECT_TRUE(page->grdData->isExpanded(group));
    const int record = page->grdData->FocusedRecord();
    ASSERT_GE(record, 0);
    // The focused record is a record number, not a place on the screen. Mapped to the grouped
    // model, it must be child 0 of group 0.
    EXPECT_EQ(page->grdData->IndexOfRecord(record), groups->index(0, 0, group));
    EXPECT_EQ(page->tvData->DisplayText(record, column).toStdString(), first);
    // The table follows the grid.
    EXPECT_EQ(CurrentDescription(), first);
}

TEST_F(TDBViewerTest, ADoubleClickEditsAndAFocusChangeUpdatesTheActions) {
    auto page = ShowPage<TNotesGridPage>(&Notes());
    // Records count from zero, so this is the second row. Choosing it makes setCurrentIndex a real
    // change of focus.
    const QModelIndex second = page->grdData->IndexOfRecord(1);
    ASSERT_TRUE(second.isValid());

    page->grdData->setCurrentIndex(second);
    RunPending();
    EXPECT_EQ(page->Messages, std::vector<int>{WM_USER + 3});
    EXPECT_EQ(page->Calls, std::vector<std::string>{"UpdateActions"});

    page->Messages.clear();
    Asked->ModalResults = {mrCancel};
    // visualRect gives the cell in viewport coordinates, which is why the double-click is sent to
    // the viewport and not to the grid itself.
    const QRect cell = page->grdData->visualRect(second.siblingAtColumn(page->DescriptionColumn));
    QTest::mouseDClick(page->grdData->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    RunPending();
    // Searched for rather than compared as a whole list, because the clicks may also cause other
    // messages.
    EXPECT_TRUE(std::find(page->Messages.begin(), page->Messages.end(), WM_USER + 7) != page->Messages.end());
    ASSERT_EQ(Asked->ModalForms.size(), 1u);
    EXPECT_EQ(Notes().State(), TDataSetState::Browse);
}

} // namespace
