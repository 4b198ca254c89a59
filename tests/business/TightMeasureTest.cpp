/*
 * Exercises the measures of a shower design: how a composite's whole length and outage are divided
 * among its children, which lengths may be typed in, and what is shown on the enclosure view. The
 * tests build a small design with TRun, change locks, lengths or outages, and read the results
 * back through the children or the composite. Derived values are worked out on reading, so a
 * change to one child shows up in its siblings without a further call. The XML tests write a list
 * to text, read it into a new one and then connect the edges in a separate step through a fake
 * design. Value() follows the default measuring system, which is shared state, so tests that
 * switch it must mind which system their later checks use.
 */
#include "business/TightMeasure.h"

#include "core/Exceptions.h"

#include "core/MeasuringSystemTest.h"
#include "core/RaisedMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace vardell;

namespace {

// Tests that do not switch the measuring system compare Value() with millimetres, so they depend
// on the base fixture starting in metric.
class TightMeasure : public TMeasuringSystemTest {};

// One child of a run: its stored length in both systems and whether it is locked.
struct TChild {
    // Both systems are stored side by side. The tests give them independently, and a 0 in the
    // unused system is common, so a check made in the wrong system reads that 0 and not a
    // converted length.
    double Imperial;
    double Metric;
    bool LengthLocked;
    // Left out of most initialisers, so a child shares in the composite's outage unless its entry
    // ends in a second true.
    bool OutageLocked = false;
};

// A design's list holding one composite of AKind with a child per entry, all of the same kind.
struct TRun {
    // The list owns the composite and the children. The pointers below are only views into it, and
    // each is dead once its measure has been removed from the list.
    TShowerTightMeasureList List;
    TCompositeTightMeasure* Composite = nullptr;
    std::vector<TTightMeasure*> Children;

    // The composite goes in first, so it is at list position 0 and child i is at position i + 1.
    // With indexes numbered from 1, the composite is written to XML as 1 and child i as i + 2.
    TRun(TTightMeasureKind AKind, double AWholeImperial, double AWholeMetric,
         const std::vector<TChild>& AChildren) {
        Composite =
            static_cast<TCompositeTightMeasure*>(List.Add(std::make_unique<TCompositeTightMeasure>(AKind)));
        Composite->StoredLength().Assign(AWholeImperial, AWholeMetric);
        for (const TChild& c : AChildren) {
            auto* child = static_cast<TTightMeasure*>(List.Add(std::make_unique<TTightMeasure>(AKind)));
            // Length and locks are set before the child joins the composite. Changing a child's
            // length lock inside a composite can also change the composite's stored whole, as the
            // unlocking tests show, which would spoil the whole given to the constructor.
            child->StoredLength().Assign(c.Imperial, c.Metric);
            child->SetLengthLocked(c.LengthLocked);
            child->SetOutageLocked(c.OutageLocked);
            Composite->Measures().Add(child);
            Children.push_back(child);
        }
    }
};

// Holds nothing but the two indexes, which is what a measure writes to XML about its edge and what
// the lookup needs to find it again.
struct TFakeEdge : ITightMeasureEdge {
    int Panel;
    int Edge;
    TFakeEdge(int APanel, int AEdge)
        : Panel(APanel)
        , Edge(AEdge) {}
    int EdgeIndex() const override { return Edge; }
    int PanelIndex() const override { return Panel; }
};

// The edges of a small design, found by panel and edge index.
struct TFakeDesign : ITightMeasureEdgeLookup {
    std::map<std::pair<int, int>, TFakeEdge> Edges;
    // Returns the edge already stored for the pair, or adds one. Elements of a std::map stay at
    // their address when others are added, so a pointer handed to a measure stays valid while the
    // design grows, and tests can compare edges by pointer.
    TFakeEdge* Edge(int APanel, int AEdge) {
        return &Edges.try_emplace({APanel, AEdge}, APanel, AEdge).first->second;
    }
    // Looks up without adding, so an edge the test has not created gives null. The const_cast is
    // there because the interface is const but hands out a pointer to a non-const edge.
    ITightMeasureEdge* FindTightMeasureEdge(int APanelIndex, int AEdgeIndex) const override {
        const auto where = Edges.find({APanelIndex, AEdgeIndex});
        return where == Edges.end() ? nullptr : const_cast<TFakeEdge*>(&where->second);
    }
};

// Gives the whole list as text, so that two lists can be compared for equality in one string
// comparison.
std::string Written(const TShowerTightMeasureList& AList) {
    TXmlDocument document;
    AList.ToXml(document.CreateDocumentElement("TightMeasures"));
    return document.ToString();
}

// Fills the list from the text but is given no design, so edges stay unconnected until the test
// calls LinkEdges. Exceptions from the reading pass through to the caller.
void Read(TShowerTightMeasureList& AList, const std::string& AText) {
    const TXmlDocument document = TXmlDocument::Parse(AText);
    AList.FromXml(document.DocumentElement());
}

} // namespace

