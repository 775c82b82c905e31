/*
 * Runs DecodeUtf8 over a table of byte strings, comparing both the code points and the count of
 * broken sequences. One test body serves the whole table, and each row's name becomes part of its
 * test name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/text/Utf8Decoder.h"

namespace sdlplatform {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<char32_t> expected;
    std::size_t invalid;
};

class Utf8DecoderTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecoderTest, DecodesAndReplacesEachBrokenSequenceOnce) {
    const DecodeCase& c = GetParam();
    const DecodedText decoded = DecodeUtf8(c.bytes);
    EXPECT_EQ(decoded.codepoints, c.expected);
    EXPECT_EQ(decoded.invalidSequences, c.invalid);
}

constexpr char32_t R = kReplacementCharacter;

// A replacement covers the longest start of a valid sequence. E2 82 could still become a
// character, so cut short it gives one R; after E0 the byte 80 is already impossible, so E0 80 AF
// gives three. Names must be unique and free of spaces, as gtest requires. Literals are split
// where a following letter, such as b, would be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8DecoderTest,
    ::testing::Values(
        DecodeCase{"Empty", "", {}, 0},
        DecodeCase{"AllLengths", "a\xD8\xA8\xE2\x82\xAC\xF0\x9F\x98\x80", {U'a', 0x0628, 0x20AC, 0x1F600}, 0},
        DecodeCase{"StrayContinuation",
                   "a\x80"
                   "b",
                   {U'a', R, U'b'},
                   1},
        DecodeCase{"InvalidLead", "\xFF\xFE", {R, R}, 2},
        DecodeCase{"Overlong",
                   "\xC0\xAF"
                   "x",
                   {R, R, U'x'},
                   2},
        DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", {R, R, R}, 3},
        DecodeCase{"Surrogate",
                   "\xED\xA0\x80"
                   "z",
                   {R, R, R, U'z'},
                   3},
        DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", {R, R, R, R}, 4},
        // A truncated sequence is one error, and the character after it survives.
        DecodeCase{"TruncatedThenAscii",
                   "\xE2\x82"
                   "c",
                   {R, U'c'},
                   1},
        DecodeCase{"TruncatedAtEnd", "ok\xF0\x9F\x98", {U'o', U'k', R}, 1}),
    [](const ::testing::TestParamInfo<DecodeCase>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace sdlplatform
