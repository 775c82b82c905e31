#pragma once
// A ServerLogic for the network tests: records every call, echoes every message back to its sender
// (same tag and payload); tag kBurstRequest is answered with a large burst and tag kDisconnectRequest
// by closing the connection. OnDisconnected can be held back to show when client IDs come free.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/net/wire/MessageWriter.h"
#include "server/net/Log.h"
#include "server/net/ServerLogic.h"

namespace server::test {

class RecordingLogic final : public ServerLogic {
public:
    static constexpr std::uint16_t kBurstRequest = 99;
    static constexpr std::uint16_t kDisconnectRequest = 98;

    void SetSender(ClientSender& sender) { sender_ = &sender; }

    void OnConnected(const ConnectionInfo& connection) override {
        std::lock_guard lock(mutex_);
        connected_.push_back(connection);
        changed_.notify_all();
    }
    void OnMessage(ClientId client, const wire::Message& message) override {
        {
            std::lock_guard lock(mutex_);
            messages_.push_back({client, message});
            changed_.notify_all();
        }
        if (message.Tag() == kBurstRequest) {
            wire::MessageWriter writer;
            for (int i = 0; i < 64 * 1024 - 16; ++i) writer.WriteByte(static_cast<std::uint8_t>(i));
            const wire::Message big = wire::Message::Create(kBurstRequest, writer);
            for (int i = 0; i < 512; ++i) sender_->Send(client, big);
            return;
        }
        if (message.Tag() == kDisconnectRequest) {
            sender_->Disconnect(client, "asked to");
            // Nothing sent after Disconnect reaches the client.
            sender_->Send(client, message);
            return;
        }
        wire::MessageWriter writer;
        for (std::uint8_t byte : message.Payload()) writer.WriteByte(byte);
        sender_->Send(client, wire::Message::Create(message.Tag(), writer));
    }
    void OnDisconnected(ClientId client) override {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !holdDisconnects_; });
        disconnected_.push_back(client);
        changed_.notify_all();
    }

    void OnTick(TimePoint now) override {
        std::lock_guard lock(mutex_);
        ticks_.push_back(now);
        changed_.notify_all();
    }

    void HoldDisconnects(bool hold) {
        std::lock_guard lock(mutex_);
        holdDisconnects_ = hold;
        changed_.notify_all();
    }

    template <typename Condition>
    bool WaitFor(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return condition(*this); });
    }

    struct Received {
        ClientId client;
        wire::Message message;
    };
    // Read these inside WaitFor's condition, or after a WaitFor when no more calls can come.
    std::vector<ConnectionInfo> connected_;
    std::vector<Received> messages_;
    std::vector<ClientId> disconnected_;
    std::vector<TimePoint> ticks_;

    std::size_t MessagesFrom(ClientId client) const {
        std::size_t count = 0;
        for (const Received& received : messages_) count += received.client == client ? 1 : 0;
        return count;
    }
    bool Disconnected(ClientId client) const {
        for (ClientId id : disconnected_) {
            if (id == client) return true;
        }
        return false;
    }

    std::mutex mutex_;

private:
    std::condition_variable changed_;
    ClientSender* sender_ = nullptr;
    bool holdDisconnects_ = false;
};

// Collects the server's log lines for the duration of a test.
class LogCapture {
public:
    LogCapture() {
        previous_ = Log::SetSink([this](LogLevel, std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~LogCapture() { Log::SetSink(std::move(previous_)); }

    bool Contains(std::string_view text) {
        std::lock_guard lock(mutex_);
        for (const std::string& line : lines_) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::string All() {
        std::lock_guard lock(mutex_);
        std::string all;
        for (const std::string& line : lines_) all += line + "\n";
        return all;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace server::test
