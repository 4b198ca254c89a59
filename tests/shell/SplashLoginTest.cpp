// The splash and login window against the demo back end: the token login, the remembered login
// and its failures, the login controls with their own loop, what a successful login remembers, the
// progress bar, the forgotten-password page and the version texts.

#include "core/Cipher.h"
#include "core/ProgressCounter.h"
#include "core/Registry.h"
#include "forms/shell/ufrmSplashScreen.h"
#include "platform_qt/Keyboard.h"
#include "rest/AuthenticationServiceIntf.h"
#include "shell/ShellFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vardell {

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Counts the times a widget is shown.
class TShowCounter : public QObject {
public:
    // Counting starts with the construction, so a show that came earlier does not count. The
    // counter does not own the widget, and Qt takes the filter off by itself when the counter is
    // destroyed.
    explicit TShowCounter(QWidget* AWidget) { AWidget->installEventFilter(this); }
    int Shows = 0;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
        if (AEvent->type() == QEvent::Show)
            ++Shows;
        // The base returns false, so the event still reaches the widget. The counter only watches;
        // returning true here would keep the show event from it.
        return QObject::eventFilter(AWatched, AEvent);
    }
};

// Holds one window at a time, together with the counter that watches its login controls. What a
// window does at its start depends on the config, the registry and the Shift hook, so a test
// arranges these before it calls MakeSplash and AttemptLogin.
class TSplashLoginTest : public TShellTest {
protected:
    void SetUp() override {
        TShellTest::SetUp();
        // A fatal failure in the base's SetUp returns only from that function, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        WriteConfigFile();
        Config->ReadLocalConfigFile();
        // Set after the file is read, so the address of the test's back end is the one that
        // stands.
        Config->SetAppURL(Backend->BaseUrl());
    }
    void TearDown() override {
        // The hook is set through a free function and not kept in the fixture, so a Shift key
        // "held down" by one test would carry over into the next.
        SetShiftDownHook(nullptr);
        // The window was created over the fixture's container, so it goes before the base takes
        // its own part down.
        Splash.reset();
        TShellTest::TearDown();
    }

    // The start-up window over the test's container, shown, with its values loaded.
    TfrmSplashLogin& MakeSplash() {
        // The assignment replaces the window of an earlier call, which the tests that loop over
        // cases rely on. A reference returned before is then no longer valid.
        Splash = TfrmCustom::Create<TfrmSplashLogin>(nullptr, &FContainer);
        Splash->show();
        Splash->LoadValues();
        // Installed after show and LoadValues, so Shows counts only what AttemptLogin does with
        // the login controls. Each new window gets a new counter that starts at 0.
        LoginShows = std::make_unique<TShowCounter>(Splash->LoginControlsGroup);
        return *Splash;
    }

    // Runs AStep once the login loop runs (queued before AttemptLogin is called).
    void WhenTheLoginLoopRuns(std::function<void(TfrmSplashLogin&)> AStep) {
        // The window is the timer's context object, so a step still waiting when the window is
        // destroyed is dropped and does not run on a dead window. A step that captures a test's
        // locals by reference needs them alive until AttemptLogin returns.
        QTimer::singleShot(0, Splash.get(), [this, step = std::move(AStep)] { step(*Splash); });
    }

    // Writes the three values a remembered login consists of. The phrase is a parameter so that a
    // test can store a password the window cannot decipher with its own phrase. MRUEmail is left
    // alone, because the address list is a separate value.
    void Remember(const std::string& AEmail, const std::string& APassword, const std::string& APhrase) {
        RegWriteBool(HKEY_CURRENT_USER, RegistrationKey(), "RememberMe", true);
        RegWriteString(HKEY_CURRENT_USER, RegistrationKey(), "Email", AEmail);
        RegWriteString(HKEY_CURRENT_USER, RegistrationKey(), "Password", EncryptString(APassword, APhrase));
    }

    // Asks the authentication service itself, so the tests do not depend on the result of
    // AttemptLogin alone. An EkwException while the service is resolved or the token is fetched
    // counts as not logged in; any other exception leaves the method and fails the test.
    bool LoggedIn() {
        try {
            return !FContainer.Resolve<IAuthenticationService>()->GetAccessToken().empty();
        } catch (const EkwException&) {
            return false;
        }
    }

