/*
 * Copies the host name, IPv6 address and port list both ways: out of the login settings as
 * defaults, and from the options into the shared settings.
 */
#include "app/client/LoginConnection.h"

#include "app/client/ClientOptions.h"
#include "game/account/LoginConnectionSettings.h"

namespace client {

LoginConnectionDefaults DefaultLoginConnection() {
    // A local object, not Current(), which ApplyLoginConnection overwrites.
    const LoginConnectionSettings login;
    LoginConnectionDefaults defaults;
    defaults.hostName = login.hostName;
    defaults.ipv6Address = login.ipv6Address;
    defaults.ports = login.ports;
    return defaults;
}

void ApplyLoginConnection(const ClientOptions& options) {
    LoginConnectionSettings& login = LoginConnectionSettings::Current();
    login.hostName = options.hostName;
    login.ipv6Address = options.ipv6Address;
    login.ports = options.ports;
}

}  // namespace client
