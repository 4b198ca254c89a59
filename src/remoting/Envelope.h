#pragma once
// The "AES" envelope around every message of the data service: AES-256-GCM with a key
// derived once from the shared envelope password (PBKDF2-SHA-256), a fresh random nonce per
// message and the sending time, both authenticated. An answer is bound to its request: it
// is sealed with the request's nonce as binding, so an answer recorded for one request
// does not open for another.
//
// Sealed form: the marker, a version byte, the 12-byte nonce, the sending time (i64,
// milliseconds since the Unix epoch), the cipher text and the 16-byte tag.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace vardell {

inline constexpr const char* cAesEnvelopeMarker = "AES";

struct TEnvelopeInfo {
    std::string Nonce;    // 12 bytes
    int64_t SentAtMs = 0; // milliseconds since the Unix epoch, as the sender stated it
};

class TAesEnvelope {
public:
    // Derives the key from APassword (once per password in the process).
    explicit TAesEnvelope(const std::string& APassword, std::string AMarker = cAesEnvelopeMarker);

    const std::string& EnvelopeMarker() const noexcept { return FMarker; }

    // Seals APlain. AInfo, when given, receives the nonce and time used.
    std::string Seal(std::string_view APlain, std::string_view ABinding = {},
                     TEnvelopeInfo* AInfo = nullptr) const;
    // Opens what Seal made with the same password, marker and binding; anything else
    // (another password or marker, a changed byte, a short text) raises EEnvelopeError.
    std::string Open(std::string_view ASealed, std::string_view ABinding = {},
                     TEnvelopeInfo* AInfo = nullptr) const;
    // The same two, sealing and opening in the storage of the text given instead of a copy.
    std::string SealInPlace(std::string&& APlain, std::string_view ABinding = {},
                            TEnvelopeInfo* AInfo = nullptr) const;
    std::string OpenInPlace(std::string&& ASealed, std::string_view ABinding = {},
                            TEnvelopeInfo* AInfo = nullptr) const;

private:
    // Seals the APlainSize bytes that follow the head's room at the start of AText, in place.
    void SealInto(std::string& AText, size_t APlainSize, std::string_view ABinding,
                  TEnvelopeInfo* AInfo) const;
    // Opens the sealed AText in place, leaving the plain text at its start.
    void OpenInto(std::string& AText, std::string_view ABinding, TEnvelopeInfo* AInfo) const;

    std::string FMarker;
    std::string FKey; // 32 bytes
};

// Where a replay guard keeps the messages it has seen when they must outlive the process.
// Called from any thread.
class IReplayStore {
public:
    virtual ~IReplayStore() = default;
    // Forgets the messages sent before AOldestMs, then records ANonce, sent at ASentAtMs;
    // false, recording nothing, when ANonce is recorded already.
    virtual bool Remember(std::string_view ANonce, int64_t ASentAtMs, int64_t AOldestMs) = 0;
};

// Refuses a message that was seen before or whose sending time lies outside the window
// around now. Thread-safe; remembers the nonces of the window only, in memory or in AStore.
class TReplayGuard {
public:
    explicit TReplayGuard(std::chrono::milliseconds AWindow = std::chrono::minutes(5));
    explicit TReplayGuard(IReplayStore& AStore, std::chrono::milliseconds AWindow = std::chrono::minutes(5));

    // Raises EEnvelopeError for a replayed or stale message; otherwise remembers it.
    void Accept(const TEnvelopeInfo& AInfo);
    // For tests: the same check at a given time.
    void Accept(const TEnvelopeInfo& AInfo, int64_t ANowMs);

private:
    std::chrono::milliseconds FWindow;
    IReplayStore* FStore = nullptr;
    std::mutex FLock;
    std::multimap<int64_t, std::string> FByTime; // sending time -> nonce
    std::map<std::string, int64_t> FSeen;        // nonce -> sending time
};

} // namespace vardell
