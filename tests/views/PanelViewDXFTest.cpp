// The shaped panel written by the DXF canvas and read back from disk by ezdxf and dxflib: the
// cutting outline is one closed chain, the finished outline has its elliptic radius as an
// ELLIPSE and its holes as circles, and both readers find the same entities.

#include "views/PanelViewTestRig.h"

#include "core/SystemUtils.h"
#include "views/DXFCanvas.h"
#include "views/DXFReaders.h"
#include "views/ShowerViews.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

namespace vardell {
namespace {

namespace fs = std::filesystem;

class PanelViewDXF : public TPanelViewRig {
protected:
    void SetUp() override {
        TPanelViewRig::SetUp();
        FFolder = fs::path(TempFolder()) / ("panel-dxf-" + NewGuidStr());
        fs::create_directories(FFolder);
        MakeShapedPanel(150);
        SetGrindingAllowance(5);
        Hole1 = AddHole(300, 20);
        Hole2 = AddHole(600, 20);
        Shower->SetSelectedPanel(Panel);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(FFolder, ignored);
        TPanelViewRig::TearDown();
    }

    // The selected panel's scaled picture written on the preset, read back by both readers.
    std::vector<TDXFEntity> Write(TStandardLayer APreset) {
        TShowerViewScaled view(true);
        view.Update(Shower.get());
        TDXFCanvas canvas(APreset);
        canvas.Initialise();
        view.Draw2D(canvas);
        canvas.Finalise();
        Notes = canvas.SkippedNotes();
        const fs::path file = FFolder / ("panel-" + std::to_string(static_cast<int>(APreset)) + ".dxf");
        canvas.SaveToFile(file.string());
        const TEzdxfAnswer answer = ReadWithEzdxf(file);
        EXPECT_TRUE(answer.Loaded()) << answer.Output;
        if (!answer.Loaded()) {
            return {};
        }
        EXPECT_EQ(answer.AuditErrors(), 0) << answer.Json.value("audit_error_texts", nlohmann::json()).dump();
        std::vector<TDXFEntity> entities = EzdxfEntities(answer);
        std::vector<TDXFEntity> fromDxflib;
        EXPECT_TRUE(ReadWithDxflib(file, fromDxflib));
        EXPECT_EQ(Types(fromDxflib), Types(entities));
        return entities;
    }
    static std::map<std::string, int> Types(const std::vector<TDXFEntity>& AEntities) {
        std::map<std::string, int> result;
        for (const TDXFEntity& entity : AEntities) {
            ++result[entity.Type];
        }
        return result;
    }
    // The two end points of a line, arc or elliptic arc.
    static std::vector<TPointDouble> Ends(const TDXFEntity& AEntity) {
        const std::vector<double>& v = AEntity.Values;
        if (AEntity.Type == "LINE") {
            return {PointDouble(v[0], v[1]), PointDouble(v[2], v[3])};
        }
        if (AEntity.Type == "ARC") {
            const double a1 = v[3] * std::numbers::pi / 180;
            const double a2 = v[4] * std::numbers::pi / 180;
            return {PointDouble(v[0] + v[2] * std::cos(a1), v[1] + v[2] * std::sin(a1)),
                    PointDouble(v[0] + v[2] * std::cos(a2), v[1] + v[2] * std::sin(a2))};
        }
        if (AEntity.Type == "ELLIPSE") {
            const double mx = v[2];
            const double my = v[3];
            const double ratio = v[4];
            std::vector<TPointDouble> result;
            for (const double t : {v[5], v[6]}) {
                result.push_back(PointDouble(v[0] + mx * std::cos(t) - ratio * my * std::sin(t),
                                             v[1] + my * std::cos(t) + ratio * mx * std::sin(t)));
            }
            return result;
        }
        return {};
    }

    TCutout* Hole1 = nullptr;
    TCutout* Hole2 = nullptr;
    std::vector<std::string> Notes;

private:
    fs::path FFolder;
};

// Every end point of the cutting outline is shared by exactly two entities: a closed chain.
TEST_F(PanelViewDXF, TheCuttingOutlineIsOneClosedChain) {
    const std::vector<TDXFEntity> entities = Write(TStandardLayer::slDXFCutting);
    const std::map<std::string, int> types = Types(entities);
    EXPECT_EQ(types.at("LINE"), 7);
    EXPECT_EQ(types.at("ELLIPSE"), 1) << "the elliptic radius";
    EXPECT_EQ(types.count("CIRCLE"), 0U) << "holes are not cut";
    std::vector<TPointDouble> ends;
    for (const TDXFEntity& entity : entities) {
        for (const TPointDouble& point : Ends(entity)) {
            ends.push_back(point);
        }
    }
    ASSERT_EQ(ends.size(), 16U);
    for (const TPointDouble& point : ends) {
        int shared = 0;
        for (const TPointDouble& other : ends) {
            shared += std::hypot(point.X - other.X, point.Y - other.Y) < 0.01 ? 1 : 0;
        }
        EXPECT_EQ(shared, 2) << "(" << point.X << ", " << point.Y << ")";
    }
}

TEST_F(PanelViewDXF, TheFinishedOutlineHasItsRadiusAsAnEllipseAndItsHolesAsCircles) {
    const std::vector<TDXFEntity> entities = Write(TStandardLayer::slDXFFinishedWithCutouts);
    const std::map<std::string, int> types = Types(entities);
    EXPECT_EQ(types.at("ELLIPSE"), 1);
    ASSERT_EQ(types.at("CIRCLE"), 2);
    for (const TDXFEntity& entity : entities) {
        if (entity.Type == "CIRCLE") {
            EXPECT_NEAR(entity.Values[2], 10, 1e-6) << "the finished hole radius";
        }
        if (entity.Type == "ELLIPSE") {
            // Centred on the radius's corner of the box: 100 in from the left, 150 down from the top.
            EXPECT_NEAR(entity.Values[0], 100, 1e-6);
            EXPECT_NEAR(entity.Values[1], 1800, 1e-6);
        }
    }
}

// On a grinding set the holes shrink by the allowance; a hole the allowance closes up is left
// out and noted, so the export can say the file lacks it.
TEST_F(PanelViewDXF, TheGrindingSetGrindsTheHolesAtTheirRadiusLessTheAllowance) {
    std::vector<TDXFEntity> entities = Write(TStandardLayer::slDXFGrindingWithCutouts);
    EXPECT_TRUE(Notes.empty());
    int circles = 0;
    for (const TDXFEntity& entity : entities) {
        if (entity.Type == "CIRCLE") {
            ++circles;
            EXPECT_NEAR(entity.Values[2], 5, 1e-6) << "a 10 mm hole ground with a 5 mm allowance";
        }
    }
    EXPECT_EQ(circles, 2);
    const std::map<std::string, int> types = Types(entities);
    EXPECT_EQ(types.at("ELLIPSE"), 1);
    EXPECT_GE(types.at("ARC"), 1) << "the notch fillet";

    // Without the grinding cutout layer no hole is ground, and the outline runs straight.
    EXPECT_EQ(Types(Write(TStandardLayer::slDXFGrindingWithoutCutouts)).count("CIRCLE"), 0U);

    dynamic_cast<TCPHoleSingle*>(Hole2->Properties())->HoleDiameter().SetValue(10);
    entities = Write(TStandardLayer::slDXFGrindingWithCutouts);
    EXPECT_EQ(Notes.size(), 1U);
    EXPECT_EQ(Types(entities).at("CIRCLE"), 1);
}

} // namespace
} // namespace vardell
