// Every cutout kind of the view-class table, and every inset over the kinds it sets back, on the
// bottom edge of a real panel, painted offscreen through the screen canvas onto a QImage in every
// standard layer set, scaled and standardised: nothing fails except the plain round notch, which
// states that it cannot be drawn where the grinding cutouts are shown; nothing is left out but the
// grinding circles the schematic's allowance leaves no radius; and the sets that show the panel's
// edges leave ink.

#include "platform_qt/InkCheck.h"
#include "platform_qt/PaintPicture.h"

#include "business/DesignFixture.h"
#include "business/PanelFixture.h"
#include "models/DXFAllowances.h"
#include "views/EdgeCutoutTestFixture.h"
#include "views/Layers.h"
#include "views/ShowerViews.h"
#include "views/ViewDesignSupport.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vardell {
namespace {

constexpr const char* rsRoundNotchNoGrinding = "Round Notch is not currently able to display on a grinding layer!";
constexpr int cImageWidth = 600;
constexpr int cImageHeight = 600;

class CutoutKindsPaint : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        auto account = std::make_shared<TDrawingAccount>();
        UseSessionAccount(account);
        Panel = AddInlinePanels(*Shower, {cSide})[0];
        SetPanelSize(*Panel, 1000, 1900);
        AddGrindingAllowance(*account, *Panel, 2);
        Shower->SetSelectedPanel(Panel);
    }

    TCutout& Place(const TCutoutKindCase& AKind) {
        if (FPlaced != nullptr) {
            Shower->ManuallyAddedCutouts().Remove(FPlaced);
        }
        auto cutout = NewManualCutout(*Shower, Panel->BottomEdge(), AKind.Kind, TOffsetPosition::opFromLeft, 500);
        cutout->SetInsetType(AKind.Inset);
        SetValidCutoutShape(*cutout);
        FPlaced = Shower->ManuallyAddedCutouts().Add(std::move(cutout));
        return *FPlaced;
    }

    TGlassPanel* Panel = nullptr;

private:
    TCutout* FPlaced = nullptr;
};

TEST_F(CutoutKindsPaint, EveryKindPaintsInEveryStandardLayerSetOnTheScreenCanvas) {
    TShowerViewScaled scaled(true);
    TShowerViewStandardised standardised(true);
    Shower->Attach(&scaled);
    Shower->Attach(&standardised);
    QImage image(cImageWidth, cImageHeight, QImage::Format_RGB32);
    int refused = 0;
    for (const TCutoutKindCase& kind : EveryCutoutKindCase()) {
        SCOPED_TRACE(kind.Name());
        Place(kind);
        Shower->Notify();
        for (TShowerViewBase* root : {static_cast<TShowerViewBase*>(&scaled), static_cast<TShowerViewBase*>(&standardised)}) {
            SCOPED_TRACE(root->ClassName());
            ASSERT_EQ(root->Children().Count(), 1);
            for (int index = 0; index < cStandardLayerCount; ++index) {
                const auto standard = static_cast<TStandardLayer>(index);
                SCOPED_TRACE(StandardLayerName(standard));
                image.fill(Qt::white);
                TPaintPictureResult result;
                {
                    QPainter painter(&image);
                    result = PaintPicture(painter, QRect(0, 0, cImageWidth, cImageHeight), *root,
                                          TPictureCanvas::pcScreen, standard);
                }
                const TLayerTypeSet shown = StandardLayerSet(standard);
                if (kind.RefusesGrinding() && shown.Contains(TLayerType::layGrinding) &&
                    shown.Contains(TLayerType::layGrindingCutouts)) {
                    EXPECT_NE(result.Error.find(rsRoundNotchNoGrinding), std::string::npos) << result.Error;
                    ++refused;
                    continue;
                }
                EXPECT_EQ(result.Error, "");
                // The schematic grinds with its fixed 10 mm allowance, which leaves no grinding
                // circle of a small hole; it says so. Nothing else is left out.
                for (const std::string& note : result.SkippedNotes) {
                    EXPECT_FALSE(root->IsScaled()) << note;
                    EXPECT_TRUE(shown.Contains(TLayerType::layGrinding)) << note;
                    EXPECT_NE(note.find("was left out: its radius"), std::string::npos) << note;
                }
                if (shown.Contains(TLayerType::layGlassPanel) && shown.Contains(TLayerType::layEdge)) {
                    EXPECT_GT(InkedPixels(image, TScreenBox{0, 0, cImageWidth - 1, cImageHeight - 1, ""}), 0);
                }
            }
        }
    }
    // The plain round notch in the two grinding-with-cutouts sets, scaled and standardised.
    EXPECT_EQ(refused, 4);
    Shower->Detach(&scaled);
    Shower->Detach(&standardised);
}

} // namespace
} // namespace vardell
