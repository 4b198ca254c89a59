// The "Edit Imperial & Metric" dialog: its captions by unit type, the texts it shows, the buttons
// that derive one system's text from the other's (a failure only beeps), and OK, which reads both
// texts before it writes either value.
#include "forms/framework/ufrmZRValueEdit.h"

#include "core/MeasuringSystemTest.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"
#include "platform_qt/ScriptedDialogs.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vardell;

namespace {

// Each test builds a real TfrmZRValueEdit over a TZRValue of its own and drives it with QTest keys
// and clicks. It then reads the outcome from the edits' texts, from result(), from the value, and
// from the beeps and messages that the scripted dialogs in Asked have recorded. Showing the dialog
// writes the value's numbers into the edits, so a test that needs its own input puts it there
// after show(). The dialogs are shown without a nested event loop, which lets the test go on and
// look at them after OK, Cancel, Return or Escape.
class ZRValueDialog : public TMeasuringSystemTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the scripted dialogs and the two
        // switches below are put in place only while it stands.
        TMeasuringSystemTest::SetUp();
        Asked = std::make_shared<TScriptedDialogs>();
        // The fixture keeps its own reference to the installed object, because the tests queue
        // answers on it and read its counters and messages.
        SetDialogs(Asked);
        // With both systems in use the program is in dual mode, where a measurement carries two
        // numbers that are edited side by side.
        DefaultMeasuringSystem().SetUseImperial(true);
        DefaultMeasuringSystem().SetUseMetric(true);
    }
    void TearDown() override {
        SetDialogs(nullptr);
        TMeasuringSystemTest::TearDown();
    }

    // Selecting everything lets the first key replace the old text. Each key passes through the
    // edit's mask, unlike with setText, so a refused key simply goes missing. With empty AKeys
    // nothing is typed and the old text stays.
    static void TypeOver(QLineEdit* AEdit, const QString& AKeys) {
        AEdit->selectAll();
        QTest::keyClicks(AEdit, AKeys);
    }

    // The error box's text of message AIndex, or "" when there is none.
    std::string Message(size_t AIndex) const {
        return AIndex < Asked->Messages.size() ? Asked->Messages[AIndex].Text : std::string();
    }

    std::shared_ptr<TScriptedDialogs> Asked;
};

// A text the metric edit accepts but that is no finite number.
QString TooLargeForANumber() {
    // 400 nines make a number near 10^400, beyond the largest double of about 1.8 * 10^308, while
    // every character is a digit and so passes the metric mask.
    return QString(400, QLatin1Char('9'));
}

} // namespace

// The dialog is never shown here, so the captions and the link from each caption to its edit must
// be in place as soon as the constructor returns.
TEST_F(ZRValueDialog, TheCaptionsNameTheSystemAndTheUnitOfTheValuesUnitType) {
    struct TCaptionCase {
        TUnitType UnitType;
        const char* Imperial;
        const char* Metric;
    };
    const TCaptionCase cases[] = {
        {TUnitType::utLinear, "Imperial (inches)", "Metric (mm)"},
        {TUnitType::utArea, "Imperial (sqft)", "Metric (m2)"},
        {TUnitType::utWeight, "Imperial (lbs)", "Metric (kgs)"},
    };
    for (const TCaptionCase& c : cases) {
        SCOPED_TRACE(c.Imperial);
        TZRValue value(c.UnitType);
        TfrmZRValueEdit dialog(nullptr, &value);
        EXPECT_EQ(dialog.lciImperial->Caption().toStdString(), c.Imperial);
        EXPECT_EQ(dialog.lciMetric->Caption().toStdString(), c.Metric);
        EXPECT_EQ(dialog.lciImperial->Control(), dialog.edtValueImperial);
        EXPECT_EQ(dialog.lciMetric->Control(), dialog.edtValueMetric);
    }
}

