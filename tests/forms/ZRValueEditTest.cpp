// The dual-unit measurement edit: typing goes into the current system's value only, the masks
// refuse what can never become a value, SetValue rounds and rewrites the text, the unit button
// follows the measuring system and opens the dialog only in dual mode, and the dialog's OK comes
// back as if typed.
#include "forms/framework/ZRValueEdit.h"

#include "core/Exceptions.h"
#include "core/MeasuringSystemTest.h"
#include "forms/framework/ufrmZRValueEdit.h"
#include "platform_qt/ScriptedDialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using namespace vardell;

namespace {

// Dialogs whose modal showing runs a test's script over the shown measurement dialog.
class TDrivenDialogs : public TScriptedDialogs {
public:
    // The script gets the dialog already shown, and the number it returns is handed to the caller
    // as the modal result. It must be set before anything opens the dialog; otherwise the showing
    // counts as a test failure.
    std::function<int(TfrmZRValueEdit&)> Drive;
    // Filled together with ModalForms, so the same index in both lists belongs to the same
    // showing.
    std::vector<QWidget*> Owners;

    // Stands in for a modal run without a nested event loop: the form is recorded, shown, handed
    // to the script and hidden, all within this call. Recording comes before the checks, so an
    // unexpected form is counted too.
    int ShowModalOver(QWidget* AForm, QWidget* AOwner) override {
        ModalForms.push_back(AForm);
        Owners.push_back(AOwner);
        auto* dialog = dynamic_cast<TfrmZRValueEdit*>(AForm);
        if (dialog == nullptr) {
            // ADD_FAILURE is used because the fatal assertions of GoogleTest cannot be used in a
            // function that returns a value. Returning mrCancel lets the caller go on as after a
            // cancelled dialog.
            ADD_FAILURE() << "the form shown is not the measurement dialog";
            return mrCancel;
        }
        if (!Drive) {
            ADD_FAILURE() << "no script for the measurement dialog";
            return mrCancel;
        }
        // Showing is what fills the dialog's edits, so it must happen before the script reads or
        // types into them.
        dialog->show();
        const int result = Drive(*dialog);
        // A script may return a result without pressing a button, which would leave the dialog on
        // the screen.
        dialog->hide();
        return result;
    }
};

// No system is chosen here. A test that does not call SetSystem runs in the one left by the base
// fixture, which TypedMillimetresGoIntoTheMetricValueOnlyAndResetDerivesTheInches takes to be
// metric.
class ZRValueEdit : public TMeasuringSystemTest {
protected:
    void SetUp() override {
        TMeasuringSystemTest::SetUp();
        Asked = std::make_shared<TDrivenDialogs>();
        SetDialogs(Asked);
    }
    void TearDown() override {
        SetDialogs(nullptr);
        TMeasuringSystemTest::TearDown();
    }

    // AImperial picks the current system, and ADualMode decides whether the other one is in use as
    // well. SetSystem(false, false) leaves metric alone in use; SetSystem(false, true) is metric
    // with inches beside it. Call it before making an edit: an edit keeps the system it was loaded
    // for until ReloadDefaultUnits.
    static void SetSystem(bool AImperial, bool ADualMode) {
        DefaultMeasuringSystem().SetImperial(AImperial);
        DefaultMeasuringSystem().SetUseMetric(ADualMode || !AImperial);
        DefaultMeasuringSystem().SetUseImperial(ADualMode || AImperial);
    }

    // Replaces the edit's text by typing AKeys over it.
    static void TypeOver(TZRValueEdit& AEdit, const QString& AKeys) {
        AEdit.selectAll();
        QTest::keyClicks(&AEdit, AKeys);
    }

    // Button 0 is the unit button, and its caption is the unit of the system the edit was loaded
    // for.
    static QString UnitCaption(TZRValueEdit& AEdit) { return AEdit.Buttons(0).Caption(); }

    std::shared_ptr<TDrivenDialogs> Asked;
};

} // namespace

