// The design editor's 3D view offscreen (no OpenGL context: the viewer's place is a plain panel,
// while the buttons, timers and engine work): the buttons' states over the designs, the held
// step button and its timer, zoom by button and wheel, continuous rotation, the door animation,
// a drag over the viewer, and full screen over the main window's page area and back.

#include "designer/DesignerFixture.h"

#include "business/GlassPanel.h"
#include "forms/designer/ufrmView3DShower.h"
#include "geometry/unit3DEngine.h"
#include "geometry/unit3DShower.h"

#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

namespace vardell {
namespace {

// Fixture for the 3D view tests. The helpers reach the view through the open editor, so an editor
// must be open before View(), Camera() or Distance() is called. Expected camera positions are not
// written as numbers: a second engine is fed the same design and the same turns, and the two
// positions are compared.
class View3DShowerTest : public TDesignerTest {
public:
    using TDesignerTest::Chain;

protected:
    TfrmView3DShower& View() {
        // The editor hosts its forms under identifiers, so the hosted form is narrowed to the 3D
        // view's own type before its buttons and timers can be used.
        auto* view = dynamic_cast<TfrmView3DShower*>(Editor->HostedForm(TShowerEditorForm::sefView3DShower));
        EXPECT_NE(view, nullptr) << "the 3D view is registered";
        return *view;
    }

    // A camera position reached from the rebuilt scene by the turns (X, Y) in order.
    T3DVector TurnedCamera(const std::vector<std::pair<double, double>>& ATurns) {
        // The reference engine is built from the design as it is at the time of the call. With no
        // turns the result is the starting position of a fresh scene.
        T3DEngine reference;
        reference.UpdateShower(&Shower());
        // The turns are applied one by one rather than summed, because the view under test also
        // gets there in separate steps.
        for (const auto& [x, y] : ATurns)
            reference.Rotate(x, y);
        return reference.Camera().Position();
    }

    static void ExpectAt(const T3DVector& AActual, const T3DVector& AExpected) {
        // The tolerance absorbs the rounding gathered over a series of turns.
        EXPECT_NEAR(AActual.X, AExpected.X, 1e-6);
        EXPECT_NEAR(AActual.Y, AExpected.Y, 1e-6);
        EXPECT_NEAR(AActual.Z, AExpected.Z, 1e-6);
    }

    T3DVector Camera() { return View().Engine().Camera().Position(); }
    double Distance() { return View().Engine().Camera().DistanceToTarget(); }

    static void Click(QToolButton* AButton) {
        // A disabled button would swallow the click and the test would fail later for an unclear
        // reason. The assertion names the button by its tooltip, but it leaves only this helper,
        // not the calling test.
        ASSERT_TRUE(AButton->isEnabled()) << AButton->toolTip().toStdString();
        QTest::mouseClick(AButton, Qt::LeftButton);
        RunPending();
    }

