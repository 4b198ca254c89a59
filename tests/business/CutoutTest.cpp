// Placed cutouts: positions and offsets, alignment, labels, equality, quoting and the cutout
// queries of edges, panels and the design.

#include "business/Cutout.h"
#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/PanelFixture.h"
#include "business/Part.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "core/Errors.h"
#include "models/QuoteDefaults.h"

#include <gtest/gtest.h>

namespace vardell {

namespace {

// Assign takes the inch and the millimetre figure separately, so both are passed to keep the two
// systems describing one length: 2000 mm goes in as 78.74 in.
void SetLength(TEdge& AEdge, double AMetric) {
    AEdge.Length().Assign(AMetric / 25.4, AMetric);
}

// Gives each test one side panel, 2000 mm high and 900 mm wide. The expected offsets below are
// worked out from these two sizes, so changing them breaks the numbers in many tests.
class CutoutTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Shower->DisableNotifyUpdates();
        Panel = AddPanels(*Shower, {{cSide, cInline}})[0];
        // Opposite edges get equal lengths. The tests that compare a cutout on the left edge with
        // one on the right rely on this, because equal offsets then mean equal heights.
        for (TEdge* edge : {Panel->LeftEdge(), Panel->RightEdge()}) {
            SetLength(*edge, 2000);
        }
        for (TEdge* edge : {Panel->TopEdge(), Panel->BottomEdge()}) {
            SetLength(*edge, 900);
        }
    }

    // A manual cutout of the kind, owned by the design.
    TCutout* Manual(TCutoutType AType = TCutoutType::ctRectangle) {
        // The list takes over the unique_ptr, so the returned pointer is only borrowed and ends
        // with the cutout's removal from the list. The cutout has neither an edge nor a position
        // yet; a test sets them as it needs.
        auto cutout = std::make_unique<TCutout>();
        cutout->SetCutoutType(AType);
        return Shower->ManuallyAddedCutouts().Add(std::move(cutout));
    }

    // Builds on Manual and fixes the cutout at AOffset millimetres from the ASide end of the edge.
    // The position is set last, once the edge, amount and side it depends on are in place.
    TCutout* Placed(TEdge* AEdge, double AOffset, TOffsetPosition ASide,
                    TCutoutType AType = TCutoutType::ctRectangle) {
        TCutout* cutout = Manual(AType);
        cutout->SetEdge(AEdge);
        cutout->SetOffsetAmount(TZRValue(TUnitType::utLinear, AOffset / 25.4, AOffset));
        cutout->SetOffsetPosition(ASide);
        cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
        return cutout;
    }

    // The cutout belongs to the caller and has no design, edge or position, which is enough for
    // comparing shapes. The kind must be set before Properties is cast, since static_cast does not
    // check that the object really is a TCPRectangle.
    static std::unique_ptr<TCutout> Rectangle(double AAlong, double AInwards) {
        auto cutout = std::make_unique<TCutout>();
        cutout->SetCutoutType(TCutoutType::ctRectangle);
        auto* rectangle = static_cast<TCPRectangle*>(cutout->Properties());
        rectangle->NotchAlong().Assign(AAlong);
        rectangle->NotchInwards().Assign(AInwards);
        return cutout;
    }

    TGlassPanel* Panel = nullptr;
};

} // namespace

// Pins the answers of a cutout with no design, edge or kind: the queries must work without any of
// them, giving an empty label, an index of -1 for no target and an X of 0.
TEST_F(CutoutTest, ANewCutoutIsNotPositioned) {
    TCutout cutout;
    EXPECT_EQ(cutout.Position(), TCutoutPosition::NotPositioned);
    EXPECT_FALSE(cutout.IsPositioned());
    EXPECT_EQ(cutout.PositionString(true), "Not Positioned");
    EXPECT_EQ(cutout.DistinctLabel(), "");
    EXPECT_FALSE(cutout.CanBeAlignedTo());
    EXPECT_EQ(cutout.AlignToCutoutIndex(), -1);
    EXPECT_EQ(cutout.GetRelXY().FX.GetValue(), 0);
}

