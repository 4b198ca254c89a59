// The main window against the demo back end: navigation through posted codes, what the
// navigation bar offers to whom, the administrator check, the portal pages and online help, the
// close checks, the placement, the status bar, logout, the loading panel, the release notes, the
// embedded editors and the navigation bar's auto-hide.

#include "shell/MainWindowFixture.h"

#include "shell/AccountDialogFixture.h"

#include "core/Helpers.h"
#include "core/SessionLookups.h"
#include "core/SystemUtils.h"
#include "data_access/Storage.h"
#include "forms/shell/WhatsNew.h"
#include "forms/shell/ufrmLocalData.h"
#include "forms/shell/ufrmMyAccountEditor.h"
#include "platform_qt/HourGlass.h"
#include "rest/AuthenticationServiceIntf.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <optional>

namespace vardell {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// These texts are compared character for character with what the window shows, so a change of
// wording in the program has to be made here too.
constexpr const char* cAdministratorsOnly = "You need administrator priveleges to access this area.";
constexpr const char* cSaveBeforeExit = "You must save your data before exiting the application.";
constexpr const char* cWaitForImages = "Please wait for Images to finish loading before closing the program";

// Counts the show and hide events of a widget.
class TVisibilityEvents : public QObject {
public:
    explicit TVisibilityEvents(QWidget* AWidget) { AWidget->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* AEvent) override {
        // A change of parent counts as well, because moving a page to another parent would disturb
        // it even if it ended up visible again.
        if (AEvent->type() == QEvent::Show || AEvent->type() == QEvent::Hide ||
            AEvent->type() == QEvent::ParentChange)
            ++Count;
        // False lets the event go on to the widget, which behaves as if it were not watched.
        return false;
    }
};

class MainWindowTest : public TMainWindowTest {
protected:
    // The texts come in the order in which they were shown, so one matcher checks both content and
    // sequence. Asked keeps its messages until a test clears them, which is why tests with several
    // rounds clear them first.
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const TAskedMessage& message : Asked->Messages)
            texts.push_back(message.Text);
        return texts;
    }
    // The window keeps its placement, the choice about the loading panel and the bar's auto-hide
    // under this key. Tests write here before a window is made and read here after it closes.
    std::string FormKey() const { return GetFormsRegistryKey() + "\\TfrmMain"; }
};

// --- navigation -----------------------------------------------------------------------------

TEST_F(MainWindowTest, TheFirstShowOpensTheJobsPageAndPagesAreShownOneAtATime) {
    // The pages are registered before the window is shown, because the first show posts the jobs
    // command and would find no page for it otherwise.
    RegisterTestPage(ncJobs, "Jobs");
    RegisterTestPage(ncCustomers, "Customers");
    TfrmMain& window = ShowWindow();

    TfrmCustom* jobs = Factory->PageOf(ncJobs);
    ASSERT_NE(jobs, nullptr) << "the first show posts the jobs command";
    EXPECT_EQ(jobs->parentWidget(), window.pnlMain);
    EXPECT_FALSE(jobs->isWindow());
    EXPECT_TRUE(jobs->isVisible());

    window.PostNavigation(ncCustomers);
    RunPending();
    TfrmCustom* customers = Factory->PageOf(ncCustomers);
    ASSERT_NE(customers, nullptr);
    EXPECT_TRUE(customers->isVisible());
    EXPECT_FALSE(jobs->isVisible());

    window.PostNavigation(ncJobs);
    RunPending();
    // The same address and a count of 1 show that a page left behind is hidden and kept, not made
    // again, so what the user had on it survives the change of page.
    EXPECT_EQ(Factory->PageOf(ncJobs), jobs);
    EXPECT_TRUE(jobs->isVisible());
    EXPECT_FALSE(customers->isVisible());
    EXPECT_EQ(Made[ncJobs], 1);
    EXPECT_EQ(jobs->size(), window.pnlMain->size()) << "the page fills the page area";
}

TEST_F(MainWindowTest, OpeningThePageShownChangesNothing) {
    RegisterTestPage(ncJobs, "Jobs");
    TfrmMain& window = ShowWindow();
    TfrmCustom* jobs = Factory->PageOf(ncJobs);
    ASSERT_NE(jobs, nullptr);
    const QRect geometry = jobs->geometry();
    // The filter goes on after the first show, so the count starts from a page at rest. Hiding and
    // showing it again would end in the same visible state but leave a count above zero.
    TVisibilityEvents events(jobs);

    window.PostNavigation(ncJobs);
    RunPending();
    EXPECT_EQ(events.Count, 0);
    EXPECT_EQ(jobs->geometry(), geometry);
    EXPECT_TRUE(jobs->isVisible());
    EXPECT_EQ(Made[ncJobs], 1);
}

