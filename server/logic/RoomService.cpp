/*
 * Takes players into rooms and out of them, and hands full or ready rooms to the match starter.
 * Handle sends each request to a method that decodes it, checks it and answers it, with rooms_
 * holding the rooms and their seats. Creating a room and a rematch pay ads points through
 * PayUnlessRefused before anything else changes. HandOver moves a room from Waiting to Playing,
 * and MatchEnded moves it back; between the two, players leave through the match, which reports
 * them with PlayerLeftMatch.
 */
#include "server/logic/RoomService.h"

#include <algorithm>
#include <vector>

#include "core/catalog/BoardLevelManager.h"
#include "core/net/wire/EndOfDataError.h"
#include "server/logic/Secrets.h"
#include "server/logic/rooms/RoomMessages.h"
#include "server/logic/rooms/RoomResults.h"
#include "server/logic/rooms/RoomRules.h"

namespace server {
namespace {

// A search answer stays far below the largest message a stream carries.
constexpr std::size_t kMaxSearchResults = 100;

using protocol::SearchDimension;
using protocol::SearchForm;

// A room others may find and join: a players' room that waits with a free seat.
bool IsOpenToJoin(const ServerRoom& room) {
    // Private rooms pass as well, so a search lists them; RandomJoin filters them out itself and
    // Join asks for their password.
    return room.kind != RoomKind::Robot && room.state == RoomState::Waiting && !room.IsFull();
}

// The robot sits in a seat like a player but has no session behind it, so its snapshot gets just
// the shared robot number and the name of its level.
PlayerSnapshot RobotPlayer(match::RobotLevel level) {
    PlayerSnapshot robot;
    robot.client = kRobotPlayerNumber;
    robot.name = std::string(match::RobotName(level));
    return robot;
}

// Null when nobody in the room is a robot. Callers that use the result unchecked first make sure
// the room is of the Robot kind, which is given its robot at creation.
RoomSeat* RobotSeat(ServerRoom& room) {
    const auto robot = std::find_if(room.seats.begin(), room.seats.end(),
                                    [](const RoomSeat& seat) { return seat.IsRobot(); });
    return robot == room.seats.end() ? nullptr : &*robot;
}

}  // namespace

// True means the tag belongs to rooms, whether the request was granted or refused; false leaves it
// to the caller.
bool RoomService::Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) {
    // Every handler reads all of its fields before it changes anything, so a request that ends early
    // is refused whole.
    try {
        switch (tag) {
            case Tags::Message::RM_NewGameReq:
                CreateRoom(client, reader);
                return true;
            case Tags::Message::RM_NewGameReq_PC:
                CreateRobotRoom(client, reader);
                return true;
            case Tags::Message::RM_Rematch_PC:
                Rematch(client, reader);
                return true;
            case Tags::Message::RM_leaveRoomReq:
                Leave(client);
                return true;
            case Tags::Message::RM_RandomRoomReq:
                RandomJoin(client);
                return true;
            case Tags::Message::RM_RoomSearch:
                Search(client, reader);
                return true;
            case Tags::Message::RM_JoinRoom_Search:
                Join(client, reader);
                return true;
            case Tags::Message::RM_StartGame:
                Start(client, reader);
                return true;
            // These two tags travel from the server to clients, so one arriving here is logged and
            // dropped without an answer.
            case Tags::Message::RM_JoinRoom_Requester:
            case Tags::Message::RM_JoinRoom_Players:
                context_.Log().Warning("RoomService: tag " + std::to_string(TagValue(tag)) + " from client " +
                                       std::to_string(client) + " is not a request; ignored");
                return true;
            default:
                return false;
        }
    } catch (const wire::EndOfDataError&) {
        context_.Log().Warning("RoomService: tag " + std::to_string(TagValue(tag)) + " from client " +
                               std::to_string(client) + " ends before its fields; refused");
        SendMalformedAnswer(client, tag);
        return true;
    }
}

