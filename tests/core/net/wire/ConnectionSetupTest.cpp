/*
 * Pins the bytes used to set up a connection: the connect answer, the one-byte datagram acceptance
 * and the command carrying a client id. Expected bytes are written as hex text, and near misses
 * that differ by one byte or one field must be refused.
 */
#include <gtest/gtest.h>

#include "core/net/wire/ConnectionSetup.h"
#include "tests/core/net/wire/Hex.h"

namespace {

using wire_test::Bytes;
using wire_test::Hex;

TEST(ConnectionSetup, TheAnswerIsAcceptedThenTheTokenBigEndian) {
    EXPECT_EQ(Hex(wire::MakeConnectAnswer(0x0102030405060708ull)), "00 01 02 03 04 05 06 07 08");
    const std::vector<std::uint8_t> answer = Bytes("00 01 02 03 04 05 06 07 08");
    EXPECT_EQ(wire::ParseConnectAnswer(answer), 0x0102030405060708ull);
}

TEST(ConnectionSetup, MalformedAnswersAreRefused) {
    for (const char* hex :
         {"", "00 01 02 03 04 05 06 07", "00 01 02 03 04 05 06 07 08 09", "01 01 02 03 04 05 06 07 08"}) {
        const std::vector<std::uint8_t> answer = Bytes(hex);
        EXPECT_FALSE(wire::ParseConnectAnswer(answer).has_value()) << hex;
    }
    EXPECT_TRUE(wire::IsDatagramAccepted(Bytes("00")));
    EXPECT_FALSE(wire::IsDatagramAccepted(Bytes("01")));
    EXPECT_FALSE(wire::IsDatagramAccepted(Bytes("00 00")));
    EXPECT_FALSE(wire::IsDatagramAccepted({}));
}

// 300 is 0x012C, so the payload 01 2C follows the command flag 0x80 and the tag 00 00.
TEST(ConnectionSetup, TheClientIdTravelsAsACommandWithTagZero) {
    std::vector<std::uint8_t> bytes;
    wire::MakeClientIdCommand(300).SerializeTo(bytes);
    EXPECT_EQ(Hex(bytes), "80 00 00 01 2C");
    EXPECT_EQ(wire::ReadClientIdCommand(*wire::Message::Parse(bytes)), 300);

    // No command bit, tag 1, and a payload one byte short of a ushort.
    for (const char* hex : {"00 00 00 01 2C", "80 00 01 01 2C", "80 00 00 01"}) {
        const std::vector<std::uint8_t> other = Bytes(hex);
        EXPECT_FALSE(wire::ReadClientIdCommand(*wire::Message::Parse(other)).has_value()) << hex;
    }
}

}  // namespace
