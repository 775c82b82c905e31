#pragma once
// The platform the client runs on: a window where one can be opened, else (or when asked) the
// headless platform, whose clock then follows real time.
#include <memory>
#include <string>

namespace engine {
class Platform;
class HeadlessPlatform;
}  // namespace engine

namespace client {

struct ClientPlatform {
    std::unique_ptr<engine::Platform> platform;
    // Set when `platform` is the headless one.
    engine::HeadlessPlatform* headless = nullptr;
    // Why a window was asked for but the run is headless (empty otherwise).
    std::string fallbackReason;
};

// How the platform's ads network serves: the percent of loads it fills, whether every show fails.
struct AdsServing {
    int fillPercent = 100;
    bool failShows = false;
};

ClientPlatform CreateClientPlatform(bool headless, const AdsServing& ads = {});

}  // namespace client