// Picks the refusal the client knows for its request. Leaving and random joining read no fields,
// so the default case is left for RM_StartGame.
void RoomService::SendMalformedAnswer(ClientId client, Tags::Message tag) {
    switch (tag) {
        case Tags::Message::RM_NewGameReq:
        case Tags::Message::RM_NewGameReq_PC:
        case Tags::Message::RM_Rematch_PC:
            SendCreateRefusal(client, tag, CreateResult::BadCriteria);
            break;
        case Tags::Message::RM_JoinRoom_Search:
            context_.Send(client, protocol::JoinRoomReply{JoinFailure::Error});
            break;
        case Tags::Message::RM_RoomSearch:
            context_.Send(client, protocol::RoomSearchReply{.result = SearchResult::Failed});
            break;
        default:
            context_.Send(client, protocol::StartGameReply{.result = StartResult::Refused});
            break;
    }
}

// The three ways to begin a game share their reasons but have a reply type each, chosen by the tag
// of the request.
void RoomService::SendCreateRefusal(ClientId client, Tags::Message tag, CreateResult refusal) {
    if (tag == Tags::Message::RM_NewGameReq) {
        context_.Send(client, protocol::NewGameReply{.result = refusal});
    } else if (tag == Tags::Message::RM_NewGameReq_PC) {
        context_.Send(client, protocol::NewGamePcReply{{.result = refusal}});
    } else {
        context_.Send(client, protocol::RematchPcReply{{.result = refusal}});
    }
}

// Opens a public or private room with the client as its first player. The checks form a chain in
// which the first failure is the one reported, and the room is made after the cost is paid.
void RoomService::CreateRoom(ClientId client, wire::MessageReader& reader) {
    constexpr auto tag = Tags::Message::RM_NewGameReq;
    const auto request = protocol::Decode<protocol::NewGameRequest>(reader);
    RoomCriteria criteria;
    criteria.capacity = request.playersNum;
    criteria.boardShape = request.boardShapeIndex;
    criteria.boardSize = request.boardSizeIndex;
    const std::string& password = request.password;
    criteria.turnSeconds = request.timer;
    criteria.values.min = request.minScore;
    criteria.values.max = request.maxScore;

    const std::optional<PlayerSnapshot> player = context_.Player(client);
    // One agreed password stands for a public room; other texts must pass the rules for private
    // passwords.
    const bool isPublic = password == room_rules::kPublicPassword;
    // Stays 0 without a player, whose experience the cost depends on; the chain below then refuses
    // before the cost matters.
    const std::uint8_t cost = player ? room_rules::AdsPointsToPlay(criteria.boardShape, player->xp) : 0;
    CreateResult refusal = CreateResult::Created;
    if (!player) {
        // This has to be the first check, because later ones read through player.
        refusal = CreateResult::NotSignedIn;
    } else if (rooms_.RoomOf(client) != nullptr) {
        refusal = CreateResult::AlreadyInRoom;
    } else if (!room_rules::IsValidCriteria(criteria) ||
               (!isPublic && !room_rules::IsValidPrivatePassword(password))) {
        refusal = CreateResult::BadCriteria;
    } else if (player->adsPoints < cost) {
        refusal = CreateResult::NotEnoughAdsPoints;
    } else if (!rooms_.HasFreeNumber()) {
        refusal = CreateResult::Failed;
    }
    // An empty result means the refusal has already been sent, so the method just returns.
    const std::optional<std::uint8_t> adsPoints = PayUnlessRefused(client, tag, refusal, player, cost);
    if (!adsPoints) {
        return;
    }
    // Create's result is used without a test, which relies on the HasFreeNumber check above.
    ServerRoom& room = *rooms_.Create(criteria, isPublic ? RoomKind::Public : RoomKind::Private);
    if (!isPublic) {
        room.password = RoomPassword::Of(password);
    }
    const RoomSeat& creator = rooms_.Seat(room, *player);
    LogInfo("RoomService: client " + std::to_string(client) + " created " +
            (isPublic ? "public" : "private") + " room " + std::to_string(room.number));
    context_.Send(client, room_messages::Created(room, creator, password, *adsPoints));
}