// The edges run one way round the panel: left downwards, bottom to the right, right upwards, top
// to the left. An offset from the side where the edge starts is the relative X itself. From the
// other side it is taken off the length, so 300 gives 2000 - 300 = 1700 on an upright edge and 900
// - 300 = 600 on a level one.
TEST_F(CutoutTest, AManualOffsetIsMeasuredAlongTheEdgeFromItsSide) {
    struct TCase {
        const char* Name;
        TEdge* Edge;
        TOffsetPosition Side;
        double RelativeX;
        bool FromStart;
    };
    const std::vector<TCase> cases = {
        {"left, from bottom", Panel->LeftEdge(), TOffsetPosition::opFromBottom, 1700, false},
        {"left, from top", Panel->LeftEdge(), TOffsetPosition::opFromTop, 300, true},
        {"right, from bottom", Panel->RightEdge(), TOffsetPosition::opFromBottom, 300, true},
        {"right, from top", Panel->RightEdge(), TOffsetPosition::opFromTop, 1700, false},
        {"bottom, from left", Panel->BottomEdge(), TOffsetPosition::opFromLeft, 300, true},
        {"bottom, from right", Panel->BottomEdge(), TOffsetPosition::opFromRight, 600, false},
        {"top, from left", Panel->TopEdge(), TOffsetPosition::opFromLeft, 600, false},
        {"top, from right", Panel->TopEdge(), TOffsetPosition::opFromRight, 300, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCutout* cutout = Placed(c.Edge, 300, c.Side);
        EXPECT_TRUE(cutout->IsPositioned());
        EXPECT_DOUBLE_EQ(cutout->GetRelXY().FX.FValueMetric, c.RelativeX);
        EXPECT_EQ(cutout->IsOffsetFromEdgeStart(), c.FromStart);
        EXPECT_DOUBLE_EQ(cutout->GetOffsetAmount().Value(), 300) << "a manual offset stays as stored";
        EXPECT_EQ(cutout->OffsetPosition(), c.Side);
    }
}

// No offset or side is ever set here; both follow from the edge and the centre position. The right
// edge gives 2000 / 2 = 1000 mm from the top.
TEST_F(CutoutTest, ACutoutAlignedToCentreSitsHalfWayInBothSystems) {
    TCutout* cutout = Manual();
    cutout->SetEdge(Panel->RightEdge());
    cutout->SetPosition(TCutoutPosition::AlignToCentre);
    EXPECT_EQ(cutout->OffsetPosition(), TOffsetPosition::opFromTop);
    EXPECT_DOUBLE_EQ(cutout->GetOffsetAmount().ValueMetric(), 1000);
    // Half of 2000 mm is about 39.37 in. The tolerance of a sixteenth leaves room for an imperial
    // half that is rounded to a fraction, while the metric half must be exact.
    EXPECT_NEAR(cutout->GetOffsetAmount().ValueImperial(), 2000 / 25.4 / 2, 1.0 / 16);
    EXPECT_TRUE(cutout->CanBeAlignedTo());

    // Changing the edge alone is enough to move the centre: the side turns from top to left and
    // the offset becomes 900 / 2 = 450, without another SetPosition call.
    cutout->SetEdge(Panel->BottomEdge());
    EXPECT_EQ(cutout->OffsetPosition(), TOffsetPosition::opFromLeft);
    EXPECT_DOUBLE_EQ(cutout->GetOffsetAmount().Value(), 450);
}

// The same right edge gives opFromTop for a cutout without a part, so the handle part is what
// turns the side to the bottom. The amount cannot show the difference, as the middle is 1000 mm
// from either end.
TEST_F(CutoutTest, AHandleAlignedToCentreIsMeasuredFromTheBottom) {
    auto* part = Shower->Parts().Add(std::make_unique<TPart>(Shower.get()));
    part->SetPartType(TPartType::ptHandle);
    TCutout cutout(part);
    cutout.SetCutoutType(TCutoutType::ctHoleSingle);
    cutout.SetEdge(Panel->RightEdge());
    cutout.SetPosition(TCutoutPosition::AlignToCentre);
    EXPECT_EQ(cutout.ParentPart(), part);
    // Only the part was handed to the constructor, so the design is reached through it.
    EXPECT_EQ(cutout.ParentShower(), Shower.get());
    EXPECT_EQ(cutout.OffsetPosition(), TOffsetPosition::opFromBottom);
    EXPECT_DOUBLE_EQ(cutout.GetOffsetAmount().Value(), 1000);
}

// The target and its follower sit on opposite edges of equal length, so the follower shows the
// same side and amount, and the same absolute Y.
TEST_F(CutoutTest, ACutoutAlignedToAnotherLinesUpAcrossThePanel) {
    TCutout* target = Placed(Panel->LeftEdge(), 500, TOffsetPosition::opFromTop);
    TCutout* aligned = Manual();
    aligned->SetEdge(Panel->RightEdge());
    // The target is named before the position is set, because SetPosition is the call that judges
    // whether the alignment is allowed.
    aligned->SetAlignToCutout(target);
    aligned->SetPosition(TCutoutPosition::AlignToCutout);
    EXPECT_EQ(aligned->OffsetPosition(), TOffsetPosition::opFromTop);
    EXPECT_DOUBLE_EQ(aligned->GetOffsetAmount().Value(), 500);
    EXPECT_DOUBLE_EQ(aligned->GetAbsXY().FY.GetValue(), target->GetAbsXY().FY.GetValue());
    // A cutout that follows another may not be a target itself, which keeps alignments one step
    // deep.
    EXPECT_FALSE(aligned->CanBeAlignedTo());

    // Following the target.
    target->SetOffsetAmount(TLength(800));
    // Nothing was called on the follower since the target moved from 500 to 800, so its offset
    // must come from the target and not from a value kept at the time of aligning.
    EXPECT_DOUBLE_EQ(aligned->GetOffsetAmount().Value(), 800);

    // Any other position drops the target.
    aligned->SetPosition(TCutoutPosition::ManuallyPositioned);
    EXPECT_EQ(aligned->AlignToCutout(), nullptr);
}

// The reverse of the rule that a follower cannot be a target: once a cutout has followers, it may
// not start to follow. Otherwise aligned would hang on second, and second on first.
TEST_F(CutoutTest, ACutoutOthersAreAlignedToCannotBeAlignedItself) {
    TCutout* first = Placed(Panel->LeftEdge(), 500, TOffsetPosition::opFromTop);
    TCutout* second = Placed(Panel->LeftEdge(), 900, TOffsetPosition::opFromTop);
    TCutout* aligned = Manual();
    aligned->SetEdge(Panel->RightEdge());
    aligned->SetAlignToCutout(second);
    aligned->SetPosition(TCutoutPosition::AlignToCutout);

    // Naming a target is accepted even here. The refusal comes from SetPosition, which must leave
    // the old position untouched.
    second->SetAlignToCutout(first);
    // A try block is used because both the error code and the text are checked. ADD_FAILURE
    // reports the case where nothing is thrown, which would otherwise pass unnoticed.
    try {
        second->SetPosition(TCutoutPosition::AlignToCutout);
        ADD_FAILURE() << "the alignment was accepted";
    } catch (const EkwError& e) {
        EXPECT_EQ(e.ErrorCode(), 111);
        EXPECT_NE(
            e.Message().find("Cannot align this cutout to another while it has cutouts aligned to itself."),
            std::string::npos);
    }
    EXPECT_EQ(second->Position(), TCutoutPosition::ManuallyPositioned);
    // Without a design nothing can be aligned to a cutout.
    TCutout detached;
    detached.SetPosition(TCutoutPosition::AlignToCutout);
    EXPECT_EQ(detached.Position(), TCutoutPosition::AlignToCutout);
}

// A cutout following itself, or two following each other, would have no offset of their own to end
// on. SetPosition throws in both cases and the cutout keeps the position it had.
TEST_F(CutoutTest, SelfAlignmentsAndLoopsAreRefused) {
    TCutout* first = Placed(Panel->LeftEdge(), 500, TOffsetPosition::opFromTop);
    first->SetAlignToCutout(first);
    EXPECT_THROW(first->SetPosition(TCutoutPosition::AlignToCutout), EkwException);
    EXPECT_EQ(first->Position(), TCutoutPosition::ManuallyPositioned);

    // A loop made behind SetPosition's back ends every walk: the cutouts count as not positioned.
    TCutout* second = Placed(Panel->RightEdge(), 500, TOffsetPosition::opFromTop);
    TCutout detachedA;
    TCutout detachedB;
    detachedA.SetEdge(Panel->LeftEdge());
    detachedB.SetEdge(Panel->LeftEdge());
    detachedA.SetAlignToCutout(&detachedB);
    detachedA.SetPosition(TCutoutPosition::AlignToCutout);
    // A already follows B, so naming A as B's target closes the ring A, B, A. B is not in the
    // AlignToCutout position yet, and the next call must refuse to put it there.
    detachedB.SetAlignToCutout(&detachedA);
    EXPECT_THROW(detachedB.SetPosition(TCutoutPosition::AlignToCutout), EkwException);
    EXPECT_FALSE(detachedA.AlignmentIsSound() && detachedB.Position() == TCutoutPosition::AlignToCutout);
    EXPECT_TRUE(second->AlignmentIsSound());

    // Align To Adjacent needs a part with another main cutout.
    EXPECT_THROW(second->SetPosition(TCutoutPosition::AlignToAdjacent), EkwException);
    EXPECT_EQ(second->Position(), TCutoutPosition::ManuallyPositioned);
}

// A follower takes its offset from the target, so on removal the last side and amount must be
// written into the follower itself. It then becomes manually positioned at 500 from the top.
TEST_F(CutoutTest, RemovingATargetReleasesTheCutoutsAlignedToIt) {
    TCutout* target = Placed(Panel->LeftEdge(), 500, TOffsetPosition::opFromTop);
    std::vector<TCutout*> aligned;
    // Two followers are used so that the release has to carry on past the first one while links
    // are being dropped.
    for (int i = 0; i < 2; ++i) {
        TCutout* cutout = Manual();
        cutout->SetEdge(Panel->RightEdge());
        cutout->SetAlignToCutout(target);
        cutout->SetPosition(TCutoutPosition::AlignToCutout);
        aligned.push_back(cutout);
    }
    EXPECT_EQ(Shower->ManuallyAddedCutouts().RemoveByIndex(target->Index()), 0);
    for (TCutout* cutout : aligned) {
        EXPECT_EQ(cutout->Position(), TCutoutPosition::ManuallyPositioned);
        EXPECT_EQ(cutout->AlignToCutout(), nullptr);
        EXPECT_EQ(cutout->OffsetPosition(), TOffsetPosition::opFromTop);
        EXPECT_DOUBLE_EQ(cutout->GetOffsetAmount().Value(), 500) << "the last offset is kept";
    }
}

// The link is known at both ends: the follower points to its target and the target lists its
// followers. Whichever is destroyed first must clear the other end, or a pointer to a dead cutout
// would remain.
TEST_F(CutoutTest, AnAlignmentNeverOutlivesEitherOfItsCutouts) {
    // A cutout in no list of the design is let go like the listed ones.
    TCutout* target = Placed(Panel->LeftEdge(), 500, TOffsetPosition::opFromTop);
    TCutout unlisted(Shower.get());
    unlisted.SetEdge(Panel->RightEdge());
    unlisted.SetAlignToCutout(target);
    unlisted.SetPosition(TCutoutPosition::AlignToCutout);
    // One freed while aligned leaves its target's list of aligned cutouts.
    {
        // This cutout dies at the closing brace while still aligned. If it stayed in the target's
        // list, the removal below would reach a destroyed object.
        TCutout gone(Shower.get());
        gone.SetAlignToCutout(target);
        gone.SetPosition(TCutoutPosition::AlignToCutout);
    }
    EXPECT_EQ(Shower->ManuallyAddedCutouts().RemoveByIndex(target->Index()), 0);
    EXPECT_EQ(unlisted.AlignToCutout(), nullptr);
    EXPECT_EQ(unlisted.Position(), TCutoutPosition::ManuallyPositioned);
    EXPECT_DOUBLE_EQ(unlisted.GetOffsetAmount().Value(), 500);

    // A target freed without a release still takes its links with it.
    auto freed = std::make_unique<TCutout>(Shower.get());
    unlisted.SetAlignToCutout(freed.get());
    unlisted.SetPosition(TCutoutPosition::AlignToCutout);
    freed.reset();
    EXPECT_EQ(unlisted.AlignToCutout(), nullptr);
}

// The letters count in base 26 without a zero digit, so A is 1 and Z is 26. 28 is 1 * 26 + 2,
// giving AB, and 702 is 26 * 26 + 26, giving ZZ; the next number needs a third letter. Zero and
// negative numbers mean no label and give an empty text.
TEST(CutoutLabelTest, LabelsContinueAfterZLikeColumns) {
    const std::vector<std::pair<int, std::string>> cases = {{0, ""},     {-3, ""},    {1, "A"},   {26, "Z"},
                                                            {27, "AA"},  {28, "AB"},  {52, "AZ"}, {53, "BA"},
                                                            {702, "ZZ"}, {703, "AAA"}};
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(CutoutLabelText(number), text) << number;
    }
}

