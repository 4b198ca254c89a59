// The cutout pattern frames: one frame per cutout kind and per inset kind, each with its lettered
// measurement edits in order, bound to the properties they name both ways, and its picture; the
// countersink angle check; the second hole cleared by the double-hole notch; the signed offset of
// the round notch only; and the measuring system switched under a loaded frame.
#include "business/CutoutShape.h"
#include "core/Exceptions.h"
#include "core/MeasuringSystemTest.h"
#include "forms/designer/ufrmCP.h"
#include "forms/designer/ufrmCutoutInsetBase.h"
#include "forms/framework/Layout.h"
#include "forms/framework/ZRValueEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vardell {

namespace {

using TPropertyOf = std::function<TZRValue&(TCutoutProperties&)>;
using TInsetValueOf = std::function<TZRValue&(TCutoutInsetBase&)>;

// The reference cast throws std::bad_cast when the properties are of another class, so a table row
// that names the wrong class for its kind fails instead of reading a wrong object.
template <class T>
T& As(TCutoutProperties& AProperties) {
    return dynamic_cast<T&>(AProperties);
}
// The same cast for the insets, which have a base class of their own.
template <class T>
T& AsInset(TCutoutInsetBase& AInset) {
    return dynamic_cast<T&>(AInset);
}

// One lettered measurement: its caption and the value it edits (none for the angle and the
// check box, which the countersink cases look at).
struct TItem {
    std::string Caption;
    // A function instead of a reference, because the table is built before any cutout exists. Each
    // call finds the value in the properties it is handed, so one row serves for setting the value
    // before the load and for reading it after the save.
    TPropertyOf Value;
};

// Getter is pasted behind the dot with its parentheses, so the lambda returns a reference to the
// stored value itself and a test can assign through it. The lambda captures nothing and depends
// only on the properties passed in.
#define M(Letter, Class, Getter)                                                                             \
    TItem {                                                                                                  \
        Letter, [](TCutoutProperties& P) -> TZRValue& { return As<Class>(P).Getter; }                        \
    }
// The null function marks an item that has no measurement behind it; the loops test for it before
// they call Value.
#define PLAIN(Caption)                                                                                       \
    TItem {                                                                                                  \
        Caption, nullptr                                                                                     \
    }

// This is the character Ø, the caption of the diameters, and not the letter D. The two can stand
// in one frame: the triple hole has "D" for an offset and this one for the diameter. Being a
// std::string, it can be joined to "1" or "2" for the countersunk holes.
const std::string D = "\u00d8";

// The position in Items carries meaning: it has to match the order of the frame's lettered items,
// and the test values are computed from it.
struct TKindCase {
    TCutoutType Kind;
    std::string FrameClass;
    std::vector<TItem> Items;
};

// Two tests walk this table, so a new kind with a frame needs a row here, with its captions in the
// order the frame shows them. The row of the double-hole notch has no entry for the second hole's
// offset inwards, since that frame has no edit for it; a separate test covers what happens to that
// value.
std::vector<TKindCase> KindCases() {
    return {
        {TCutoutType::ctHoleSingle, "TfrmCPHoleSingle",
         {M("A", TCPHoleSingle, StoredHoleOffsetInwards()), M(D, TCPHoleSingle, HoleDiameter())}},
        {TCutoutType::ctHoleDouble, "TfrmCPHoleDouble",
         {M("A", TCPHoleDouble, StoredHoleOffsetInwards()), M("B", TCPHoleDouble, Hole2OffsetInwards()),
          M("C", TCPHoleDouble, Hole2OffsetAlong()), M(D, TCPHoleDouble, HoleDiameter())}},
        {TCutoutType::ctHoleTriple, "TfrmCPHoleTriple",
         {M("A", TCPHoleTriple, StoredHoleOffsetInwards()), M("B", TCPHoleTriple, Hole2OffsetInwards()),
          M("C", TCPHoleTriple, Hole3OffsetInwards()), M("D", TCPHoleTriple, Hole2OffsetAlong()),
          M("E", TCPHoleTriple, Hole3OffsetAlong()), M(D, TCPHoleTriple, HoleDiameter())}},
        {TCutoutType::ctHoleQuadruple, "TfrmCPHoleQuadruple",
         {M("A", TCPHoleQuadruple, StoredHoleOffsetInwards()), M("B", TCPHoleQuadruple, Hole2OffsetInwards()),
          M("C", TCPHoleQuadruple, Hole2OffsetAlong()), M(D, TCPHoleQuadruple, HoleDiameter())}},
        {TCutoutType::ctHoleCountersunk, "TfrmCPHoleCounterSunk",
         {M("A", TCPHoleCounterSunk, StoredHoleOffsetInwards()), M(D + "1", TCPHoleCounterSunk, HoleDiameter()),
          M(D + "2", TCPHoleCounterSunk, HeadDiameter()), PLAIN("Angle"), PLAIN("")}},
        {TCutoutType::ctHoleDoubleCountersunk, "TfrmCPHoleDoubleCounterSunk",
         {M("A", TCPDoubleHoleCounterSunk, StoredHoleOffsetInwards()),
          M("B", TCPDoubleHoleCounterSunk, Hole2OffsetInwards()), M("C", TCPDoubleHoleCounterSunk, Hole2OffsetAlong()),
          M(D + "1", TCPDoubleHoleCounterSunk, HoleDiameter()), M(D + "2", TCPDoubleHoleCounterSunk, HeadDiameter()),
          PLAIN("Angle"), PLAIN("")}},
        {TCutoutType::ctMouseEars, "TfrmCPMouseEars",
         {M("A", TCPMouseEars, NotchInwards()), M("B", TCPMouseEars, HoleOffsetInwards()),
          M("C", TCPMouseEars, NotchAlong()), M("D", TCPMouseEars, HoleOffsetAlong()),
          M(D, TCPMouseEars, HoleDiameter())}},
        {TCutoutType::ctMouseEarsAlt, "TfrmCPMouseEarsAlt",
         {M("A", TCPMouseEarsAlt, NotchInwards()), M("B", TCPMouseEarsAlt, HoleOffsetInwards()),
          M("C", TCPMouseEarsAlt, NotchAlong()), M("D", TCPMouseEarsAlt, HoleOffsetAlong()),
          M("E", TCPMouseEarsAlt, Hole2OffsetInwards()), M(D, TCPMouseEarsAlt, HoleDiameter())}},
        {TCutoutType::ctRound, "TfrmCPNotchRound",
         {M("A", TCPNotchRound, HoleOffsetInwards()), M(D, TCPNotchRound, HoleDiameter())}},
        {TCutoutType::ctRectangle, "TfrmCPNotchRect",
         {M("A", TCPRectangle, NotchInwards()), M("B", TCPRectangle, NotchAlong())}},
        {TCutoutType::ctRoundedRectangle, "TfrmCPRoundedRectangle",
         {M("A", TCPRoundedRectangle, NotchInwards()), M("B", TCPRoundedRectangle, NotchAlong()),
          M("R", TCPRoundedRectangle, CornerRadius())}},
        {TCutoutType::ctRoundedRectangleSingleHole, "TfrmCPNotchRectRoundedSingleHole",
         {M("A", TCPNotchRectRoundedSingleHole, NotchInwards()), M("B", TCPNotchRectRoundedSingleHole, NotchAlong()),
          M("C", TCPNotchRectRoundedSingleHole, HoleOffsetInwards()),
          M("D", TCPNotchRectRoundedSingleHole, HoleOffsetAlong()),
          M("R", TCPNotchRectRoundedSingleHole, CornerRadius()), M(D, TCPNotchRectRoundedSingleHole, HoleDiameter())}},
        {TCutoutType::ctRoundedRectangleDoubleHole, "TfrmCPNotchRectRoundedDoubleHole",
         {M("A", TCPNotchRectRoundedDoubleHole, NotchInwards()), M("B", TCPNotchRectRoundedDoubleHole, NotchAlong()),
          M("C", TCPNotchRectRoundedDoubleHole, Hole1OffsetInwards()),
          M("D", TCPNotchRectRoundedDoubleHole, Hole1OffsetAlong()),
          M("E", TCPNotchRectRoundedDoubleHole, Hole2OffsetAlong()),
          M("R", TCPNotchRectRoundedDoubleHole, CornerRadius()), M(D, TCPNotchRectRoundedDoubleHole, HoleDiameter())}},
        {TCutoutType::ctNotchRectRoundedSingleKeyHole, "TfrmCPNotchRectRoundedSingleKeyHole",
         {M("A", TCPNotchRectRoundedSingleKeyHole, NotchInwards()),
          M("B", TCPNotchRectRoundedSingleKeyHole, NotchAlong()),
          M("C", TCPNotchRectRoundedSingleKeyHole, HoleOffsetInwards()),
          M("D", TCPNotchRectRoundedSingleKeyHole, HoleOffsetAlong()),
          M("E", TCPNotchRectRoundedSingleKeyHole, NotchKeyWidth()),
          M("R", TCPNotchRectRoundedSingleKeyHole, CornerRadius()),
          M(D, TCPNotchRectRoundedSingleKeyHole, HoleDiameter())}},
        {TCutoutType::ctUNotch, "TfrmCPUNotch",
         {M("A", TCPUNotch, StoredHoleOffsetInwards()), M("B", TCPUNotch, NotchAlong()),
          M(D, TCPUNotch, HoleDiameter())}},
        {TCutoutType::ctKeyHole, "TfrmCPKeyHole",
         {M("A", TCPKeyHole, NotchWidth()), M("B", TCPKeyHole, HoleOffsetInwards()), M(D, TCPKeyHole, HoleDiameter())}},
        {TCutoutType::ctDoubleKeyHole, "TfrmCPKeyHoleDouble",
         {M("A", TCPDoubleKeyHole, NotchWidth()), M("B", TCPDoubleKeyHole, HoleOffsetInwards()),
          M("C", TCPDoubleKeyHole, KeyHoleOffset()), M(D, TCPDoubleKeyHole, HoleDiameter())}},
    };
}

#undef M
#undef PLAIN

// Replaces the edit's text by typing AKeys over it, as the user does.
void TypeOver(QLineEdit& AEdit, const QString& AKeys) {
    AEdit.setFocus();
    AEdit.selectAll();
    // The explicit Delete matters when the keys are refused: typing "abc" into the angle then
    // leaves an empty edit, where the old number would otherwise remain.
    QTest::keyClick(&AEdit, Qt::Key_Delete);
    QTest::keyClicks(&AEdit, AKeys);
}

// An item whose caption is hidden counts as an empty string, which is how the countersink check
// box matches its PLAIN("") row. Hidden items are kept in the list, so positions still agree with
// the table.
std::vector<std::string> Captions(const TCutoutFrameItems& AFrame) {
    std::vector<std::string> captions;
    for (const TLayoutItem* item : AFrame.LetteredItems())
        captions.push_back(item->CaptionVisible() ? item->Caption().toStdString() : std::string());
    return captions;
}

// Tests that set no system rely on millimetres being shown at the start, as the expected texts
// such as "10" and "115" require.
class CutoutFrames : public TMeasuringSystemTest {
protected:
    // The frame of the cutout's kind, made as the hosts make it, shown and loaded.
    TFormPtr<TfrmCP> FrameOf(TCutoutBase& ACutout) {
        // The maker is picked by the cutout's current kind, and the frame works on the properties
        // object the cutout holds at that moment. Set the kind before calling this.
        const TCutoutPropertiesFrameMaker maker = CutoutPropertiesFrameMaker(ACutout.CutoutType());
        // A function that returns a value cannot use ASSERT, so a missing maker is recorded here
        // and an empty pointer returned. Callers have to check the frame before using it.
        EXPECT_TRUE(static_cast<bool>(maker));
        if (!maker)
            return {};
        TFormPtr<TfrmCP> frame = maker(nullptr, ACutout.Properties());
        frame->show();
        // Making the frame does not fill its edits; the stored values reach them only with this
        // call, so anything a test wants to see loaded must be assigned before FrameOf.
        frame->LoadData();
        return frame;
    }

