// Many clients sending room requests at random, well-formed or not, with matches starting, ending
// and losing players in between: the rooms must stay consistent after every step.
#include <random>
#include <set>

#include "tests/server/logic/rooms/RoomsTestKit.h"

namespace server::rooms_test {
namespace {

// Drives the rooms with drawn requests and compares what the rooms say about themselves from both
// sides: from client to room and from seat back to client.
class RandomRequestsTest : public RoomsTest {
protected:
    // Clients are numbered from 1 to this value. Seven clients against at most four seats a room
    // let several rooms exist side by side.
    static constexpr ClientId kClients = 7;

    // Builds a well-formed body whose values may still be refused, such as robot level 3 or a land
    // value of 0, so both accepted and refused requests occur. The braced lists draw from left to
    // right, which keeps the order of draws fixed for a given seed.
    wire::MessageWriter PlausibleRequest(Tag tag, std::mt19937& random) {
        auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        wire::MessageWriter writer;
        switch (tag) {
            case Tag::RM_NewGameReq:
                // The text is "7" in about one room of four and "0" otherwise. Joins send either
                // with even odds, so equal and differing texts both come up. The timer runs from
                // 15 to 60 in steps of five.
                writer = Write(
                    NewRoom{static_cast<std::uint8_t>(pick(1, 4)), static_cast<std::uint16_t>(pick(0, 6)),
                            static_cast<std::uint8_t>(pick(0, 2)), pick(0, 3) == 0 ? "7" : "0",
                            static_cast<std::uint8_t>(pick(3, 12) * 5), static_cast<std::int8_t>(pick(-3, 1)),
                            static_cast<std::int8_t>(pick(1, 3))});
                break;
            case Tag::RM_NewGameReq_PC:
                writer = Write(NewRobotGame{static_cast<std::uint16_t>(pick(0, 5)),
                                            static_cast<std::uint8_t>(pick(0, 2)),
                                            static_cast<std::uint8_t>(pick(0, 3)), 30, 1, 2});
                break;
            case Tag::RM_Rematch_PC:
                writer = protocol::Encode(protocol::RematchPcRequest{static_cast<std::uint8_t>(pick(0, 3))});
                break;
            case Tag::RM_RoomSearch: {
                protocol::RoomSearchRequest search;
                search.form = static_cast<protocol::SearchForm>(pick(0, 1));
                // One draw fills both the room number and the shape, so both fields are set
                // whichever search form was drawn.
                const std::uint16_t shapeOrNumber =
                    pick(0, 1) == 0 ? 65535 : static_cast<std::uint16_t>(pick(0, 6));
                search.roomID = shapeOrNumber;
                search.boardShapeIndx = shapeOrNumber;
                search.dimention = static_cast<protocol::SearchDimension>(pick(0, 3));
                search.boardSizeIndx = pick(0, 1) == 0 ? 255 : static_cast<std::uint16_t>(pick(0, 3));
                writer = protocol::Encode(search);
                break;
            }
            case Tag::RM_JoinRoom_Search:
                // The number is drawn blind from 41 values while at most seven rooms can be open,
                // one for each client, so many joins name no room.
                writer = protocol::Encode(protocol::JoinRoomRequest{static_cast<std::uint16_t>(pick(0, 40)),
                                                                    pick(0, 1) == 0 ? "7" : "0"});
                break;
            case Tag::RM_StartGame:
                writer =
                    protocol::Encode(protocol::StartGameRequest{static_cast<std::uint16_t>(pick(0, 40))});
                break;
            // Leave and random-room requests end up here and go out with an empty body.
            default:
                break;
        }
        return writer;
    }

