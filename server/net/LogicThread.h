#pragma once
// The one thread that owns all game state. Network threads post connection events here; the logic
// answers through this class's ClientSender side, which hands bytes back to the connections.
#include <memory>
#include <thread>
#include <unordered_map>

#include "core/net/wire/Message.h"
#include "server/net/Asio.h"
#include "server/net/ServerHostOptions.h"
#include "server/net/ServerLogic.h"

namespace server {

class ClientIdAllocator;
class Connection;

class LogicThread final : public ClientSender {
public:
    LogicThread(const ServerHostOptions& options, ClientIdAllocator& ids);
    ~LogicThread() override;
    LogicThread(const LogicThread&) = delete;
    LogicThread& operator=(const LogicThread&) = delete;

    void Start(ServerLogic& logic);
    // Runs every event posted so far, then joins the thread.
    void Stop();

    // Any thread. Events of one connection are run in the order they were posted.
    void PostConnected(std::shared_ptr<Connection> connection);
    void PostMessage(std::shared_ptr<Connection> connection, wire::Message message);
    void PostDisconnected(std::shared_ptr<Connection> connection);

    // ClientSender: meant for the logic thread; calls from other threads are moved onto it.
    void Send(ClientId client, const wire::Message& message) override;
    void Disconnect(ClientId client, std::string_view reason) override;
    bool HasLogicThread() const override { return true; }
    void Post(std::function<void()> task) override;

private:
    void ScheduleTick();
    bool OnLogicThread() { return context_.get_executor().running_in_this_thread(); }

    const ServerHostOptions& options_;
    ClientIdAllocator& ids_;
    SystemServerClock systemClock_;
    ServerLogic* logic_ = nullptr;
    asio::io_context context_{1};
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    asio::steady_timer tickTimer_;
    std::thread thread_;
    bool stopping_ = false;  // logic thread only
    // Connections the logic knows: from OnConnected to OnDisconnected. Logic thread only.
    std::unordered_map<ClientId, std::shared_ptr<Connection>> connections_;
};

}  // namespace server
