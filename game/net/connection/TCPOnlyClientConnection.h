#pragma once
// A connection that carries every message, reliable or not, on one TCP stream, each preceded by its
// length as 4 bytes big-endian.
#include <atomic>
#include <memory>
#include <string>

#include "game/net/connection/ClientConnection.h"
#include "game/net/connection/ConnectionOptions.h"
#include "game/net/connection/NetworkService.h"

namespace net {

class StreamChannel;

class TCPOnlyClientConnection : public ClientConnection {
public:
    // `ipAddress` is a numeric IPv4 or IPv6 address in text form; an invalid one fails Connect.
    TCPOnlyClientConnection(const std::string& ipAddress, std::uint16_t tcpPort, bool noDelay,
                            ConnectionOptions options = {},
                            std::shared_ptr<NetworkService> network = NetworkService::Shared());
    ~TCPOnlyClientConnection() override;

    bool NoDelay() const;
    void SetNoDelay(bool noDelay);
    const IpEndPoint& RemoteTcpEndPoint() const { return remoteTcpEndPoint_; }

    net::ConnectionState ConnectionState() const override;
    std::vector<IpEndPoint> RemoteEndPoints() const override;
    // The TCP end point for "tcp" in any letter case.
    std::optional<IpEndPoint> GetRemoteEndPoint(std::string_view name) const override;
    std::optional<ConnectionError> Connect() override;
    bool SendMessageReliable(std::span<const std::uint8_t> messageBytes) override;
    // The same stream as reliable sends.
    bool SendMessageUnreliable(std::span<const std::uint8_t> messageBytes) override;
    bool Disconnect() override;
    void Dispose() override;

private:
    const IpEndPoint remoteTcpEndPoint_;
    const std::shared_ptr<NetworkService> network_;
    std::shared_ptr<StreamChannel> stream_;  // empty when the address is invalid
    std::atomic<bool> disposedValue_{false};
};

}  // namespace net
