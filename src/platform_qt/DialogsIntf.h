#pragma once
// The one way the program asks the user something: message boxes, the beep, modal showing of a
// form over its owner, and the file and folder choices. The program talks to the installed
// implementation only, so tests can answer every question without a modal loop.

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace vardell {

enum class TMsgDlgType { mtInformation, mtWarning, mtError, mtConfirmation };

enum class TMsgDlgBtn { mbOK, mbCancel, mbYes, mbNo };

using TMsgDlgButtons = std::vector<TMsgDlgBtn>;

// What a modal form ended with.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class IDialogs {
public:
    virtual ~IDialogs() = default;

    // Shows AText ("\r" starts a new line) with the icon of AType and the buttons AButtons; returns
    // the button pressed. Closing the box without a button counts as Cancel when it is offered,
    // else as No when offered, else as the last button.
    virtual TMsgDlgBtn MessageDlg(const std::string& AText, TMsgDlgType AType,
                                  const TMsgDlgButtons& AButtons) = 0;

    // The default message beep.
    virtual void Beep() = 0;

    // Shows AForm modally over AOwner and returns its modal result.
    virtual int ShowModalOver(QWidget* AForm, QWidget* AOwner) = 0;

    // The file to open, the file to save to, or the folder chosen; nothing when the user cancels.
    // AFilter is a list of name patterns such as "Images (*.png *.jpg)". The file to open is
    // chosen starting in the folder AInitialDir (empty: the dialog's own choice).
    virtual std::optional<std::string> OpenFileName(const std::string& ATitle, const std::string& AFilter,
                                                    const std::string& AInitialDir = {}) = 0;
    virtual std::optional<std::string> SaveFileName(const std::string& ATitle,
                                                    const std::string& AFilter) = 0;
    virtual std::optional<std::string> FolderName(const std::string& ATitle) = 0;

    // Asks for one line of text: ATitle over the box, APrompt beside the edit, which starts with
    // AValue. The text as entered on OK; nothing when the user cancels.
    virtual std::optional<std::string> InputQuery(const std::string& ATitle, const std::string& APrompt,
                                                  const std::string& AValue) = 0;
};

// The program's dialogs: installed once at start-up; SetDialogs(nullptr) removes them.
void SetDialogs(std::shared_ptr<IDialogs> ADialogs);
// The installed dialogs, or nullptr when none is installed.
std::shared_ptr<IDialogs> Dialogs();
// The installed dialogs; EkwDeveloperException "No dialogs are installed." when there are none.
std::shared_ptr<IDialogs> RequiredDialogs();

} // namespace vardell
