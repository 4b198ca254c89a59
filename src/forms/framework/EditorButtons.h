#pragma once
// What the two editor dialogs (over an object, over a table row) share: the OK / Cancel block
// below the content and the question asked when the dialog closes with unsaved data.

#include <functional>

namespace vardell {

class TButton;
class TfrmCustom;
class TLayoutGroup;
class TLayoutItem;

// The question asked when an editor with unsaved data closes.
inline constexpr const char* cDataNotSavedQuestion =
    "The data has not been saved!\r\rWould you like to SAVE your data now?";
// The question asked when that save failed.
inline constexpr const char* cCloseWithoutSavingQuestion = "Close without saving?";

// grpButtonsBottom (no border, top offset 2) holding the right-aligned grpButtonsOkCancel with
// lciOK (right offset 6) and lciCancel, whose buttons are btnOk ("&OK", the default button) and
// btnCancel ("&Cancel").
struct TEditorButtons {
    TLayoutGroup* grpButtonsBottom = nullptr;
    TLayoutGroup* grpButtonsOkCancel = nullptr;
    TLayoutItem* lciOK = nullptr;
    TLayoutItem* lciCancel = nullptr;
    TButton* btnOk = nullptr;
    TButton* btnCancel = nullptr;
};

// Makes the block in ARoot of AForm, a dialog with only the system menu, and connects the buttons
// (guarded) to AOk and ACancel.
TEditorButtons MakeEditorButtons(TfrmCustom& AForm, TLayoutGroup& ARoot, std::function<void()> AOk,
                                 std::function<void()> ACancel);

// Moves the block below whatever the descendant's constructor added to ARoot and puts the buttons
// last in the tab order, so the dialog opens on its first control.
void PlaceEditorButtons(TfrmCustom& AForm, TLayoutGroup& ARoot, const TEditorButtons& AButtons);

// Asks cDataNotSavedQuestion (Yes, No, Cancel): Yes runs AOk, No ACancel, Cancel sets the modal
// result to none. When AOk fails, its error is shown and cCloseWithoutSavingQuestion asked (Yes,
// No): Yes runs ACancel, No sets the modal result to none. True when the close may proceed: the
// modal result is then OK or Cancel.
bool AskAboutUnsavedData(TfrmCustom& AForm, const std::function<void()>& AOk, const std::function<void()>& ACancel);

} // namespace vardell
