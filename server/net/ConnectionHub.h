#pragma once
// What every connection shares: the options, the logic thread, the client IDs, and the set of live
// connections (so the host can close them all when it stops).
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/net/ServerHostOptions.h"

namespace server {

class ClientIdAllocator;
class Connection;
class LogicThread;

class ConnectionHub {
public:
    ConnectionHub(const ServerHostOptions& options, LogicThread& logic, ClientIdAllocator& ids)
        : options_(options), logic_(logic), ids_(ids) {}

    const ServerHostOptions& Options() const { return options_; }
    LogicThread& Logic() { return logic_; }
    ClientIdAllocator& Ids() { return ids_; }

    void Track(const std::shared_ptr<Connection>& connection);
    void Forget(const Connection* connection);
    std::size_t LiveCount() const;
    // Closes every live connection; connections accepted from now on close at once.
    void CloseAll(const std::string& reason);
    bool Stopping() const { return stopping_.load(); }
    // True when every connection was forgotten before the timeout.
    bool WaitUntilEmpty(std::chrono::milliseconds timeout);

private:
    const ServerHostOptions& options_;
    LogicThread& logic_;
    ClientIdAllocator& ids_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable emptied_;
    std::unordered_map<const Connection*, std::weak_ptr<Connection>> live_;
};

}  // namespace server
