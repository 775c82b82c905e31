#pragma once
// A server in a child process, so its resident memory is its own and not the load clients'.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace bench {

class ChildServer {
public:
    // In the child: `start` starts a server, sets its port and returns what keeps it alive. Call
    // before any thread exists in this process.
    using Start = std::function<std::shared_ptr<void>(std::uint16_t& port)>;
    explicit ChildServer(const Start& start);
    ~ChildServer();  // stops the child and waits for it

    bool Ok() const { return port_ != 0; }
    std::uint16_t Port() const { return port_; }
    // The child's resident set size in bytes.
    std::size_t ResidentBytes() const;

private:
    pid_t pid_ = -1;
    int control_ = -1;
    std::uint16_t port_ = 0;
};

// This process's resident set size in bytes (VmRSS of /proc/self/status, or of the given pid).
std::size_t ResidentBytesOf(pid_t pid);

}  // namespace bench
