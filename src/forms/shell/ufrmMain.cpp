/*
 * Runs the application's main window, where numbered commands lead from a navigation bar to pages,
 * dialogs and web addresses. A navigation item posts its code to the event queue; the handler
 * drops it during a long operation, checks administrator rights and then calls the form factory or
 * acts itself. Editors are stacked over the page area and kept in a list that blocks closing until
 * it is empty. The first show restores the placement, posts the job list and starts two one-shot
 * timers. Placement and bar settings live in the registry under the form's own key.
 */
#include "forms/shell/ufrmMain.h"

#include "configuration/AppConfigIntf.h"
#include "core/Container.h"
#include "core/Debug.h"
#include "core/Exceptions.h"
#include "core/Logging.h"
#include "core/Raise.h"
#include "core/Registry.h"
#include "core/ResourceStrings.h"
#include "core/SessionLookups.h"
#include "core/SystemUtils.h"
#include "core/WebAddress.h"
#include "data_access/Storage.h"
#include "forms/framework/ufrmCustom.h"
#include "forms/shell/FormFactory.h"
#include "forms/shell/WhatsNew.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/HourGlass.h"
#include "platform_qt/ShellIntf.h"
#include "rest/AuthenticationServiceIntf.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedLayout>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace vardell {

// The destructor resets this when it still points at the window being destroyed, so it is not left
// dangling.
TfrmMain* frmMain = nullptr;

namespace {

constexpr const char* rsProductName = "Vardell";
constexpr const char* rsAdministratorsOnly = "You need administrator priveleges to access this area.";
constexpr const char* rsSaveBeforeExit = "You must save your data before exiting the application.";
constexpr const char* rsWaitForImages = "Please wait for Images to finish loading before closing the program";
constexpr const char* rsLoadingImages =
    "Part images are still being loaded and will not be available for a few moments...";
constexpr const char* rsConfirmLogout = "Are you sure you want to logout?";
// The registry values of the window (under its key) and of the login (under the application key).
constexpr const char* cWindowState = "WindowState";
constexpr const char* cWindowHeight = "WindowHeight";
constexpr const char* cWindowWidth = "WindowWidth";
constexpr const char* cWindowTop = "WindowTop";
constexpr const char* cWindowLeft = "WindowLeft";
constexpr const char* cNavBarAutoHide = "pnlNavBar.AutoHide";
// The text is the name of the stored value, so any change to it, spelling included, loses the
// choice of users who turned the panel off.
constexpr const char* cShowBackgroundTablePanel = "ShowBackroundTablePanel";
constexpr const char* cRegistrationKey = "\\Registration";
constexpr const char* cRememberMe = "RememberMe";
constexpr const char* cPassword = "Password";

// These numbers are stored in the registry and must keep their meaning between releases.
// SavePlacement writes only normal and maximised; LoadPlacement accepts the minimised one as well.
constexpr int cStateNormal = 0;
constexpr int cStateMinimised = 1;
constexpr int cStateMaximised = 2;

constexpr int cNavBarWidth = 175;
// Both intervals are in milliseconds and count from the first show: the image tables start after a
// tenth of a second, the release notes check after three seconds.
constexpr int cBackgroundTablesInterval = 100;
constexpr int cReleaseNotesInterval = 3000;
// Added to the measured text width. The panels are centred, so a text of 100 pixels gets a panel
// of 114, with 7 free on each side.
constexpr int cStatusPanelPadding = 14;

// The commands only administrators may run.
bool IsAdministratorCode(int ACode) {
    // NavigationMessage asks this when a command runs, apart from what the bar shows. A new
    // administrator command belongs here as well as in the Administration group, because hiding
    // its button does not stop a posted code.
    switch (ACode) {
    case ncShowerDefaults:
    case ncQuoteDefaults:
    case ncAccountSettings:
    case ncManageUsers:
    case ncReportSettings:
    case ncJobStatuses:
    case ncEmailHistory:
    case ncSecuritySettings:
    case ncEmailSettings:
    case ncCustomReports:
    case ncStandardLookups:
    case ncDXFAllowances:
        return true;
    default:
        return false;
    }
}

// The commands the window carries out itself, offered whether or not the factory knows them.
bool IsOwnCode(int ACode) {
    // Code 0 marks items without a command number, such as Logout and the debug sizes, whose
    // actions the constructor connects directly. The other codes open a web address or the release
    // notes, so no registered form is needed for them.
    return ACode == 0 || ACode == ncManageUsers || ACode == ncResetPassword || ACode == ncOnlineHelp ||
           ACode == ncWhatsNew || ACode == ncMyDetails;
}

// Puts the address in place of the first "%s" only: "Open %s?" with "abc" gives "Open abc?". A
// template without the mark comes back unchanged, and percent signs inside the address are not
// interpreted, as they would be by a printf-style call.
std::string WithAddress(const std::string& ATemplate, const std::string& AURL) {
    std::string text = ATemplate;
    const auto at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, AURL);
    return text;
}

} // namespace

