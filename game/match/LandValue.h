#pragma once
// The value of one land for the current match, set when the match starts and scored at capture.
// Kept beside the land object so the object keeps its own name ("Land12") for automation paths.
#include <cstdint>

#include "engine/Component.h"

class LandValue : public engine::Component {
public:
    std::int8_t value = 1;
};