// Opens a room for one player and the robot and starts the match at once, so unlike CreateRoom it
// has to undo the payment and the room if the start fails.
void RoomService::CreateRobotRoom(ClientId client, wire::MessageReader& reader) {
    constexpr auto tag = Tags::Message::RM_NewGameReq_PC;
    RoomCriteria criteria;
    const auto request = protocol::Decode<protocol::NewGamePcRequest>(reader);
    // The request names no number of players: there are two seats, one for the player and one for
    // the robot.
    criteria.capacity = 2;
    criteria.boardShape = request.boardShapeIndx;
    criteria.boardSize = request.boardSizeIndx;
    const std::optional<match::RobotLevel> level = match::RobotLevelFromIndex(request.Bot_Level);
    criteria.turnSeconds = request.timer;
    criteria.values.min = request.minScore;
    criteria.values.max = request.maxScore;

    const std::optional<PlayerSnapshot> player = context_.Player(client);
    const std::uint8_t cost = player ? room_rules::AdsPointsToPlay(criteria.boardShape, player->xp) : 0;
    CreateResult refusal = CreateResult::Created;
    if (!player) {
        refusal = CreateResult::NotSignedIn;
    } else if (rooms_.RoomOf(client) != nullptr) {
        refusal = CreateResult::AlreadyInRoom;
    } else if (!level || !room_rules::IsValidCriteria(criteria)) {
        refusal = CreateResult::BadCriteria;
    } else if (player->adsPoints < cost) {
        // A missing starter is caught here, before the player pays for a match that could not
        // begin.
        refusal = CreateResult::NotEnoughAdsPoints;
    } else if (!rooms_.HasFreeNumber() || starter_ == nullptr) {
        refusal = CreateResult::Failed;
    }
    const std::optional<std::uint8_t> adsPoints = PayUnlessRefused(client, tag, refusal, player, cost);
    if (!adsPoints) {
        return;
    }
    ServerRoom& room = *rooms_.Create(criteria, RoomKind::Robot);
    const std::uint16_t number = room.number;
    rooms_.Seat(room, *player);
    rooms_.Seat(room, RobotPlayer(*level), *level);
    // HandOver may shuffle the seats and may reach other rooms, so nothing taken from the room
    // earlier is used after it, apart from undoing a failed start.
    if (!HandOver(room)) {
        rooms_.Unseat(room, client);  // the room goes with its only player
        RefundAdsPoints(*player, cost);
        SendCreateRefusal(client, tag, CreateResult::Failed);
        return;
    }
    ServerRoom& started = *rooms_.Find(number);
    LogInfo("RoomService: client " + std::to_string(client) + " plays the robot in room " +
            std::to_string(number));
    // Seats are found by client and by robot mark, not by position, because HandOver has rotated
    // them.
    context_.Send(client, protocol::NewGamePcReply{room_messages::RobotMatch(
                              started, *started.Seat(client), *RobotSeat(started), *adsPoints)});
}

// Plays again in the robot room the client is still in, on the same board and criteria; the
// request brings just the robot's level. The cost is worked out anew, since the player's
// experience may have changed.
void RoomService::Rematch(ClientId client, wire::MessageReader& reader) {
    constexpr auto tag = Tags::Message::RM_Rematch_PC;
    const auto [botLevel] = protocol::Decode<protocol::RematchPcRequest>(reader);
    const std::optional<match::RobotLevel> level = match::RobotLevelFromIndex(botLevel);

    const std::optional<PlayerSnapshot> player = context_.Player(client);
    ServerRoom* room = rooms_.RoomOf(client);
    const std::uint8_t cost =
        player && room ? room_rules::AdsPointsToPlay(room->criteria.boardShape, player->xp) : 0;
    CreateResult refusal = CreateResult::Created;
    if (!player) {
        refusal = CreateResult::NotSignedIn;
    } else if (room == nullptr || room->kind != RoomKind::Robot || room->state != RoomState::Waiting ||
               starter_ == nullptr) {
        refusal = CreateResult::NoRobotRoom;
    } else if (!level) {
        refusal = CreateResult::BadCriteria;
    } else if (player->adsPoints < cost) {
        refusal = CreateResult::NotEnoughAdsPoints;
    }
    const std::optional<std::uint8_t> adsPoints = PayUnlessRefused(client, tag, refusal, player, cost);
    if (!adsPoints) {
        return;
    }
    const std::uint16_t number = room->number;
    // The robot may be asked to play at another level this time.
    RoomSeat& robot = *RobotSeat(*room);
    // Level and name change together. Freshen skips robots, so the name would otherwise stay that
    // of the former level.
    robot.robotLevel = *level;
    robot.player.name = std::string(match::RobotName(*level));
    // On failure the points go back but the room stays, waiting, so the player can ask again. A
    // failed CreateRobotRoom gives up its new room instead.
    if (!HandOver(*room)) {
        RefundAdsPoints(*player, cost);
        SendCreateRefusal(client, tag, CreateResult::Failed);
        return;
    }
    ServerRoom& started = *rooms_.Find(number);
    LogInfo("RoomService: client " + std::to_string(client) + " plays the robot again in room " +
            std::to_string(number));
    context_.Send(client, protocol::RematchPcReply{room_messages::RobotMatch(
                              started, *started.Seat(client), *RobotSeat(started), *adsPoints)});
}