// A null container falls back to the global one. The order of the body matters: the widgets and
// navigation items come first, then the signal connections, then the configuration and session
// cache, and only then the user's rights and the bar state, which read all of these.
TfrmMain::TfrmMain(TContainer* AContainer, QWidget* AParent)
    : QMainWindow(AParent)
    , FContainer(AContainer != nullptr ? AContainer : &GlobalContainer()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(rsProductName));
    setMinimumSize(800, 593);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("pnlClient"));
    auto* clientLayout = new QHBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);

    // The strip the collapsed navigation bar leaves at the left edge.
    btnNavBarStrip = new QToolButton(client);
    btnNavBarStrip->setObjectName(QStringLiteral("btnNavBarStrip"));
    btnNavBarStrip->setText(QStringLiteral("Main Menu"));
    btnNavBarStrip->setToolTip(QStringLiteral("Main Menu"));
    // The expanding vertical policy lets the strip fill the full height of the window, so the
    // whole left edge can be clicked while the bar is collapsed.
    btnNavBarStrip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    btnNavBarStrip->setFixedWidth(24);
    clientLayout->addWidget(btnNavBarStrip);

    auto* navBar = new QFrame(client);
    pnlNavBar = navBar;
    navBar->setObjectName(QStringLiteral("pnlNavBar"));
    navBar->setFrameShape(QFrame::StyledPanel);
    navBar->setFixedWidth(cNavBarWidth);
    auto* navLayout = new QVBoxLayout(navBar);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->setSpacing(0);
    auto* navHeader = new QHBoxLayout();
    navHeader->setContentsMargins(4, 2, 2, 2);
    auto* navCaption = new QLabel(QStringLiteral("Main Menu"), navBar);
    QFont bold = navCaption->font();
    bold.setBold(true);
    navCaption->setFont(bold);
    navHeader->addWidget(navCaption, 1);
    btnNavBarAutoHide = new QToolButton(navBar);
    btnNavBarAutoHide->setObjectName(QStringLiteral("btnNavBarAutoHide"));
    btnNavBarAutoHide->setText(QStringLiteral("Auto Hide"));
    btnNavBarAutoHide->setToolTip(QStringLiteral("Auto Hide"));
    btnNavBarAutoHide->setCheckable(true);
    btnNavBarAutoHide->setAutoRaise(true);
    navHeader->addWidget(btnNavBarAutoHide);
    navLayout->addLayout(navHeader);

    auto* navScroll = new QScrollArea(navBar);
    navScroll->setFrameShape(QFrame::NoFrame);
    // The scroll area resizes the groups to its own width, so with the horizontal scroll bar off
    // the buttons still fit; a low window scrolls vertically.
    navScroll->setWidgetResizable(true);
    navScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FNavGroups = new QWidget(navScroll);
    FNavGroups->setObjectName(QStringLiteral("NavBarGroups"));
    auto* groupsLayout = new QVBoxLayout(FNavGroups);
    groupsLayout->setContentsMargins(2, 2, 2, 2);
    groupsLayout->setSpacing(6);
    navScroll->setWidget(FNavGroups);
    navLayout->addWidget(navScroll, 1);
    clientLayout->addWidget(navBar);

    // The group gets no caption of its own because the bar's header already reads "Main Menu".
    // Groups and items appear in the order they are added here.
    nbgMainMenu = AddNavGroup(QStringLiteral("nbgMainMenu"), QStringLiteral("Main Menu"), false);
    actJobs = AddNavItem(nbgMainMenu, QStringLiteral("actJobs"), QStringLiteral("Jobs"), ncJobs);
    actOpenDesign = AddNavItem(nbgMainMenu, QStringLiteral("actOpenDesign"), QStringLiteral("Open Design..."),
                               ncOpenDesign);
    actHardware =
        AddNavItem(nbgMainMenu, QStringLiteral("actHardware"), QStringLiteral("Hardware"), ncHardware);
    actSeries = AddNavItem(nbgMainMenu, QStringLiteral("actSeries"), QStringLiteral("Series"), ncSeries);
    actGlass = AddNavItem(nbgMainMenu, QStringLiteral("actGlass"), QStringLiteral("Glass"), ncGlass);
    actCustomers =
        AddNavItem(nbgMainMenu, QStringLiteral("actCustomers"), QStringLiteral("Customers"), ncCustomers);

    // ApplyUserRights limits the items of this group to administrators by looking at the button's
    // parent, so an item added here gets that rule without further code.
    nbgAdministration =
        AddNavGroup(QStringLiteral("nbgAdministration"), QStringLiteral("Administration"), true);
    actAccountSettings = AddNavItem(nbgAdministration, QStringLiteral("actAccountSettings"),
                                    QStringLiteral("Account Settings"), ncAccountSettings);
    actShowerDefaults = AddNavItem(nbgAdministration, QStringLiteral("actShowerDefaults"),
                                   QStringLiteral("Shower Defaults"), ncShowerDefaults);
    actQuoteDefaults = AddNavItem(nbgAdministration, QStringLiteral("actQuoteDefaults"),
                                  QStringLiteral("Quote Defaults"), ncQuoteDefaults);
    actReportSettings = AddNavItem(nbgAdministration, QStringLiteral("actReportSettings"),
                                   QStringLiteral("Report Settings"), ncReportSettings);
    actStandardLookups = AddNavItem(nbgAdministration, QStringLiteral("actStandardLookups"),
                                    QStringLiteral("Standard Lookups"), ncStandardLookups);
    actCustomReports = AddNavItem(nbgAdministration, QStringLiteral("actCustomReports"),
                                  QStringLiteral("Custom Reports"), ncCustomReports);
    actEmailSettings = AddNavItem(nbgAdministration, QStringLiteral("actEmailSettings"),
                                  QStringLiteral("Email Settings"), ncEmailSettings);
    actSecuritySettings = AddNavItem(nbgAdministration, QStringLiteral("actSecuritySettings"),
                                     QStringLiteral("Security Settings"), ncSecuritySettings);
    actJobStatuses = AddNavItem(nbgAdministration, QStringLiteral("actJobStatuses"),
                                QStringLiteral("Job Statuses"), ncJobStatuses);
    actDXFAllowances = AddNavItem(nbgAdministration, QStringLiteral("actDXFAllowances"),
                                  QStringLiteral("DXF Allowances"), ncDXFAllowances);
    actEmailHistory = AddNavItem(nbgAdministration, QStringLiteral("actEmailHistory"),
                                 QStringLiteral("Email History"), ncEmailHistory);

    nbgAdminPortal = AddNavGroup(QStringLiteral("nbgAdminPortal"), QStringLiteral("Admin Portal"), true);
    actMyDetails =
        AddNavItem(nbgAdminPortal, QStringLiteral("actMyDetails"), QStringLiteral("My Details"), ncMyDetails);
    actResetPassword = AddNavItem(nbgAdminPortal, QStringLiteral("actResetPassword"),
                                  QStringLiteral("Reset Password"), ncResetPassword);
    // This item sits outside the Administration group, so ApplyUserRights names its code to limit
    // it to administrators.
    actManageUsers = AddNavItem(nbgAdminPortal, QStringLiteral("actManageUsers"),
                                QStringLiteral("Manage Users"), ncManageUsers);

    nbgHelpMenu = AddNavGroup(QStringLiteral("nbgHelpMenu"), QStringLiteral("Help Menu"), true);
    // Code 0 means AddNavItem connects no navigation; the action is connected to Logout further
    // down. The three debug items work the same way.
    actLogout = AddNavItem(nbgHelpMenu, QStringLiteral("actLogout"), QStringLiteral("Logout"), 0);
    actOnlineHelp =
        AddNavItem(nbgHelpMenu, QStringLiteral("actOnlineHelp"), QStringLiteral("Online Help"), ncOnlineHelp);
    actWhatsNew =
        AddNavItem(nbgHelpMenu, QStringLiteral("actWhatsNew"), QStringLiteral("What's New?"), ncWhatsNew);
    actLocalData =
        AddNavItem(nbgHelpMenu, QStringLiteral("actLocalData"), QStringLiteral("Local Data"), ncLocalData);
    actAbout = AddNavItem(nbgHelpMenu, QStringLiteral("actAbout"), QStringLiteral("About"), ncAbout);

    nbgDebug = AddNavGroup(QStringLiteral("nbgDebug"), QStringLiteral("Debug"), true);
    actHighRes = AddNavItem(nbgDebug, QStringLiteral("actHighRes"), QStringLiteral("High Res"), 0);
    actIPad = AddNavItem(nbgDebug, QStringLiteral("actIPad"), QStringLiteral("iPad"), 0);
    actWindowsSurface =
        AddNavItem(nbgDebug, QStringLiteral("actWindowsSurface"), QStringLiteral("Windows Surface"), 0);
    // The stretch comes after the last group and takes the spare height, which keeps the groups
    // together at the top.
    groupsLayout->addStretch(1);

    // The page area with the loading panel above it; embedded editors are stacked over the pages.
    auto* column = new QWidget(client);
    column->setObjectName(QStringLiteral("pnlPageColumn"));
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);

    auto* loading = new QFrame(column);
    pnlLoadBackgroundTables = loading;
    loading->setObjectName(QStringLiteral("pnlLoadBackgroundTables"));
    loading->setFrameShape(QFrame::StyledPanel);
    auto* loadingLayout = new QHBoxLayout(loading);
    loadingLayout->setContentsMargins(6, 2, 6, 2);
    lblLoadBackgroundTables = new QLabel(QString::fromUtf8(rsLoadingImages), loading);
    lblLoadBackgroundTables->setObjectName(QStringLiteral("lblLoadBackgroundTables"));
    loadingLayout->addWidget(lblLoadBackgroundTables);
    pbLoadBackgroundTables = new QProgressBar(loading);
    pbLoadBackgroundTables->setObjectName(QStringLiteral("pbLoadBackgroundTables"));
    pbLoadBackgroundTables->setRange(0, 0); // a busy indicator
    pbLoadBackgroundTables->setTextVisible(false);
    pbLoadBackgroundTables->setMaximumHeight(14);
    loadingLayout->addWidget(pbLoadBackgroundTables, 1);
    btnHideLoadBackgroundTables = new QPushButton(QStringLiteral("Hide"), loading);
    btnHideLoadBackgroundTables->setObjectName(QStringLiteral("btnHideLoadBackgroundTables"));
    loadingLayout->addWidget(btnHideLoadBackgroundTables);
    btnDontShowLoadBackgroundTables = new QPushButton(QStringLiteral("Don't Show Again"), loading);
    btnDontShowLoadBackgroundTables->setObjectName(QStringLiteral("btnDontShowLoadBackgroundTables"));
    loadingLayout->addWidget(btnDontShowLoadBackgroundTables);
    columnLayout->addWidget(loading);

    // This host is the parent handed to embedded editors, while pnlMain inside it is the bottom
    // layer that receives the ordinary pages. Keeping them apart lets an editor cover a page
    // without replacing it.
    auto* pageHost = new QWidget(column);
    pageHost->setObjectName(QStringLiteral("pnlPageHost"));
    FPageStack = new QStackedLayout(pageHost);
    FPageStack->setContentsMargins(0, 0, 0, 0);
    pnlMain = new QWidget(pageHost);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    auto* pageLayout = new QVBoxLayout(pnlMain);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    FPageStack->addWidget(pnlMain);
    columnLayout->addWidget(pageHost, 1);
    clientLayout->addWidget(column, 1);
    setCentralWidget(client);

    // The object names count from 1 and the array from 0, so index 0 is StatusBarPanel1. The texts
    // are filled in at the first show.
    for (std::size_t i = 0; i < StatusBarPanels.size(); ++i) {
        auto* panel = new QLabel(statusBar());
        panel->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i + 1));
        panel->setAlignment(Qt::AlignCenter);
        QFont font = panel->font();
        font.setBold(true);
        panel->setFont(font);
        statusBar()->addWidget(panel);
        StatusBarPanels[i] = panel;
    }

    // The timers are only prepared here and started by FormFirstShow, so no tables load and no
    // release notes appear for a window that is never shown.
    FBackgroundTablesTimer.setObjectName(QStringLiteral("tmrBackgroundTables"));
    FBackgroundTablesTimer.setSingleShot(true);
    FBackgroundTablesTimer.setInterval(cBackgroundTablesInterval);
    ConnectTimerGuarded(&FBackgroundTablesTimer, [this] { BackgroundTablesTimerTimer(); });
    FReleaseNotesTimer.setObjectName(QStringLiteral("tmrReleaseNotes"));
    FReleaseNotesTimer.setSingleShot(true);
    FReleaseNotesTimer.setInterval(cReleaseNotesInterval);
    ConnectTimerGuarded(&FReleaseNotesTimer, [this] { ReleaseNotesTimerTimer(); });

    // Hides the panel for this run only; nothing is stored, so it returns at the next start.
    ConnectGuarded(btnHideLoadBackgroundTables, &QPushButton::clicked, this,
                   [this] { pnlLoadBackgroundTables->hide(); });
    // BackgroundTablesTimerTimer reads this value at the next start and leaves the panel hidden.
    // The loading itself goes on either way.
    ConnectGuarded(btnDontShowLoadBackgroundTables, &QPushButton::clicked, this, [this] {
        RegWriteBool(HKEY_CURRENT_USER, GetFormRegistryKey(), cShowBackgroundTablePanel, false);
        pnlLoadBackgroundTables->hide();
    });
    ConnectGuarded(btnNavBarAutoHide, &QToolButton::toggled, this,
                   [this](bool AChecked) { SetNavBarAutoHide(AChecked); });
    ConnectGuarded(btnNavBarStrip, &QToolButton::clicked, this, [this] { OpenNavBar(); });
    ConnectGuarded(actLogout, &QAction::triggered, this, [this] { Logout(); });
    ConnectGuarded(actHighRes, &QAction::triggered, this, [this] { SetDebugSize(1024, 768); });
    // Unlike High Res, this also collapses the bar. SetNavBarAutoHide stores a changed setting, so
    // the bar stays collapsed at the next start too.
    ConnectGuarded(actIPad, &QAction::triggered, this, [this] {
        SetNavBarAutoHide(true);
        SetDebugSize(1024, 768);
    });
    ConnectGuarded(actWindowsSurface, &QAction::triggered, this, [this] {
        SetNavBarAutoHide(true);
        SetDebugSize(1366, 768);
    });

    // Both must be set before ApplyUserRights, which asks the session cache for the current user.
    FAppConfig = FContainer->Resolve<IAppConfig>();
    FDataCache = SessionDataCache();
    pnlLoadBackgroundTables->hide();
    ApplyUserRights();
    // The field is assigned directly, since a value just read needs no writing back.
    // UpdateNavBarState then brings the widgets into line with it.
    FNavBarAutoHide = RegReadBool(HKEY_CURRENT_USER, GetFormRegistryKey(), cNavBarAutoHide, false);
    UpdateNavBarState();
    // The window opens maximised unless its stored placement says otherwise.
    setWindowState(Qt::WindowMaximized);
}

