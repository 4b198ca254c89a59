/*
 * Checks how clearances and adjustments build up the tight gap and the length of a glass edge, and
 * how both survive a trip through XML. Amounts flow one way: a part clearance feeds an edge
 * clearance, the gap's list selects which clearances count, and an adjustment entry made from a
 * clearance is added to the edge length. Gap and entry amounts are looked up on each call, but the
 * length moves only when an entry is added or removed. Most tests need no more than a bare edge;
 * the source links read from XML end in placeholders until the real object is set.
 */
#include "business/Adjustment.h"

#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/Xml.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// Adds no set-up of its own to the design fixture; it only gives the tests below their suite name.
class Adjustment : public TDesignTest {};

// ---------------------------------------------------------------------------------------------
// The selection rule of a tight gap's clearances

struct TClearanceCase {
    // True makes the clearance from a part clearance, false enters it by hand with its own amount.
    bool Hardware;
    double Amount;
    // Read only for hardware entries; the loop below ignores it for hand-entered ones.
    bool AlwaysApply = false;
};

struct TSelectionCase {
    const char* Name;
    bool HardwareOverride;
    std::vector<TClearanceCase> Clearances;
    // One flag for each clearance, in the same order. The check indexes this by the clearance's
    // position, so a new case needs both lists equally long.
    std::vector<bool> Applied;
    // In millimetres, the sum of the amounts whose flag in Applied is true.
    double Gap;
};

// Besides the always-applied clearances one winner counts: the largest amount, or with the
// override the largest hardware amount even if a hand-entered one is larger. Equal amounts go to
// the later entry, and the outcome does not otherwise depend on the order. With 2 always applied
// and 6 against 4 competing, 6 wins and the gap is 2 + 6 = 8.
TEST_F(Adjustment, SelectionRulePicksOneClearanceBesidesTheAlwaysAppliedOnes) {
    const std::vector<TSelectionCase> cases = {
        {"larger hand-entered wins", false, {{false, 3}, {false, 5}}, {false, true}, 5},
        {"larger hand-entered wins, either order", false, {{false, 5}, {false, 3}}, {true, false}, 5},
        {"a tie goes to the later one", false, {{false, 4}, {false, 4}}, {false, true}, 4},
        {"override: hardware before a larger hand-entered", true, {{false, 5}, {true, 3}}, {false, true}, 3},
        {"override: hardware first in the list", true, {{true, 3}, {false, 5}}, {true, false}, 3},
        {"no override: larger hand-entered wins", false, {{false, 5}, {true, 3}}, {true, false}, 5},
        {"no override: hardware first in the list", false, {{true, 3}, {false, 5}}, {false, true}, 5},
        {"no override: larger hardware wins", false, {{false, 3}, {true, 5}}, {false, true}, 5},
        {"always-apply counts beside the winner", false, {{true, 3, true}, {false, 5}}, {true, true}, 8},
        {"always-apply and a hardware winner",
         false,
         {{true, 2, true}, {true, 6}, {false, 4}},
         {true, true, false},
         8},
        {"a single zero is not applied", false, {{false, 0}}, {false}, 0},
        {"override: larger hardware against hardware", true, {{true, 7}, {true, 3}}, {true, false}, 7},
    };
    for (const TSelectionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TEdge edge;
        TEdgeClearanceList& list = edge.TightGap().Clearances();
        list.SetHardwareOverride(c.HardwareOverride);
        // Edge clearances refer to these objects instead of copying their amounts, so each one is
        // allocated separately and keeps its address when the vector grows.
        std::vector<std::unique_ptr<TPartClearance>> partClearances;
        std::vector<TEdgeClearance*> added;
        for (const TClearanceCase& entry : c.Clearances) {
            if (entry.Hardware) {
                partClearances.push_back(std::make_unique<TPartClearance>());
                // Both unit systems are filled, inches first: 3 mm goes in as 3 / 25.4, about
                // 0.118 in. Comparisons therefore come out alike in either system.
                partClearances.back()->OwnAmount().Assign(entry.Amount / 25.4, entry.Amount);
                partClearances.back()->SetAlwaysApply(entry.AlwaysApply);
                added.push_back(list.Add(partClearances.back().get()));
            } else {
                auto clearance = std::make_unique<TEdgeClearance>();
                clearance->OwnAmount().Assign(entry.Amount / 25.4, entry.Amount);
                added.push_back(list.Add(std::move(clearance)));
            }
        }
        // Checked only after the last add, because a later clearance can take the place of an
        // earlier winner: 3 loses its flag once 5 joins the list.
        for (size_t i = 0; i < added.size(); ++i) {
            EXPECT_EQ(added[i]->IsApplied(), c.Applied[i]) << "clearance " << i;
            EXPECT_EQ(added[i]->Edge(), &edge);
        }
        EXPECT_EQ(edge.TightGap().Amount().ValueMetric(), c.Gap);
    }
}