// Labels are handed out in list order, one number for each distinct shape: both rectangles get 1,
// the U notch 2 and the countersunk hole 3. The plain hole is passed over and keeps the 9 set by
// hand.
TEST_F(CutoutTest, EqualCutoutsShareALabelAndPlainHolesKeepTheirs) {
    TCutout* r1 = Manual(TCutoutType::ctRectangle);
    TCutout* hole = Manual(TCutoutType::ctHoleSingle);
    TCutout* r2 = Manual(TCutoutType::ctRectangle);
    TCutout* u = Manual(TCutoutType::ctUNotch);
    TCutout* sunk = Manual(TCutoutType::ctHoleCountersunk);
    hole->SetDistinctLabelOffset(9);
    Shower->ReindexDistinctLabels();
    EXPECT_EQ(r1->DistinctLabelOffset(), 1);
    EXPECT_EQ(hole->DistinctLabelOffset(), 9);
    EXPECT_EQ(r2->DistinctLabelOffset(), 1);
    EXPECT_EQ(u->DistinctLabelOffset(), 2);
    EXPECT_EQ(sunk->DistinctLabelOffset(), 3) << "countersunk holes are labelled";
    // This is the highest number in the list, not the count of labels given out, so the hole's 9
    // wins over 3.
    EXPECT_EQ(Shower->ManuallyAddedCutouts().LastDistinctLabelOffset(), 9);

    // Labels past Z continue with AA.
    for (int i = 0; i < 30; ++i) {
        // Each rectangle gets its own length from 100 to 129, so none shares a label. Numbers 1 to
        // 3 are taken, so the first one, at index 5, gets 4. The one at 5 + 22 gets 26, or Z, and
        // the next gets 27, or AA. The plain hole's 9 is not skipped.
        TCutout* cutout = Manual(TCutoutType::ctRectangle);
        static_cast<TCPRectangle*>(cutout->Properties())->NotchAlong().Assign(100.0 + i);
    }
    Shower->ReindexDistinctLabels();
    EXPECT_EQ(Shower->ManuallyAddedCutouts()[5 + 22]->DistinctLabel(), "Z");
    EXPECT_EQ(Shower->ManuallyAddedCutouts()[5 + 23]->DistinctLabel(), "AA");
}

