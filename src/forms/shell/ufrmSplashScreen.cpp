/*
 * Shows the program's splash picture with version, maker and web address, and runs the login on
 * the same window. AttemptLogin first tries a login without questions, by access token or by the
 * login remembered in the registry, and falls back to the login controls, which wait in a local
 * event loop until a button ends it. The button handlers talk to that loop through FLoginLoop and
 * FLoginResult. LoadValues fills the controls from the registry, and SaveValues writes them back
 * after a successful login. The splash kind of the window also follows the global progress counter
 * in its bar, while the About kind adds only its name and title.
 */
#include "forms/shell/ufrmSplashScreen.h"

#include "forms/shell/ufrmProxySettings.h"

#include "configuration/AppConfigIntf.h"
#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/HttpErrors.h"
#include "core/Logging.h"
#include "core/ProgressCounter.h"
#include "core/Registry.h"
#include "core/ResourceStrings.h"
#include "core/StringCipherIntf.h"
#include "core/SystemUtils.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/HourGlass.h"
#include "platform_qt/Keyboard.h"
#include "platform_qt/ShellIntf.h"
#include "rest/AuthenticationServiceIntf.h"
#include "rest/ProxySettingsIntf.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#ifndef VARDELL_MAKER_WEB_ADDRESS
#error "The build sets VARDELL_MAKER_WEB_ADDRESS"
#endif

namespace vardell {

// Null at program start, so code that uses it has to allow for there being no window.
TfrmSplashLogin* frmSplashLogin = nullptr;

namespace {

// The window, its panel and the picture share this size, and the controls are placed by fixed
// coordinates inside it. A change here means checking the setGeometry calls in the constructor
// too.
constexpr int cClientWidth = 502;
constexpr int cClientHeight = 382;

// The colour texts of the window's resources: the labels' text and the progress bar's start.
constexpr const char* cTextColour = "clWhite";
// Read as 00BBGGRR, this gives red 0xFF, green 0x66 and blue 0x00, which is #ff6600 in a style
// sheet.
constexpr const char* cProgressColour = "$000066FF";

// A colour text of the resources: a colour name with the "cl" prefix, or "$" and eight hexadecimal
// digits in the order 00BBGGRR.
QColor ColourOfText(const QString& AText) {
    // The lowest byte is red, the reverse of the #RRGGBB order that Qt reads, so the bytes are
    // picked out one by one. The top byte is ignored. Digits that do not parse as hexadecimal give
    // an invalid QColor.
    if (AText.startsWith(QLatin1Char('$'))) {
        bool ok = false;
        const uint value = AText.mid(1).toUInt(&ok, 16);
        if (ok)
            return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                          static_cast<int>((value >> 16) & 0xFF));
        return QColor();
    }
    // Without the prefix the rest is looked up as a Qt colour name: "clWhite" becomes "white".
    if (AText.startsWith(QLatin1String("cl")))
        return QColor(AText.mid(2).toLower());
    return QColor(AText);
}

// The "%s" is replaced as plain text, so percent signs inside the address are not taken for
// further place markers.
QString ForgotPasswordText(const std::string& AURL) {
    return QString::fromUtf8(rsResetPasswordPortal)
        .replace(QStringLiteral("%s"), QString::fromStdString(AURL));
}

// The parent widget owns the label and deletes it, so the callers keep a plain pointer.
QLabel* NewLabel(const QString& AName, const QString& AText, QWidget* AParent) {
    auto* label = new QLabel(AText, AParent);
    label->setObjectName(AName);
    return label;
}

} // namespace

// LoadValues, AttemptAutoLogin and SaveValues all build the key here, so what one writes the
// others find. A change of this path loses the stored addresses and the remembered login.
std::string RegistrationRegistryKey() {
    return GetAppRegistryKey() + "\\Registration";
}

