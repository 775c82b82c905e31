// The automation script's parser: quoting, comments, every command's arguments and the errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client/automation/AutomationScript.h"

namespace client {
namespace {

using Kind = AutomationCommandKind;

struct SplitCase {
    std::string line;
    std::vector<std::string> words;
};

TEST(AutomationScriptTest, SplitsOnSpacesAndKeepsQuotedArgumentsWhole) {
    // Spaces and tabs separate words, in runs of any length. Quotes may open in the middle of a
    // word and only suspend the splitting, so pre"fix and"post is one word, and "" is an empty
    // word rather than none. A backslash escapes a quote or another backslash inside quotes;
    // outside them, as in a\b, it is an ordinary character.
    const std::vector<SplitCase> cases = {
        {"click A/B", {"click", "A/B"}},
        {"  type   A/B\t  hello ", {"type", "A/B", "hello"}},
        {"type A/B \"two words\"", {"type", "A/B", "two words"}},
        {"type A/B \"say \\\"hi\\\"\"", {"type", "A/B", "say \"hi\""}},
        {"type A/B \"back\\\\slash\"", {"type", "A/B", "back\\slash"}},
        {"type A/B \"\"", {"type", "A/B", ""}},
        {"click \"Login Scene/Canvas/btn Go\"", {"click", "Login Scene/Canvas/btn Go"}},
        {"expect-log pre\"fix and\"post", {"expect-log", "prefix andpost"}},
        {"type A/B a\\b", {"type", "A/B", "a\\b"}},
    };
    for (const SplitCase& c : cases) {
        std::string error;
        const auto words = SplitAutomationLine(c.line, error);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(words.has_value()) << c.line << ": " << error;
        EXPECT_EQ(*words, c.words) << c.line;
    }
    std::string error;
    // An unclosed quote gives no words at all, not the ones read so far, and the reason goes into
    // error.
    EXPECT_FALSE(SplitAutomationLine("type A/B \"not closed", error).has_value());
    EXPECT_EQ(error, "a double quote is not closed");
}

TEST(AutomationScriptTest, ReadsEveryCommandAndSkipsBlankLinesAndComments) {
    const AutomationScript script = AutomationScript::Parse(
        "# sign in as a guest\n"
        "\n"
        "wait 1.5\n"
        "wait-scene LoginScene\n"
        "wait-scene MainRoomScene 20\n"
        "wait-for Persistent/Panel 3\r\n"
        "click LoginScene/Canvas/btnGuest\n"
        "   # indented comment\n"
        "type LoginScene/Canvas/infName \"Sam Lee\"\n"
        "tap 0.5 0.25\n"
        "drag 0 0.1 1 0.9 0.5\n"
        "expect-text Lobby/Canvas/lblName \"Sam Lee\"\n"
        "expect-active Lobby/Canvas/Panel false\n"
        "expect-log \"Login successfully\"\n"
        "screenshot out.png\n"
        "wait-turn\n"
        "click-free-line 30\n"
        "play-match 60\n"
        "language ar\n"
        "quit\n");
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // error list.
    ASSERT_TRUE(script.Ok()) << script.errors.front().reason;
    const std::vector<AutomationCommand>& c = script.commands;
    // The text has 20 lines; two comments, one of them indented, and a blank line drop out, which
    // leaves 17. It is fatal because the checks below index up to 16.
    ASSERT_EQ(c.size(), 17u);

    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].source, "wait 1.5");
    EXPECT_DOUBLE_EQ(*c[0].seconds, 1.5);
    EXPECT_EQ(c[1].kind, Kind::WaitScene);
    EXPECT_EQ(c[1].target, "LoginScene");
    // A timeout left out stays empty instead of being filled in by the parser; the runner supplies
    // its own default.
    EXPECT_FALSE(c[1].seconds.has_value());
    EXPECT_DOUBLE_EQ(*c[2].seconds, 20.0);
    EXPECT_EQ(c[3].kind, Kind::WaitFor);
    EXPECT_EQ(c[3].target, "Persistent/Panel");
    // This line ends in "\r\n" in the script; the carriage return must not end up in the source or
    // in the last argument.
    EXPECT_EQ(c[3].source, "wait-for Persistent/Panel 3");
    EXPECT_EQ(c[4].kind, Kind::Click);
    EXPECT_EQ(c[5].kind, Kind::Type);
    EXPECT_EQ(c[5].line, 9);
    EXPECT_EQ(c[5].text, "Sam Lee");
    EXPECT_EQ(c[6].kind, Kind::Tap);
    // tap has one point and stores it in from; drag uses from for its start, to for its end and
    // seconds for its duration.
    EXPECT_FLOAT_EQ(c[6].from.y, 0.25f);
    EXPECT_EQ(c[7].kind, Kind::Drag);
    EXPECT_FLOAT_EQ(c[7].to.x, 1.0f);
    EXPECT_FLOAT_EQ(c[7].to.y, 0.9f);
    EXPECT_DOUBLE_EQ(*c[7].seconds, 0.5);
    EXPECT_EQ(c[8].kind, Kind::ExpectText);
    EXPECT_EQ(c[9].kind, Kind::ExpectActive);
    EXPECT_FALSE(c[9].active);
    EXPECT_EQ(c[10].kind, Kind::ExpectLog);
    // The text to look for in the log is stored in target, whereas type keeps its text in text,
    // next to the path in target.
    EXPECT_EQ(c[10].target, "Login successfully");
    EXPECT_EQ(c[11].kind, Kind::Screenshot);
    EXPECT_EQ(c[12].kind, Kind::WaitTurn);
    EXPECT_FALSE(c[12].seconds.has_value());
    EXPECT_EQ(c[13].kind, Kind::ClickFreeLine);
    EXPECT_DOUBLE_EQ(*c[13].seconds, 30.0);
    EXPECT_EQ(c[14].kind, Kind::PlayMatch);
    EXPECT_DOUBLE_EQ(*c[14].seconds, 60.0);
    EXPECT_EQ(c[15].kind, Kind::Language);
    EXPECT_EQ(c[15].target, "ar");
    EXPECT_EQ(c[16].kind, Kind::Quit);
}

