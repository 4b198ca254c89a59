// Reads arbitrary bytes as the data service's messages: as the back end receives a request and
// as the client receives an answer, each without an envelope and inside a valid one, and as a
// sealed text of unknown origin. Only the wire format's own exceptions may leave a decoder,
// and whatever decodes must encode back to the very same bytes (every encoding is canonical).
#include "core/Exceptions.h"
#include "remoting/Delta.h"
#include "remoting/Envelope.h"
#include "remoting/Message.h"
#include "remoting/RemotingErrors.h"
#include "remoting/TableShapes.h"
#include "remoting/TableStreamer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace vardell;

namespace {

// The first input byte chooses the path; the rest are the message.
enum class TFuzzPath : uint8_t {
    Request,       // bytes straight to the back end's decoders
    Answer,        // bytes straight to the client's decoders
    SealedRequest, // sealed with the right password, then opened and decoded as a request
    SealedAnswer,  // sealed as an answer bound to a request, then opened and decoded
    RawSealed,     // opened as if they were sealed
    Arguments,     // straight to the decoders of the arguments and results
};
constexpr uint8_t cPathCount = 6;

// Derived once before the first input (the key derivation is deliberately slow), so that no
// input pays for it and none times out on it.
const TAesEnvelope* GEnvelope = nullptr;

const TAesEnvelope& Envelope() {
    return *GEnvelope;
}

const std::string& RequestNonce() {
    static const std::string nonce(12, '\x5A');
    return nonce;
}

void Expect(bool ACondition) {
    if (!ACondition)
        std::abort();
}

// Runs one decoding; a refusal of the wire format is an answer, anything else a finding.
template <typename F>
void Guarded(F&& AStep) {
    try {
        AStep();
    } catch (const ERemotingFormatError&) {
    } catch (const EEnvelopeError&) {
    } catch (const EkwException&) {
    }
}

void DecodeArguments(std::string_view ABytes) {
    Guarded([&] { Expect(EncodeGetDataRequest(DecodeGetDataRequest(ABytes)) == ABytes); });
    Guarded([&] { Expect(EncodeDelta(DecodeDelta(ABytes)) == ABytes); });
}

void DecodeResult(std::string_view ABytes) {
    Guarded([&] { Expect(EncodeTableData(DecodeTableData(ABytes)) == ABytes); });
    for (const char* shape : {"Image", "PartMaster"}) {
        const TDASchema schema = FindDAShape(shape)->Schema();
        Guarded([&] { Expect(EncodeDeltaResult(DecodeDeltaResult(ABytes, schema), schema) == ABytes); });
    }
    Guarded([&] { Expect(EncodeDeltaResult(DecodeDeltaResult(ABytes, {}), {}) == ABytes); });
}

void ReceiveRequest(std::string_view ABytes) {
    Guarded([&] {
        const TRemoteRequest request = DecodeRequest(ABytes);
        Expect(EncodeRequest(request) == ABytes);
        DecodeArguments(request.Arguments);
    });
}

void ReceiveAnswer(std::string_view ABytes) {
    Guarded([&] {
        const TRemoteAnswer answer = DecodeAnswer(ABytes);
        Expect(EncodeAnswer(answer) == ABytes);
        if (!answer.IsException)
            DecodeResult(answer.Result);
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*AArgc*/, char*** /*AArgv*/) {
    static const TAesEnvelope envelope("fuzzing envelope password");
    GEnvelope = &envelope;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
    if (ASize == 0)
        return 0;
    const auto path = static_cast<TFuzzPath>(AData[0] % cPathCount);
    const std::string_view bytes(reinterpret_cast<const char*>(AData) + 1, ASize - 1);
    try {
        switch (path) {
        case TFuzzPath::Request:
            ReceiveRequest(bytes);
            break;
        case TFuzzPath::Answer:
            ReceiveAnswer(bytes);
            break;
        case TFuzzPath::SealedRequest: {
            TEnvelopeInfo sealedInfo;
            const std::string sealed = Envelope().Seal(bytes, {}, &sealedInfo);
            TEnvelopeInfo openedInfo;
            const std::string opened = Envelope().Open(sealed, {}, &openedInfo);
            Expect(opened == bytes && openedInfo.Nonce == sealedInfo.Nonce &&
                   openedInfo.SentAtMs == sealedInfo.SentAtMs);
            ReceiveRequest(opened);
            break;
        }
        case TFuzzPath::SealedAnswer: {
            const std::string sealed = Envelope().Seal(bytes, RequestNonce());
            const std::string opened = Envelope().Open(sealed, RequestNonce());
            Expect(opened == bytes);
            // Bound to its request, the answer opens for no other.
            Guarded([&] {
                Envelope().Open(sealed);
                std::abort();
            });
            ReceiveAnswer(opened);
            break;
        }
        case TFuzzPath::RawSealed:
            Guarded([&] { ReceiveRequest(Envelope().Open(bytes)); });
            Guarded([&] { ReceiveAnswer(Envelope().Open(bytes, RequestNonce())); });
            break;
        case TFuzzPath::Arguments:
            DecodeArguments(bytes);
            DecodeResult(bytes);
            break;
        }
    } catch (...) {
        std::abort();
    }
    return 0;
}
