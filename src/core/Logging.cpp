#include "core/Logging.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <cctype>
#include <utility>

namespace vardell {

namespace {

// ---------------------------------------------------------------------------------------
// Masking

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
}

// The characters of a bearer token (RFC 6750 b64token).
bool IsTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_' || c == '~' ||
           c == '+' || c == '/' || c == '=';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Lower-case, without '_' and '-'.
constexpr std::array<std::string_view, 11> cSecretNames = {"password",
                                                           "passwd",
                                                           "pwd",
                                                           "secret",
                                                           "token",
                                                           "accesstoken",
                                                           "refreshtoken",
                                                           "apikey",
                                                           "encryptedaccesstoken",
                                                           "passwordresetcode",
                                                           "preauthtoken"};

// The end of the value that starts at APos, for a value that is not in quotes.
std::size_t EndOfBareValue(std::string_view AText, std::size_t APos) {
    while (APos < AText.size()) {
        char c = AText[APos];
        if (IsBlank(c) || c == '&' || c == ',' || c == ';' || c == '}' || c == ']' || c == '"' || c == '\'' ||
            c == '\\') {
            break;
        }
        ++APos;
    }
    return APos;
}

// Finds the value of the secret named by AText[ANameBegin, ANameEnd): a JSON member
// ("name": "value", also inside a JSON text escaped into a string, \"name\":\"value\"), or
// name=value / name: value. Gives the range of the value itself, without its quotes.
bool FindSecretValue(std::string_view AText, std::size_t ANameBegin, std::size_t ANameEnd,
                     std::size_t& AValueBegin, std::size_t& AValueEnd) {
    const std::size_t n = AText.size();
    std::string_view keyQuote;
    if (ANameBegin >= 1 && AText[ANameBegin - 1] == '"') {
        keyQuote = (ANameBegin >= 2 && AText[ANameBegin - 2] == '\\') ? std::string_view("\\\"") : "\"";
    } else if (ANameBegin >= 1 && AText[ANameBegin - 1] == '\'') {
        keyQuote = "'";
    }
    std::size_t pos = ANameEnd;
    if (!keyQuote.empty()) {
        if (AText.substr(pos, keyQuote.size()) != keyQuote) {
            return false;
        }
        pos += keyQuote.size();
    }
    while (pos < n && IsBlank(AText[pos])) {
        ++pos;
    }
    if (pos >= n || (AText[pos] != ':' && AText[pos] != '=')) {
        return false;
    }
    ++pos;
    while (pos < n && IsBlank(AText[pos])) {
        ++pos;
    }
    if (pos >= n) {
        return false;
    }

    if (AText.substr(pos, 2) == "\\\"") { // a string of a JSON text escaped into a string
        AValueBegin = pos + 2;
        std::size_t close = AText.find("\\\"", AValueBegin);
        AValueEnd = close == std::string_view::npos ? n : close;
        return true;
    }
    if (AText[pos] == '"' || AText[pos] == '\'') {
        const char quote = AText[pos];
        AValueBegin = pos + 1;
        std::size_t end = AValueBegin;
        while (end < n && AText[end] != quote) {
            end += (AText[end] == '\\' && end + 1 < n) ? 2 : 1;
        }
        AValueEnd = std::min(end, n); // an unterminated string is masked to the end
        return true;
    }
    if (AText[pos] == '{' || AText[pos] == '[') {
        return false; // the members inside are looked at on their own
    }
    AValueBegin = pos;
    AValueEnd = EndOfBareValue(AText, pos);
    return AValueEnd > AValueBegin;
}

// ---------------------------------------------------------------------------------------
// The logger

spdlog::level::level_enum ToSpdLevel(TLogLevel ALevel) {
    switch (ALevel) {
    case TLogLevel::Debug:
        return spdlog::level::debug;
    case TLogLevel::Info:
        return spdlog::level::info;
    case TLogLevel::Warning:
        return spdlog::level::warn;
    case TLogLevel::Error:
        return spdlog::level::err;
    case TLogLevel::Off:
        break;
    }
    return spdlog::level::off;
}

constexpr const char* cMainSession = "Main";

struct TLogState {
    TLogState()
        : Sinks(std::make_shared<spdlog::sinks::dist_sink_mt>())
        , Logger(std::make_shared<spdlog::logger>(cMainSession, Sinks)) {
        auto stderrSink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        stderrSink->set_pattern("%H:%M:%S.%e [%n] %l: %v");
        Sinks->add_sink(stderrSink);
        Logger->set_level(ToSpdLevel(Level));
        Logger->flush_on(spdlog::level::err);
    }

    // The distributing sink is the logger's only sink: it locks its list of sinks, so sinks
    // can be added and removed while other threads log.
    std::shared_ptr<spdlog::sinks::dist_sink_mt> Sinks;
    std::shared_ptr<spdlog::logger> Logger;
    std::atomic<bool> Enabled = true;
    std::atomic<TLogLevel> Level = TLogLevel::Info;
};

TLogState& State() {
    // Never destroyed, so objects destroyed during program exit (the container's singletons)
    // can still log.
    static TLogState* state = new TLogState();
    return *state;
}

} // namespace

bool IsSecretName(std::string_view AName) {
    std::string normalised;
    normalised.reserve(AName.size());
    for (char c : AName) {
        if (c != '_' && c != '-') {
            normalised.push_back(Lower(c));
        }
    }
    for (std::string_view name : cSecretNames) {
        if (normalised == name) {
            return true;
        }
    }
    return false;
}

