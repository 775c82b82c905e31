#pragma once
// The player services of the lobby: profile changes (10), the leaderboard (20), shop purchases (21),
// rewarded videos (22), the online counters (23), and gifts (35, 36). Every credit and purchase is
// one store transaction. Seasons last a calendar month (universal time); when one ends its best
// players receive the season gifts ("Top_1", "Top_2", ...).
#include <cstdint>
#include <functional>

#include "core/catalog/ListMenuShared.h"
#include "core/catalog/ProfileFramesManager.h"
#include "core/catalog/ProfileIconsManager.h"
#include "server/logic/LogicContext.h"

namespace server {

enum class ProfileStatus : std::uint8_t { Refused = 0, Applied = 2 };
enum class PurchaseResult : std::uint8_t { NoCoins = 1, Owned = 2, Bought = 3, Error = 4 };
enum class AdsResult : std::uint8_t { NotCredited = 0, Credited = 1 };
enum class GiftsResult : std::uint8_t { Error = 0, Collected = 1 };

class PlayerService final : public LogicService {
public:
    static constexpr int kRankingSize = 10;

    // roomsOnline tells the online counters how many rooms are open.
    PlayerService(LogicContext& context, std::function<std::uint16_t()> roomsOnline);

    bool Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) override;
    void OnTick(TimePoint now) override;

    // Gives the season gifts of every ended season not given yet (at most once per season).
    void CloseEndedSeason();

private:
    void ProfileDataChanged(ClientId client, Session& session, wire::MessageReader& reader);
    void LeaderBoard(ClientId client);
    void ShopPurchase(ClientId client, Session& session, wire::MessageReader& reader);
    void AdsShown(ClientId client, Session& session);
    void OnlineData(ClientId client);
    void GiftNum(ClientId client, Session& session);
    void GiftArray(ClientId client, Session& session);

    // Free items, and for a registered player the bought ones.
    bool Owns(const Session& session, Tags::ShopItemType kind, std::uint16_t value);
    std::uint16_t Price(Tags::ShopItemType kind, std::uint16_t value, bool& exists) const;

    LogicContext& context_;
    std::function<std::uint16_t()> roomsOnline_;
    ListMenuShared colors_;
    ProfileIconsManager icons_;
    ProfileFramesManager frames_;
    int checkedSeason_ = -1;
};

}  // namespace server
