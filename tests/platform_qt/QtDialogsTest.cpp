// The Qt dialogs: the message box shows the exact text ("\r" as a line break), the kind's icon and
// only the buttons asked for, and returns the one clicked; modal showing returns the form's
// result; the input box answers its text on OK only; the file chooser starts in the folder
// given. Each test answers the box from a timer; a watchdog closes anything left open and fails
// the test instead of letting it hang.

#include "core/Exceptions.h"
#include "platform_qt/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace vardell {

namespace {

using ::testing::UnorderedElementsAreArray;

// The modal window showing now: the active one, or else any visible modal top-level window (the
// offscreen platform does not always activate it).
QWidget* ShownModal() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // No order is promised for this list, so the fallback is clear-cut only while a single modal
    // window is visible, as in these tests.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isModal())
            return widget;
    return nullptr;
}

// A dialog call blocks the test until its window closes, so each test schedules its answer with
// WhenModal first and then makes the call. The poll and the watchdog both fire from the event loop
// that the open dialog runs.
class QtDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FWatchdog.setSingleShot(true);
        QObject::connect(&FWatchdog, &QTimer::timeout, [this] {
            FTimedOut = true;
            // The window may have gone by the time this fires; the flag set above still fails the
            // test.
            if (QWidget* modal = ShownModal())
                modal->close();
        });
        // The ten seconds cover the whole test, so a test that loops over cases shares them
        // between all its boxes.
        FWatchdog.start(10000);
    }
    void TearDown() override {
        FWatchdog.stop();
        EXPECT_FALSE(FTimedOut) << "a modal window was left open";
    }

    // Runs AAnswer on the modal widget once it is shown.
    static void WhenModal(std::function<void(QWidget*)> AAnswer) {
        // The timer has to outlive this function, which returns before any window is shown, so it
        // lives on the heap and deletes itself after the answer.
        auto* poll = new QTimer;
        // The answer is copied into the connection, but whatever it captured by reference must
        // live until the dialog call returns. The tests declare those locals before calling
        // WhenModal.
        QObject::connect(poll, &QTimer::timeout, [poll, AAnswer] {
            if (QWidget* modal = ShownModal()) {
                // Stopped before the answer runs, so that a further tick cannot answer a second
                // time. Deletion is deferred because the timer is still emitting its signal here.
                poll->stop();
                poll->deleteLater();
                AAnswer(modal);
            }
        });
        poll->start(10);
    }

    QTimer FWatchdog;
    // Set by the watchdog and checked in TearDown, since closing the window by force lets the test
    // carry on.
    bool FTimedOut = false;
};

// Click is both the button pressed and the answer expected back; Shown must list the Qt
// counterpart of every entry in Buttons.
struct TBoxCase {
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    TMsgDlgBtn Click;
    QMessageBox::Icon Icon;
    QList<QMessageBox::StandardButton> Shown;
};

TEST_F(QtDialogsTest, MessageBoxShowsTheExactTextAndButtonsAndReturnsTheOneClicked) {
    const std::vector<TBoxCase> cases = {
        {TMsgDlgType::mtConfirmation,
         {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel},
         TMsgDlgBtn::mbNo,
         QMessageBox::Question,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}},
        {TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, TMsgDlgBtn::mbOK, QMessageBox::Critical, {QMessageBox::Ok}},
        {TMsgDlgType::mtWarning,
         {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel},
         TMsgDlgBtn::mbCancel,
         QMessageBox::Warning,
         {QMessageBox::Ok, QMessageBox::Cancel}},
        {TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, TMsgDlgBtn::mbOK, QMessageBox::Information, {QMessageBox::Ok}},
    };
    TQtDialogs dialogs;
    for (const TBoxCase& c : cases) {
        QString shownText;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QList<QMessageBox::StandardButton> shownButtons;
        WhenModal([&](QWidget* AModal) {
            auto* box = qobject_cast<QMessageBox*>(AModal);
            // A failed assertion leaves only this lambda, not the test; the box then stays open
            // until the watchdog closes it.
            ASSERT_NE(box, nullptr);
            shownText = box->text();
            shownIcon = box->icon();
            for (QAbstractButton* button : box->buttons())
                shownButtons.append(box->standardButton(button));
            // Anything other than OK, Cancel or Yes falls through to No, so a case that clicks
            // another button needs its own branch here.
            const QMessageBox::StandardButton click = c.Click == TMsgDlgBtn::mbOK       ? QMessageBox::Ok
                                                      : c.Click == TMsgDlgBtn::mbCancel ? QMessageBox::Cancel
                                                      : c.Click == TMsgDlgBtn::mbYes    ? QMessageBox::Yes
                                                                                        : QMessageBox::No;
            // The button is looked up in the box and used unchecked, so Click has to be one of the
            // case's own Buttons.
            box->button(click)->click();
        });
        const TMsgDlgBtn answer =
            dialogs.MessageDlg("The data has not been saved!\r\rWould you like to SAVE your data now?", c.Type, c.Buttons);
        EXPECT_EQ(answer, c.Click);
        EXPECT_EQ(shownText, "The data has not been saved!\n\nWould you like to SAVE your data now?");
        EXPECT_EQ(shownIcon, c.Icon);
        // Compared without regard to order, as button order is a matter of layout and platform
        // style.
        EXPECT_THAT(shownButtons, UnorderedElementsAreArray(c.Shown));
    }
}