struct BadLine {
    std::string line;
    std::string reason;
};

TEST(AutomationScriptTest, NamesWhatIsWrongWithABadLine) {
    // Command names are case-sensitive, and a wrong number of arguments is answered with the
    // usage. Numbers must fill the whole word, so "3s" is refused. A plain wait may be 0, but a
    // timeout or a drag's duration must be above 0, and screen fractions must lie within 0 to 1,
    // with the offending coordinate named. Text with spaces needs quotes: "type A two words"
    // counts as 3 arguments.
    const std::vector<BadLine> cases = {
        {"jump 3", "unknown command \"jump\""},
        {"Click A/B", "unknown command \"Click\""},
        {"wait", "expected 1 argument (wait SECONDS), got 0"},
        {"wait 1 2", "expected 1 argument (wait SECONDS), got 2"},
        {"wait soon", "SECONDS must be a number of seconds, 0 or more, not \"soon\""},
        {"wait -1", "SECONDS must be a number of seconds, 0 or more, not \"-1\""},
        {"wait-scene", "expected 1 or 2 arguments (wait-scene NAME [TIMEOUT]), got 0"},
        {"wait-scene A 0", "TIMEOUT must be a number of seconds above 0, not \"0\""},
        {"wait-for A 1 2", "expected 1 or 2 arguments (wait-for PATH [TIMEOUT]), got 3"},
        {"wait-for A 3s", "TIMEOUT must be a number of seconds above 0, not \"3s\""},
        {"click", "expected 1 argument (click PATH), got 0"},
        {"click A B", "expected 1 argument (click PATH), got 2"},
        {"type A", "expected 2 arguments (type PATH TEXT), got 1"},
        {"type A two words", "expected 2 arguments (type PATH TEXT), got 3"},
        {"tap 0.5", "expected 2 arguments (tap X Y), got 1"},
        {"tap 1.5 0.5", "X must be a screen fraction from 0 to 1, not \"1.5\""},
        {"tap 0.5 left", "Y must be a screen fraction from 0 to 1, not \"left\""},
        {"drag 0 0 1 1", "expected 5 arguments (drag X1 Y1 X2 Y2 SECONDS), got 4"},
        {"drag 0 0 1 -1 1", "Y2 must be a screen fraction from 0 to 1, not \"-1\""},
        {"drag 0 0 1 1 0", "SECONDS must be a number of seconds above 0, not \"0\""},
        {"expect-text A", "expected 2 or 3 arguments (expect-text PATH TEXT [TIMEOUT]), got 1"},
        {"expect-text A B -2", "TIMEOUT must be a number of seconds above 0, not \"-2\""},
        {"expect-active A yes", "expected true or false, not \"yes\""},
        {"expect-active A", "expected 2 or 3 arguments (expect-active PATH true|false [TIMEOUT]), got 1"},
        {"expect-active A true later", "TIMEOUT must be a number of seconds above 0, not \"later\""},
        {"expect-material A", "expected 2 or 3 arguments (expect-material PATH NAME [TIMEOUT]), got 1"},
        {"expect-log", "expected 1 or 2 arguments (expect-log TEXT [TIMEOUT]), got 0"},
        {"expect-log done soon", "TIMEOUT must be a number of seconds above 0, not \"soon\""},
        {"screenshot", "expected 1 argument (screenshot FILE), got 0"},
        {"quit now", "expected 0 arguments (quit), got 1"},
        {"wait-turn 1 2", "expected 0 or 1 arguments (wait-turn [TIMEOUT]), got 2"},
        {"click-free-line Line3", "TIMEOUT must be a number of seconds above 0, not \"Line3\""},
        {"play-match 0", "TIMEOUT must be a number of seconds above 0, not \"0\""},
        {"language fr", "expected ar or en, not \"fr\""},
        {"language", "expected 1 argument (language ar|en), got 0"},
        {"type A \"open", "a double quote is not closed"},
    };
    for (const BadLine& c : cases) {
        const AutomationScript script = AutomationScript::Parse("wait 0\n" + c.line + "\n");
        // Exactly one error is expected for each bad line, and the valid line must add none; fatal
        // because errors[0] is read next.
        ASSERT_EQ(script.errors.size(), 1u) << c.line;
        EXPECT_EQ(script.errors[0].line, 2) << c.line;
        EXPECT_EQ(script.errors[0].source, c.line);
        EXPECT_EQ(script.errors[0].reason, c.reason) << c.line;
    }
}

TEST(AutomationScriptTest, ReportsEveryBadLineNotJustTheFirst) {
    const AutomationScript script = AutomationScript::Parse("wait x\nquit\nclick\n\nfly\n");
    EXPECT_FALSE(script.Ok());
    ASSERT_EQ(script.errors.size(), 3u);
    EXPECT_EQ(script.errors[0].line, 1);
    EXPECT_EQ(script.errors[1].line, 3);
    EXPECT_EQ(script.errors[2].line, 5);
    // The good quit is kept although other lines failed, so a filled command list does not mean
    // the script is valid; Ok() tells that.
    EXPECT_EQ(script.commands.size(), 1u);
}

}  // namespace
}  // namespace client
