/*
 * Runs one match from its setup to the final ranking. Create rejects bad setups before the private
 * constructor draws the land values. After that, SelectLine, RemovePlayer and the two time-out
 * methods change the state; they share turnSeat_, the turn clock and over_, and pass the turn
 * through PassTurn. Players are known by ID outside and by seat index inside, with SeatOf
 * translating.
 */
#include "server/match/Match.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <tuple>

namespace server::match {
namespace {

constexpr std::uint16_t kNoOwner = 0xFFFF;

}  // namespace

std::optional<Match> Match::Create(const geometry::Board& board, MatchSetup setup) {
    if (setup.seats.size() < 2 || !IsValidRange(setup.values) || board.lands.empty()) return std::nullopt;
    if (std::set<std::uint16_t>(setup.seats.begin(), setup.seats.end()).size() != setup.seats.size()) {
        return std::nullopt;
    }
    return Match(board, std::move(setup));
}

// Members are initialized in the order the class declares them: setup_ first, because later ones
// read it after the parameter has been moved from, and topology_ before the position that points
// to it.
Match::Match(const geometry::Board& board, MatchSetup setup)
    : setup_(std::move(setup)),
      topology_(std::make_unique<BoardTopology>(board)),
      position_(*topology_),
      landValues_(DrawLandValues(board.lands.size(), setup_.values, setup_.seed)),
      start_(StartValuesFor(landValues_)),
      scores_(setup_.seats.size(), 0),
      landsWon_(setup_.seats.size(), 0),
      landOwnerSeat_(board.lands.size(), kNoOwner),
      seated_(setup_.seats.size(), true) {}

std::optional<std::size_t> Match::SeatOf(std::uint16_t playerId) const {
    const auto found = std::find(setup_.seats.begin(), setup_.seats.end(), playerId);
    if (found == setup_.seats.end()) return std::nullopt;
    return static_cast<std::size_t>(found - setup_.seats.begin());
}

bool Match::IsSeated(std::uint16_t playerId) const {
    const auto seat = SeatOf(playerId);
    return seat && seated_[*seat];
}

int Match::Score(std::uint16_t playerId) const {
    const auto seat = SeatOf(playerId);
    return seat ? scores_[*seat] : 0;
}

int Match::LandsWon(std::uint16_t playerId) const {
    const auto seat = SeatOf(playerId);
    return seat ? landsWon_[*seat] : 0;
}

std::optional<std::uint16_t> Match::OwnerOf(std::uint16_t land) const {
    if (land >= landOwnerSeat_.size() || landOwnerSeat_[land] == kNoOwner) return std::nullopt;
    return setup_.seats[landOwnerSeat_[land]];
}

// All refusals come before the first change, so a refused call leaves the match as it was.
LineOutcome Match::SelectLine(std::uint16_t playerId, std::uint16_t line) {
    if (over_) return Refusal::MatchOver;
    const auto seat = SeatOf(playerId);
    if (!seat || !seated_[*seat]) return Refusal::UnknownPlayer;
    if (*seat != turnSeat_) return Refusal::NotYourTurn;
    if (line >= topology_->LineCount()) return Refusal::UnknownLine;
    if (position_.IsTaken(line)) return Refusal::LineTaken;

    std::array<std::uint16_t, 2> closed{};
    const int closedCount = position_.Take(line, closed);
    LineTaken result;
    result.whoSelectId = playerId;
    result.selectedLine = line;
    for (int k = 0; k < closedCount; ++k) {
        const std::uint16_t land = closed[static_cast<std::size_t>(k)];
        landOwnerSeat_[land] = static_cast<std::uint16_t>(*seat);
        scores_[*seat] += landValues_[land];
        ++landsWon_[*seat];
        result.selectedLands.push_back(land);
    }
    // Stopped even when a capture keeps the turn, so the caller must start the clock again after
    // each accepted line.
    turnClockStart_.reset();
    if (closedCount == 0) PassTurn();
    over_ = position_.IsFull();
    result.nextTurnId = WhoseTurn();
    result.matchOver = over_;
    return result;
}

// Seats that have left are skipped: with four seats, the turn at seat 3 and seat 0 gone, seat 1 is
// next. The last step comes back to the current seat, so a sole remaining player keeps the turn.
void Match::PassTurn() {
    for (std::size_t step = 1; step <= seated_.size(); ++step) {
        const std::size_t next = (turnSeat_ + step) % seated_.size();
        if (seated_[next]) {
            turnSeat_ = next;
            break;
        }
    }
    turnClockStart_.reset();
}

PlayerRemoved Match::RemovePlayer(std::uint16_t playerId) {
    const auto seat = SeatOf(playerId);
    if (!seat || !seated_[*seat]) return {false, WhoseTurn(), over_};
    // Cleared before PassTurn and the count below, which both rely on seated_ no longer including
    // this player.
    seated_[*seat] = false;
    leftInOrder_.push_back(*seat);
    if (!over_) {
        if (*seat == turnSeat_) PassTurn();
        if (std::count(seated_.begin(), seated_.end(), true) < 2) over_ = true;
    }
    return {true, WhoseTurn(), over_};
}

void Match::StartTurnClock(Millis now) {
    turnClockStart_ = now;
}

TimeEndOutcome Match::ClaimTimeEnd(std::uint16_t playerId, Millis now) {
    if (over_) return Refusal::MatchOver;
    if (!IsSeated(playerId)) return Refusal::UnknownPlayer;
    // With the default times and a clock started at 100,000 ms, claims are accepted from 129,000
    // ms. Passing the turn stops the clock, so a second claim for the same turn is refused as too
    // early.
    if (!turnClockStart_ || now < *turnClockStart_ + setup_.turnTime - setup_.claimEarliness) {
        return Refusal::TooEarly;
    }
    PassTurn();
    return TurnPassed{WhoseTurn()};
}

std::optional<std::uint16_t> Match::PassTurnIfOverdue(Millis now) {
    // With the same start and defaults, the turn passes by itself from 133,000 ms.
    if (over_ || !turnClockStart_ || now < *turnClockStart_ + setup_.turnTime + setup_.unclaimedPassDelay) {
        return std::nullopt;
    }
    PassTurn();
    return WhoseTurn();
}

// Players still seated come first, by score and then by lands won. Those who left follow whatever
// their score, the last to leave ranked highest.
std::vector<Standing> Match::Ranking() const {
    std::vector<Standing> stayed;
    for (std::size_t seat = 0; seat < setup_.seats.size(); ++seat) {
        if (seated_[seat]) stayed.push_back({setup_.seats[seat], scores_[seat], landsWon_[seat], 1, true});
    }
    std::stable_sort(stayed.begin(), stayed.end(), [](const Standing& a, const Standing& b) {
        return std::tie(a.score, a.landsWon) > std::tie(b.score, b.landsWon);
    });
    for (std::size_t k = 1; k < stayed.size(); ++k) {
        const bool tied =
            stayed[k].score == stayed[k - 1].score && stayed[k].landsWon == stayed[k - 1].landsWon;
        // Equal players share a rank and the next one skips ahead: two tied at the top get 1 and
        // 1, the third gets 3.
        stayed[k].rank = tied ? stayed[k - 1].rank : static_cast<std::uint8_t>(k + 1);
    }
    for (auto left = leftInOrder_.rbegin(); left != leftInOrder_.rend(); ++left) {
        stayed.push_back({setup_.seats[*left], scores_[*left], landsWon_[*left],
                          static_cast<std::uint8_t>(stayed.size() + 1), false});
    }
    return stayed;
}

std::vector<std::pair<std::uint16_t, Reward>> Match::Rewards() const {
    std::vector<std::pair<std::uint16_t, Reward>> rewards;
    for (const Standing& standing : Ranking()) {
        // The seat count includes players who left, so it stays the same throughout the match.
        rewards.emplace_back(standing.playerId, MatchReward(standing, setup_.seats.size()));
    }
    return rewards;
}

}  // namespace server::match