// The locked child is taken off the whole and the rest is divided evenly, rounded to the system's
// step, with the last unlocked child taking the remainder. Metric: 1000 - 300 = 700, 700 / 3 gives
// 233, 233 and then 700 - 466 = 234. Imperial: 40 - 12 = 28, 28 / 3 = 9.333 becomes 9.3125 to the
// sixteenth, and the last gets 28 - 18.625 = 9.375.
TEST_F(TightMeasure, UnlockedChildrenShareWhatTheLockedOnesLeave) {
    // 1000 mm / 40": one child locked at 300 mm / 12", three unlocked.
    TRun run(TTightMeasureKind::tmkBase, 40, 1000,
             {{0, 0, false}, {12, 300, true}, {0, 0, false}, {0, 0, false}});
    struct TCase {
        bool Imperial;
        double Expected[4];
    };
    const TCase cases[] = {
        {false, {233, 300, 233, 234}},
        {true, {9.3125, 12, 9.3125, 9.375}},
    };
    for (const TCase& c : cases) {
        // The same run serves both passes, since lengths are worked out anew in the current system
        // at each read. The loop ends in imperial, which is why the stored length below is read
        // with ValueMetric().
        DefaultMeasuringSystem().SetImperial(c.Imperial);
        double total = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(run.Children[i]->Length().Value(), c.Expected[i]) << "child " << i;
            total += run.Children[i]->Length().Value();
        }
        EXPECT_DOUBLE_EQ(total, run.Composite->Length().Value()) << "the parts add up to the whole";
    }
    EXPECT_EQ(run.Composite->ChildLengthUnlockedCount(), 3);
    EXPECT_TRUE(run.Composite->LengthLocked()) << "the unlocked children store no length";
    EXPECT_DOUBLE_EQ(run.Children[0]->StoredLength().ValueMetric(), 0) << "a derived length is not stored";
}

TEST_F(TightMeasure, NothingLeftToShareGivesShareZero) {
    // The locked children take the whole: the unlocked ones get 0, and a locked child asked
    // for its share of a run with no unlocked children gets 0 too.
    TRun run(TTightMeasureKind::tmkBase, 0, 500, {{0, 300, true}, {0, 200, true}, {0, 0, false}});
    run.Composite->StoredLength().SetValueMetric(500);
    EXPECT_DOUBLE_EQ(run.Children[2]->Length().Value(), 0);
    // Now no unlocked child is left to divide by. CalculatedLength() asks for the share directly,
    // whereas Length() of a locked child would return its stored 300.
    run.Children[2]->SetLengthLocked(true);
    EXPECT_DOUBLE_EQ(run.Children[0]->CalculatedLength().Value(), 0);

    // No length to share an outage along: the shares are 0, never 0/0.
    TRun empty(TTightMeasureKind::tmkBase, 0, 0, {{0, 0, false}, {0, 0, false}, {0, 0, false}});
    empty.Composite->Outage().SetOutageType(TOutageType::otHorzRise);
    empty.Composite->Outage().Amount().SetValue(12);
    EXPECT_DOUBLE_EQ(empty.Children[0]->Outage().Amount().Value(), 0);
    EXPECT_DOUBLE_EQ(empty.Children[1]->Outage().Amount().Value(), 0);
    EXPECT_DOUBLE_EQ(empty.Children[2]->Outage().Amount().Value(), 12) << "the last takes the remainder";
}

