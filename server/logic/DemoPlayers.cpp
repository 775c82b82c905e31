/*
 * Fills an empty store with a fixed table of players inside one transaction. Each account is
 * created first, because its profile and experience are written under the id the store returns. A
 * refused write ends the run and the whole set is rolled back.
 */
#include "server/logic/DemoPlayers.h"

#include <array>

namespace server {
namespace {

struct DemoPlayer {
    const char* name;
    std::uint32_t seasonXp;    // this season
    std::uint32_t previousXp;  // the season before
    std::uint32_t earlierXp;   // seasons before that (the all-seasons total only)
    std::uint16_t icon;
    std::uint16_t frame;
    std::array<std::uint16_t, 4> colors;
};

// Two players share a rank in this season, so the board shows a tie.
constexpr std::array kPlayers = {
    DemoPlayer{"Layla", 1480, 900, 3200, 7, 3, {14, 2, 3, 4}},
    DemoPlayer{"Omar", 1210, 1350, 1800, 8, 1, {12, 5, 2, 3}},
    DemoPlayer{"Sara", 1210, 610, 950, 6, 2, {13, 3, 4, 5}},
    DemoPlayer{"Yusuf", 890, 1020, 400, 4, 4, {16, 2, 4, 5}},
    DemoPlayer{"Nour", 640, 420, 0, 9, 0, {11, 3, 2, 5}},
    DemoPlayer{"Adam", 515, 0, 2600, 2, 1, {7, 4, 5, 2}},
    DemoPlayer{"Mariam", 330, 780, 150, 10, 0, {9, 2, 3, 4}},
    DemoPlayer{"Karim", 120, 260, 0, 3, 2, {8, 5, 4, 3}},
};

bool AddAll(AccountStore& store, int season, std::int64_t now) {
    for (const DemoPlayer& player : kPlayers) {
        AccountRecord account;
        account.name = player.name;
        account.email = std::string(player.name) + "@demo.invalid";
        account.lastLogin = now;
        account.lastAdsShown = now;
        const std::optional<std::int64_t> id = store.CreateAccount(account);
        if (!id) return false;
        if (!store.SetProfile(*id, player.icon, player.frame, player.colors)) return false;
        // A zero amount for a past season is skipped: Nour gets 420 for season - 1 and 640 for
        // season, with no call for season - 2.
        if (player.earlierXp > 0 && !store.AddExperience(*id, player.earlierXp, season - 2)) return false;
        if (player.previousXp > 0 && !store.AddExperience(*id, player.previousXp, season - 1)) return false;
        if (!store.AddExperience(*id, player.seasonXp, season)) return false;
    }
    return true;
}

}  // namespace

bool SeedDemoPlayers(AccountStore& store, int season, std::int64_t now) {
    // An entry on the total-experience board means the store is in use; that counts as success, so
    // a restart does not seed twice.
    if (!store.TopByTotalXp(1).empty()) return true;
    if (!store.Begin()) return false;
    // A failed Commit takes the same way out as a refused write.
    if (AddAll(store, season, now) && store.Commit()) return true;
    store.Rollback();
    return false;
}

}  // namespace server
