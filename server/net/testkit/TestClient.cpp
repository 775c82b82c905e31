/*
 * Plays a client of any of the three transports for tests, using no thread of its own. Each
 * blocking call starts an asynchronous operation and drives the context through RunUntil until a
 * flag is set or time runs out. DoConnect performs the set-up and starts the read chains, which
 * put parsed messages into `received`, where Receive picks them up. Those chains advance only
 * while some call is driving the context, so nothing arrives between calls.
 */
#include "server/net/testkit/TestClient.h"

#include "core/net/wire/ConnectionSetup.h"

#include <vector>

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "core/net/wire/Framing.h"
#include "server/net/Asio.h"

namespace server::testkit {
namespace {
using asio::ip::tcp;
using asio::ip::udp;
namespace websocket = boost::beast::websocket;
using Clock = std::chrono::steady_clock;
}  // namespace

// The context is declared first, so the sockets that depend on it are destroyed before it. The
// read buffers live here because pending reads refer to them between calls. `closed` is set by a
// failed stream or WebSocket read and by Close.
struct TestClient::Io {
    asio::io_context context;
    tcp::socket stream{context};
    udp::socket datagrams{context};
    std::unique_ptr<websocket::stream<tcp::socket>> webSocket;
    std::deque<wire::Message> received;
    bool closed = false;
    std::array<std::uint8_t, 4> prefix{};
    std::vector<std::uint8_t> body;
    // Large enough for the biggest UDP payload, so no datagram is cut short.
    std::vector<std::uint8_t> datagram = std::vector<std::uint8_t>(65535);
    boost::beast::flat_buffer webSocketBuffer;

    // Runs the client's I/O until `done` holds; false on timeout or when nothing is left to run.
    template <typename Done>
    bool RunUntil(Done done, std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        // The condition is tested first, so one that already holds returns true without any I/O,
        // even with a zero timeout.
        while (!done()) {
            const auto now = Clock::now();
            if (now >= deadline) return false;
            // A context that ran out of work stays stopped and would run nothing more until it is
            // restarted.
            context.restart();
            // Runs at most one handler, so `done` is tested again after each. Zero with the
            // context stopped means no operation is pending; zero without it means the time ran
            // out, which the check at the top of the loop catches.
            if (context.run_one_for(deadline - now) == 0 && context.stopped() && !done()) {
                if (Clock::now() >= deadline) return false;
                // Out of work: nothing can change any more.
                if (context.poll() == 0) return done();
            }
        }
        return true;
    }

    // Bytes that do not parse as a message are dropped without a trace, so a test sees them only
    // as a message that never comes.
    void Deliver(std::span<const std::uint8_t> bytes) {
        if (auto message = wire::Message::Parse(bytes)) received.push_back(std::move(*message));
    }

    // Reads a four-byte length, then that many bytes, then starts over. Only one step is pending
    // at a time, so `prefix` and `body` can be reused. An error in either step marks the client
    // closed and ends the chain.
    void ReadStreamPrefix() {
        asio::async_read(
            stream, asio::buffer(prefix), [this](const boost::system::error_code& error, std::size_t) {
                if (error) {
                    closed = true;
                    return;
                }
                // The length is big-endian: the bytes 0, 0, 1, 2 give 258.
                const std::uint32_t length = (std::uint32_t{prefix[0]} << 24) |
                                             (std::uint32_t{prefix[1]} << 16) |
                                             (std::uint32_t{prefix[2]} << 8) | prefix[3];
                body.resize(length);
                asio::async_read(stream, asio::buffer(body),
                                 [this](const boost::system::error_code& bodyError, std::size_t) {
                                     if (bodyError) {
                                         closed = true;
                                         return;
                                     }
                                     Deliver(body);
                                     ReadStreamPrefix();
                                 });
            });
    }

    // An error ends this chain but does not set `closed`: whether the connection is up is decided
    // by the stream.
    void ReadDatagrams() {
        datagrams.async_receive(asio::buffer(datagram),
                                [this](const boost::system::error_code& error, std::size_t size) {
                                    if (error) return;
                                    Deliver(std::span<const std::uint8_t>(datagram.data(), size));
                                    ReadDatagrams();
                                });
    }

