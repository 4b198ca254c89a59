// A DXF of primitive views written to disk and read back by two independent readers: ezdxf
// (through tests/views/dxf_check.py under /usr/bin/python3) and dxflib.

#include "views/DXFCanvas.h"

#include "core/MeasuringSystemTest.h"
#include "core/SystemUtils.h"
#include "views/PrimitiveViews.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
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

std::string RunChecker(const fs::path& AFile, int& AExitCode) {
    const std::string command =
        "/usr/bin/python3 '" VARDELL_DXF_CHECK_SCRIPT "' '" + AFile.string() + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        AExitCode = -1;
        return "could not start: " + command;
    }
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        output.append(buffer, count);
    }
    AExitCode = ::pclose(pipe);
    return output;
}

std::vector<double> Numbers(const nlohmann::json& AEntity, std::initializer_list<const char*> AKeys) {
    std::vector<double> result;
    for (const char* key : AKeys) {
        const nlohmann::json& value = AEntity.at(key);
        if (value.is_array()) {
            for (const nlohmann::json& item : value) {
                result.push_back(item.get<double>());
            }
        } else {
            result.push_back(value.get<double>());
        }
    }
    return result;
}

void ExpectValues(const std::vector<double>& AActual, const std::vector<double>& AExpected) {
    ASSERT_EQ(AActual.size(), AExpected.size());
    for (size_t i = 0; i < AActual.size(); ++i) {
        EXPECT_NEAR(AActual[i], AExpected[i], 1e-12 * std::max(1.0, std::fabs(AExpected[i])))
            << "value " << i;
    }
}

TEST_F(DXFReadBackTest, EzdxfLoadsAuditsCleanAndFindsTheSameEntities) {
    int exitCode = 0;
    const std::string output = RunChecker(FFile, exitCode);
    ASSERT_EQ(exitCode, 0) << output;
    nlohmann::json answer;
    try {
        answer = nlohmann::json::parse(output);
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << output;
    }
    ASSERT_TRUE(answer.at("loaded").get<bool>()) << output;
    EXPECT_EQ(answer.at("audit_errors").get<int>(), 0) << output;
    const nlohmann::json& entities = answer.at("entities");
    const std::vector<TExpectedEntity>& expected = ExpectedEntities();
    ASSERT_EQ(entities.size(), expected.size()) << output;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("entity " + std::to_string(i));
        const nlohmann::json& entity = entities[i];
        ASSERT_EQ(entity.at("type").get<std::string>(), expected[i].Type);
        EXPECT_EQ(entity.at("layer").get<std::string>(), "0");
        std::vector<double> values;
        if (expected[i].Type == "LINE") {
            values = Numbers(entity, {"start", "end"});
        } else if (expected[i].Type == "CIRCLE") {
            values = Numbers(entity, {"center", "radius"});
        } else if (expected[i].Type == "ARC") {
            values = Numbers(entity, {"center", "radius", "start_angle", "end_angle"});
        } else {
            values = Numbers(entity, {"center", "major_axis", "ratio", "start_param", "end_param"});
        }
        ExpectValues(values, expected[i].Values);
    }
}

// Collects what dxflib reads, in the order of the expected entities' values.
class TDxflibCollector : public DL_CreationAdapter {
public:
    std::vector<TExpectedEntity> Entities;
    std::vector<std::string> Layers;

    void addLine(const DL_LineData& AData) override { Add("LINE", {AData.x1, AData.y1, AData.x2, AData.y2}); }
    void addCircle(const DL_CircleData& AData) override { Add("CIRCLE", {AData.cx, AData.cy, AData.radius}); }
    void addArc(const DL_ArcData& AData) override {
        Add("ARC", {AData.cx, AData.cy, AData.radius, AData.angle1, AData.angle2});
    }
    void addEllipse(const DL_EllipseData& AData) override {
        Add("ELLIPSE", {AData.cx, AData.cy, AData.mx, AData.my, AData.ratio, AData.angle1, AData.angle2});
    }

private:
    void Add(const std::string& AType, std::vector<double> AValues) {
        Entities.push_back({AType, std::move(AValues)});
        Layers.push_back(getAttributes().getLayer());
    }
};

TEST_F(DXFReadBackTest, DxflibReadsTheSameEntities) {
    TDxflibCollector collector;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in(FFile.string(), &collector));
    const std::vector<TExpectedEntity>& expected = ExpectedEntities();
    ASSERT_EQ(collector.Entities.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("entity " + std::to_string(i));
        EXPECT_EQ(collector.Entities[i].Type, expected[i].Type);
        EXPECT_EQ(collector.Layers[i], "0");
        ExpectValues(collector.Entities[i].Values, expected[i].Values);
    }
}

} // namespace
} // namespace vardell
