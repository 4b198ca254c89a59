#pragma once
// A shell that records what the program handed to the desktop instead of opening it, installed
// for a test's lifetime.

#include "platform_qt/ShellIntf.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TRecordingShell : public IShell {
public:
    std::vector<std::string> OpenedURLs;
    std::vector<std::string> OpenedFiles;

    void OpenURL(const std::string& AURL) override { OpenedURLs.push_back(AURL); }
    void OpenFile(const std::string& APath) override { OpenedFiles.push_back(APath); }
};

// Installs a recording shell for the scope and removes it afterwards.
class TInstalledShell {
public:
    TInstalledShell()
        : Recorded(std::make_shared<TRecordingShell>()) {
        SetShell(Recorded);
    }
    ~TInstalledShell() { SetShell(nullptr); }
    TInstalledShell(const TInstalledShell&) = delete;
    TInstalledShell& operator=(const TInstalledShell&) = delete;

    std::shared_ptr<TRecordingShell> Recorded;
};

} // namespace vardell
