#pragma once
// Settings of the game logic. Every timing and limit has the value real clients expect; tests
// shorten the windows and lower the verifier's cost.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "server/logic/LogicLog.h"
#include "server/match/SearchBudget.h"

namespace server {

struct LogicOptions {
    // The SQLite database file; created with its schema on first use.
    std::string databasePath;
    // Mail (reset codes, user-name reminders) is written here as one small text file per message.
    std::string outboxFolder;
    // Clients below this version are told to install the new one.
    std::string minVersion = "2.0.3";

    // The client derives its password hash with PBKDF2-HMAC-SHA1 over a per-account random salt of
    // saltBytes bytes and this many iterations; the server sends both at each first step.
    int saltIterations = 10000;
    std::size_t saltBytes = 16;

    // Cost of the Argon2id verifier the server keeps of the client's hash (libsodium's interactive
    // limits).
    unsigned long long verifierOpsLimit = 2;             // crypto_pwhash_OPSLIMIT_INTERACTIVE
    std::size_t verifierMemLimit = 64u * 1024u * 1024u;  // crypto_pwhash_MEMLIMIT_INTERACTIVE

    // Verifiers are made and checked on this many worker threads (0: sized to the machine), with at
    // most verifierQueue checks waiting; a full queue answers "try later". Under a sender without a
    // logic thread of its own (the logic's unit tests) they run at once on the caller's thread.
    int verifierThreads = 0;
    std::size_t verifierQueue = 64;

    // Registration's second step and login's second step must follow the first on the same
    // connection within this window.
    std::chrono::seconds registrationValidity{std::chrono::minutes(5)};
    std::chrono::seconds loginStepValidity{std::chrono::minutes(5)};
    // Password reset codes.
    std::chrono::seconds resetCodeValidity{std::chrono::minutes(15)};
    int resetCodeMaxWrongTries = 5;
    // Wrong reset codes an account takes within resetGuessWindow, whatever codes they were for: a
    // new code adds none. Past it the code is dropped and the steps answer "try later".
    int resetWrongGuessesPerAccount = 10;
    std::chrono::seconds resetGuessWindow{std::chrono::hours(24)};
    // Mail: at most this many reset codes, and as many user-name reminders, per account and per
    // source address within mailWindow; more are answered "try later" and not sent.
    int mailsPerAccount = 3;
    int mailsPerAddress = 10;
    std::chrono::seconds mailWindow{std::chrono::hours(1)};
    // Wrong passwords, per account and source address: maxWrongPasswords are free, then each one
    // makes that address wait signInDelay, doubled per further one, at most wrongPasswordLockout.
    // Counts older than signInFailureMemory start afresh.
    int maxWrongPasswords = 5;
    std::chrono::seconds wrongPasswordLockout{std::chrono::minutes(15)};
    std::chrono::seconds signInDelay{30};
    std::chrono::seconds signInFailureMemory{std::chrono::hours(24)};
    // Across all addresses: from this many wrong passwords in a row on, each one makes every address
    // wait accountWrongPasswordDelay before the account's next try.
    int accountWrongPasswords = 100;
    std::chrono::seconds accountWrongPasswordDelay{std::chrono::minutes(1)};

    // Starting balance of a new account.
    std::uint32_t newAccountCoins = 0;
    // Daily sign-in gift: coins per day of the seven-day cycle (element 0 unused).
    std::array<std::uint8_t, 8> dailyGiftCoins{0, 10, 15, 20, 25, 30, 40, 50};
    // Rewarded videos: the wait between two credited videos, the coins each one gives, and the
    // ads points a player can hold.
    std::chrono::seconds rewardedVideoWait{std::chrono::minutes(1)};
    std::uint32_t rewardedVideoCoins = 10;
    std::uint8_t maxAdsPoints = 10;
    // A store with no account yet gets the sample players of DemoPlayers.h (a demonstration server).
    bool demoPlayers = false;
    // Season gifts: element 0 is the gift kind, element r the quantity for rank r.
    std::array<std::uint16_t, 4> seasonGifts{0, 300, 200, 100};

    // The thinking time of the logic thread a robot may spend on one turn.
    std::chrono::microseconds robotTurnBudget = match::RobotBudget::kDefaultTime;

    // Universal time at the moment the logic starts; dates go out as this plus the time the
    // ServerClock has moved since. Empty means the system's current time.
    std::optional<std::chrono::system_clock::time_point> wallClockStart;

    // Log lines; empty means stderr.
    LogicLogSink log;
};

}  // namespace server
