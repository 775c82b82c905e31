#pragma once
// The sound names. Callers ask for a sound by the member name ("Click", "Error", ...), which is also
// the name of its clip.
#include <cstdint>

#include "core/net/wire/TagsHelperUshort.h"

class AudioHelper : public TagsHelperUshort {
public:
    enum class AudioTags : std::uint16_t {
        Background = 0,
        Click = 1,
        Clock_fast = 2,
        Clock_slow = 3,
        Error = 4,
        LandScoreMinus = 5,
        LandScorePlus = 6,
        Line = 7,
        Win = 8,
        Welcome = 9,
        Leave = 10,
        Alert = 11,
        Loose = 12,
        Coins = 13,
    };

    AudioHelper();
};
