#pragma once
// The client program's settings, as given on its command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/PortList.h"
#include "game/net/WatchdogSettings.h"

namespace client {

struct ClientOptions {
    // No window: the headless platform, frames still paced in real time.
    bool headless = false;
    // The profile folder (settings and the secret); empty: the default folder.
    std::string profileFolder;
    // Where the game server is; the defaults are the login scene's.
    std::string hostName;
    std::string ipv6Address;
    // The ports and transports tried at sign-in, in order; the login scene's list by default.
    std::vector<protocol::PortEntry> ports;
    // A script for the automation driver; empty: none (the player drives).
    std::string automationScript;
    // The seed of the engine's random numbers; none: from the system's random source.
    std::optional<std::uint64_t> seed;
    // A file that receives every log line as well; empty: the console only.
    std::string logFile;
    // The packaged assets folder (language files and other data).
    std::string assetsFolder;
    // The ads: the app's key at the network (empty: no ads on this platform), the percent of ad
    // loads the demo network fills, and whether every show fails.
    std::string adsAppKey;
    int adsFillPercent = 100;
    bool adsFail = false;
    // Every pause of the connection watchdog takes this percent of its seconds (100: as players have it).
    int watchdogPacePercent = WatchdogSettings::kDefaultPacePercent;
    // The settings panel's outside links: the folder of the web pages and the support address.
    std::string webPages;
    std::string supportMail;
};

struct ClientCommandLine {
    std::optional<ClientOptions> options;
    // Set when the program should end at once (help, or a bad option, already reported).
    int exitCode = 0;
};

// The defaults: the login scene's server settings and port list, the packaged assets folder.
ClientOptions DefaultClientOptions();

// Parses argv. On --help or an error, prints what is due and gives no options.
ClientCommandLine ParseClientCommandLine(int argc, const char* const* argv);

}  // namespace client