    void ReadWebSocket() {
        webSocket->async_read(webSocketBuffer, [this](const boost::system::error_code& error, std::size_t) {
            if (error) {
                closed = true;
                return;
            }
            // Text messages are skipped, but they are consumed below like the others, since the
            // next read appends to the same buffer.
            if (webSocket->got_binary()) {
                const auto data = webSocketBuffer.data();
                Deliver(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data.data()),
                                                      data.size()));
            }
            webSocketBuffer.consume(webSocketBuffer.size());
            ReadWebSocket();
        });
    }
};

TestClient::TestClient(TransportKind kind, Options options)
    : kind_(kind), options_(std::move(options)), io_(std::make_unique<Io>()) {}

// Close runs the cancelled handlers while Io still exists; they hold plain pointers to it.
TestClient::~TestClient() {
    Close();
}

// Returns a client even when connecting failed; Fail has then stored the reason in `error_` and
// closed the sockets.
std::unique_ptr<TestClient> TestClient::Connect(TransportKind kind, std::uint16_t port, Options options) {
    std::unique_ptr<TestClient> client(new TestClient(kind, std::move(options)));
    client->DoConnect(port);
    return client;
}

// Goes through the set-up in the order the server expects: connect, then the WebSocket handshake
// or the greeting, then the datagram echo where there is one, and last the identification. Each
// wait gets the full timeout anew, so a slow set-up may take several times that long in total.
void TestClient::DoConnect(std::uint16_t port) {
    Io& io = *io_;
    const auto timeout = options_.timeout;
    boost::system::error_code error;
    const auto address = asio::ip::make_address(options_.address, error);
    if (error) {
        Fail("bad address " + options_.address);
        return;
    }
    bool done = false;
    boost::system::error_code result;
    // Used for several operations in turn, so `done` must be reset before each. The trailing pack
    // accepts handlers with and without a byte count, which lets it serve the connect, the
    // handshake and the reads.
    auto finish = [&](const boost::system::error_code& e, auto&&...) {
        result = e;
        done = true;
    };
    // Makes the connection come from a chosen source address, with any free port. The socket is
    // opened in that address's family, because async_connect opens one by itself only if it is not
    // open yet.
    if (!options_.localAddress.empty()) {
        const auto local = asio::ip::make_address(options_.localAddress, error);
        if (!error) io.stream.open(local.is_v6() ? tcp::v6() : tcp::v4(), error);
        if (!error) io.stream.bind(tcp::endpoint(local, 0), error);
        if (error) {
            Fail("cannot bind the local address " + options_.localAddress + ": " + error.message());
            return;
        }
    }
    io.stream.async_connect(tcp::endpoint(address, port), finish);
    if (!io.RunUntil([&] { return done; }, timeout) || result) {
        Fail("connect failed: " + result.message());
        return;
    }

    if (kind_ == TransportKind::WebSocket) {
        // The TCP socket moves into the WebSocket stream. From here on the other methods look at
        // `io.webSocket` to tell which of the two to use.
        io.webSocket = std::make_unique<websocket::stream<tcp::socket>>(std::move(io.stream));
        done = false;
        io.webSocket->async_handshake(options_.address + ":" + std::to_string(port), "/", finish);
        if (!io.RunUntil([&] { return done; }, timeout) || result) {
            Fail("WebSocket handshake failed: " + result.message());
            return;
        }
        io.webSocket->binary(true);
        io.ReadWebSocket();
    } else {
        done = false;
        std::size_t got = 0;
        io.stream.async_read_some(asio::buffer(greeting_),
                                  [&](const boost::system::error_code& e, std::size_t n) {
                                      result = e;
                                      got = n;
                                      done = true;
                                  });
        if (!io.RunUntil([&] { return done; }, timeout) || result) {
            Fail("no greeting: " + result.message());
            return;
        }
        // The greeting may come in pieces on a busy machine; the game client reads it in one go.
        if (got < greeting_.size()) {
            done = false;
            // Continues where the first read stopped: with 4 of 9 bytes there, it reads 5 more at
            // offset 4.
            asio::async_read(io.stream, asio::buffer(greeting_.data() + got, greeting_.size() - got), finish);
            if (!io.RunUntil([&] { return done; }, timeout) || result) {
                Fail("short greeting");
                return;
            }
        }
        if (greeting_[0] != 0) {
            Fail("greeting does not start with 0");
            return;
        }
        // With `datagramHandshake` off the greeting is not echoed and the datagram socket stays
        // unopened, so SendRawDatagram returns false.
        if (kind_ == TransportKind::Bichannel && options_.datagramHandshake) {
            // Binds to the stream's own local address, so that both transports show the server the
            // same source address. Connecting the socket fixes the destination and keeps out
            // datagrams from other senders.
            const auto local = io.stream.local_endpoint();
            io.datagrams.open(local.address().is_v6() ? udp::v6() : udp::v4(), error);
            if (!error) io.datagrams.bind(udp::endpoint(local.address(), 0), error);
            if (!error) io.datagrams.connect(udp::endpoint(address, port), error);
            if (error) {
                Fail("datagram socket: " + error.message());
                return;
            }
            // As the game client does: the greeting again every half second until it is answered,
            // since a datagram may be lost (a full receive buffer on the server, say).
            std::array<std::uint8_t, 16> answer{};
            done = false;
            // One receive stays pending across all the resends below. The buffer is larger than
            // the one byte expected, so a longer answer shows up in `got` and is refused.
            io.datagrams.async_receive(asio::buffer(answer),
                                       [&](const boost::system::error_code& e, std::size_t n) {
                                           result = e;
                                           got = n;
                                           done = true;
                                       });
            const auto deadline = std::chrono::steady_clock::now() + timeout;
            bool sendFailed = false;
            while (!done && !sendFailed && std::chrono::steady_clock::now() < deadline) {
                io.datagrams.send(asio::buffer(greeting_), 0, error);
                sendFailed = static_cast<bool>(error);
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                // The result is not needed, as the loop tests `done` itself. The shorter of the
                // two times is used, so with 200 ms left and a resend interval of 500 ms it waits
                // only 200.
                io.RunUntil([&] { return done; }, std::min(kGreetingResendInterval, left));
            }
            if (sendFailed) {
                Fail("datagram handshake not sent");
                return;
            }
            // Only a single zero byte counts as the acknowledgement.
            if (!done || result || got != 1 || answer[0] != 0) {
                Fail("Timeout waiting for UDP acknowledgement from server.");
                return;
            }
            // Started only now, because an earlier read chain would compete for the
            // acknowledgement on the same socket.
            io.ReadDatagrams();
        }
        // Anything the server sent on the stream during the datagram handshake has waited in the
        // socket and is read from here.
        io.ReadStreamPrefix();
    }

    if (!options_.waitForIdentification) {
        connected_ = true;
        return;
    }
    // A close ends the wait early, but a message that arrived before it is still examined.
    if (!io.RunUntil([&] { return !io.received.empty() || io.closed; }, timeout) || io.received.empty()) {
        Fail("no identification from the server");
        return;
    }
    const wire::Message first = std::move(io.received.front());
    io.received.pop_front();
    const std::optional<std::uint16_t> id = wire::ReadClientIdCommand(first);
    // The payload must be exactly the two bytes of a 16-bit id; extra bytes count as a failure.
    if (!id || first.Payload().size() != 2) {
        Fail("the first message is not the identification");
        return;
    }
    id_ = *id;
    connected_ = true;
}

