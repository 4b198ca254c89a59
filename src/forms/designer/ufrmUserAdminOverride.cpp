/*
 * Asks for an administrator's name and password and reports whether the authentication service
 * confirmed them. GetAdminOverride shows the dialog and waits; OkClick has the service check the
 * entry and sets FGranted only for an administrator. A failed try leaves OkClick by an exception
 * before the base class's OkClick is reached, so the user can try again.
 */
#include "forms/designer/ufrmUserAdminOverride.h"

#include "core/Exceptions.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"
#include "platform_qt/DialogsIntf.h"
#include "rest/AuthenticationServiceIntf.h"

#include <QApplication>
#include <QStyle>

namespace vardell {

namespace {
constexpr const char* cNotAnAdministrator = "Only an administrator can unlock the admin override.";
}

TfrmUserAdminOverride::TfrmUserAdminOverride(QWidget* AOwner,
                                             std::shared_ptr<IAuthenticationService> AAuthService)
    : TfrmCustomDataEditor(AOwner)
    , FAuthService(std::move(AAuthService)) {
    setObjectName(QStringLiteral("frmUserAdminOverride"));
    setWindowTitle(QStringLiteral("Admin Override"));
    // No border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblPicture = new TLabel;
    lblPicture->setObjectName(QStringLiteral("lblPicture"));
    lblPicture->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lblPasswordRequired = new TLabel(QStringLiteral("Administrator Password Required..."));
    lblPasswordRequired->setObjectName(QStringLiteral("lblPasswordRequired"));
    QFont bold = lblPasswordRequired->font();
    bold.setBold(true);
    lblPasswordRequired->setFont(bold);
    edtUsername = new TTextEdit;
    edtUsername->setObjectName(QStringLiteral("edtUsername"));
    edtUsername->SetCharCase(TEditCharCase::ecUpperCase);
    edtPassword = new TTextEdit;
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setMinimumWidth(180);

    TLayoutGroup* row = LayoutControlGroup_Root->CreatePlainRow(QStringLiteral("grpHeader"));
    row->CreatePlainItem(QStringLiteral("lciPicture"), lblPicture);
    row->CreatePlainItem(QStringLiteral("lciPasswordRequired"), lblPasswordRequired);
    LayoutControlGroup_Root->CreateItem(QStringLiteral("lciUsername"), QStringLiteral("Username"),
                                        edtUsername);
    LayoutControlGroup_Root->CreateItem(QStringLiteral("lciPassword"), QStringLiteral("Password"),
                                        edtPassword);
}

// Each show starts over with the name ADMIN, an empty password and the cursor in the password
// field.
void TfrmUserAdminOverride::FormShow(QObject* ASender) {
    TfrmCustomDataEditor::FormShow(ASender);
    edtUsername->SetText("ADMIN");
    edtPassword->clear();
    edtPassword->setFocus();
    btnOk->setEnabled(true);
}

void TfrmUserAdminOverride::OkClick() {
    // Reset before each try, so a failed one does not leave an earlier grant standing.
    FGranted = false;
    // The password leaves the edit with this try, whatever its outcome.
    std::string password = edtPassword->Text();
    edtPassword->clear();
    TVerifiedUser user;
    try {
        // A missing service takes the same path as a failed check: the catch block below
        // overwrites the password, sets the focus and passes the exception on.
        if (!FAuthService)
            throw EkwException("The server cannot be asked.");
        user = FAuthService->VerifyCredentials(edtUsername->Text(), password);
    } catch (...) {
        // Overwrites the local copy with zeros of the same length, so the string needs no new
        // buffer.
        password.assign(password.size(), '\0');
        edtPassword->setFocus();
        throw;
    }
    password.assign(password.size(), '\0');
    // Correct credentials are not enough: a verified user without administrator rights is refused
    // as well.
    if (!user.IsAdministrator) {
        edtPassword->setFocus();
        throw EkwException(cNotAnAdministrator);
    }
    // Set before the base class's OkClick, so the answer is ready when the dialog ends.
    FGranted = true;
    TfrmCustomDataEditor::OkClick();
}

bool TfrmUserAdminOverride::GetAdminOverride(QWidget* AOwner,
                                             std::shared_ptr<IAuthenticationService> AAuthService) {
    // The pointer keeps the dialog until this function returns, so Granted can still be read after
    // it has closed.
    TFormPtr<TfrmUserAdminOverride> dialog =
        TfrmCustom::Create<TfrmUserAdminOverride>(AOwner, std::move(AAuthService));
    dialog->setWindowModality(Qt::ApplicationModal);
    const int result = RequiredDialogs()->ShowModalOver(dialog.get(), AOwner);
    // Both must hold: the dialog ended with OK, and the check succeeded.
    return result == mrOk && dialog->Granted();
}

} // namespace vardell
