#pragma once
// Drives the rooms through a whole GameLogic: requests built with the client's own writer, every
// message sent recorded by a fake sender, a manual clock, a database of the test's own, and a match
// starter that records what it is handed instead of running matches.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/net/wire/Message.h"
#include "core/net/wire/MessageReader.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/AccountMessages.h"
#include "core/protocol/Codec.h"
#include "core/protocol/LobbyMessages.h"
#include "core/protocol/PlayerServiceMessages.h"
#include "server/logic/GameLogic.h"
#include "server/logic/RoomService.h"
#include "server/logic/rooms/MatchStarter.h"
#include "server/net/ServerClock.h"
#include "server/net/ServerLogic.h"
#include "tests/support/WireReply.h"

namespace server::rooms_test {

using Tag = Tags::Message;

class RecordingSender final : public ClientSender {
public:
    struct Sent {
        ClientId client;
        wire::Message message;
    };
    void Send(ClientId client, const wire::Message& message) override { sent.push_back({client, message}); }
    void Disconnect(ClientId client, std::string_view reason) override {
        (void)client;
        (void)reason;
    }
    std::vector<Sent> sent;
};

class RecordingStarter final : public MatchStarter {
public:
    bool StartMatch(const ServerRoom& room) override {
        started.push_back(room);
        return accept;
    }
    void PlayerLeft(const ServerRoom& room, ClientId client) override { left.push_back({room, client}); }

    struct Left {
        ServerRoom room;
        ClientId client;
    };
    bool accept = true;
    std::vector<ServerRoom> started;
    std::vector<Left> left;
};

using test_support::Byte;
using test_support::Reply;

// Fields of a new-room request; the defaults make a valid public room on the cube.
struct NewRoom {
    std::uint8_t players = 2;
    std::uint16_t shape = 0;
    std::uint8_t size = 0;
    std::string password = "0";
    std::uint8_t timer = 30;
    std::int8_t minScore = -1;
    std::int8_t maxScore = 2;
};

struct NewRobotGame {
    std::uint16_t shape = 4;
    std::uint8_t size = 1;
    std::uint8_t level = 0;
    std::uint8_t timer = 30;
    std::int8_t minScore = 1;
    std::int8_t maxScore = 1;
};

protocol::NewGameRequest Request(const NewRoom& room);
protocol::NewGamePcRequest Request(const NewRobotGame& game);
wire::MessageWriter Write(const NewRoom& room);
wire::MessageWriter Write(const NewRobotGame& game);

class RoomsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Connect(ClientId client);
    // A guest signed in on a new connection.
    ClientId Guest(ClientId client);
    // A registered player signed in on a new connection, with this much experience and ads points.
    ClientId Registered(ClientId client, const std::string& name, std::uint32_t xp = 0,
                        std::uint8_t adsPoints = 0);
    std::uint8_t StoredAdsPoints(const std::string& name);

    // A request of core/protocol under its tag.
    template <typename Request>
    void Send(ClientId client, const Request& request) {
        Send(client, Request::kTag, protocol::Encode(request));
    }
    // Bytes as they stand, for payloads no client would send.
    void Send(ClientId client, Tag tag, const wire::MessageWriter& writer);
    void SendEmpty(ClientId client, Tag tag) { Send(client, tag, wire::MessageWriter()); }
    void Disconnect(ClientId client);

    // The one message to `client` with `tag` since the last request; fails the test unless there is
    // exactly one.
    Reply Take(ClientId client, Tag tag);
    // The same, read as the payload of core/protocol it must be (throws when it is short).
    template <typename Payload>
    Payload Take(ClientId client) {
        Reply reply = Take(client, Payload::kTag);
        Payload payload = protocol::Decode<Payload>(reply.reader);
        EXPECT_EQ(reply.reader.Remaining(), 0u) << "bytes after the payload";
        return payload;
    }
    // How many messages went to `client` since the last request (any tag).
    std::size_t CountTo(ClientId client) const;
    std::size_t CountSinceRequest() const { return sender_.sent.size() - mark_; }
    // The one-byte answer of a refused request.
    std::uint8_t Status(ClientId client, Tag tag);

    // Whole exchanges that expect success; each returns the room number.
    std::uint16_t CreateRoom(ClientId client, const NewRoom& room = {});
    std::uint16_t CreateRobotGame(ClientId client, const NewRobotGame& game = {});
    void Join(ClientId client, std::uint16_t room, const std::string& password = "0");
    void SendJoin(ClientId client, std::uint16_t room, const std::string& password);

    RoomService& Rooms() { return logic_->Rooms(); }
    const ServerRoom& RoomNumbered(std::uint16_t number);
    std::uint16_t RoomsOnlineCounter(ClientId client);
    bool LogContains(const std::string& text) const;

    std::filesystem::path folder_;
    LogicOptions options_;
    ManualServerClock clock_;
    RecordingSender sender_;
    RecordingStarter starter_;
    std::vector<std::string> logLines_;
    AccountStore* store_ = nullptr;
    std::unique_ptr<GameLogic> logic_;
    std::size_t mark_ = 0;
};

}  // namespace server::rooms_test