TEST_F(Adjustment, RemovingAClearanceSelectsAgainAndNumbersStayUnique) {
    TEdge edge;
    TEdgeClearanceList& list = edge.TightGap().Clearances();
    auto small = std::make_unique<TEdgeClearance>();
    small->OwnAmount().SetValue(3);
    TEdgeClearance* three = list.Add(std::move(small));
    auto large = std::make_unique<TEdgeClearance>();
    large->OwnAmount().SetValue(5);
    TEdgeClearance* five = list.Add(std::move(large));
    // Index() numbers from 1, while Remove() below answers the position counted from 0.
    EXPECT_EQ(three->Index(), 1);
    EXPECT_EQ(five->Index(), 2);
    EXPECT_FALSE(three->IsApplied());

    // Removing the winner must trigger a new selection: 3 becomes applied and the gap falls from 5
    // to 3 without any further call.
    EXPECT_EQ(list.Remove(five), 1);
    EXPECT_TRUE(three->IsApplied());
    EXPECT_EQ(edge.TightGap().Amount().Value(), 3);
    // What is no longer in the list gives -1 and leaves the rest alone.
    EXPECT_EQ(list.Remove(five), -1);
    // ItemBy() looks for the number, not the position: number 1 stands at position 0.
    EXPECT_EQ(list.ItemBy(1), three);
}

// While the override is on, the stored 12 hides the 5 from the clearances. The clearances stay in
// the list all the same, so switching the override off brings the 5 back.
TEST_F(Adjustment, AnOverriddenGapAnswersAndWritesItsStoredAmount) {
    TEdge edge;
    auto clearance = std::make_unique<TEdgeClearance>();
    clearance->OwnAmount().SetValue(5);
    edge.TightGap().Clearances().Add(std::move(clearance));
    edge.TightGap().StoredAmount().Assign(12 / 25.4, 12);
    edge.TightGap().SetOverrideGap(true);
    EXPECT_EQ(edge.TightGap().Amount().Value(), 12);

    TEdge copy;
    // The flag, the stored amount and the clearances must all be written, though only the stored
    // amount counts while the gap is overridden.
    ReadXml(copy.TightGap(), XmlOf(edge.TightGap(), "TightGap"));
    EXPECT_TRUE(copy.TightGap().OverrideGap());
    EXPECT_EQ(copy.TightGap().Amount().Value(), 12);
    ASSERT_EQ(copy.TightGap().Clearances().Count(), 1);
    // Clearances that are read belong to the edge they are read into, not to the one they were
    // written from.
    EXPECT_EQ(copy.TightGap().Clearances()[0]->Edge(), &copy);

    edge.TightGap().SetOverrideGap(false);
    EXPECT_EQ(edge.TightGap().Amount().Value(), 5);
}

