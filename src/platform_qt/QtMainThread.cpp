/*
 * Hands tasks to Qt's event loop: the poster queues each task on the application object, and
 * RunTask later calls it inside a catch-all, since Qt does not support exceptions passing through
 * its event loop.
 */
#include "platform_qt/QtMainThread.h"

#include "core/Logging.h"
#include "data_access/Primitives.h"
#include "platform_qt/ErrorGuard.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace vardell {

namespace {

void RunTask(const std::function<void()>& ATask) {
    try {
        ATask();
    } catch (const std::exception& e) {
        Log().Error(std::string("A task queued for the main thread failed: ") + e.what());
        HandleException(std::current_exception());
    } catch (...) {
        Log().Error("A task queued for the main thread failed with an unknown exception.");
        HandleException(std::current_exception());
    }
}

void PostToEventLoop(std::function<void()> ATask) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        Log().Warning("A task queued for the main thread was dropped: there is no application object.");
        return;
    }
    // The queued connection defers the task even when posted from the main thread, so it does not
    // run inside the caller. With the application as context, it runs in that object's thread.
    const bool queued = QMetaObject::invokeMethod(
        application, [task = std::move(ATask)] { RunTask(task); }, Qt::QueuedConnection);
    if (!queued)
        Log().Warning("A task queued for the main thread could not be posted to the event loop.");
}

} // namespace

void InstallQtMainThreadPoster() {
    SetMainThreadPoster(PostToEventLoop);
}

} // namespace vardell
