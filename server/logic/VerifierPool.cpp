/*
 * Moves slow work off the calling thread and sends its continuation back through the sender. Jobs
 * pass through a bounded queue that shares one mutex with the detached flag; workers sleep on the
 * condition variable until either changes. Detaching is final, and the destructor does it if
 * nobody has before.
 */
#include "server/logic/VerifierPool.h"

#include <algorithm>

namespace server {
namespace {

constexpr unsigned kMostThreads = 8;

std::size_t ThreadsFor(const ClientSender& sender, int requested) {
    if (!sender.HasLogicThread()) return 0;
    if (requested > 0) return static_cast<std::size_t>(requested);
    const unsigned cores = std::thread::hardware_concurrency();
    // The core count may be reported as 0, which gives one thread; 4 cores give 3, and 16 give 15,
    // cut to 8.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMostThreads);
}

}  // namespace

VerifierPool::VerifierPool(ClientSender& sender, int threads, std::size_t queueLimit)
    : sender_(sender), queueLimit_(queueLimit) {
    const std::size_t count = ThreadsFor(sender, threads);
    for (std::size_t i = 0; i < count; ++i) workers_.emplace_back([this] { RunWorker(); });
}

VerifierPool::~VerifierPool() {
    Detach();
}

bool VerifierPool::Submit(std::function<void()> work, std::function<void()> then) {
    if (workers_.empty()) {
        if (detached_) return false;
        work();
        then();
        return true;
    }
    {
        std::lock_guard lock(mutex_);
        if (detached_ || queue_.size() >= queueLimit_) return false;
        queue_.push_back({std::move(work), std::move(then)});
    }
    wake_.notify_one();
    return true;
}

void VerifierPool::Detach() {
    {
        std::lock_guard lock(mutex_);
        if (detached_) return;
        detached_ = true;
        // Waiting jobs are dropped whole: neither their work nor their continuation runs.
        queue_.clear();
    }
    wake_.notify_all();
    // Joining happens with the mutex released, since a worker finishing its job needs it once
    // more.
    for (std::thread& worker : workers_) worker.join();
}

void VerifierPool::RunWorker() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return detached_ || !queue_.empty(); });
            if (detached_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // The work runs unlocked, so other workers and Submit are not held up by it.
        job.work();
        std::lock_guard lock(mutex_);
        // Posting under the lock: once Detach has run, nothing reaches the stopped logic thread.
        if (!detached_) sender_.Post(std::move(job.then));
    }
}

}  // namespace server
