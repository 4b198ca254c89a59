// The junction editor, opened by a click on a junction of the Builder tab in the real editor
// against the demo back end and driven with keys and clicks through the scripted modal showing.
#include "designer/DesignerFixture.h"

#include "business/Junction.h"
#include "forms/designer/PaintBox.h"
#include "forms/designer/ufrmBOJunctionEditor.h"
#include "platform_qt/PaintPicture.h"
#include "views/JunctionViews.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include <functional>
#include <regex>

namespace vardell {

namespace {

// Opens the editor on a known junction and plays the user in it. A test calls
// OpenOnSquareJunction, then Drive, then ClickJunction: Drive only queues what to do in the
// dialog, and the click brings up the modal showing that runs it. When ClickJunction returns, the
// dialog has been answered and the design can be checked.
class JunctionEditorTest : public TDesignerTest {
protected:
    // The Builder tab on "Main bathroom", whose second junction joins the door and the return at
    // 90 degrees. ADesignEdit may change the design's text before it is read back.
    void OpenOnSquareJunction(const std::function<void(std::string&)>& ADesignEdit = nullptr) {
        OpenDesigner();
        if (ADesignEdit) {
            // The edit works on the design's saved text, which allows states that the dialog
            // itself would not let a user enter. The notification and the pending events bring the
            // window up to date before a marker is clicked.
            std::string text = Shower().ToString();
            ADesignEdit(text);
            Shower().FromString(text);
            Shower().Notify();
            RunPending();
        }
        // Fetched after the text was read back, so the check sees the junction as the edited
        // design has it. A test starting from another angle would have different mitre sums.
        const TJunction* junction = Shower().Junctions().ItemByIndex(2);
        ASSERT_NE(junction, nullptr);
        ASSERT_EQ(junction->Angle(), 90);
    }

    // A click on the marker of the junction with that Index, as the user clicks it.
    void ClickJunction(int AIndex) {
        for (TSCJunction* marker : Controls<TSCJunction>())
            if (marker->Junction()->Index() == AIndex) {
                // The middle of the marker is clicked, whatever its size.
                QTest::mouseClick(marker, Qt::LeftButton, {},
                                  QPoint(marker->width() / 2, marker->height() / 2));
                RunPending();
                // Ends the walk after one click, so the failure below is reported only when no
                // marker has that Index.
                return;
            }
        ADD_FAILURE() << "no marker for the junction " << AIndex;
    }

    // The next modal showing drives the junction editor (see GlassPanelEditorTest).
    void Drive(std::function<void(TfrmBOJunctionEditor&)> AAction) {
        // The action is captured by value because it runs later, inside the modal showing. Tests
        // capture their own locals by reference, which holds because ClickJunction returns before
        // those locals go.
        Asked->ModalActions.push_back([this, AAction](QWidget* AForm) -> int {
            auto* dialog = dynamic_cast<TfrmBOJunctionEditor*>(AForm);
            EXPECT_NE(dialog, nullptr) << "the junction editor is shown";
            // Another form than the expected one is cancelled, so the showing ends and the test
            // fails without touching a null dialog.
            if (dialog == nullptr)
                return mrCancel;
            // The scripted showing does not rely on a real modal loop, so the form is shown and
            // its events are run before keys and clicks are sent.
            dialog->show();
            RunPending();
            AAction(*dialog);
            RunPending();
            // A dialog that is still open, for instance after a refused OK, has mrNone as its
            // result; it is ended as cancelled.
            return dialog->ModalResult() == mrNone ? mrCancel : dialog->ModalResult();
        });
    }

