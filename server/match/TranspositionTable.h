#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace server::match {

// Values of positions already searched, keyed by the set of drawn lines (a Zobrist hash over the
// board's lines), so one robot reuses them from line to line and turn to turn of its match. A
// value is the rest of the game for the player to move: own lands minus the other's from there.
class TranspositionTable {
public:
    enum class Bound : std::uint8_t { Empty, Exact, Lower, Upper };
    struct Entry {
        std::uint64_t key = 0;
        std::int16_t value = 0;
        std::uint16_t bestLine = 0;
        Bound bound = Bound::Empty;
        std::uint8_t freeLines = 0;  // how many lines were left: the bigger, the costlier to find again
    };

    // `slotsLog2` sets the size: 2^slotsLog2 entries of 16 bytes, in buckets of two.
    TranspositionTable(std::size_t lineCount, unsigned slotsLog2);

    std::uint64_t KeyOf(std::uint16_t line) const { return lineKeys_[line]; }
    const Entry* Find(std::uint64_t key) const;
    // An entry replaces the same position's, else the cheaper of its bucket's two.
    void Store(std::uint64_t key, int value, Bound bound, std::uint16_t bestLine, std::size_t freeLines);

private:
    std::vector<std::uint64_t> lineKeys_;
    std::vector<Entry> entries_;
    std::uint64_t mask_;
};

}  // namespace server::match
