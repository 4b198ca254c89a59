#pragma once
// The wire frame of a design as a picture for the reports: recorded into a QPicture of
// ASize x ASize through the wire-frame pixel canvas, then replayed onto the report's painter at
// (0, 0), so the screen, a printer and a PDF get the same picture.

#include <QPicture>

class QPainter;

namespace vardell {

class TShower;

// The recorded picture, white ground included. A plotter error (std::runtime_error, e.g.
// EGraphicsError "Window/Viewport Error") passes through and leaves no picture.
QPicture RecordWireFrame(int ASize, TShower& AShower);

// Records the picture and draws it at (0, 0) of ATarget; on an error nothing is drawn and the
// error passes through.
void DrawWireFrame(QPainter& ATarget, int ASize, TShower& AShower);

// Has the plotter's window and viewport errors shown as an error box through the installed
// dialogs (a no-op when none are installed) before they are raised.
void InstallWireFrameErrorBox();

} // namespace vardell
