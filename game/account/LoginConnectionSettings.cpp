/*
 * Holds one process-wide settings object, created with the defaults at the first call of Current()
 * and changed in place.
 */
#include "game/account/LoginConnectionSettings.h"

std::vector<LoginPort> LoginConnectionSettings::DefaultPorts() {
    return protocol::DefaultPorts();
}

LoginConnectionSettings& LoginConnectionSettings::Current() {
    static LoginConnectionSettings current;
    return current;
}

void LoginConnectionSettings::ResetForTests() {
    Current() = LoginConnectionSettings{};
}
