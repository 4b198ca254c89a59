/*
 * Seals and opens byte strings with AES-256-GCM through OpenSSL, and refuses messages that are
 * stale or repeated. Sealing leaves room for a head, encrypts the text behind it and appends the
 * tag; opening checks the head, decrypts, and drops head and tag. The copying and the in-place
 * calls share the same helpers and so the same format. Envelopes with equal passwords share one
 * derived key through a locked, process-wide cache. The nonce and time reported by opening are
 * what the replay guard checks, so a receiver opens a message first and then passes them to
 * Accept.
 */
#include "remoting/Envelope.h"

#include "remoting/BinaryStream.h"
#include "remoting/RemotingErrors.h"

#include "core/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace vardell {

namespace {

constexpr uint8_t cEnvelopeVersion = 1;
constexpr size_t cNonceSize = 12;
constexpr size_t cTimeSize = 8;
constexpr size_t cTagSize = 16;
constexpr size_t cKeySize = 32;
// Both ends must use the same count and salt: another value gives another key, and opening then
// fails at the tag.
constexpr int cKeyIterations = 100000;
constexpr std::string_view cKeySalt = "Vardell.DataService.Envelope";

// Being noreturn, it can end a function that returns a value, as in the catch blocks of KeyFor and
// NewNonce.
[[noreturn]] void Refuse(const char* AReason) {
    throw EEnvelopeError(std::string("The message envelope was refused: ") + AReason + ".");
}

struct TCipherContextFree {
    void operator()(EVP_CIPHER_CTX* AContext) const noexcept { EVP_CIPHER_CTX_free(AContext); }
};
using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, TCipherContextFree>;

TCipherContext NewCipherContext() {
    TCipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        Refuse("the cipher is not available");
    return context;
}

const unsigned char* Bytes(std::string_view AText) noexcept {
    return reinterpret_cast<const unsigned char*>(AText.data());
}

// The pointer is good only until the string reallocates, so take it after the last resize.
unsigned char* Bytes(std::string& AText) noexcept {
    return reinterpret_cast<unsigned char*>(AText.data());
}

// Spares each new envelope the 100000 PBKDF2 rounds when its password was used before. Entries
// stay until the process ends.
class TKeyCache {
public:
    ~TKeyCache() {
        for (auto& [digest, key] : FKeys)
            OPENSSL_cleanse(key.data(), key.size());
    }

    std::string KeyFor(const std::string& APassword) {
        try {
            // Cached by the password's SHA-256, so the password itself is never kept.
            const std::string digest = Sha256(APassword);
            // Held during the derivation too, so two threads arriving with the same new password
            // derive its key once; the second waits and finds it.
            std::lock_guard lock(FLock);
            auto found = FKeys.find(digest);
            if (found != FKeys.end())
                return found->second;
            std::string key = Pbkdf2Sha256(APassword, cKeySalt, cKeyIterations, cKeySize);
            FKeys.emplace(digest, key);
            return key;
        } catch (const EkwException&) {
            Refuse("the key cannot be derived");
        }
    }

private:
    std::mutex FLock;
    std::map<std::string, std::string> FKeys; // SHA-256 of the password -> key
};

// The local static is built on the first call, which C++ makes safe between threads.
TKeyCache& KeyCache() {
    static TKeyCache cache;
    return cache;
}

// The system clock, because the time is compared with the clock of another process; a steady clock
// has no shared epoch.
int64_t UnixNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Marker, version, nonce and time: the sealed form's head, authenticated with the binding.
std::string EnvelopeHead(std::string_view AMarker, std::string_view ANonce, int64_t ASentAtMs) {
    // The length written here must equal HeadSize for the same marker, since SealInto overwrites
    // room of that size.
    TBinWriter writer;
    writer.WriteRaw(AMarker);
    writer.WriteU8(cEnvelopeVersion);
    writer.WriteRaw(ANonce);
    writer.WriteI64(ASentAtMs);
    return writer.TakeBytes();
}

} // namespace

TAesEnvelope::TAesEnvelope(const std::string& APassword, std::string AMarker)
    : FMarker(std::move(AMarker)) {
    if (APassword.empty())
        throw EEnvelopeError("The message envelope password is not set.");
    // Tests the member, as AMarker has already been moved from.
    if (FMarker.empty())
        throw EEnvelopeError("The message envelope marker is empty.");
    FKey = KeyCache().KeyFor(APassword);
}

