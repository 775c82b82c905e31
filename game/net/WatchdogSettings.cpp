/*
 * Keeps one settings object, created on the first Current() call.
 */
#include "game/net/WatchdogSettings.h"

WatchdogSettings& WatchdogSettings::Current() {
    static WatchdogSettings settings;
    return settings;
}

void WatchdogSettings::ResetForTests() {
    Current() = WatchdogSettings{};
}
