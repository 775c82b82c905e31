/*
 * Plays many clients against a server on the same machine and measures how long lines and pings
 * take to be answered. Play opens the connections, waits for them, then publishes one schedule
 * that all players follow. Each player is a chain of asynchronous reads beside one timer: messages
 * update its view of the match, and Wake decides from that view and the clock whether something is
 * due. Figures are gathered per thread without locks and merged once the threads have been joined.
 */
#include "bench/match_server/LoadPlayers.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "core/catalog/BoardLevelManager.h"
#include "core/match/geometry/BoardCatalogue.h"
#include "core/net/wire/ConnectionSetup.h"
#include "core/net/wire/Framing.h"
#include "core/net/wire/Message.h"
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
    // Players on several threads share this cache. The lock is held while a board is built, so
    // each board is built once and the others wait for its count.
    static std::mutex mutex;
    static std::map<std::pair<std::uint16_t, std::uint8_t>, std::size_t> counts;
    std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(shape, sizeIndex);
    const auto found = counts.find(key);
    if (found != counts.end()) return found->second;
    const BoardLevelManager catalogue;
    const auto sizes = catalogue.GetBoardSizes(shape);
    // The index comes from the server's start message; at() throws if it lies outside the list of
    // sizes.
    const std::string name = catalogue.GetTagNameByValue(shape) + "_" + std::to_string(sizes.at(sizeIndex));
    const std::size_t count = geometry::BuildBoard(name)->lines.size();
    counts.emplace(key, count);
    return count;
}

// The plan's phases laid out in time once the epoch (the first phase's start) is known.
class Schedule {
public:
    explicit Schedule(const std::vector<LoadPhase>& plan) : plan_(plan) {}

    // Lays the phases end to end: lengths of 10 s and 20 s give starts at 0 s and 10 s after the
    // epoch and an end at 30 s.
    void Begin(Clock::time_point epoch) {
        starts_.clear();
        Clock::time_point at = epoch;
        for (const LoadPhase& phase : plan_) {
            starts_.push_back(at);
            at += phase.length;
        }
        end_ = at;
        // Stored last, with release order: a player that sees the epoch through Begun also sees
        // the finished starts and end. Stored any earlier, it would let players read the vector
        // while it is being filled.
        epochNanos_.store(epoch.time_since_epoch().count(), std::memory_order_release);
    }
    // Zero stands for a schedule not yet begun. The players check this before they use the times,
    // which carry no lock of their own.
    bool Begun() const { return epochNanos_.load(std::memory_order_acquire) != 0; }
    Clock::time_point Epoch() const {
        return Clock::time_point(Clock::duration(epochNanos_.load(std::memory_order_acquire)));
    }
    Clock::time_point End() const { return end_; }
    // The phase running at `now`, or -1 before the first and after the last.
    int At(Clock::time_point now) const {
        // The end is exclusive, and the moment at which two phases meet belongs to the later one.
        if (!Begun() || now < starts_.front() || now >= end_) return -1;
        int index = 0;
        while (index + 1 < static_cast<int>(starts_.size()) && now >= starts_[index + 1]) ++index;
        return index;
    }
    const LoadPhase& Phase(int index) const { return plan_[static_cast<std::size_t>(index)]; }
    Clock::time_point Start(int index) const { return starts_[static_cast<std::size_t>(index)]; }
    Clock::time_point Finish(int index) const { return Start(index) + Phase(index).length; }
    std::size_t Size() const { return plan_.size(); }

private:
    std::vector<LoadPhase> plan_;
    std::vector<Clock::time_point> starts_;
    Clock::time_point end_;
    // The epoch as the clock's raw tick count, so that a single atomic can publish it.
    std::atomic<Clock::rep> epochNanos_{0};
};

// One simulated client. Each pending handler holds a shared pointer to it, so it lives as long as
// a read, write or wait is outstanding. Its handlers all run on one context with one thread, so
// its own members need no lock; only the two counters shared with Play are atomic.
class Player : public std::enable_shared_from_this<Player> {
public:
    // `pinger`: this player sends its match's pings; `offset` in [0, 1): where in each period its
    // match's sends fall, so the matches spread over the period.
    Player(asio::io_context& io, PlayerFigures& figures, const Schedule& schedule,
           std::atomic<std::size_t>& live, std::atomic<std::size_t>& connected, bool pinger, double offset)
        : socket_(io),
          timer_(io),
          figures_(figures),
          schedule_(schedule),
          live_(live),
          connected_(connected),
          pinger_(pinger),
          offset_(offset) {}