TEST_F(Adjustment, AClearanceAndAnEntryMadeFromItFollowThePartClearance) {
    TEdge edge;
    TPartClearance partClearance;
    partClearance.OwnAmount().SetValue(4);
    TEdgeClearance* clearance = edge.TightGap().Clearances().Add(&partClearance);
    // A clearance with a part clearance answers that one's amount. Its own 99 is set only to show
    // that it is passed over.
    clearance->OwnAmount().SetValue(99);
    EXPECT_EQ(clearance->Amount().Value(), 4);

    TEdgeAdjustmentList& adjustments = edge.Length().Adjustments();
    TEdgeAdjustment* entry = adjustments.Add(clearance);
    EXPECT_EQ(entry->Adjustment(), clearance);
    EXPECT_EQ(entry->Amount().Value(), 4);
    EXPECT_EQ(edge.Length().Value(), 4);

    // One change at the source reaches the entry, the list total and the gap without adding
    // anything again, because each of them asks its source when called.
    partClearance.OwnAmount().SetValue(6);
    EXPECT_EQ(entry->Amount().Value(), 6);
    EXPECT_EQ(adjustments.Total().Value(), 6);
    EXPECT_EQ(edge.TightGap().Amount().Value(), 6);
    // The length keeps the amount the entry had when it was added.
    EXPECT_EQ(edge.Length().Value(), 4);
}

// The reason is put together from the part's item code and the display name of its type. A part
// clearance without a part gives an empty reason, not a text with gaps.
TEST_F(Adjustment, AHardwareClearanceNamesItsPart) {
    TPart part;
    part.SetItemCode("HG-200");
    part.SetPartType(TPartType::ptGlassHinge);
    TPartClearance secondary(&part);
    TEdge edge;
    const TEdgeClearance* clearance = edge.TightGap().Clearances().Add(&secondary);
    EXPECT_EQ(clearance->ReasonCode(), "Hardware Clearance Adj.: HG-200 (Glass Hinge)");
    EXPECT_EQ(clearance->PartClearance(), &secondary);

    TPartClearance loose;
    EXPECT_EQ(edge.TightGap().Clearances().Add(&loose)->ReasonCode(), "");
}

// The setting is copied into the edges' lists when the panel is added to the shower. Changing the
// default afterwards must leave existing panels as they are, or their gaps would be selected anew
// under another rule.
TEST_F(Adjustment, TheHardwareOverrideComesFromTheDesignOnce) {
    auto shower = NewShower();
    Defaults->GetClearances()->SetHardwareOverride(true);
    TGlassPanel* panel = shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Edges().ItemByType(TEdgeType::etLeft)->TightGap().Clearances().HardwareOverride());

    Defaults->GetClearances()->SetHardwareOverride(false);
    EXPECT_TRUE(panel->Edges().ItemByType(TEdgeType::etLeft)->TightGap().Clearances().HardwareOverride());

    // A panel built without a design, like a lone edge, starts with the override off.
    TGlassPanel bare(nullptr, TPanelType::SidePanel, nullptr);
    EXPECT_FALSE(bare.Edges().ItemByType(TEdgeType::etLeft)->TightGap().Clearances().HardwareOverride());
    TEdge loose;
    EXPECT_FALSE(loose.TightGap().Clearances().HardwareOverride());
}

// ---------------------------------------------------------------------------------------------
// Edge adjustment lists

