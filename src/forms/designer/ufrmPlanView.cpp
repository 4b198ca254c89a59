/*
 * Renders the plan of a shower into an off-screen image, which a small widget then copies to the
 * screen. A change in the shower reaches the form through the TPlanView between them and ends in
 * Update, which sets the label and calls Redraw; a resize goes to Redraw directly. SetShower
 * replaces the plan view together with the shower. The shower is held by a plain pointer and must
 * be alive whenever the plan view is detached from it.
 */
#include "forms/designer/ufrmPlanView.h"

#include "business/Shower.h"
#include "forms/framework/Editors.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/PaintPicture.h"
#include "views/PlanViews.h"

#include <QPainter>
#include <QPointer>

#include <utility>

namespace vardell {

TPictureImage::TPictureImage(QWidget* AParent)
    : QWidget(AParent) {
    // Tells Qt not to clear the background before painting, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictureImage::SetPicture(QImage APicture) {
    FPicture = std::move(APicture);
    update();
}

void TPictureImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture can be missing, or smaller than the widget until the next Redraw; the uncovered
    // part would otherwise keep stale pixels.
    painter.fillRect(rect(), Qt::white);
    if (!FPicture.isNull())
        painter.drawImage(QPoint(0, 0), FPicture);
}

void TPictureImage::resizeEvent(QResizeEvent* AEvent) {
    QWidget::resizeEvent(AEvent);
    // An exception must not escape into Qt's event dispatch, so the callback runs under the guard.
    if (OnResize)
        RunGuarded([this] { OnResize(); });
}

TPlanViewForm::TPlanViewForm(QWidget* AOwner)
    : TfrmCustom(AOwner)
    , FLayers(std::make_unique<TLayerList>()) {
    setObjectName(QStringLiteral("PlanViewForm"));
    setWindowTitle(QStringLiteral("Plan View"));
    FLayers->InitialiseFromStandard(TStandardLayer::slPlanView);

    grpPaintBox = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpPaintBox"));
    grpPaintBox->SetShowCaption(false);
    grpPaintBox->SetShowBorder(false);
    grpPaintBox->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grpPaintBox->SetAlignVert(TLayoutAlignVert::avClient);
    Image2D = new TPictureImage();
    Image2D->setObjectName(QStringLiteral("Image2D"));
    Image2D->setMinimumSize(100, 100);
    TLayoutItem* image = grpPaintBox->CreateItem(QStringLiteral("lciImage2D"), QString(), Image2D);
    image->SetCaptionVisible(false);
    image->SetAlignHorz(TLayoutAlignHorz::ahClient);
    image->SetAlignVert(TLayoutAlignVert::avClient);
    lblCentrelineOffset = new TLabel();
    lblCentrelineOffset->setObjectName(QStringLiteral("lblCentrelineOffset"));
    lblCentrelineOffset->setTextFormat(Qt::PlainText);
    // A narrow view keeps the whole text on more lines.
    lblCentrelineOffset->setWordWrap(true);
    TLayoutItem* label =
        grpPaintBox->CreateItem(QStringLiteral("lciCentrelineOffset"), QString(), lblCentrelineOffset);
    label->SetCaptionVisible(false);
    label->SetAlignHorz(TLayoutAlignHorz::ahClient);
    // Redraw copes with having no shower, so a resize before the first SetShower just gives a
    // white picture.
    Image2D->OnResize = [this] { Redraw(); };
    resize(400, 360);
}

TPlanViewForm::~TPlanViewForm() {
    // The image widget is a child and outlives this destructor's body, while the callback uses
    // members of the form. It is cleared first so that a late resize cannot reach them.
    Image2D->OnResize = nullptr;
    FreePlanView();
}

void TPlanViewForm::FreePlanView() {
    if (!FPlanView)
        return;
    // The shower keeps plain pointers to its observers, so the plan view has to leave both lists
    // before it is destroyed.
    if (FShower != nullptr) {
        FShower->Detach(FPlanView.get());
        FShower->DetachSelectedPanelChanged(FPlanView.get());
    }
    FPlanView->Detach(this);
    FPlanView.reset();
}

void TPlanViewForm::SetShower(TShower* AShower) {
    // The plan view leaves the design it observes before the design is replaced.
    FreePlanView();
    FShower = AShower;
    lblCentrelineOffset->setVisible(FShower != nullptr && FShower->IsSlider());
    FDrawingErrorShown = false;
    if (FShower == nullptr) {
        Redraw();
        return;
    }
    FPlanView = std::make_unique<TPlanView>();
    // The form attaches only after the first build, so it is not called halfway. Notify then sends
    // the first picture through the same Update as later changes.
    FShower->Attach(FPlanView.get());
    FPlanView->Update(FShower);
    FPlanView->Attach(this);
    FPlanView->Notify();
}

void TPlanViewForm::Update(TkwInterfacedObject*) {
    lblCentrelineOffset->setText(
        QString::fromStdString(FShower != nullptr ? FShower->GetCentrelineOffsetString() : std::string()));
    // Reset here but not in Redraw: a drawing that fails on each step of a resize is reported
    // once, and a changed design may report again.
    FDrawingErrorShown = false;
    Redraw();
}

void TPlanViewForm::Redraw() {
    const QSize size = Image2D->size();
    // An image with no width or height cannot be painted on, so a size of 0 by 40 becomes 1 by 40.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (FShower != nullptr && FShower->IsValid() && FPlanView) {
        QPainter painter(&picture);
        const TPaintPictureResult result =
            PaintPicture(painter, QRect(QPoint(0, 0), size), *FPlanView, TPictureCanvas::pcScreen, *FLayers);
        // The painter has to let go of the picture before it is filled again or moved away.
        painter.end();
        if (result.Failed()) {
            // Wipes whatever was drawn before the failure.
            picture.fill(Qt::white);
            ShowDrawingError(result.Error);
        }
    }
    Image2D->SetPicture(std::move(picture));
}

void TPlanViewForm::ShowDrawingError(const std::string& AMessage) {
    if (FDrawingErrorShown)
        return;
    // Set before the message is queued, so further failures while it waits do not queue a second
    // one.
    FDrawingErrorShown = true;
    // Shown once the drawing is over, never inside a resize or a paint.
    QueueGuarded(this, [AMessage] {
        RequiredDialogs()->MessageDlg(AMessage, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    });
}

} // namespace vardell
