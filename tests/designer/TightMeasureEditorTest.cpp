// The measure edit of the Builder tab and its drop-down form: a click on a dimension opens the
// edit over it, a length typed into it is assigned and locked and the edit walks on, Tab and
// Shift+Tab walk the measures, the masks of both measuring systems, the model's refusals, and the
// form's outage choices, loading and saving, driven in the real editor against the demo back end.
//
// "Main bathroom" has these measures: 1 the side panel's left, 2 the base across the side panel
// and the door (children 3, unlocked, and 4, locked), 5 the return's base, 6 its right, then the
// head measures 7 (across 8 and 9) and 10, which the Builder tab does not show.
#include "designer/DesignerFixture.h"

#include "business/Outage.h"
#include "business/TightMeasure.h"
#include "core/Registry.h"
#include "forms/designer/TightMeasureEditor.h"
#include "forms/designer/ufrmBOTightMeasureEditor.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/ZRValueEdit.h"

#include <QPushButton>
#include <QScopeGuard>

#include <string>
#include <utility>
#include <vector>

namespace vardell {

namespace {

using O = TOutageType;
using K = TTightMeasureKind;

class TightMeasureEditorTest : public TDesignerTest {
protected:
    // The Builder tab on "Main bathroom", recalculated once so that a recalculation that changes
    // nothing leaves its text as it is.
    TfrmBOShowerDesigner& OpenRecalculated() {
        OpenDesigner();
        Asked->MessageAnswers = {TMsgDlgBtn::mbYes};
        Designer().btnRecalculate->click();
        RunPending();
        Asked->Messages.clear();
        return Designer();
    }

    TkwTightMeasureEdit& Edit() { return *Designer().TightMeasureEditControl(); }
    TfrmBOTightMeasureEditor& Form() { return *Designer().TightMeasureEditForm(); }

    TTightMeasureBase* Measure(int AIndex) {
        for (const auto& measure : Shower().TightMeasures())
            if (measure->Index() == AIndex)
                return measure.get();
        ADD_FAILURE() << "no measure " << AIndex;
        return nullptr;
    }
    TSCTightMeasure* ControlOf(int AIndex) { return Designer().BuilderControls().GetScreenMeasure(AIndex); }

    // A left click on the dimension of the measure with AIndex.
    void ClickMeasure(int AIndex) {
        TSCTightMeasure* control = ControlOf(AIndex);
        ASSERT_NE(control, nullptr) << "measure " << AIndex << " has a dimension";
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(control->width() / 2, control->height() / 2));
        RunPending();
    }

    // The edit stands centred over the dimension of AIndex and shows that measure.
    void ExpectOpenOn(int AIndex) {
        TSCTightMeasure* control = ControlOf(AIndex);
        ASSERT_NE(control, nullptr);
        TkwTightMeasureEdit& edit = Edit();
        EXPECT_TRUE(edit.isVisible());
        ASSERT_NE(edit.TightMeasure(), nullptr);
        EXPECT_EQ(edit.TightMeasure()->Index(), AIndex);
        EXPECT_EQ(edit.CurrentMeasureIndex(), AIndex);
        EXPECT_EQ(edit.x(), control->x() + (control->width() - edit.width()) / 2);
        EXPECT_EQ(edit.y(), control->y() + (control->height() - edit.height()) / 2);
    }

    // The combo's items as picture index and outage type.
    std::vector<std::pair<int, O>> Choices() {
        std::vector<std::pair<int, O>> choices;
        for (const TImageComboItem& item : Form().cbxOutageType->Properties().Items)
            choices.emplace_back(item.ImageIndex, static_cast<O>(item.Value.AsInteger()));
        return choices;
    }

    // The form loaded with AMeasure, as the drop-down opening loads it.
    TfrmBOTightMeasureEditor& LoadForm(TTightMeasureBase* AMeasure) {
        TfrmBOTightMeasureEditor& form = Form();
        form.SetTightMeasure(AMeasure);
        form.LoadData();
        return form;
    }

