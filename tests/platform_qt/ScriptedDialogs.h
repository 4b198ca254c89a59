#pragma once
// Dialogs that tests answer: each question takes the next scripted answer (a test that runs out
// of answers fails) and is recorded, so a test sees what the program asked without a modal loop.

#include "platform_qt/DialogsIntf.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace vardell {

struct TAskedMessage {
    std::string Text;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
};

class TScriptedDialogs : public IDialogs {
public:
    std::deque<TMsgDlgBtn> MessageAnswers;
    std::deque<int> ModalResults;
    std::deque<std::optional<std::string>> FileAnswers;

    std::vector<TAskedMessage> Messages;
    std::vector<QWidget*> ModalForms;
    std::vector<std::string> FileTitles;
    int Beeps = 0;

    TMsgDlgBtn MessageDlg(const std::string& AText, TMsgDlgType AType, const TMsgDlgButtons& AButtons) override {
        Messages.push_back({AText, AType, AButtons});
        if (MessageAnswers.empty()) {
            ADD_FAILURE() << "No scripted answer for the message \"" << AText << "\"";
            return AButtons.empty() ? TMsgDlgBtn::mbOK : AButtons.front();
        }
        const TMsgDlgBtn answer = MessageAnswers.front();
        MessageAnswers.pop_front();
        return answer;
    }
    void Beep() override { ++Beeps; }
    int ShowModalOver(QWidget* AForm, QWidget*) override {
        ModalForms.push_back(AForm);
        if (ModalResults.empty()) {
            ADD_FAILURE() << "No scripted modal result";
            return mrCancel;
        }
        const int result = ModalResults.front();
        ModalResults.pop_front();
        return result;
    }
    std::optional<std::string> OpenFileName(const std::string& ATitle, const std::string&) override {
        return NextFile(ATitle);
    }
    std::optional<std::string> SaveFileName(const std::string& ATitle, const std::string&) override {
        return NextFile(ATitle);
    }
    std::optional<std::string> FolderName(const std::string& ATitle) override { return NextFile(ATitle); }

private:
    std::optional<std::string> NextFile(const std::string& ATitle) {
        FileTitles.push_back(ATitle);
        if (FileAnswers.empty()) {
            ADD_FAILURE() << "No scripted answer for \"" << ATitle << "\"";
            return std::nullopt;
        }
        auto answer = FileAnswers.front();
        FileAnswers.pop_front();
        return answer;
    }
};

// Installs dialogs for the test's lifetime and removes them afterwards.
class TInstalledDialogs {
public:
    explicit TInstalledDialogs(std::shared_ptr<IDialogs> ADialogs) { SetDialogs(std::move(ADialogs)); }
    ~TInstalledDialogs() { SetDialogs(nullptr); }
    TInstalledDialogs(const TInstalledDialogs&) = delete;
    TInstalledDialogs& operator=(const TInstalledDialogs&) = delete;
};

} // namespace vardell
