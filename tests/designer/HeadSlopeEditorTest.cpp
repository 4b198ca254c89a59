// The head slope editor opened by the Builder tab's Head Slope command: its help lines, Apply
// Evenly and Clear, the refusal of an unresolved OK, the head measures over the row of panels,
// and outages entered in its drop-down, which reach the editor's design only on OK.
//
// "Main bathroom" has the head measures 7 (across the side panel's 8 and the door's 9) and 10
// (the return's); its head is level until a side is measured shorter.
#include "designer/DesignerFixture.h"

#include "business/HeadSlope.h"
#include "business/Outage.h"
#include "business/TightMeasure.h"
#include "forms/designer/TightMeasureEditor.h"
#include "forms/designer/ufrmBOHeadSlopeEditor.h"
#include "forms/designer/ufrmBOTightMeasureEditor.h"
#include "forms/framework/EditRepository.h"

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <string>

namespace vardell {

namespace {

using O = TOutageType;

// Looks the measure up by its Index(), not by its place in the list. The design keeps ownership,
// so the pointer is good only while the measure stays in it. An index that is not found is
// recorded as a failure and gives nullptr; callers use the result at once, so they must pass an
// index the design has.
TTightMeasureBase* MeasureOf(TShower& AShower, int AIndex) {
    for (const auto& measure : AShower.TightMeasures())
        if (measure->Index() == AIndex)
            return measure.get();
    ADD_FAILURE() << "no measure " << AIndex;
    return nullptr;
}

// Puts AText in place of the first "%s", so "A %s slope" with "10" becomes "A 10 slope". The
// format must hold a "%s": without one, find returns npos and replace throws std::out_of_range.
std::string Replaced(const char* AFormat, const std::string& AText) {
    std::string text(AFormat);
    text.replace(text.find("%s"), 2, AText);
    return text;
}

class HeadSlopeEditorTest : public TDesignerTest {
protected:
    void SetUp() override {
        TDesignerTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // looked for here before the designer is opened.
        if (HasFatalFailure())
            return;
        OpenDesigner();
        // The answer is queued before the click, so that a question asked during the recalculation
        // finds its Yes waiting.
        Asked->MessageAnswers = {TMsgDlgBtn::mbYes};
        Designer().btnRecalculate->click();
        RunPending();
        // Tests count messages from zero: the refused OK below expects exactly one.
        Asked->Messages.clear();
    }

    // The return measured 10 shorter at its right: the head falls by 10 along the shower.
    void SlopeTheHead() {
        {
            // The inner block destroys the update before RunPending, so the pending work runs
            // after the change is closed.
            TShowerUpdate update(&Shower());
            MeasureOf(Shower(), 6)->AsTightMeasure().AssignLength("1990", true);
        }
        RunPending();
        ASSERT_TRUE(Shower().HeadSlope().Exists());
        ASSERT_TRUE(Shower().HeadSlope().Unresolved());
    }

    // The Head Slope command, its dialog driven by AAction while it is shown; the modal result.
    int RunHeadSlope(std::function<void(TfrmBOHeadSlopeEditor&)> AAction) {
        // Stays mrNone unless the action below runs to its end. The action writes to this local by
        // reference, so it has to run during the click, before this method returns.
        int result = mrNone;
        Asked->ModalActions.push_back([this, AAction, &result](QWidget* AForm) -> int {
            auto* dialog = dynamic_cast<TfrmBOHeadSlopeEditor*>(AForm);
            EXPECT_NE(dialog, nullptr);
            if (dialog == nullptr)
                return mrCancel;
            // The action stands in for the modal loop, so it shows the dialog itself. The
            // visibility checks and mouse clicks in the tests need a dialog that is on screen and
            // has handled its pending events.
            dialog->show();
            RunPending();
            AAction(*dialog);
            // Work queued by the last click in AAction is finished before the modal result is
            // read.
            RunPending();
            result = dialog->ModalResult();
            return result;
        });
        Designer().btnHeadSlope->click();
        RunPending();
        // An action still in the queue means that the command opened no dialog, in which case none
        // of the checks inside AAction were made.
        EXPECT_TRUE(Asked->ModalActions.empty()) << "the dialog was shown";
        return result;
    }

    // A click on the dimension of the measure with AIndex in the dialog.
    void ClickHeadMeasure(TfrmBOHeadSlopeEditor& ADialog, int AIndex) {
        TSCTightMeasure* control = ADialog.BuilderControls().GetScreenMeasure(AIndex);
        ASSERT_NE(control, nullptr) << "measure " << AIndex << " is drawn";
        // The centre of the control is clicked, for example (40, 10) on one of 80 by 20, so the
        // click does not depend on the size the layout gave it.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(control->width() / 2, control->height() / 2));
        RunPending();
    }