    // The result is null for an item whose control is not a measurement edit, such as the angle or
    // the check box. Callers use that to skip such items.
    static TZRValueEdit* EditOf(const TLayoutItem* AItem) { return dynamic_cast<TZRValueEdit*>(AItem->Control()); }
};

} // namespace

TEST_F(CutoutFrames, EachKindHasItsFrameLettersInOrderBoundBothWaysAndItsPicture) {
    for (const TKindCase& c : KindCases()) {
        SCOPED_TRACE(c.FrameClass);
        TCutoutBase cutout;
        // Setting the kind creates the properties, so it comes before the values are assigned and
        // the frame is made.
        cutout.SetCutoutType(c.Kind);
        EXPECT_EQ(CutoutPropertiesFrameClassName(c.Kind), c.FrameClass);
        // Each measurement gets a value of its own before the load.
        for (size_t i = 0; i < c.Items.size(); ++i)
            if (c.Items[i].Value)
                c.Items[i].Value(*cutout.Properties()).Assign(static_cast<double>(i + 1), 10.0 * static_cast<double>(i + 1));
        TFormPtr<TfrmCP> frame = FrameOf(cutout);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->ClassName(), c.FrameClass);

        std::vector<std::string> expected;
        for (const TItem& item : c.Items)
            expected.push_back(item.Caption);
        EXPECT_EQ(Captions(*frame), expected);
        EXPECT_FALSE(frame->imgCutout->pixmap().isNull()) << "the picture of " << cutout.Properties()->ClassName();

        const std::vector<TLayoutItem*>& items = frame->LetteredItems();
        // The loop below uses one index for both lists, so a difference in length has to end the
        // test here.
        ASSERT_EQ(items.size(), c.Items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            if (!c.Items[i].Value)
                continue;
            TZRValueEdit* edit = EditOf(items[i]);
            ASSERT_NE(edit, nullptr) << c.Items[i].Caption;
            // Each position has its own numbers, so two swapped bindings cannot pass. The third
            // item is loaded with 3 inches and 30 mm and has to show "30"; it is then typed over
            // with "21".
            EXPECT_EQ(edit->text(), QString::number(10 * (i + 1))) << c.Items[i].Caption << " loaded";
            TypeOver(*edit, QString::number(7 * (i + 1)));
        }
        // The angle has no value in the table, so it is reached by object name. It is filled in
        // because these two frames refuse to save with a blank angle.
        if (c.Kind == TCutoutType::ctHoleCountersunk || c.Kind == TCutoutType::ctHoleDoubleCountersunk)
            TypeOver(*frame->findChild<QLineEdit*>(QStringLiteral("edtCountersinkAngle")), QStringLiteral("90"));
        // One save after all edits are typed, so that an edit writing into another's value would
        // also show up.
        frame->SaveData();
        for (size_t i = 0; i < c.Items.size(); ++i) {
            if (!c.Items[i].Value)
                continue;
            const TZRValue& stored = c.Items[i].Value(*cutout.Properties());
            EXPECT_EQ(stored.ValueMetric(), 7.0 * static_cast<double>(i + 1)) << c.Items[i].Caption << " saved";
            // Typing millimetres changes the metric side alone. The third item ends with 21 mm and
            // still 3 inches, a pair that no conversion would give.
            EXPECT_EQ(stored.ValueImperial(), static_cast<double>(i + 1)) << c.Items[i].Caption << " keeps its inches";
        }
    }
}

