#include "core/Exceptions.h"

#include "core/Raise.h"
#include "core/ResourceStrings.h"

namespace vardell {

namespace {

std::string HeadedFormat(const char* AHead) {
    // "%s:\r\r%s" filled with the head and a kept placeholder.
    return std::string(AHead) + ":\r\r%s";
}

} // namespace

std::string EkwException::FillTemplate(const std::string& ATemplate, const std::string& AMessage) {
    const auto pos = ATemplate.find("%s");
    if (pos == std::string::npos) {
        return ATemplate;
    }
    std::string result;
    result.reserve(ATemplate.size() + AMessage.size());
    result.append(ATemplate, 0, pos);
    result.append(AMessage);
    result.append(ATemplate, pos + 2, std::string::npos);
    return result;
}

EkwException::EkwException(const std::string& AMessage)
    : FMessage(FillTemplate("%s", AMessage)) {}

EkwException::EkwException(TFormedMessage AFormed)
    : FMessage(std::move(AFormed.Text)) {}

std::string EkwException::GetMessageFormat() const {
    return "%s";
}

std::string EkwValidationException::MessageFormat() {
    return HeadedFormat(rsValidationError);
}

EkwValidationException::EkwValidationException(const std::string& AMessage)
    : EkwException(TFormedMessage{FillTemplate(MessageFormat(), AMessage)}) {}

std::string EkwValidationException::GetMessageFormat() const {
    return MessageFormat();
}

std::string EkwDeveloperException::MessageFormat() {
    return HeadedFormat(rsDeveloperException);
}

EkwDeveloperException::EkwDeveloperException(const std::string& AMessage)
    : EkwException(TFormedMessage{FillTemplate(MessageFormat(), AMessage)}) {}

std::string EkwDeveloperException::GetMessageFormat() const {
    return MessageFormat();
}

ELocalConfigFileNotFound::ELocalConfigFileNotFound()
    : EkwException("Config file not found. Please reinstall.") {}

EkwDataCacheNotInitialised::EkwDataCacheNotInitialised()
    : EkwException("Data cache not initialised!") {}

EAutoUpdateFailed::EAutoUpdateFailed()
    : EkwException(rsAutoUpdateFailed) {}

void RaiseException(const std::string& AMessage) {
    throw EkwException(AMessage);
}

void RaiseValidationError(const std::string& AMessage) {
    throw EkwValidationException(AMessage);
}

void RaiseDeveloperError(const std::string& AMessage) {
    throw EkwDeveloperException(AMessage);
}

void RaiseConvertError(const std::string& AMessage) {
    throw EConvertError(AMessage);
}

void RaiseXmlParseError(const std::string& AMessage) {
    throw EXmlParseError(AMessage);
}

void RaiseDataCacheNotInitialised() {
    throw EkwDataCacheNotInitialised();
}

} // namespace vardell
