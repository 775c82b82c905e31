#pragma once
// The state every service of the logic shares: settings, log, clocks, the store, the sessions, the
// outbox and the way back to the clients. Lives as long as the GameLogic; logic thread only.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/net/wire/Message.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/Codec.h"
#include "server/logic/AccountStore.h"
#include "server/logic/LogicLog.h"
#include "server/logic/LogicOptions.h"
#include "server/logic/Outbox.h"
#include "server/logic/SessionTable.h"
#include "server/logic/VerifierPool.h"
#include "server/logic/WallClock.h"
#include "server/net/ServerClock.h"
#include "server/net/ServerLogic.h"

namespace server {

// A signed-in player as rooms and matches show them: from the store for a registered player, from
// the session for a guest.
struct PlayerSnapshot {
    ClientId client = 0;
    bool isGuest = false;
    std::int64_t accountId = 0;
    std::string name;
    std::uint32_t xp = 0;
    std::uint32_t coins = 0;
    std::uint8_t adsPoints = 0;
    std::uint16_t icon = 0;
    std::uint16_t frame = 0;
    std::array<std::uint16_t, 4> colors{2, 3, 4, 5};
};

class LogicContext {
public:
    LogicContext(const LogicOptions& options, ClientSender& sender, const ServerClock& clock,
                 std::unique_ptr<AccountStore> store);

    const LogicOptions& Options() const { return options_; }
    const LogicLog& Log() const { return log_; }
    const ServerClock& Clock() const { return clock_; }
    const WallClock& Wall() const { return wall_; }
    // Null when the store could not be opened.
    AccountStore* Store() { return store_.get(); }
    SessionTable& Sessions() { return sessions_; }
    const Outbox& Mail() const { return outbox_; }
    ClientSender& Sender() { return sender_; }

    // Empty when nobody is signed in on the connection (or the store cannot read the account).
    std::optional<PlayerSnapshot> Player(ClientId client);

    // One payload of core/protocol, under its tag.
    template <typename Payload>
    void Send(ClientId client, const Payload& payload) {
        sender_.Send(client, protocol::MakeMessage(payload));
    }

    // Slow checks (password verifiers) for one connection: `work` runs on a verifier thread, then
    // `then` on the logic thread, unless the connection has gone meanwhile. Until `then` has run the
    // connection's later messages wait (HoldsMessages), so its answers keep their order. False when
    // the queue is full: nothing runs and the caller answers "try later". `ended`, when given, runs
    // on the logic thread once the check is over, whether the connection is still there or not.
    bool RunSlowCheck(ClientId client, std::function<void()> work, std::function<void()> then,
                      std::function<void()> ended = {});
    // A check of this connection is running; its messages must wait in HoldMessage.
    bool HoldsMessages(ClientId client) const { return checks_.contains(client); }
    // False when the connection already has too many messages waiting.
    bool HoldMessage(ClientId client, const wire::Message& message);
    // Called with each waiting message once the connection's check is done.
    void SetReplay(std::function<void(ClientId, const wire::Message&)> replay) {
        replay_ = std::move(replay);
    }
    void ForgetConnection(ClientId client) { checks_.erase(client); }
    // The logic thread stops: running checks end without their continuations.
    void StopSlowChecks() { verifiers_.Detach(); }

private:
    struct RunningCheck {
        std::uint64_t serial = 0;
        std::deque<wire::Message> held;
    };
    void FinishCheck(ClientId client, std::uint64_t serial, const std::function<void()>& then,
                     const std::function<void()>& ended);

    LogicOptions options_;
    LogicLog log_;
    ClientSender& sender_;
    const ServerClock& clock_;
    WallClock wall_;
    std::unique_ptr<AccountStore> store_;
    SessionTable sessions_;
    Outbox outbox_;
    VerifierPool verifiers_;
    std::unordered_map<ClientId, RunningCheck> checks_;
    std::uint64_t nextSerial_ = 1;
    bool verifierQueueFull_ = false;
    std::function<void(ClientId, const wire::Message&)> replay_;
};

// One group of message tags. Handle returns false for a tag it does not (yet) handle; reads past the
// payload's end throw wire::EndOfDataError, which the GameLogic catches.
class LogicService {
public:
    virtual ~LogicService() = default;
    virtual bool Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) = 0;
    virtual void OnDisconnected(ClientId client) { (void)client; }
    virtual void OnTick(TimePoint now) { (void)now; }
};

}  // namespace server
