/*
 * Tests the common bases of the shower editor's tabs and dialogs, and a paint box used as an
 * observer, with small subclasses that count their loads and can refuse a check. Each test works
 * on its own copy of a cached job, whose design carries a counting observer, so a change that
 * reaches the original shows up as a count. Dialog tests first queue a script through Drive, then
 * call ShowModalAndApply, which shows the dialog, runs the script and applies or drops the working
 * copy. A script that queues nothing or comes after the call would leave the modal showing without
 * its driver.
 */
#include "designer/ShowerEditorFixture.h"

#include "forms/designer/PaintBox.h"
#include "forms/designer/ufrmBOShowerDataEditorBase.h"
#include "forms/designer/ufrmBOShowerEditorBase.h"

#include <QPainter>

#include <stdexcept>

namespace vardell {

namespace {

// Counts the notifications of the shower it observes; armed, it fails at the next one.
class TCountingObserver : public IqvObserver {
public:
    // The count goes up before the throw, so a failed notification is counted as well.
    void Update(TkwInterfacedObject*) override {
        ++Count;
        if (Fail)
            throw EkwException("The view could not follow the change.");
    }
    int Count = 0;
    bool Fail = false;
};

// A tab that tries to report a change while it is made and while it loads.
class TReportingTab : public TfrmBOShowerEditorBase {
public:
    // The handler is set before the change is reported; otherwise a zero count after construction
    // would only show that nobody was listening. The tab keeps the pointer to the caller's
    // counter, which must outlive it.
    TReportingTab(TShower* AShower, int* AFired)
        : TfrmBOShowerEditorBase(nullptr, AShower) {
        SetOnDataChange([AFired](QObject*) { ++*AFired; });
        SetDataChanged(true);
    }
    std::string ClassName() const override { return "TReportingTab"; }
    // Reports a change from inside the load on purpose: the base has to swallow it, and Loads
    // proves that the load did run.
    void LoadData() override {
        ++Loads;
        SetDataChanged(true);
    }
    using TfrmBOShowerEditorBase::SetDataChanged;
    int Loads = 0;
};

class TTestDialog : public TfrmBOShowerDataEditorBase {
public:
    // The two flags are fixed per dialog and handed back by the overrides below, which the base
    // asks when it applies the copy.
    TTestDialog(TShower* AShower, TContainer* AContainer, bool AApplyInUpdate, bool AValidateOnApply)
        : TfrmBOShowerDataEditorBase(nullptr, AShower, AContainer)
        , FApplyInUpdate(AApplyInUpdate)
        , FValidateOnApply(AValidateOnApply) {}
    std::string ClassName() const override { return "TTestDialog"; }
    // Calls UpdateControls itself, so each load also adds one to ControlUpdates.
    void LoadFromShower() override {
        ++Loads;
        UpdateControls();
    }
    void UpdateControls() override { ++ControlUpdates; }
    // With an empty Refusal the check passes; any other text becomes the message of the exception
    // that stops OK.
    void ValidateChanges() override {
        if (!Refusal.empty())
            throw EkwException(Refusal);
    }
    bool ApplyInUpdate() const override { return FApplyInUpdate; }
    bool ValidateOnApply() const override { return FValidateOnApply; }
    using TfrmBOShowerDataEditorBase::SetDataChanged;

    int Loads = 0;
    int ControlUpdates = 0;
    std::string Refusal;

private:
    bool FApplyInUpdate;
    bool FValidateOnApply;
};

class ShowerEditorBasesTest : public TShowerEditorTest {
protected:
    void SetUp() override {
        TShowerEditorTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this test the
        // code below would run on a half-made session.
        if (HasFatalFailure())
            return;
        Job = CopyOf(CachedJob("Main bathroom"));
        // A plain pointer that owns nothing; Job is kept as a member so that the design stays
        // alive for the whole test.
        Original = Job->GetDesign();
        ASSERT_NE(Original, nullptr);
        Original->Attach(&Counter);
    }
    // Original is still null when SetUp stopped early. Counter is destroyed before Job, because
    // members go in reverse order, so it has to leave the design's observers here.
    void TearDown() override {
        if (Original != nullptr)
            Original->Detach(&Counter);
        TShowerEditorTest::TearDown();
    }

    // A change of the dialog's working copy, in a bracket, as its controls make them.
    static void ChangeCopy(TTestDialog& ADialog) {
        // The bracket ends when update leaves scope, after the value is turned over, so the copy
        // recalculates with the new value.
        TShowerUpdate update(ADialog.Shower());
        ADialog.Shower()->SetToCeiling(!ADialog.Shower()->ToCeiling());
    }