TEST_F(ZRValueDialog, TheWindowHasItsTitleAndOkIsTheDefaultButton) {
    TZRValue value;
    TfrmZRValueEdit dialog(nullptr, &value);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Imperial & Metric"));
    EXPECT_EQ(dialog.btnOk->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.btnOk->isDefault());
    EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("Cancel"));
    // The button must also carry its member name as its Qt object name, or a lookup by name would
    // not find it.
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("btnOk")), dialog.btnOk);
    EXPECT_EQ(dialog.edtValueImperial->Buttons(0).Button()->toolTip(),
              QStringLiteral("Calculate default value"));
    EXPECT_EQ(dialog.edtValueMetric->Buttons(0).Button()->toolTip(),
              QStringLiteral("Calculate default value"));
    // The title bar has no close button.
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(ZRValueDialog, ShowingWritesEachSystemsValueAsItsText) {
    // TZRValue takes the imperial number before the metric one, while the case tables further down
    // list the metric text first. Here 12.75 inches must appear as a fraction.
    TZRValue length(TUnitType::utLinear, 12.75, 324);
    TfrmZRValueEdit lengthDialog(nullptr, &length);
    lengthDialog.show();
    EXPECT_EQ(lengthDialog.edtValueImperial->text(), QStringLiteral("12 3/4"));
    EXPECT_EQ(lengthDialog.edtValueMetric->text(), QStringLiteral("324"));

    // Areas are shown as decimals, not fractions, and a whole number such as 1.0 appears without a
    // decimal point.
    TZRValue area(TUnitType::utArea, 10.764, 1.0);
    TfrmZRValueEdit areaDialog(nullptr, &area);
    areaDialog.show();
    EXPECT_EQ(areaDialog.edtValueImperial->text(), QStringLiteral("10.764"));
    EXPECT_EQ(areaDialog.edtValueMetric->text(), QStringLiteral("1"));
}

TEST_F(ZRValueDialog, EachEditTakesItsOwnSystemsMask) {
    TZRValue value;
    TfrmZRValueEdit dialog(nullptr, &value);
    dialog.show();
    // Only the point is refused by the whole-number mask; the digits around it still go in, so
    // 12.5 ends up as 125.
    TypeOver(dialog.edtValueMetric, QStringLiteral("12.5"));
    EXPECT_EQ(dialog.edtValueMetric->text(), QStringLiteral("125"));
    // No half, quarter, eighth or sixteenth has a denominator that starts with 5, so the last key
    // is dropped and the unfinished fraction stays.
    TypeOver(dialog.edtValueImperial, QStringLiteral("12 3/5"));
    EXPECT_EQ(dialog.edtValueImperial->text(), QStringLiteral("12 3/"));

    TZRValue weight(TUnitType::utWeight);
    TfrmZRValueEdit weightDialog(nullptr, &weight);
    weightDialog.show();
    TypeOver(weightDialog.edtValueMetric, QStringLiteral("12.5"));
    EXPECT_EQ(weightDialog.edtValueMetric->text(), QStringLiteral("12.5"));
    // Imperial weights take decimals only: the blank and the slash are refused and the three
    // digits run together.
    TypeOver(weightDialog.edtValueImperial, QStringLiteral("1 1/2"));
    EXPECT_EQ(weightDialog.edtValueImperial->text(), QStringLiteral("112"));
}

// One click on a calculate button. Both texts are given: one is the source, the other is the
// target's old text, which must be replaced on success and kept on failure.
struct TDeriveCase {
    TUnitType UnitType;
    bool DeriveImperial; // the imperial edit's button, else the metric edit's
    const char* Metric;
    const char* Imperial;
    const char* Derived; // the text written, or nullptr when the button only beeps
};

