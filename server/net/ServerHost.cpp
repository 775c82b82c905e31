/*
 * Owns the life of the server's network side, from binding sockets to joining the last thread.
 * Start calls Bind for each address and port pair, then starts the logic, then the network
 * threads. Handlers that the listeners queued in the Asio context while binding run only in those
 * threads, so they find the logic already up. Stop closes listeners and connections while the
 * threads still run, then stops the context, joins the threads and stops the logic last.
 */
#include "server/net/ServerHost.h"

#include <algorithm>

#include "server/net/Asio.h"
#include "server/net/ClientIdAllocator.h"
#include "server/net/Connection.h"
#include "server/net/ConnectionHub.h"
#include "server/net/DatagramChannel.h"
#include "server/net/Listener.h"
#include "server/net/Log.h"
#include "server/net/LogicThread.h"

namespace server {
namespace {

using asio::ip::tcp;
using asio::ip::udp;

// Applies only when the system picks the port of a Bichannel listener; other binds are tried once.
constexpr int kFreePortAttempts = 8;
constexpr std::chrono::seconds kStopWait{5};

// Text for log lines. A colon in the address marks IPv6, which is put in brackets so that the port
// stays readable: ::1 with port 80 becomes [::1]:80.
std::string Where(const std::string& address, std::uint16_t port, TransportKind kind) {
    const bool v6 = address.find(':') != std::string::npos;
    return std::string(TransportKindName(kind)) + " on " + (v6 ? "[" + address + "]" : address) + ":" +
           std::to_string(port);
}

// On failure `error` tells why, and a socket that could not be bound is closed again.
template <typename Socket, typename Endpoint>
bool OpenAndBind(Socket& socket, const Endpoint& endpoint, boost::system::error_code& error) {
    socket.open(endpoint.protocol(), error);
    if (error) return false;
    if (endpoint.address().is_v6()) socket.set_option(asio::ip::v6_only(true), error);
    // Lets a restarted server bind while old TCP connections linger in TIME_WAIT. Datagram sockets
    // do not get the option: on Linux it would let two of them share a port.
    if constexpr (std::is_same_v<Socket, tcp::acceptor>)
        socket.set_option(tcp::acceptor::reuse_address(true), error);
    socket.bind(endpoint, error);
    if (error) {
        boost::system::error_code ignored;
        socket.close(ignored);
        return false;
    }
    return true;
}

// Asks for the size and reads back what was granted, because the kernel cuts a large request
// without an error. With a cap of 212992 and 4194304 asked, Linux reports 425984, which triggers
// the warning. The socket is used either way.
void SetReceiveBuffer(udp::socket& socket, int bytes) {
    boost::system::error_code error;
    socket.set_option(asio::socket_base::receive_buffer_size(bytes), error);
    asio::socket_base::receive_buffer_size granted;
    if (!error) socket.get_option(granted, error);
    // Linux reports twice what it keeps for the bookkeeping; less than asked means a system cap.
    if (error || granted.value() < bytes) {
        Log::Warning("datagram receive buffer is " + std::to_string(error ? 0 : granted.value()) +
                     " bytes, not the " + std::to_string(bytes) +
                     " asked for: raise net.core.rmem_max so bursts of set-ups are not dropped");
    }
}

}  // namespace

// Member order matters: `ids` must exist before `logic`, and both before `hub`, which are built
// with them. Destruction runs in reverse, so the context outlives them all.
struct ServerHost::Network {
    explicit Network(const ServerHostOptions& options)
        : context(std::max(1, options.networkThreads)), logic(options, ids), hub(options, logic, ids) {}