TEST_F(CutoutFrames, TheNoneAndLegacyKindsHaveNoFrame) {
    // 0 is "None" and 11 to 17 are the kinds the editor does not offer, leaving out 13, which it
    // does. 24 and -1 lie outside the offered range and check that an unknown number gives an
    // empty maker and an empty name instead of some default frame.
    for (int kind : {0, 11, 12, 14, 15, 16, 17, 24, -1}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(static_cast<bool>(CutoutPropertiesFrameMaker(static_cast<TCutoutType>(kind))));
        EXPECT_EQ(CutoutPropertiesFrameClassName(static_cast<TCutoutType>(kind)), "");
    }
}

TEST_F(CutoutFrames, EachInsetKindHasItsFrameLettersAndPicture) {
    // The insets get a table of their own because their getters take the inset base class, not the
    // cutout properties. There is no null value here: every inset item is a measurement.
    struct TInsetCase {
        TCutoutInsetType Kind;
        std::string FrameClass;
        std::vector<std::pair<std::string, TInsetValueOf>> Items;
    };
    const std::vector<TInsetCase> cases = {
        {TCutoutInsetType::citRadius,
         "TfrmCutoutInsetRadius",
         {{"R2", [](TCutoutInsetBase& I) -> TZRValue& { return AsInset<TCutoutInsetRadius>(I).Radius(); }}}},
        {TCutoutInsetType::citRound,
         "TfrmCutoutInsetRound",
         {{"X", [](TCutoutInsetBase& I) -> TZRValue& { return AsInset<TCutoutInsetRound>(I).InsetInwards(); }},
          {"Y", [](TCutoutInsetBase& I) -> TZRValue& { return AsInset<TCutoutInsetRound>(I).InsetAlong(); }},
          {"R2", [](TCutoutInsetBase& I) -> TZRValue& { return AsInset<TCutoutInsetRound>(I).Radius(); }}}},
        {TCutoutInsetType::citSquare,
         "TfrmCutoutInsetSquare",
         {{"X", [](TCutoutInsetBase& I) -> TZRValue& { return AsInset<TCutoutInsetSquare>(I).InsetInwards(); }},
          {"Y", [](TCutoutInsetBase& I) -> TZRValue& { return AsInset<TCutoutInsetSquare>(I).InsetAlong(); }}}},
        {TCutoutInsetType::citRake,
         "TfrmCutoutInsetRake",
         {{"X", [](TCutoutInsetBase& I) -> TZRValue& { return AsInset<TCutoutInsetRake>(I).InsetInwards(); }},
          {"Y", [](TCutoutInsetBase& I) -> TZRValue& { return AsInset<TCutoutInsetRake>(I).InsetAlong(); }}}},
    };
    for (const TInsetCase& c : cases) {
        SCOPED_TRACE(c.FrameClass);
        TCutoutBase cutout;
        // The inset needs a cutout to sit on. The rounded rectangle is an edge kind, and the inset
        // object exists only once SetInsetType has been called.
        cutout.SetCutoutType(TCutoutType::ctRoundedRectangle);
        cutout.SetInsetType(c.Kind);
        for (size_t i = 0; i < c.Items.size(); ++i)
            c.Items[i].second(*cutout.Inset()).Assign(static_cast<double>(i + 1), 10.0 * static_cast<double>(i + 1));
        // The frame is made by hand because FrameOf only knows the frames of the cutout kinds.
        const TCutoutInsetFrameMaker maker = TfrmCutoutInsetBase::GetFormClassForInsetType(c.Kind);
        // An empty maker cannot be called, so the test ends here if the lookup finds none.
        ASSERT_TRUE(static_cast<bool>(maker));
        TFormPtr<TfrmCutoutInsetBase> frame = maker(nullptr, cutout.Inset());
        frame->show();
        frame->LoadData();
        EXPECT_EQ(frame->ClassName(), c.FrameClass);
        // The name lookup and the maker are separate functions, so both are held against the same
        // expected class.
        EXPECT_EQ(TfrmCutoutInsetBase::FormClassNameForInsetType(c.Kind), c.FrameClass);
        EXPECT_FALSE(frame->imgInset->pixmap().isNull());
        std::vector<std::string> expected;
        for (const auto& item : c.Items)
            expected.push_back(item.first);
        EXPECT_EQ(Captions(*frame), expected);
        for (size_t i = 0; i < c.Items.size(); ++i) {
            TZRValueEdit* edit = EditOf(frame->LetteredItems()[i]);
            ASSERT_NE(edit, nullptr);
            // For the second item, Y of the square inset, 2 inches and 20 mm are loaded, "20" is
            // shown and "6" typed. After the save it holds 6 mm and still 2 inches.
            EXPECT_EQ(edit->text(), QString::number(10 * (i + 1)));
            TypeOver(*edit, QString::number(3 * (i + 1)));
        }
        frame->SaveData();
        for (size_t i = 0; i < c.Items.size(); ++i) {
            EXPECT_EQ(c.Items[i].second(*cutout.Inset()).ValueMetric(), 3.0 * static_cast<double>(i + 1)) << c.Items[i].first;
            EXPECT_EQ(c.Items[i].second(*cutout.Inset()).ValueImperial(), static_cast<double>(i + 1));
        }
    }
    // 0 means no inset, 5 is one past the rake at 4, and -1 is below the range; none of them may
    // yield a frame.
    for (int kind : {0, 5, -1})
        EXPECT_FALSE(static_cast<bool>(TfrmCutoutInsetBase::GetFormClassForInsetType(static_cast<TCutoutInsetType>(kind))))
            << kind;
}

