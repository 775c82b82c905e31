/*
 * Runs the game logic's callbacks on one thread by posting them to an io_context that thread_
 * runs, so the connection map and the stopping flag need no lock. A connection enters the map
 * through PostConnected and leaves it through PostDisconnected; messages, sends and disconnects in
 * between look it up there. Start sets the logic before the thread begins, and Stop lets the queue
 * drain before it joins.
 */
#include "server/net/LogicThread.h"

#include <exception>
#include <string>

#include "server/net/ClientIdAllocator.h"
#include "server/net/Connection.h"
#include "server/net/Log.h"

namespace server {
namespace {

// A fault in the logic must not take the whole server down with it.
template <typename Call>
void Guarded(const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string("game logic failed in ") + what + ": " + error.what());
    } catch (...) {
        Log::Error(std::string("game logic failed in ") + what);
    }
}

}  // namespace

LogicThread::LogicThread(const ServerHostOptions& options, ClientIdAllocator& ids)
    : options_(options), ids_(ids), work_(context_.get_executor()), tickTimer_(context_) {}

LogicThread::~LogicThread() {
    Stop();
}

void LogicThread::Start(ServerLogic& logic) {
    logic_ = &logic;
    // Armed before the thread exists, so two threads never touch the timer at once.
    ScheduleTick();
    thread_ = std::thread([this] { context_.run(); });
}

void LogicThread::Stop() {
    // Covers a thread that was never started and a repeated call, such as the destructor's after
    // an explicit Stop.
    if (!thread_.joinable()) return;
    asio::post(context_, [this] {
        // A tick that is already due cannot be cancelled any more: the flag keeps it from re-arming.
        stopping_ = true;
        tickTimer_.cancel();
        Guarded("OnStopping", [&] { logic_->OnStopping(); });
        // Without the work guard, run() returns once nothing is left to do, so events already
        // queued still run before the join.
        work_.reset();
    });
    thread_.join();
    // The logic thread has ended, so this thread may touch the map; clearing it drops the
    // references to connections that were never reported gone.
    connections_.clear();
}

void LogicThread::ScheduleTick() {
    // Counted from the end of the previous tick, not its start: with a 50 ms interval and a tick
    // that takes 10 ms, ticks begin about 60 ms apart.
    tickTimer_.expires_after(options_.tickInterval);
    tickTimer_.async_wait([this](const boost::system::error_code& error) {
        if (error || stopping_) return;
        const ServerClock& clock = options_.clock != nullptr ? *options_.clock : systemClock_;
        Guarded("OnTick", [&] { logic_->OnTick(clock.Now()); });
        ScheduleTick();
    });
}

void LogicThread::PostConnected(std::shared_ptr<Connection> connection) {
    asio::post(context_, [this, connection = std::move(connection)] {
        // Listed before the callback, so the logic can already send to the client from within
        // OnConnected.
        connections_[connection->Id()] = connection;
        Guarded("OnConnected", [&] { logic_->OnConnected(connection->Info()); });
    });
}

void LogicThread::PostMessage(std::shared_ptr<Connection> connection, wire::Message message) {
    asio::post(context_, [this, connection = std::move(connection), message = std::move(message)] {
        // A datagram may still arrive after its connection was reported gone.
        const auto found = connections_.find(connection->Id());
        // The pointer is compared too, because a released ID may by now belong to another
        // connection.
        if (found == connections_.end() || found->second != connection) return;
        Guarded("OnMessage", [&] { logic_->OnMessage(connection->Id(), message); });
    });
}

void LogicThread::PostDisconnected(std::shared_ptr<Connection> connection) {
    asio::post(context_, [this, connection = std::move(connection)] {
        const auto found = connections_.find(connection->Id());
        // A repeated report ends here, so an ID is not released twice, nor taken from a later
        // owner.
        if (found == connections_.end() || found->second != connection) return;
        // Removed before the callback, so a Send to this client from within OnDisconnected is
        // dropped.
        connections_.erase(found);
        Guarded("OnDisconnected", [&] { logic_->OnDisconnected(connection->Id()); });
        // Only now may another connection take this ID: the logic has let go of it.
        ids_.Release(connection->Id());
    });
}

void LogicThread::Send(ClientId client, const wire::Message& message) {
    if (!OnLogicThread()) {
        // The capture copies the message, since the caller's reference may be gone when the task
        // runs.
        asio::post(context_, [this, client, message] { Send(client, message); });
        return;
    }
    const auto found = connections_.find(client);
    if (found == connections_.end()) {
        Log::Debug("send to client " + std::to_string(client) + " dropped: not connected");
        return;
    }
    found->second->Send(message);
}

void LogicThread::Post(std::function<void()> task) {
    asio::post(context_, [this, task = std::move(task)] {
        // Tasks reached after Stop has set the flag are discarded, whereas queued connection
        // events still go to the logic.
        if (!stopping_) Guarded("a posted task", task);
    });
}

void LogicThread::Disconnect(ClientId client, std::string_view reason) {
    if (!OnLogicThread()) {
        // The view's text is copied into a string, because the caller's characters need not
        // outlive this call.
        asio::post(context_, [this, client, reason = std::string(reason)] { Disconnect(client, reason); });
        return;
    }
    const auto found = connections_.find(client);
    if (found != connections_.end()) {
        found->second->Close("closed by the server: " + std::string(reason), LogLevel::Info);
    }
}

}  // namespace server
