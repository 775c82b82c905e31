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
#include "core/protocol/PlayerServiceMessages.h"
#include "server/logic/LogicContext.h"

namespace server {

using protocol::AdsResult;
using protocol::GiftsResult;
using protocol::ProfileStatus;
using protocol::PurchaseResult;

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
