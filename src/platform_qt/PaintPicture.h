#pragma once
// Drawing a picture's root view into a rectangle of a painter, for the windows and the report
// pictures. The extents a picture is mapped by hold its texts, whose sizes in world units are
// only known from a drawing on this canvas at that mapping. So the picture is measured from the
// metrics a program starts with (never those of an earlier drawing), then mapped and drawn again
// with the metrics its last drawing measured until its extents stay, a bounded number of times.
// The same design, layers and rectangle thus always give the same picture.
//
// Nothing raised while drawing leaves the helper: the error is logged and answered, so that the
// caller shows it through the dialogs once the paint is over, never inside it.

#include "views/Layers.h"

#include <string>
#include <vector>

class QPainter;
class QRect;

namespace vardell {

class TAbstractViewBase;

enum class TPictureCanvas { pcScreen, pcPrint };

struct TPaintPictureResult {
    // The message of the error that ended the drawing; empty when the picture was drawn.
    std::string Error;
    // What the views left out of the picture (of the last pass), also when it failed.
    std::vector<std::string> SkippedNotes;

    bool Failed() const { return !Error.empty(); }
};

// Draws ARoot into ADeviceRect of APainter on a screen or print canvas whose layers come from the
// preset ALayers, or follow the visibility of the list ALayers. The painter's state is as before
// afterwards. An empty rectangle draws nothing.
TPaintPictureResult PaintPicture(QPainter& APainter, const QRect& ADeviceRect, TAbstractViewBase& ARoot,
                                 TPictureCanvas ACanvas, TStandardLayer ALayers);
TPaintPictureResult PaintPicture(QPainter& APainter, const QRect& ADeviceRect, TAbstractViewBase& ARoot,
                                 TPictureCanvas ACanvas, const TLayerList& ALayers);

} // namespace vardell
