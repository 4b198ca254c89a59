/*
 * Runs the shower editor window against the demo back end: its header, the OK, Cancel and close
 * paths, the conflict and refusal of a save, and the layout values kept in the registry. The
 * editor works on a copy of the cached job, so the tests compare three states: the copy being
 * edited, the session's cached job and what the server lists. Answers to message boxes are queued
 * in Asked->MessageAnswers before the click that raises them, in the order they will be asked. A
 * window that closes frees itself and empties Editor, so a reference to it may be used only while
 * Editor is set. Loops reset the window and clear the recorded messages so that one pass does not
 * leak into the next.
 */
#include "designer/ShowerEditorFixture.h"

#include "forms/framework/EditorButtons.h"
#include "forms/framework/ufrmCustomDataEditor.h"

#include <QLabel>
#include <QTabBar>

namespace vardell {

namespace {

using ShowerEditorTest = TShowerEditorTest;

// The texts the scripted dialogs were asked, in order.
std::vector<std::string> TextsOf(const std::vector<TAskedMessage>& AMessages) {
    std::vector<std::string> texts;
    for (const TAskedMessage& message : AMessages)
        texts.push_back(message.Text);
    return texts;
}

TEST_F(ShowerEditorTest, TheHeaderShowsTheJobAndNoneWhereItHasNoValue) {
    const std::shared_ptr<IJob> cached = CachedJob("Main bathroom");
    // Guards the dereference of the optional number further down.
    ASSERT_TRUE(cached->GetJobNumber().has_value());
    TfrmBOShowerEditor& editor = OpenEditor();

    EXPECT_EQ(editor.windowTitle().toStdString(), "Shower Editor");
    EXPECT_EQ(editor.lblJobNumber->text().toStdString(), *cached->GetJobNumber());
    EXPECT_EQ(editor.lblJobName->text().toStdString(), editor.Shower()->Description());
    // Makes sure the name compared above is a real description and not the text for a design
    // without panels.
    EXPECT_NE(editor.lblJobName->text().toStdString(), rsNoPanelsExist);
    EXPECT_EQ(editor.lblCustomer->text().toStdString(), "Harbour Bathrooms Ltd");
    EXPECT_EQ(editor.lblStatus->text().toStdString(), "Quoted");
    EXPECT_EQ(editor.lblReference->text().toStdString(), rsNone);
    EXPECT_EQ(editor.lblPurchaseOrder->text().toStdString(), rsNone);
    for (QLabel* label : {editor.lblJobNumber, editor.lblJobName, editor.lblCustomer})
        EXPECT_TRUE(label->font().bold()) << label->objectName().toStdString();
    EXPECT_FALSE(editor.lblStatus->font().bold());
    EXPECT_FALSE(editor.btnOk->isEnabled()) << "loading is no change";
    EXPECT_EQ(editor.grpTabs->ItemIndex(), 0);
    EXPECT_EQ(editor.grpTabs->CurrentTab(), editor.grpBuilder);
}

TEST_F(ShowerEditorTest, TheHeaderShowsTheJobsOwnReferencesAndNoneForAnUnknownCustomer) {
    struct TCase {
        const char* Reference;
        const char* PurchaseOrder;
        std::optional<int> CustomerId;
        const char* Customer;
    };
    // The first case has no customer id, the second an id that no customer of the session has;
    // both must show the same text. The empty reference of the second covers the missing value on
    // the job itself.
    const TCase cases[] = {
        {"REF-1", "PO 77", std::nullopt, rsNone},
        {"", "PO 8", 999999, rsNone},
    };
    for (const TCase& c : cases) {
        // The editor is made by hand here, not through OpenEditor, because the job has to be
        // altered before the window reads it.
        auto job = CopyOf(CachedJob("Main bathroom"));
        job->SetReferenceNumber(c.Reference);
        job->SetPurchaseOrderNumber(c.PurchaseOrder);
        job->SetCustomerId(c.CustomerId);
        Editor = TfrmCustom::Create<TfrmBOShowerEditor>(nullptr, job, &FContainer);
        Editor->show();
        RunPending();
        // The test reads the first character: for "" that is the terminating zero, so rsNone is
        // expected, while "REF-1" is expected as it stands.
        EXPECT_EQ(Editor->lblReference->text().toStdString(), *c.Reference ? c.Reference : rsNone);
        EXPECT_EQ(Editor->lblPurchaseOrder->text().toStdString(), c.PurchaseOrder);
        EXPECT_EQ(Editor->lblCustomer->text().toStdString(), c.Customer);
        Editor.reset();
    }
}

TEST_F(ShowerEditorTest, AChangeOfTheDesignEnablesOkAndTheAlertsFollowTheirState) {
    TfrmBOShowerEditor& editor = OpenEditor();
    ChangeDesign(editor);
    EXPECT_TRUE(editor.btnOk->isEnabled());
    // Compared with the design's own state, not with a fixed value, because the demo design may
    // carry alerts of its own. isVisibleTo asks about the group itself, whether or not the window
    // is on screen.
    EXPECT_EQ(editor.grpAlerts->isVisibleTo(&editor), editor.Shower()->Alerts().ShowAlerts());

    // An alert that is not completed shows the group at the next notification; none hides it.
    editor.Shower()->Alerts().Add(std::make_unique<TAlertWarning>("Check the wall"));
    // The group follows notifications, so the alert that was just added needs this call before it
    // can show.
    editor.Shower()->Notify();
    EXPECT_TRUE(editor.grpAlerts->isVisibleTo(&editor));
    editor.Shower()->Alerts().Clear();
    editor.Shower()->Notify();
    EXPECT_FALSE(editor.grpAlerts->isVisibleTo(&editor));
}

TEST_F(ShowerEditorTest, OkRefusesWhileACriticalAlertIsNeitherFixedNorIgnoredAndSendsNothing) {
    TfrmBOShowerEditor& editor = OpenEditor();
    ChangeDesign(editor);
    editor.Shower()->Alerts().Add(std::make_unique<TAlertCritical>("The door is too wide"));
    // Taken after the window has opened and loaded, so that only requests caused by the OK click
    // would raise it.
    const uint64_t served = Backend->RequestsServed();
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};

