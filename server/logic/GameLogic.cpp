/*
 * Joins the services to one shared context and routes each client message to one of them.
 * OnMessage filters first: pings end there, unknown tags close the connection, and messages of a
 * client whose password check is running are held. What remains goes through Dispatch, which also
 * receives the held messages when the check is done. Build connects the services in a fixed order,
 * since matches need the rooms and the rooms then need the matches.
 */
#include "server/logic/GameLogic.h"

#include <exception>

#include "core/net/wire/EndOfDataError.h"
#include "server/logic/AccountService.h"
#include "server/logic/DemoPlayers.h"
#include "server/logic/LogicContext.h"
#include "server/logic/MatchService.h"
#include "server/logic/PlayerService.h"
#include "server/logic/RoomService.h"
#include "server/logic/Secrets.h"
#include "server/logic/SqliteAccountStore.h"
#include "server/logic/WallClock.h"

namespace server {
namespace {

std::unique_ptr<AccountStore> OpenStore(const LogicOptions& options, std::string& error) {
    // The cryptography library has to start before the database is opened; if it does not, the
    // null store and the reason in error leave the logic not ready.
    if (!InitialiseSecrets()) {
        error = "the cryptography library cannot start";
        return nullptr;
    }
    return SqliteAccountStore::Open(options.databasePath, LogicLog(options.log), error);
}

}  // namespace

GameLogic::GameLogic(const LogicOptions& options, ClientSender& sender, const ServerClock& clock) {
    std::string error;
    std::unique_ptr<AccountStore> store = OpenStore(options, error);
    Build(options, sender, clock, std::move(store), error);
}

GameLogic::GameLogic(const LogicOptions& options, ClientSender& sender, const ServerClock& clock,
                     std::unique_ptr<AccountStore> store) {
    Build(options, sender, clock, std::move(store),
          InitialiseSecrets() ? "" : "the cryptography library cannot start");
}

void GameLogic::Build(const LogicOptions& options, ClientSender& sender, const ServerClock& clock,
                      std::unique_ptr<AccountStore> store, const std::string& error) {
    // The context is made even without a store, because the log, the sessions and the services
    // below depend on it.
    context_ = std::make_unique<LogicContext>(options, sender, clock, std::move(store));
    startupError_ = error;
    // Catches a null store handed in by the caller, for which no reason was given.
    if (startupError_.empty() && context_->Store() == nullptr) {
        startupError_ = "no account store";
    }
    if (!startupError_.empty()) {
        context_->Log().Error("GameLogic: not ready: " + startupError_);
    } else if (options.demoPlayers) {
        const std::int64_t now = context_->Wall().NowSeconds();
        // Failing to seed is only logged: startupError_ stays empty, so the server still answers
        // clients.
        if (!SeedDemoPlayers(*context_->Store(), WallClock::Season(now), now)) {
            context_->Log().Error(
                "GameLogic: the sample players could not be stored; the database has none of them");
        }
    }
    // The services are built even when startup failed, since OnDisconnected calls them without
    // asking Ready().
    accounts_ = std::make_unique<AccountService>(*context_);
    rooms_ = std::make_unique<RoomService>(*context_);
    MatchTimings timings;
    timings.robotTurnBudget = options.robotTurnBudget;
    matches_ = std::make_unique<MatchService>(*context_, *rooms_, timings);
    // Rooms and matches refer to each other, so the second link can be set only once both exist.
    rooms_->SetMatchStarter(matches_.get());
    // The room count is passed as a callback and read at the time of the call, so PlayerService
    // needs no reference to RoomService.
    players_ = std::make_unique<PlayerService>(*context_, [this] { return rooms_->RoomsOnline(); });
    // Replay goes straight to Dispatch because held messages passed the checks of OnMessage when
    // they arrived.
    context_->SetReplay([this](ClientId client, const wire::Message& message) { Dispatch(client, message); });
}

// Defined here, where the service types are complete, as unique_ptr needs to delete them. Members
// go in reverse order of declaration, so the services are destroyed before the context they refer
// to.
GameLogic::~GameLogic() = default;

bool GameLogic::Ready() const {
    return startupError_.empty();
}

const std::string& GameLogic::StartupError() const {
    return startupError_;
}

LogicContext& GameLogic::Context() {
    return *context_;
}
RoomService& GameLogic::Rooms() {
    return *rooms_;
}
MatchService& GameLogic::Matches() {
    return *matches_;
}

void GameLogic::OnConnected(const ConnectionInfo& connection) {
    context_->Sessions().Open(connection);
}

void GameLogic::OnMessage(ClientId client, const wire::Message& message) {
    const std::uint16_t tagValue = message.Tag();
    const TagFamily family = FamilyOf(tagValue);
    if (family == TagFamily::Ping) {
        return;
    }
    // This comes before the Ready() test, so an unknown tag closes the connection even when
    // startup failed.
    if (family == TagFamily::Unknown) {
        context_->Log().Warning("GameLogic: unknown tag " + std::to_string(tagValue) + " from client " +
                                std::to_string(client) + "; connection closed");
        context_->Sender().Disconnect(client, "unknown message tag");
        return;
    }
    if (!Ready()) {
        context_->Log().Error("GameLogic: tag " + std::to_string(tagValue) + " unanswered: " + startupError_);
        return;
    }
    // A message that overtook the running check could be answered before it, so it waits in the
    // context. Only a full queue closes the connection.
    if (context_->HoldsMessages(client)) {
        if (!context_->HoldMessage(client, message)) {
            context_->Log().Warning("GameLogic: client " + std::to_string(client) +
                                    " sent too many requests during a password check; connection closed");
            context_->Sender().Disconnect(client, "too many requests during a password check");
        }
        return;
    }
    Dispatch(client, message);
}

void GameLogic::Dispatch(ClientId client, const wire::Message& message) {
    const std::uint16_t tagValue = message.Tag();
    const auto tag = static_cast<Tags::Message>(tagValue);
    const TagFamily family = FamilyOf(tagValue);
    // Whatever family is left after the first three belongs to the player service; Ping and
    // Unknown never get here, as OnMessage has dropped them.
    LogicService* service = family == TagFamily::Account ? static_cast<LogicService*>(accounts_.get())
                            : family == TagFamily::Lobby ? static_cast<LogicService*>(rooms_.get())
                            : family == TagFamily::Match ? static_cast<LogicService*>(matches_.get())
                                                         : static_cast<LogicService*>(players_.get());
    wire::MessageReader reader = message.GetReader();
    // Standard exceptions stop here, so one failing message does not keep the next from being
    // handled. A payload that is too short is the client's doing and gets a warning, other
    // failures an error.
    try {
        if (!service->Handle(client, tag, reader)) {
            context_->Log().Warning("GameLogic: tag " + std::to_string(tagValue) + " from client " +
                                    std::to_string(client) + " is not handled yet; unanswered");
        }
    } catch (const wire::EndOfDataError&) {
        context_->Log().Warning("GameLogic: tag " + std::to_string(tagValue) + " from client " +
                                std::to_string(client) + " ends before its fields; unanswered");
    } catch (const std::exception& error) {
        context_->Log().Error("GameLogic: tag " + std::to_string(tagValue) + " failed: " + error.what());
    }
}

// Matches go first, because a player leaving a match is reported on to the rooms. The session
// closes last, so the services can still look it up, and forgetting the connection makes a running
// check skip its continuation.
void GameLogic::OnDisconnected(ClientId client) {
    matches_->OnDisconnected(client);
    rooms_->OnDisconnected(client);
    players_->OnDisconnected(client);
    accounts_->OnDisconnected(client);
    context_->ForgetConnection(client);
    context_->Sessions().Close(client);
}

void GameLogic::OnStopping() {
    context_->StopSlowChecks();
}

void GameLogic::OnTick(TimePoint now) {
    if (!Ready()) {
        return;
    }
    players_->OnTick(now);
    rooms_->OnTick(now);
    matches_->OnTick(now);
}

}  // namespace server
