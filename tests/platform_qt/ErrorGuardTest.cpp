// The error guard: an exception raised in a queued call, a slot or a timer becomes exactly one
// error box with its message, and the event loop goes on; a failing box is logged and swallowed.

#include "ScriptedDialogs.h"
#include "cloud/CapturedLog.h"
#include "core/Exceptions.h"
#include "core/HttpErrors.h"
#include "data_access/Primitives.h"
#include "platform_qt/ErrorGuard.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace vardell {

namespace {

using ::testing::HasSubstr;

// Runs ARaise and returns whatever it threw as an exception_ptr, so ErrorMessageOf can be checked
// without a guard or an event loop. The catch-all also takes in types outside std::exception, such
// as the int 42 below; a null pointer comes back when nothing is thrown.
std::exception_ptr Raised(const std::function<void()>& ARaise) {
    try {
        ARaise();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

TEST(ErrorMessageOf, GivesTheFormattedMessageWhatOrAFixedText) {
    const EkwValidationException validation("Job Name is required.");
    // Gives the next check its meaning: if the formatted message equalled the raw text, a result
    // that skipped the formatting would pass as well.
    ASSERT_NE(validation.Message(), "Job Name is required.");
    EXPECT_EQ(ErrorMessageOf(Raised([&] { throw validation; })), validation.Message());
    EXPECT_EQ(ErrorMessageOf(Raised([] { throw std::runtime_error("disk full"); })), "disk full");
    EXPECT_EQ(ErrorMessageOf(Raised([] { throw 42; })), "An unknown error occurred.");
}

class ErrorGuardTest : public ::testing::Test {
protected:
    // Must stay declared above FInstalled: members are built in declaration order, and FInstalled
    // is initialised from this pointer.
    std::shared_ptr<TScriptedDialogs> FDialogs = std::make_shared<TScriptedDialogs>();
    TInstalledDialogs FInstalled{FDialogs};

    // The ASSERT protects the index into Messages, but it leaves this helper alone; the calling
    // test runs on after a failure here.
    void ExpectOneErrorBox(const std::string& AText) {
        ASSERT_EQ(FDialogs->Messages.size(), 1u);
        EXPECT_EQ(FDialogs->Messages[0].Text, AText);
        EXPECT_EQ(FDialogs->Messages[0].Type, TMsgDlgType::mtError);
        EXPECT_EQ(FDialogs->Messages[0].Buttons, TMsgDlgButtons{TMsgDlgBtn::mbOK});
    }
};

TEST_F(ErrorGuardTest, QueuedCallThatRaisesShowsOneErrorBoxAndTheLoopGoesOn) {
    FDialogs->MessageAnswers = {TMsgDlgBtn::mbOK};
    const EkwValidationException error("Job Name is required.");
    bool after = false;
    // The raising call is queued ahead of the one that sets after. Once after is true, the loop
    // has outlived the exception and the box can be counted without a further wait.
    ASSERT_TRUE(QueueGuarded(QCoreApplication::instance(), [&] { throw error; }));
    ASSERT_TRUE(QueueGuarded(QCoreApplication::instance(), [&] { after = true; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return after; }));
    ExpectOneErrorBox(error.Message());
}

TEST_F(ErrorGuardTest, SlotThatRaisesShowsOneErrorBoxAndTheLoopGoesOn) {
    FDialogs->MessageAnswers = {TMsgDlgBtn::mbOK};
    QTimer sender;
    int calls = 0;
    // objectNameChanged serves as a signal the test can emit at will. setObjectName emits it
    // synchronously on this thread, so the box is checked right after the call, with no event loop
    // in between.
    ConnectGuarded(&sender, &QTimer::objectNameChanged, &sender, [&](const QString& AName) {
        ++calls;
        throw std::runtime_error("no customer named " + AName.toStdString());
    });
    sender.setObjectName("Smith");
    ExpectOneErrorBox("no customer named Smith");
    EXPECT_EQ(calls, 1);
    bool after = false;
    // A plain Qt timer without a guard, to show that the loop still delivers events after the slot
    // raised.
    QTimer::singleShot(0, [&] { after = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return after; }));
}

TEST_F(ErrorGuardTest, TimerThatRaisesShowsOneErrorBoxPerTimeoutAndKeepsRunning) {
    FDialogs->MessageAnswers = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK};
    QTimer timer;
    int ticks = 0;
    ConnectTimerGuarded(&timer, [&] {
        // The timer has to be stopped before the throw, which leaves the lambda. Tick 1 raises the
        // first box, tick 2 stops the timer and raises the second, matching the two scripted
        // answers.
        if (++ticks == 2)
            timer.stop();
        throw EHttp422InvalidEntityError("Unprocessable entity");
    });
    timer.start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 2; }));
    ASSERT_EQ(FDialogs->Messages.size(), 2u);
    EXPECT_EQ(FDialogs->Messages[1].Type, TMsgDlgType::mtError);

    // Emptying the record lets ExpectOneErrorBox count from zero again for the single shot.
    FDialogs->Messages.clear();
    FDialogs->MessageAnswers = {TMsgDlgBtn::mbOK};
    bool fired = false;
    SingleShotGuarded(0, QCoreApplication::instance(), [&] {
        fired = true;
        throw 7;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired; }));
    ExpectOneErrorBox("An unknown error occurred.");
}