// Takes a player out of a waiting room. Without a room, or during a match, the answer is a refusal
// with leader 0.
void RoomService::Leave(ClientId client) {
    ServerRoom* room = rooms_.RoomOf(client);
    // A player in a match leaves through the match.
    if (room == nullptr || room->state != RoomState::Waiting) {
        context_.Send(client, room_messages::Left(LeaveStatus::Refused, client, 0));
        return;
    }
    // The number is kept for the log, because the room disappears with its last player.
    const std::uint16_t number = room->number;
    // Sent while the client still has its seat, with the leader worked out for the time after it
    // has gone.
    Broadcast(*room, room_messages::Left(LeaveStatus::Left, client, room->LeaderAfter(client)));
    rooms_.Unseat(*room, client);
    LogInfo("RoomService: client " + std::to_string(client) + " left room " + std::to_string(number));
}

// Seats the client in a public room drawn at random from those with a free seat. Being in a room
// already counts as a failed join.
void RoomService::RandomJoin(ClientId client) {
    const std::optional<PlayerSnapshot> player = context_.Player(client);
    if (!player || rooms_.RoomOf(client) != nullptr) {
        context_.Send(client, protocol::RandomRoomReply{RandomJoinFailure::Failed});
        return;
    }
    std::vector<std::uint16_t> candidates;
    bool anyPublicRoom = false;
    for (const auto& [number, room] : rooms_.All()) {
        if (room.kind != RoomKind::Public) continue;
        // Noted before the test for a free seat, which lets the reply tell "rooms exist but are
        // full" from "no public room".
        anyPublicRoom = true;
        if (IsOpenToJoin(room)) candidates.push_back(number);
    }
    if (candidates.empty()) {
        // "All full" only when there are public rooms to be full; with none open the join failed,
        // and the client counts that failure towards suggesting a room of the player's own.
        const RandomJoinFailure failure =
            anyPublicRoom ? RandomJoinFailure::AllFull : RandomJoinFailure::Failed;
        context_.Send(client, protocol::RandomRoomReply{failure});
        return;
    }
    // The empty case has returned above, so there is at least one number to draw from: three
    // candidates give an index of 0, 1 or 2.
    const std::uint16_t number = candidates[RandomBelow(static_cast<std::uint32_t>(candidates.size()))];
    SeatAndAnnounce(*rooms_.Find(number), *player);
}

