/*
 * Shows message, file and input dialogs through Qt widgets and turns their outcomes into plain
 * values: the pressed button, a dialog code, or an optional string without a value after a cancel.
 * A message box maps the program's icon and button kinds to Qt's standard ones, and finds the
 * answer by comparing the clicked button with each offered one. ShowModalOver takes its owner from
 * the caller; the other dialogs use the active window as their parent.
 */
#include "platform_qt/QtDialogs.h"

#include "core/Exceptions.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vardell {

namespace {

QMessageBox::Icon IconOf(TMsgDlgType AType) {
    switch (AType) {
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton StandardButtonOf(TMsgDlgBtn AButton) {
    switch (AButton) {
    case TMsgDlgBtn::mbOK:
        return QMessageBox::Ok;
    case TMsgDlgBtn::mbCancel:
        return QMessageBox::Cancel;
    case TMsgDlgBtn::mbYes:
        return QMessageBox::Yes;
    case TMsgDlgBtn::mbNo:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

bool Offers(const TMsgDlgButtons& AButtons, TMsgDlgBtn AButton) {
    return std::find(AButtons.begin(), AButtons.end(), AButton) != AButtons.end();
}

// The answer when a box closes without a press: Cancel if offered, else No, else the last button.
// So Yes and No give No, and a lone OK gives OK. The list must not be empty, because back() needs
// an element.
TMsgDlgBtn EscapeButton(const TMsgDlgButtons& AButtons) {
    if (Offers(AButtons, TMsgDlgBtn::mbCancel))
        return TMsgDlgBtn::mbCancel;
    if (Offers(AButtons, TMsgDlgBtn::mbNo))
        return TMsgDlgBtn::mbNo;
    return AButtons.back();
}

// Qt's file dialogs return an empty string when the user cancels.
std::optional<std::string> Chosen(const QString& AName) {
    if (AName.isEmpty())
        return std::nullopt;
    return AName.toStdString();
}

} // namespace

std::string MessageBoxText(const std::string& AText) {
    std::string text;
    text.reserve(AText.size());
    for (std::size_t i = 0; i < AText.size(); ++i) {
        if (AText[i] == '\r') {
            text += '\n';
            // Skips the "\n" of a "\r\n" pair, so "a\r\nb" gets one break while "\r\r" gets two. A
            // lone "\n" is copied as it is.
            if (i + 1 < AText.size() && AText[i + 1] == '\n')
                ++i;
        } else {
            text += AText[i];
        }
    }
    return text;
}

TMsgDlgBtn TQtDialogs::MessageDlg(const std::string& AText, TMsgDlgType AType, const TMsgDlgButtons& AButtons) {
    if (AButtons.empty())
        throw EkwDeveloperException("A message box needs at least one button.");
    QMessageBox box(IconOf(AType), QApplication::applicationDisplayName(), QString::fromStdString(MessageBoxText(AText)),
                    QMessageBox::NoButton, QApplication::activeWindow());
    // By default Qt guesses the format, and a text that looks like HTML would be rendered as
    // markup.
    box.setTextFormat(Qt::PlainText);
    for (const TMsgDlgBtn button : AButtons) {
        QPushButton* added = box.addButton(StandardButtonOf(button));
        // The first button in the caller's list is the one Enter presses.
        if (button == AButtons.front())
            box.setDefaultButton(added);
    }
    // Names the button for Escape and the window's close box; for some button sets Qt finds none
    // by itself and then ignores both.
    box.setEscapeButton(box.button(StandardButtonOf(EscapeButton(AButtons))));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const TMsgDlgBtn button : AButtons)
        if (clicked != nullptr && clicked == box.button(StandardButtonOf(button)))
            return button;
    // Reached when the box ended without a click on an offered button.
    return EscapeButton(AButtons);
}

void TQtDialogs::Beep() {
    QApplication::beep();
}

int TQtDialogs::ShowModalOver(QWidget* AForm, QWidget* AOwner) {
    if (AForm == nullptr)
        throw EkwDeveloperException("ShowModalOver was called without a form.");
    if (auto* dialog = qobject_cast<QDialog*>(AForm)) {
        // The flags are passed along because setParent without them clears the window flags, and
        // the dialog would be embedded in its owner instead of being a window. The dialog stays a
        // child of AOwner after the call.
        dialog->setParent(AOwner, dialog->windowFlags() | Qt::Dialog);
        dialog->setWindowModality(Qt::ApplicationModal);
        return dialog->exec();
    }
    // A plain widget is shown inside a dialog for the time it is modal, then handed back unowned.
    QDialog host(AOwner);
    host.setWindowTitle(AForm->windowTitle());
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the form a child of host, which would delete it on leaving this function.
    layout->addWidget(AForm);
    // Becomes null if the form is destroyed while the dialog runs, so the hand-back below does not
    // touch a dead widget.
    QPointer<QWidget> form(AForm);
    const int result = host.exec();
    if (form != nullptr) {
        layout->removeWidget(form);
        form->setParent(nullptr);
    }
    return result;
}

std::optional<std::string> TQtDialogs::OpenFileName(const std::string& ATitle, const std::string& AFilter,
                                                    const std::string& AInitialDir) {
    return Chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(), QString::fromStdString(ATitle),
                                               QString::fromStdString(AInitialDir),
                                               QString::fromStdString(AFilter)));
}

std::optional<std::string> TQtDialogs::SaveFileName(const std::string& ATitle, const std::string& AFilter) {
    return Chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(), QString::fromStdString(ATitle), QString(),
                                               QString::fromStdString(AFilter)));
}

std::optional<std::string> TQtDialogs::FolderName(const std::string& ATitle) {
    return Chosen(QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString::fromStdString(ATitle)));
}

std::optional<std::string> TQtDialogs::InputQuery(const std::string& ATitle, const std::string& APrompt,
                                                  const std::string& AValue) {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), QString::fromStdString(ATitle),
                                               QString::fromStdString(APrompt), QLineEdit::Normal,
                                               QString::fromStdString(AValue), &ok);
    // The flag tells a cancel from an accepted empty text, which is returned as an empty string.
    if (!ok)
        return std::nullopt;
    return text.toStdString();
}

} // namespace vardell
