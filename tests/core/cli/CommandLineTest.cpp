// The command-line reader both programs share: values, flags, help, version, and one line naming
// the option for every error.
#include "core/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gathers the outcome and the bound variables, so a test can check both what the reader reported
// and what it stored.
struct Parsed {
    cli::CommandLineOutcome outcome;
    bool headless = false;
    std::string profile;
    unsigned long long seed = 0;
};

// Builds a fresh reader for each call, with one flag, one plain text option and one option checked
// by a callback. The reader writes into the local result, which therefore has to exist before the
// options are registered and until parsing ends.
Parsed Parse(std::vector<const char*> args) {
    Parsed parsed;
    cli::CommandLine line("game", "game [--headless] [--profile DIR] [--seed N]", "game 1.2.3");
    line.AddFlag("--headless", "no window", parsed.headless);
    line.AddOption("--profile", "DIR", "the profile", parsed.profile);
    // The callback returns an empty string to accept a value; other text becomes the error, which
    // the reader prefixes with the option name. For "abc" the user sees: --seed: "abc" is not a
    // number.
    line.AddOption("--seed", "N", "the seed", [&parsed](const std::string& value) {
        if (!cli::ReadWholeNumber(value, 0, 1000, parsed.seed)) return "\"" + value + "\" is not a number";
        return std::string();
    });
    // Position 0 must hold the program name, as in main's argv, so the arguments under test start
    // at position 1.
    args.insert(args.begin(), "game");
    parsed.outcome = line.Parse(static_cast<int>(args.size()), args.data());
    return parsed;
}

TEST(CommandLine, TakesValuesBothWaysAndFlags) {
    // Covers both spellings of a value, a separate argument and the form with an equals sign, with
    // a flag in between that must not swallow its neighbour.
    const Parsed parsed = Parse({"--profile", "p1", "--headless", "--seed=42"});
    EXPECT_TRUE(parsed.outcome.run);
    EXPECT_EQ(parsed.outcome.exitCode, 0);
    EXPECT_TRUE(parsed.outcome.error.empty());
    EXPECT_TRUE(parsed.outcome.output.empty());
    EXPECT_TRUE(parsed.headless);
    EXPECT_EQ(parsed.profile, "p1");
    EXPECT_EQ(parsed.seed, 42u);
}

TEST(CommandLine, EveryErrorIsOneLineNamingTheOptionWithStatusTwo) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    // An argument that names an option is not taken as a value, so "--seed --headless" reports a
    // missing value. An explicit empty value gets its own message, and 1001 fails only because the
    // callback's upper limit is 1000. In the last row the valid 7 doesn't hide the later error.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus: no such option (game --help lists the options)"},
        {{"--bogus=1"}, "--bogus: no such option (game --help lists the options)"},
        {{"extra"}, "\"extra\": not an option; options start with -- (game --help lists the options)"},
        {{"--seed", "abc"}, "--seed: \"abc\" is not a number"},
        {{"--seed", "1001"}, "--seed: \"1001\" is not a number"},
        {{"--seed", "--headless"}, "--seed: needs a value (--seed N)"},
        {{"--headless", "--seed"}, "--seed: needs a value (--seed N)"},
        {{"--profile", "--headless"}, "--profile: needs a value (--profile DIR)"},
        {{"--profile="}, "--profile: the value is empty"},
        {{"--headless=yes"}, "--headless: takes no value"},
        {{"--seed", "7", "--bogus"}, "--bogus: no such option (game --help lists the options)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const Parsed parsed = Parse(c.args);
        EXPECT_FALSE(parsed.outcome.run);
        EXPECT_EQ(parsed.outcome.exitCode, 2);
        EXPECT_EQ(parsed.outcome.error, c.error);
        // Guards the one-line promise separately from the text, so it still holds if an expected
        // message is edited to contain a line break.
        EXPECT_EQ(parsed.outcome.error.find('\n'), std::string::npos);
        EXPECT_TRUE(parsed.outcome.output.empty());
    }
}

// Asking for help wins over an earlier bad option: "--bogus --help" ends with status 0 and no
// error. Even so, run stays false, because printing replaces starting the program.
TEST(CommandLine, HelpAndVersionPrintAndEndWithStatusZero) {
    for (const std::vector<const char*>& args :
         std::vector<std::vector<const char*>>{{"--help"}, {"-h"}, {"--bogus", "--help"}, {"--version"}}) {
        SCOPED_TRACE(args.back());
        const Parsed parsed = Parse(args);
        EXPECT_FALSE(parsed.outcome.run);
        EXPECT_EQ(parsed.outcome.exitCode, 0);
        EXPECT_TRUE(parsed.outcome.error.empty());
        // Converting to std::string compares the characters; comparing two const char pointers
        // would compare addresses.
        if (std::string(args.back()) == "--version") {
            EXPECT_EQ(parsed.outcome.output, "game 1.2.3\n");
        } else {
            EXPECT_TRUE(parsed.outcome.output.starts_with("usage: game [--headless]"))
                << parsed.outcome.output;
            // The two leading spaces tie this match to the option list, since the usage line has
            // "[--seed N]" with a bracket before the dashes.
            EXPECT_NE(parsed.outcome.output.find("  --seed N"), std::string::npos);
            // The version option is listed although the test never registered it.
            EXPECT_NE(parsed.outcome.output.find("--version"), std::string::npos);
        }
    }
}

// The second and third rows straddle the 64-bit limit: 18446744073709551615 is the largest value
// that fits, and one more must be refused rather than wrap to 0. Signs, spaces, fractions, hex
// prefixes and empty text are refused too.
TEST(CommandLine, WholeNumbersAreDigitsWithinTheirRange) {
    struct Case {
        const char* text;
        bool ok;
    };
    for (const Case& c : std::vector<Case>{{"0", true},
                                           {"18446744073709551615", true},
                                           {"18446744073709551616", false},
                                           {"-1", false},
                                           {"+1", false},
                                           {" 1", false},
                                           {"1.5", false},
                                           {"", false},
                                           {"0x10", false}}) {
        SCOPED_TRACE(c.text);
        // The starting value 99 differs from the accepted inputs and shows that a refused text
        // leaves the output alone, so callers may preset a default.
        unsigned long long value = 99;
        EXPECT_EQ(cli::ReadWholeNumber(c.text, 0, UINT64_MAX, value), c.ok);
        if (!c.ok) {
            EXPECT_EQ(value, 99u) << "untouched";
        }
    }
}

}  // namespace
