#pragma once
// Runs an automation script against a live engine. The runner owns no frame loop: it calls
// `stepFrame` whenever a frame must pass (the program's real-time loop, or a test's stepped clock),
// and measures waits and timeouts on the engine's real time.
//
// Waiting commands (wait-scene, wait-for) and the commands that need their object ready (click,
// type) or their condition true (expect-text, expect-active, expect-log) check at once and then after
// every frame, up to the command's timeout (the default one unless given); a command that fails
// says why. tap and drag act at once; quit asks the engine to quit and ends the script. The match
// commands (wait-turn, click-free-line, play-match) are MatchAutomation's.
#include <functional>
#include <optional>
#include <string>

#include "app/client/automation/AutomationScript.h"
#include "app/client/automation/LogHistory.h"
#include "app/client/automation/MatchAutomation.h"
#include "platform/headless/HeadlessUiDriver.h"

namespace engine {
class Engine;
}  // namespace engine

namespace client {

struct AutomationRunnerOptions {
    double defaultTimeoutSeconds = 10.0;
    // Frames per second of the loop `stepFrame` belongs to (drag durations become frames with it).
    double framesPerSecond = 60.0;
};

struct AutomationOutcome {
    bool ok = true;
    // The command that failed (line 0 when none did).
    int line = 0;
    std::string source;
    std::string reason;
    // The script ended with quit, or the program quit on its own.
    bool quit = false;
};

class AutomationRunner {
public:
    // `log` must have captured the program's lines since it started (expect-log reads it).
    AutomationRunner(engine::Engine& engine, std::function<void()> stepFrame, const LogHistory& log,
                     AutomationRunnerOptions options = {});

    // Runs the commands in order and stops at the first that fails.
    AutomationOutcome Run(const AutomationScript& script);
    // One command; the reason when it failed.
    std::optional<std::string> Execute(const AutomationCommand& command);

    // "line 7: click LoginScene/Canvas/btnGo: <reason>"
    static std::string Describe(const AutomationOutcome& outcome);
    // The command's line as the log and a failure show it: what a type command writes into a
    // password field (or into a field not there yet) becomes stars.
    std::string Echo(const AutomationCommand& command) const;

private:
    // Steps frames until `condition` holds (checked before the first frame and after each); false
    // once `seconds` of real time have passed or the program quits.
    bool FramesUntil(const std::function<bool()>& condition, double seconds);
    double TimeoutOf(const AutomationCommand& command) const;
    std::optional<std::string> Perform(const AutomationCommand& command);
    std::optional<std::optional<std::string>> ClickColliderObject(const AutomationCommand& command,
                                                                  double timeout, const std::string& waited);
    // How far a tap's ray reaches into the scene, as the match's line picking casts it.
    static constexpr float kTapRayLength = 1500.0f;
    std::optional<std::string> ExpectText(const AutomationCommand& command);
    std::optional<std::string> ExpectActive(const AutomationCommand& command);
    std::optional<std::string> Screenshot(const AutomationCommand& command);

    engine::Engine& engine_;
    std::function<void()> stepFrame_;
    const LogHistory& log_;
    AutomationRunnerOptions options_;
    engine::HeadlessUiDriver ui_;
    MatchAutomation match_;
};

}  // namespace client