// Finds open rooms by number or by board. A valid search that matches nothing still gets a normal
// answer with an empty list; Failed is kept for bad requests and clients that are not signed in.
void RoomService::Search(ClientId client, wire::MessageReader& reader) {
    const auto request = protocol::Decode<protocol::RoomSearchRequest>(reader);
    const SearchForm form = request.form;
    const std::uint16_t number = request.roomID;
    const std::uint16_t shape = request.boardShapeIndx;
    const SearchDimension dimension = request.dimention;
    const std::uint16_t size = request.boardSizeIndx;

    const BoardLevelManager boards;
    // Shape and size each have a special value that means "any", which has to be told apart before
    // they are looked up as real boards.
    const bool anyShape = shape == BoardLevelManager::ShapeAllSearch;
    const bool anySize = size == BoardLevelManager::SizeAllSearchIndx;
    // A size index counts within one shape, so "any shape" goes with "any size" alone. For a shape
    // with 3 sizes the indexes 0 to 2 are accepted and 3 is refused.
    const bool validBoard =
        (dimension == SearchDimension::Any || dimension == SearchDimension::Flat ||
         dimension == SearchDimension::Solid) &&
        (anyShape ? anySize
                  : boards.IsTagValueExist(shape) && (anySize || size < boards.GetBoardSizes(shape).size()));
    // The board fields are not looked at in a search by number, so odd values there do no harm.
    const bool validForm = form == SearchForm::ByNumber || (form == SearchForm::ByBoard && validBoard);
    if (!context_.Player(client) || !validForm) {
        context_.Send(client, protocol::RoomSearchReply{.result = SearchResult::Failed});
        return;
    }
    std::vector<const ServerRoom*> found;
    if (form == SearchForm::ByNumber) {
        const ServerRoom* room = rooms_.Find(number);
        // A room that is full, playing or against the robot is left out, as if the number did not
        // exist.
        if (room != nullptr && IsOpenToJoin(*room)) {
            found.push_back(room);
        }
    } else {
        for (const auto& [roomNumber, room] : rooms_.All()) {
            const std::uint16_t roomShape = room.criteria.boardShape;
            // A room has to meet all conditions; "any" switches off its own condition. The
            // dimension belongs to the shape, so it is looked up in the catalogue, not in the
            // room.
            const bool matches =
                IsOpenToJoin(room) && (anyShape || roomShape == shape) &&
                (anySize || room.criteria.boardSize == size) &&
                (dimension == SearchDimension::Any ||
                 boards.GetBoardDimention(roomShape) == static_cast<std::uint8_t>(dimension));
            // Once kMaxSearchResults rooms are found, further matches are dropped without notice
            // to the client.
            if (matches && found.size() < kMaxSearchResults) {
                found.push_back(&room);
            }
        }
    }
    context_.Send(client, room_messages::SearchFound(found));
}

// Seats the client in the room of that number. The order of the checks decides the reason given: a
// wrong password is reported even if the room is also full.
void RoomService::Join(ClientId client, wire::MessageReader& reader) {
    const auto [number, password] = protocol::Decode<protocol::JoinRoomRequest>(reader);

    const std::optional<PlayerSnapshot> player = context_.Player(client);
    ServerRoom* room = rooms_.Find(number);
    std::optional<JoinFailure> failure;
    if (!player || rooms_.RoomOf(client) != nullptr) {
        failure = JoinFailure::Error;
    } else if (room == nullptr || room->kind == RoomKind::Robot) {
        failure = JoinFailure::NoRoom;
    } else if (room->kind == RoomKind::Private && !room->password.Matches(password)) {
        failure = JoinFailure::WrongPassword;
    } else if (room->state != RoomState::Waiting || room->IsFull()) {
        failure = JoinFailure::NoSeat;
    }
    if (failure) {
        context_.Send(client, protocol::JoinRoomReply{*failure});
        return;
    }
    SeatAndAnnounce(*room, *player);
}

// Starts the match of the client's own room. It must be the leader, name the right room and have
// at least kMinPlayers seated; the room need not be full.
void RoomService::Start(ClientId client, wire::MessageReader& reader) {
    const auto [number] = protocol::Decode<protocol::StartGameRequest>(reader);

    ServerRoom* room = rooms_.RoomOf(client);
    const bool allowed = room != nullptr && room->number == number && room->leader == client &&
                         room->kind != RoomKind::Robot && room->state == RoomState::Waiting &&
                         room->seats.size() >= room_rules::kMinPlayers && starter_ != nullptr;
    // HandOver runs only if the checks passed, and a failure in it gets the same refusal.
    if (!allowed || !HandOver(*room)) {
        context_.Send(client, protocol::StartGameReply{.result = StartResult::Refused});
        return;
    }
    ServerRoom& started = *rooms_.Find(number);
    LogInfo("RoomService: room " + std::to_string(number) + " starts with " +
            std::to_string(started.seats.size()) + " players");
    // Sent after HandOver, so the message is built from the rotated seats and refreshed players.
    Broadcast(started, room_messages::Started(started));
}

