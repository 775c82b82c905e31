#include "game/net/connection/BufferPool.h"

namespace net {

std::vector<std::uint8_t> BufferPool::Acquire(std::size_t size) {
    std::vector<std::uint8_t> buffer;
    {
        std::lock_guard lock(mutex_);
        // The buffer released last is the one most likely to be large enough and warm in cache.
        if (!free_.empty()) {
            buffer = std::move(free_.back());
            free_.pop_back();
        }
    }
    buffer.resize(size);
    return buffer;
}

void BufferPool::Release(std::vector<std::uint8_t>&& buffer) {
    if (buffer.capacity() == 0 || buffer.capacity() > kMaxPooledCapacity) return;
    buffer.clear();
    std::lock_guard lock(mutex_);
    if (free_.size() < kMaxPooledBuffers) free_.push_back(std::move(buffer));
}

std::size_t BufferPool::PooledCount() const {
    std::lock_guard lock(mutex_);
    return free_.size();
}

BufferPool& BufferPool::Shared() {
    // Never destroyed: buffers may come back from network threads during shutdown.
    static BufferPool* const shared = new BufferPool();
    return *shared;
}

}  // namespace net
