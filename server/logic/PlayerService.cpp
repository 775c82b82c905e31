#include "server/logic/PlayerService.h"

#include <algorithm>
#include <string>
#include <vector>

namespace server {
namespace {

template <typename Result>
std::uint8_t Byte(Result result) {
    return static_cast<std::uint8_t>(result);
}

std::uint8_t KindByte(Tags::ShopItemType kind) {
    return static_cast<std::uint8_t>(kind);
}

std::vector<std::uint16_t> OrPlaceholder(std::vector<std::uint16_t> values) {
    if (values.empty()) {
        values.push_back(0);
    }
    return values;
}

void WriteRanking(wire::MessageWriter& writer, const std::vector<RankingEntry>& entries, bool ranked) {
    std::uint8_t rank = 0;
    for (const RankingEntry& entry : entries) {
        ++rank;
        writer.WriteByte(ranked ? rank : std::uint8_t{0});
        writer.WriteString(entry.name);
        writer.WriteUShort(entry.color);
        writer.WriteUInt(entry.xp);
        writer.WriteUShort(entry.icon);
        writer.WriteUShort(entry.frame);
    }
}

}  // namespace

PlayerService::PlayerService(LogicContext& context, std::function<std::uint16_t()> roomsOnline)
    : context_(context), roomsOnline_(std::move(roomsOnline)) {}

bool PlayerService::Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) {
    if (tag == Tags::Message::RM_OnlineData) {
        OnlineData(client);
        return true;
    }
    const bool ours = tag == Tags::Message::RM_ProfileDataChanged || tag == Tags::Message::RM_LeaderBoard ||
                      tag == Tags::Message::RM_ShopPurchase || tag == Tags::Message::RM_AdsShown ||
                      tag == Tags::Message::RM_GiftNum || tag == Tags::Message::RM_GiftArray;
    if (!ours) {
        return false;
    }
    Session& session = context_.Sessions().Get(client);
    if (!session.signedIn) {
        context_.Log().Warning("PlayerService: tag " + std::to_string(TagValue(tag)) + " from client " +
                               std::to_string(client) + " that is not signed in; ignored");
        return true;
    }
    switch (tag) {
        case Tags::Message::RM_ProfileDataChanged:
            ProfileDataChanged(client, session, reader);
            break;
        case Tags::Message::RM_LeaderBoard:
            LeaderBoard(client);
            break;
        case Tags::Message::RM_ShopPurchase:
            ShopPurchase(client, session, reader);
            break;
        case Tags::Message::RM_AdsShown:
            AdsShown(client, session);
            break;
        case Tags::Message::RM_GiftNum:
            GiftNum(client, session);
            break;
        case Tags::Message::RM_GiftArray:
            GiftArray(client, session);
            break;
        default:
            break;
    }
    return true;
}

void PlayerService::OnTick(TimePoint now) {
    (void)now;
    CloseEndedSeason();
}

void PlayerService::CloseEndedSeason() {
    const int season = WallClock::Season(context_.Wall().NowSeconds());
    if (season == checkedSeason_) {
        return;
    }
    AccountStore& store = *context_.Store();
    const int ended = season - 1;
    if (!store.IsSeasonClosed(ended)) {
        const auto& gifts = context_.Options().seasonGifts;
        StoreTransaction transaction(store);
        bool stored = transaction.Active();
        const std::vector<std::int64_t> best =
            store.TopAccountsBySeasonXp(ended, static_cast<int>(gifts.size()) - 1);
        for (std::size_t rank = 1; stored && rank <= best.size(); ++rank) {
            stored = store.AddGift(
                best[rank - 1],
                GiftRecord{"Top_" + std::to_string(rank), static_cast<std::uint8_t>(gifts[0]), gifts[rank]});
        }
        stored = stored && store.MarkSeasonClosed(ended) && transaction.Commit();
        if (!stored) {
            context_.Log().Error("PlayerService: cannot give the gifts of season " +
                                 WallClock::SeasonName(ended));
            return;  // tried again on the next tick
        }
        context_.Log().Info("PlayerService: season " + WallClock::SeasonName(ended) + " closed with " +
                            std::to_string(best.size()) + " gifts");
    }
    checkedSeason_ = season;
}