TfrmMain::~TfrmMain() {
    // The check keeps the destruction of one window from clearing a pointer that already refers to
    // another.
    if (frmMain == this)
        frmMain = nullptr;
}

std::string TfrmMain::GetFormRegistryKey() {
    // The class name is the last part of the key that holds the placement, the bar's auto-hide and
    // the panel choice. Changing that name would leave the stored settings behind.
    return GetFormsRegistryKey() + "\\" + StaticClassName();
}

// Creates an empty framed group and appends it to the bar. The caption becomes the accessible name
// even when no label is shown, so the first group can still be identified by assistive tools.
QWidget* TfrmMain::AddNavGroup(const QString& AObjectName, const QString& ACaption, bool AShowCaption) {
    auto* group = new QFrame(FNavGroups);
    group->setObjectName(AObjectName);
    group->setAccessibleName(ACaption);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    if (AShowCaption) {
        auto* caption = new QLabel(ACaption, group);
        caption->setObjectName(AObjectName + QStringLiteral("Caption"));
        QFont font = caption->font();
        font.setBold(true);
        caption->setFont(font);
        layout->addWidget(caption);
    }
    // The cast relies on the constructor giving FNavGroups a vertical box layout before the first
    // group is added.
    static_cast<QVBoxLayout*>(FNavGroups->layout())->addWidget(group);
    return group;
}

