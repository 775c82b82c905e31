/*
 * Runs an io_context on a fixed set of threads that the constructor starts and the destructor
 * ends. The work guard keeps run() from returning while nothing is posted, so idle threads wait
 * for work until the destructor stops the context.
 */
#include "game/net/connection/NetworkService.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <exception>
#include <thread>
#include <vector>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace net {

struct NetworkService::Impl {
    boost::asio::io_context context;
    // Must stay below context: members are initialised in declaration order, and the guard takes
    // its executor from it.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{context.get_executor()};
    std::vector<std::thread> threads;
};

NetworkService::NetworkService(int threadCount) : impl_(std::make_unique<Impl>()) {
    if (threadCount < 1) threadCount = 1;
    for (int i = 0; i < threadCount; ++i) {
        impl_->threads.emplace_back([context = &impl_->context] {
            // An exception leaves run() without stopping the context, so the loop enters run()
            // again for the remaining handlers. A normal return means the context was stopped, and
            // the thread ends.
            for (;;) {
                try {
                    context->run();
                    return;
                } catch (const std::exception& error) {
                    // A handler must not take the network thread down with it.
                    engine::Log::Error(engine::Format("NetworkService: handler failed: {0}", error.what()));
                }
            }
        });
    }
}

NetworkService::~NetworkService() {
    impl_->work.reset();
    // Makes run() return without waiting for queued handlers, which resetting the guard alone
    // would still run.
    impl_->context.stop();
    for (std::thread& thread : impl_->threads) {
        if (thread.get_id() == std::this_thread::get_id()) {
            thread.detach();
        } else {
            thread.join();
        }
    }
}

boost::asio::io_context& NetworkService::Context() {
    return impl_->context;
}

int NetworkService::ThreadCount() const {
    return static_cast<int>(impl_->threads.size());
}

std::shared_ptr<NetworkService> NetworkService::Shared() {
    static const std::shared_ptr<NetworkService> shared = std::make_shared<NetworkService>(1);
    return shared;
}

}  // namespace net