TEST_F(CutoutFrames, PicturesAreFoundByClassNameWithoutRegardToCase) {
    EXPECT_FALSE(CutoutPicture("TCPHoleSingle").isNull());
    EXPECT_FALSE(CutoutPicture("tcpholesingle").isNull());
    // Inset pictures come from the same lookup as the cutout pictures. A name without a picture,
    // the empty one included, gives a null pixmap and no exception, so a missing picture shows up
    // only where isNull is tested.
    EXPECT_FALSE(CutoutPicture("TCUTOUTINSETRAKE").isNull());
    EXPECT_TRUE(CutoutPicture("TCPNoSuchKind").isNull());
    EXPECT_TRUE(CutoutPicture("").isNull());
}

TEST_F(CutoutFrames, ACountersinkAngleOfBlanksIsRefusedBeforeAnythingIsWrittenAndZeroPasses) {
    for (TCutoutType kind : {TCutoutType::ctHoleCountersunk, TCutoutType::ctHoleDoubleCountersunk}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TCutoutBase cutout;
        cutout.SetCutoutType(kind);
        // Both countersunk classes derive from TCPHoleSingle, so one reference serves for the
        // diameter in both rounds.
        auto& hole = dynamic_cast<TCPHoleSingle&>(*cutout.Properties());
        hole.HoleDiameter().Assign(0.5, 12.0);
        TFormPtr<TfrmCP> frame = FrameOf(cutout);
        ASSERT_TRUE(frame);
        auto* angle = frame->findChild<QLineEdit*>(QStringLiteral("edtCountersinkAngle"));
        auto* diameter = frame->findChild<QLineEdit*>(QStringLiteral("edtHoleDiameter"));
        auto* front = frame->findChild<TCheckBox*>(QStringLiteral("chkCountersinkOnFront"));
        ASSERT_NE(angle, nullptr);
        ASSERT_NE(diameter, nullptr);
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(angle->text(), QStringLiteral("0"));

        TypeOver(*diameter, QStringLiteral("20"));
        // The blanks are set by code because the edit accepts only numbers from the keyboard. The
        // diameter typed above is valid, so the angle is the one reason for the refusal.
        angle->setText(QStringLiteral("   "));
        // The box is ticked before the save that fails. It is not touched again, so finding it
        // stored at the end shows that the frame kept the user's input through the refusal.
        front->setChecked(true);
        // EXPECT_THROW would check the type alone; catching the exception by hand lets the test
        // compare its message too.
        try {
            frame->SaveData();
            ADD_FAILURE() << "a blank angle was taken";
        } catch (const EkwException& e) {
            EXPECT_EQ(e.Message(), rsEnterAllCutoutProperties);
        }
        // The diameter still has its assigned 12 and not the typed 20, so the angle check has to
        // run before the first value is written. A check placed later would leave the hole half
        // changed.
        EXPECT_EQ(hole.HoleDiameter().ValueMetric(), 12.0) << "nothing is written after the failing check";

        // Zero is a number and passes; the check asks whether something was entered, not whether
        // the angle makes sense.
        TypeOver(*angle, QStringLiteral("0"));
        EXPECT_NO_THROW(frame->SaveData());
        // The 20 was typed before the refused save and not again, so it was still in the edit and
        // is written now.
        EXPECT_EQ(hole.HoleDiameter().ValueMetric(), 20.0);
        TypeOver(*angle, QStringLiteral("82.5"));
        frame->SaveData();
        // The variable is a TCPHoleSingle reference, so the angle and the side are read through
        // the class that belongs to the kind.
        if (kind == TCutoutType::ctHoleCountersunk) {
            EXPECT_EQ(dynamic_cast<TCPHoleCounterSunk&>(hole).CountersinkAngle(), 82.5);
            EXPECT_TRUE(dynamic_cast<TCPHoleCounterSunk&>(hole).CountersinkOnFront());
        } else {
            EXPECT_EQ(dynamic_cast<TCPDoubleHoleCounterSunk&>(hole).CountersinkAngle(), 82.5);
            EXPECT_TRUE(dynamic_cast<TCPDoubleHoleCounterSunk&>(hole).CountersinkOnFront());
        }
        // The letters are refused one by one, and as the old 82.5 was deleted first, the edit ends
        // up empty.
        TypeOver(*angle, QStringLiteral("abc"));
        EXPECT_EQ(angle->text(), QString()) << "only a number can be typed as the angle";
    }
}