// Each amount but the last is the composite's outage times the child's part of the length, rounded
// to the nearest step, and the last child takes what remains. Metric: 12 * 500 / 1000 = 6, 12 *
// 300 / 1000 = 3.6 becomes 4, and 12 - 10 = 2. Imperial: 0.5 * 20 / 40 = 0.25, 0.5 * 12 / 40 =
// 0.15 becomes 0.125, and 0.125 is left.
TEST_F(TightMeasure, OutageIsSharedByLength) {
    TRun run(TTightMeasureKind::tmkBase, 40, 1000, {{20, 500, true}, {12, 300, true}, {8, 200, true}});
    run.Composite->Outage().SetOutageType(TOutageType::otHorzFall);
    run.Composite->Outage().Amount().Assign(0.5, 12);
    const double metric[] = {6, 4, 2};
    const double imperial[] = {0.25, 0.125, 0.125};
    for (int i = 0; i < 3; ++i) {
        TOutage& outage = run.Children[i]->Outage();
        // The children report the composite's type along with their share, although no type was
        // set on them.
        EXPECT_EQ(outage.OutageType(), TOutageType::otHorzFall) << i;
        EXPECT_DOUBLE_EQ(outage.Amount().ValueMetric(), metric[i]) << i;
        EXPECT_DOUBLE_EQ(outage.Amount().ValueImperial(), imperial[i]) << i;
    }
    EXPECT_FALSE(run.Composite->OutageLocked());
}

TEST_F(TightMeasure, OutageLockedChildrenKeepTheirOwn) {
    TRun run(TTightMeasureKind::tmkBase, 0, 1000, {{0, 500, true, true}, {0, 500, true}});
    run.Composite->Outage().SetOutageType(TOutageType::otHorzRise);
    run.Composite->Outage().Amount().SetValue(10);
    run.Children[0]->Outage().SetOutageType(TOutageType::otHorzRise);
    run.Children[0]->Outage().Amount().SetValue(3);
    EXPECT_DOUBLE_EQ(run.Children[0]->Outage().Amount().Value(), 3);
    // Only the 500 mm that is not outage-locked counts as the base, so the second child gets 10 *
    // 500 / 500 = 10, not 5 and not 10 - 3 = 7.
    EXPECT_DOUBLE_EQ(run.Children[1]->Outage().Amount().Value(), 10) << "the locked amount is not taken off";

    // With every child outage-locked the composite's outage is their sum.
    run.Children[1]->SetOutageLocked(true);
    // Once locked, the child reports its own 4 in place of the shared 10, and the composite's sum
    // is 3 + 4 = 7 although 10 was set on it. Its stored type is unaffected.
    run.Children[1]->Outage().Amount().SetValue(4);
    EXPECT_TRUE(run.Composite->OutageLocked());
    EXPECT_DOUBLE_EQ(run.Composite->Outage().Amount().Value(), 7);
    EXPECT_EQ(run.Composite->Outage().StoredOutageType(), TOutageType::otHorzRise);
}

// A stored whole of 0 means that the composite takes its length from its locked children. The
// steps build on each other: the same composite is followed, then given an equal whole, then
// frozen by an unlock.
TEST_F(TightMeasure, CompositeWholeFollowsLockedChildren) {
    TRun run(TTightMeasureKind::tmkBase, 0, 0, {{0, 300, true}, {0, 0, false}});
    EXPECT_TRUE(run.Composite->LengthLocked()) << "locked or zero";
    EXPECT_DOUBLE_EQ(run.Composite->Length().Value(), 300) << "a zero whole follows the locked children";

    // A stored whole equal to the locked children's sum is reset and followed from then on.
    run.Composite->StoredLength().SetValue(300);
    EXPECT_DOUBLE_EQ(run.Composite->Length().Value(), 300);
    EXPECT_DOUBLE_EQ(run.Composite->StoredLength().Value(), 0);

    // Unlocking the only locked child keeps the whole it gave.
    run.Children[0]->SetLengthLocked(false);
    // Without this the whole would fall to 0 with the last locked child gone. The 300 is written
    // into the composite instead, and the two unlocked children share it as 150 each.
    EXPECT_DOUBLE_EQ(run.Composite->StoredLength().Value(), 300);
    EXPECT_DOUBLE_EQ(run.Children[0]->Length().Value(), 150);
    EXPECT_DOUBLE_EQ(run.Children[1]->Length().Value(), 150);
}