void TestClient::Fail(std::string error) {
    error_ = std::move(error);
    // Pending operations refer to DoConnect's locals: end them now.
    Close();
}

// Sends the bytes as they are, so a test can send malformed input; on a stream the caller has to
// include the length prefix. Incoming messages are still read and queued while this waits.
bool TestClient::SendRaw(std::span<const std::uint8_t> bytes) {
    Io& io = *io_;
    if (io.closed) return false;
    bool done = false;
    boost::system::error_code result;
    auto finish = [&](const boost::system::error_code& e, std::size_t) {
        result = e;
        done = true;
    };
    if (io.webSocket) {
        io.webSocket->async_write(asio::buffer(bytes.data(), bytes.size()), finish);
    } else {
        asio::async_write(io.stream, asio::buffer(bytes.data(), bytes.size()), finish);
    }
    return io.RunUntil([&] { return done; }, options_.timeout) && !result;
}

// A WebSocket message has its own boundaries, while a stream needs the length prefix to separate
// messages.
bool TestClient::Send(const wire::Message& message) {
    std::vector<std::uint8_t> bytes;
    if (io_->webSocket) {
        message.SerializeTo(bytes);
    } else {
        wire::AppendStreamFrame(message, bytes);
    }
    return SendRaw(bytes);
}