TEST_F(Adjustment, AdjustmentsChangeTheLengthAndRedistributionsDoNot) {
    TEdge edge;
    edge.Length().Assign(1000 / 25.4, 1000);
    // The list belongs to the edge length, so adding an entry changes that length at once: 1000 +
    // 3 = 1003, then 1003 - 4 = 999.
    TEdgeAdjustment* three = edge.Length().Adjustments().Add(Entry(3, "three"));
    EXPECT_EQ(edge.Length().ValueMetric(), 1003);
    EXPECT_EQ(three->Edge(), &edge);
    EXPECT_EQ(three->Index(), 1);
    TEdgeAdjustment* four = edge.Length().Adjustments().Add(Entry(-4, "minus four"));
    EXPECT_EQ(four->Index(), 2);
    EXPECT_EQ(edge.Length().ValueMetric(), 999);
    EXPECT_EQ(edge.Length().Adjustments().Total().ValueMetric(), -1);

    // Redistributions only record what was moved. The 7 gets its edge like any other entry but
    // leaves the length at 999.
    TEdgeAdjustment* record = edge.Length().Redistributions().Add(Entry(7, "record"));
    EXPECT_EQ(edge.Length().ValueMetric(), 999);
    EXPECT_EQ(record->Edge(), &edge);

    // Removing takes the entry's amount back out: 999 - 3 = 996. The second attempt finds nothing
    // and must not subtract the 3 again.
    EXPECT_EQ(edge.Length().Adjustments().Remove(three), 0);
    EXPECT_EQ(edge.Length().ValueMetric(), 996);
    EXPECT_EQ(edge.Length().Adjustments().Count(), 1);
    EXPECT_EQ(edge.Length().Adjustments().Remove(three), -1);
    EXPECT_EQ(edge.Length().ValueMetric(), 996);

    // A record never changed the length, so removing it does not either.
    EXPECT_EQ(edge.Length().Redistributions().Remove(record), 0);
    EXPECT_EQ(edge.Length().ValueMetric(), 996);
    // Both systems move.
    EXPECT_NEAR(edge.Length().ValueImperial(), (1000 - 4) / 25.4, 1.0 / 32);
}

// Source and entry sit on different edges. Taking the passed-on entry off the neighbour must reset
// the flag on the door's record, otherwise that record would still count as redistributed.
TEST_F(Adjustment, RemovingAnEntryFreesItsSourceForAnotherRedistribution) {
    TEdge door;
    TEdge neighbour;
    TEdgeAdjustment* source = door.Length().Redistributions().Add(Entry(5, "redistribution of: x"));
    // Set by hand so that the false at the end can only come from the removal.
    source->SetIsRedistributed(true);
    auto passedOn = Entry(5, "passed on");
    passedOn->SetAdjustment(source);
    TEdgeAdjustment* entry = neighbour.Length().Adjustments().Add(std::move(passedOn));
    neighbour.Length().Adjustments().Remove(entry);
    EXPECT_FALSE(source->IsRedistributed());
}

// The entry's reason is the clearance's own with a prefix. The amount also shows that a negative
// clearance shortens the edge: 0 becomes -2.
TEST_F(Adjustment, AnEntryMadeFromAClearanceQuotesItsReason) {
    TEdge edge;
    auto clearance = std::make_unique<TEdgeClearance>();
    clearance->OwnAmount().SetValue(-2);
    clearance->SetReasonCode("cushion");
    TEdgeClearance* listed = edge.TightGap().Clearances().Add(std::move(clearance));
    TEdgeAdjustment* entry = edge.Length().Adjustments().Add(listed);
    EXPECT_EQ(entry->ReasonCode(), "Adjustment of: cushion");
    EXPECT_EQ(entry->Edge(), &edge);
    EXPECT_EQ(edge.Length().Value(), -2);
}

