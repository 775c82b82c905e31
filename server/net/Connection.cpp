/*
 * Carries a client connection from set-up to close, leaving the reading and writing of bytes to
 * the transport. Start takes an ID and arms the set-up deadline on the strand; CompleteSetUp sends
 * the client its ID and announces it to the logic; from then on HandleBody passes requests there.
 * Replies go through QueueOutbound, which counts the waiting bytes before hopping onto the strand.
 * Timeouts, floods and errors here all end in CloseOnStrand, which undoes just what was reached:
 * an announced client is reported as gone, an unannounced one only gives its ID back.
 */
#include "server/net/Connection.h"

#include "core/net/wire/ConnectionSetup.h"
#include "core/net/wire/Framing.h"
#include "server/net/ClientIdAllocator.h"
#include "server/net/ConnectionHub.h"
#include "server/net/LogicThread.h"

namespace server {

// Both timers are built on the strand, so their handlers run there and can touch the connection's
// state without a lock.
Connection::Connection(ConnectionHub& hub, TransportKind kind, asio::any_io_executor strand,
                       std::string remoteAddress)
    : hub_(hub),
      strand_(std::move(strand)),
      kind_(kind),
      remoteAddress_(std::move(remoteAddress)),
      rateLimiter_(hub.Options().requestsPerSecond, hub.Options().requestBurst),
      setUpDeadline_(strand_),
      idleTimer_(strand_) {}

void Connection::Start() {
    // Tracked before Stopping is read: in the opposite order, a stop falling between the two steps
    // could be missed by both.
    hub_.Track(shared_from_this());
    asio::post(strand_, [self = shared_from_this()] {
        // Accepted while the host stops: CloseAll may have run before this connection was tracked.
        if (self->hub_.Stopping()) {
            self->CloseOnStrand("the server is stopping", LogLevel::Debug);
            return;
        }
        const auto id = self->hub_.Ids().Allocate();
        if (!id) {
            self->CloseOnStrand("no client ID is free", LogLevel::Warning);
            return;
        }
        self->id_ = *id;
        // From here CloseOnStrand knows there is an ID to give back if set-up fails.
        self->hasId_ = true;
        Log::Debug(self->Describe() + " opened");
        self->setUpDeadline_.expires_after(self->hub_.Options().setupDeadline);
        self->setUpDeadline_.async_wait(
            [weak = std::weak_ptr<Connection>(self)](const boost::system::error_code& error) {
                if (error) return;
                if (auto connection = weak.lock()) {
                    connection->CloseOnStrand("set-up not completed in time", LogLevel::Warning);
                }
            });
        self->BeginSetUp();
    });
}

std::string Connection::Describe() const {
    return std::string(TransportKindName(kind_)) + " client " + std::to_string(id_) + " (" + remoteAddress_ +
           ")";
}

void Connection::CompleteSetUp() {
    if (IsClosed()) return;
    setUpDeadline_.cancel();
    const wire::Message identification = wire::MakeClientIdCommand(id_);
    // Queued before the logic hears of the client: posts to the strand run in order, so the ID
    // goes out ahead of whatever the logic sends in answer to PostConnected.
    QueueOutbound(Encode(identification, false), false);
    announced_ = true;
    lastInbound_ = std::chrono::steady_clock::now();
    idleTimer_.expires_at(lastInbound_ + hub_.Options().idleTimeout);
    WatchIdleness();
    hub_.Logic().PostConnected(shared_from_this());
}

void Connection::WatchIdleness() {
    idleTimer_.async_wait([weak = std::weak_ptr<Connection>(shared_from_this())](
                              const boost::system::error_code& error) {
        if (error) return;
        const auto self = weak.lock();
        if (!self || self->IsClosed()) return;
        const auto timeout = self->hub_.Options().idleTimeout;
        const auto quietSince = self->lastInbound_;
        if (std::chrono::steady_clock::now() - quietSince >= timeout) {
            self->CloseOnStrand(
                "nothing received for " +
                    std::to_string(std::chrono::duration_cast<std::chrono::seconds>(timeout).count()) + " s",
                LogLevel::Info);
            return;
        }
        // Re-armed only when it fires, not per message: a busy connection costs one timer wake-up
        // per timeout.
        self->idleTimer_.expires_at(quietSince + timeout);
        self->WatchIdleness();
    });
}

// False means the connection is closed or closing and reading should end; true means carry on,
// even when the message was dropped or ignored.
bool Connection::HandleBody(std::span<const std::uint8_t> body, bool fromDatagram) {
    if (IsClosed()) return false;
    // Set before the body is looked at, so pings and dropped datagrams count as activity too.
    lastInbound_ = std::chrono::steady_clock::now();
    // Taken before parsing, so every body uses up the allowance, including pings and those that
    // turn out malformed.
    if (!rateLimiter_.TryTake()) {
        CloseOnStrand("request flood: more than " +
                          std::to_string(static_cast<int>(hub_.Options().requestBurst)) +
                          " requests at once or " +
                          std::to_string(static_cast<int>(hub_.Options().requestsPerSecond)) + " per second",
                      LogLevel::Warning);
        return false;
    }
    std::optional<wire::Message> message = wire::Message::Parse(body);
    if (!message) {
        const std::string what = "unparseable message of " + std::to_string(body.size()) + " bytes";
        // A datagram's sender address can be forged, so a bad one is dropped rather than allowed to
        // end somebody's connection.
        if (fromDatagram) {
            Log::Warning(Describe() + ": " + what + " in a datagram dropped");
            return true;
        }
        CloseOnStrand(what, LogLevel::Warning);
        return false;
    }
    // Answered here by the way it came, datagram or stream, without involving the logic, and so
    // even before the set-up ends.
    if (message->IsPing()) {
        wire::Message acknowledgement = wire::Message::CreateEmpty(0);
        acknowledgement.MakePingAcknowledgement(message->PingCode());
        QueueOutbound(Encode(acknowledgement, fromDatagram), fromDatagram);
        return true;
    }
    if (message->IsCommand() || message->IsPingAcknowledgement()) {
        Log::Debug(Describe() + ": control message ignored");
        return true;
    }
    // The logic must hear of a client before its messages; PostConnected follows announced_ within
    // the same call, so nothing gets ahead of it.
    if (!announced_) {
        Log::Debug(Describe() + ": message before the end of the set-up ignored");
        return true;
    }
    hub_.Logic().PostMessage(shared_from_this(), std::move(*message));
    return true;
}

std::vector<std::uint8_t> Connection::Encode(const wire::Message& message, bool asDatagram) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(message.SerializedSize() + wire::kStreamLengthPrefixSize);
    // A stream needs the length prefix to tell where a message ends; a datagram carries its own
    // boundary.
    if (Framed() && !asDatagram) {
        wire::AppendStreamFrame(message, bytes);
    } else {
        message.SerializeTo(bytes);
    }
    return bytes;
}

