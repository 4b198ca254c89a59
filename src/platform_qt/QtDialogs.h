#pragma once
// The dialogs on Qt widgets: QMessageBox, a QDialog host for modal showing, QFileDialog and
// QInputDialog.

#include "platform_qt/DialogsIntf.h"

namespace vardell {

class TQtDialogs : public IDialogs {
public:
    TMsgDlgBtn MessageDlg(const std::string& AText, TMsgDlgType AType, const TMsgDlgButtons& AButtons) override;
    void Beep() override;
    int ShowModalOver(QWidget* AForm, QWidget* AOwner) override;
    std::optional<std::string> OpenFileName(const std::string& ATitle, const std::string& AFilter,
                                            const std::string& AInitialDir = {}) override;
    std::optional<std::string> SaveFileName(const std::string& ATitle, const std::string& AFilter) override;
    std::optional<std::string> FolderName(const std::string& ATitle) override;
    std::optional<std::string> InputQuery(const std::string& ATitle, const std::string& APrompt,
                                          const std::string& AValue) override;
};

// The message box TQtDialogs shows for AText: "\r\n" and "\r" become line breaks.
std::string MessageBoxText(const std::string& AText);

} // namespace vardell