// Builds all controls for every kind of the window, then hides the login controls and the progress
// bar until a login or loading needs them. A null AContainer means the global container. The
// container is kept as a plain pointer and is used again by later calls, so it must outlive the
// window.
TfrmAboutOrSplashScreen::TfrmAboutOrSplashScreen(QWidget* AOwner, TContainer* AContainer)
    : TfrmCustom(AOwner)
    , FContainer(AContainer != nullptr ? AContainer : &GlobalContainer()) {
    setObjectName(QStringLiteral("frmAboutOrSplashScreen"));
    pnlSplash = new QWidget(this);
    pnlSplash->setObjectName(QStringLiteral("pnlSplash"));
    pnlSplash->setFixedSize(cClientWidth, cClientHeight);

    // Made first on purpose of stacking: later children of the same parent lie above earlier ones,
    // so the labels and login controls stay visible over the picture.
    SplashImage = NewLabel(QStringLiteral("SplashImage"), QString(), pnlSplash);
    SplashImage->setGeometry(0, 0, cClientWidth, cClientHeight);
    CompanyNameLabel = NewLabel(QStringLiteral("CompanyNameLabel"), QString(), pnlSplash);
    CompanyNameLabel->setGeometry(16, 258, 260, 20);
    WebLabel = NewLabel(QStringLiteral("WebLabel"), QString(), pnlSplash);
    WebLabel->setGeometry(16, 278, 260, 20);
    WebLabel->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so hovering and clicking on the address are handled in
    // eventFilter.
    WebLabel->installEventFilter(this);
    LegalLabel = NewLabel(QStringLiteral("LegalLabel"), QString::fromUtf8(cMakerLegalNotice), pnlSplash);
    LegalLabel->setGeometry(16, 326, 260, 48);
    LegalLabel->setWordWrap(true);
    VersionLabel = NewLabel(QStringLiteral("VersionLabel"), QString(), pnlSplash);
    VersionLabel->setGeometry(16, 298, 260, 20);
    DebugLabel = NewLabel(QStringLiteral("DebugLabel"), QString(), pnlSplash);
    DebugLabel->setGeometry(330, 4, 168, 20);

    LoginControlsGroup = new QWidget(pnlSplash);
    LoginControlsGroup->setObjectName(QStringLiteral("LoginControlsGroup"));
    LoginControlsGroup->setGeometry(290, 236, 206, 140);
    auto* grid = new QGridLayout(LoginControlsGroup);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    lblUsername = NewLabel(QStringLiteral("lblUsername"), QStringLiteral("Email"), LoginControlsGroup);
    cbxEmail = new QComboBox(LoginControlsGroup);
    cbxEmail->setObjectName(QStringLiteral("cbxEmail"));
    cbxEmail->setEditable(true);
    // Typing an address and pressing Enter does not add it to the list. Only SaveValues adds one,
    // after the login has succeeded.
    cbxEmail->setInsertPolicy(QComboBox::NoInsert);
    lblPassword = NewLabel(QStringLiteral("lblPassword"), QStringLiteral("Password"), LoginControlsGroup);
    edtPassword = new QLineEdit(LoginControlsGroup);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    chkRememberMe = new QCheckBox(QStringLiteral("Remember Me"), LoginControlsGroup);
    chkRememberMe->setObjectName(QStringLiteral("chkRememberMe"));
    btnOk = new QPushButton(QStringLiteral("Login"), LoginControlsGroup);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Exit"), LoginControlsGroup);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    btnForgotPassword = new QPushButton(QStringLiteral("Forgot Password?"), LoginControlsGroup);
    btnForgotPassword->setObjectName(QStringLiteral("btnForgotPassword"));
    btnForgotPassword->setAutoDefault(false);
    btnForgotPassword->setFlat(true);
    btnProxy = new QPushButton(QStringLiteral("..."), LoginControlsGroup);
    btnProxy->setObjectName(QStringLiteral("btnProxy"));
    btnProxy->setToolTip(QStringLiteral("Edit Proxy Settings"));
    btnProxy->setAutoDefault(false);
    lblError = NewLabel(QStringLiteral("lblError"), QString(), LoginControlsGroup);
    lblError->setWordWrap(true);
    lblError->hide();
    lblError->setStyleSheet(QStringLiteral("color: #ff4040;"));
    grid->addWidget(lblUsername, 0, 0);
    grid->addWidget(cbxEmail, 0, 1, 1, 2);
    grid->addWidget(lblPassword, 1, 0);
    grid->addWidget(edtPassword, 1, 1, 1, 2);
    grid->addWidget(chkRememberMe, 2, 1, 1, 2);
    grid->addWidget(btnOk, 3, 1);
    grid->addWidget(btnCancel, 3, 2);
    grid->addWidget(btnProxy, 4, 0);
    grid->addWidget(btnForgotPassword, 4, 1, 1, 2);
    grid->addWidget(lblError, 5, 0, 1, 3);

    ProgressBar = new QProgressBar(pnlSplash);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(0, cClientHeight - 6, cClientWidth, 6);
    ProgressBar->setTextVisible(false);
    // A range of 0 to 0 makes Qt draw a busy indicator. It stays so until ProgressIncremented sets
    // a maximum above 0.
    ProgressBar->setRange(0, 0);

    LayoutControlGroup_Root->CreateItem(QStringLiteral("lciSplash"), QString(), pnlSplash);

    // What every kind of the window does when it is made.
    btnProxy->hide();
    FAppConfig = FContainer->Resolve<IAppConfig>();
    FAuthService = FContainer->Resolve<IAuthenticationService>();
    const QPixmap picture(QStringLiteral(":/SPLASH_IMAGE"));
    // A missing picture is only logged. The label then stays empty and the window works as usual.
    if (picture.isNull())
        Log().Warning("The splash picture is missing from the program's resources");
    SplashImage->setPixmap(picture);
    FRestored = false;
    LoginControlsGroup->hide();
    ProgressBar->hide();
    DebugLabel->hide();
    CompanyNameLabel->setText(QString::fromUtf8(cMakerCompanyName));
    WebLabel->setText(QStringLiteral(VARDELL_MAKER_WEB_ADDRESS));

    // A style sheet needs the colour as text, and name() gives it as "#rrggbb": "clWhite" ends up
    // as "#ffffff".
    const QString textColour = ColourOfText(QString::fromLatin1(cTextColour)).name();
    for (QWidget* widget : std::initializer_list<QWidget*>{
             CompanyNameLabel, WebLabel, VersionLabel, LegalLabel, lblUsername, lblPassword, chkRememberMe})
        widget->setStyleSheet(QStringLiteral("color: %1;").arg(textColour));
    btnForgotPassword->setStyleSheet(
        QStringLiteral(
            "QPushButton { color: %1; border: none; text-decoration: underline; text-align: left; }")
            .arg(textColour));
    ProgressBar->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: transparent; }"
                                              "QProgressBar::chunk { background-color: %1; }")
                                   .arg(ColourOfText(QString::fromLatin1(cProgressColour)).name()));

    ConnectGuarded(btnOk, &QPushButton::clicked, this, [this] { LoginClick(); });
    // The result is set before the loop is told to quit, because InteractiveLogin reads it as soon
    // as the loop returns. Outside a login there is no loop, hence the null check.
    ConnectGuarded(btnCancel, &QPushButton::clicked, this, [this] {
        FLoginResult = mrCancel;
        if (FLoginLoop != nullptr)
            FLoginLoop->quit();
    });
    ConnectGuarded(btnForgotPassword, &QPushButton::clicked, this, [this] { ForgotPasswordClick(); });
    ConnectGuarded(btnProxy, &QPushButton::clicked, this, [this] { ProxyClick(); });
    // The activated signal comes only from a choice made by the user, so filling the list in
    // LoadValues or SaveValues does not move the focus to the password.
    ConnectGuarded(cbxEmail, qOverload<int>(&QComboBox::activated), this,
                   [this](int) { edtPassword->setFocus(); });
    // Acts only while InteractiveLogin is waiting, which is when FLoginLoop is not null. At other
    // times a change of the application's state leaves the window as it is.
    ConnectGuarded(qApp, &QGuiApplication::applicationStateChanged, this,
                   [this](Qt::ApplicationState AState) {
                       if (AState != Qt::ApplicationActive || FLoginLoop == nullptr)
                           return;
                       FRestored = true;
                       // The window may have been minimised with the application.
                       if (isMinimized())
                           showNormal();
                       FRestored = false;
                   });
}

