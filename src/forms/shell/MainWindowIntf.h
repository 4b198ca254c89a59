#pragma once
// What the forms below the shell ask of the main window without knowing its class: the page
// area, over which a view may lay itself to fill the window (the 3D view in full screen). The
// main window implements it; a form finds the main window it lives in among its parent widgets
// (a form outside any main window finds none).

class QWidget;

namespace vardell {

class IMainWindow {
public:
    virtual ~IMainWindow() = default;
    // The main window's page area; a form laid over it fills the window below its tool bars.
    virtual QWidget* FullScreenParent() const = 0;
};

} // namespace vardell