// Creates an action together with the button that shows it and records both with the command code.
// The group must already have a layout, as AddNavGroup gives it, and its identity is later read
// back from the button's parent.
QAction* TfrmMain::AddNavItem(QWidget* AGroup, const QString& AObjectName, const QString& ACaption,
                              int ACode) {
    auto* action = new QAction(ACaption, this);
    action->setObjectName(AObjectName);
    auto* button = new QToolButton(AGroup);
    // The first three letters of the action's name are swapped for "nbi", so actJobs gives
    // nbiJobs. Names passed in therefore need a prefix of exactly three letters.
    button->setObjectName(QStringLiteral("nbi") + AObjectName.mid(3));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AGroup->layout()->addWidget(button);
    // An item with code 0 is left without a handler, and its caller has to connect the action.
    if (ACode != 0)
        ConnectGuarded(action, &QAction::triggered, this, [this, ACode] { PostNavigation(ACode); });
    // A command chosen from the opened strip collapses the bar again.
    ConnectGuarded(button, &QToolButton::clicked, this, [this] {
        // A command with a code has only been queued at this point, so the bar is collapsed before
        // its page loads. With auto-hide off the bar stays as it is.
        if (FNavBarAutoHide && FNavBarOpened) {
            FNavBarOpened = false;
            UpdateNavBarState();
        }
    });
    FNavItems.push_back({action, button, ACode});
    return action;
}

