/*
 * Starts, runs and ends the client. The script, the assets folder, the profile folder and the log
 * file are checked first, and each can end the run with an exit code. Then the platform, profile,
 * resources and random numbers are made, and the engine lives in an inner scope that uses them.
 * RealTimeFrames steps the engine, either in a plain loop until the game quits or on behalf of the
 * automation runner. Once the engine is gone, the settings are saved and the log file is detached.
 */
#include "app/client/ClientProgram.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/client/ClientPlatform.h"
#include "app/client/FileLogSink.h"
#include "app/client/LoginConnection.h"
#include "app/client/RealTimeFrames.h"
#include "app/client/automation/AutomationRunner.h"
#include "app/client/automation/AutomationScript.h"
#include "app/client/automation/LogHistory.h"
#include "app/scenes/GameScenes.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/services/Profile.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "game/shell/AdsCtrl.h"
#include "game/shell/SettingLinks.h"
#include "platform/headless/HeadlessPlatform.h"

namespace client {
namespace {

// The ads key and the settings panel's outside links, from the options.
void ApplyShellSettings(const ClientOptions& options) {
    AdsCtrl::SetConfiguredAppKey(options.adsAppKey);
    SettingLinks& links = SettingLinks::Current();
    if (!options.webPages.empty()) {
        // Trailing slashes are cut so that the joins below put in exactly one: a folder given as
        // "pages//" gives "pages/privacy-policy".
        std::string base = options.webPages;
        while (!base.empty() && base.back() == '/') base.pop_back();
        links.privacyPolicy = base + "/privacy-policy";
        links.termsAndConditions = base + "/terms-and-conditions";
        links.acceptableUsePolicy = base + "/acceptable-use-policy";
        links.disclaimer = base + "/disclaimer";
        links.refundPolicy = base + "/refund-policy";
    }
    if (!options.supportMail.empty()) links.supportMail = options.supportMail;
}

constexpr const char* kFirstScene = "StartScene";
// Frames longer than this (a stall) count as this long in game time.
constexpr double kMaximumDeltaTime = 1.0 / 3.0;

// Set by the signal handler and read before each frame in RunClient. The handler does nothing
// more, because logging or calling into the engine is not allowed while a signal interrupts
// arbitrary code.
std::atomic<bool> stopSignalled{false};

extern "C" void OnStopSignal(int) {
    stopSignalled = true;
}

// Sets exitCode only on failure: 2 when the file cannot be opened, 1 when the parser found bad
// lines. The reasons are printed here, so the caller just returns the code.
std::optional<AutomationScript> LoadScript(const std::string& path, int& exitCode) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "automation: cannot read " << path << "\n";
        exitCode = 2;
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    AutomationScript script = AutomationScript::Parse(text.str());
    if (!script.Ok()) {
        // Every error the parser collected is printed, so one run shows all the lines to correct.
        for (const AutomationParseError& error : script.errors) {
            std::cerr << "automation: " << path << ": line " << error.line << ": " << error.source << ": "
                      << error.reason << "\n";
        }
        exitCode = 1;
        return std::nullopt;
    }
    return script;
}

// Why the folder cannot hold the profile (it is a file, or it cannot be made), or nothing.
std::optional<std::string> ProfileFolderProblem(const std::filesystem::path& folder) {
    // The overloads that take an error code are used so that a file system failure becomes a
    // message and not an exception.
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
        return folder.string() + " is a file, not a folder; give a folder for the settings";
    // Replaces whatever the two checks above left in error. The return value is no use here, as it
    // is false for a folder that already exists, which is fine; the error code alone tells a
    // failure.
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create the folder " + folder.string() + ": " + error.message();
    return std::nullopt;
}

}  // namespace

