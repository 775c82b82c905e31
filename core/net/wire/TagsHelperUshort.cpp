/*
 * Answers name and value lookups over one member list, which the constructor sorts by value and no
 * method here changes afterwards. Lookups by value depend on that order and use binary search,
 * while lookups by name scan from the front. Failed lookups return a fallback rather than
 * throwing.
 */
#include "core/net/wire/TagsHelperUshort.h"

#include <algorithm>

namespace {

// A decimal number that fits in 16 bits, digits only.
bool ParseDecimalUshort(std::string_view text, std::uint16_t& value) {
    if (text.empty()) return false;
    std::uint32_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
        // Checking after each digit keeps the 32-bit number from overflowing on long input:
        // "65535" passes, "65536" stops at its last digit.
        if (number > 0xFFFF) return false;
    }
    value = static_cast<std::uint16_t>(number);
    return true;
}

}  // namespace

const std::string& TagsHelperUshort::UnknownName() {
    static const std::string name = "???";
    return name;
}

TagsHelperUshort::TagsHelperUshort(std::initializer_list<Member> members) : members_(members) {
    // A stable sort keeps members with equal values in declared order, so the first one given
    // supplies the name for that value.
    std::stable_sort(members_.begin(), members_.end(),
                     [](const Member& a, const Member& b) { return a.value < b.value; });
}

int TagsHelperUshort::GetTagsLength() const {
    return static_cast<int>(members_.size());
}

std::uint16_t TagsHelperUshort::GetTagValueByName(std::string_view nameFromTag) const {
    for (const Member& member : members_) {
        if (member.name == nameFromTag) return member.value;
    }
    std::uint16_t number = 0;
    // Member names win over numbers. A result of 0 may also be a real member's value, so it does
    // not prove failure.
    return ParseDecimalUshort(nameFromTag, number) ? number : 0;
}

const std::string& TagsHelperUshort::GetTagNameByIndexOrder(int indexFromTag) const {
    if (members_.empty()) return UnknownName();
    // The sign is tested first because a negative index would convert to a huge unsigned one.
    const bool inRange = indexFromTag >= 0 && static_cast<std::size_t>(indexFromTag) < members_.size();
    return members_[inRange ? static_cast<std::size_t>(indexFromTag) : 0].name;
}

const TagsHelperUshort::Member* TagsHelperUshort::FindByValue(std::uint16_t value) const {
    const auto it = std::lower_bound(members_.begin(), members_.end(), value,
                                     [](const Member& member, std::uint16_t v) { return member.value < v; });
    // lower_bound gives the first member not below the value, which may be a larger one: with
    // values 1, 3, 3, asking for 2 or 3 lands on index 1, and only 3 passes the equality test.
    return it != members_.end() && it->value == value ? &*it : nullptr;
}

const std::string& TagsHelperUshort::GetTagNameByValue(std::uint16_t valueFromTag) const {
    const Member* member = FindByValue(valueFromTag);
    return member != nullptr ? member->name : UnknownName();
}

bool TagsHelperUshort::IsTagNameExist(std::string_view tagName) const {
    return std::any_of(members_.begin(), members_.end(),
                       [&](const Member& member) { return member.name == tagName; });
}

bool TagsHelperUshort::IsTagValueExist(std::uint16_t tagValue) const {
    return FindByValue(tagValue) != nullptr;
}
