/*
 * Registers the three JSON names directly against the model's private string fields, so the JSON
 * code does not go through the getters and setters.
 */
#include "models/Authenticate.h"

namespace vardell {

void TAuthenticateModel::DeclareJsonProperties(TJsonProperties& AProps) {
    AProps.Add("userNameOrEmailAddress", this, &TAuthenticateModel::FUsername,
               &TAuthenticateModel::FUsername);
    AProps.Add("password", this, &TAuthenticateModel::FPassword, &TAuthenticateModel::FPassword);
    AProps.Add("client", this, &TAuthenticateModel::FClient, &TAuthenticateModel::FClient);
}

} // namespace vardell
