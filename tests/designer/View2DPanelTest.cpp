// The design editor's panel view offscreen: the picture against the selected panel drawn by the
// paint helper at the same size, the kind of drawing kept over a reopening, the layer list, the
// walk from panel to panel (transoms visited, gaps stepped over, a design of gaps only), an
// invalid design, and a drawing that fails on a grinding layer.

#include "designer/DesignerFixture.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Transom.h"
#include "core/Debug.h"
#include "forms/designer/ufrmDebugXml.h"
#include "forms/designer/ufrmPlanView.h"
#include "forms/designer/ufrmView2DPanel.h"
#include "platform_qt/PaintPicture.h"
#include "views/ShowerViews.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QScopeGuard>
#include <QToolButton>

#include <functional>
#include <memory>

namespace vardell {
namespace {

// The tests look for this sentence inside the shown message with find, so text added around it
// does no harm, but a change to its wording has to be made here too.
constexpr const char* rsRoundNotchNoGrinding =
    "Round Notch is not currently able to display on a grinding layer!";

// The tests compare pictures pixel by pixel: what the hosted form drew against what
// ExpectedPicture draws from a view tree of its own. Both sides go through Settled, and both must
// have the same size, since layout and scale depend on it.
class View2DPanelTest : public TDesignerTest {
protected:
    // Looked up through the editor on each call, because tests destroy and reopen the editor. A
    // reference taken before Editor.reset() must not be used after it; call this again instead.
    TfrmView2DPanel& View() {
        auto* view = dynamic_cast<TfrmView2DPanel*>(Editor->HostedForm(TShowerEditorForm::sefView2DPanel));
        EXPECT_NE(view, nullptr) << "the panel view is registered";
        return *view;
    }

    // The "Panel View" tab in front, so the picture has a size.
    TfrmView2DPanel& ShowPanelView() {
        // The pending events have to run after the tab change, so that layout and queued drawing
        // are done before a test reads the picture or its size.
        Editor->grpViews->SetItemIndex(0);
        RunPending();
        TfrmView2DPanel& view = View();
        EXPECT_TRUE(view.Image2D->isVisible());
        return view;
    }

    // Draws with ADraw until two drawings in turn are equal (texts are placed by the sizes
    // measured on the last drawing).
    static QImage Settled(const std::function<QImage()>& ADraw) {
        // At most nine drawings are made: this one and eight in the loop. If the second differs
        // from the first but the third equals the second, the loop returns at i = 1.
        QImage last = ADraw();
        for (int i = 0; i < 8; ++i) {
            QImage next = ADraw();
            if (next == last)
                return next;
            last = std::move(next);
        }
        // Reached when no two neighbouring drawings were equal, for instance when a drawing flips
        // between two layouts. The last picture is still returned so the test can go on and report
        // its other differences.
        ADD_FAILURE() << "the drawing does not settle";
        return last;
    }

    // Redraw is called directly instead of waiting for a queued repaint, so each picture read here
    // comes from the drawing just made.
    static QImage SettledPicture(TfrmView2DPanel& AView) {
        return Settled([&AView] {
            AView.Redraw();
            return AView.Image2D->Picture();
        });
    }