TEST_F(CutoutFrames, TheDoubleHoleNotchClearsItsSecondHolesOffsetInwardsInBothSystems) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctRoundedRectangleDoubleHole);
    auto& notch = dynamic_cast<TCPNotchRectRoundedDoubleHole&>(*cutout.Properties());
    // The value is put in directly because the frame offers no edit for it; a cutout can carry it
    // all the same.
    notch.Hole2OffsetInwards().Assign(2.5, 64.0);
    TFormPtr<TfrmCP> frame = FrameOf(cutout);
    ASSERT_TRUE(frame);
    // Nothing was typed, so saving alone is what clears the offset. Both systems are checked
    // because an ordinary save in millimetres would leave the 2.5 inches standing.
    frame->SaveData();
    EXPECT_EQ(notch.Hole2OffsetInwards().ValueImperial(), 0.0);
    EXPECT_EQ(notch.Hole2OffsetInwards().ValueMetric(), 0.0);
}

TEST_F(CutoutFrames, OnlyTheRoundNotchsOffsetTakesAMinusSign) {
    struct TSignCase {
        bool Imperial;
        const char* Typed;
        double Stored;
    };
    // The inch cases cover a whole number with a fraction, a fraction alone and a decimal without
    // its leading zero. The sign belongs to the whole entry: "-1 1/2" is -(1 + 1/2) = -1.5, not -1
    // + 1/2 = -0.5.
    const TSignCase cases[] = {
        {true, "-1 1/2", -1.5}, {true, "-3/4", -0.75}, {true, "-.5", -0.5}, {false, "-5", -5.0}};
    for (const TSignCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        // The system is switched before the frame is made, because an edit reads its text in the
        // system it was loaded in.
        DefaultMeasuringSystem().SetImperial(c.Imperial);
        TCutoutBase cutout;
        cutout.SetCutoutType(TCutoutType::ctRound);
        TFormPtr<TfrmCP> frame = FrameOf(cutout);
        ASSERT_TRUE(frame);
        auto* offset = frame->findChild<QLineEdit*>(QStringLiteral("edtHoleOffsetInwards"));
        ASSERT_NE(offset, nullptr);
        TypeOver(*offset, QString::fromLatin1(c.Typed));
        // The text is compared before the save to show that no key was dropped; a lost minus would
        // otherwise only appear as a wrong number.
        EXPECT_EQ(offset->text(), QString::fromLatin1(c.Typed));
        frame->SaveData();
        auto& notch = dynamic_cast<TCPNotchRound&>(*cutout.Properties());
        // The side that was typed is the one to read, since the other keeps its old value.
        EXPECT_EQ(c.Imperial ? notch.HoleOffsetInwards().ValueImperial() : notch.HoleOffsetInwards().ValueMetric(),
                  c.Stored);
    }
    // Every other measurement of the family refuses the sign, in both systems.
    for (bool imperial : {false, true}) {
        DefaultMeasuringSystem().SetImperial(imperial);
        for (const TKindCase& c : KindCases()) {
            TCutoutBase cutout;
            cutout.SetCutoutType(c.Kind);
            TFormPtr<TfrmCP> frame = FrameOf(cutout);
            ASSERT_TRUE(frame);
            for (size_t i = 0; i < frame->LetteredItems().size(); ++i) {
                // The angle and the check box give null here and are passed over; they are not
                // measurements.
                TZRValueEdit* edit = EditOf(frame->LetteredItems()[i]);
                if (edit == nullptr)
                    continue;
                // Index 0 of the round notch is its offset "A". Its diameter, at index 1, has to
                // refuse the sign like the rest.
                const bool signedOffset = c.Kind == TCutoutType::ctRound && i == 0;
                // A refused minus is dropped and the 5 after it is still accepted, so the edit
                // shows "5" and does not stay empty.
                TypeOver(*edit, QStringLiteral("-5"));
                EXPECT_EQ(edit->text(), signedOffset ? QStringLiteral("-5") : QStringLiteral("5"))
                    << c.FrameClass << " " << c.Items[i].Caption << (imperial ? " imperial" : " metric");
            }
        }
    }
}

