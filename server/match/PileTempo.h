#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "server/match/PositionAnalysis.h"
#include "server/match/SearchBudget.h"

namespace server::match {

// With land values spread, the lands nobody wants pile up, closable, and whoever is left with
// closing lines only must take them all. Every line that closes nothing ends a turn, so the player
// who draws the last such line leaves the pile to the other: a game of its own, impartial, the
// last move winning. Lands worth having that a line leaves closable are taken at once by the other
// player (they keep the turn, so they change the lines left, not whose turn it is); lands nobody
// wants are never taken before the end. Lines that share no open land never interact, so the game
// is a sum of groups of lines, each with its Sprague-Grundy value; the player to move loses when
// the values' exclusive-or is zero.
class PileTempo {
public:
    // Grundy values of the groups met so far, for one board and one set of land values: a robot
    // keeps it for its match.
    class Memo {
    public:
        explicit Memo(std::size_t landCount);
        void Clear() { values_.clear(); }
        std::size_t Size() const { return values_.size(); }

    private:
        friend class PileTempo;
        std::uint64_t LandKey(std::uint16_t land, unsigned freeMask) const {
            return landKeys_[16 * static_cast<std::size_t>(land) + freeMask];
        }
        std::vector<std::uint64_t> landKeys_;  // per land and set of its free lines
        std::unordered_map<std::uint64_t, std::uint8_t> values_;
    };

    struct Line {
        std::uint16_t line = 0;
        int given = 0;  // the value of the lands the other player takes at once afterwards
    };

    // Each group valued spends a node of the budget (the memo's answers are free); once it is
    // spent the answers are nothing.
    PileTempo(const LinePosition& position, LandValuesView values, Memo& memo, SearchBudget& budget);
    // A turn played for the pile: the captures worth having, then, when the line drawn after them
    // cannot win the pile, the one capture (the least costly) after which one can; and the lines
    // that win it from there (empty when none does). Nothing when the budget ran out first or
    // every line left closes lands.
    struct Turn {
        std::vector<std::uint16_t> captures;
        int captured = 0;
        int turnedRound = 0;  // the value of the capture that turned a lost position round, if any
        std::vector<Line> winning;
    };
    std::optional<Turn> PlayTurn();
    // The exclusive-or of the groups' values as the board stands (0: lost for the player to
    // move); nothing when the budget ran out.
    std::optional<int> Value();

private:
    bool Closes(std::uint16_t line) const;
    // The lines that close nothing after which the other player must take the pile, once no
    // capture worth having is left.
    std::optional<std::vector<Line>> WinningLines();
    // Every land missing one side, for TakeWorthHaving.
    void AllClosable(std::vector<std::uint16_t>& pending) const;
    int ClosingValue(std::uint16_t line) const;
    void Take(std::uint16_t line);
    void UndoTo(std::size_t mark);
    // The other player takes every capture worth having that the lands around `lands` allow.
    int TakeWorthHaving(std::vector<std::uint16_t>& pending);
    // Splits lines that close nothing into groups that share no land; appends them, each ended by
    // kEnd.
    void Split(const std::vector<std::uint16_t>& lines, std::vector<std::uint16_t>& groups);
    std::uint64_t KeyOf(const std::uint16_t* lines, std::size_t count);
    // The lines of `group` left after a line of it, split into groups (in the scratch of `depth`);
    // the exclusive-or of their values, -1 once the budget ran out.
    int ValueAfter(const std::uint16_t* group, std::size_t count, std::size_t depth);
    // `lines` split into groups in the scratch of `depth`, each valued with the scratch of the next
    // depth: the exclusive-or of their values, -1 once the budget ran out.
    int GroupsValue(const std::vector<std::uint16_t>& lines, std::size_t depth);
    // The value of one group, using the scratch of `depth` and deeper; -1 once the budget ran out.
    int Grundy(const std::uint16_t* lines, std::size_t count, std::size_t depth);
    // The exclusive-or of the values of every group of the board; -1 once the budget ran out.
    int BoardValue();

    static constexpr std::uint16_t kEnd = 0xFFFF;

    const BoardTopology& topology_;
    LandValuesView values_;
    Memo& memo_;
    SearchBudget& budget_;
    std::vector<std::uint8_t> taken_;
    std::vector<std::uint8_t> missing_;
    std::vector<std::uint16_t> undo_;
    std::vector<std::int32_t> landMark_;  // scratch for Split, -1 when unused
    std::vector<std::int32_t> parent_;
    std::vector<std::uint16_t> pending_;
    std::vector<std::vector<std::uint16_t>> rest_;    // per depth
    std::vector<std::vector<std::uint16_t>> groups_;  // per depth
};

}  // namespace server::match
