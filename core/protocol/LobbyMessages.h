#pragma once
// The lobby's room messages (tags 11 to 19 and 34): one request and one reply or notice per tag,
// fields in wire order. A reply's fields after its result byte travel only with the success result;
// "entries up to the end" are read while bytes remain. Read throws wire::EndOfDataError when short.
#include <cstdint>
#include <string>
#include <vector>

#include "core/net/wire/MessageReader.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/Codec.h"

namespace protocol {

// ---- Result bytes: 1 is success wherever a result byte leads ----
// Tags 11, 12 and 34; clients name only Created and NotEnoughAdsPoints, the rest are shown as numbers.
enum class CreateResult : std::uint8_t {
    Failed = 0,  // storage failed, no room number free, or the match could not be set up
    Created = 1,
    BadCriteria = 2,    // a criterion outside the catalogue or the limits, or a truncated request
    AlreadyInRoom = 3,  // a new room while in one
    NotSignedIn = 4,
    NoRobotRoom = 5,  // a rematch outside a robot room that waits for one
    NotEnoughAdsPoints = 6,
};
// Tag 13.
enum class LeaveStatus : std::uint8_t { Refused = 0, Left = 1 };
// Tag 14 (success is tag 15).
enum class RandomJoinFailure : std::uint8_t {
    Failed = 0,   // not signed in, already in a room, or no public room at all
    AllFull = 1,  // public rooms exist, but none waits with a free seat
};
// Tag 17.
enum class SearchResult : std::uint8_t { Failed = 0, Found = 1 };
// Tag 18 (a join by number never succeeds with this tag: success is tag 15).
enum class JoinFailure : std::uint8_t {
    Error = 0,   // not signed in, already in a room, or a truncated request
    NoSeat = 1,  // the room's match is on, or the room is full
    WrongPassword = 2,
    NoRoom = 3,  // no such room (robot rooms are nobody else's)
};
// Tag 19.
enum class StartResult : std::uint8_t { Refused = 0, Started = 1 };

// ---- Tag 11: create a room ----
struct NewGameRequest {
    static constexpr Tags::Message kTag = Tags::Message::RM_NewGameReq;
    std::uint8_t playersNum = 0;
    std::uint16_t boardShapeIndex = 0;
    std::uint8_t boardSizeIndex = 0;
    std::string password{};  // "0" for a public room
    std::uint8_t timer = 0;
    std::int8_t minScore = 0;
    std::int8_t maxScore = 0;
    bool operator==(const NewGameRequest&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct NewGameReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_NewGameReq;
    CreateResult result = CreateResult::Failed;
    // Created only:
    std::uint16_t roomID = 0;
    std::uint16_t color = 0;  // the creator's
    std::string password{};
    std::uint16_t boardShape = 0;
    std::uint8_t boardSize = 0;
    std::uint8_t capacity = 0;
    std::uint8_t timer = 0;
    std::int8_t minScore = 0;
    std::int8_t maxScore = 0;
    std::uint8_t adsPoints = 0;  // after paying for the room
    bool operator==(const NewGameReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 12: play the robot ----
struct NewGamePcRequest {
    static constexpr Tags::Message kTag = Tags::Message::RM_NewGameReq_PC;
    std::uint16_t boardShapeIndx = 0;
    std::uint8_t boardSizeIndx = 0;
    std::uint8_t Bot_Level = 0;
    std::uint8_t timer = 0;
    std::int8_t minScore = 0;
    std::int8_t maxScore = 0;
    bool operator==(const NewGamePcRequest&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
// The match against the robot, set up: the answer to tags 12 and 34.
struct RobotMatchReply {
    CreateResult result = CreateResult::Failed;
    // Created only:
    std::uint16_t roomID = 0;
    std::uint16_t color = 0;  // the player's
    std::uint16_t boardShape = 0;
    std::uint8_t boardSize = 0;
    std::uint8_t timer = 0;
    std::int8_t minScore = 0;
    std::int8_t maxScore = 0;
    std::uint16_t robotID = 0;
    std::string robotName{};
    std::uint16_t robotColor = 0;
    std::uint16_t whosTurnID = 0;  // who moves first
    std::uint8_t adsPoints = 0;
    bool operator==(const RobotMatchReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct NewGamePcReply : RobotMatchReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_NewGameReq_PC;
};

// ---- Tag 34: the robot again ----
struct RematchPcRequest {
    static constexpr Tags::Message kTag = Tags::Message::RM_Rematch_PC;
    std::uint8_t gameBotLevel = 0;
    bool operator==(const RematchPcRequest&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct RematchPcReply : RobotMatchReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_Rematch_PC;
};

// ---- Tag 13: leave the room ----
using LeaveRoomRequest = EmptyPayload<Tags::Message::RM_leaveRoomReq>;
// To every member when someone left (the leaver included), or to the requester when refused.
struct LeaveRoomReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_leaveRoomReq;
    LeaveStatus status = LeaveStatus::Refused;
    std::uint16_t removedPlayerID = 0;
    std::uint16_t newRoomLeaderID = 0;
    bool operator==(const LeaveRoomReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 14: join a random room ----
using RandomRoomRequest = EmptyPayload<Tags::Message::RM_RandomRoomReq>;
struct RandomRoomReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_RandomRoomReq;
    RandomJoinFailure result = RandomJoinFailure::Failed;
    bool operator==(const RandomRoomReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 15: to the player who took a seat ----
struct RoomMember {
    std::uint16_t ID = 0;
    std::string name{};
    std::uint16_t color = 0;
    std::uint32_t totalXP = 0;
    std::uint16_t iconTagValue = 0;
    std::uint16_t frameTagValue = 0;
    std::uint8_t teamID = 0;
    bool operator==(const RoomMember&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct JoinRoomRequesterNotice {
    static constexpr Tags::Message kTag = Tags::Message::RM_JoinRoom_Requester;
    std::uint16_t roomID = 0;
    std::uint16_t leaderID = 0;
    std::uint16_t boardShape = 0;
    std::uint8_t boardSize = 0;
    std::uint8_t timer = 0;
    std::int8_t minScore = 0;
    std::int8_t maxScore = 0;
    std::uint8_t capacity = 0;
    std::uint8_t status = 0;            // the room's: 0 public, 1 private, 2 robot
    std::uint16_t color = 0;            // the joiner's
    std::vector<RoomMember> members{};  // everyone else, up to the end
    bool operator==(const JoinRoomRequesterNotice&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 16: to the members already seated ----
struct JoinRoomPlayersNotice {
    static constexpr Tags::Message kTag = Tags::Message::RM_JoinRoom_Players;
    std::uint16_t ID = 0;
    std::string name{};
    std::uint16_t color = 0;
    std::uint8_t teamID = 0;  // clients skip it
    std::uint32_t totalXP = 0;
    std::uint16_t iconTagValue = 0;
    std::uint16_t frameTagValue = 0;
    bool operator==(const JoinRoomPlayersNotice&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 17: search rooms ----
enum class SearchForm : std::uint8_t { ByNumber = 0, ByBoard = 1 };
// Dimensions of a search by board: any, flat, solid.
enum class SearchDimension : std::uint8_t { Any = 0, Flat = 2, Solid = 3 };
struct RoomSearchRequest {
    static constexpr Tags::Message kTag = Tags::Message::RM_RoomSearch;
    // Any shape travels as 65535, any size as 255.
    static constexpr std::uint16_t kAnyShape = 65535;
    static constexpr std::uint16_t kAnySize = 255;
    SearchForm form = SearchForm::ByNumber;
    std::uint16_t roomID = 0;  // ByNumber
    // ByBoard; the size is 16 bits wide here alone. Another form carries nothing more.
    std::uint16_t boardShapeIndx = 0;
    SearchDimension dimention = SearchDimension::Any;
    std::uint16_t boardSizeIndx = 0;
    bool operator==(const RoomSearchRequest&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct RoomListing {
    std::uint16_t roomID = 0;
    std::uint16_t boardShape = 0;
    std::uint8_t boardSize = 0;
    std::uint8_t playerNum = 0;
    std::uint8_t capacity = 0;
    std::uint8_t status = 0;
    std::string leaderName{};
    std::uint8_t timer = 0;
    std::int8_t minScore = 0;
    std::int8_t maxScore = 0;
    bool operator==(const RoomListing&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct RoomSearchReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_RoomSearch;
    SearchResult result = SearchResult::Failed;
    std::vector<RoomListing> rooms{};  // Found only, up to the end
    bool operator==(const RoomSearchReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 18: join a room by number ----
struct JoinRoomRequest {
    static constexpr Tags::Message kTag = Tags::Message::RM_JoinRoom_Search;
    std::uint16_t roomID = 0;
    std::string password{};
    bool operator==(const JoinRoomRequest&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct JoinRoomReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_JoinRoom_Search;
    JoinFailure result = JoinFailure::Error;
    bool operator==(const JoinRoomReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 19: start the match ----
struct StartGameRequest {
    static constexpr Tags::Message kTag = Tags::Message::RM_StartGame;
    std::uint16_t roomID = 0;
    bool operator==(const StartGameRequest&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct StartGameReply {
    static constexpr Tags::Message kTag = Tags::Message::RM_StartGame;
    StartResult result = StartResult::Refused;
    // Started only:
    std::uint16_t boardShape = 0;
    std::uint8_t boardSize = 0;
    std::uint16_t whosTurnID = 0;
    bool operator==(const StartGameReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

}  // namespace protocol
