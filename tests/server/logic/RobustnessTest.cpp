#include <functional>
#include <string>
#include <vector>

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
    Login(2, "PlayerOne", "pw");
    struct Case {
        ClientId client;
        Tag tag;
        std::function<void(wire::MessageWriter&)> write;
    };
    const std::vector<Case> cases = {
        {1, Tag::MM_Register1, [](auto& w) { w.WriteString("two@example.com"); }},
        {1, Tag::MM_Register2, [](auto& w) { w.WriteString("PlayerTwo"); }},
        {1, Tag::MM_Login1,
         [](auto& w) {
             w.WriteString("PlayerOne");
             w.WriteInt(2);
             w.WriteInt(0);
         }},
        {1, Tag::MM_Login2, [](auto& w) { w.WriteString("PlayerOne"); }},
        {1, Tag::MM_Login_Guest, [](auto& w) { w.WriteInt(2); }},
        {1, Tag::MM_ResetPass1, [](auto& w) { w.WriteString("one@example.com"); }},
        {1, Tag::MM_ResetPass2,
         [](auto& w) {
             w.WriteString("PlayerOne");
             w.WriteByte(1);
         }},
        {1, Tag::MM_ResetPass3,
         [](auto& w) {
             w.WriteString("PlayerOne");
             w.WriteString(std::string(32, 'A'));
         }},
        {1, Tag::MM_ForgetUserName, [](auto& w) { w.WriteInt(40); }},  // a string count with no text
        {2, Tag::RM_ProfileDataChanged,
         [](auto& w) {
             w.WriteUShort(0);
             w.WriteUShort(0);
         }},
        {2, Tag::RM_ShopPurchase, [](auto& w) { w.WriteByte(0); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(TagValue(row.tag));
        wire::MessageWriter writer;
        row.write(writer);
        Send(row.client, row.tag, writer);
        EXPECT_TRUE(NoReply());
    }
    EXPECT_TRUE(LogContains("ends before its fields"));
    EXPECT_TRUE(logic_sender_.disconnected.empty());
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
    EXPECT_EQ(logic_sender_.disconnected.size(), 2u);
}

TEST_F(Robustness, PlayerServicesNeedASignedInPlayer) {
    Connect(1);
    for (const Tag tag : {Tag::RM_LeaderBoard, Tag::RM_AdsShown, Tag::RM_GiftNum, Tag::RM_GiftArray}) {
        SendEmpty(1, tag);
        EXPECT_TRUE(NoReply());
    }
    // The online counters are for everyone.
    SendEmpty(1, Tag::RM_OnlineData);
    Reply reply = TakeReply(1, Tag::RM_OnlineData);
    EXPECT_EQ(reply.reader.ReadUShort(), 0);
    EXPECT_EQ(reply.reader.ReadUShort(), 0);
}

TEST_F(Robustness, ARestartKeepsAccountsAndPurchases) {
    SignedInPlayer("PlayerOne", 1);
    wire::MessageWriter purchase;
    purchase.WriteByte(1);
    purchase.WriteUShort(2);
    Send(1, Tag::RM_ShopPurchase, purchase);
    ASSERT_EQ(TakeReply(1, Tag::RM_ShopPurchase).reader.ReadByte(), 3);

    RestartLogic();
    Connect(1);
    Reply reply = Login(1, "PlayerOne", "secret-PlayerOne");
    reply.reader.ReadString();
    reply.reader.ReadString();
    reply.reader.ReadString();
    reply.reader.ReadUInt();
    EXPECT_EQ(reply.reader.ReadUInt(), options_.newAccountCoins - 300);
    reply.reader.ReadUShortArray();
    reply.reader.ReadUShortArray();
    reply.reader.ReadUShort();
    reply.reader.ReadUShort();
    EXPECT_EQ(reply.reader.ReadUShortArray(), std::vector<std::uint16_t>{2});
}

TEST_F(Robustness, DisconnectForgetsTheSession) {
    SignedInPlayer("PlayerOne", 1);
    Logic().OnDisconnected(1);
    SendEmpty(1, Tag::RM_GiftNum);
    EXPECT_TRUE(NoReply());
}

TEST_F(Robustness, ABadDatabaseFileLeavesTheLogicNotReady) {
    logic_.reset();
    options_.databasePath = (folder_ / "missing-folder" / "accounts.db").string();
    GameLogic logic(options_, logic_sender_, clock_);
    EXPECT_FALSE(logic.Ready());
    EXPECT_FALSE(logic.StartupError().empty());
    wire::MessageWriter writer;
    writer.WriteInt(2);
    writer.WriteInt(0);
    writer.WriteInt(3);
    logic.OnMessage(1, wire::Message::Create(TagValue(Tag::MM_Login_Guest), writer));
    EXPECT_TRUE(logic_sender_.sent.empty());
}

}  // namespace
}  // namespace server::logic_test