    // The player must already be held by a shared pointer. Delayed sending is switched off because
    // small frames could otherwise be held back, and that wait would show up in the measured
    // times.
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
    // Several handlers may end up here for one player, and the flag makes the live count drop only
    // once. Closing the socket aborts the pending reads and writes; their handlers then see done_
    // and do not report a failure.
    void Done() {
        if (!done_) {
            done_ = true;
            --live_;
        }
        boost::system::error_code ignored;
        timer_.cancel();
        socket_.close(ignored);
    }

    void ReadAnswer() {
        asio::async_read(socket_, asio::buffer(answer_),
                         [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                             // A player counts as connected only after a valid answer from the
                             // server. From here the read chain and the timer run side by side.
                             if (error || !wire::ParseConnectAnswer(self->answer_)) return self->Fail();
                             ++self->connected_;
                             self->ReadPrefix();
                             self->Wake();
                         });
    }
    void ReadPrefix() {
        asio::async_read(socket_, asio::buffer(prefix_),
                         [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                             if (error) return self->done_ ? void() : self->Fail();
                             // The length arrives with its highest byte first: 0, 0, 1, 4 means
                             // 260.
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
                             // Handling the message may have ended this player, in which case no
                             // further read is started.
                             if (!self->done_) self->ReadPrefix();
                         });
    }

    PhaseFigures& FiguresOf(int phase) { return figures_.phases[static_cast<std::size_t>(phase)]; }

    void OnMessage(const wire::Message& message) {
        if (message.IsPingAcknowledgement()) {
            // The sample goes to the phase the ping was sent in, even if the answer comes during
            // the next one. Setting -1 then allows another ping.
            if (pingPhase_ >= 0) FiguresOf(pingPhase_).micros.push_back(MicrosSince(pingSent_));
            pingPhase_ = -1;
            return;
        }
        if (message.IsCommand()) {
            // Without this id the player could not tell its own turn or its own line from the
            // opponent's.
            if (const auto id = wire::ReadClientIdCommand(message)) id_ = *id;
            return;
        }
        switch (static_cast<Tags::Message>(message.Tag())) {
            case Tags::Message::RM_StartGame: {
                const auto started = protocol::Decode<protocol::StartGameReply>(message);
                whoseTurn_ = started.whosTurnID;
                // A new match starts with every line free. Nothing is played until G_Start follows
                // the ready message sent here.
                taken_.assign(LineCount(started.boardShape, started.boardSize), false);
                playing_ = false;
                SendMessage(protocol::MakeMessage(protocol::ReadyRequest{}));
                break;
            }
            case Tags::Message::G_Start:
                playing_ = true;
                // A match started again after its countdown keeps the pace from now on; it does not
                // catch up on the lines of the countdown in a burst.
                resync_ = true;
                Wake();
                break;
            case Tags::Message::G_lineSelected: {
                const auto taken = protocol::Decode<protocol::LineSelectedReply>(message);
                // A line that was not accepted ends the player as failed.
                if (taken.status != protocol::MatchStatus::Accepted) return Fail();
                const std::uint16_t who = taken.whoSelectID;
                whoseTurn_ = taken.whosTurnID;
                const std::uint16_t line = taken.selectedLine;
                // Lines of both players are marked and counted here, so the two sides agree on
                // which lines are free and on the number of the next one.
                if (line < taken_.size()) taken_[line] = true;
                ++linesInPhase_;
                // Only the echo of the player's own waiting line closes the measurement.
                if (who == id_ && line == pendingLine_ && linePhase_ >= 0) {
                    FiguresOf(linePhase_).micros.push_back(MicrosSince(lineSent_));
                    linePhase_ = -1;
                }
                // The turn may have passed to this player, so what is due is worked out again.
                Wake();
                break;
            }
            case Tags::Message::G_gameEnd:
                ++figures_.matchesEnded;
                playing_ = false;
                break;
            default:
                break;
        }
    }