    // The ASSERT macros only return from this function, so the caller has to wrap the call to stop
    // the walk at the first broken step.
    void CheckConsistent() {
        std::set<std::uint16_t> rooms;
        for (ClientId client = 1; client <= kClients; ++client) {
            const ServerRoom* room = Rooms().RoomOf(client);
            if (room == nullptr) {
                continue;
            }
            // A set, because several clients can share a room and it must count once.
            rooms.insert(room->number);
            ASSERT_NE(room->Seat(client), nullptr);
            ASSERT_LE(room->seats.size(), room->criteria.capacity);
            // The leader must hold a seat in the room and must not be the robot, or nobody could
            // start the next match.
            const RoomSeat* leader = room->Seat(room->leader);
            ASSERT_NE(leader, nullptr);
            ASSERT_FALSE(leader->IsRobot());
            // Repeated colours collapse in the set: three seats with two colours give 2 against 3
            // and fail.
            std::set<std::uint16_t> colors;
            int robots = 0;
            for (const RoomSeat& seat : room->seats) {
                colors.insert(seat.color);
                if (seat.IsRobot()) {
                    ++robots;
                } else {
                    // Compares addresses, so each human seat must lead back to this very room and
                    // not to another one.
                    ASSERT_EQ(Rooms().RoomOf(seat.client), room);
                }
            }
            ASSERT_EQ(colors.size(), room->seats.size()) << "colours are the seats' own";
            ASSERT_EQ(robots, room->kind == RoomKind::Robot ? 1 : 0);
        }
        // Only rooms reached through a client were collected, so a room left open without any
        // player makes the online count larger and fails here.
        ASSERT_EQ(Rooms().RoomsOnline(), rooms.size());
        for (const RecordingSender::Sent& sent : sender_.sent) {
            ASSERT_NE(sent.client, kRobotPlayerNumber) << "nothing is sent to the robot";
        }
    }
};

TEST_F(RandomRequestsTest, TheRoomsStayConsistent) {
    const Tag tags[] = {Tag::RM_NewGameReq,    Tag::RM_NewGameReq_PC, Tag::RM_leaveRoomReq,
                        Tag::RM_RandomRoomReq, Tag::RM_RoomSearch,    Tag::RM_JoinRoom_Search,
                        Tag::RM_StartGame,     Tag::RM_Rematch_PC};
    // A fixed seed repeats the same walk on every run with the same standard library, so a failing
    // step can be reached again.
    std::mt19937 random(20261222);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (ClientId client = 1; client <= kClients; ++client) {
        Guest(client);
    }
    for (int step = 0; step < 3000; ++step) {
        const auto client = static_cast<ClientId>(pick(1, kClients));
        // Twenty equal outcomes: one each for a lost connection, a match ending and a player
        // leaving a match, and the other seventeen for a request.
        const int action = pick(0, 19);
        if (action == 0) {
            Disconnect(client);
            // The client comes back as a guest at once, so all seven can send requests in every
            // step.
            Guest(client);
        } else if (action == 1) {
            // Plays the match service's part, which speaks only of running matches. For a client
            // without one, the step changes nothing.
            if (const ServerRoom* room = Rooms().RoomOf(client);
                room != nullptr && room->state == RoomState::Playing) {
                Rooms().MatchEnded(room->number);
            }
        } else if (action == 2) {
            if (const ServerRoom* room = Rooms().RoomOf(client);
                room != nullptr && room->state == RoomState::Playing) {
                Rooms().PlayerLeftMatch(room->number, client);
            }
        } else {
            // The bounds must cover the eight entries of tags; a tag added there is not drawn
            // until the upper bound grows too.
            const Tag tag = tags[pick(0, 7)];
            wire::MessageWriter request = PlausibleRequest(tag, random);
            if (pick(0, 4) == 0) {  // now and then cut short
                wire::MessageWriter cut;
                const std::span<const std::uint8_t> bytes = request.Bytes();
                // Keeps at most one byte less than the whole, so five bytes become zero to four.
                // An empty body is handled apart because its upper bound would be -1, below the
                // lower bound of 0.
                const std::size_t keep =
                    bytes.empty() ? 0 : static_cast<std::size_t>(pick(0, static_cast<int>(bytes.size()) - 1));
                for (std::size_t i = 0; i < keep; ++i) {
                    cut.WriteByte(bytes[i]);
                }
                // Replaced only after the copy, since bytes is a view of the request's own data.
                request = cut;
            }
            Send(client, tag, request);
        }
        ASSERT_NO_FATAL_FAILURE(CheckConsistent()) << "after step " << step;
    }
    std::size_t joins = 0;
    for (const RecordingSender::Sent& sent : sender_.sent) {
        joins += sent.message.Tag() == TagValue(Tag::RM_JoinRoom_Requester) ? 1 : 0;
    }
    // The walk went through the paths that matter: joins, starts, and players lost during matches.
    EXPECT_GT(joins, 0u);
    EXPECT_FALSE(starter_.started.empty());
    // Filled when a client's connection is lost while its match is running, so the walk must have
    // hit that case at least once.
    EXPECT_FALSE(starter_.left.empty());
}

}  // namespace
}  // namespace server::rooms_test