namespace {

// For the marker "AES" this is 3 + 1 + 12 + 8 = 24 bytes.
size_t HeadSize(std::string_view AMarker) noexcept {
    return AMarker.size() + 1 + cNonceSize + cTimeSize;
}

// Refuses a plain text or binding too long to seal, before any room is made for it.
void CheckSealable(size_t APlainSize, std::string_view ABinding) {
    // OpenSSL takes lengths as int. The tag is subtracted from the limit rather than added to the
    // size, so a huge size cannot wrap around.
    if (APlainSize > static_cast<size_t>(INT_MAX) - cTagSize ||
        ABinding.size() > static_cast<size_t>(INT_MAX))
        Refuse("the message is too long");
}

// A GCM nonce must not repeat under one key, so a failing random source refuses the message
// instead of falling back to anything weaker.
std::string NewNonce() {
    try {
        return RandomBytes(cNonceSize);
    } catch (const EkwException&) {
        Refuse("no random nonce is available");
    }
}

// Encrypts ASize bytes from AIn to AOut (the same place or apart) and writes the tag after
// them, authenticating AAad.
void SealBytes(std::string_view AKey, std::string_view ANonce, std::string_view AAad,
               const unsigned char* AIn, size_t ASize, unsigned char* AOut) {
    // AAad is the head plus the binding, so it can pass the limit even when the binding alone did
    // not.
    if (ASize > static_cast<size_t>(INT_MAX) - cTagSize || AAad.size() > static_cast<size_t>(INT_MAX))
        Refuse("the message is too long");
    TCipherContext context = NewCipherContext();
    int length = 0;
    // The order matters: cipher, nonce length, then key and nonce, since the length must be set
    // before the nonce is read. The update with a null output feeds AAad, which must go in before
    // the text.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(cNonceSize), nullptr) !=
            1 ||
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, Bytes(AKey), Bytes(ANonce)) != 1 ||
        EVP_EncryptUpdate(context.get(), nullptr, &length, Bytes(AAad), static_cast<int>(AAad.size())) != 1 ||
        EVP_EncryptUpdate(context.get(), AOut, &length, AIn, static_cast<int>(ASize)) != 1)
        Refuse("the message cannot be sealed");
    int total = length;
    if (EVP_EncryptFinal_ex(context.get(), AOut + total, &length) != 1)
        Refuse("the message cannot be sealed");
    total += length;
    // The tag exists only after the final step. It lands directly behind the cipher text, so AOut
    // needs room for ASize + 16 bytes.
    if (static_cast<size_t>(total) != ASize ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(cTagSize), AOut + total) !=
            1)
        Refuse("the message cannot be sealed");
}

// Decrypts ASize bytes from AIn to AOut (the same place or apart) against ATag and AAad;
// returns how many plain bytes were written.
size_t OpenBytes(std::string_view AKey, std::string_view ANonce, std::string_view AAad,
                 const unsigned char* AIn, size_t ASize, std::string ATag, unsigned char* AOut) {
    TCipherContext context = NewCipherContext();
    int length = 0;
    // Mirrors the calls of SealBytes, but hands over the expected tag before the final step, which
    // does the comparing.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(cNonceSize), nullptr) !=
            1 ||
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, Bytes(AKey), Bytes(ANonce)) != 1 ||
        AAad.size() > static_cast<size_t>(INT_MAX) ||
        EVP_DecryptUpdate(context.get(), nullptr, &length, Bytes(AAad), static_cast<int>(AAad.size())) != 1 ||
        EVP_DecryptUpdate(context.get(), AOut, &length, AIn, static_cast<int>(ASize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(cTagSize), Bytes(ATag)) !=
            1)
        Refuse("the message cannot be opened");
    int total = length;
    if (EVP_DecryptFinal_ex(context.get(), AOut + total, &length) != 1) {
        // The update has already written plain bytes to AOut before the tag was checked, so they
        // are wiped. When opening in place this also destroys the cipher text.
        OPENSSL_cleanse(AOut, ASize);
        Refuse("the message was altered or sealed with another password");
    }
    total += length;
    return static_cast<size_t>(total);
}

} // namespace