TEST_F(MainWindowTest, WithoutAJobsPageThePageAreaStaysEmpty) {
    // Nothing is registered here, so the jobs command posted by the first show finds no page. It
    // has to pass silently, without a message.
    TfrmMain& window = ShowWindow();
    EXPECT_EQ(Factory->CurrentParentedForm(), nullptr);
    EXPECT_TRUE(window.pnlMain->findChildren<TfrmCustom*>().isEmpty());
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(MainWindowTest, ACommandPostedUnderTheHourGlassBeepsAndIsDropped) {
    RegisterTestPage(ncJobs, "Jobs");
    // The window is made but not shown: its first show would post the jobs command by itself and
    // spoil the check that no page was made.
    TfrmMain& window = MakeWindow();
    {
        // The hourglass has to last until RunPending has delivered the command. The block ends it
        // before the second command is posted.
        THourGlass busy;
        window.PostNavigation(ncJobs);
        RunPending();
    }
    EXPECT_EQ(Asked->Beeps, 1);
    EXPECT_EQ(Factory->PageOf(ncJobs), nullptr);

    window.PostNavigation(ncJobs);
    RunPending();
    EXPECT_NE(Factory->PageOf(ncJobs), nullptr);
    // The count is still 1 from the dropped command, so the second one went through without a
    // beep.
    EXPECT_EQ(Asked->Beeps, 1);
}

TEST_F(MainWindowTest, AFailingPageShowsItsErrorAndIsTriedAgain) {
    // The counter makes the first call throw and the second succeed. A failed page must not be
    // remembered by the factory, or the second command would find it and never reach the maker
    // again.
    int attempts = 0;
    Factory->RegisterPage(ncCustomers, [this, &attempts](QWidget* AOwner) -> TfrmCustom* {
        if (++attempts == 1)
            throw EkwException("The customers could not be read.");
        return TfrmCustom::Create<TTestPage>(AOwner, "Customers", &Closed).release();
    });
    TfrmMain& window = MakeWindow();
    // The answer is queued beforehand because the message is shown and answered inside RunPending.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    window.PostNavigation(ncCustomers);
    RunPending();
    EXPECT_THAT(MessageTexts(), ElementsAre("The customers could not be read."));
    EXPECT_EQ(Factory->PageOf(ncCustomers), nullptr);

    window.PostNavigation(ncCustomers);
    RunPending();
    EXPECT_NE(Factory->PageOf(ncCustomers), nullptr);
}

TEST_F(MainWindowTest, ADialogCommandShowsItsDialogOverTheWindowAndFreesIt) {
    RegisterTestDialog(ncReportSettings);
    TfrmMain& window = MakeWindow();
    Asked->ModalResults = {mrOk};
    window.PostNavigation(ncReportSettings);
    RunPending();
    ASSERT_EQ(Shown.size(), 1u);
    // ShownForms holds plain addresses, which can still be compared after the dialog is gone but
    // must not be followed. Shown holds guarded pointers to the same dialogs, and these turn null
    // when the dialog is deleted.
    EXPECT_EQ(Asked->ModalForms, ShownForms);
    EXPECT_TRUE(Shown[0].isNull());
}

// --- what the navigation bar offers ---------------------------------------------------------

TEST_F(MainWindowTest, TheNavigationBarOffersTheWindowsOwnCommandsAndTheRegisteredOnes) {
    // One dialog is registered, so the table below separates the commands that depend on a
    // registration from those the window carries out itself.
    RegisterTestDialog(ncAbout);
    TfrmMain& window = MakeWindow();
    struct TCase {
        const QAction* Action;
        bool Offered;
    };
    // The portal commands, logout, online help and the release notes are offered without a
    // registration, and About because it was registered above. The others stay hidden although the
    // demo user is an administrator. The window is not shown here: isVisibleTo tells whether an
    // item would be visible if the window were.
    const TCase cases[] = {
        {window.actJobs, false},           {window.actHardware, false},
        {window.actSeries, false},         {window.actGlass, false},
        {window.actCustomers, false},      {window.actAccountSettings, false},
        {window.actReportSettings, false}, {window.actEmailHistory, false},
        {window.actMyDetails, true},       {window.actResetPassword, true},
        {window.actManageUsers, true},     {window.actLogout, true},
        {window.actOnlineHelp, true},      {window.actWhatsNew, true},
        {window.actLocalData, false},      {window.actAbout, true},
        {window.actHighRes, false},        {window.actIPad, false},
        {window.actWindowsSurface, false}, {window.actOpenDesign, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Offers(window, c.Action), c.Offered) << c.Action->text().toStdString();
    EXPECT_FALSE(window.nbgMainMenu->isVisibleTo(&window)) << "a group without an item hides";
    EXPECT_FALSE(window.nbgAdministration->isVisibleTo(&window));
    EXPECT_TRUE(window.nbgAdminPortal->isVisibleTo(&window));
    EXPECT_TRUE(window.nbgHelpMenu->isVisibleTo(&window));
    EXPECT_FALSE(window.nbgDebug->isVisibleTo(&window));
}

TEST_F(MainWindowTest, TheDebugGroupShowsWithTheDebugSwitch) {
    // The switch is set before the window is made, as the tests of the debug items do throughout.
    // SetUp and TearDown turn it off, so it does not carry over into another test.
    SetDebugMode(true);
    TfrmMain& window = MakeWindow();
    EXPECT_TRUE(window.nbgDebug->isVisibleTo(&window));
    EXPECT_TRUE(Offers(window, window.actHighRes));
    EXPECT_TRUE(Offers(window, window.actIPad));
    EXPECT_TRUE(Offers(window, window.actWindowsSurface));
}

TEST_F(MainWindowTest, AnAdministratorSeesTheAdministrationGroupWithTheRegisteredCommands) {
    for (int code : {ncJobs, ncCustomers, ncHardware, ncSeries, ncGlass})
        RegisterTestPage(code, std::to_string(code));
    RegisterTestDialog(ncReportSettings);
    // The right to view hardware is taken away on purpose: the item is still offered below, so for
    // an administrator the single rights do not count.
    CurrentUserSecuritySettings()->GetHardware()->SetView(false);
    TfrmMain& window = MakeWindow();

    EXPECT_TRUE(window.nbgAdministration->isVisibleTo(&window));
    EXPECT_TRUE(Offers(window, window.actReportSettings));
    EXPECT_FALSE(Offers(window, window.actShowerDefaults)) << "not registered";
    EXPECT_TRUE(Offers(window, window.actManageUsers));
    EXPECT_TRUE(Offers(window, window.actHardware)) << "an administrator has every right";

    // For an administrator the same command that refuses other users opens the dialog, and no
    // message comes first. Cancel ends the dialog at once.
    Asked->ModalResults = {mrCancel};
    window.PostNavigation(ncReportSettings);
    RunPending();
    EXPECT_EQ(Asked->ModalForms.size(), 1u);
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(MainWindowTest, AUserWhoIsNoAdministratorSeesOnlyWhatHisRightsAllow) {
    // The login comes first because it makes the cache read the session again. The rights changed
    // below are then the clerk's, and the window made last builds its bar from them.
    LogInAsClerk();
    for (int code : {ncJobs, ncCustomers, ncHardware, ncSeries, ncGlass})
        RegisterTestPage(code, std::to_string(code));
    RegisterTestDialog(ncReportSettings);
    // Two view rights are withdrawn and the others left alone, so of the five registered pages
    // hardware and customers disappear while jobs, series and glass stay.
    CurrentUserSecuritySettings()->GetHardware()->SetView(false);
    CurrentUserSecuritySettings()->GetCustomers()->SetView(false);
    TfrmMain& window = MakeWindow();

    EXPECT_TRUE(Offers(window, window.actJobs));
    EXPECT_FALSE(Offers(window, window.actHardware));
    EXPECT_TRUE(Offers(window, window.actSeries));
    EXPECT_TRUE(Offers(window, window.actGlass));
    EXPECT_FALSE(Offers(window, window.actCustomers));
    EXPECT_FALSE(window.nbgAdministration->isVisibleTo(&window));
    EXPECT_FALSE(Offers(window, window.actReportSettings));
    EXPECT_FALSE(Offers(window, window.actManageUsers));
    EXPECT_TRUE(Offers(window, window.actMyDetails));
    EXPECT_TRUE(Offers(window, window.actResetPassword));
}

TEST_F(MainWindowTest, EveryAdministratorCommandPostedByAnotherUserShowsTheAdministratorMessage) {
    LogInAsClerk();
    RegisterTestDialog(ncReportSettings);
    RegisterTestDialog(ncAccountSettings);
    RegisterTestPage(ncEmailHistory, "Email");
    // The portal address is refused as well, but the administrator check comes first.
    Config->SetAppURL("http://portal.example.test");
    TfrmMain& window = MakeWindow();
    // Two of these dialogs and one page are registered, the rest are not, and the portal command
    // has an address that would be refused. All bring the same single message, so the
    // administrator check has to come before the lookup of the code and before the address check.
    const int codes[] = {ncShowerDefaults, ncQuoteDefaults, ncAccountSettings, ncManageUsers,
                         ncReportSettings, ncJobStatuses,   ncEmailHistory,    ncSecuritySettings,
                         ncEmailSettings,  ncCustomReports, ncStandardLookups, ncDXFAllowances};
    for (int code : codes) {
        SCOPED_TRACE(code);
        // Clearing in each round makes the count of 1 below apply to this code alone.
        Asked->Messages.clear();
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        window.PostNavigation(code);
        RunPending();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, cAdministratorsOnly);
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
    }
    // After all the codes, no dialog has run, no page has been made and no address has been
    // opened: the refusal ends the command and does not merely precede it.
    EXPECT_TRUE(Asked->ModalForms.empty());
    EXPECT_EQ(Factory->PageOf(ncEmailHistory), nullptr);
    EXPECT_TRUE(Shell->Recorded->OpenedURLs.empty());
}

// The program's own dialogs, registered as the program registers them.
class MainWindowProgramDialogsTest : public TAccountDialogTest {};

// The entries of the program's account and settings windows: their navigation code, their action
// in the navigation bar and the class of the window the code opens.
struct TProgramEntry {
    int Code;
    // A pointer to a member lets the table exist before any window does; a test joins it to its
    // own window with ->*.
    QAction* TfrmMain::*Action;
    const char* ClassName;
    // True for a page, which is found through the factory after the command has run. False for a
    // dialog, which runs modally and has to be looked at while it is open.
    bool Page;
};

// Both tests below walk this table, so a new entry is checked for an administrator and for a
// clerk. The second test expects local data to be the one entry open to everybody.
const TProgramEntry cProgramEntries[] = {
    {ncAccountSettings, &TfrmMain::actAccountSettings, "TfrmMyAccountEditor", false},
    {ncShowerDefaults, &TfrmMain::actShowerDefaults, "TfrmShowerDefaultsEditor", false},
    {ncQuoteDefaults, &TfrmMain::actQuoteDefaults, "TfrmQuoteDefaultsEditor", false},
    {ncReportSettings, &TfrmMain::actReportSettings, "TfrmReportSettingsEditor", false},
    {ncSecuritySettings, &TfrmMain::actSecuritySettings, "TfrmUserSecuritySettingsEditor", false},
    {ncStandardLookups, &TfrmMain::actStandardLookups, "TfrmStandardLookups", false},
    {ncEmailHistory, &TfrmMain::actEmailHistory, "TfrmEmail", true},
    {ncEmailSettings, &TfrmMain::actEmailSettings, "TfrmEmailSettingsEditor", false},
    {ncDXFAllowances, &TfrmMain::actDXFAllowances, "TfrmDXFAllowanceEditor", false},
    {ncLocalData, &TfrmMain::actLocalData, "TfrmLocalData", false},
};

TEST_F(MainWindowProgramDialogsTest, AnAdministratorSeesTheTenEntriesAndEachCodeOpensItsWindow) {
    EXPECT_TRUE(Window->nbgAdministration->isVisibleTo(Window.get()));
    for (const TProgramEntry& entry : cProgramEntries) {
        SCOPED_TRACE(entry.ClassName);
        EXPECT_TRUE(Offers(*Window, Window.get()->*entry.Action));
        std::string opened;
        // The action runs while the dialog is open, notes its class and closes it with Cancel. It
        // is queued for dialogs alone: a page never runs modally, and an action left over would
        // fail the check for an empty queue below.
        if (!entry.Page)
            Asked->ModalActions.push_back([&](QWidget* AForm) -> int {
                const auto* form = dynamic_cast<TfrmCustom*>(AForm);
                opened = form != nullptr ? form->ClassName() : "no form";
                return mrCancel;
            });
        Window->PostNavigation(entry.Code);
        RunPending();
        if (entry.Page) {
            const TfrmCustom* page = Factory->PageOf(entry.Code);
            opened = page != nullptr ? page->ClassName() : "no page";
        }
        // A wrong class, "no form" or "no page" tells what went wrong. An empty text means that no
        // dialog was opened at all.
        EXPECT_EQ(opened, entry.ClassName);
        EXPECT_TRUE(Asked->ModalActions.empty());
    }
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(MainWindowProgramDialogsTest, AUserWhoIsNoAdministratorIsOfferedLocalDataAlone) {
    LogInAsClerk();
    // The fixture's window was built for the administrator, so another is made after the login.
    // The new one is constructed first and then replaces the old one in Window, which deletes it.
    MakeWindow();
    for (const TProgramEntry& entry : cProgramEntries) {
        SCOPED_TRACE(entry.ClassName);
        // The comparison gives the expected value: true for local data, false for the nine other
        // entries.
        EXPECT_EQ(Offers(*Window, Window.get()->*entry.Action), entry.Code == ncLocalData);
    }
    EXPECT_FALSE(Window->nbgAdministration->isVisibleTo(Window.get()));
    Open<TfrmLocalData>(ncLocalData, [](TfrmLocalData& AForm) { AForm.btnClose->click(); });
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(MainWindowTest, AnUnregisteredOrUnknownCodeDoesNothing) {
    TfrmMain& window = MakeWindow();
    // The casts give the list a single type, which a braced list in a range-based for needs when
    // named codes and plain numbers are mixed.
    for (const int code : {int(ncShowerDefaults), int(ncLocalData), int(ncHardware), 6, 15, 99}) {
        window.PostNavigation(code);
        RunPending();
    }
    EXPECT_TRUE(Asked->Messages.empty());
    EXPECT_TRUE(Asked->ModalForms.empty());
    EXPECT_EQ(Factory->CurrentParentedForm(), nullptr);
}

// --- web pages ------------------------------------------------------------------------------

TEST_F(MainWindowTest, APortalPageIsOpenedLoggedInAfterTheConfirmation) {
    // The address is set before the table is built, because the table copies the page addresses
    // derived from it.
    Config->SetAppURL("https://portal.example.test");
    struct TCase {
        int Code;
        std::string Lead;
        std::string Page;
    };
    // Resetting the password and the user's details lead to the same page and differ in their
    // opening sentence alone, so the text has to be checked for each code.
    const TCase cases[] = {
        {ncManageUsers, "To manage Account Users, you will be taken to the App Portal below",
         Config->ManageUsersURL()},
        {ncResetPassword, "To reset your password, you will be taken to the App Portal below",
         Config->MyAccountURL()},
        {ncMyDetails, "To manage your User details, you will be taken to the App Portal below",
         Config->MyAccountURL()},
    };
    const auto login = FContainer.Resolve<IAuthenticationService>();
    TfrmMain& window = MakeWindow();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        ASSERT_THAT(c.Page, ::testing::StartsWith("https://portal.example.test"));
        Asked->Messages.clear();
        Shell->Recorded->OpenedURLs.clear();

        // Cancel comes first and OK second, without clearing the messages between them. The count
        // is therefore 2, and index 1 is the confirmation that was accepted.
        Asked->MessageAnswers = {TMsgDlgBtn::mbCancel};
        window.PostNavigation(c.Code);
        RunPending();
        EXPECT_TRUE(Shell->Recorded->OpenedURLs.empty()) << "nothing opened after Cancel";

        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        window.PostNavigation(c.Code);
        RunPending();
        ASSERT_EQ(Asked->Messages.size(), 2u);
        EXPECT_EQ(Asked->Messages[1].Text, c.Lead + "\r\r" + c.Page + "\r\rWould you like to proceed?");
        EXPECT_EQ(Asked->Messages[1].Type, TMsgDlgType::mtConfirmation);
        EXPECT_EQ(Asked->Messages[1].Buttons, (TMsgDlgButtons{TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}));
        // The message names the plain page address, while the browser gets the login's redirect
        // address for that page. The redirect address must not appear in the message.
        EXPECT_THAT(Shell->Recorded->OpenedURLs, ElementsAre(login->GetRedirectURL(c.Page)));
    }
}

TEST_F(MainWindowTest, AnInsecurePortalAddressIsRefusedWithoutTheLoginsTokens) {
    Config->SetAppURL("http://portal.example.test");
    const std::string token = FContainer.Resolve<IAuthenticationService>()->GetAccessToken();
    // Every text contains the empty string, so with an empty token the check for its absence below
    // would fail for the wrong reason.
    ASSERT_FALSE(token.empty());
    TfrmMain& window = MakeWindow();
    for (int code : {ncManageUsers, ncResetPassword, ncMyDetails}) {
        SCOPED_TRACE(code);
        Asked->Messages.clear();
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        window.PostNavigation(code);
        RunPending();
        // A single message means that the address is checked before the user is asked to confirm.
        // The queued OK answers the refusal itself.
        ASSERT_EQ(Asked->Messages.size(), 1u) << "no confirmation before the refusal";
        const std::string page = code == ncManageUsers ? Config->ManageUsersURL() : Config->MyAccountURL();
        EXPECT_EQ(Asked->Messages[0].Text, "Only secure (https) web addresses can be opened: " + page);
        EXPECT_THAT(Asked->Messages[0].Text, Not(HasSubstr(token)));
    }
    EXPECT_TRUE(Shell->Recorded->OpenedURLs.empty());
}

TEST_F(MainWindowTest, OnlineHelpOpensTheServersHelpAddress) {
    Config->SetOnlineHelpURL("https://help.example.test/manual");
    TfrmMain& window = MakeWindow();
    // No answer is queued for this command: the help address opens without a confirmation, and
    // exactly as set, not through the login's redirect.
    window.PostNavigation(ncOnlineHelp);
    RunPending();
    EXPECT_THAT(Shell->Recorded->OpenedURLs, ElementsAre("https://help.example.test/manual"));

    Config->SetOnlineHelpURL("http://help.example.test/manual");
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    window.PostNavigation(ncOnlineHelp);
    RunPending();
    EXPECT_THAT(
        MessageTexts(),
        ElementsAre("Only secure (https) web addresses can be opened: http://help.example.test/manual"));
    // The one address is still the https one from the first command; the refused address added
    // nothing.
    EXPECT_EQ(Shell->Recorded->OpenedURLs.size(), 1u);
}

// --- closing --------------------------------------------------------------------------------

TEST_F(MainWindowTest, TheCloseIsRefusedWhileAnEditorIsEmbeddedOrTheImagesLoad) {
    enum class TImages { NotStarted, Loading, Loaded };
    struct TCase {
        bool Embedded;
        TImages Images;
        std::vector<std::string> Messages;
    };
    // In the first case both reasons apply and both messages appear, the editor's first, so the
    // close check does not stop at the first refusal. Images that have not started loading block
    // the close just like images being loaded. The last case, without messages, is the one that
    // closes.
    const TCase cases[] = {
        {true, TImages::NotStarted, {cSaveBeforeExit, cWaitForImages}},
        {false, TImages::NotStarted, {cWaitForImages}},
        {false, TImages::Loading, {cWaitForImages}},
        {true, TImages::Loaded, {cSaveBeforeExit}},
        {false, TImages::Loaded, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Embedded << static_cast<int>(c.Images));
        // The old window goes before the data store it works with is freed and made again.
        Window.reset();
        // With empty settings in each round, a stored window state can come from this round's
        // close alone.
        Store = std::make_shared<TMemorySettingsStore>();
        SetSettingsStore(Store);
        // A store whose images have not been asked for yet.
        FreeDAStorage();
        CreateDAStorage(Cache->GetMyAccount()->GetShowerDefaults());
        TfrmMain& window = ShowWindow();
        if (c.Images == TImages::Loading)
            FireTimer(window.BackgroundTablesTimer()); // the loaders' ends wait on the event loop
        else if (c.Images == TImages::Loaded)
            LoadImages(window);
        if (c.Embedded)
            window.EmbedFormInMainForm(TfrmCustom::Create<TTestPage>(nullptr, "Editor").release(), nullptr);
        Asked->Messages.clear();
        // One OK is queued for each message expected, so in the last case nothing is queued and
        // nothing may be asked.
        Asked->MessageAnswers.assign(c.Messages.size(), TMsgDlgBtn::mbOK);

        // QWidget's close tells whether the window accepted. A refused close must leave the window
        // visible and write no placement, so the three checks that follow turn on the same
        // condition.
        const bool closed = window.close();
        EXPECT_EQ(closed, c.Messages.empty());
        EXPECT_EQ(window.isVisible(), !c.Messages.empty());
        EXPECT_EQ(MessageTexts(), c.Messages);
        EXPECT_EQ(Store->ValueExists(FormKey(), "WindowState"), c.Messages.empty())
            << "placement written on close";
    }
}

TEST_F(MainWindowTest, AnEmbeddedEditorHoldsTheWindowUntilItCloses) {
    TfrmMain& window = ShowWindow();
    // The images have to be loaded, or the close at the end of the test would be refused on their
    // account even after the editor has gone.
    LoadImages(window);
    auto* editor = TfrmCustom::Create<TTestPage>(nullptr, "Editor").release();
    QObject* closedSender = nullptr;
    int callbacks = 0;
    // The callback notes its sender and counts its calls, to show that it runs once, with the
    // editor itself as the sender.
    window.EmbedFormInMainForm(editor, [&](QObject* ASender) {
        closedSender = ASender;
        ++callbacks;
    });
    EXPECT_FALSE(window.WantMouseWheel());
    EXPECT_TRUE(window.isAncestorOf(editor));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(window.pnlMain->isVisible()) << "the editor takes the page area's place";
    ASSERT_EQ(window.EmbeddedForms().size(), 1);

    // The checks follow without running the event loop, so the callback, the removal from the list
    // and the return of the page area have to happen within the close itself.
    editor->close();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(closedSender, editor);
    EXPECT_TRUE(window.EmbeddedForms().isEmpty());
    EXPECT_TRUE(window.WantMouseWheel());
    EXPECT_TRUE(window.pnlMain->isVisible());
    EXPECT_TRUE(window.close());
}

TEST_F(MainWindowTest, AnEmbeddedEditorLeavesTheListAlsoWhenItsCallbackFails) {
    TfrmMain& window = ShowWindow();
    auto* editor = TfrmCustom::Create<TTestPage>(nullptr, "Editor").release();
    // The callback throws while the editor is closing. If the editor then stayed in the list, the
    // window would go on refusing to close because of an editor nobody can see any more.
    window.EmbedFormInMainForm(editor, [](QObject*) { throw EkwException("The design could not be kept."); });
    editor->close();
    EXPECT_TRUE(window.EmbeddedForms().isEmpty());
    EXPECT_TRUE(window.WantMouseWheel());
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(MainWindowTest, TheCloseAsksEveryPageToClose) {
    RegisterTestPage(ncJobs, "Jobs");
    RegisterTestPage(ncCustomers, "Customers");
    TfrmMain& window = ShowWindow();
    // The jobs page is hidden behind the customers page when the window closes, and still has to
    // be asked. Each test page adds its name to Closed, which gives the order Jobs, Customers.
    window.PostNavigation(ncCustomers);
    RunPending();
    LoadImages(window);
    EXPECT_TRUE(window.close());
    EXPECT_THAT(Closed, ElementsAre("Jobs", "Customers"));
}

// --- placement ------------------------------------------------------------------------------

TEST_F(MainWindowTest, TheWindowOpensMaximisedTheFirstTime) {
    // The settings are empty here, so this is the placement used when nothing has been stored.
    TfrmMain& window = ShowWindow();
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.minimumSize(), QSize(800, 593));
}

TEST_F(MainWindowTest, ThePlacementIsSavedOnCloseAndRestoredOnTheNextShow) {
    {
        TfrmMain& window = ShowWindow();
        LoadImages(window);
        // The first show maximises the window, so it goes back to the normal state before it gets
        // the size and position that are to be stored.
        window.setWindowState(Qt::WindowNoState);
        window.resize(900, 650);
        window.move(30, 40);
        ASSERT_TRUE(window.close());
    }
    // The default of -1 tells a value that was never written from a stored 0, which stands for the
    // normal state here; a maximised window is stored as 2.
    EXPECT_EQ(Store->ReadInteger(FormKey(), "WindowState", -1), 0);
    EXPECT_EQ(Store->ReadInteger(FormKey(), "WindowHeight", -1), 650);
    EXPECT_EQ(Store->ReadInteger(FormKey(), "WindowWidth", -1), 900);
    EXPECT_EQ(Store->ReadInteger(FormKey(), "WindowTop", -1), 40);
    EXPECT_EQ(Store->ReadInteger(FormKey(), "WindowLeft", -1), 30);

    // Window still holds the closed window at this point. The new one is made while the old one
    // exists and takes its placement from what the close wrote.
    TfrmMain& again = ShowWindow();
    EXPECT_FALSE(again.isMaximized());
    EXPECT_EQ(again.size(), QSize(900, 650));
    EXPECT_EQ(again.pos(), QPoint(30, 40));
}

TEST_F(MainWindowTest, AMaximisedWindowIsMaximisedAgain) {
    // The stored 0 makes the window open in its normal state, so the 2 found after the close was
    // written by that close and was not there before.
    Store->WriteInteger(FormKey(), "WindowState", 0);
    {
        TfrmMain& window = ShowWindow();
        EXPECT_FALSE(window.isMaximized());
        LoadImages(window);
        window.setWindowState(Qt::WindowMaximized);
        ASSERT_TRUE(window.close());
    }
    EXPECT_EQ(Store->ReadInteger(FormKey(), "WindowState", -1), 2);
    EXPECT_TRUE(ShowWindow().isMaximized());
}

TEST_F(MainWindowTest, AMinimisedWindowKeepsTheStoredPlacement) {
    // The five values differ from the size 1000 by 700 and the position 50, 60 given below, so a
    // close that wrote any of them would show up.
    const std::map<std::string, int> stored = {{"WindowState", 0},
                                               {"WindowHeight", 611},
                                               {"WindowWidth", 877},
                                               {"WindowTop", 21},
                                               {"WindowLeft", 13}};
    for (const auto& [name, value] : stored)
        Store->WriteInteger(FormKey(), name, value);
    TfrmMain& window = ShowWindow();
    LoadImages(window);
    window.resize(1000, 700);
    window.move(50, 60);
    // Minimising comes last, after the new size and position, so the window really has another
    // placement that the close must leave unsaved.
    window.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(window.isMinimized());
    ASSERT_TRUE(window.close());
    for (const auto& [name, value] : stored)
        EXPECT_EQ(Store->ReadInteger(FormKey(), name, -1), value) << name;
}

// --- status bar -----------------------------------------------------------------------------

TEST_F(MainWindowTest, TheStatusBarNamesTheProductVersionCompanyAndUser) {
    Db().Execute("UPDATE \"Account\" SET \"CompanyName\" = 'Harbour Glass Ltd' WHERE \"Id\" = " + Account());
    Db().Execute(
        "UPDATE \"User\" SET \"FirstName\" = 'Pat', \"Surname\" = 'Lee' WHERE \"UserName\" = 'demo'");
    // The names were changed in the database behind the cache, so it has to read them again before
    // the window fills its status bar.
    Cache->Initialise();
    TfrmMain& window = ShowWindow();
    const char* expected[] = {"Vardell", "Version 0.1.0", "Harbour Glass Ltd", "Pat Lee"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QLabel* panel = window.StatusBarPanels[i];
        EXPECT_EQ(panel->text().toStdString(), expected[i]);
        EXPECT_TRUE(panel->font().bold());
        // The width follows from the text in the panel's own bold font plus 14 pixels: a text 60
        // pixels wide gives a panel of 74. Measuring with a font that is not bold would generally
        // give another width.
        EXPECT_EQ(panel->width(), panel->fontMetrics().horizontalAdvance(panel->text()) + 14);
        EXPECT_TRUE(window.statusBar()->isAncestorOf(panel));
    }
    EXPECT_EQ(window.windowTitle(), "Vardell");
}

// --- logout ---------------------------------------------------------------------------------

TEST_F(MainWindowTest, LogoutForgetsTheRememberedPasswordAndClosesTheWindow) {
    struct TCase {
        TMsgDlgBtn Answer;
        bool LoggedOut;
    };
    const std::string registration = GetAppRegistryKey() + "\\Registration";
    // No comes first and must leave everything as it was; Yes follows with a new window. The
    // settings are written again in each round, so the second does not depend on the first.
    for (const TCase c : {TCase{TMsgDlgBtn::mbNo, false}, TCase{TMsgDlgBtn::mbYes, true}}) {
        SCOPED_TRACE(c.LoggedOut);
        Store->WriteBool(registration, "RememberMe", true);
        Store->WriteString(registration, "Password", "enciphered");
        Store->WriteString(registration, "UserName", "demo");
        TfrmMain& window = ShowWindow();
        // Logging out closes the window, and a close is refused while images are still loading, so
        // they are loaded first. Otherwise a second message would appear and the window would
        // stay.
        LoadImages(window);
        Asked->Messages.clear();
        Asked->MessageAnswers = {c.Answer};

        window.actLogout->trigger();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, "Are you sure you want to logout?");
        EXPECT_EQ(Asked->Messages[0].Buttons, (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
        EXPECT_EQ(Store->ValueExists(registration, "RememberMe"), !c.LoggedOut);
        EXPECT_EQ(Store->ValueExists(registration, "Password"), !c.LoggedOut);
        // The user name is kept after a logout as well, while the remembered password and its
        // switch are removed.
        EXPECT_TRUE(Store->ValueExists(registration, "UserName"));
        EXPECT_EQ(window.isVisible(), !c.LoggedOut);
    }
}

// --- the loading panel and the timers -------------------------------------------------------

TEST_F(MainWindowTest, TheFirstShowStartsBothTimers) {
    // Making and showing are separate steps here, so the timers can be seen at rest before the
    // first show.
    TfrmMain& window = MakeWindow();
    EXPECT_FALSE(window.BackgroundTablesTimer()->isActive());
    EXPECT_FALSE(window.ReleaseNotesTimer()->isActive());
    window.show();
    RunPending();
    // RunPending does not wait for the intervals to pass, so both timers are still running. Other
    // tests fire them by hand instead of waiting 100 ms or 3 seconds.
    EXPECT_TRUE(window.BackgroundTablesTimer()->isActive());
    EXPECT_TRUE(window.BackgroundTablesTimer()->isSingleShot());
    EXPECT_EQ(window.BackgroundTablesTimer()->interval(), 100);
    EXPECT_TRUE(window.ReleaseNotesTimer()->isActive());
    EXPECT_TRUE(window.ReleaseNotesTimer()->isSingleShot());
    EXPECT_EQ(window.ReleaseNotesTimer()->interval(), 3000);
    EXPECT_FALSE(window.pnlLoadBackgroundTables->isVisible());
}

TEST_F(MainWindowTest, TheLoadingPanelShowsWhileTheImagesLoad) {
    TfrmMain& window = ShowWindow();
    EXPECT_FALSE(DAStorage().FinishedLoadingBackgroundTables());
    FireTimer(window.BackgroundTablesTimer());
    // FireTimer emits the timeout signal directly, which does not stop a single-shot timer as a
    // real timeout would. The window's own handling has to stop it, or the loading would be
    // started a second time.
    EXPECT_FALSE(window.BackgroundTablesTimer()->isActive()) << "the timer stops itself";
    EXPECT_TRUE(window.pnlLoadBackgroundTables->isVisible());
    EXPECT_EQ(window.lblLoadBackgroundTables->text(),
              "Part images are still being loaded and will not be available for a few moments...");
    WaitFor([] { return DAStorage().FinishedLoadingBackgroundTables(); });
    // The loaders' end reaches the window through the event loop, so the panel may still be
    // showing when the data store already reports that it has finished.
    RunPending();
    EXPECT_FALSE(window.pnlLoadBackgroundTables->isVisible()) << "hidden once the images are in";
}

TEST_F(MainWindowTest, TheLoadingPanelsButtons) {
    struct TCase {
        QPushButton* TfrmMain::*Button;
        std::string Caption;
        bool ShowAgain;
    };
    const TCase cases[] = {
        {&TfrmMain::btnHideLoadBackgroundTables, "Hide", true},
        {&TfrmMain::btnDontShowLoadBackgroundTables, "Don't Show Again", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        // The window goes first, then the data store is replaced, because the round before has
        // loaded its images and the panel shows while images load. The new settings drop the
        // choice made in that round.
        Window.reset();
        FreeDAStorage();
        CreateDAStorage(Cache->GetMyAccount()->GetShowerDefaults());
        Store = std::make_shared<TMemorySettingsStore>();
        SetSettingsStore(Store);
        TfrmMain& window = ShowWindow();
        FireTimer(window.BackgroundTablesTimer());
        ASSERT_TRUE(window.pnlLoadBackgroundTables->isVisible());
        QPushButton* button = window.*c.Button;
        EXPECT_EQ(button->text().toStdString(), c.Caption);
        button->click();
        EXPECT_FALSE(window.pnlLoadBackgroundTables->isVisible());
        // The default is true, so Hide passes whether it writes true or nothing. Don't Show Again
        // has to write false.
        EXPECT_EQ(Store->ReadBool(FormKey(), "ShowBackroundTablePanel", true), c.ShowAgain);
        // The loaders have to finish before the next round frees the data store they fill.
        WaitFor([] { return DAStorage().FinishedLoadingBackgroundTables(); });
    }

    // Not shown again, but the images still load.
    Window.reset();
    // The data store is made anew but the settings are kept, so the false written by Don't Show
    // Again in the last round is what the next window finds.
    FreeDAStorage();
    CreateDAStorage(Cache->GetMyAccount()->GetShowerDefaults());
    TfrmMain& window = ShowWindow();
    FireTimer(window.BackgroundTablesTimer());
    EXPECT_FALSE(window.pnlLoadBackgroundTables->isVisible());
    WaitFor([] { return DAStorage().FinishedLoadingBackgroundTables(); });
}

// Release notes in a folder of their own.
class TNotesFolder {
public:
    TNotesFolder() {
        for (const char* name : {cWhatsNewFileName, cReleaseNotesFileName}) {
            // The file object ends with each turn of the loop, which closes the file and writes
            // out its contents before a window reads them.
            QFile file(Folder.filePath(QString::fromUtf8(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("# Notes\n");
        }
    }
    std::string Path() const { return Folder.path().toStdString(); }

private:
    // The folder is deleted together with this object, so a test has to keep it for as long as its
    // window may read the notes.
    QTemporaryDir Folder;
};

TEST_F(MainWindowTest, TheReleaseNotesOpenByThemselvesAfterAnUpdateOnly) {
    const TNotesFolder notes;
    struct TCase {
        std::optional<std::string> Recorded; // none: a first installation
        bool Opens;
    };
    const TCase cases[] = {
        {std::nullopt, false}, {"0.0.9.0", true}, {AppVersionStr(), false}, {"99.0.0.0", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Recorded.value_or("none"));
        Window.reset();
        Store = std::make_shared<TMemorySettingsStore>();
        SetSettingsStore(Store);
        if (c.Recorded)
            Store->WriteString(GetAppRegistryKey(), "WhatsNewVersion", *c.Recorded);
        TfrmMain& window = MakeWindow();
        // The folder is set between making and showing the window, so it is in place before the
        // first show starts the timer that opens the notes.
        window.SetReleaseNotesFolder(notes.Path());
        window.show();
        RunPending();
        FireTimer(window.ReleaseNotesTimer());
        RunPending();
        EXPECT_FALSE(window.ReleaseNotesTimer()->isActive());
        EXPECT_EQ(window.WhatsNewForm() != nullptr, c.Opens);
        if (c.Opens) {
            EXPECT_TRUE(window.WhatsNewForm()->isVisible());
            // The notes open by themselves, so they must not block the main window while the user
            // works.
            EXPECT_FALSE(window.WhatsNewForm()->isModal());
        }
        // A first installation records the program's version although nothing is shown. The next
        // start then finds its own version, as in the third case, and stays quiet too.
        if (!c.Recorded) {
            EXPECT_EQ(Store->ReadString(GetAppRegistryKey(), "WhatsNewVersion", ""), AppVersionStr());
        }
    }
}

TEST_F(MainWindowTest, WhatsNewMakesTheReleaseNotesWindowOnceAndShowsItAgain) {
    const TNotesFolder folder;
    TfrmMain& window = MakeWindow();
    window.SetReleaseNotesFolder(folder.Path());
    window.PostNavigation(ncWhatsNew);
    RunPending();
    TWhatsNewForm* notes = window.WhatsNewForm();
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->isVisible());
    // Closing hides the notes window without deleting it, so the pointer stays usable and the next
    // command shows the same window again.
    notes->close();
    EXPECT_FALSE(notes->isVisible());

    window.PostNavigation(ncWhatsNew);
    RunPending();
    EXPECT_EQ(window.WhatsNewForm(), notes);
    EXPECT_TRUE(notes->isVisible());
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(MainWindowTest, ReleaseNotesThatCannotBeReadShowTheirErrorAndAreTriedAgain) {
    const TNotesFolder folder;
    TfrmMain& window = MakeWindow();
    // There is no such folder below the real one, so reading the notes fails. The message has to
    // name the file that could not be read.
    window.SetReleaseNotesFolder(folder.Path() + "/missing");
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    window.PostNavigation(ncWhatsNew);
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_THAT(Asked->Messages[0].Text, HasSubstr(cWhatsNewFileName));
    // No half-made window may be kept after the failure, since the next command would show it
    // instead of reading the notes again from the corrected folder.
    EXPECT_EQ(window.WhatsNewForm(), nullptr);

    window.SetReleaseNotesFolder(folder.Path());
    window.PostNavigation(ncWhatsNew);
    RunPending();
    ASSERT_NE(window.WhatsNewForm(), nullptr);
    EXPECT_TRUE(window.WhatsNewForm()->isVisible());
}

// --- the navigation bar ---------------------------------------------------------------------

TEST_F(MainWindowTest, TheNavigationBarCollapsesToAStripThatOpensOnAClick) {
    // The jobs page is registered so that the bar has a jobs item, which is clicked further down.
    RegisterTestPage(ncJobs, "Jobs");
    {
        TfrmMain& window = ShowWindow();
        EXPECT_FALSE(window.NavBarAutoHide());
        EXPECT_TRUE(window.pnlNavBar->isVisible());
        EXPECT_FALSE(window.btnNavBarStrip->isVisible());
        EXPECT_EQ(window.pnlNavBar->width(), 175);

        window.btnNavBarAutoHide->click();
        EXPECT_TRUE(window.NavBarAutoHide());
        // The default is the opposite of the expected value, so the check passes only if the
        // setting was really written; the check for false near the end uses true in the same way.
        EXPECT_TRUE(Store->ReadBool(FormKey(), "pnlNavBar.AutoHide", false));
        EXPECT_FALSE(window.pnlNavBar->isVisible());
        EXPECT_TRUE(window.btnNavBarStrip->isVisible());

        // The strip brings the bar back for one choice and leaves auto-hide switched on, which is
        // why choosing a command below collapses it again.
        window.btnNavBarStrip->click();
        EXPECT_TRUE(window.pnlNavBar->isVisible());
        EXPECT_FALSE(window.btnNavBarStrip->isVisible());

        // Choosing a command collapses it again.
        for (QToolButton* item : window.pnlNavBar->findChildren<QToolButton*>())
            if (item->defaultAction() == window.actJobs)
                item->click();
        EXPECT_FALSE(window.pnlNavBar->isVisible());
        EXPECT_TRUE(window.btnNavBarStrip->isVisible());
    }
    // This second window has had no click, so its collapsed bar comes from the setting that the
    // first window stored.
    TfrmMain& again = ShowWindow();
    EXPECT_TRUE(again.NavBarAutoHide()) << "read at construction";
    EXPECT_FALSE(again.pnlNavBar->isVisible());

    again.SetNavBarAutoHide(false);
    EXPECT_FALSE(Store->ReadBool(FormKey(), "pnlNavBar.AutoHide", true));
    EXPECT_TRUE(again.pnlNavBar->isVisible());
}

TEST_F(MainWindowTest, TheDebugItemsSizeTheWindowCentredOnTheScreen) {
    // The sizing commands belong to the debug group, so the switch is turned on before the windows
    // are made.
    SetDebugMode(true);
    struct TCase {
        QAction* TfrmMain::*Action;
        QSize Size;
        bool AutoHide;
    };
    // The first two commands give the same size and differ in auto-hide alone, so the size by
    // itself would not tell them apart.
    const TCase cases[] = {
        {&TfrmMain::actHighRes, QSize(1024, 768), false},
        {&TfrmMain::actIPad, QSize(1024, 768), true},
        {&TfrmMain::actWindowsSurface, QSize(1366, 768), true},
    };
    for (const TCase& c : cases) {
        Window.reset();
        Store = std::make_shared<TMemorySettingsStore>();
        SetSettingsStore(Store);
        TfrmMain& window = ShowWindow();
        SCOPED_TRACE((window.*c.Action)->text().toStdString());
        // With empty settings the window starts maximised. The command therefore has to leave that
        // state as well as set the size.
        ASSERT_TRUE(window.isMaximized());
        (window.*c.Action)->trigger();
        const QSize screen = window.screen()->size();
        EXPECT_FALSE(window.isMaximized());
        EXPECT_EQ(window.size(), c.Size);
        // Half of the space left over goes to each side: on a screen of 1920 by 1080, a window of
        // 1024 by 768 lands at 448, 156. On a smaller screen the position turns negative, for
        // example -112 for a width of 800.
        EXPECT_EQ(window.pos(),
                  QPoint((screen.width() - c.Size.width()) / 2, (screen.height() - c.Size.height()) / 2));
        EXPECT_EQ(window.NavBarAutoHide(), c.AutoHide);
    }
}

} // namespace
} // namespace vardell
