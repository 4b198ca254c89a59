#pragma once
// The shell on the Qt desktop services: the browser and the desktop's default programs.

#include "platform_qt/ShellIntf.h"

namespace vardell {

class TQtShell : public IShell {
public:
    void OpenURL(const std::string& AURL) override;
    void OpenFile(const std::string& APath) override;
};

} // namespace vardell
