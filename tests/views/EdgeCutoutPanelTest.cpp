// Every notch kind, and every inset over the kinds it can set back, on the bottom edge of a real
// panel drawn by the real panel views: in every standard layer set on a recording canvas, and in
// every DXF preset on the DXF canvas, whose file ezdxf reads back and audits clean.

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/DesignFixture.h"
#include "business/GlassPanel.h"
#include "business/PanelFixture.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/SystemUtils.h"
#include "core/TestDataCache.h"
#include "core/TestEntity.h"
#include "models/DXFAllowances.h"
#include "models/ReportSettings.h"
#include "views/CutoutViews.h"
#include "views/DXFCanvas.h"
#include "views/EdgeViews.h"
#include "views/Layers.h"
#include "views/PanelViews.h"
#include "views/RecordingCanvas.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

namespace fs = std::filesystem;
using C = TCutoutType;
using I = TCutoutInsetType;
using L = TLayerType;

constexpr const char* rsRoundNotchNoGrinding = "Round Notch is not currently able to display on a grinding layer!";

// An account with the real DXF allowances and report settings the panel views read.
class TPanelSettingsAccount : public TNoSettingsAccount {
public:
    std::shared_ptr<IDXFAllowances> GetDXFSettings() const override { return FAllowances; }
    std::shared_ptr<IReportSettings> GetReportSettings() const override { return FReportSettings; }

private:
    std::shared_ptr<TDXFAllowances> FAllowances = std::make_shared<TDXFAllowances>();
    std::shared_ptr<TReportSettings> FReportSettings = std::make_shared<TReportSettings>();
};

// Valid dimensions (mm) for a notch of the kind.
void SetValidShape(TCutout& ACutout) {
    TCutoutProperties* properties = ACutout.Properties();
    if (auto* s0 = dynamic_cast<TCPRectangle*>(properties)) {
        s0->NotchAlong().SetValue(100);
        s0->NotchInwards().SetValue(40);
    } else if (auto* s1 = dynamic_cast<TCPRoundedRectangle*>(properties)) {
        s1->NotchAlong().SetValue(100);
        s1->NotchInwards().SetValue(40);
        s1->CornerRadius().SetValue(10);
    } else if (auto* s2 = dynamic_cast<TCPNotchRectRoundedSingleKeyHole*>(properties)) {
        s2->NotchAlong().SetValue(100);
        s2->NotchInwards().SetValue(40);
        s2->CornerRadius().SetValue(10);
        s2->HoleOffsetAlong().SetValue(50);
        s2->HoleOffsetInwards().SetValue(70);
        s2->HoleDiameter().SetValue(20);
        s2->NotchKeyWidth().SetValue(12);
    } else if (auto* s3 = dynamic_cast<TCPNotchRectRoundedSingleHole*>(properties)) {
        s3->NotchAlong().SetValue(100);
        s3->NotchInwards().SetValue(40);
        s3->CornerRadius().SetValue(10);
        s3->HoleOffsetAlong().SetValue(50);
        s3->HoleOffsetInwards().SetValue(60);
        s3->HoleDiameter().SetValue(8);
    } else if (auto* s4 = dynamic_cast<TCPNotchRectRoundedDoubleHole*>(properties)) {
        s4->NotchAlong().SetValue(100);
        s4->NotchInwards().SetValue(40);
        s4->CornerRadius().SetValue(12);
        s4->Hole1OffsetAlong().SetValue(20);
        s4->Hole1OffsetInwards().SetValue(60);
        s4->Hole2OffsetAlong().SetValue(60);
        s4->HoleDiameter().SetValue(8);
    } else if (auto* s5 = dynamic_cast<TCPDoubleKeyHole*>(properties)) {
        s5->NotchWidth().SetValue(12);
        s5->KeyHoleOffset().SetValue(50);
        s5->HoleDiameter().SetValue(20);
        s5->HoleOffsetInwards().SetValue(30);
    } else if (auto* s6 = dynamic_cast<TCPKeyHole*>(properties)) {
        s6->NotchWidth().SetValue(12);
        s6->HoleDiameter().SetValue(20);
        s6->HoleOffsetInwards().SetValue(30);
    } else if (auto* s7 = dynamic_cast<TCPUNotch*>(properties)) {
        s7->NotchAlong().SetValue(20);
        s7->HoleDiameter().SetValue(20);
        s7->StoredHoleOffsetInwards().SetValue(30);
    } else if (auto* s8 = dynamic_cast<TCPMouseEars*>(properties)) {
        s8->NotchAlong().SetValue(100);
        s8->NotchInwards().SetValue(30);
        s8->HoleOffsetAlong().SetValue(84);
        s8->HoleOffsetInwards().SetValue(30);
        s8->HoleDiameter().SetValue(20);
    } else if (auto* s9 = dynamic_cast<TCPNotchRound*>(properties)) {
        s9->HoleDiameter().SetValue(40);
        s9->HoleOffsetInwards().SetValue(0);
    } else {
        throw std::logic_error("no valid shape for " + properties->ClassName());
    }
    if (auto* i0 = dynamic_cast<TCutoutInsetRadius*>(ACutout.Inset())) {
        i0->Radius().SetValue(10);
    } else if (auto* i1 = dynamic_cast<TCutoutInsetRound*>(ACutout.Inset())) {
        i1->Radius().SetValue(10);
        i1->InsetAlong().SetValue(5);
        i1->InsetInwards().SetValue(8);
    } else if (auto* i2 = dynamic_cast<TCutoutInsetRecess*>(ACutout.Inset())) {
        i2->InsetAlong().SetValue(30);
        i2->InsetInwards().SetValue(20);
    }
}

