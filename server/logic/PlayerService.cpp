/*
 * Answers the lobby requests about profiles, the shop, rewarded videos, gifts and rankings. Handle
 * sorts them by tag and passes them to one method per tag, which sends its own reply. A registered
 * player's data lives in the account store, a guest's profile in the Session. Credits and
 * purchases run in a StoreTransaction and then read the account again, so the reply shows stored
 * values. CloseEndedSeason runs on ticks and also before the leaderboard and the gift count, so
 * both already reflect a season that has just ended.
 */
#include "server/logic/PlayerService.h"

#include <algorithm>
#include <string>
#include <vector>

namespace server {
namespace {

std::uint8_t KindByte(Tags::ShopItemType kind) {
    return static_cast<std::uint8_t>(kind);
}

// An empty list becomes {0}, so the item arrays of a purchase reply hold at least one value.
std::vector<std::uint16_t> OrPlaceholder(std::vector<std::uint16_t> values) {
    if (values.empty()) {
        values.push_back(0);
    }
    return values;
}

// Appends to players and counts ranks from 1 in the order of entries, so entries must come best
// first. Without ranked the rank is sent as 0. The one-byte rank is enough for lists of
// kRankingSize.
void AddRanking(std::vector<protocol::LeaderboardEntry>& players, const std::vector<RankingEntry>& entries,
                bool ranked) {
    std::uint8_t rank = 0;
    for (const RankingEntry& entry : entries) {
        ++rank;
        players.push_back(
            {ranked ? rank : std::uint8_t{0}, entry.name, entry.color, entry.xp, entry.icon, entry.frame});
    }
}

}  // namespace

PlayerService::PlayerService(LogicContext& context, std::function<std::uint16_t()> roomsOnline)
    : context_(context), roomsOnline_(std::move(roomsOnline)) {}

// True means the tag was taken, even if the request was then ignored for want of a sign-in; false
// leaves the tag to the caller.
bool PlayerService::Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) {
    // The counters come before the session check, so a client that has not signed in yet can ask
    // for them too.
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

// Handles the season just before the current one. Its gifts and its closed mark are stored in one
// transaction, because gifts without the mark would be given a second time.
void PlayerService::CloseEndedSeason() {
    const int season = WallClock::Season(context_.Wall().NowSeconds());
    // This runs on each tick; once a season has been dealt with, the remembered number spares the
    // store the question until the month changes.
    if (season == checkedSeason_) {
        return;
    }
    AccountStore& store = *context_.Store();
    const int ended = season - 1;
    // The mark in the store outlives a restart of the server, which checkedSeason_ does not.
    if (!store.IsSeasonClosed(ended)) {
        const auto& gifts = context_.Options().seasonGifts;
        StoreTransaction transaction(store);
        bool stored = transaction.Active();
        // gifts[0] is the kind of gift and the values after it are the quantities by rank, so a
        // list of 4 values asks for the best 3 accounts.
        const std::vector<std::int64_t> best =
            store.TopAccountsBySeasonXp(ended, static_cast<int>(gifts.size()) - 1);
        // Ranks start at 1 to match gifts[rank], while the account is best[rank - 1]. With fewer
        // players than quantities the loop ends at the last player.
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
    // The failure return above skips this line, which is what makes the next tick try again.
    checkedSeason_ = season;
}

// Sets exists for the caller, who must test it before using the price: an unknown item and a free
// one may both come back as 0.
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
        // Item has no catalogue here, so it ends up as not existing, like a kind number outside
        // the enum.
        case Tags::ShopItemType::Item:
            break;
    }
    exists = false;
    return 0;
}

// Decides by price first: an unknown item is not owned, a free one belongs to everyone including
// guests, and a paid one needs a registered player with the item in the store.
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
    // The binary search needs OwnedItems in ascending order; an unsorted list would hide items the
    // player has bought.
    return std::binary_search(owned.begin(), owned.end(), value);
}

