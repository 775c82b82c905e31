/*
 * Sends the logic input that it has to refuse, drop or survive, and restarts it to see that
 * accounts outlast the process. The expected reactions differ: a cut payload is dropped and
 * logged, an unknown tag closes the connection, and a known request without a sign-in is ignored
 * or refused with its own tag. logic_sender_ records replies and disconnects, so the tests can
 * also check that nothing was sent or closed. The last test covers a logic whose database cannot
 * be opened.
 */
#include <functional>
#include <string>
#include <vector>

#include "core/protocol/PlayerServiceMessages.h"
#include "tests/server/logic/LogicTestKit.h"

namespace server::logic_test {
namespace {

using Tag = Tags::Message;

class Robustness : public LogicTest {};

// Every request cut short before its last field: nothing is answered, nothing stored, the logic
// carries on.
TEST_F(Robustness, TruncatedPayloadsAreAnsweredWithNothing) {
    Connect(1);
    Register(1, "one@example.com", "PlayerOne", "pw");
    Connect(2);
    // The profile and shop requests below need a signed-in player. Sent by client 1 they would
    // stay unanswered for that reason and prove nothing about the cut payload.
    Login(2, "PlayerOne", "pw");
    struct Case {
        ClientId client;
        Tag tag;
        wire::MessageWriter whole;
    };
    const std::string hash(32, 'A');
    const std::vector<Case> cases = {
        {1, Tag::MM_Register1, protocol::Encode(protocol::Register1Request{"two@example.com", "PlayerTwo"})},
        {1, Tag::MM_Register2, protocol::Encode(protocol::Register2Request{"PlayerTwo", hash})},
        {1, Tag::MM_Login1, protocol::Encode(protocol::Login1Request{"PlayerOne", {2, 0, 3}})},
        {1, Tag::MM_Login2, protocol::Encode(protocol::Login2Request{"PlayerOne", hash})},
        {1, Tag::MM_Login_Guest, protocol::Encode(protocol::LoginGuestRequest{{2, 0, 3}})},
        {1, Tag::MM_ResetPass1,
         protocol::Encode(protocol::ResetPass1Request{"one@example.com", "PlayerOne"})},
        {1, Tag::MM_ResetPass2, protocol::Encode(protocol::ResetPass2Request{"PlayerOne", 12345})},
        {1, Tag::MM_ResetPass3, protocol::Encode(protocol::ResetPass3Request{"PlayerOne", hash, 12345})},
        {1, Tag::MM_ForgetUserName, protocol::Encode(protocol::ForgetUserNameRequest{"one@example.com"})},
        {2, Tag::RM_ProfileDataChanged,
         protocol::Encode(protocol::ProfileDataChangedRequest{0, 0, {2, 3, 4, 5}})},
        {2, Tag::RM_ShopPurchase,
         protocol::Encode(protocol::ShopPurchaseRequest{Tags::ShopItemType::ProfileIcon, 2})},
    };
    for (const Case& row : cases) {
        // Goes through every length shorter than the whole payload, starting with an empty one: a
        // payload of 3 bytes is sent with 0, 1 and 2 bytes. The complete message is never sent, so
        // none of the requests may take effect.
        for (std::size_t length = 0; length < row.whole.Size(); ++length) {
            SCOPED_TRACE(testing::Message() << "tag " << TagValue(row.tag) << " cut at " << length);
            wire::MessageWriter cut;
            for (std::size_t at = 0; at < length; ++at) cut.WriteByte(row.whole.Bytes()[at]);
            Send(row.client, row.tag, cut);
            EXPECT_TRUE(NoReply());
        }
    }
    EXPECT_TRUE(LogContains("ends before its fields"));
    // A cut payload is no reason to close the connection, unlike an unknown tag.
    EXPECT_TRUE(logic_sender_.disconnected.empty());
    // PlayerTwo appears only in the cut registration requests, so an account of that name would
    // mean one of them was carried out.
    EXPECT_FALSE(Store().FindAccountByName("PlayerTwo").has_value());
    EXPECT_EQ(Store().FindAccountByName("PlayerOne")->coins, options_.newAccountCoins);
    EXPECT_EQ(MailCount(), 0u);
    // And the connection still works.
    Login(1, "PlayerOne", "pw");
}

TEST_F(Robustness, UnknownTagsCloseTheConnectionKnownOnesFromAStrangerDoNot) {
    Connect(1);
    SendEmpty(1, static_cast<Tag>(37));
    EXPECT_TRUE(NoReply());
    SendEmpty(1, static_cast<Tag>(65535));
    // Client 1 appears twice because the sender here only records the request to disconnect: the
    // client stays connected, and its second unknown tag is handled as well.
    EXPECT_EQ(logic_sender_.disconnected, (std::vector<ClientId>{1, 1}));

    // Room requests from a connection nobody signed in on are refused with their own tag; a line
    // outside any match and a ping reaching the logic are dropped. None of them closes it.
    Connect(2);
    for (const Tag tag : {Tag::RM_NewGameReq, Tag::RM_Rematch_PC}) {
        SendEmpty(2, tag);
        EXPECT_FALSE(NoReply());
        TakeReply(2, tag);
    }
    for (const Tag tag : {Tag::G_lineSelected, Tag::P_ping}) {
        SendEmpty(2, tag);
        EXPECT_TRUE(NoReply());
    }
    // Still the two entries from client 1, so client 2 was not disconnected.
    EXPECT_EQ(logic_sender_.disconnected.size(), 2u);
}

TEST_F(Robustness, PlayerServicesNeedASignedInPlayer) {
    Connect(1);
    // These requests get no answer at all without a sign-in, while the room requests above are
    // refused with a reply.
    for (const Tag tag : {Tag::RM_LeaderBoard, Tag::RM_AdsShown, Tag::RM_GiftNum, Tag::RM_GiftArray}) {
        SendEmpty(1, tag);
        EXPECT_TRUE(NoReply());
    }
    // The online counters are for everyone.
    Send(1, protocol::OnlineDataRequest{});
    const auto reply = Take<protocol::OnlineDataReply>(1);
    // Client 1 is connected but not signed in, and only signed-in players count.
    EXPECT_EQ(reply.playersOnline, 0);
    EXPECT_EQ(reply.roomsOnline, 0);
}

TEST_F(Robustness, ARestartKeepsAccountsAndPurchases) {
    SignedInPlayer("PlayerOne", 1);
    Send(1, protocol::ShopPurchaseRequest{Tags::ShopItemType::ProfileIcon, 2});
    ASSERT_EQ(Byte(Take<protocol::ShopPurchaseReply>(1).result), 3);

    RestartLogic();
    // Connections and sign-ins do not survive the restart, so the player comes back with the
    // password that SignedInPlayer registered. What the reply then shows was read from the
    // database.
    Connect(1);
    const protocol::SignedInAccount account = Login(1, "PlayerOne", "secret-PlayerOne").account;
    EXPECT_EQ(account.coins, options_.newAccountCoins - 300);
    EXPECT_EQ(account.iconsValueListPayed, std::vector<std::uint16_t>{2});
}

TEST_F(Robustness, DisconnectForgetsTheSession) {
    SignedInPlayer("PlayerOne", 1);
    Logic().OnDisconnected(1);
    // Uses the same client number again: the earlier sign-in must not pass to whoever sends under
    // that number next.
    Send(1, protocol::GiftNumRequest{});
    EXPECT_TRUE(NoReply());
}

TEST_F(Robustness, ABadDatabaseFileLeavesTheLogicNotReady) {
    logic_.reset();
    // SQLite creates a missing database file but not a missing folder, so opening this path fails.
    options_.databasePath = (folder_ / "missing-folder" / "accounts.db").string();
    GameLogic logic(options_, logic_sender_, clock_);
    EXPECT_FALSE(logic.Ready());
    EXPECT_FALSE(logic.StartupError().empty());
    // A logic that is not ready still accepts the call, but must not answer, not even a guest who
    // needs no account.
    logic.OnMessage(1, protocol::MakeMessage(protocol::LoginGuestRequest{{2, 0, 3}}));
    EXPECT_TRUE(logic_sender_.sent.empty());
}

}  // namespace
}  // namespace server::logic_test
