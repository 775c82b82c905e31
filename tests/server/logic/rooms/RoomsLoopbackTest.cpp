// Rooms over real connections: a search, a join with a password, the notices both sides get, a
// start, and a lost connection, with the game logic behind the network layer on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/net/wire/Message.h"
#include "core/net/wire/MessageReader.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "server/logic/GameLogic.h"
#include "server/net/ServerClock.h"
#include "server/net/testkit/TestClient.h"
#include "server/net/testkit/TestServer.h"

namespace server::rooms_test {
namespace {

using Tag = Tags::Message;
using testkit::TestClient;

class RoomsLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device entropy;
        folder_ = std::filesystem::temp_directory_path() /
                  ("parcelora-rooms-wire-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
        std::filesystem::create_directories(folder_);
        LogicOptions options;
        options.databasePath = (folder_ / "accounts.db").string();
        options.outboxFolder = (folder_ / "outbox").string();
        options.log = [](LogicLogLevel, std::string_view) {};
        ServerHostOptions host;
        host.clock = &clock_;
        host.tickInterval = std::chrono::milliseconds(5);
        server_ = std::make_unique<testkit::TestServer>(host);
        logic_ = std::make_unique<GameLogic>(options, server_->Sender(), clock_);
        ASSERT_TRUE(logic_->Ready()) << logic_->StartupError();
        server_->Start(*logic_);
    }

    void TearDown() override {
        server_.reset();
        logic_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::unique_ptr<TestClient> SignedInGuest() {
        auto client = TestClient::Connect(TransportKind::Tcp, server_->Port(TransportKind::Tcp));
        EXPECT_TRUE(client->IsConnected()) << client->Error();
        wire::MessageWriter version;
        version.WriteInt(9);
        version.WriteInt(9);
        version.WriteInt(9);
        Send(*client, Tag::MM_Login_Guest, version);
        EXPECT_EQ(Expect(*client, Tag::MM_Login_Guest).GetReader().ReadByte(), 2);
        return client;
    }

    static void Send(TestClient& client, Tag tag, const wire::MessageWriter& writer) {
        EXPECT_TRUE(client.Send(wire::Message::Create(TagValue(tag), writer)));
    }

    static wire::Message Expect(TestClient& client, Tag tag) {
        std::optional<wire::Message> message = client.Receive();
        EXPECT_TRUE(message.has_value()) << "waiting for tag " << TagValue(tag);
        if (!message) {
            return wire::Message::CreateEmpty(TagValue(Tag::P_ping));
        }
        EXPECT_EQ(message->Tag(), TagValue(tag));
        return *message;
    }

    std::filesystem::path folder_;
    ManualServerClock clock_;
    std::unique_ptr<testkit::TestServer> server_;
    std::unique_ptr<GameLogic> logic_;
};

TEST_F(RoomsLoopbackTest, FindJoinStartAndLoseAConnection) {
    auto host = SignedInGuest();
    auto guest = SignedInGuest();
    auto third = SignedInGuest();

    wire::MessageWriter create;
    create.WriteByte(3);
    create.WriteUShort(4);
    create.WriteByte(0);
    create.WriteString("2468");
    create.WriteByte(30);
    create.WriteSByte(-1);
    create.WriteSByte(2);
    Send(*host, Tag::RM_NewGameReq, create);
    wire::Message created = Expect(*host, Tag::RM_NewGameReq);
    wire::MessageReader createdReader = created.GetReader();
    ASSERT_EQ(createdReader.ReadByte(), 1);
    const std::uint16_t number = createdReader.ReadUShort();

    wire::MessageWriter search;
    search.WriteByte(1);
    search.WriteUShort(65535);
    search.WriteByte(2);
    search.WriteUShort(255);
    Send(*guest, Tag::RM_RoomSearch, search);
    wire::Message found = Expect(*guest, Tag::RM_RoomSearch);
    wire::MessageReader foundReader = found.GetReader();
    ASSERT_EQ(foundReader.ReadByte(), 1);
    EXPECT_EQ(foundReader.ReadUShort(), number);

    wire::MessageWriter wrong;
    wrong.WriteUShort(number);
    wrong.WriteString("1357");
    Send(*guest, Tag::RM_JoinRoom_Search, wrong);
    EXPECT_EQ(Expect(*guest, Tag::RM_JoinRoom_Search).GetReader().ReadByte(), 2);

    for (TestClient* joiner : {guest.get(), third.get()}) {
        wire::MessageWriter join;
        join.WriteUShort(number);
        join.WriteString("2468");
        Send(*joiner, Tag::RM_JoinRoom_Search, join);
        EXPECT_EQ(Expect(*joiner, Tag::RM_JoinRoom_Requester).GetReader().ReadUShort(), number);
        EXPECT_EQ(Expect(*host, Tag::RM_JoinRoom_Players).GetReader().ReadUShort(), joiner->Id());
    }
    EXPECT_EQ(Expect(*guest, Tag::RM_JoinRoom_Players).GetReader().ReadUShort(), third->Id());

    // The leader's connection goes: the others hear who leads now.
    host->Close();
    for (TestClient* member : {guest.get(), third.get()}) {
        const wire::Message notice = Expect(*member, Tag::RM_leaveRoomReq);
        wire::MessageReader left = notice.GetReader();
        EXPECT_EQ(left.ReadByte(), 1);
        EXPECT_EQ(left.ReadUShort(), host->Id());
        EXPECT_EQ(left.ReadUShort(), guest->Id());
    }

    wire::MessageWriter start;
    start.WriteUShort(number);
    Send(*guest, Tag::RM_StartGame, start);
    std::uint16_t firstMover[2] = {0, 0};
    int index = 0;
    for (TestClient* member : {guest.get(), third.get()}) {
        const wire::Message reply = Expect(*member, Tag::RM_StartGame);
        wire::MessageReader started = reply.GetReader();
        EXPECT_EQ(started.ReadByte(), 1);
        EXPECT_EQ(started.ReadUShort(), 4);
        EXPECT_EQ(started.ReadByte(), 0);
        firstMover[index++] = started.ReadUShort();
    }
    EXPECT_EQ(firstMover[0], firstMover[1]);
    EXPECT_TRUE(firstMover[0] == guest->Id() || firstMover[0] == third->Id());
}

}  // namespace
}  // namespace server::rooms_test