// Frees the seat of a client that is gone. In a match the match is told first; in a waiting room
// the remaining players are told directly.
void RoomService::OnDisconnected(ClientId client) {
    ServerRoom* room = rooms_.RoomOf(client);
    if (room == nullptr) {
        return;
    }
    const std::uint16_t number = room->number;
    if (room->state == RoomState::Playing) {
        if (starter_ != nullptr) {
            // The match tells the others; it gets a copy, since it may take the seat away meanwhile.
            const ServerRoom before = *room;
            starter_->PlayerLeft(before, client);
        }
        // Asked again because the match may already have taken the seat through PlayerLeftMatch;
        // unseating twice is avoided this way.
        if (ServerRoom* still = rooms_.RoomOf(client)) {
            rooms_.Unseat(*still, client);
        }
    } else {
        // Worked out before the seat goes, as in Leave. Here the message follows the unseating,
        // since the lost client can no longer receive it.
        const ClientId leader = room->LeaderAfter(client);
        rooms_.Unseat(*room, client);
        // Null when the client was the last player and the room went with it; then there is nobody
        // to tell.
        if (const ServerRoom* rest = rooms_.Find(number)) {
            Broadcast(*rest, room_messages::Left(LeaveStatus::Left, client, leader));
        }
    }
    LogInfo("RoomService: client " + std::to_string(client) + " lost the connection and left room " +
            std::to_string(number));
}

// Called for a player who leaves during a match; the result is the leader's number afterwards, or
// 0 if the room is gone. If the seat is already free, the current leader is returned and nothing
// changes, so a repeated call does no harm.
std::uint16_t RoomService::PlayerLeftMatch(std::uint16_t roomNumber, ClientId client) {
    ServerRoom* room = rooms_.Find(roomNumber);
    if (room == nullptr) {
        return 0;
    }
    if (room->Seat(client) == nullptr) {
        return room->leader;
    }
    LogInfo("RoomService: client " + std::to_string(client) + " left the match of room " +
            std::to_string(roomNumber));
    return rooms_.Unseat(*room, client);
}

// Opens the room again for leaving, joining, a new start or a rematch, all of which require
// Waiting. A room that has gone meanwhile is ignored.
void RoomService::MatchEnded(std::uint16_t roomNumber) {
    ServerRoom* room = rooms_.Find(roomNumber);
    if (room == nullptr) {
        return;
    }
    room->state = RoomState::Waiting;
    Freshen(*room);  // the match changed their experience
    LogInfo("RoomService: room " + std::to_string(roomNumber) + " waits again");
}

// Capped before the cast: 70000 rooms read 65535, where the cast alone would give 4464.
std::uint16_t RoomService::RoomsOnline() const {
    return static_cast<std::uint16_t>(std::min<std::size_t>(rooms_.Count(), 65535));
}

// Shared end of Join and RandomJoin, which have checked beforehand that the room has a free seat
// and the player has no room. The newcomer gets the room, the others a notice about the newcomer.
void RoomService::SeatAndAnnounce(ServerRoom& room, const PlayerSnapshot& player) {
    const RoomSeat& joiner = rooms_.Seat(room, player);
    context_.Send(joiner.client, room_messages::Joined(room, joiner));
    const protocol::JoinRoomPlayersNotice notice = room_messages::PlayerJoined(joiner);
    for (const RoomSeat& member : room.seats) {
        // The newcomer is already in the seats and has had its own answer; a robot has no
        // connection to send to.
        if (member.client != joiner.client && !member.IsRobot()) {
            context_.Send(member.client, notice);
        }
    }
    LogInfo("RoomService: client " + std::to_string(joiner.client) + " joined room " +
            std::to_string(room.number));
}

