#pragma once
// A client on a TCP stream, optionally with the UDP datagram channel beside it. Set-up: the server
// sends the 9-byte greeting (0x00 and a random 64-bit token, big-endian); on the stream-plus-datagram
// transport the client then echoes it as a datagram before the set-up counts as complete.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/net/wire/Framing.h"
#include "server/net/Connection.h"

namespace server {

class DatagramChannel;

class StreamConnection final : public Connection {
public:
    static constexpr std::size_t kGreetingSize = 9;

    // `channel` is null for the stream-only transport.
    StreamConnection(ConnectionHub& hub, asio::ip::tcp::socket socket,
                     std::shared_ptr<DatagramChannel> channel);

    // Any thread; called by the datagram channel.
    void OnDatagramHandshake(const asio::ip::udp::endpoint& endpoint);
    void OnDatagram(std::vector<std::uint8_t> bytes);

protected:
    void BeginSetUp() override;
    void Write(std::vector<std::uint8_t> bytes) override;
    void WriteDatagram(std::vector<std::uint8_t> bytes) override;
    void CloseTransport() override;
    bool Framed() const override { return true; }

private:
    void WaitForData();
    void ReadAvailable();
    void StartWrite();

    asio::ip::tcp::socket socket_;
    std::shared_ptr<DatagramChannel> channel_;
    std::uint64_t token_ = 0;
    asio::ip::udp::endpoint datagramEndpoint_;
    wire::StreamFrameDecoder decoder_;
    // Bytes being written, and bytes queued behind them (written together in the next write).
    std::vector<std::uint8_t> writing_;
    std::vector<std::uint8_t> queued_;
};

}  // namespace server
