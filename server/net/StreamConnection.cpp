/*
 * Carries one client over a TCP stream, with an optional datagram channel beside it. BeginSetUp
 * sends the greeting; set-up then completes at once, or with a channel when the client's echo is
 * reported. Inbound bytes go from ReadAvailable through the frame decoder to HandleBody, and
 * outbound bytes gather in `queued_` while one write is in flight. Calls from the channel are
 * posted to `strand_` before they touch the connection. Each pending operation holds a shared
 * pointer, so the object outlives its last handler.
 */
#include "server/net/StreamConnection.h"

#include <array>

#include "server/net/ConnectionHub.h"
#include "server/net/DatagramChannel.h"
#include "server/net/SecureToken.h"

namespace server {
namespace {

// The peer may already be gone, in which case the error overload yields "?" instead of throwing.
std::string RemoteAddressOf(const asio::ip::tcp::socket& socket) {
    boost::system::error_code error;
    const auto endpoint = socket.remote_endpoint(error);
    return error ? std::string("?")
                 : endpoint.address().to_string() + " port " + std::to_string(endpoint.port());
}

// Stream reads land in one buffer per network thread; a connection keeps only its unfinished frame.
constexpr std::size_t kReadChunk = 16 * 1024;

}  // namespace

// The base class is initialised first, so the executor, the address and the transport kind are
// read before `socket` and `channel` are moved from.
StreamConnection::StreamConnection(ConnectionHub& hub, asio::ip::tcp::socket socket,
                                   std::shared_ptr<DatagramChannel> channel)
    : Connection(hub, channel ? TransportKind::Bichannel : TransportKind::Tcp, socket.get_executor(),
                 RemoteAddressOf(socket)),
      socket_(std::move(socket)),
      channel_(std::move(channel)),
      decoder_(hub.Options().maxBodyLength) {}

void StreamConnection::BeginSetUp() {
    boost::system::error_code error;
    socket_.set_option(asio::ip::tcp::no_delay(true), error);
    // ReadAvailable calls read_some directly; on a blocking socket it could hold up a network
    // thread.
    socket_.non_blocking(true, error);
    if (error) {
        Close("socket set-up failed: " + error.message(), LogLevel::Warning);
        return;
    }
    token_ = SecureRandomToken();
    std::vector<std::uint8_t> greeting(kGreetingSize, 0);
    // Writes the token backwards from the last byte: for 0x0102030405060708, i = 0 puts 0x08 in
    // byte 8 and i = 7 puts 0x01 in byte 1. Byte 0 keeps its zero.
    for (std::size_t i = 0; i < 8; ++i)
        greeting[kGreetingSize - 1 - i] = static_cast<std::uint8_t>(token_ >> (8 * i));
    // The client may answer the greeting at once: its token must be known before it goes out.
    if (channel_)
        channel_->ExpectHandshake(token_, std::static_pointer_cast<StreamConnection>(shared_from_this()));
    // The greeting bypasses the usual send path, so it is counted here; the write handler later
    // reports the same bytes to WriteCompleted.
    CountOutbound(greeting.size());
    queued_ = std::move(greeting);
    StartWrite();
    // Without a channel there is no echo to wait for. Whatever is sent from now on queues behind
    // the greeting, so the greeting stays first on the stream.
    if (!channel_) CompleteSetUp();
    WaitForData();
}

void StreamConnection::OnDatagramHandshake(const asio::ip::udp::endpoint& endpoint) {
    asio::post(strand_, [self = std::static_pointer_cast<StreamConnection>(shared_from_this()), endpoint] {
        // If the connection closed before this task ran, CloseTransport passed Forget an endpoint
        // that was still empty. This call hands over the real one.
        if (self->IsClosed()) {
            self->channel_->Forget(self->token_, endpoint);
            return;
        }
        // Set before completing, because WriteDatagram falls back to the stream while the endpoint
        // is empty.
        self->datagramEndpoint_ = endpoint;
        self->CompleteSetUp();
    });
}

// The bytes move into the task because it runs later. The result of HandleBody is not needed:
// there is no read loop here to end.
void StreamConnection::OnDatagram(std::vector<std::uint8_t> bytes) {
    asio::post(strand_, [self = std::static_pointer_cast<StreamConnection>(shared_from_this()),
                         bytes = std::move(bytes)] { self->HandleBody(bytes, true); });
}

// Waits for readiness without handing over a buffer, so an idle connection ties up no read memory.
void StreamConnection::WaitForData() {
    socket_.async_wait(asio::ip::tcp::socket::wait_read,
                       [self = std::static_pointer_cast<StreamConnection>(shared_from_this())](
                           const boost::system::error_code& error) {
                           if (self->IsClosed()) return;
                           if (error) {
                               self->Close("receive failed: " + error.message());
                               return;
                           }
                           self->ReadAvailable();
                       });
}

void StreamConnection::ReadAvailable() {
    // Shared by the connections served on this thread, so nothing may refer to it after this
    // function returns.
    thread_local std::array<std::uint8_t, kReadChunk> chunk;
    boost::system::error_code error;
    // Takes at most one chunk per wake-up, which gives other connections a turn. A backlog of
    // 40000 bytes needs three rounds: 16384, 16384 and 7232.
    const std::size_t got = socket_.read_some(asio::buffer(chunk), error);
    if (error == asio::error::would_block || error == asio::error::try_again) {
        WaitForData();
        return;
    }
    if (error == asio::error::eof) {
        Close("closed by the client");
        return;
    }
    if (error) {
        Close("receive failed: " + error.message());
        return;
    }
    decoder_.Feed(std::span<const std::uint8_t>(chunk.data(), got));
    std::span<const std::uint8_t> body;
    while (decoder_.Next(body)) {
        // Returning without a new WaitForData ends the chain of reads.
        if (!HandleBody(body, false)) return;
    }
    // Tested after the loop, so frames the decoder can still hand out are handled before the
    // connection is closed.
    if (decoder_.HasError()) {
        Close("announced message length at or above the limit of " +
                  std::to_string(hub_.Options().maxBodyLength) + " bytes",
              LogLevel::Warning);
        return;
    }
    WaitForData();
}

// While a write is in flight the bytes only queue up. If A is being written when B and C arrive,
// both go out together in the next write.
void StreamConnection::Write(std::vector<std::uint8_t> bytes) {
    queued_.insert(queued_.end(), bytes.begin(), bytes.end());
    if (writing_.empty()) StartWrite();
}

void StreamConnection::StartWrite() {
    if (queued_.empty() || !writing_.empty() || IsClosed()) return;
    // async_write refers to `writing_` until its handler runs, so new bytes must go to the other
    // buffer. Swapping also lets both vectors reuse their memory.
    writing_.swap(queued_);
    asio::async_write(socket_, asio::buffer(writing_),
                      [self = std::static_pointer_cast<StreamConnection>(shared_from_this())](
                          const boost::system::error_code& error, std::size_t written) {
                          // Reported before the closed check, so the count is updated for aborted
                          // writes too.
                          self->WriteCompleted(written);
                          self->writing_.clear();
                          if (self->IsClosed()) return;
                          if (error) {
                              self->Close("send failed: " + error.message());
                              return;
                          }
                          self->StartWrite();
                      });
}

void StreamConnection::WriteDatagram(std::vector<std::uint8_t> bytes) {
    if (!channel_ || datagramEndpoint_ == asio::ip::udp::endpoint()) {
        // A datagram-less client gets its answer on the stream; framing the raw bytes keeps it whole.
        std::vector<std::uint8_t> framed;
        wire::AppendStreamFrame(bytes, framed);
        // Counts the framed size, since the length prefix goes out as well.
        CountOutbound(framed.size());
        Write(std::move(framed));
        return;
    }
    channel_->SendTo(datagramEndpoint_, std::move(bytes));
}

// Closing the socket cancels the pending wait and write; their handlers then find IsClosed and
// stop. Errors are ignored because the peer may have gone first.
void StreamConnection::CloseTransport() {
    boost::system::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    if (channel_) channel_->Forget(token_, datagramEndpoint_);
}

}  // namespace server
