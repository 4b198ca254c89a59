/*
 * Hands web addresses and files to QDesktopServices; a refusal is logged and the caller is not
 * told.
 */
#include "platform_qt/QtShell.h"

#include "core/Logging.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace vardell {

void TQtShell::OpenURL(const std::string& AURL) {
    // StrictMode makes a malformed address invalid instead of repairing it.
    if (!QDesktopServices::openUrl(QUrl(QString::fromStdString(AURL), QUrl::StrictMode)))
        Log().Warning("The desktop could not open a web address");
}

void TQtShell::OpenFile(const std::string& APath) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(APath))))
        Log().Warning("The desktop could not open " + APath);
}

} // namespace vardell
