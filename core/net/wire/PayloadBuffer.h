#pragma once
// The bytes of a message payload. Payloads up to kInlineCapacity bytes live inside the object, so
// building, parsing and copying the common small messages never touches the heap; larger ones are
// kept in a heap block of their own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

namespace wire {

class PayloadBuffer {
public:
    static constexpr std::size_t kInlineCapacity = 48;

    PayloadBuffer() = default;
    explicit PayloadBuffer(std::span<const std::uint8_t> bytes) { Assign(bytes); }
    PayloadBuffer(const PayloadBuffer& other) { Assign(other.Bytes()); }
    PayloadBuffer& operator=(const PayloadBuffer& other) {
        Assign(other.Bytes());
        return *this;
    }
    // A moved-from buffer is empty.
    PayloadBuffer(PayloadBuffer&& other) noexcept
        : heap_(std::move(other.heap_)), size_(std::exchange(other.size_, 0)) {
        CopyInlineFrom(other);
    }
    PayloadBuffer& operator=(PayloadBuffer&& other) noexcept {
        if (this == &other) return *this;
        heap_ = std::move(other.heap_);
        size_ = std::exchange(other.size_, 0);
        CopyInlineFrom(other);
        return *this;
    }

    void Assign(std::span<const std::uint8_t> bytes);
    std::span<const std::uint8_t> Bytes() const { return {Data(), size_}; }
    std::size_t Size() const { return size_; }

private:
    const std::uint8_t* Data() const { return size_ <= kInlineCapacity ? inline_.data() : heap_.data(); }
    void CopyInlineFrom(const PayloadBuffer& other) {
        if (size_ != 0 && size_ <= kInlineCapacity) std::memcpy(inline_.data(), other.inline_.data(), size_);
    }

    // Left uninitialised: only the first size_ bytes are ever read.
    std::array<std::uint8_t, kInlineCapacity> inline_;
    std::vector<std::uint8_t> heap_;
    std::size_t size_ = 0;
};

}  // namespace wire
