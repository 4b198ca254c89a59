#pragma once
// Raising the program's own exceptions without their class definitions, for code that raises
// them but never catches them by class. Each function raises exactly the class it names with
// AMessage, as `throw Class(AMessage)` does. Code that catches, derives from or inspects one of
// these classes includes "core/Exceptions.h" instead.

#include <string>

namespace vardell {

// EkwException with AMessage.
[[noreturn]] void RaiseException(const std::string& AMessage);
// EkwValidationException: AMessage under the "Validation Error" head.
[[noreturn]] void RaiseValidationError(const std::string& AMessage);
// EkwDeveloperException: AMessage under the "Developer Exception" head.
[[noreturn]] void RaiseDeveloperError(const std::string& AMessage);
// EConvertError with AMessage.
[[noreturn]] void RaiseConvertError(const std::string& AMessage);
// EXmlParseError with AMessage.
[[noreturn]] void RaiseXmlParseError(const std::string& AMessage);
// EkwDataCacheNotInitialised with its fixed text.
[[noreturn]] void RaiseDataCacheNotInitialised();

} // namespace vardell