std::uint16_t PlayerService::Price(Tags::ShopItemType kind, std::uint16_t value, bool& exists) const {
    switch (kind) {
        case Tags::ShopItemType::LLMaterial:
            exists = colors_.IsTagValueExist(value);
            return colors_.GetMaterialPrice(value);
        case Tags::ShopItemType::ProfileIcon:
            exists = icons_.IsTagValueExist(value);
            return icons_.GetProfileIconData(value).price;
        case Tags::ShopItemType::ProfileFrame:
            exists = frames_.IsTagValueExist(value);
            return frames_.GetProfileFrameData(value).price;
        case Tags::ShopItemType::Item:
            break;
    }
    exists = false;
    return 0;
}

bool PlayerService::Owns(const Session& session, Tags::ShopItemType kind, std::uint16_t value) {
    bool exists = false;
    const std::uint16_t price = Price(kind, value, exists);
    if (!exists) {
        return false;
    }
    if (price == 0) {
        return true;
    }
    if (!session.IsRegisteredPlayer()) {
        return false;
    }
    const std::vector<std::uint16_t> owned = context_.Store()->OwnedItems(session.accountId, KindByte(kind));
    return std::binary_search(owned.begin(), owned.end(), value);
}

void PlayerService::ProfileDataChanged(ClientId client, Session& session, wire::MessageReader& reader) {
    const std::uint16_t icon = reader.ReadUShort();
    const std::uint16_t frame = reader.ReadUShort();
    const std::vector<std::uint16_t> colors = reader.ReadUShortArray();

    bool acceptable = colors.size() == 4 && Owns(session, Tags::ShopItemType::ProfileIcon, icon) &&
                      Owns(session, Tags::ShopItemType::ProfileFrame, frame);
    for (std::size_t slot = 0; acceptable && slot < colors.size(); ++slot) {
        acceptable = Owns(session, Tags::ShopItemType::LLMaterial, colors[slot]) &&
                     std::count(colors.begin(), colors.end(), colors[slot]) == 1;
    }
    std::array<std::uint16_t, 4> chosen{};
    if (acceptable) {
        std::copy(colors.begin(), colors.end(), chosen.begin());
    }

    std::uint16_t savedIcon = session.guestIcon;
    std::uint16_t savedFrame = session.guestFrame;
    std::array<std::uint16_t, 4> savedColors = session.guestColors;
    if (session.IsRegisteredPlayer()) {
        AccountStore& store = *context_.Store();
        if (acceptable && !store.SetProfile(session.accountId, icon, frame, chosen)) {
            acceptable = false;
        }
        if (const auto account = store.FindAccountById(session.accountId)) {
            savedIcon = account->icon;
            savedFrame = account->frame;
            savedColors = account->colors;
        }
    } else if (acceptable) {
        session.guestIcon = savedIcon = icon;
        session.guestFrame = savedFrame = frame;
        session.guestColors = savedColors = chosen;
    }
    // The reply always carries what is saved, so a refused change puts the client back in step.
    wire::MessageWriter writer;
    writer.WriteByte(Byte(acceptable ? ProfileStatus::Applied : ProfileStatus::Refused));
    writer.WriteUShort(savedIcon);
    writer.WriteUShort(savedFrame);
    writer.WriteUShortArray(savedColors);
    context_.Send(client, Tags::Message::RM_ProfileDataChanged, writer);
}