// The three start out equal and one thing is changed at a time, so each failed comparison has a
// single cause: a dimension, the inset kind, a dimension of the inset, and last the cutout kind.
TEST_F(CutoutTest, SameAsCutoutComparesKindInsetAndEveryDimension) {
    auto pa = Rectangle(100, 20);
    auto pb = Rectangle(100, 20);
    auto pc = Rectangle(100, 20);
    TCutout& a = *pa;
    TCutout& b = *pb;
    TCutout& c = *pc;
    EXPECT_TRUE(a.SameAsCutout(b));
    static_cast<TCPRectangle*>(b.Properties())->NotchInwards().Assign(21.0);
    EXPECT_FALSE(a.SameAsCutout(b));
    c.SetInsetType(TCutoutInsetType::citSquare);
    EXPECT_FALSE(a.SameAsCutout(c));
    a.SetInsetType(TCutoutInsetType::citSquare);
    EXPECT_TRUE(a.SameAsCutout(c));
    // The cast relies on the square inset set above. Both cutouts now have the same kind of inset,
    // so only its length can tell them apart.
    static_cast<TCutoutInsetSquare*>(c.Inset())->InsetAlong().Assign(5.0);
    EXPECT_FALSE(a.SameAsCutout(c));
    TCutout hole;
    hole.SetCutoutType(TCutoutType::ctHoleSingle);
    EXPECT_FALSE(a.SameAsCutout(hole));
}

