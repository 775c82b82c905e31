#pragma once
// An automation script: one command per line, arguments separated by spaces, an argument holding
// spaces written in double quotes (\" and \\ inside quotes stand for " and \). Blank lines and lines
// starting with # are skipped. Parsing checks every line before anything runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace client {

enum class AutomationCommandKind {
    Wait,            // wait SECONDS
    WaitScene,       // wait-scene NAME [TIMEOUT]
    WaitFor,         // wait-for PATH [TIMEOUT]
    Click,           // click PATH
    Type,            // type PATH TEXT
    Tap,             // tap X Y
    Drag,            // drag X1 Y1 X2 Y2 SECONDS
    ExpectText,      // expect-text PATH TEXT [TIMEOUT]
    ExpectActive,    // expect-active PATH true|false [TIMEOUT]
    ExpectMaterial,  // expect-material PATH NAME [TIMEOUT]
    ExpectLog,       // expect-log TEXT [TIMEOUT]
    Screenshot,      // screenshot FILE
    WaitTurn,        // wait-turn [TIMEOUT]
    ClickFreeLine,   // click-free-line [TIMEOUT]
    PlayMatch,       // play-match [TIMEOUT]
    Language,        // language ar|en
    Quit,            // quit
};

struct AutomationCommand {
    AutomationCommandKind kind = AutomationCommandKind::Quit;
    // 1-based line number and the line as written (without surrounding white space).
    int line = 0;
    std::string source;
    // The scene name (wait-scene), the object path, or the log text (expect-log), or the file, or
    // the language (ar or en).
    std::string target;
    // The text to type or to expect; expect-material: the material's name.
    std::string text;
    // wait and drag: the duration; the waiting commands: the timeout, when one is given.
    std::optional<double> seconds;
    // tap: `from`; drag: `from` and `to` (screen fractions, y from the bottom).
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    // expect-active: the state expected.
    bool active = false;
};

struct AutomationParseError {
    int line = 0;
    std::string source;
    std::string reason;
};

struct AutomationScript {
    std::vector<AutomationCommand> commands;
    // Every bad line, in order; a script with errors is not run.
    std::vector<AutomationParseError> errors;

    bool Ok() const { return errors.empty(); }

    static AutomationScript Parse(std::string_view text);
};

// Splits one line into arguments (quotes and escapes as above); nothing, with the reason, when a
// quote is not closed.
std::optional<std::vector<std::string>> SplitAutomationLine(std::string_view line, std::string& error);

}  // namespace client
