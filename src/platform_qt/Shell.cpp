/*
 * Keeps one shell for the whole program and passes web addresses and local files to it, looking it
 * up anew on each call so that a replacement takes effect at once.
 */
#include "platform_qt/ShellIntf.h"

#include "core/Raise.h"
#include "core/WebAddress.h"

#include <utility>

namespace vardell {

namespace {

std::shared_ptr<IShell>& InstalledShell() {
    static std::shared_ptr<IShell> shell;
    return shell;
}

IShell& RequiredShell() {
    const std::shared_ptr<IShell>& shell = InstalledShell();
    if (!shell)
        RaiseDeveloperError("No shell is installed.");
    return *shell;
}

} // namespace

void SetShell(std::shared_ptr<IShell> AShell) {
    InstalledShell() = std::move(AShell);
}

std::shared_ptr<IShell> Shell() {
    return InstalledShell();
}

void OpenWebAddress(const std::string& AURL) {
    // Comes first, so a refused address raises the same error with or without a shell and never
    // reaches one.
    CheckWebAddress(AURL);
    RequiredShell().OpenURL(AURL);
}

void OpenLocalFile(const std::string& APath) {
    RequiredShell().OpenFile(APath);
}

} // namespace vardell