    // The selected panel of the editor's design drawn by the paint helper into a white picture
    // of ASize, scaled or standardised, with ALayers (the panel drawing's set when none).
    QImage ExpectedPicture(const QSize& ASize, bool AScaled, const TLayerList* ALayers = nullptr) {
        // The view tree is made once, outside the drawing lambda, so that whatever one drawing
        // leaves in it is there for the next. Making it inside would start each drawing afresh,
        // and the text placement could not settle.
        std::unique_ptr<TShowerViewBase> root;
        if (AScaled)
            root = std::make_unique<TShowerViewScaled>(true);
        else
            root = std::make_unique<TShowerViewStandardised>(true);
        root->Update(&Shower());
        TLayerList layers;
        // The standard set comes first and ALayers then changes visibility on top of it. Without
        // ALayers the result is the panel drawing as it looks before anybody ticks or unticks a
        // layer.
        layers.InitialiseFromStandard(TStandardLayer::slCADPanel);
        if (ALayers != nullptr)
            layers.UpdateVisible(*ALayers);
        return Settled([&] {
            // Each drawing starts on a new white picture, so no ink of the one before remains.
            // QImage's comparison covers format and size as well as pixels, so RGB32 here has to
            // agree with the format of the form's picture.
            QImage picture(ASize, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            // EXPECT rather than ASSERT, because the lambda returns a picture and ASSERT can only
            // leave a function that returns void.
            EXPECT_FALSE(
                PaintPicture(painter, QRect(QPoint(0, 0), ASize), *root, TPictureCanvas::pcScreen, layers)
                    .Failed());
            return picture;
        });
    }

    // Any pixel that is not pure white counts, including the pale edge pixels of smoothed lines. A
    // picture without pixels gives 0 as well, so a test for a blank drawing should also check the
    // size.
    static int InkedPixels(const QImage& APicture) {
        int inked = 0;
        for (int y = 0; y < APicture.height(); ++y)
            for (int x = 0; x < APicture.width(); ++x)
                inked += APicture.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        return inked;
    }

    // The pixels inked in APicture where ANotched has ink and APlain none.
    static int InkedWhereOnlyTheNotchInks(const QImage& APlain, const QImage& ANotched,
                                          const QImage& APicture) {
        // All three pictures must have the same size, as the loops run over APicture and read the
        // other two at the same places. Passing the notched picture as APicture too counts all the
        // ink that the notch adds on blank ground.
        int inked = 0;
        const QRgb white = qRgb(255, 255, 255);
        for (int y = 0; y < APicture.height(); ++y)
            for (int x = 0; x < APicture.width(); ++x)
                if (APlain.pixel(x, y) == white && ANotched.pixel(x, y) != white &&
                    APicture.pixel(x, y) != white)
                    ++inked;
        return inked;
    }

    // The layer list's item of ALayer.
    static QListWidgetItem* LayerItem(TfrmView2DPanel& AView, TLayerType ALayer) {
        // The item is found by the layer's number kept in its user data, so neither its row nor
        // its caption matters here.
        for (int i = 0; i < AView.lbxLayers->count(); ++i)
            if (AView.lbxLayers->item(i)->data(Qt::UserRole).toInt() == static_cast<int>(ALayer))
                return AView.lbxLayers->item(i);
        ADD_FAILURE() << "no item for " << LayerTypeName(ALayer);
        return nullptr;
    }

    // A cutout of AType on the bottom edge of the selected panel, 300 from its left, added in
    // one update of the design.
    TCutout& AddBottomCutout(TCutoutType AType, const std::function<void(TCutoutProperties*)>& AShape) {
        TGlassPanel* panel = Shower().SelectedPanel();
        EXPECT_NE(panel, nullptr);
        // The update lives until the function returns, after the cutout has been added. The design
        // is therefore not told of a cutout that has no edge, position or shape yet. Callers run
        // the pending events afterwards.
        TShowerUpdate update(&Shower());
        auto cutout = std::make_unique<TCutout>(&Shower());
        cutout->SetCutoutType(AType);
        cutout->SetEdge(panel->BottomEdge());
        cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
        cutout->SetOffsetPosition(TOffsetPosition::opFromLeft);
        cutout->SetOffsetAmount(TLength(300));
        // AShape casts the properties to the class that belongs to AType, so SetCutoutType has to
        // come before this call.
        AShape(cutout->Properties());
        // The design's list takes ownership; the returned reference is to the cutout held there.
        return *Shower().ManuallyAddedCutouts().Add(std::move(cutout));
    }

    // A hidden or disabled button would swallow the click and the test would fail later for no
    // visible reason, so both are checked first. A failed ASSERT leaves this function but not the
    // test that called it.
    static void Click(QToolButton* AButton) {
        ASSERT_TRUE(AButton->isVisible());
        ASSERT_TRUE(AButton->isEnabled());
        QTest::mouseClick(AButton, Qt::LeftButton);
        RunPending();
    }

    static std::string RegistryKey() {
        return GetFormsRegistryKey() + "\\" + TfrmView2DPanel::StaticClassName();
    }
};

// Each panel's picture is checked in two ways: it equals the helper's drawing of that panel and
// differs from the pictures of the panels before it. The second check would catch a view that
// ignores the selection.
TEST_F(View2DPanelTest, ThePictureIsTheSelectedPanelAndFollowsTheSelection) {
    OpenDesigner();
    TfrmView2DPanel& view = ShowPanelView();
    EXPECT_EQ(Editor->HostItem(TShowerEditorForm::sefView2DPanel)->Control(), &view)
        << "in the \"Panel View\" tab";
    EXPECT_EQ(view.Shower(), &Shower());
    ASSERT_NE(view.View2D(), nullptr);
    EXPECT_TRUE(view.btnStandardised->isChecked()) << "the standard view by default";
    EXPECT_EQ(view.View2D()->ClassName(), "TShowerViewStandardised");
    EXPECT_TRUE(view.grpNavButtons->isVisible());
    EXPECT_TRUE(view.btnShowLayers->isVisible());
    EXPECT_FALSE(view.grpLayers->isVisible());
    // The picture fills its widget exactly, so a drawing by the helper at picture.size() has the
    // same scale.
    ASSERT_EQ(view.Image2D->Picture().size(), view.Image2D->size());

    const std::vector<TGlassPanel*> chain = Chain();
    ASSERT_EQ(chain.size(), 3u);
    std::vector<QImage> seen;
    for (TGlassPanel* panel : chain) {
        SCOPED_TRACE(panel->AsString(true));
        Shower().SetSelectedPanel(panel);
        RunPending();
        const QImage picture = SettledPicture(view);
        // Two blank pictures would also be equal, so a minimum of ink is asked for before the
        // comparison.
        EXPECT_GT(InkedPixels(picture), 500);
        EXPECT_EQ(picture, ExpectedPicture(picture.size(), false));
        for (const QImage& other : seen)
            EXPECT_NE(picture, other) << "each panel its own drawing";
        seen.push_back(picture);
        EXPECT_EQ(view.lblPanelDesc->text().toStdString(),
                  panel->AsString(true) + " : " + panel->Glass().Description());
    }

    Shower().SetSelectedPanel(nullptr);
    RunPending();
    EXPECT_EQ(view.lblPanelDesc->text().toStdString(), rsNoPanelSelected);
    EXPECT_EQ(InkedPixels(view.Image2D->Picture()), 0) << "no panel, nothing drawn";
}

// Covers the whole round trip of the setting: written by the click, read when the window is made
// again, and written back when the standard view is chosen.
TEST_F(View2DPanelTest, TheScaledViewSurvivesReopeningTheEditor) {
    OpenDesigner();
    {
        // The inner block ends the life of this reference before the editor is destroyed below.
        TfrmView2DPanel& view = ShowPanelView();
        Click(view.btnScaled);
        EXPECT_TRUE(view.btnScaled->isChecked());
        EXPECT_FALSE(view.btnStandardised->isChecked());
        ASSERT_NE(view.View2D(), nullptr);
        EXPECT_EQ(view.View2D()->ClassName(), "TShowerViewScaled");
        // The default passed is the opposite of the value expected, so a missing registry value
        // fails the check. The value is read right after the click, which shows that it is stored
        // then and not when the window closes.
        EXPECT_TRUE(RegReadBool(HKEY_CURRENT_USER, RegistryKey(), "btnScaled.Down", false));
        const QImage picture = SettledPicture(view);
        EXPECT_EQ(picture, ExpectedPicture(picture.size(), true));
    }
    Editor.reset();
    RunPending();

    OpenDesigner();
    TfrmView2DPanel& view = ShowPanelView();
    EXPECT_TRUE(view.btnScaled->isChecked()) << "read back when the window is made";
    EXPECT_FALSE(view.btnStandardised->isChecked());
    ASSERT_NE(view.View2D(), nullptr);
    EXPECT_EQ(view.View2D()->ClassName(), "TShowerViewScaled");
    const QImage scaled = SettledPicture(view);
    EXPECT_EQ(scaled, ExpectedPicture(scaled.size(), true));

    Click(view.btnStandardised);
    EXPECT_EQ(view.View2D()->ClassName(), "TShowerViewStandardised");
    EXPECT_FALSE(RegReadBool(HKEY_CURRENT_USER, RegistryKey(), "btnScaled.Down", true));
    const QImage standard = SettledPicture(view);
    EXPECT_EQ(standard, ExpectedPicture(standard.size(), false));
}

// Three drawings are told apart: the panel without the notch, with it, and with it but with its
// layer hidden. The hidden one is compared at the narrower size that the open layer list leaves.
TEST_F(View2DPanelTest, UntickingTheCutoutsLayerTakesTheNotchOut) {
    OpenDesigner();
    TfrmView2DPanel& view = ShowPanelView();
    const QImage plain = SettledPicture(view);
    AddBottomCutout(TCutoutType::ctRoundedRectangle, [](TCutoutProperties* AShape) {
        auto* shape = dynamic_cast<TCPRoundedRectangle*>(AShape);
        ASSERT_NE(shape, nullptr);
        shape->NotchAlong().SetValue(150);
        shape->NotchInwards().SetValue(60);
        shape->CornerRadius().SetValue(10);
    });
    RunPending();
    ASSERT_TRUE(Shower().IsValid());
    // This settles the drawing at the full width, before the layer list is opened, so that it can
    // be compared with the plain picture of the same size.
    const QImage notched = SettledPicture(view);
    EXPECT_NE(notched, plain) << "the notch is drawn";
    EXPECT_EQ(notched, ExpectedPicture(notched.size(), false));

    Click(view.btnShowLayers);
    EXPECT_TRUE(view.grpLayers->isVisible());
    EXPECT_TRUE(RegReadBool(HKEY_CURRENT_USER, RegistryKey(), "grpLayers.Visible", false));
    QListWidgetItem* cutouts = LayerItem(view, TLayerType::layCutouts);
    ASSERT_NE(cutouts, nullptr);
    EXPECT_EQ(cutouts->text().toStdString(), LayerTypeName(TLayerType::layCutouts));
    ASSERT_EQ(cutouts->checkState(), Qt::Checked) << "the panel drawing shows its cutouts";
    // Changing the check state in code raises the list's change signal just as a user's tick does,
    // so the form's own handler updates the layer.
    cutouts->setCheckState(Qt::Unchecked);
    RunPending();
    EXPECT_FALSE(view.Layers().GetItem(TLayerType::layCutouts)->Visible());
    // The layer list takes room from the picture: the notched drawing at the new size first.
    const QImage notchedNarrow = ExpectedPicture(view.Image2D->Picture().size(), false);
    // notchedNarrow is drawn by the helper with the standard layers, so it still shows the notch
    // although the form's layer is already off.
    const QImage unticked = SettledPicture(view);
    EXPECT_NE(unticked, notchedNarrow);
    EXPECT_EQ(unticked, ExpectedPicture(unticked.size(), false, &view.Layers()));
    // What the notch inked (no ink there without it) is blank now.
    const int notchInk = InkedWhereOnlyTheNotchInks(unticked, notchedNarrow, notchedNarrow);
    // A lower bound on the notch's own ink proves that there was something to hide; otherwise the
    // comparison below would say little.
    ASSERT_GT(notchInk, 100) << "the notch's outline and its dimensions";
    EXPECT_LT(InkedPixels(unticked), InkedPixels(notchedNarrow));
    // Repeated redraws would reveal a hidden layer that comes back through something kept from an
    // earlier drawing.
    for (int i = 0; i < 20; ++i) {
        view.Redraw();
        ASSERT_EQ(view.Image2D->Picture(), unticked) << "redraw " << i + 1 << " without the cutouts";
    }
    cutouts->setCheckState(Qt::Checked);
    RunPending();
    EXPECT_TRUE(view.Layers().GetItem(TLayerType::layCutouts)->Visible());
    // The picture is read without SettledPicture on purpose: the first drawing after the tick must
    // already be the final one.
    EXPECT_EQ(view.Image2D->Picture(), notchedNarrow) << "the notch is drawn again at once";
    Click(view.btnShowLayers);
    EXPECT_FALSE(view.grpLayers->isVisible());
    EXPECT_FALSE(RegReadBool(HKEY_CURRENT_USER, RegistryKey(), "grpLayers.Visible", true));
}

// One step of the walk. For example {"Loft wet room", 2, true, 3} selects panel 2, presses Next
// and expects panel 3. From and To are numbers for Panels().ItemBy and Index(), not places in
// Chain(), which start at 0.
struct TWalkCase {
    const char* Name;
    const char* Job;
    // Selected panel and expected one, by their Index in the design.
    int From;
    bool Next;
    int To;
};

TEST_F(View2DPanelTest, PreviousAndNextWalkThePanelsWithTheirTransoms) {
    // "Main bathroom": side 1, door 2, return 3. "Loft wet room": side 1, left door 2, the
    // transom's panel 3 over the doors, right door 4.
    const TWalkCase cases[] = {
        {"next from the left", "Main bathroom", 1, true, 2},
        {"next from the right-most wraps", "Main bathroom", 3, true, 1},
        {"previous from the left-most wraps", "Main bathroom", 1, false, 3},
        {"previous from the middle", "Main bathroom", 2, false, 1},
        {"next from a left door is its transom", "Loft wet room", 2, true, 3},
        {"next from a double transom is its right door", "Loft wet room", 3, true, 4},
        {"next from the right-most wraps past the transom", "Loft wet room", 4, true, 1},
        {"previous from a right door is the transom", "Loft wet room", 4, false, 3},
        {"previous from a transom is its left door", "Loft wet room", 3, false, 2},
        {"previous from the left-most wraps", "Loft wet room", 1, false, 4},
    };
    // The editor is opened and destroyed for each row, so no selection or design change passes
    // from one row to the next.
    for (const TWalkCase& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenDesigner(c.Job);
        TfrmView2DPanel& view = ShowPanelView();
        ASSERT_TRUE(Shower().IsValid());
        TGlassPanel* from = Shower().Panels().ItemBy(c.From);
        ASSERT_NE(from, nullptr);
        Shower().SetSelectedPanel(from);
        RunPending();
        Click(c.Next ? view.btnPanelNext : view.btnPanelPrev);
        // Checked before the panel is used below, so a walk that loses the selection fails here
        // instead of crashing the test.
        ASSERT_NE(Shower().SelectedPanel(), nullptr);
        EXPECT_EQ(Shower().SelectedPanel()->Index(), c.To);
        EXPECT_EQ(view.lblPanelDesc->text().toStdString(),
                  Shower().SelectedPanel()->AsString(true) + " : " +
                      Shower().SelectedPanel()->Glass().Description());
        Editor.reset();
        RunPending();
    }
}

// The walk is followed forwards and back over the same stops, door, transom, next panel, so that
// both directions must agree on where the transom belongs.
TEST_F(View2DPanelTest, ASingleDoorsFixedTransomIsVisitedBetweenTheDoorAndThePanelAfterIt) {
    OpenDesigner();
    TGlassPanel* door = Chain().at(1);
    ShowerAddTransom(Shower(), *door, TTransomType::FixedTransom);
    RunPending();
    // The transom's new measures entered, so the design is valid again.
    {
        TShowerUpdate update(&Shower());
        for (int i = 0; i < Shower().TightMeasures().Count(); ++i) {
            TTightMeasureBase* measure = Shower().TightMeasures()[i];
            // A length of 0 marks the measures that have not been entered yet. Both units are
            // given, 300 mm and 300 / 25.4, about 11.81 inches, and the lock keeps the value as an
            // entered one.
            if (measure->Length().Value() == 0) {
                measure->StoredLength().Assign(300 / 25.4, 300);
                measure->SetLengthLocked(true);
            }
        }
    }
    RunPending();
    // The navigation buttons are disabled on an invalid design, so without this the clicks below
    // could not work.
    ASSERT_TRUE(Shower().IsValid());
    ASSERT_TRUE(door->HasTransom());
    TGlassPanel* transom = door->Transom()->Panel();
    ASSERT_NE(transom, nullptr);
    TfrmView2DPanel& view = ShowPanelView();
    Shower().SetSelectedPanel(door);
    RunPending();
    Click(view.btnPanelNext);
    EXPECT_EQ(Shower().SelectedPanel(), transom);
    Click(view.btnPanelNext);
    EXPECT_EQ(Shower().SelectedPanel(), Chain().at(2)) << "the panel after the door";
    Click(view.btnPanelPrev);
    EXPECT_EQ(Shower().SelectedPanel(), transom);
    Click(view.btnPanelPrev);
    EXPECT_EQ(Shower().SelectedPanel(), door);
}

// The panels become gaps one after another: first the door, then the return, then the side panel.
// The walk must step over them, come back to the only glass left, and finally stop by itself when
// none is left.
TEST_F(View2DPanelTest, GapsAreSteppedOverAndADesignOfGapsOnlyKeepsItsSelection) {
    OpenDesigner();
    TfrmView2DPanel& view = ShowPanelView();
    ASSERT_TRUE(Shower().IsValid());
    // The pointers stay usable because the panels change their type in place and none is added or
    // removed.
    const std::vector<TGlassPanel*> chain = Chain();
    // The door made a gap, told without a recalculation (the design stays valid).
    chain.at(1)->SetPanelType(TPanelType::Gap);
    Shower().SetSelectedPanel(chain.at(0));
    RunPending();
    Click(view.btnPanelNext);
    EXPECT_EQ(Shower().SelectedPanel(), chain.at(2));
    Click(view.btnPanelPrev);
    EXPECT_EQ(Shower().SelectedPanel(), chain.at(0));

    // Every other panel a gap as well: no panel qualifies, and the walk ends.
    chain.at(2)->SetPanelType(TPanelType::Gap);
    Click(view.btnPanelNext);
    EXPECT_EQ(Shower().SelectedPanel(), chain.at(0)) << "the only glass stays selected";
    chain.at(0)->SetPanelType(TPanelType::Gap);
    // The selected panel is itself a gap by now. The walk may not clear the selection or move it
    // to another gap, and it has to end instead of circling.
    TGlassPanel* before = Shower().SelectedPanel();
    Click(view.btnPanelNext);
    EXPECT_EQ(Shower().SelectedPanel(), before);
    Click(view.btnPanelPrev);
    EXPECT_EQ(Shower().SelectedPanel(), before);
}

TEST_F(View2DPanelTest, AnInvalidDesignIsWhiteWithTheButtonsDisabled) {
    OpenShapedDesigner();
    ASSERT_FALSE(Shower().IsValid());
    TfrmView2DPanel& view = ShowPanelView();
    view.Redraw();
    EXPECT_EQ(InkedPixels(view.Image2D->Picture()), 0);
    // The size check tells a white picture from an empty one, which would have no inked pixels
    // either.
    EXPECT_EQ(view.Image2D->Picture().size(), view.Image2D->size());
    for (QToolButton* button : {view.btnPanelPrev, view.btnPanelNext, view.btnStandardised, view.btnScaled})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    TGlassPanel* selected = Shower().SelectedPanel();
    // Called directly, because the disabled button would not pass a click on. The walk must refuse
    // by itself and not rely on the button.
    view.NextPanel();
    EXPECT_EQ(Shower().SelectedPanel(), selected) << "no walk on an invalid design";
    EXPECT_TRUE(Asked->Messages.empty());
}

// The number of messages is followed through the test: 1 after the layers are ticked, still 1
// after a resize and a redraw, 2 after a change of the design, 3 after the other kind of drawing.
TEST_F(View2DPanelTest, ARoundNotchOnAGrindingLayerGivesItsMessageOnceAndTheWindowLivesOn) {
    OpenDesigner();
    TfrmView2DPanel& view = ShowPanelView();
    AddBottomCutout(TCutoutType::ctRound, [](TCutoutProperties* AShape) {
        auto* shape = dynamic_cast<TCPNotchRound*>(AShape);
        ASSERT_NE(shape, nullptr);
        shape->HoleDiameter().SetValue(40);
        shape->HoleOffsetInwards().SetValue(0);
    });
    RunPending();
    ASSERT_TRUE(Shower().IsValid());
    const QImage drawn = SettledPicture(view);
    ASSERT_GT(InkedPixels(drawn), 500);
    ASSERT_TRUE(Asked->Messages.empty());

    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    // Both layers are ticked before the pending events run, and one answer is supplied, as one
    // message is expected for the two changes together.
    for (TLayerType layer : {TLayerType::layGrinding, TLayerType::layGrindingCutouts}) {
        QListWidgetItem* item = LayerItem(view, layer);
        ASSERT_NE(item, nullptr);
        item->setCheckState(Qt::Checked);
    }
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_NE(Asked->Messages[0].Text.find(rsRoundNotchNoGrinding), std::string::npos)
        << Asked->Messages[0].Text;
    EXPECT_EQ(InkedPixels(view.Image2D->Picture()), 0) << "white while the drawing fails";

    // Drawn again at another size: the same error, not shown again.
    Editor->resize(Editor->size() + QSize(60, 40));
    RunPending();
    // An explicit redraw besides the one from the resize, so the failing drawing is certainly
    // tried again before the messages are counted.
    view.Redraw();
    RunPending();
    EXPECT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(InkedPixels(view.Image2D->Picture()), 0);

    // A completed change of the design, and another kind of drawing: each shows the error once
    // more.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK};
    // Notify tells the design's listeners of a change without altering anything, so the same
    // drawing fails again and its message is due once more.
    Shower().Notify();
    RunPending();
    EXPECT_EQ(Asked->Messages.size(), 2u);
    Click(view.btnScaled);
    EXPECT_EQ(Asked->Messages.size(), 3u);
    EXPECT_EQ(InkedPixels(view.Image2D->Picture()), 0);

    // The window lives on: without the grinding cutouts it draws the panel again.
    LayerItem(view, TLayerType::layGrindingCutouts)->setCheckState(Qt::Unchecked);
    RunPending();
    // Only the grinding cutouts layer has been unticked; the grinding layer is still on and does
    // not stop the panel from being drawn.
    EXPECT_GT(InkedPixels(SettledPicture(view)), 500);
    EXPECT_EQ(Asked->Messages.size(), 3u);
}

// The preview is a second view on the design that the editor also shows, so it has to follow
// selection changes made outside it.
TEST_F(View2DPanelTest, AHostWithoutNavigationAndLayersGetsNeitherButStillFollowsTheDesign) {
    OpenDesigner();
    TFormPtr<TfrmView2DPanel> preview = TfrmCustom::Create<TfrmView2DPanel>(nullptr, false, false);
    preview->SetShower(&Shower());
    preview->resize(400, 360);
    preview->show();
    RunPending();
    EXPECT_FALSE(preview->grpNavButtons->isVisible());
    EXPECT_FALSE(preview->btnShowLayers->isVisible());
    EXPECT_TRUE(preview->btnStandardised->isVisible());
    const QImage first = SettledPicture(*preview);
    EXPECT_EQ(first, ExpectedPicture(first.size(), false));
    Shower().SetSelectedPanel(Chain().at(2));
    RunPending();
    const QImage other = SettledPicture(*preview);
    EXPECT_NE(other, first);
    EXPECT_EQ(other, ExpectedPicture(other.size(), false));
    preview.reset();
    // The design outlives the preview. Telling it of a change now would reach a destroyed form if
    // the preview had not let go of the design when it was destroyed.
    Shower().Notify();
    RunPending();
}

TEST_F(View2DPanelTest, DebugXmlShowsTheViewTreeInDebugModeOnly) {
    const char* none[] = {"vardell"};
    // The program's command line as the other tests expect it, however this one ends.
    const auto restore = qScopeGuard([&none] { DebugInfo().SetCommandLine(1, none); });
    // The command line is set before the designer is opened, so the window is made under the mode
    // being tested.
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug mode" : "normal");
        const char* params[] = {"vardell", "-debug"};
        if (debug)
            DebugInfo().SetCommandLine(2, params);
        else
            DebugInfo().SetCommandLine(1, none);
        OpenDesigner();
        TfrmView2DPanel& view = ShowPanelView();
        EXPECT_EQ(view.btnDebugXML->isVisible(), debug);
        if (debug) {
            const auto viewers = [] {
                int count = 0;
                for (QWidget* widget : QApplication::topLevelWidgets())
                    count += qobject_cast<TfrmDebugXml*>(widget) != nullptr && widget->isVisible() ? 1 : 0;
                return count;
            };
            // Counted before the click and compared afterwards, so the check is for one more
            // visible viewer.
            const int before = viewers();
            Click(view.btnDebugXML);
            EXPECT_EQ(viewers(), before + 1);
            int shown = 0;
            // topLevelWidgets returns a list of its own, so closing a viewer inside the loop does
            // not disturb the walk over it.
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* viewer = qobject_cast<TfrmDebugXml*>(widget)) {
                    ASSERT_NE(view.View2D(), nullptr);
                    EXPECT_EQ(viewer->XmlString(), view.View2D()->ToString()) << "the view tree's XML";
                    EXPECT_TRUE(viewer->XmlLoaded());
                    ++shown;
                    viewer->close();
                }
            // Without this count the checks in the loop would pass unseen if no viewer were found.
            EXPECT_EQ(shown, 1);
            RunPending();
        }
        Editor.reset();
        RunPending();
    }
}

} // namespace
} // namespace vardell