// Works on a WebSocket only and returns false on the other transports.
bool TestClient::SendText(const std::string& text) {
    Io& io = *io_;
    if (!io.webSocket) return false;
    io.webSocket->text(true);
    bool done = false;
    boost::system::error_code result;
    io.webSocket->async_write(asio::buffer(text), [&](const boost::system::error_code& e, std::size_t) {
        result = e;
        done = true;
    });
    const bool sent = io.RunUntil([&] { return done; }, options_.timeout) && !result;
    // The text setting applies to all later writes, so it is switched back whether or not the send
    // succeeded.
    io.webSocket->binary(true);
    return sent;
}

// A datagram is a message by itself and gets no length prefix.
bool TestClient::SendDatagram(const wire::Message& message) {
    std::vector<std::uint8_t> bytes;
    message.SerializeTo(bytes);
    return SendRawDatagram(bytes);
}

bool TestClient::SendRawDatagram(std::span<const std::uint8_t> bytes) {
    Io& io = *io_;
    // The socket is open only after the datagram part of DoConnect, and no longer after Close.
    if (!io.datagrams.is_open()) return false;
    bool done = false;
    boost::system::error_code result;
    io.datagrams.async_send(asio::buffer(bytes.data(), bytes.size()),
                            [&](const boost::system::error_code& e, std::size_t) {
                                result = e;
                                done = true;
                            });
    return io.RunUntil([&] { return done; }, options_.timeout) && !result;
}

std::optional<wire::Message> TestClient::Receive(Acknowledgements acknowledgements) {
    return Receive(acknowledgements, options_.timeout);
}

std::optional<wire::Message> TestClient::Receive(Acknowledgements acknowledgements,
                                                 std::chrono::milliseconds timeout) {
    Io& io = *io_;
    // Besides testing, this removes acknowledgements from the front of the queue when they are to
    // be skipped. With two acknowledgements ahead of a game message, both are dropped and the game
    // message is returned.
    auto available = [&] {
        while (!io.received.empty() && acknowledgements == Acknowledgements::Skip &&
               io.received.front().IsPingAcknowledgement()) {
            io.received.pop_front();
        }
        return !io.received.empty() || io.closed;
    };
    // The queue decides the outcome, not this result: messages that came before a close can still
    // be taken one by one, and an empty queue after a close or timeout gives nullopt.
    io.RunUntil(available, timeout);
    if (io.received.empty()) return std::nullopt;
    wire::Message message = std::move(io.received.front());
    io.received.pop_front();
    return message;
}

bool TestClient::WaitForClose() {
    return WaitForClose(options_.timeout);
}

// Returns true at once if the client is already closed. Messages that arrive during the wait stay
// queued for Receive.
bool TestClient::WaitForClose(std::chrono::milliseconds timeout) {
    Io& io = *io_;
    return io.RunUntil([&] { return io.closed; }, timeout);
}

// May run more than once, after Fail and again from the destructor, so errors from closing are
// ignored.
void TestClient::Close() {
    Io& io = *io_;
    boost::system::error_code ignored;
    if (io.webSocket) {
        io.webSocket->next_layer().close(ignored);
    } else {
        io.stream.close(ignored);
    }
    io.datagrams.close(ignored);
    io.closed = true;
    // Closing only cancels the pending operations; their handlers still have to run while what
    // they refer to exists. The context may have stopped earlier, so it is restarted before poll
    // runs them without waiting.
    io.context.restart();
    io.context.poll();
}

}  // namespace server::testkit