struct TNotch {
    C Kind;
    I Inset;
    std::string Name() const {
        return "kind " + std::to_string(static_cast<int>(Kind)) + ", inset " + std::to_string(static_cast<int>(Inset));
    }
    // A plain round notch cannot be drawn on a grinding layer; inside an inset it can.
    bool RefusesGrinding() const { return Kind == C::ctRound && Inset == I::citNone; }
};

std::vector<TNotch> EveryNotch() {
    std::vector<TNotch> result;
    for (const C kind : {C::ctRectangle, C::ctRoundedRectangle, C::ctRoundedRectangleSingleHole,
                         C::ctRoundedRectangleDoubleHole, C::ctNotchRectRoundedSingleKeyHole, C::ctKeyHole,
                         C::ctDoubleKeyHole, C::ctUNotch, C::ctMouseEars, C::ctMouseEarsAlt, C::ctRound}) {
        result.push_back({kind, I::citNone});
    }
    for (const I inset : {I::citRadius, I::citRound, I::citSquare, I::citRake}) {
        for (const C kind : {C::ctMouseEars, C::ctMouseEarsAlt, C::ctRound, C::ctRectangle, C::ctRoundedRectangle,
                             C::ctRoundedRectangleSingleHole, C::ctRoundedRectangleDoubleHole, C::ctUNotch,
                             C::ctNotchRectRoundedSingleKeyHole}) {
            result.push_back({kind, inset});
        }
    }
    return result;
}

std::vector<TStandardLayer> EveryStandardLayerSet() {
    std::vector<TStandardLayer> result;
    for (int index = 0; index < cStandardLayerCount; ++index) {
        result.push_back(static_cast<TStandardLayer>(index));
    }
    return result;
}

