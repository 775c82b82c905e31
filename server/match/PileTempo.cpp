/*
 * Values the fight over the pile by drawing and undoing lines on a working copy of the board. Take
 * and UndoTo keep the taken lines and the missing sides in step through one undo stack, and trial
 * lines are undone before the next is tried. BoardValue gathers the lines that close nothing,
 * GroupsValue splits them and combines the parts, and Grundy recurses through ValueAfter, one
 * level of scratch deeper each time. PlayTurn leaves its captures drawn and reads them off the
 * undo stack, so it counts on that stack being empty when it starts.
 */
#include "server/match/PileTempo.h"

#include <bit>
#include <limits>

#include "server/match/SeededRandom.h"

namespace server::match {

PileTempo::Memo::Memo(std::size_t landCount) : landKeys_(16 * landCount) {
    // The seed is fixed, so boards with equally many lands get the same keys. Sixteen keys a land
    // cover every set of free lines among four sides.
    SeededRandom random(0x50696C6554656D70ULL);
    for (std::uint64_t& key : landKeys_) key = random.Next();
}

// The topology, memo and budget are held by reference and the values as a view, so all of them
// must outlive this object.
PileTempo::PileTempo(const LinePosition& position, LandValuesView values, Memo& memo, SearchBudget& budget)
    : topology_(position.Topology()),
      values_(values),
      memo_(memo),
      budget_(budget),
      taken_(topology_.LineCount()),
      missing_(topology_.LandCount()),
      landMark_(topology_.LandCount(), -1),
      // One scratch per depth, made up front (a line is drawn at each depth, which bounds it), so
      // that references to them stay valid.
      rest_(topology_.LineCount() + 2),
      groups_(topology_.LineCount() + 2) {
    for (std::uint16_t line = 0; line < topology_.LineCount(); ++line) taken_[line] = position.IsTaken(line);
    for (std::uint16_t land = 0; land < topology_.LandCount(); ++land)
        missing_[land] = position.MissingSides(land);
}

// Meant for free lines: a taken line beside a land one side short would also answer true, so
// callers test taken_ first.
bool PileTempo::Closes(std::uint16_t line) const {
    for (std::uint16_t land : topology_.LandsOf(line)) {
        if (land != BoardTopology::kNoLand && missing_[land] == 1) return true;
    }
    return false;
}

// Counts lands as they stand before the line is drawn, so it must be called before Take. A line
// closing lands worth 3 and -1 gives 2.
int PileTempo::ClosingValue(std::uint16_t line) const {
    int value = 0;
    for (std::uint16_t land : topology_.LandsOf(line)) {
        if (land != BoardTopology::kNoLand && missing_[land] == 1) value += values_[land];
    }
    return value;
}

// The line must be free: drawing it twice would lower the missing sides of its lands twice.
void PileTempo::Take(std::uint16_t line) {
    taken_[line] = 1;
    for (std::uint16_t land : topology_.LandsOf(line)) {
        if (land != BoardTopology::kNoLand) --missing_[land];
    }
    undo_.push_back(line);
}

// The mark is the size of undo_ before the lines to be undone were drawn.
void PileTempo::UndoTo(std::size_t mark) {
    while (undo_.size() > mark) {
        const std::uint16_t line = undo_.back();
        undo_.pop_back();
        taken_[line] = 0;
        for (std::uint16_t land : topology_.LandsOf(line)) {
            if (land != BoardTopology::kNoLand) ++missing_[land];
        }
    }
}

// Always leaves the stack empty, which lets callers share pending_ without clearing it.
int PileTempo::TakeWorthHaving(std::vector<std::uint16_t>& pending) {
    int taken = 0;
    while (!pending.empty()) {
        const std::uint16_t land = pending.back();
        pending.pop_back();
        // A land can be queued twice, queued too early, or closed already by a neighbour's line.
        if (missing_[land] != 1) continue;
        std::uint16_t last = 0;
        for (std::uint16_t line : topology_.LinesOf(land)) {
            if (!taken_[line]) last = line;
        }
        const int value = ClosingValue(last);
        // A land passed over here gets another chance. If it is worth -2 and the land across its
        // last line, worth 5, becomes closable later, that one is queued and the same line then
        // counts 3.
        if (value <= 0) continue;
        Take(last);
        taken += value;
        for (std::uint16_t next : topology_.LandsOf(last)) {
            if (next != BoardTopology::kNoLand) pending.push_back(next);
        }
    }
    return taken;
}

void PileTempo::Split(const std::vector<std::uint16_t>& lines, std::vector<std::uint16_t>& groups) {
    const auto count = static_cast<std::int32_t>(lines.size());
    parent_.resize(lines.size());
    for (std::int32_t k = 0; k < count; ++k) parent_[static_cast<std::size_t>(k)] = k;
    auto root = [&](std::int32_t k) {
        while (parent_[static_cast<std::size_t>(k)] != k) {
            k = parent_[static_cast<std::size_t>(k)] =
                parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(k)])];
        }
        return k;
    };
    for (std::int32_t k = 0; k < count; ++k) {
        for (std::uint16_t land : topology_.LandsOf(lines[static_cast<std::size_t>(k)])) {
            if (land == BoardTopology::kNoLand) continue;
            std::int32_t& mark = landMark_[land];
            if (mark < 0) {
                mark = k;
            } else {
                parent_[static_cast<std::size_t>(root(k))] = root(mark);
            }
        }
    }
    // KeyOf uses the same marks and both expect -1 on entry, so the lands touched are reset here.
    for (std::uint16_t line : lines) {
        for (std::uint16_t land : topology_.LandsOf(line)) {
            if (land != BoardTopology::kNoLand) landMark_[land] = -1;
        }
    }
    // Each group ended by kEnd.
    for (std::int32_t k = 0; k < count; ++k) {
        if (root(k) != k) continue;
        for (std::int32_t j = 0; j < count; ++j) {
            if (root(j) == k) groups.push_back(lines[static_cast<std::size_t>(j)]);
        }
        groups.push_back(kEnd);
    }
}

