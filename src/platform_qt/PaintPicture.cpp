#include "platform_qt/PaintPicture.h"

#include "core/Logging.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/GDICanvas.h"
#include "views/ShowerView.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QRect>

#include <functional>
#include <memory>

namespace vardell {

namespace {

constexpr int cMaxPasses = 8;

bool SameExtents(const TkwWorldExtents& AFirst, const TkwWorldExtents& ASecond) {
    return AFirst.Left == ASecond.Left && AFirst.Right == ASecond.Right && AFirst.Bottom == ASecond.Bottom &&
           AFirst.Top == ASecond.Top;
}

void FillWithBrush(QPainter& APainter, const QRect& ARect, const TBrush& ABrush) {
    if (ABrush.Style == TBrushStyle::bsSolid) {
        APainter.fillRect(ARect, QColor::fromRgb(ColorToRgb(ABrush.Color)));
    }
}

TPaintPictureResult Paint(QPainter& APainter, const QRect& ADeviceRect, TAbstractViewBase& ARoot,
                          TPictureCanvas ACanvas, const std::function<void(TLayerList&)>& ASetLayers) {
    TPaintPictureResult result;
    if (ADeviceRect.isEmpty()) {
        return result;
    }
    APainter.save();
    std::unique_ptr<TGDICanvas> canvas;
    size_t passNotes = 0;
    try {
        if (ACanvas == TPictureCanvas::pcPrint) {
            canvas = std::make_unique<TGDIPrintCanvas>(APainter);
        } else {
            canvas = std::make_unique<TGDICanvas>(APainter);
        }
        ASetLayers(canvas->Layers());
        // The canvas maps into a rectangle from (0, 0).
        APainter.translate(ADeviceRect.topLeft());
        const QRect target(QPoint(0, 0), ADeviceRect.size());
        APainter.setClipRect(target, Qt::IntersectClip);
        const TRect clipRect{0, 0, target.width(), target.height()};
        // Every picture is measured from the same start, whatever was drawn before it. The
        // texts' sizes are known in world units only once a drawing has mapped the picture, and
        // they take part in its extents: the picture is drawn again with the metrics its last
        // drawing measured until that no longer changes its extents (a picture too small for
        // its texts never gets there and stops after the last pass).
        ResetTextMetrics();
        TkwWorldExtents extents = ARoot.GetMaxExtents(*canvas);
        for (int pass = 1;; ++pass) {
            passNotes = canvas->SkippedNotes().size();
            FillWithBrush(APainter, target, canvas->Brush());
            canvas->SetWorldExtents(extents, clipRect);
            ARoot.Draw2D(*canvas);
            if (pass == cMaxPasses) {
                break;
            }
            const TkwWorldExtents next = ARoot.GetMaxExtents(*canvas);
            if (SameExtents(next, extents)) {
                break;
            }
            extents = next;
        }
        // Only after a drawing that went through: a drawing that raised has its own error.
        canvas->CheckBalanced();
    } catch (...) {
        result.Error = ErrorMessageOf(std::current_exception());
        Log().Error("The picture could not be drawn: " + result.Error);
    }
    if (canvas) {
        const std::vector<std::string>& notes = canvas->SkippedNotes();
        result.SkippedNotes.assign(notes.begin() + static_cast<std::ptrdiff_t>(passNotes), notes.end());
    }
    APainter.restore();
    return result;
}

} // namespace

TPaintPictureResult PaintPicture(QPainter& APainter, const QRect& ADeviceRect, TAbstractViewBase& ARoot,
                                 TPictureCanvas ACanvas, TStandardLayer ALayers) {
    return Paint(APainter, ADeviceRect, ARoot, ACanvas,
                 [ALayers](TLayerList& ALayerList) { ALayerList.InitialiseFromStandard(ALayers); });
}

TPaintPictureResult PaintPicture(QPainter& APainter, const QRect& ADeviceRect, TAbstractViewBase& ARoot,
                                 TPictureCanvas ACanvas, const TLayerList& ALayers) {
    return Paint(APainter, ADeviceRect, ARoot, ACanvas,
                 [&ALayers](TLayerList& ALayerList) { ALayerList.UpdateVisible(ALayers); });
}

} // namespace vardell
