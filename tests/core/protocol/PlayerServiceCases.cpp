/*
 * Builds the codec rows for profiles, the leaderboard, the shop, rewarded videos, online counters
 * and gifts. How much a reply carries depends on its result: a refused profile change still sends
 * all its fields, while an owned purchase or a gift error is one byte.
 */
#include "core/protocol/PlayerServiceMessages.h"
#include "tests/core/protocol/CodecCase.h"

namespace protocol_test {

std::vector<CodecCase> PlayerServiceCases() {
    using namespace protocol;
    const std::string ab = "00000004 6100 6200 ";
    const std::string Na = "00000004 4E00 6100 ";
    const std::string colors = "00000004 0002 0003 0004 0005";

    // The leaderboard entries follow two counted lists but have no count themselves. Text, first
    // list and empty second list take 6, 8 and 4 bytes, so the entries start at 18. An entry with
    // a two-character name takes 19, which puts the next cut at 37.
    LeaderBoardReply board{"1", {100, 50}, {}, {{1, "Na", 2, 1000, 7, 8}, {0, "ab", 3, 5, 1, 0}}};
    ShopPurchaseReply bought{PurchaseResult::Bought, 900, {0, 6}, {0}, {1}};
    AdsShownReply credited{AdsResult::Credited, 1000, "1", 3};
    // Without a credit only the text follows the result byte. The two numbers are 0 because they
    // are not sent and cannot be read back.
    AdsShownReply notCredited{AdsResult::NotCredited, 0, "2", 0};
    // The three lists differ in element size: whole strings with their own byte counts, single
    // bytes, and 2-byte numbers, so 50 is written as 0032.
    GiftArrayReply gifts{GiftsResult::Collected, 500, 1200, {"ab"}, {0}, {50}};

    return {
        Case("profile request", ProfileDataChangedRequest{7, 8, {2, 3, 4, 5}}, "0007 | 0008 | " + colors),
        Case("profile refused", ProfileDataChangedReply{ProfileStatus::Refused, 1, 0, {2, 3, 4, 5}},
             "00 | 0001 | 0000 | " + colors),
        Case("leaderboard request", LeaderBoardRequest{}, ""),
        Case("leaderboard", board,
             "00000002 3100 | 00000002 0064 0032 | 00000000 | 01 " + Na + "0002 000003E8 0007 0008 | 00 " +
                 ab + "0003 00000005 0001 0000",
             {18, 37}),
        Case("leaderboard without entries", LeaderBoardReply{"1", {}, {}, {}},
             "00000002 3100 | 00000000 | 00000000"),
        Case("purchase request", ShopPurchaseRequest{Tags::ShopItemType::ProfileIcon, 12}, "01 | 000C"),
        Case("purchase bought", bought, "03 | 00000384 | 00000002 0000 0006 | 00000001 0000 | 00000001 0001"),
        Case("purchase owned", ShopPurchaseReply{PurchaseResult::Owned, 0, {}, {}, {}}, "02"),
        Case("video request", AdsShownRequest{}, ""),
        Case("video credited", credited, "01 | 000003E8 | 00000002 3100 | 03"),
        Case("video not credited", notCredited, "00 | 00000002 3200"),
        Case("online request", OnlineDataRequest{}, ""),
        Case("online counters", OnlineDataReply{300, 12}, "012C | 000C"),
        Case("gift count request", GiftNumRequest{}, ""),
        Case("gift count", GiftNumReply{3}, "03"),
        Case("gifts request", GiftArrayRequest{}, ""),
        Case("gifts collected", gifts,
             "01 | 000001F4 | 000004B0 | 00000001 " + ab + "| 00000001 00 | 00000001 0032"),
        Case("gifts error", GiftArrayReply{GiftsResult::Error, 0, 0, {}, {}, {}}, "00"),
    };
}

}  // namespace protocol_test
