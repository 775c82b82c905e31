#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "server/match/PositionAnalysis.h"
#include "server/match/SearchBudget.h"
#include "server/match/TranspositionTable.h"

namespace server::match {

// Perfect play once few lines are left: alpha-beta over every order of the free lines, with
// positions kept in a transposition table and the likeliest best lines tried first. Values are own
// lands minus the other player's from here on. Stops when the budget is spent and answers with
// what it has proved by then.
class ExactEndgame {
public:
    static constexpr std::size_t kMaxFreeLines = 64;

    struct Choice {
        std::uint16_t line = 0;
        int value = 0;
        bool exact = false;  // every line was valued; otherwise the best of those valued in time
    };

    // The position must have between 1 and kMaxFreeLines free lines; the table must be made for
    // its board.
    ExactEndgame(const LinePosition& position, LandValuesView values, TranspositionTable& table,
                 SearchBudget& budget);

    // The best free line, `first` valued before the others (a guess that makes the search quick
    // and, when the budget is spent early, a line to beat). Nothing if not even one line was
    // valued in time.
    std::optional<Choice> BestLine(std::optional<std::uint16_t> first = std::nullopt);

private:
    struct Move {
        std::uint8_t index = 0;
        int gain = 0;
        bool closes = false;
        bool isolated = false;  // closes every land it borders
        int order = 0;
    };

    int Search(std::uint64_t drawn, std::uint64_t key, int alpha, int beta);
    // Moves() when every free line closes lands.
    static constexpr int kEveryLineCloses = -1;
    // The free lines left after `drawn` worth trying, likeliest best first; kEveryLineCloses
    // when the player to move must take every land left.
    int Moves(std::uint64_t drawn, std::optional<std::uint16_t> first,
              std::array<Move, kMaxFreeLines>& out) const;
    Move Evaluate(std::size_t k, std::uint64_t drawn) const;
    // The value of the lands not yet closed.
    int OpenValue(std::uint64_t drawn) const;

    TranspositionTable& table_;
    SearchBudget& budget_;
    std::vector<std::uint16_t> freeLines_;
    // The free lines of each land that borders a free line, and its value.
    struct Land {
        std::uint64_t lines = 0;
        int value = 0;
    };
    std::vector<Land> lands_;
    std::vector<std::array<std::int16_t, 2>> landsOfLine_;  // -1 where there is none
    std::uint64_t all_ = 0;
    std::uint64_t rootKey_ = 0;
    bool aborted_ = false;
};

}  // namespace server::match
