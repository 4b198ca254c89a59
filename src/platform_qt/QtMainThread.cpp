#include "platform_qt/QtMainThread.h"

#include "core/Logging.h"
#include "data_access/Primitives.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace vardell {

namespace {

void RunGuarded(const std::function<void()>& ATask) {
    try {
        ATask();
    } catch (const std::exception& e) {
        Log().Error(std::string("A task queued for the main thread failed: ") + e.what());
    } catch (...) {
        Log().Error("A task queued for the main thread failed with an unknown exception.");
    }
}

void PostToEventLoop(std::function<void()> ATask) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        Log().Warning("A task queued for the main thread was dropped: there is no application object.");
        return;
    }
    const bool queued = QMetaObject::invokeMethod(
        application, [task = std::move(ATask)] { RunGuarded(task); }, Qt::QueuedConnection);
    if (!queued)
        Log().Warning("A task queued for the main thread could not be posted to the event loop.");
}

} // namespace

void InstallQtMainThreadPoster() {
    SetMainThreadPoster(PostToEventLoop);
}

} // namespace vardell