void PlayerService::LeaderBoard(ClientId client) {
    CloseEndedSeason();
    AccountStore& store = *context_.Store();
    const std::int64_t now = context_.Wall().NowSeconds();
    const int season = WallClock::Season(now);
    const auto& gifts = context_.Options().seasonGifts;
    wire::MessageWriter writer;
    writer.WriteString(WallClock::Format(now));
    writer.WriteUShortArray(gifts);
    writer.WriteUShortArray(gifts);
    WriteRanking(writer, store.TopBySeasonXp(season - 1, kRankingSize), true);
    WriteRanking(writer, store.TopByTotalXp(kRankingSize), false);
    WriteRanking(writer, store.TopBySeasonXp(season, kRankingSize), true);
    context_.Send(client, Tags::Message::RM_LeaderBoard, writer);
}

void PlayerService::ShopPurchase(ClientId client, Session& session, wire::MessageReader& reader) {
    const std::uint8_t kindByte = reader.ReadByte();
    const std::uint16_t value = reader.ReadUShort();
    constexpr auto tag = Tags::Message::RM_ShopPurchase;
    if (!session.IsRegisteredPlayer() || kindByte > KindByte(Tags::ShopItemType::ProfileFrame)) {
        context_.SendStatus(client, tag, Byte(PurchaseResult::Error));
        return;
    }
    const auto kind = static_cast<Tags::ShopItemType>(kindByte);
    bool exists = false;
    const std::uint16_t price = Price(kind, value, exists);
    if (!exists) {
        context_.SendStatus(client, tag, Byte(PurchaseResult::Error));
        return;
    }
    if (Owns(session, kind, value)) {
        context_.SendStatus(client, tag, Byte(PurchaseResult::Owned));
        return;
    }
    AccountStore& store = *context_.Store();
    const std::optional<AccountRecord> account = store.FindAccountById(session.accountId);
    if (!account) {
        context_.SendStatus(client, tag, Byte(PurchaseResult::Error));
        return;
    }
    if (account->coins < price) {
        context_.SendStatus(client, tag, Byte(PurchaseResult::NoCoins));
        return;
    }
    StoreTransaction transaction(store);
    const bool bought = transaction.Active() && store.AddCoins(account->id, -std::int64_t{price}) &&
                        store.AddOwnedItem(account->id, kindByte, value) && transaction.Commit();
    const std::optional<AccountRecord> after = bought ? store.FindAccountById(account->id) : std::nullopt;
    if (!after) {
        context_.Log().Error("PlayerService: purchase of item " + std::to_string(value) + " by " +
                             account->name + " failed; nothing changed");
        context_.SendStatus(client, tag, Byte(PurchaseResult::Error));
        return;
    }
    wire::MessageWriter writer;
    writer.WriteByte(Byte(PurchaseResult::Bought));
    writer.WriteUInt(after->coins);
    writer.WriteUShortArray(
        OrPlaceholder(store.OwnedItems(account->id, KindByte(Tags::ShopItemType::LLMaterial))));
    writer.WriteUShortArray(
        OrPlaceholder(store.OwnedItems(account->id, KindByte(Tags::ShopItemType::ProfileIcon))));
    writer.WriteUShortArray(
        OrPlaceholder(store.OwnedItems(account->id, KindByte(Tags::ShopItemType::ProfileFrame))));
    context_.Send(client, tag, writer);
}

void PlayerService::AdsShown(ClientId client, Session& session) {
    constexpr auto tag = Tags::Message::RM_AdsShown;
    const auto notCredited = [&](std::int64_t lastShown) {
        wire::MessageWriter writer;
        writer.WriteByte(Byte(AdsResult::NotCredited));
        writer.WriteString(WallClock::Format(lastShown));
        context_.Send(client, tag, writer);
    };
    if (!session.IsRegisteredPlayer()) {
        notCredited(session.guestLastAdsShown);
        return;
    }
    AccountStore& store = *context_.Store();
    const std::optional<AccountRecord> account = store.FindAccountById(session.accountId);
    if (!account) {
        notCredited(context_.Wall().NowSeconds());
        return;
    }
    const std::int64_t now = context_.Wall().NowSeconds();
    if (now - account->lastAdsShown < context_.Options().rewardedVideoWait.count()) {
        notCredited(account->lastAdsShown);
        return;
    }
    const std::uint8_t points =
        std::min<std::uint8_t>(static_cast<std::uint8_t>(std::min<int>(account->adsPoints + 1, 255)),
                               context_.Options().maxAdsPoints);
    StoreTransaction transaction(store);
    const bool credited = transaction.Active() &&
                          store.AddCoins(account->id, std::int64_t{context_.Options().rewardedVideoCoins}) &&
                          store.SetAdsShown(account->id, now, points) && transaction.Commit();
    const std::optional<AccountRecord> after = credited ? store.FindAccountById(account->id) : std::nullopt;
    if (!after) {
        notCredited(account->lastAdsShown);
        return;
    }
    wire::MessageWriter writer;
    writer.WriteByte(Byte(AdsResult::Credited));
    writer.WriteUInt(after->coins);
    writer.WriteString(WallClock::Format(after->lastAdsShown));
    writer.WriteByte(after->adsPoints);
    context_.Send(client, tag, writer);
}