    void ChooseOutage(O AType) {
        const int index = Form().cbxOutageType->Properties().IndexOfValue(TVariant(Ord(AType)));
        ASSERT_GE(index, 0);
        Form().cbxOutageType->setCurrentIndex(index);
    }
};

TEST_F(TightMeasureEditorTest, AClickOpensTheEditOverTheMeasureAndDropsTheFormWhenAutoPopupIsTicked) {
    OpenRecalculated();
    EXPECT_TRUE(Form().chkAutoPopup->isChecked()) << "ticked by default";
    for (const bool autoPopup : {true, false}) {
        SCOPED_TRACE(autoPopup ? "Auto-Popup" : "no Auto-Popup");
        Form().chkAutoPopup->setChecked(autoPopup);
        for (const int index : {1, 2, 6}) {
            ClickMeasure(index);
            ExpectOpenOn(index);
            EXPECT_EQ(Edit().text().toStdString(), Measure(index)->Length().AsString(false, false));
            EXPECT_EQ(Edit().DroppedDown(), autoPopup) << index;
            if (autoPopup) {
                EXPECT_EQ(Form().edtTightLength->text(), Edit().text()) << "the form loaded the measure";
                Edit().ClosePopup();
                RunPending();
            }
        }
    }
    // The tick is kept in the registry and read by the next editor.
    Editor.reset();
    RunPending();
    const std::string key = GetFormsRegistryKey() + "\\" + TfrmBOTightMeasureEditor::StaticClassName();
    EXPECT_FALSE(RegReadBool(HKEY_CURRENT_USER, key, "chkAutoPopup.Checked", true));
    OpenDesigner();
    EXPECT_FALSE(Form().chkAutoPopup->isChecked());
}

TEST_F(TightMeasureEditorTest, ThousandAndEnterLocksAndAssignsIndexOneAndOpensIndexTwo) {
    OpenRecalculated();
    Form().chkAutoPopup->setChecked(false);
    ClickMeasure(1);
    ExpectOpenOn(1);
    ASSERT_FALSE(Edit().DroppedDown());
    TNotifyCounter notified(Shower());
    Edit().selectAll();
    QTest::keyClicks(&Edit(), "1000");
    QTest::keyClick(&Edit(), Qt::Key_Return);
    RunPending();
    EXPECT_EQ(notified.Count, 1);
    EXPECT_TRUE(Measure(1)->LengthLocked());
    EXPECT_EQ(Measure(1)->Length().ValueMetric(), 1000);
    ExpectOpenOn(2);
    EXPECT_EQ(Edit().text().toStdString(), Measure(2)->Length().AsString(false, false));

    // With Auto-Popup the next measure opens dropped down.
    Form().chkAutoPopup->setChecked(true);
    ClickMeasure(5);
    Edit().ClosePopup();
    RunPending();
    Edit().selectAll();
    QTest::keyClicks(&Edit(), "880");
    QTest::keyClick(&Edit(), Qt::Key_Enter);
    RunPending();
    EXPECT_EQ(Measure(5)->Length().ValueMetric(), 880);
    ExpectOpenOn(6);
    EXPECT_TRUE(Edit().DroppedDown());
}

TEST_F(TightMeasureEditorTest, TabInTheFormWalksOnWrapsAfterTheLastAndShiftTabOnTheFirstStays) {
    OpenRecalculated();
    const std::string before = Shower().ToString();
    struct TCase {
        int From;
        Qt::Key Key;
        int To;
    };
    // 6 is the last measure with a dimension (the head measures after it have none).
    const TCase cases[] = {{1, Qt::Key_Tab, 2}, {5, Qt::Key_Tab, 6}, {6, Qt::Key_Tab, 1},
                           {2, Qt::Key_Backtab, 1}, {1, Qt::Key_Backtab, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.From) + " to " + std::to_string(c.To));
        ClickMeasure(c.From);
        ASSERT_TRUE(Edit().DroppedDown());
        QTest::keyClick(Form().edtTightLength, c.Key, c.Key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        RunPending();
        ExpectOpenOn(c.To);
        EXPECT_TRUE(Edit().DroppedDown()) << "the next measure drops down at once";
        Edit().ClosePopup();
        RunPending();
    }
    EXPECT_EQ(Shower().ToString(), before) << "walking changes nothing";
}

TEST_F(TightMeasureEditorTest, TabInTheEditWalksOnAndATypedLengthLeftWithTabIsTakenOnce) {
    OpenRecalculated();
    Form().chkAutoPopup->setChecked(false);
    Editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Editor.get()));
    const std::string before = Shower().ToString();
    struct TCase {
        int From;
        Qt::Key Key;
        int To;
    };
    const TCase cases[] = {{5, Qt::Key_Tab, 6}, {6, Qt::Key_Tab, 1}, {1, Qt::Key_Backtab, 1}, {2, Qt::Key_Backtab, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.From) + " to " + std::to_string(c.To));
        ClickMeasure(c.From);
        ASSERT_TRUE(Edit().hasFocus());
        QTest::keyClick(&Edit(), c.Key, c.Key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        RunPending();
        ExpectOpenOn(c.To);
        EXPECT_TRUE(Edit().hasFocus());
        EXPECT_FALSE(Edit().DroppedDown());
    }
    EXPECT_EQ(Shower().ToString(), before) << "walking changes nothing";

    // A length typed and left with Tab is assigned and locked, and the walk moves one measure on.
    ClickMeasure(1);
    TNotifyCounter notified(Shower());
    Edit().selectAll();
    QTest::keyClicks(&Edit(), "1200");
    QTest::keyClick(&Edit(), Qt::Key_Tab);
    RunPending();
    EXPECT_EQ(notified.Count, 1);
    EXPECT_EQ(Measure(1)->Length().ValueMetric(), 1200);
    EXPECT_TRUE(Measure(1)->LengthLocked());
    ExpectOpenOn(2);
}