    // The dialog shown modally: AAction drives it with the dialog shown; its modal result ends
    // the showing.
    void Drive(std::function<void(TTestDialog&)> AAction) {
        // Only queues the script; it runs later, inside the modal showing. The cast to a reference
        // throws if another kind of form is shown, rather than letting the script drive the wrong
        // window.
        Asked->ModalActions.push_back([this, AAction](QWidget* AForm) -> int {
            auto& dialog = dynamic_cast<TTestDialog&>(*AForm);
            dialog.show();
            // The first show loads the copy, and the action must find that load finished.
            RunPending();
            AAction(dialog);
            RunPending();
            return dialog.ModalResult();
        });
    }

    std::shared_ptr<IJob> Job;
    TShower* Original = nullptr;
    TCountingObserver Counter;
};

TEST_F(ShowerEditorBasesTest, ATabReportsChangesOnlyOnceMadeAndOutsideItsLoad) {
    int fired = 0;
    // The constructor has already called SetDataChanged(true) by the time this returns, so a count
    // of 0 means the report was held back.
    TFormPtr<TReportingTab> tab = TfrmCustom::Create<TReportingTab>(Original, &fired);
    EXPECT_EQ(fired, 0) << "while it is made";
    // Reaches both observers: the tab loads once and Counter goes to 1.
    Original->Notify();
    EXPECT_EQ(tab->Loads, 1) << "the tab observes the shower";
    EXPECT_EQ(fired, 0) << "while it loads";
    tab->SetDataChanged(true);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(tab->DataChanged());
    tab.reset();
    // Counter goes from 1 to 2. A tab still on the list would be called after its destruction
    // here.
    Original->Notify();
    EXPECT_EQ(Counter.Count, 2) << "a freed tab is detached and the other observers stay";
}

TEST_F(ShowerEditorBasesTest, ADialogWorksOnACopyThatKeepsTheSelection) {
    ASSERT_GE(Original->Panels().Count(), 2);
    // The second panel is chosen so that a copy which merely fell back to the first one would fail
    // the index check.
    Original->SetSelectedPanel(Original->Panels()[1]);
    TFormPtr<TTestDialog> dialog = TfrmCustom::Create<TTestDialog>(Original, &FContainer, true, false);
    ASSERT_NE(dialog->Shower(), Original);
    EXPECT_EQ(dialog->Shower()->ToString(), Original->ToString());
    ASSERT_NE(dialog->Shower()->SelectedPanel(), nullptr);
    EXPECT_EQ(dialog->Shower()->SelectedPanel()->Index(), Original->Panels()[1]->Index());

    dialog->show();
    RunPending();
    EXPECT_EQ(dialog->Loads, 1) << "the first show loads the copy";
    EXPECT_EQ(dialog->ControlUpdates, 1);
    // The bracketed change notifies the copy's observers, so Loads goes from 1 to 2 while the
    // count on Original stays 0.
    ChangeCopy(*dialog);
    EXPECT_EQ(dialog->Loads, 2) << "the copy's change reloads the dialog";
    EXPECT_EQ(Counter.Count, 0) << "the window's shower sees nothing";
    // Changing the copy is not enough to enable OK; that takes a call of SetDataChanged, which
    // this test leaves out.
    EXPECT_FALSE(dialog->btnOk->isEnabled());
}

TEST_F(ShowerEditorBasesTest, CancelAppliesNothingAfterManyRecalculationsOfTheCopy) {
    const std::string before = Original->ToString();
    TFormPtr<TTestDialog> dialog = TfrmCustom::Create<TTestDialog>(Original, &FContainer, true, false);
    Drive([](TTestDialog& ADialog) {
        // Three turns are an odd number, for example false, true, false, true, so the copy really
        // differs from the original when Cancel is clicked.
        for (int i = 0; i < 3; ++i)
            ChangeCopy(ADialog);
        ADialog.SetDataChanged(true);
        QTest::mouseClick(ADialog.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(ShowModalAndApply(*dialog, nullptr), mrCancel);
    EXPECT_EQ(Original->ToString(), before);
    EXPECT_EQ(Counter.Count, 0);
}

TEST_F(ShowerEditorBasesTest, OkAppliesTheCopyInTheWayTheDialogAsks) {
    struct TCase {
        bool ApplyInUpdate;
        bool ValidateOnApply;
        bool MarkerKept; // an alert only the copy holds survives no recalculation and no validation
    };
    // The first case loses the marker to the recalculation of the update, the third to the
    // validation; the second does neither and keeps it.
    const TCase cases[] = {{true, false, false}, {false, false, true}, {false, true, false}};
    for (const TCase& c : cases) {
        // The cases share one Original, so the count has to start again for each.
        Counter.Count = 0;
        TFormPtr<TTestDialog> dialog =
            TfrmCustom::Create<TTestDialog>(Original, &FContainer, c.ApplyInUpdate, c.ValidateOnApply);
        Drive([](TTestDialog& ADialog) {
            ChangeCopy(ADialog);
            // Added after ChangeCopy has closed its bracket, since the recalculation there would
            // drop the marker before OK is clicked.
            ADialog.Shower()->Alerts().Add(std::make_unique<TAlertWarning>("Marker"));
            ADialog.SetDataChanged(true);
            QTest::mouseClick(ADialog.btnOk, Qt::LeftButton);
        });
        // Read before the dialog runs. The script turns the copy over once, so the original must
        // end up at the opposite of its present value.
        const bool toCeiling = !Original->ToCeiling();
        EXPECT_EQ(ShowModalAndApply(*dialog, nullptr), mrOk);
        EXPECT_EQ(Original->ToCeiling(), toCeiling) << c.ApplyInUpdate << c.ValidateOnApply;
        EXPECT_EQ(Counter.Count, 1) << "one notification";
        EXPECT_EQ(Original->Alerts().IndexOf("Marker") >= 0, c.MarkerKept)
            << c.ApplyInUpdate << c.ValidateOnApply;
    }
}

TEST_F(ShowerEditorBasesTest, ARefusedCheckKeepsTheDialogOpenWithItsInput) {
    const std::string before = Original->ToString();
    TFormPtr<TTestDialog> dialog = TfrmCustom::Create<TTestDialog>(Original, &FContainer, true, false);
    dialog->Refusal = "The height must be at least 1000.";
    // Answers the one message box that shows the refusal.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    Drive([](TTestDialog& ADialog) {
        ChangeCopy(ADialog);
        ADialog.SetDataChanged(true);
        QTest::mouseClick(ADialog.btnOk, Qt::LeftButton);
        // These checks run inside the modal showing, between the refused OK and the Cancel that
        // ends it; afterwards the open state could no longer be seen.
        EXPECT_TRUE(ADialog.isVisible()) << "refused";
        EXPECT_NE(ADialog.Shower()->ToCeiling(), ADialog.OriginalShower()->ToCeiling()) << "input kept";
        QTest::mouseClick(ADialog.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(ShowModalAndApply(*dialog, nullptr), mrCancel);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, "The height must be at least 1000.");
    EXPECT_EQ(Original->ToString(), before);
}

TEST_F(ShowerEditorBasesTest, AFailedApplyShowsItsMessageOnceAndLeavesTheShowerAsItWas) {
    // Both ways of applying must roll back: inside an update bracket and with a plain
    // notification.
    for (const bool inUpdate : {true, false}) {
        const std::string before = Original->ToString();
        TFormPtr<TTestDialog> dialog =
            TfrmCustom::Create<TTestDialog>(Original, &FContainer, inUpdate, false);
        Drive([](TTestDialog& ADialog) {
            ChangeCopy(ADialog);
            ADialog.SetDataChanged(true);
            QTest::mouseClick(ADialog.btnOk, Qt::LeftButton);
        });
        // Armed only around the modal call. Counter watches Original and not the copy, so the
        // script's own change passes and the failure comes while the copy is being applied.
        Counter.Fail = true;
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        // OK was clicked, yet the caller is told mrCancel because nothing was applied in the end.
        EXPECT_EQ(ShowModalAndApply(*dialog, nullptr), mrCancel);
        Counter.Fail = false;
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, "The view could not follow the change.");
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
        EXPECT_EQ(Original->ToString(), before) << inUpdate;
        // An update left open by the exception would show here as a count above 0 and hold up
        // later changes.
        EXPECT_EQ(Original->UpdateCount(), 0);
        // Messages pile up over the passes; without this the size check of the second pass would
        // see 2.
        Asked->Messages.clear();
    }
}

TEST_F(ShowerEditorBasesTest, APaintBoxOnTheShowerRepaintsAfterEveryChange) {
    TPaintBox box;
    int paints = 0;
    box.OnPaint = [&paints](QPainter&) { ++paints; };
    box.resize(50, 50);
    box.show();
    RunPending();
    // The bracket closes at the end of the lambda, so the change is complete before RunPending
    // lets a pending paint through.
    const auto change = [this] {
        TShowerUpdate update(Original);
        Original->SetToCeiling(!Original->ToCeiling());
    };
    // Taken after the first show has been painted, so those paints are not mistaken for a reaction
    // to the change.
    const int unattached = paints;
    change();
    RunPending();
    EXPECT_EQ(paints, unattached) << "a box that does not observe the shower stays as it is";
    Original->Attach(&box);
    for (int i = 1; i <= 2; ++i) {
        const int before = paints;
        change();
        RunPending();
        // Compares with greater-than, since the number of paint events for one change is up to the
        // window system.
        EXPECT_GT(paints, before) << "change " << i;
    }
    // The box is a local that dies before the shower, so it must be detached first or the shower
    // would keep a dangling observer.
    Original->Detach(&box);
}

} // namespace

} // namespace vardell
