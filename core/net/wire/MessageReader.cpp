/*
 * Reads typed values in sequence from a payload it only views, moving position_ past each one.
 * Every read checks the remaining bytes before it moves, so a failed read throws EndOfDataError
 * and leaves the position where it was. Strings and arrays start with a 4-byte count, which
 * PeekCount validates without consuming it.
 */
#include "core/net/wire/MessageReader.h"

#include <cstring>

#include "core/net/wire/BigEndian.h"
#include "core/net/wire/Utf16.h"

namespace wire {

void MessageReader::Require(std::size_t count, const char* what) const {
    if (count <= Remaining()) return;
    throw EndOfDataError(std::string("end of data: ") + what + " needs " + std::to_string(count) +
                         " bytes at position " + std::to_string(position_) + " of " +
                         std::to_string(payload_.size()));
}

// Does no bounds check of its own; callers run Require first.
std::uint16_t MessageReader::UShortAt(std::size_t offset) const {
    return LoadBigEndian16(payload_.data() + offset);
}

std::uint32_t MessageReader::UIntAt(std::size_t offset) const {
    return LoadBigEndian32(payload_.data() + offset);
}

// Returns the count with position_ still on it, so callers skip 4 bytes plus the data themselves.
std::size_t MessageReader::PeekCount(std::size_t elementSize, const char* what) const {
    Require(4, what);
    const std::uint32_t raw = UIntAt(position_);
    if (static_cast<std::int32_t>(raw) < 0) {
        throw EndOfDataError(std::string("negative count in ") + what + " at position " +
                             std::to_string(position_));
    }
    // At most 2^31 * 4, which fits a 64-bit size.
    const std::size_t count = raw;
    // Require(4) has passed, so the subtraction cannot wrap. With 8 bytes left, a ushort count of
    // 2 needs 4 and fits, while 3 needs 6 and throws. Checking here also keeps a huge announced
    // count from causing a huge allocation.
    if (count * elementSize > Remaining() - 4) {
        throw EndOfDataError(std::string("end of data: ") + what + " announces " + std::to_string(count) +
                             " elements at position " + std::to_string(position_) + " of " +
                             std::to_string(payload_.size()));
    }
    return count;
}

std::uint8_t MessageReader::ReadByte() {
    Require(1, "byte");
    return payload_[position_++];
}

std::int8_t MessageReader::ReadSByte() {
    Require(1, "sbyte");
    return static_cast<std::int8_t>(payload_[position_++]);
}

std::uint16_t MessageReader::ReadUShort() {
    Require(2, "ushort");
    const std::uint16_t value = UShortAt(position_);
    position_ += 2;
    return value;
}

std::int32_t MessageReader::ReadInt() {
    Require(4, "int");
    // Reinterprets the bits as two's complement, so FF FF FF FF reads as -1.
    const auto value = static_cast<std::int32_t>(UIntAt(position_));
    position_ += 4;
    return value;
}

std::uint32_t MessageReader::ReadUInt() {
    Require(4, "uint");
    const std::uint32_t value = UIntAt(position_);
    position_ += 4;
    return value;
}

void MessageReader::ReadString(std::string& out) {
    // The count is in bytes, not characters. It is checked before out is cleared, so a throw here
    // leaves the caller's string intact.
    const std::size_t byteCount = PeekCount(1, "string");
    out.clear();
    // A failed conversion does not throw; it is only recorded in the flag, and reading continues
    // after the string's announced bytes.
    if (!AppendUtf16LeAsUtf8(payload_.subspan(position_ + 4, byteCount), out)) malformedText_ = true;
    position_ += 4 + byteCount;
}

void MessageReader::ReadUShortArray(std::vector<std::uint16_t>& out) {
    const std::size_t count = PeekCount(2, "ushort array");
    // Replaces the old contents but can reuse their capacity when the same vector is passed again.
    out.resize(count);
    const std::uint8_t* at = payload_.data() + position_ + 4;
    for (std::size_t i = 0; i < count; ++i, at += 2) out[i] = LoadBigEndian16(at);
    position_ += 4 + count * 2;
}

void MessageReader::ReadByteArray(std::vector<std::uint8_t>& out) {
    const std::size_t count = PeekCount(1, "byte array");
    out.resize(count);
    // An empty vector's data() may be null, which memcpy does not allow even for zero bytes.
    if (count != 0) std::memcpy(out.data(), payload_.data() + position_ + 4, count);
    position_ += 4 + count;
}

void MessageReader::ReadSByteArray(std::vector<std::int8_t>& out) {
    const std::size_t count = PeekCount(1, "sbyte array");
    out.resize(count);
    if (count != 0) std::memcpy(out.data(), payload_.data() + position_ + 4, count);
    position_ += 4 + count;
}

std::string MessageReader::ReadString() {
    std::string value;
    ReadString(value);
    return value;
}

std::vector<std::uint16_t> MessageReader::ReadUShortArray() {
    std::vector<std::uint16_t> values;
    ReadUShortArray(values);
    return values;
}

std::vector<std::uint8_t> MessageReader::ReadByteArray() {
    std::vector<std::uint8_t> values;
    ReadByteArray(values);
    return values;
}

std::vector<std::int8_t> MessageReader::ReadSByteArray() {
    std::vector<std::int8_t> values;
    ReadSByteArray(values);
    return values;
}

std::vector<std::string> MessageReader::ReadStringArray() {
    // Each string takes at least its 4-byte count, which bounds the count before anything is reserved.
    const std::size_t count = PeekCount(4, "string array");
    // Remembered because the strings are read one by one: if the third of five is cut short, the
    // first two have already moved position_. Going back to the count makes the array fail as a
    // whole, like the other reads.
    const std::size_t start = position_;
    position_ += 4;
    std::vector<std::string> values;
    values.reserve(count);
    try {
        for (std::size_t i = 0; i < count; ++i) values.push_back(ReadString());
    } catch (const EndOfDataError&) {
        position_ = start;
        // Rethrows the original exception, whose message still gives the position of the string
        // that failed.
        throw;
    }
    return values;
}

}  // namespace wire
