#pragma once
// Two constants of the lobby; build an instance wherever a value is needed.
#include <cstdint>

class SharedVariables {
public:
    SharedVariables() : adsWaitingTime_Minutes(1), adsPointMax(10) {}

    // Minutes after User::lastAdsShown before another rewarded video is offered.
    const std::uint8_t adsWaitingTime_Minutes;
    // The largest number of ads points (the denominator of the points counter).
    const std::uint8_t adsPointMax;
};