// An unlocked child gives up its own length and shares what the remaining locked one leaves. With
// a typed whole of 1000, unlocking the 300 mm child gives (1000 - 200) / 2 = 400, and unlocking
// the 200 mm child gives (1000 - 300) / 2 = 350. A derived whole is first fixed at 300 + 200 =
// 500, so the share is (500 - 200) / 2 = 150.
TEST_F(TightMeasure, UnlockingAChildKeepsATypedWholeAndFreezesADerivedOne) {
    struct TCase {
        const char* Name;
        double StoredWhole;
        int Unlocked; // the locked child that is unlocked
        double Whole; // the composite's stored whole afterwards
        double Share; // what each unlocked child then reports
    };
    // Children of 300 mm and 200 mm, both locked, and one unlocked.
    const TCase cases[] = {
        {"typed whole, the 300 mm child unlocked", 1000, 0, 1000, 400},
        {"typed whole, the 200 mm child unlocked", 1000, 1, 1000, 350},
        {"zero whole", 0, 0, 500, 150},
        {"whole equal to the locked children", 500, 0, 500, 150},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRun run(TTightMeasureKind::tmkBase, 0, c.StoredWhole,
                 {{0, 300, true}, {0, 200, true}, {0, 0, false}});
        run.Children[c.Unlocked]->SetLengthLocked(false);
        EXPECT_DOUBLE_EQ(run.Composite->StoredLength().Value(), c.Whole);
        EXPECT_DOUBLE_EQ(run.Composite->Length().Value(), c.Whole);
        EXPECT_DOUBLE_EQ(run.Children[c.Unlocked]->Length().Value(), c.Share);
        EXPECT_DOUBLE_EQ(run.Children[2]->Length().Value(), c.Share);
        // Unlocked is 0 or 1 here, so 1 - Unlocked picks the other of the two children that began
        // locked.
        EXPECT_DOUBLE_EQ(run.Children[1 - c.Unlocked]->Length().Value(), c.Unlocked == 0 ? 200 : 300)
            << "the child still locked keeps its length";
    }
}

// For a head run neither the lock nor the whole has a say: the unlocked child reports its stored
// 700 and not a share of 1500, and the locked one reports its stored 0.
TEST_F(TightMeasure, HeadRunsKeepTheirStoredLengths) {
    TRun run(TTightMeasureKind::tmkHead, 0, 1500, {{0, 700, false}, {0, 0, true}});
    EXPECT_DOUBLE_EQ(run.Composite->Length().Value(), 1500);
    EXPECT_DOUBLE_EQ(run.Children[0]->Length().Value(), 700);
    EXPECT_DOUBLE_EQ(run.Children[1]->Length().Value(), 0);
}

// A child's new length is checked against the whole while the composite has a stored whole and an
// unlocked child remains. With a whole of 0, or when this call locks the last unlocked child, 1200
// is accepted, because the whole can then follow the children. A composite can only be given a
// length if an unlocked child can absorb the change, and not less than its locked children hold:
// 400 is refused against 300 + 200, while 300 against 300 passes.
TEST_F(TightMeasure, AssignLengthChecksTheWhole) {
    struct TCase {
        const char* Name;
        double Whole;
        std::vector<TChild> Children;
        int Target; // -1 for the composite
        // When set, the overload that also changes the lock is called. That overload is reached
        // through Children[Target], so an entry with a Lock needs a Target of 0 or more.
        std::optional<bool> Lock;
        const char* Text;
        std::string Error; // empty when accepted
        double Stored;     // the target's stored length afterwards
    };
    const std::string greater = "The sum of the parts cannot be greater than the whole.";
    const std::string locked = "This change cannot be applied. All lengths involved are locked.";
    const std::string less = "The whole cannot be less than the sum of the parts.";
    const TCase cases[] = {
        {"child above the whole", 1000, {{0, 300, true}, {0, 0, false}}, 1, {}, "1200", greater, 0},
        {"locked child above the whole", 1000, {{0, 300, true}, {0, 0, false}}, 0, {}, "1200", greater, 300},
        {"child of a zero whole", 0, {{0, 300, true}, {0, 0, false}}, 0, {}, "1200", "", 1200},
        {"locked child within the whole", 1000, {{0, 300, true}, {0, 0, false}}, 0, {}, "400", "", 400},
        {"locking the last unlocked child", 1000, {{0, 300, true}, {0, 0, false}}, 1, true, "1200", "", 1200},
        {"composite without children", 1000, {}, -1, {}, "500", locked, 1000},
        {"composite of locked children", 1000, {{0, 300, true}}, -1, {}, "500", locked, 1000},
        {"composite below its locked children",
         1000,
         {{0, 300, true}, {0, 200, true}, {0, 0, false}},
         -1,
         {},
         "400",
         less,
         1000},
        {"composite at its locked children", 1000, {{0, 300, true}, {0, 0, false}}, -1, {}, "300", "", 300},
    };
    for (const TCase& c : cases) {
        TRun run(TTightMeasureKind::tmkBase, 0, c.Whole, c.Children);
        // The casts bring both branches of the conditional to the common base type, since a
        // composite pointer and a measure pointer do not convert to each other.
        TTightMeasureBase* target = c.Target < 0 ? static_cast<TTightMeasureBase*>(run.Composite)
                                                 : static_cast<TTightMeasureBase*>(run.Children[c.Target]);
        const std::string error = Message([&] {
            if (c.Lock) {
                run.Children[c.Target]->AssignLength(c.Text, *c.Lock);
            } else {
                target->AssignLength(c.Text);
            }
        });
        EXPECT_EQ(error, c.Error.empty() ? "(nothing raised)" : c.Error) << c.Name;
        // Checked for refused entries as well: a failed call must leave the stored length as it
        // was, for example 300 after the refused 1200.
        EXPECT_DOUBLE_EQ(target->StoredLength().ValueMetric(), c.Stored) << c.Name;
    }
}