TEST_F(TightMeasureEditorTest, MetricRefusesAPointAndImperialTakesSixteenthsOnly) {
    OpenRecalculated();
    Form().chkAutoPopup->setChecked(false);
    ClickMeasure(1);
    Edit().selectAll();
    QTest::keyClicks(&Edit(), "12.5");
    EXPECT_EQ(Edit().text(), QStringLiteral("125")) << "the point is refused";

    DefaultMeasuringSystem().SetImperial(true);
    const auto metric = qScopeGuard([] { DefaultMeasuringSystem().SetMetric(true); });
    ClickMeasure(1);
    Edit().selectAll();
    QTest::keyClicks(&Edit(), "36 1/16");
    QTest::keyClick(&Edit(), Qt::Key_Return);
    RunPending();
    EXPECT_EQ(Measure(1)->Length().ValueImperial(), 36.0625);
    EXPECT_TRUE(Asked->Messages.empty());

    ClickMeasure(1);
    const std::string before = Shower().ToString();
    Edit().selectAll();
    QTest::keyClicks(&Edit(), "1 3/32");
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    QTest::keyClick(&Edit(), Qt::Key_Return);
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, rsSixteenthsMessage);
    EXPECT_TRUE(Edit().text().isEmpty()) << "the refused text is cleared";
    EXPECT_EQ(Shower().ToString(), before);
    EXPECT_EQ(Measure(1)->Length().ValueImperial(), 36.0625);
}

TEST_F(TightMeasureEditorTest, ACompositeLengthTheModelRefusesLeavesTheDesignAndStepsTheIndexBack) {
    OpenRecalculated();
    Form().chkAutoPopup->setChecked(false);
    ASSERT_TRUE(Measure(2)->IsComposite());
    ASSERT_TRUE(Measure(4)->LengthLocked());
    ClickMeasure(2);
    const std::string before = Shower().ToString();
    Edit().selectAll();
    QTest::keyClicks(&Edit(), "500"); // below the locked door's 700
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    QTest::keyClick(&Edit(), Qt::Key_Return);
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Shower().ToString(), before);
    SCOPED_TRACE("the index stepped back from 2");
    ExpectOpenOn(1);
}

