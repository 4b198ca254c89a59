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
constexpr int cKeyIterations = 100000;
constexpr std::string_view cKeySalt = "Vardell.DataService.Envelope";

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

unsigned char* Bytes(std::string& AText) noexcept {
    return reinterpret_cast<unsigned char*>(AText.data());
}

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

TKeyCache& KeyCache() {
    static TKeyCache cache;
    return cache;
}

int64_t UnixNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Marker, version, nonce and time: the sealed form's head, authenticated with the binding.
std::string EnvelopeHead(std::string_view AMarker, std::string_view ANonce, int64_t ASentAtMs) {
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
    if (FMarker.empty())
        throw EEnvelopeError("The message envelope marker is empty.");
    FKey = KeyCache().KeyFor(APassword);
}

std::string TAesEnvelope::Seal(std::string_view APlain, std::string_view ABinding,
                               TEnvelopeInfo* AInfo) const {
    if (APlain.size() > static_cast<size_t>(INT_MAX) - cTagSize ||
        ABinding.size() > static_cast<size_t>(INT_MAX))
        Refuse("the message is too long");
    std::string nonce;
    try {
        nonce = RandomBytes(cNonceSize);
    } catch (const EkwException&) {
        Refuse("no random nonce is available");
    }
    const int64_t sentAt = UnixNowMs();
    const std::string head = EnvelopeHead(FMarker, nonce, sentAt);
    const std::string aad = head + std::string(ABinding);

    TCipherContext context = NewCipherContext();
    std::string sealed = head;
    sealed.resize(head.size() + APlain.size() + cTagSize);
    unsigned char* out = Bytes(sealed) + head.size();
    int length = 0;
    int total = 0;
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(cNonceSize), nullptr) !=
            1 ||
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, Bytes(std::string_view(FKey)), Bytes(nonce)) !=
            1 ||
        (aad.size() > static_cast<size_t>(INT_MAX) ||
         EVP_EncryptUpdate(context.get(), nullptr, &length, Bytes(aad), static_cast<int>(aad.size())) != 1) ||
        EVP_EncryptUpdate(context.get(), out, &length, Bytes(APlain), static_cast<int>(APlain.size())) != 1)
        Refuse("the message cannot be sealed");
    total = length;
    if (EVP_EncryptFinal_ex(context.get(), out + total, &length) != 1)
        Refuse("the message cannot be sealed");
    total += length;
    if (static_cast<size_t>(total) != APlain.size() ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(cTagSize), out + total) !=
            1)
        Refuse("the message cannot be sealed");
    if (AInfo) {
        AInfo->Nonce = nonce;
        AInfo->SentAtMs = sentAt;
    }
    return sealed;
}

std::string TAesEnvelope::Open(std::string_view ASealed, std::string_view ABinding,
                               TEnvelopeInfo* AInfo) const {
    if (ASealed.size() < FMarker.size() || ASealed.substr(0, FMarker.size()) != FMarker)
        Refuse("the marker is not the expected one");
    const size_t headSize = FMarker.size() + 1 + cNonceSize + cTimeSize;
    if (ASealed.size() < FMarker.size() + 1 ||
        static_cast<uint8_t>(ASealed[FMarker.size()]) != cEnvelopeVersion)
        Refuse("unknown envelope version");
    if (ASealed.size() < headSize + cTagSize)
        Refuse("the message is too short");
    if (ASealed.size() > static_cast<size_t>(INT_MAX) || ABinding.size() > static_cast<size_t>(INT_MAX))
        Refuse("the message is too long");

    TBinReader reader(ASealed.substr(FMarker.size() + 1, cNonceSize + cTimeSize));
    const std::string nonce(reader.ReadRaw(cNonceSize));
    const int64_t sentAt = reader.ReadI64();
    const std::string aad = std::string(ASealed.substr(0, headSize)) + std::string(ABinding);
    const std::string_view cipher = ASealed.substr(headSize, ASealed.size() - headSize - cTagSize);
    std::string tag(ASealed.substr(ASealed.size() - cTagSize));

    TCipherContext context = NewCipherContext();
    std::string plain(cipher.size(), '\0');
    int length = 0;
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(cNonceSize), nullptr) !=
            1 ||
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, Bytes(std::string_view(FKey)), Bytes(nonce)) !=
            1 ||
        aad.size() > static_cast<size_t>(INT_MAX) ||
        EVP_DecryptUpdate(context.get(), nullptr, &length, Bytes(aad), static_cast<int>(aad.size())) != 1 ||
        EVP_DecryptUpdate(context.get(), Bytes(plain), &length, Bytes(cipher),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(cTagSize), Bytes(tag)) != 1)
        Refuse("the message cannot be opened");
    int total = length;
    if (EVP_DecryptFinal_ex(context.get(), Bytes(plain) + total, &length) != 1) {
        OPENSSL_cleanse(plain.data(), plain.size());
        Refuse("the message was altered or sealed with another password");
    }
    total += length;
    plain.resize(static_cast<size_t>(total));
    if (AInfo) {
        AInfo->Nonce = nonce;
        AInfo->SentAtMs = sentAt;
    }
    return plain;
}

TReplayGuard::TReplayGuard(std::chrono::milliseconds AWindow)
    : FWindow(AWindow) {}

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
    if (FStore != nullptr) {
        if (stale)
            Refuse("the message is outside the time window");
        if (!FStore->Remember(AInfo.Nonce, AInfo.SentAtMs, oldest))
            Refuse("the message has been seen before");
        return;
    }
    std::lock_guard lock(FLock);
    for (auto entry = FByTime.begin(); entry != FByTime.end() && entry->first < oldest;) {
        FSeen.erase(entry->second);
        entry = FByTime.erase(entry);
    }
    if (stale)
        Refuse("the message is outside the time window");
    if (FSeen.count(AInfo.Nonce) != 0)
        Refuse("the message has been seen before");
    FSeen.emplace(AInfo.Nonce, AInfo.SentAtMs);
    FByTime.emplace(AInfo.SentAtMs, AInfo.Nonce);
}

} // namespace vardell