TfrmAboutOrSplashScreen::~TfrmAboutOrSplashScreen() = default;

// Fixes the size, writes the version and centres the window in the primary screen's area without
// the task bar. For an area of 1920 by 1040 at 0,0 the left edge is (1920 - 502) / 2 = 709 and the
// top (1040 - 382) / 2 = 329. The area's own left and top are added because it need not start at
// 0,0.
void TfrmAboutOrSplashScreen::AfterConstruction() {
    TfrmCustom::AfterConstruction();
    setFixedSize(cClientWidth, cClientHeight);
    VersionLabel->setText(
        QStringLiteral("Version %1")
            .arg(QString::fromStdString(FileVersionStr(AppVersionStr(), ShowBuildNumber()))));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - cClientWidth) / 2,
             area.top() + (area.height() - cClientHeight) / 2);
    }
}

// Underlines the web address while the mouse is over it and opens it on release of the button. The
// label's text is itself the address that is opened, so it must stay a plain address. The release
// is consumed; the other events go on to the inherited filter.
bool TfrmAboutOrSplashScreen::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == WebLabel) {
        switch (AEvent->type()) {
        case QEvent::Enter:
        case QEvent::Leave: {
            QFont font = WebLabel->font();
            font.setUnderline(AEvent->type() == QEvent::Enter);
            WebLabel->setFont(font);
            break;
        }
        case QEvent::MouseButtonRelease:
            RunGuarded([this] { OpenWebAddress(WebLabel->text().toStdString()); });
            return true;
        default:
            break;
        }
    }
    return TfrmCustom::eventFilter(AWatched, AEvent);
}