// Decides which navigation items the current user sees. Each item starts from whether its command
// is available at all, and the later tests can only take visibility away. A registered Glass page,
// for example, is still hidden from a user who is not an administrator and has no view right for
// that module.
void TfrmMain::ApplyUserRights() {
    const std::shared_ptr<IUser> user = FDataCache->GetCurrentUser();
    const bool administrator = user && user->GetIsAdministrator();
    const std::shared_ptr<IUserSecuritySettings> rights = CurrentUserSecuritySettings();
    // Administrators see every module without a look at its options. For other users, missing
    // options count as no right to view.
    const auto mayView = [&](const std::shared_ptr<IModuleSecurityOptions>& AModule) {
        return administrator || (AModule && AModule->UserCanView(user));
    };
    const bool debug = DebugInfo().DebugMode();

    for (const TNavItem& item : FNavItems) {
        // AddNavItem makes the button a child of its group, so the parent tells which group's rule
        // applies.
        const QWidget* group = item.Button->parentWidget();
        bool visible = IsOwnCode(item.Code) || FormFactory().IsRegistered(item.Code);
        if (group == nbgAdministration || item.Code == ncManageUsers)
            visible = visible && administrator;
        else if (group == nbgDebug)
            visible = visible && debug;
        // Only these four commands depend on module rights; the others are settled by the tests
        // above.
        switch (item.Code) {
        case ncHardware:
            visible = visible && mayView(rights->GetHardware());
            break;
        case ncSeries:
            visible = visible && mayView(rights->GetSeries());
            break;
        case ncGlass:
            visible = visible && mayView(rights->GetGlass());
            break;
        case ncCustomers:
            visible = visible && mayView(rights->GetCustomers());
            break;
        default:
            break;
        }
        item.Action->setVisible(visible);
        item.Button->setVisible(visible);
    }
    // A group shows when one of its items does.
    for (QWidget* group : {nbgMainMenu, nbgAdministration, nbgAdminPortal, nbgHelpMenu, nbgDebug}) {
        bool any = false;
        // This asks for the button's own hidden flag. The constructor calls this before the window
        // is shown, when isVisible would be false for every button and all groups would be hidden.
        for (const TNavItem& item : FNavItems)
            any = any || (item.Button->parentWidget() == group && !item.Button->isHidden());
        group->setVisible(any);
    }
}

// Switches between a fixed bar and one that collapses to the strip. The registry is written only
// on a real change, but the widgets are refreshed each time. Clearing FNavBarOpened makes the
// switch visible at once: turning auto-hide on hides the bar and shows the strip.
void TfrmMain::SetNavBarAutoHide(bool AValue) {
    if (FNavBarAutoHide != AValue) {
        FNavBarAutoHide = AValue;
        FNavBarOpened = false;
        RegWriteBool(HKEY_CURRENT_USER, GetFormRegistryKey(), cNavBarAutoHide, AValue);
    }
    UpdateNavBarState();
}

bool TfrmMain::NavBarOpen() const {
    // With auto-hide off the bar is open whatever FNavBarOpened says. With it on, the bar is open
    // only after a click on the strip.
    return !FNavBarAutoHide || FNavBarOpened;
}

