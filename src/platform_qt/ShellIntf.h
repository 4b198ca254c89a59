#pragma once
// The one way the program hands something to the desktop: a web address to the user's browser,
// a local file to the program the desktop starts for it. Installed once at start-up; tests install
// one that records what it was given.

#include <memory>
#include <string>

namespace vardell {

class IShell {
public:
    virtual ~IShell() = default;
    // Opens AURL in the user's browser; AURL has been checked (OpenWebAddress).
    virtual void OpenURL(const std::string& AURL) = 0;
    // Starts or opens the local file APath with the desktop's default action.
    virtual void OpenFile(const std::string& APath) = 0;
};

// The program's shell: SetShell(nullptr) removes it.
void SetShell(std::shared_ptr<IShell> AShell);
// The installed shell, or nullptr when none is installed.
std::shared_ptr<IShell> Shell();

// Checks AURL (CheckWebAddress: only https, or http to this computer) and opens it through the
// installed shell. Raises EkwException for an address that may not be opened, and
// EkwDeveloperException when no shell is installed.
void OpenWebAddress(const std::string& AURL);
// Opens the local file APath through the installed shell; EkwDeveloperException without one.
void OpenLocalFile(const std::string& APath);

} // namespace vardell
