#pragma once
// A blocking client for server tests, speaking exactly what the game client speaks: it connects
// over tcp, bichannel (including the UDP handshake) or websocket, reads the greeting and the client
// ID, sends messages on the stream or as datagrams, and waits for the server's messages with a
// timeout. Single-threaded: every call runs the client's own I/O until it is done or timed out.
//
//   auto client = TestClient::Connect(TransportKind::Bichannel, port);
//   ASSERT_TRUE(client->IsConnected()) << client->Error();
//   client->Send(wire::Message::CreateEmpty(23));
//   std::optional<wire::Message> reply = client->Receive();
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/net/wire/Message.h"
#include "server/net/ServerLogic.h"

namespace server::testkit {

class TestClient {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};
    static constexpr std::chrono::milliseconds kGreetingResendInterval{500};

    enum class Acknowledgements { Skip, Return };

    struct Options {
        std::string address = "127.0.0.1";
        std::chrono::milliseconds timeout = kDefaultTimeout;
        // False: stop after the greeting (and the UDP handshake) without waiting for the client ID.
        bool waitForIdentification = true;
        // False on bichannel: do not send the UDP handshake at all.
        bool datagramHandshake = true;
        // The client's own address (another loopback address, say); empty lets the system choose.
        std::string localAddress;
    };

    // Never null; check IsConnected() and Error().
    static std::unique_ptr<TestClient> Connect(TransportKind kind, std::uint16_t port, Options options);
    static std::unique_ptr<TestClient> Connect(TransportKind kind, std::uint16_t port) {
        return Connect(kind, port, Options{});
    }
    ~TestClient();

    // Set-up done: greeting read, datagram handshake acknowledged (bichannel), client ID received.
    bool IsConnected() const { return connected_; }
    const std::string& Error() const { return error_; }
    ClientId Id() const { return id_; }
    // The 9 greeting bytes (stream kinds only).
    const std::array<std::uint8_t, 9>& Greeting() const { return greeting_; }

    // Reliable: a length-prefixed frame on the stream, or one WebSocket binary frame.
    bool Send(const wire::Message& message);
    // One UDP datagram (bichannel only).
    bool SendDatagram(const wire::Message& message);
    // Raw bytes: on the stream exactly as given (no prefix added), on a WebSocket as one binary frame.
    bool SendRaw(std::span<const std::uint8_t> bytes);
    bool SendText(const std::string& text);  // WebSocket text frame
    bool SendRawDatagram(std::span<const std::uint8_t> bytes);

    // The next message from the server (stream or datagram), skipping ping acknowledgements unless
    // asked. Empty on timeout or when the connection is gone.
    std::optional<wire::Message> Receive(Acknowledgements acknowledgements = Acknowledgements::Skip);
    std::optional<wire::Message> Receive(Acknowledgements acknowledgements,
                                         std::chrono::milliseconds timeout);
    // True once the server has closed the connection (waits up to the timeout).
    bool WaitForClose();
    bool WaitForClose(std::chrono::milliseconds timeout);
    void Close();

private:
    struct Io;
    TestClient(TransportKind kind, Options options);
    void DoConnect(std::uint16_t port);
    void Fail(std::string error);

    TransportKind kind_;
    Options options_;
    std::unique_ptr<Io> io_;
    bool connected_ = false;
    std::string error_;
    ClientId id_ = 0;
    std::array<std::uint8_t, 9> greeting_{};
};

}  // namespace server::testkit