std::string MaskSecrets(std::string_view AText) {
    std::string result;
    result.reserve(AText.size());
    std::size_t copied = 0; // AText[0, copied) is in result
    auto replace = [&](std::size_t ABegin, std::size_t AEnd) {
        result.append(AText.substr(copied, ABegin - copied));
        result.append(cLogMask);
        copied = AEnd;
    };

    const std::size_t n = AText.size();
    std::size_t pos = 0;
    while (pos < n) {
        if (!IsNameChar(AText[pos])) {
            ++pos;
            continue;
        }
        const std::size_t wordBegin = pos;
        while (pos < n && IsNameChar(AText[pos])) {
            ++pos;
        }
        std::string_view word = AText.substr(wordBegin, pos - wordBegin);

        if (EqualsNoCase(word, "bearer")) {
            std::size_t tokenBegin = pos;
            while (tokenBegin < n && (AText[tokenBegin] == ' ' || AText[tokenBegin] == '\t')) {
                ++tokenBegin;
            }
            std::size_t tokenEnd = tokenBegin;
            while (tokenEnd < n && IsTokenChar(AText[tokenEnd])) {
                ++tokenEnd;
            }
            if (tokenBegin > pos && tokenEnd > tokenBegin) {
                replace(tokenBegin, tokenEnd);
                pos = tokenEnd;
            }
            continue;
        }

        std::size_t valueBegin = 0;
        std::size_t valueEnd = 0;
        if (IsSecretName(word) && FindSecretValue(AText, wordBegin, pos, valueBegin, valueEnd)) {
            replace(valueBegin, valueEnd);
            pos = valueEnd;
        }
    }
    result.append(AText.substr(copied));
    return result;
}

// ---------------------------------------------------------------------------------------

TLogSession::TLogSession(std::string AName)
    : FName(std::move(AName)) {}

void TLogSession::Write(TLogLevel ALevel, std::string_view AText) const {
    TLogState& state = State();
    const spdlog::level::level_enum level = ToSpdLevel(ALevel);
    if (!state.Enabled.load() || !state.Logger->should_log(level)) {
        return;
    }
    const std::string masked = MaskSecrets(AText);
    state.Logger->log(level, spdlog::string_view_t(masked.data(), masked.size()));
}

void TLogSession::Enter(std::string_view AMethod) const {
    Write(TLogLevel::Debug, fmt::format("Enter {}", AMethod));
}

void TLogSession::Exit(std::string_view AMethod) const {
    Write(TLogLevel::Debug, fmt::format("Exit {}", AMethod));
}

void TLogSession::Debug(std::string_view AText) const {
    Write(TLogLevel::Debug, AText);
}

void TLogSession::Info(std::string_view AText) const {
    Write(TLogLevel::Info, AText);
}

void TLogSession::Warning(std::string_view AText) const {
    Write(TLogLevel::Warning, AText);
}

void TLogSession::Error(std::string_view AText) const {
    Write(TLogLevel::Error, AText);
}

void TLogSession::Value(std::string_view AName, std::string_view AValue) const {
    if (!LogEnabled()) {
        return;
    }
    Write(TLogLevel::Debug, fmt::format("{} = {}", AName, IsSecretName(AName) ? cLogMask : AValue));
}

void TLogSession::Value(std::string_view AName, bool AValue) const {
    Value(AName, AValue ? std::string_view("True") : std::string_view("False"));
}

void TLogSession::Value(std::string_view AName, double AValue) const {
    if (LogEnabled()) {
        Value(AName, std::string_view(fmt::format("{}", AValue)));
    }
}

void TLogSession::ValueSigned(std::string_view AName, std::int64_t AValue) const {
    if (LogEnabled()) {
        Value(AName, std::string_view(fmt::format("{}", AValue)));
    }
}

void TLogSession::ValueUnsigned(std::string_view AName, std::uint64_t AValue) const {
    if (LogEnabled()) {
        Value(AName, std::string_view(fmt::format("{}", AValue)));
    }
}

const TLogSession& Log() {
    static const TLogSession* session = new TLogSession(cMainSession);
    return *session;
}

TLogMethod::TLogMethod(std::string AMethod)
    : FMethod(std::move(AMethod)) {
    Log().Enter(FMethod);
}

TLogMethod::~TLogMethod() {
    try {
        Log().Exit(FMethod);
    } catch (...) {
        // A failure to log must not end the program from a destructor.
    }
}

void SetLogEnabled(bool AEnabled) {
    State().Enabled.store(AEnabled);
}

bool LogEnabled() {
    return State().Enabled.load();
}

void SetLogLevel(TLogLevel ALevel) {
    TLogState& state = State();
    state.Level.store(ALevel);
    state.Logger->set_level(ToSpdLevel(ALevel));
}

TLogLevel LogLevel() {
    return State().Level.load();
}

void AddLogSink(std::shared_ptr<spdlog::sinks::sink> ASink) {
    if (ASink) {
        State().Sinks->add_sink(std::move(ASink));
    }
}

void RemoveLogSink(const std::shared_ptr<spdlog::sinks::sink>& ASink) {
    State().Sinks->remove_sink(ASink);
}

} // namespace vardell
