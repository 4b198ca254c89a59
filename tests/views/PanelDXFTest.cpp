// The DXF file of one glass panel written by the export's drawing order, read back from disk by
// ezdxf and dxflib: the cutting outline, the grinding outline and the holes of a notched panel
// with two holes in the cutting, the cutting-and-grinding and the finished presets; every cutout
// kind in every preset; what the export leaves as it found it; and the circles it leaves out.

#include "views/PanelDXF.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/DesignFixture.h"
#include "business/PanelFixture.h"
#include "core/Exceptions.h"
#include "core/SystemUtils.h"
#include "core/TestEntity.h"
#include "core/ZRValue.h"
#include "models/DXFAllowances.h"
#include "models/ReportSettings.h"
#include "views/DXFReaders.h"
#include "views/EdgeCutoutTestFixture.h"
#include "views/Layers.h"
#include "views/ViewDesignSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

namespace fs = std::filesystem;
using C = TCutoutType;
using I = TCutoutInsetType;
using O = TOffsetPosition;
using S = TStandardLayer;

constexpr double cAllowance = 2;
constexpr double cHoleDiameter = 12;
constexpr const char* rsRoundNotchNoGrinding = "Round Notch is not currently able to display on a grinding layer!";

// --- Chaining the outline entities -------------------------------------------------------------

struct TEnd {
    double X;
    double Y;
};

// One open piece of an outline: the entity's index and its two ends.
struct TSegment {
    size_t Entity;
    TEnd A;
    TEnd B;
};

// The ends of a LINE, ARC or ELLIPSE as a reader found it.
TSegment SegmentOf(size_t AIndex, const TDXFEntity& AEntity) {
    const std::vector<double>& v = AEntity.Values;
    if (AEntity.Type == "LINE") {
        return {AIndex, {v[0], v[1]}, {v[2], v[3]}};
    }
    if (AEntity.Type == "ARC") {
        const double a1 = v[3] * std::numbers::pi / 180;
        const double a2 = v[4] * std::numbers::pi / 180;
        return {AIndex,
                {v[0] + v[2] * std::cos(a1), v[1] + v[2] * std::sin(a1)},
                {v[0] + v[2] * std::cos(a2), v[1] + v[2] * std::sin(a2)}};
    }
    // ELLIPSE: centre + major cos t + minor sin t, the minor axis the major turned by 90 degrees.
    const double mx = v[2];
    const double my = v[3];
    const double ratio = v[4];
    const auto at = [&](double AT) {
        return TEnd{v[0] + mx * std::cos(AT) - ratio * my * std::sin(AT),
                    v[1] + my * std::cos(AT) + ratio * mx * std::sin(AT)};
    };
    return {AIndex, at(v[5]), at(v[6])};
}

bool Same(const TEnd& AP, const TEnd& AQ) {
    return std::hypot(AP.X - AQ.X, AP.Y - AQ.Y) < 1e-6;
}

// The outline entities (all but circles) chained into rings in drawing order: each piece must
// join the end of the one before it (either way round, since arcs run counter-clockwise), and a
// ring ends when it comes back to its start. AAllClosed is false when a piece does not join or
// the last ring stays open.
std::vector<std::vector<TEnd>> Rings(const std::vector<TDXFEntity>& AEntities, bool& AAllClosed) {
    AAllClosed = true;
    std::vector<std::vector<TEnd>> rings;
    bool open = false;
    for (size_t index = 0; index < AEntities.size(); ++index) {
        if (AEntities[index].Type == "CIRCLE") {
            continue;
        }
        const TSegment piece = SegmentOf(index, AEntities[index]);
        if (!open) {
            rings.push_back({piece.A, piece.B});
            open = true;
            continue;
        }
        std::vector<TEnd>& ring = rings.back();
        if (ring.size() == 2 && (Same(piece.A, ring.front()) || Same(piece.B, ring.front()))) {
            std::swap(ring.front(), ring.back());
        }
        if (Same(piece.A, ring.back())) {
            ring.push_back(piece.B);
        } else if (Same(piece.B, ring.back())) {
            ring.push_back(piece.A);
        } else {
            AAllClosed = false;
            rings.push_back({piece.A, piece.B});
            continue;
        }
        if (Same(ring.front(), ring.back())) {
            open = false;
        }
    }
    if (open) {
        AAllClosed = false;
    }
    return rings;
}

