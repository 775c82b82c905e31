#pragma once
// One room's match as the server runs it: it waits for the players to be ready, starts, takes lines
// in turn, plays the robot, keeps the turn clock in step with what the players see, and ends when
// every line is taken or fewer than two players are left. Every request is checked here; answers
// and announcements go out through the MatchHost. Time comes in as milliseconds of the server
// clock.
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "server/logic/match/MatchHost.h"
#include "server/logic/match/MatchMessages.h"
#include "server/logic/match/MatchPlan.h"
#include "server/logic/match/MatchTimings.h"
#include "server/match/Match.h"
#include "server/match/Robot.h"

namespace server {

class ServerMatch {
public:
    using Millis = std::chrono::milliseconds;

    ServerMatch(MatchPlan plan, MatchHost& host, const MatchTimings& timings, Millis now);

    std::uint16_t RoomNumber() const { return plan_.roomNumber; }
    bool IsOver() const { return phase_ == Phase::Over; }
    // The players (not the robot) still in the match.
    std::vector<ClientId> Players() const;

    void Ready(ClientId client, Millis now);
    void ReadyReminder(ClientId client, Millis now);
    void SelectLine(ClientId client, std::uint16_t line, Millis now);
    void ClaimTimeEnd(ClientId client, Millis now);
    void RobotMovesFirst(ClientId client, Millis now);
    void Emoji(ClientId client, std::uint16_t emoji);
    // Surrender or a lost connection.
    void Leave(ClientId client, Millis now);
    void Tick(Millis now);

private:
    enum class Phase { WaitingForReady, Playing, Over };
    struct Seat {
        MatchSeat info;
        bool ready = false;
        bool present = true;
    };

    Seat* FindPlayer(ClientId client);
    void Broadcast(const wire::Message& message);
    void RemoveSeat(Seat& seat, LeaveKind kind, Millis now);
    void StartIfAllReady(Millis now);
    void Start(Millis now);
    // After any change of turn: the robot plays at once, anyone else's clock starts.
    void NextTurn(Millis now);
    void PlayRobotTurn(Millis now);
    void StartClock(Millis visibleAt);
    void Finish(Millis now);
    // A robot match over sooner than the player's client could have shown it (the countdown and the
    // replay of every robot line the player had to watch): played by a script, it earns nothing.
    bool FasterThanItCanBeShown(Millis now) const;
    // A match left with one player before it started: nobody won anything.
    void FinishUnplayed();
    void LogResults(const std::vector<GameEndRecord>& records);
    bool IsRobot(std::uint16_t id) const { return robotId_ && *robotId_ == id; }

    MatchPlan plan_;
    MatchHost& host_;
    MatchTimings timings_;
    Phase phase_ = Phase::WaitingForReady;
    Millis createdAt_;
    std::vector<Seat> seats_;
    std::optional<match::Match> rules_;
    std::optional<match::Robot> robot_;
    std::optional<std::uint16_t> robotId_;
    // The robot has the first turn and waits for the player's client to finish its countdown.
    bool robotAwaitsStart_ = false;
    Millis startedAt_{0};
    // Robot lines whose replay the player watched before his next turn.
    int robotLinesReplayed_ = 0;
};

}  // namespace server
