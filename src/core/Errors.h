#pragma once
// Coded errors of the remote data service and the HTTP failures of the REST client.

#include "core/Exceptions.h"

#include <string>

namespace vardell {

// An exception with a numeric error code, shown as "Error %d: %s" for codes up to 9999.
class EkwError : public EkwException {
public:
    EkwError(const std::string& Msg, int AErrorCode);

    int ErrorCode() const noexcept { return FErrorCode; }
    std::string GetMessageFormat() const override;
    static std::string MessageFormat(int AErrorCode);

protected:
    EkwError(TFormedMessage AFormed, int AErrorCode);

private:
    int FErrorCode;
};

class EkwRemoteDataAdapterError : public EkwError {
public:
    using EkwError::EkwError;
};

class EkwNoConnectionError : public EkwRemoteDataAdapterError {
public:
    using EkwRemoteDataAdapterError::EkwRemoteDataAdapterError;
};

class EkwIndexUniqueError : public EkwRemoteDataAdapterError {
public:
    // Msg is itself a template: its "%s" is filled with the caption of the offending field.
    EkwIndexUniqueError(const std::string& Msg, const std::string& TableIndexName, int AErrorCode);
};

class EkwForiegnKeyError : public EkwIndexUniqueError {
public:
    using EkwIndexUniqueError::EkwIndexUniqueError;
};

// A database failure the program does not know; always carries the code head.
class EkwDBErrorUnknown : public EkwError {
public:
    EkwDBErrorUnknown(const std::string& Msg, int AErrorCode);
    std::string GetMessageFormat() const override;
    static std::string MessageFormat(int AErrorCode);
};

class EkwDataVersionError : public EkwError {
public:
    using EkwError::EkwError;
};

// The numbered errors of the system.
enum : int {
    errDesignRead = 109,
    errCutoutAlignedToItself = 111,
    errAccountStandards = 204,
    errUpdateRejected = 207,
    errGlassStandards = 208,
    errUniqueCutoutDescription = 211,
    errUniqueFinishCode = 212,
    errUniquePartFinish = 213,
    errUniqueItemCode = 214,
    errUniqueFinishTypeDescription = 215,
    errUniqueGlassProduct = 216,
    errUniqueItemCode2 = 217,
    errUniqueTreatmentDescription = 218,
    errUniqueTypeDescription = 219,
    errUniqueEmailAddress = 221,
    errUniqueAccountName = 222,
    errForeignKeyJob = 223,
    errUpdateFailed = 224,
    errUniqueCustomerPricelist = 225,
    errUnknownDatabase = 299,
    errNoConnection = 906,
    errRemoteChannel = 999,
};

// Raises the exception of ACode with its class and text. ADetail is the server's or the
// channel's own text for the codes that carry one (207, 299, 999); the others ignore it.
// An unknown code raises a plain EkwError with ADetail.
[[noreturn]] void RaiseErrorCode(int ACode, const std::string& ADetail = {});

// The caption that a unique-index error code puts into its message, or nullptr.
const char* UniqueIndexCaption(int ACode);

class EHttpException : public EkwException {
public:
    using EkwException::EkwException;
};

class EHttpUnknownError : public EHttpException {
public:
    using EHttpException::EHttpException;
    // "HTTP Status: (%d) %s" with the status code and the status text.
    EHttpUnknownError(int AStatusCode, const std::string& AStatusText);
};

// HTTP 429: the server refuses for now, as a login after too many failed ones; the message is the
// one of EHttpUnknownError.
class EHttp429TooManyRequests : public EHttpUnknownError {
public:
    explicit EHttp429TooManyRequests(const std::string& AStatusText)
        : EHttpUnknownError(429, AStatusText) {}
};

// The argument is a class name, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define VARDELL_HTTP_EXCEPTION(Name)                                                                         \
    class Name : public EHttpException {                                                                     \
    public:                                                                                                  \
        Name();                                                                                              \
        using EHttpException::EHttpException;                                                                \
    };
// NOLINTEND(bugprone-macro-parentheses)

VARDELL_HTTP_EXCEPTION(EHttp400BadRequest)
VARDELL_HTTP_EXCEPTION(EHttp401Unauthorised)
VARDELL_HTTP_EXCEPTION(EHttp403Forbidden)
VARDELL_HTTP_EXCEPTION(EHttp404NotFound)
VARDELL_HTTP_EXCEPTION(EHttp409Conflict)
VARDELL_HTTP_EXCEPTION(EHttp419SessionExpired)
VARDELL_HTTP_EXCEPTION(EHttp500ServerError)
VARDELL_HTTP_EXCEPTION(EHttp503MaintenanceMode)
VARDELL_HTTP_EXCEPTION(EHttp12002ConnectionTimedOut)
VARDELL_HTTP_EXCEPTION(EHttp12007HostNotFound)
VARDELL_HTTP_EXCEPTION(EHttp12029ConnectionCouldNotBeEstablished)

#undef VARDELL_HTTP_EXCEPTION

// Raises the HTTP failure for a transport failure described by AText: its text is searched
// for the connection failure codes 12002, 12007 and 12029, in that order.
[[noreturn]] void RaiseHttpTransportError(const std::string& AText);

} // namespace vardell
