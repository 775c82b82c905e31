/*
 * Hands out client IDs under a mutex, using returned ones before new ones.
 */
#include "server/net/ClientIdAllocator.h"

namespace server {

std::optional<ClientId> ClientIdAllocator::Allocate() {
    std::lock_guard lock(mutex_);
    if (!released_.empty()) {
        const ClientId id = released_.top();
        released_.pop();
        return id;
    }
    // next_ stops at 65536, so it never wraps round to IDs still in use.
    if (next_ > 0xFFFF) return std::nullopt;
    return static_cast<ClientId>(next_++);
}

void ClientIdAllocator::Release(ClientId id) {
    std::lock_guard lock(mutex_);
    released_.push(id);
}

}  // namespace server
