/*
 * Checks the message envelope: a flag byte, a big-endian tag, a two-byte ping code for pings and
 * their acknowledgements, then the payload. Messages are either built from a MessageWriter or
 * parsed from bytes, and most checks serialise them again and compare hex. Parsed messages keep
 * their tag fixed, while built ones may change it. The later tests cover ownership: a message
 * holds its own payload, moved-from objects are empty and reusable, and a small round trip stops
 * allocating once its buffers have grown.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/net/wire/Message.h"
#include "core/net/wire/Tags.h"
#include "tests/core/net/wire/Hex.h"
#include "tests/support/AllocationCounter.h"

namespace {

using wire::Message;
using wire::MessageWriter;
using wire_test::Bytes;
using wire_test::Hex;

// Also checks that SerializedSize matches the bytes really written, so the tests that go through
// here cover both.
std::string Serialized(const Message& message) {
    std::vector<std::uint8_t> out;
    message.SerializeTo(out);
    EXPECT_EQ(out.size(), message.SerializedSize());
    return Hex(out);
}

TEST(Message, BuiltMessagesSerialiseToTheWireBytes) {
    // The tag is 0x17, giving a flag byte of 00 and then 00 17; a message without payload is just
    // its three header bytes.
    EXPECT_EQ(Serialized(Message::CreateEmpty(TagValue(Tags::Message::RM_OnlineData))), "00 00 17");

    MessageWriter writer;
    writer.WriteUShortArray(std::vector<std::uint16_t>{1, 300});
    const Message lineSelected = Message::Create(TagValue(Tags::Message::G_lineSelected), writer);
    EXPECT_EQ(lineSelected.Flags(), 0);
    EXPECT_EQ(lineSelected.PingCode(), 0);
    EXPECT_FALSE(lineSelected.IsReadOnly());
    EXPECT_EQ(Serialized(lineSelected), "00 00 19 00 00 00 02 00 01 01 2C");

    Message ping = Message::CreateEmpty(0);
    // Made an acknowledgement first, so that MakePing has an old kind and code to replace: the
    // flag byte must end as 0x40, not 0x60.
    ping.MakePingAcknowledgement(0x1234);
    ping.MakePing();
    // MakePing draws the code itself, so the expected bytes are put together from whatever code
    // the message now reports.
    const std::vector<std::uint8_t> expected{0x40, 0x00, 0x00,
                                             static_cast<std::uint8_t>(ping.PingCode() >> 8),
                                             static_cast<std::uint8_t>(ping.PingCode() & 0xFF)};
    EXPECT_EQ(Serialized(ping), Hex(expected));
}

// All five bytes are header here: flags, tag and code. The payload is therefore empty, although
// data follows the tag.
TEST(Message, ThePingExampleParsesAndSerialisesBack) {
    const std::vector<std::uint8_t> bytes = Bytes("40 00 00 12 34");
    const std::optional<Message> ping = Message::Parse(bytes);
    ASSERT_TRUE(ping.has_value());
    EXPECT_TRUE(ping->IsPing());
    EXPECT_FALSE(ping->IsPingAcknowledgement());
    EXPECT_EQ(ping->Tag(), 0);
    EXPECT_EQ(ping->PingCode(), 0x1234);
    EXPECT_TRUE(ping->Payload().empty());
    EXPECT_EQ(Serialized(*ping), "40 00 00 12 34");
}

TEST(Message, HeaderLengthFollowsTheFlags) {
    struct Case {
        const char* bytes;
        std::uint16_t tag;
        std::size_t headerSize;
        bool command, ping, acknowledgement;
        std::uint16_t pingCode;
    };
    // Bits 6-5 choose the kind: 10 is a ping, 11 an acknowledgement, and both add a two-byte code
    // to the header. Bit 7 marks a command independently of them, so E0, binary 1110 0000, is a
    // command and an acknowledgement at once. The payload is AB CD throughout, so a header taken
    // with the wrong length shows up as a shifted payload.
    const Case cases[] = {
        {"00 00 07 AB CD", 7, 3, false, false, false, 0},
        {"20 00 07 AB CD", 7, 3, false, false, false, 0},  // bits 6-5 = 01: ordinary
        {"40 00 07 12 34 AB CD", 7, 5, false, true, false, 0x1234},
        {"60 00 07 12 34 AB CD", 7, 5, false, false, true, 0x1234},
        {"80 00 07 AB CD", 7, 3, true, false, false, 0},
        {"E0 00 07 12 34 AB CD", 7, 5, true, false, true, 0x1234},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = Bytes(c.bytes);
        const std::optional<Message> message = Message::Parse(bytes);
        ASSERT_TRUE(message.has_value()) << c.bytes;
        EXPECT_EQ(message->HeaderSize(), c.headerSize) << c.bytes;
        EXPECT_EQ(message->Tag(), c.tag) << c.bytes;
        EXPECT_EQ(message->IsCommand(), c.command) << c.bytes;
        EXPECT_EQ(message->IsPing(), c.ping) << c.bytes;
        EXPECT_EQ(message->IsPingAcknowledgement(), c.acknowledgement) << c.bytes;
        EXPECT_EQ(message->PingCode(), c.pingCode) << c.bytes;
        EXPECT_EQ(Hex(message->Payload()), "AB CD") << c.bytes;
        // Bit 5 of the 20 case survives the trip, though it does not change the kind.
        EXPECT_EQ(Serialized(*message), c.bytes) << c.bytes;
    }
}

TEST(Message, ClientIdCommandCarriesAUshort) {
    const std::vector<std::uint8_t> bytes = Bytes("80 00 00 01 2C");
    const std::optional<Message> command = Message::Parse(bytes);
    ASSERT_TRUE(command.has_value());
    EXPECT_TRUE(command->IsCommand());
    EXPECT_EQ(command->Tag(), 0);
    // The reader covers the payload alone, so the first read gives the client id and not the
    // header.
    wire::MessageReader reader = command->GetReader();
    EXPECT_EQ(reader.ReadUShort(), 300);
    EXPECT_EQ(reader.Position(), reader.Length());
}

// Only the top three bits are kept. 1F is 0001 1111 and becomes 0; 5F is 0101 1111 and becomes 40,
// still a ping.
TEST(Message, LowFlagBitsAreIgnoredOnReceipt) {
    const std::vector<std::uint8_t> ordinary = Bytes("1F 00 05");
    EXPECT_EQ(Message::Parse(ordinary)->Flags(), 0);
    const std::vector<std::uint8_t> ping = Bytes("5F 00 05 00 09");
    EXPECT_TRUE(Message::Parse(ping)->IsPing());
    EXPECT_EQ(Serialized(*Message::Parse(ping)), "40 00 05 00 09");
}

TEST(Message, BytesShorterThanTheirHeaderDoNotParse) {
    // The needed length depends on the flags: 40 00 00 12 has four bytes but fails, as a ping
    // header takes five, while three bytes are enough for an ordinary message.
    for (const char* hex : {"", "00", "00 00", "40 00 00", "40 00 00 12", "E0 00 00 12"}) {
        const std::vector<std::uint8_t> bytes = Bytes(hex);
        EXPECT_FALSE(Message::Parse(bytes).has_value()) << hex;
    }
    const std::vector<std::uint8_t> shortest = Bytes("00 00 17");
    EXPECT_TRUE(Message::Parse(shortest).has_value());
}

// SetTag reports the refusal through its result and leaves the tag at 25, which is 0x19.
TEST(Message, ReceivedMessagesKeepTheirTag) {
    const std::vector<std::uint8_t> bytes = Bytes("00 00 19");
    std::optional<Message> received = Message::Parse(bytes);
    ASSERT_TRUE(received.has_value());
    EXPECT_TRUE(received->IsReadOnly());
    EXPECT_FALSE(received->SetTag(3));
    EXPECT_EQ(received->Tag(), 25);

    Message built = Message::CreateEmpty(25);
    EXPECT_TRUE(built.SetTag(3));
    EXPECT_EQ(built.Tag(), 3);
}

// The kind sits in bits 6-5 and the command mark in bit 7, so changing one must leave the other:
// 80 with 60 is E0, 80 with 40 is C0, and clearing the command leaves 40.
TEST(Message, KindChangesKeepTheCommandBit) {
    Message message = Message::CreateEmpty(0);
    message.SetCommand(true);
    message.MakePingAcknowledgement(5);
    EXPECT_EQ(message.Flags(), 0xE0);
    EXPECT_EQ(message.PingCode(), 5);
    message.MakePing();
    EXPECT_EQ(message.Flags(), 0xC0);
    message.SetCommand(false);
    EXPECT_EQ(message.Flags(), 0x40);

    // Making a ping clears bit 5 of a 0x20 message.
    const std::vector<std::uint8_t> bytes = Bytes("20 00 01");
    std::optional<Message> odd = Message::Parse(bytes);
    odd->MakePing();
    EXPECT_EQ(odd->Flags(), 0x40);
}

// Codes are 16 bits wide, so 64 draws may repeat by chance. Asking for more than 32 different ones
// tolerates that but fails a constant or very narrow source.
TEST(Message, PingCodesAreDrawnAfresh) {
    std::set<std::uint16_t> codes;
    for (int i = 0; i < 64; ++i) {
        Message ping = Message::CreateEmpty(0);
        ping.MakePing();
        codes.insert(ping.PingCode());
    }
    EXPECT_GT(codes.size(), 32u);
}

TEST(Message, PayloadIsTheMessagesOwnCopy) {
    // kInlineCapacity itself is included because an off-by-one in the buffer would show at exactly
    // that size.
    for (const std::size_t size : {std::size_t{3}, wire::PayloadBuffer::kInlineCapacity, std::size_t{300}}) {
        MessageWriter writer;
        for (std::size_t i = 0; i < size; ++i) writer.WriteByte(static_cast<std::uint8_t>(i));
        const std::vector<std::uint8_t> written(writer.Bytes().begin(), writer.Bytes().end());
        const Message message = Message::Create(9, writer);
        // Reusing the writer would change the payload if the message still shared its bytes.
        writer.Clear();
        writer.WriteUInt(0xFFFFFFFF);
        Message copy = message;
        const Message moved = std::move(copy);
        for (const Message* m : {&message, &moved}) {
            EXPECT_EQ(std::vector<std::uint8_t>(m->Payload().begin(), m->Payload().end()), written) << size;
            EXPECT_EQ(m->SerializedSize(), 3 + size);
        }
    }
}

// The standard library generally promises only a valid but unspecified state after a move. These
// types promise more, an empty one, which is why the checks read them on purpose.
TEST(Message, MovedFromMessagesAndWritersAreEmptyAndUsable) {
    for (const std::size_t size : {std::size_t{5}, std::size_t{100}}) {
        MessageWriter writer;
        for (std::size_t i = 0; i < size; ++i) writer.WriteByte(1);
        Message message = Message::Create(4, writer);
        const Message taken = std::move(message);
        EXPECT_EQ(taken.Payload().size(), size);
        EXPECT_TRUE(message.Payload().empty()) << size;  // NOLINT(bugprone-use-after-move)
        // Only the header is left.
        EXPECT_EQ(message.SerializedSize(), 3u);

        const MessageWriter takenWriter = std::move(writer);
        EXPECT_EQ(takenWriter.Bytes().size(), size);
        EXPECT_TRUE(writer.Bytes().empty()) << size;  // NOLINT(bugprone-use-after-move)
        writer.WriteUShort(0x0102);
        EXPECT_EQ(Hex(writer.Bytes()), "01 02");
    }
}

// SerializeTo never clears its target, so messages can be gathered in one buffer; a caller that
// wants a single message must empty it first.
TEST(Message, SerialiseAppendsToWhatIsThere) {
    std::vector<std::uint8_t> out{0xAA};
    Message::CreateEmpty(1).SerializeTo(out);
    Message::CreateEmpty(2).SerializeTo(out);
    EXPECT_EQ(Hex(out), "AA 00 00 01 00 00 02");
}

TEST(Message, SmallMessagesRoundTripWithoutAllocatingOnceWarm) {
    MessageWriter writer;
    std::vector<std::uint8_t> wireBytes;
    std::vector<std::uint16_t> lands;
    const std::uint16_t closed[] = {4, 5};
    // The writer and both vectors live outside the lambda, so their memory carries over from one
    // run to the next. The payload is 15 bytes: 1, three times 2, a count of 4 and two elements of
    // 2.
    const auto roundTrip = [&] {
        writer.Clear();
        writer.WriteByte(0);
        writer.WriteUShort(1);
        writer.WriteUShort(12);
        writer.WriteUShort(2);
        writer.WriteUShortArray(closed);
        wireBytes.clear();
        Message::Create(TagValue(Tags::Message::G_lineSelected), writer).SerializeTo(wireBytes);
        const std::optional<Message> received = Message::Parse(wireBytes);
        wire::MessageReader reader = received->GetReader();
        reader.ReadByte();
        reader.ReadUShort();
        reader.ReadUShort();
        reader.ReadUShort();
        reader.ReadUShortArray(lands);
    };
    // The first run lets the buffers grow; only the runs after it are measured.
    roundTrip();
    const test_support::ThreadAllocationScope allocations;
    for (int i = 0; i < 100; ++i) roundTrip();
    EXPECT_EQ(allocations.Count(), 0u);
    // Still two elements after 101 runs, so the read replaces the old contents of the vector and
    // does not append.
    EXPECT_EQ(lands, (std::vector<std::uint16_t>{4, 5}));
}

}  // namespace
