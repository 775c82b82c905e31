/*
 * Passes network-thread notifications to the current listener while holding the slot's mutex, so
 * Set waits for a running callback to return, and a null listener drops the notification.
 */
#include "game/net/connection/ConnectionListener.h"

namespace net {

void ListenerSlot::Set(ConnectionListener* listener) {
    std::lock_guard lock(mutex_);
    listener_ = listener;
}

void ListenerSlot::NotifyMessage(std::span<const std::uint8_t> messageBytes, SendMode mode) {
    std::lock_guard lock(mutex_);
    if (listener_ != nullptr) listener_->OnMessageReceived(messageBytes, mode);
}

void ListenerSlot::NotifyDisconnected(SocketError error) {
    std::lock_guard lock(mutex_);
    if (listener_ != nullptr) listener_->OnDisconnected(error);
}

}  // namespace net