TEST_F(TightMeasureEditorTest, TheOutageChoicesFollowTheMeasureKindAndItsWalls) {
    OpenRecalculated();
    const std::vector<std::pair<int, O>> none{};
    const std::vector<std::pair<int, O>> left{{0, O::otNone}, {1, O::otVertLeft}, {2, O::otVertRight}};
    const std::vector<std::pair<int, O>> leftWall{{0, O::otNone},           {1, O::otVertLeft},
                                                  {2, O::otVertRight},      {11, O::otElbowLeftLeft},
                                                  {7, O::otElbowLeftRight}, {8, O::otElbowRightLeft},
                                                  {12, O::otElbowRightRight}};
    const std::vector<std::pair<int, O>> rightWall{{0, O::otNone},            {3, O::otVertRight},
                                                   {4, O::otVertLeft},        {13, O::otElbowLeftLeft},
                                                   {10, O::otElbowLeftRight}, {9, O::otElbowRightLeft},
                                                   {14, O::otElbowRightRight}};
    const std::vector<std::pair<int, O>> base{{0, O::otNone}, {5, O::otHorzRise}, {6, O::otHorzFall}};
    const std::vector<std::pair<int, O>> head{{0, O::otNone}, {16, O::otHorzRise}, {15, O::otHorzFall}};
    struct TCase {
        int Index;
        const std::vector<std::pair<int, O>>* Choices;
    };
    const TCase cases[] = {{1, &leftWall}, {2, &base}, {3, &base}, {5, &base}, {6, &rightWall}, {7, &head},
                           {10, &head}};
    for (const TCase& c : cases) {
        LoadForm(Measure(c.Index));
        EXPECT_EQ(Choices(), *c.Choices) << "measure " << c.Index;
    }
    // Every choice shows its picture at 48 x 48 and no description.
    LoadForm(Measure(1));
    EXPECT_EQ(Form().cbxOutageType->iconSize(), QSize(48, 48));
    for (int i = 0; i < Form().cbxOutageType->count(); ++i) {
        EXPECT_FALSE(Form().cbxOutageType->itemIcon(i).isNull()) << i;
        EXPECT_TRUE(Form().cbxOutageType->itemText(i).isEmpty()) << i;
    }

    // A notch's height leans like a left side but has no elbows; its width rises or falls.
    ShowerAddNotch(Shower(), *Chain().at(2), TPanelSide::psLeft);
    RunPending();
    int notchMeasures = 0;
    for (const auto& measure : Shower().TightMeasures()) {
        if (measure->Kind() == K::tmkNotchLeftVert) {
            LoadForm(measure.get());
            EXPECT_EQ(Choices(), left);
            ++notchMeasures;
        } else if (measure->Kind() == K::tmkNotchLeftHorz) {
            LoadForm(measure.get());
            EXPECT_EQ(Choices(), base);
            ++notchMeasures;
        }
    }
    EXPECT_EQ(notchMeasures, 2);

    // A measure without outages (a door's width) loads an empty combo and neither amount nor elbow.
    TTightMeasure door(K::tmkDoor);
    LoadForm(&door);
    EXPECT_EQ(Choices(), none);
    EXPECT_TRUE(Form().lciOutageAmount->isHidden());
    EXPECT_TRUE(Form().grpElbow->isHidden());
    LoadForm(Measure(1));
}

TEST_F(TightMeasureEditorTest, SavingAnOutageStoresItsTypeAndAmountsOrNoneWhenTheyAreZero) {
    struct TCase {
        const char* Name;
        O Type;
        const char* Amount;
        const char* Height;
        const char* Low;
        const char* High;
        O Stored;
        double StoredAmount, StoredHeight, StoredLow, StoredHigh;
    };
    const TCase cases[] = {
        {"plain lean", O::otVertLeft, "6", "0", "0", "0", O::otVertLeft, 6, 0, 0, 0},
        {"plain lean of 0", O::otVertRight, "0", "0", "0", "0", O::otNone, 0, 0, 0, 0},
        {"elbow", O::otElbowLeftRight, "0", "900", "4", "7", O::otElbowLeftRight, 0, 900, 4, 7},
        {"elbow of height 5 without outages", O::otElbowRightLeft, "0", "5", "0", "0", O::otNone, 0, 0, 0, 0},
        {"elbow of height 0", O::otElbowLeftLeft, "0", "0", "3", "3", O::otNone, 0, 0, 0, 0},
    };
    OpenRecalculated();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        LoadForm(Measure(1));
        ChooseOutage(c.Type);
        Form().edtOutageAmount->setText(QString::fromLatin1(c.Amount));
        Form().edtElbowHeight->setText(QString::fromLatin1(c.Height));
        Form().edtElbowLowOutage->setText(QString::fromLatin1(c.Low));
        Form().edtElbowHighOutage->setText(QString::fromLatin1(c.High));
        ASSERT_TRUE(Form().DataModified());
        Form().SaveData();
        RunPending();
        const TOutage& outage = Measure(1)->StoredOutage();
        EXPECT_EQ(outage.StoredOutageType(), c.Stored);
        EXPECT_EQ(outage.Amount().ValueMetric(), c.StoredAmount);
        EXPECT_EQ(outage.Elbow().Height().ValueMetric(), c.StoredHeight);
        EXPECT_EQ(outage.Elbow().LowOutage().ValueMetric(), c.StoredLow);
        EXPECT_EQ(outage.Elbow().HighOutage().ValueMetric(), c.StoredHigh);
        // "None" clears everything again and shows "0" in all four texts.
        LoadForm(Measure(1));
        ChooseOutage(O::otNone);
        for (const TTightMeasureValueEdit* edit : {Form().edtOutageAmount, Form().edtElbowHeight,
                                                   Form().edtElbowLowOutage, Form().edtElbowHighOutage})
            EXPECT_EQ(edit->text(), QStringLiteral("0"));
        if (Form().DataModified())
            Form().SaveData();
        RunPending();
        EXPECT_EQ(Measure(1)->StoredOutage().StoredOutageType(), O::otNone);
        EXPECT_EQ(Measure(1)->StoredOutage().Elbow().Height().ValueMetric(), 0);
        EXPECT_EQ(Measure(1)->StoredOutage().Amount().ValueMetric(), 0);
    }
}

