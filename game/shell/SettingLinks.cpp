/*
 * Holds the process-wide link settings and checks the form of links by text alone, with no lookup.
 */
#include "game/shell/SettingLinks.h"

#include <algorithm>

namespace {

bool HasOnlyPrintable(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned: where char is signed, UTF-8 bytes from 0x80 up would be negative
        // and count as control characters.
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool SettingLinks::IsWebAddress(const std::string& url) {
    return HasOnlyPrintable(url) && (StartsWith(url, "https://") || StartsWith(url, "http://"));
}

bool SettingLinks::IsMailAddress(const std::string& address) {
    const size_t at = address.find('@');
    // Exactly one @ with text on both sides; the characters refused below could add a scheme, path
    // or query to a mailto: link.
    return HasOnlyPrintable(address) && at != std::string::npos && at > 0 && at + 1 < address.size() &&
           address.find('@', at + 1) == std::string::npos &&
           address.find_first_of(":/?#&") == std::string::npos;
}

SettingLinks& SettingLinks::Current() {
    static SettingLinks current;
    return current;
}

void SettingLinks::ResetForTests() {
    Current() = SettingLinks{};
}