// The call takes a new lock along with the length, so a refusal has to undo both. Starting once
// unlocked and once locked shows that the earlier state comes back, rather than a fixed one. In
// the second half the requested false would otherwise remain on a child that was locked.
TEST_F(TightMeasure, AssignLengthWithLockPutsTheLockBackOnFailure) {
    TRun run(TTightMeasureKind::tmkBase, 0, 1000, {{0, 300, false}, {0, 0, false}});
    EXPECT_THROW(run.Children[0]->AssignLength("1200", false), EkwException);
    EXPECT_FALSE(run.Children[0]->StoredLengthLocked());

    run.Children[0]->SetLengthLocked(true);
    EXPECT_THROW(run.Children[0]->AssignLength("1200", false), EkwException);
    EXPECT_TRUE(run.Children[0]->StoredLengthLocked());
    EXPECT_DOUBLE_EQ(run.Children[0]->StoredLength().Value(), 300);
}

TEST_F(TightMeasure, EnclosurePictureShowsOneValuePerRunOfOutageType) {
    // With a stored whole of 0 and each child outage-locked, the composite's outage is the sum of
    // the children's and needs no amount of its own.
    TRun run(TTightMeasureKind::tmkBase, 0, 0,
             {{0, 300, true, true}, {0, 300, true, true}, {0, 300, true, true}});
    const std::pair<TOutageType, double> outages[] = {
        {TOutageType::otHorzRise, 3}, {TOutageType::otHorzRise, 5}, {TOutageType::otHorzFall, 2}};
    for (int i = 0; i < 3; ++i) {
        run.Children[i]->Outage().SetOutageType(outages[i].first);
        run.Children[i]->Outage().Amount().SetValue(outages[i].second);
    }
    // The types differ along the run, so one total would mix them and the composite shows nothing.
    // Neighbours of equal type are added up and shown on the first of them: 3 + 5 = 8 on child 0,
    // nothing on child 1, and 2 on child 2, which starts a new group.
    EXPECT_FALSE(run.Composite->ShowOnEnclosureView());
    EXPECT_EQ(run.Composite->EnclosureViewDisplayValue(), "");
    EXPECT_EQ(run.Children[0]->EnclosureViewDisplayValue(), "8");
    EXPECT_EQ(run.Children[1]->EnclosureViewDisplayValue(), "");
    EXPECT_EQ(run.Children[2]->EnclosureViewDisplayValue(), "2");

    // One type along the run: the composite shows its outage (the sum of its outage-locked
    // children, of the type it stores) and the children nothing.
    run.Children[2]->Outage().SetOutageType(TOutageType::otHorzRise);
    run.Composite->Outage().SetOutageType(TOutageType::otHorzRise);
    EXPECT_TRUE(run.Composite->ShowOnEnclosureView());
    EXPECT_EQ(run.Composite->EnclosureViewDisplayValue(), "10");
    EXPECT_EQ(run.Children[0]->EnclosureViewDisplayValue(), "");

    // From here SetValue writes inches and the display uses them: 0.5 + 0.25 + 1 = 1.75, shown as
    // 1-3/4.
    UseImperial();
    run.Children[0]->Outage().Amount().SetValue(0.5);
    run.Children[1]->Outage().Amount().SetValue(0.25);
    run.Children[2]->Outage().Amount().SetValue(1);
    EXPECT_EQ(run.Composite->EnclosureViewDisplayValue(), "1-3/4") << "hyphenated inches";
}

