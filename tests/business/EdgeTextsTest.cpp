#include "business/Edge.h"

#include "business/DesignFixture.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

using E = TEdgeType;

class EdgeTexts : public TDesignTest {};

// A top edge (which never takes its mitre from a junction) with the mitre and finish print
// label given.
std::unique_ptr<TEdge> MitredEdge(double AMitre, const std::string& APrintLabel = "FP") {
    auto edge = std::make_unique<TEdge>(nullptr, E::etTop);
    edge->SetMitre(AMitre);
    auto finish = std::make_unique<TGlassEdgeFinishType>();
    finish->SetPrintLabel(APrintLabel);
    // The finish is moved into the edge, so its label has to be set before this line; the local
    // pointer is null afterwards.
    edge->SetFinishType(std::move(finish));
    return edge;
}

// ---------------------------------------------------------------------------------------------
// Mitre texts

TEST_F(EdgeTexts, MitreTextsNameTheAbsoluteAngleAndTheSide) {
    struct TCase {
        double Mitre;
        std::string Degrees;
        std::string Long;
        std::string Short;
    };
    // The sign picks the side and is dropped from the number: -22.5 reads as 22.5 Front, 45 as 45
    // Back. Decimals appear only where the value has them, and a mitre of zero gives three empty
    // texts.
    const std::vector<TCase> cases = {
        {-22.5, "22.5\u00B0", "22.5\u00B0 Front Miter", "22.5\u00B0 Front"},
        {45, "45\u00B0", "45\u00B0 Back Miter", "45\u00B0 Back"},
        {12.3456, "12.3456\u00B0", "12.3456\u00B0 Back Miter", "12.3456\u00B0 Back"},
        {-90, "90\u00B0", "90\u00B0 Front Miter", "90\u00B0 Front"},
        {0, "", "", ""},
    };
    for (const TCase& c : cases) {
        // The expectations do not stop the loop, so the trace tells which mitre a failure belongs
        // to.
        SCOPED_TRACE(c.Mitre);
        const auto edge = MitredEdge(c.Mitre);
        EXPECT_EQ(edge->MitreDegString(), c.Degrees);
        EXPECT_EQ(edge->MitreString(true), c.Long);
        EXPECT_EQ(edge->MitreString(false), c.Short);
    }
}

TEST_F(EdgeTexts, GlassOrderDescriptionFillsThePlaceholdersOfAMitredEdge) {
    struct TCase {
        std::string PrintLabel;
        double Mitre;
        std::string Expected;
    };
    // {1} takes the degrees and {2} the side with the word Miter, so "{1} Polished {2}" at -22.5
    // becomes 22.5 degrees, Polished, Front Miter. A label without placeholders gets no mitre text
    // added, even on a mitred edge.
    const std::vector<TCase> cases = {
        {"{1} Polished {2}", 45, "45\u00B0 Polished Back Miter"},
        {"{1} Polished {2}", -22.5, "22.5\u00B0 Polished Front Miter"},
        // Every occurrence, each placeholder on its own.
        {"{2} {1} / {1}", 30, "Back Miter 30\u00B0 / 30\u00B0"},
        {"FP", 45, "FP"},
        // Not mitred: the label as it is, placeholders and all.
        {"{1} Polished {2}", 0, "{1} Polished {2}"},
        {"FP", 0, "FP"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.PrintLabel + " at " + std::to_string(c.Mitre));
        EXPECT_EQ(MitredEdge(c.Mitre, c.PrintLabel)->GlassOrderDescription(), c.Expected);
    }
}

TEST_F(EdgeTexts, AnOldFPMitreReadsAsPolishedBetweenThePlaceholders) {
    auto mitred = MitredEdge(45, "FP");
    // Without this call a mitred edge labelled FP would read just "FP", as the table in the
    // previous test shows. The call has to come before the description is read.
    mitred->HandleLegacyFPMitreBug();
    EXPECT_EQ(mitred->GlassOrderDescription(), "45\u00B0 Polished Back Miter");

    auto square = MitredEdge(0, "FP");
    // With a mitre of zero the same call must leave the plain label alone.
    square->HandleLegacyFPMitreBug();
    EXPECT_EQ(square->GlassOrderDescription(), "FP");
}

TEST_F(EdgeTexts, AnEdgeWithoutAFinishHasNoGlassOrderText) {
    auto edge = MitredEdge(45);
    // Only the glass order text needs a finish; the mitre text comes from the angle alone and has
    // to survive its removal.
    edge->SetFinishType(nullptr);
    EXPECT_EQ(edge->GlassOrderDescription(), "");
    EXPECT_EQ(edge->MitreString(true), "45\u00B0 Back Miter");
}

// ---------------------------------------------------------------------------------------------
// Removing the hardware of an edge

