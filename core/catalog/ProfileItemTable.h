#pragma once
// The shared shape of the icon and frame tables: a record per value, where a value the table lacks
// gives the record of value 0 (which every table has and which is free).
#include <cstdint>
#include <span>
#include <vector>

#include "core/catalog/ProfileIconFrameData.h"
#include "core/net/wire/TagsHelperUshort.h"

struct ProfileItemEntry {
    std::uint16_t value;
    const char* nameEng;
    const char* nameArb;
    std::uint16_t price;
};

ProfileIconFrameData FindProfileItem(std::span<const ProfileItemEntry> table, std::uint16_t value);

// The members' values in ascending order whose price is (free) or is not (paid) 0.
std::vector<std::uint16_t> ProfileItemValues(std::span<const ProfileItemEntry> table,
                                             const TagsHelperUshort& members, bool free);