// Lengths are rounded after conversion: 12 3/4 inches are 323.85 mm and give 324, and 324 mm are
// about 12.756 inches, which gives 12 3/4 again. An empty source counts as 0, while an unfinished
// fraction or a number too large for a double makes the button beep.
TEST_F(ZRValueDialog, TheCalculateButtonsDeriveOneTextFromTheOtherAndOnlyBeepOnFailure) {
    // The rows keep bare pointers, so this string must live as long as the table that points into
    // it.
    const std::string tooLarge = TooLargeForANumber().toStdString();
    const TDeriveCase cases[] = {
        {TUnitType::utLinear, true, "254", "3", "10"},
        {TUnitType::utLinear, true, "324", "", "12 3/4"},
        {TUnitType::utLinear, true, "", "5", "0"},
        {TUnitType::utLinear, false, "1", "10", "254"},
        {TUnitType::utLinear, false, "1", "12 3/4", "324"},
        {TUnitType::utLinear, false, "1", "12-1/4", "311"},
        {TUnitType::utArea, true, "1", "", "10.764"},
        {TUnitType::utArea, false, "", "10", "0.929"},
        {TUnitType::utWeight, false, "", "10", "5"},
        {TUnitType::utLinear, false, "77", "12 3/", nullptr},
        {TUnitType::utLinear, false, "77", "1/", nullptr},
        {TUnitType::utLinear, true, tooLarge.c_str(), "7", nullptr},
    };
    for (const TDeriveCase& c : cases) {
        SCOPED_TRACE(std::string(c.DeriveImperial ? "to imperial from " : "to metric from ") +
                     (c.DeriveImperial ? c.Metric : c.Imperial));
        TZRValue value(c.UnitType, 1, 1);
        TfrmZRValueEdit dialog(nullptr, &value);
        dialog.show();
        // setText goes round the mask and replaces what show() has just written, so both edits
        // hold exactly the texts of the row.
        dialog.edtValueMetric->setText(QString::fromLatin1(c.Metric));
        dialog.edtValueImperial->setText(QString::fromLatin1(c.Imperial));
        // The counter runs on through all cases, so each case compares it with its own starting
        // point.
        const int beeps = Asked->Beeps;
        // The button sits in the edit that it fills, not in the one it reads.
        TButtonEdit* target = c.DeriveImperial ? dialog.edtValueImperial : dialog.edtValueMetric;
        QTest::mouseClick(target->Buttons(0).Button(), Qt::LeftButton);
        if (c.Derived != nullptr) {
            EXPECT_EQ(target->text().toStdString(), c.Derived);
            EXPECT_EQ(Asked->Beeps, beeps);
        } else {
            EXPECT_EQ(target->text().toStdString(), c.DeriveImperial ? c.Imperial : c.Metric)
                << "nothing changes";
            EXPECT_EQ(Asked->Beeps, beeps + 1);
        }
        EXPECT_TRUE(Asked->Messages.empty()) << "a failure shows no message";
        EXPECT_EQ(value.ValueImperial(), 1.0) << "deriving writes no value";
        EXPECT_EQ(value.ValueMetric(), 1.0);
    }
}

// The rows include texts that are complete though they look unfinished: "12 " reads as 12, "10."
// as 10 and an empty text as 0.
TEST_F(ZRValueDialog, OkWritesBothValuesThroughTheirRoundingAndEndsWithOk) {
    struct TOkCase {
        TUnitType UnitType;
        const char* Metric;
        const char* Imperial;
        double StoredMetric;
        double StoredImperial;
    };
    const TOkCase cases[] = {
        {TUnitType::utLinear, "254", "10 1/2", 254, 10.5},
        {TUnitType::utLinear, "330", "12-3/4", 330, 12.75},
        {TUnitType::utLinear, "330", "12.75", 330, 12.75},
        {TUnitType::utLinear, "", "", 0, 0},
        {TUnitType::utLinear, "12", "12 ", 12, 12},
        {TUnitType::utArea, "1.25", "13.4553", 1.25, 13.4553},
        {TUnitType::utWeight, "10.", "0.5", 10, 0.5},
    };
    for (const TOkCase& c : cases) {
        SCOPED_TRACE(std::string(c.Metric) + " / " + c.Imperial);
        // No row expects a 7, so a value that OK failed to write would show up.
        TZRValue value(c.UnitType, 7, 7);
        TfrmZRValueEdit dialog(nullptr, &value);
        dialog.show();
        TypeOver(dialog.edtValueMetric, QString::fromLatin1(c.Metric));
        TypeOver(dialog.edtValueImperial, QString::fromLatin1(c.Imperial));
        // Typing no keys would leave the 7 written by show(), so an empty text has to be made by
        // clearing the edit.
        if (c.Metric[0] == '\0')
            dialog.edtValueMetric->clear();
        if (c.Imperial[0] == '\0')
            dialog.edtValueImperial->clear();
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), static_cast<int>(mrOk));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(value.ValueMetric(), c.StoredMetric);
        EXPECT_EQ(value.ValueImperial(), c.StoredImperial);
        EXPECT_TRUE(Asked->Messages.empty());
    }
}