TEST_F(CutoutFrames, ReloadingTheUnitsShowsTheOtherSystemAndLeavesTheStoredValues) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctRectangle);
    auto& notch = dynamic_cast<TCPRectangle&>(*cutout.Properties());
    notch.NotchInwards().Assign(2.0, 50.0);
    // 4.5 inches are 114.3 mm, so 115 is a stored figure of its own. Any conversion along the way
    // would show up as a changed number.
    notch.NotchAlong().Assign(4.5, 115.0);
    TFormPtr<TfrmCP> frame = FrameOf(cutout);
    ASSERT_TRUE(frame);
    auto* inwards = frame->findChild<TZRValueEdit*>(QStringLiteral("edtNotchInwards"));
    auto* along = frame->findChild<TZRValueEdit*>(QStringLiteral("edtNotchAlong"));
    ASSERT_NE(inwards, nullptr);
    ASSERT_NE(along, nullptr);
    EXPECT_EQ(along->text(), QStringLiteral("115"));
    UseImperial();
    // The frame does not follow the system by itself in this test: the system is switched first,
    // and this call then makes the loaded edits show the other stored side.
    frame->ReloadDefaultUnits();
    EXPECT_EQ(inwards->text(), QStringLiteral("2"));
    EXPECT_EQ(along->text(), QStringLiteral("4 1/2"));
    EXPECT_EQ(notch.NotchAlong().ValueMetric(), 115.0);
    EXPECT_EQ(notch.NotchAlong().ValueImperial(), 4.5);
    // Saving right after the switch, with nothing typed, must not write converted numbers. If the
    // metric side were computed from the inches here, 115 would turn into 114.3.
    frame->SaveData();
    EXPECT_EQ(notch.NotchAlong().ValueMetric(), 115.0);
    EXPECT_EQ(notch.NotchAlong().ValueImperial(), 4.5);
}

