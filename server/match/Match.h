#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/match/geometry/Board.h"
#include "server/match/BoardTopology.h"
#include "server/match/LandValues.h"
#include "server/match/LinePosition.h"
#include "server/match/MatchReward.h"

namespace server::match {

using Millis = std::chrono::milliseconds;

struct MatchSetup {
    std::vector<std::uint16_t> seats;  // player IDs in seat order; the first seat moves first
    LandValueRange values;
    std::uint64_t seed = 0;
    Millis turnTime{30'000};
    // A time-end claim counts from this long before the turn's time is up.
    Millis claimEarliness{1'000};
    // When nobody claims, the turn passes this long after its time is up.
    Millis unclaimedPassDelay{3'000};
};

// A line accepted: who drew it, who moves next (the same player after a capture), the lands it
// closed, and whether that was the last free line.
struct LineTaken {
    std::uint16_t whoSelectId = 0;
    std::uint16_t nextTurnId = 0;
    std::uint16_t selectedLine = 0;
    std::vector<std::uint16_t> selectedLands;
    bool matchOver = false;
};

enum class Refusal : std::uint8_t { MatchOver, UnknownPlayer, NotYourTurn, UnknownLine, LineTaken, TooEarly };

using LineOutcome = std::variant<LineTaken, Refusal>;

struct TurnPassed {
    std::uint16_t nextTurnId = 0;
};
using TimeEndOutcome = std::variant<TurnPassed, Refusal>;

struct PlayerRemoved {
    bool wasSeated = false;
    std::uint16_t nextTurnId = 0;
    bool matchOver = false;  // fewer than two players are left
};

// The rules of one match as a state machine: no networking, and time only as the caller passes it.
class Match {
public:
    // Nothing for fewer than two seats, a seat twice, or an invalid value range.
    static std::optional<Match> Create(const geometry::Board& board, MatchSetup setup);

    const StartValues& Start() const { return start_; }
    const std::vector<std::int8_t>& LandValues() const { return landValues_; }
    const LinePosition& Position() const { return position_; }
    const std::vector<std::uint16_t>& Seats() const { return setup_.seats; }
    std::uint16_t WhoseTurn() const { return setup_.seats[turnSeat_]; }
    bool IsOver() const { return over_; }
    bool IsSeated(std::uint16_t playerId) const;
    int Score(std::uint16_t playerId) const;
    int LandsWon(std::uint16_t playerId) const;
    // The owner of each closed land.
    std::optional<std::uint16_t> OwnerOf(std::uint16_t land) const;

    LineOutcome SelectLine(std::uint16_t playerId, std::uint16_t line);
    // Surrender or a lost connection. The player's lands stay theirs; the turn moves on if it was
    // theirs, and the match ends when fewer than two players are left.
    PlayerRemoved RemovePlayer(std::uint16_t playerId);

    // The turn's clock starts when its player can see the turn (the caller knows the countdowns
    // and replays). Changing the turn stops the clock until it is started again.
    void StartTurnClock(Millis now);
    // Any seated player may claim that the turn's time is up, from shortly before it is.
    TimeEndOutcome ClaimTimeEnd(std::uint16_t playerId, Millis now);
    // Passes the turn itself when a started clock ran out and nobody claimed; the next turn, if so.
    std::optional<std::uint16_t> PassTurnIfOverdue(Millis now);

    // Every seat, best first.
    std::vector<Standing> Ranking() const;
    std::vector<std::pair<std::uint16_t, Reward>> Rewards() const;

private:
    Match(const geometry::Board& board, MatchSetup setup);
    std::optional<std::size_t> SeatOf(std::uint16_t playerId) const;
    void PassTurn();

    MatchSetup setup_;
    std::unique_ptr<BoardTopology> topology_;  // on the heap, so the position's reference survives moves
    LinePosition position_;
    std::vector<std::int8_t> landValues_;
    StartValues start_;
    std::vector<int> scores_;
    std::vector<int> landsWon_;
    std::vector<std::uint16_t> landOwnerSeat_;
    std::vector<bool> seated_;
    std::vector<std::size_t> leftInOrder_;
    std::size_t turnSeat_ = 0;
    std::optional<Millis> turnClockStart_;
    bool over_ = false;
};

}  // namespace server::match