std::uint64_t PileTempo::KeyOf(const std::uint16_t* lines, std::size_t count) {
    // A group's lands, each with the set of its free lines, say all there is to it: its lines,
    // and the lands beyond its closing lines (each missing just that line).
    std::uint64_t key = 0;
    for (std::size_t k = 0; k < count; ++k) {
        for (std::uint16_t land : topology_.LandsOf(lines[k])) {
            // Each land must go in once: a second exclusive-or with the same key would cancel the
            // first. The order of the lines does not matter to the result.
            if (land == BoardTopology::kNoLand || landMark_[land] >= 0) continue;
            landMark_[land] = 0;
            unsigned mask = 0;
            const auto sides = topology_.LinesOf(land);
            for (std::size_t s = 0; s < sides.size(); ++s) {
                // Bit s stands for the land's side s, so free sides 0 and 2 give mask 5.
                if (!taken_[sides[s]]) mask |= 1u << s;
            }
            key ^= memo_.LandKey(land, mask);
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        for (std::uint16_t land : topology_.LandsOf(lines[k])) {
            if (land != BoardTopology::kNoLand) landMark_[land] = -1;
        }
    }
    return key;
}

// `group` must lie in the scratch of a shallower depth, since the lists of `depth` are overwritten
// here. Lines that have become closing ones drop out: they no longer end a turn.
int PileTempo::ValueAfter(const std::uint16_t* group, std::size_t count, std::size_t depth) {
    std::vector<std::uint16_t>& rest = rest_[depth];
    rest.clear();
    for (std::size_t k = 0; k < count; ++k) {
        if (!taken_[group[k]] && !Closes(group[k])) rest.push_back(group[k]);
    }
    return GroupsValue(rest, depth);
}

int PileTempo::GroupsValue(const std::vector<std::uint16_t>& lines, std::size_t depth) {
    std::vector<std::uint16_t>& groups = groups_[depth];
    groups.clear();
    Split(lines, groups);
    int value = 0;
    for (std::size_t start = 0; start < groups.size();) {
        std::size_t end = start;
        while (groups[end] != kEnd) ++end;
        const int part = Grundy(groups.data() + start, end - start, depth + 1);
        if (part < 0) return -1;
        // Equal groups cancel: values 3, 1 and 3 leave 1. With no lines at all the result stays 0,
        // a loss for the player to move.
        value ^= part;
        start = end + 1;
    }
    return value;
}

int PileTempo::Grundy(const std::uint16_t* lines, std::size_t count, std::size_t depth) {
    if (count == 0) return 0;
    const std::uint64_t key = KeyOf(lines, count);
    if (const auto known = memo_.values_.find(key); known != memo_.values_.end()) return known->second;
    // Nothing is stored for a group left unfinished, so the memo holds finished values only.
    if (budget_.Spend()) return -1;
    std::uint64_t options = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t mark = undo_.size();
        Take(lines[k]);
        for (std::uint16_t land : topology_.LandsOf(lines[k])) {
            if (land != BoardTopology::kNoLand) pending_.push_back(land);
        }
        TakeWorthHaving(pending_);
        const int value = ValueAfter(lines, count, depth);
        // Undone before the failure test, so the board is restored even when the budget runs out.
        UndoTo(mark);
        if (value < 0) return -1;
        // Bit v records that some line leads to value v; values from 63 up share the last bit.
        options |= std::uint64_t{1} << std::min(value, 63);
    }
    // The group's value is the smallest one no line leads to, which is the number of unbroken low
    // ones. Reachable values 0, 1 and 3 make binary 1011, so the answer is 2.
    const int value = std::countr_one(options);
    memo_.values_.emplace(key, static_cast<std::uint8_t>(value));
    return value;
}