    // Decides what is due now and sets the timer for what is due next.
    void Wake() {
        if (done_) return;
        const Clock::time_point now = Clock::now();
        // The start is not known yet, so the player looks again every 50 ms.
        if (!schedule_.Begun()) return WakeAt(now + std::chrono::milliseconds(50));
        if (now >= schedule_.End()) {
            // Answers still on their way are taken while the other players finish.
            if (now >= schedule_.End() + std::chrono::seconds(2)) return Done();
            return WakeAt(schedule_.End() + std::chrono::seconds(2));
        }
        const int phase = schedule_.At(now);
        // The end was dealt with above, so no phase here means the first one is still to come.
        if (phase < 0) return WakeAt(schedule_.Epoch());
        // Due times count from the start of a phase, so both counters begin again with it.
        if (phase != phase_) {
            phase_ = phase;
            sends_ = 0;
            linesInPhase_ = 0;
        }
        const LoadPhase& plan = schedule_.Phase(phase);
        const auto period = std::chrono::duration<double>(1.0 / plan.perMatchPerSecond);
        // With 2 sends a second the period is 0.5 s; at offset 0.25, send 3 is due (0.25 + 3) *
        // 0.5 = 1.625 s after the phase starts.
        const auto DueOf = [&](std::size_t k) {
            return schedule_.Start(phase) +
                   std::chrono::duration_cast<Clock::duration>((offset_ + static_cast<double>(k)) * period);
        };
        if (plan.kind == LoadKind::Pings) {
            // One player of each match pings; the other sleeps until the phase is over.
            if (!pinger_) return WakeAt(schedule_.Finish(phase));
            Clock::time_point due = DueOf(sends_);
            if (now >= due) {
                if (pingPhase_ < 0) {
                    SendPing(phase);
                    // Late means more than a whole period behind its due time.
                    if (now - due > period) ++FiguresOf(phase).late;
                }
                // A ping still unanswered is not doubled; its period passes.
                sends_ =
                    static_cast<std::size_t>(std::floor(
                        std::chrono::duration<double>(now - schedule_.Start(phase)) / period - offset_)) +
                    1;
                // The count jumps past every period that has gone by, so missed pings are not sent
                // in a burst. With period 0.5 s and offset 0.25, at 1.7 s the floor of 3.4 - 0.25
                // is 3, so send 4 is next, due at 2.125 s.
                due = DueOf(sends_);
            }
            // Never sleeps past the end of the phase, since the next one may have another kind or
            // pace.
            return WakeAt(std::min(due, schedule_.Finish(phase)));
        }
        // Lines: the match's k-th line of this phase is due at DueOf(k), both players count them.
        if (resync_ && playing_) {
            resync_ = false;
            // How many periods have passed since the match's first slot; negative while that slot
            // is still ahead.
            const double passed =
                std::chrono::duration<double>(now - schedule_.Start(phase)) / period - offset_;
            if (passed >= 0) linesInPhase_ = std::max(linesInPhase_, static_cast<std::size_t>(passed) + 1);
        }
        // Not this player's move, or its last line is still unanswered. The message that changes
        // this calls Wake itself, so the timer only has to cover the change of phase.
        if (!playing_ || whoseTurn_ != id_ || linePhase_ >= 0) return WakeAt(schedule_.Finish(phase));
        const Clock::time_point due = DueOf(linesInPhase_);
        if (now < due) return WakeAt(std::min(due, schedule_.Finish(phase)));
        if (now - due > period) ++FiguresOf(phase).late;
        SendLine(phase);
        // The next line is not timed from here: the server's answer wakes the player again.
        WakeAt(schedule_.Finish(phase));
    }

    // Setting a new time cancels the wait before it, whose handler then gets an error and does
    // nothing. A wait that had already expired may still call Wake, which only works out again
    // what is due.
    void WakeAt(Clock::time_point at) {
        timer_.expires_at(at);
        timer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
            if (!error) self->Wake();
        });
    }

    void SendPing(int phase) {
        wire::Message ping = wire::Message::CreateEmpty(0);
        ping.MakePing();
        pingPhase_ = phase;
        // The clock starts before the frame is queued, so time spent behind other outgoing frames
        // is part of the sample.
        pingSent_ = Clock::now();
        SendMessage(ping);
    }

    void SendLine(int phase) {
        std::uint16_t line = 0;
        while (line < taken_.size() && taken_[line]) ++line;
        // With no free line left nothing is sent, and no answer is waited for.
        if (line >= taken_.size()) return;
        pendingLine_ = line;
        // Marks a line as under way. Until its answer clears this, Wake sends no second one.
        linePhase_ = phase;
        lineSent_ = Clock::now();
        SendMessage(protocol::MakeMessage(protocol::LineSelectedRequest{line}));
    }

    void SendMessage(const wire::Message& message) {
        std::vector<std::uint8_t> frame;
        wire::AppendStreamFrame(message, frame);
        Queue(std::move(frame));
    }
    void Queue(std::vector<std::uint8_t> bytes) {
        outbound_.push_back(std::move(bytes));
        // A size of one means no write was running. Otherwise the running write's handler picks
        // the frame up, since two writes at once could mix their bytes on the stream.
        if (outbound_.size() == 1) WriteNext();
    }
    void WriteNext() {
        // The buffer only points at the front frame, so the frame stays in the queue until it is
        // written. Adding to the back of a deque does not move it.
        asio::async_write(socket_, asio::buffer(outbound_.front()),
                          [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                              if (error) return self->done_ ? void() : self->Fail();
                              self->outbound_.pop_front();
                              if (!self->outbound_.empty()) self->WriteNext();
                          });
    }

    tcp::socket socket_;
    asio::steady_timer timer_;
    // These references lead to locals of Play, which joins its threads before it reads the results
    // or returns.
    PlayerFigures& figures_;
    const Schedule& schedule_;
    std::atomic<std::size_t>& live_;
    std::atomic<std::size_t>& connected_;
    const bool pinger_;
    const double offset_;
    std::array<std::uint8_t, wire::kConnectAnswerSize> answer_{};
    std::array<std::uint8_t, 4> prefix_{};
    std::vector<std::uint8_t> body_;
    std::deque<std::vector<std::uint8_t>> outbound_;
    std::uint16_t id_ = 0;
    // Differs from the initial id_, so the player does not take itself to be on turn before a
    // match has started.
    std::uint16_t whoseTurn_ = 0xFFFF;
    bool playing_ = false;
    bool resync_ = false;
    std::vector<bool> taken_;
    std::uint16_t pendingLine_ = 0xFFFF;
    // Starts at -1, so the first phase also counts as a change and resets the counters.
    int phase_ = -1;
    // Number of the next ping slot in the phase, skipped slots included.
    std::size_t sends_ = 0;
    std::size_t linesInPhase_ = 0;
    // The phase of the line (or ping) awaiting its answer, -1 for none.
    int linePhase_ = -1;
    int pingPhase_ = -1;
    Clock::time_point lineSent_;
    Clock::time_point pingSent_;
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