// Takes the new profile whole or not at all: one item the player does not own, a repeated color or
// a wrong number of colors refuses the icon and frame as well.
void PlayerService::ProfileDataChanged(ClientId client, Session& session, wire::MessageReader& reader) {
    const auto [icon, frame, colors] = protocol::Decode<protocol::ProfileDataChangedRequest>(reader);

    // The size test comes first because the copy into the four slots of chosen further down
    // depends on it.
    bool acceptable = colors.size() == 4 && Owns(session, Tags::ShopItemType::ProfileIcon, icon) &&
                      Owns(session, Tags::ShopItemType::ProfileFrame, frame);
    // Each color must be owned and occur once: 5, 7, 5, 9 fails at the first slot, where 5 counts
    // twice. The loop stops at the first refusal.
    for (std::size_t slot = 0; acceptable && slot < colors.size(); ++slot) {
        acceptable = Owns(session, Tags::ShopItemType::LLMaterial, colors[slot]) &&
                     std::count(colors.begin(), colors.end(), colors[slot]) == 1;
    }
    std::array<std::uint16_t, 4> chosen{};
    if (acceptable) {
        std::copy(colors.begin(), colors.end(), chosen.begin());
    }

    // These start as the guest's values; for a registered player the stored account replaces them
    // below.
    std::uint16_t savedIcon = session.guestIcon;
    std::uint16_t savedFrame = session.guestFrame;
    std::array<std::uint16_t, 4> savedColors = session.guestColors;
    if (session.IsRegisteredPlayer()) {
        AccountStore& store = *context_.Store();
        if (acceptable && !store.SetProfile(session.accountId, icon, frame, chosen)) {
            acceptable = false;
        }
        // Read after the write, so this yields the new profile if it was stored and the old one if
        // it was refused.
        if (const auto account = store.FindAccountById(session.accountId)) {
            savedIcon = account->icon;
            savedFrame = account->frame;
            savedColors = account->colors;
        }
    } else if (acceptable) {
        // A guest's choice is kept in the session alone and takes no store access.
        session.guestIcon = savedIcon = icon;
        session.guestFrame = savedFrame = frame;
        session.guestColors = savedColors = chosen;
    }
    // The reply always carries what is saved, so a refused change puts the client back in step.
    context_.Send(client, protocol::ProfileDataChangedReply{
                              acceptable ? ProfileStatus::Applied : ProfileStatus::Refused,
                              savedIcon,
                              savedFrame,
                              {savedColors.begin(), savedColors.end()}});
}

// Closes an ended season first, so the previous season's ranking is sent after its gifts were
// given.
void PlayerService::LeaderBoard(ClientId client) {
    CloseEndedSeason();
    AccountStore& store = *context_.Store();
    const std::int64_t now = context_.Wall().NowSeconds();
    const int season = WallClock::Season(now);
    const auto& gifts = context_.Options().seasonGifts;
    protocol::LeaderBoardReply reply;
    reply.dateTime = WallClock::Format(now);
    reply.leaderboardGiftsPrev.assign(gifts.begin(), gifts.end());
    reply.leaderboardGiftsCurr.assign(gifts.begin(), gifts.end());
    // The three rankings share one list, in this order: previous season, total experience, current
    // season. Ranks run from 1 in the first and last and are 0 in the middle one, so the order of
    // these calls is part of the reply's format.
    AddRanking(reply.players, store.TopBySeasonXp(season - 1, kRankingSize), true);
    AddRanking(reply.players, store.TopByTotalXp(kRankingSize), false);
    AddRanking(reply.players, store.TopBySeasonXp(season, kRankingSize), true);
    context_.Send(client, reply);
}

// Checks from the cheapest to the costliest and answers with the first reason that applies; the
// store is changed once all of them have passed.
void PlayerService::ShopPurchase(ClientId client, Session& session, wire::MessageReader& reader) {
    const auto [kind, value] = protocol::Decode<protocol::ShopPurchaseRequest>(reader);
    const auto refuse = [&](PurchaseResult result) {
        context_.Send(client, protocol::ShopPurchaseReply{.result = result});
    };
    const std::uint8_t kindByte = KindByte(kind);
    // Guests have no account to charge. Kinds numbered above ProfileFrame are turned away before
    // the catalogues are asked.
    if (!session.IsRegisteredPlayer() || kindByte > KindByte(Tags::ShopItemType::ProfileFrame)) {
        refuse(PurchaseResult::Error);
        return;
    }
    bool exists = false;
    const std::uint16_t price = Price(kind, value, exists);
    if (!exists) {
        refuse(PurchaseResult::Error);
        return;
    }
    // Owns is also true for free items, so asking to buy one is answered with Owned and no coins
    // move.
    if (Owns(session, kind, value)) {
        refuse(PurchaseResult::Owned);
        return;
    }
    AccountStore& store = *context_.Store();
    const std::optional<AccountRecord> account = store.FindAccountById(session.accountId);
    if (!account) {
        refuse(PurchaseResult::Error);
        return;
    }
    if (account->coins < price) {
        refuse(PurchaseResult::NoCoins);
        return;
    }
    // Taking the coins and adding the item belong together: if either step or the commit fails,
    // bought is false and the purchase is refused.
    StoreTransaction transaction(store);
    const bool bought = transaction.Active() && store.AddCoins(account->id, -std::int64_t{price}) &&
                        store.AddOwnedItem(account->id, kindByte, value) && transaction.Commit();
    const std::optional<AccountRecord> after = bought ? store.FindAccountById(account->id) : std::nullopt;
    if (!after) {
        context_.Log().Error("PlayerService: purchase of item " + std::to_string(value) + " by " +
                             account->name + " failed; nothing changed");
        refuse(PurchaseResult::Error);
        return;
    }
    // The reply carries the player's full lists of the three kinds, not just the new item.
    context_.Send(
        client,
        protocol::ShopPurchaseReply{
            PurchaseResult::Bought, after->coins,
            OrPlaceholder(store.OwnedItems(account->id, KindByte(Tags::ShopItemType::LLMaterial))),
            OrPlaceholder(store.OwnedItems(account->id, KindByte(Tags::ShopItemType::ProfileIcon))),
            OrPlaceholder(store.OwnedItems(account->id, KindByte(Tags::ShopItemType::ProfileFrame)))});
}

