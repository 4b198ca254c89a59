#pragma once
// The 3D view of a design: the window's own 3D engine shown through an OpenGL viewer, rebuilt
// after every completed change of the design (and of its selected part), which the user turns,
// zooms, spins and, for a design with doors, animates. The design editor hosts it with its
// buttons.
//
// Buttons: the four step buttons and the two zoom buttons apply their step once per click and
// repeat it every 100 ms while held down (TimerSpeedButton); "Start Rotation" turns the view
// right every 120 ms (tmrRotate); "Start Door Animation" swings the doors from 0 to 90 degrees
// and back in steps of 2.5 degrees every 25 ms (tmrAnimate); "Reset View" stops every motion and
// puts the camera back. A left-button drag over the viewer turns the camera by the drag, the
// wheel zooms.
//
// Full screen: the window leaves its layout item and lies over the page area of the main window
// it lives in (IMainWindow::FullScreenParent) until Escape, Enter or a close request brings it
// back; without a main window the full-screen buttons stay disabled.
//
// Where OpenGL views cannot be shown, a white panel stands in for the viewer: the buttons, the
// timers and the engine work all the same.

#include "business/Observer.h"
#include "forms/framework/ufrmCustom.h"

#include <QPointer>

#include <memory>
#include <string>

class QTimer;
class QToolButton;

namespace vardell {

class IMainWindow;
class T3DEngine;
class T3DSceneViewer;
class TShower;

// One step of the view: a turn to the right (X), a turn up (Y), both in degrees, and a zoom
// (the camera's distance to its target is multiplied by 1.1 to the power Zoom).
struct TRotateMatrix {
    double X = 0;
    double Y = 0;
    double Zoom = 0;

    constexpr TRotateMatrix() = default;
    constexpr TRotateMatrix(double AX, double AY, double AZoom)
        : X(AX)
        , Y(AY)
        , Zoom(AZoom) {}
    constexpr bool IsEmpty() const { return X == 0 && Y == 0 && Zoom == 0; }
};

inline constexpr const char* rsEnterFullScreen = "Enter Full Screen Mode";
inline constexpr const char* rsExitFullScreen = "Exit Full Screen Mode";

class TfrmView3DShower : public TfrmCustom, public IqvObserver {
    Q_OBJECT
public:
    // The button group is shown only when AWantButtons.
    TfrmView3DShower(QWidget* AOwner, bool AWantButtons);
    ~TfrmView3DShower() override;

    static std::string StaticClassName() { return "TfrmView3DShower"; }
    std::string ClassName() const override { return StaticClassName(); }

    // Leaves the design shown so far (as observer and selected-part observer) and observes
    // AShower (not owned; nullptr: none). With none the scene is emptied; a design's picture
    // appears when it next notifies.
    void SetShower(TShower* AShower);
    TShower* Shower() const noexcept { return FShower; }

    // The observer entry: the animation is cleared and the scene rebuilt from the design.
    void Update(TkwInterfacedObject* ASubject) override;

    T3DEngine& Engine() const noexcept { return *F3DEngine; }
    // The OpenGL viewer; nullptr where the white panel stands in for it.
    T3DSceneViewer* Viewer() const noexcept { return FViewer; }

    // The step repeated while a step button is held down (empty otherwise).
    const TRotateMatrix& RotateMatrix() const noexcept { return FRotateMatrix; }
    bool FullScreenMode() const noexcept { return FFullScreenMode; }
    bool Animating() const noexcept { return FAnimating; }
    bool AnimatingReverse() const noexcept { return FAnimatingReverse; }
    double AnimationAngle() const noexcept { return FAnimationAngle; }
    bool Rotating() const noexcept { return FRotating; }

    // The main window the window lives in, or nullptr.
    IMainWindow* MainWindow() const;

    // --- components ---
    QWidget* GLSceneViewer;
    TLayoutItem* lciGLSceneViewer;
    TLayoutGroup* grpButtons;
    QToolButton* btnUpLeft;
    QToolButton* btnUp;
    QToolButton* btnUpRight;
    QToolButton* btnLeft;
    QToolButton* btnReset;
    QToolButton* btnRight;
    QToolButton* btnDownLeft;
    QToolButton* btnDown;
    QToolButton* btnDownRight;
    QToolButton* btnZoomIn;
    QToolButton* btnZoomOut;
    QToolButton* btnRotateStart;
    QToolButton* btnRotateStop;
    QToolButton* btnAnimateStart;
    QToolButton* btnAnimateStop;
    QToolButton* btnMaximise3D;
    QToolButton* btnMinimise3D;
    QTimer* TimerSpeedButton;
    QTimer* tmrRotate;
    QTimer* tmrAnimate;

protected:
    // A close request in full screen brings the window back to its host instead.
    bool CloseQuery() override;
    // The inherited show, then the buttons (the main window may have been found) and a render.
    void FormShow(QObject* ASender) override;
    // Escape or Enter in full screen brings the window back (the key goes no further); in a
    // host they go on to the host.
    void keyPressEvent(QKeyEvent* AEvent) override;
    // The viewer's mouse, wheel and resize; the page area's resize in full screen.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QToolButton* MakeButton(const char* AName, const char* AGlyph, const char* AHint);
    // A step or zoom button: a click applies AStep once, holding it repeats it.
    void ConnectStep(QToolButton* AButton, TRotateMatrix AStep);
    void ApplyStep(const TRotateMatrix& AStep);
    void SpeedButtonTimer();
    void RotateTimer();
    void AnimateTimer();
    void StartRotation();
    void StopRotation();
    void ToggleAnimation();
    void StopAllMotion();
    void ResetView();
    void EnterFullScreen();
    void ExitFullScreen();
    void FitToViewer();
    void Render();
    void UpdateButtons();
    void DetachFromShower();

    std::unique_ptr<T3DEngine> F3DEngine;
    T3DSceneViewer* FViewer = nullptr;
    TShower* FShower = nullptr;
    TRotateMatrix FRotateMatrix;
    bool FFullScreenMode = false;
    bool FAnimating = false;
    bool FAnimatingReverse = false;
    double FAnimationAngle = 0;
    bool FRotating = false;
    // The last mouse position over the viewer; forgotten (FMouseKnown false) on every rebuild.
    int FMouseX = 0;
    int FMouseY = 0;
    bool FMouseKnown = false;
    // Where the window returns from full screen.
    QPointer<TLayoutItem> FHostItem;
    QPointer<QWidget> FHostParent;
    QPointer<QWidget> FFullScreenParent;
};

} // namespace vardell
