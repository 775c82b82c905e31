#include "app/client/LoginConnection.h"

#include "app/client/ClientOptions.h"
#include "game/account/LoginConnectionSettings.h"

namespace client {

LoginConnectionDefaults DefaultLoginConnection() {
    const LoginConnectionSettings login;
    LoginConnectionDefaults defaults;
    defaults.hostName = login.hostName;
    defaults.ipv6Address = login.ipv6Address;
    for (const LoginPort& entry : login.ports) defaults.ports.push_back({entry.port, entry.transport});
    return defaults;
}

void ApplyLoginConnection(const ClientOptions& options) {
    LoginConnectionSettings& login = LoginConnectionSettings::Current();
    login.hostName = options.hostName;
    login.ipv6Address = options.ipv6Address;
    login.ports.clear();
    for (const ConnectionPort& entry : options.ports) login.ports.push_back({entry.port, entry.transport});
}

}  // namespace client
