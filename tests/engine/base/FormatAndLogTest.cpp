/*
 * Checks placeholder filling in Format and the capturing of log lines. A sink takes part in
 * logging for just as long as it exists, so the log test uses a block to end one before making
 * another.
 */
#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

TEST(Format, FillsPositionalPlaceholders) {
    struct Case {
        std::string pattern;
        std::string expected;
    };
    const Case cases[] = {
        {"OnApplicationPause called = {0}", "OnApplicationPause called = True"},
        {"{1}-{0}-{1}", "x-True-x"},
        {"{2} stays", "{2} stays"},
        {"{{0}} is literal", "{0} is literal"},
        {"{a} and {", "{a} and {"},
    };
    for (const Case& c : cases) {
        // With two arguments, index 2 has no value and its placeholder stays as written.
        EXPECT_EQ(Format(c.pattern, true, "x"), c.expected) << c.pattern;
    }
    // An unsigned char must print as a number, not as a character.
    EXPECT_EQ(Format("{0}/{1}", 7, static_cast<unsigned char>(200)), "7/200");
}

TEST(Log, CapturingSinkSeesLinesWhileRegistered) {
    Log::SetConsoleEnabled(false);
    {
        CapturingLogSink sink;
        Log::Info("first line");
        Log::Error("second line");
        EXPECT_TRUE(sink.Contains("first"));
        EXPECT_TRUE(sink.Contains(LogLevel::Error, "second"));
        EXPECT_FALSE(sink.Contains(LogLevel::Info, "second"));
        EXPECT_EQ(sink.Count("line"), 2u);
    }
    CapturingLogSink later;
    EXPECT_TRUE(later.Lines().empty());
    // The console switch is shared state, so it is turned back on for later tests.
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
