#pragma once
// What the catalogue says about one profile icon or frame. A new record per query, owned by the caller.
#include <cstdint>
#include <string>

struct ProfileIconFrameData {
    std::uint16_t tagValue = 0;
    std::string nameEng;
    std::string nameArb;
    std::uint16_t price = 0;  // coins; 0 means every player owns it

    // Arabic for language tag 0, English otherwise.
    const std::string& GetNameBasedOnLanguage(std::uint8_t languageTag) const {
        return languageTag == 0 ? nameArb : nameEng;
    }
};
