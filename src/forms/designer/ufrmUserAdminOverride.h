#pragma once
// The administrator's approval at another user's desk: user name (upper case, "ADMIN" at every
// show) and password (masked). OK has the server check the two for the session's account
// without a login of its own (the session's token stays as it was); a refusal shows the
// server's message, correct credentials of a user who is no administrator are refused, and the
// dialog stays open either way. The password is cleared after every try and never kept.

#include "forms/framework/ufrmCustomDataEditor.h"

#include <functional>
#include <memory>
#include <string>

namespace vardell {

class IAuthenticationService;
class TLabel;
class TTextEdit;

class TfrmUserAdminOverride : public TfrmCustomDataEditor {
    Q_OBJECT
public:
    TfrmUserAdminOverride(QWidget* AOwner, std::shared_ptr<IAuthenticationService> AAuthService);

    static std::string StaticClassName() { return "TfrmUserAdminOverride"; }
    std::string ClassName() const override { return StaticClassName(); }

    // Shows the dialog modally over AOwner; whether an administrator granted the override.
    static bool GetAdminOverride(QWidget* AOwner, std::shared_ptr<IAuthenticationService> AAuthService);

    // Whether the last OK was granted.
    bool Granted() const noexcept { return FGranted; }

    void OkClick() override;

    TLabel* lblPicture;
    TLabel* lblPasswordRequired;
    TTextEdit* edtUsername;
    TTextEdit* edtPassword;

protected:
    void FormShow(QObject* ASender) override;

private:
    std::shared_ptr<IAuthenticationService> FAuthService;
    bool FGranted = false;
};

} // namespace vardell
