/*
 * Finds table rows by value and uses the prices found to pick out a catalogue's free or paid
 * members.
 */
#include "core/catalog/ProfileItemTable.h"

ProfileIconFrameData FindProfileItem(std::span<const ProfileItemEntry> table, std::uint16_t value) {
    const ProfileItemEntry* fallback = nullptr;
    for (const ProfileItemEntry& entry : table) {
        if (entry.value == value) {
            return ProfileIconFrameData{entry.value, entry.nameEng, entry.nameArb, entry.price};
        }
        // Remembered rather than returned, since the wanted row may still follow.
        if (entry.value == 0) {
            fallback = &entry;
        }
    }
    // With neither row present the record is all defaults, and its price of 0 counts as free.
    if (fallback == nullptr) {
        return ProfileIconFrameData{};
    }
    return ProfileIconFrameData{fallback->value, fallback->nameEng, fallback->nameArb, fallback->price};
}

std::vector<std::uint16_t> ProfileItemValues(std::span<const ProfileItemEntry> table,
                                             const TagsHelperUshort& members, bool free) {
    std::vector<std::uint16_t> values;
    for (const TagsHelperUshort::Member& member : members.Members()) {
        // Keeps the member when both sides agree: price 500 with free false compares false with
        // false, so it joins the paid values.
        if ((FindProfileItem(table, member.value).price == 0) == free) {
            values.push_back(member.value);
        }
    }
    return values;
}
