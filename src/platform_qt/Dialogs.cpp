#include "platform_qt/DialogsIntf.h"

#include "core/Raise.h"

#include <mutex>
#include <utility>

namespace vardell {

namespace {

std::mutex& DialogsLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<IDialogs>& InstalledDialogs() {
    static std::shared_ptr<IDialogs> dialogs;
    return dialogs;
}

} // namespace

void SetDialogs(std::shared_ptr<IDialogs> ADialogs) {
    std::lock_guard lock(DialogsLock());
    InstalledDialogs() = std::move(ADialogs);
}

std::shared_ptr<IDialogs> Dialogs() {
    std::lock_guard lock(DialogsLock());
    return InstalledDialogs();
}

std::shared_ptr<IDialogs> RequiredDialogs() {
    std::shared_ptr<IDialogs> dialogs = Dialogs();
    if (!dialogs)
        RaiseDeveloperError("No dialogs are installed.");
    return dialogs;
}

} // namespace vardell
