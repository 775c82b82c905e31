#pragma once
// The UDP half of the stream-plus-datagram connection: the acknowledgement exchange at connect, one
// message per datagram afterwards. All socket work runs on one strand. Private to the transports'
// implementation files.
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/net/connection/ConnectionListener.h"

namespace net {

class DatagramChannel : public std::enable_shared_from_this<DatagramChannel> {
public:
    DatagramChannel(boost::asio::io_context& context, boost::asio::ip::udp::endpoint remote,
                    std::shared_ptr<ListenerSlot> listener, std::string logName);

    // The greeting is sent again this often until it is answered: a datagram can be lost.
    static constexpr std::chrono::milliseconds kGreetingResendInterval{500};

    // Blocking: binds to localAddress (any free port), connects to the server, sends `greeting` as one
    // datagram (again every resend interval) and waits up to `timeout` for a 1-byte datagram holding 0.
    bool Acknowledge(const boost::asio::ip::address& localAddress, std::span<const std::uint8_t> greeting,
                     std::chrono::milliseconds timeout);
    void StartReceiving();
    bool Send(std::span<const std::uint8_t> messageBytes);
    void Close();

private:
    void BeginAcknowledge(const boost::asio::ip::address& localAddress, std::vector<std::uint8_t> greeting,
                          std::chrono::milliseconds timeout,
                          const std::shared_ptr<std::promise<bool>>& promise);
    void SendGreeting(const std::shared_ptr<std::vector<std::uint8_t>>& greeting);
    void ReceiveNext();
    void CloseSocket();

    boost::asio::strand<boost::asio::io_context::executor_type> strand_;
    boost::asio::ip::udp::socket socket_;
    boost::asio::steady_timer timer_;
    boost::asio::steady_timer resendTimer_;
    const boost::asio::ip::udp::endpoint remote_;
    const std::shared_ptr<ListenerSlot> listener_;
    const std::string logName_;
    std::atomic<bool> open_{false};

    // Strand only.
    bool closed_ = false;
    bool acknowledgementPending_ = false;
    std::vector<std::uint8_t> receiveBuffer_;
};

}  // namespace net