    asio::io_context context;
    ClientIdAllocator ids;
    LogicThread logic;
    ConnectionHub hub;
};

// `options_` is declared before `net_`, so the network is built from the host's own copy and not
// from the parameter.
ServerHost::ServerHost(ServerHostOptions options)
    : options_(options), net_(std::make_unique<Network>(options_)) {}

ClientSender& ServerHost::Sender() {
    return net_->logic;
}

std::size_t ServerHost::LiveConnections() const {
    return net_->hub.LiveCount();
}

// Threads must be joined before `threads_` is destroyed, or the program terminates. After an
// earlier Stop this call returns at once.
ServerHost::~ServerHost() {
    Stop();
}

bool ServerHost::Bind(const std::string& address, const protocol::PortEntry& spec) {
    boost::system::error_code error;
    const auto ip = asio::ip::make_address(address, error);
    if (error) {
        Log::Error(Where(address, spec.port, spec.kind) + " skipped: not an IP address");
        return false;
    }
    // With port 0 the system picks a free TCP port, but the same UDP number may be taken. The loop
    // then drops the acceptor and asks for another: if TCP gets 40001 and UDP 40001 is in use, the
    // next attempt starts afresh. A fixed port would give the same answer each time, so it gets
    // one attempt.
    const int attempts = spec.port == 0 && spec.kind == TransportKind::Bichannel ? kFreePortAttempts : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        tcp::acceptor acceptor(asio::make_strand(net_->context));
        if (!OpenAndBind(acceptor, tcp::endpoint(ip, spec.port), error)) break;
        acceptor.listen(asio::socket_base::max_listen_connections, error);
        if (error) break;
        // Read back from the socket, since `spec.port` may be 0.
        const std::uint16_t port = acceptor.local_endpoint().port();
        std::shared_ptr<DatagramChannel> channel;
        if (spec.kind == TransportKind::Bichannel) {
            // The datagram side must have the same port number as the stream.
            udp::socket socket(asio::make_strand(net_->context));
            if (!OpenAndBind(socket, udp::endpoint(ip, port), error)) continue;
            SetReceiveBuffer(socket, options_.datagramReceiveBufferBytes);
            channel = std::make_shared<DatagramChannel>(std::move(socket));
        }
        auto listener = std::make_shared<Listener>(net_->context, net_->hub, std::move(acceptor), spec.kind,
                                                   std::move(channel));
        listener->Start();
        listeners_.push_back(std::move(listener));
        bound_.push_back({address, spec, port});
        Log::Info("listening: " + Where(address, port, spec.kind));
        return true;
    }
    Log::Error(Where(address, spec.port, spec.kind) + " skipped: cannot bind: " + error.message());
    return false;
}

// The results of the Bind calls are not checked one by one; an empty `bound_` at the end is what
// counts as failure.
bool ServerHost::Start(ServerLogic& logic, const std::vector<std::string>& addresses,
                       const std::vector<protocol::PortEntry>& ports) {
    if (started_) return false;
    // Set before binding, because Stop does nothing without it and the failure path below relies
    // on Stop.
    started_ = true;
    for (const std::string& address : addresses) {
        for (const protocol::PortEntry& spec : ports) Bind(address, spec);
    }
    net_->logic.Start(logic);
    const int threadCount = std::max(1, options_.networkThreads);
    for (int i = 0; i < threadCount; ++i) threads_.emplace_back([this] { net_->context.run(); });
    if (bound_.empty()) {
        Log::Error("no port could be bound");
        Stop();
        return false;
    }
    return true;
}

// Must not be called from a network thread, which would then join itself. `started_` is a plain
// bool, so Start and Stop must not overlap on different threads.
void ServerHost::Stop() {
    if (!started_) return;
    started_ = false;
    for (const auto& listener : listeners_) listener->Close();
    // The network threads have to be running here, since the connections' pending handlers finish
    // on them. The wait is limited to `kStopWait`, so a stuck connection cannot block the shutdown
    // for good.
    net_->hub.CloseAll("the server is stopping");
    if (!net_->hub.WaitUntilEmpty(kStopWait)) Log::Warning("some connections did not close in time");
    // Every connection has reported to the logic by now; what is left queued are aborted operations.
    net_->context.stop();
    for (auto& thread : threads_) thread.join();
    threads_.clear();
    // Comes after the joins, when no network thread is left that could call into the logic.
    net_->logic.Stop();
    listeners_.clear();
    Log::Info("stopped");
}

// Entries are in the order of Start's lists, addresses first and ports within each address, so
// with several addresses the answer comes from the earliest one that could be bound.
std::optional<std::uint16_t> ServerHost::PortOf(TransportKind kind) const {
    for (const BoundPort& bound : bound_) {
        if (bound.requested.kind == kind) return bound.port;
    }
    return std::nullopt;
}

}  // namespace server
