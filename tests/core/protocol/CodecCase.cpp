/*
 * Converts between hex text and bytes for the codec tables. Hex drops spaces and '|', so "00 | 0A"
 * becomes the bytes 0 and 10, and ToHex writes bytes in one fixed layout so that two results can
 * be compared as text.
 */
#include "tests/core/protocol/CodecCase.h"

#include <cstdio>
#include <stdexcept>

namespace protocol_test {

std::vector<std::uint8_t> Hex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (const char c : text) {
        if (c == ' ' || c == '|') continue;
        digits += c;
    }
    // Digits are taken in pairs, so an odd count means a digit is missing somewhere in the row.
    if (digits.size() % 2 != 0) throw std::invalid_argument("odd number of hex digits: " + text);
    for (std::size_t at = 0; at < digits.size(); at += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(at, 2), nullptr, 16)));
    }
    return bytes;
}

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Exactly fits two digits, the space and the terminating zero.
    char digits[4];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", byte);
        text += digits;
    }
    return text;
}

}  // namespace protocol_test
