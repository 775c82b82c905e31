#include "bench/match_server/LoadPlayers.h"

#include <array>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "core/catalog/BoardLevelManager.h"
#include "core/match/geometry/BoardCatalogue.h"
#include "core/net/wire/ConnectionSetup.h"
#include "core/net/wire/Framing.h"
#include "core/net/wire/Message.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/Codec.h"
#include "core/protocol/LobbyMessages.h"
#include "core/protocol/MatchMessages.h"
#include "server/net/Asio.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The number of lines of each board, by shape and size index.
std::size_t LineCount(std::uint16_t shape, std::uint8_t sizeIndex) {
    static std::mutex mutex;
    static std::map<std::pair<std::uint16_t, std::uint8_t>, std::size_t> counts;
    std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(shape, sizeIndex);
    const auto found = counts.find(key);
    if (found != counts.end()) return found->second;
    const BoardLevelManager catalogue;
    const auto sizes = catalogue.GetBoardSizes(shape);
    const std::string name = catalogue.GetTagNameByValue(shape) + "_" + std::to_string(sizes.at(sizeIndex));
    const std::size_t count = geometry::BuildBoard(name)->lines.size();
    counts.emplace(key, count);
    return count;
}

class Player : public std::enable_shared_from_this<Player> {
public:
    Player(asio::io_context& io, PlayerFigures& figures, std::atomic<std::size_t>& live)
        : socket_(io), figures_(figures), live_(live) {}

    void Start(const tcp::endpoint& server) {
        socket_.async_connect(server, [self = shared_from_this()](const boost::system::error_code& error) {
            if (error) return self->Fail();
            asio::ip::tcp::no_delay noDelay(true);
            self->socket_.set_option(noDelay);
            self->ReadAnswer();
        });
    }

private:
    void Fail() {
        ++figures_.failed;
        Done();
    }
    void Done() {
        if (!done_) {
            done_ = true;
            --live_;
        }
        boost::system::error_code ignored;
        socket_.close(ignored);
    }

    void ReadAnswer() {
        asio::async_read(socket_, asio::buffer(answer_),
                         [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                             if (error || !wire::ParseConnectAnswer(self->answer_)) return self->Fail();
                             self->ReadPrefix();
                         });
    }
    void ReadPrefix() {
        asio::async_read(socket_, asio::buffer(prefix_),
                         [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                             if (error) return self->done_ ? void() : self->Fail();
                             const std::uint32_t length = (std::uint32_t{self->prefix_[0]} << 24) |
                                                          (std::uint32_t{self->prefix_[1]} << 16) |
                                                          (std::uint32_t{self->prefix_[2]} << 8) |
                                                          self->prefix_[3];
                             self->body_.resize(length);
                             self->ReadBody();
                         });
    }
    void ReadBody() {
        asio::async_read(socket_, asio::buffer(body_),
                         [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                             if (error) return self->done_ ? void() : self->Fail();
                             const std::optional<wire::Message> message = wire::Message::Parse(self->body_);
                             if (!message) return self->Fail();
                             self->OnMessage(*message);
                             if (!self->done_) self->ReadPrefix();
                         });
    }

    void OnMessage(const wire::Message& message) {
        if (message.IsPingAcknowledgement()) {
            pairPing_ = MicrosSince(pingSent_);
            figures_.pingMicros.push_back(*pairPing_);
            pingOutstanding_ = false;
            RecordPair();
            return;
        }
        if (message.IsCommand()) {
            if (const auto id = wire::ReadClientIdCommand(message)) id_ = *id;
            return;
        }
        switch (static_cast<Tags::Message>(message.Tag())) {
            case Tags::Message::RM_StartGame: {
                const auto started = protocol::Decode<protocol::StartGameReply>(message);
                whoseTurn_ = started.whosTurnID;
                taken_.assign(LineCount(started.boardShape, started.boardSize), false);
                SendMessage(protocol::MakeMessage(protocol::ReadyRequest{}));
                break;
            }
            case Tags::Message::G_Start:
                PlayIfMyTurn();
                break;
            case Tags::Message::G_lineSelected: {
                const auto taken = protocol::Decode<protocol::LineSelectedReply>(message);
                if (taken.status != protocol::MatchStatus::Accepted) return Fail();
                const std::uint16_t who = taken.whoSelectID;
                whoseTurn_ = taken.whosTurnID;
                const std::uint16_t line = taken.selectedLine;
                if (line < taken_.size()) taken_[line] = true;
                if (who == id_ && line == pendingLine_) {
                    const double micros = MicrosSince(lineSent_);
                    figures_.lineMicros.push_back(micros);
                    if (paired_) pairLine_ = micros;
                    RecordPair();
                }
                PlayIfMyTurn();
                break;
            }
            case Tags::Message::G_gameEnd:
                ++figures_.finished;
                Done();
                break;
            default:
                break;
        }
    }