std::string TAesEnvelope::Seal(std::string_view APlain, std::string_view ABinding,
                               TEnvelopeInfo* AInfo) const {
    CheckSealable(APlain.size(), ABinding);
    const size_t headSize = HeadSize(FMarker);
    std::string sealed;
    // Reserves the final size at once, so that appending the text and SealInto's resize need no
    // further allocation.
    sealed.reserve(headSize + APlain.size() + cTagSize);
    sealed.resize(headSize);
    sealed.append(APlain);
    SealInto(sealed, APlain.size(), ABinding, AInfo);
    return sealed;
}

std::string TAesEnvelope::SealInPlace(std::string&& APlain, std::string_view ABinding,
                                      TEnvelopeInfo* AInfo) const {
    CheckSealable(APlain.size(), ABinding);
    const size_t headSize = HeadSize(FMarker);
    std::string sealed = std::move(APlain);
    const size_t plainSize = sealed.size();
    sealed.reserve(headSize + plainSize + cTagSize);
    // Shifts the text up to make the head's room, with "AES" from offset 0 to 24; SealInto
    // overwrites the zeros.
    sealed.insert(0, headSize, '\0');
    SealInto(sealed, plainSize, ABinding, AInfo);
    return sealed;
}

void TAesEnvelope::SealInto(std::string& AText, size_t APlainSize, std::string_view ABinding,
                            TEnvelopeInfo* AInfo) const {
    const std::string nonce = NewNonce();
    const int64_t sentAt = UnixNowMs();
    const std::string head = EnvelopeHead(FMarker, nonce, sentAt);
    // The binding is authenticated but not stored in the sealed text, so the opener has to supply
    // the same bytes.
    const std::string aad = head + std::string(ABinding);
    AText.replace(0, head.size(), head);
    // Adds the tag's room: 100 plain bytes under "AES" become 24 + 100 + 16 = 140. The pointer
    // below is taken afterwards because this may move the storage.
    AText.resize(head.size() + APlainSize + cTagSize);
    unsigned char* plain = Bytes(AText) + head.size();
    SealBytes(FKey, nonce, aad, plain, APlainSize, plain);
    if (AInfo) {
        AInfo->Nonce = nonce;
        AInfo->SentAtMs = sentAt;
    }
}

namespace {

// The head of a sealed text, read once its checks have passed.
struct TSealedHead {
    // Also the offset at which the cipher text begins.
    size_t Size = 0;
    std::string Nonce;
    int64_t SentAtMs = 0;
    std::string Aad; // the head and the binding
};

// Marker and version are checked before the full length, so a foreign text is refused for what it
// is even when it is short.
TSealedHead ReadSealedHead(std::string_view ASealed, std::string_view AMarker, std::string_view ABinding) {
    if (ASealed.size() < AMarker.size() || ASealed.substr(0, AMarker.size()) != AMarker)
        Refuse("the marker is not the expected one");
    const size_t headSize = HeadSize(AMarker);
    if (ASealed.size() < AMarker.size() + 1 ||
        static_cast<uint8_t>(ASealed[AMarker.size()]) != cEnvelopeVersion)
        Refuse("unknown envelope version");
    // Callers subtract head and tag from the size, which this keeps from wrapping. An empty plain
    // text still passes: with "AES" the shortest sealed text has 40 bytes.
    if (ASealed.size() < headSize + cTagSize)
        Refuse("the message is too short");
    if (ASealed.size() > static_cast<size_t>(INT_MAX) || ABinding.size() > static_cast<size_t>(INT_MAX))
        Refuse("the message is too long");
    TSealedHead head;
    head.Size = headSize;
    TBinReader reader(ASealed.substr(AMarker.size() + 1, cNonceSize + cTimeSize));
    // Copied, because OpenInto removes the head from the text before the nonce is reported.
    head.Nonce = std::string(reader.ReadRaw(cNonceSize));
    head.SentAtMs = reader.ReadI64();
    // Built from the head as received, so a change to its nonce or time makes the tag fail.
    head.Aad = std::string(ASealed.substr(0, headSize)) + std::string(ABinding);
    return head;
}

// Called only after the tag has matched, so AInfo stays untouched when opening fails.
void Report(TSealedHead&& AHead, TEnvelopeInfo* AInfo) {
    if (AInfo) {
        AInfo->Nonce = std::move(AHead.Nonce);
        AInfo->SentAtMs = AHead.SentAtMs;
    }
}

} // namespace

