/*
 * Checks HashPassword from the outside: key derivation against known vectors, the hexadecimal hash
 * of a password, and the random salts. The helpers build salts as byte vectors, either from text
 * or as the counting bytes 0, 1, 2 and so on, so the expected values can be reproduced. The tests
 * share no state and can run in any order.
 */
#include "game/account/HashPassword.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The cast wraps above 255, so a count over 256 would start again from 0.
std::vector<std::uint8_t> Sequence(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

// Empty text passes, because all_of is true for an empty range, so the length has to be checked
// separately.
bool IsUpperHex(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); });
}

struct Pbkdf2Vector {
    std::string password;
    std::string salt;
    int iterations;
    std::size_t keyLength;
    std::string key;
};

// The PBKDF2-HMAC-SHA1 test vectors published for the algorithm (the 16777216-iteration one is left
// out for speed).
TEST(HashPassword, DeriveKeyMatchesThePublishedVectors) {
    using namespace std::string_literals;
    // The last row needs the s suffix: a plain literal would end at its embedded zero byte and
    // leave "pass" and "sa". The 25-byte row is longer than one 20-byte SHA-1 output and so needs
    // a second block, while the 16-byte row uses only part of one.
    const std::vector<Pbkdf2Vector> vectors = {
        {"password", "salt", 1, 20, "0C8F3569888F28555F1932429C21D7EF468CC74C"},
        {"password", "salt", 2, 20, "EA2AE9D11CA3B1BD03FC1E171440BBAFDAC4A33C"},
        {"password", "salt", 4096, 20, "4B1C0F64B4E1AC208BD70B3CC21A0C3054156920"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3D2EEC4FE41C849B80C8D83662C0E44A8B291A964CF2F07038"},
        {"pass\0word"s, "sa\0lt"s, 4096, 16, "56FA6AA75548099DCC37D7F03425E0C3"},
    };
    for (const Pbkdf2Vector& row : vectors) {
        SCOPED_TRACE(row.password + " / " + std::to_string(row.iterations));
        const std::vector<std::uint8_t> key =
            HashPassword::DeriveKey(row.password, Bytes(row.salt), row.iterations, row.keyLength);
        EXPECT_EQ(HashPassword::ToUpperHex(key), row.key);
    }
}

TEST(HashPassword, TheHashIsAsLongAsTheSaltInUpperCaseHexadecimal) {
    const std::string eight = HashPassword::HashMyPassword("password", Bytes("saltSALT"), 2);
    EXPECT_EQ(eight, "8CFC22C654A4F8FD");
    EXPECT_EQ(eight.size(), 16u);

    const std::string thirtyTwo = HashPassword::HashMyPassword("password", Sequence(32), 10);
    EXPECT_EQ(thirtyTwo, "776CDB532DCD09AA2BA27E508630EA28E968D75867ACBCE5C5C6A5B4E1CE7931");
    EXPECT_EQ(thirtyTwo.size(), 64u);
    EXPECT_TRUE(IsUpperHex(thirtyTwo));

    // The password is hashed as its UTF-8 bytes.
    EXPECT_EQ(HashPassword::HashMyPassword("كلمة سر", Sequence(16), 1000),
              "57D826D30BD308F29B62C8C7B03971C7");
}

TEST(HashPassword, SameInputsSameHashOtherInputsOtherHash) {
    const std::vector<std::uint8_t> salt = Sequence(16);
    const std::string hash = HashPassword::HashMyPassword("Secret1", salt, 100);
    EXPECT_EQ(HashPassword::HashMyPassword("Secret1", salt, 100), hash);
    EXPECT_NE(HashPassword::HashMyPassword("Secret1", salt, 101), hash);
    EXPECT_NE(HashPassword::HashMyPassword("Secret2", salt, 100), hash);
    // A 17-byte salt gives 34 digits. Only the first 32 are compared, since strings of different
    // length would differ in any case and prove nothing.
    EXPECT_NE(HashPassword::HashMyPassword("Secret1", Sequence(17), 100).substr(0, 32), hash);
}

TEST(HashPassword, NothingIsDerivedFromAnEmptySaltOrNoIterations) {
    engine::CapturingLogSink log;
    EXPECT_EQ(HashPassword::HashMyPassword("Secret1", {}, 100), "");
    EXPECT_EQ(HashPassword::HashMyPassword("Secret1", Sequence(16), 0), "");
    EXPECT_EQ(HashPassword::HashMyPassword("Secret1", Sequence(16), -5), "");
    // One line for each of the three refused calls above.
    EXPECT_EQ(log.Count("HashPassword: cannot derive a hash"), 3u);
    EXPECT_FALSE(log.Contains("Secret1")) << "the password never reaches the log";
}

TEST(HashPassword, RandomSaltsAreAtLeastEightBytesAndDiffer) {
    EXPECT_EQ(HashPassword::getRandomSalt(0).size(), 8u);
    EXPECT_EQ(HashPassword::getRandomSalt(-3).size(), 8u);
    EXPECT_EQ(HashPassword::getRandomSalt(5).size(), 8u);
    const std::vector<std::uint8_t> first = HashPassword::getRandomSalt(32);
    ASSERT_EQ(first.size(), 32u);
    // Two equal draws of 32 random bytes are too unlikely to make this fail by chance.
    EXPECT_NE(HashPassword::getRandomSalt(32), first);
}

}  // namespace