// Credits coins and one ads point for a shown video, at most once per waiting time. Refusals carry
// the time the wait is counted from, so the client can tell how long is left.
void PlayerService::AdsShown(ClientId client, Session& session) {
    const auto notCredited = [&](std::int64_t lastShown) {
        context_.Send(client, protocol::AdsShownReply{.result = AdsResult::NotCredited,
                                                      .lastAdsShown = WallClock::Format(lastShown)});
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
    // With a wait of 300 seconds and a last video at 1000, second 1299 is refused (299 < 300) and
    // 1300 is credited.
    if (now - account->lastAdsShown < context_.Options().rewardedVideoWait.count()) {
        notCredited(account->lastAdsShown);
        return;
    }
    // The sum is held to 255 before it is narrowed to a byte, since 255 + 1 would otherwise become
    // 0; then the configured maximum applies.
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
    context_.Send(client, protocol::AdsShownReply{AdsResult::Credited, after->coins,
                                                  WallClock::Format(after->lastAdsShown), after->adsPoints});
}

// Both counters are 16 bits wide: the players are capped at 65535, and the rooms read 0 if no
// roomsOnline function was given.
void PlayerService::OnlineData(ClientId client) {
    context_.Send(client, protocol::OnlineDataReply{static_cast<std::uint16_t>(std::min<std::size_t>(
                                                        context_.Sessions().SignedInCount(), 65535)),
                                                    roomsOnline_ ? roomsOnline_() : std::uint16_t{0}});
}

// Closing the season first lets a gift given this moment count at once. Guests have 0 gifts, and a
// count of 300 is sent as 255.
void PlayerService::GiftNum(ClientId client, Session& session) {
    CloseEndedSeason();
    const int count = session.IsRegisteredPlayer() ? context_.Store()->GiftCount(session.accountId) : 0;
    context_.Send(client, protocol::GiftNumReply{static_cast<std::uint8_t>(std::clamp(count, 0, 255))});
}

// Collects the player's waiting gifts in one go: sums them, credits the sums, deletes the gifts
// and commits, then lists them in the reply.
void PlayerService::GiftArray(ClientId client, Session& session) {
    const auto refuse = [&] {
        context_.Send(client, protocol::GiftArrayReply{.result = GiftsResult::Error});
    };
    if (!session.IsRegisteredPlayer()) {
        refuse();
        return;
    }
    AccountStore& store = *context_.Store();
    const std::int64_t id = session.accountId;
    StoreTransaction transaction(store);
    // Read inside the transaction, so the gifts summed here belong to the same unit of work as
    // their deletion.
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
    // A sum of 0 skips its credit, so a player with coin gifts alone gets no experience entry. The
    // deletion shares the commit with the credits; apart from them, gifts could be paid twice or
    // lost.
    const bool collected = transaction.Active() && (coins == 0 || store.AddCoins(id, coins)) &&
                           (xp == 0 || store.AddExperience(id, xp, season)) && store.DeleteGifts(id) &&
                           transaction.Commit();
    const std::optional<AccountRecord> after = collected ? store.FindAccountById(id) : std::nullopt;
    if (!after) {
        context_.Log().Error("PlayerService: gifts of " + session.name + " not collected; nothing changed");
        refuse();
        return;
    }
    protocol::GiftArrayReply reply;
    reply.result = GiftsResult::Collected;
    reply.totalXP = after->xp;
    reply.coins = after->coins;
    // The three arrays run in parallel: index i of each describes the same gift.
    for (const GiftRecord& gift : gifts) {
        reply.gFrom.push_back(gift.from);
        reply.gType.push_back(gift.kind);
        reply.gKeyQuan.push_back(gift.quantity);
    }
    context_.Send(client, reply);
}

}  // namespace server