class EdgeHardware : public TShowerTest {
protected:
    void SetUp() override {
        // The base set-up goes first because the shower used on the next line comes from it. If
        // the assertion below fails, the test body is not run.
        TShowerTest::SetUp();
        Panel = Shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
        ASSERT_NE(Panel, nullptr);
    }
    // Ties the part to the panel and the edge, then hands ownership to the shower's list. The
    // returned pointer is only borrowed and dangles once the part is removed, so tests keep it
    // just for parts expected to survive.
    TPart* AddPart(TEdge* AEdge) {
        auto part = std::make_unique<TPart>(Shower.get());
        part->SetPartType(TPartType::ptWallClamp);
        part->SetPanel(Panel);
        part->SetEdge(AEdge);
        return Shower->Parts().Add(std::move(part));
    }
    // Copies the pointers in list order, so comparing with an expected vector checks the order of
    // the remaining parts as well as which ones remain.
    std::vector<TPart*> DesignParts() const {
        std::vector<TPart*> parts;
        for (int i = 0; i < Shower->Parts().Count(); ++i) {
            parts.push_back(Shower->Parts()[i]);
        }
        return parts;
    }
    TEdge* Edge(TEdgeType AType) const { return Panel->Edges().ItemByType(AType); }

    TGlassPanel* Panel = nullptr;
};

TEST_F(EdgeHardware, RemoveHardwareDeletesEveryPartOnTheEdgeOnly) {
    TEdge* left = Edge(E::etLeft);
    TEdge* right = Edge(E::etRight);
    // Neighbouring parts on the same edge, and parts of other edges between and after them.
    AddPart(left);
    // Two adjacent parts on the left edge catch a loop that deletes while counting upwards:
    // removing index 0 moves this part into its place, and stepping on to index 1 would skip it.
    AddPart(left);
    TPart* onRight = AddPart(right);
    AddPart(left);
    TPart* onBottom = AddPart(Edge(E::etBottom));

    left->RemoveHardware();

    EXPECT_EQ(DesignParts(), (std::vector<TPart*>{onRight, onBottom}));
    EXPECT_TRUE(left->GetParts().empty());
}

TEST_F(EdgeHardware, RemoveHardwareOnAnEdgeWithoutPartsChangesNothing) {
    TPart* first = AddPart(Edge(E::etLeft));
    TPart* second = AddPart(Edge(E::etRight));

    Edge(E::etTop)->RemoveHardware();

    EXPECT_EQ(DesignParts(), (std::vector<TPart*>{first, second}));
}

TEST_F(EdgeHardware, RemoveHardwareNeedsTheEdgeToBeInADesign) {
    // This panel is built without a shower, so its edge has no part list to work on and the call
    // must raise.
    TGlassPanel bare(nullptr, TPanelType::SidePanel, nullptr);
    TEdge* edge = bare.Edges().ItemByType(E::etLeft);
    ASSERT_NE(edge, nullptr);
    try {
        edge->RemoveHardware();
        // Reached only if nothing was thrown; without it the test would pass silently in that
        // case.
        FAIL() << "nothing raised";
    } catch (const EkwException& e) {
        EXPECT_EQ(e.Message(), "ShowerParent not a TShower!");
    }
}

// ---------------------------------------------------------------------------------------------
// Ordering by absolute position

// A business object at a fixed position, with a different order in the two systems.
class TPlaced : public TkwBusinessObject {
public:
    // The metric pair comes first, then the imperial one. The two are stored independently, with
    // no conversion, which lets the same objects sort differently in each system.
    TPlaced(std::string AName, double AXMetric, double AYMetric, double AXImperial, double AYImperial)
        : Name(std::move(AName)) {
        FPoint.FX.FValueMetric = AXMetric;
        FPoint.FY.FValueMetric = AYMetric;
        FPoint.FX.FValueImperial = AXImperial;
        FPoint.FY.FValueImperial = AYImperial;
    }
    std::string ClassName() const override { return "TPlaced"; }
    // The comparisons see the position through this override.
    TkwDualModePoint GetAbsXY() const override { return FPoint; }

    std::string Name;

private:
    TkwDualModePoint FPoint;
};

// The vector is taken by value, so each call sorts a fresh copy and the caller's order stays as it
// was.
std::string SortedNames(std::vector<const TPlaced*> AItems, TBusinessObjectCompare ACompare) {
    // The comparisons answer with a signed number, while std::sort wants a yes or no for "comes
    // before"; TCompareLess bridges the two.
    std::sort(AItems.begin(), AItems.end(), TCompareLess{ACompare});
    std::string names;
    for (const TPlaced* item : AItems) {
        names += item->Name;
    }
    return names;
}

