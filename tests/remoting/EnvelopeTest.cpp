/*
 * Checks the sealed message envelope and the guard that refuses a message seen before. Seal wraps
 * a text under a password and an optional binding, and Open gives it back only if password,
 * marker, binding and every byte agree. Both report the nonce and the sending time, which are what
 * the guard judges. The guard tests mostly pass the current time in themselves, so window edges
 * are hit to the millisecond without waiting; the last one joins both parts on the real clock.
 */
#include "remoting/Envelope.h"
#include "remoting/RemotingErrors.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

using namespace vardell;

namespace {

constexpr const char* cPassword = "correct horse battery";
const std::string cPlain = "a request of the data service";

TEST(EnvelopeTest, OpensWhatItSealedAndReportsNonceAndTime) {
    const TAesEnvelope envelope(cPassword);
    EXPECT_EQ(envelope.EnvelopeMarker(), "AES");
    TEnvelopeInfo sealedInfo;
    // Taken before sealing, so the reported time cannot be earlier. The upper limit of a minute
    // only allows for a slow run.
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const std::string sealed = envelope.Seal(cPlain, {}, &sealedInfo);
    // Three marker bytes and the version byte 1.
    EXPECT_EQ(sealed.substr(0, 4), std::string("AES\x01", 4));
    // Marker, version, nonce, time, the cipher text (as long as the plain text) and the tag.
    EXPECT_EQ(sealed.size(), 3 + 1 + 12 + 8 + cPlain.size() + 16);
    // The plain text must not be readable in the sealed message.
    EXPECT_EQ(sealed.find(cPlain), std::string::npos);
    EXPECT_EQ(sealedInfo.Nonce.size(), 12u);
    EXPECT_GE(sealedInfo.SentAtMs, before);
    EXPECT_LE(sealedInfo.SentAtMs, before + 60000);

    TEnvelopeInfo openedInfo;
    // Open reads nonce and time out of the message itself, so they must equal what Seal reported.
    EXPECT_EQ(envelope.Open(sealed, {}, &openedInfo), cPlain);
    EXPECT_EQ(openedInfo.Nonce, sealedInfo.Nonce);
    EXPECT_EQ(openedInfo.SentAtMs, sealedInfo.SentAtMs);

    // A second envelope with the same password (the cached key) opens it too; so does the
    // empty message.
    const TAesEnvelope other(cPassword);
    EXPECT_EQ(other.Open(sealed), cPlain);
    EXPECT_EQ(other.Open(envelope.Seal("")), "");
}

TEST(EnvelopeTest, TwoSealsOfTheSameTextDiffer) {
    const TAesEnvelope envelope(cPassword);
    TEnvelopeInfo first;
    TEnvelopeInfo second;
    const std::string a = envelope.Seal(cPlain, {}, &first);
    const std::string b = envelope.Seal(cPlain, {}, &second);
    EXPECT_NE(first.Nonce, second.Nonce);
    EXPECT_NE(a, b);
    // 24 is the length of the head: marker 3, version 1, nonce 12 and time 8.
    EXPECT_NE(a.substr(24), b.substr(24)); // the cipher text and tag too, not only the head
}

TEST(EnvelopeTest, RefusesAnotherPasswordWithoutNamingEither) {
    constexpr const char* cOtherPassword = "Tr0ub4dor&3";
    const std::string sealed = TAesEnvelope(cPassword).Seal(cPlain);
    const TAesEnvelope other(cOtherPassword);
    // Caught by hand because the wording matters too: EXPECT_THROW would check only the type. The
    // text must be the same fixed one, with neither password in it.
    try {
        other.Open(sealed);
        FAIL() << "opened with another password";
    } catch (const EEnvelopeError& error) {
        const std::string text = error.what();
        EXPECT_EQ(text, "The message envelope was refused: the message was altered or sealed with another "
                        "password.");
        EXPECT_EQ(text.find(cPassword), std::string::npos);
        EXPECT_EQ(text.find(cOtherPassword), std::string::npos);
    }
}

// Every position is tried, so the marker, version, nonce and time are covered as well as the
// cipher text and tag. The masks flip the lowest and the highest bit of the byte.
TEST(EnvelopeTest, RefusesEveryFlippedByte) {
    const TAesEnvelope envelope(cPassword);
    const std::string sealed = envelope.Seal(cPlain, "binding");
    for (size_t position = 0; position < sealed.size(); ++position)
        for (unsigned mask : {0x01u, 0x80u}) {
            std::string damaged = sealed;
            // Going through unsigned char keeps a negative char from being sign-extended before
            // the XOR.
            damaged[position] = static_cast<char>(static_cast<unsigned char>(damaged[position]) ^ mask);
            EXPECT_THROW(envelope.Open(damaged, "binding"), EEnvelopeError)
                << "position " << position << " mask " << mask;
        }
}

TEST(EnvelopeTest, RefusesShortTextsMarkersAndBindingsNotItsOwn) {
    const TAesEnvelope envelope(cPassword);
    const std::string sealed = envelope.Seal(cPlain, "nonce-of-request");
    EXPECT_EQ(envelope.Open(sealed, "nonce-of-request"), cPlain);

    // The same password, so only the marker differs; the refusal must work in both directions.
    const TAesEnvelope otherMarker(cPassword, "XYZ");
    EXPECT_THROW(otherMarker.Open(sealed, "nonce-of-request"), EEnvelopeError);
    EXPECT_THROW(envelope.Open(otherMarker.Seal(cPlain, "nonce-of-request"), "nonce-of-request"),
                 EEnvelopeError);

    // The binding is not optional for the receiver: a different one, a missing one, and one given
    // for a message sealed without any are all refused.
    EXPECT_THROW(envelope.Open(sealed, "nonce-of-another"), EEnvelopeError);
    EXPECT_THROW(envelope.Open(sealed), EEnvelopeError);
    EXPECT_THROW(envelope.Open(envelope.Seal(cPlain), "nonce-of-request"), EEnvelopeError);

    // The lengths stop within and after the marker, after the version and after the head; 39 is
    // one byte short of the 40 that an empty message takes.
    for (size_t length : {size_t{0}, size_t{2}, size_t{3}, size_t{4}, size_t{24}, size_t{39}})
        EXPECT_THROW(envelope.Open(std::string_view(sealed).substr(0, length), "nonce-of-request"),
                     EEnvelopeError)
            << length;
    EXPECT_THROW(envelope.Open(sealed.substr(0, sealed.size() - 1), "nonce-of-request"), EEnvelopeError);
    EXPECT_THROW(envelope.Open(sealed + 'x', "nonce-of-request"), EEnvelopeError);
}

TEST(EnvelopeTest, RefusesAnEmptyPassword) {
    EXPECT_THROW(TAesEnvelope(""), EEnvelopeError);
}

TEST(ReplayGuardTest, RefusesTheSameMessageTwice) {
    TReplayGuard guard(std::chrono::minutes(5));
    const TEnvelopeInfo info{std::string(12, 'a'), 1'000'000};
    // The second argument is the current time in milliseconds, on the same scale as the sending
    // time.
    EXPECT_NO_THROW(guard.Accept(info, 1'000'000));
    EXPECT_THROW(guard.Accept(info, 1'000'001), EEnvelopeError);
    // Another nonce at the same time is another message.
    EXPECT_NO_THROW(guard.Accept(TEnvelopeInfo{std::string(12, 'b'), 1'000'000}, 1'000'002));
}

TEST(ReplayGuardTest, RefusesMessagesOutsideTheWindow) {
    // Five minutes in milliseconds. The window reaches this far to both sides of now, and both
    // edges still belong to it.
    const int64_t window = 300'000;
    const int64_t now = 1'700'000'000'000;
    struct TCase {
        const char* Name;
        int64_t SentAt;
        bool Accepted;
    };
    // The two extreme times test the arithmetic: now minus the int64 minimum, or the maximum plus
    // the window, would overflow and could turn a refusal into an acceptance.
    const TCase cases[] = {
        {"now", now, true},
        {"at the window's start", now - window, true},
        {"just before the window", now - window - 1, false},
        {"at the window's end", now + window, true},
        {"just after the window", now + window + 1, false},
        {"long ago", 0, false},
        {"far future", std::numeric_limits<int64_t>::max(), false},
        {"far past", std::numeric_limits<int64_t>::min(), false},
    };
    TReplayGuard guard{std::chrono::milliseconds(window)};
    char nonce = 'a';
    for (const TCase& c : cases) {
        // One guard serves all cases, so each gets its own nonce and a refusal can come only from
        // the time.
        const TEnvelopeInfo info{std::string(12, nonce++), c.SentAt};
        if (c.Accepted)
            EXPECT_NO_THROW(guard.Accept(info, now)) << c.Name;
        else
            EXPECT_THROW(guard.Accept(info, now), EEnvelopeError) << c.Name;
    }
}

TEST(ReplayGuardTest, ForgetsNoncesOlderThanTheWindow) {
    const int64_t window = 1000;
    TReplayGuard guard(std::chrono::milliseconds{window});
    const std::string nonce(12, 'n');
    // First use at time 0. At 1000 its age equals the window and it still counts; at 1001 it has
    // dropped out.
    guard.Accept({nonce, 0}, 0);
    // While its first use is inside the window the nonce is remembered...
    EXPECT_THROW(guard.Accept({nonce, window}, window), EEnvelopeError);
    // ...once that has left the window it is forgotten, so the nonce is new again.
    EXPECT_NO_THROW(guard.Accept({nonce, window + 1}, window + 1));
    // The reuse at 1001 was recorded afresh, so one millisecond later the nonce is refused again.
    EXPECT_THROW(guard.Accept({nonce, window + 1}, window + 2), EEnvelopeError);
}

TEST(ReplayGuardTest, AcceptsAFreshlySealedMessageAtTheRealTime) {
    const TAesEnvelope envelope(cPassword);
    TEnvelopeInfo info;
    envelope.Open(envelope.Seal(cPlain), {}, &info);
    // Neither a window nor a current time is given, so the defaults must take a message sealed a
    // moment ago and still refuse its repetition.
    TReplayGuard guard;
    EXPECT_NO_THROW(guard.Accept(info));
    EXPECT_THROW(guard.Accept(info), EEnvelopeError);
}

} // namespace