// The ring's box: min X, min Y, max X, max Y.
std::vector<double> Box(const std::vector<TEnd>& ARing) {
    std::vector<double> box{ARing[0].X, ARing[0].Y, ARing[0].X, ARing[0].Y};
    for (const TEnd& p : ARing) {
        box[0] = std::min(box[0], p.X);
        box[1] = std::min(box[1], p.Y);
        box[2] = std::max(box[2], p.X);
        box[3] = std::max(box[3], p.Y);
    }
    return box;
}

// The points of the ring strictly inside its own box (not on its four sides).
std::vector<TEnd> InnerPoints(const std::vector<TEnd>& ARing) {
    const std::vector<double> box = Box(ARing);
    std::vector<TEnd> result;
    for (const TEnd& p : ARing) {
        if (p.X > box[0] + 1e-6 && p.X < box[2] - 1e-6 && p.Y > box[1] + 1e-6 && p.Y < box[3] - 1e-6) {
            result.push_back(p);
        }
    }
    return result;
}

std::vector<TDXFEntity> OfType(const std::vector<TDXFEntity>& AEntities, const std::string& AType) {
    std::vector<TDXFEntity> result;
    for (const TDXFEntity& entity : AEntities) {
        if (entity.Type == AType) {
            result.push_back(entity);
        }
    }
    return result;
}

std::string Describe(const std::vector<TDXFEntity>& AEntities) {
    std::ostringstream text;
    for (const TDXFEntity& entity : AEntities) {
        text << entity.Type;
        for (const double value : entity.Values) {
            text << ' ' << value;
        }
        text << '\n';
    }
    return text.str();
}

// --- The design -----------------------------------------------------------------------------

class PanelDXF : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Account = std::make_shared<TDrawingAccount>();
        UseSessionAccount(Account);
        Panels = AddInlinePanels(*Shower, {cSide, cLeftDoor, cSide});
        for (TGlassPanel* panel : Panels) {
            SetPanelSize(*panel, 1000, 1900);
        }
        Panel = Panels[0];
        AddGrindingAllowance(*Account, *Panel, cAllowance);
        FFolder = fs::path(TempFolder()) / ("panel-dxf-" + NewGuidStr());
        fs::create_directories(FFolder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(FFolder, ignored);
        TShowerTest::TearDown();
    }

    // A cutout of the kind on the edge of panel 1, placed by hand.
    TCutout& AddCutout(TEdge* AEdge, C AType, O ASide, double AOffset, I AInset = I::citNone) {
        auto cutout = std::make_unique<TCutout>(Shower.get());
        cutout->SetCutoutType(AType);
        cutout->SetInsetType(AInset);
        cutout->SetEdge(AEdge);
        cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
        cutout->SetOffsetPosition(ASide);
        cutout->SetOffsetAmount(TLength(AOffset));
        return *Shower->ManuallyAddedCutouts().Add(std::move(cutout));
    }
    // A single hole of the test diameter on the edge, 60 in from it.
    TCutout& AddHole(TEdge* AEdge, O ASide, double AOffset, double ADiameter = cHoleDiameter) {
        TCutout& cutout = AddCutout(AEdge, C::ctHoleSingle, ASide, AOffset);
        auto* hole = dynamic_cast<TCPHoleSingle*>(cutout.Properties());
        if (hole == nullptr) {
            throw std::logic_error("a single hole has no hole shape");
        }
        hole->HoleDiameter().SetValue(ADiameter);
        hole->SetHoleOffsetInwards(60);
        return cutout;
    }
    // The notch of the case: a rounded rectangle 100 along, 40 in, corner radius 10, its start
    // 450 from the left of the bottom edge; and two holes, on the left and the right edge.
    void AddNotchAndHoles() {
        TCutout& notch = AddCutout(Panel->BottomEdge(), C::ctRoundedRectangle, O::opFromLeft, 500);
        auto* shape = dynamic_cast<TCPRoundedRectangle*>(notch.Properties());
        ASSERT_NE(shape, nullptr);
        shape->NotchAlong().SetValue(100);
        shape->NotchInwards().SetValue(40);
        shape->CornerRadius().SetValue(10);
        AddHole(Panel->LeftEdge(), O::opFromTop, 400);
        AddHole(Panel->RightEdge(), O::opFromTop, 1200);
    }

    fs::path File(const std::string& AName) const { return FFolder / (AName + ".dxf"); }

    // Writes panel 1 in the preset and reads it back with ezdxf, which must load and audit it
    // clean; the entities also go to AEntities.
    void ExportAndRead(S APreset, const fs::path& AFile, std::vector<TDXFEntity>& AEntities,
                       std::vector<std::string>* ANotes = nullptr) {
        std::vector<std::string> notes = WritePanelDXF(*Shower, *Panel, APreset, false, AFile.string());
        if (ANotes != nullptr) {
            *ANotes = notes;
        } else {
            EXPECT_TRUE(notes.empty()) << notes.front();
        }
        const TEzdxfAnswer answer = ReadWithEzdxf(AFile);
        ASSERT_TRUE(answer.Loaded()) << answer.Output;
        EXPECT_EQ(answer.AuditErrors(), 0) << answer.Output;
        AEntities = EzdxfEntities(answer);
    }

    // dxflib reads the file to the same entities as ezdxf, within rounding.
    static void ExpectDxflibAgrees(const fs::path& AFile, const std::vector<TDXFEntity>& AEzdxf) {
        std::vector<TDXFEntity> entities;
        ASSERT_TRUE(ReadWithDxflib(AFile, entities));
        ASSERT_EQ(entities.size(), AEzdxf.size());
        for (size_t i = 0; i < entities.size(); ++i) {
            SCOPED_TRACE("entity " + std::to_string(i));
            EXPECT_EQ(entities[i].Type, AEzdxf[i].Type);
            EXPECT_EQ(entities[i].Layer, "0");
            ASSERT_EQ(entities[i].Values.size(), AEzdxf[i].Values.size());
            for (size_t v = 0; v < entities[i].Values.size(); ++v) {
                EXPECT_NEAR(entities[i].Values[v], AEzdxf[i].Values[v], 1e-9) << "value " << v;
            }
        }
    }

    std::shared_ptr<TDrawingAccount> Account;
    std::vector<TGlassPanel*> Panels;
    TGlassPanel* Panel = nullptr;
    fs::path FFolder;
};

