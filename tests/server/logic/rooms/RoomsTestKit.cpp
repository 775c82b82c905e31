#include "tests/server/logic/rooms/RoomsTestKit.h"

#include <random>

#include "server/logic/AccountRecord.h"
#include "server/logic/AccountStore.h"
#include "server/logic/LogicContext.h"
#include "server/logic/SqliteAccountStore.h"

namespace server::rooms_test {

wire::MessageWriter Write(const NewRoom& room) {
    wire::MessageWriter writer;
    writer.WriteByte(room.players);
    writer.WriteUShort(room.shape);
    writer.WriteByte(room.size);
    writer.WriteString(room.password);
    writer.WriteByte(room.timer);
    writer.WriteSByte(room.minScore);
    writer.WriteSByte(room.maxScore);
    return writer;
}

wire::MessageWriter Write(const NewRobotGame& game) {
    wire::MessageWriter writer;
    writer.WriteUShort(game.shape);
    writer.WriteByte(game.size);
    writer.WriteByte(game.level);
    writer.WriteByte(game.timer);
    writer.WriteSByte(game.minScore);
    writer.WriteSByte(game.maxScore);
    return writer;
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
    options_.log = [this](LogicLogLevel, std::string_view line) { logLines_.emplace_back(line); };
    std::string error;
    std::unique_ptr<AccountStore> store =
        SqliteAccountStore::Open(options_.databasePath, LogicLog(options_.log), error);
    ASSERT_NE(store, nullptr) << error;
    store_ = store.get();
    logic_ = std::make_unique<GameLogic>(options_, sender_, clock_, std::move(store));
    ASSERT_TRUE(logic_->Ready()) << logic_->StartupError();
    logic_->Rooms().SetMatchStarter(&starter_);
}

void RoomsTest::TearDown() {
    logic_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void RoomsTest::Connect(ClientId client) {
    ConnectionInfo connection;
    connection.id = client;
    connection.remoteAddress = "127.0.0.1";
    logic_->OnConnected(connection);
}

ClientId RoomsTest::Guest(ClientId client) {
    Connect(client);
    wire::MessageWriter version;
    version.WriteInt(9);
    version.WriteInt(9);
    version.WriteInt(9);
    Send(client, Tag::MM_Login_Guest, version);
    EXPECT_EQ(Take(client, Tag::MM_Login_Guest).reader.ReadByte(), 2);
    return client;
}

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
    wire::Message::Create(TagValue(tag), writer).SerializeTo(bytes);
    const std::optional<wire::Message> received = wire::Message::Parse(bytes);
    ASSERT_TRUE(received.has_value());
    logic_->OnMessage(client, *received);
}

void RoomsTest::Disconnect(ClientId client) {
    mark_ = sender_.sent.size();
    logic_->OnDisconnected(client);
}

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
    return reply.bytes->empty() ? 255 : reply.reader.ReadByte();
}

std::uint16_t RoomsTest::CreateRoom(ClientId client, const NewRoom& room) {
    Send(client, Tag::RM_NewGameReq, Write(room));
    Reply reply = Take(client, Tag::RM_NewGameReq);
    EXPECT_EQ(reply.reader.ReadByte(), 1);
    return reply.bytes->size() > 2 ? reply.reader.ReadUShort() : 0;
}

std::uint16_t RoomsTest::CreateRobotGame(ClientId client, const NewRobotGame& game) {
    Send(client, Tag::RM_NewGameReq_PC, Write(game));
    Reply reply = Take(client, Tag::RM_NewGameReq_PC);
    EXPECT_EQ(reply.reader.ReadByte(), 1);
    return reply.bytes->size() > 2 ? reply.reader.ReadUShort() : 0;
}

void RoomsTest::SendJoin(ClientId client, std::uint16_t room, const std::string& password) {
    wire::MessageWriter writer;
    writer.WriteUShort(room);
    writer.WriteString(password);
    Send(client, Tag::RM_JoinRoom_Search, writer);
}

void RoomsTest::Join(ClientId client, std::uint16_t room, const std::string& password) {
    SendJoin(client, room, password);
    Take(client, Tag::RM_JoinRoom_Requester);
}

const ServerRoom& RoomsTest::RoomNumbered(std::uint16_t number) {
    static const ServerRoom none;
    const ServerRoom* room = Rooms().Find(number);
    EXPECT_NE(room, nullptr) << "room " << number;
    return room == nullptr ? none : *room;
}

std::uint16_t RoomsTest::RoomsOnlineCounter(ClientId client) {
    SendEmpty(client, Tag::RM_OnlineData);
    Reply reply = Take(client, Tag::RM_OnlineData);
    reply.reader.ReadUShort();
    return reply.reader.ReadUShort();
}

bool RoomsTest::LogContains(const std::string& text) const {
    for (const std::string& line : logLines_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace server::rooms_test