class EdgeCompare : public TDesignTest {
protected:
    // Metric: X a < b < c, Y c < a < b. Imperial: X c < b < a, Y b < c < a.
    TPlaced A{"a", 10, 200, 30, 9};
    TPlaced B{"b", 20, 300, 20, 1};
    TPlaced C{"c", 30, 100, 10, 5};
    // The starting order b, c, a differs from every metric result expected below, so a sort that
    // did nothing would be noticed.
    std::vector<const TPlaced*> Items{&B, &C, &A};
};

TEST_F(EdgeCompare, EachComparisonOrdersByItsCoordinateInTheCurrentSystem) {
    struct TCase {
        const char* Name;
        TBusinessObjectCompare Compare;
        std::string Metric;
        std::string Imperial;
    };
    const std::vector<TCase> cases = {
        {"X ascending", CompareAbsXAscending, "abc", "cba"},
        {"X descending", CompareAbsXDescending, "cba", "abc"},
        {"Y ascending", CompareAbsYAscending, "cab", "bca"},
        {"Y descending", CompareAbsYDescending, "bac", "acb"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set again on every pass, because the previous pass left the system on imperial.
        DefaultMeasuringSystem().SetMetric(true);
        EXPECT_EQ(SortedNames(Items, c.Compare), c.Metric);
        UseImperial();
        EXPECT_EQ(SortedNames(Items, c.Compare), c.Imperial);
    }
}

TEST_F(EdgeCompare, ComparisonsAnswerMinusOneOneOrZero) {
    // Equal to A in metric only; in imperial it sits at 0, 0 against 30, 9. The expected values
    // below therefore hold only while metric is current.
    const TPlaced sameAsA{"a2", 10, 200, 0, 0};
    EXPECT_EQ(CompareAbsXAscending(&A, &B), -1);
    EXPECT_EQ(CompareAbsXAscending(&B, &A), 1);
    EXPECT_EQ(CompareAbsXAscending(&A, &sameAsA), 0);
    EXPECT_EQ(CompareAbsXDescending(&A, &B), 1);
    EXPECT_EQ(CompareAbsXDescending(&B, &A), -1);
    EXPECT_EQ(CompareAbsXDescending(&A, &sameAsA), 0);
    // The Y checks pair A with C, since C is lower in metric Y (100 against 200) although it is
    // higher in X.
    EXPECT_EQ(CompareAbsYAscending(&C, &A), -1);
    EXPECT_EQ(CompareAbsYAscending(&A, &C), 1);
    EXPECT_EQ(CompareAbsYAscending(&A, &sameAsA), 0);
    EXPECT_EQ(CompareAbsYDescending(&C, &A), 1);
    EXPECT_EQ(CompareAbsYDescending(&A, &C), -1);
    EXPECT_EQ(CompareAbsYDescending(&A, &sameAsA), 0);
}

TEST_F(EdgeCompare, EdgesOfAPanelSortByTheirStartingPoints) {
    auto shower = NewShower();
    TGlassPanel* panel = shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
    ASSERT_NE(panel, nullptr);
    // The left edge starts at the top left, the bottom edge at the bottom left, the right edge
    // at the bottom right and the top edge at the top right.
    TEdge* left = panel->Edges().ItemByType(E::etLeft);
    TEdge* bottom = panel->Edges().ItemByType(E::etBottom);
    TEdge* right = panel->Edges().ItemByType(E::etRight);
    TEdge* top = panel->Edges().ItemByType(E::etTop);
    for (TEdge* edge : {left, right}) {
        // Inches go first, then millimetres: 2000 mm is about 78.74 inches.
        edge->Length().Assign(2000 / 25.4, 2000);
    }
    for (TEdge* edge : {top, bottom}) {
        edge->Length().Assign(900 / 25.4, 900);
    }
    // Confirms that Y grows upwards and that the new lengths have spread the edges apart;
    // otherwise the sort below would prove nothing.
    ASSERT_GT(top->AbsXY().FY.GetValue(), bottom->AbsXY().FY.GetValue());
    ASSERT_GT(right->AbsXY().FX.GetValue(), left->AbsXY().FX.GetValue());

    std::vector<TEdge*> edges{top, right, bottom, left};
    // Left and top start at the same height, as do bottom and right. std::sort does not keep the
    // order of equal items, so the checks accept either order within a pair.
    std::sort(edges.begin(), edges.end(), TCompareLess{CompareAbsYDescending});
    // Two at the top, then two at the bottom.
    EXPECT_TRUE((edges[0] == left || edges[0] == top) && (edges[1] == left || edges[1] == top));
    EXPECT_TRUE((edges[2] == bottom || edges[2] == right) && (edges[3] == bottom || edges[3] == right));
}

} // namespace
