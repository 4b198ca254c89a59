#pragma once
// One window for the splash screen of start-up, the login and the About box. During start-up it
// shows the picture, the version and a progress bar that follows the start-up progress counter; it
// logs the user in without asking when it can (an access token from the command line or the
// configuration file, else the remembered e-mail address and password) and otherwise shows its
// login controls and runs its own event loop until the user logs in or exits. A successful
// interactive login remembers the e-mail addresses used and, when asked, the password enciphered
// under the installation's LoginPasswordKey.
//
// Settings under RegKeyBase + "\Registration": "MRUEmail" (the addresses as comma text, most recent
// first), "Email", "RememberMe" and "Password".

#include "forms/framework/ufrmCustom.h"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace vardell {

class IAppConfig;
class IAuthenticationService;
class IStringCipher;
class TContainer;
class TkwProgressCounter;

// The key of the remembered login: RegKeyBase + "\Registration".
std::string RegistrationRegistryKey();

// The window's captions and texts that the build supplies.
inline constexpr const char* cMakerCompanyName = "Vardell Software";
inline constexpr const char* cMakerLegalNotice =
    "Copyright (C) 2026 Vardell Software. All rights reserved. This program is protected by copyright law.";

class TfrmAboutOrSplashScreen : public TfrmCustom {
    Q_OBJECT
public:
    // AContainer gives the configuration, the login, the proxy settings and the cipher (the
    // program's container unless a test passes its own).
    explicit TfrmAboutOrSplashScreen(QWidget* AOwner = nullptr, TContainer* AContainer = nullptr);
    ~TfrmAboutOrSplashScreen() override;

    static std::string StaticClassName() { return "TfrmAboutOrSplashScreen"; }
    std::string ClassName() const override { return StaticClassName(); }

    // Whether the version label shows the build number.
    virtual bool ShowBuildNumber() const { return true; }

    // Loads the proxy settings and the remembered e-mail addresses; the login controls are made
    // ready for a login.
    void LoadValues();
    // Logs in: by the configured access token, else by the remembered login (unless Shift is held
    // down), else interactively. True when a user is logged in, false when the user exits or the
    // application quits.
    bool AttemptLogin();

    // Set when the application is restored from the task bar while the login loop runs.
    void SetRestored() { FRestored = true; }

    // --- controls ---
    QWidget* pnlSplash;
    QLabel* SplashImage;
    QLabel* CompanyNameLabel;
    QLabel* WebLabel;
    QLabel* LegalLabel;
    QLabel* VersionLabel;
    QWidget* LoginControlsGroup;
    QLabel* lblUsername;
    QComboBox* cbxEmail;
    QLabel* lblPassword;
    QLineEdit* edtPassword;
    QCheckBox* chkRememberMe;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QPushButton* btnForgotPassword;
    QLabel* lblError;
    QPushButton* btnProxy;
    QProgressBar* ProgressBar;
    QLabel* DebugLabel;

protected:
    // Runs once the derived class exists: the version text needs ShowBuildNumber.
    void AfterConstruction() override;
    TLayoutLookAndFeel* GetLayoutLookAndFeel() override { return lafNoBordersOrOffsets; }
    // The progress counter's events: the bar's maximum follows a raised count; a lowered count
    // shows the bar at the maximum less the count.
    void ProgressIncremented(TkwProgressCounter& ACounter);
    void ProgressDecremented(TkwProgressCounter& ACounter);
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // The token login and the remembered login; false when neither applies or one failed.
    bool AttemptAutoLogin();
    // The login controls and this window's own event loop.
    bool InteractiveLogin();
    void LoginClick();
    void SaveValues();
    void ForgotPasswordClick();
    void ProxyClick();
    void ShowError(const QString& AText);
    // The remembered addresses, most recent first.
    std::vector<std::string> RememberedEmails() const;

protected:
    std::shared_ptr<IAppConfig> FAppConfig;
    std::shared_ptr<IAuthenticationService> FAuthService;
    TContainer* FContainer;
    bool FRestored = false;

private:
    // The result of the login loop: mrNone while it runs.
    int FLoginResult = mrNone;
    QEventLoop* FLoginLoop = nullptr;
};

// The start-up window: no border, the version without the build number, and a progress bar that
// follows the program's progress counter while it lives.
class TfrmSplashLogin : public TfrmAboutOrSplashScreen {
    Q_OBJECT
public:
    explicit TfrmSplashLogin(QWidget* AOwner = nullptr, TContainer* AContainer = nullptr);
    ~TfrmSplashLogin() override;

    static std::string StaticClassName() { return "TfrmSplashLogin"; }
    std::string ClassName() const override { return StaticClassName(); }
    bool ShowBuildNumber() const override { return false; }
};

// The About box: caption "About", a dialog border, the full version.
class TfrmAbout : public TfrmAboutOrSplashScreen {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* AOwner = nullptr, TContainer* AContainer = nullptr);

    static std::string StaticClassName() { return "TfrmAbout"; }
    std::string ClassName() const override { return StaticClassName(); }
};

// The start-up window while start-up runs; nullptr otherwise.
extern TfrmSplashLogin* frmSplashLogin;

} // namespace vardell