void Connection::Send(const wire::Message& message) {
    if (IsClosed()) return;
    QueueOutbound(Encode(message, false), false);
}

void Connection::QueueOutbound(std::vector<std::uint8_t> bytes, bool asDatagram) {
    const std::size_t size = bytes.size();
    const std::size_t cap = hub_.Options().maxPendingOutboundBytes;
    // Counted at the call rather than at the write, so bytes still waiting for the strand are
    // included. fetch_add returns the earlier total, hence the second addition: with a cap of 1000
    // and 900 waiting, 200 more make 1100 and close the connection. Datagrams are not counted.
    if (!asDatagram && pendingOutbound_.fetch_add(size) + size > cap) {
        Close("more than " + std::to_string(cap) + " bytes waiting to be sent: the client is not reading",
              LogLevel::Warning);
        return;
    }
    asio::post(strand_, [self = shared_from_this(), bytes = std::move(bytes), asDatagram]() mutable {
        // Looked at again because the connection may have closed between the post and this run.
        if (self->IsClosed()) return;
        if (asDatagram) {
            self->WriteDatagram(std::move(bytes));
        } else {
            self->Write(std::move(bytes));
        }
    });
}

void Connection::Close(std::string reason, LogLevel level) {
    // Runs at once when the caller is already on the strand, otherwise later; a caller elsewhere
    // cannot count on the connection being closed on return.
    asio::dispatch(strand_, [self = shared_from_this(), reason = std::move(reason), level] {
        self->CloseOnStrand(reason, level);
    });
}

void Connection::CloseOnStrand(const std::string& reason, LogLevel level) {
    // The exchange lets one call through, so the first reason is the one logged and the ID is not
    // released twice.
    if (closed_.exchange(true)) return;
    Log::Write(level, Describe() + " closed: " + reason);
    setUpDeadline_.cancel();
    idleTimer_.cancel();
    CloseTransport();
    // The logic still uses an announced ID, so it is not released here, where a new client could
    // be given it too early. A connection closed before it got an ID takes neither branch.
    if (announced_) {
        hub_.Logic().PostDisconnected(shared_from_this());
    } else if (hasId_) {
        hub_.Ids().Release(id_);
    }
    hub_.Forget(this);
}

}  // namespace server