// Add appends and returns the index, or -1 when a cutout with that label is already there. It does
// not sort, so SortByLabel must be called before the order is relied on. The list holds pointers
// to local cutouts here and does not own them.
TEST_F(CutoutTest, TheDistinctListKeepsOneCutoutPerLabelInLabelOrder) {
    TCutout z;
    TCutout aa;
    TCutout b;
    TCutout another;
    z.SetDistinctLabelOffset(26);
    aa.SetDistinctLabelOffset(27);
    b.SetDistinctLabelOffset(2);
    another.SetDistinctLabelOffset(2);
    TDistinctCutoutList list;
    EXPECT_EQ(list.Add(&aa), 0);
    EXPECT_EQ(list.Add(&z), 1);
    EXPECT_EQ(list.Add(&b), 2);
    EXPECT_EQ(list.Add(&another), -1);
    list.SortByLabel();
    ASSERT_EQ(list.size(), 3U);
    EXPECT_EQ(list[0], &b);
    EXPECT_EQ(list[1], &z);
    EXPECT_EQ(list[2], &aa);
    // The order goes by label number, where Z is 26 and AA is 27. Comparing the texts would put AA
    // before Z.
    EXPECT_LT(CompareDistinctLabel(&z, &aa), 0);
    EXPECT_GT(CompareDistinctLabel(&aa, &b), 0);
}

