#pragma once
// Turns a payload struct of this folder into message bytes and back. Every payload type has
// Write(wire::MessageWriter&) const, Read(wire::MessageReader&) and its tag as kTag; Read throws
// wire::EndOfDataError at the first field the bytes do not hold.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/net/wire/Message.h"
#include "core/net/wire/MessageReader.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"

namespace protocol {

template <typename Payload>
wire::MessageWriter Encode(const Payload& payload) {
    wire::MessageWriter writer;
    payload.Write(writer);
    return writer;
}

template <typename Payload>
wire::Message MakeMessage(const Payload& payload) {
    return wire::Message::Create(TagValue(Payload::kTag), Encode(payload));
}

template <typename Payload>
Payload Decode(wire::MessageReader& reader) {
    Payload payload;
    payload.Read(reader);
    return payload;
}

template <typename Payload>
Payload Decode(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    return Decode<Payload>(reader);
}

// A status or kind byte as its enumeration; values without a name pass through unchanged.
template <typename Enum>
Enum ReadEnum(wire::MessageReader& reader) {
    static_assert(std::is_same_v<std::underlying_type_t<Enum>, std::uint8_t>);
    return static_cast<Enum>(reader.ReadByte());
}

template <typename Enum>
void WriteEnum(wire::MessageWriter& writer, Enum value) {
    static_assert(std::is_same_v<std::underlying_type_t<Enum>, std::uint8_t>);
    writer.WriteByte(static_cast<std::uint8_t>(value));
}

// Entries repeated up to the end of the payload: read while bytes remain, so a cut inside an
// entry fails and a cut between two entries reads as fewer entries.
template <typename Entry>
void ReadEntriesToEnd(wire::MessageReader& reader, std::vector<Entry>& entries) {
    entries.clear();
    while (reader.Remaining() > 0) {
        entries.emplace_back().Read(reader);
    }
}

template <typename Entry>
void WriteEntries(wire::MessageWriter& writer, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) entry.Write(writer);
}

// The payload of a tag that carries no fields; trailing bytes are ignored, as everywhere.
template <Tags::Message Tag>
struct EmptyPayload {
    static constexpr Tags::Message kTag = Tag;
    void Write(wire::MessageWriter&) const {}
    void Read(wire::MessageReader&) {}
    bool operator==(const EmptyPayload&) const = default;
};

}  // namespace protocol
