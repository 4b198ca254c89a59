#pragma once
// The main-thread queue of the background loaders on the Qt event loop.

namespace vardell {

// Makes PostToMainThread queue each task on the application object's event loop, where it runs
// in order with the other queued events. No exception leaves a task into the event loop: one
// that a task raises is logged, shown in the application's error box and the loop goes on. Needs the QApplication (a task posted
// without one is logged and dropped); SetMainThreadPoster(nullptr) brings the built-in queue back.
void InstallQtMainThreadPoster();

} // namespace vardell
