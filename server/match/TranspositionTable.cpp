/*
 * Stores search results in a fixed array, in buckets of two neighbouring slots picked by the low
 * bits of the key. The line keys come from a fixed seed, so they are the same in every run.
 */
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
    // Clearing the lowest bit gives the even slot of the pair: with 8 slots, key 13 gives 5, then
    // 4, so slots 4 and 5 are looked at.
    const std::size_t bucket = key & mask_ & ~std::uint64_t{1};
    for (std::size_t slot = bucket; slot < bucket + 2; ++slot) {
        const Entry& entry = entries_[slot];
        // An unused slot holds key 0, so the key alone could match it.
        if (entry.bound != Bound::Empty && entry.key == key) return &entry;
    }
    return nullptr;
}

void TranspositionTable::Store(std::uint64_t key, int value, Bound bound, std::uint16_t bestLine,
                               std::size_t freeLines) {
    const std::size_t bucket = key & mask_ & ~std::uint64_t{1};
    Entry* target = &entries_[bucket];
    // An unused slot counts 0 free lines, so it is taken before an entry with more; on a tie the
    // first slot is replaced.
    if (entries_[bucket + 1].key == key ||
        (target->key != key && entries_[bucket + 1].freeLines < target->freeLines)) {
        target = &entries_[bucket + 1];
    }
    *target = {key, static_cast<std::int16_t>(value), bestLine, bound, static_cast<std::uint8_t>(freeLines)};
}

}  // namespace server::match