// A length already contains its adjustments, so applying them again on reading would count them
// twice. The read replaces the old entry by 3 and -8 yet leaves 501 standing; adjusting for each
// change would have given 501 - 1 + 3 - 8 = 495.
TEST_F(Adjustment, ReadingAListNeverChangesTheLength) {
    TEdge source;
    source.Length().Adjustments().Add(Entry(3, "a"));
    source.Length().Adjustments().Add(Entry(-8, "b"));
    const std::string text = XmlOf(source.Length().Adjustments(), "Adjustments");

    TEdge target;
    target.Length().Assign(500 / 25.4, 500);
    target.Length().Adjustments().Add(Entry(1, "old"));
    ReadXml(target.Length().Adjustments(), text);
    EXPECT_EQ(target.Length().ValueMetric(), 501);
    ASSERT_EQ(target.Length().Adjustments().Count(), 2);
    EXPECT_EQ(target.Length().Adjustments()[0]->ReasonCode(), "a");
    EXPECT_EQ(target.Length().Adjustments()[1]->ReasonCode(), "b");
    EXPECT_EQ(target.Length().Adjustments()[1]->Amount().ValueMetric(), -8);
    EXPECT_EQ(target.Length().Adjustments()[1]->Index(), 2);
    EXPECT_EQ(target.Length().Adjustments()[0]->Edge(), &target);
    // The read must leave the list in its ordinary state. The next add proves it by moving the
    // length to 501 + 2 = 503 and taking number 3.
    EXPECT_FALSE(target.Length().Adjustments().SettingXml());
    EXPECT_TRUE(target.Length().Adjustments().AutoIndex());

    // After reading, adding changes the length again.
    target.Length().Adjustments().Add(Entry(2, "c"));
    EXPECT_EQ(target.Length().ValueMetric(), 503);
    EXPECT_EQ(target.Length().Adjustments()[2]->Index(), 3);
}

// Elements with another name are skipped even when their attributes would fit, and an entry keeps
// its number 4 from the XML although it is the first in the list.
TEST_F(Adjustment, AListReaderSkipsOtherElementsAndClearsItsFlagOnFailure) {
    TEdge edge;
    ReadXml(edge.Length().Adjustments(),
            R"(<Adjustments><Other IsRedistributed="false" ReasonCode="x"/>)"
            R"(<Adjustment Index="4" IsRedistributed="true" ReasonCode="kept"/></Adjustments>)");
    ASSERT_EQ(edge.Length().Adjustments().Count(), 1);
    EXPECT_EQ(edge.Length().Adjustments()[0]->Index(), 4);
    EXPECT_TRUE(edge.Length().Adjustments()[0]->IsRedistributed());

    // The entry lacks IsRedistributed, so the read throws halfway. The flag has to be cleared on
    // that path too, and the length is still 0, which is why the add afterwards gives exactly 2.
    EXPECT_THROW(
        ReadXml(edge.Length().Adjustments(), R"(<Adjustments><Adjustment ReasonCode="x"/></Adjustments>)"),
        EConvertError);
    EXPECT_FALSE(edge.Length().Adjustments().SettingXml());
    edge.Length().Adjustments().Add(Entry(2, "after"));
    EXPECT_EQ(edge.Length().Value(), 2);
}

// ---------------------------------------------------------------------------------------------
// XML of the single objects

TEST_F(Adjustment, AnEntryWithAnEdgeAdjustmentSourceRoundTripsWithAPlaceholder) {
    TEdgeAdjustment source;
    // 0.25 in is 6.35 mm, not 6, so the checks on the copy would notice if one system were
    // recalculated from the other instead of being stored.
    source.OwnAmount().Assign(0.25, 6);
    source.SetReasonCode("redistribution of: door");
    source.SetIndex(3);
    TEdgeAdjustment entry;
    entry.OwnAmount().Assign(0.25, 6);
    entry.SetReasonCode("passed on");
    entry.SetIsRedistributed(true);
    entry.SetAdjustment(&source);

    TEdgeAdjustment copy;
    ReadXml(copy, XmlOf(entry, "Adjustment"));
    EXPECT_EQ(copy.ReasonCode(), "passed on");
    EXPECT_TRUE(copy.IsRedistributed());
    EXPECT_EQ(copy.Amount().ValueMetric(), 6);
    EXPECT_EQ(copy.Amount().ValueImperial(), 0.25);
    // Reading cannot reach the real source object, so the copy builds one of its own from the
    // nested element and answers it as its source until SetAdjustment() supplies the real one.
    ASSERT_NE(copy.PlaceholderSource(), nullptr);
    EXPECT_EQ(copy.Adjustment(), copy.PlaceholderSource());
    const auto* placeholder = dynamic_cast<const TEdgeAdjustment*>(copy.Adjustment());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->ReasonCode(), "redistribution of: door");
    EXPECT_EQ(placeholder->Index(), 3);

    // Linking the real source drops the placeholder.
    copy.SetAdjustment(&source);
    EXPECT_EQ(copy.PlaceholderSource(), nullptr);
    EXPECT_EQ(copy.Adjustment(), &source);
}

