#include "app/client/ClientOptions.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/client/LoginConnection.h"
#include "game/net/ServerAddress.h"

namespace client {
namespace {

ClientCommandLine& Refuse(ClientCommandLine& result, const std::string& reason) {
    std::cerr << reason << "\n";
    result.exitCode = 2;
    return result;
}

}  // namespace

ClientOptions DefaultClientOptions() {
    ClientOptions options;
    const LoginConnectionDefaults login = DefaultLoginConnection();
    options.hostName = login.hostName;
    options.ipv6Address = login.ipv6Address;
    options.ports = login.ports;
#if defined(PARCELORA_ASSETS_DIR)
    options.assetsFolder = PARCELORA_ASSETS_DIR;
#else
    options.assetsFolder = "assets";
#endif
    return options;
}

ClientCommandLine ParseClientCommandLine(int argc, const char* const* argv) {
    ClientOptions options = DefaultClientOptions();
    std::string ports = protocol::FormatPortList(options.ports);
    std::uint64_t seed = 0;

    CLI::App app{"Parcelora, the game client"};
    app.add_flag("--headless", options.headless, "run without a window");
    app.add_option("--profile", options.profileFolder,
                   "profile folder (settings and the remembered password)");
    app.add_option("--host", options.hostName, "game server host name (IPv4)")->capture_default_str();
    app.add_option("--ipv6", options.ipv6Address, "game server IPv6 address")->capture_default_str();
    CLI::Option* portsOption =
        app.add_option("--ports", ports,
                       "ports tried at sign-in, in order: PORT:KIND entries, KIND bichannel, tcp, "
                       "websocket or 0, 1, 2")
            ->capture_default_str();
    app.add_option("--automation", options.automationScript, "automation script to run (see README)");
    CLI::Option* seedOption = app.add_option("--seed", seed, "seed of the random numbers");
    app.add_option("--log-file", options.logFile, "also write every log line to this file");
    app.add_option("--assets", options.assetsFolder, "assets folder")->capture_default_str();

    ClientCommandLine result;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        result.exitCode = app.exit(error);
        return result;
    }
    if (portsOption->count() > 0) {
        const protocol::PortListParse parsed = protocol::ParsePortList(ports);
        if (!parsed.Ok()) return Refuse(result, "--ports: " + parsed.error);
        options.ports = parsed.ports;
    }
    if (options.hostName.empty()) return Refuse(result, "--host: a host name is needed");
    if (!server_address::ParseIpv6(options.ipv6Address)) {
        return Refuse(result, "--ipv6: \"" + options.ipv6Address + "\" is not an IPv6 address");
    }
    if (seedOption->count() > 0) options.seed = seed;
    result.options = std::move(options);
    return result;
}

}  // namespace client