TEST_F(ZRValueEdit, TypedInchesInEveryFormGiveOneImperialValueAndLeaveTheMetricOne) {
    SetSystem(true, true);
    for (const char* typed : {"12 3/4", "12-3/4", "12.75"}) {
        SCOPED_TRACE(typed);
        TZRValueEdit edit;
        // The two starting numbers differ from everything expected of typing, so it shows which of
        // them a key has reached.
        edit.SetValue(1.0, 100.0);
        TypeOver(edit, QString::fromLatin1(typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(typed));
        EXPECT_EQ(edit.Value().ValueImperial(), 12.75);
        EXPECT_EQ(edit.Value().ValueMetric(), 100.0) << "typing touches only the current system";
        EXPECT_EQ(edit.GetValue(), 12.75);

        // Typing leaves the other system behind on purpose; only this call derives it. 12.75
        // inches are 323.85 mm, rounded to 324.
        edit.ResetOtherDualModeValue();
        EXPECT_EQ(edit.Value().ValueMetric(), 324.0);
        EXPECT_EQ(edit.Value().ValueImperial(), 12.75);
    }
}

// The same rule seen from the metric side: 254 mm divided by 25.4 gives exactly 10 inches, and
// only after the reset.
TEST_F(ZRValueEdit, TypedMillimetresGoIntoTheMetricValueOnlyAndResetDerivesTheInches) {
    TZRValueEdit edit;
    edit.SetValue(7.0, 1.0);
    TypeOver(edit, QStringLiteral("254"));
    EXPECT_EQ(edit.Value().ValueMetric(), 254.0);
    EXPECT_EQ(edit.Value().ValueImperial(), 7.0);
    edit.ResetOtherDualModeValue();
    EXPECT_EQ(edit.Value().ValueImperial(), 10.0);
    EXPECT_EQ(edit.text(), QStringLiteral("254")) << "the current system's text stays";
}

// The reset runs from the current system to the other one, so each unit type is tried in both
// directions. The pairs need not be exact inverses: 10 lb give 5 kg, but 10 kg give 22 lb.
TEST_F(ZRValueEdit, ResetOtherDualModeValueUsesTheUnitTypesConverter) {
    struct TResetCase {
        bool Imperial;
        TUnitType UnitType;
        double Current;
        double Other; // the other system's value afterwards
    };
    const TResetCase cases[] = {
        {true, TUnitType::utLinear, 12.75, 324}, {false, TUnitType::utLinear, 254, 10},
        {true, TUnitType::utArea, 10, 0.929},    {false, TUnitType::utArea, 1, 10.764},
        {true, TUnitType::utWeight, 10, 5},      {false, TUnitType::utWeight, 10, 22},
    };
    for (const TResetCase& c : cases) {
        SCOPED_TRACE(std::string(c.Imperial ? "imperial " : "metric ") + std::to_string(Ord(c.UnitType)));
        SetSystem(c.Imperial, true);
        TZRValueEdit edit;
        edit.SetUnitType(c.UnitType);
        // The pair overload sets both numbers to 1; the next call then changes the current system
        // only. Any change in the other number therefore comes from the reset.
        edit.SetValue(1.0, 1.0);
        edit.SetValue(c.Current);
        edit.ResetOtherDualModeValue();
        const double other = c.Imperial ? edit.Value().ValueMetric() : edit.Value().ValueImperial();
        // The derived number comes out of a calculation and is compared with a tolerance, while
        // the current one must come back exactly as it was set.
        EXPECT_NEAR(other, c.Other, 1e-9);
        EXPECT_EQ(edit.GetValue(), c.Current);
    }
}

// One run of keys typed into an emptied edit under the mask of the given system and unit type.
struct TTypingCase {
    bool Imperial;
    TUnitType UnitType;
    const char* Keys;
    const char* Shown; // what the edit holds after the keys
};

// A refused key is dropped and the following ones are still tried against the text so far. In "12
// 2/4" the 2 is refused because a numerator in lowest terms is odd; then the slash has no
// numerator before it and the 4 is even too, so "12 " remains. In "12.76" the 6 is refused because
// after .7 only .75 is a sixteenth.
TEST_F(ZRValueEdit, TheMaskRefusesEveryKeyThatCanNeverBecomeAValue) {
    const TTypingCase cases[] = {
        // metric lengths: whole millimetres
        {false, TUnitType::utLinear, "1200", "1200"},
        {false, TUnitType::utLinear, "12.5", "125"},
        {false, TUnitType::utLinear, "12 3/4", "1234"},
        {false, TUnitType::utLinear, "-5a", "5"},
        // metric areas and weights: a decimal point may be typed
        {false, TUnitType::utArea, "12.5", "12.5"},
        {false, TUnitType::utArea, "1.2.3", "1.23"},
        {false, TUnitType::utWeight, "3.25", "3.25"},
        {false, TUnitType::utWeight, ".5", "5"},
        // imperial lengths: fractions in lowest sixteenths, decimal sixteenths
        {true, TUnitType::utLinear, "12 3/4", "12 3/4"},
        {true, TUnitType::utLinear, "12-3/4", "12-3/4"},
        {true, TUnitType::utLinear, "12 3/", "12 3/"},
        {true, TUnitType::utLinear, "12 3/5", "12 3/"},
        {true, TUnitType::utLinear, "12 2/4", "12 "},
        {true, TUnitType::utLinear, "12 15/16", "12 15/16"},
        {true, TUnitType::utLinear, "12 15/32", "12 15/"},
        {true, TUnitType::utLinear, "12.75", "12.75"},
        {true, TUnitType::utLinear, "12.7", "12.7"},
        {true, TUnitType::utLinear, "12.76", "12.7"},
        {true, TUnitType::utLinear, "12.55", "12.5"},
        {true, TUnitType::utLinear, "3/8", "3/8"},
        {true, TUnitType::utLinear, ".0625", ".0625"},
        {true, TUnitType::utLinear, "-3/4", "3/4"},
        {true, TUnitType::utLinear, "12\"", "12"},
        // imperial areas and weights: decimals, no fractions
        {true, TUnitType::utArea, "12.5", "12.5"},
        {true, TUnitType::utArea, "1 1/2", "112"},
        {true, TUnitType::utWeight, "40.25", "40.25"},
    };
    for (const TTypingCase& c : cases) {
        SCOPED_TRACE(std::string(c.Imperial ? "imperial " : "metric ") + std::to_string(Ord(c.UnitType)) +
                     " " + c.Keys);
        SetSystem(c.Imperial, false);
        TZRValueEdit edit;
        edit.SetUnitType(c.UnitType);
        // The mask judges the whole text that a key would produce, so the keys must start from an
        // empty edit.
        edit.clear();
        QTest::keyClicks(&edit, QString::fromLatin1(c.Keys));
        EXPECT_EQ(edit.text().toStdString(), c.Shown);
    }
}

// Lengths are rounded to a grid, but areas and weights are not, so 1.25 and 40.5 must arrive
// unchanged.
TEST_F(ZRValueEdit, TypedAreasAndWeightsKeepTheirDecimals) {
    SetSystem(false, false);
    TZRValueEdit area;
    area.SetUnitType(TUnitType::utArea);
    TypeOver(area, QStringLiteral("1.25"));
    EXPECT_EQ(area.Value().ValueMetric(), 1.25);

    // Each edit is made after the switch to its own system, since it picks up its mask when it is
    // created.
    SetSystem(true, false);
    TZRValueEdit weight;
    weight.SetUnitType(TUnitType::utWeight);
    TypeOver(weight, QStringLiteral("40.5"));
    EXPECT_EQ(weight.Value().ValueImperial(), 40.5);
}

// The text is read again after each key. A text that cannot be read keeps the number from the last
// one that could, which is why the value here is 12 and not the 5 set at the start.
TEST_F(ZRValueEdit, TextThatIsNoValueYetLeavesTheStoredValueAndRaisesNothing) {
    SetSystem(true, true);
    TZRValueEdit edit;
    edit.SetValue(5.0, 127.0);
    TypeOver(edit, QStringLiteral("12 3/"));
    EXPECT_EQ(edit.Value().ValueImperial(), 12.0) << "the last readable text was \"12 3\"";
    // The 4 completes the fraction, and the value catches up from 12 to 12.75.
    QTest::keyClicks(&edit, QStringLiteral("4"));
    EXPECT_EQ(edit.Value().ValueImperial(), 12.75);

    // A lone decimal point on its way to ".5" cannot be read: no error box, the value stays.
    TypeOver(edit, QStringLiteral("."));
    EXPECT_EQ(edit.text(), QStringLiteral("."));
    EXPECT_EQ(edit.Value().ValueImperial(), 12.75);
    QTest::keyClicks(&edit, QStringLiteral("5"));
    EXPECT_EQ(edit.Value().ValueImperial(), 0.5);
    EXPECT_TRUE(Asked->Messages.empty()) << (Asked->Messages.empty() ? "" : Asked->Messages.front().Text);
    EXPECT_EQ(edit.Value().ValueMetric(), 127.0);
}

// A handler that reads the value inside OnChange gets the number from before the change. Typing 1
// and 2 shows it 0 and then 1, and 12 is there only once the key has been handled. A handler that
// needs the new number cannot take it from Value().
TEST_F(ZRValueEdit, EveryTextChangeFiresTheChangeEventBeforeTheValueIsParsed) {
    SetSystem(false, false);
    TZRValueEdit edit;
    edit.clear();
    std::vector<double> seen;
    edit.OnChange = [&](QObject* ASender) {
        EXPECT_EQ(ASender, &edit);
        seen.push_back(edit.Value().ValueMetric());
    };
    QTest::keyClicks(&edit, QStringLiteral("12"));
    EXPECT_EQ(seen, (std::vector<double>{0.0, 1.0})) << "each event sees the value before its own key";
    EXPECT_EQ(edit.Value().ValueMetric(), 12.0);

    // Setting the value rewrites the text once, so exactly one more event joins the two from
    // typing.
    edit.SetValue(40.0);
    EXPECT_EQ(seen.size(), 3u) << "a change by code fires the event too";
}

// Value is what goes into SetValue, Stored what GetValue returns afterwards, and Shown the text
// written for it.
struct TRoundingCase {
    bool Imperial;
    TUnitType UnitType;
    double Value;
    double Stored;
    const char* Shown;
};

// Imperial lengths go to the nearest sixteenth: 10.03 * 16 is 160.48, so 160 sixteenths or 10;
// 10.04 * 16 is 160.64, so 161 sixteenths or 10 1/16. Metric lengths go to whole millimetres, so
// 12.6 becomes 13. Areas and weights are stored as given.
TEST_F(ZRValueEdit, SetValueRoundsLengthsToTheSystemsGridAndWritesTheText) {
    const TRoundingCase cases[] = {
        {true, TUnitType::utLinear, 10.03, 10.0, "10"},
        {true, TUnitType::utLinear, 10.04, 10.0625, "10 1/16"},
        {true, TUnitType::utLinear, 12.75, 12.75, "12 3/4"},
        {true, TUnitType::utLinear, 0.5, 0.5, "1/2"},
        {false, TUnitType::utLinear, 12.6, 13.0, "13"},
        {false, TUnitType::utLinear, 1200.4, 1200.0, "1200"},
        {false, TUnitType::utArea, 1.234, 1.234, "1.234"},
        {true, TUnitType::utWeight, 40.25, 40.25, "40.25"},
    };
    for (const TRoundingCase& c : cases) {
        SCOPED_TRACE(c.Value);
        SetSystem(c.Imperial, false);
        TZRValueEdit edit;
        edit.SetUnitType(c.UnitType);
        edit.SetValue(c.Value);
        EXPECT_EQ(edit.GetValue(), c.Stored);
        EXPECT_EQ(edit.text().toStdString(), c.Shown);
    }
}

TEST_F(ZRValueEdit, TheInchesTextHasNoHyphenWhateverWasWrittenBefore) {
    SetSystem(true, false);
    // Turned on before the edit writes anything; the text must still separate inches and fraction
    // by a blank.
    SetHyphenateInches(true);
    TZRValueEdit edit;
    edit.SetValue(12.75);
    EXPECT_EQ(edit.text(), QStringLiteral("12 3/4"));
}

// One number sets the current system only, two numbers set imperial and then metric, and a
// TZRValue passes on both of its numbers.
TEST_F(ZRValueEdit, EachSetValueOverloadSetsWhatItNames) {
    SetSystem(true, true);
    TZRValueEdit edit;
    edit.SetValue(10.0, 250.0);
    edit.SetValue(12.75);
    EXPECT_EQ(edit.Value().ValueImperial(), 12.75);
    EXPECT_EQ(edit.Value().ValueMetric(), 250.0) << "the other system keeps what it had";

    // Both numbers of a pair are rounded, each on the grid of its own system: 20.03 inches to 20
    // and 500.4 mm to 500.
    edit.SetValue(20.03, 500.4);
    EXPECT_EQ(edit.Value().ValueImperial(), 20.0);
    EXPECT_EQ(edit.Value().ValueMetric(), 500.0);
    EXPECT_EQ(edit.text(), QStringLiteral("20"));

    const TZRValue source(TUnitType::utLinear, 36.5, 927.0);
    edit.SetValue(source);
    EXPECT_EQ(edit.Value().ValueImperial(), 36.5);
    EXPECT_EQ(edit.Value().ValueMetric(), 927.0);
    EXPECT_EQ(edit.text(), QStringLiteral("36 1/2"));
    EXPECT_EQ(edit.UnitType(), TUnitType::utLinear);
}

TEST_F(ZRValueEdit, APairWithAValueThatIsNoNumberIsRefusedWhole) {
    SetSystem(false, true);
    TZRValueEdit edit;
    edit.SetValue(10.0, 254.0);
    // The 11 is a good number and comes first, yet it must not be stored when its partner is NaN.
    // The caller gets the exception, and numbers and text stay as they were.
    EXPECT_THROW(edit.SetValue(11.0, std::numeric_limits<double>::quiet_NaN()), EkwDeveloperException);
    EXPECT_EQ(edit.Value().ValueImperial(), 10.0);
    EXPECT_EQ(edit.Value().ValueMetric(), 254.0);
    EXPECT_EQ(edit.text(), QStringLiteral("254"));

    // The refused pair left no flag behind: typing still reaches the value.
    TypeOver(edit, QStringLiteral("300"));
    EXPECT_EQ(edit.Value().ValueMetric(), 300.0);
}

// Switching the measuring system does not reach an edit by itself. The reload brings over caption,
// mask and text together, and the text is written from the stored number of the new system, not
// converted from the old text.
TEST_F(ZRValueEdit, ReloadDefaultUnitsFollowsTheSwitchedSystemWithCaptionMaskAndText) {
    SetSystem(false, true);
    TZRValueEdit edit;
    edit.SetValue(12.75, 324.0);
    EXPECT_EQ(UnitCaption(edit), QStringLiteral("mm"));
    EXPECT_EQ(edit.text(), QStringLiteral("324"));

    DefaultMeasuringSystem().SetImperial(true);
    edit.ReloadDefaultUnits();
    EXPECT_EQ(UnitCaption(edit), QStringLiteral("\""));
    EXPECT_EQ(edit.text(), QStringLiteral("12 3/4"));
    EXPECT_TRUE(edit.Buttons(0).Enabled());
    EXPECT_TRUE(edit.Buttons(0).Visible());
    EXPECT_EQ(edit.Value().ValueMetric(), 324.0);

    // The imperial mask is in place: a fraction can be typed, an impossible one cannot.
    edit.clear();
    // The 3 is refused because thirds are not on the grid. The edit is left with "1/", which the 2
    // typed next completes to one half.
    QTest::keyClicks(&edit, QStringLiteral("1/3"));
    EXPECT_EQ(edit.text(), QStringLiteral("1/"));
    QTest::keyClicks(&edit, QStringLiteral("2"));
    EXPECT_EQ(edit.Value().ValueImperial(), 0.5);

    DefaultMeasuringSystem().SetMetric(true);
    edit.ReloadDefaultUnits();
    EXPECT_EQ(UnitCaption(edit), QStringLiteral("mm"));
    // Typing inches in between has changed the imperial number only, so the millimetres come back
    // as 324.
    EXPECT_EQ(edit.text(), QStringLiteral("324"));
    // The keys are added after the rewritten text: the point is refused and the 5 is appended.
    QTest::keyClicks(&edit, QStringLiteral(".5"));
    EXPECT_EQ(edit.text(), QStringLiteral("3245")) << "the metric length mask is back";
}

// These captions are the short ones of the edit's button; the dialog words its captions
// differently, for example "lbs" and "kgs".
TEST_F(ZRValueEdit, TheUnitTypeChoosesTheCaptionInEachSystem) {
    struct TCaptionCase {
        bool Imperial;
        TUnitType UnitType;
        const char* Caption;
    };
    const TCaptionCase cases[] = {
        {false, TUnitType::utLinear, "mm"}, {false, TUnitType::utArea, "m2"},
        {false, TUnitType::utWeight, "kg"}, {true, TUnitType::utLinear, "\""},
        {true, TUnitType::utArea, "sqft"},  {true, TUnitType::utWeight, "lb"},
    };
    for (const TCaptionCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        SetSystem(c.Imperial, false);
        TZRValueEdit edit;
        edit.SetUnitType(c.UnitType);
        EXPECT_EQ(edit.UnitType(), c.UnitType);
        // The unit type must reach the value inside the edit as well, since its conversions and
        // rounding depend on it.
        EXPECT_EQ(edit.Value().UnitType(), c.UnitType);
        EXPECT_EQ(UnitCaption(edit).toStdString(), c.Caption);
    }
}

// No script is set, so a dialog opened by mistake would be reported by ShowModalOver as well as by
// the empty list.
TEST_F(ZRValueEdit, OutsideDualModeTheUnitButtonOpensNothing) {
    for (const bool imperial : {false, true}) {
        SCOPED_TRACE(imperial);
        SetSystem(imperial, false);
        TZRValueEdit edit;
        edit.SetValue(10.0, 254.0);
        edit.show();
        QTest::mouseClick(edit.Buttons(0).Button(), Qt::LeftButton);
        EXPECT_TRUE(Asked->ModalForms.empty());
        EXPECT_EQ(edit.Value().ValueImperial(), 10.0);
        EXPECT_EQ(edit.Value().ValueMetric(), 254.0);
    }
}

// The dialog has no parent and learns the window it belongs over through the owner passed to
// ShowModalOver, so the two are checked separately.
TEST_F(ZRValueEdit, InDualModeTheUnitButtonOpensTheDialogOverTheEditsOwnValue) {
    SetSystem(false, true);
    QWidget page;
    // The page owns the edit as its Qt parent and deletes it, which is why the edit is made with
    // new.
    auto* edit = new TZRValueEdit(&page);
    edit->SetValue(10.0, 254.0);
    page.show();
    Asked->Drive = [&](TfrmZRValueEdit& ADialog) {
        EXPECT_EQ(ADialog.edtValueImperial->text(), QStringLiteral("10"));
        EXPECT_EQ(ADialog.edtValueMetric->text(), QStringLiteral("254"));
        EXPECT_EQ(ADialog.parent(), nullptr) << "made without owner";
        return static_cast<int>(mrCancel);
    };
    QTest::mouseClick(edit->Buttons(0).Button(), Qt::LeftButton);
    ASSERT_EQ(Asked->ModalForms.size(), 1u);
    EXPECT_EQ(Asked->Owners.front(), &page);
}

// The metric number stays 330 as typed in the dialog, although 12 3/4 inches would convert to 324:
// OK takes both texts as they are and derives nothing. Two numbers change, but OnChange runs once.
TEST_F(ZRValueEdit, TheDialogsOkWritesBothValuesAndTheTextComesBackAsIfTyped) {
    SetSystem(true, true);
    TZRValueEdit edit;
    edit.SetValue(10.0, 254.0);
    int changes = 0;
    edit.OnChange = [&](QObject*) { ++changes; };
    Asked->Drive = [](TfrmZRValueEdit& ADialog) {
        ADialog.edtValueImperial->selectAll();
        QTest::keyClicks(ADialog.edtValueImperial, QStringLiteral("12 3/4"));
        ADialog.edtValueMetric->selectAll();
        QTest::keyClicks(ADialog.edtValueMetric, QStringLiteral("330"));
        ADialog.btnOk->click();
        return ADialog.result();
    };
    // Calling the click handler directly spares showing the edit, which a mouse click on its
    // button would need.
    edit.ButtonClick();
    EXPECT_EQ(edit.Value().ValueImperial(), 12.75);
    EXPECT_EQ(edit.Value().ValueMetric(), 330.0);
    EXPECT_EQ(edit.text(), QStringLiteral("12 3/4"));
    EXPECT_EQ(changes, 1);
}

// The edit shows inches, and they are the same as before, so no change of text can set off the
// event. The edit has to raise it itself, and only once, or the page would miss the new
// millimetres.
TEST_F(ZRValueEdit, AnOkThatChangesOnlyTheOtherSystemStillRunsTheChangeEvent) {
    SetSystem(true, true);
    TZRValueEdit edit;
    edit.SetValue(10.0, 254.0);
    int changes = 0;
    edit.OnChange = [&](QObject*) { ++changes; };
    Asked->Drive = [](TfrmZRValueEdit& ADialog) {
        ADialog.edtValueMetric->selectAll();
        QTest::keyClicks(ADialog.edtValueMetric, QStringLiteral("260"));
        ADialog.btnOk->click();
        return ADialog.result();
    };
    edit.ButtonClick();
    EXPECT_EQ(edit.text(), QStringLiteral("10"));
    EXPECT_EQ(edit.Value().ValueMetric(), 260.0);
    EXPECT_EQ(changes, 1) << "the page hears of the change although the text stayed";
}

// Typing in the dialog stays in the dialog's own edits until OK. Cancel must therefore leave both
// numbers, the text and the event count untouched.
TEST_F(ZRValueEdit, ACancelledDialogChangesNothing) {
    SetSystem(false, true);
    TZRValueEdit edit;
    edit.SetValue(10.0, 254.0);
    int changes = 0;
    edit.OnChange = [&](QObject*) { ++changes; };
    Asked->Drive = [](TfrmZRValueEdit& ADialog) {
        ADialog.edtValueMetric->selectAll();
        QTest::keyClicks(ADialog.edtValueMetric, QStringLiteral("999"));
        ADialog.btnCancel->click();
        return ADialog.result();
    };
    edit.ButtonClick();
    EXPECT_EQ(edit.Value().ValueMetric(), 254.0);
    EXPECT_EQ(edit.Value().ValueImperial(), 10.0);
    EXPECT_EQ(edit.text(), QStringLiteral("254"));
    EXPECT_EQ(changes, 0);
}

TEST_F(ZRValueEdit, EnterIsSwallowedAndMovesTheFocusOnAsTabWould) {
    QDialog page;
    auto* layout = new QVBoxLayout(&page);
    auto* edit = new TZRValueEdit(&page);
    auto* next = new QLineEdit(&page);
    auto* button = new QPushButton(QStringLiteral("Go"), &page);
    // A QDialog gives an Enter that no child has handled to its default button, so a press counted
    // here would mean the key got past the edit.
    button->setDefault(true);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    layout->addWidget(edit);
    layout->addWidget(next);
    layout->addWidget(button);
    int returns = 0;
    // QLineEdit sends this signal when it handles Enter itself, so a count of 0 shows that the key
    // never reached the base class.
    QObject::connect(edit, &QLineEdit::returnPressed, [&] { ++returns; });
    page.show();
    edit->setFocus();
    // focusWidget() names the page's focus child even when the window is not the active one, so
    // the test does not depend on window activation.
    ASSERT_EQ(page.focusWidget(), edit);

    TypeOver(*edit, QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(page.focusWidget(), next);
    EXPECT_EQ(returns, 0) << "the key is swallowed";
    EXPECT_EQ(edit->text(), QStringLiteral("12"));

    edit->setFocus();
    // The keypad key has a code of its own, Key_Enter instead of Key_Return, so both must be
    // handled.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(page.focusWidget(), next);
    EXPECT_EQ(pressed, 0);
}

TEST_F(ZRValueEdit, TheValidationIsAlwaysTheMasksAndTheWalkCallsRaiseNothing) {
    SetSystem(true, true);
    TZRValueEdit edit;
    TypeOver(edit, QStringLiteral("12 3/"));
    // Validate says yes even though "12 3/" is unfinished: the mask has already limited what can
    // be typed, and nothing more is checked here.
    EXPECT_TRUE(edit.Validate());
    EXPECT_NO_THROW(edit.ReloadDefaultUnits());
    EXPECT_NO_THROW(edit.ResetOtherDualModeValue());
    // The unfinished text is lost in the reload, because the stored number is 12.
    EXPECT_EQ(edit.text(), QStringLiteral("12")) << "the reload rewrites the text from the value";
}

TEST(ZRValueEditMasks, TheMaskTableHasEachSystemsMaskAndNothingOutsideIt) {
    EXPECT_EQ(UnitEditMask(cMeasuringSystemMetric, TUnitType::utLinear), R"(\d+)");
    // \x2e is the decimal point. The point and the digits after it are both optional, so "12",
    // "12." and "12.5" all match, while ".5" does not, as a digit must come first.
    EXPECT_EQ(UnitEditMask(cMeasuringSystemMetric, TUnitType::utArea), R"(\d+(\x2e(\d+)?)?)");
    EXPECT_EQ(UnitEditMask(cMeasuringSystemMetric, TUnitType::utWeight), R"(\d+(\x2e(\d+)?)?)");
    EXPECT_EQ(UnitEditMask(cMeasuringSystemImperial, TUnitType::utArea), R"(\d+(\x2e(\d+)?)?)");
    EXPECT_EQ(UnitEditMask(cMeasuringSystemImperial, TUnitType::utWeight), R"(\d+(\x2e(\d+)?)?)");
    for (const int system : {cMeasuringSystemMetric, cMeasuringSystemImperial})
        for (const TUnitType unitType : {TUnitType::utLinear, TUnitType::utArea, TUnitType::utWeight})
            EXPECT_TRUE(QRegularExpression(QString::fromStdString(UnitEditMask(system, unitType))).isValid());
    // An unknown system or unit type gives an empty mask instead of an exception or a read past
    // the table.
    EXPECT_EQ(UnitEditMask(0, TUnitType::utLinear), "");
    EXPECT_EQ(UnitEditMask(3, TUnitType::utArea), "");
    EXPECT_EQ(UnitEditMask(cMeasuringSystemMetric, static_cast<TUnitType>(3)), "");
}

// Runs on a plain QLineEdit, so the mask is judged alone, without the parsing and rounding of
// TZRValueEdit.
TEST(ZRValueEditMasks, TheImperialLengthMaskTakesWholeTextsAsThePartsListThem) {
    QLineEdit edit;
    SetUnitEditMask(edit, UnitEditMask(cMeasuringSystemImperial, TUnitType::utLinear));
    const QValidator* validator = edit.validator();
    ASSERT_NE(validator, nullptr);
    // validate() takes both arguments by reference and may change them, so every call gets its own
    // copies.
    const auto state = [&](const char* AText) {
        QString text = QString::fromLatin1(AText);
        int position = 0;
        return validator->validate(text, position);
    };
    // An empty text counts as complete, and so does a whole number with its separator already
    // typed.
    for (const char* acceptable :
         {"", "12", "12 ", "12-", "12 1/2", "12-15/16", "12.0625", "12.9375", "3/4", ".5"}) {
        SCOPED_TRACE(acceptable);
        EXPECT_EQ(state(acceptable), QValidator::Acceptable);
    }
    // These may be typed but are not finished: "12.06" can still become 12.0625, and "12 1" still
    // needs its slash and denominator.
    for (const char* intermediate : {"12 3/", "12 1", "12.", "12.06", "12.12", "1/", "."}) {
        SCOPED_TRACE(intermediate);
        EXPECT_EQ(state(intermediate), QValidator::Intermediate);
    }
    // No key may lead here. "12.13" starts no sixteenth, "12 2/4" is not in lowest terms, and
    // nothing may follow a finished fraction, not even a blank.
    for (const char* invalid :
         {"12 3/5", "12 2/4", "12.13", "12 .5", "1/2 3", "a", "12  1/2", "3/4.5", "12 1/2 "}) {
        SCOPED_TRACE(invalid);
        EXPECT_EQ(state(invalid), QValidator::Invalid);
    }
}

// The sign may stand only at the very front. In "-12-15/16" the first minus is the sign and the
// second joins the inches to the fraction, while "12 -1/2" has two separators in a row and is
// refused.
TEST(ZRValueEditMasks, TheSignedLengthMaskTakesAMinusOnlyBeforeEachKindOfLength) {
    EXPECT_EQ(SignedLinearEditMask(cMeasuringSystemMetric), R"(-?\d+)");
    EXPECT_EQ(SignedLinearEditMask(0), "");
    struct TCase {
        int System;
        const char* Text;
        QValidator::State State;
    };
    const TCase cases[] = {
        {cMeasuringSystemMetric, "-12", QValidator::Acceptable},
        {cMeasuringSystemMetric, "12", QValidator::Acceptable},
        {cMeasuringSystemMetric, "-", QValidator::Intermediate},
        {cMeasuringSystemMetric, "--1", QValidator::Invalid},
        {cMeasuringSystemMetric, "1-", QValidator::Invalid},
        {cMeasuringSystemImperial, "-12 1/2", QValidator::Acceptable},
        {cMeasuringSystemImperial, "-12-15/16", QValidator::Acceptable},
        {cMeasuringSystemImperial, "-12.0625", QValidator::Acceptable},
        {cMeasuringSystemImperial, "-3/4", QValidator::Acceptable},
        {cMeasuringSystemImperial, "-.5", QValidator::Acceptable},
        {cMeasuringSystemImperial, "12 1/2", QValidator::Acceptable},
        {cMeasuringSystemImperial, "-", QValidator::Intermediate},
        {cMeasuringSystemImperial, "-12 3/", QValidator::Intermediate},
        {cMeasuringSystemImperial, "12 -1/2", QValidator::Invalid},
        {cMeasuringSystemImperial, "--12", QValidator::Invalid},
        {cMeasuringSystemImperial, "-12 3/5", QValidator::Invalid},
        {cMeasuringSystemImperial, "12.-5", QValidator::Invalid},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        QLineEdit edit;
        SetUnitEditMask(edit, SignedLinearEditMask(c.System));
        QString text = QString::fromLatin1(c.Text);
        int position = 0;
        EXPECT_EQ(edit.validator()->validate(text, position), c.State);
    }
}

// QLineEdit does not delete a validator when another is set, so SetUnitEditMask has to do it or
// each change of mask would leave one behind.
TEST(ZRValueEditMasks, ANewMaskReplacesTheEditsOwnValidator) {
    QLineEdit edit;
    SetUnitEditMask(edit, R"(\d+)");
    // QPointer turns null when its object is destroyed. No events run before the check, so the old
    // validator must be gone by the time the second call returns.
    QPointer<QValidator> first = const_cast<QValidator*>(edit.validator());
    SetUnitEditMask(edit, R"(\d+(\x2e(\d+)?)?)");
    EXPECT_TRUE(first.isNull()) << "the replaced validator is freed";
    // Under the first mask the point would be refused and the text would be 15.
    QTest::keyClicks(&edit, QStringLiteral("1.5"));
    EXPECT_EQ(edit.text(), QStringLiteral("1.5"));
}

// The edit remembers the system its mask was loaded for and reads its text by that, not by the
// program's current system. Otherwise 12 typed as inches would be stored as 12 mm.
TEST_F(ZRValueEdit, TextIsReadInTheSystemTheMaskWasLoadedForUntilTheNextReload) {
    SetSystem(true, true);
    TZRValueEdit edit;
    edit.SetValue(1.0, 100.0);
    ASSERT_EQ(edit.LoadedMeasuringSystem(), cMeasuringSystemImperial);
    // The program switches to metric while the edit still shows inches.
    DefaultMeasuringSystem().SetMetric(true);
    TypeOver(edit, QStringLiteral("12"));
    EXPECT_EQ(edit.Value().ValueImperial(), 12.0) << "typed under the inch mask: inches";
    EXPECT_EQ(edit.Value().ValueMetric(), 100.0) << "the millimetres are not overwritten";

    edit.ReloadDefaultUnits();
    EXPECT_EQ(edit.LoadedMeasuringSystem(), cMeasuringSystemMetric);
    // The reload shows the stored millimetres, not a conversion of the 12 inches typed just
    // before.
    EXPECT_EQ(edit.text(), QStringLiteral("100"));
    TypeOver(edit, QStringLiteral("250"));
    EXPECT_EQ(edit.Value().ValueMetric(), 250.0);
    EXPECT_EQ(edit.Value().ValueImperial(), 12.0);
}

// The minus covers inches and fraction together: "-1 1/2" is -1.5, not -1 plus one half. Writing
// goes the other way with one fixed form, so "-1-1/2" comes back with a blank and "-.5" as "-1/2".
TEST_F(ZRValueEdit, UnderASignedMaskAMinusNegatesTheWholeLengthBothWays) {
    struct TSignedCase {
        bool Imperial;
        const char* Typed;
        double Value;
        const char* Shown; // the text SetValue writes for Value
    };
    const TSignedCase cases[] = {
        {true, "-1 1/2", -1.5, "-1 1/2"}, {true, "-1-1/2", -1.5, "-1 1/2"}, {true, "-3/4", -0.75, "-3/4"},
        {true, "-.5", -0.5, "-1/2"},      {true, "-12", -12, "-12"},        {false, "-5", -5, "-5"},
        {false, "-120", -120, "-120"},
    };
    for (const TSignedCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        SetSystem(c.Imperial, true);
        TZRValueEdit edit;
        // The edit loads its unsigned mask when it is made, so the signed one must be set
        // afterwards to replace it.
        SetUnitEditMask(edit, SignedLinearEditMask(c.Imperial ? cMeasuringSystemImperial : cMeasuringSystemMetric));
        TypeOver(edit, QString::fromLatin1(c.Typed));
        ASSERT_EQ(edit.text(), QString::fromLatin1(c.Typed)) << "the signed mask takes it";
        EXPECT_EQ(edit.GetValue(), c.Value);
        // Setting the same number by code rewrites the text, whatever form it was typed in.
        edit.SetValue(c.Value);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.Shown));
    }
}