// Follows the longest chain of sources: entry, edge clearance, part clearance, part. The XML names
// edge, panel and part by index only, and the placeholders keep those indexes so that the real
// objects can be found later.
TEST_F(Adjustment, AnEntryWithAClearanceSourceKeepsTheEdgeAndPanelIndexes) {
    TGlassPanel panel(nullptr, TPanelType::SidePanel, nullptr);
    panel.SetIndex(2);
    TEdge* edge = panel.Edges().ItemByType(TEdgeType::etRight);
    ASSERT_NE(edge, nullptr);
    TPart part;
    part.SetIndex(7);
    part.SetItemCode("CH");
    TPartClearance partClearance(&part);
    // Amount, reference and the always-apply flag all differ from what an unset part clearance
    // would answer, so a lost attribute shows up below.
    partClearance.OwnAmount().SetValue(3);
    partClearance.SetReference(2);
    partClearance.SetAlwaysApply(true);
    TEdgeClearance* clearance = edge->TightGap().Clearances().Add(&partClearance);
    TEdgeAdjustment* entry = edge->Length().Adjustments().Add(clearance);

    TEdgeAdjustment copy;
    ReadXml(copy, XmlOf(*entry, "Adjustment"));
    EXPECT_EQ(copy.ReasonCode(), entry->ReasonCode());
    const auto* placeholder = dynamic_cast<const TEdgeClearance*>(copy.Adjustment());
    ASSERT_NE(placeholder, nullptr);
    // The fallback of -1 turns a missing index into a failed comparison instead of an access to an
    // empty optional.
    EXPECT_EQ(placeholder->ReferencedEdgeIndex().value_or(-1), edge->Index());
    EXPECT_EQ(placeholder->ReferencedPanelIndex().value_or(-1), 2);
    EXPECT_EQ(placeholder->ReasonCode(), clearance->ReasonCode());
    ASSERT_NE(placeholder->PartClearance(), nullptr);
    EXPECT_EQ(placeholder->PartClearance(), placeholder->PlaceholderPartClearance());
    EXPECT_EQ(placeholder->PartClearance()->ReferencedPartIndex().value_or(-1), 7);
    EXPECT_EQ(placeholder->PartClearance()->Reference(), 2);
    EXPECT_TRUE(placeholder->PartClearance()->AlwaysApply());
    // The entry still follows the part clearance's amount through the placeholders.
    EXPECT_EQ(copy.Amount().Value(), 3);
}

// Without PartIndex the part clearance may leave out Reference and AlwaysApply and gets 1 and
// false. With PartIndex present both are required, as the table of failing reads shows.
TEST_F(Adjustment, AClearanceWithoutPartIndexKeepsItsPartClearanceDefaults) {
    TEdgeClearance clearance;
    ReadXml(clearance,
            R"(<Clearance IsApplied="false" ReasonCode="r"><PartClearance><Amount ValueMetric="2"/>)"
            R"(</PartClearance></Clearance>)");
    ASSERT_NE(clearance.PartClearance(), nullptr);
    EXPECT_EQ(clearance.PartClearance()->Reference(), 1);
    EXPECT_FALSE(clearance.PartClearance()->AlwaysApply());
    EXPECT_FALSE(clearance.PartClearance()->ReferencedPartIndex().has_value());
    EXPECT_EQ(clearance.Amount().ValueMetric(), 2);
    // The clearance stands in no list, so no selection runs and the flag stays as read.
    EXPECT_FALSE(clearance.IsApplied());

    TPartClearance real;
    // As with entries, setting the real object drops the placeholder.
    clearance.SetPartClearance(&real);
    EXPECT_EQ(clearance.PlaceholderPartClearance(), nullptr);
}