void ExpectBox(const std::vector<TEnd>& ARing, double AMinX, double AMinY, double AMaxX, double AMaxY) {
    const std::vector<double> box = Box(ARing);
    EXPECT_NEAR(box[0], AMinX, 1e-9);
    EXPECT_NEAR(box[1], AMinY, 1e-9);
    EXPECT_NEAR(box[2], AMaxX, 1e-9);
    EXPECT_NEAR(box[3], AMaxY, 1e-9);
}

// The notch of the case seen from the bottom edge: it starts at 450 and ends at 550 along the edge,
// reaches 40 in, and turns through its corner arcs of radius 10 centred 10 inside its far corners.
void ExpectFollowsTheNotch(const std::vector<TEnd>& ARing, const std::vector<TDXFEntity>& AEntities) {
    const std::vector<TEnd> inner = InnerPoints(ARing);
    ASSERT_FALSE(inner.empty());
    double minX = 1e9;
    double maxX = -1e9;
    double maxY = -1e9;
    for (const TEnd& p : inner) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    EXPECT_NEAR(minX, 450, 1e-9);
    EXPECT_NEAR(maxX, 550, 1e-9);
    EXPECT_NEAR(maxY, 40, 1e-9);
    const std::vector<TDXFEntity> arcs = OfType(AEntities, "ARC");
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_NEAR(arcs[0].Values[0], 460, 1e-9);
    EXPECT_NEAR(arcs[0].Values[1], 30, 1e-9);
    EXPECT_NEAR(arcs[1].Values[0], 540, 1e-9);
    EXPECT_NEAR(arcs[1].Values[1], 30, 1e-9);
    for (const TDXFEntity& arc : arcs) {
        EXPECT_NEAR(arc.Values[2], 10, 1e-9);
    }
}

// The two holes of the case, 60 in from the left and the right edge, with the radius.
void ExpectHoles(const std::vector<TDXFEntity>& AEntities, double ARadius) {
    std::vector<TDXFEntity> circles = OfType(AEntities, "CIRCLE");
    ASSERT_EQ(circles.size(), 2u);
    std::sort(circles.begin(), circles.end(),
              [](const TDXFEntity& AP, const TDXFEntity& AQ) { return AP.Values[0] < AQ.Values[0]; });
    EXPECT_NEAR(circles[0].Values[0], 60, 1e-9);
    EXPECT_NEAR(circles[0].Values[1], 1900 - 400, 1e-9);
    EXPECT_NEAR(circles[1].Values[0], 1000 - 60, 1e-9);
    EXPECT_NEAR(circles[1].Values[1], 1900 - 1200, 1e-9);
    for (const TDXFEntity& circle : circles) {
        EXPECT_NEAR(circle.Values[2], ARadius, 1e-9);
    }
}