    TFormPtr<TfrmSplashLogin> Splash;
    // Watches the LoginControlsGroup of the current Splash, so it has to be made anew whenever
    // Splash is.
    std::unique_ptr<TShowCounter> LoginShows;
};

// The back end issues a token for a user id, so the id is looked up by name in its database and
// not written into the test.
int64_t DemoUserId(TBackend& ABackend) {
    return ABackend.Database().QueryInt("SELECT \"Id\" FROM \"User\" WHERE \"UserName\" = 'demo'");
}

} // namespace

// Both ways to log in without the controls are prepared, but only the token can succeed. No step
// is queued for the login loop, so showing the controls would leave AttemptLogin waiting for a
// click that never comes.
TEST_F(TSplashLoginTest, ATokenLogsInWithoutTheLoginControlsEvenWithRememberMeOn) {
    WriteConfigFile({{"AccessToken", Backend->IssuePreAuthToken(DemoUserId(*Backend))}});
    // Writing the file does not change the loaded Config, so it is read again before the window is
    // made.
    Config->ReadLocalConfigFile();
    // The password is wrong on purpose: a window that tried the remembered login before the token
    // would fail and show the controls.
    Remember(cDemoUserName, "not the password", cShellLoginPhrase);
    TfrmSplashLogin& splash = MakeSplash();

    EXPECT_TRUE(splash.AttemptLogin());
    EXPECT_TRUE(LoggedIn());
    EXPECT_EQ(LoginShows->Shows, 0);
    EXPECT_TRUE(Asked->Messages.empty());
}

// The config has no token here, so success can only come from the registry values, with the
// password deciphered under the same phrase it was enciphered with.
TEST_F(TSplashLoginTest, TheRememberedLoginUsesTheStoredAddressAndTheDecipheredPassword) {
    Remember(cDemoUserName, cShellDemoPassword, cShellLoginPhrase);
    TfrmSplashLogin& splash = MakeSplash();

    EXPECT_TRUE(splash.AttemptLogin());
    EXPECT_TRUE(LoggedIn());
    EXPECT_EQ(LoginShows->Shows, 0);
}

// A remembered login that was tried and failed would show lblError and turn RememberMe off, as the
// next test checks. The hidden label and the value still on therefore show that Shift skipped the
// attempt altogether.
TEST_F(TSplashLoginTest, WithShiftHeldDownTheLoginControlsShowTheLatestAddressAndAnEmptyPassword) {
    Remember("someone@glass.example", cShellDemoPassword, cShellLoginPhrase);
    // The first address here differs from the one in Email, so the text in the box tells which of
    // the two values it was filled from.
    RegWriteString(HKEY_CURRENT_USER, RegistrationKey(), "MRUEmail",
                   "latest@glass.example,someone@glass.example");
    SetShiftDownHook([] { return true; });
    TfrmSplashLogin& splash = MakeSplash();
    bool checked = false;
    WhenTheLoginLoopRuns([&](TfrmSplashLogin& AWindow) {
        checked = true;
        EXPECT_TRUE(AWindow.LoginControlsGroup->isVisible());
        EXPECT_EQ(AWindow.cbxEmail->currentText().toStdString(), "latest@glass.example");
        EXPECT_EQ(AWindow.edtPassword->text().toStdString(), "");
        EXPECT_TRUE(AWindow.lblError->isHidden());
        // Ends the login loop. A step that neither cancels nor logs in would leave AttemptLogin
        // running.
        AWindow.btnCancel->click();
    });

    EXPECT_FALSE(splash.AttemptLogin());
    // The expectations inside the step count only if it ran; without this flag a loop that never
    // started would pass unnoticed.
    EXPECT_TRUE(checked);
    EXPECT_FALSE(LoggedIn());
    EXPECT_TRUE(splash.LoginControlsGroup->isHidden());
    // Nothing failed, so the remembered login stays on for the next start.
    EXPECT_TRUE(RegReadBool(HKEY_CURRENT_USER, RegistrationKey(), "RememberMe", false));
}

