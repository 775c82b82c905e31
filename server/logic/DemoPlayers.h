#pragma once
// Sample players for a demonstration server (pictures of the leaderboard): a handful of accounts
// with experience in this season, the last one and in all, and icons, frames and colours of their
// own. They hold no password, so nobody signs in as them.
#include "server/logic/AccountStore.h"

namespace server {

// Adds the sample players to a store that holds no account yet; a store with accounts is left as
// it is. False when the store refused a write (what was added stays).
bool SeedDemoPlayers(AccountStore& store, int season, std::int64_t now);

}  // namespace server
