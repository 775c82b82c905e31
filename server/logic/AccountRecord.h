#pragma once
// What the server keeps of one registered player. Times are universal time in whole seconds since
// 1970; days are whole days since 1970.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace server {

struct AccountRecord {
    std::int64_t id = 0;
    std::string name;
    std::string email;
    // The salt and iteration count the client derives its hash with, and the server's slow salted
    // hash of that client hash (never the client hash itself).
    std::vector<std::uint8_t> salt;
    int iterations = 0;
    std::string verifier;

    std::uint32_t coins = 0;
    std::uint32_t xp = 0;
    std::uint8_t adsPoints = 0;
    std::int64_t lastLogin = 0;
    std::int64_t lastAdsShown = 0;

    std::uint16_t icon = 0;
    std::uint16_t frame = 0;
    std::array<std::uint16_t, 4> colors{2, 3, 4, 5};

    // Daily sign-in gift cycle: the day (1 to 7) last given and the day number it was given on.
    std::uint8_t dailyDay = 0;
    std::int64_t dailyDate = -1;

    // Wrong passwords in a row, and the time until which sign-in is refused.
    int wrongPasswords = 0;
    std::int64_t lockedUntil = 0;
};

// A gift waiting to be collected.
// Wrong passwords from one source address for one account.
struct SignInFailureRecord {
    int failures = 0;
    std::int64_t lastFailure = 0;
    std::int64_t blockedUntil = 0;
};

struct GiftRecord {
    std::string from;  // "Login_3", "Top_1", ...
    std::uint8_t kind = 0;
    std::uint16_t quantity = 0;
};

// What a gift's kind credits.
enum class GiftKind : std::uint8_t { Coins = 0, Experience = 1 };

// A pending password reset: a hash of the mailed code, the salt the new password hash is derived
// with, and how the code has been used.
struct ResetCodeRecord {
    std::vector<std::uint8_t> codeHash;
    std::vector<std::uint8_t> codeKey;
    std::vector<std::uint8_t> newSalt;
    std::int64_t expires = 0;
    int wrongTries = 0;
};

// What one registered player won in a finished match.
struct MatchResultRecord {
    std::int64_t accountId = 0;
    std::uint32_t experience = 0;
    std::uint32_t coins = 0;
};

// One row of a ranking.
struct RankingEntry {
    std::string name;
    std::uint16_t color = 2;
    std::uint32_t xp = 0;
    std::uint16_t icon = 0;
    std::uint16_t frame = 0;
};

}  // namespace server