std::string RunChecker(const fs::path& AFile, int& AExitCode) {
    const std::string command = "/usr/bin/python3 '" VARDELL_DXF_CHECK_SCRIPT "' '" + AFile.string() + "' 2>&1";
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

class EdgeCutoutPanels : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        auto cache = std::make_shared<TTestDataCache<>>();
        cache->Account = std::make_shared<TPanelSettingsAccount>();
        SetSessionDataCache(cache);
        Panel = AddInlinePanels(*Shower, {cSide})[0];
        SetPanelSize(*Panel, 1000, 1900);
        FFolder = fs::path(TempFolder()) / ("edge-cutouts-" + NewGuidStr());
        fs::create_directories(FFolder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(FFolder, ignored);
        TShowerTest::TearDown();
    }

    // Replaces the panel's cutout with a notch of the kind in the middle of its bottom edge.
    TCutout& PlaceNotch(const TNotch& ANotch) {
        if (FCutout != nullptr) {
            Shower->ManuallyAddedCutouts().Remove(FCutout);
        }
        auto cutout = std::make_unique<TCutout>(Shower.get());
        cutout->SetCutoutType(ANotch.Kind);
        cutout->SetInsetType(ANotch.Inset);
        cutout->SetEdge(Panel->BottomEdge());
        cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
        cutout->SetOffsetPosition(TOffsetPosition::opFromLeft);
        cutout->SetOffsetAmount(TLength(500));
        SetValidShape(*cutout);
        FCutout = Shower->ManuallyAddedCutouts().Add(std::move(cutout));
        return *FCutout;
    }
    template <class TView>
    std::unique_ptr<TView> NewView() {
        return NewPanelView<TView>(nullptr, Panel);
    }

    // The message AAction raises, or empty.
    static std::string ErrorOf(const std::function<void()>& AAction) {
        try {
            AAction();
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }
    static bool EndsWith(const std::string& AText, const std::string& AEnd) {
        return AText.size() >= AEnd.size() && AText.compare(AText.size() - AEnd.size(), AEnd.size(), AEnd) == 0;
    }

    TGlassPanel* Panel = nullptr;
    fs::path FFolder;

private:
    TCutout* FCutout = nullptr;
};

// The cutout view of the edge the panel's notch lies on.
TCutoutViewBase* NotchView(TGlassPanelViewBase& AView) {
    for (TEdgeViewBase* edge : AView.Edges()) {
        if (edge->EdgeType() == TEdgeType::etBottom && edge->Cutouts().Children().Count() > 0) {
            return dynamic_cast<TCutoutViewBase*>(edge->Cutouts().Children().Items(0));
        }
    }
    return nullptr;
}

TEST_F(EdgeCutoutPanels, EveryNotchDrawsInEveryStandardLayerSetAndOnlyAPlainRoundNotchRefusesGrinding) {
    for (const TNotch& notch : EveryNotch()) {
        SCOPED_TRACE(notch.Name());
        PlaceNotch(notch);
        for (const bool scaled : {true, false}) {
            SCOPED_TRACE(scaled ? "scaled" : "standardised");
            std::unique_ptr<TGlassPanelViewBase> view;
            if (scaled) {
                view = NewView<TGlassPanelViewScaled>();
            } else {
                view = NewView<TGlassPanelViewStandardised>();
            }
            ASSERT_NE(NotchView(*view), nullptr);
            for (const TStandardLayer standard : EveryStandardLayerSet()) {
                SCOPED_TRACE(StandardLayerNames[static_cast<size_t>(standard)]);
                TRecordingCanvas canvas(standard);
                const std::string error = ErrorOf([&] {
                    view->GetMaxExtents(canvas);
                    view->Draw2D(canvas);
                });
                EXPECT_TRUE(canvas.Balanced());
                const bool grindingCutouts = canvas.LayerVisible(L::layGrindingCutouts) &&
                                             canvas.LayerVisible(L::layGrinding);
                if (notch.RefusesGrinding() && grindingCutouts) {
                    EXPECT_TRUE(EndsWith(error, rsRoundNotchNoGrinding)) << error;
                } else {
                    EXPECT_EQ(error, "");
                }
            }
        }
    }
}

TEST_F(EdgeCutoutPanels, EveryNotchWritesADXFThatEzdxfAuditsCleanInEveryPreset) {
    for (const TStandardLayer standard : EveryStandardLayerSet()) {
        if (!DXFStandardLayers.Contains(standard)) {
            continue;
        }
        SCOPED_TRACE(StandardLayerNames[static_cast<size_t>(standard)]);
        TDXFCanvas canvas(standard);
        canvas.Initialise();
        int drawn = 0;
        for (const TNotch& notch : EveryNotch()) {
            SCOPED_TRACE(notch.Name());
            PlaceNotch(notch);
            std::unique_ptr<TGlassPanelViewScaled> view = NewView<TGlassPanelViewScaled>();
            const std::string error = ErrorOf([&] { view->Draw2D(canvas); });
            if (notch.RefusesGrinding() && canvas.LayerVisible(L::layGrindingCutouts) &&
                canvas.LayerVisible(L::layGrinding)) {
                EXPECT_TRUE(EndsWith(error, rsRoundNotchNoGrinding)) << error;
                continue;
            }
            EXPECT_EQ(error, "");
            ++drawn;
        }
        canvas.Finalise();
        EXPECT_TRUE(canvas.SkippedNotes().empty());
        EXPECT_GT(drawn, 0);
        const fs::path file = FFolder / ("preset-" + std::to_string(static_cast<int>(standard)) + ".dxf");
        canvas.SaveToFile(file.string());
        int exitCode = 0;
        const std::string output = RunChecker(file, exitCode);
        ASSERT_EQ(exitCode, 0) << output;
        nlohmann::json answer;
        try {
            answer = nlohmann::json::parse(output);
        } catch (const std::exception& error) {
            FAIL() << error.what() << "\n" << output;
        }
        ASSERT_TRUE(answer.at("loaded").get<bool>()) << output;
        EXPECT_EQ(answer.at("audit_errors").get<int>(), 0) << output;
        EXPECT_FALSE(answer.at("entities").empty()) << output;
    }
}

} // namespace
} // namespace vardell