// The first row matters most for the order of work: its metric text is good, yet 330 must not be
// stored, because the imperial text cannot be read. In the last row both are bad and only the
// metric message appears, so reading stops at the first failure.
TEST_F(ZRValueDialog, AFailedOkChangesNeitherValueAndKeepsTheDialogOpen) {
    struct TFailCase {
        const char* Name;
        QString Metric;
        QString Imperial;
        const char* Message;
    };
    const TFailCase cases[] = {
        {"imperial fails", QStringLiteral("330"), QStringLiteral("12 3/"),
         "Please enter a value in 1/16 of an inch"},
        {"metric fails", TooLargeForANumber(), QStringLiteral("12"), "Please enter a value in whole MM"},
        {"both fail: metric first", TooLargeForANumber(), QStringLiteral("1/"),
         "Please enter a value in whole MM"},
    };
    for (const TFailCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The scripted dialogs are shared by all rows, and each row expects exactly one message.
        Asked->Messages.clear();
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        TZRValue value(TUnitType::utLinear, 10, 254);
        TfrmZRValueEdit dialog(nullptr, &value);
        dialog.show();
        TypeOver(dialog.edtValueMetric, c.Metric);
        TypeOver(dialog.edtValueImperial, c.Imperial);
        // Had the mask dropped a key, OK would be judging some other input than the row names.
        ASSERT_EQ(dialog.edtValueMetric->text(), c.Metric);
        ASSERT_EQ(dialog.edtValueImperial->text(), c.Imperial);

        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        ASSERT_EQ(Asked->Messages.size(), 1u) << "one error box";
        EXPECT_NE(Message(0).find(c.Message), std::string::npos) << Message(0);
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        // The result is still 0 because the failed OK has not ended the dialog.
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(value.ValueMetric(), 254.0);
        EXPECT_EQ(value.ValueImperial(), 10.0);
        EXPECT_EQ(dialog.edtValueImperial->text(), c.Imperial) << "the input stays";

        // The later Cancel finds the value as it was.
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_NE(dialog.result(), static_cast<int>(mrOk));
        EXPECT_EQ(value.ValueMetric(), 254.0);
        EXPECT_EQ(value.ValueImperial(), 10.0);
    }
}

TEST_F(ZRValueDialog, ACorrectedOkAfterAFailureWritesBoth) {
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    TZRValue value(TUnitType::utLinear, 10, 254);
    TfrmZRValueEdit dialog(nullptr, &value);
    dialog.show();
    TypeOver(dialog.edtValueMetric, QStringLiteral("330"));
    TypeOver(dialog.edtValueImperial, QStringLiteral("13 1/"));
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    // The key is added at the end of the text, so "13 1/" becomes "13 1/8", which is 13.125. Had
    // the failed OK left the text selected, the 8 would have replaced it.
    QTest::keyClicks(dialog.edtValueImperial, QStringLiteral("8"));
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(dialog.result(), static_cast<int>(mrOk));
    EXPECT_EQ(value.ValueMetric(), 330.0);
    EXPECT_EQ(value.ValueImperial(), 13.125);
}

// Both dialogs work on the same value, so the second also starts from 254 and 10, which Escape
// must have left alone.
TEST_F(ZRValueDialog, EnterInAnEditPressesOkAndEscapeCancelsWithoutWriting) {
    TZRValue value(TUnitType::utLinear, 10, 254);
    {
        TfrmZRValueEdit dialog(nullptr, &value);
        dialog.show();
        TypeOver(dialog.edtValueMetric, QStringLiteral("300"));
        QTest::keyClick(dialog.edtValueMetric, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(value.ValueMetric(), 254.0);
    }
    {
        TfrmZRValueEdit dialog(nullptr, &value);
        dialog.show();
        TypeOver(dialog.edtValueMetric, QStringLiteral("300"));
        QTest::keyClick(dialog.edtValueMetric, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), static_cast<int>(mrOk));
        EXPECT_EQ(value.ValueMetric(), 300.0);
        // OK writes both texts; the untouched imperial one reads back as the number it was written
        // from.
        EXPECT_EQ(value.ValueImperial(), 10.0);
    }
}
