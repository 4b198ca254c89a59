#pragma once
// The application's error handling: no exception crosses the Qt event loop. Every slot, queued
// call and timer of the program runs in RunGuarded, which shows an exception in one error box
// through the installed dialogs (and logs it), and lets the loop go on.

#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace vardell {

// The text the error box shows for AError: the formatted message of the program's own exceptions,
// what() of any other std::exception, and a fixed text for anything else.
std::string ErrorMessageOf(const std::exception_ptr& AError);

// Logs AError and shows it in one error box when dialogs are installed. A failure of the box
// itself is logged and swallowed.
void HandleException(const std::exception_ptr& AError) noexcept;

// Runs ATask; any exception it raises goes to HandleException.
template <typename F>
void RunGuarded(F&& ATask) noexcept {
    try {
        std::forward<F>(ATask)();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

// ASlot wrapped so that it runs guarded, taking the same arguments.
template <typename R, typename... Args>
auto GuardedSlot(std::function<R(Args...)> ASlot) {
    return [slot = std::move(ASlot)](Args... AArgs) { RunGuarded([&] { slot(std::forward<Args>(AArgs)...); }); };
}

// Connects ASignal of ASender to ASlot (a callable with the leading arguments of the signal, or
// none), run guarded in AContext's thread.
template <typename Sender, typename Signal, typename Slot>
QMetaObject::Connection ConnectGuarded(const Sender* ASender, Signal ASignal, const QObject* AContext, Slot ASlot) {
    return QObject::connect(ASender, ASignal, AContext, GuardedSlot(std::function(std::move(ASlot))));
}

// Queues ATask on AContext's event loop, run guarded. False when it could not be queued.
bool QueueGuarded(QObject* AContext, std::function<void()> ATask);

// Runs ATask once, guarded, after AMilliseconds on AContext's event loop.
void SingleShotGuarded(int AMilliseconds, const QObject* AContext, std::function<void()> ATask);

// Connects ATimer's timeout to ATask, run guarded.
QMetaObject::Connection ConnectTimerGuarded(QTimer* ATimer, std::function<void()> ATask);

} // namespace vardell