// Three different causes must end in the same way: one showing of the controls with the same error
// text, and RememberMe stored as off.
TEST_F(TSplashLoginTest, AFailedAutoLoginTurnsRememberMeOffAndFallsBackToTheLoginControls) {
    struct TCase {
        const char* Name;
        std::function<void()> Arrange;
    };
    // The first password cannot be deciphered to the right one, the second deciphers well but is
    // refused by the server, and the third case does not turn RememberMe on at all but fails
    // through its token.
    const TCase cases[] = {
        {"a password enciphered under another phrase",
         [this] { Remember(cDemoUserName, cShellDemoPassword, "another-login-phrase-of-34-letters"); }},
        {"a wrong remembered password",
         [this] { Remember(cDemoUserName, "wrong-password", cShellLoginPhrase); }},
        {"a token the server refuses",
         [this] {
             WriteConfigFile({{"AccessToken", "no-such-token"}});
             Config->ReadLocalConfigFile();
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removes what the case before left behind. The token case does not write RememberMe
        // itself, so a value found after its login must have been written by the window.
        RegDeleteValue(HKEY_CURRENT_USER, RegistrationKey(), "RememberMe");
        // Comes before MakeSplash, because the window is to find these values when it starts.
        c.Arrange();
        TfrmSplashLogin& splash = MakeSplash();
        bool checked = false;
        WhenTheLoginLoopRuns([&](TfrmSplashLogin& AWindow) {
            checked = true;
            EXPECT_TRUE(AWindow.LoginControlsGroup->isVisible());
            EXPECT_TRUE(AWindow.lblError->isVisible());
            EXPECT_EQ(AWindow.lblError->text().toStdString(), "Auto-Login Failed");
            AWindow.btnCancel->click();
        });
        EXPECT_FALSE(splash.AttemptLogin());
        EXPECT_TRUE(checked);
        // The counter belongs to this case's window, so 1 means one showing in this case and not a
        // sum over the cases.
        EXPECT_EQ(LoginShows->Shows, 1);
        EXPECT_TRUE(RegValueExists(HKEY_CURRENT_USER, RegistrationKey(), "RememberMe"));
        // The default is true, the opposite of what is expected, so a missing value cannot pass
        // for one that was turned off.
        EXPECT_FALSE(RegReadBool(HKEY_CURRENT_USER, RegistrationKey(), "RememberMe", true));
        // Puts the plain config file back, so the refused token does not reach a case that is
        // added after it.
        WriteConfigFile();
        Config->ReadLocalConfigFile();
    }
}

// All three attempts happen inside one step and one run of the loop: a failed OK must leave the
// window open for the next try, and only the last click ends the loop.
TEST_F(TSplashLoginTest, AWrongPasswordSaysSoAndClearsThePasswordThenTheRightOneLogsIn) {
    TfrmSplashLogin& splash = MakeSplash();
    std::vector<std::string> errors;
    WhenTheLoginLoopRuns([&](TfrmSplashLogin& AWindow) {
        AWindow.cbxEmail->setEditText(QString::fromLatin1(cDemoUserName));
        AWindow.edtPassword->setText(QStringLiteral("wrong-password"));
        AWindow.btnOk->click();
        // An empty text is recorded when the label is hidden, so an error that was set but not
        // shown does not match the list expected below.
        errors.push_back(AWindow.lblError->isVisible() ? AWindow.lblError->text().toStdString() : "");
        EXPECT_EQ(AWindow.edtPassword->text().toStdString(), "");
        EXPECT_EQ(QApplication::focusWidget(), AWindow.edtPassword);

        // The failed attempt has already cleared the password, so with the address cleared too
        // both boxes are empty for the second OK.
        AWindow.cbxEmail->setEditText(QString());
        AWindow.btnOk->click();
        errors.push_back(AWindow.lblError->isVisible() ? AWindow.lblError->text().toStdString() : "");

        AWindow.cbxEmail->setEditText(QString::fromLatin1(cDemoUserName));
        AWindow.edtPassword->setText(QString::fromLatin1(cShellDemoPassword));
        AWindow.btnOk->click();
    });

    EXPECT_TRUE(splash.AttemptLogin());
    // One entry for each failed click, in order: the server's refusal first, then the complaint
    // about the empty boxes. The third click logs in and adds none.
    EXPECT_THAT(errors, ElementsAre("Invalid Email or Password",
                                    "You have not specified your username and password."));
    EXPECT_TRUE(LoggedIn());
    EXPECT_TRUE(splash.LoginControlsGroup->isHidden());
    EXPECT_TRUE(splash.ProgressBar->isVisible());
    EXPECT_TRUE(Asked->Messages.empty());
}

// Each case logs in by hand with the right password, then reads from the registry what the login
// left there.
TEST_F(TSplashLoginTest, ALoginRemembersTheAddressFirstWithoutADuplicateAndThePasswordOnlyWhenAsked) {
    struct TCase {
        const char* Name;
        bool RememberMe;
        const char* LoginPhrase;
        bool PasswordKept;
    };
    // PasswordKept is a field of its own because the tick alone does not decide it: the third case
    // ticks Remember Me and still expects no stored password and RememberMe off.
    const TCase cases[] = {
        {"Remember Me ticked", true, cShellLoginPhrase, true},
        {"Remember Me not ticked", false, cShellLoginPhrase, false},
        {"Remember Me ticked without a pass phrase", true, "", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The demo address starts in the middle of the list. After the login the order first,
        // demo, last has to become demo, first, last: moved to the front, with the old place gone
        // and the others in their order.
        RegWriteString(HKEY_CURRENT_USER, RegistrationKey(), "MRUEmail",
                       std::string("first@glass.example,") + cDemoUserName + ",last@glass.example");
        // Serves two ends. Where no password is kept, the value must have been deleted and not
        // merely left unwritten. It also replaces the password stored by the first case, which
        // leaves RememberMe on; with that one the next window could log in by itself and the step
        // would not set the tick.
        RegWriteString(HKEY_CURRENT_USER, RegistrationKey(), "Password", "an earlier password");
        WriteConfigFile({{"LoginPasswordKey", c.LoginPhrase}});
        Config->ReadLocalConfigFile();
        TfrmSplashLogin& splash = MakeSplash();
        WhenTheLoginLoopRuns([&](TfrmSplashLogin& AWindow) {
            AWindow.cbxEmail->setEditText(QString::fromLatin1(cDemoUserName));
            AWindow.edtPassword->setText(QString::fromLatin1(cShellDemoPassword));
            AWindow.chkRememberMe->setChecked(c.RememberMe);
            AWindow.btnOk->click();
        });
        ASSERT_TRUE(splash.AttemptLogin());

        const std::string key = RegistrationKey();
        EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, "MRUEmail", ""),
                  std::string(cDemoUserName) + ",first@glass.example,last@glass.example");
        EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, key, "Email", ""), cDemoUserName);
        // The default is the opposite of the expected value. When the password is kept the default
        // is false, so a missing RememberMe fails the check in either case.
        EXPECT_EQ(RegReadBool(HKEY_CURRENT_USER, key, "RememberMe", !c.PasswordKept), c.PasswordKept);
        EXPECT_EQ(RegValueExists(HKEY_CURRENT_USER, key, "Password"), c.PasswordKept);
        if (c.PasswordKept) {
            const std::string stored = RegReadString(HKEY_CURRENT_USER, key, "Password", "");
            // The two checks belong together: the stored text must not contain the password as
            // typed, yet must decipher to it under the login phrase, which is what the next
            // automatic login needs.
            EXPECT_THAT(stored, ::testing::Not(HasSubstr(cShellDemoPassword)));
            EXPECT_EQ(DecryptString(stored, cShellLoginPhrase), cShellDemoPassword);
        }
    }
}