TEST_F(PanelDXF, CuttingPresetIsOneClosedOutlineStraightPastTheNotch) {
    AddNotchAndHoles();
    const fs::path file = File("cutting");
    std::vector<TDXFEntity> entities;
    ASSERT_NO_FATAL_FAILURE(ExportAndRead(S::slDXFCutting, file, entities));
    SCOPED_TRACE(Describe(entities));
    EXPECT_EQ(OfType(entities, "LINE").size(), entities.size());
    bool closed = false;
    const std::vector<std::vector<TEnd>> rings = Rings(entities, closed);
    EXPECT_TRUE(closed);
    ASSERT_EQ(rings.size(), 1u);
    // The cut size: the finished panel with the grinding allowance all round, and no step.
    ExpectBox(rings[0], -cAllowance, -cAllowance, 1000 + cAllowance, 1900 + cAllowance);
    EXPECT_TRUE(InnerPoints(rings[0]).empty());
    ExpectDxflibAgrees(file, entities);
}

TEST_F(PanelDXF, CuttingAndGrindingPresetAddsAGrindingOutlineFollowingTheNotchAndGroundHoles) {
    AddNotchAndHoles();
    std::vector<TDXFEntity> cutting;
    ASSERT_NO_FATAL_FAILURE(ExportAndRead(S::slDXFCutting, File("cutting"), cutting));
    const fs::path file = File("cutting-and-grinding");
    std::vector<TDXFEntity> entities;
    ASSERT_NO_FATAL_FAILURE(ExportAndRead(S::slDXFCuttingAndGrindingWithCutouts, file, entities));
    SCOPED_TRACE(Describe(entities));
    bool closed = false;
    const std::vector<std::vector<TEnd>> rings = Rings(entities, closed);
    EXPECT_TRUE(closed);
    ASSERT_EQ(rings.size(), 2u);
    // First the cutting outline, entity for entity the one of the cutting preset.
    ASSERT_GE(entities.size(), cutting.size());
    for (size_t i = 0; i < cutting.size(); ++i) {
        EXPECT_EQ(entities[i].Type, cutting[i].Type);
        EXPECT_EQ(entities[i].Values, cutting[i].Values) << "entity " << i;
    }
    ExpectBox(rings[0], -cAllowance, -cAllowance, 1000 + cAllowance, 1900 + cAllowance);
    EXPECT_TRUE(InnerPoints(rings[0]).empty());
    // Then the grinding outline: the allowance outside the edges, stepping in to the notch.
    ExpectBox(rings[1], -cAllowance, -cAllowance, 1000 + cAllowance, 1900 + cAllowance);
    ExpectFollowsTheNotch(rings[1], entities);
    ExpectHoles(entities, cHoleDiameter / 2 - cAllowance);
    ExpectDxflibAgrees(file, entities);
}

TEST_F(PanelDXF, FinishedPresetIsOneOutlineFollowingTheNotchWithTheHolesAtTheirRadius) {
    AddNotchAndHoles();
    const fs::path file = File("finished");
    std::vector<TDXFEntity> entities;
    ASSERT_NO_FATAL_FAILURE(ExportAndRead(S::slDXFFinishedWithCutouts, file, entities));
    SCOPED_TRACE(Describe(entities));
    bool closed = false;
    const std::vector<std::vector<TEnd>> rings = Rings(entities, closed);
    EXPECT_TRUE(closed);
    ASSERT_EQ(rings.size(), 1u);
    ExpectBox(rings[0], 0, 0, 1000, 1900);
    ExpectFollowsTheNotch(rings[0], entities);
    ExpectHoles(entities, cHoleDiameter / 2);
    ExpectDxflibAgrees(file, entities);
}

TEST_F(PanelDXF, DrawsTheGivenPanelAndLeavesTheSelectionAndTheMeasuringSystemAsTheyWere) {
    AddNotchAndHoles();
    Shower->SetSelectedPanel(Panels[2]);
    TDefaultMeasuringSystem& system = DefaultMeasuringSystem();
    const bool metric = system.Metric();
    const bool useImperial = system.UseImperial();
    const bool useMetric = system.UseMetric();
    std::vector<TDXFEntity> entities;
    ASSERT_NO_FATAL_FAILURE(ExportAndRead(S::slDXFFinishedWithCutouts, File("panel-1"), entities));
    // Panel 1 carries the notch; panel 3 has none.
    EXPECT_EQ(OfType(entities, "ARC").size(), 2u);
    EXPECT_EQ(Shower->SelectedPanel(), Panels[2]);
    EXPECT_EQ(system.Metric(), metric);
    EXPECT_EQ(system.UseImperial(), useImperial);
    EXPECT_EQ(system.UseMetric(), useMetric);
    // The picture is detached: notifying the design again reaches no freed picture.
    Shower->Notify();
}