TEST_F(TightMeasureEditorTest, AStepMeasureLoadsAndSavesItsOutageAsAnElbow) {
    OpenRecalculated();
    // A nib on the side panel gives the door a step down at its left.
    ShowerAddNib(Shower(), *Chain().at(0));
    RunPending();
    TTightMeasureBase* step = nullptr;
    for (const auto& measure : Shower().TightMeasures())
        if (measure->Kind() == K::tmkLeftStepDown)
            step = measure.get();
    ASSERT_NE(step, nullptr);
    const int index = step->Index();

    // Saved as a lean, stored as an elbow whose height is the step and whose low outage is the amount.
    LoadForm(step);
    EXPECT_EQ(Choices(), (std::vector<std::pair<int, O>>{{0, O::otNone}, {1, O::otVertLeft}, {2, O::otVertRight}}));
    Form().edtTightLength->setText(QStringLiteral("300"));
    ChooseOutage(O::otVertLeft);
    Form().edtOutageAmount->setText(QStringLiteral("4"));
    Form().SaveData();
    RunPending();
    step = Measure(index);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->StoredOutage().StoredOutageType(), O::otElbowLeftLeft);
    EXPECT_EQ(step->StoredOutage().Elbow().Height().ValueMetric(), 300);
    EXPECT_EQ(step->StoredOutage().Elbow().LowOutage().ValueMetric(), 4);

    // Loaded again it shows the lean with the low outage as its amount.
    LoadForm(step);
    EXPECT_EQ(Form().ComboOutageType(), Ord(O::otVertLeft));
    EXPECT_EQ(Form().edtOutageAmount->text(), QStringLiteral("4"));
    EXPECT_FALSE(Form().lciOutageAmount->isHidden());

    // An amount of 0 stores no outage and clears the elbow's height and low outage.
    Form().edtOutageAmount->setText(QStringLiteral("0"));
    Form().SaveData();
    RunPending();
    step = Measure(index);
    EXPECT_EQ(step->StoredOutage().StoredOutageType(), O::otNone);
    EXPECT_EQ(step->StoredOutage().Elbow().Height().ValueMetric(), 0);
    EXPECT_EQ(step->StoredOutage().Elbow().LowOutage().ValueMetric(), 0);
}

TEST_F(TightMeasureEditorTest, ALockOnlyChangeAssignsTheLengthAgain) {
    OpenRecalculated();
    auto& child = Measure(3)->AsTightMeasure();
    ASSERT_TRUE(child.IsPartOfComposite());
    ASSERT_FALSE(child.LengthLocked());
    const double shared = child.Length().ValueMetric();
    ASSERT_GT(shared, 0);
    // What the unlocked part keeps stored is not what it shows.
    child.StoredLength().Assign(std::string("123"));
    LoadForm(&child);
    EXPECT_FALSE(Form().lciLengthLocked->isHidden()) << "a part of a composite shows its locks";
    Form().chkLengthLocked->setChecked(true);
    ASSERT_TRUE(Form().LengthModified());
    Form().SaveData();
    RunPending();
    auto& saved = Measure(3)->AsTightMeasure();
    EXPECT_TRUE(saved.StoredLengthLocked());
    EXPECT_EQ(saved.StoredLength().ValueMetric(), shared);
    EXPECT_EQ(saved.Length().ValueMetric(), shared);
}