TEST_F(TSplashLoginTest, TheRememberedAddressesFillTheListAndOneAddressOrNoneHasNoDropDownButton) {
    const auto arrowWidth = [](QComboBox& ACombo) {
        // A widget that has not been polished may not have its final style yet, and the width
        // measured below comes from that style.
        ACombo.ensurePolished();
        QStyleOptionComboBox option;
        option.initFrom(&ACombo);
        // QStyleOption::initFrom takes over only what widgets have in common, such as state,
        // rectangle and palette, so the combo box's own editable flag is set by hand.
        option.editable = ACombo.isEditable();
        return ACombo.style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &ACombo)
            .width();
    };
    struct TCase {
        const char* Stored;
        std::vector<std::string> Items;
        const char* Shown;
        bool DropDown;
    };
    // The limit lies between one address and two: a single address is shown in the box without an
    // arrow, and with two the newer one, which comes first in the list, is shown and the arrow
    // appears.
    const TCase cases[] = {
        {"", {}, "", false},
        {"only@glass.example", {"only@glass.example"}, "only@glass.example", false},
        {"new@glass.example,old@glass.example",
         {"new@glass.example", "old@glass.example"},
         "new@glass.example",
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        RegWriteString(HKEY_CURRENT_USER, RegistrationKey(), "MRUEmail", c.Stored);
        // Built by hand and not through MakeSplash, because the password has to be typed between
        // show and LoadValues to prove that LoadValues clears it.
        Splash = TfrmCustom::Create<TfrmSplashLogin>(nullptr, &FContainer);
        Splash->show();
        Splash->edtPassword->setText(QStringLiteral("typed"));
        Splash->LoadValues();
        std::vector<std::string> items;
        for (int i = 0; i < Splash->cbxEmail->count(); ++i)
            items.push_back(Splash->cbxEmail->itemText(i).toStdString());
        EXPECT_EQ(items, c.Items);
        EXPECT_EQ(Splash->cbxEmail->currentText().toStdString(), c.Shown);
        EXPECT_EQ(Splash->edtPassword->text().toStdString(), "");
        // A hidden button is recognised by the style giving its arrow no width.
        EXPECT_EQ(arrowWidth(*Splash->cbxEmail) > 0, c.DropDown);
    }
}