void TfrmMain::OpenNavBar() {
    // Keeps FNavBarOpened from being set while the bar is fixed, where it would have no meaning.
    if (!FNavBarAutoHide)
        return;
    FNavBarOpened = true;
    UpdateNavBarState();
}

void TfrmMain::UpdateNavBarState() {
    pnlNavBar->setVisible(NavBarOpen());
    btnNavBarStrip->setVisible(!NavBarOpen());
    // Without the blocker, setChecked would emit toggled, which calls SetNavBarAutoHide and from
    // there this method again.
    const QSignalBlocker blocker(btnNavBarAutoHide);
    btnNavBarAutoHide->setChecked(FNavBarAutoHide);
}

void TfrmMain::PostNavigation(int ACode) {
    // The command runs later from the event queue, after the click or timer that asked for it has
    // finished. The window may be gone by then, so the lambda holds a guarded pointer and does
    // nothing once that is null.
    QPointer<TfrmMain> self(this);
    QueueGuarded(this, [self, ACode] {
        if (self != nullptr)
            self->NavigationMessage(ACode);
    });
}

bool TfrmMain::IsAdministrator() const {
    // The user is read from the cache at each call rather than kept, so the answer follows the
    // session. Without a user the answer is no.
    const std::shared_ptr<IUser> user = FDataCache->GetCurrentUser();
    return user && user->GetIsAdministrator();
}

void TfrmMain::NavigationMessage(int AWParam) {
    // Only the low eight bits count, so 0x105 is handled as 0x05. Command codes have to stay
    // within 1 to 255, or one would run another's command.
    const int code = AWParam & 0xFF;
    // A long operation is running: the command is dropped, the user repeats it.
    if (IsHourGlassShowing()) {
        // The beep is a courtesy, so a missing dialog service is tolerated here and the command is
        // dropped in silence.
        if (const std::shared_ptr<IDialogs> dialogs = Dialogs())
            dialogs->Beep();
        return;
    }
    // Throwing here ends the command before any form is loaded or address opened.
    if (IsAdministratorCode(code) && !IsAdministrator())
        throw EkwException(rsAdministratorsOnly);

    TFormFactory& factory = FormFactory();
    // The factory calls that take pnlMain receive the page area to load into; the others get no
    // parent from here. A new command needs a case in this switch besides its navigation item.
    switch (code) {
    case ncJobs:
        factory.LoadFormJobList(pnlMain);
        break;
    case ncCustomers:
        factory.LoadFormCustomerList(pnlMain);
        break;
    case ncHardware:
        factory.LoadFormHardware(pnlMain);
        break;
    case ncSeries:
        factory.LoadFormSeries(pnlMain);
        break;
    case ncGlass:
        factory.LoadFormGlass(pnlMain);
        break;
    case ncShowerDefaults:
        factory.LoadFormShowerDefaults();
        break;
    case ncQuoteDefaults:
        factory.LoadFormQuoteDefaults();
        break;
    case ncAccountSettings:
        factory.LoadFormAccountSettings();
        break;
    case ncManageUsers:
        OpenPortalPage(FAppConfig->ManageUsersURL(), rsManageUsersPortal);
        break;
    case ncAbout:
        factory.LoadFormAbout();
        break;
    case ncResetPassword:
        OpenPortalPage(FAppConfig->MyAccountURL(), rsResetPasswordPortal);
        break;
    case ncOnlineHelp:
        // The help page opens without a confirmation and without going through the login's
        // redirect, unlike the portal pages.
        OpenWebAddress(FAppConfig->GetOnlineHelpURL());
        break;
    case ncReportSettings:
        factory.LoadFormReportSettings();
        break;
    case ncJobStatuses:
        factory.LoadFormJobStatusList();
        break;
    case ncEmailHistory:
        factory.LoadFormAccountEmail(pnlMain);
        break;
    case ncSecuritySettings:
        factory.LoadFormSecuritySettings();
        break;
    case ncEmailSettings:
        factory.LoadFormEmailSettings();
        break;
    case ncCustomReports:
        factory.LoadFormCustomReport(pnlMain);
        break;
    case ncLocalData:
        factory.LoadFormLocalData();
        break;
    case ncStandardLookups:
        factory.LoadFormStandardLookups();
        break;
    case ncDXFAllowances:
        factory.LoadFormDXFAllowances();
        break;
    case ncOpenDesign:
        factory.LoadFormOpenDesign();
        break;
    case ncWhatsNew:
        ShowWhatsNew();
        break;
    case ncMyDetails:
        OpenPortalPage(FAppConfig->MyAccountURL(), rsMyDetailsPortal);
        break;
    // Codes without a case, 0 included, are ignored without a message.
    default:
        break;
    }
}

void TfrmMain::OpenPortalPage(const std::string& AURL, const std::string& ATemplate) {
    // The page's own address is checked before the login's tokens are added to it, so a refused
    // address never carries them into a message or the log.
    CheckWebAddress(AURL);
    // Any answer other than OK leaves before the authentication service is asked for a redirect
    // address. The text shows the plain page address, not the redirected one.
    if (RequiredDialogs()->MessageDlg(WithAddress(ATemplate, AURL), TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}) != TMsgDlgBtn::mbOK)
        return;
    // The redirect address is requested only now and handed straight on, so it is not kept
    // anywhere in the window.
    OpenWebAddress(FContainer->Resolve<IAuthenticationService>()->GetRedirectURL(AURL));
}

