/*
 * Keeps the state the services share and runs slow checks without mixing up a client's answers.
 * RunSlowCheck gives the work to the verifier pool and enters the connection in checks_; while
 * that entry exists, later messages are held there. FinishCheck removes the entry, runs the
 * continuation and replays the held messages in order. Serial numbers tell a check of this
 * connection from one left by an earlier connection with the same ID.
 */
#include "server/logic/LogicContext.h"

namespace server {

LogicContext::LogicContext(const LogicOptions& options, ClientSender& sender, const ServerClock& clock,
                           std::unique_ptr<AccountStore> store)
    : options_(options),
      log_(options.log),
      sender_(sender),
      clock_(clock),
      wall_(clock, options.wallClockStart),
      store_(std::move(store)),
      outbox_(options.outboxFolder),
      verifiers_(sender, options.verifierThreads, options.verifierQueue) {}

std::optional<PlayerSnapshot> LogicContext::Player(ClientId client) {
    const Session* session = sessions_.Find(client);
    if (session == nullptr || !session->signedIn) {
        return std::nullopt;
    }
    PlayerSnapshot player;
    player.client = client;
    player.isGuest = session->isGuest;
    player.name = session->name;
    // A guest has no account, so accountId, xp, coins and adsPoints keep their zero defaults.
    if (session->isGuest) {
        player.icon = session->guestIcon;
        player.frame = session->guestFrame;
        player.colors = session->guestColors;
        return player;
    }
    // Read afresh on each call, so new coins or experience show without touching the session.
    const std::optional<AccountRecord> account =
        store_ ? store_->FindAccountById(session->accountId) : std::nullopt;
    if (!account) {
        return std::nullopt;
    }
    player.accountId = account->id;
    player.name = account->name;
    player.xp = account->xp;
    player.coins = account->coins;
    player.adsPoints = account->adsPoints;
    player.icon = account->icon;
    player.frame = account->frame;
    player.colors = account->colors;
    return player;
}

bool LogicContext::RunSlowCheck(ClientId client, std::function<void()> work, std::function<void()> then,
                                std::function<void()> ended) {
    // Without worker threads no entry is made in checks_, so no messages are held.
    if (verifiers_.Threads() == 0) {
        const bool ran = verifiers_.Submit(std::move(work), std::move(then));
        if (ran && ended) ended();
        return ran;
    }
    const std::uint64_t serial = nextSerial_++;
    auto finish = [this, client, serial, then = std::move(then), ended = std::move(ended)] {
        FinishCheck(client, serial, then, ended);
    };
    if (!verifiers_.Submit(std::move(work), std::move(finish))) {
        // Once per spell of a full queue, not per refused request.
        if (!verifierQueueFull_) {
            log_.Warning("LogicContext: the verifier queue is full (" +
                         std::to_string(options_.verifierQueue) +
                         " waiting); sign-ins are told to try later until it drains. If this persists, raise "
                         "verifierThreads or verifierQueue");
        }
        verifierQueueFull_ = true;
        return false;
    }
    verifierQueueFull_ = false;
    // Entered only after the pool has accepted the check: an entry for a refused one would hold
    // the client's messages with nothing to release them.
    checks_[client].serial = serial;
    return true;
}

bool LogicContext::HoldMessage(ClientId client, const wire::Message& message) {
    // A client waits for each answer; one with this many requests queued behind a check is flooding.
    constexpr std::size_t kMostHeld = 64;
    // Call this only while HoldsMessages is true. Otherwise the lookup creates an entry with
    // serial 0, which no check carries, as serials start at 1.
    RunningCheck& check = checks_[client];
    if (check.held.size() >= kMostHeld) return false;
    check.held.push_back(message);
    return true;
}

void LogicContext::FinishCheck(ClientId client, std::uint64_t serial, const std::function<void()>& then,
                               const std::function<void()>& ended) {
    if (ended) ended();
    auto found = checks_.find(client);
    // The connection closed (and its ID may belong to a newer one) while the check ran.
    if (found == checks_.end() || found->second.serial != serial) return;
    // The queue is taken out and the entry erased before the continuation runs, so that it can
    // start a new check under the same client.
    std::deque<wire::Message> held = std::move(found->second.held);
    checks_.erase(found);
    then();
    while (!held.empty()) {
        if (HoldsMessages(client)) {
            // The continuation or a replayed message started another check: the rest waits for it.
            std::deque<wire::Message>& queue = checks_[client].held;
            // The older messages go in front. If A of A, B, C starts a check, B and C wait ahead
            // of a later D.
            queue.insert(queue.begin(), held.begin(), held.end());
            return;
        }
        const wire::Message message = std::move(held.front());
        held.pop_front();
        if (replay_) replay_(client, message);
    }
}

}  // namespace server
