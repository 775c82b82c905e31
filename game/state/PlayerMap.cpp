/*
 * Keeps the players in a vector and finds them by a linear search on ID. The const Find does the
 * lookup for Contains, both At overloads and the non-const Find.
 */
#include "game/state/PlayerMap.h"

#include <algorithm>
#include <string>
#include <utility>

Player& PlayerMap::Add(Player player) {
    if (Contains(player.ID)) {
        throw PlayerMapError("PlayerMap: a player with ID " + std::to_string(player.ID) +
                             " is already listed");
    }
    // The returned reference dangles once a later Add makes the vector reallocate.
    return players_.emplace_back(std::move(player));
}

Player& PlayerMap::At(std::uint16_t ID) {
    // Dropping const is allowed because this overload runs on a non-const map.
    return const_cast<Player&>(std::as_const(*this).At(ID));
}

const Player& PlayerMap::At(std::uint16_t ID) const {
    const Player* player = Find(ID);
    if (player == nullptr) throw PlayerMapError("PlayerMap: no player with ID " + std::to_string(ID));
    return *player;
}

Player* PlayerMap::Find(std::uint16_t ID) {
    return const_cast<Player*>(std::as_const(*this).Find(ID));
}

const Player* PlayerMap::Find(std::uint16_t ID) const {
    auto found = std::find_if(players_.begin(), players_.end(), [ID](const Player& p) { return p.ID == ID; });
    return found == players_.end() ? nullptr : &*found;
}

bool PlayerMap::Remove(std::uint16_t ID) {
    auto found = std::find_if(players_.begin(), players_.end(), [ID](const Player& p) { return p.ID == ID; });
    if (found == players_.end()) return false;
    // Later players shift down one place, so pointers to them no longer name the same player.
    players_.erase(found);
    return true;
}
