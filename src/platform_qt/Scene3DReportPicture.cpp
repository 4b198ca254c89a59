// The report picture lives apart from the snapshots so that only what draws designs needs the
// engine.
#include "geometry/unit3DEngine.h"
#include "platform_qt/Scene3DSnapshot.h"

namespace vardell {

namespace {

constexpr double cReportPictureDpi = 96;

} // namespace

QImage T3DSnapshotRenderer::ReportPicture(T3DEngine& AEngine, TShower* ADesign, const QSize& ASize) {
    Check3DPictureSize(ASize);
    AEngine.UpdateShower(ADesign);
    AEngine.FitToWindow(ASize.width(), ASize.height());
    return Snapshot(AEngine.Scene(), AEngine.Camera(), ASize, cReportPictureDpi);
}

} // namespace vardell
