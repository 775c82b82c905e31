#pragma once
// How fast the connection watchdog's clock runs: every pause of its ping cycle and of its
// disconnection check takes pacePercent percent of its seconds (100 for players). The client program
// fills Current() from its options before the persistent managers are made; a test of a slow or cut
// network runs the same steps in a fraction of the time.
#include <cstdint>

struct WatchdogSettings {
    static constexpr int kDefaultPacePercent = 100;
    int pacePercent = kDefaultPacePercent;

    double WaitScale() const { return pacePercent / 100.0; }

    // The settings the watchdog takes when it is made (process-wide).
    static WatchdogSettings& Current();
    // Current() back to the defaults. Tests only.
    static void ResetForTests();
};
