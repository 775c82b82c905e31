#pragma once
// The stream-plus-datagram connection: reliable messages on a TCP stream framed as on the TCP-only
// connection, unreliable ones as UDP datagrams to the same port number, one message per datagram.
#include <atomic>
#include <memory>
#include <string>

#include "game/net/connection/ClientConnection.h"
#include "game/net/connection/ConnectionOptions.h"
#include "game/net/connection/NetworkService.h"

namespace net {

class StreamChannel;
class DatagramChannel;

class BichannelClientConnection : public ClientConnection {
public:
    static constexpr std::string_view kAuthTokenTimeoutError = "Timeout waiting for auth token from server.";
    static constexpr std::string_view kUdpAcknowledgementTimeoutError =
        "Timeout waiting for UDP acknowledgement from server.";

    // `ipAddress` is a numeric IPv4 or IPv6 address in text form; an invalid one fails Connect.
    BichannelClientConnection(const std::string& ipAddress, std::uint16_t port, bool noDelay,
                              ConnectionOptions options = {},
                              std::shared_ptr<NetworkService> network = NetworkService::Shared());
    ~BichannelClientConnection() override;

    bool NoDelay() const;
    void SetNoDelay(bool noDelay);

    net::ConnectionState ConnectionState() const override;
    // The TCP end point, then the UDP end point.
    std::vector<IpEndPoint> RemoteEndPoints() const override;
    // "tcp" or "udp" in any letter case.
    std::optional<IpEndPoint> GetRemoteEndPoint(std::string_view name) const override;
    std::optional<ConnectionError> Connect() override;
    bool SendMessageReliable(std::span<const std::uint8_t> messageBytes) override;
    // One datagram holding the message bytes.
    bool SendMessageUnreliable(std::span<const std::uint8_t> messageBytes) override;
    bool Disconnect() override;
    void Dispose() override;

private:
    const IpEndPoint remoteEndPoint_;
    const ConnectionOptions options_;
    const std::shared_ptr<NetworkService> network_;
    std::shared_ptr<StreamChannel> stream_;  // both empty when the address is invalid
    std::shared_ptr<DatagramChannel> datagrams_;
    std::atomic<bool> disposedValue_{false};
};

}  // namespace net
