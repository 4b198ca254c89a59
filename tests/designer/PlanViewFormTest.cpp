// The design editor's plan view offscreen: the centreline label over hinged and sliding designs,
// the picture against the plan drawn by the paint helper at the same size, white for an invalid
// design, and drawn again after a change and a resize.

#include "designer/DesignerFixture.h"

#include "business/Junction.h"
#include "business/Part.h"
#include "business/StandaloneShower.h"
#include "business/TightMeasure.h"
#include "forms/designer/ufrmPlanView.h"
#include "forms/framework/Editors.h"
#include "platform_qt/PaintPicture.h"
#include "views/PlanViews.h"

#include <QImage>
#include <QPainter>
#include <QScopeGuard>

#include <gmock/gmock.h>

#include <functional>

namespace vardell {
namespace {

class PlanViewFormTest : public TDesignerTest {
protected:
    TPlanViewForm& View() {
        auto* view = dynamic_cast<TPlanViewForm*>(Editor->HostedForm(TShowerEditorForm::sefPlanView));
        EXPECT_NE(view, nullptr) << "the plan view is registered";
        return *view;
    }

    // The "Plan View" tab brought to the front, so the picture has a size.
    TPlanViewForm& ShowPlanView() {
        Editor->grpViews->SetItemIndex(1);
        RunPending();
        TPlanViewForm& view = View();
        EXPECT_TRUE(view.Image2D->isVisible());
        return view;
    }

    // Draws with ADraw until two drawings in turn are equal: the strips place their width texts
    // by the sizes measured on their last drawing, so a plan's first drawings differ a little.
    static QImage Settled(const std::function<QImage()>& ADraw) {
        QImage last = ADraw();
        for (int i = 0; i < 8; ++i) {
            QImage next = ADraw();
            if (next == last)
                return next;
            last = std::move(next);
        }
        ADD_FAILURE() << "the drawing does not settle";
        return last;
    }

    // The settled picture of the window.
    static QImage SettledPicture(TPlanViewForm& AView) {
        return Settled([&AView] {
            AView.Redraw();
            return AView.Image2D->Picture();
        });
    }

    // The settled plan of the editor's design drawn by the paint helper into a white picture of
    // ASize.
    QImage ExpectedPicture(const QSize& ASize) {
        TPlanView plan;
        plan.Update(&Shower());
        TLayerList layers;
        layers.InitialiseFromStandard(TStandardLayer::slPlanView);
        return Settled([&] {
            QImage picture(ASize, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            EXPECT_FALSE(
                PaintPicture(painter, QRect(QPoint(0, 0), ASize), plan, TPictureCanvas::pcScreen, layers)
                    .Failed());
            return picture;
        });
    }

    static int InkedPixels(const QImage& APicture) {
        int inked = 0;
        for (int y = 0; y < APicture.height(); ++y)
            for (int x = 0; x < APicture.width(); ++x)
                inked += APicture.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        return inked;
    }
};

struct TLabelCase {
    const char* Job;
    // The slider's track taken out of the design (told without a recalculation).
    bool WithoutTrack;
    bool Visible;
    const char* Text;
};

TEST_F(PlanViewFormTest, TheCentrelineLabelNamesTheSlidersTrack) {
    const TLabelCase cases[] = {
        {"Main bathroom", false, false, ""},
        {"Show home en-suite", false, true, "Offsets are from Centerline ST-2000"},
        {"Show home en-suite", true, true, ""},
    };
    for (const TLabelCase& c : cases) {
        SCOPED_TRACE(std::string(c.Job) + (c.WithoutTrack ? " without its track" : ""));
        OpenDesigner(c.Job);
        if (c.WithoutTrack) {
            for (int i = 0; i < Shower().Parts().Count(); ++i)
                if (Shower().Parts()[i]->PartType() == TPartType::ptSliderTrack)
                    Shower().Parts()[i]->SetPartType(TPartType::ptMiscellaneous);
            Shower().Notify();
        }
        TPlanViewForm& view = ShowPlanView();
        EXPECT_EQ(view.Shower(), &Shower());
        EXPECT_EQ(view.lblCentrelineOffset->isVisible(), c.Visible);
        EXPECT_EQ(view.lblCentrelineOffset->text().toStdString(), c.Text);
        Editor.reset();
        RunPending();
    }
}

TEST_F(PlanViewFormTest, ThePictureIsThePlanOfTheDesignAndFollowsItsChangesAndSize) {
    OpenDesigner();
    TPlanViewForm& view = ShowPlanView();
    ASSERT_NE(view.PlanView(), nullptr);
    ASSERT_EQ(view.Image2D->Picture().size(), view.Image2D->size());
    const QImage before = SettledPicture(view);
    EXPECT_GT(InkedPixels(before), 200) << "the strips and their widths are drawn";
    EXPECT_EQ(before, ExpectedPicture(before.size()));

    // A wider side panel: the plan is drawn again from the design.
    TTightMeasure* width = Shower().GetMeasure(Chain().at(0)->BottomEdge(), TTightMeasureKind::tmkBase);
    ASSERT_NE(width, nullptr);
    {
        TShowerUpdate update(&Shower());
        width->StoredLength().Assign(1000 / 25.4, 1000);
        width->SetLengthLocked(true);
    }
    RunPending();
    ASSERT_TRUE(Shower().IsValid());
    EXPECT_NE(view.Image2D->Picture(), before);
    EXPECT_EQ(SettledPicture(view), ExpectedPicture(view.Image2D->size()));

    // A larger window: a larger picture.
    const QSize oldSize = view.Image2D->size();
    Editor->resize(Editor->size() + QSize(120, 80));
    RunPending();
    ASSERT_NE(view.Image2D->size(), oldSize);
    EXPECT_EQ(view.Image2D->Picture().size(), view.Image2D->size());
    EXPECT_EQ(SettledPicture(view), ExpectedPicture(view.Image2D->size()));
}

TEST_F(PlanViewFormTest, ADrawingErrorIsShownOnceAfterTheDrawingUntilTheDesignChanges) {
    OpenDesigner();
    TPlanViewForm& view = ShowPlanView();
    Asked->Messages.clear();
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK};
    // The corner junction (the straight one has no corner to work out).
    TJunction* junction = Chain().at(2)->LeftJunction();
    ASSERT_NE(junction, nullptr);
    ASSERT_TRUE(junction->IsSquare());
    const TJunctionIntersection intersection = junction->Intersection();
    // An intersection no stored design can hold: the plan has no corner for it.
    junction->SetIntersection(static_cast<TJunctionIntersection>(9));
    ASSERT_TRUE(Shower().IsValid());
    EXPECT_TRUE(Asked->Messages.empty()) << "not inside the drawing";
    EXPECT_EQ(InkedPixels(view.Image2D->Picture()), 0);
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 1U);
    EXPECT_THAT(Asked->Messages[0].Text, ::testing::HasSubstr(rsBadIntersectionType));
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);

