/*
 * Turns the text of an automation script into typed commands, collecting an error for each bad
 * line instead of stopping at the first. Parse cuts the text into lines; each one that is not
 * skipped goes through SplitAutomationLine for its words, a lookup in kCommands, a check of the
 * argument count against the row found, and ReadArguments for the values. The order matters:
 * ReadArguments indexes its arguments without looking at their number, because the count check has
 * already passed. A line ends up either as one command or as one error.
 */
#include "app/client/automation/AutomationScript.h"

#include <array>
#include <charconv>
#include <cmath>

namespace client {
namespace {

// The two counts leave out the command's own name. The views must point at text that outlives the
// table; string literals do.
struct CommandSyntax {
    std::string_view name;
    AutomationCommandKind kind;
    std::size_t minArguments;
    std::size_t maxArguments;
    std::string_view usage;
};

// The size is spelled out, so a new command needs a row here and a higher number. A row's limits
// must also cover what ReadArguments indexes for its kind: drag reads args[0] to args[4], so it
// asks for exactly 5.
constexpr std::array<CommandSyntax, 17> kCommands{{
    {"wait", AutomationCommandKind::Wait, 1, 1, "wait SECONDS"},
    {"wait-scene", AutomationCommandKind::WaitScene, 1, 2, "wait-scene NAME [TIMEOUT]"},
    {"wait-for", AutomationCommandKind::WaitFor, 1, 2, "wait-for PATH [TIMEOUT]"},
    {"click", AutomationCommandKind::Click, 1, 1, "click PATH"},
    {"type", AutomationCommandKind::Type, 2, 2, "type PATH TEXT"},
    {"tap", AutomationCommandKind::Tap, 2, 2, "tap X Y"},
    {"drag", AutomationCommandKind::Drag, 5, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"expect-text", AutomationCommandKind::ExpectText, 2, 3, "expect-text PATH TEXT [TIMEOUT]"},
    {"expect-active", AutomationCommandKind::ExpectActive, 2, 3, "expect-active PATH true|false [TIMEOUT]"},
    {"expect-material", AutomationCommandKind::ExpectMaterial, 2, 3, "expect-material PATH NAME [TIMEOUT]"},
    {"expect-log", AutomationCommandKind::ExpectLog, 1, 2, "expect-log TEXT [TIMEOUT]"},
    {"screenshot", AutomationCommandKind::Screenshot, 1, 1, "screenshot FILE"},
    {"wait-turn", AutomationCommandKind::WaitTurn, 0, 1, "wait-turn [TIMEOUT]"},
    {"click-free-line", AutomationCommandKind::ClickFreeLine, 0, 1, "click-free-line [TIMEOUT]"},
    {"play-match", AutomationCommandKind::PlayMatch, 0, 1, "play-match [TIMEOUT]"},
    {"language", AutomationCommandKind::Language, 1, 1, "language ar|en"},
    {"quit", AutomationCommandKind::Quit, 0, 0, "quit"},
}};

// The carriage return counts as space because Parse cuts at \n alone: in a script with \r\n line
// ends, each line still carries its \r.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Returns a view into the caller's text, not a copy. Text of nothing but white space becomes
// empty, which Parse then skips.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The match is exact, case included. The pointer refers to the static table and so stays valid; it
// is null for an unknown name.
const CommandSyntax* FindCommand(std::string_view name) {
    for (const CommandSyntax& syntax : kCommands) {
        if (syntax.name == name) return &syntax;
    }
    return nullptr;
}

// The whole text must be a number: for "5s" from_chars stops after the 5, and the end check
// refuses it. The finite check is needed because from_chars also reads "inf" and "nan", and a nan
// would slip through the callers' range tests, where comparing it with < or > gives false.
std::optional<double> ParseNumber(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The limits in the table differ by one at most, so "1 or 2" names each count allowed; a wider
// range would need other wording. A bare click gives "expected 1 argument (click PATH), got 0".
std::string ArgumentCountError(const CommandSyntax& syntax, std::size_t given) {
    std::string expected = std::to_string(syntax.minArguments);
    if (syntax.maxArguments != syntax.minArguments) expected += " or " + std::to_string(syntax.maxArguments);
    const bool one = syntax.minArguments == 1 && syntax.maxArguments == 1;
    return "expected " + expected + (one ? " argument" : " arguments") + " (" + std::string(syntax.usage) +
           "), got " + std::to_string(given);
}

// Fills the command's fields from its arguments; the reason when one is bad.
std::optional<std::string> ReadArguments(const CommandSyntax& syntax, const std::vector<std::string>& args,
                                         AutomationCommand& command) {
    // Writes `out` only on success, so a refused value leaves it unset. Zero is allowed for wait
    // alone; a timeout or a drag's duration must be above 0.
    const auto seconds = [&](const std::string& text, std::string_view what, bool zeroAllowed,
                             std::optional<double>& out) -> std::optional<std::string> {
        const std::optional<double> value = ParseNumber(text);
        if (!value || *value < 0.0 || (!zeroAllowed && *value == 0.0)) {
            return std::string(what) + " must be a number of seconds" +
                   (zeroAllowed ? ", 0 or more" : " above 0") + ", not \"" + text + "\"";
        }
        out = value;
        return std::nullopt;
    };
    // Both ends are allowed, so 0 and 1 name the screen's edges. The range is checked on the
    // double, before it is narrowed to float.
    const auto fraction = [&](const std::string& text, std::string_view what,
                              float& out) -> std::optional<std::string> {
        const std::optional<double> value = ParseNumber(text);
        if (!value || *value < 0.0 || *value > 1.0) {
            return std::string(what) + " must be a screen fraction from 0 to 1, not \"" + text + "\"";
        }
        out = static_cast<float>(*value);
        return std::nullopt;
    };

    // A timeout that is not given leaves command.seconds empty, which is how the runner can tell
    // that its default applies.
    switch (syntax.kind) {
        case AutomationCommandKind::Wait:
            return seconds(args[0], "SECONDS", true, command.seconds);
        case AutomationCommandKind::WaitScene:
        case AutomationCommandKind::WaitFor:
        case AutomationCommandKind::ExpectLog:
            command.target = args[0];
            if (args.size() == 2) return seconds(args[1], "TIMEOUT", false, command.seconds);
            return std::nullopt;
        case AutomationCommandKind::Click:
        case AutomationCommandKind::Screenshot:
            command.target = args[0];
            return std::nullopt;
        case AutomationCommandKind::Type:
            command.target = args[0];
            command.text = args[1];
            return std::nullopt;
        case AutomationCommandKind::ExpectText:
        case AutomationCommandKind::ExpectMaterial:
            command.target = args[0];
            command.text = args[1];
            if (args.size() == 3) return seconds(args[2], "TIMEOUT", false, command.seconds);
            return std::nullopt;
        case AutomationCommandKind::Tap:
            if (auto error = fraction(args[0], "X", command.from.x)) return error;
            return fraction(args[1], "Y", command.from.y);
        case AutomationCommandKind::Drag:
            // Checked in the order written, so the error names the first bad value: "drag 0.5 0.5
            // 1.2 0.5 1" is refused for X2.
            if (auto error = fraction(args[0], "X1", command.from.x)) return error;
            if (auto error = fraction(args[1], "Y1", command.from.y)) return error;
            if (auto error = fraction(args[2], "X2", command.to.x)) return error;
            if (auto error = fraction(args[3], "Y2", command.to.y)) return error;
            return seconds(args[4], "SECONDS", false, command.seconds);
        case AutomationCommandKind::ExpectActive:
            command.target = args[0];
            if (args[1] != "true" && args[1] != "false") {
                return "expected true or false, not \"" + args[1] + "\"";
            }
            command.active = args[1] == "true";
            if (args.size() == 3) return seconds(args[2], "TIMEOUT", false, command.seconds);
            return std::nullopt;
        case AutomationCommandKind::WaitTurn:
        case AutomationCommandKind::ClickFreeLine:
        case AutomationCommandKind::PlayMatch:
            if (args.size() == 1) return seconds(args[0], "TIMEOUT", false, command.seconds);
            return std::nullopt;
        case AutomationCommandKind::Language:
            if (args[0] != "ar" && args[0] != "en") return "expected ar or en, not \"" + args[0] + "\"";
            command.target = args[0];
            return std::nullopt;
        case AutomationCommandKind::Quit:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// Walks the line once with two flags: inArgument says an argument has begun, quoted that spaces
// belong to it. Quotes may open and close inside an argument, so a"b c"d is the single argument ab
// cd. `error` is written only on failure.
std::optional<std::vector<std::string>> SplitAutomationLine(std::string_view line, std::string& error) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Before any other character a backslash stays as written, and outside quotes it is an
            // ordinary character. The length test keeps a backslash at the end of the line from
            // reading past it.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                current += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (IsSpace(c)) {
            if (inArgument) arguments.push_back(std::move(current));
            // The string may just have been moved from, which leaves its content unspecified;
            // clearing makes it empty for the next argument.
            current.clear();
            inArgument = false;
        } else {
            // Set before the quote is looked at, so that "" counts as an argument although it adds
            // no character.
            inArgument = true;
            if (c == '"') {
                quoted = true;
            } else {
                current += c;
            }
        }
    }
    if (quoted) {
        error = "a double quote is not closed";
        return std::nullopt;
    }
    // The last argument has no space after it to end it, so it is added here.
    if (inArgument) arguments.push_back(std::move(current));
    return arguments;
}

AutomationScript AutomationScript::Parse(std::string_view text) {
    AutomationScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view raw =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Moves on before any `continue` below, so a skipped or bad line cannot be read again. A
        // last line without \n takes the rest of the text.
        start = end == std::string_view::npos ? text.size() : end + 1;
        // Counted before blank lines and comments are skipped, so the numbers match the script as
        // an editor shows it.
        ++lineNumber;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;

        const auto fail = [&](std::string reason) {
            script.errors.push_back({lineNumber, std::string(line), std::move(reason)});
        };
        std::string error;
        std::optional<std::vector<std::string>> words = SplitAutomationLine(line, error);
        if (!words) {
            fail(error);
            continue;
        }
        // There is a first word here: the trimmed line is not empty and starts with something
        // other than space.
        const CommandSyntax* syntax = FindCommand(words->front());
        if (syntax == nullptr) {
            fail("unknown command \"" + words->front() + "\"");
            continue;
        }
        const std::vector<std::string> args(words->begin() + 1, words->end());
        if (args.size() < syntax->minArguments || args.size() > syntax->maxArguments) {
            fail(ArgumentCountError(*syntax, args.size()));
            continue;
        }
        AutomationCommand command;
        command.kind = syntax->kind;
        command.line = lineNumber;
        command.source = std::string(line);
        // The command joins the script only once its arguments are read, so one filled halfway is
        // dropped with its line.
        if (std::optional<std::string> bad = ReadArguments(*syntax, args, command)) {
            fail(*bad);
            continue;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace client