TEST_F(Adjustment, TheOlderFormKeepsTheAmountOnTheElementItself) {
    TEdgeAdjustment entry;
    // Amount attributes on the element itself take precedence, so the nested 99 is ignored here.
    ReadXml(entry, R"(<Adjustment UnitType="0" ValueImperial="0.5" ValueMetric="13" IsRedistributed="false")"
                   R"( ReasonCode="old"><Amount ValueMetric="99"/></Adjustment>)");
    EXPECT_EQ(entry.Amount().ValueMetric(), 13);
    EXPECT_EQ(entry.Amount().ValueImperial(), 0.5);

    // The same entry is read again. The inches left out of the nested amount must become 0 and not
    // keep the 0.5 of the first read.
    ReadXml(
        entry,
        R"(<Adjustment IsRedistributed="false" ReasonCode="new"><Amount ValueMetric="99"/></Adjustment>)");
    EXPECT_EQ(entry.Amount().ValueMetric(), 99);
    EXPECT_EQ(entry.Amount().ValueImperial(), 0);
}

TEST_F(Adjustment, RequiredAttributesFailTheRead) {
    struct TCase {
        const char* Name;
        // Each case builds and reads its own object, so a read that fails halfway cannot affect
        // the next case.
        std::function<void()> Read;
    };
    // Each element lacks one required attribute and is otherwise complete, so the exception can
    // only be due to the one its case names. The last case has the attribute but no Boolean in it,
    // which must fail the same way.
    const std::vector<TCase> cases = {
        {"entry without ReasonCode",
         [] {
             TEdgeAdjustment e;
             ReadXml(e, R"(<A IsRedistributed="false"/>)");
         }},
        {"entry without IsRedistributed",
         [] {
             TEdgeAdjustment e;
             ReadXml(e, R"(<A ReasonCode="x"/>)");
         }},
        {"clearance without IsApplied",
         [] {
             TEdgeClearance c;
             ReadXml(c, R"(<C ReasonCode="x"/>)");
         }},
        {"clearance without ReasonCode",
         [] {
             TEdgeClearance c;
             ReadXml(c, R"(<C IsApplied="true"/>)");
         }},
        {"part clearance without AlwaysApply",
         [] {
             TPartClearance p;
             ReadXml(p, R"(<P PartIndex="1" Reference="1"/>)");
         }},
        {"part clearance without Reference",
         [] {
             TPartClearance p;
             ReadXml(p, R"(<P PartIndex="1" AlwaysApply="true"/>)");
         }},
        {"source clearance without EdgeIndex",
         [] {
             TEdgeAdjustment e;
             ReadXml(e, R"(<A IsRedistributed="false" ReasonCode="x">)"
                        R"(<EdgeClearance IsApplied="true" ReasonCode="y" PanelIndex="1"/></A>)");
         }},
        {"source clearance without PanelIndex",
         [] {
             TEdgeAdjustment e;
             ReadXml(e, R"(<A IsRedistributed="false" ReasonCode="x">)"
                        R"(<EdgeClearance IsApplied="true" ReasonCode="y" EdgeIndex="1"/></A>)");
         }},
        {"gap without OverrideGap",
         [] {
             TEdge edge;
             ReadXml(edge.TightGap(), "<TightGap/>");
         }},
        {"bad Boolean",
         [] {
             TEdgeClearance c;
             ReadXml(c, R"(<C IsApplied="perhaps" ReasonCode="x"/>)");
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(c.Read(), EConvertError);
    }
}

// The saved flags are reversed on purpose: 2 is marked as applied and 6 is not. After the read the
// list selects by amount, so the flags swap and the gap becomes 6, while the numbers 5 and 9 are
// kept.
TEST_F(Adjustment, AClearanceListReadsItsClearancesAndSelectsAgain) {
    TEdge edge;
    ReadXml(
        edge.TightGap().Clearances(),
        R"(<Clearances><Clearance Index="5" IsApplied="true" ReasonCode="small"><Amount ValueMetric="2"/></Clearance>)"
        R"(<Clearance Index="9" IsApplied="false" ReasonCode="large"><Amount ValueMetric="6"/></Clearance>)"
        R"(</Clearances>)");
    const TEdgeClearanceList& list = edge.TightGap().Clearances();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0]->Index(), 5);
    EXPECT_EQ(list[1]->Index(), 9);
    EXPECT_FALSE(list[0]->IsApplied());
    EXPECT_TRUE(list[1]->IsApplied());
    EXPECT_EQ(list[1]->Edge(), &edge);
    EXPECT_EQ(edge.TightGap().Amount().ValueMetric(), 6);
    EXPECT_TRUE(list.AutoIndex());

    const std::string text = XmlOf(list, "Clearances");
    // The space after the name matters: without it the search would also find the list element,
    // whose name begins the same way.
    EXPECT_NE(text.find("<Clearance "), std::string::npos);
    TEdge copy;
    ReadXml(copy.TightGap().Clearances(), text);
    ASSERT_EQ(copy.TightGap().Clearances().Count(), 2);
    EXPECT_EQ(copy.TightGap().Clearances()[1]->ReasonCode(), "large");
}