// AddToQuote looks for a group of the same charge under the panel's item and adds a line to it, or
// opens the group when there is none. All cutouts here share one panelItem, so the counts build up
// from call to call.
TEST_F(CutoutTest, NotchesAreChargedInOneGroupPerChargeAndKeyHolesNotAtAll) {
    TCutout* first = Placed(Panel->BottomEdge(), 300, TOffsetPosition::opFromLeft, TCutoutType::ctRectangle);
    TCutout* second = Placed(Panel->BottomEdge(), 600, TOffsetPosition::opFromLeft, TCutoutType::ctRectangle);
    TCutout* keyHole = Placed(Panel->BottomEdge(), 100, TOffsetPosition::opFromLeft, TCutoutType::ctKeyHole);
    TCutout* both = Placed(Panel->BottomEdge(), 100, TOffsetPosition::opFromLeft,
                           TCutoutType::ctRoundedRectangleDoubleHole);
    // The thickness must be set before quoting, as it appears in the group's description as 10mm
    // Glass.
    Panel->Glass().Thickness().Assign(10 / 25.4, 10.0);
    TQuoteItem panelItem;
    const IQuoteDefaults& defaults = *Shower->QuoteDefaults();
    keyHole->AddToQuote(panelItem, defaults);
    EXPECT_EQ(panelItem.QuoteItems().Count(), 0);
    first->AddToQuote(panelItem, defaults);
    second->AddToQuote(panelItem, defaults);
    ASSERT_EQ(panelItem.QuoteItems().Count(), 1);
    TQuoteItem* group = panelItem.QuoteItems()[0];
    EXPECT_EQ(group->ItemCode(), "Rectangle Cutout");
    EXPECT_EQ(group->MyData2Type(), TDBTable::dtGlassHolesCutouts);
    EXPECT_EQ(group->Data2Id(), 1);
    EXPECT_EQ(group->QuoteItems().Count(), 2);
    EXPECT_EQ(group->QuoteItems()[1]->Description(), "Rectangular Notch");
    EXPECT_EQ(group->Description(), "Rectangle Cutout (10mm Glass)");
    EXPECT_DOUBLE_EQ(group->QuoteItems()[1]->Quantity(), 1);

    // This kind is charged twice over. Its notch joins the rectangle group, raising it from 2
    // lines to 3, and its two holes open a second group with a single line of quantity 2.
    both->AddToQuote(panelItem, defaults);
    ASSERT_EQ(panelItem.QuoteItems().Count(), 2);
    EXPECT_EQ(group->QuoteItems().Count(), 3);
    EXPECT_EQ(panelItem.QuoteItems()[1]->ItemCode(), "Standard Hole");
    EXPECT_DOUBLE_EQ(panelItem.QuoteItems()[1]->QuoteItems()[0]->Quantity(), 2);
}

