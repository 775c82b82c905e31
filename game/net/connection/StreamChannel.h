#pragma once
// The TCP stream of the stream connections: connect and greeting, the receive loop that cuts the
// stream into messages, and the send queue. All socket work runs on one strand, so one connection's
// messages reach the listener in stream order however many network threads run. Private to the
// transports' implementation files.
#include <array>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/net/wire/Framing.h"
#include "game/net/connection/ConnectionListener.h"
#include "game/net/connection/ConnectionState.h"
#include "game/net/connection/SocketError.h"

namespace net {

class StreamChannel : public std::enable_shared_from_this<StreamChannel> {
public:
    static constexpr std::size_t kGreetingSize = 9;
    using Greeting = std::array<std::uint8_t, kGreetingSize>;

    struct ConnectResult {
        SocketError error = SocketError::Success;
        // Not exactly 9 bytes starting with 0 within the timeout; the socket is shut down both ways.
        bool badGreeting = false;
        Greeting greeting{};
        bool Succeeded() const { return error == SocketError::Success && !badGreeting; }
    };

    StreamChannel(boost::asio::io_context& context, boost::asio::ip::tcp::endpoint remote, bool noDelay,
                  std::chrono::milliseconds greetingTimeout, std::shared_ptr<ListenerSlot> listener,
                  std::string logName);

    ConnectionState State() const { return state_.load(); }
    bool NoDelay() const { return noDelay_.load(); }
    void SetNoDelay(bool noDelay);

    // Blocking. State 1 while it runs, back to 0 when it fails; the caller finishes the set-up with
    // StartReceiving.
    ConnectResult ConnectAndReadGreeting();
    // Valid once ConnectAndReadGreeting succeeded.
    boost::asio::ip::tcp::endpoint LocalEndPoint() const { return localEndPoint_; }
    // State 2 and the first receive; false when a Disconnect came first.
    bool StartReceiving();
    // Runs on a network thread when the connection is lost, before the listener hears of it.
    void SetLostHandler(std::function<void()> handler) { lostHandler_ = std::move(handler); }

    bool Send(std::span<const std::uint8_t> messageBytes);
    // State 0 and the socket shut down and closed, without a notification; false when already 0.
    bool Disconnect();

private:
    struct OutgoingFrame {
        std::array<std::uint8_t, wire::kStreamLengthPrefixSize> prefix{};
        std::vector<std::uint8_t> body;
    };

    void BeginConnect(const std::shared_ptr<std::promise<ConnectResult>>& promise);
    void ReadGreeting(const std::shared_ptr<std::promise<ConnectResult>>& promise);
    void ReadNext();
    void OnRead(const boost::system::error_code& error, std::size_t count);
    void Enqueue(OutgoingFrame frame);
    void WriteNext();
    void OnWritten(const boost::system::error_code& error);
    void Lose(SocketError error);
    void CloseSocket();

    boost::asio::strand<boost::asio::io_context::executor_type> strand_;
    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer greetingTimer_;
    const boost::asio::ip::tcp::endpoint remote_;
    const std::chrono::milliseconds greetingTimeout_;
    const std::shared_ptr<ListenerSlot> listener_;
    const std::string logName_;
    std::function<void()> lostHandler_;

    std::atomic<ConnectionState> state_{ConnectionState::Disconnected};
    std::atomic<bool> noDelay_;
    boost::asio::ip::tcp::endpoint localEndPoint_;

    // Strand only.
    bool closed_ = false;
    bool streamReady_ = false;  // connected and greeted: queued sends may go out
    bool greetingPending_ = false;
    bool greetingTimedOut_ = false;
    Greeting greeting_{};
    std::array<std::uint8_t, 8192> receiveBuffer_{};
    wire::StreamFrameDecoder decoder_;
    std::deque<OutgoingFrame> writeQueue_;
    bool writing_ = false;
};

}  // namespace net