// A chain of ADepth nested source entries below the outermost entry.
std::string NestedEntries(int ADepth) {
    std::string text;
    // Both loops include ADepth, so there is one element more than the depth: a depth of 2 gives
    // r0, r1 and r2. Only the outermost is called Adjustment; the tags close from the inside out.
    for (int i = 0; i <= ADepth; ++i) {
        text += std::string(i == 0 ? "<Adjustment" : "<EdgeAdjustment") +
                R"( IsRedistributed="false" ReasonCode="r)" + std::to_string(i) + "\">";
    }
    for (int i = ADepth; i >= 0; --i) {
        text += i == 0 ? "</Adjustment>" : "</EdgeAdjustment>";
    }
    return text;
}

TEST_F(Adjustment, SourcesNestedBeyondTheLimitFailTheReadCleanly) {
    TEdgeAdjustment entry;
    // A chain of exactly the permitted depth must still be read in full.
    ReadXml(entry, NestedEntries(TEdgeAdjustment::MaxNestedSources));
    int depth = 0;
    // The cast holds because NestedEntries() writes no other kind of source. The count starts at
    // the first source, so the outermost entry is not included.
    for (const TAdjustment* source = entry.Adjustment(); source != nullptr;
         source = static_cast<const TEdgeAdjustment*>(source)->Adjustment()) {
        ++depth;
    }
    EXPECT_EQ(depth, TEdgeAdjustment::MaxNestedSources);
    // The whole chain is written again and reads back the same.
    TEdgeAdjustment copy;
    ReadXml(copy, XmlOf(entry, "Adjustment"));
    // Comparing the written text covers every level of the chain in one step.
    EXPECT_EQ(XmlOf(copy, "Adjustment"), XmlOf(entry, "Adjustment"));

    TEdgeAdjustment tooDeep;
    // One level beyond the limit is enough to fail, and a far deeper chain ends in the same
    // exception.
    EXPECT_THROW(ReadXml(tooDeep, NestedEntries(TEdgeAdjustment::MaxNestedSources + 1)), EConvertError);
    EXPECT_THROW(ReadXml(tooDeep, NestedEntries(5000)), EConvertError);
}

// A zero amount is left out of the XML. The reason and the flag are written even so, because
// reading an entry fails without them.
TEST_F(Adjustment, AZeroAmountLeavesNoAmountElement) {
    TEdgeAdjustment entry;
    entry.SetReasonCode("nothing");
    const std::string text = XmlOf(entry, "Adjustment");
    EXPECT_EQ(text.find("<Amount"), std::string::npos);
    EXPECT_NE(text.find(R"(ReasonCode="nothing")"), std::string::npos);
    EXPECT_NE(text.find(R"(IsRedistributed="false")"), std::string::npos);
}

} // namespace