TEST_F(QtDialogsTest, ClosingTheBoxWithoutAButtonAnswersCancelOrNo) {
    TQtDialogs dialogs;
    const std::vector<std::pair<TMsgDlgButtons, TMsgDlgBtn>> cases = {
        {{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, TMsgDlgBtn::mbCancel},
        {{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, TMsgDlgBtn::mbNo},
    };
    for (const auto& [buttons, expected] : cases) {
        // Rejecting ends the dialog with no button clicked. With Yes, No and Cancel the answer is
        // Cancel; with only Yes and No it falls to No.
        WhenModal([](QWidget* AModal) { qobject_cast<QDialog*>(AModal)->reject(); });
        EXPECT_EQ(dialogs.MessageDlg("Delete the record?", TMsgDlgType::mtConfirmation, buttons), expected);
    }
}

TEST_F(QtDialogsTest, MessageBoxWithoutButtonsIsRefused) {
    TQtDialogs dialogs;
    // No answer is scheduled, because the exception must come instead of a box.
    EXPECT_THROW(dialogs.MessageDlg("text", TMsgDlgType::mtInformation, {}), EkwDeveloperException);
}

TEST(MessageBoxText, CarriageReturnsBecomeLineBreaks) {
    EXPECT_EQ(MessageBoxText("a\rb"), "a\nb");
    // A "\r\n" pair counts as one break, whereas the two returns in "\r\r" below give two.
    EXPECT_EQ(MessageBoxText("a\r\nb"), "a\nb");
    EXPECT_EQ(MessageBoxText("a\r\rb"), "a\n\nb");
    // A line feed already there is kept, and a return at the very end still becomes a break.
    EXPECT_EQ(MessageBoxText("a\nb\r"), "a\nb\n");
    EXPECT_EQ(MessageBoxText("100% sure"), "100% sure");
}

TEST_F(QtDialogsTest, ShowModalOverReturnsTheModalResultOverTheOwner) {
    TQtDialogs dialogs;
    QWidget owner;
    owner.show();
    auto* form = new QDialog;
    QWidget* shownParent = nullptr;
    WhenModal([&](QWidget* AModal) {
        // The parent is read while the form is showing, as that is the only time the test makes a
        // claim about it.
        shownParent = AModal->parentWidget();
        qobject_cast<QDialog*>(AModal)->done(mrOk);
    });
    EXPECT_EQ(dialogs.ShowModalOver(form, &owner), mrOk);
    EXPECT_EQ(shownParent, &owner);
}

TEST_F(QtDialogsTest, ShowModalOverHostsAPlainWidgetAndHandsItBack) {
    TQtDialogs dialogs;
    QWidget owner;
    owner.show();
    QWidget form;
    form.resize(200, 100);
    bool hosted = false;
    WhenModal([&](QWidget* AModal) {
        // A plain widget has no modal result of its own, so it must sit inside a dialog: its
        // window is then the modal one, not itself.
        hosted = form.window() == AModal && form.isVisible();
        qobject_cast<QDialog*>(AModal)->done(mrCancel);
    });
    EXPECT_EQ(dialogs.ShowModalOver(&form, &owner), mrCancel);
    EXPECT_TRUE(hosted);
    // The form is a local variable, and a Qt parent deletes its children, so it must have no
    // parent left once the call returns.
    EXPECT_EQ(form.parentWidget(), nullptr);
}

TEST_F(QtDialogsTest, InputQueryShowsThePromptAndValueAndAnswersTheTextOnOkOnly) {
    TQtDialogs dialogs;
    struct TCase {
        bool Ok;
        std::optional<std::string> Answer;
    };
    // Both cases type the same text and differ only in how the box is closed, which shows that a
    // cancelled box drops the text.
    for (const TCase& c : {TCase{true, "Opaque"}, TCase{false, std::nullopt}}) {
        SCOPED_TRACE(c.Ok);
        QString shownTitle;
        QString shownPrompt;
        QString shownValue;
        WhenModal([&](QWidget* AModal) {
            auto* input = qobject_cast<QInputDialog*>(AModal);
            ASSERT_NE(input, nullptr);
            shownTitle = input->windowTitle();
            shownPrompt = input->labelText();
            // Read before the new text is set, or it would show "Opaque" instead of the initial
            // "Clear".
            shownValue = input->textValue();
            input->setTextValue(QStringLiteral("Opaque"));
            if (c.Ok)
                input->accept();
            else
                input->reject();
        });
        EXPECT_EQ(dialogs.InputQuery("Glass Stamp", "Stamp Name", "Clear"), c.Answer);
        EXPECT_EQ(shownTitle, "Glass Stamp");
        EXPECT_EQ(shownPrompt, "Stamp Name");
        EXPECT_EQ(shownValue, "Clear");
    }
}

TEST_F(QtDialogsTest, TheFileToOpenIsChosenStartingInTheGivenFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TQtDialogs dialogs;
    QString shownFolder;
    WhenModal([&](QWidget* AModal) {
        auto* chooser = qobject_cast<QFileDialog*>(AModal);
        ASSERT_NE(chooser, nullptr);
        shownFolder = chooser->directory().absolutePath();
        chooser->reject();
    });
    EXPECT_EQ(dialogs.OpenFileName("Logo", "Images (*.png)", folder.path().toStdString()), std::nullopt);
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link, which would make equal folders differ as text.
    EXPECT_EQ(QDir(shownFolder).canonicalPath(), QDir(folder.path()).canonicalPath());
}

} // namespace

} // namespace vardell