// Increments raise the bar's maximum and decrements move its position. The counts below hold only
// when the counter carries nothing over from before this test.
TEST_F(TSplashLoginTest, TheProgressBarFollowsTheCounterAndNeverPassesItsMaximum) {
    TfrmSplashLogin& splash = MakeSplash();
    TkwProgressCounter& counter = ProgressCounter();
    EXPECT_TRUE(splash.ProgressBar->isHidden());
    counter.IncProgressCount(3);
    counter.IncProgressCount(4);
    counter.IncProgressCount(24);
    // 3 + 4 + 24 = 31. Announcing work does not show the bar yet; it becomes visible once some of
    // the work is done.
    EXPECT_EQ(splash.ProgressBar->maximum(), 31);
    EXPECT_TRUE(splash.ProgressBar->isHidden());

    std::vector<int> positions;
    // Four decrements more than the 31 announced, to see what the bar does once its maximum is
    // reached.
    for (int i = 0; i < 35; ++i) {
        counter.DecProgressCount(1);
        positions.push_back(splash.ProgressBar->value());
    }
    EXPECT_TRUE(splash.ProgressBar->isVisible());
    // The first decrement gives 1 and the thirtieth, at index 29, gives 30. The thirty-first gives
    // 31, where the bar stays for the last four. The sorted check rules out any step back on the
    // way.
    EXPECT_EQ(positions.front(), 1);
    EXPECT_EQ(positions.at(29), 30);
    EXPECT_EQ(*std::max_element(positions.begin(), positions.end()), 31);
    EXPECT_EQ(positions.back(), 31);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));

    // Once the window is gone the counter tells nobody.
    Splash.reset();
    // The counter outlives the window, so a handler left in it would run on a destroyed form here.
    // The splash reference must not be used from this point on either.
    counter.DecProgressCount(1);
    EXPECT_FALSE(counter.OnAfterDecrementEvent());
    EXPECT_FALSE(counter.OnAfterIncrementEvent());
}

TEST_F(TSplashLoginTest, ForgotPasswordAsksFirstAndOpensThePortalPageOnlyOnOk) {
    TfrmSplashLogin& splash = MakeSplash();
    const std::string page = Backend->BaseUrl() + "/account/forgot-password";
    // The answers are used in order: the first click is cancelled and opens nothing, the second is
    // confirmed and opens the page.
    Asked->MessageAnswers = {TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbOK};
    splash.btnForgotPassword->click();
    EXPECT_TRUE(Shell->Recorded->OpenedURLs.empty());
    splash.btnForgotPassword->click();
    EXPECT_THAT(Shell->Recorded->OpenedURLs, ElementsAre(page));
    ASSERT_EQ(Asked->Messages.size(), 2U);
    EXPECT_EQ(Asked->Messages[0].Text,
              "To reset your password, you will be taken to the App Portal below\r\r" + page +
                  "\r\rWould you like to proceed?");
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtConfirmation);
    EXPECT_THAT(Asked->Messages[0].Buttons, ElementsAre(TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel));

    // A portal on plain http to another computer is not opened.
    Config->SetAppURL("http://portal.glass.example");
    // This click raises two messages, the question and then the refusal, so it needs two answers.
    // They follow the two from before, which puts the refusal at index 3, while the list of opened
    // pages stays at one.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK};
    splash.btnForgotPassword->click();
    EXPECT_EQ(Shell->Recorded->OpenedURLs.size(), 1U);
    ASSERT_EQ(Asked->Messages.size(), 4U);
    EXPECT_EQ(Asked->Messages[3].Text, "Only secure (https) web addresses can be opened: "
                                       "http://portal.glass.example/account/forgot-password");
}