// Leaves the board's groups in groups_[0], where WinningLines picks them up.
int PileTempo::BoardValue() {
    std::vector<std::uint16_t>& lines = rest_[0];
    lines.clear();
    for (std::uint16_t line = 0; line < topology_.LineCount(); ++line) {
        if (!taken_[line] && !Closes(line)) lines.push_back(line);
    }
    return GroupsValue(lines, 0);
}

std::optional<int> PileTempo::Value() {
    const int value = BoardValue();
    if (value < 0) return std::nullopt;
    return value;
}

void PileTempo::AllClosable(std::vector<std::uint16_t>& pending) const {
    for (std::uint16_t land = 0; land < topology_.LandCount(); ++land) {
        if (missing_[land] == 1) pending.push_back(land);
    }
}

std::optional<std::vector<PileTempo::Line>> PileTempo::WinningLines() {
    const int total = BoardValue();
    if (total < 0) return std::nullopt;
    // A line changes its own group only: the others keep their values.
    const std::vector<std::uint16_t> groups = groups_[0];
    std::vector<Line> winning;
    for (std::size_t start = 0; start < groups.size();) {
        std::size_t end = start;
        while (groups[end] != kEnd) ++end;
        const std::uint16_t* group = groups.data() + start;
        const std::size_t count = end - start;
        // BoardValue has just valued this group, so the memo answers without spending budget.
        const int own = Grundy(group, count, 1);
        if (own < 0) return std::nullopt;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t mark = undo_.size();
            Take(group[k]);
            for (std::uint16_t land : topology_.LandsOf(group[k])) {
                if (land != BoardTopology::kNoLand) pending_.push_back(land);
            }
            const int given = TakeWorthHaving(pending_);
            const int after = ValueAfter(group, count, 1);
            UndoTo(mark);
            if (after < 0) return std::nullopt;
            // Taking `own` out of the total and putting `after` in gives the new total. With
            // groups of 1 and 3 the total is 2; a line turning the 3 into 1 gives 2 ^ 3 ^ 1 = 0,
            // which leaves the other player lost.
            if ((total ^ own ^ after) == 0) winning.push_back({group[k], given});
        }
        start = end + 1;
    }
    return winning;
}

std::optional<PileTempo::Turn> PileTempo::PlayTurn() {
    Turn turn;
    std::vector<std::uint16_t>& pending = pending_;
    AllClosable(pending);
    turn.captured = TakeWorthHaving(pending);
    turn.captures = undo_;
    bool anyQuiet = false;
    for (std::uint16_t line = 0; line < topology_.LineCount() && !anyQuiet; ++line) {
        anyQuiet = !taken_[line] && !Closes(line);
    }
    // Without a line that closes nothing there is no last such line to fight for.
    if (!anyQuiet) return std::nullopt;
    const int value = BoardValue();
    if (value < 0) return std::nullopt;
    if (value == 0) {
        // Lost as it stands: one more capture changes the lines left; the least costly that wins.
        const std::size_t mark = undo_.size();
        std::optional<std::uint16_t> best;
        int bestValue = std::numeric_limits<int>::min();
        for (std::uint16_t line = 0; line < topology_.LineCount(); ++line) {
            // The captures above took every closing line worth more than zero, so those tried here
            // cost something or are worth nothing.
            if (taken_[line] || !Closes(line)) continue;
            // Read before Take, after which the lands closed no longer miss a side.
            const int cost = ClosingValue(line);
            Take(line);
            for (std::uint16_t land : topology_.LandsOf(line)) {
                if (land != BoardTopology::kNoLand) pending.push_back(land);
            }
            const int then = TakeWorthHaving(pending);
            bool quiet = false;
            for (std::uint16_t other = 0; other < topology_.LineCount() && !quiet; ++other) {
                quiet = !taken_[other] && !Closes(other);
            }
            // When the captures use up the last quiet line, nothing can be won this way, so it
            // counts as lost.
            const int after = quiet ? BoardValue() : 0;
            UndoTo(mark);
            if (after < 0) return std::nullopt;
            // The captures that follow can repay the cost: -2 followed by 3 scores 1 and beats a
            // plain -1.
            if (after > 0 && cost + then > bestValue) {
                bestValue = cost + then;
                best = line;
            }
        }
        // No capture helps: the turn goes back with its captures and an empty list of winning
        // lines.
        if (!best) return turn;
        Take(*best);
        for (std::uint16_t land : topology_.LandsOf(*best)) {
            if (land != BoardTopology::kNoLand) pending.push_back(land);
        }
        turn.captured += bestValue;
        turn.turnedRound = bestValue;
        // Repeats the captures of the trial from the same position; their value is already in
        // bestValue, so the result is not added again.
        TakeWorthHaving(pending);
        turn.captures = undo_;
    }
    // The captures are still drawn, so the lines are judged on the board they leave.
    auto winning = WinningLines();
    if (!winning) return std::nullopt;
    turn.winning = std::move(*winning);
    return turn;
}

}  // namespace server::match
