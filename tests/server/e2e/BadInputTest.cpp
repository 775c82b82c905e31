// Bad input reaching the whole server: the connection that sent it is closed or answered with a
// failure, the log says why, every other connection keeps being served, and the database holds
// nothing half-done.
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/protocol/TransportKind.h"
#include "tests/server/e2e/E2eFixture.h"

namespace server::e2e {
namespace {

// Catalogue prices of the items the tests buy, by (kind, value).
const std::map<std::pair<std::uint8_t, std::uint16_t>, std::uint32_t> kPrices = {
    {{0, 6}, 100}, {{0, 7}, 300}, {{0, 8}, 300}, {{2, 3}, 500}, {{1, 4}, 750}};

class BadInput : public E2eTest {
protected:
    // A second signed-in client, asked for something real after the bad one was dealt with.
    void ExpectStillServed(TestClient& bystander) {
        const auto board = Ask<protocol::LeaderBoardReply>(bystander, protocol::LeaderBoardRequest{});
        EXPECT_FALSE(board.dateTime.empty()) << "the bystander lost its service";
        EXPECT_TRUE(NextIsOnlineCounters(bystander));
    }
    // Coins and purchases agree: whatever was bought was paid for in full and nothing else was
    // taken; the only coins earned are the first day's gift and one rewarded video (garbage may
    // well hold those requests; the clock stands still, so one video at most).
    // Returns the coins spent.
    std::uint32_t ExpectCoinsMatchPurchases(const std::string& name) {
        StopServer();
        auto store = OpenStore();
        const auto account = store ? store->FindAccountByName(name) : std::nullopt;
        if (!account) {
            ADD_FAILURE() << name << " is not in the database";
            return 0;
        }
        std::uint32_t spent = 0;
        for (const std::uint8_t kind : {0, 1, 2}) {
            for (const std::uint16_t value : store->OwnedItems(account->id, kind)) {
                const auto price = kPrices.find({kind, value});
                if (price == kPrices.end()) {
                    ADD_FAILURE() << "bought something never asked for: " << int{kind} << "/" << value;
                    continue;
                }
                spent += price->second;
            }
        }
        std::uint32_t earned = 0;
        if (store->GiftCount(account->id) == 0) earned += options_.dailyGiftCoins[1];
        if (account->lastAdsShown >= kStartSeconds) earned += options_.rewardedVideoCoins;
        EXPECT_EQ(account->coins + spent, options_.newAccountCoins + earned);
        return spent;
    }
    static protocol::ShopPurchaseRequest Purchase(std::uint8_t kind, std::uint16_t value) {
        return {static_cast<Tags::ShopItemType>(kind), value};
    }
    static void Buy(TestClient& client, std::uint8_t kind, std::uint16_t value) {
        Send(client, Purchase(kind, value));
    }
    // The first `keep` bytes of a whole request.
    template <typename Request>
    static wire::MessageWriter Cut(const Request& request, std::size_t keep) {
        const wire::MessageWriter whole = protocol::Encode(request);
        wire::MessageWriter cut;
        for (std::size_t at = 0; at < keep && at < whole.Size(); ++at) cut.WriteByte(whole.Bytes()[at]);
        return cut;
    }
};

TEST_F(BadInput, TruncatedRequestsAreUnansweredAndChangeNothing) {
    ClientPtr ana = SignedInPlayer("Ana", TransportKind::WebSocket);
    Send(*ana, Tag::RM_ShopPurchase, Cut(Purchase(0, 6), 1));  // no item value
    const std::string email = "bea@example.com";
    Send(*ana, Tag::MM_Register1,
         Cut(protocol::Register1Request{email, "Bea"}, 4 + 2 * email.size()));  // no name
    // A string of 40 bytes that never comes.
    Send(*ana, Tag::MM_ForgetUserName, Cut(protocol::ForgetUserNameRequest{std::string(20, 'a')}, 4));
    EXPECT_TRUE(NextIsOnlineCounters(*ana)) << "a truncated request was answered";
    EXPECT_TRUE(log_.Contains("ends before its fields")) << log_.All();
    EXPECT_TRUE(Mails().empty());

    // The same connection goes on working.
    Buy(*ana, 0, 6);
    EXPECT_EQ(Byte(Expect<protocol::ShopPurchaseReply>(*ana).result), 3);
    ExpectCoinsMatchPurchases("Ana");
    auto store = OpenStore();
    EXPECT_FALSE(store->FindAccountByName("Bea").has_value());
    EXPECT_EQ(store->FindAccountByName("Ana")->coins, 900u);
}

class BadInputOnEveryKind : public BadInput, public ::testing::WithParamInterface<TransportKind> {};

TEST_P(BadInputOnEveryKind, AnUnknownTagClosesThatConnectionOnly) {
    ClientPtr bystander = SignedInGuest(TransportKind::Tcp);
    ClientPtr ana = SignedInPlayer("Ana", GetParam());
    ASSERT_TRUE(ana->Send(wire::Message::CreateEmpty(37)));
    EXPECT_TRUE(ana->WaitForClose());
    EXPECT_TRUE(log_.WaitFor("unknown tag 37")) << log_.All();
    ExpectStillServed(*bystander);
    // The closed connection's session is gone: Ana signs in again elsewhere.
    ClientPtr again = Connect(TransportKind::WebSocket);
    SignIn(*again, "Ana", "pw-Ana");
}

TEST_P(BadInputOnEveryKind, GarbageUnderKnownTagsLeavesTheServerStandingAndTheAccountWhole) {
    ClientPtr bystander = SignedInGuest(TransportKind::WebSocket);
    ClientPtr ana = SignedInPlayer("Ana", GetParam());
    // The first frames buy a little so the account has something to keep straight.
    Buy(*ana, 0, 6);
    Buy(*ana, 0, 7);
    // Then every tag the logic knows with random flags and payloads (command messages are the
    // network layer's and unknown tags close at once; both are tested on their own).
    std::mt19937 random(20260310);
    for (int frame = 0; frame < 80; ++frame) {
        std::vector<std::uint8_t> message(3 + random() % 40);
        for (std::uint8_t& byte : message) byte = static_cast<std::uint8_t>(random());
        message[0] &= 0x7F;
        message[1] = 0;
        message[2] = static_cast<std::uint8_t>(frame % 37);
        std::vector<std::uint8_t> bytes;
        if (GetParam() != TransportKind::WebSocket) {
            const auto length = static_cast<std::uint32_t>(message.size());
            bytes = {static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                     static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
        }
        bytes.insert(bytes.end(), message.begin(), message.end());
        if (!ana->SendRaw(bytes)) break;
    }
    // Whatever was answered, the connection is still served after it.
    ASSERT_TRUE(ana->Send(wire::Message::CreateEmpty(TagValue(Tag::RM_OnlineData))));
    bool counted = false;
    for (int answer = 0; answer < 200 && !counted; ++answer) {
        const std::optional<wire::Message> next = ana->Receive();
        ASSERT_TRUE(next.has_value()) << "the garbage cost the connection";
        counted = next->Tag() == TagValue(Tag::RM_OnlineData);
    }
    EXPECT_TRUE(counted);
    EXPECT_TRUE(log_.Contains("ends before its fields")) << log_.All();
    ExpectStillServed(*bystander);
    ExpectCoinsMatchPurchases("Ana");
}

TEST_P(BadInputOnEveryKind, AnOversizedMessageOrTextOnTheGamePortClosesThatConnectionOnly) {
    ClientPtr bystander = SignedInPlayer("Bea", TransportKind::Bichannel);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* logLine;
    };
    const std::string http = "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n";
    // A WebSocket message is one frame, no length prefix: only its size can be too much.
    const std::vector<Case> cases =
        GetParam() == TransportKind::WebSocket
            ? std::vector<Case>{{"a message at the limit", std::vector<std::uint8_t>(65535, 0),
                                 "at or above the limit of 65535"}}
            : std::vector<Case>{
                  {"a length at the limit",
                   {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x17},
                   "at or above the limit of 65535"},
                  {"a length of 4 GB", {0xFF, 0xFF, 0xFF, 0xFF}, "at or above the limit"},
                  {"text on the game port", std::vector<std::uint8_t>(http.begin(), http.end()),
                   "at or above the limit"},
              };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ClientPtr ana = SignedInPlayer(std::string("Ana") + std::to_string(&row - cases.data()), GetParam());
        ASSERT_TRUE(ana->SendRaw(row.bytes));
        EXPECT_TRUE(ana->WaitForClose());
        EXPECT_TRUE(log_.WaitFor(row.logLine)) << log_.All();
        ExpectStillServed(*bystander);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadInputOnEveryKind,
                         ::testing::Values(TransportKind::Tcp, TransportKind::Bichannel,
                                           TransportKind::WebSocket),
                         [](const auto& param) { return std::string(TransportKindName(param.param)); });

// A tight request budget, so a flood is over quickly.
class Flood : public BadInput, public ::testing::WithParamInterface<TransportKind> {
protected:
    void SetUp() override {
        hostOptions_.requestBurst = 30;
        hostOptions_.requestsPerSecond = 1;
        BadInput::SetUp();
    }
};

TEST_P(Flood, AFloodOfPurchasesClosesThatConnectionAndLeavesNothingHalfDone) {
    ClientPtr bystander = SignedInGuest(TransportKind::Tcp);
    ClientPtr ana = SignedInPlayer("Ana", GetParam());
    const std::vector<std::pair<std::uint8_t, std::uint16_t>> items = {
        {0, 6}, {0, 7}, {1, 4}, {0, 8}, {2, 3}};
    for (int request = 0; request < 500; ++request) {
        const auto& [kind, value] = items[static_cast<std::size_t>(request) % items.size()];
        if (!ana->Send(protocol::MakeMessage(Purchase(kind, value)))) break;
    }
    EXPECT_TRUE(ana->WaitForClose()) << "the flood was let through";
    EXPECT_TRUE(log_.WaitFor("request flood")) << log_.All();
    ExpectStillServed(*bystander);
    EXPECT_GT(ExpectCoinsMatchPurchases("Ana"), 0u) << "the burst lets the first purchases through";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Flood,
                         ::testing::Values(TransportKind::Tcp, TransportKind::Bichannel,
                                           TransportKind::WebSocket),
                         [](const auto& param) { return std::string(TransportKindName(param.param)); });

}  // namespace
}  // namespace server::e2e