// Cutouts of parts come first, then the manual ones in the order they were added. The second panel
// has a cutout of its own to show that a panel's query does not pick up its neighbour's.
TEST_F(CutoutTest, TheQueriesAnswerTheDesignsCutoutsInOrder) {
    TGlassPanel* other = Shower->AddPanel(cSide, cInline);
    TCutout partCutout;
    partCutout.SetParent(Shower.get());
    partCutout.SetCutoutType(TCutoutType::ctHoleDouble);
    partCutout.SetEdge(Panel->LeftEdge());
    // Only the address is stored, and the cutout is a local of this test. It has to be taken out
    // again at the end, before it is destroyed while the design lives on.
    Shower->PartCutoutReferences().Add(&partCutout);
    TCutout* notch = Placed(Panel->LeftEdge(), 300, TOffsetPosition::opFromTop, TCutoutType::ctRectangle);
    TCutout* sunk =
        Placed(Panel->BottomEdge(), 300, TOffsetPosition::opFromLeft, TCutoutType::ctHoleCountersunk);
    TCutout* elsewhere =
        Placed(other->LeftEdge(), 300, TOffsetPosition::opFromTop, TCutoutType::ctHoleSingle);

    EXPECT_EQ(Panel->LeftEdge()->GetCutouts(TElbowLocation::elNone), (TCutoutList{&partCutout, notch}));
    // The first flag decides whether cutouts of parts are included; the next call passes false and
    // loses partCutout. An empty set of kinds means no filter.
    EXPECT_EQ(Panel->GetCutouts(true, true, {}), (TCutoutList{&partCutout, notch, sunk}));
    EXPECT_EQ(Panel->GetCutouts(false, true, {}), (TCutoutList{notch, sunk}));
    EXPECT_EQ(Panel->GetCutouts(true, true, TCutoutTypes{TCutoutType::ctRectangle}), (TCutoutList{notch}));
    EXPECT_EQ(other->GetCutouts(true, true, {}), (TCutoutList{elsewhere}));
    EXPECT_EQ(Shower->GetCutOuts(), (TCutoutList{notch, sunk})) << "plain holes are left out";

    // The labels run against the order of adding, so the result below can only come from sorting
    // by label.
    notch->SetDistinctLabelOffset(2);
    sunk->SetDistinctLabelOffset(1);
    const TDistinctCutoutList distinct = Shower->GetDistinctCutouts();
    EXPECT_EQ(static_cast<const TCutoutList&>(distinct), (TCutoutList{sunk, notch}));
    Shower->PartCutoutReferences().Remove(&partCutout);
}

// With no holes at all the answer is false, not true by default. The count is of holes, not
// cutouts: one for the single and three for the triple make 4, and the rectangle neither counts
// nor spoils the match. One differing diameter brings the count back to 0.
TEST_F(CutoutTest, PanelHoleTextsNeedEveryHoleOfOneDiameter) {
    EXPECT_FALSE(Panel->AllHolesSameDiameter());
    EXPECT_EQ(Panel->AllHolesSameDiameterCount(), 0);
    EXPECT_EQ(Panel->AllHolesSameDiameterText(), "");
    TCutout* single = Placed(Panel->LeftEdge(), 300, TOffsetPosition::opFromTop, TCutoutType::ctHoleSingle);
    TCutout* triple = Placed(Panel->RightEdge(), 300, TOffsetPosition::opFromTop, TCutoutType::ctHoleTriple);
    Placed(Panel->RightEdge(), 900, TOffsetPosition::opFromTop, TCutoutType::ctRectangle);
    static_cast<TCPHoleSingle*>(single->Properties())->HoleDiameter().Assign(12.0);
    static_cast<TCPHoleSingle*>(triple->Properties())->HoleDiameter().Assign(12.0);
    EXPECT_TRUE(Panel->AllHolesSameDiameter());
    EXPECT_EQ(Panel->AllHolesSameDiameterCount(), 4);
    EXPECT_EQ(Panel->AllHolesSameDiameterText(), "12mm");
    static_cast<TCPHoleSingle*>(triple->Properties())->HoleDiameter().Assign(14.0);
    EXPECT_FALSE(Panel->AllHolesSameDiameter());
    EXPECT_EQ(Panel->AllHolesSameDiameterCount(), 0);
}

