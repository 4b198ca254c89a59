#include "forms/framework/AppNotifier.h"

#include "platform_qt/ErrorGuard.h"

namespace vardell {

TAppNotifier& TAppNotifier::Instance() {
    static TAppNotifier* notifier = new TAppNotifier(); // lives as long as the program
    return *notifier;
}

void TAppNotifier::Post(int AMessage, int64_t AWParam) {
    // Receivers connect through ConnectGuarded; the guard here only keeps a stray exception of
    // an unguarded receiver out of the event loop.
    QueueGuarded(this, [this, AMessage, AWParam] { emit Changed(AMessage, static_cast<qint64>(AWParam)); });
}

} // namespace vardell
