#include "server/match/TranspositionTable.h"

#include "server/match/SeededRandom.h"

namespace server::match {

TranspositionTable::TranspositionTable(std::size_t lineCount, unsigned slotsLog2)
    : lineKeys_(lineCount),
      entries_(std::size_t{1} << slotsLog2),
      mask_((std::uint64_t{1} << slotsLog2) - 1) {
    SeededRandom random(0x5EEDC0FFEEULL);
    for (std::uint64_t& key : lineKeys_) key = random.Next();
}

const TranspositionTable::Entry* TranspositionTable::Find(std::uint64_t key) const {
    const Entry& entry = entries_[key & mask_];
    return entry.bound != Bound::Empty && entry.key == key ? &entry : nullptr;
}

void TranspositionTable::Store(std::uint64_t key, int value, Bound bound, std::uint16_t bestLine) {
    entries_[key & mask_] = {key, static_cast<std::int16_t>(value), bestLine, bound};
}

}  // namespace server::match