// Reads the items of the drop-down list only; an address that is typed but not yet saved is not
// among them.
std::vector<std::string> TfrmAboutOrSplashScreen::RememberedEmails() const {
    std::vector<std::string> emails;
    for (int i = 0; i < cbxEmail->count(); ++i)
        emails.push_back(cbxEmail->itemText(i).toStdString());
    return emails;
}

// Loads the proxy settings and the list of earlier addresses, and empties the password. If no list
// is stored, the addresses already in the combo box are the default, so they have to be read
// before the box is cleared.
void TfrmAboutOrSplashScreen::LoadValues() {
    FContainer->Resolve<IProxySettings>()->LoadFromReg();

    const std::string stored = RegReadString(HKEY_CURRENT_USER, RegistrationRegistryKey(), "MRUEmail",
                                             ToCommaText(RememberedEmails()));
    std::vector<std::string> emails = stored.empty() ? std::vector<std::string>{} : FromCommaText(stored);
    // Empty entries are dropped here, so the count below, which decides about the drop-down
    // button, covers real addresses only.
    emails.erase(std::remove_if(emails.begin(), emails.end(),
                                [](const std::string& AEmail) { return AEmail.empty(); }),
                 emails.end());
    cbxEmail->clear();
    for (const std::string& email : emails)
        cbxEmail->addItem(QString::fromStdString(email));
    // The first entry is the address of the last successful login, because SaveValues puts it at
    // the front.
    if (emails.empty())
        cbxEmail->setEditText(QString());
    else
        cbxEmail->setCurrentIndex(0);
    edtPassword->clear();
    // One address or none: nothing to choose from, so no drop-down button. The drop-down's own
    // rules take effect only on a combo box whose frame the style sheet draws, so both kinds
    // draw it alike.
    const QString frame =
        QStringLiteral("QComboBox { border: 1px solid #7a7a7a; border-radius: 2px; padding: 1px 4px; "
                       "background: white; color: black; }");
    cbxEmail->setStyleSheet(
        emails.size() <= 1 ? frame + QStringLiteral(" QComboBox::drop-down { width: 0px; border: none; }")
                           : frame);
    DebugLabel->hide();
}

// Returns true once the service has accepted a login. The controls appear only if the automatic
// way gives false.
bool TfrmAboutOrSplashScreen::AttemptLogin() {
    if (AttemptAutoLogin())
        return true;
    return InteractiveLogin();
}