    QTest::mouseClick(editor.btnOk, Qt::LeftButton);
    RunPending();

    EXPECT_EQ(TextsOf(Asked->Messages), std::vector<std::string>{rsCannotSaveCriticalAlerts});
    EXPECT_EQ(Backend->RequestsServed(), served);
    // Fatal on purpose: if the window had closed, editor would be a dangling reference in the next
    // lines.
    ASSERT_TRUE(Editor);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.ModalResult(), mrNone);
}

TEST_F(ShowerEditorTest, TheReviewOfTheAlertsDecidesWhetherTheDesignIsSaved) {
    const std::shared_ptr<IJob> cached = CachedJob("Main bathroom");
    // A copy of the text, since the cached job itself changes once the save has gone through.
    const std::string cachedDesign = cached->GetDesignData();

    // No: nothing is sent and the window stays.
    {
        TfrmBOShowerEditor& editor = OpenEditor();
        ChangeDesign(editor);
        editor.Shower()->Alerts().Add(std::make_unique<TAlertCritical>("The door is too wide"));
        // Comes after the critical alert is added. Left unignored, that alert would bring the
        // refusal instead of the review question.
        IgnoreCriticalAlerts(*editor.Shower());
        // Built after the alerts are ignored, because the question quotes them in the state they
        // have when OK is clicked.
        const std::string question = ReviewQuestion(*editor.Shower());
        const uint64_t served = Backend->RequestsServed();
        Asked->MessageAnswers = {TMsgDlgBtn::mbNo};
        QTest::mouseClick(editor.btnOk, Qt::LeftButton);
        RunPending();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, question);
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtWarning);
        EXPECT_EQ(Asked->Messages[0].Buttons, (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
        EXPECT_NE(question.find("1. The door is too wide"), std::string::npos);
        EXPECT_EQ(Backend->RequestsServed(), served);
        ASSERT_TRUE(Editor);
        EXPECT_TRUE(editor.isVisible());
        // Ends the refused window before a second one is opened on a fresh copy; the emptied
        // message list lets the second half start clean.
        Editor.reset();
        Asked->Messages.clear();
    }

    // Yes: one PUT of the job with the design text; the cached job follows; the window closes
    // with OK.
    TfrmBOShowerEditor& editor = OpenEditor();
    ChangeDesign(editor);
    editor.Shower()->Alerts().Add(std::make_unique<TAlertCritical>("The door is too wide"));
    IgnoreCriticalAlerts(*editor.Shower());
    // The expected values are read before the click, because the window and its design are gone
    // once the save succeeds.
    const bool toCeiling = editor.Shower()->ToCeiling();
    const std::string description = editor.Shower()->Description();
    const TVariant id = editor.Job()->GetId();
    Backend->ClearRecordedRequests();
    Asked->MessageAnswers = {TMsgDlgBtn::mbYes};
    // QPointer turns null when the object is deleted, so it can be asked about the window after
    // its end, which the plain reference cannot.
    QPointer<TfrmBOShowerEditor> watched(&editor);
    QTest::mouseClick(editor.btnOk, Qt::LeftButton);
    RunPending();

    EXPECT_EQ(RestCalls(), std::vector<std::string>{"PUT jobs/" + std::to_string(id.AsInteger())});
    EXPECT_TRUE(watched.isNull()) << "the window frees itself once closed";
    // Read afresh from the server, so these checks cover what was stored and not just what the
    // session remembers.
    const std::shared_ptr<IJob> stored = ServerJob(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(RootPath(stored->GetDesignData()), "DocumentData/TShower");
    ASSERT_NE(stored->GetDesign(), nullptr);
    EXPECT_EQ(stored->GetDesign()->ToCeiling(), toCeiling);
    EXPECT_EQ(stored->GetDescription(), description);
    // Together with the check of the design below, this shows that both the text and the design
    // object of the cached job were brought up to date.
    EXPECT_NE(cached->GetDesignData(), cachedDesign);
    ASSERT_NE(cached->GetDesign(), nullptr);
    EXPECT_EQ(cached->GetDesign()->ToCeiling(), toCeiling) << "the cached job shows the saved state";
}

TEST_F(ShowerEditorTest, HintsAndWarningsAloneStillAskForTheReview) {
    struct TCase {
        bool Warning;
        TMsgDlgBtn Answer;
        size_t Calls;
    };
    // A hint refused, a warning refused and a warning accepted; only the last may lead to a call.
    for (const TCase c : {TCase{false, TMsgDlgBtn::mbNo, 0u}, TCase{true, TMsgDlgBtn::mbNo, 0u},
                          TCase{true, TMsgDlgBtn::mbYes, 1u}}) {
        TfrmBOShowerEditor& editor = OpenEditor();
        ChangeDesign(editor);
        if (c.Warning)
            editor.Shower()->Alerts().Add(std::make_unique<TAlertWarning>("The wall is out of plumb"));
        else
            editor.Shower()->Alerts().Add(std::make_unique<TAlertHint>("A 10 mm glass would suit"));
        // Holds without ignoring anything, which sets these alerts apart from critical ones: they
        // never block the save, but the question is still asked.
        ASSERT_TRUE(editor.Shower()->Alerts().AllowSave());
        const std::string question = ReviewQuestion(*editor.Shower());
        Asked->MessageAnswers = {c.Answer};
        Backend->ClearRecordedRequests();
        QTest::mouseClick(editor.btnOk, Qt::LeftButton);
        RunPending();
        EXPECT_EQ(TextsOf(Asked->Messages), std::vector<std::string>{question});
        EXPECT_EQ(RestCalls().size(), c.Calls);
        // Editor empties itself when the window closes, so it must be unset for Yes and still set
        // for No.
        EXPECT_EQ(!Editor, c.Answer == TMsgDlgBtn::mbYes) << "No keeps the window open";
        Editor.reset();
        Asked->Messages.clear();
    }
}

TEST_F(ShowerEditorTest, OkClosesTheWindowWithOkAndCancelSendsNothing) {
    struct TCase {
        bool Ok;
        int Result;
        size_t Calls;
    };
    for (const TCase c : {TCase{true, mrOk, 1u}, TCase{false, mrCancel, 0u}}) {
        const std::shared_ptr<IJob> cached = CachedJob("Main bathroom");
        const std::string before = cached->GetDesignData();
        TfrmBOShowerEditor& editor = OpenEditor();
        ChangeDesign(editor);
        IgnoreCriticalAlerts(*editor.Shower());
        // Ignored alerts still count, and OK asks for their review. Without alerts there is no
        // question, and a queued answer would be left over.
        if (c.Ok && editor.Shower()->Alerts().Count() > 0)
            Asked->MessageAnswers = {TMsgDlgBtn::mbYes};
        // A value that none of the expected results has, so a handler that was never called is
        // noticed.
        int result = -1;
        // The result is caught just before the close, since the window no longer exists when the
        // checks run.
        editor.SetBeforeClose(
            [&result](QObject* ASender) { result = qobject_cast<TfrmCustom*>(ASender)->ModalResult(); });
        Backend->ClearRecordedRequests();
        QTest::mouseClick(c.Ok ? editor.btnOk : editor.btnCancel, Qt::LeftButton);
        RunPending();
        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(RestCalls().size(), c.Calls);
        // The two sides agree when OK changed the cached text or Cancel left it alone. The text is
        // read again in each pass, because the first pass saves and so moves the starting point.
        EXPECT_EQ(cached->GetDesignData() == before, !c.Ok);
        EXPECT_FALSE(Editor);
        Asked->MessageAnswers.clear();
        Asked->Messages.clear();
    }
}

TEST_F(ShowerEditorTest, ClosingWithChangesAsksTheFrameworksQuestion) {
    struct TCase {
        TMsgDlgBtn Answer;
        bool Closed;
        size_t Calls;
    };
    for (const TCase c : {TCase{TMsgDlgBtn::mbYes, true, 1u}, TCase{TMsgDlgBtn::mbNo, true, 0u},
                          TCase{TMsgDlgBtn::mbCancel, false, 0u}}) {
        TfrmBOShowerEditor& editor = OpenEditor();
        ChangeDesign(editor);
        IgnoreCriticalAlerts(*editor.Shower());
        Asked->MessageAnswers = {c.Answer};
        // Yes to the closing question goes on through the same save as OK, so the review of the
        // alerts may follow and need a second Yes.
        if (c.Answer == TMsgDlgBtn::mbYes && editor.Shower()->Alerts().Count() > 0)
            Asked->MessageAnswers.push_back(TMsgDlgBtn::mbYes);
        Backend->ClearRecordedRequests();
        // Closes as the window frame would, without a button, which is what brings up the question
        // about unsaved data.
        editor.close();
        RunPending();
        // Fatal, because the next line reads the first message and would run past an empty list.
        ASSERT_FALSE(Asked->Messages.empty());
        EXPECT_EQ(Asked->Messages[0].Text, cDataNotSavedQuestion);
        EXPECT_EQ(RestCalls().size(), c.Calls);
        // Yes and No both close the window and differ only in the calls sent; Cancel alone keeps
        // it.
        EXPECT_EQ(!Editor, c.Closed);
        Editor.reset();
        Asked->MessageAnswers.clear();
        Asked->Messages.clear();
    }
}

TEST_F(ShowerEditorTest, AConflictOffersToCloseWithoutSavingAndNeverTrapsTheWindow) {
    struct TCase {
        TMsgDlgBtn Answer;
        bool Closed;
    };
    for (const TCase c : {TCase{TMsgDlgBtn::mbNo, false}, TCase{TMsgDlgBtn::mbYes, true}}) {
        // The other session's update in the first pass leaves the cached job behind the server.
        // Reloading here gives each pass a copy that is current when the editor opens, so the
        // conflict comes only from the update made below.
        Cache->RefreshJobs(0, 0, std::string(), std::string());
        const std::shared_ptr<IJob> cached = CachedJob("Main bathroom");
        const std::string cachedJson = TJsonSerialiser<IJob>::SerialiseObject(cached);
        TfrmBOShowerEditor& editor = OpenEditor();
        ChangeDesign(editor);
        IgnoreCriticalAlerts(*editor.Shower());
        // Taken after the change and the ignored alerts, so it is the exact state that must
        // survive the failed save.
        const std::string edited = editor.Shower()->ToString();

        // Another session changes the job meanwhile.
        const std::shared_ptr<IJob> elsewhere = CopyOf(cached);
        elsewhere->SetNotes("Changed at the counter");
        // Goes straight to the service and not through the cache, so the server moves on while the
        // cached job and the editor's copy stay at the older state.
        FContainer.Resolve<IJobService>()->Update(elsewhere);

        // The queue follows the order of the dialogs: the review if there are alerts, then the
        // error of the conflict, then the offer to close.
        if (editor.Shower()->Alerts().Count() > 0)
            Asked->MessageAnswers.push_back(TMsgDlgBtn::mbYes);
        Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
        Asked->MessageAnswers.push_back(c.Answer);
        QTest::mouseClick(editor.btnOk, Qt::LeftButton);
        RunPending();

        ASSERT_GE(Asked->Messages.size(), 2u);
        // Counted from the end because the review may or may not come first: with three messages
        // this is index 1, with two it is index 0.
        const TAskedMessage& conflict = Asked->Messages[Asked->Messages.size() - 2];
        EXPECT_EQ(conflict.Type, TMsgDlgType::mtError);
        EXPECT_EQ(Asked->Messages.back().Text, cCloseWithoutSavingQuestion);
        EXPECT_EQ(!Editor, c.Closed);
        if (!c.Closed) {
            EXPECT_EQ(Editor->Shower()->ToString(), edited) << "the design stays as edited";
            EXPECT_TRUE(Editor->isVisible());
        }
        // Checked for both answers, since closing without saving must not carry the edited design
        // into the session's job either.
        EXPECT_EQ(TJsonSerialiser<IJob>::SerialiseObject(cached), cachedJson)
            << "the cached job is untouched";
        Editor.reset();
        RunPending();
        Asked->MessageAnswers.clear();
        Asked->Messages.clear();
    }
}

TEST_F(ShowerEditorTest, ARefusedSaveShowsItsMessageAndKeepsTheWindowOpenWithTheDesignAsEdited) {
    const std::shared_ptr<IJob> cached = CachedJob("Main bathroom");
    const std::string cachedJson = TJsonSerialiser<IJob>::SerialiseObject(cached);
    // A status the account does not have: the server refuses the job.
    auto job = CopyOf(cached);
    // The id fits no status, so the header finds no text for it and the server turns the job down
    // when it is sent.
    job->SetStatusId(999999);
    Editor = TfrmCustom::Create<TfrmBOShowerEditor>(nullptr, job, &FContainer);
    Editor->show();
    RunPending();
    EXPECT_EQ(Editor->lblStatus->text().toStdString(), "") << "no status found: the text stays";
    // No alerts are ignored here and only one answer is queued, so the test relies on the demo
    // design bringing up no review before the save.
    ChangeDesign(*Editor);
    const std::string edited = Editor->Shower()->ToString();
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    Backend->ClearRecordedRequests();
    QTest::mouseClick(Editor->btnOk, Qt::LeftButton);
    RunPending();

    // The call did go out, so the refusal is the server's and not a check made in the window.
    EXPECT_EQ(RestCalls(), std::vector<std::string>{"PUT jobs/" + std::to_string(job->GetId().AsInteger())});
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_NE(Asked->Messages[0].Text.find("Validation Error"), std::string::npos) << Asked->Messages[0].Text;
    ASSERT_TRUE(Editor) << "the window stays open";
    EXPECT_TRUE(Editor->isVisible());
    // A result left over from the OK click would make the window look finished although it stays
    // open.
    EXPECT_EQ(Editor->ModalResult(), mrNone);
    EXPECT_EQ(Editor->Shower()->ToString(), edited);
    // The editor was given this very job object, not another copy, so the design text written
    // before sending can be read from it even though the save failed.
    EXPECT_EQ(RootPath(job->GetDesignData()), "DocumentData/TShower") << "the copy carries the design text";
    EXPECT_EQ(TJsonSerialiser<IJob>::SerialiseObject(cached), cachedJson) << "the cached job is untouched";
}

TEST_F(ShowerEditorTest, AnOlderViewWidthIsUsedOnceAndDeleted) {
    // Written before the window opens, because the stored sizes are read during its first show.
    RegWriteInteger(HKEY_CURRENT_USER, EditorKey(), "grp2D.Width", 333);
    TfrmBOShowerEditor& editor = OpenEditor();
    EXPECT_EQ(editor.grpViews->width(), 333);
    // Gone already while the window is open, so the old value cannot override a newer width next
    // time.
    EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, EditorKey(), "grp2D.Width"));
    // Ending the window stores its sizes; the width of 333 taken from the old name now appears
    // under the new one.
    Editor.reset();
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, EditorKey(), "grpViews.Width", 0), 333);
    EXPECT_TRUE(RegValueExists(HKEY_CURRENT_USER, EditorKey(), "grpTabs.Height"));
}

