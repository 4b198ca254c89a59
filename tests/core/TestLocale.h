#pragma once
// Switches the program's global locale (C and C++) for the length of a scope.

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace vardell {

class TScopedLocale {
public:
    // Throws std::runtime_error when the locale is not installed.
    explicit TScopedLocale(const char* AName)
        : FPrevious(std::locale()) {
        std::locale::global(std::locale(AName));
    }
    ~TScopedLocale() {
        std::locale::global(FPrevious);
        std::setlocale(LC_ALL, "C");
    }
    TScopedLocale(const TScopedLocale&) = delete;
    TScopedLocale& operator=(const TScopedLocale&) = delete;

private:
    std::locale FPrevious;
};

// The comma-decimal locale the setup script generates.
inline constexpr const char* CommaLocale = "de_DE.UTF-8";

} // namespace vardell