// A measure outside a composite is shown or hidden by its kind alone here, as type and amount are
// the same for each case. The value 21 lies just past the kinds that reading accepts and must give
// a hidden measure, not an error.
TEST_F(TightMeasure, EnclosurePictureByKind) {
    struct TCase {
        TTightMeasureKind Kind;
        bool Shown;
    };
    const TCase cases[] = {
        {TTightMeasureKind::tmkNone, false},          {TTightMeasureKind::tmkLeft, true},
        {TTightMeasureKind::tmkBase, true},           {TTightMeasureKind::tmkHead, false},
        {TTightMeasureKind::tmkRakeRightHorz, false}, {TTightMeasureKind::tmkNotchLeftVert, true},
        {TTightMeasureKind::tmkRightStepUp, true},    {TTightMeasureKind::tmkTransom, false},
        {TTightMeasureKind::tmkDoor, false},          {TTightMeasureKind::tmkRadiusLeftVert, false},
        {static_cast<TTightMeasureKind>(21), false},
    };
    for (const TCase& c : cases) {
        TTightMeasure measure(c.Kind);
        measure.Outage().SetOutageType(TOutageType::otVertLeft);
        measure.Outage().Amount().SetValue(4);
        EXPECT_EQ(measure.ShowOnEnclosureView(), c.Shown) << static_cast<int>(c.Kind);
        EXPECT_EQ(measure.EnclosureViewDisplayValue(), c.Shown ? "4" : "") << static_cast<int>(c.Kind);
    }
    // The kind is one that is shown and a type is set, but the amount was left at zero, so the
    // text is empty rather than "0".
    TTightMeasure level(TTightMeasureKind::tmkLeft);
    level.Outage().SetOutageType(TOutageType::otVertLeft);
    EXPECT_EQ(level.EnclosureViewDisplayValue(), "") << "no outage, no value";
}

TEST_F(TightMeasure, DesignRoundTripsThroughXml) {
    TFakeDesign design;
    // The three children differ on purpose: one length-locked, one that shares everything, and one
    // that stores 200 without a length lock but keeps its own outage.
    TRun run(TTightMeasureKind::tmkBase, 40, 1000, {{20, 500, true}, {0, 0, false}, {8, 200, false, true}});
    run.Composite->SetId(17);
    run.Composite->Outage().SetOutageType(TOutageType::otHorzFall);
    run.Composite->Outage().Amount().Assign(0.5, 12);
    run.Children[2]->Outage().SetOutageType(TOutageType::otElbowLeftRight);
    run.Children[2]->Outage().Elbow().Height().SetValue(900);
    auto* left = static_cast<TTightMeasure*>(
        run.List.Add(std::make_unique<TTightMeasure>(TTightMeasureKind::tmkLeft)));
    left->StoredLength().Assign(80, 2000);
    left->SetEnabled(false);
    left->SetLengthLocked(true);
    for (int i = 0; i < 3; ++i) {
        // Child i is at list position i + 1 and gets panel i + 1, so further down one number from
        // the order array finds both the measure and its edge.
        run.Children[i]->SetEdge(design.Edge(i + 1, 2));
    }
    left->SetEdge(design.Edge(1, 0));
    // The children are listed out of their list order.
    run.Composite->Measures().Remove(run.Children[0]);
    run.Composite->Measures().Add(run.Children[0]);

    const std::string text = Written(run.List);
    EXPECT_NE(text.find("MeasureIndex0=\"3\" MeasureIndex1=\"4\" MeasureIndex2=\"2\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("ParentIndex=\"1\" PanelIndex=\"2\" EdgeIndex=\"2\""), std::string::npos) << text;

    TShowerTightMeasureList read;
    Read(read, text);
    // Has to come before the checks on edges and before the second writing, which compares the
    // panel and edge indexes of the linked measures with the first text.
    read.LinkEdges(design);
    ASSERT_EQ(read.Count(), 5);
    EXPECT_EQ(Written(read), text);
    EXPECT_TRUE(read.AutoIndex());

    auto& composite = read.GetItem(0)->AsCompositeTightMeasure();
    EXPECT_EQ(composite.Id(), 17);
    EXPECT_EQ(composite.Kind(), TTightMeasureKind::tmkBase);
    EXPECT_TRUE(composite.StoredLengthLocked()) << "the composite writes its stored flag";
    ASSERT_EQ(composite.Measures().Count(), 3);
    // List positions of the children in the composite's order. They are one less than the written
    // indexes 3, 4, 2.
    const int order[] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) {
        TTightMeasure* child = composite.Measures()[i];
        EXPECT_EQ(child, read.GetItem(order[i])) << i;
        EXPECT_EQ(child->Parent(), &composite) << i;
        EXPECT_EQ(child->Edge(), design.Edge(order[i], 2)) << i;
    }
    // The unlocked children share 1000 - 500; the outage of 12 is shared over the 750 that
    // is not outage-locked, the last outage-unlocked child taking the rest.
    EXPECT_DOUBLE_EQ(composite.Measures()[0]->Length().Value(), 250);
    // This child stores 200, but without a length lock it reports its share instead.
    EXPECT_DOUBLE_EQ(composite.Measures()[1]->Length().Value(), 250);
    EXPECT_DOUBLE_EQ(composite.Measures()[2]->Length().Value(), 500);
    // 12 * 250 / 750 = 4 for this one, and 12 - 4 = 8 for the last. The outage-locked child
    // between them is passed over.
    EXPECT_DOUBLE_EQ(composite.Measures()[0]->Outage().Amount().Value(), 4);
    EXPECT_DOUBLE_EQ(composite.Measures()[2]->Outage().Amount().Value(), 8);
    EXPECT_TRUE(composite.Measures()[1]->OutageLocked());
    EXPECT_EQ(composite.Measures()[1]->Outage().StoredOutageType(), TOutageType::otElbowLeftRight);

    auto& standalone = read.GetItem(4)->AsTightMeasure();
    EXPECT_EQ(standalone.Parent(), nullptr);
    EXPECT_FALSE(standalone.Enabled());
    EXPECT_DOUBLE_EQ(standalone.Length().ValueImperial(), 80);
    EXPECT_EQ(standalone.Edge(), design.Edge(1, 0));
    EXPECT_THROW(standalone.AsCompositeTightMeasure(), std::bad_cast);
}

