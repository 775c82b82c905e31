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
#include "core/protocol/AccountMessages.h"
#include "core/protocol/Codec.h"
#include "core/protocol/LobbyMessages.h"
#include "server/logic/GameLogic.h"
#include "server/net/ServerClock.h"
#include "server/net/testkit/TestClient.h"
#include "server/net/testkit/TestServer.h"
#include "tests/support/WireReply.h"

namespace server::rooms_test {
namespace {

using Tag = Tags::Message;
using test_support::Byte;
using testkit::TestClient;

// Each test gets a whole GameLogic behind a TestServer, with its own database folder. clock_ is
// declared before server_ and logic_ because both are handed it by address or reference, so it is
// destroyed after them.
class RoomsLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device entropy;
        // Two random numbers in the folder name keep runs on the same machine from opening each
        // other's accounts.db.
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
        // The order is forced from both sides: the logic needs the server's Sender() to be built,
        // and the server needs finished logic before Start. A failed Ready() returns here, so no
        // client can connect to half-built logic.
        logic_ = std::make_unique<GameLogic>(options, server_->Sender(), clock_);
        ASSERT_TRUE(logic_->Ready()) << logic_->StartupError();
        server_->Start(*logic_);
    }

    void TearDown() override {
        // The server goes first because it was started with a reference to the logic. The folder
        // goes last, once the logic using its database is gone, and the error_code overload keeps
        // a failed delete from throwing out of TearDown.
        server_.reset();
        logic_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::unique_ptr<TestClient> SignedInGuest() {
        auto client = TestClient::Connect(TransportKind::Tcp, server_->Port(TransportKind::Tcp));
        EXPECT_TRUE(client->IsConnected()) << client->Error();
        Send(*client, protocol::LoginGuestRequest{{9, 9, 9}});
        EXPECT_EQ(Expect<protocol::LoginGuestReply>(*client).status, protocol::GuestStatus::SignedIn);
        return client;
    }

    template <typename Request>
    static void Send(TestClient& client, const Request& request) {
        EXPECT_TRUE(client.Send(protocol::MakeMessage(request)));
    }

    // The next message, read as the payload it must be.
    template <typename Payload>
    static Payload Expect(TestClient& client) {
        // Receive takes whatever comes next for this client, whatever its tag, so a test must
        // expect each client's messages in the order they arrive. If none comes, the failure is
        // recorded and an empty payload is returned, which spares callers from reading an empty
        // optional.
        std::optional<wire::Message> message = client.Receive();
        EXPECT_TRUE(message.has_value()) << "waiting for tag " << TagValue(Payload::kTag);
        if (!message) {
            return Payload{};
        }
        EXPECT_EQ(message->Tag(), TagValue(Payload::kTag));
        return protocol::Decode<Payload>(*message);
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

    // Three players leave room for the host and both joiners. Shape 4 and size 0 come back in the
    // start notices below.
    Send(*host, protocol::NewGameRequest{3, 4, 0, "2468", 30, -1, 2});
    const auto created = Expect<protocol::NewGameReply>(*host);
    ASSERT_EQ(Byte(created.result), 1);
    const std::uint16_t number = created.roomID;

    protocol::RoomSearchRequest search;
    search.form = protocol::SearchForm::ByBoard;
    // Neither number equals the room's own shape 4 or size 0, yet the search has to return that
    // room.
    search.boardShapeIndx = 65535;
    search.dimention = protocol::SearchDimension::Flat;
    search.boardSizeIndx = 255;
    Send(*guest, search);
    const auto found = Expect<protocol::RoomSearchReply>(*guest);
    ASSERT_EQ(Byte(found.result), 1);
    ASSERT_FALSE(found.rooms.empty());
    EXPECT_EQ(found.rooms[0].roomID, number);

    // A wrong password is answered with result 2 and does not bar the client: the same guest joins
    // with the right one next.
    Send(*guest, protocol::JoinRoomRequest{number, "1357"});
    EXPECT_EQ(Byte(Expect<protocol::JoinRoomReply>(*guest).result), 2);

    // The host hears of each joiner in turn. On the second pass guest is already a member, so it
    // is also told about third; that notice waits in its queue until it is read after the loop.
    for (TestClient* joiner : {guest.get(), third.get()}) {
        Send(*joiner, protocol::JoinRoomRequest{number, "2468"});
        EXPECT_EQ(Expect<protocol::JoinRoomRequesterNotice>(*joiner).roomID, number);
        EXPECT_EQ(Expect<protocol::JoinRoomPlayersNotice>(*host).ID, joiner->Id());
    }
    EXPECT_EQ(Expect<protocol::JoinRoomPlayersNotice>(*guest).ID, third->Id());

    // The leader's connection goes: the others hear who leads now.
    host->Close();
    for (TestClient* member : {guest.get(), third.get()}) {
        const auto left = Expect<protocol::LeaveRoomReply>(*member);
        EXPECT_EQ(Byte(left.status), 1);
        EXPECT_EQ(left.removedPlayerID, host->Id());
        EXPECT_EQ(left.newRoomLeaderID, guest->Id());
    }

    Send(*guest, protocol::StartGameRequest{number});
    // Either remaining player may move first, so the test fixes no id. It checks only that both
    // were told the same one and that it belongs to one of them, not to the host who left.
    std::uint16_t firstMover[2] = {0, 0};
    int index = 0;
    for (TestClient* member : {guest.get(), third.get()}) {
        const auto started = Expect<protocol::StartGameReply>(*member);
        EXPECT_EQ(Byte(started.result), 1);
        EXPECT_EQ(started.boardShape, 4);
        EXPECT_EQ(started.boardSize, 0);
        firstMover[index++] = started.whosTurnID;
    }
    EXPECT_EQ(firstMover[0], firstMover[1]);
    EXPECT_TRUE(firstMover[0] == guest->Id() || firstMover[0] == third->Id());
}

}  // namespace
}  // namespace server::rooms_test
