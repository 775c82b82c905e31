#pragma once
// Matches: lines, turns, time-end claims, emojis, the robot and the results (tags 24 to 33). Each
// started room has one ServerMatch; this service routes the players' requests to it, runs the turn
// clocks on every tick, stores the results and hands the room back when the match ends.
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/match/geometry/Board.h"
#include "server/logic/LogicContext.h"
#include "server/logic/match/MatchHost.h"
#include "server/logic/match/MatchPlan.h"
#include "server/logic/match/MatchTimings.h"
#include "server/logic/match/ServerMatch.h"
#include "server/logic/rooms/MatchStarter.h"

namespace server {

class RoomService;

class MatchService final : public LogicService, public MatchStarter, private MatchHost {
public:
    MatchService(LogicContext& context, RoomService& rooms, MatchTimings timings = {});
    ~MatchService() override;

    bool Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) override;
    void OnDisconnected(ClientId client) override;
    void OnTick(TimePoint now) override;

    // The room's players are on their way to the board; the match starts once they are ready. False
    // (nothing set up) for a board that does not exist, a room already playing or a player already
    // in another match.
    bool StartMatch(const ServerRoom& room) override;
    void PlayerLeft(const ServerRoom& room, ClientId client) override;

    // The match a player is in, if any.
    const ServerMatch* MatchOf(ClientId client) const;
    std::size_t MatchCount() const { return matches_.size(); }

private:
    bool Begin(MatchPlan plan);
    // The board of that name, built once and shared by every match on it; null for no such board.
    std::shared_ptr<const geometry::Board> Board(const std::string& name);
    // Rooms whose match ended while the rooms were calling in; they hear of it on the next event.
    void FlushEnded();

    void Send(ClientId client, const wire::Message& message) override;
    std::uint16_t PlayerLeftRoom(std::uint16_t roomNumber, ClientId player) override;
    bool StoreResults(const std::vector<MatchResultRecord>& results) override;
    void LogInfo(const std::string& line) override;
    void LogWarning(const std::string& line) override;

    ServerMatch* FindMatch(ClientId client);
    // Drops the match once it is over and hands its room back.
    void Settle(ServerMatch& match);
    ServerMatch::Millis Now() const;

    LogicContext& context_;
    RoomService& rooms_;
    MatchTimings timings_;
    // Set while the rooms tell of a player leaving; a match ending then is reported afterwards.
    bool inRoomsCall_ = false;
    std::vector<std::uint16_t> endedRooms_;
    std::unordered_map<std::uint16_t, std::unique_ptr<ServerMatch>> matches_;  // by room number
    std::unordered_map<ClientId, std::uint16_t> roomOf_;
    std::map<std::string, std::shared_ptr<const geometry::Board>> boards_;
    std::mt19937_64 seeds_;
};

}  // namespace server
