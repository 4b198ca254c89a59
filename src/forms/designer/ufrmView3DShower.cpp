/*
 * Shows a design as a 3D scene that can be turned, zoomed, animated and moved to a full-screen
 * parent. Buttons, timers, mouse and wheel change the engine's state and then call Render, which
 * only schedules a repaint of the viewer widget. One timer repeats a held button, one turns the
 * scene and one swings the doors; FRotating and FAnimating say whether the last two may act. A
 * design change comes in through Update, which rebuilds the scene and halts the doors. Full screen
 * gives this same widget another parent and later returns it, so the engine is kept throughout.
 */
#include "forms/designer/ufrmView3DShower.h"

#include "business/Shower.h"
#include "core/Logging.h"
#include "forms/shell/MainWindowIntf.h"
#include "geometry/unit3DEngine.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/Scene3DViewer.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <exception>

namespace vardell {

namespace {

// The size of one turning step. In the matrices below the first two values go to the engine's
// Rotate and the third is the exponent ApplyStep puts on cZoomFactor, so minus one brings the
// camera nearer.
constexpr double cStep = 7.5;
constexpr TRotateMatrix cRotateRight(cStep, 0, 0);
constexpr TRotateMatrix cRotateLeft(-cStep, 0, 0);
constexpr TRotateMatrix cRotateUp(0, cStep, 0);
constexpr TRotateMatrix cRotateDown(0, -cStep, 0);
constexpr TRotateMatrix cRotateUpLeft(-cStep, cStep, 0);
constexpr TRotateMatrix cRotateUpRight(cStep, cStep, 0);
constexpr TRotateMatrix cRotateDownLeft(-cStep, -cStep, 0);
constexpr TRotateMatrix cRotateDownRight(cStep, -cStep, 0);
constexpr TRotateMatrix cZoomIn(0, 0, -1);
constexpr TRotateMatrix cZoomOut(0, 0, 1);

constexpr int cSpeedButtonInterval = 100;
constexpr int cRotateInterval = 120;
constexpr int cAnimateInterval = 25;
constexpr double cAnimateStep = 2.5;
constexpr double cAnimateEndAngle = 90;
constexpr double cZoomFactor = 1.1;
constexpr int cButtonSize = 28;

QTimer* MakeTimer(QObject* AOwner, const char* AName, int AInterval) {
    auto* timer = new QTimer(AOwner);
    timer->setObjectName(QString::fromLatin1(AName));
    timer->setInterval(AInterval);
    return timer;
}

} // namespace

TfrmView3DShower::TfrmView3DShower(QWidget* AOwner, bool AWantButtons)
    : TfrmCustom(AOwner)
    , F3DEngine(std::make_unique<T3DEngine>()) {
    setObjectName(QStringLiteral("frmView3DShower"));
    setWindowTitle(QStringLiteral("3D View"));
    TLayoutGroup& root = *LayoutControlGroup_Root;
    root.SetLayoutDirection(TLayoutDirection::ldHorizontal);

    // Without OpenGL a plain white widget takes the viewer's place and FViewer stays null.
    // GLSceneViewer is set either way, so layout, sizing and event filter need no second path;
    // just the SetEngine calls test FViewer.
    if (OpenGLViewsAvailable()) {
        FViewer = new T3DSceneViewer();
        GLSceneViewer = FViewer;
    } else {
        GLSceneViewer = new QWidget();
        GLSceneViewer->setAutoFillBackground(true);
        QPalette palette = GLSceneViewer->palette();
        palette.setColor(QPalette::Window, Qt::white);
        GLSceneViewer->setPalette(palette);
    }
    GLSceneViewer->setObjectName(QStringLiteral("GLSceneViewer"));
    GLSceneViewer->setMinimumSize(120, 120);
    GLSceneViewer->setMouseTracking(true);
    GLSceneViewer->installEventFilter(this);
    lciGLSceneViewer = root.CreateItem(QStringLiteral("lciGLSceneViewer"), QString(), GLSceneViewer);
    lciGLSceneViewer->SetCaptionVisible(false);
    lciGLSceneViewer->SetAlignHorz(TLayoutAlignHorz::ahClient);
    lciGLSceneViewer->SetAlignVert(TLayoutAlignVert::avClient);

    grpButtons = root.CreateGroup(QStringLiteral("grpButtons"));
    grpButtons->SetShowCaption(false);
    grpButtons->SetShowBorder(false);
    grpButtons->SetAlignVert(TLayoutAlignVert::avTop);
    auto* pad = new QWidget();
    pad->setObjectName(QStringLiteral("pnlButtons"));
    auto* grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    btnUpLeft = MakeButton("btnUpLeft", "\u25E4", "Rotate Up and Left");
    btnUp = MakeButton("btnUp", "\u25B2", "Rotate Up");
    btnUpRight = MakeButton("btnUpRight", "\u25E5", "Rotate Up and Right");
    btnLeft = MakeButton("btnLeft", "\u25C0", "Rotate Left");
    btnReset = MakeButton("btnReset", "\u21BA", "Reset View");
    btnRight = MakeButton("btnRight", "\u25B6", "Rotate Right");
    btnDownLeft = MakeButton("btnDownLeft", "\u25E3", "Rotate Down and Left");
    btnDown = MakeButton("btnDown", "\u25BC", "Rotate Down");
    btnDownRight = MakeButton("btnDownRight", "\u25E2", "Rotate Down and Right");
    btnZoomIn = MakeButton("btnZoomIn", "+", "Zoom In");
    btnZoomOut = MakeButton("btnZoomOut", "\u2212", "Zoom Out");
    btnRotateStart = MakeButton("btnRotateStart", "\u21BB", "Start Rotation");
    btnRotateStop = MakeButton("btnRotateStop", "\u25A0", "Stop Rotation");
    btnAnimateStart = MakeButton("btnAnimateStart", "\u21C4", "Start Door Animation");
    btnAnimateStop = MakeButton("btnAnimateStop", "\u25A1", "Stop Door Animation");
    btnMaximise3D = MakeButton("btnMaximise3D", "\u2922", rsEnterFullScreen);
    btnMinimise3D = MakeButton("btnMinimise3D", "\u2921", rsExitFullScreen);
    QToolButton* const rows[][3] = {
        {btnUpLeft, btnUp, btnUpRight},           {btnLeft, btnReset, btnRight},
        {btnDownLeft, btnDown, btnDownRight},     {btnZoomIn, nullptr, btnZoomOut},
        {btnRotateStart, nullptr, btnRotateStop}, {btnAnimateStart, nullptr, btnAnimateStop},
        {btnMaximise3D, nullptr, btnMinimise3D}};
    int row = 0;
    for (const auto& buttons : rows) {
        for (int column = 0; column < 3; ++column)
            if (QToolButton* button = buttons[column])
                grid->addWidget(button, row, column);
        ++row;
    }
    for (int column = 0; column < 3; ++column)
        grid->setColumnMinimumWidth(column, cButtonSize);
    // row is now 7, the empty row below the buttons; it takes the spare height and keeps them
    // together at the top.
    grid->setRowStretch(row, 1);
    TLayoutItem* padItem = grpButtons->CreateItem(QStringLiteral("lciButtons"), QString(), pad);
    padItem->SetCaptionVisible(false);
    grpButtons->setVisible(AWantButtons);
    // The diagonal steps are not offered.
    for (QToolButton* button : {btnUpLeft, btnUpRight, btnDownLeft, btnDownRight})
        button->setVisible(false);

    TimerSpeedButton = MakeTimer(this, "TimerSpeedButton", cSpeedButtonInterval);
    tmrRotate = MakeTimer(this, "tmrRotate", cRotateInterval);
    tmrAnimate = MakeTimer(this, "tmrAnimate", cAnimateInterval);
    ConnectTimerGuarded(TimerSpeedButton, [this] { SpeedButtonTimer(); });
    ConnectTimerGuarded(tmrRotate, [this] { RotateTimer(); });
    ConnectTimerGuarded(tmrAnimate, [this] { AnimateTimer(); });

    ConnectStep(btnUpLeft, cRotateUpLeft);
    ConnectStep(btnUp, cRotateUp);
    ConnectStep(btnUpRight, cRotateUpRight);
    ConnectStep(btnLeft, cRotateLeft);
    ConnectStep(btnRight, cRotateRight);
    ConnectStep(btnDownLeft, cRotateDownLeft);
    ConnectStep(btnDown, cRotateDown);
    ConnectStep(btnDownRight, cRotateDownRight);
    ConnectStep(btnZoomIn, cZoomIn);
    ConnectStep(btnZoomOut, cZoomOut);
    ConnectGuarded(btnReset, &QToolButton::clicked, this, [this] { ResetView(); });
    ConnectGuarded(btnRotateStart, &QToolButton::clicked, this, [this] { StartRotation(); });
    ConnectGuarded(btnRotateStop, &QToolButton::clicked, this, [this] { StopRotation(); });
    ConnectGuarded(btnAnimateStart, &QToolButton::clicked, this, [this] { ToggleAnimation(); });
    ConnectGuarded(btnAnimateStop, &QToolButton::clicked, this, [this] { ToggleAnimation(); });
    ConnectGuarded(btnMaximise3D, &QToolButton::clicked, this, [this] { EnterFullScreen(); });
    ConnectGuarded(btnMinimise3D, &QToolButton::clicked, this, [this] { ExitFullScreen(); });

    if (FViewer != nullptr)
        FViewer->SetEngine(F3DEngine.get());
    Render();
    UpdateButtons();
    resize(480, 400);
}

// The viewer is a child widget and is destroyed after the members, so it must drop its engine
// pointer here, before F3DEngine goes. The design and the full-screen parent can outlive this
// object and must no longer call into it.
TfrmView3DShower::~TfrmView3DShower() {
    TimerSpeedButton->stop();
    tmrRotate->stop();
    if (FAnimating) {
        FAnimating = false;
        tmrAnimate->stop();
    }
    if (FFullScreenParent != nullptr)
        FFullScreenParent->removeEventFilter(this);
    DetachFromShower();
    if (FViewer != nullptr)
        FViewer->SetEngine(nullptr);
}

QToolButton* TfrmView3DShower::MakeButton(const char* AName, const char* AGlyph, const char* AHint) {
    auto* button = new QToolButton();
    button->setObjectName(QString::fromLatin1(AName));
    button->setText(QString::fromUtf8(AGlyph));
    button->setToolTip(QString::fromUtf8(AHint));
    button->setFixedSize(cButtonSize, cButtonSize);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Qt sends pressed, released and clicked in that order. A short press gives the one step of
// clicked; a button held for 350 ms adds timer steps at about 100, 200 and 300 ms, four in all.
// AStep is captured by value because the handlers outlive this call.
void TfrmView3DShower::ConnectStep(QToolButton* AButton, TRotateMatrix AStep) {
    ConnectGuarded(AButton, &QToolButton::clicked, this, [this, AStep] { ApplyStep(AStep); });
    ConnectGuarded(AButton, &QToolButton::pressed, this, [this, AStep] {
        FRotateMatrix = AStep;
        TimerSpeedButton->start();
    });
    ConnectGuarded(AButton, &QToolButton::released, this, [this] {
        TimerSpeedButton->stop();
        FRotateMatrix = TRotateMatrix();
    });
}

void TfrmView3DShower::DetachFromShower() {
    if (FShower == nullptr)
        return;
    FShower->Detach(this);
    FShower->DetachSelectedPartChanged(this);
}

// The old design is left while FShower still points to it. With a new one the scene is left to
// Update, the observer entry; with none no notification can come, so engine and buttons are
// brought up to date here.
void TfrmView3DShower::SetShower(TShower* AShower) {
    DetachFromShower();
    FShower = AShower;
    if (FShower != nullptr) {
        FShower->Attach(this);
        FShower->AttachSelectedPartChanged(this);
        return;
    }
    F3DEngine->UpdateShower(nullptr);
    Render();
    UpdateButtons();
}

// Serves changes of the design and of the selected part alike. The door animation goes back to
// shut and stopped, while a running rotation carries on, as FRotating is not touched. With
// FMouseKnown cleared, the next mouse move just records its position and does not turn the new
// scene.
void TfrmView3DShower::Update(TkwInterfacedObject*) {
    FAnimating = false;
    tmrAnimate->stop();
    FAnimationAngle = 0;
    FAnimatingReverse = false;
    FMouseKnown = false;
    if (FShower != nullptr) {
        // The engine leaves no half-built scene behind; the other observers of the change are
        // told all the same.
        try {
            F3DEngine->UpdateShower(FShower);
        } catch (const std::exception& e) {
            Log().Error(std::string("3D view: the design could not be built: ") + e.what());
        }
        FitToViewer();
        Render();
    }
    UpdateButtons();
}

IMainWindow* TfrmView3DShower::MainWindow() const {
    for (QWidget* widget = parentWidget(); widget != nullptr; widget = widget->parentWidget())
        if (auto* window = dynamic_cast<IMainWindow*>(widget))
            return window;
    return nullptr;
}

// Zooming moves the camera along the line between it and the target, so the direction of view
// stays. From a distance of 110 a zoom in divides by 1.1 and gives 100; a zoom out from there
// gives 110 again.
void TfrmView3DShower::ApplyStep(const TRotateMatrix& AStep) {
    if (AStep.X != 0 || AStep.Y != 0)
        F3DEngine->Rotate(AStep.X, AStep.Y);
    if (AStep.Zoom != 0) {
        T3DCamera& camera = F3DEngine->Camera();
        const T3DVector target = F3DEngine->Target().AbsolutePosition();
        const T3DVector offset = camera.Position() - target;
        camera.SetPosition(target + offset * std::pow(cZoomFactor, AStep.Zoom));
    }
    Render();
}

void TfrmView3DShower::SpeedButtonTimer() {
    if (!FRotateMatrix.IsEmpty())
        ApplyStep(FRotateMatrix);
}

void TfrmView3DShower::RotateTimer() {
    if (FRotating)
        ApplyStep(cRotateRight);
}

void TfrmView3DShower::StartRotation() {
    FRotating = true;
    tmrRotate->start();
    UpdateButtons();
}

void TfrmView3DShower::StopRotation() {
    FRotating = false;
    tmrRotate->stop();
    UpdateButtons();
}

// Serves the start and the stop button; UpdateButtons enables the one that fits the state.
// Stopping keeps angle and direction, so the doors halt where they are and the next start
// continues from there.
void TfrmView3DShower::ToggleAnimation() {
    FAnimating = !FAnimating;
    if (FAnimating)
        tmrAnimate->start();
    else
        tmrAnimate->stop();
    UpdateButtons();
}

// Swings the angle between 0 and cAnimateEndAngle. From 0, the 36th tick reaches 90, which is not
// yet above the end; the 37th makes 92.5, is cut back to 90 and turns round, so the doors rest for
// one extra tick at each end. One way takes about 925 ms.
void TfrmView3DShower::AnimateTimer() {
    if (!FAnimating)
        return;
    if (!FAnimatingReverse) {
        FAnimationAngle += cAnimateStep;
        if (FAnimationAngle > cAnimateEndAngle) {
            FAnimationAngle = cAnimateEndAngle;
            FAnimatingReverse = true;
        }
    } else {
        FAnimationAngle -= cAnimateStep;
        if (FAnimationAngle < 0) {
            FAnimationAngle = 0;
            FAnimatingReverse = false;
        }
    }
    F3DEngine->SetAnimateAngle(FAnimationAngle);
    Render();
}

// Unlike ToggleAnimation this also shuts the doors, and the engine has to be told the angle 0
// explicitly. No repaint is requested; that is left to the caller.
void TfrmView3DShower::StopAllMotion() {
    FAnimating = false;
    tmrAnimate->stop();
    FAnimationAngle = 0;
    FAnimatingReverse = false;
    F3DEngine->SetAnimateAngle(0);
    FRotating = false;
    tmrRotate->stop();
    UpdateButtons();
}

void TfrmView3DShower::ResetView() {
    StopAllMotion();
    // The fit follows the camera reset, so it starts from the default position and not from where
    // the user had turned or zoomed to.
    F3DEngine->ResetCameraPosition();
    FitToViewer();
    Render();
}

void TfrmView3DShower::FitToViewer() {
    F3DEngine->FitToWindow(GLSceneViewer->width(), GLSceneViewer->height());
}

void TfrmView3DShower::Render() {
    GLSceneViewer->update();
}

// Must be called after a change of the design, FAnimating, FRotating or FFullScreenMode, as the
// buttons do not follow these by themselves. HasDoor is asked only of a valid design.
void TfrmView3DShower::UpdateButtons() {
    const bool valid = FShower != nullptr && FShower->IsValid();
    for (QToolButton* button : {btnUp, btnDown, btnLeft, btnRight, btnReset, btnZoomIn, btnZoomOut})
        button->setEnabled(valid);
    const bool doors = valid && FShower->HasDoor();
    btnAnimateStart->setVisible(doors);
    btnAnimateStop->setVisible(doors);
    btnAnimateStart->setEnabled(!FAnimating);
    btnAnimateStop->setEnabled(FAnimating);
    btnRotateStart->setEnabled(valid && !FRotating);
    btnRotateStop->setEnabled(valid && FRotating);
    btnMaximise3D->setEnabled(valid && !FFullScreenMode && MainWindow() != nullptr);
    btnMinimise3D->setEnabled(valid && FFullScreenMode);
}

void TfrmView3DShower::EnterFullScreen() {
    if (FFullScreenMode)
        return;
    IMainWindow* mainWindow = MainWindow();
    QWidget* target = mainWindow != nullptr ? mainWindow->FullScreenParent() : nullptr;
    if (target == nullptr)
        return;
    // The origin is noted before setParent changes it. The layout item is kept only if it really
    // holds this view, and it gives the view up so that the host's layout stops managing it;
    // otherwise ExitFullScreen falls back to the plain parent.
    FHostItem = ParentLayoutItem();
    FHostParent = parentWidget();
    if (FHostItem != nullptr && FHostItem->Control() == this)
        FHostItem->SetControl(nullptr);
    else
        FHostItem = nullptr;
    setParent(target, Qt::Widget);
    setGeometry(target->rect());
    FFullScreenParent = target;
    target->installEventFilter(this);
    FFullScreenMode = true;
    raise();
    // setParent hides a widget, so it must be shown again; the focus lets Escape and Enter reach
    // keyPressEvent.
    show();
    setFocus(Qt::OtherFocusReason);
    UpdateButtons();
}

// The filter and the flag go first, so that a resize of the full-screen parent no longer sets the
// geometry while the view returns to its host.
void TfrmView3DShower::ExitFullScreen() {
    if (!FFullScreenMode)
        return;
    if (FFullScreenParent != nullptr)
        FFullScreenParent->removeEventFilter(this);
    FFullScreenParent = nullptr;
    FFullScreenMode = false;
    if (FHostItem != nullptr) {
        MoveIntoLayoutItem(FHostItem);
    } else {
        setParent(FHostParent, Qt::Widget);
        show();
    }
    FHostItem = nullptr;
    FHostParent = nullptr;
    UpdateButtons();
}

// In full screen a request to close only leads back to the host and is refused; outside it the
// base class decides.
bool TfrmView3DShower::CloseQuery() {
    if (FFullScreenMode) {
        ExitFullScreen();
        return false;
    }
    return TfrmCustom::CloseQuery();
}

void TfrmView3DShower::FormShow(QObject* ASender) {
    TfrmCustom::FormShow(ASender);
    // The parent chain may have changed since the constructor ran, and the full-screen button
    // depends on it.
    UpdateButtons();
    Render();
}

void TfrmView3DShower::keyPressEvent(QKeyEvent* AEvent) {
    const int key = AEvent->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (FFullScreenMode) {
            AEvent->accept();
            RunGuarded([this] { ExitFullScreen(); });
            return;
        }
        // Hosted, the keys are the host's (its Cancel and OK), never a close of the view.
        if (parentWidget() != nullptr) {
            AEvent->ignore();
            return;
        }
    }
    TfrmCustom::keyPressEvent(AEvent);
}

// Watches two objects: the full-screen parent, whose size the view copies because no layout does
// it there, and the viewer widget, whose mouse, wheel and resize events drive the camera. Of these
// just the wheel is swallowed; the others go on to the base class.
bool TfrmView3DShower::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == FFullScreenParent.data() && AEvent->type() == QEvent::Resize && FFullScreenMode) {
        setGeometry(FFullScreenParent->rect());
        return false;
    }
    if (AWatched != GLSceneViewer)
        return TfrmCustom::eventFilter(AWatched, AEvent);
    bool handled = false;
    RunGuarded([&] {
        switch (AEvent->type()) {
        case QEvent::MouseButtonPress: {
            const QPoint position = static_cast<QMouseEvent*>(AEvent)->position().toPoint();
            FMouseX = position.x();
            FMouseY = position.y();
            FMouseKnown = true;
            break;
        }
        case QEvent::MouseMove: {
            const auto* event = static_cast<QMouseEvent*>(AEvent);
            const QPoint position = event->position().toPoint();
            if (FMouseKnown && (event->buttons() & Qt::LeftButton) != 0) {
                // The vertical difference is turned round because screen y grows downwards: a drag
                // from 100, 100 to 110, 95 calls Rotate with 10 and 5, the same sign as cRotateUp.
                F3DEngine->Rotate(position.x() - FMouseX, FMouseY - position.y());
                Render();
            }
            FMouseX = position.x();
            FMouseY = position.y();
            FMouseKnown = true;
            break;
        }
        case QEvent::Wheel: {
            // One zoom step per event, whatever the size of the delta. A purely sideways wheel
            // gives 0 and does not zoom, yet it is swallowed too, so the host does not scroll.
            const int delta = static_cast<QWheelEvent*>(AEvent)->angleDelta().y();
            if (delta > 0)
                ApplyStep(cZoomIn);
            else if (delta < 0)
                ApplyStep(cZoomOut);
            AEvent->accept();
            handled = true;
            break;
        }
        case QEvent::Resize:
            FitToViewer();
            Render();
            break;
        default:
            break;
        }
    });
    return handled || TfrmCustom::eventFilter(AWatched, AEvent);
}

} // namespace vardell
