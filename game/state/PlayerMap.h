#pragma once
// The members of the current room keyed by their ID, kept in the order they were added: the join
// list, the player cards and the emoji bubbles all walk it in that order. At most a handful of
// players, so a plain vector searched in order.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "game/state/Player.h"

// Thrown by PlayerMap::Add for an ID that is already listed, and by At for one that is not: a reply
// that lists a player twice, or names one it never listed, fails like any other malformed reply.
class PlayerMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PlayerMap {
public:
    using iterator = std::vector<Player>::iterator;
    using const_iterator = std::vector<Player>::const_iterator;

    // Appends the player under its ID; an ID already listed throws PlayerMapError and changes nothing.
    Player& Add(Player player);
    // The player with that ID; throws PlayerMapError when none is listed.
    Player& At(std::uint16_t ID);
    const Player& At(std::uint16_t ID) const;
    // The player with that ID, or nullptr. Valid until the next Add, Remove or Clear.
    Player* Find(std::uint16_t ID);
    const Player* Find(std::uint16_t ID) const;
    bool Contains(std::uint16_t ID) const { return Find(ID) != nullptr; }
    // False when no player had that ID. The others keep their order.
    bool Remove(std::uint16_t ID);
    void Clear() { players_.clear(); }

    std::size_t size() const { return players_.size(); }
    bool empty() const { return players_.empty(); }
    iterator begin() { return players_.begin(); }
    iterator end() { return players_.end(); }
    const_iterator begin() const { return players_.begin(); }
    const_iterator end() const { return players_.end(); }

private:
    std::vector<Player> players_;
};