std::string FileText(const fs::path& AFile) {
    std::ifstream in(AFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(PanelDXF, AnImperialExportWritesInchesUnderAnImperialHeader) {
    for (TEdge* edge : {Panel->BottomEdge(), Panel->TopEdge()}) {
        edge->Length().SetValueImperial(1000 / 25.4);
    }
    for (TEdge* edge : {Panel->LeftEdge(), Panel->RightEdge()}) {
        edge->Length().SetValueImperial(1900 / 25.4);
    }
    const fs::path file = File("imperial");
    WritePanelDXF(*Shower, *Panel, S::slDXFFinishedWithoutCutouts, true, file.string());
    EXPECT_NE(FileText(file).find("$MEASUREMENT\r\n70\r\n0\r\n"), std::string::npos) << FileText(file);
    const TEzdxfAnswer answer = ReadWithEzdxf(file);
    ASSERT_TRUE(answer.Loaded()) << answer.Output;
    bool closed = false;
    const std::vector<std::vector<TEnd>> rings = Rings(EzdxfEntities(answer), closed);
    ASSERT_EQ(rings.size(), 1u) << Describe(EzdxfEntities(answer));
    const std::vector<double> box = Box(rings[0]);
    // The imperial sizes, on the sixteenth-inch grid.
    EXPECT_NEAR(box[2] - box[0], 39.375, 1e-9);
    EXPECT_NEAR(box[3] - box[1], 74.8125, 1e-9);
    EXPECT_TRUE(DefaultMeasuringSystem().Metric());

    const fs::path metricFile = File("metric");
    WritePanelDXF(*Shower, *Panel, S::slDXFFinishedWithoutCutouts, false, metricFile.string());
    EXPECT_NE(FileText(metricFile).find("$MEASUREMENT\r\n70\r\n1\r\n"), std::string::npos);
}

TEST_F(PanelDXF, TheLayersGivenDecideWhatReachesTheFile) {
    AddNotchAndHoles();
    TLayerList layers;
    layers.InitialiseFromStandard(S::slDXFCuttingAndGrindingWithCutouts);
    for (const TLayerType layer : {TLayerType::layCutting, TLayerType::layGrinding, TLayerType::layGrindingCutouts,
                                   TLayerType::layGrindingNotchFillets}) {
        layers.GetItem(layer)->SetVisible(false);
    }
    const fs::path file = File("nothing");
    EXPECT_TRUE(WritePanelDXF(*Shower, *Panel, layers, false, file.string()).empty());
    EXPECT_EQ(FileText(file), "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$MEASUREMENT\r\n70\r\n1\r\n0\r\nENDSEC\r\n"
                              "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");

    // Only the grinding layer with its cutouts: the grinding outline and the ground holes.
    layers.GetItem(TLayerType::layGrinding)->SetVisible(true);
    layers.GetItem(TLayerType::layGrindingCutouts)->SetVisible(true);
    const fs::path grinding = File("grinding");
    WritePanelDXF(*Shower, *Panel, layers, false, grinding.string());
    const TEzdxfAnswer answer = ReadWithEzdxf(grinding);
    ASSERT_TRUE(answer.Loaded()) << answer.Output;
    const std::vector<TDXFEntity> entities = EzdxfEntities(answer);
    bool closed = false;
    const std::vector<std::vector<TEnd>> rings = Rings(entities, closed);
    EXPECT_TRUE(closed);
    ASSERT_EQ(rings.size(), 1u);
    ExpectFollowsTheNotch(rings[0], entities);
    ExpectHoles(entities, cHoleDiameter / 2 - cAllowance);
}

TEST_F(PanelDXF, AHoleWhoseGrindingRadiusIsNotAboveZeroIsReportedAsLeftOut) {
    // A radius of 2 less the allowance of 2 leaves no grinding circle; the 12 mm hole keeps its.
    AddHole(Panel->LeftEdge(), O::opFromTop, 400, 4);
    AddHole(Panel->RightEdge(), O::opFromTop, 1200);
    std::vector<std::string> notes;
    std::vector<TDXFEntity> entities;
    ASSERT_NO_FATAL_FAILURE(ExportAndRead(S::slDXFCuttingAndGrindingWithCutouts, File("ground"), entities, &notes));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("circle"), std::string::npos) << notes[0];
    EXPECT_NE(notes[0].find("left out"), std::string::npos) << notes[0];
    const std::vector<TDXFEntity> circles = OfType(entities, "CIRCLE");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0].Values[2], cHoleDiameter / 2 - cAllowance, 1e-9);

    // The finished sizes draw both holes and leave nothing out.
    ASSERT_NO_FATAL_FAILURE(ExportAndRead(S::slDXFFinishedWithCutouts, File("finished"), entities, &notes));
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(OfType(entities, "CIRCLE").size(), 2u);
}