TEST_F(TSplashLoginTest, TheSplashShowsTheVersionWithoutTheBuildAndTheAboutBoxWithIt) {
    TfrmSplashLogin& splash = MakeSplash();
    EXPECT_EQ(splash.VersionLabel->text().toStdString(), "Version 0.1.0");
    EXPECT_TRUE(splash.btnProxy->isHidden());
    EXPECT_TRUE(splash.LoginControlsGroup->isHidden());
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.pnlSplash->size(), QSize(502, 382));
    EXPECT_FALSE(splash.SplashImage->pixmap().isNull());

    // A second form over the same container. The local pointer frees it at the end of the test,
    // before TearDown touches the container.
    TFormPtr<TfrmAbout> about = TfrmCustom::Create<TfrmAbout>(nullptr, &FContainer);
    EXPECT_EQ(about->VersionLabel->text().toStdString(), "Version 0.1.0.0");
    EXPECT_EQ(about->windowTitle().toStdString(), "About");
    EXPECT_FALSE(about->windowFlags().testFlag(Qt::FramelessWindowHint));
}

// The events are sent straight to the label, so the test does not depend on where the real pointer
// is.
TEST_F(TSplashLoginTest, TheWebLabelOpensItsAddressAndIsUnderlinedWhileThePointerIsOnIt) {
    TfrmSplashLogin& splash = MakeSplash();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(splash.WebLabel, &enter);
    EXPECT_TRUE(splash.WebLabel->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(splash.WebLabel, &leave);
    EXPECT_FALSE(splash.WebLabel->font().underline());

    // The release alone is enough to open the address. The fifth argument is the buttons still
    // held, which for a release no longer include the one let go.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(splash.WebLabel, &release);
    EXPECT_THAT(Shell->Recorded->OpenedURLs, ElementsAre(splash.WebLabel->text().toStdString()));
}

// The loop must also end when nobody touches the window, or the program could not quit while the
// login controls are up. AttemptLogin then answers false, as it does after Cancel.
TEST_F(TSplashLoginTest, QuittingTheApplicationEndsTheLoginLoopLikeExit) {
    TfrmSplashLogin& splash = MakeSplash();
    WhenTheLoginLoopRuns([](TfrmSplashLogin&) { QCoreApplication::exit(0); });
    EXPECT_FALSE(splash.AttemptLogin());
    EXPECT_FALSE(LoggedIn());
}

} // namespace vardell

namespace vardell {

TEST_F(TSplashLoginTest, TheHiddenProxyButtonOpensTheProxySettingsOfTheWindowsContainer) {
    // The dialog is freed once shown, so its caption is taken while it shows.
    class TTitles : public TScriptedDialogs {
    public:
        std::vector<std::string> Titles;
        // Notes the caption first and then lets the base give the scripted result, so the dialog
        // still ends as ModalResults says.
        int ShowModalOver(QWidget* AForm, QWidget* AOwner) override {
            Titles.push_back(AForm->windowTitle().toStdString());
            return TScriptedDialogs::ShowModalOver(AForm, AOwner);
        }
    };
    const auto titles = std::make_shared<TTitles>();
    titles->ModalResults = {mrCancel};
    // Replaces the dialogs the fixture works with, so it has to come before the click. The test
    // keeps its own shared pointer to read the captions afterwards.
    SetDialogs(titles);
    TfrmSplashLogin& splash = MakeSplash();
    // The button is hidden, but click() works on a hidden button as long as it is enabled.
    splash.btnProxy->click();
    EXPECT_THAT(titles->Titles, ElementsAre("Proxy Settings"));
}

} // namespace vardell
