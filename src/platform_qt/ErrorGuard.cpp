#include "platform_qt/ErrorGuard.h"

#include "core/Exceptions.h"
#include "core/Logging.h"
#include "platform_qt/DialogsIntf.h"

namespace vardell {

namespace {

const char* const UnknownErrorText = "An unknown error occurred.";

} // namespace

std::string ErrorMessageOf(const std::exception_ptr& AError) {
    try {
        std::rethrow_exception(AError);
    } catch (const EkwException& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return UnknownErrorText;
    }
}

void HandleException(const std::exception_ptr& AError) noexcept {
    try {
        const std::string message = ErrorMessageOf(AError);
        Log().Error(message);
        if (std::shared_ptr<IDialogs> dialogs = Dialogs())
            dialogs->MessageDlg(message, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    } catch (const std::exception& e) {
        try {
            Log().Error(std::string("The error message could not be shown: ") + e.what());
        } catch (...) {
        }
    } catch (...) {
        try {
            Log().Error("The error message could not be shown.");
        } catch (...) {
        }
    }
}

bool QueueGuarded(QObject* AContext, std::function<void()> ATask) {
    return QMetaObject::invokeMethod(
        AContext, [task = std::move(ATask)] { RunGuarded(task); }, Qt::QueuedConnection);
}

void SingleShotGuarded(int AMilliseconds, const QObject* AContext, std::function<void()> ATask) {
    QTimer::singleShot(AMilliseconds, AContext, [task = std::move(ATask)] { RunGuarded(task); });
}

QMetaObject::Connection ConnectTimerGuarded(QTimer* ATimer, std::function<void()> ATask) {
    return QObject::connect(ATimer, &QTimer::timeout, ATimer, [task = std::move(ATask)] { RunGuarded(task); });
}

} // namespace vardell
