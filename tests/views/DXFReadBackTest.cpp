// A DXF of primitive views written to disk and read back by two independent readers: ezdxf
// (through tests/views/dxf_check.py under /usr/bin/python3) and dxflib.

#include "views/DXFCanvas.h"

#include "core/MeasuringSystemTest.h"
#include "core/SystemUtils.h"
#include "views/DXFReaders.h"
#include "views/PrimitiveViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <utility>

namespace vardell {
namespace {

namespace fs = std::filesystem;
using L = TLayerType;

// What a reader should find: the entity kind and its values in the reader's order.
struct TExpectedEntity {
    std::string Type;
    std::vector<double> Values;
};

constexpr double Deg = std::numbers::pi / 180;

// Lines, circles, arcs and elliptic arcs, with the values each entity must carry.
const std::vector<TExpectedEntity>& ExpectedEntities() {
    static const std::vector<TExpectedEntity> entities = {
        // LINE: start X, Y, end X, Y
        {"LINE", {0, 0, 1000, 0.5}},
        {"LINE", {1.0 / 3, -3.25, -12.125, 7.75}},
        // CIRCLE: centre X, Y, radius
        {"CIRCLE", {10, 10, 10}},
        {"CIRCLE", {-50, 25.5, 2.75}},
        // ARC: centre X, Y, radius, start and end angle in degrees
        {"ARC", {0, 0, 5, 0, 233.130102354156}},
        {"ARC", {100, 50, 20, 90, 180}},
        // ELLIPSE: centre X, Y, major axis X, Y, ratio, start and end parameter in radians
        {"ELLIPSE", {10, 10, 0, 10, 1, 270 * Deg, 0}},
        {"ELLIPSE", {10, 20, 0, 20, 0.5, 180 * Deg, 0}},
        {"ELLIPSE", {20, 10, 20, 0, 0.5, 0, 90 * Deg}},
    };
    return entities;
}

// The root of a picture made of the primitive views that give the entities above, on the
// cutting layer.
class TPrimitivesRoot : public TAbstractViewBase {
public:
    TPrimitivesRoot() {
        const auto p = [](double AX, double AY) { return FixedPoint(PointDouble(AX, AY)); };
        AddLine(p(0, 0), p(1000, 0.5));
        AddLine(p(1.0 / 3, -3.25), p(-12.125, 7.75));
        Children().Add(std::make_unique<THoleView>(this, p(10, 10), FixedValue(10), L::layCutting));
        Children().Add(std::make_unique<THoleView>(this, p(-50, 25.5), FixedValue(2.75), L::layCutting));
        Children().Add(
            std::make_unique<TArcView>(this, p(-10, 10), p(10, -10), p(10, 0), p(-3, -4), L::layCutting));
        Children().Add(
            std::make_unique<TArcView>(this, p(80, 70), p(120, 30), p(100, 60), p(80, 50), L::layCutting));
        Children().Add(
            std::make_unique<TEllipseView>(this, p(0, 20), p(20, 0), p(20, 10), p(10, 20), L::layCutting));
        Children().Add(
            std::make_unique<TEllipseView>(this, p(0, 40), p(20, 0), p(10, 0), p(10, 40), L::layCutting));
        Children().Add(
            std::make_unique<TEllipseView>(this, p(0, 20), p(40, 0), p(40, 10), p(20, 20), L::layCutting));
    }
    std::string ClassName() const override { return "TPrimitivesRoot"; }
    L LayerType() const override { return L::layShower; }

private:
    void AddLine(TPointDoubleMethod AStart, TPointDoubleMethod AEnd) {
        Children().Add(std::make_unique<TLineView>(this, std::move(AStart), std::move(AEnd), L::layCutting));
    }
};

class DXFReadBackTest : public TMeasuringSystemTest {
protected:
    void SetUp() override {
        TMeasuringSystemTest::SetUp();
        FFolder = fs::path(TempFolder()) / ("dxf-read-" + NewGuidStr());
        fs::create_directories(FFolder);
        FFile = FFolder / "primitives.dxf";
        TPrimitivesRoot root;
        TDXFCanvas canvas(TStandardLayer::slDXFCuttingAndGrindingWithCutouts);
        canvas.Initialise();
        root.Draw2D(canvas);
        canvas.Finalise();
        canvas.SaveToFile(FFile.string());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(FFolder, ignored);
        TMeasuringSystemTest::TearDown();
    }
    fs::path FFolder;
    fs::path FFile;
};

void ExpectValues(const std::vector<double>& AActual, const std::vector<double>& AExpected) {
    ASSERT_EQ(AActual.size(), AExpected.size());
    for (size_t i = 0; i < AActual.size(); ++i) {
        EXPECT_NEAR(AActual[i], AExpected[i], 1e-12 * std::max(1.0, std::fabs(AExpected[i])))
            << "value " << i;
    }
}

TEST_F(DXFReadBackTest, EzdxfLoadsAuditsCleanAndFindsTheSameEntities) {
    const TEzdxfAnswer answer = ReadWithEzdxf(FFile);
    ASSERT_TRUE(answer.Loaded()) << answer.Output;
    EXPECT_EQ(answer.AuditErrors(), 0) << answer.Output;
    const std::vector<TDXFEntity> entities = EzdxfEntities(answer);
    const std::vector<TExpectedEntity>& expected = ExpectedEntities();
    ASSERT_EQ(entities.size(), expected.size()) << answer.Output;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("entity " + std::to_string(i));
        ASSERT_EQ(entities[i].Type, expected[i].Type);
        EXPECT_EQ(entities[i].Layer, "0");
        ExpectValues(entities[i].Values, expected[i].Values);
    }
}

TEST_F(DXFReadBackTest, DxflibReadsTheSameEntities) {
    std::vector<TDXFEntity> entities;
    ASSERT_TRUE(ReadWithDxflib(FFile, entities));
    const std::vector<TExpectedEntity>& expected = ExpectedEntities();
    ASSERT_EQ(entities.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("entity " + std::to_string(i));
        EXPECT_EQ(entities[i].Type, expected[i].Type);
        EXPECT_EQ(entities[i].Layer, "0");
        ExpectValues(entities[i].Values, expected[i].Values);
    }
}

} // namespace
} // namespace vardell
