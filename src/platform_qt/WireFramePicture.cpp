/*
 * Records a design's wire frame into a QPicture and replays it on a report's painter, so an error
 * while plotting comes before the target is touched.
 */
#include "platform_qt/WireFramePicture.h"

#include "core/Raise.h"
#include "geometry/unitWF.h"
#include "geometry/unitWFPantograph.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/WFPixelCanvasQt.h"

#include <QPainter>
#include <QRect>

#include <string>

namespace vardell {

QPicture RecordWireFrame(int ASize, TShower& AShower) {
    if (ASize <= 0) {
        RaiseDeveloperError("A wire frame of " + std::to_string(ASize) + " pixels cannot be drawn");
    }
    QPicture picture;
    // Fixes the bounds at the full square, whatever part of it the drawing touches.
    picture.setBoundingRect(QRect(0, 0, ASize, ASize));
    {
        // The block ends the painter, and with it the recording, before the picture is returned;
        // the canvas, declared later, goes first.
        QPainter painter(&picture);
        TWFPixelCanvasQt canvas(painter);
        DrawWireFrame(canvas, ASize, AShower);
    }
    return picture;
}

void DrawWireFrame(QPainter& ATarget, int ASize, TShower& AShower) {
    const QPicture picture = RecordWireFrame(ASize, AShower);
    ATarget.drawPicture(0, 0, picture);
}

void InstallWireFrameErrorBox() {
    TPantoGraph::SetErrorCallback([](const std::string& AText) {
        // Looked up at each error, so dialogs installed later are used too.
        if (const std::shared_ptr<IDialogs> dialogs = Dialogs()) {
            dialogs->MessageDlg(AText, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        }
    });
}

} // namespace vardell