// Membership is decided by the MeasureIndex attributes of the composites, taken in list order, not
// by the ParentIndex of the children. So measure 3 goes to composite 1 although it names 5, and
// measure 4 goes to composite 5 although it names 1. Measure 2 is named by both and stays with
// composite 1, which is read first.
TEST_F(TightMeasure, IndexesThatMatchNothingLinkNothing) {
    // The composite names a missing measure (9), another composite (5) and a measure (3)
    // that claims a different parent; measure 4 names composite 1 but is not listed by it;
    // measure 3's edge is not in the design.
    const std::string text =
        "<TightMeasures>"
        "<TightMeasure Index=\"1\" Kind=\"2\" Enabled=\"true\" LengthLocked=\"true\" OutageLocked=\"true\""
        " MeasureIndex0=\"9\" MeasureIndex1=\"5\" MeasureIndex2=\"3\" MeasureIndex3=\"2\"/>"
        "<TightMeasure Index=\"2\" Kind=\"2\" Enabled=\"true\" LengthLocked=\"false\" OutageLocked=\"false\""
        " ParentIndex=\"1\" PanelIndex=\"1\" EdgeIndex=\"2\"/>"
        "<TightMeasure Index=\"3\" Kind=\"2\" Enabled=\"true\" LengthLocked=\"false\" OutageLocked=\"false\""
        " ParentIndex=\"5\" PanelIndex=\"7\" EdgeIndex=\"2\"/>"
        "<TightMeasure Index=\"4\" Kind=\"2\" Enabled=\"true\" LengthLocked=\"false\" OutageLocked=\"false\""
        " ParentIndex=\"1\" PanelIndex=\"2\" EdgeIndex=\"2\"/>"
        "<TightMeasure Index=\"5\" Kind=\"2\" Enabled=\"true\" LengthLocked=\"true\" OutageLocked=\"true\""
        " MeasureIndex0=\"2\" MeasureIndex1=\"4\"/>"
        "</TightMeasures>";
    TFakeDesign design;
    design.Edge(1, 2);
    design.Edge(2, 2);
    TShowerTightMeasureList list;
    Read(list, text);
    auto& first = list.GetItem(0)->AsCompositeTightMeasure();
    auto& second = list.GetItem(4)->AsCompositeTightMeasure();
    ASSERT_EQ(first.Measures().Count(), 2);
    EXPECT_EQ(first.Measures()[0], list.GetItem(2));
    EXPECT_EQ(first.Measures()[1], list.GetItem(1));
    ASSERT_EQ(second.Measures().Count(), 1) << "a measure already held is not taken twice";
    EXPECT_EQ(second.Measures()[0], list.GetItem(3));

    // Linking also trims the composites: a measure whose edge is not found is dropped from its
    // parent, which leaves composite 1 with measure 2 alone.
    list.LinkEdges(design);
    auto& unmatched = list.GetItem(2)->AsTightMeasure();
    EXPECT_EQ(unmatched.Edge(), nullptr);
    EXPECT_EQ(unmatched.Parent(), nullptr) << "a measure without an edge leaves its composite";
    ASSERT_EQ(first.Measures().Count(), 1);
    for (TCompositeTightMeasure* composite : {&first, &second}) {
        for (TTightMeasure* child : composite->Measures()) {
            EXPECT_EQ(child->Parent(), composite);
            EXPECT_NE(child->Edge(), nullptr);
        }
    }
    // The index that found no edge is dropped as well, and is not written out again.
    EXPECT_EQ(Written(list).find("PanelIndex=\"7\""), std::string::npos);
}

