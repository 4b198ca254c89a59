#pragma once
// The design seen from above: every panel along the walls with the plan's dimensions, drawn by
// a plan view object of the window's own into a picture as large as the window's image, and,
// for a sliding design, a label that names the line the offsets are measured from. The design
// editor hosts it beside the 2D panel view and the 3D view.
//
// The plan view object observes the design and rebuilds itself after every completed change;
// the window observes the plan view and draws the picture again once it has rebuilt, and on
// every resize of the image. An invalid design, or a drawing that fails, leaves the picture
// white; a drawing error is shown once, after the drawing, and again only after the design
// changed.

#include "business/Observer.h"
#include "forms/framework/ufrmCustom.h"
#include "views/Layers.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace vardell {

class TLabel;
class TPlanView;
class TShower;

// A widget that shows a picture at its top left, on white, and tells when it was resized.
class TPictureImage : public QWidget {
    Q_OBJECT
public:
    explicit TPictureImage(QWidget* AParent = nullptr);

    const QImage& Picture() const noexcept { return FPicture; }
    void SetPicture(QImage APicture);

    // Run after every resize.
    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    QImage FPicture;
};

class TPlanViewForm : public TfrmCustom, public IqvObserver {
    Q_OBJECT
public:
    explicit TPlanViewForm(QWidget* AOwner = nullptr);
    ~TPlanViewForm() override;

    static std::string StaticClassName() { return "TPlanViewForm"; }
    std::string ClassName() const override { return StaticClassName(); }

    // Shows AShower (not owned; it must outlive the window or be replaced first): the label is
    // shown only for a sliding design, and a new plan view is made on the design, built and told.
    void SetShower(TShower* AShower);
    TShower* Shower() const noexcept { return FShower; }
    TPlanView* PlanView() const noexcept { return FPlanView.get(); }
    // The layer visibility the plan is drawn with (from the plan view's standard set).
    TLayerList& Layers() const noexcept { return *FLayers; }

    // The observer entry, called by the plan view once it has rebuilt itself: the label's text
    // from the design, then the picture drawn again.
    void Update(TkwInterfacedObject* ASubject) override;
    // Draws the picture at the image's size (white unless a valid design is drawn).
    void Redraw();

    // --- components ---
    TLayoutGroup* grpPaintBox;
    TPictureImage* Image2D;
    TLabel* lblCentrelineOffset;

private:
    void FreePlanView();
    void ShowDrawingError(const std::string& AMessage);

    std::unique_ptr<TPlanView> FPlanView;
    TShower* FShower = nullptr;
    std::unique_ptr<TLayerList> FLayers;
    // A drawing error was shown since the design last changed.
    bool FDrawingErrorShown = false;
};

} // namespace vardell
