#pragma once
// The lobby's player-service messages (tags 10, 20 to 23, 35 and 36): one request and one reply per
// tag, fields in wire order. A reply's fields after its result byte travel only with the results
// that name them. Read throws wire::EndOfDataError at the first missing field.
#include <cstdint>
#include <string>
#include <vector>

#include "core/net/wire/MessageReader.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/Codec.h"

namespace protocol {

// ---- Status and result bytes ----
// Tag 10; anything but Applied is an error.
enum class ProfileStatus : std::uint8_t { Refused = 0, Applied = 2 };
// Tag 21; clients treat Failed as NoCoins.
enum class PurchaseResult : std::uint8_t { Failed = 0, NoCoins = 1, Owned = 2, Bought = 3, Error = 4 };
// Tag 22.
enum class AdsResult : std::uint8_t { NotCredited = 0, Credited = 1 };
// Tag 36.
enum class GiftsResult : std::uint8_t { Error = 0, Collected = 1 };

// ---- Tag 10: save the profile ----
struct ProfileDataChangedRequest {
    static constexpr Tags::Message kTag = Tags::Message::RM_ProfileDataChanged;
    std::uint16_t IconTagValueSelected = 0;
    std::uint16_t FrameTagValueSelected = 0;
    std::vector<std::uint16_t> tempColorList{};  // the four chosen colours, in slot order
    bool operator==(const ProfileDataChangedRequest&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
// Whatever the status, the profile as saved.
struct ProfileDataChangedReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_ProfileDataChanged;
    ProfileStatus status = ProfileStatus::Refused;
    std::uint16_t iconTagValueSelected = 0;
    std::uint16_t frameTagValueSelected = 0;
    std::vector<std::uint16_t> selectedColor{};
    bool operator==(const ProfileDataChangedReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 20: the leaderboard ----
using LeaderBoardRequest = EmptyPayload<Tags::Message::RM_LeaderBoard>;
struct LeaderboardEntry {
    // Not 0 in the season lists, 0 in the all-seasons list.
    std::uint8_t marker = 0;
    std::string name{};
    std::uint16_t color = 0;
    std::uint32_t totalXP = 0;
    std::uint16_t iconTagValue = 0;
    std::uint16_t frameTagValue = 0;
    bool operator==(const LeaderboardEntry&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct LeaderBoardReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_LeaderBoard;
    std::string dateTime{};  // universal time
    std::vector<std::uint16_t> leaderboardGiftsPrev{};
    std::vector<std::uint16_t> leaderboardGiftsCurr{};
    // Up to the end: the previous season, all seasons, the current season, one after the other.
    std::vector<LeaderboardEntry> players{};
    bool operator==(const LeaderBoardReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 21: buy an item ----
struct ShopPurchaseRequest {
    static constexpr Tags::Message kTag = Tags::Message::RM_ShopPurchase;
    Tags::ShopItemType itemTypeFromTag = Tags::ShopItemType::LLMaterial;
    std::uint16_t itemValueFromTag = 0;
    bool operator==(const ShopPurchaseRequest&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct ShopPurchaseReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_ShopPurchase;
    PurchaseResult result = PurchaseResult::Failed;
    // Bought only: the balance and everything owned after the purchase.
    std::uint32_t coins = 0;
    std::vector<std::uint16_t> colorsListPay{};
    std::vector<std::uint16_t> iconsValueListPayed{};
    std::vector<std::uint16_t> framesValueListPayed{};
    bool operator==(const ShopPurchaseReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 22: a rewarded video watched ----
using AdsShownRequest = EmptyPayload<Tags::Message::RM_AdsShown>;
struct AdsShownReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_AdsShown;
    AdsResult result = AdsResult::NotCredited;
    std::uint32_t coins = 0;     // Credited only: the new balance
    std::string lastAdsShown{};  // both results: the last credited video (universal time)
    std::uint8_t adsPoints = 0;  // Credited only
    bool operator==(const AdsShownReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 23: the online counters ----
using OnlineDataRequest = EmptyPayload<Tags::Message::RM_OnlineData>;
struct OnlineDataReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_OnlineData;
    std::uint16_t playersOnline = 0;
    std::uint16_t roomsOnline = 0;
    bool operator==(const OnlineDataReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 35: the number of gifts waiting ----
using GiftNumRequest = EmptyPayload<Tags::Message::RM_GiftNum>;
struct GiftNumReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_GiftNum;
    std::uint8_t GiftsNum = 0;
    bool operator==(const GiftNumReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 36: collect the gifts ----
using GiftArrayRequest = EmptyPayload<Tags::Message::RM_GiftArray>;
struct GiftArrayReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_GiftArray;
    GiftsResult result = GiftsResult::Error;
    // Collected only: the totals after collecting, then one element per gift in each array.
    std::uint32_t totalXP = 0;
    std::uint32_t coins = 0;
    std::vector<std::string> gFrom{};
    std::vector<std::uint8_t> gType{};
    std::vector<std::uint16_t> gKeyQuan{};
    bool operator==(const GiftArrayReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

}  // namespace protocol
