#pragma once
// Reads the fields of a payload from position 0 forwards, in the encodings MessageWriter writes.
// Every read first checks that the payload holds enough bytes (for strings and arrays: the 4-byte
// count, then everything it announces); if not it throws EndOfDataError and the position stays where
// it was. A negative count is refused the same way. Invalid UTF-16 (a lone surrogate, an odd trailing
// byte) reads as U+FFFD.
//
// The reader is a view: it copies nothing and must not outlive the bytes it reads.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/net/wire/EndOfDataError.h"

namespace wire {

class MessageReader {
public:
    MessageReader() = default;
    explicit MessageReader(std::span<const std::uint8_t> payload) : payload_(payload) {}

    std::uint8_t ReadByte();
    std::int8_t ReadSByte();
    std::uint16_t ReadUShort();
    std::int32_t ReadInt();
    std::uint32_t ReadUInt();
    std::string ReadString();
    std::vector<std::uint16_t> ReadUShortArray();
    std::vector<std::uint8_t> ReadByteArray();
    std::vector<std::int8_t> ReadSByteArray();
    std::vector<std::string> ReadStringArray();

    // The same reads into a caller's container, replacing its contents and reusing its capacity, for
    // loops that must not allocate per message.
    void ReadString(std::string& out);
    void ReadUShortArray(std::vector<std::uint16_t>& out);
    void ReadByteArray(std::vector<std::uint8_t>& out);
    void ReadSByteArray(std::vector<std::int8_t>& out);

    std::size_t Length() const { return payload_.size(); }
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return payload_.size() - position_; }
    // Some string read so far was not well-formed UTF-16 (it read with U+FFFD in its place). For
    // fields where two different texts on the wire must never become one.
    bool HadMalformedText() const { return malformedText_; }

private:
    void Require(std::size_t count, const char* what) const;
    // The 4-byte count at the position, checked to be non-negative and followed by at least
    // count * elementSize bytes; the position does not move.
    std::size_t PeekCount(std::size_t elementSize, const char* what) const;
    std::uint16_t UShortAt(std::size_t offset) const;
    std::uint32_t UIntAt(std::size_t offset) const;

    std::span<const std::uint8_t> payload_;
    std::size_t position_ = 0;
    bool malformedText_ = false;
};

}  // namespace wire