// Replaces the snapshots taken at seating with current ones. A client without a snapshot now keeps
// its old one, so the seat does not lose its name and data.
void RoomService::Freshen(ServerRoom& room) {
    for (RoomSeat& seat : room.seats) {
        if (seat.IsRobot()) {
            continue;
        }
        if (std::optional<PlayerSnapshot> fresh = context_.Player(seat.client)) {
            seat.player = std::move(*fresh);
        }
    }
}

// Refreshes the players, draws who sits first and asks the starter to begin. False leaves the room
// Waiting, though the seats stay rotated. The room needs at least one seat.
bool RoomService::HandOver(ServerRoom& room) {
    Freshen(room);
    const auto first = RandomBelow(static_cast<std::uint32_t>(room.seats.size()));
    // Rotating keeps the players' order around the table: with A, B, C and first = 1 the seats
    // become B, C, A.
    std::rotate(room.seats.begin(), room.seats.begin() + first, room.seats.end());
    const std::uint16_t number = room.number;
    // The state changes after the starter agrees, so a refused start needs no state to be put
    // back.
    if (starter_ == nullptr || !starter_->StartMatch(room)) {
        return false;
    }
    // The match may have told the rooms of other matches' ends meanwhile; rooms never go then.
    rooms_.Find(number)->state = RoomState::Playing;
    return true;
}

// Returns the points left after paying, or nothing if the payment failed. The caller sends the
// refusal.
std::optional<std::uint8_t> RoomService::SpendAdsPoints(const PlayerSnapshot& player, std::uint8_t cost) {
    // A free game does not touch the store, which is how guests can play one.
    if (cost == 0) {
        return player.adsPoints;
    }
    AccountStore* store = context_.Store();
    const std::optional<AccountRecord> account =
        store ? store->FindAccountById(player.accountId) : std::nullopt;
    // The stored account is tested again, as the snapshot may be older. The test also keeps the
    // subtraction below from going under 0: 3 points and a cost of 2 leave 1.
    if (player.isGuest || !account || account->adsPoints < cost) {
        return std::nullopt;
    }
    const auto left = static_cast<std::uint8_t>(account->adsPoints - cost);
    // SetAdsShown writes the time and the points together; passing the old time keeps the wait for
    // the next video as it was.
    if (!store->SetAdsShown(account->id, account->lastAdsShown, left)) {
        context_.Log().Error("RoomService: the ads points of client " + std::to_string(player.client) +
                             " could not be spent");
        return std::nullopt;
    }
    return left;
}

// Joins the two ways a request can fail before a room changes. Created stands for "no refusal so
// far" and requires player to be set. An empty result means the client has its answer.
std::optional<std::uint8_t> RoomService::PayUnlessRefused(ClientId client, Tags::Message tag,
                                                          CreateResult refusal,
                                                          const std::optional<PlayerSnapshot>& player,
                                                          std::uint8_t cost) {
    if (refusal != CreateResult::Created) {
        SendCreateRefusal(client, tag, refusal);
        return std::nullopt;
    }
    const std::optional<std::uint8_t> adsPoints = SpendAdsPoints(*player, cost);
    if (!adsPoints) {
        SendCreateRefusal(client, tag, CreateResult::Failed);
    }
    return adsPoints;
}

// Undoes SpendAdsPoints after a failed start. It adds to the points stored now instead of
// restoring an old value, so a change in between is kept.
void RoomService::RefundAdsPoints(const PlayerSnapshot& player, std::uint8_t cost) {
    if (cost == 0) {
        return;
    }
    AccountStore* store = context_.Store();
    const std::optional<AccountRecord> account =
        store ? store->FindAccountById(player.accountId) : std::nullopt;
    // Added as int and capped before the cast: 254 + 3 gives 255, where a byte would wrap to 1.
    // The 0 for a missing account is not written, because the test below stops there.
    const int points = account ? std::min(account->adsPoints + cost, 255) : 0;
    if (!account ||
        !store->SetAdsShown(account->id, account->lastAdsShown, static_cast<std::uint8_t>(points))) {
        context_.Log().Error("RoomService: the ads points of client " + std::to_string(player.client) +
                             " could not be given back");
    }
}

void RoomService::LogInfo(const std::string& line) const {
    context_.Log().Info(line);
}

}  // namespace server
