#include "game/account/LoginConnectionSettings.h"

std::vector<LoginPort> LoginConnectionSettings::DefaultPorts() {
    return {{39399, 0}, {5900, 0}, {443, 2}, {9009, 2}, {3690, 1}, {42999, 1}};
}

LoginConnectionSettings& LoginConnectionSettings::Current() {
    static LoginConnectionSettings current;
    return current;
}

void LoginConnectionSettings::ResetForTests() {
    Current() = LoginConnectionSettings{};
}