void TfrmMain::ShowWhatsNew() {
    // The window is created on first use and shown again afterwards. If it has been destroyed in
    // between, the pointer reads null and a new one is made.
    if (FWhatsNewForm.isNull())
        FWhatsNewForm = TfrmCustom::Create<TWhatsNewForm>(this, FReleaseNotesFolder).release();
    FWhatsNewForm->show();
    // Showing a window that is already visible does not bring it forward, so it is raised as well.
    FWhatsNewForm->raise();
}

TWhatsNewForm* TfrmMain::WhatsNewForm() const {
    // The cast is valid because ShowWhatsNew stores nothing but a TWhatsNewForm here. Before the
    // first use the result is null.
    return static_cast<TWhatsNewForm*>(FWhatsNewForm.data());
}

void TfrmMain::Logout() {
    if (RequiredDialogs()->MessageDlg(rsConfirmLogout, TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != TMsgDlgBtn::mbYes)
        return;
    // Only the two remembered login values are deleted; whatever else is stored under this key
    // remains.
    const std::string key = GetAppRegistryKey() + cRegistrationKey;
    RegDeleteValue(HKEY_CURRENT_USER, key, cRememberMe);
    RegDeleteValue(HKEY_CURRENT_USER, key, cPassword);
    // Goes through closeEvent like any other close, with its questions, the saved placement and
    // the closing of the forms.
    close();
}

void TfrmMain::SetDebugSize(int AWidth, int AHeight) {
    // The maximised state is left first, so that the size set next applies to a normal window.
    setWindowState(Qt::WindowNoState);
    resize(AWidth, AHeight);
    const QSize screenSize = screen()->size();
    // Centres by the actual size, which the window's minimum may have made larger than requested.
    // On a screen of 1920 by 1080, a window of 1024 by 768 moves to 448, 156.
    move((screenSize.width() - width()) / 2, (screenSize.height() - height()) / 2);
}

void TfrmMain::showEvent(QShowEvent* AEvent) {
    QMainWindow::showEvent(AEvent);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. They and any later show must not start the loading again.
    if (AEvent->spontaneous() || !FFirstShow)
        return;
    // The flag is cleared before the work begins, so a failure or a nested show event does not run
    // it a second time.
    FFirstShow = false;
    // The guard keeps an exception from escaping into Qt's event handling, which does not support
    // that.
    RunGuarded([this] { FormFirstShow(); });
}

void TfrmMain::FormFirstShow() {
    Log().Info("Main window shown");
    // The placement comes first so that the rest happens at the final size. The job list is only
    // queued and loads after this show event has been handled.
    LoadPlacement();
    FillStatusBar();
    PostNavigation(ncJobs);
    FBackgroundTablesTimer.start();
    FReleaseNotesTimer.start();
}

void TfrmMain::LoadPlacement() {
    const std::string key = GetFormRegistryKey();
    // Serves as the default when no state is stored. The constructor has set the window maximised,
    // so a first start stays that way.
    const int current = isMaximized() ? cStateMaximised : isMinimized() ? cStateMinimised : cStateNormal;
    const int state = RegReadInteger(HKEY_CURRENT_USER, key, cWindowState, current);
    // The stored size and position are not read in this case; the system decides how much a
    // maximised window covers.
    if (state == cStateMaximised) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    // Any stored number other than the minimised or maximised one is treated as normal.
    setWindowState(state == cStateMinimised ? Qt::WindowMinimized : Qt::WindowNoState);
    // Each missing value falls back to the present one, so an incomplete set of values changes
    // only what it contains. The position uses x and y, which match what move expects, as
    // SavePlacement also stores them.
    const int windowHeight = RegReadInteger(HKEY_CURRENT_USER, key, cWindowHeight, height());
    const int windowWidth = RegReadInteger(HKEY_CURRENT_USER, key, cWindowWidth, width());
    const int windowTop = RegReadInteger(HKEY_CURRENT_USER, key, cWindowTop, y());
    const int windowLeft = RegReadInteger(HKEY_CURRENT_USER, key, cWindowLeft, x());
    resize(windowWidth, windowHeight);
    move(windowLeft, windowTop);
}

void TfrmMain::SavePlacement() {
    // A minimised window has no useful placement, so the values of an earlier close stay as they
    // are.
    if (isMinimized())
        return;
    const std::string key = GetFormRegistryKey();
    // When the maximised state is stored, LoadPlacement does not read the four numbers written
    // below it.
    RegWriteInteger(HKEY_CURRENT_USER, key, cWindowState, isMaximized() ? cStateMaximised : cStateNormal);
    RegWriteInteger(HKEY_CURRENT_USER, key, cWindowHeight, height());
    RegWriteInteger(HKEY_CURRENT_USER, key, cWindowWidth, width());
    RegWriteInteger(HKEY_CURRENT_USER, key, cWindowTop, y());
    RegWriteInteger(HKEY_CURRENT_USER, key, cWindowLeft, x());
}

void TfrmMain::FillStatusBar() {
    // The account and the user are used without a check, so the session must be loaded before the
    // window is first shown. The order of the texts is the order of the panels from left to right.
    const std::array<std::string, 4> texts = {
        rsProductName, "Version " + FileVersionStr(AppVersionStr(), false),
        FDataCache->GetMyAccount()->GetCompanyName(), FDataCache->GetCurrentUser()->GetDisplayName()};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QLabel* panel = StatusBarPanels[i];
        const QString text = QString::fromStdString(texts[i]);
        panel->setText(text);
        // Measured with the bold font the constructor gave the panel; the plain font would make
        // the width too small for some texts.
        panel->setFixedWidth(panel->fontMetrics().horizontalAdvance(text) + cStatusPanelPadding);
    }
}

