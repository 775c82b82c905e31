/*
 * Joins a TCP stream and a UDP channel to the same address and port into one connection: reliable
 * messages take the stream, unreliable ones the datagram channel. The stream leads: its state is
 * the connection's state, its greeting is needed to set up the datagram channel, and its loss
 * closes that channel. The constructor makes both channels or, when the address text cannot be
 * parsed, neither, so a null stream_ stands for both being absent.
 */
#include "game/net/connection/BichannelClientConnection.h"

#include "engine/base/Log.h"
#include "game/net/connection/AsioSupport.h"
#include "game/net/connection/DatagramChannel.h"
#include "game/net/connection/EndPointNames.h"
#include "game/net/connection/StreamChannel.h"

namespace net {

namespace asio = boost::asio;

BichannelClientConnection::BichannelClientConnection(const std::string& ipAddress, std::uint16_t port,
                                                     bool noDelay, ConnectionOptions options,
                                                     std::shared_ptr<NetworkService> network)
    : remoteEndPoint_{ipAddress, port}, options_(options), network_(std::move(network)) {
    const auto address = ParseIpAddress(ipAddress);
    if (!address) return;
    // The network parameter was moved from in the initializer list, so the member must be used
    // here.
    stream_ =
        std::make_shared<StreamChannel>(network_->Context(), asio::ip::tcp::endpoint(*address, port), noDelay,
                                        options.greetingTimeout, Listener(), "BichannelClientConnection");
    datagrams_ =
        std::make_shared<DatagramChannel>(network_->Context(), asio::ip::udp::endpoint(*address, port),
                                          Listener(), "BichannelClientConnection");
    // A lost stream ends the datagram channel too.
    stream_->SetLostHandler([datagrams = std::weak_ptr<DatagramChannel>(datagrams_)] {
        // A weak pointer, so the handler stored in the stream does not keep the datagram channel
        // alive.
        if (auto channel = datagrams.lock()) channel->Close();
    });
}

BichannelClientConnection::~BichannelClientConnection() {
    Dispose();
}

bool BichannelClientConnection::NoDelay() const {
    return stream_ != nullptr && stream_->NoDelay();
}

void BichannelClientConnection::SetNoDelay(bool noDelay) {
    if (stream_ != nullptr) stream_->SetNoDelay(noDelay);
}

ConnectionState BichannelClientConnection::ConnectionState() const {
    return stream_ != nullptr ? stream_->State() : net::ConnectionState::Disconnected;
}

std::vector<IpEndPoint> BichannelClientConnection::RemoteEndPoints() const {
    return {remoteEndPoint_, remoteEndPoint_};
}

std::optional<IpEndPoint> BichannelClientConnection::GetRemoteEndPoint(std::string_view name) const {
    if (EqualsIgnoringCase(name, "tcp") || EqualsIgnoringCase(name, "udp")) return remoteEndPoint_;
    engine::Log::Error(kUnknownEndPointNameError);
    return std::nullopt;
}

std::optional<ConnectionError> BichannelClientConnection::Connect() {
    if (stream_ == nullptr || disposedValue_.load())
        return ConnectionErrorFrom(SocketError::AddressNotAvailable);
    const StreamChannel::ConnectResult result = stream_->ConnectAndReadGreeting();
    if (result.badGreeting)
        return ConnectionError{SocketError::ConnectionAborted, std::string(kAuthTokenTimeoutError)};
    if (!result.Succeeded()) return ConnectionErrorFrom(result.error);

    // Comes after the stream's connect because it needs that socket's local address and the
    // greeting just read. A failure closes the stream as well, so the connection is not left with
    // one channel.
    if (!datagrams_->Acknowledge(stream_->LocalEndPoint().address(), result.greeting,
                                 options_.datagramAcknowledgementTimeout)) {
        stream_->Disconnect();
        datagrams_->Close();
        return ConnectionError{SocketError::TimedOut, std::string(kUdpAcknowledgementTimeoutError)};
    }
    // Receiving starts only once both channels are set up; if the stream cannot start, the
    // datagram channel is closed without ever receiving.
    if (!stream_->StartReceiving()) {
        datagrams_->Close();
        return ConnectionErrorFrom(SocketError::OperationAborted);
    }
    datagrams_->StartReceiving();
    return std::nullopt;
}

bool BichannelClientConnection::SendMessageReliable(std::span<const std::uint8_t> messageBytes) {
    return stream_ != nullptr && stream_->Send(messageBytes);
}

bool BichannelClientConnection::SendMessageUnreliable(std::span<const std::uint8_t> messageBytes) {
    // This also covers an address that could not be parsed: the state is then Disconnected, and
    // the null datagrams_ is not touched.
    if (ConnectionState() == net::ConnectionState::Disconnected) return false;
    return datagrams_->Send(messageBytes);
}

bool BichannelClientConnection::Disconnect() {
    if (stream_ == nullptr) return false;
    datagrams_->Close();
    return stream_->Disconnect();
}

void BichannelClientConnection::Dispose() {
    // The exchange lets only the first call through, so an explicit Dispose followed by the
    // destructor closes the channels once.
    if (disposedValue_.exchange(true)) return;
    Listener()->Clear();
    Disconnect();
}

}  // namespace net