// Tries the access token first, then the remembered login. The early returns of false leave the
// registry as it is; only an exception reaches the end, where the remembered login is switched off
// and the error is shown.
bool TfrmAboutOrSplashScreen::AttemptAutoLogin() {
    try {
        const std::string token = FAppConfig->AccessTokenParam();
        if (!token.empty()) {
            FAuthService->Authenticate(token, FAppConfig->OpenTemplateAccount());
            return true;
        }
        // Holding Shift skips the remembered login for this start only, for example to log in with
        // another address. It is checked after the token, so it does not stop a token login.
        if (IsShiftDown())
            return false;
        const std::string key = RegistrationRegistryKey();
        if (!RegReadBool(HKEY_CURRENT_USER, key, "RememberMe", false))
            return false;
        const std::string phrase = FAppConfig->LoginPasswordKey();
        if (phrase.empty()) {
            Log().Warning("No LoginPasswordKey is configured: the remembered login is not used");
            return false;
        }
        const std::string email = RegReadString(HKEY_CURRENT_USER, key, "Email", "");
        std::string password = RegReadString(HKEY_CURRENT_USER, key, "Password", "");
        // An empty stored password is passed on as it is, without being decrypted.
        if (!password.empty())
            password = FContainer->Resolve<IStringCipher>()->DecryptString(password, phrase);
        FAuthService->Authenticate(email, password);
        return true;
    } catch (const std::exception& e) {
        Log().Warning(std::string("Auto-Login Failed: ") + e.what());
    } catch (...) {
        Log().Warning("Auto-Login Failed");
    }
    // Switched off so that the next start does not repeat a login that has just failed. It comes
    // back when the user logs in with "Remember Me" checked.
    RegWriteBool(HKEY_CURRENT_USER, RegistrationRegistryKey(), "RememberMe", false);
    // The label lies in the login group, which is still hidden here, so the text becomes visible
    // when InteractiveLogin shows the group.
    ShowError(QStringLiteral("Auto-Login Failed"));
    return false;
}

// Shows the login controls and waits in its own event loop, so the caller gets a plain true or
// false. LoginClick and the Exit button end the wait.
bool TfrmAboutOrSplashScreen::InteractiveLogin() {
    LoginControlsGroup->show();
    if (!isVisible())
        show();
    if (!cbxEmail->currentText().isEmpty())
        edtPassword->setFocus();
    else
        cbxEmail->setFocus();
    activateWindow();
    raise();
    // Cleared first, so that a result left from an earlier attempt cannot count for this one.
    FLoginResult = mrNone;

    QEventLoop loop;
    FLoginLoop = &loop;
    // Ends when a button ends the login, or at once when the application quits.
    loop.exec();
    // The loop is a local object, so the pointer must not outlive it. Null also tells the handlers
    // that no login is waiting.
    FLoginLoop = nullptr;
    // No button has set a result, so the loop ended in another way, such as the application
    // quitting. That counts as a cancel.
    if (FLoginResult == mrNone)
        FLoginResult = mrCancel;

    LoginControlsGroup->hide();
    if (FLoginResult == mrOk)
        ProgressBar->show();
    // Lets the hidden controls and the shown bar be painted before the caller goes on with its
    // work.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return FLoginResult == mrOk;
}

void TfrmAboutOrSplashScreen::ShowError(const QString& AText) {
    lblError->setText(AText);
    lblError->show();
}

// Logs in with the typed values and ends the waiting loop on success. After a failure the loop is
// not told to quit, so the user can correct the entry and try again.
void TfrmAboutOrSplashScreen::LoginClick() {
    THourGlass hourGlass;
    lblError->hide();
    // Paints the window without the old error before Authenticate keeps this thread busy.
    QCoreApplication::processEvents();
    try {
        FAuthService->Authenticate(cbxEmail->currentText().toStdString(), edtPassword->text().toStdString());
    } catch (const EHttp500InvalidLogin&) {
        // Only a refused login empties the password; the other failures below keep it, so the user
        // can retry without typing it again.
        ShowError(QStringLiteral("Invalid Email or Password"));
        edtPassword->clear();
        edtPassword->setFocus();
        return;
    } catch (const EAuthServiceException& e) {
        ShowError(QString::fromStdString(e.what()));
        return;
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
        edtPassword->setFocus();
        // Besides the text in the window, the exception goes on to the guarded click handler. The
        // lines after the handlers are not reached, so nothing is saved.
        throw;
    }
    // Runs only after the service has accepted the login, and before the password field can be
    // cleared, since SaveValues reads the password from it.
    SaveValues();
    FLoginResult = mrOk;
    if (FLoginLoop != nullptr)
        FLoginLoop->quit();
}

