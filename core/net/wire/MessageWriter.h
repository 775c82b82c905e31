#pragma once
// Builds a message payload: each write appends one field at the end. Integers are big-endian, strings
// a 4-byte byte count then UTF-16 little-endian text, arrays a 4-byte element count then the elements.
// Clear() keeps the capacity, so a writer reused per message stops allocating once warm.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wire {

class MessageWriter {
public:
    static constexpr std::size_t kInitialCapacity = 16;

    MessageWriter();
    MessageWriter(const MessageWriter&) = default;
    MessageWriter& operator=(const MessageWriter&) = default;
    // A moved-from writer is empty and usable.
    MessageWriter(MessageWriter&& other) noexcept;
    MessageWriter& operator=(MessageWriter&& other) noexcept;

    void WriteByte(std::uint8_t value);
    void WriteSByte(std::int8_t value);
    void WriteUShort(std::uint16_t value);
    void WriteInt(std::int32_t value);
    void WriteUInt(std::uint32_t value);
    // Takes UTF-8; malformed UTF-8 sequences are written as U+FFFD.
    void WriteString(std::string_view utf8);
    void WriteUShortArray(std::span<const std::uint16_t> values);
    void WriteByteArray(std::span<const std::uint8_t> values);
    void WriteSByteArray(std::span<const std::int8_t> values);
    void WriteStringArray(std::span<const std::string> values);

    std::span<const std::uint8_t> Bytes() const { return {buffer_.data(), size_}; }
    std::size_t Size() const { return size_; }
    void Clear() { size_ = 0; }

private:
    // Makes room for count more bytes and returns where they start.
    std::uint8_t* Extend(std::size_t count) {
        if (count > buffer_.size() - size_) Grow(count);
        std::uint8_t* at = buffer_.data() + size_;
        size_ += count;
        return at;
    }
    void Grow(std::size_t count);
    void WriteCount(std::size_t count);

    // The whole vector is capacity; only its first size_ bytes are written. Growing it this way
    // costs nothing per field once warm.
    std::vector<std::uint8_t> buffer_;
    std::size_t size_ = 0;
};

}  // namespace wire