    // Needs the drop-down to be open already, as ClickHeadMeasure leaves it. The tests look for
    // the entry in the dialog's design only after the popup is closed and pending events have run.
    static void EnterOutage(TfrmBOHeadSlopeEditor& ADialog, O AType, const char* AAmount) {
        TfrmBOTightMeasureEditor& form = *ADialog.TightMeasureEditForm();
        // The row is found by the ordinal of the type, not by its caption or position; a negative
        // index means that the list does not offer this type.
        const int index = form.cbxOutageType->Properties().IndexOfValue(TVariant(Ord(AType)));
        ASSERT_GE(index, 0);
        form.cbxOutageType->setCurrentIndex(index);
        form.edtOutageAmount->setText(QString::fromLatin1(AAmount));
        ADialog.TightMeasureEditControl()->ClosePopup();
        RunPending();
    }
};

TEST_F(HeadSlopeEditorTest, ALevelHeadHasNothingToResolveAndApplyEvenlyIsOff) {
    ASSERT_FALSE(Shower().HeadSlope().Exists());
    const int result = RunHeadSlope([](TfrmBOHeadSlopeEditor& ADialog) {
        EXPECT_EQ(ADialog.windowTitle(), QStringLiteral("Head Slope Editor"));
        EXPECT_EQ(ADialog.lblHelp->text().toStdString(), rsNoHeadSlope);
        EXPECT_TRUE(ADialog.imgHelpOk->isVisible());
        EXPECT_FALSE(ADialog.imgHelpError->isVisible());
        EXPECT_FALSE(ADialog.btnApplyEvenly->isEnabled());
        // The action has to close the dialog itself; this click is what gives the mrCancel checked
        // below.
        QTest::mouseClick(ADialog.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrCancel);
}

TEST_F(HeadSlopeEditorTest, ApplyEvenlyResolvesTheSlopeThatAnUnresolvedOkRefused) {
    SlopeTheHead();
    // Created after the slope is made, so that the change made by SlopeTheHead is not counted.
    TNotifyCounter notified(Shower());
    const int result = RunHeadSlope([this](TfrmBOHeadSlopeEditor& ADialog) {
        // The dialog works on a design of its own. The checks on copy follow the edits at once,
        // while Shower() stays as it was until OK is accepted.
        TShower& copy = *ADialog.Shower();
        EXPECT_EQ(ADialog.lblHelp->text().toStdString(),
                  "A " + copy.HeadSlope().AmountUnresolved().AsString(true) + rsHeadSlopeMustBeResolved);
        EXPECT_TRUE(ADialog.imgHelpError->isVisible());
        EXPECT_FALSE(ADialog.imgHelpOk->isVisible());
        EXPECT_TRUE(ADialog.btnApplyEvenly->isEnabled());

        // Cleared, the slope is still there to resolve: OK is refused and the dialog stays.
        QTest::mouseClick(ADialog.btnClearHeadSlope, Qt::LeftButton);
        RunPending();
        // OK stays enabled over an unresolved slope; the refusal comes as a message after the
        // click, not from a greyed button.
        ASSERT_TRUE(ADialog.btnOk->isEnabled());
        // The reply to the refusal message must be in place before OK is clicked.
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        QTest::mouseClick(ADialog.btnOk, Qt::LeftButton);
        RunPending();
        // Fatal, because the next line reads the first message.
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, rsIncorrectHeadSlopeEntered);
        EXPECT_TRUE(ADialog.isVisible());

        QTest::mouseClick(ADialog.btnApplyEvenly, Qt::LeftButton);
        RunPending();
        EXPECT_TRUE(copy.HeadSlope().Resolved());
        EXPECT_EQ(ADialog.lblHelp->text().toStdString(),
                  Replaced(rsHeadSlopeResolved, copy.HeadSlope().AmountCalculated().AsString(true)));
        EXPECT_TRUE(ADialog.imgHelpOk->isVisible());
        EXPECT_FALSE(ADialog.imgHelpError->isVisible());
        EXPECT_FALSE(ADialog.btnApplyEvenly->isEnabled());
        EXPECT_FALSE(Shower().HeadSlope().Resolved()) << "the editor's design waits for OK";
        QTest::mouseClick(ADialog.btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(Shower().HeadSlope().Resolved());
    // Clear, the refused OK and Apply Evenly do not notify the editor's design; the accepted OK
    // brings its whole result over in a single notification.
    EXPECT_EQ(notified.Count, 1);
}

TEST_F(HeadSlopeEditorTest, TheHeadMeasuresStandOverTheirPanelsAndTheCompositeOneHeightHigher) {
    RunHeadSlope([](TfrmBOHeadSlopeEditor& ADialog) {
        const TBuilderControls& controls = ADialog.BuilderControls();
        int measures = 0;
        // Counts over all the controls drawn, so that a measure other than the four looked up
        // below would be noticed too.
        for (int i = 0; i < controls.Count(); ++i)
            if (dynamic_cast<TSCTightMeasure*>(controls.Items(i)) != nullptr)
                ++measures;
        EXPECT_EQ(measures, 4) << "the four head measures, no other";
        ASSERT_EQ(ADialog.HeadMeasures().size(), 4u);
        TSCTightMeasure* composite = controls.GetScreenMeasure(7);
        TSCTightMeasure* side = controls.GetScreenMeasure(8);
        TSCTightMeasure* door = controls.GetScreenMeasure(9);
        TSCTightMeasure* returnHead = controls.GetScreenMeasure(10);
        // All four are dereferenced from here on, so a missing one ends the action.
        ASSERT_TRUE(composite && side && door && returnHead);
        const int height = side->height();
        // Screen y grows downwards: with the side measure at y 40 and a height of 20, the
        // composite stands at y 20.
        EXPECT_EQ(composite->y(), side->y() - height);
        EXPECT_EQ(composite->x(), side->x());
        // The right edges are compared instead of the widths, so a gap between side panel and door
        // would not matter.
        EXPECT_EQ(composite->x() + composite->width(), door->x() + door->width());
        EXPECT_EQ(door->y(), side->y());
        EXPECT_EQ(returnHead->y(), side->y());
        // Each simple head measure spans its panel's box just above it.
        for (TSCTightMeasure* measure : {side, door, returnHead}) {
            // The measure itself names the panel it belongs to, which ties each dimension to the
            // right box without relying on drawing order.
            const TSCGlassPanel* box = controls.GetScreenPanel(measure->MeasuredPanel());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(measure->x(), box->x());
            EXPECT_EQ(measure->width(), box->width());
            EXPECT_EQ(measure->y() + height, box->y());
        }
        EXPECT_EQ(ADialog.SchematicWidth(), returnHead->x() + returnHead->width());
        // The dialog grows with the schematic but not below its minimum: with a minimum of 500, a
        // schematic 600 wide gives 635, and one 400 wide gives 500.
        EXPECT_EQ(ADialog.width(), std::max(ADialog.SchematicWidth() + 35, ADialog.minimumWidth()));
        QTest::mouseClick(ADialog.btnCancel, Qt::LeftButton);
    });
}

TEST_F(HeadSlopeEditorTest, AnOutageEnteredInTheDropDownReachesTheDesignOnlyOnOk) {
    // Cancel goes first: it must leave the design unchanged, so the OK round starts from the same
    // state. The other way round, the outage would already be there when Cancel was tried.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // The text of the whole design is kept, so that a change anywhere in it shows up, not just
        // one in measure 10.
        const std::string before = Shower().ToString();
        const int result = RunHeadSlope([this, ok, &before](TfrmBOHeadSlopeEditor& ADialog) {
            ClickHeadMeasure(ADialog, 10);
            TkwHeadSlopeOutageEdit& edit = *ADialog.TightMeasureEditControl();
            ASSERT_TRUE(edit.DroppedDown()) << "a head measure always drops its outage down";
            EXPECT_EQ(edit.text().toStdString(), MeasureOf(*ADialog.Shower(), 10)->Outage().AsString(false));
            // isHidden asks whether the widget itself was hidden, whereas isVisible would also be
            // false because of a hidden parent. The length part is put away here, leaving the
            // outage to be entered.
            EXPECT_TRUE(ADialog.TightMeasureEditForm()->grpLength->isHidden());
            EXPECT_TRUE(ADialog.TightMeasureEditForm()->lciAutoPopup->isHidden());
            EnterOutage(ADialog, O::otHorzFall, "5");
            EXPECT_FALSE(edit.isVisible());
            // Read from the dialog's design after the drop-down has closed: the entry is stored
            // there before either button is clicked.
            const TOutage& entered = MeasureOf(*ADialog.Shower(), 10)->StoredOutage();
            EXPECT_EQ(entered.StoredOutageType(), O::otHorzFall);
            EXPECT_EQ(entered.Amount().ValueMetric(), 5);
            EXPECT_EQ(Shower().ToString(), before) << "the editor's design is untouched meanwhile";
            EXPECT_TRUE(ADialog.btnOk->isEnabled());
            // Both rounds make the same entry and differ in this click alone, so the button
            // decides what reaches the editor's design.
            QTest::mouseClick(ok ? ADialog.btnOk : ADialog.btnCancel, Qt::LeftButton);
        });
        EXPECT_EQ(result, ok ? mrOk : mrCancel);
        // Looked up afresh in the editor's design once the dialog is done, not taken from the
        // dialog's copy.
        const TOutage& outage = MeasureOf(Shower(), 10)->StoredOutage();
        if (ok) {
            EXPECT_EQ(outage.StoredOutageType(), O::otHorzFall);
            EXPECT_EQ(outage.Amount().ValueMetric(), 5);
        } else {
            EXPECT_EQ(Shower().ToString(), before);
        }
    }
}

} // namespace

} // namespace vardell