    // Drawn again at another size: still white, not shown again.
    Editor->resize(Editor->size() + QSize(60, 40));
    RunPending();
    EXPECT_EQ(view.Image2D->Picture().size(), view.Image2D->size());
    EXPECT_EQ(InkedPixels(view.Image2D->Picture()), 0);
    EXPECT_EQ(Asked->Messages.size(), 1U);

    // After a change of the design it is shown once more; mended, the plan is back.
    ChangeDesign(*Editor);
    RunPending();
    EXPECT_EQ(Asked->Messages.size(), 2U);
    junction->SetIntersection(intersection);
    RunPending();
    EXPECT_EQ(Asked->Messages.size(), 2U);
    EXPECT_GT(InkedPixels(view.Image2D->Picture()), 200);
}

TEST_F(PlanViewFormTest, AnInvalidDesignShowsAWhitePicture) {
    OpenShapedDesigner();
    ASSERT_FALSE(Shower().IsValid());
    TPlanViewForm& view = ShowPlanView();
    const QImage& shown = view.Image2D->Picture();
    ASSERT_EQ(shown.size(), view.Image2D->size());
    EXPECT_EQ(InkedPixels(shown), 0);
    EXPECT_EQ(view.Image2D->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(5, 5),
              qRgb(255, 255, 255));
}

TEST_F(PlanViewFormTest, ANewDesignGetsAPlanOfItsOwn) {
    OpenDesigner();
    TPlanViewForm& view = ShowPlanView();
    const TPlanView* first = view.PlanView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Children().Count(), 3);
    // The window leaves the editor's design for a copy of it.
    std::unique_ptr<TShower> other = NewStandaloneShower();
    other->FromString(Shower().ToString());
    const auto leave = qScopeGuard([&view] { view.SetShower(nullptr); });
    view.SetShower(other.get());
    EXPECT_NE(view.PlanView(), nullptr);
    EXPECT_EQ(view.Shower(), other.get());
    const int observed = view.PlanView()->ObserverCount();
    EXPECT_EQ(observed, 1);
    // The editor's design no longer reaches the window; the other one does.
    const QImage shown = view.Image2D->Picture();
    ChangeDesign(*Editor);
    EXPECT_EQ(view.Image2D->Picture(), shown);
    view.SetShower(nullptr);
    EXPECT_EQ(view.PlanView(), nullptr);
    EXPECT_EQ(InkedPixels(view.Image2D->Picture()), 0);
}

} // namespace
} // namespace vardell
