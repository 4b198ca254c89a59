/*
 * Checks the DXF text that a drawing canvas writes and how it is saved to a file. Shapes are drawn
 * either directly on the canvas or through a small view tree, TShapeRoot with TShapeView children,
 * and the resulting lines are compared with expected lists. Initialise writes the header, the
 * drawing calls add entities and Finalise closes the file, so they have to run in that order. The
 * save tests work in a folder of their own and make saving fail in different ways, to see that an
 * existing file survives and no temporary file stays behind.
 */
#include "views/DXFCanvas.h"

#include "core/Exceptions.h"
#include "core/MeasuringSystemTest.h"
#include "core/RaisedMessage.h"
#include "core/SystemUtils.h"
#include "core/TestLocale.h"
#include "views/ShowerView.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace vardell {
namespace {

namespace fs = std::filesystem;
using L = TLayerType;
using Lines = std::vector<std::string>;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A DXF file alternates a group code and its value, one per line, and each list entry here is one
// such line. Group 70 after $MEASUREMENT is 1 for metric, which the fixture's SetUp selects; the
// last pairs open the ENTITIES section that Footer closes.
const Lines MetricHeader = {"0", "SECTION", "2", "HEADER",  "9", "$MEASUREMENT", "70", "1",
                            "0", "ENDSEC",  "0", "SECTION", "2", "ENTITIES"};
const Lines Footer = {"0", "ENDSEC", "0", "EOF"};

Lines Join(std::initializer_list<Lines> AParts) {
    Lines result;
    for (const Lines& part : AParts) {
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

Lines WithHeader(const Lines& AEntities) {
    return Join({MetricHeader, AEntities, Footer});
}

// A primitive that draws one shape on the cutting layer, as the hole and edge views do.
class TShapeView : public TkwViewObject {
public:
    TShapeView(TkwViewObjectBase* AOwner, L ALayer, std::function<void(IVirtual2DCanvas&)> ADraw)
        : TkwViewObject(AOwner)
        , FLayer(ALayer)
        , FDraw(std::move(ADraw)) {}
    std::string ClassName() const override { return "TShapeView"; }
    double Length() const override { return 0; }
    L LayerType() const override { return FLayer; }
    void Draw2D(IVirtual2DCanvas& ACanvas) override {
        // PushLayerVisible answers false for a hidden layer and pushes nothing then, so the
        // PopLayer has to stay inside the branch; outside it, a hidden layer would make it raise.
        if (ACanvas.PushLayerVisible(LayerType())) {
            FDraw(ACanvas);
            ACanvas.PopLayer();
        }
    }

private:
    L FLayer;
    std::function<void(IVirtual2DCanvas&)> FDraw;
};

class TShapeRoot : public TAbstractViewBase {
public:
    std::string ClassName() const override { return "TShapeRoot"; }
    L LayerType() const override { return L::layShower; }
    void AddShape(L ALayer, std::function<void(IVirtual2DCanvas&)> ADraw) {
        Children().Add(std::make_unique<TShapeView>(this, ALayer, std::move(ADraw)));
    }
};

// The export's order: initialise, draw the root, finalise.
Lines Export(TDXFCanvas& ACanvas, TShapeRoot& ARoot) {
    ACanvas.Initialise();
    ARoot.Draw2D(ACanvas);
    ACanvas.Finalise();
    return ACanvas.Lines();
}

class DXFCanvasTest : public TMeasuringSystemTest {
protected:
    void SetUp() override {
        TMeasuringSystemTest::SetUp();
        DefaultMeasuringSystem().SetUseMetric(true);
        DefaultMeasuringSystem().SetUseImperial(false);
    }
};

struct TTextCase {
    const char* Name;
    std::function<void(IVirtual2DCanvas&)> Draw;
    Lines Entities;
};

TEST_F(DXFCanvasTest, WritesTheExactTextOfEachEntityUnderACommaLocale) {
    // The comma locale holds until the end of the test, so a number formatted by the locale would
    // show up as "0,5" and fail the comparison.
    TScopedLocale locale(CommaLocale);
    const std::vector<TTextCase> cases = {
        {"line",
         [](IVirtual2DCanvas& c) {
             // Group 8 is the layer name, "0" here although the shape is on layCutting; 10 and 20
             // are the first point, 11 and 21 the second.
             c.Line({0, 0}, {1000, 0.5});
         },
         {"0", "LINE", "8", "0", "10", "0", "20", "0", "11", "1000", "21", "0.5"}},
        {"a third and a negative",
         [](IVirtual2DCanvas& c) {
             c.Line({1.0 / 3, -3.25}, {12.5, 100.0});
         },
         {"0", "LINE", "8", "0", "10", "0.333333333333333", "20", "-3.25", "11", "12.5", "21", "100"}},
        {"circle of a square box",
         [](IVirtual2DCanvas& c) {
             c.Ellipse({0, 0}, {20, 20});
         },
         {"0", "CIRCLE", "8", "0", "10", "10", "20", "10", "40", "10"}},
        {"circle of a tall box keeps half the width",
         [](IVirtual2DCanvas& c) {
             // The corners are given in the opposite direction here, so centre and radius must not
             // depend on their order: centre (10, 15), radius 20 / 2 = 10.
             c.Ellipse({20, 30}, {0, 0});
         },
         {"0", "CIRCLE", "8", "0", "10", "10", "20", "15", "40", "10"}},
        {"arc radius from the second ray point",
         [](IVirtual2DCanvas& c) {
             // The box only gives the centre (0, 0). The radius is the distance to the last point,
             // sqrt(3 * 3 + 4 * 4) = 5, not the 10 of the box; the direction of that point,
             // atan2(-4, -3), is about -126.87 degrees and is written as 233.13.
             c.Arc({-10, 10}, {10, -10}, {10, 0}, {-3, -4});
         },
         {"0", "ARC", "8", "0", "10", "0", "20", "0", "40", "5", "50", "0", "51", "233.130102354156"}},
        {"elliptic arc in a square box is upright with ratio 1",
         [](IVirtual2DCanvas& c) {
             // Groups 11 and 21 hold the end of the major axis measured from the centre, (0, 10)
             // for this upright axis. Parameters count anticlockwise from that axis: the rightmost
             // point is three quarters of a turn on, 3 * pi / 2 = 4.712, and the top point is 0.
             c.EllipticArc({0, 20}, {20, 0}, {20, 10}, {10, 20});
         },
         {"0", "ELLIPSE", "8", "0", "10", "10", "20", "10", "11", "0", "21", "10", "40", "1", "41",
          "4.71238898038469", "42", "0"}},
        {"elliptic arc in a tall box",
         [](IVirtual2DCanvas& c) {
             // Half the height of 40 is the major axis and half the width of 20 the minor one,
             // ratio 10 / 20 = 0.5. The arc starts at the bottom, opposite the axis end, so its
             // first parameter is pi.
             c.EllipticArc({0, 40}, {20, 0}, {10, 0}, {10, 40});
         },
         {"0", "ELLIPSE", "8", "0", "10", "10", "20", "20", "11", "0", "21", "20", "40", "0.5", "41",
          "3.14159265358979", "42", "0"}},
        {"elliptic arc in a wide box",
         [](IVirtual2DCanvas& c) {
             // In a wide box the major axis lies flat, (20, 0) from the centre (20, 10), so the
             // rightmost point is parameter 0 and the top one pi / 2.
             c.EllipticArc({0, 20}, {40, 0}, {40, 10}, {20, 20});
         },
         {"0", "ELLIPSE", "8", "0", "10", "20", "20", "10", "11", "20", "21", "0", "40", "0.5", "41", "0",
          "42", "1.5707963267949"}},
        {"text, polygons and tools leave nothing",
         [](IVirtual2DCanvas& c) {
             c.Pen().Color = clRed;
             c.TextOut("100", {5, 5}, 90);
             c.Polygon({{0, 0}, {1, 0}, {0, 1}});
             c.SetWorldExtents(TkwWorldExtents{}, TRect{0, 0, 100, 100});
         },
         {}},
    };
    for (const TTextCase& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        TShapeRoot root;
        root.AddShape(L::layCutting, testCase.Draw);
        TDXFCanvas canvas(TStandardLayer::slDXFCuttingAndGrindingWithCutouts);
        EXPECT_EQ(Export(canvas, root), WithHeader(testCase.Entities));
        EXPECT_TRUE(canvas.SkippedNotes().empty());
    }
}

TEST_F(DXFCanvasTest, EveryLayerOffGivesTheHeaderAndAnEmptyEntitiesSection) {
    TShapeRoot root;
    root.AddShape(L::layCutting, [](IVirtual2DCanvas& c) { c.Line({0, 0}, {10, 0}); });
    root.AddShape(L::layGrinding, [](IVirtual2DCanvas& c) { c.Ellipse({0, 0}, {10, 10}); });
    root.AddShape(L::layGrindingCutouts, [](IVirtual2DCanvas& c) {
        c.Arc({0, 0}, {10, 10}, {10, 5}, {5, 10});
    });
    TDXFCanvas canvas(TStandardLayer::slDXFCuttingAndGrindingWithCutouts);
    for (int i = 0; i < canvas.Layers().Count(); ++i) {
        canvas.Layers()[i].SetVisible(false);
    }
    EXPECT_EQ(Export(canvas, root), WithHeader({}));
    EXPECT_EQ(canvas.Text(), "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$MEASUREMENT\r\n70\r\n1\r\n0\r\nENDSEC\r\n"
                             "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
}

TEST_F(DXFCanvasTest, OnlyVisibleLayersReachTheFile) {
    TShapeRoot root;
    root.AddShape(L::layCutting, [](IVirtual2DCanvas& c) { c.Line({0, 0}, {1, 0}); });
    root.AddShape(L::layEdgeDimensions, [](IVirtual2DCanvas& c) { c.Line({0, 0}, {2, 0}); });
    TDXFCanvas canvas(TStandardLayer::slDXFCuttingAndGrindingWithCutouts);
    ASSERT_TRUE(canvas.LayerVisible(L::layCutting));
    ASSERT_FALSE(canvas.LayerVisible(L::layEdgeDimensions));
    EXPECT_EQ(Export(canvas, root),
              WithHeader({"0", "LINE", "8", "0", "10", "0", "20", "0", "11", "1", "21", "0"}));
}

TEST_F(DXFCanvasTest, MeasurementFollowsTheImperialFlag) {
    const struct {
        bool UseImperial;
        bool UseMetric;
        const char* Value;
    } cases[] = {{false, true, "1"}, {true, false, "0"}, {true, true, "0"}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Value);
        DefaultMeasuringSystem().SetUseImperial(testCase.UseImperial);
        DefaultMeasuringSystem().SetUseMetric(testCase.UseMetric);
        TDXFCanvas canvas(TStandardLayer::slDXFCutting);
        canvas.Initialise();
        ASSERT_GE(canvas.Lines().size(), 8u);
        EXPECT_EQ(canvas.Lines()[5], "$MEASUREMENT");
        EXPECT_EQ(canvas.Lines()[6], "70");
        EXPECT_EQ(canvas.Lines()[7], testCase.Value);
    }
}

TEST(DXFRealStr, FifteenSignificantDigitsInFixedNotationWhateverTheLocale) {
    TScopedLocale locale(CommaLocale);
    // Fifteen significant digits count from the first non-zero one: 123456789.123456789 keeps 9
    // digits before the point and 6 after it, and 999999999999999.9 needs 16, so it rounds up to
    // 1000000000000000. Trailing zeros, the sign of -0.0 and exponents do not reach the text.
    const struct {
        double Value;
        const char* Text;
    } cases[] = {
        {12.5, "12.5"},
        {100.0, "100"},
        {0.0, "0"},
        {-0.0, "0"},
        {-3.25, "-3.25"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1234567.891, "1234567.891"},
        {123456789.123456789, "123456789.123457"},
        {1e-7, "0.0000001"},
        {-2.5e-5, "-0.000025"},
        {1e20, "100000000000000000000"},
        {999999999999999.9, "1000000000000000"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(DXFRealStr(testCase.Value), testCase.Text) << testCase.Text;
    }
    // There is no text for these values, so the function raises; the canvas is expected to skip
    // such an entity and note it, as the next test checks.
    EXPECT_THROW(DXFRealStr(NaN), EkwDeveloperException);
    EXPECT_THROW(DXFRealStr(Inf), EkwDeveloperException);
}

TEST_F(DXFCanvasTest, EntitiesWithNonFiniteNumbersAreSkippedAndNoted) {
    const struct {
        const char* Name;
        std::function<void(IVirtual2DCanvas&)> Draw;
    } cases[] = {
        {"LINE",
         [](IVirtual2DCanvas& c) {
             c.Line({NaN, 0}, {1, 1});
         }},
        {"LINE",
         [](IVirtual2DCanvas& c) {
             c.Line({0, 0}, {1, -Inf});
         }},
        {"CIRCLE",
         [](IVirtual2DCanvas& c) {
             c.Ellipse({0, 0}, {Inf, 10});
         }},
        {"CIRCLE",
         [](IVirtual2DCanvas& c) {
             c.Ellipse({0, NaN}, {10, 10});
         }},
        {"ARC",
         [](IVirtual2DCanvas& c) {
             c.Arc({0, 0}, {10, 10}, {NaN, 5}, {5, 10});
         }},
        {"ARC",
         [](IVirtual2DCanvas& c) {
             c.Arc({0, 0}, {10, 10}, {10, 5}, {5, Inf});
         }},
        {"ELLIPSE",
         [](IVirtual2DCanvas& c) {
             c.EllipticArc({0, 0}, {10, Inf}, {10, 5}, {5, 10});
         }},
        // A box of no size has no ratio of its axes.
        {"ELLIPSE",
         [](IVirtual2DCanvas& c) {
             c.EllipticArc({5, 5}, {5, 5}, {10, 5}, {5, 10});
         }},
    };
    // These two surround the shape to be skipped in drawing order. Finding them side by side in
    // the result means nothing of that shape was written, not even a group code without its value,
    // which would shift the pairs after it.
    const Lines before = {"0", "LINE", "8", "0", "10", "1", "20", "2", "11", "3", "21", "4"};
    const Lines after = {"0", "CIRCLE", "8", "0", "10", "1", "20", "1", "40", "1"};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        TShapeRoot root;
        root.AddShape(L::layCutting, [](IVirtual2DCanvas& c) { c.Line({1, 2}, {3, 4}); });
        root.AddShape(L::layCutting, testCase.Draw);
        root.AddShape(L::layCutting, [](IVirtual2DCanvas& c) { c.Ellipse({0, 0}, {2, 2}); });
        TDXFCanvas canvas(TStandardLayer::slDXFCuttingAndGrindingWithCutouts);
        const Lines lines = Export(canvas, root);
        EXPECT_EQ(lines, WithHeader(Join({before, after})));
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("nan"), std::string::npos);
            EXPECT_EQ(line.find("inf"), std::string::npos);
        }
        ASSERT_EQ(canvas.SkippedNotes().size(), 1u);
        EXPECT_NE(canvas.SkippedNotes()[0].find(testCase.Name), std::string::npos)
            << canvas.SkippedNotes()[0];
    }
}

TEST_F(DXFCanvasTest, NotesKeepEverySkippedEntityInDrawingOrder) {
    TDXFCanvas canvas(TStandardLayer::slDXFCutting);
    canvas.Initialise();
    canvas.Ellipse({NaN, 0}, {1, 1});
    canvas.Line({0, 0}, {1, 1});
    canvas.Line({Inf, 0}, {1, 1});
    canvas.Finalise();
    ASSERT_EQ(canvas.SkippedNotes().size(), 2u);
    EXPECT_NE(canvas.SkippedNotes()[0].find("CIRCLE"), std::string::npos);
    EXPECT_NE(canvas.SkippedNotes()[1].find("LINE"), std::string::npos);
    // The 12 lines are the six pairs of the one valid LINE; the two skipped entities add none.
    EXPECT_EQ(canvas.Lines().size(), MetricHeader.size() + 12 + Footer.size());
}

TEST_F(DXFCanvasTest, TextMetricsAfterARootDrawsOnTheCanvas) {
    // The values 7 and 9 differ from the expected ones, so a metric that drawing leaves untouched
    // is noticed. The root has no shapes: drawing the root itself has to set the metrics.
    TextHeightM = TkwDualModeValue::Create(7, 7);
    ArrowSize = TkwDualModeValue::Create(9, 9);
    HalfArrowSize = TkwDualModeValue::Create(9, 9);
    DoubleTextHeight = TkwDualModeValue::Create(9, 9);
    TShapeRoot root;
    TDXFCanvas canvas(TStandardLayer::slDXFCutting);
    root.Draw2D(canvas);
    EXPECT_DOUBLE_EQ(ArrowSize.FValueImperial, 5.0 / 16);
    EXPECT_DOUBLE_EQ(ArrowSize.FValueMetric, 0);
    EXPECT_DOUBLE_EQ(HalfArrowSize.FValueImperial, 1.0 / 8);
    EXPECT_DOUBLE_EQ(HalfArrowSize.FValueMetric, 0);
    EXPECT_DOUBLE_EQ(DoubleTextHeight.FValueImperial, 2);
    EXPECT_DOUBLE_EQ(DoubleTextHeight.FValueMetric, 2);
    EXPECT_DOUBLE_EQ(TextHeightM.FValueMetric, 1);
}

TEST_F(DXFCanvasTest, PoppingWithNothingPushedRaises) {
    TDXFCanvas canvas(TStandardLayer::slDXFCutting);
    EXPECT_THROW(canvas.PopLayer(), EkwDeveloperException);
    EXPECT_THROW(canvas.PopBrush(), EkwDeveloperException);
    EXPECT_THROW(canvas.PopFont(), EkwDeveloperException);

    // A hidden layer pushes nothing, so it cannot be popped either.
    ASSERT_FALSE(canvas.PushLayerVisible(L::layEdgeDimensions));
    EXPECT_THROW(canvas.PopLayer(), EkwDeveloperException);

    // Balanced pairs are fine, and the stack is empty again after them.
    ASSERT_TRUE(canvas.PushLayerVisible(L::layCutting));
    canvas.PushBrush();
    canvas.PushFont();
    // Pops run in the reverse order of the pushes, and each push allows one pop: a second round
    // raises again for all three.
    EXPECT_NO_THROW(canvas.PopFont());
    EXPECT_NO_THROW(canvas.PopBrush());
    EXPECT_NO_THROW(canvas.PopLayer());
    EXPECT_THROW(canvas.PopLayer(), EkwDeveloperException);
    EXPECT_THROW(canvas.PopBrush(), EkwDeveloperException);
    EXPECT_THROW(canvas.PopFont(), EkwDeveloperException);
}

// --- Saving ------------------------------------------------------------------------------

class DXFSaveTest : public DXFCanvasTest {
protected:
    void SetUp() override {
        DXFCanvasTest::SetUp();
        // A new name per test keeps tests that run at the same time out of each other's folder,
        // and lets Names list the whole content.
        FFolder = fs::path(TempFolder()) / ("dxf-save-" + NewGuidStr());
        fs::create_directories(FFolder);
    }
    void TearDown() override {
        std::error_code ignored;
        // A test may end early with the folder still read-only, and its files could not be removed
        // then. Errors go into ignored, so cleaning up does not throw for them.
        fs::permissions(FFolder, fs::perms::owner_all, ignored);
        fs::remove_all(FFolder, ignored);
        DXFCanvasTest::TearDown();
    }
    static std::string ReadAll(const fs::path& APath) {
        std::ifstream in(APath, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> result;
        for (const auto& entry : fs::directory_iterator(FFolder)) {
            result.push_back(entry.path().filename().string());
        }
        // The order of directory_iterator is unspecified, so the names are sorted before they are
        // compared.
        std::sort(result.begin(), result.end());
        return result;
    }
    static TDXFCanvas& Drawn(TDXFCanvas& ACanvas) {
        ACanvas.Initialise();
        ACanvas.Line({0, 0}, {1000, 0.5});
        ACanvas.Finalise();
        return ACanvas;
    }
    fs::path FFolder;
};

TEST_F(DXFSaveTest, WritesEveryLineWithCrLfAndReplacesAnExistingFile) {
    const fs::path target = FFolder / "panel 1.dxf";
    std::ofstream(target) << "old content";
    TDXFCanvas canvas(TStandardLayer::slDXFCutting);
    Drawn(canvas).SaveToFile(target.string());
    const std::string expected =
        "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$MEASUREMENT\r\n70\r\n1\r\n0\r\nENDSEC\r\n"
        "0\r\nSECTION\r\n2\r\nENTITIES\r\n"
        "0\r\nLINE\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n11\r\n1000\r\n21\r\n0.5\r\n"
        "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    EXPECT_EQ(ReadAll(target), expected);
    EXPECT_EQ(Names(), std::vector<std::string>{"panel 1.dxf"});
}

TEST_F(DXFSaveTest, AnUnwritableFolderLeavesTheExistingFileAndNoTemporaryFile) {
    const fs::path target = FFolder / "panel.dxf";
    std::ofstream(target) << "old content";
    // Without write permission on the folder no file can be created or renamed in it, while the
    // existing file itself could still be opened for writing. Finding "old content" below thus
    // also shows that the save does not write into the target directly.
    fs::permissions(FFolder, fs::perms::owner_read | fs::perms::owner_exec);
    // Root is not held back by the permission bits, so the save would succeed and the test is
    // skipped; TearDown gives the permissions back.
    if (::access(FFolder.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "this user may write into a read-only folder";
    }
    TDXFCanvas canvas(TStandardLayer::slDXFCutting);
    const std::string message = Message([&] { Drawn(canvas).SaveToFile(target.string()); });
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    fs::permissions(FFolder, fs::perms::owner_all);
    EXPECT_EQ(ReadAll(target), "old content");
    EXPECT_EQ(Names(), std::vector<std::string>{"panel.dxf"});
}

TEST_F(DXFSaveTest, AWriteThatFailsHalfwayLeavesTheExistingFileAndNoTemporaryFile) {
    const fs::path target = FFolder / "panel.dxf";
    std::ofstream(target) << "old content";
    TDXFCanvas canvas(TStandardLayer::slDXFCutting);
    Drawn(canvas);
    ASSERT_GT(canvas.Text().size(), 100u);
    // Files may grow to 100 bytes only, so the write stops partway with an error.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again without special rights.
    limited.rlim_cur = 100;
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG instead,
    // which the save can report; it is ignored before the limit takes effect.
    auto* const previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::string message = Message([&] { canvas.SaveToFile(target.string()); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and signal handling apply to the whole process, so both are put back before the
    // checks, in the reverse order of setting them.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_EQ(ReadAll(target), "old content");
    EXPECT_EQ(Names(), std::vector<std::string>{"panel.dxf"});
}

TEST_F(DXFSaveTest, AFailedRenameRemovesTheTemporaryFileAndNamesThePath) {
    // A folder of the target's name cannot be replaced by a file: the temporary file is written
    // and the rename fails.
    const fs::path target = FFolder / "panel.dxf";
    // The inner folder keeps the target from being empty, and the last check uses it to see that
    // the save did not clear the target away.
    fs::create_directories(target / "inside");
    TDXFCanvas canvas(TStandardLayer::slDXFCutting);
    Drawn(canvas);
    // Saved twice, once for the type of the exception and once for its text. Names then lists the
    // target alone, so neither attempt left its temporary file.
    EXPECT_THROW(canvas.SaveToFile(target.string()), EkwException);
    const std::string message = Message([&] { canvas.SaveToFile(target.string()); });
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_EQ(Names(), std::vector<std::string>{"panel.dxf"});
    EXPECT_TRUE(fs::is_directory(target / "inside"));
}

TEST_F(DXFSaveTest, AMissingFolderRaisesNamingThePath) {
    const fs::path target = FFolder / "missing" / "panel.dxf";
    TDXFCanvas canvas(TStandardLayer::slDXFCutting);
    const std::string message = Message([&] { Drawn(canvas).SaveToFile(target.string()); });
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

} // namespace
} // namespace vardell
