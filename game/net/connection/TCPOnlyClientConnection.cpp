/*
 * Runs a client connection over a single StreamChannel, which the constructor creates only when
 * the address parses. Connect opens the channel, reads the greeting and then starts receiving;
 * sends of both modes and Disconnect go straight to the channel. Without a channel the state reads
 * Disconnected, sends return false and Connect fails. Dispose is final: Connect refuses from then
 * on.
 */
#include "game/net/connection/TCPOnlyClientConnection.h"

#include "engine/base/Log.h"
#include "game/net/connection/AsioSupport.h"
#include "game/net/connection/EndPointNames.h"
#include "game/net/connection/StreamChannel.h"

namespace net {

TCPOnlyClientConnection::TCPOnlyClientConnection(const std::string& ipAddress, std::uint16_t tcpPort,
                                                 bool noDelay, ConnectionOptions options,
                                                 std::shared_ptr<NetworkService> network)
    : remoteTcpEndPoint_{ipAddress, tcpPort}, network_(std::move(network)) {
    // The body goes through network_ because the parameter was moved from in the initializer list
    // and is empty by now.
    if (const auto address = ParseIpAddress(ipAddress)) {
        stream_ = std::make_shared<StreamChannel>(
            network_->Context(), boost::asio::ip::tcp::endpoint(*address, tcpPort), noDelay,
            options.greetingTimeout, Listener(), "TCPOnlyClientConnection");
    }
}

TCPOnlyClientConnection::~TCPOnlyClientConnection() {
    Dispose();
}

bool TCPOnlyClientConnection::NoDelay() const {
    return stream_ != nullptr && stream_->NoDelay();
}

void TCPOnlyClientConnection::SetNoDelay(bool noDelay) {
    if (stream_ != nullptr) stream_->SetNoDelay(noDelay);
}

ConnectionState TCPOnlyClientConnection::ConnectionState() const {
    return stream_ != nullptr ? stream_->State() : net::ConnectionState::Disconnected;
}

std::vector<IpEndPoint> TCPOnlyClientConnection::RemoteEndPoints() const {
    return {remoteTcpEndPoint_};
}

std::optional<IpEndPoint> TCPOnlyClientConnection::GetRemoteEndPoint(std::string_view name) const {
    if (EqualsIgnoringCase(name, "tcp")) return remoteTcpEndPoint_;
    engine::Log::Error(kUnknownEndPointNameError);
    return std::nullopt;
}

std::optional<ConnectionError> TCPOnlyClientConnection::Connect() {
    if (stream_ == nullptr || disposedValue_.load())
        return ConnectionErrorFrom(SocketError::AddressNotAvailable);
    const StreamChannel::ConnectResult result = stream_->ConnectAndReadGreeting();
    // A bad greeting is tested first so that it is reported as ConnectionAborted, whatever
    // result.error holds.
    if (result.badGreeting) return ConnectionErrorFrom(SocketError::ConnectionAborted);
    if (!result.Succeeded()) return ConnectionErrorFrom(result.error);
    // Receiving starts only once the greeting is off the stream; started earlier, it could take
    // greeting bytes for a message.
    if (!stream_->StartReceiving()) return ConnectionErrorFrom(SocketError::OperationAborted);
    return std::nullopt;
}

bool TCPOnlyClientConnection::SendMessageReliable(std::span<const std::uint8_t> messageBytes) {
    return stream_ != nullptr && stream_->Send(messageBytes);
}

bool TCPOnlyClientConnection::SendMessageUnreliable(std::span<const std::uint8_t> messageBytes) {
    return SendMessageReliable(messageBytes);
}

bool TCPOnlyClientConnection::Disconnect() {
    return stream_ != nullptr && stream_->Disconnect();
}

void TCPOnlyClientConnection::Dispose() {
    // The exchange lets only the first call through, so the destructor's call does nothing after
    // an explicit Dispose.
    if (disposedValue_.exchange(true)) return;
    Listener()->Clear();
    Disconnect();
}

}  // namespace net
