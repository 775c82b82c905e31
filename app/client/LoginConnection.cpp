#include "app/client/LoginConnection.h"

#include "app/client/ClientOptions.h"
#include "engine/base/Log.h"
#include "net/DRNetwokManager.h"

namespace client {

LoginConnectionDefaults DefaultLoginConnection() {
    const DRNetwokManager::ServerSettings server;
    LoginConnectionDefaults defaults;
    defaults.hostName = server.hostName;
    defaults.ipv6Address = server.ipv6Address;
    return defaults;
}

void ApplyLoginConnection(const ClientOptions& options) {
    DRNetwokManager& network = DRNetwokManager::Instance();
    DRNetwokManager::ServerSettings server = network.Settings();
    server.hostName = options.hostName;
    server.ipv6Address = options.ipv6Address;
    network.SetSettings(std::move(server));
    if (!options.ports.empty()) {
        engine::Log::Warning("Client: this build's login scene takes no port list; its own is used");
    }
}

}  // namespace client