TEST_F(PanelDXF, APanelOutsideTheDesignIsRefusedAndNothingIsWritten) {
    TGlassPanel* selected = Shower->SelectedPanel();
    auto stranger = std::make_unique<TGlassPanel>(Shower.get(), cSide, Shower->ShowerDefaults());
    const fs::path file = File("stranger");
    EXPECT_THROW(WritePanelDXF(*Shower, *stranger, S::slDXFCutting, false, file.string()), EkwDeveloperException);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Shower->SelectedPanel(), selected);
}

// Every kind of the view-class table on the bottom edge of panel 1, each in every DXF preset: the
// file read from disk by ezdxf audits without an error. Where the grinding cutouts are shown the
// plain round notch raises its message and the export writes no file, leaving the design's
// selection and the measuring system as they were.
TEST_F(PanelDXF, EveryCutoutKindInEveryPresetGivesAFileThatEzdxfAuditsClean) {
    Shower->SetSelectedPanel(Panels[1]);
    TCutout* placed = nullptr;
    int files = 0;
    std::vector<std::pair<std::string, fs::path>> written;
    for (const TCutoutKindCase& kind : EveryCutoutKindCase()) {
        SCOPED_TRACE(kind.Name());
        if (placed != nullptr) {
            Shower->ManuallyAddedCutouts().Remove(placed);
        }
        placed = &AddCutout(Panel->BottomEdge(), kind.Kind, O::opFromLeft, 500, kind.Inset);
        SetValidCutoutShape(*placed);
        for (int index = 0; index < cStandardLayerCount; ++index) {
            const auto preset = static_cast<S>(index);
            if (!DXFStandardLayers.Contains(preset)) {
                continue;
            }
            SCOPED_TRACE(StandardLayerName(preset));
            const fs::path file = File("kind-" + std::to_string(files++));
            const TLayerTypeSet shown = StandardLayerSet(preset);
            if (kind.RefusesGrinding() && shown.Contains(TLayerType::layGrinding) &&
                shown.Contains(TLayerType::layGrindingCutouts)) {
                try {
                    WritePanelDXF(*Shower, *Panel, preset, false, file.string());
                    ADD_FAILURE() << "the round notch was drawn on a grinding layer";
                } catch (const EkwException& error) {
                    EXPECT_NE(error.Message().find(rsRoundNotchNoGrinding), std::string::npos) << error.Message();
                }
                EXPECT_FALSE(fs::exists(file));
                EXPECT_EQ(Shower->SelectedPanel(), Panels[1]);
                EXPECT_TRUE(DefaultMeasuringSystem().Metric());
                continue;
            }
            std::vector<std::string> notes;
            ASSERT_NO_THROW(notes = WritePanelDXF(*Shower, *Panel, preset, false, file.string()));
            EXPECT_TRUE(notes.empty()) << notes.front();
            written.push_back({kind.Name() + ", " + StandardLayerName(preset), file});
        }
    }
    // One run of the reader over all the files.
    std::vector<fs::path> paths;
    for (const auto& [name, file] : written) {
        paths.push_back(file);
    }
    const std::vector<TEzdxfAnswer> answers = ReadWithEzdxf(paths);
    ASSERT_EQ(answers.size(), written.size());
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(written[i].first);
        ASSERT_TRUE(answers[i].Loaded()) << answers[i].Output;
        EXPECT_EQ(answers[i].AuditErrors(), 0) << answers[i].Output;
        EXPECT_FALSE(EzdxfEntities(answers[i]).empty());
    }
}

} // namespace
} // namespace vardell