void PlayerService::OnlineData(ClientId client) {
    wire::MessageWriter writer;
    writer.WriteUShort(
        static_cast<std::uint16_t>(std::min<std::size_t>(context_.Sessions().SignedInCount(), 65535)));
    writer.WriteUShort(roomsOnline_ ? roomsOnline_() : std::uint16_t{0});
    context_.Send(client, Tags::Message::RM_OnlineData, writer);
}

void PlayerService::GiftNum(ClientId client, Session& session) {
    CloseEndedSeason();
    const int count = session.IsRegisteredPlayer() ? context_.Store()->GiftCount(session.accountId) : 0;
    wire::MessageWriter writer;
    writer.WriteByte(static_cast<std::uint8_t>(std::clamp(count, 0, 255)));
    context_.Send(client, Tags::Message::RM_GiftNum, writer);
}

void PlayerService::GiftArray(ClientId client, Session& session) {
    constexpr auto tag = Tags::Message::RM_GiftArray;
    if (!session.IsRegisteredPlayer()) {
        context_.SendStatus(client, tag, Byte(GiftsResult::Error));
        return;
    }
    AccountStore& store = *context_.Store();
    const std::int64_t id = session.accountId;
    StoreTransaction transaction(store);
    const std::vector<GiftRecord> gifts = transaction.Active() ? store.Gifts(id) : std::vector<GiftRecord>{};
    std::int64_t coins = 0;
    std::uint32_t xp = 0;
    for (const GiftRecord& gift : gifts) {
        if (gift.kind == static_cast<std::uint8_t>(GiftKind::Coins)) {
            coins += gift.quantity;
        } else if (gift.kind == static_cast<std::uint8_t>(GiftKind::Experience)) {
            xp += gift.quantity;
        }
    }
    const int season = WallClock::Season(context_.Wall().NowSeconds());
    const bool collected = transaction.Active() && (coins == 0 || store.AddCoins(id, coins)) &&
                           (xp == 0 || store.AddExperience(id, xp, season)) && store.DeleteGifts(id) &&
                           transaction.Commit();
    const std::optional<AccountRecord> after = collected ? store.FindAccountById(id) : std::nullopt;
    if (!after) {
        context_.Log().Error("PlayerService: gifts of " + session.name + " not collected; nothing changed");
        context_.SendStatus(client, tag, Byte(GiftsResult::Error));
        return;
    }
    std::vector<std::string> from;
    std::vector<std::uint8_t> kinds;
    std::vector<std::uint16_t> quantities;
    for (const GiftRecord& gift : gifts) {
        from.push_back(gift.from);
        kinds.push_back(gift.kind);
        quantities.push_back(gift.quantity);
    }
    wire::MessageWriter writer;
    writer.WriteByte(Byte(GiftsResult::Collected));
    writer.WriteUInt(after->xp);
    writer.WriteUInt(after->coins);
    writer.WriteStringArray(from);
    writer.WriteByteArray(kinds);
    writer.WriteUShortArray(quantities);
    context_.Send(client, tag, writer);
}

}  // namespace server
