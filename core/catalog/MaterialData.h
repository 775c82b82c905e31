#pragma once
// What the catalogue says about one line and land colour. A new record per query, owned by the caller.
#include <cstdint>
#include <string>

struct MaterialData {
    std::uint16_t tagMaterialValue = 0;  // the value asked for, also when the catalogue lacks it
    std::string nameEng;
    std::string nameArb;
    std::uint16_t price = 0;  // coins; 0 means every player owns it

    // Arabic for language tag 0, English otherwise.
    const std::string& GetNameBasedOnLanguage(std::uint8_t languageTag) const {
        return languageTag == 0 ? nameArb : nameEng;
    }
};
