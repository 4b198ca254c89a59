#include "core/Errors.h"

#include "core/ResourceStrings.h"

namespace vardell {

namespace {

std::string CodeHead(int ACode) {
    // "Error %d: %s" with the code filled in and the placeholder kept.
    return "Error " + std::to_string(ACode) + ": %s";
}

} // namespace

std::string EkwError::MessageFormat(int AErrorCode) {
    return AErrorCode <= 9999 ? CodeHead(AErrorCode) : std::string("%s");
}

EkwError::EkwError(const std::string& Msg, int AErrorCode)
    : EkwException(TFormedMessage{FillTemplate(MessageFormat(AErrorCode), Msg)})
    , FErrorCode(AErrorCode) {}

EkwError::EkwError(TFormedMessage AFormed, int AErrorCode)
    : EkwException(std::move(AFormed))
    , FErrorCode(AErrorCode) {}

std::string EkwError::GetMessageFormat() const {
    return MessageFormat(FErrorCode);
}

EkwIndexUniqueError::EkwIndexUniqueError(const std::string& Msg, const std::string& TableIndexName,
                                         int AErrorCode)
    : EkwRemoteDataAdapterError(FillTemplate(Msg, TableIndexName), AErrorCode) {}

std::string EkwDBErrorUnknown::MessageFormat(int AErrorCode) {
    return CodeHead(AErrorCode);
}

EkwDBErrorUnknown::EkwDBErrorUnknown(const std::string& Msg, int AErrorCode)
    : EkwError(
          TFormedMessage{FillTemplate(MessageFormat(AErrorCode), FillTemplate(rsUnknownDatabaseError, Msg))},
          AErrorCode) {}

std::string EkwDBErrorUnknown::GetMessageFormat() const {
    return MessageFormat(ErrorCode());
}

const char* UniqueIndexCaption(int ACode) {
    switch (ACode) {
    case errUniqueCutoutDescription:
        return "Cutout Description";
    case errUniqueFinishCode:
        return "Finish Code";
    case errUniquePartFinish:
        return "Part Finish";
    case errUniqueItemCode:
    case errUniqueItemCode2:
        return "Item Code";
    case errUniqueFinishTypeDescription:
        return "Finish Type Description";
    case errUniqueGlassProduct:
        return "Glass Product";
    case errUniqueTreatmentDescription:
        return "Treatment Description";
    case errUniqueTypeDescription:
        return "Type Description";
    case errUniqueEmailAddress:
        return "Email Address";
    case errUniqueAccountName:
        return "Account Name";
    case errUniqueCustomerPricelist:
        return "Customer Pricelist";
    default:
        return nullptr;
    }
}

void RaiseErrorCode(int ACode, const std::string& ADetail) {
    if (const char* caption = UniqueIndexCaption(ACode)) {
        throw EkwIndexUniqueError(rsAlreadyInUse, caption, ACode);
    }
    switch (ACode) {
    case errDesignRead:
        throw EkwError(rsDesignReadError, ACode);
    case errCutoutAlignedToItself:
        throw EkwError(rsCutoutAlignedToItself, ACode);
    case errAccountStandards:
        throw EkwError(rsAccountStandardsNotCreated, ACode);
    case errUpdateRejected:
        throw EkwRemoteDataAdapterError(std::string(rsUpdateFailed) + "\r\r" + ADetail, ACode);
    case errGlassStandards:
        throw EkwError(rsGlassStandardsNotCreated, ACode);
    case errForeignKeyJob:
        throw EkwForiegnKeyError(rsInUseRemoveLink, "Job", ACode);
    case errUpdateFailed:
        throw EkwError(rsUpdateFailed, ACode);
    case errUnknownDatabase:
        throw EkwDBErrorUnknown(ADetail, ACode);
    case errNoConnection:
        throw EkwNoConnectionError(rsUnableToConnect, ACode);
    case errRemoteChannel:
        throw EkwRemoteDataAdapterError(ADetail, ACode);
    default:
        throw EkwError(ADetail, ACode);
    }
}

EHttpUnknownError::EHttpUnknownError(int AStatusCode, const std::string& AStatusText)
    : EHttpException("HTTP Status: (" + std::to_string(AStatusCode) + ") " + AStatusText) {}

#define VARDELL_HTTP_EXCEPTION_TEXT(Name, Text)                                                              \
    Name::Name()                                                                                             \
        : EHttpException(Text) {}

VARDELL_HTTP_EXCEPTION_TEXT(EHttp400BadRequest, rsHttpBadRequest)
VARDELL_HTTP_EXCEPTION_TEXT(EHttp401Unauthorised, rsHttpUnauthorised)
VARDELL_HTTP_EXCEPTION_TEXT(EHttp403Forbidden, rsHttpForbidden)
VARDELL_HTTP_EXCEPTION_TEXT(EHttp404NotFound, rsHttpNotFound)
VARDELL_HTTP_EXCEPTION_TEXT(EHttp409Conflict, rsHttpConflict)
VARDELL_HTTP_EXCEPTION_TEXT(EHttp419SessionExpired, rsHttpSessionExpired)
VARDELL_HTTP_EXCEPTION_TEXT(EHttp500ServerError, rsHttpServerError)
VARDELL_HTTP_EXCEPTION_TEXT(EHttp503MaintenanceMode, rsHttpMaintenance)
VARDELL_HTTP_EXCEPTION_TEXT(EHttp12002ConnectionTimedOut, rsHttpTimedOut)
VARDELL_HTTP_EXCEPTION_TEXT(EHttp12007HostNotFound, rsHttpHostNotFound)
VARDELL_HTTP_EXCEPTION_TEXT(EHttp12029ConnectionCouldNotBeEstablished, rsHttpCouldNotConnect)

#undef VARDELL_HTTP_EXCEPTION_TEXT

void RaiseHttpTransportError(const std::string& AText) {
    if (AText.find("12002") != std::string::npos) {
        throw EHttp12002ConnectionTimedOut();
    }
    if (AText.find("12007") != std::string::npos) {
        throw EHttp12007HostNotFound();
    }
    if (AText.find("12029") != std::string::npos) {
        throw EHttp12029ConnectionCouldNotBeEstablished();
    }
    throw EHttpUnknownError(AText);
}

} // namespace vardell
