/*
 * Parses port lists from text and writes them back as text. ParsePortList cuts the text at commas,
 * trims each piece, splits it at its first colon and hands the halves to ParsePort and
 * ParseTransportKind. The first failure ends the parse with an error and no ports.
 */
#include "core/protocol/PortList.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>

namespace protocol {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::optional<std::uint16_t> ParsePort(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the end of the text rejects trailing characters: "80x" converts to 80 but
    // stops at the x. A number such as 70000 fits in unsigned and is caught by the range test,
    // before the cast could cut it down to 4464.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0 ||
        value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::vector<PortEntry> DefaultPorts() {
    // The error is dropped here, so a mistake in the constant would show up only as an empty list.
    return ParsePortList(kDefaultPortList).ports;
}

PortListParse ParsePortList(std::string_view text) {
    PortListParse result;
    auto fail = [&result](std::string_view entry, std::string_view why) {
        // Entries accepted before the bad one are thrown away, so a caller never gets half a list.
        result.ports.clear();
        result.error = "bad port list entry \"" + std::string(entry) + "\": " + std::string(why);
        return result;
    };
    if (Trim(text).empty()) {
        result.error = "the port list is empty";
        return result;
    }
    std::set<std::uint16_t> seen;
    std::size_t start = 0;
    // The test is <= so that a trailing comma counts as an empty entry: in "443:tcp," start
    // becomes 8, equal to the size, and the last round fails. Without the comma, start is 8
    // against a size of 7 and the loop ends.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view entry = Trim(text.substr(start, comma - start));
        start = comma + 1;
        if (entry.empty()) return fail(entry, "empty entry");
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos) return fail(entry, "expected PORT:KIND");
        const auto port = ParsePort(Trim(entry.substr(0, colon)));
        if (!port) return fail(entry, "the port must be a number from 1 to 65535");
        const auto kind = ParseTransportKind(Trim(entry.substr(colon + 1)));
        if (!kind) return fail(entry, "the kind must be bichannel, tcp, websocket, 0, 1 or 2");
        // Every kind listens on TCP, so one port number serves one entry only.
        if (!seen.insert(*port).second) return fail(entry, "the port is listed twice");
        result.ports.push_back({*port, *kind});
    }
    return result;
}

// An empty vector gives an empty text, which ParsePortList rejects.
std::string FormatPortList(const std::vector<PortEntry>& ports) {
    std::string text;
    for (const PortEntry& entry : ports) {
        if (!text.empty()) text += ',';
        text += std::to_string(entry.port);
        text += ':';
        text += TransportKindName(entry.kind);
    }
    return text;
}

}  // namespace protocol
