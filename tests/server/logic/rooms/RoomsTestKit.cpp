/*
 * Feeds requests straight into a GameLogic and reads the answers back from the list its fake
 * sender keeps, with no network between. Send and Disconnect set mark_ to the current end of that
 * list before acting, and Take, CountTo and Status look only from mark_ on, so they see what the
 * latest request caused. A test therefore has to check one request's answers before it makes the
 * next. CreateRoom, Join and the other whole exchanges are built on the same pair and move the
 * mark too.
 */
#include "tests/server/logic/rooms/RoomsTestKit.h"

#include <random>

#include "server/logic/AccountRecord.h"
#include "server/logic/AccountStore.h"
#include "server/logic/LogicContext.h"
#include "server/logic/SqliteAccountStore.h"

namespace server::rooms_test {

protocol::NewGameRequest Request(const NewRoom& room) {
    // The braces fill the message by position, so this order has to follow the field order of
    // NewGameRequest. Several neighbours are small integers, and a swap between them could still
    // compile.
    return {room.players, room.shape, room.size, room.password, room.timer, room.minScore, room.maxScore};
}

protocol::NewGamePcRequest Request(const NewRobotGame& game) {
    return {game.shape, game.size, game.level, game.timer, game.minScore, game.maxScore};
}

wire::MessageWriter Write(const NewRoom& room) {
    return protocol::Encode(Request(room));
}

wire::MessageWriter Write(const NewRobotGame& game) {
    return protocol::Encode(Request(game));
}

void RoomsTest::SetUp() {
    std::random_device entropy;
    folder_ = std::filesystem::temp_directory_path() /
              ("parcelora-rooms-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
    std::filesystem::create_directories(folder_);
    options_.databasePath = (folder_ / "accounts.db").string();
    options_.outboxFolder = (folder_ / "outbox").string();
    options_.verifierOpsLimit = 1;
    options_.verifierMemLimit = 8192;
    // The line is copied into a string because a string_view may not outlive the call. logLines_
    // is declared before logic_, so it still exists if the logic logs while being destroyed.
    options_.log = [this](LogicLogLevel, std::string_view line) { logLines_.emplace_back(line); };
    std::string error;
    // The store is opened here instead of inside GameLogic so that the kit can keep a pointer to
    // it and plant or read accounts directly.
    std::unique_ptr<AccountStore> store =
        SqliteAccountStore::Open(options_.databasePath, LogicLog(options_.log), error);
    ASSERT_NE(store, nullptr) << error;
    // This has to be taken before the move below empties store. From then on store_ only borrows,
    // and must not be used after TearDown resets logic_.
    store_ = store.get();
    logic_ = std::make_unique<GameLogic>(options_, sender_, clock_, std::move(store));
    ASSERT_TRUE(logic_->Ready()) << logic_->StartupError();
    logic_->Rooms().SetMatchStarter(&starter_);
}

void RoomsTest::TearDown() {
    // The logic is destroyed before its folder is deleted, so the database is no longer in its
    // hands when the files go.
    logic_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Leaves mark_ alone, so anything sent on connecting counts towards the request before it.
void RoomsTest::Connect(ClientId client) {
    ConnectionInfo connection;
    connection.id = client;
    connection.remoteAddress = "127.0.0.1";
    logic_->OnConnected(connection);
}

// Signs in with a real login message, which moves mark_. Add guests before the request whose
// answers are to be read.
ClientId RoomsTest::Guest(ClientId client) {
    Connect(client);
    Send(client, protocol::LoginGuestRequest{{9, 9, 9}});
    EXPECT_EQ(Take<protocol::LoginGuestReply>(client).status, protocol::GuestStatus::SignedIn);
    return client;
}

// Writes the account straight to the store and sends no login, so mark_ stays where it was. A
// failed creation is recorded and the session carries on with account id 0.
ClientId RoomsTest::Registered(ClientId client, const std::string& name, std::uint32_t xp,
                               std::uint8_t adsPoints) {
    AccountRecord account;
    account.name = name;
    account.email = name + "@example.com";
    account.xp = xp;
    account.adsPoints = adsPoints;
    const std::optional<std::int64_t> id = store_->CreateAccount(account);
    EXPECT_TRUE(id.has_value());
    Connect(client);
    // Signing in is the account tests' business; here the session is simply marked.
    Session& session = logic_->Context().Sessions().Get(client);
    session.signedIn = true;
    session.isGuest = false;
    session.accountId = id.value_or(0);
    session.name = name;
    return client;
}

std::uint8_t RoomsTest::StoredAdsPoints(const std::string& name) {
    const std::optional<AccountRecord> account = store_->FindAccountByName(name);
    EXPECT_TRUE(account.has_value());
    return account ? account->adsPoints : 0;
}

void RoomsTest::Send(ClientId client, Tag tag, const wire::MessageWriter& writer) {
    mark_ = sender_.sent.size();
    std::vector<std::uint8_t> bytes;
    // The message is turned into bytes and parsed again, so the logic receives what a reader of
    // the wire format would produce, not the writer's own object.
    wire::Message::Create(TagValue(tag), writer).SerializeTo(bytes);
    const std::optional<wire::Message> received = wire::Message::Parse(bytes);
    ASSERT_TRUE(received.has_value());
    logic_->OnMessage(client, *received);
}

void RoomsTest::Disconnect(ClientId client) {
    mark_ = sender_.sent.size();
    logic_->OnDisconnected(client);
}

// Takes nothing out of the list, so asking twice gives the same answer. With duplicates the test
// fails and the last one is returned; with none it fails and the Reply is empty.
Reply RoomsTest::Take(ClientId client, Tag tag) {
    const RecordingSender::Sent* found = nullptr;
    int count = 0;
    for (std::size_t i = mark_; i < sender_.sent.size(); ++i) {
        if (sender_.sent[i].client == client && sender_.sent[i].message.Tag() == TagValue(tag)) {
            found = &sender_.sent[i];
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << "messages with tag " << TagValue(tag) << " to client " << client;
    return found == nullptr ? Reply({}) : Reply(found->message.Payload());
}

std::size_t RoomsTest::CountTo(ClientId client) const {
    std::size_t count = 0;
    for (std::size_t i = mark_; i < sender_.sent.size(); ++i) {
        count += sender_.sent[i].client == client ? 1 : 0;
    }
    return count;
}

std::uint8_t RoomsTest::Status(ClientId client, Tag tag) {
    Reply reply = Take(client, tag);
    EXPECT_EQ(reply.bytes->size(), 1u) << "a refusal is one byte";
    // 255 stands for "no status" both here and for an unlisted tag. A new request type needs its
    // own case below before its refusals can be read.
    if (reply.bytes->empty()) return 255;
    switch (tag) {
        case Tag::RM_NewGameReq:
            return Byte(protocol::Decode<protocol::NewGameReply>(reply.reader).result);
        case Tag::RM_NewGameReq_PC:
            return Byte(protocol::Decode<protocol::NewGamePcReply>(reply.reader).result);
        case Tag::RM_Rematch_PC:
            return Byte(protocol::Decode<protocol::RematchPcReply>(reply.reader).result);
        case Tag::RM_RandomRoomReq:
            return Byte(protocol::Decode<protocol::RandomRoomReply>(reply.reader).result);
        case Tag::RM_RoomSearch:
            return Byte(protocol::Decode<protocol::RoomSearchReply>(reply.reader).result);
        case Tag::RM_JoinRoom_Search:
            return Byte(protocol::Decode<protocol::JoinRoomReply>(reply.reader).result);
        case Tag::RM_StartGame:
            return Byte(protocol::Decode<protocol::StartGameReply>(reply.reader).result);
        default:
            ADD_FAILURE() << "tag " << TagValue(tag) << " has no one-byte refusal";
            return 255;
    }
}

std::uint16_t RoomsTest::CreateRoom(ClientId client, const NewRoom& room) {
    Send(client, Request(room));
    const auto reply = Take<protocol::NewGameReply>(client);
    EXPECT_EQ(Byte(reply.result), 1);
    return reply.roomID;
}

std::uint16_t RoomsTest::CreateRobotGame(ClientId client, const NewRobotGame& game) {
    Send(client, Request(game));
    const auto reply = Take<protocol::NewGamePcReply>(client);
    EXPECT_EQ(Byte(reply.result), 1);
    return reply.roomID;
}

void RoomsTest::SendJoin(ClientId client, std::uint16_t room, const std::string& password) {
    Send(client, protocol::JoinRoomRequest{room, password});
}

// The requester notice is taken only to prove that the join succeeded. The notices to other
// members stay within the mark, so a test can still Take them afterwards.
void RoomsTest::Join(ClientId client, std::uint16_t room, const std::string& password) {
    SendJoin(client, room, password);
    Take(client, Tag::RM_JoinRoom_Requester);
}

const ServerRoom& RoomsTest::RoomNumbered(std::uint16_t number) {
    // A static empty room gives the reference something to point at when the number is unknown, so
    // the test reports a failure instead of reading through null.
    static const ServerRoom none;
    const ServerRoom* room = Rooms().Find(number);
    EXPECT_NE(room, nullptr) << "room " << number;
    return room == nullptr ? none : *room;
}

// Asks with a real request and so moves mark_; take any earlier answers first.
std::uint16_t RoomsTest::RoomsOnlineCounter(ClientId client) {
    Send(client, protocol::OnlineDataRequest{});
    return Take<protocol::OnlineDataReply>(client).roomsOnline;
}

// Searches every line logged since SetUp, not just those since the last request.
bool RoomsTest::LogContains(const std::string& text) const {
    for (const std::string& line : logLines_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace server::rooms_test