    // The editor embedded in a shown main window, as "Open Design..." embeds it.
    void OpenInMainWindow(const std::string& AName = "Main bathroom") {
        // The window has to exist before the editor can be embedded in it. Editor keeps ownership;
        // the window is given the bare pointer and a callback that does nothing.
        ShowWindow();
        Editor = TfrmCustom::Create<TfrmBOShowerEditor>(nullptr, CopyOf(CachedJob(AName)), &FContainer);
        Window->EmbedFormInMainForm(Editor.get(), [](QObject*) {});
        RunPending();
    }
};

// One design and the states expected for it. Change also receives the test itself, so that a case
// can reach the fixture's Chain().
struct TButtonStatesCase {
    const char* Name;
    // Changes the open editor's design (nothing: "Main bathroom" as loaded).
    std::function<void(View3DShowerTest&, TShower&)> Change;
    bool Valid;
    bool HasDoor;
    // The animation buttons shown.
    bool Doors;
};

TEST_F(View3DShowerTest, TheButtonsFollowTheDesign) {
    const TButtonStatesCase cases[] = {
        {"a valid design with a door", nullptr, true, true, true},
        {"a valid design without a door",
         [](View3DShowerTest&, TShower& AShower) {
             // This object lives until the lambda returns, so all the panel changes below fall
             // within its lifetime.
             TShowerUpdate update(&AShower);
             for (int i = 0; i < AShower.Panels().Count(); ++i)
                 if (AShower.Panels()[i]->IsDoor())
                     AShower.Panels()[i]->SetPanelType(TPanelType::SidePanel);
         },
         true, false, false},
        {"a design whose new corner shapes are not measured",
         [](View3DShowerTest& ATest, TShower& AShower) {
             // The rake makes the design invalid but leaves its door in place. That separates the
             // two conditions: the animation buttons need a valid design as well as a door, so
             // here they are hidden although HasDoor is true.
             ShowerAddRake(AShower, *ATest.Chain().at(0), TPanelSide::psRight);
         },
         false, true, false},
    };
    for (const TButtonStatesCase& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenDesigner();
        // The first case has no function, and calling an empty std::function would throw.
        if (c.Change)
            c.Change(*this, Shower());
        RunPending();
        // These two check that the case really produced the design it describes; otherwise the
        // button checks below would prove nothing.
        ASSERT_EQ(Shower().IsValid(), c.Valid);
        ASSERT_EQ(Shower().HasDoor(), c.HasDoor);
        // The view is fetched anew in each pass, because the editor that hosts it is destroyed at
        // the end of the pass.
        TfrmView3DShower& view = View();
        EXPECT_EQ(view.Shower(), &Shower());
        // isVisibleTo asks whether the widget would show if the view were shown, so the answer
        // does not depend on the state of the windows above it.
        EXPECT_TRUE(view.grpButtons->isVisibleTo(&view));
        // An invalid design still belongs to the view, as checked above, but gets no 3D scene.
        EXPECT_EQ(view.Engine().Current3DShower() != nullptr, c.Valid);
        for (QToolButton* button : {view.btnUp, view.btnDown, view.btnLeft, view.btnRight, view.btnReset,
                                    view.btnZoomIn, view.btnZoomOut, view.btnRotateStart})
            EXPECT_EQ(button->isEnabled(), c.Valid) << button->toolTip().toStdString();
        // The diagonal buttons stay hidden in all three cases, whatever the design.
        for (QToolButton* button : {view.btnUpLeft, view.btnUpRight, view.btnDownLeft, view.btnDownRight})
            EXPECT_FALSE(button->isVisibleTo(&view)) << button->toolTip().toStdString();
        EXPECT_EQ(view.btnAnimateStart->isVisibleTo(&view), c.Doors);
        EXPECT_EQ(view.btnAnimateStop->isVisibleTo(&view), c.Doors);
        // Enabled and visible are separate states: the start button is enabled even in the cases
        // that hide it.
        EXPECT_TRUE(view.btnAnimateStart->isEnabled());
        EXPECT_FALSE(view.btnAnimateStop->isEnabled());
        EXPECT_FALSE(view.btnRotateStop->isEnabled());
        // The editor is a window of its own here: no main window to fill.
        EXPECT_EQ(view.MainWindow(), nullptr);
        EXPECT_FALSE(view.btnMaximise3D->isEnabled());
        EXPECT_FALSE(view.btnMinimise3D->isEnabled());
        EXPECT_EQ(view.btnMaximise3D->toolTip(), QString::fromLatin1(rsEnterFullScreen));
        EXPECT_EQ(view.btnMinimise3D->toolTip(), QString::fromLatin1(rsExitFullScreen));
        // The editor goes before the next case opens its own.
        Editor.reset();
        RunPending();
    }
}

TEST_F(View3DShowerTest, WithoutADesignTheSceneIsEmptyAndNothingMoves) {
    OpenDesigner();
    TfrmView3DShower& view = View();
    // The scene and the enabled button are established first, so that their loss below can only
    // come from SetShower(nullptr).
    ASSERT_NE(view.Engine().Current3DShower(), nullptr);
    ASSERT_TRUE(view.btnLeft->isEnabled());
    view.SetShower(nullptr);
    EXPECT_EQ(view.Engine().Current3DShower(), nullptr);
    EXPECT_EQ(view.Engine().Shower3D().Count(), 0U);
    for (QToolButton* button : {view.btnUp, view.btnDown, view.btnLeft, view.btnRight, view.btnReset,
                                view.btnZoomIn, view.btnZoomOut, view.btnRotateStart, view.btnRotateStop})
        EXPECT_FALSE(button->isEnabled()) << button->toolTip().toStdString();
    EXPECT_FALSE(view.btnAnimateStart->isVisibleTo(&view));
    // The design no longer reaches the view.
    ChangeDesign(*Editor);
    EXPECT_EQ(view.Engine().Current3DShower(), nullptr);
}

TEST_F(View3DShowerTest, AChangeOfTheDesignOrOfItsSelectedPartRebuildsTheScene) {
    OpenDesigner();
    TfrmView3DShower& view = View();
    ASSERT_NE(view.Engine().Current3DShower(), nullptr);
    EXPECT_EQ(&view.Engine().Current3DShower()->shower(), &Shower());
    // The first part is selected below, so the design must have at least one.
    ASSERT_GT(Shower().Parts().Count(), 0);
    // A rebuild puts the camera back where a new scene starts.
    const T3DVector start = Camera();
    // Moves the camera well off its start, by more than 100 along X. Without that distance, a
    // camera found at the start could simply never have moved, and the rebuild would go unnoticed.
    const auto turnAway = [&] {
        Click(view.btnRight);
        ASSERT_GT(std::abs(Camera().X - start.X), 100);
    };
    turnAway();
    Shower().SetSelectedPart(Shower().Parts()[0]);
    Shower().NotifySelectedPartChanged();
    ExpectAt(Camera(), start);
    // The rebuild above has put the camera back, so it must be turned away again before the second
    // kind of change is tried.
    turnAway();
    ChangeDesign(*Editor);
    ExpectAt(Camera(), start);
    EXPECT_NE(view.Engine().Current3DShower(), nullptr);
}

TEST_F(View3DShowerTest, TheSceneIsFittedToTheViewerAndAgainAfterAResize) {
    OpenDesigner();
    TfrmView3DShower& view = View();
    // The expected focal length comes from a fresh engine fitted to the viewer's current width and
    // height, so the same check serves before and after the resize.
    const auto expectFitted = [&] {
        T3DEngine reference;
        reference.UpdateShower(&Shower());
        reference.FitToWindow(view.GLSceneViewer->width(), view.GLSceneViewer->height());
        EXPECT_DOUBLE_EQ(view.Engine().Camera().FocalLength(), reference.Camera().FocalLength());
    };
    expectFitted();
    const double before = view.Engine().Camera().FocalLength();
    const QSize size = view.GLSceneViewer->size();
    Editor->resize(Editor->size() + QSize(200, 160));
    RunPending();
    // Resizing the editor reaches the viewer only through the layout. If the viewer kept its size,
    // the comparisons below would say nothing about refitting.
    ASSERT_NE(view.GLSceneViewer->size(), size);
    EXPECT_NE(view.Engine().Camera().FocalLength(), before);
    expectFitted();
}

TEST_F(View3DShowerTest, HoldingAStepButtonRepeatsItsStepEveryTimerFiringUntilReleased) {
    OpenDesigner();
    TfrmView3DShower& view = View();
    EXPECT_EQ(view.TimerSpeedButton->interval(), 100);
    // Only the press is sent. It starts the timer and stores the step in RotateMatrix, but does
    // not turn the camera yet, as the count of ten turns below shows.
    QTest::mousePress(view.btnLeft, Qt::LeftButton);
    EXPECT_TRUE(view.TimerSpeedButton->isActive());
    EXPECT_EQ(view.RotateMatrix().X, -7.5);
    EXPECT_EQ(view.RotateMatrix().Y, 0);
    for (int i = 0; i < 10; ++i)
        FireTimer(view.TimerSpeedButton);
    // Ten firings give ten turns of -7.5, that is -75 in all.
    ExpectAt(Camera(), TurnedCamera(std::vector<std::pair<double, double>>(10, {-7.5, 0})));
    // The release is the click: its own step, then nothing more.
    QTest::mouseRelease(view.btnLeft, Qt::LeftButton);
    RunPending();
    EXPECT_FALSE(view.TimerSpeedButton->isActive());
    EXPECT_TRUE(view.RotateMatrix().IsEmpty());
    const T3DVector released = Camera();
    // Ten turns from the timer and one from the click make eleven, -82.5 in all.
    ExpectAt(released, TurnedCamera(std::vector<std::pair<double, double>>(11, {-7.5, 0})));
    // RotateMatrix is empty after the release, so a further firing has no step to apply.
    FireTimer(view.TimerSpeedButton);
    ExpectAt(Camera(), released);
}

TEST_F(View3DShowerTest, EachStepButtonTurnsTheCameraByItsStep) {
    // The button is held as a pointer to member, so the table can be written before there is a
    // view; view.*c.Button resolves it later.
    struct TCase {
        QToolButton* TfrmView3DShower::*Button;
        double X;
        double Y;
    };
    const TCase cases[] = {{&TfrmView3DShower::btnRight, 7.5, 0},
                           {&TfrmView3DShower::btnLeft, -7.5, 0},
                           {&TfrmView3DShower::btnUp, 0, 7.5},
                           {&TfrmView3DShower::btnDown, 0, -7.5}};
    OpenDesigner();
    TfrmView3DShower& view = View();
    for (const TCase& c : cases) {
        QToolButton* button = view.*c.Button;
        SCOPED_TRACE(button->toolTip().toStdString());
        // Each case starts from the reset camera, so a single turn is enough to describe the
        // expected position.
        Click(view.btnReset);
        const double distance = Distance();
        // A short click gives exactly one step: the press only arms the timer, and the click on
        // release makes the turn.
        Click(button);
        ExpectAt(Camera(), TurnedCamera({{c.X, c.Y}}));
        EXPECT_NEAR(Distance(), distance, 1e-6) << "a turn keeps the distance";
    }
}

TEST_F(View3DShowerTest, ZoomInThenOutRestoresTheDistanceByButtonAndByWheel) {
    OpenDesigner();
    TfrmView3DShower& view = View();
    const double distance = Distance();
    const T3DVector camera = Camera();
    Click(view.btnZoomIn);
    // Zooming in divides the distance by 1.1 and zooming out multiplies it by 1.1, so the two
    // cancel out. From 1100, for example, the camera goes to 1000 and back to 1100.
    EXPECT_NEAR(Distance(), distance / 1.1, 1e-6);
    Click(view.btnZoomOut);
    EXPECT_NEAR(Distance(), distance, 1e-6);
    ExpectAt(Camera(), camera);

    const QPoint centre = view.GLSceneViewer->rect().center();
    // Sends one wheel event to the middle of the viewer. The delta goes in as the vertical angle
    // delta, where 120 is one notch of a common mouse wheel.
    const auto wheel = [&](int ADelta) {
        QWheelEvent event(centre, view.GLSceneViewer->mapToGlobal(centre), QPoint(), QPoint(0, ADelta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Qt creates events as accepted. Clearing the flag first makes the check below prove that
        // the viewer handled the event.
        event.setAccepted(false);
        QCoreApplication::sendEvent(view.GLSceneViewer, &event);
        EXPECT_TRUE(event.isAccepted());
    };
    wheel(120);
    EXPECT_NEAR(Distance(), distance / 1.1, 1e-6);
    wheel(-120);
    wheel(-120);
    // One notch in and two out leave one step outwards: distance / 1.1 * 1.1 * 1.1 is distance *
    // 1.1.
    EXPECT_NEAR(Distance(), distance * 1.1, 1e-6);
}

TEST_F(View3DShowerTest, ContinuousRotationTurnsRightOnEveryTick) {
    OpenDesigner();
    TfrmView3DShower& view = View();
    Click(view.btnRotateStart);
    EXPECT_TRUE(view.Rotating());
    EXPECT_TRUE(view.tmrRotate->isActive());
    EXPECT_EQ(view.tmrRotate->interval(), 120);
    // Start and stop are enabled in turn, so a running rotation cannot be started a second time.
    EXPECT_FALSE(view.btnRotateStart->isEnabled());
    EXPECT_TRUE(view.btnRotateStop->isEnabled());
    for (int i = 0; i < 3; ++i)
        FireTimer(view.tmrRotate);
    // Each tick makes the same turn as one click of the right button, so three ticks come to 22.5.
    ExpectAt(Camera(), TurnedCamera({{7.5, 0}, {7.5, 0}, {7.5, 0}}));
    Click(view.btnRotateStop);
    EXPECT_FALSE(view.Rotating());
    EXPECT_FALSE(view.tmrRotate->isActive());
    EXPECT_TRUE(view.btnRotateStart->isEnabled());
    EXPECT_FALSE(view.btnRotateStop->isEnabled());
}

TEST_F(View3DShowerTest, TheDoorAnimationSwingsToNinetyAndBackInStepsOfTwoAndAHalf) {
    OpenDesigner();
    TfrmView3DShower& view = View();
    Click(view.btnAnimateStart);
    EXPECT_TRUE(view.Animating());
    EXPECT_TRUE(view.tmrAnimate->isActive());
    EXPECT_EQ(view.tmrAnimate->interval(), 25);
    EXPECT_FALSE(view.btnAnimateStart->isEnabled());
    EXPECT_TRUE(view.btnAnimateStop->isEnabled());
    // The angle and the direction after the tick count: 36 ticks open, one turns at 90, 36
    // close and one turns at 0.
    struct TTick {
        int Ticks;
        double Angle;
        bool Closing;
    };
    // The rows sit on both sides of each turning point. 36 ticks of 2.5 reach 90; tick 37 only
    // flips the direction and leaves the angle at 90; tick 38 gives 87.5. Another 35 ticks reach 0
    // at tick 73, tick 74 flips again, and tick 75 opens to 2.5. A full swing thus takes 74 ticks.
    const TTick ticks[] = {{1, 2.5, false},  {35, 87.5, false}, {36, 90, false}, {37, 90, true},
                           {38, 87.5, true}, {73, 0, true},     {74, 0, false},  {75, 2.5, false}};
    // Ticks counts from the start of the animation, not from the previous row. The counter
    // therefore runs on across the rows, which must stay in ascending order.
    int fired = 0;
    for (const TTick& tick : ticks) {
        while (fired < tick.Ticks) {
            FireTimer(view.tmrAnimate);
            ++fired;
        }
        EXPECT_DOUBLE_EQ(view.AnimationAngle(), tick.Angle) << tick.Ticks << " ticks";
        EXPECT_EQ(view.AnimatingReverse(), tick.Closing) << tick.Ticks << " ticks";
    }
    // Stopping keeps the doors where they are; starting again goes on from there.
    Click(view.btnAnimateStop);
    EXPECT_FALSE(view.Animating());
    EXPECT_FALSE(view.tmrAnimate->isActive());
    // A firing that arrives after the stop must not move the doors, even though the timer's signal
    // is raised.
    FireTimer(view.tmrAnimate);
    EXPECT_DOUBLE_EQ(view.AnimationAngle(), 2.5);
    Click(view.btnAnimateStart);
    for (int i = 0; i < 4; ++i)
        FireTimer(view.tmrAnimate);
    // The doors stood at 2.5 when stopped, and four more ticks add 10.
    EXPECT_DOUBLE_EQ(view.AnimationAngle(), 12.5);

    // "Reset View" stops every motion at 0 and puts the camera back.
    Click(view.btnRotateStart);
    // Turns the camera once, so that the reset has a position to undo as well as two running
    // motions.
    FireTimer(view.tmrRotate);
    Click(view.btnReset);
    EXPECT_FALSE(view.Animating());
    EXPECT_FALSE(view.Rotating());
    EXPECT_FALSE(view.tmrAnimate->isActive());
    EXPECT_FALSE(view.tmrRotate->isActive());
    EXPECT_DOUBLE_EQ(view.AnimationAngle(), 0);
    EXPECT_FALSE(view.AnimatingReverse());
    EXPECT_TRUE(view.btnAnimateStart->isEnabled());
    EXPECT_FALSE(view.btnAnimateStop->isEnabled());
    EXPECT_TRUE(view.btnRotateStart->isEnabled());
    ExpectAt(Camera(), TurnedCamera({}));
}

TEST_F(View3DShowerTest, AChangeOfTheDesignEndsTheAnimationButNotTheRotation) {
    OpenDesigner();
    TfrmView3DShower& view = View();
    Click(view.btnAnimateStart);
    Click(view.btnRotateStart);
    FireTimer(view.tmrAnimate);
    // The angle must have left 0, or its return to 0 after the change would show nothing.
    ASSERT_DOUBLE_EQ(view.AnimationAngle(), 2.5);
    ChangeDesign(*Editor);
    EXPECT_FALSE(view.Animating());
    EXPECT_FALSE(view.tmrAnimate->isActive());
    EXPECT_DOUBLE_EQ(view.AnimationAngle(), 0);
    EXPECT_TRUE(view.btnAnimateStart->isEnabled());
    // The door animation belongs to the design that was replaced, while the rotation only moves
    // the camera and carries on over the new scene.
    EXPECT_TRUE(view.Rotating());
    EXPECT_TRUE(view.tmrRotate->isActive());
}

TEST_F(View3DShowerTest, ALeftButtonDragTurnsTheCameraByTheDrag) {
    OpenDesigner();
    TfrmView3DShower& view = View();
    QWidget* viewer = view.GLSceneViewer;
    // A move without a button only remembers where the mouse is.
    QTest::mouseMove(viewer, QPoint(40, 40));
    // The reference without turns is the start position: hovering has not moved the camera.
    ExpectAt(Camera(), TurnedCamera({}));
    // The press is away from the last hover position on purpose of the check: the drag is measured
    // from (50, 60). Measured from (40, 40), the first move would give a turn of (40, -10) instead
    // of (30, 10).
    QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(50, 60));
    QTest::mouseMove(viewer, QPoint(80, 50));
    QTest::mouseMove(viewer, QPoint(70, 70));
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(70, 70));
    // Right by 30 and up by 10, then left by 10 and down by 20.
    ExpectAt(Camera(), TurnedCamera({{30, 10}, {-10, -20}}));
    const T3DVector dragged = Camera();
    // The button is up again, so this move is mere hovering and must leave the camera alone.
    QTest::mouseMove(viewer, QPoint(20, 20));
    ExpectAt(Camera(), dragged);
}

// Records the keys that reach a widget and keeps them there.
class TKeyCatcher : public QObject {
public:
    // The key codes in the order of their arrival.
    std::vector<int> Keys;

protected:
    // Returning true stops a key press at the filter, so the watched widget never acts on it.
    // Events of other types pass through untouched.
    bool eventFilter(QObject*, QEvent* AEvent) override {
        if (AEvent->type() != QEvent::KeyPress)
            return false;
        Keys.push_back(static_cast<QKeyEvent*>(AEvent)->key());
        return true;
    }
};

TEST_F(View3DShowerTest, OutsideFullScreenEscapeAndEnterAreTheHostsAndLeaveTheViewInPlace) {
    OpenDesigner();
    TfrmView3DShower& view = View();
    TKeyCatcher catcher;
    // A key that the view ignores travels on to its parents and so reaches the editor. The filter
    // records it there and keeps the editor from reacting to it.
    Editor->installEventFilter(&catcher);
    QTest::keyClick(&view, Qt::Key_Escape);
    QTest::keyClick(&view, Qt::Key_Return);
    RunPending();
    Editor->removeEventFilter(&catcher);
    EXPECT_EQ(catcher.Keys, (std::vector<int>{Qt::Key_Escape, Qt::Key_Return}));
    EXPECT_FALSE(view.isHidden());
    // The view must still sit in its place in the editor's layout, not merely be visible.
    EXPECT_EQ(Editor->HostItem(TShowerEditorForm::sefView3DShower)->Control(), &view);
}

// How full screen is left: Escape, Enter, a close request, the exit button.
struct TLeaveCase {
    const char* Name;
    // Performs one way of leaving. Its effects are checked after RunPending(), so it need not wait
    // for them itself.
    std::function<void(TfrmView3DShower&)> Leave;
};

TEST_F(View3DShowerTest, FullScreenFillsTheMainWindowsPageAreaUntilLeft) {
    const TLeaveCase cases[] = {
        {"Escape", [](TfrmView3DShower& AView) { QTest::keyClick(&AView, Qt::Key_Escape); }},
        {"Enter", [](TfrmView3DShower& AView) { QTest::keyClick(&AView, Qt::Key_Return); }},
        {"a close request", [](TfrmView3DShower& AView) { EXPECT_FALSE(AView.close()); }},
        {"the exit button",
         [](TfrmView3DShower& AView) { QTest::mouseClick(AView.btnMinimise3D, Qt::LeftButton); }},
    };
    OpenInMainWindow();
    TfrmView3DShower& view = View();
    // Becomes null if the view is destroyed. Leaving must put the view back rather than delete it,
    // and the plain reference could not tell the difference.
    QPointer<TfrmView3DShower> alive(&view);
    TLayoutItem* host = Editor->HostItem(TShowerEditorForm::sefView3DShower);
    ASSERT_EQ(view.ParentLayoutItem(), host);
    // The cast turns the window into the interface type that MainWindow() returns, so that both
    // sides of the comparison are the same kind of pointer.
    ASSERT_EQ(view.MainWindow(), static_cast<IMainWindow*>(Window.get()));
    // All the ways of leaving run on the same view. Each pass therefore also shows that the
    // previous one restored it well enough to enter full screen again.
    for (const TLeaveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(view.btnMaximise3D->isEnabled());
        EXPECT_FALSE(view.btnMinimise3D->isEnabled());
        Click(view.btnMaximise3D);
        QWidget* page = Window->FullScreenParent();
        EXPECT_TRUE(view.FullScreenMode());
        // The view itself is moved under the page area, not copied, so its place in the editor
        // stays empty until it returns.
        EXPECT_EQ(view.parentWidget(), page);
        EXPECT_EQ(view.geometry(), page->rect());
        EXPECT_TRUE(view.isVisible());
        EXPECT_EQ(host->Control(), nullptr);
        EXPECT_FALSE(view.btnMaximise3D->isEnabled());
        EXPECT_TRUE(view.btnMinimise3D->isEnabled());
        // It follows the page area's size.
        Window->resize(Window->size() + QSize(40, 30));
        RunPending();
        // The window grows by a further 40 by 30 in each pass, so the fit is checked at a new size
        // each time.
        EXPECT_EQ(view.geometry(), page->rect());

        c.Leave(view);
        RunPending();
        // This must come before the checks below, which use the view through the plain reference.
        ASSERT_FALSE(alive.isNull());
        EXPECT_FALSE(view.FullScreenMode());
        EXPECT_EQ(host->Control(), &view);
        EXPECT_EQ(view.parentWidget(), host);
        EXPECT_TRUE(view.isVisible());
        // Escape, Enter and the close request are meant for the view alone; the editor around it
        // must stay open.
        EXPECT_TRUE(Editor->isVisible()) << "the key reached nothing else";
        EXPECT_TRUE(view.btnMaximise3D->isEnabled());
        EXPECT_FALSE(view.btnMinimise3D->isEnabled());
    }
}

} // namespace
} // namespace vardell