std::string TAesEnvelope::Open(std::string_view ASealed, std::string_view ABinding,
                               TEnvelopeInfo* AInfo) const {
    TSealedHead head = ReadSealedHead(ASealed, FMarker, ABinding);
    // What lies between head and tag: of 140 sealed bytes under "AES", 140 - 24 - 16 = 100.
    const std::string_view cipher = ASealed.substr(head.Size, ASealed.size() - head.Size - cTagSize);
    std::string plain(cipher.size(), '\0');
    const size_t total = OpenBytes(FKey, head.Nonce, head.Aad, Bytes(cipher), cipher.size(),
                                   std::string(ASealed.substr(ASealed.size() - cTagSize)), Bytes(plain));
    plain.resize(total);
    Report(std::move(head), AInfo);
    return plain;
}

std::string TAesEnvelope::OpenInPlace(std::string&& ASealed, std::string_view ABinding,
                                      TEnvelopeInfo* AInfo) const {
    // Takes the storage before any check, so the caller's string is given up even when opening
    // fails.
    std::string text = std::move(ASealed);
    OpenInto(text, ABinding, AInfo);
    return text;
}

void TAesEnvelope::OpenInto(std::string& AText, std::string_view ABinding, TEnvelopeInfo* AInfo) const {
    TSealedHead head = ReadSealedHead(AText, FMarker, ABinding);
    const size_t cipherSize = AText.size() - head.Size - cTagSize;
    unsigned char* cipher = Bytes(AText) + head.Size;
    const size_t total = OpenBytes(FKey, head.Nonce, head.Aad, cipher, cipherSize,
                                   AText.substr(AText.size() - cTagSize), cipher);
    // Cuts off the tag first, then moves the plain text down over the head.
    AText.resize(head.Size + total);
    AText.erase(0, head.Size);
    Report(std::move(head), AInfo);
}

TReplayGuard::TReplayGuard(std::chrono::milliseconds AWindow)
    : FWindow(AWindow) {}

// The store is not owned and must outlive the guard.
TReplayGuard::TReplayGuard(IReplayStore& AStore, std::chrono::milliseconds AWindow)
    : FWindow(AWindow)
    , FStore(&AStore) {}

void TReplayGuard::Accept(const TEnvelopeInfo& AInfo) {
    Accept(AInfo, UnixNowMs());
}

void TReplayGuard::Accept(const TEnvelopeInfo& AInfo, int64_t ANowMs) {
    const int64_t window = FWindow.count();
    // What lies before the window is forgotten: such a message is refused as stale anyway.
    const int64_t oldest = ANowMs - window;
    // Compared without overflow: a sending time far from now is stale whatever its sign.
    const bool stale = AInfo.SentAtMs < ANowMs
                           ? static_cast<uint64_t>(ANowMs) - static_cast<uint64_t>(AInfo.SentAtMs) >
                                 static_cast<uint64_t>(window)
                           : static_cast<uint64_t>(AInfo.SentAtMs) - static_cast<uint64_t>(ANowMs) >
                                 static_cast<uint64_t>(window);
    // With a store, staleness is tested first so that a stale nonce is never recorded. FLock is
    // not taken here; the store does its own locking.
    if (FStore != nullptr) {
        if (stale)
            Refuse("the message is outside the time window");
        if (!FStore->Remember(AInfo.Nonce, AInfo.SentAtMs, oldest))
            Refuse("the message has been seen before");
        return;
    }
    // Covers forgetting, checking and recording together, so of two threads with the same nonce
    // only one gets through.
    std::lock_guard lock(FLock);
    // Entries are ordered by time, so the loop stops at the first one still inside. With a window
    // of 300000 and now at 1000000, an entry sent at 700000 stays, just as a message of that time
    // is still accepted.
    for (auto entry = FByTime.begin(); entry != FByTime.end() && entry->first < oldest;) {
        FSeen.erase(entry->second);
        entry = FByTime.erase(entry);
    }
    if (stale)
        Refuse("the message is outside the time window");
    if (FSeen.count(AInfo.Nonce) != 0)
        Refuse("the message has been seen before");
    // Both maps must gain and lose entries together. A message sent up to one window ahead of now
    // is accepted too, so an entry can stay for about two windows.
    FSeen.emplace(AInfo.Nonce, AInfo.SentAtMs);
    FByTime.emplace(AInfo.SentAtMs, AInfo.Nonce);
}

} // namespace vardell
