#pragma once
// The logging facade. All of the program's log output goes through the session returned by
// Log() (session "Main"):
//
//     TLogMethod trace("TJobService.GetJob");   // "Enter" now, "Exit" when the scope ends
//     Log().Value("JobId", jobId);
//     Log().Error(e.what());
//
// Every text is passed through MaskSecrets before any sink sees it, and Value masks the
// whole value when its name is a secret's, so secrets never reach a log in the clear.
// spdlog does the writing; a stderr sink is attached from the start and further sinks
// (a viewer's) are added with AddLogSink. The functions may be called from any thread.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace spdlog::sinks {
class sink;
}

namespace vardell {

// In increasing severity; Off lets nothing through.
enum class TLogLevel { Debug, Info, Warning, Error, Off };

// The text that stands in for a masked secret.
inline constexpr std::string_view cLogMask = "****";

// AText with every secret replaced by cLogMask: the token after "Bearer ", and the values of
// JSON members and of name=value pairs (query strings, form bodies) whose name is a secret's.
std::string MaskSecrets(std::string_view AText);

// True when AName names a secret: password, passwd, pwd, secret, token, accessToken,
// refreshToken, apiKey, encryptedAccessToken, passwordResetCode or preAuthToken, compared
// without regard to case, '_' and '-' (so "access_token" and "API-KEY" count too).
bool IsSecretName(std::string_view AName);

class TLogSession {
public:
    const std::string& Name() const { return FName; }

    // The entry and exit of a method, at the debug level; prefer TLogMethod.
    void Enter(std::string_view AMethod) const;
    void Exit(std::string_view AMethod) const;

    void Debug(std::string_view AText) const;
    void Info(std::string_view AText) const;
    void Warning(std::string_view AText) const;
    void Error(std::string_view AText) const;

    // "AName = AValue" at the debug level; AValue is masked when AName is a secret's name.
    void Value(std::string_view AName, std::string_view AValue) const;
    void Value(std::string_view AName, const char* AValue) const { Value(AName, std::string_view(AValue)); }
    void Value(std::string_view AName, bool AValue) const;
    void Value(std::string_view AName, double AValue) const;
    template <std::integral T>
    requires(!std::same_as<T, bool>) void Value(std::string_view AName, T AValue) const {
        if constexpr (std::is_signed_v<T>) {
            ValueSigned(AName, static_cast<std::int64_t>(AValue));
        } else {
            ValueUnsigned(AName, static_cast<std::uint64_t>(AValue));
        }
    }

private:
    friend const TLogSession& Log();
    explicit TLogSession(std::string AName);

    void ValueSigned(std::string_view AName, std::int64_t AValue) const;
    void ValueUnsigned(std::string_view AName, std::uint64_t AValue) const;
    void Write(TLogLevel ALevel, std::string_view AText) const;

    std::string FName;
};

// The session "Main".
const TLogSession& Log();

// Logs the entry of a method now and its exit when the object goes out of scope, also
// when the scope is left by an exception.
class TLogMethod {
public:
    explicit TLogMethod(std::string AMethod);
    ~TLogMethod();
    TLogMethod(const TLogMethod&) = delete;
    TLogMethod& operator=(const TLogMethod&) = delete;

private:
    std::string FMethod;
};

// The switch for all logging (on at start). While off, nothing is formatted or written.
void SetLogEnabled(bool AEnabled);
bool LogEnabled();

// The least severity written (Info at start).
void SetLogLevel(TLogLevel ALevel);
TLogLevel LogLevel();

// Adds or removes a further destination of the log. Sinks receive texts already masked.
void AddLogSink(std::shared_ptr<spdlog::sinks::sink> ASink);
void RemoveLogSink(const std::shared_ptr<spdlog::sinks::sink>& ASink);

} // namespace vardell
