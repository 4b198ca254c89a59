/*
 * Pins down the drawing layers and the standard sets that switch them on. Two tables hold the
 * expected values, one row per layer type and one per standard set, and the first tests walk them
 * against the name functions, TLayer and TLayerList. The ordinal ties these together, being the
 * enumerator's value, the index into the name array and the layer's position in a list. The later
 * tests cover changes to a list: choosing a set, copying visibility from another list and
 * rejecting values outside the enumerations.
 */
#include "views/Layers.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace vardell {
namespace {

using L = TLayerType;
using S = TStandardLayer;

// One expected layer. Name includes its leading spaces, which indent the entry by three for each
// level and are part of the comparison.
struct TLayerCase {
    L Type;
    int Ordinal;
    const char* Name;
    TBrush Brush;
    TFont Font;
    TPen Pen;
};

// The defaults describe the font shared by most rows, so a row spells out just what differs: size
// 6 for the edge mitres, bold for the glass panel text, italic and another colour for the logo.
TFont ArialFont(int ASize = 9, bool ABold = false, bool AItalic = false, TColor AColor = clBlack) {
    TFont font;
    font.Name = "Arial";
    font.Size = ASize;
    font.Bold = ABold;
    font.Italic = AItalic;
    font.Color = AColor;
    return font;
}

// These constants must stay above the table, since objects in one source file are initialised in
// the order they are defined and the rows copy them.
const TBrush cWhiteSolid{clWhite, TBrushStyle::bsSolid};
const TPen cBlackSolid{clBlack, TPenStyle::psSolid, 1};
const TPen cBlackDashed{clBlack, TPenStyle::psDash, 1};
const TPen cGreyDashed{clGray, TPenStyle::psDash, 1};

// A name does not identify a layer: layCutouts and layGrindingCutouts have the same text, indent
// included. Look layers up by type or ordinal instead.
const std::vector<TLayerCase> cLayerCases{
    {L::layDefault, 0, "Default", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::layShower, 1, "Shower", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::layGlassPanel, 2, "   Glass Panel", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::layEdge, 3, "      Edges", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::layEdgeMitres, 4, "         Edge Miters", TBrush{clWhite, TBrushStyle::bsClear}, ArialFont(6),
     cBlackDashed},
    {L::layEdgeOutages, 5, "         Edge Outages", cWhiteSolid, ArialFont(), cBlackDashed},
    {L::layEdgeDimensions, 6, "         Edge Dimensions", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::layEdgeLabels, 7, "         Edge Labels", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::layGlassPanelText, 8, "      Edge Finish & Hole Diam Text", cWhiteSolid, ArialFont(9, true),
     cBlackSolid},
    {L::layCutouts, 9, "      Holes & Cutouts", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::layCutoutDimensions, 10, "         Cutout Dimensions", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::layCutoutLabels, 11, "         Cutout Labels", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::layGlassLogo, 12, "      Glass Logo", cWhiteSolid, ArialFont(9, false, true, 0x808080), cBlackSolid},
    {L::latGlassPanelOverhead, 13, "      Overhead view", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::latGlassPanelOverheadText, 14, "         Overhead view Text", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::layPlanView, 15, "      Plan View", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::layPlanViewCentreline, 16, "         Centerline", cWhiteSolid, ArialFont(), cBlackDashed},
    {L::layPlanViewDimension, 17, "         Centerline Dimensions", TBrush{0x000000, TBrushStyle::bsSolid},
     ArialFont(), cBlackSolid},
    {L::layDoorIndicator, 18, "      Door Indicator", cWhiteSolid, ArialFont(), cGreyDashed},
    {L::layCutting, 19, "   Cutting Layer", cWhiteSolid, ArialFont(), TPen{0xFF0000, TPenStyle::psSolid, 1}},
    {L::layGrinding, 20, "   Grinding Layer", cWhiteSolid, ArialFont(),
     TPen{0x0000FF, TPenStyle::psSolid, 1}},
    {L::layGrindingCutouts, 21, "      Holes & Cutouts", cWhiteSolid, ArialFont(),
     TPen{0x0000FF, TPenStyle::psSolid, 1}},
    {L::layGrindingNotchFillets, 22, "      Notch Fillets", cWhiteSolid, ArialFont(),
     TPen{0x0000FF, TPenStyle::psSolid, 1}},
    {L::layGapPanel, 23, "   Gap Panel", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::layGapEdge, 24, "      Gap Edges", cWhiteSolid, ArialFont(), cGreyDashed},
    {L::layJunctions, 25, "   Junctions", cWhiteSolid, ArialFont(), cBlackSolid},
    {L::layJunctionLabels, 26, "      Junction Labels", cWhiteSolid, ArialFont(), cBlackSolid},
};

TEST(Layers, EveryLayerTypeHasItsOrdinalNameAndTools) {
    // A new layer type makes this fail until a row is added for it, and the test stops before the
    // loop.
    ASSERT_EQ(cLayerCases.size(), static_cast<size_t>(cLayerTypeCount));
    const TLayerList list;
    ASSERT_EQ(list.Count(), cLayerTypeCount);
    for (const TLayerCase& item : cLayerCases) {
        SCOPED_TRACE(item.Name);
        EXPECT_EQ(static_cast<int>(item.Type), item.Ordinal);
        EXPECT_EQ(LayerTypeName(item.Type), item.Name);
        // Compares the characters, as two separate literals may have different addresses. The at
        // call raises on an ordinal beyond the array instead of reading past it.
        EXPECT_STREQ(LayerTypeNames.at(static_cast<size_t>(item.Ordinal)), item.Name);
        const TLayer layer(item.Type, true);
        EXPECT_TRUE(layer.Visible());
        EXPECT_EQ(layer.Brush(), item.Brush);
        EXPECT_EQ(layer.Font(), item.Font);
        EXPECT_EQ(layer.Pen(), item.Pen);
        // The list holds the same layer at the position of its ordinal, hidden.
        const TLayer& listed = list[item.Ordinal];
        EXPECT_EQ(listed.LayerType(), item.Type);
        EXPECT_FALSE(listed.Visible());
        EXPECT_EQ(listed.Pen(), item.Pen);
        // Compares addresses: GetItem must hand out the list's own layer, so that changes made
        // through the pointer reach the list.
        EXPECT_EQ(list.GetItem(item.Type), &listed);
    }
}

// One expected standard set. Visible names the layers that are shown, and a layer missing from it
// is expected to be hidden.
struct TStandardCase {
    S Standard;
    int Ordinal;
    const char* Name;
    TLayerTypeSet Visible;
};

// Leaves out layCutoutLabels, which the print set below adds. That is the one difference between
// the two CAD sets.
const TLayerTypeSet cCAD{L::layShower,
                         L::layGlassPanel,
                         L::layEdge,
                         L::layEdgeMitres,
                         L::layEdgeOutages,
                         L::layEdgeDimensions,
                         L::layEdgeLabels,
                         L::layGlassPanelText,
                         L::layCutouts,
                         L::layCutoutDimensions,
                         L::layGlassLogo,
                         L::latGlassPanelOverhead,
                         L::latGlassPanelOverheadText};
// Shared by both plan view sets. The installation sheet adds layJunctionLabels to it.
const TLayerTypeSet cPlan{L::layShower,   L::layPlanView, L::layPlanViewCentreline, L::layPlanViewDimension,
                          L::layGapPanel, L::layGapEdge};

// layShower belongs to all of these sets and layDefault to none. The DXF sets without cutouts drop
// layCutouts or layGrindingCutouts, but the grinding ones keep layGrindingNotchFillets. The |
// operator forms the union of two sets.
const std::vector<TStandardCase> cStandardCases{
    {S::slCADPanel, 0, "CAD Panel", cCAD},
    {S::slPrintCADPanel, 1, "PrintCAD", cCAD | TLayerTypeSet{L::layCutoutLabels}},
    {S::slBuilder, 2, "Builder", {L::layShower, L::layGlassPanel, L::layEdge, L::layDoorIndicator}},
    {S::slEnclosure, 3, "Enclosure", {L::layShower, L::layEdgeOutages}},
    {S::slClearances,
     4,
     "Isometrics",
     {L::layShower, L::layGlassPanel, L::layEdge, L::layEdgeMitres, L::layDoorIndicator, L::layGapPanel,
      L::layGapEdge}},
    {S::slJunctionTopDown, 5, "Junction Top Down", {L::layShower, L::latGlassPanelOverhead, L::layJunctions}},
    {S::slJunctionInstallSheet,
     6,
     "Junction Install Sheet",
     {L::layShower, L::latGlassPanelOverhead, L::layJunctions, L::layJunctionLabels}},
    {S::slPlanView, 7, "Plan View", cPlan},
    {S::slPlanViewInstallSheet, 8, "Plan View Install Sheet", cPlan | TLayerTypeSet{L::layJunctionLabels}},
    {S::sl3DWireFrame, 9, "3D Wire Frame", {L::layShower}},
    {S::sl3DOpenGL, 10, "3D Open GL", {L::layShower}},
    {S::slDXFFinishedWithCutouts,
     11,
     "DXF - Finished Sizes With Cutouts",
     {L::layShower, L::layGlassPanel, L::layEdge, L::layCutouts}},
    {S::slDXFFinishedWithoutCutouts,
     12,
     "DXF - Finished Sizes Without Cutouts",
     {L::layShower, L::layGlassPanel, L::layEdge}},
    {S::slDXFCutting, 13, "DXF - Cutting", {L::layShower, L::layCutting}},
    {S::slDXFGrindingWithCutouts,
     14,
     "DXF - Grinding With Cutouts",
     {L::layShower, L::layGrinding, L::layGrindingCutouts, L::layGrindingNotchFillets}},
    {S::slDXFGrindingWithoutCutouts,
     15,
     "DXF - Grinding Without Cutouts",
     {L::layShower, L::layGrinding, L::layGrindingNotchFillets}},
    {S::slDXFCuttingAndGrindingWithCutouts,
     16,
     "DXF - Cutting And Grinding With Cutouts",
     {L::layShower, L::layCutting, L::layGrinding, L::layGrindingCutouts, L::layGrindingNotchFillets}},
    {S::slDXFCuttingAndGrindingWithoutCutouts,
     17,
     "DXF - Cutting And Grinding Without Cutouts",
     {L::layShower, L::layCutting, L::layGrinding, L::layGrindingNotchFillets}},
};

TEST(Layers, EveryStandardSetShowsExactlyItsLayers) {
    ASSERT_EQ(cStandardCases.size(), static_cast<size_t>(cStandardLayerCount));
    for (const TStandardCase& item : cStandardCases) {
        SCOPED_TRACE(item.Name);
        EXPECT_EQ(static_cast<int>(item.Standard), item.Ordinal);
        EXPECT_EQ(StandardLayerName(item.Standard), item.Name);
        EXPECT_STREQ(StandardLayerNames.at(static_cast<size_t>(item.Ordinal)), item.Name);
        EXPECT_EQ(StandardLayerSet(item.Standard), item.Visible);
        EXPECT_FALSE(item.Visible.Contains(L::layDefault));
        TLayerList list;
        list.InitialiseFromStandard(item.Standard);
        // Goes through the ordinals of all layer types and not just the expected set, so a layer
        // shown by mistake fails as well as one that is missing.
        for (int ord = 0; ord < cLayerTypeCount; ++ord) {
            EXPECT_EQ(list[ord].Visible(), item.Visible.Contains(static_cast<L>(ord))) << LayerTypeNames[ord];
        }
    }
}

TEST(Layers, EnclosureShowsExactlyShowerAndEdgeOutages) {
    TLayerList list;
    // The CAD set comes first so that there is something to switch off. It shows 13 layers, of
    // which the enclosure set keeps two, so the second call must hide the other 11 instead of
    // adding to what is visible.
    list.InitialiseFromStandard(S::slCADPanel);
    list.InitialiseFromStandard(S::slEnclosure);
    std::vector<L> visible;
    for (int ord = 0; ord < list.Count(); ++ord) {
        if (list[ord].Visible()) {
            visible.push_back(list[ord].LayerType());
        }
    }
    // The layers were gathered by rising ordinal, hence layShower (1) before layEdgeOutages (5).
    EXPECT_EQ(visible, (std::vector<L>{L::layShower, L::layEdgeOutages}));
}

TEST(Layers, DXFPresetsAreTheOrdinalsElevenToSeventeen) {
    std::vector<int> ordinals;
    for (S standard : DXFStandardLayers) {
        ordinals.push_back(static_cast<int>(standard));
    }
    // The comparison covers order as well as content, so DXFStandardLayers has to list its sets by
    // rising ordinal.
    EXPECT_EQ(ordinals, (std::vector<int>{11, 12, 13, 14, 15, 16, 17}));
}

TEST(Layers, ChoosingASetLeavesTheToolsAlone) {
    TLayerList list;
    // Both values differ from the initial ones in the table above, a pen width of 1 and a white
    // brush, so a set that rebuilt its layers would be noticed.
    list.GetItem(L::layShower)->Pen().Width = 3;
    list.GetItem(L::layShower)->Brush().Color = clRed;
    list.InitialiseFromStandard(S::slEnclosure);
    EXPECT_TRUE(list.GetItem(L::layShower)->Visible());
    EXPECT_EQ(list.GetItem(L::layShower)->Pen().Width, 3);
    EXPECT_EQ(list.GetItem(L::layShower)->Brush().Color, clRed);
}

TEST(Layers, UpdateVisibleCopiesEveryFlag) {
    TLayerList source;
    source.InitialiseFromStandard(S::slPlanViewInstallSheet);
    // layShower is in every standard set and layDefault in none, so after these two changes the
    // source matches no set. The target can then agree with it only if the flags themselves are
    // copied.
    source.GetItem(L::layShower)->SetVisible(false);
    source.GetItem(L::layDefault)->SetVisible(true);
    TLayerList target;
    // Starting from a different set makes the copy work both ways: layGlassPanel has to go off and
    // layPlanView has to come on.
    target.InitialiseFromStandard(S::slCADPanel);
    target.UpdateVisible(source);
    for (int ord = 0; ord < cLayerTypeCount; ++ord) {
        EXPECT_EQ(target[ord].Visible(), source[ord].Visible()) << LayerTypeNames[ord];
    }
}

TEST(Layers, ValuesOutsideTheEnumerationsRaise) {
    // The counts are the first values past the end, 27 for layer types and 18 for standard sets,
    // as the ordinals start at 0.
    const auto badType = static_cast<L>(cLayerTypeCount);
    const auto negativeType = static_cast<L>(-1);
    const auto badSet = static_cast<S>(cStandardLayerCount);
    EXPECT_THROW(LayerTypeName(badType), EkwDeveloperException);
    EXPECT_THROW(LayerTypeName(negativeType), EkwDeveloperException);
    EXPECT_THROW(TLayer(badType, true), EkwDeveloperException);
    EXPECT_THROW(StandardLayerName(badSet), EkwDeveloperException);
    EXPECT_THROW(StandardLayerSet(static_cast<S>(-1)), EkwDeveloperException);

    TLayerList list;
    list.InitialiseFromStandard(S::slEnclosure);
    EXPECT_THROW(list.InitialiseFromStandard(badSet), EkwDeveloperException);
    // A rejected set must leave the list as it was, so the two enclosure layers are still visible
    // after the exception.
    EXPECT_TRUE(list.GetItem(L::layShower)->Visible());
    EXPECT_TRUE(list.GetItem(L::layEdgeOutages)->Visible());
    // Unlike the calls above, GetItem answers an unknown type with a null pointer and does not
    // raise, so a caller with an unchecked type has to test the result.
    EXPECT_EQ(list.GetItem(badType), nullptr);
}

} // namespace
} // namespace vardell
