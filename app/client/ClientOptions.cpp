/*
 * Turns argv into a ClientOptions value. The defaults are gathered first, then each option is
 * registered with a field to fill or a function that checks the value, and Parse runs last, so an
 * option that is left out keeps its default. The registrations refer to one local options object,
 * which is why registering, parsing and handing over happen inside a single call. The caller gets
 * either options to run with or an exit code, with the text already printed.
 */
#include "app/client/ClientOptions.h"

#include <cstdint>
#include <iostream>

#include "app/client/LoginConnection.h"
#include "core/cli/CommandLine.h"
#include "game/net/ServerAddress.h"
#include "game/shell/AdsCtrl.h"
#include "game/shell/SettingLinks.h"

namespace client {
namespace {

#if defined(PARCELORA_VERSION)
constexpr const char* kClientVersion = PARCELORA_VERSION;
#else
constexpr const char* kClientVersion = "unknown";
#endif

}  // namespace

// Works without argv. Fields that are not set here, such as the seed, the log file and the web
// pages folder, keep the initial values of the struct.
ClientOptions DefaultClientOptions() {
    ClientOptions options;
    const LoginConnectionDefaults login = DefaultLoginConnection();
    options.hostName = login.hostName;
    options.ipv6Address = login.ipv6Address;
    options.ports = login.ports;
    // The key is read from AdsCtrl at this moment; ApplyShellSettings in ClientProgram.cpp later
    // hands the chosen key back to it.
    options.adsAppKey = AdsCtrl::ConfiguredAppKey();
    // A newly built SettingLinks gives the address, not the shared object behind
    // SettingLinks::Current(), which ApplyShellSettings changes.
    options.supportMail = SettingLinks().supportMail;
#if defined(PARCELORA_ASSETS_DIR)
    options.assetsFolder = PARCELORA_ASSETS_DIR;
#else
    // A relative path: without the build's macro or --assets, the folder is looked for under the
    // working directory.
    options.assetsFolder = "assets";
#endif
    return options;
}

ClientCommandLine ParseClientCommandLine(int argc, const char* const* argv) {
    // Must outlive line.Parse below, because the lambdas capture it by reference and the plain
    // options write into its fields.
    ClientOptions options = DefaultClientOptions();
    // Formatted before parsing, like the other defaults in the help texts, so the help names the
    // default even when the same command line also changes the option.
    const std::string defaultPorts = protocol::FormatPortList(options.ports);

    cli::CommandLine line(
        "parcelora",
        "parcelora [--headless] [--profile DIR] [--host NAME] [--ipv6 ADDR] [--ports LIST]\n"
        "                 [--automation FILE] [--seed N] [--log-file FILE] [--assets DIR]\n"
        "                 [--ads-key KEY] [--ads-fill PERCENT] [--ads-fail]\n"
        "                 [--web-pages URL] [--support-mail ADDR] [--watchdog-pace PERCENT]",
        std::string("parcelora ") + kClientVersion);
    line.AddFlag("--headless", "run without a window", options.headless);
    line.AddOption("--profile", "DIR", "profile folder (settings and the remembered password)",
                   options.profileFolder);
    line.AddOption("--host", "NAME",
                   "game server host name, tried over IPv4 (default " + options.hostName + ")",
                   options.hostName);
    line.AddOption("--ipv6", "ADDR", "game server IPv6 address (default " + options.ipv6Address + ")",
                   [&options](const std::string& value) {
                       // A returned message refuses the value and an empty string accepts it. The
                       // field is written after the check, so a refused address leaves the default
                       // in place.
                       if (!server_address::ParseIpv6(value))
                           return "\"" + value + "\" is not an IPv6 address";
                       options.ipv6Address = value;
                       return std::string();
                   });
    line.AddOption("--ports", "LIST",
                   "ports tried at sign-in, in order: PORT:KIND entries, KIND bichannel, tcp, websocket (any "
                   "case) or 0, 1, 2 (default " +
                       defaultPorts + ")",
                   [&options](const std::string& value) {
                       const protocol::PortListParse parsed = protocol::ParsePortList(value);
                       if (!parsed.Ok()) return parsed.error;
                       // The given list replaces the default list as a whole: "--ports" with one
                       // entry leaves one port to try.
                       options.ports = parsed.ports;
                       return std::string();
                   });
    line.AddOption("--automation", "FILE", "automation script to run (see README)", options.automationScript);
    line.AddOption("--seed", "N", "seed of the random numbers (default: from the system)",
                   [&options](const std::string& value) {
                       unsigned long long seed = 0;
                       // Both ends of the range are valid seeds. 0 is a seed like another, since
                       // the field is optional and stays empty only when the option is not given.
                       if (!cli::ReadWholeNumber(value, 0, UINT64_MAX, seed))
                           return "\"" + value + "\" is not a whole number from 0 to " +
                                  std::to_string(UINT64_MAX);
                       options.seed = seed;
                       return std::string();
                   });
    line.AddOption("--ads-key", "KEY",
                   "the app's key at the ads network; empty: no ads (default " + options.adsAppKey + ")",
                   options.adsAppKey);
    line.AddOption("--ads-fill", "PERCENT", "percent of ad loads the demo ads network fills (default 100)",
                   [&options](const std::string& value) {
                       unsigned long long percent = 0;
                       if (!cli::ReadWholeNumber(value, 0, 100, percent))
                           return "\"" + value + "\" is not a whole number from 0 to 100";
                       // The range check above keeps the value within 0 to 100, so the cast to int
                       // loses nothing.
                       options.adsFillPercent = static_cast<int>(percent);
                       return std::string();
                   });
    line.AddFlag("--ads-fail", "every ad fails to show", options.adsFail);
    // Stays empty unless given, and ApplyShellSettings then leaves the page links as they are.
    line.AddOption("--web-pages", "URL",
                   "folder of the terms and policy pages (https; default the game's site)", options.webPages);
    line.AddOption("--support-mail", "ADDR", "support mail address (default " + options.supportMail + ")",
                   options.supportMail);
    line.AddOption("--watchdog-pace", "PERCENT",
                   "every pause of the connection watchdog takes this percent of its seconds, 1 to 100 "
                   "(default 100; smaller for tests of a slow network)",
                   [&options](const std::string& value) {
                       unsigned long long percent = 0;
                       // The range starts at 1, unlike the fill percent: a pace of 0 would leave
                       // no pause at all. With 50, a pause of 10 seconds takes 5.
                       if (!cli::ReadWholeNumber(value, 1, 100, percent))
                           return "\"" + value + "\" is not a whole number from 1 to 100";
                       options.watchdogPacePercent = static_cast<int>(percent);
                       return std::string();
                   });
    line.AddOption("--log-file", "FILE", "also write every log line to this file", options.logFile);
    line.AddOption("--assets", "DIR", "assets folder (default " + options.assetsFolder + ")",
                   options.assetsFolder);

    // Every option has to be registered before this call, which is what fills the fields of
    // options.
    const cli::CommandLineOutcome outcome = line.Parse(argc, argv);
    ClientCommandLine result;
    // Help and errors go to different streams, so redirecting the standard output does not hide an
    // error.
    std::cout << outcome.output;
    if (!outcome.error.empty()) std::cerr << outcome.error << "\n";
    result.exitCode = outcome.exitCode;
    // Moved only when the program is to run; after help or a bad option, result.options stays
    // empty and the caller ends with exitCode.
    if (outcome.run) result.options = std::move(options);
    return result;
}

}  // namespace client
