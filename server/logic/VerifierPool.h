#pragma once
// A few worker threads for the slow password verifiers, so that the logic thread goes on answering
// everybody else while they run. Submit runs `work` on a worker, then hands `then` back to the logic
// thread through the sender's Post. The queue is bounded: a full one takes nothing. With no threads
// both run at once on the caller's thread. Submit and Detach: logic thread only.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/net/ServerLogic.h"

namespace server {

class VerifierPool {
public:
    // `threads` 0 means one per core but one, at least one and at most eight; each verifier takes
    // tens of megabytes while it runs. A sender without a logic thread gets no threads at all.
    VerifierPool(ClientSender& sender, int threads, std::size_t queueLimit);
    ~VerifierPool();
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

    // False (nothing will run) when the queue is full or the pool is detached.
    bool Submit(std::function<void()> work, std::function<void()> then);
    // The logic thread is stopping: finish the running work, run no continuation from now on.
    void Detach();
    std::size_t Threads() const { return workers_.size(); }

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> then;
    };
    void RunWorker();

    ClientSender& sender_;
    const std::size_t queueLimit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool detached_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace server