TEST_F(ErrorGuardTest, MainThreadPosterShowsAFailingTaskInOneErrorBox) {
    TCapturedLog log;
    FDialogs->MessageAnswers = {TMsgDlgBtn::mbOK};
    bool after = false;
    PostToMainThread([] { throw EkwException("The image table could not be merged."); });
    PostToMainThread([&] { after = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return after; }));
    // The box carries the formatted message, so the expected text is built through the same
    // exception type; the log is searched for the raw sentence.
    ExpectOneErrorBox(EkwException("The image table could not be merged.").Message());
    EXPECT_THAT(log.Text(), HasSubstr("The image table could not be merged."));
}

// Stands in for a dialog layer that breaks down: showing the error box raises a second exception
// while the first is being reported.
class TFailingDialogs : public TScriptedDialogs {
public:
    TMsgDlgBtn MessageDlg(const std::string&, TMsgDlgType, const TMsgDlgButtons&) override {
        throw std::runtime_error("no screen for the box");
    }
};

TEST(ErrorGuard, AFailingErrorBoxIsLoggedAndSwallowed) {
    TCapturedLog log;
    TInstalledDialogs installed(std::make_shared<TFailingDialogs>());
    // Two errors are in play, the task's and the box's. Neither may leave RunGuarded, and both
    // must be found in the log.
    EXPECT_NO_THROW(RunGuarded([] { throw std::runtime_error("the save failed"); }));
    EXPECT_THAT(log.Text(), HasSubstr("the save failed"));
    EXPECT_THAT(log.Text(), HasSubstr("no screen for the box"));
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsWhatWasAsked) {
    TScriptedDialogs dialogs;
    dialogs.MessageAnswers = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel};
    // OpenFileName and FolderName draw from this one queue: the first call gets the path, the
    // second gets nullopt. Their titles likewise share FileTitles.
    dialogs.FileAnswers = {std::string("/tmp/logo.png"), std::nullopt};
    dialogs.ModalResults = {mrOk};
    EXPECT_EQ(dialogs.MessageDlg("Save?", TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel}),
              TMsgDlgBtn::mbYes);
    EXPECT_EQ(dialogs.MessageDlg("Again?", TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel}),
              TMsgDlgBtn::mbCancel);
    EXPECT_EQ(dialogs.OpenFileName("Logo", "Images (*.png)"), "/tmp/logo.png");
    EXPECT_EQ(dialogs.FolderName("Export to"), std::nullopt);
    EXPECT_EQ(dialogs.ShowModalOver(nullptr, nullptr), mrOk);
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[1].Text, "Again?");
    EXPECT_EQ(dialogs.FileTitles, (std::vector<std::string>{"Logo", "Export to"}));
}

TEST(ScriptedDialogs, RecordsTheStartFolderAndTheInputQuestions) {
    TScriptedDialogs dialogs;
    dialogs.FileAnswers = {std::string("/srv/logos/a.png"), std::nullopt};
    dialogs.InputAnswers = {std::string("Opaque"), std::nullopt};
    EXPECT_EQ(dialogs.OpenFileName("Logo", "Images (*.png)", "/srv/logos"), "/srv/logos/a.png");
    EXPECT_EQ(dialogs.OpenFileName("Logo", "Images (*.png)"), std::nullopt);
    // The second call names no start folder but still adds an entry, which keeps FileFolders in
    // step with the calls.
    EXPECT_EQ(dialogs.FileFolders, (std::vector<std::string>{"/srv/logos", ""}));
    EXPECT_EQ(dialogs.InputQuery("Glass Stamp", "Stamp Name", "Clear"), "Opaque");
    EXPECT_EQ(dialogs.InputQuery("Glass Stamp", "Stamp Name", ""), std::nullopt);
    ASSERT_EQ(dialogs.Inputs.size(), 2u);
    EXPECT_EQ(dialogs.Inputs[0].Title, "Glass Stamp");
    EXPECT_EQ(dialogs.Inputs[0].Prompt, "Stamp Name");
    // Value records the text proposed to the user, "Clear", and not the scripted answer "Opaque".
    EXPECT_EQ(dialogs.Inputs[0].Value, "Clear");
    EXPECT_EQ(dialogs.Inputs[1].Value, "");
}

} // namespace

} // namespace vardell
