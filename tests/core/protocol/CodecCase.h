#pragma once
// One row of the codec tables: a payload with known field values and its bytes written out by hand
// from the field order. Hex digits may be grouped with spaces and '|' between fields.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/net/wire/MessageReader.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"

namespace protocol_test {

struct CodecCase {
    std::string name;
    Tags::Message tag;
    std::string hex;
    std::function<void(wire::MessageWriter&)> write;
    // Reads one payload and tells whether it holds the row's values.
    std::function<bool(wire::MessageReader&)> readsBack;
    // Lengths shorter than the whole that are complete payloads themselves (a cut between two
    // entries repeated up to the end).
    std::vector<std::size_t> wholeCuts;
};

template <typename Payload>
CodecCase Case(std::string name, const Payload& value, std::string hex,
               std::vector<std::size_t> wholeCuts = {}) {
    return CodecCase{std::move(name),
                     Payload::kTag,
                     std::move(hex),
                     [value](wire::MessageWriter& writer) { value.Write(writer); },
                     [value](wire::MessageReader& reader) {
                         Payload read;
                         read.Read(reader);
                         return read == value;
                     },
                     std::move(wholeCuts)};
}

std::vector<std::uint8_t> Hex(const std::string& text);
std::string ToHex(const std::vector<std::uint8_t>& bytes);

// Every row of every family.
std::vector<CodecCase> AccountCases();
std::vector<CodecCase> LobbyCases();
std::vector<CodecCase> PlayerServiceCases();
std::vector<CodecCase> MatchCases();

}  // namespace protocol_test