TEST_F(ShowerEditorTest, TheSplitterSizesAreKeptFromOneWindowToTheNext) {
    // Start values that differ from the sizes set later, so the test tells reading from writing:
    // 280 and 310 must come in, 300 and 250 must go out.
    RegWriteInteger(HKEY_CURRENT_USER, EditorKey(), "grpViews.Width", 280);
    RegWriteInteger(HKEY_CURRENT_USER, EditorKey(), "grpTabs.Height", 310);
    {
        TfrmBOShowerEditor& editor = OpenEditor();
        EXPECT_EQ(editor.grpViews->width(), 280);
        EXPECT_EQ(editor.grpTabs->height(), 310);
        editor.splViews->SetSize(300);
        editor.splTabs->SetSize(250);
        // Lets the layout settle on the new sizes before the window goes and stores them.
        RunPending();
        Editor.reset();
    }
    // The default of 0 makes a missing value fail the comparison.
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, EditorKey(), "grpViews.Width", 0), 300);
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, EditorKey(), "grpTabs.Height", 0), 250);
}

TEST_F(ShowerEditorTest, AWindowNeverShownWritesNothing) {
    // Made but not shown, so the layout never got real sizes; storing them would overwrite the
    // user's values with meaningless ones.
    Editor = TfrmCustom::Create<TfrmBOShowerEditor>(nullptr, CopyOf(CachedJob("Main bathroom")), &FContainer);
    Editor.reset();
    for (const char* name : {"grpViews.Width", "grpTabs.Height", "grp2D.Width"})
        EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, EditorKey(), name)) << name;
}

