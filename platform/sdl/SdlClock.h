#pragma once
// Real seconds from SDL's performance counter.
#include <SDL2/SDL_timer.h>

#include "engine/Time.h"

namespace sdlplatform {

class SdlClock : public engine::Clock {
public:
    double Now() const override {
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
};

}  // namespace sdlplatform
