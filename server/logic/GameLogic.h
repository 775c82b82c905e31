#pragma once
// The reference server's game logic: accounts, player services, and the seams for rooms and
// matches. It runs on the one logic thread and answers through the ClientSender; each tag goes to
// the service that owns it. Storage is an AccountStore (SQLite by default).
#include <memory>
#include <string>
#include <string_view>

#include "server/logic/LogicOptions.h"
#include "server/net/ServerClock.h"
#include "server/net/ServerLogic.h"

namespace server {

class AccountStore;
class LogicContext;
class AccountService;
class PlayerService;
class RoomService;
class MatchService;

class GameLogic : public ServerLogic {
public:
    // Opens (and if needed creates or migrates) the database at options.databasePath. If that
    // fails, Ready() is false, the reason is in StartupError() and every message is left unanswered.
    GameLogic(const LogicOptions& options, ClientSender& sender, const ServerClock& clock);
    // The same over a store of the caller's (tests use it to inject storage failures).
    GameLogic(const LogicOptions& options, ClientSender& sender, const ServerClock& clock,
              std::unique_ptr<AccountStore> store);
    ~GameLogic() override;

    GameLogic(const GameLogic&) = delete;
    GameLogic& operator=(const GameLogic&) = delete;

    bool Ready() const;
    const std::string& StartupError() const;

    void OnConnected(const ConnectionInfo& connection) override;
    void OnMessage(ClientId client, const wire::Message& message) override;
    void OnDisconnected(ClientId client) override;
    void OnTick(TimePoint now) override;
    void OnStopping() override;

    // For the services other helpers add: the shared state (sessions, store, clock, log, sender).
    LogicContext& Context();
    RoomService& Rooms();
    MatchService& Matches();

private:
    void Dispatch(ClientId client, const wire::Message& message);
    void Build(const LogicOptions& options, ClientSender& sender, const ServerClock& clock,
               std::unique_ptr<AccountStore> store, const std::string& error);

    std::string startupError_;
    std::unique_ptr<LogicContext> context_;
    std::unique_ptr<AccountService> accounts_;
    std::unique_ptr<PlayerService> players_;
    std::unique_ptr<RoomService> rooms_;
    std::unique_ptr<MatchService> matches_;
};

}  // namespace server