// Moves the address to the front of the list and stores the list, the address and, if wanted, the
// encrypted password. With a list of a, b, c and a login as c, the new order is c, a, b. Addresses
// are compared exactly, so a different case makes a separate entry. The address and the list are
// copied first because clearing the combo box empties both.
void TfrmAboutOrSplashScreen::SaveValues() {
    const std::string email = cbxEmail->currentText().toStdString();
    std::vector<std::string> emails = RememberedEmails();
    emails.erase(std::remove(emails.begin(), emails.end(), email), emails.end());
    emails.insert(emails.begin(), email);
    cbxEmail->clear();
    for (const std::string& address : emails)
        cbxEmail->addItem(QString::fromStdString(address));
    cbxEmail->setCurrentIndex(0);

    const std::string key = RegistrationRegistryKey();
    RegWriteString(HKEY_CURRENT_USER, key, "MRUEmail", ToCommaText(emails));
    RegWriteString(HKEY_CURRENT_USER, key, "Email", email);
    const std::string phrase = FAppConfig->LoginPasswordKey();
    bool rememberMe = chkRememberMe->isChecked();
    // Without a key the password cannot be encrypted, so the login is treated as if the box were
    // not checked: RememberMe is stored as false and the stored password is deleted below.
    if (rememberMe && phrase.empty()) {
        Log().Warning("No LoginPasswordKey is configured: the password is not remembered");
        rememberMe = false;
    }
    RegWriteBool(HKEY_CURRENT_USER, key, "RememberMe", rememberMe);
    // AttemptAutoLogin decrypts with the same configured key, so a password stored under one key
    // cannot be relied on after the key changes.
    if (rememberMe)
        RegWriteString(
            HKEY_CURRENT_USER, key, "Password",
            FContainer->Resolve<IStringCipher>()->EncryptString(edtPassword->text().toStdString(), phrase));
    else
        RegDeleteValue(HKEY_CURRENT_USER, key, "Password");
}

// Shows the address in the question and opens the same one, but only after OK.
void TfrmAboutOrSplashScreen::ForgotPasswordClick() {
    const std::string url = FAppConfig->ForgotPasswordURL();
    if (RequiredDialogs()->MessageDlg(ForgotPasswordText(url).toStdString(), TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}) == TMsgDlgBtn::mbOK)
        OpenWebAddress(url);
}

void TfrmAboutOrSplashScreen::ProxyClick() {
    TfrmProxySettings::CreateAndShowModal(this, FContainer->Resolve<IProxySettings>());
}

// Adds the link to the global progress counter, which the About window does not have. Both
// handlers hold this window's pointer.
TfrmSplashLogin::TfrmSplashLogin(QWidget* AOwner, TContainer* AContainer)
    : TfrmAboutOrSplashScreen(AOwner, AContainer) {
    setObjectName(QStringLiteral("frmSplashLogin"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    TkwProgressCounter& counter = ProgressCounter();
    counter.SetOnAfterIncrementEvent([this](TkwProgressCounter& ACounter) { ProgressIncremented(ACounter); });
    counter.SetOnAfterDecrementEvent([this](TkwProgressCounter& ACounter) { ProgressDecremented(ACounter); });
}

// The counter outlives the window, so the handlers must be taken out here; otherwise the next
// change of the count would call into a deleted object.
TfrmSplashLogin::~TfrmSplashLogin() {
    TkwProgressCounter& counter = ProgressCounter();
    counter.SetOnAfterIncrementEvent(nullptr);
    counter.SetOnAfterDecrementEvent(nullptr);
}

// Takes the current count as the full length of the bar. The lower limit of 0 also keeps the range
// valid for std::clamp in ProgressDecremented.
void TfrmAboutOrSplashScreen::ProgressIncremented(TkwProgressCounter& ACounter) {
    ProgressBar->setMaximum(std::max(0, ACounter.ProgressCount()));
}

// The count is what remains, so the bar shows the maximum less the count: with a maximum of 5 and
// 3 remaining, the value is 2.
void TfrmAboutOrSplashScreen::ProgressDecremented(TkwProgressCounter& ACounter) {
    // After an automatic login InteractiveLogin has not run, so the bar may still be hidden from
    // the constructor.
    if (ProgressBar->isHidden())
        ProgressBar->show();
    const int maximum = ProgressBar->maximum();
    ProgressBar->setValue(std::clamp(maximum - ACounter.ProgressCount(), 0, maximum));
    // Repaints the bar while the loading work holds the thread. Other waiting events run here as
    // well, so code that lowers the count must allow for handlers running in between.
    QCoreApplication::processEvents();
}

// Leaves the login controls and the progress bar hidden, as the base constructor set them.
TfrmAbout::TfrmAbout(QWidget* AOwner, TContainer* AContainer)
    : TfrmAboutOrSplashScreen(AOwner, AContainer) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
}

} // namespace vardell
