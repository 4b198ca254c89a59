// A real panel with a notch painted again and again through the paint helper: every painting of
// the same design, layers and size gives the same picture, whatever was painted before it, also
// with the cutouts hidden and in a picture too narrow for its texts; ticking the cutouts again
// gives the picture a fresh view gives.

#include "platform_qt/PaintPicture.h"

#include "business/CutoutShape.h"
#include "business/DesignFixture.h"
#include "business/PanelFixture.h"
#include "views/Layers.h"
#include "views/ShowerView.h"
#include "views/ShowerViews.h"
#include "views/ViewDesignSupport.h"
#include "views/ViewTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vardell {
namespace {

// Paints one shower panel into white images of equal size and compares them pixel by pixel, so
// state carried from one painting to the next shows up as a difference. The fixture fills the
// shower and the layer list; the tests get views of that shower from NewRoot and paint them
// through Paint. Paint passes the shared layer list each time, so a layer switched there takes
// effect at the next painting without updating the view. Each case chooses the view class and the
// image size.
struct TRepeatCase {
    const char* Name;
    bool Scaled;
    int Width;
    int Height;
};

class PanelPictureRepeat : public TShowerTest, public ::testing::WithParamInterface<TRepeatCase> {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        UseSessionAccount(std::make_shared<TDrawingAccount>());
        Panel = AddInlinePanels(*Shower, {cSide})[0];
        SetPanelSize(*Panel, 900, 2000);
        Shower->SetSelectedPanel(Panel);
        auto cutout = NewManualCutout(*Shower, Panel->BottomEdge(), TCutoutType::ctRoundedRectangle,
                                      TOffsetPosition::opFromLeft, 300);
        // The shape is reached and sized while the cutout is still held here; the move below hands
        // the cutout to the shower.
        auto* shape = dynamic_cast<TCPRoundedRectangle*>(cutout->Properties());
        // On a null shape this leaves SetUp early, and GoogleTest then skips the test body.
        ASSERT_NE(shape, nullptr);
        shape->NotchAlong().SetValue(150);
        shape->NotchInwards().SetValue(60);
        shape->CornerRadius().SetValue(10);
        Shower->ManuallyAddedCutouts().Add(std::move(cutout));
        Layers.InitialiseFromStandard(TStandardLayer::slCADPanel);
    }

    // Each call builds a separate view and updates it from the shower, so it carries nothing over
    // from paintings of another view. The caller owns it.
    std::unique_ptr<TShowerViewBase> NewRoot() const {
        std::unique_ptr<TShowerViewBase> root;
        if (GetParam().Scaled) {
            root = std::make_unique<TShowerViewScaled>(true);
        } else {
            root = std::make_unique<TShowerViewStandardised>(true);
        }
        root->Update(Shower.get());
        return root;
    }

    QImage Paint(TAbstractViewBase& ARoot) {
        QImage picture(GetParam().Width, GetParam().Height, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels; without the fill, two equal paintings could
        // differ wherever nothing was drawn.
        picture.fill(Qt::white);
        QPainter painter(&picture);
        const TPaintPictureResult result =
            PaintPicture(painter, picture.rect(), ARoot, TPictureCanvas::pcScreen, Layers);
        // An ASSERT cannot be used here, as it returns without a value and this method returns an
        // image.
        EXPECT_FALSE(result.Failed()) << result.Error;
        return picture;
    }

    void SetCutoutsVisible(bool AVisible) { Layers.GetItem(TLayerType::layCutouts)->SetVisible(AVisible); }

    // Counts every pixel that is not pure white, so the pale edge pixels of smoothed lines count
    // as well.
    static int InkedPixels(const QImage& APicture) {
        int inked = 0;
        for (int y = 0; y < APicture.height(); ++y) {
            for (int x = 0; x < APicture.width(); ++x) {
                inked += APicture.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        return inked;
    }

    // The paintings set the text metrics every view reads; they are put back afterwards.
    TSavedTextMetrics SavedMetrics;
    TGlassPanel* Panel = nullptr;
    TLayerList Layers;
};

TEST_P(PanelPictureRepeat, EveryPaintingGivesThePictureOfAFreshView) {
    std::unique_ptr<TShowerViewBase> root = NewRoot();
    const QImage shown = Paint(*root);
    // Blank pictures would all be equal, and the comparisons below would then prove nothing.
    ASSERT_GT(InkedPixels(shown), 0);
    for (int i = 0; i < 20; ++i) {
        // The first painting is the reference, so i = 0 reports painting 2 and i = 19 painting 21.
        ASSERT_EQ(Paint(*root), shown) << "painting " << i + 2;
    }

    SetCutoutsVisible(false);
    const QImage hidden = Paint(*root);
    EXPECT_NE(hidden, shown) << "the notch and its offset are gone";
    // Less ink, not just other pixels, shows that hiding the layer took something away.
    EXPECT_LT(InkedPixels(hidden), InkedPixels(shown));
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(Paint(*root), hidden) << "painting " << i + 2 << " without the cutouts";
    }
    // This view has never been painted with the cutouts shown, so a match means the old one kept
    // nothing from that time.
    std::unique_ptr<TShowerViewBase> freshRoot = NewRoot();
    EXPECT_EQ(Paint(*freshRoot), hidden) << "a fresh view without the cutouts";

    SetCutoutsVisible(true);
    // By now this root has been painted 42 times, 21 with the cutouts and 21 without.
    EXPECT_EQ(Paint(*root), shown) << "the cutouts ticked again";
}

// Another picture painted in between, at another size and with other layers, changes nothing.
TEST_P(PanelPictureRepeat, APictureDoesNotDependOnWhatWasPaintedBeforeIt) {
    std::unique_ptr<TShowerViewBase> root = NewRoot();
    const QImage first = Paint(*root);
    {
        // Differs from the root under test in its constructor flag, canvas kind, layer list and
        // image size, and leaves the fixture's layer list alone.
        std::unique_ptr<TShowerViewBase> other = std::make_unique<TShowerViewScaled>(false);
        other->Update(Shower.get());
        QImage small(40, 300, QImage::Format_RGB32);
        small.fill(Qt::white);
        QPainter painter(&small);
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(
                PaintPicture(painter, small.rect(), *other, TPictureCanvas::pcPrint, TStandardLayer::slPrintCADPanel)
                    .Failed());
        }
    }
    EXPECT_EQ(Paint(*root), first);
}

// Both tests run with each of the five cases, ten runs in all.
INSTANTIATE_TEST_SUITE_P(Sizes, PanelPictureRepeat,
                         ::testing::Values(TRepeatCase{"StandardisedRoomy", false, 600, 600},
                                           TRepeatCase{"ScaledRoomy", true, 600, 600},
                                           TRepeatCase{"StandardisedNarrow", false, 100, 627},
                                           TRepeatCase{"ScaledNarrow", true, 100, 627},
                                           TRepeatCase{"StandardisedWide", false, 243, 627}),
                         [](const ::testing::TestParamInfo<TRepeatCase>& AInfo) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, which binds the Name of a new case.
                             return std::string(AInfo.param.Name);
                         });

} // namespace
} // namespace vardell
