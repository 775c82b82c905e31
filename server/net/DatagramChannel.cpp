/*
 * Receives datagrams for the streams of one listener through a single socket and routes them by
 * sender address. A stream registers its token with ExpectHandshake; a matching greeting moves the
 * entry from awaitingHandshake_ to known_, and from then on the address alone selects the
 * connection. Socket work is dispatched to the socket's executor, while the mutex guards the two
 * maps, which other threads also change. Both maps hold weak pointers, so the channel does not
 * extend a connection's life.
 */
#include "server/net/DatagramChannel.h"

#include "server/net/Log.h"
#include "server/net/StreamConnection.h"

namespace server {

DatagramChannel::DatagramChannel(asio::ip::udp::socket socket)
    : socket_(std::move(socket)), buffer_(std::make_unique<std::array<std::uint8_t, 65535>>()) {}

void DatagramChannel::Start() {
    asio::dispatch(socket_.get_executor(), [self = shared_from_this()] { self->Receive(); });
}

void DatagramChannel::Close() {
    asio::dispatch(socket_.get_executor(), [self = shared_from_this()] {
        boost::system::error_code ignored;
        self->socket_.close(ignored);
    });
}

void DatagramChannel::ExpectHandshake(std::uint64_t token,
                                      const std::shared_ptr<StreamConnection>& connection) {
    std::lock_guard lock(mutex_);
    awaitingHandshake_[token] = connection;
}

void DatagramChannel::Forget(std::uint64_t token, const asio::ip::udp::endpoint& endpoint) {
    std::lock_guard lock(mutex_);
    awaitingHandshake_.erase(token);
    // A default endpoint stands for no address, so there is no entry in known_ to remove.
    if (endpoint != asio::ip::udp::endpoint()) known_.erase(endpoint);
}

void DatagramChannel::SendTo(const asio::ip::udp::endpoint& endpoint, std::vector<std::uint8_t> bytes) {
    asio::dispatch(
        socket_.get_executor(), [self = shared_from_this(), endpoint, bytes = std::move(bytes)]() mutable {
            // The completion handler shares ownership of the buffer, because the bytes must stay
            // in place until the asynchronous send has ended.
            auto buffer = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
            self->socket_.async_send_to(asio::buffer(*buffer), endpoint,
                                        [buffer](const boost::system::error_code&, std::size_t) {});
        });
}

void DatagramChannel::Receive() {
    socket_.async_receive_from(
        asio::buffer(*buffer_), sender_,
        [self = shared_from_this()](const boost::system::error_code& error, std::size_t size) {
            // Closing the socket ends the loop here; other errors are logged and receiving goes
            // on.
            if (error == asio::error::operation_aborted || !self->socket_.is_open()) return;
            if (error) {
                Log::Debug("datagram receive failed: " + error.message());
            } else {
                self->OnDatagram(size);
            }
            // Armed again only after OnDatagram has returned, since the next receive overwrites
            // buffer_ and sender_.
            self->Receive();
        });
}

void DatagramChannel::OnDatagram(std::size_t size) {
    const std::uint8_t* bytes = buffer_->data();
    std::shared_ptr<StreamConnection> connection;
    {
        std::lock_guard lock(mutex_);
        const auto known = known_.find(sender_);
        if (size == StreamConnection::kGreetingSize && bytes[0] == 0) {
            std::uint64_t token = 0;
            // The token follows the leading zero byte, highest byte first: eight bytes ending in
            // 01 02, the rest zero, give 0x0102, which is 258.
            for (std::size_t i = 1; i < StreamConnection::kGreetingSize; ++i) token = (token << 8) | bytes[i];
            if (known != known_.end() && known->second.token == token) return;
            const auto found = awaitingHandshake_.find(token);
            if (found != awaitingHandshake_.end()) {
                connection = found->second.lock();
                // A token works once: the entry goes even if its connection has already been
                // destroyed.
                awaitingHandshake_.erase(found);
                if (connection) {
                    known_[sender_] = Known{connection, token};
                    SendTo(sender_, {0x00});
                    connection->OnDatagramHandshake(sender_);
                }
                return;
            }
        }
        if (known != known_.end()) connection = known->second.connection.lock();
    }
    if (!connection) {
        Log::Debug("datagram of " + std::to_string(size) + " bytes from an unknown sender ignored");
        return;
    }
    connection->OnDatagram(std::vector<std::uint8_t>(bytes, bytes + size));
}

}  // namespace server