TEST_F(TightMeasureEditorTest, ARefusedSaveChangesNeitherLengthNorLocksNorOutage) {
    OpenRecalculated();
    // The base across the side panel and the door has a whole of its own.
    {
        TShowerUpdate update(&Shower());
        Measure(2)->StoredLength().Assign(std::string("1600"));
    }
    RunPending();
    ASSERT_GT(Measure(2)->StoredLength().ValueMetric(), 0);
    ASSERT_TRUE(Measure(4)->LengthLocked());
    const double door = Measure(4)->Length().ValueMetric();
    struct TCase {
        const char* Name;
        int Index;
        const char* Length;
        bool Locked;
    };
    const TCase cases[] = {
        {"a whole below its locked part", 2, "500", true},
        {"a part unlocked and typed longer than the whole", 4, "99999", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string before = Shower().ToString();
        LoadForm(Measure(c.Index));
        Form().edtTightLength->setText(QString::fromLatin1(c.Length));
        Form().chkLengthLocked->setChecked(c.Locked);
        ChooseOutage(O::otHorzRise);
        Form().edtOutageAmount->setText(QStringLiteral("8"));
        Form().chkOutageLocked->setChecked(!Measure(c.Index)->OutageLocked());
        ASSERT_TRUE(Form().LengthModified());
        EXPECT_THROW(Form().SaveData(), EkwException);
        RunPending();
        EXPECT_EQ(Shower().ToString(), before);
        EXPECT_EQ(Shower().UpdateCount(), 0);
    }
    EXPECT_TRUE(Measure(4)->StoredLengthLocked());
    EXPECT_EQ(Measure(4)->Length().ValueMetric(), door);
    EXPECT_EQ(Measure(4)->StoredOutage().StoredOutageType(), O::otNone);

    // A text the mask has not completed stores nothing either, with the measuring system's message.
    const std::string before = Shower().ToString();
    LoadForm(Measure(1));
    ChooseOutage(O::otVertLeft);
    Form().edtOutageAmount->setText(QString());
    Form().edtTightLength->setText(QStringLiteral("1500"));
    try {
        Form().SaveData();
        ADD_FAILURE() << "an empty amount is refused";
    } catch (const EkwException& e) {
        EXPECT_EQ(std::string(e.what()), rsWholeMmMessage);
    }
    RunPending();
    EXPECT_EQ(Shower().ToString(), before);
}

TEST_F(TightMeasureEditorTest, OkAfterAChangeSavesAndTheNextOpeningFocusesTheEdit) {
    OpenRecalculated();
    ClickMeasure(6);
    ASSERT_TRUE(Edit().DroppedDown());
    TNotifyCounter notified(Shower());
    Form().edtTightLength->setText(QStringLiteral("1950"));
    QTest::mouseClick(Form().btnOk, Qt::LeftButton);
    RunPending();
    EXPECT_EQ(notified.Count, 1);
    EXPECT_EQ(Measure(6)->Length().ValueMetric(), 1950);
    ExpectOpenOn(6);
    EXPECT_FALSE(Edit().DroppedDown()) << "after OK the edit itself takes the focus";
    EXPECT_FALSE(Form().OkButtonClicked());

    // Escape closes the drop-down through the same close-up: the change is saved.
    ClickMeasure(6);
    ASSERT_TRUE(Edit().DroppedDown());
    Form().edtTightLength->setText(QStringLiteral("1940"));
    QTest::keyClick(Form().edtTightLength, Qt::Key_Escape);
    RunPending();
    EXPECT_EQ(Measure(6)->Length().ValueMetric(), 1940);
    ExpectOpenOn(6);
    EXPECT_TRUE(Edit().DroppedDown()) << "without OK the saved measure drops down again";
    EXPECT_TRUE(Form().isVisibleTo(Form().parentWidget())) << "the form stays the drop-down's";
}

TEST_F(TightMeasureEditorTest, AClickOnTheEmptySchematicOrAWallChangeEndsTheWalk) {
    OpenRecalculated();
    Form().chkAutoPopup->setChecked(false);
    ClickMeasure(1);
    QTest::mouseClick(Designer().Schematic(), Qt::LeftButton, {}, QPoint(2, Designer().Schematic()->height() - 2));
    RunPending();
    EXPECT_FALSE(Edit().isVisible());
    EXPECT_EQ(Edit().CurrentMeasureIndex(), -1);
    // The next change of the design opens nothing.
    ChangeDesign(*Editor);
    RunPending();
    EXPECT_FALSE(Edit().isVisible());

    ClickMeasure(5);
    Designer().chkLeftWall->click();
    RunPending();
    EXPECT_EQ(Edit().CurrentMeasureIndex(), -1);
    EXPECT_FALSE(Edit().isVisible());
}

} // namespace

} // namespace vardell
