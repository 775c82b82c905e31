#include "core/net/wire/MessageWriter.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/net/wire/BigEndian.h"
#include "core/net/wire/Utf16.h"

namespace wire {
namespace {

// Counts and byte lengths travel as signed 32-bit numbers.
constexpr std::size_t kMaxCount = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

// Grows the buffer by count bytes and returns where they start.
std::uint8_t* Extend(std::vector<std::uint8_t>& bytes, std::size_t count) {
    const std::size_t at = bytes.size();
    bytes.resize(at + count);
    return bytes.data() + at;
}

}  // namespace

MessageWriter::MessageWriter() { bytes_.reserve(kInitialCapacity); }

void MessageWriter::WriteByte(std::uint8_t value) { bytes_.push_back(value); }

void MessageWriter::WriteSByte(std::int8_t value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }

void MessageWriter::WriteUShort(std::uint16_t value) { StoreBigEndian16(Extend(bytes_, 2), value); }

void MessageWriter::WriteInt(std::int32_t value) {
    StoreBigEndian32(Extend(bytes_, 4), static_cast<std::uint32_t>(value));
}

void MessageWriter::WriteUInt(std::uint32_t value) { StoreBigEndian32(Extend(bytes_, 4), value); }

void MessageWriter::WriteCount(std::size_t count) {
    if (count > kMaxCount) throw std::length_error("MessageWriter: count does not fit in 32 bits");
    WriteUInt(static_cast<std::uint32_t>(count));
}

void MessageWriter::WriteString(std::string_view utf8) {
    // The byte count is known only after encoding: reserve its place, then fill it in.
    const std::size_t countAt = bytes_.size();
    Extend(bytes_, 4);
    AppendUtf8AsUtf16Le(utf8, bytes_);
    const std::size_t byteCount = bytes_.size() - countAt - 4;
    if (byteCount > kMaxCount) {
        bytes_.resize(countAt);
        throw std::length_error("MessageWriter: string does not fit in 32 bits");
    }
    StoreBigEndian32(bytes_.data() + countAt, static_cast<std::uint32_t>(byteCount));
}

void MessageWriter::WriteUShortArray(std::span<const std::uint16_t> values) {
    WriteCount(values.size());
    std::uint8_t* at = Extend(bytes_, values.size() * 2);
    for (const std::uint16_t value : values) {
        StoreBigEndian16(at, value);
        at += 2;
    }
}

void MessageWriter::WriteByteArray(std::span<const std::uint8_t> values) {
    WriteCount(values.size());
    if (!values.empty()) std::memcpy(Extend(bytes_, values.size()), values.data(), values.size());
}

void MessageWriter::WriteSByteArray(std::span<const std::int8_t> values) {
    WriteCount(values.size());
    if (!values.empty()) std::memcpy(Extend(bytes_, values.size()), values.data(), values.size());
}

void MessageWriter::WriteStringArray(std::span<const std::string> values) {
    WriteCount(values.size());
    for (const std::string& value : values) WriteString(value);
}

}  // namespace wire
