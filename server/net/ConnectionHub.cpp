/*
 * Keeps a registry of live connections under one mutex, holding them weakly so that being listed
 * does not keep a connection alive. WaitUntilEmpty sleeps until the Forget that removes the last
 * entry wakes it, or until the timeout runs out.
 */
#include "server/net/ConnectionHub.h"

#include <vector>

#include "server/net/Connection.h"

namespace server {

void ConnectionHub::Track(const std::shared_ptr<Connection>& connection) {
    std::lock_guard lock(mutex_);
    live_[connection.get()] = connection;
}

void ConnectionHub::Forget(const Connection* connection) {
    std::lock_guard lock(mutex_);
    live_.erase(connection);
    if (live_.empty()) emptied_.notify_all();
}

std::size_t ConnectionHub::LiveCount() const {
    std::lock_guard lock(mutex_);
    return live_.size();
}

void ConnectionHub::CloseAll(const std::string& reason) {
    stopping_.store(true);
    std::vector<std::shared_ptr<Connection>> connections;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, weak] : live_) {
            if (auto connection = weak.lock()) connections.push_back(std::move(connection));
        }
    }
    // Closed after the lock is released, so a Close that leads to Forget can take the mutex.
    for (const auto& connection : connections) connection->Close(reason);
}

bool ConnectionHub::WaitUntilEmpty(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return emptied_.wait_for(lock, timeout, [this] { return live_.empty(); });
}

}  // namespace server