TEST_F(CutoutTest, TextsDescribeThePlacedCutout) {
    TCutout* cutout = Placed(Panel->LeftEdge(), 300, TOffsetPosition::opFromTop, TCutoutType::ctUNotch);
    EXPECT_EQ(cutout->Description(), "U Notch");
    cutout->SetInsetType(TCutoutInsetType::citSquare);
    EXPECT_EQ(cutout->Description(), "Square Inset U Notch");
    // The text begins with a space so that it can follow other words. With true, more text comes
    // before the edge, so the next check only searches for the ending.
    EXPECT_EQ(cutout->PositionString(false), " Left Edge 300mm From Top");
    EXPECT_NE(cutout->PositionString(true).find(" on Left Edge 300mm From Top"), std::string::npos);
}

// The offset marks the middle of the cutout, so its start lies half its length nearer the measured
// end: 300 - 100 / 2 = 250. Without a kind there is no length to halve, and the call throws.
TEST_F(CutoutTest, StartAsMMTakesHalfTheExtentOffAndNeedsAKind) {
    TCutout* cutout = Placed(Panel->LeftEdge(), 300, TOffsetPosition::opFromTop, TCutoutType::ctRectangle);
    static_cast<TCPRectangle*>(cutout->Properties())->NotchAlong().Assign(100.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(cutout->StartAsMM()), 250);
    TCutout none;
    EXPECT_THROW(none.StartAsMM(), EkwDeveloperException);
}

// On the 2000 mm edge the three cutouts stand 1700, 500 and 300 mm above the bottom, against an
// elbow height of 800. Only the first is past the elbow. Before and after therefore count upwards
// here, although the left edge itself starts at the top.
TEST_F(CutoutTest, TheElbowSideFollowsTheOffset) {
    SetOutage(Panel->LeftEdge()->Outage(), TOutageType::otElbowLeftLeft, 50);
    Panel->LeftEdge()->Outage().Elbow().Height().Assign(800.0);
    TCutout* above = Placed(Panel->LeftEdge(), 300, TOffsetPosition::opFromTop);
    TCutout* below = Placed(Panel->LeftEdge(), 1500, TOffsetPosition::opFromTop);
    TCutout* low = Placed(Panel->LeftEdge(), 300, TOffsetPosition::opFromBottom);
    EXPECT_EQ(above->ElbowLocation(), TElbowLocation::elAfter);
    EXPECT_EQ(below->ElbowLocation(), TElbowLocation::elBefore);
    EXPECT_EQ(low->ElbowLocation(), TElbowLocation::elBefore);
    EXPECT_EQ(Panel->LeftEdge()->GetCutouts(TElbowLocation::elBefore), (TCutoutList{below, low}));
    // The bottom edge was given no elbow, so there is no side to be on.
    EXPECT_EQ(Placed(Panel->BottomEdge(), 300, TOffsetPosition::opFromLeft)->ElbowLocation(),
              TElbowLocation::elNone);
}

// Adds the glass catalogue to the cutout fixture, so a test can change the price settings and
// still use Panel and Placed.
class CutoutLargeHoleTest : public TWithGlassCatalogue<CutoutTest> {};

// The limit belongs to the large holes: with 20 set, a diameter of exactly 20 is already large,
// and 10 stays standard.
TEST_F(CutoutLargeHoleTest, AHoleFromTheLargeHoleDiameterOnIsChargedAsALargeHole) {
    FCatalogue->Settings->GetGlassPriceSettings()->GetLargeHoleDiameter().SetValue(20);
    struct TCase {
        double Diameter;
        const char* Charge;
    };
    for (const TCase& c : std::vector<TCase>{{10, "Standard Hole"}, {20, "Large Hole"}, {25, "Large Hole"}}) {
        SCOPED_TRACE(c.Diameter);
        TCutout* hole =
            Placed(Panel->BottomEdge(), 300, TOffsetPosition::opFromLeft, TCutoutType::ctHoleSingle);
        // Casting to a reference throws std::bad_cast if the properties are of another type, so a
        // wrong kind fails the test at once.
        dynamic_cast<TCPHoleSingle&>(*hole->Properties()).HoleDiameter().SetValue(c.Diameter);
        // A new item for each diameter keeps the count at 1. The holes of earlier rounds stay on
        // the edge, but only the new hole is added to this quote.
        TQuoteItem panelItem;
        hole->AddToQuote(panelItem, *Shower->QuoteDefaults());
        ASSERT_EQ(panelItem.QuoteItems().Count(), 1);
        EXPECT_EQ(panelItem.QuoteItems()[0]->ItemCode(), c.Charge);
    }
}

} // namespace vardell