    void PlayIfMyTurn() {
        if (whoseTurn_ != id_) return;
        std::uint16_t line = 0;
        while (line < taken_.size() && taken_[line]) ++line;
        if (line >= taken_.size()) return;
        pendingLine_ = line;
        const wire::Message lineMessage = protocol::MakeMessage(protocol::LineSelectedRequest{line});
        std::vector<std::uint8_t> frames;
        // Every few lines a ping goes in the same write, just before the line: both reach the
        // server's network thread together, which answers the ping at once and hands the line to the
        // logic. The difference of their round trips is what the server adds to the line.
        paired_ = ++linesSent_ % 4 == 0 && !pingOutstanding_;
        if (paired_) {
            wire::Message ping = wire::Message::CreateEmpty(0);
            ping.MakePing();
            wire::AppendStreamFrame(ping, frames);
            pingOutstanding_ = true;
            pairPing_.reset();
            pairLine_.reset();
        }
        wire::AppendStreamFrame(lineMessage, frames);
        lineSent_ = pingSent_ = Clock::now();
        Queue(std::move(frames));
    }

    void RecordPair() {
        if (paired_ && pairPing_ && pairLine_) {
            figures_.pairedMicros.push_back(*pairLine_ - *pairPing_);
            paired_ = false;
        }
    }

    void SendMessage(const wire::Message& message) {
        std::vector<std::uint8_t> frame;
        wire::AppendStreamFrame(message, frame);
        Queue(std::move(frame));
    }
    void Queue(std::vector<std::uint8_t> bytes) {
        outbound_.push_back(std::move(bytes));
        if (outbound_.size() == 1) WriteNext();
    }
    void WriteNext() {
        asio::async_write(socket_, asio::buffer(outbound_.front()),
                          [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                              if (error) return self->done_ ? void() : self->Fail();
                              self->outbound_.pop_front();
                              if (!self->outbound_.empty()) self->WriteNext();
                          });
    }

    tcp::socket socket_;
    PlayerFigures& figures_;
    std::atomic<std::size_t>& live_;
    std::array<std::uint8_t, wire::kConnectAnswerSize> answer_{};
    std::array<std::uint8_t, 4> prefix_{};
    std::vector<std::uint8_t> body_;
    std::deque<std::vector<std::uint8_t>> outbound_;
    std::uint16_t id_ = 0;
    std::uint16_t whoseTurn_ = 0xFFFF;
    std::vector<bool> taken_;
    std::uint16_t pendingLine_ = 0xFFFF;
    Clock::time_point lineSent_;
    Clock::time_point pingSent_;
    bool pingOutstanding_ = false;
    std::size_t linesSent_ = 0;
    bool paired_ = false;
    std::optional<double> pairPing_;
    std::optional<double> pairLine_;
    bool done_ = false;
};

}  // namespace

struct LoadPlayers::Impl {
    std::uint16_t port;
    std::size_t count;
    int threads;
};

LoadPlayers::LoadPlayers(std::uint16_t port, std::size_t count, int threads)
    : impl_(std::make_unique<Impl>(Impl{port, count, threads})) {}

LoadPlayers::~LoadPlayers() = default;

PlayerFigures LoadPlayers::Play(std::chrono::seconds deadline) {
    const tcp::endpoint server(asio::ip::make_address("127.0.0.1"), impl_->port);
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    std::vector<PlayerFigures> figures(static_cast<std::size_t>(impl_->threads));
    std::atomic<std::size_t> live{impl_->count};
    for (int thread = 0; thread < impl_->threads; ++thread)
        contexts.push_back(std::make_unique<asio::io_context>(1));
    // Connections open a few at a time, so the listener's backlog never overflows.
    for (std::size_t index = 0; index < impl_->count; ++index) {
        const std::size_t thread = index % contexts.size();
        std::make_shared<Player>(*contexts[thread], figures[thread], live)->Start(server);
        if (index % 64 == 63) {
            for (auto& context : contexts) context->poll();
        }
    }
    std::vector<std::thread> runners;
    for (auto& context : contexts) runners.emplace_back([&context] { context->run(); });
    const auto until = Clock::now() + deadline;
    while (live.load() > 0 && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (auto& context : contexts) context->stop();
    for (auto& runner : runners) runner.join();

    PlayerFigures all;
    for (PlayerFigures& part : figures) {
        all.lineMicros.insert(all.lineMicros.end(), part.lineMicros.begin(), part.lineMicros.end());
        all.pingMicros.insert(all.pingMicros.end(), part.pingMicros.begin(), part.pingMicros.end());
        all.pairedMicros.insert(all.pairedMicros.end(), part.pairedMicros.begin(), part.pairedMicros.end());
        all.finished += part.finished;
        all.failed += part.failed;
    }
    all.failed += live.load();
    return all;
}

}  // namespace bench
