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
#include "views/CutoutViews.h"
#include "views/DXFCanvas.h"
#include "views/DXFReaders.h"
#include "views/EdgeCutoutTestFixture.h"
#include "views/EdgeViews.h"
#include "views/Layers.h"
#include "views/PanelViews.h"
#include "views/RecordingCanvas.h"
#include "views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

namespace fs = std::filesystem;
using L = TLayerType;

// Compared by its ending, so a prefix that the exception class puts before the text does not
// matter.
constexpr const char* rsRoundNotchNoGrinding = "Round Notch is not currently able to display on a grinding layer!";

// Casts each ordinal from 0 up to cStandardLayerCount - 1, so the enum has to stay contiguous from
// 0. The tests index StandardLayerNames with the same ordinals.
std::vector<TStandardLayer> EveryStandardLayerSet() {
    std::vector<TStandardLayer> result;
    for (int index = 0; index < cStandardLayerCount; ++index) {
        result.push_back(static_cast<TStandardLayer>(index));
    }
    return result;
}

// Holds one real panel and at most one notch at a time. PlaceNotch swaps the notch, and each test
// then builds a new view for it.
class EdgeCutoutPanels : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        UseSessionAccount(std::make_shared<TDrawingAccount>());
        Panel = AddInlinePanels(*Shower, {cSide})[0];
        // The 1000 long edge is what SetValidCutoutShape assumes for its dimensions, and it puts
        // offset 500 in the middle.
        SetPanelSize(*Panel, 1000, 1900);
        // The GUID gives each test its own folder, so parallel runs do not overwrite each other's
        // files.
        FFolder = fs::path(TempFolder()) / ("edge-cutouts-" + NewGuidStr());
        fs::create_directories(FFolder);
    }
    void TearDown() override {
        // The error_code overload does not throw on a file system error, so a file still in use
        // cannot keep the base TearDown from running.
        std::error_code ignored;
        fs::remove_all(FFolder, ignored);
        TShowerTest::TearDown();
    }

    // The notch cases of the cutout kind table: every case but the hole kinds.
    std::vector<TCutoutKindCase> EveryNotch() const {
        std::vector<TCutoutKindCase> result;
        // A case does not say whether it is a hole, so a scratch cutout takes on each kind and is
        // asked. The table has 17 plain kinds plus 4 insets over 9 kinds, 53 cases; if just the
        // six ctHole kinds answer yes, 47 remain.
        TCutout probe(Shower.get());
        for (const TCutoutKindCase& item : EveryCutoutKindCase()) {
            probe.SetCutoutType(item.Kind);
            if (!probe.IsHoleType()) {
                result.push_back(item);
            }
        }
        return result;
    }

    // Replaces the panel's cutout with a notch of the kind in the middle of its bottom edge.
    TCutout& PlaceNotch(const TCutoutKindCase& ANotch) {
        // NotchView takes the first cutout on the edge, so a notch left over from the previous
        // case would be tested in place of the new one.
        if (FCutout != nullptr) {
            Shower->ManuallyAddedCutouts().Remove(FCutout);
        }
        auto cutout = std::make_unique<TCutout>(Shower.get());
        // Kind and inset come before the shape, because SetValidCutoutShape picks the dimensions
        // by the dynamic type of Properties() and Inset().
        cutout->SetCutoutType(ANotch.Kind);
        cutout->SetInsetType(ANotch.Inset);
        cutout->SetEdge(Panel->BottomEdge());
        cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
        cutout->SetOffsetPosition(TOffsetPosition::opFromLeft);
        cutout->SetOffsetAmount(TLength(500));
        SetValidCutoutShape(*cutout);
        // The shower's list takes the ownership; the raw pointer is kept so that the next call can
        // remove this notch.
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
            // An exception with an empty message would look the same as success.
            return error.what();
        }
        return {};
    }
    static bool EndsWith(const std::string& AText, const std::string& AEnd) {
        // The size test comes first because the unsigned subtraction would wrap round for a text
        // shorter than the ending.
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
            // The cast gives null for a child that is not a cutout view, which the caller sees as
            // no notch view.
            return dynamic_cast<TCutoutViewBase*>(edge->Cutouts().Children().Items(0));
        }
    }
    return nullptr;
}

TEST_F(EdgeCutoutPanels, EveryNotchDrawsInEveryStandardLayerSetAndOnlyAPlainRoundNotchRefusesGrinding) {
    for (const TCutoutKindCase& notch : EveryNotch()) {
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
            // Without this check a notch that got no view would draw nothing, raise nothing and
            // pass.
            ASSERT_NE(NotchView(*view), nullptr);
            for (const TStandardLayer standard : EveryStandardLayerSet()) {
                SCOPED_TRACE(StandardLayerNames[static_cast<size_t>(standard)]);
                TRecordingCanvas canvas(standard);
                const std::string error = ErrorOf([&] {
                    // Both calls share one capture, so an error from either counts as the result
                    // for this layer set.
                    view->GetMaxExtents(canvas);
                    view->Draw2D(canvas);
                });
                // Checked after a refusal too: a draw cut short by an exception must still leave
                // the canvas balanced.
                EXPECT_TRUE(canvas.Balanced());
                // The refusal is expected only when both layers are visible; with just one of them
                // a plain round notch has to draw without error.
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
        // One canvas collects every notch of the preset, one over another on the same spot, so
        // there is one file and one ezdxf run per preset. Initialise comes before the first draw
        // and Finalise after the last, ahead of saving.
        TDXFCanvas canvas(standard);
        canvas.Initialise();
        int drawn = 0;
        for (const TCutoutKindCase& notch : EveryNotch()) {
            SCOPED_TRACE(notch.Name());
            PlaceNotch(notch);
            std::unique_ptr<TGlassPanelViewScaled> view = NewView<TGlassPanelViewScaled>();
            const std::string error = ErrorOf([&] { view->Draw2D(canvas); });
            if (notch.RefusesGrinding() && canvas.LayerVisible(L::layGrindingCutouts) &&
                canvas.LayerVisible(L::layGrinding)) {
                EXPECT_TRUE(EndsWith(error, rsRoundNotchNoGrinding)) << error;
                // A refused notch is not counted as drawn, and the canvas is not reset, so the
                // file is audited with whatever was written before the exception.
                continue;
            }
            EXPECT_EQ(error, "");
            ++drawn;
        }
        canvas.Finalise();
        EXPECT_TRUE(canvas.SkippedNotes().empty());
        // Guards against a preset in which every notch was refused and the loop proved nothing.
        EXPECT_GT(drawn, 0);
        const fs::path file = FFolder / ("preset-" + std::to_string(static_cast<int>(standard)) + ".dxf");
        canvas.SaveToFile(file.string());
        const TEzdxfAnswer answer = ReadWithEzdxf(file);
        // The order matters: the audit result and the JSON are read only once the script has run
        // and the file has loaded. A failure here ends the test, leaving later presets unchecked.
        ASSERT_TRUE(answer.Ran) << answer.Output;
        ASSERT_TRUE(answer.Loaded()) << answer.Output;
        EXPECT_EQ(answer.AuditErrors(), 0) << answer.Output;
        // A drawing without entities could also audit clean, so the file must contain some.
        EXPECT_FALSE(answer.Json.at("entities").empty()) << answer.Output;
    }
}

} // namespace
} // namespace vardell