TEST_F(TightMeasure, ReadingRefusesBadKindsAndMissingAttributes) {
    // The cases are a kind on either side of the valid range, a missing Enabled, a missing
    // LengthLocked, a child index that is not a number, and an outage type out of range.
    const char* const bad[] = {
        "<L><TightMeasure Kind=\"21\" Enabled=\"true\" LengthLocked=\"false\" OutageLocked=\"false\"/></L>",
        "<L><TightMeasure Kind=\"-1\" Enabled=\"true\" LengthLocked=\"false\" OutageLocked=\"false\"/></L>",
        "<L><TightMeasure Kind=\"2\" LengthLocked=\"false\" OutageLocked=\"false\"/></L>",
        "<L><TightMeasure Kind=\"2\" Enabled=\"true\" OutageLocked=\"false\"/></L>",
        "<L><TightMeasure Kind=\"2\" Enabled=\"true\" LengthLocked=\"false\" OutageLocked=\"false\""
        " MeasureIndex0=\"x\"/></L>",
        "<L><TightMeasure Kind=\"2\" Enabled=\"true\" LengthLocked=\"false\" OutageLocked=\"false\">"
        "<Outage OutageType=\"12\"/></TightMeasure></L>",
    };
    for (const char* text : bad) {
        TShowerTightMeasureList list;
        EXPECT_THROW(Read(list, text), EConvertError) << text;
        // Automatic numbering must be back on even though the reading ended in an exception, or
        // measures added later would go without an index.
        EXPECT_TRUE(list.AutoIndex());
    }
    TShowerTightMeasureList list;
    Read(list,
         "<L><TightMeasure Kind=\"0\" Enabled=\"false\" LengthLocked=\"false\" OutageLocked=\"false\"/></L>");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->Kind(), TTightMeasureKind::tmkNone) << "a stored zero is a kind";
}

// Remove returns the position the measure had: 2 for the second child behind the composite, 0 for
// the composite. Both directions matter, since a child and its composite point to each other and
// neither may keep a pointer to a freed partner.
TEST_F(TightMeasure, RemovingKeepsCompositesAndChildrenInStep) {
    TRun run(TTightMeasureKind::tmkBase, 0, 1000, {{0, 0, false}, {0, 0, false}, {0, 0, false}});
    EXPECT_EQ(run.List.Remove(run.Children[1]), 2);
    ASSERT_EQ(run.Composite->Measures().Count(), 2) << "a freed child leaves its composite";
    // The removed child no longer counts in the division, so the share rises from a third to 1000
    // / 2 = 500.
    EXPECT_DOUBLE_EQ(run.Children[0]->Length().Value(), 500);

    TTightMeasure* kept = run.Children[0];
    EXPECT_EQ(run.List.Remove(run.Composite), 0);
    EXPECT_EQ(kept->Parent(), nullptr) << "removing a composite releases its children";
    EXPECT_EQ(run.List.Count(), 2);
    EXPECT_EQ(run.List.Remove(run.Composite), -1);

    // A child moved to another composite leaves the first.
    TCompositeTightMeasure a;
    TCompositeTightMeasure b;
    TTightMeasure child(TTightMeasureKind::tmkBase);
    a.Measures().Add(&child);
    // Adding a child that the composite already holds leaves a single entry, so it is not counted
    // twice when lengths are shared.
    a.Measures().Add(&child);
    EXPECT_EQ(a.Measures().Count(), 1);
    b.Measures().Insert(0, &child);
    EXPECT_EQ(child.Parent(), &b);
    EXPECT_TRUE(a.Measures().Empty());
    // Position 3 lies beyond the end of a list of one, and is refused even though the child is
    // already in it.
    EXPECT_THROW(b.Measures().Insert(3, &child), std::out_of_range);
}
