#pragma once
// Dialogs that tests answer: each question takes the next scripted answer (a test that runs out
// of answers fails) and is recorded, so a test sees what the program asked without a modal loop.

#include "platform_qt/DialogsIntf.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

struct TAskedMessage {
    std::string Text;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
};

struct TAskedInput {
    std::string Title;
    std::string Prompt;
    std::string Value;
};

class TScriptedDialogs : public IDialogs {
public:
    std::deque<TMsgDlgBtn> MessageAnswers;
    std::deque<int> ModalResults;
    // Taken before ModalResults: each drives the form shown modally (as the user would, with the
    // form shown) and returns the result the showing ends with.
    std::deque<std::function<int(QWidget*)>> ModalActions;
    std::deque<std::optional<std::string>> FileAnswers;
    std::deque<std::optional<std::string>> InputAnswers;

    std::vector<TAskedMessage> Messages;
    std::vector<QWidget*> ModalForms;
    std::vector<std::string> FileTitles;
    // The start folder of each file question, beside its title ("" when none was given).
    std::vector<std::string> FileFolders;
    std::vector<TAskedInput> Inputs;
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
        if (!ModalActions.empty()) {
            const auto action = std::move(ModalActions.front());
            ModalActions.pop_front();
            return action(AForm);
        }
        if (ModalResults.empty()) {
            ADD_FAILURE() << "No scripted modal result";
            return mrCancel;
        }
        const int result = ModalResults.front();
        ModalResults.pop_front();
        return result;
    }
    std::optional<std::string> OpenFileName(const std::string& ATitle, const std::string&,
                                            const std::string& AInitialDir = {}) override {
        return NextFile(ATitle, AInitialDir);
    }
    std::optional<std::string> SaveFileName(const std::string& ATitle, const std::string&) override {
        return NextFile(ATitle, {});
    }
    std::optional<std::string> FolderName(const std::string& ATitle) override { return NextFile(ATitle, {}); }
    std::optional<std::string> InputQuery(const std::string& ATitle, const std::string& APrompt,
                                          const std::string& AValue) override {
        Inputs.push_back({ATitle, APrompt, AValue});
        return Next(InputAnswers, ATitle);
    }

private:
    std::optional<std::string> NextFile(const std::string& ATitle, const std::string& AFolder) {
        FileTitles.push_back(ATitle);
        FileFolders.push_back(AFolder);
        return Next(FileAnswers, ATitle);
    }
    static std::optional<std::string> Next(std::deque<std::optional<std::string>>& AAnswers,
                                           const std::string& ATitle) {
        if (AAnswers.empty()) {
            ADD_FAILURE() << "No scripted answer for \"" << ATitle << "\"";
            return std::nullopt;
        }
        auto answer = AAnswers.front();
        AAnswers.pop_front();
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