int RunClient(const ClientOptions& options) {
    // A bad script is reported before anything starts, so it changes nothing.
    std::optional<AutomationScript> script;
    if (!options.automationScript.empty()) {
        int exitCode = 0;
        script = LoadScript(options.automationScript, exitCode);
        if (!script) return exitCode;
    }
    std::error_code error;
    // With an error code, a path that is missing or cannot be examined gives false, so it is
    // refused here as well.
    if (!std::filesystem::is_directory(options.assetsFolder, error)) {
        std::cerr << "--assets: " << options.assetsFolder << " is not a folder\n";
        return 2;
    }
    // Settings that cannot be kept would be lost on the way out without a word: refuse at once.
    const std::filesystem::path profileFolder = options.profileFolder.empty()
                                                    ? engine::Profile::DefaultFolder()
                                                    : std::filesystem::path(options.profileFolder);
    if (std::optional<std::string> problem = ProfileFolderProblem(profileFolder)) {
        // The message names --profile only if the option was given; otherwise the default folder
        // is at fault and the option would puzzle the reader.
        std::cerr << (options.profileFolder.empty() ? "the profile folder " : "--profile: ") << *problem
                  << "\n";
        return 2;
    }
    std::unique_ptr<FileLogSink> fileLog;
    if (!options.logFile.empty()) {
        fileLog = std::make_unique<FileLogSink>(options.logFile);
        if (!fileLog->IsOpen()) {
            std::cerr << "--log-file: cannot write " << options.logFile << "\n";
            return 2;
        }
        // The log gets a plain pointer while fileLog keeps the ownership, so the sink has to be
        // removed again before fileLog is destroyed.
        engine::Log::AddSink(fileLog.get());
    }
    // expect-log reads every line since the start.
    std::unique_ptr<LogHistory> capturedLog;
    // Made ahead of the platform and the engine, so that the lines logged while they start can be
    // found by the script too.
    if (script) capturedLog = std::make_unique<LogHistory>();

    ClientPlatform platform =
        CreateClientPlatform(options.headless, AdsServing{options.adsFillPercent, options.adsFail});
    // The log's console line is the notice: said once.
    if (!platform.fallbackReason.empty())
        engine::Log::Warning("Client: " + platform.fallbackReason + "; running headless");
    engine::Profile profile(profileFolder);
    // Behind the assets folder, what the build drew (the instruction pictures).
    engine::Resources resources(
        {std::filesystem::path(options.assetsFolder), std::filesystem::path(PARCELORA_BUILT_ASSETS_DIR)});
    engine::Random random;
    // Tests whether a seed was given, not its value, so "--seed 0" seeds with 0.
    if (options.seed) random.Seed(*options.seed);

    int exitCode = 0;
    {
        // The engine is handed the platform and pointers to the services, all declared outside
        // this scope, so they outlive it. The scope ends the engine before the settings are saved.
        engine::Engine engine(
            *platform.platform,
            engine::EngineServices{&profile.Settings(), &profile.Secrets(), &resources, &random},
            engine::EngineOptions{kMaximumDeltaTime});
        // The options have to be in the shared settings before LoadScene, or the first scene could
        // start with the defaults.
        ApplyLoginConnection(options);
        ApplyShellSettings(options);
        RegisterGameScenes(engine);
        engine.LoadScene(kFirstScene);

        // Cleared before the handlers are installed, so a signal from an earlier RunClient in the
        // same process does not end this one.
        stopSignalled = false;
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
        engine::HeadlessPlatform* headless = platform.headless;
        RealTimeFrames frames(engine, RealTimeFrames::kDefaultFramesPerSecond,
                              [&engine, headless](double elapsed) {
                                  // Runs ahead of the engine's step, so the frame already sees the
                                  // new time on the headless clock.
                                  if (headless != nullptr) headless->Clock().Set(elapsed);
                                  // Turns the signal into an ordinary quit request from the frame
                                  // loop. The flag stays set, so QuitRequested keeps the request
                                  // from being repeated.
                                  if (stopSignalled && !engine.QuitRequested()) engine.RequestQuit();
                              });
        engine::Log::Info(std::string("Client: started ") +
                          (headless != nullptr ? "headless" : "in a window") + ", profile " +
                          profile.Folder().string());

        if (script) {
            AutomationRunnerOptions runnerOptions;
            // The runner converts the seconds of a drag into frames with this rate, so it has to
            // match the rate the frames are really paced at.
            runnerOptions.framesPerSecond = frames.FramesPerSecond();
            // The runner steps through frames.Step and not the engine directly, so its waits run
            // in real time and a stop signal is noticed during them.
            AutomationRunner runner(
                engine, [&frames] { frames.Step(); }, *capturedLog, runnerOptions);
            const AutomationOutcome outcome = runner.Run(*script);
            if (!outcome.ok) {
                const std::string failure = AutomationRunner::Describe(outcome);
                // On standard error through the log's console line, and in the log file: once.
                engine::Log::Error("Client: automation " + options.automationScript + " failed: " + failure);
                // Only the exit code changes: a failed script takes the same way out as a good
                // one, settings included.
                exitCode = 1;
            } else {
                engine::Log::Info("Client: every automation command held");
            }
        } else {
            while (!engine.QuitRequested()) frames.Step();
        }
        // No frame loop reads the flag from here on. With the default handling back, a further
        // interrupt ends the process at once and is not swallowed.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        engine::Log::Info("Client: quitting");
    }
    // After the engine, so whatever its scenes wrote on the way out is kept too.
    profile.Settings().Save();
    capturedLog.reset();
    // Has to happen before fileLog goes out of scope, or the log would keep a pointer to a
    // destroyed sink.
    if (fileLog) engine::Log::RemoveSink(fileLog.get());
    return exitCode;
}

}  // namespace client
