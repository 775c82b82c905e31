/*
 * Checks how messages are cut out of a byte stream. AppendStreamFrame puts a four-byte big-endian
 * length before the message, and StreamFrameDecoder collects whatever segments arrive and hands
 * out one body per call to Next. A false result from Next means either that more bytes are needed
 * or that the stream has failed, and HasError tells which. After an error, further data is ignored
 * until Reset.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/net/wire/Framing.h"
#include "tests/core/net/wire/Hex.h"
#include "tests/support/AllocationCounter.h"

namespace {

using wire::Message;
using wire::StreamFrameDecoder;
using wire_test::Bytes;
using wire_test::Hex;

// Copies each body out as text before asking for another, because the one span variable is
// overwritten by the next call.
std::vector<std::string> DrainBodies(StreamFrameDecoder& decoder) {
    std::vector<std::string> bodies;
    std::span<const std::uint8_t> body;
    while (decoder.Next(body)) bodies.push_back(Hex(body));
    return bodies;
}

// The length counts the message without the prefix: 3 for a bare header, although the frame takes
// 7 bytes. Framing a message and framing its already serialised bytes must give the same result.
TEST(StreamFraming, FramesCarryTheMessageLengthFirst) {
    std::vector<std::uint8_t> out;
    wire::AppendStreamFrame(Message::CreateEmpty(23), out);
    EXPECT_EQ(Hex(out), "00 00 00 03 00 00 17");

    out.clear();
    const std::vector<std::uint8_t> ping = Bytes("40 00 00 12 34");
    wire::AppendStreamFrame(ping, out);
    EXPECT_EQ(Hex(out), "00 00 00 05 40 00 00 12 34");

    out.clear();
    wire::AppendStreamFrame(*Message::Parse(ping), out);
    EXPECT_EQ(Hex(out), "00 00 00 05 40 00 00 12 34");
}

TEST(StreamFraming, ALengthPrefixArrivingOneByteAtATime) {
    const std::vector<std::uint8_t> stream = Bytes("00 00 00 03 00 00 17  00 00 00 05 40 00 00 12 34");
    StreamFrameDecoder decoder;
    std::vector<std::string> bodies;
    std::vector<std::size_t> completedAt;
    // Draining after every byte shows when a frame becomes ready: the first at 4 + 3 = 7 bytes,
    // the second at 7 + 4 + 5 = 16, neither sooner nor later.
    for (std::size_t i = 0; i < stream.size(); ++i) {
        decoder.Feed(std::span(stream).subspan(i, 1));
        for (const std::string& body : DrainBodies(decoder)) {
            bodies.push_back(body);
            completedAt.push_back(i + 1);
        }
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"00 00 17", "40 00 00 12 34"}));
    EXPECT_EQ(completedAt, (std::vector<std::size_t>{7, 16}));
    EXPECT_FALSE(decoder.HasError());
    EXPECT_EQ(decoder.BufferedSize(), 0u);
}

TEST(StreamFraming, SeveralMessagesInOneSegmentAndAPartialOneAfterThem) {
    const std::vector<std::uint8_t> segment =
        Bytes("00 00 00 03 00 00 17  00 00 00 03 00 00 18  00 00 00 03 00");
    StreamFrameDecoder decoder;
    decoder.Feed(segment);
    EXPECT_EQ(DrainBodies(decoder), (std::vector<std::string>{"00 00 17", "00 00 18"}));
    // What remains is a whole prefix and the first body byte, 00 00 00 03 00; the next two bytes
    // complete it.
    EXPECT_EQ(decoder.BufferedSize(), 5u);
    decoder.Feed(Bytes("00 19"));
    EXPECT_EQ(DrainBodies(decoder), (std::vector<std::string>{"00 00 19"}));
}

TEST(StreamFraming, AThreeByteBodyIsAnEmptyRequest) {
    StreamFrameDecoder decoder;
    decoder.Feed(Bytes("00 00 00 03 00 00 17"));
    std::span<const std::uint8_t> body;
    ASSERT_TRUE(decoder.Next(body));
    const std::optional<Message> message = Message::Parse(body);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->Tag(), 23);
    EXPECT_TRUE(message->Payload().empty());
    EXPECT_FALSE(decoder.Next(body));
}

// Only the result of Next tells an empty body from no body at all, so a caller must not stop on an
// empty span. Such a body is shorter than a header and does not parse, but the frame after it is
// still found.
TEST(StreamFraming, AZeroLengthIsAnEmptyBodyNotTheEndOfTheStream) {
    StreamFrameDecoder decoder;
    decoder.Feed(Bytes("00 00 00 00  00 00 00 03 00 00 17"));
    std::span<const std::uint8_t> body;
    ASSERT_TRUE(decoder.Next(body));
    EXPECT_TRUE(body.empty());
    EXPECT_FALSE(Message::Parse(body).has_value());
    ASSERT_TRUE(decoder.Next(body));
    EXPECT_EQ(Hex(body), "00 00 17");
    EXPECT_FALSE(decoder.HasError());
}

TEST(StreamFraming, AnAbsurdLengthIsAnErrorAndAllocatesNothingOfItsSize) {
    struct Case {
        const char* prefix;
        std::size_t maxBodyLength;
    };
    // The maximum is exclusive: with 10 allowed, a length of 0A already fails. 80 00 00 00 is
    // below 0xFFFFFFFF when taken as unsigned, so that case fails only if the sign bit is refused
    // in its own right.
    const Case cases[] = {
        {"FF FF FF FF", wire::kDefaultMaxStreamBodyLength},  // negative as a signed number
        {"80 00 00 00", 0xFFFFFFFFu},                        // negative even under a huge maximum
        {"7F FF FF FF", wire::kDefaultMaxStreamBodyLength},
        {"00 01 00 00", wire::kDefaultMaxStreamBodyLength},
        {"00 00 FF FF", wire::kDefaultMaxStreamBodyLength},  // the maximum itself is refused
        {"00 00 00 0A", 10},
    };
    for (const Case& c : cases) {
        StreamFrameDecoder decoder(c.maxBodyLength);
        // Built ahead of the allocation scope so that only the decoder's own work is measured.
        const std::vector<std::uint8_t> head = Bytes(std::string(c.prefix) + " 00 00 17");
        const test_support::ThreadAllocationScope allocations;
        decoder.Feed(head);
        std::span<const std::uint8_t> body;
        EXPECT_FALSE(decoder.Next(body)) << c.prefix;
        EXPECT_TRUE(decoder.HasError()) << c.prefix;
        EXPECT_LT(allocations.Largest(), 1024u) << c.prefix;
        // Once in error the stream is not trusted any more.
        decoder.Feed(Bytes("00 00 00 03 00 00 17"));
        EXPECT_FALSE(decoder.Next(body)) << c.prefix;
        EXPECT_TRUE(decoder.HasError()) << c.prefix;
    }
}

// 9 is the largest length a maximum of 10 lets through. With 3 of the 9 bytes present Next must
// wait without an error, and the 6 that follow finish the body.
TEST(StreamFraming, LengthsBelowTheMaximumAreAwaited) {
    StreamFrameDecoder decoder(10);
    decoder.Feed(Bytes("00 00 00 09 00 00 17"));
    std::span<const std::uint8_t> body;
    EXPECT_FALSE(decoder.Next(body));
    EXPECT_FALSE(decoder.HasError());
    decoder.Feed(Bytes("01 02 03 04 05 06"));
    ASSERT_TRUE(decoder.Next(body));
    EXPECT_EQ(Hex(body), "00 00 17 01 02 03 04 05 06");

    // 65534, one less than the refused default maximum.
    StreamFrameDecoder large;
    large.Feed(Bytes("00 00 FF FE"));
    EXPECT_FALSE(large.Next(body));
    EXPECT_FALSE(large.HasError());
}

// The bad prefix must go along with the error; if it stayed buffered, it would be read again as
// the next length.
TEST(StreamFraming, ResetForgetsTheErrorAndTheBufferedBytes) {
    StreamFrameDecoder decoder;
    decoder.Feed(Bytes("FF FF FF FF"));
    std::span<const std::uint8_t> body;
    EXPECT_FALSE(decoder.Next(body));
    ASSERT_TRUE(decoder.HasError());
    decoder.Reset();
    EXPECT_FALSE(decoder.HasError());
    EXPECT_EQ(decoder.BufferedSize(), 0u);
    decoder.Feed(Bytes("00 00 00 03 00 00 17"));
    EXPECT_EQ(DrainBodies(decoder), (std::vector<std::string>{"00 00 17"}));
}

TEST(StreamFraming, AnySegmentationYieldsTheSameMessages) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(20261222);
    std::vector<std::uint8_t> stream;
    std::vector<std::string> sent;
    for (int i = 0; i < 200; ++i) {
        wire::MessageWriter writer;
        // 0 to 39 payload bytes, so bodies run from 3 to 42 bytes.
        const int fields = static_cast<int>(random() % 40);
        for (int f = 0; f < fields; ++f) writer.WriteByte(static_cast<std::uint8_t>(random()));
        const Message message = Message::Create(static_cast<std::uint16_t>(i), writer);
        std::vector<std::uint8_t> bytes;
        message.SerializeTo(bytes);
        sent.push_back(Hex(bytes));
        wire::AppendStreamFrame(message, stream);
    }
    for (int round = 0; round < 20; ++round) {
        StreamFrameDecoder decoder;
        std::vector<std::string> received;
        for (std::size_t at = 0; at < stream.size();) {
            // A size of 0 can be drawn, which feeds an empty segment and leaves the place
            // unchanged. With up to 63 bytes a segment may hold several frames or only a piece of
            // one, and the minimum keeps the last one within the stream.
            const std::size_t size = std::min<std::size_t>(stream.size() - at, random() % 64);
            decoder.Feed(std::span(stream).subspan(at, size));
            at += size;
            for (const std::string& body : DrainBodies(decoder)) received.push_back(body);
        }
        EXPECT_EQ(received, sent) << "round " << round;
    }
}

}  // namespace