TEST_F(ShowerEditorTest, TheDebugTabFollowsTheShowerDefaultsOnEveryShow) {
    TfrmBOShowerEditor& editor = OpenEditor();
    const auto& defaults = editor.Shower()->ShowerDefaults();
    ASSERT_NE(defaults, nullptr);
    const bool initially = defaults->GetShowDebugTab();
    EXPECT_EQ(editor.grpTabs->TabVisible(editor.grpDebug), initially);
    // Starts with the opposite of the present setting, so each pass is a real change, for example
    // false to true and back to false. The last pass also restores the setting.
    for (const bool show : {!initially, initially}) {
        defaults->SetShowDebugTab(show);
        // The setting is looked at when the window is shown, so changing it takes effect only
        // after this hide and show.
        editor.hide();
        editor.show();
        RunPending();
        EXPECT_EQ(editor.grpTabs->TabVisible(editor.grpDebug), show);
        // Asks the Qt tab bar too, since the group's own answer could differ from what the user
        // sees.
        EXPECT_EQ(editor.grpTabs->TabBar()->isTabVisible(editor.grpTabs->IndexOf(editor.grpDebug)), show);
    }
}

TEST_F(ShowerEditorTest, TheTabsAndViewsAreInTheirPlaces) {
    TfrmBOShowerEditor& editor = OpenEditor();
    std::vector<std::string> tabs;
    // The cast is unchecked and relies on the tabs being layout groups; the same holds for the
    // views below.
    for (TLayoutElement* tab : editor.grpTabs->Elements())
        tabs.push_back(static_cast<TLayoutGroup*>(tab)->Caption().toStdString());
    // Comparing whole lists covers order and number too, so a tab that is added, dropped or moved
    // fails here. Debug is listed whether or not it is visible.
    EXPECT_EQ(tabs, (std::vector<std::string>{"Builder", "Hardware Selector", "Fittings", "Cutouts", "Quote",
                                              "Debug"}));
    std::vector<std::string> views;
    for (TLayoutElement* view : editor.grpViews->Elements())
        views.push_back(static_cast<TLayoutGroup*>(view)->Caption().toStdString());
    EXPECT_EQ(views, (std::vector<std::string>{"Panel View", "Plan View"}));
    EXPECT_EQ(editor.grp3D->Caption().toStdString(), "Shower Preview");
    // Each splitter must size the group whose width or height is stored under its name, or the
    // kept sizes would belong to the wrong element.
    EXPECT_EQ(editor.splViews->SizedElement(), editor.grpViews);
    EXPECT_EQ(editor.splTabs->SizedElement(), editor.grpTabs);
    EXPECT_GE(editor.width(), 800);
    EXPECT_GE(editor.height(), 600);
}

} // namespace

} // namespace vardell
