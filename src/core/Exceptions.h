#pragma once
// The root of the program's own exceptions and its uncoded subclasses.
//
// An exception's message is formed once, in its constructor, from the template of its
// class: a text with exactly one "%s" where the caller's text goes. C++ cannot call an
// override from a base constructor, so every class that has a template of its own fills
// it in its own constructor and hands the finished text down.

#include <exception>
#include <string>

namespace vardell {

class EkwException : public std::exception {
public:
    explicit EkwException(const std::string& AMessage);

    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const noexcept { return FMessage; }

    // The message template of the class, with one "%s" for the message.
    virtual std::string GetMessageFormat() const;

protected:
    struct TFormedMessage {
        std::string Text;
    };
    // For subclasses that have already formed their message from their own template.
    explicit EkwException(TFormedMessage AFormed);

    // Puts AMessage in place of the single "%s" of ATemplate; percent signs inside
    // AMessage are not interpreted.
    static std::string FillTemplate(const std::string& ATemplate, const std::string& AMessage);

private:
    std::string FMessage;
};

// Invalid user input: the collected messages of one record under the "Validation Error" head.
class EkwValidationException : public EkwException {
public:
    explicit EkwValidationException(const std::string& AMessage);
    std::string GetMessageFormat() const override;
    static std::string MessageFormat();
};

// A programming error that ordinary use should not reach.
class EkwDeveloperException : public EkwException {
public:
    explicit EkwDeveloperException(const std::string& AMessage);
    std::string GetMessageFormat() const override;
    static std::string MessageFormat();
};

// Text that cannot be converted to the value asked for (a number, a date, a Boolean).
class EConvertError : public EkwException {
public:
    using EkwException::EkwException;
};

class ELocalConfigFileNotFound : public EkwException {
public:
    ELocalConfigFileNotFound();
    using EkwException::EkwException;
};

class EAuthServiceException : public EkwException {
public:
    using EkwException::EkwException;
};

class EkwDataCacheNotInitialised : public EkwException {
public:
    EkwDataCacheNotInitialised();
    using EkwException::EkwException;
};

// Text that is not well-formed XML, or an XML file that cannot be read.
class EXmlParseError : public EkwException {
public:
    using EkwException::EkwException;
};

class EAutoUpdateFailed : public EkwException {
public:
    EAutoUpdateFailed();
    using EkwException::EkwException;
};

} // namespace vardell