    // Types the text over the edit and ends the entry with Enter.
    static void Enter(QLineEdit& AEdit, const QString& AText) {
        AEdit.setFocus();
        // The old text is selected and deleted first, so that "135" replaces "90" and is not added
        // to it.
        AEdit.selectAll();
        QTest::keyClick(&AEdit, Qt::Key_Delete);
        QTest::keyClicks(&AEdit, AText);
        QTest::keyClick(&AEdit, Qt::Key_Return);
    }
    // The mitre edits are spin boxes and not line edits, so they need an overload of their own.
    // Going through keys instead of setting the value makes the box handle the entry as it does a
    // user's.
    static void Enter(QAbstractSpinBox& AEdit, const QString& AText) {
        AEdit.setFocus();
        AEdit.selectAll();
        QTest::keyClick(&AEdit, Qt::Key_Backspace);
        QTest::keyClicks(&AEdit, AText);
        QTest::keyClick(&AEdit, Qt::Key_Return);
    }

    static void ChooseIntersection(TfrmBOJunctionEditor& ADialog, TJunctionIntersection AValue) {
        // Finds the item by the value stored with it, so neither the order nor the wording of the
        // list matters to the tests.
        const int item =
            ADialog.cbxIntersection->Properties().IndexOfValue(TVariant(static_cast<int>(Ord(AValue))));
        ASSERT_GE(item, 0);
        ADialog.cbxIntersection->setCurrentIndex(item);
    }
};

TEST_F(JunctionEditorTest, AClickOnAnEnabledJunctionOpensTheEditorOnItAndADisabledOneOpensNothing) {
    OpenOnSquareJunction();
    // Stays -1 if the dialog never opens, which the check after the click would show.
    int edited = -1;
    Drive([&](TfrmBOJunctionEditor& ADialog) {
        edited = ADialog.Junction()->Index();
        EXPECT_EQ(ADialog.windowTitle(), QStringLiteral("Junction Editor"));
        // Junction 2 lies between the chain's panels at(1) and at(2), which give the left and the
        // right description.
        EXPECT_EQ(ADialog.edtLeftPanelDesc->text().toStdString(), Chain().at(1)->AsString(true));
        EXPECT_EQ(ADialog.edtRightPanelDesc->text().toStdString(), Chain().at(2)->AsString(true));
        EXPECT_EQ(ADialog.cbxAngle->currentText(), QStringLiteral("90"));
        EXPECT_EQ(ADialog.cbxIntersection->currentText().toStdString(),
                  JunctionIntersectionText(ADialog.Junction()->Intersection()));
        EXPECT_NE(ADialog.Junction(), Shower().Junctions().ItemByIndex(2)) << "the working copy's junction";
        QTest::mouseClick(ADialog.btnCancel, Qt::LeftButton);
    });
    ClickJunction(2);
    ASSERT_EQ(Asked->ModalForms.size(), 1u);
    EXPECT_EQ(edited, 2);

    // No action is queued for this second click; the count of modal forms staying at one shows
    // that no dialog came up.
    Shower().Junctions().ItemByIndex(2)->SetEnabled(false);
    ClickJunction(2);
    EXPECT_EQ(Asked->ModalForms.size(), 1u) << "a disabled junction opens nothing";
}

// Runs a table of entries against OK. Each case opens the design anew, makes its entries, and
// checks the mitres in the dialog's junction; then either the design has them too, or exactly one
// message was shown and the dialog stayed open.
TEST_F(JunctionEditorTest, EntriesAndTheChecksOfOk) {
    struct TCase {
        const char* Name;
        // Changes the design's text before the editor opens (nothing: the demo design).
        std::function<void(std::string&)> DesignEdit;
        std::function<void(TfrmBOJunctionEditor&)> Entries;
        // Empty: OK closes; otherwise the one message OK shows with the dialog left open.
        std::string Refusal;
        // The mitres expected in the dialog's junction after the entries. They are checked for
        // refused cases too, where the junction keeps the values that OK complained about.
        double Left;
        double Right;
    };
    using JI = TJunctionIntersection;
    // The second junction read as "No Overlap - Square" with the right mitre ARight.
    const auto squareWithMitres = [](const char* ARight) {
        // The returned function keeps the pointer and not a copy of the text, so ARight has to be
        // a string literal or something that lives as long as the case.
        return [ARight](std::string& AText) {
            std::smatch found;
            // Matches the opening tag of the one junction with Index 2. The classes that exclude
            // ">" keep the match inside a single tag, and the white space before Index rules out
            // attributes whose names merely end in it.
            ASSERT_TRUE(std::regex_search(AText, found, std::regex(R"(<Junction [^>]*\sIndex="2"[^>]*>)")));
            // A copy of the tag is edited, because the match refers to positions in AText, which
            // has to stay unchanged until the replacement below.
            std::string element = found.str();
            element =
                std::regex_replace(element, std::regex(R"(Intersection="[^"]*")"), R"(Intersection="1")");
            element =
                std::regex_replace(element, std::regex(R"(LeftPanelMitre="[^"]*")"), R"(LeftPanelMitre="0")");
            element = std::regex_replace(element, std::regex(R"(RightPanelMitre="[^"]*")"),
                                         std::string("RightPanelMitre=\"") + ARight + "\"");
            // Position and length still describe the old tag in the untouched text, so the new one
            // may be longer or shorter.
            AText.replace(static_cast<size_t>(found.position()), static_cast<size_t>(found.length()),
                          element);
        };
    };
    // At a 90 degree junction the mitre that is not entered becomes 90 less the entered one: 45
    // gives 45, 30 gives 60, 90 gives 0, and -90 gives 180.
    const TCase cases[] = {
        {"mitred: the right mitre 45 gives the left 45", nullptr,
         [](TfrmBOJunctionEditor& D) {
             ChooseIntersection(D, JI::NoOverlapMiter);
             // No click on OK follows: Enter in a mitre edit also carries out OK, and the case
             // expects the dialog to be closed by it.
             Enter(*D.edtRightPanelMitre, QStringLiteral("45"));
         },
         "", 45, 45},
        {"mitred: the right mitre 30 gives the left 60", nullptr,
         [](TfrmBOJunctionEditor& D) {
             ChooseIntersection(D, JI::NoOverlapMiter);
             Enter(*D.edtRightPanelMitre, QStringLiteral("30"));
         },
         "", 60, 30},
        {"square with 0 and 0", nullptr,
         [](TfrmBOJunctionEditor& D) {
             ChooseIntersection(D, JI::NoOverlapSquare);
             // Choosing from the list does not end the dialog, so this case has to press OK
             // itself.
             QTest::mouseClick(D.btnOk, Qt::LeftButton);
         },
         "", 0, 0},
        {"square with 0 and 5", squareWithMitres("5.0"),
         [](TfrmBOJunctionEditor& D) {
             // The right mitre cannot be typed for a square junction, which is why the 5 is
             // brought in through the design's text.
             EXPECT_FALSE(D.edtRightPanelMitre->isEnabled());
             EXPECT_EQ(D.edtRightPanelMitre->value(), 5);
             // The same angle again: a change of the data that leaves the junction as it is.
             Enter(*D.cbxAngle->lineEdit(), QStringLiteral("90"));
             // Enter in the angle presses no button, unlike Enter in a mitre edit, so OK is
             // clicked.
             QTest::mouseClick(D.btnOk, Qt::LeftButton);
         },
         rsIncorrectMitresForIntersection, 0, 5},
        {"a right mitre of 90", nullptr,
         [](TfrmBOJunctionEditor& D) {
             ChooseIntersection(D, JI::NoOverlapMiter);
             // The limit itself is already out of range: 90 is refused although the left mitre
             // comes out as 0.
             Enter(*D.edtRightPanelMitre, QStringLiteral("90"));
         },
         rsMitresOutOfRange, 0, 90},
        {"a left mitre of -90", nullptr,
         [](TfrmBOJunctionEditor& D) {
             ChooseIntersection(D, JI::NoOverlapMiter);
             Enter(*D.edtLeftPanelMitre, QStringLiteral("-90"));
         },
         rsMitresOutOfRange, -90, 180},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenOnSquareJunction(c.DesignEdit);
        // Starts each case without messages, so that the count of one below belongs to OK alone.
        Asked->Messages.clear();
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        bool openAfterOk = false;
        Drive([&](TfrmBOJunctionEditor& ADialog) {
            c.Entries(ADialog);
            RunPending();
            // Taken from the dialog itself, because Drive reports a dialog left open as cancelled.
            openAfterOk = ADialog.ModalResult() != mrOk;
            EXPECT_EQ(ADialog.Junction()->LeftPanelMitre(), c.Left);
            EXPECT_EQ(ADialog.Junction()->RightPanelMitre(), c.Right);
        });
        ClickJunction(2);
        ASSERT_EQ(Asked->ModalForms.size(), 1u);
        // Emptied so that the next case can again expect exactly one modal form.
        Asked->ModalForms.clear();
        if (c.Refusal.empty()) {
            EXPECT_FALSE(openAfterOk) << "OK closes";
            EXPECT_TRUE(Asked->Messages.empty());
            // This is the junction in the editor's shower, no longer the dialog's copy, so it
            // shows that OK carried the mitres over.
            const TJunction* applied = Shower().Junctions().ItemByIndex(2);
            EXPECT_EQ(applied->LeftPanelMitre(), c.Left) << "the editor's shower has the mitres";
            EXPECT_EQ(applied->RightPanelMitre(), c.Right);
        } else {
            EXPECT_TRUE(openAfterOk) << "refused";
            ASSERT_EQ(Asked->Messages.size(), 1u);
            EXPECT_EQ(Asked->Messages[0].Text, c.Refusal);
        }
        // The editor is closed and its pending events are run, so the next case opens on a fresh
        // design without this one's changes.
        Editor.reset();
        RunPending();
    }
}

TEST_F(JunctionEditorTest, TheAngleDecidesTheSplitAndATextThatIsNoNumberIsRefusedAndKept) {
    OpenOnSquareJunction();
    // Only the first message is examined below; answers are ready for three, so a repeated refusal
    // would not be left without one.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK};
    Drive([&](TfrmBOJunctionEditor& ADialog) {
        EXPECT_FALSE(ADialog.chkSplitDimensions->isEnabled()) << "at 90";
        Enter(*ADialog.cbxAngle->lineEdit(), QStringLiteral("135"));
        EXPECT_TRUE(ADialog.isVisible()) << "Enter in the angle presses no button";
        EXPECT_EQ(ADialog.Junction()->Angle(), 135);
        EXPECT_FALSE(ADialog.chkSplitDimensions->isEnabled()) << "at 135";
        Enter(*ADialog.cbxAngle->lineEdit(), QStringLiteral("180"));
        EXPECT_EQ(ADialog.Junction()->Angle(), 180);
        EXPECT_TRUE(ADialog.chkSplitDimensions->isEnabled()) << "at 180";
        // Remembers the state before the click, so the check holds whichever way the design
        // starts.
        const bool split = ADialog.Junction()->SplitDimensions();
        // Four pixels from the left edge lies on the box itself; the middle of a wide check box
        // could miss both the box and its text.
        QTest::mouseClick(ADialog.chkSplitDimensions, Qt::LeftButton, {},
                          QPoint(4, ADialog.chkSplitDimensions->height() / 2));
        EXPECT_EQ(ADialog.Junction()->SplitDimensions(), !split) << "the box goes to the junction at once";
        EXPECT_EQ(ADialog.chkSplitDimensions->isChecked(), !split);
        EXPECT_TRUE(ADialog.btnOk->isEnabled());

        Enter(*ADialog.cbxAngle->lineEdit(), QStringLiteral("abc"));
        ASSERT_FALSE(Asked->Messages.empty());
        // Searches within the message, since it may hold more than this text.
        EXPECT_NE(Asked->Messages[0].Text.find(rsAngleIncorrect), std::string::npos)
            << Asked->Messages[0].Text;
        EXPECT_EQ(ADialog.cbxAngle->currentText(), QStringLiteral("abc")) << "the text stays";
        EXPECT_EQ(ADialog.Junction()->Angle(), 180) << "the angle before stays";
        EXPECT_TRUE(ADialog.isVisible());
    });
    ClickJunction(2);
    ASSERT_EQ(Asked->ModalForms.size(), 1u);
    // The copy went from 90 to 135 and 180, but the dialog never ended with OK, so the design
    // keeps its 90.
    EXPECT_EQ(Shower().Junctions().ItemByIndex(2)->Angle(), 90) << "nothing reached the design";
}

// Draws the junction a second time straight from its view and compares that, pixel by pixel, with
// what the paint box shows, before and after a change of the intersection.
TEST_F(JunctionEditorTest, ThePreviewIsTheJunctionsTopDownPictureAndFollowsTheEntries) {
    OpenOnSquareJunction();
    Drive([&](TfrmBOJunctionEditor& ADialog) {
        const auto same = [&](const char* AStep) {
            SCOPED_TRACE(AStep);
            // Both pictures use the same pixel format, so the comparison is about their colours
            // alone.
            const QImage shown = ADialog.PaintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QImage expected(shown.size(), QImage::Format_RGB32);
            // The view draws over the paint box's own background, so the expected picture starts
            // out filled with it.
            expected.fill(ADialog.PaintBox->palette().color(ADialog.PaintBox->backgroundRole()));
            TSingleJunctionView view(ADialog.Junction());
            view.Update(ADialog.Shower());
            {
                // The inner block ends the painter before the image is compared; an image should
                // not be read while a painter is still active on it.
                QPainter painter(&expected);
                EXPECT_FALSE(PaintPicture(painter, expected.rect(), view, TPictureCanvas::pcScreen,
                                          TStandardLayer::slJunctionTopDown)
                                 .Failed());
            }
            EXPECT_TRUE(shown == expected);
            // Two blank pictures would also be equal. Counting the pixels that differ from the top
            // left corner, taken as background, proves that something was drawn.
            int ink = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    ink += shown.pixel(x, y) != expected.pixel(0, 0) ? 1 : 0;
            EXPECT_GT(ink, 100) << "the junction is drawn";
            return shown;
        };
        const QImage square = same("as opened");
        ChooseIntersection(ADialog, TJunctionIntersection::NoOverlapMiter);
        RunPending();
        const QImage mitred = same("mitred");
        EXPECT_FALSE(square == mitred) << "the picture follows the copy";
        QTest::mouseClick(ADialog.btnCancel, Qt::LeftButton);
    });
    ClickJunction(2);
    ASSERT_EQ(Asked->ModalForms.size(), 1u);
}

TEST_F(JunctionEditorTest, OkNotifiesTheEditorsShowerOnceWithoutARecalculation) {
    OpenOnSquareJunction();
    // Attached before the dialog opens, so it counts each notification of the editor's shower from
    // the click to the end of the dialog.
    TNotifyCounter notified(Shower());
    Drive([&](TfrmBOJunctionEditor& ADialog) {
        ChooseIntersection(ADialog, TJunctionIntersection::NoOverlapMiter);
        // An alert only the copy holds survives no recalculation.
        ADialog.Shower()->Alerts().Add(std::make_unique<TAlertWarning>("Marker"));
        QTest::mouseClick(ADialog.btnOk, Qt::LeftButton);
        EXPECT_EQ(ADialog.ModalResult(), mrOk);
    });
    ClickJunction(2);
    ASSERT_EQ(Asked->ModalForms.size(), 1u);
    EXPECT_EQ(notified.Count, 1);
    // The marker exists only because the test put it into the copy, so finding it here shows that
    // the copy's alerts came across without being worked out anew.
    EXPECT_GE(Shower().Alerts().IndexOf("Marker"), 0) << "copied as it is";
    EXPECT_EQ(Shower().Junctions().ItemByIndex(2)->Intersection(), TJunctionIntersection::NoOverlapMiter);
}

} // namespace

} // namespace vardell
