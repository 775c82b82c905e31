#pragma once
// Byte buffers for outgoing messages, reused so that a steady stream of sends stops allocating once
// warm. Safe to use from any thread.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace net {

class BufferPool {
public:
    // Buffers kept for reuse, and the largest capacity worth keeping.
    static constexpr std::size_t kMaxPooledBuffers = 64;
    static constexpr std::size_t kMaxPooledCapacity = 65536;

    // A buffer of exactly `size` bytes (contents unspecified).
    std::vector<std::uint8_t> Acquire(std::size_t size);
    void Release(std::vector<std::uint8_t>&& buffer);
    std::size_t PooledCount() const;

    static BufferPool& Shared();

private:
    mutable std::mutex mutex_;
    std::vector<std::vector<std::uint8_t>> free_;
};

}  // namespace net
