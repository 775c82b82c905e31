#pragma once
// One client connection, whatever its transport. The transport classes move bytes; this base does
// what all of them share: the client ID, the set-up deadline, the identification message, pings,
// the inbound rate limit, the outbound byte cap, and reporting to the logic thread.
//
// Everything runs on the connection's strand except Send and Close, which may be called from any
// thread (the logic thread above all) and move onto the strand.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/net/wire/Message.h"
#include "server/net/Asio.h"
#include "server/net/Log.h"
#include "server/net/RequestRateLimiter.h"
#include "server/net/ServerLogic.h"

namespace server {

class ConnectionHub;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(ConnectionHub& hub, TransportKind kind, asio::any_io_executor strand,
               std::string remoteAddress);
    virtual ~Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Takes a client ID (or closes when none is left), arms the set-up deadline and begins the set-up.
    void Start();

    ClientId Id() const { return id_; }
    TransportKind Kind() const { return kind_; }
    ConnectionInfo Info() const { return {id_, kind_, remoteAddress_}; }

    // Any thread. Queues one message in order; past the outbound cap the connection is closed.
    void Send(const wire::Message& message);
    // Any thread. Closes once and tells the logic (if it knew the connection); later calls do nothing.
    void Close(std::string reason, LogLevel level = LogLevel::Debug);

protected:
    // Strand: greeting, handshakes; ends in CompleteSetUp or Close.
    virtual void BeginSetUp() = 0;
    // Strand: appends the bytes of one message, already framed for the transport, to the write queue.
    virtual void Write(std::vector<std::uint8_t> bytes) = 0;
    // Strand: shuts the sockets; pending operations end with errors.
    virtual void CloseTransport() = 0;
    // Strand: sends an answer as a datagram (only the stream-plus-datagram transport has them).
    virtual void WriteDatagram(std::vector<std::uint8_t> bytes) { Write(std::move(bytes)); }
    // Whether messages on the stream carry the 4-byte length prefix.
    virtual bool Framed() const = 0;

    // Strand: sends the identification and reports the connection to the logic.
    void CompleteSetUp();
    // Strand: one message body from the client. False when it closed the connection.
    bool HandleBody(std::span<const std::uint8_t> body, bool fromDatagram);
    // Strand: the transport finished writing this many queued bytes.
    void WriteCompleted(std::size_t bytes) { pendingOutbound_.fetch_sub(bytes); }
    // Strand: bytes a transport queues by itself (not through Send) that WriteCompleted will count off.
    void CountOutbound(std::size_t bytes) { pendingOutbound_.fetch_add(bytes); }
    bool IsClosed() const { return closed_.load(); }
    std::string Describe() const;

    ConnectionHub& hub_;
    asio::any_io_executor strand_;

private:
    void QueueOutbound(std::vector<std::uint8_t> bytes, bool asDatagram);
    std::vector<std::uint8_t> Encode(const wire::Message& message, bool asDatagram) const;
    void CloseOnStrand(const std::string& reason, LogLevel level);
    // Strand: closes a connection that has sent nothing for the idle timeout.
    void WatchIdleness();

    const TransportKind kind_;
    const std::string remoteAddress_;
    ClientId id_ = 0;
    bool hasId_ = false;
    bool announced_ = false;
    std::atomic<bool> closed_{false};
    std::atomic<std::size_t> pendingOutbound_{0};
    RequestRateLimiter rateLimiter_;
    asio::steady_timer setUpDeadline_;
    asio::steady_timer idleTimer_;
    std::chrono::steady_clock::time_point lastInbound_;
};

}  // namespace server