TEST_F(CutoutFrames, AFrameOverPropertiesOfAnotherClassFailsOnItsFirstLoad) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctRectangle);
    // The maker is asked for the hole frame but given rectangle properties. FrameOf cannot build
    // this mismatch, because it takes both from the same cutout. Making the frame is allowed to
    // succeed; the class of the properties is tested when they are loaded.
    TFormPtr<TfrmCP> frame = CutoutPropertiesFrameMaker(TCutoutType::ctHoleSingle)(nullptr, cutout.Properties());
    EXPECT_THROW(frame->LoadData(), EkwDeveloperException);
}

TEST_F(CutoutFrames, AHoleFrameShowsTheHintsOfItsMeasures) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctRoundedRectangleSingleHole);
    TFormPtr<TfrmCP> frame = FrameOf(cutout);
    ASSERT_TRUE(frame);
    // The hints are gathered in lettered order, so the list reads A, B, C, D, R and the diameter.
    // The two notch measures have none, and their empty strings keep the others in place.
    std::vector<std::string> hints;
    for (const TLayoutItem* item : frame->LetteredItems())
        hints.push_back(item->Control()->toolTip().toStdString());
    EXPECT_EQ(hints, (std::vector<std::string>{"", "", "Hole center from edge", "Hole center from notch",
                                               "Corner radius", "Hole diameter"}));
}

} // namespace vardell
