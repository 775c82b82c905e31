/*
 * Checks how single fields turn into wire bytes and back. MessageWriter output is compared with
 * fixed hex, so the format is pinned independently of MessageReader, and one long round trip then
 * joins the two. Text is UTF-8 in the program and UTF-16 with the low byte first on the wire, and
 * malformed text in either direction becomes U+FFFD instead of an error. Reads that run out of
 * data throw EndOfDataError and must leave the position untouched. Allocation scopes guard against
 * trusting an announced size and against a cleared writer allocating again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/net/wire/MessageReader.h"
#include "core/net/wire/MessageWriter.h"
#include "tests/core/net/wire/Hex.h"
#include "tests/support/AllocationCounter.h"

namespace {

using wire::EndOfDataError;
using wire::MessageReader;
using wire::MessageWriter;
using wire_test::Bytes;
using wire_test::Hex;

// One write run on a fresh writer. The hex must be spelled just as Hex prints it, in upper case
// with single spaces, because the two are compared as text.
struct EncodingCase {
    const char* name;
    std::function<void(MessageWriter&)> write;
    const char* hex;
};

TEST(FieldEncoding, WritesTheWireBytes) {
    // These vectors outlive the cases below, whose lambdas capture them by reference.
    const std::vector<std::uint16_t> landArray{1, 300};
    const std::vector<std::uint8_t> byteArray{1, 2, 3};
    const std::vector<std::int8_t> sbyteArray{-1, 3};
    const std::vector<std::string> stringArray{"a", ""};
    // Numbers and counts are big-endian, while the text inside a string is low byte first. A
    // string's count is in bytes, not characters: "ab" is two 2-byte units, so its count is 4. An
    // array's count is in elements: {1, 300} has count 2 and then 00 01 01 2C.
    const std::vector<EncodingCase> cases{
        {"byte", [](MessageWriter& w) { w.WriteByte(200); }, "C8"},
        {"sbyte -1", [](MessageWriter& w) { w.WriteSByte(-1); }, "FF"},
        {"sbyte -5", [](MessageWriter& w) { w.WriteSByte(-5); }, "FB"},
        {"ushort", [](MessageWriter& w) { w.WriteUShort(0x1234); }, "12 34"},
        {"int", [](MessageWriter& w) { w.WriteInt(-2); }, "FF FF FF FE"},
        {"uint", [](MessageWriter& w) { w.WriteUInt(0xDEADBEEF); }, "DE AD BE EF"},
        {"string ab", [](MessageWriter& w) { w.WriteString("ab"); }, "00 00 00 04 61 00 62 00"},
        {"empty string", [](MessageWriter& w) { w.WriteString(""); }, "00 00 00 00"},
        // U+0633 U+0644 U+0627 U+0645
        {"Arabic string", [](MessageWriter& w) { w.WriteString("سلام"); },
         "00 00 00 08 33 06 44 06 27 06 45 06"},
        // U+1F600 is the surrogate pair D83D DE00: 4 bytes, counted 4.
        {"emoji string", [](MessageWriter& w) { w.WriteString("\xF0\x9F\x98\x80"); },
         "00 00 00 04 3D D8 00 DE"},
        {"ushort array", [&](MessageWriter& w) { w.WriteUShortArray(landArray); }, "00 00 00 02 00 01 01 2C"},
        {"empty ushort array", [](MessageWriter& w) { w.WriteUShortArray({}); }, "00 00 00 00"},
        {"byte array", [&](MessageWriter& w) { w.WriteByteArray(byteArray); }, "00 00 00 03 01 02 03"},
        {"sbyte array", [&](MessageWriter& w) { w.WriteSByteArray(sbyteArray); }, "00 00 00 02 FF 03"},
        {"string array", [&](MessageWriter& w) { w.WriteStringArray(stringArray); },
         "00 00 00 02 00 00 00 02 61 00 00 00 00 00"},
        {"fields in order",
         [](MessageWriter& w) {
             // Fields follow one another with no type mark or padding: one byte, two bytes, one
             // byte. -3 is FD in two's complement.
             w.WriteByte(1);
             w.WriteUShort(2);
             w.WriteSByte(-3);
         },
         "01 00 02 FD"},
    };
    for (const EncodingCase& c : cases) {
        MessageWriter writer;
        c.write(writer);
        EXPECT_EQ(Hex(writer.Bytes()), c.hex) << c.name;
    }
}

TEST(FieldEncoding, MalformedUtf8IsWrittenAsReplacementCharacters) {
    struct Case {
        const char* utf8;
        const char* hex;
    };
    // FD FF is U+FFFD, low byte first. In the first case the b is spelled \x62, since a plain b
    // after \xFF would be taken as another hex digit of that escape. The input gives three units,
    // a, U+FFFD and b, hence the count 6.
    const Case cases[] = {
        {"a\xFF\x62", "00 00 00 06 61 00 FD FF 62 00"},
        // A truncated sequence is one replacement, and the byte that broke it starts anew.
        {"\xE2\x82\x61", "00 00 00 04 FD FF 61 00"},
        // Overlong forms and encoded surrogates are refused byte by byte.
        {"\xC0\xAF", "00 00 00 04 FD FF FD FF"},
        {"\xED\xA0\x80", "00 00 00 06 FD FF FD FF FD FF"},
        {"\xF4\x90\x80\x80", "00 00 00 08 FD FF FD FF FD FF FD FF"},
    };
    for (const Case& c : cases) {
        MessageWriter writer;
        writer.WriteString(c.utf8);
        EXPECT_EQ(Hex(writer.Bytes()), c.hex) << c.hex;
    }
}

TEST(FieldEncoding, EveryFieldReadsBackWhatWasWritten) {
    // The values sit at the ends of their ranges, where a wrong sign or width would show.
    const std::vector<std::uint16_t> lands{0, 1, 65535};
    const std::vector<std::uint8_t> bytes{0, 255};
    const std::vector<std::int8_t> scores{-3, 3, -128, 127};
    // The explicit length 10 keeps the zero byte and the text behind it; built from the bare
    // literal, the string would stop after "nul".
    const std::vector<std::string> names{"Layla", "ليلى", "", std::string("nul\0inside", 10),
                                         "\xF0\x9F\x8E\x81 gift"};

    MessageWriter writer;
    writer.WriteByte(255);
    writer.WriteSByte(-128);
    writer.WriteUShort(65535);
    // Spelled as a subtraction because 2147483648 does not fit an int, so the minimum cannot be
    // written as one negated int literal.
    writer.WriteInt(-2147483647 - 1);
    writer.WriteUInt(4294967295u);
    writer.WriteString("مرحبا \xF0\x9F\x98\x80!");
    writer.WriteUShortArray(lands);
    writer.WriteByteArray(bytes);
    writer.WriteSByteArray(scores);
    writer.WriteStringArray(names);
    writer.WriteUShortArray({});

    // The reads must repeat the order of the writes, as the bytes do not say which type comes
    // next. A read that took too few or too many bytes would shift the ones after it.
    MessageReader reader(writer.Bytes());
    EXPECT_EQ(reader.Length(), writer.Bytes().size());
    EXPECT_EQ(reader.ReadByte(), 255);
    EXPECT_EQ(reader.ReadSByte(), -128);
    EXPECT_EQ(reader.ReadUShort(), 65535);
    EXPECT_EQ(reader.ReadInt(), -2147483647 - 1);
    EXPECT_EQ(reader.ReadUInt(), 4294967295u);
    EXPECT_EQ(reader.ReadString(), "مرحبا \xF0\x9F\x98\x80!");
    EXPECT_EQ(reader.ReadUShortArray(), lands);
    EXPECT_EQ(reader.ReadByteArray(), bytes);
    EXPECT_EQ(reader.ReadSByteArray(), scores);
    EXPECT_EQ(reader.ReadStringArray(), names);
    EXPECT_TRUE(reader.ReadUShortArray().empty());
    // Nothing is left over, so the last empty array took up its count and no more.
    EXPECT_EQ(reader.Position(), reader.Length());
}

TEST(FieldEncoding, InvalidUtf16ReadsAsReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        const char* hex;
        std::string utf8;
    };
    // A high surrogate without its partner costs one replacement and does not swallow the unit
    // after it: 3D D8 61 00 gives U+FFFD and then a. With an odd count of 3, the first two bytes
    // decode as a and the single byte left becomes one replacement.
    const Case cases[] = {
        {"00 00 00 02 3D D8", replacement},                      // lone high surrogate
        {"00 00 00 04 3D D8 61 00", replacement + "a"},          // high surrogate before a non-surrogate
        {"00 00 00 02 00 DE", replacement},                      // lone low surrogate
        {"00 00 00 04 00 DE 3D D8", replacement + replacement},  // pair in the wrong order
        {"00 00 00 03 61 00 62", "a" + replacement},             // odd byte count
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> payload = Bytes(c.hex);
        MessageReader reader(payload);
        EXPECT_EQ(reader.ReadString(), c.utf8) << c.hex;
        // Malformed text is still consumed in full, so a following field would start at the right
        // place.
        EXPECT_EQ(reader.Position(), payload.size()) << c.hex;
    }
}

// Replacement hides the damage in the text itself, since a sender may also write a genuine U+FFFD;
// the flag is what tells the two apart. It is checked after the whole payload is read, and the
// last case shows that a good first string does not keep a bad second one from setting it.
TEST(FieldEncoding, TheReaderTellsWhetherAStringWasMalformed) {
    struct Case {
        const char* hex;
        bool malformed;
    };
    const Case cases[] = {
        {"00 00 00 04 61 00 62 00", false},             // "ab"
        {"00 00 00 04 3D D8 00 DE", false},             // a proper pair, U+1F600
        {"00 00 00 00", false},                         // empty
        {"00 00 00 02 3D D8", true},                    // lone high surrogate
        {"00 00 00 02 00 DE", true},                    // lone low surrogate
        {"00 00 00 03 61 00 62", true},                 // odd byte count
        {"00 00 00 02 61 00 00 00 00 02 00 DE", true},  // the second of two strings
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const std::vector<std::uint8_t> payload = Bytes(c.hex);
        MessageReader reader(payload);
        while (reader.Position() < reader.Length()) reader.ReadString();
        EXPECT_EQ(reader.HadMalformedText(), c.malformed);
    }
}

// A payload too short for the read, or one whose count is negative or larger than the data behind
// it.
struct ShortReadCase {
    const char* name;
    const char* hex;
    std::function<void(MessageReader&)> read;
};

// Array and string reads get past their count before the shortage shows, so they have to go back
// to where the field began. In "string array second string cut" the first string is complete and
// the second announces 4 bytes with only 2 present; the position must still return to the start of
// the array.
TEST(FieldEncoding, ShortPayloadFailsWithEndOfDataAndConsumesNothing) {
    const std::vector<ShortReadCase> cases{
        {"byte on empty", "", [](MessageReader& r) { r.ReadByte(); }},
        {"sbyte on empty", "", [](MessageReader& r) { r.ReadSByte(); }},
        {"ushort on 1 byte", "01", [](MessageReader& r) { r.ReadUShort(); }},
        {"int on 3 bytes", "01 02 03", [](MessageReader& r) { r.ReadInt(); }},
        {"uint on 3 bytes", "01 02 03", [](MessageReader& r) { r.ReadUInt(); }},
        {"string count cut", "00 00 00", [](MessageReader& r) { r.ReadString(); }},
        {"string text cut", "00 00 00 04 61 00", [](MessageReader& r) { r.ReadString(); }},
        {"string negative count", "FF FF FF FE 61 00", [](MessageReader& r) { r.ReadString(); }},
        {"ushort array cut", "00 00 00 02 00 01 01", [](MessageReader& r) { r.ReadUShortArray(); }},
        {"ushort array negative", "80 00 00 00", [](MessageReader& r) { r.ReadUShortArray(); }},
        {"byte array cut", "00 00 00 05 01 02 03 04", [](MessageReader& r) { r.ReadByteArray(); }},
        {"byte array negative", "FF FF FF FF", [](MessageReader& r) { r.ReadByteArray(); }},
        {"sbyte array cut", "00 00 00 01", [](MessageReader& r) { r.ReadSByteArray(); }},
        {"sbyte array count cut", "00 00", [](MessageReader& r) { r.ReadSByteArray(); }},
        {"string array second string cut", "00 00 00 02 00 00 00 02 61 00 00 00 00 04 62 00",
         [](MessageReader& r) { r.ReadStringArray(); }},
        {"string array negative", "FF FF FF FF", [](MessageReader& r) { r.ReadStringArray(); }},
        {"string array absurd count", "7F FF FF FF 00 00 00 00",
         [](MessageReader& r) { r.ReadStringArray(); }},
        {"into-form ushort array cut", "00 00 00 01 00",
         [](MessageReader& r) {
             // The overload that fills a caller's vector must fail in the same way as the one that
             // returns a new vector.
             std::vector<std::uint16_t> out{7};
             r.ReadUShortArray(out);
         }},
    };
    for (const ShortReadCase& c : cases) {
        // A valid byte in front shows that the failing read leaves the position where it was.
        std::vector<std::uint8_t> payload = Bytes(c.hex);
        payload.insert(payload.begin(), 0x2A);
        MessageReader reader(payload);
        ASSERT_EQ(reader.ReadByte(), 0x2A);
        // Opened after the payload and reader exist, so their memory is not counted. The check
        // bounds the largest block instead of demanding none, since throwing may itself allocate.
        // A count such as 7F FF FF FF must be refused before memory is reserved for it.
        const test_support::ThreadAllocationScope allocations;
        EXPECT_THROW(c.read(reader), EndOfDataError) << c.name;
        EXPECT_LT(allocations.Largest(), 1024u) << c.name << ": nothing of the announced size is allocated";
        EXPECT_EQ(reader.Position(), 1u) << c.name;
        EXPECT_EQ(Hex(std::span(payload).subspan(reader.Position())), c.hex) << c.name;
    }
}

// The count announces 9 bytes but 2 follow. Because the failed read goes back to the start, the
// same six bytes can then be read as the uint 9 and the ushort 0x0102.
TEST(FieldEncoding, FailedReadLeavesTheDestinationAndTheNextReadIntact) {
    const std::vector<std::uint8_t> payload = Bytes("00 00 00 09 01 02");
    MessageReader reader(payload);
    std::vector<std::uint8_t> out{7, 7};
    EXPECT_THROW(reader.ReadByteArray(out), EndOfDataError);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{7, 7}));
    EXPECT_EQ(reader.ReadUInt(), 9u);
    EXPECT_EQ(reader.ReadUShort(), 0x0102);
}

TEST(FieldEncoding, EmptyReaderHasLengthZeroAndEveryReadFails) {
    // A default-built reader and one over an empty span must act alike. Even ReadString fails
    // here, because an empty string still needs its four count bytes.
    for (MessageReader reader : {MessageReader(), MessageReader(std::span<const std::uint8_t>())}) {
        EXPECT_EQ(reader.Length(), 0u);
        EXPECT_THROW(reader.ReadByte(), EndOfDataError);
        EXPECT_THROW(reader.ReadUShort(), EndOfDataError);
        EXPECT_THROW(reader.ReadString(), EndOfDataError);
        EXPECT_THROW(reader.ReadStringArray(), EndOfDataError);
        EXPECT_EQ(reader.Position(), 0u);
    }
}

// Caught through the base class, which proves that callers handling std::runtime_error also see
// this error.
TEST(FieldEncoding, EndOfDataIsARuntimeErrorNamingTheField) {
    MessageReader reader;
    try {
        reader.ReadUShort();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("ushort"), std::string::npos) << error.what();
    }
}

TEST(FieldEncoding, ClearedWriterStartsAnewWithoutAllocating) {
    MessageWriter writer;
    // This takes 96 bytes, 4 for the count and 92 for 46 characters. The later writes need only
    // 16, so they fit if Clear keeps the memory.
    writer.WriteString("a longer text that outgrows the first capacity");
    writer.Clear();
    EXPECT_TRUE(writer.Bytes().empty());
    // Started after the first write, whose growth is allowed to allocate.
    const test_support::ThreadAllocationScope allocations;
    writer.WriteUShort(25);
    writer.WriteString("again");
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(Hex(writer.Bytes()), "00 19 00 00 00 0A 61 00 67 00 61 00 69 00 6E 00");
}

}  // namespace
