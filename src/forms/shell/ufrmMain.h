#pragma once
// The application's main window: the navigation bar with the program's commands, the page area
// in which the main pages are shown one at a time, the status bar, and the panel that tells the
// user while the part images are still loading.
//
// Every navigation command is deferred: it posts its code (PostNavigation), and one handler opens
// the page or dialog through the form factory, or the web page. The window hosts the editors that
// pages embed into it, refuses to close while such an editor is open or while the images still
// load, keeps its placement in the settings store and shows the release notes after an update.
//
// Made by start-up once the session's data is loaded; main thread only.

#include "forms/framework/Events.h"
#include "forms/shell/MainWindowIntf.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedLayout;
class QToolButton;

namespace vardell {

class IAppConfig;
class IDataCache;
class TContainer;
class TfrmCustom;
class TWhatsNewForm;

class TfrmMain : public QMainWindow, public IMainWindow {
    Q_OBJECT
public:
    // The configuration (and, for the portal pages, the login) come from AContainer, the
    // program-wide container when none is given; the data cache is the session's.
    explicit TfrmMain(TContainer* AContainer = nullptr, QWidget* AParent = nullptr);
    ~TfrmMain() override;

    static std::string StaticClassName() { return "TfrmMain"; }
    // The window's key: the forms key, a backslash and "TfrmMain".
    static std::string GetFormRegistryKey();

    // Queues the navigation command ACode (its low byte) on the event loop, run guarded.
    void PostNavigation(int ACode);

    // Embeds AForm, an editor, into the window; ABeforeCloseEvent runs with the form as sender
    // when it closes.
    void EmbedFormInMainForm(TfrmCustom* AForm, TNotifyEvent ABeforeCloseEvent);

    // The viewer the reports module borrows for its 3D pictures; none yet.
    QWidget* GLSceneViewer() const { return nullptr; }
    // The page area (the pages and the embedded editors are its children).
    QWidget* FullScreenParent() const override;

    // The navigation bar collapsed to a strip at the left edge that opens it on a click; the
    // state is kept in the settings store.
    bool NavBarAutoHide() const { return FNavBarAutoHide; }
    void SetNavBarAutoHide(bool AValue);
    // Whether the navigation bar shows its commands (always, unless it is collapsed).
    bool NavBarOpen() const;
    // Opens the collapsed bar (the strip's click); nothing when it is not collapsed.
    void OpenNavBar();

    QTimer* BackgroundTablesTimer() { return &FBackgroundTablesTimer; }
    QTimer* ReleaseNotesTimer() { return &FReleaseNotesTimer; }
    bool WantMouseWheel() const { return FWantMouseWheel; }
    // The editors embedded and not yet closed.
    const QList<TfrmCustom*>& EmbeddedForms() const { return FEmbeddedFormList; }
    // The release notes window, once it was made.
    TWhatsNewForm* WhatsNewForm() const;
    // The folder the release notes window reads the notes from; empty (the start) is the folder
    // of the executable.
    void SetReleaseNotesFolder(std::string AFolder) { FReleaseNotesFolder = std::move(AFolder); }

    // --- the navigation bar ---
    QWidget* pnlNavBar;
    QToolButton* btnNavBarAutoHide;
    QToolButton* btnNavBarStrip;
    QWidget* nbgMainMenu;
    QWidget* nbgAdministration;
    QWidget* nbgAdminPortal;
    QWidget* nbgHelpMenu;
    QWidget* nbgDebug;

    // --- the actions, each with its navigation bar item ---
    QAction* actJobs;
    QAction* actOpenDesign;
    QAction* actHardware;
    QAction* actSeries;
    QAction* actGlass;
    QAction* actCustomers;
    QAction* actAccountSettings;
    QAction* actShowerDefaults;
    QAction* actQuoteDefaults;
    QAction* actReportSettings;
    QAction* actStandardLookups;
    QAction* actCustomReports;
    QAction* actEmailSettings;
    QAction* actSecuritySettings;
    QAction* actJobStatuses;
    QAction* actDXFAllowances;
    QAction* actEmailHistory;
    QAction* actMyDetails;
    QAction* actResetPassword;
    QAction* actManageUsers;
    QAction* actLogout;
    QAction* actOnlineHelp;
    QAction* actWhatsNew;
    QAction* actLocalData;
    QAction* actAbout;
    QAction* actHighRes;
    QAction* actIPad;
    QAction* actWindowsSurface;

    // --- the page area and the loading panel ---
    QWidget* pnlMain;
    QWidget* pnlLoadBackgroundTables;
    QLabel* lblLoadBackgroundTables;
    QProgressBar* pbLoadBackgroundTables;
    QPushButton* btnHideLoadBackgroundTables;
    QPushButton* btnDontShowLoadBackgroundTables;

    // --- the status bar's four panels ---
    std::array<QLabel*, 4> StatusBarPanels{};

protected:
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    struct TNavItem {
        QAction* Action;
        QToolButton* Button;
        int Code; // 0 for the window's own commands without a code
    };

    QAction* AddNavItem(QWidget* AGroup, const QString& AObjectName, const QString& ACaption, int ACode);
    QWidget* AddNavGroup(const QString& AObjectName, const QString& ACaption, bool AShowCaption);
    // The rights of the current user, the registered commands and the debug switch decide what
    // the navigation bar offers.
    void ApplyUserRights();
    void UpdateNavBarState();

    void FormFirstShow();
    void LoadPlacement();
    void SavePlacement();
    void FillStatusBar();
    void BackgroundTablesTimerTimer();
    void ReleaseNotesTimerTimer();

    // The navigation message's handler.
    void NavigationMessage(int AWParam);
    bool IsAdministrator() const;
    // Asks with ATemplate (its "%s" the page's address) and opens AURL logged in on OK.
    void OpenPortalPage(const std::string& AURL, const std::string& ATemplate);
    void ShowWhatsNew();
    void Logout();
    // The debug sizes: normal state, AWidth by AHeight, centred on the screen.
    void SetDebugSize(int AWidth, int AHeight);

    bool CloseQuery();
    void EmbeddedFormBeforeClose(QObject* ASender);

    TContainer* FContainer;
    std::shared_ptr<IDataCache> FDataCache;
    std::shared_ptr<IAppConfig> FAppConfig;
    bool FWantMouseWheel = true;
    QList<TfrmCustom*> FEmbeddedFormList;
    TNotifyEvent FEmbeddedFormBeforeCloseEvent;
    bool FFirstShow = true;
    bool FNavBarAutoHide = false;
    bool FNavBarOpened = false;
    QTimer FBackgroundTablesTimer;
    QTimer FReleaseNotesTimer;
    std::vector<TNavItem> FNavItems;
    QWidget* FNavGroups;
    // The page area, with the embedded editors stacked over it.
    QStackedLayout* FPageStack;
    QPointer<TfrmCustom> FWhatsNewForm;
    std::string FReleaseNotesFolder;
};

// The program's main window; set by start-up.
extern TfrmMain* frmMain;

} // namespace vardell
