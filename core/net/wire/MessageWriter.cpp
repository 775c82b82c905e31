/*
 * Appends fields to one growing buffer, in which only the first size_ bytes count as written. Each
 * fixed-size write claims its bytes with Extend and stores into the pointer it returns; strings
 * and arrays go through WriteCount first, so the receiver knows how much follows. That pointer is
 * good only until the next Extend, since growing may move the buffer.
 */
#include "core/net/wire/MessageWriter.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/net/wire/BigEndian.h"
#include "core/net/wire/Utf16.h"

namespace wire {
namespace {

// Counts and byte lengths travel as signed 32-bit numbers.
constexpr std::size_t kMaxCount = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

}  // namespace

MessageWriter::MessageWriter() : buffer_(kInitialCapacity) {}

// Zeroing the other size_ keeps it in step with the emptied vector; a stale size would make
// Extend's free-space subtraction wrap around.
MessageWriter::MessageWriter(MessageWriter&& other) noexcept
    : buffer_(std::move(other.buffer_)), size_(std::exchange(other.size_, 0)) {}

MessageWriter& MessageWriter::operator=(MessageWriter&& other) noexcept {
    buffer_ = std::move(other.buffer_);
    size_ = std::exchange(other.size_, 0);
    return *this;
}

void MessageWriter::Grow(std::size_t count) {
    // Doubling keeps repeated small writes cheap: a full 16-byte buffer needing 1 more becomes 32.
    // The second term covers a field larger than that, and a moved-from buffer, whose doubled size
    // is still 0.
    buffer_.resize(std::max(buffer_.size() * 2, size_ + count));
}

void MessageWriter::WriteByte(std::uint8_t value) {
    *Extend(1) = value;
}

void MessageWriter::WriteSByte(std::int8_t value) {
    *Extend(1) = static_cast<std::uint8_t>(value);
}

void MessageWriter::WriteUShort(std::uint16_t value) {
    StoreBigEndian16(Extend(2), value);
}

void MessageWriter::WriteInt(std::int32_t value) {
    StoreBigEndian32(Extend(4), static_cast<std::uint32_t>(value));
}

void MessageWriter::WriteUInt(std::uint32_t value) {
    StoreBigEndian32(Extend(4), value);
}

void MessageWriter::WriteCount(std::size_t count) {
    if (count > kMaxCount) throw std::length_error("MessageWriter: count or length does not fit in 32 bits");
    WriteUInt(static_cast<std::uint32_t>(count));
}

void MessageWriter::WriteString(std::string_view utf8) {
    // The count goes before the text, so the text is measured in a pass of its own. "A" gives
    // count 2, then 41 00.
    const std::size_t byteCount = Utf16LeSizeOfUtf8(utf8);
    WriteCount(byteCount);
    WriteUtf8AsUtf16Le(utf8, Extend(byteCount));
}

void MessageWriter::WriteUShortArray(std::span<const std::uint16_t> values) {
    WriteCount(values.size());
    std::uint8_t* at = Extend(values.size() * 2);
    for (const std::uint16_t value : values) {
        StoreBigEndian16(at, value);
        at += 2;
    }
}

void MessageWriter::WriteByteArray(std::span<const std::uint8_t> values) {
    WriteCount(values.size());
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!values.empty()) std::memcpy(Extend(values.size()), values.data(), values.size());
}

void MessageWriter::WriteSByteArray(std::span<const std::int8_t> values) {
    WriteCount(values.size());
    if (!values.empty()) std::memcpy(Extend(values.size()), values.data(), values.size());
}

void MessageWriter::WriteStringArray(std::span<const std::string> values) {
    // This counts strings, not bytes; each string then brings its own byte count.
    WriteCount(values.size());
    for (const std::string& value : values) WriteString(value);
}

}  // namespace wire