PlayerFigures LoadPlayers::Play(const std::vector<LoadPhase>& plan, std::chrono::milliseconds settle,
                                std::chrono::seconds connectDeadline) {
    const tcp::endpoint server(asio::ip::make_address("127.0.0.1"), impl_->port);
    Schedule schedule(plan);
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    // One set of figures per thread, so players record samples without locking.
    std::vector<PlayerFigures> figures(static_cast<std::size_t>(impl_->threads));
    for (PlayerFigures& part : figures) part.phases.resize(plan.size());
    std::atomic<std::size_t> live{impl_->count};
    std::atomic<std::size_t> connected{0};
    for (int thread = 0; thread < impl_->threads; ++thread)
        contexts.push_back(std::make_unique<asio::io_context>(1));
    // Connections open a few at a time, so the listener's backlog never overflows. The players of a
    // match are neighbours in connection order (the server seats them so) and share their offset.
    std::mt19937 random(7);
    // The generator has a fixed seed, so the offsets repeat from run to run.
    std::uniform_real_distribution<double> spread(0.0, 1.0);
    double offset = 0;
    for (std::size_t index = 0; index < impl_->count; ++index) {
        const std::size_t thread = index % contexts.size();
        // Drawn for the even player and kept for the odd one after it, which gives both sides of a
        // match the same due times.
        if (index % 2 == 0) offset = spread(random);
        // Nothing here keeps the player: the handler of the pending connect holds it from now on.
        std::make_shared<Player>(*contexts[thread], figures[thread], schedule, live, connected,
                                 index % 2 == 0, offset)
            ->Start(server);
        // After every 64 players the ready handlers are run on this thread. The runners do not
        // exist yet, so no context is run by two threads.
        if (index % 64 == 63) {
            for (auto& context : contexts) context->poll();
        }
    }
    std::vector<std::thread> runners;
    // run() returns once a context has no work left, which happens when its players are done.
    for (auto& context : contexts) runners.emplace_back([&context] { context->run(); });
    const auto connectUntil = Clock::now() + connectDeadline;
    // Players that have dropped out count as settled: with 100 players, 97 connected and 3 failed,
    // the sum is 100 and the wait ends before the deadline.
    while (connected.load() + (impl_->count - live.load()) < impl_->count && Clock::now() < connectUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The settling time lets matches get under way before the first phase is measured.
    schedule.Begin(Clock::now() + settle);
    // Players leave by themselves 2 s after the end; the rest of the 5 s is margin before the
    // contexts are stopped.
    const auto until = schedule.End() + std::chrono::seconds(5);
    while (live.load() > 0 && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (auto& context : contexts) context->stop();
    // After the joins no handler runs any more, so the figures can be read without locks.
    for (auto& runner : runners) runner.join();

    PlayerFigures all;
    all.phases.resize(plan.size());
    for (PlayerFigures& part : figures) {
        for (std::size_t phase = 0; phase < plan.size(); ++phase) {
            PhaseFigures& into = all.phases[phase];
            const PhaseFigures& from = part.phases[phase];
            // Samples are joined thread by thread, so within a phase they are not in order of
            // time.
            into.micros.insert(into.micros.end(), from.micros.begin(), from.micros.end());
            into.late += from.late;
        }
        all.matchesEnded += part.matchesEnded;
        all.failed += part.failed;
    }
    return all;
}

}  // namespace bench
