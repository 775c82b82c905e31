/*
 * Converts the port list between text and values. Parsing cuts the text at commas and each entry
 * at its first colon, and trims spaces and tabs around the pieces; the first bad entry ends it
 * with an error and no ports. Both directions share one table of names, in which the position of a
 * name is its transport number.
 */
#include "app/client/ConnectionPorts.h"

#include <array>
#include <charconv>

namespace client {
namespace {

// The order is the numbering: a name put in front would shift the numbers of those after it.
constexpr std::array<std::string_view, 3> kTransportNames{"bichannel", "tcp", "websocket"};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool ParseTransport(std::string_view text, std::uint8_t& transport) {
    for (std::size_t i = 0; i < kTransportNames.size(); ++i) {
        // Compared exactly, so "tcp" and "1" both give 1, while "TCP" and "01" match nothing.
        if (text == kTransportNames[i] || text == std::to_string(i)) {
            transport = static_cast<std::uint8_t>(i);
            return true;
        }
    }
    return false;
}

bool ParsePort(std::string_view text, std::uint16_t& port) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses leftovers such as the "a" in "80a", and a number too large for
    // unsigned arrives as an error. The range is tested before the cast, which would turn 65536
    // into 0.
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

ConnectionPortsParse Failure(std::string error) {
    // Starts from an empty result, so entries read before the bad one are dropped.
    ConnectionPortsParse result;
    result.error = std::move(error);
    return result;
}

}  // namespace

ConnectionPortsParse ParseConnectionPorts(std::string_view text) {
    ConnectionPortsParse result;
    if (Trim(text).empty()) return Failure("the list is empty");
    std::size_t start = 0;
    // The end itself is still a valid start: for "80:tcp," the comma moves start to 7, the size of
    // the text, and the empty last entry is refused for its missing colon.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string_view entry = Trim(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // The first colon counts, so "80:tcp:1" has the KIND "tcp:1", which is refused.
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos) {
            return Failure("\"" + std::string(entry) + "\" is not PORT:KIND");
        }
        ConnectionPort port;
        if (!ParsePort(Trim(entry.substr(0, colon)), port.port)) {
            return Failure("\"" + std::string(entry) + "\": the port must be a number from 1 to 65535");
        }
        if (!ParseTransport(Trim(entry.substr(colon + 1)), port.transport)) {
            return Failure("\"" + std::string(entry) +
                           "\": KIND must be bichannel, tcp, websocket, 0, 1 or 2");
        }
        result.ports.push_back(port);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return result;
}

std::string FormatConnectionPorts(const std::vector<ConnectionPort>& ports) {
    std::string text;
    for (const ConnectionPort& entry : ports) {
        if (!text.empty()) text += ',';
        text += std::to_string(entry.port) + ":";
        // A transport outside the table is written as its number, which keeps the index within the
        // array.
        text += entry.transport < kTransportNames.size() ? std::string(kTransportNames[entry.transport])
                                                         : std::to_string(entry.transport);
    }
    return text;
}

}  // namespace client
