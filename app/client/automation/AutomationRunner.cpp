/*
 * Plays a parsed script against the running engine, one command at a time, until a command fails,
 * the program quits or the script ends. Run logs a command and passes it to Execute, which looks
 * after quitting, while Perform does the work for each kind. Waiting goes through FramesUntil,
 * which tests a condition and steps a frame in turn, so the game keeps running meanwhile. A
 * command's result is empty when it held, else the reason it failed.
 */
#include "app/client/automation/AutomationRunner.h"
#include "app/client/automation/ColliderTap.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "app/client/automation/AutomationText.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/InputField.h"
#include "game/i18n/LanguagesManager.h"

#if defined(PARCELORA_CLIENT_SDL)
#include "platform/sdl/render/PngFile.h"
#endif

namespace client {
namespace {

constexpr std::string_view kQuitWhileWaiting = "the program quit before the command held";

// Cuts the six decimals of std::to_string: 2.5 comes as "2.500000" and ends as "2.5 s". The point
// stops the cutting of zeros, so 10 becomes "10 s" and not "1 s".
std::string Seconds(double seconds) {
    std::string text = std::to_string(seconds);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text + " s";
}

}  // namespace

// The members build on one another: ui_ takes the member stepFrame_, since the parameter has been
// moved from by then, and match_ takes ui_. The function given to match_ captures this, so the
// runner has to stay where it is in memory.
AutomationRunner::AutomationRunner(engine::Engine& engine, std::function<void()> stepFrame,
                                   const LogHistory& log, AutomationRunnerOptions options)
    : engine_(engine),
      stepFrame_(std::move(stepFrame)),
      log_(log),
      options_(options),
      ui_(engine, stepFrame_),
      match_(engine, ui_, [this](const std::function<bool()>& condition, double seconds) {
          return FramesUntil(condition, seconds);
      }) {}

AutomationOutcome AutomationRunner::Run(const AutomationScript& script) {
    AutomationOutcome outcome;
    for (const AutomationCommand& command : script.commands) {
        const std::string shown = Echo(command);
        // The echo of an expect-log command contains the very text it looks for; the prefix marks
        // the line as an echo and not as the game's own.
        engine::Log::Info(std::string(LogHistory::kEchoPrefix) + "line " + std::to_string(command.line) +
                          ": " + shown);
        if (std::optional<std::string> failure = Execute(command)) {
            outcome.ok = false;
            outcome.line = command.line;
            outcome.source = shown;
            outcome.reason = *failure;
            return outcome;
        }
        // A quit after a command that held ends the script without a failure, even if commands are
        // left.
        if (engine_.QuitRequested()) {
            outcome.quit = true;
            return outcome;
        }
    }
    return outcome;
}

// Looks at the field before the command runs, so one that appears during the wait is still shown
// as stars. Run uses this one result for the log and for a failure's source, which keeps a typed
// password out of both.
std::string AutomationRunner::Echo(const AutomationCommand& command) const {
    if (command.kind != AutomationCommandKind::Type) return command.source;
    const engine::SceneObject* object = ui_.Find(command.target);
    const auto* field = object != nullptr ? object->GetComponent<engine::InputField>() : nullptr;
    if (field != nullptr && field->ContentType() != engine::InputContentType::Password) return command.source;
    // A password field, or a field not there yet that may be one: one star a character.
    std::size_t characters = 0;
    for (const char c : command.text) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "é" is the
        // bytes C3 and A9 and gives one star.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    }
    const bool quote = command.target.find(' ') != std::string::npos;
    return "type " + (quote ? Quoted(command.target) : command.target) + " " + std::string(characters, '*');
}

std::string AutomationRunner::Describe(const AutomationOutcome& outcome) {
    return "line " + std::to_string(outcome.line) + ": " + outcome.source + ": " + outcome.reason;
}

// The condition is tested before the time, so it gets one test even with 0 seconds, and another
// after the last frame. False means the time ran out or the program is quitting; callers that need
// the difference ask QuitRequested.
bool AutomationRunner::FramesUntil(const std::function<bool()>& condition, double seconds) {
    const double start = engine_.Time().RealTime();
    while (true) {
        if (condition()) return true;
        // The small margin absorbs rounding in the clock: a wait of 1 second that has reached
        // 0.9999999999 is over and does not cost another frame.
        if (engine_.QuitRequested() || engine_.Time().RealTime() - start >= seconds - 1e-9) return false;
        stepFrame_();
    }
}

// A time given in the script wins even when it is 0, which means a single test without waiting.
double AutomationRunner::TimeoutOf(const AutomationCommand& command) const {
    return command.seconds.value_or(options_.defaultTimeoutSeconds);
}

std::optional<std::string> AutomationRunner::Execute(const AutomationCommand& command) {
    // Keeps a command from acting on a game that is already on its way out.
    if (engine_.QuitRequested()) return "the program is quitting";
    std::optional<std::string> failure = Perform(command);
    // A wait cut short by the program quitting (its window closed, the game ended it) is no timeout.
    if (failure && engine_.QuitRequested()) return std::string(kQuitWhileWaiting);
    return failure;
}

// A 3D object (one with a collider) is clicked by a tap where its collider shows on the screen.
// Nothing when the object is not a 3D object; else the command's result.
std::optional<std::optional<std::string>> AutomationRunner::ClickColliderObject(
    const AutomationCommand& command, double timeout, const std::string& waited) {
    engine::SceneObject* object = ui_.Find(command.target);
    // A RectTransform marks a UI object. An object that is not found leaves here as well, so the
    // caller's UI path can wait for it to appear.
    if (object == nullptr || object->GetComponent<engine::RectTransform>() != nullptr) return std::nullopt;
    std::optional<ColliderTap> tap;
    // The object is looked up again at each test, since the frames in between may move or destroy
    // it; the pointer found above is not used any more.
    const auto ready = [&] {
        engine::SceneObject* now = ui_.Find(command.target);
        tap = now != nullptr ? FindColliderTap(engine_, *now, kTapRayLength) : std::nullopt;
        return tap && tap->point;
    };
    if (!FramesUntil(ready, timeout)) {
        // tap still holds the outcome of the last test: empty when the object or its collider is
        // gone, else with an error that says why no point could be tapped.
        if (!tap)
            return std::optional<std::string>(Quoted(command.target) + " has no collider any more" + waited);
        return std::optional<std::string>(tap->error + waited);
    }
    ui_.Tap(engine::ScreenPoint::Pixels(tap->point->x, tap->point->y));
    // The outer optional is filled and the inner one is empty: the click was handled and did not
    // fail. A bare std::nullopt would send the caller on to the UI click as well.
    return std::optional<std::string>(std::nullopt);
}

// Carries out one command. A wait cut short by a quit can be reported as a timeout here, because
// Execute then replaces the text.
std::optional<std::string> AutomationRunner::Perform(const AutomationCommand& command) {
    const double timeout = TimeoutOf(command);
    const std::string waited = " (waited " + Seconds(timeout) + ")";
    switch (command.kind) {
        case AutomationCommandKind::Wait: {
            // Nothing to wait for but the time itself.
            FramesUntil([] { return false; }, *command.seconds);
            // The condition above never holds, so FramesUntil returns false in either case; this
            // tells a quit from the time having passed. A wait command must carry its seconds.
            if (engine_.QuitRequested()) return std::string(kQuitWhileWaiting);
            return std::nullopt;
        }
        case AutomationCommandKind::WaitScene: {
            if (FramesUntil([&] { return engine_.ActiveScene().Name() == command.target; }, timeout))
                return std::nullopt;
            return "the scene " + Quoted(command.target) + " did not load; the active scene is " +
                   Quoted(engine_.ActiveScene().Name()) + waited;
        }
        case AutomationCommandKind::WaitFor: {
            // Written by the tests, so after a timeout it tells how things stood last: the object
            // was not found, or it was found but not active.
            std::string why;
            const auto active = [&] {
                engine::SceneObject* object = ui_.Find(command.target, &why);
                if (object != nullptr && !object->ActiveInHierarchy())
                    why = Quoted(command.target) + " is not active";
                return object != nullptr && object->ActiveInHierarchy();
            };
            if (FramesUntil(active, timeout)) return std::nullopt;
            return why + waited;
        }
        case AutomationCommandKind::Click:
            // An answer here, good or bad, settles the click. Without one, the target is not a 3D
            // object and the click shares the UI path below with type.
            if (auto tapped = ClickColliderObject(command, timeout, waited)) return *tapped;
            [[fallthrough]];
        case AutomationCommandKind::Type: {
            // Keeps the answer of the last CanClick, whose error explains a timeout.
            engine::UiResult ready;
            bool notAField = false;
            const auto clickable = [&] {
                const engine::SceneObject* object = ui_.Find(command.target);
                // An object without an input field will not grow one: no use waiting.
                notAField = command.kind == AutomationCommandKind::Type && object != nullptr &&
                            object->GetComponent<engine::InputField>() == nullptr;
                // Stores the answer and tests it in one go. A target without an input field ends
                // the wait at once, and CanClick is then not asked.
                return notAField || static_cast<bool>(ready = ui_.CanClick(command.target));
            };
            if (!FramesUntil(clickable, timeout)) return ready.error + waited;
            // That case ended the wait as if it had succeeded, so it has to be sorted out before
            // anything is typed.
            if (notAField) return Quoted(command.target) + " has no input field";
            const engine::UiResult done = command.kind == AutomationCommandKind::Click
                                              ? ui_.Click(command.target)
                                              : ui_.Type(command.target, command.text);
            if (!done) return done.error;
            return std::nullopt;
        }
        // Taps and drags aim at places on the screen, given as fractions of its size, so there is
        // no object to wait for and no failure to report.
        case AutomationCommandKind::Tap:
            ui_.Tap(engine::ScreenPoint::Fraction(command.from.x, command.from.y));
            return std::nullopt;
        case AutomationCommandKind::Drag: {
            // Half a second at 60 frames per second gives 30 frames. A time of 0 rounds to 0
            // frames and is raised to 1.
            const int frames =
                std::max(1, static_cast<int>(std::lround(*command.seconds * options_.framesPerSecond)));
            ui_.Drag(engine::ScreenPoint::Fraction(command.from.x, command.from.y),
                     engine::ScreenPoint::Fraction(command.to.x, command.to.y), frames);
            return std::nullopt;
        }
        case AutomationCommandKind::ExpectText:
            return ExpectText(command);
        case AutomationCommandKind::ExpectActive:
            return ExpectActive(command);
        case AutomationCommandKind::ExpectMaterial:
            return ExpectMaterial(command);
        case AutomationCommandKind::ExpectLog: {
            // The history reaches back before this command, so a line logged earlier satisfies it
            // at the first test, without a frame.
            if (FramesUntil([&] { return log_.Contains(command.target); }, timeout)) return std::nullopt;
            return "no log line contains " + Quoted(command.target) + waited;
        }
        case AutomationCommandKind::Screenshot:
            return Screenshot(command);
        case AutomationCommandKind::WaitTurn:
            // The match commands wait through the FramesUntil function given in the constructor,
            // so they end on a timeout or a quit as the others do.
            return match_.WaitTurn(timeout, waited);
        case AutomationCommandKind::ClickFreeLine:
            return match_.ClickFreeLine(timeout, waited);
        case AutomationCommandKind::PlayMatch:
            return match_.PlayMatch(timeout, waited);
        case AutomationCommandKind::Language: {
            // As the settings panel's language buttons do (stored for the next start), in any scene.
            using Tags = LanguagesManager::LanguageTags;
            // Any target other than "ar" selects Tags::Eng.
            const Tags tag = command.target == "ar" ? Tags::Arb : Tags::Eng;
            LanguagesManager::Instance().ChangeLanguage(static_cast<std::uint8_t>(tag), true);
            return std::nullopt;
        }
        case AutomationCommandKind::Quit:
            // Only asks for the end; Run sees the request after this command and stops the script
            // there.
            engine_.RequestQuit();
            return std::nullopt;
    }
    // Follows a switch without a default label, which lets the compiler warn when a new kind has
    // no case.
    return "unknown command";
}

// Waits until the whole text is equal: a target that shows "Score 10" does not satisfy "Score 1".
// The last reading is kept for the failure message.
std::optional<std::string> AutomationRunner::ExpectText(const AutomationCommand& command) {
    engine::UiResult read;
    const auto shows = [&] {
        read = ui_.ReadText(command.target);
        return read.ok && read.text == command.text;
    };
    if (FramesUntil(shows, TimeoutOf(command))) return std::nullopt;
    const std::string waited = " (waited " + Seconds(TimeoutOf(command)) + ")";
    if (!read.ok) return read.error + waited;
    return Quoted(command.target) + " shows " + Quoted(read.text) + ", not " + Quoted(command.text) + waited;
}

std::optional<std::string> AutomationRunner::ExpectActive(const AutomationCommand& command) {
    std::string why;
    bool found = false;
    const auto matches = [&] {
        engine::SceneObject* object = ui_.Find(command.target, &why);
        found = object != nullptr;
        // A missing object does not count as inactive: expecting an inactive object that cannot be
        // found waits out the time and then fails with the reason from Find.
        return found && object->ActiveInHierarchy() == command.active;
    };
    if (FramesUntil(matches, TimeoutOf(command))) return std::nullopt;
    const std::string waited = " (waited " + Seconds(TimeoutOf(command)) + ")";
    if (!found) return why + waited;
    // The object was found in the opposite state, so the text is the reverse of what the command
    // asked for.
    return Quoted(command.target) + " is " + (command.active ? "not active" : "active") + waited;
}

std::optional<std::string> AutomationRunner::ExpectMaterial(const AutomationCommand& command) {
    std::string why;
    // Looked up anew at each test. FramesUntil steps no frame after its last test, so the pointer
    // can still be used for the message below.
    const engine::MeshRenderer* renderer = nullptr;
    bool found = false;
    const auto draws = [&] {
        const engine::SceneObject* object = ui_.Find(command.target, &why);
        found = object != nullptr;
        renderer = found ? object->GetComponent<engine::MeshRenderer>() : nullptr;
        return renderer != nullptr && renderer->material.name == command.text;
    };
    if (FramesUntil(draws, TimeoutOf(command))) return std::nullopt;
    const std::string waited = " (waited " + Seconds(TimeoutOf(command)) + ")";
    // From here the failures go from the broadest to the narrowest: no object, no renderer on it,
    // another material.
    if (!found) return why + waited;
    if (renderer == nullptr) return Quoted(command.target) + " has no mesh renderer";
    return Quoted(command.target) + " draws " + Quoted(renderer->material.name) + ", not " +
           Quoted(command.text) + waited;
}

std::optional<std::string> AutomationRunner::Screenshot(const AutomationCommand& command) {
    engine::Renderer* renderer = engine_.Platform().GetRenderer();
    // A script with a screenshot command fails on such a run, so it cannot pass without having
    // saved its picture.
    if (renderer == nullptr)
        return "no renderer: this run draws nothing (headless), so there is no picture to save";
    const glm::ivec2 size = engine_.Platform().ScreenSize();
    std::vector<std::uint8_t> rgb;
    // Reads the full screen as the frames so far have left it; no new frame is stepped for the
    // picture.
    if (!renderer->ReadPixels(0, 0, size.x, size.y, rgb)) return "the renderer cannot read the screen back";
#if defined(PARCELORA_CLIENT_SDL)
    std::string error;
    if (!sdlplatform::WritePngRgb(command.target, size.x, size.y, rgb, error)) return error;
#else
    return "this build cannot write PNG files (it has no windowed platform)";
#endif
    engine::Log::Info("Client: screenshot saved to " + command.target);
    return std::nullopt;
}

}  // namespace client
