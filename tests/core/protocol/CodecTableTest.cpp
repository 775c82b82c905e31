/*
 * Runs the rows of the four message families through the same checks: the written bytes match the
 * hand-written hex, reading restores the values, and a payload cut short fails. AllCases gathers
 * the rows afresh for each test that needs them, and Written produces a row's bytes with its own
 * write function. The remaining tests cover tags: that they have rows, that a message carries its
 * payload's tag, and which family a tag belongs to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>

#include "core/net/wire/EndOfDataError.h"
#include "core/protocol/Codec.h"
#include "core/protocol/MatchMessages.h"
#include "tests/core/protocol/CodecCase.h"

namespace protocol_test {
namespace {

std::vector<CodecCase> AllCases() {
    std::vector<CodecCase> all;
    for (auto family : {AccountCases, LobbyCases, PlayerServiceCases, MatchCases}) {
        // The loop keeps the returned vector alive until it ends, so its rows can be moved out
        // instead of copied.
        for (CodecCase& row : family()) all.push_back(std::move(row));
    }
    return all;
}

std::vector<std::uint8_t> Written(const CodecCase& row) {
    wire::MessageWriter writer;
    row.write(writer);
    // Copies the bytes out, because the writer is destroyed on return.
    return {writer.Bytes().begin(), writer.Bytes().end()};
}

TEST(CodecTable, EveryPayloadIsWrittenAsItsFieldOrderSays) {
    for (const CodecCase& row : AllCases()) {
        SCOPED_TRACE(row.name);
        // Passing the row's hex through Hex and ToHex removes its own grouping, so only the bytes
        // count and a mismatch prints as readable text.
        EXPECT_EQ(ToHex(Written(row)), ToHex(Hex(row.hex)));
    }
}

TEST(CodecTable, EveryPayloadReadsBackTheValuesItWasWrittenFrom) {
    for (const CodecCase& row : AllCases()) {
        SCOPED_TRACE(row.name);
        // These bytes come from the writer, not from the row's hex, so this test sets Read against
        // Write; the hex is compared separately above.
        const std::vector<std::uint8_t> bytes = Written(row);
        wire::MessageReader reader(bytes);
        EXPECT_TRUE(row.readsBack(reader));
        EXPECT_EQ(reader.Remaining(), 0u) << "bytes left unread";
    }
}

TEST(CodecTable, EveryCutShortOfTheWholeFailsWithEndOfData) {
    for (const CodecCase& row : AllCases()) {
        const std::vector<std::uint8_t> bytes = Hex(row.hex);
        // Tries each length from 0 to one byte short. A four-byte payload is cut at 0, 1, 2 and 3,
        // and an empty payload has no cuts to try.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(row.name + ", cut at " + std::to_string(length));
            wire::MessageReader reader(std::span<const std::uint8_t>(bytes).first(length));
            const bool whole =
                std::find(row.wholeCuts.begin(), row.wholeCuts.end(), length) != row.wholeCuts.end();
            // A list sent without a count is read until the data ends, so a cut between two
            // entries is a valid shorter list. It must then be read without error and to its last
            // byte.
            if (whole) {
                EXPECT_NO_THROW(row.readsBack(reader));
                EXPECT_EQ(reader.Remaining(), 0u);
            } else {
                EXPECT_THROW(row.readsBack(reader), wire::EndOfDataError);
            }
        }
    }
}

TEST(CodecTable, EveryTagButThePingHasItsPayloadsInTheTable) {
    std::set<std::uint16_t> covered;
    // Several rows share a tag, such as a request and its replies, and the set reduces them to
    // one.
    for (const CodecCase& row : AllCases()) covered.insert(TagValue(row.tag));
    // Starts at 1 because 0 is the ping.
    for (std::uint16_t tag = 1; tag <= TagValue(Tags::Message::RM_GiftArray); ++tag) {
        EXPECT_TRUE(covered.count(tag) == 1) << "tag " << tag << " has no row";
    }
}

TEST(CodecTable, MessagesCarryThePayloadsTag) {
    const wire::Message message = protocol::MakeMessage(protocol::EmojiNotice{6, 17});
    EXPECT_EQ(message.Tag(), TagValue(Tags::Message::G_Emoji));
    EXPECT_EQ(protocol::Decode<protocol::EmojiNotice>(message), (protocol::EmojiNotice{6, 17}));
}

TEST(CodecTable, ValuesWithoutANameTravelUnchanged) {
    // A status the reader does not know still reads, and the fields only its known values name do
    // not follow it.
    const std::vector<std::uint8_t> bytes = {9, 0xFF};
    wire::MessageReader reader(bytes);
    const auto reply = protocol::Decode<protocol::LineSelectedReply>(reader);
    EXPECT_EQ(static_cast<int>(reply.status), 9);
    // The status took the 9; the FF is still there, which shows that no further field was read.
    EXPECT_EQ(reader.Remaining(), 1u);
}

struct FamilyRow {
    std::uint16_t tag;
    TagFamily family;
};

TEST(TagFamilies, EveryTagBelongsToTheServiceThatAnswersIt) {
    // The rows sit on the edges where the family changes. Families are not single ranges: 11 and
    // 19 belong to the lobby and so does 34, while 10, 20, 23, 35 and 36 are player services. 37
    // is the first number past the last tag.
    const FamilyRow rows[] = {
        {0, TagFamily::Ping},
        {1, TagFamily::Account},
        {9, TagFamily::Account},
        {10, TagFamily::PlayerServices},
        {11, TagFamily::Lobby},
        {19, TagFamily::Lobby},
        {20, TagFamily::PlayerServices},
        {23, TagFamily::PlayerServices},
        {24, TagFamily::Match},
        {33, TagFamily::Match},
        {34, TagFamily::Lobby},
        {35, TagFamily::PlayerServices},
        {36, TagFamily::PlayerServices},
        {37, TagFamily::Unknown},
        {65535, TagFamily::Unknown},
    };
    for (const FamilyRow& row : rows) {
        SCOPED_TRACE(row.tag);
        EXPECT_EQ(FamilyOf(row.tag), row.family);
    }
}

}  // namespace
}  // namespace protocol_test