void TfrmMain::BackgroundTablesTimerTimer() {
    FBackgroundTablesTimer.stop();
    // The panel shows unless "Don't Show Again" has stored false. This choice concerns the panel
    // only, as the tables are loaded in both cases.
    if (RegReadBool(HKEY_CURRENT_USER, GetFormRegistryKey(), cShowBackgroundTablePanel, true))
        pnlLoadBackgroundTables->show();
    QPointer<TfrmMain> self(this);
    // The handler is set before the load starts, so even a load that ends at once finds it. The
    // storage may call it after the window is gone, hence the guarded pointer; the user may also
    // have hidden the panel already.
    DAStorage().SetOnAfterLoadBackgroundTables([self](TDAStorage&) {
        if (self != nullptr && !self->pnlLoadBackgroundTables->isHidden())
            self->pnlLoadBackgroundTables->hide();
    });
    DAStorage().LoadBackgroundTables();
}

void TfrmMain::ReleaseNotesTimerTimer() {
    FReleaseNotesTimer.stop();
    // Posting the command instead of calling ShowWhatsNew applies the usual check: during a long
    // operation the window is not opened.
    if (ReleaseNotesDue())
        PostNavigation(ncWhatsNew);
}

QWidget* TfrmMain::FullScreenParent() const {
    // This is the same widget that EmbedFormInMainForm passes as parent, so forms given either one
    // cover the same area.
    return FPageStack->parentWidget();
}

// Places an editor over the page area and registers it until it closes. While it is in the list
// CloseQuery refuses to end the program, and EmbeddedFormBeforeClose is what takes it out again.
void TfrmMain::EmbedFormInMainForm(TfrmCustom* AForm, TNotifyEvent ABeforeCloseEvent) {
    if (AForm == nullptr)
        RaiseDeveloperError("EmbedFormInMainForm was called without a form.");
    // Switched off while an editor is opened and on again when one closes.
    FWantMouseWheel = false;
    FEmbeddedFormList.append(AForm);
    FEmbeddedFormBeforeCloseEvent = std::move(ABeforeCloseEvent);
    // Connected before the form is shown, so a close during its opening already takes it out of
    // the list.
    AForm->SetBeforeClose([this](QObject* ASender) { EmbeddedFormBeforeClose(ASender); });
    AForm->EmbedIntoFormAndShow(FPageStack->parentWidget());
}

void TfrmMain::EmbeddedFormBeforeClose(QObject* ASender) {
    FWantMouseWheel = true;
    auto* form = qobject_cast<TfrmCustom*>(ASender);
    // The form leaves the list whatever the callback does; the page area comes back once no
    // editor is left over it.
    const auto release = [this, form] {
        FEmbeddedFormList.removeAll(form);
        // With editors A and B opened in that order, closing B brings A to the front, and closing
        // A then brings back the pages.
        if (FEmbeddedFormList.isEmpty())
            FPageStack->setCurrentWidget(pnlMain);
        else
            FPageStack->setCurrentWidget(FEmbeddedFormList.last());
    };
    try {
        // The callback is copied first, so it stays alive even if it opens another editor and
        // thereby replaces the member. An empty callback is skipped.
        if (const TNotifyEvent callback = FEmbeddedFormBeforeCloseEvent)
            callback(ASender);
    } catch (...) {
        // The list is put right before the exception goes on, otherwise the closed editor would
        // keep blocking the program's exit.
        release();
        throw;
    }
    release();
}

bool TfrmMain::CloseQuery() {
    bool canClose = true;
    // Both conditions are checked and reported in turn, so one attempt to close can show two
    // messages.
    if (!FEmbeddedFormList.isEmpty()) {
        RequiredDialogs()->MessageDlg(rsSaveBeforeExit, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
        canClose = false;
    }
    // The image tables load in the background after the first show; closing is refused until the
    // storage reports that it has finished.
    if (!DAStorage().FinishedLoadingBackgroundTables()) {
        RequiredDialogs()->MessageDlg(rsWaitForImages, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
        canClose = false;
    }
    return canClose;
}

void TfrmMain::closeEvent(QCloseEvent* AEvent) {
    bool canClose = false;
    // A refusal, or an exception of the query or the close, keeps the window open.
    RunGuarded([&] {
        if (!CloseQuery())
            return;
        // The placement is stored only once closing is allowed, and before the forms are closed.
        // The flag is set last, so each step before it has to succeed for the event to be
        // accepted.
        SavePlacement();
        FormFactory().CloseAllForms();
        canClose = true;
    });
    if (canClose)
        AEvent->accept();
    else
        AEvent->ignore();
}

} // namespace vardell
