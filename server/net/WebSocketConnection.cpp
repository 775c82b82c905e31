/*
 * Carries one client over a WebSocket: an opening handshake, then a chain of reads beside a queue
 * of writes. Read starts itself again after each message and passes binary ones to HandleBody.
 * Write adds to `writeQueue_`, which StartWrite empties one message at a time. Handlers hold a
 * shared pointer to the connection, so it lives until the last operation has ended, and they check
 * IsClosed before starting another.
 */
#include "server/net/WebSocketConnection.h"

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

#include "server/net/ConnectionHub.h"

namespace server {
namespace websocket = boost::beast::websocket;

namespace {

// Read buffers that grew beyond this many bytes are released after the message is handled.
constexpr std::size_t kIdleReadCapacity = 4096;

std::string RemoteAddressOf(const asio::ip::tcp::socket& socket) {
    boost::system::error_code error;
    const auto endpoint = socket.remote_endpoint(error);
    return error ? std::string("?")
                 : endpoint.address().to_string() + " port " + std::to_string(endpoint.port());
}

}  // namespace

// The base class reads the executor and address first; only then is the socket moved into the
// WebSocket stream.
WebSocketConnection::WebSocketConnection(ConnectionHub& hub, asio::ip::tcp::socket socket)
    : Connection(hub, TransportKind::WebSocket, socket.get_executor(), RemoteAddressOf(socket)),
      socket_(std::move(socket)) {}

void WebSocketConnection::BeginSetUp() {
    boost::system::error_code error;
    socket_.next_layer().set_option(asio::ip::tcp::no_delay(true), error);
    // Messages must stay below the body limit, as on the streams.
    socket_.read_message_max(hub_.Options().maxBodyLength - 1);
    // Outgoing messages are marked binary, and with automatic fragmenting off each goes out as a
    // single frame.
    socket_.binary(true);
    socket_.auto_fragment(false);
    socket_.async_accept([self = std::static_pointer_cast<WebSocketConnection>(shared_from_this())](
                             const boost::system::error_code& acceptError) {
        if (self->IsClosed()) return;
        if (acceptError) {
            self->Close("WebSocket handshake failed: " + acceptError.message(), LogLevel::Info);
            return;
        }
        // Set-up completes before the first Read, so no message reaches HandleBody earlier.
        self->CompleteSetUp();
        self->Read();
    });
}

// Beast allows one read at a time, so the next starts only from the handler of the last. WebSocket
// pings and close frames are dealt with inside the read operation and do not show up as messages.
void WebSocketConnection::Read() {
    socket_.async_read(readBuffer_,
                       [self = std::static_pointer_cast<WebSocketConnection>(shared_from_this())](
                           const boost::system::error_code& error, std::size_t) {
                           if (self->IsClosed()) return;
                           // The stream's maximum is one below the limit: with `maxBodyLength` at
                           // 65535, a message of 65534 bytes passes and one of 65535 ends here.
                           if (error == websocket::error::message_too_big) {
                               self->Close("message at or above the limit of " +
                                               std::to_string(self->hub_.Options().maxBodyLength) + " bytes",
                                           LogLevel::Warning);
                               return;
                           }
                           if (error == websocket::error::closed) {
                               self->Close("closed by the client");
                               return;
                           }
                           if (error) {
                               self->Close("receive failed: " + error.message());
                               return;
                           }
                           if (self->socket_.got_binary()) {
                               const auto data = self->readBuffer_.data();
                               // A flat_buffer keeps its content in one piece, so a single span
                               // covers the message. The span is valid only until the buffer is
                               // consumed below.
                               const std::span<const std::uint8_t> body(
                                   static_cast<const std::uint8_t*>(data.data()), data.size());
                               // Returning here leaves no new read pending, which ends the chain.
                               if (!self->HandleBody(body, false)) return;
                           }
                           // async_read appends, so without this the next message would be stuck
                           // to the end of this one. It also has to come before the shrinking,
                           // which keeps whatever is still unread: after a 60000-byte message the
                           // emptied buffer can give all its memory back.
                           self->readBuffer_.consume(self->readBuffer_.size());
                           // One large message should not leave a large buffer behind on an idle connection.
                           if (self->readBuffer_.capacity() > kIdleReadCapacity)
                               self->readBuffer_.shrink_to_fit();
                           self->Read();
                       });
}

// Entries are never merged as on the stream, because each vector must stay a message of its own.
void WebSocketConnection::Write(std::vector<std::uint8_t> bytes) {
    writeQueue_.push_back(std::move(bytes));
    if (!writing_) StartWrite();
}

// Runs one write at a time, as Beast requires. The front entry stays in the queue until its
// handler runs, since the operation refers to its bytes; push_back on a deque does not move
// existing elements, so Write may add more meanwhile.
void WebSocketConnection::StartWrite() {
    if (writeQueue_.empty() || IsClosed()) {
        writing_ = false;
        return;
    }
    writing_ = true;
    socket_.async_write(asio::buffer(writeQueue_.front()),
                        [self = std::static_pointer_cast<WebSocketConnection>(shared_from_this())](
                            const boost::system::error_code& error, std::size_t) {
                            // Needs the entry's size, so it comes before the pop. The full size is
                            // reported even if the write failed.
                            self->WriteCompleted(self->writeQueue_.front().size());
                            self->writeQueue_.pop_front();
                            // `writing_` stays true here, so a later Write only queues and starts
                            // nothing on the closed socket.
                            if (self->IsClosed()) return;
                            if (error) {
                                self->Close("send failed: " + error.message());
                                return;
                            }
                            self->StartWrite();
                        });
}

// Ends the TCP connection directly without a WebSocket close frame, so there is no closing
// handshake to wait for. Pending operations are cancelled and their handlers see IsClosed.
void WebSocketConnection::CloseTransport() {
    boost::system::error_code ignored;
    auto& tcp = socket_.next_layer();
    tcp.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    tcp.close(ignored);
}

}  // namespace server
