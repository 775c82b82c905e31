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

// Dimensions of a search by board: any, flat, solid.
constexpr std::uint8_t kAnyDimension = 0;
constexpr std::uint8_t kFlat = 2;
constexpr std::uint8_t kSolid = 3;

enum class SearchForm : std::uint8_t { ByNumber = 0, ByBoard = 1 };

// The byte a request's failure is answered with when the request itself is malformed.
std::uint8_t MalformedAnswer(Tags::Message tag) {
    switch (tag) {
        case Tags::Message::RM_NewGameReq:
        case Tags::Message::RM_NewGameReq_PC:
        case Tags::Message::RM_Rematch_PC:
            return ResultByte(CreateResult::BadCriteria);
        case Tags::Message::RM_JoinRoom_Search:
            return ResultByte(JoinFailure::Error);
        case Tags::Message::RM_RoomSearch:
            return ResultByte(SearchResult::Failed);
        default:
            return ResultByte(StartResult::Refused);
    }
}

// A room others may find and join: a players' room that waits with a free seat.
bool IsOpenToJoin(const ServerRoom& room) {
    return room.kind != RoomKind::Robot && room.state == RoomState::Waiting && !room.IsFull();
}

PlayerSnapshot RobotPlayer(match::RobotLevel level) {
    PlayerSnapshot robot;
    robot.client = kRobotPlayerNumber;
    robot.name = std::string(match::RobotName(level));
    return robot;
}

RoomSeat* RobotSeat(ServerRoom& room) {
    const auto robot = std::find_if(room.seats.begin(), room.seats.end(),
                                    [](const RoomSeat& seat) { return seat.IsRobot(); });
    return robot == room.seats.end() ? nullptr : &*robot;
}

}  // namespace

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
        context_.SendStatus(client, tag, MalformedAnswer(tag));
        return true;
    }
}

void RoomService::CreateRoom(ClientId client, wire::MessageReader& reader) {
    constexpr auto tag = Tags::Message::RM_NewGameReq;
    RoomCriteria criteria;
    criteria.capacity = reader.ReadByte();
    criteria.boardShape = reader.ReadUShort();
    criteria.boardSize = reader.ReadByte();
    const std::string password = reader.ReadString();
    criteria.turnSeconds = reader.ReadByte();
    criteria.values.min = reader.ReadSByte();
    criteria.values.max = reader.ReadSByte();

    const std::optional<PlayerSnapshot> player = context_.Player(client);
    const bool isPublic = password == room_rules::kPublicPassword;
    const std::uint8_t cost = player ? room_rules::AdsPointsToPlay(criteria.boardShape, player->xp) : 0;
    CreateResult refusal = CreateResult::Created;
    if (!player) {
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
    const std::optional<std::uint8_t> adsPoints = PayUnlessRefused(client, tag, refusal, player, cost);
    if (!adsPoints) {
        return;
    }
    ServerRoom& room = *rooms_.Create(criteria, isPublic ? RoomKind::Public : RoomKind::Private);
    if (!isPublic) {
        room.password = RoomPassword::Of(password);
    }
    const RoomSeat& creator = rooms_.Seat(room, *player);
    LogInfo("RoomService: client " + std::to_string(client) + " created " +
            (isPublic ? "public" : "private") + " room " + std::to_string(room.number));
    context_.Send(client, tag, room_messages::Created(room, creator, password, *adsPoints));
}

void RoomService::CreateRobotRoom(ClientId client, wire::MessageReader& reader) {
    constexpr auto tag = Tags::Message::RM_NewGameReq_PC;
    RoomCriteria criteria;
    criteria.capacity = 2;
    criteria.boardShape = reader.ReadUShort();
    criteria.boardSize = reader.ReadByte();
    const std::optional<match::RobotLevel> level = match::RobotLevelFromIndex(reader.ReadByte());
    criteria.turnSeconds = reader.ReadByte();
    criteria.values.min = reader.ReadSByte();
    criteria.values.max = reader.ReadSByte();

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
    if (!HandOver(room)) {
        rooms_.Unseat(room, client);  // the room goes with its only player
        RefundAdsPoints(*player, cost);
        context_.SendStatus(client, tag, ResultByte(CreateResult::Failed));
        return;
    }
    ServerRoom& started = *rooms_.Find(number);
    LogInfo("RoomService: client " + std::to_string(client) + " plays the robot in room " +
            std::to_string(number));
    context_.Send(client, tag,
                  room_messages::RobotMatch(started, *started.Seat(client), *RobotSeat(started), *adsPoints));
}

void RoomService::Rematch(ClientId client, wire::MessageReader& reader) {
    constexpr auto tag = Tags::Message::RM_Rematch_PC;
    const std::optional<match::RobotLevel> level = match::RobotLevelFromIndex(reader.ReadByte());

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
    robot.robotLevel = *level;
    robot.player.name = std::string(match::RobotName(*level));
    if (!HandOver(*room)) {
        RefundAdsPoints(*player, cost);
        context_.SendStatus(client, tag, ResultByte(CreateResult::Failed));
        return;
    }
    ServerRoom& started = *rooms_.Find(number);
    LogInfo("RoomService: client " + std::to_string(client) + " plays the robot again in room " +
            std::to_string(number));
    context_.Send(client, tag,
                  room_messages::RobotMatch(started, *started.Seat(client), *RobotSeat(started), *adsPoints));
}

void RoomService::Leave(ClientId client) {
    constexpr auto tag = Tags::Message::RM_leaveRoomReq;
    ServerRoom* room = rooms_.RoomOf(client);
    // A player in a match leaves through the match.
    if (room == nullptr || room->state != RoomState::Waiting) {
        context_.Send(client, tag, room_messages::Left(LeaveStatus::Refused, client, 0));
        return;
    }
    const std::uint16_t number = room->number;
    Broadcast(*room, tag, room_messages::Left(LeaveStatus::Left, client, room->LeaderAfter(client)));
    rooms_.Unseat(*room, client);
    LogInfo("RoomService: client " + std::to_string(client) + " left room " + std::to_string(number));
}

void RoomService::RandomJoin(ClientId client) {
    constexpr auto tag = Tags::Message::RM_RandomRoomReq;
    const std::optional<PlayerSnapshot> player = context_.Player(client);
    if (!player || rooms_.RoomOf(client) != nullptr) {
        context_.SendStatus(client, tag, ResultByte(RandomJoinFailure::Failed));
        return;
    }
    std::vector<std::uint16_t> candidates;
    for (const auto& [number, room] : rooms_.All()) {
        if (room.kind == RoomKind::Public && IsOpenToJoin(room)) {
            candidates.push_back(number);
        }
    }
    if (candidates.empty()) {
        context_.SendStatus(client, tag, ResultByte(RandomJoinFailure::AllFull));
        return;
    }
    const std::uint16_t number = candidates[RandomBelow(static_cast<std::uint32_t>(candidates.size()))];
    SeatAndAnnounce(*rooms_.Find(number), *player);
}

void RoomService::Search(ClientId client, wire::MessageReader& reader) {
    constexpr auto tag = Tags::Message::RM_RoomSearch;
    const std::uint8_t form = reader.ReadByte();
    std::uint16_t number = 0;
    std::uint16_t shape = 0;
    std::uint8_t dimension = 0;
    std::uint16_t size = 0;
    if (form == static_cast<std::uint8_t>(SearchForm::ByNumber)) {
        number = reader.ReadUShort();
    } else if (form == static_cast<std::uint8_t>(SearchForm::ByBoard)) {
        shape = reader.ReadUShort();
        dimension = reader.ReadByte();
        size = reader.ReadUShort();
    }

    const BoardLevelManager boards;
    const bool anyShape = shape == BoardLevelManager::ShapeAllSearch;
    const bool anySize = size == BoardLevelManager::SizeAllSearchIndx;
    const bool validBoard =
        (dimension == kAnyDimension || dimension == kFlat || dimension == kSolid) &&
        (anyShape ? anySize
                  : boards.IsTagValueExist(shape) && (anySize || size < boards.GetBoardSizes(shape).size()));
    const bool validForm = form == static_cast<std::uint8_t>(SearchForm::ByNumber) ||
                           (form == static_cast<std::uint8_t>(SearchForm::ByBoard) && validBoard);
    if (!context_.Player(client) || !validForm) {
        context_.SendStatus(client, tag, ResultByte(SearchResult::Failed));
        return;
    }
    std::vector<const ServerRoom*> found;
    if (form == static_cast<std::uint8_t>(SearchForm::ByNumber)) {
        const ServerRoom* room = rooms_.Find(number);
        if (room != nullptr && IsOpenToJoin(*room)) {
            found.push_back(room);
        }
    } else {
        for (const auto& [roomNumber, room] : rooms_.All()) {
            const std::uint16_t roomShape = room.criteria.boardShape;
            const bool matches =
                IsOpenToJoin(room) && (anyShape || roomShape == shape) &&
                (anySize || room.criteria.boardSize == size) &&
                (dimension == kAnyDimension || boards.GetBoardDimention(roomShape) == dimension);
            if (matches && found.size() < kMaxSearchResults) {
                found.push_back(&room);
            }
        }
    }
    context_.Send(client, tag, room_messages::SearchFound(found));
}

void RoomService::Join(ClientId client, wire::MessageReader& reader) {
    constexpr auto tag = Tags::Message::RM_JoinRoom_Search;
    const std::uint16_t number = reader.ReadUShort();
    const std::string password = reader.ReadString();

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
        context_.SendStatus(client, tag, ResultByte(*failure));
        return;
    }
    SeatAndAnnounce(*room, *player);
}

void RoomService::Start(ClientId client, wire::MessageReader& reader) {
    constexpr auto tag = Tags::Message::RM_StartGame;
    const std::uint16_t number = reader.ReadUShort();

    ServerRoom* room = rooms_.RoomOf(client);
    const bool allowed = room != nullptr && room->number == number && room->leader == client &&
                         room->kind != RoomKind::Robot && room->state == RoomState::Waiting &&
                         room->seats.size() >= room_rules::kMinPlayers && starter_ != nullptr;
    if (!allowed || !HandOver(*room)) {
        context_.SendStatus(client, tag, ResultByte(StartResult::Refused));
        return;
    }
    ServerRoom& started = *rooms_.Find(number);
    LogInfo("RoomService: room " + std::to_string(number) + " starts with " +
            std::to_string(started.seats.size()) + " players");
    Broadcast(started, tag, room_messages::Started(started));
}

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
        if (ServerRoom* still = rooms_.RoomOf(client)) {
            rooms_.Unseat(*still, client);
        }
    } else {
        const ClientId leader = room->LeaderAfter(client);
        rooms_.Unseat(*room, client);
        if (const ServerRoom* rest = rooms_.Find(number)) {
            Broadcast(*rest, Tags::Message::RM_leaveRoomReq,
                      room_messages::Left(LeaveStatus::Left, client, leader));
        }
    }
    LogInfo("RoomService: client " + std::to_string(client) + " lost the connection and left room " +
            std::to_string(number));
}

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

void RoomService::MatchEnded(std::uint16_t roomNumber) {
    ServerRoom* room = rooms_.Find(roomNumber);
    if (room == nullptr) {
        return;
    }
    room->state = RoomState::Waiting;
    Freshen(*room);  // the match changed their experience
    LogInfo("RoomService: room " + std::to_string(roomNumber) + " waits again");
}

std::uint16_t RoomService::RoomsOnline() const {
    return static_cast<std::uint16_t>(std::min<std::size_t>(rooms_.Count(), 65535));
}

void RoomService::SeatAndAnnounce(ServerRoom& room, const PlayerSnapshot& player) {
    const RoomSeat& joiner = rooms_.Seat(room, player);
    context_.Send(joiner.client, Tags::Message::RM_JoinRoom_Requester, room_messages::Joined(room, joiner));
    const wire::MessageWriter notice = room_messages::PlayerJoined(joiner);
    for (const RoomSeat& member : room.seats) {
        if (member.client != joiner.client && !member.IsRobot()) {
            context_.Send(member.client, Tags::Message::RM_JoinRoom_Players, notice);
        }
    }
    LogInfo("RoomService: client " + std::to_string(joiner.client) + " joined room " +
            std::to_string(room.number));
}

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

bool RoomService::HandOver(ServerRoom& room) {
    Freshen(room);
    const auto first = RandomBelow(static_cast<std::uint32_t>(room.seats.size()));
    std::rotate(room.seats.begin(), room.seats.begin() + first, room.seats.end());
    const std::uint16_t number = room.number;
    if (starter_ == nullptr || !starter_->StartMatch(room)) {
        return false;
    }
    // The match may have told the rooms of other matches' ends meanwhile; rooms never go then.
    rooms_.Find(number)->state = RoomState::Playing;
    return true;
}

std::optional<std::uint8_t> RoomService::SpendAdsPoints(const PlayerSnapshot& player, std::uint8_t cost) {
    if (cost == 0) {
        return player.adsPoints;
    }
    AccountStore* store = context_.Store();
    const std::optional<AccountRecord> account =
        store ? store->FindAccountById(player.accountId) : std::nullopt;
    if (player.isGuest || !account || account->adsPoints < cost) {
        return std::nullopt;
    }
    const auto left = static_cast<std::uint8_t>(account->adsPoints - cost);
    if (!store->SetAdsShown(account->id, account->lastAdsShown, left)) {
        context_.Log().Error("RoomService: the ads points of client " + std::to_string(player.client) +
                             " could not be spent");
        return std::nullopt;
    }
    return left;
}

std::optional<std::uint8_t> RoomService::PayUnlessRefused(ClientId client, Tags::Message tag,
                                                          CreateResult refusal,
                                                          const std::optional<PlayerSnapshot>& player,
                                                          std::uint8_t cost) {
    if (refusal != CreateResult::Created) {
        context_.SendStatus(client, tag, ResultByte(refusal));
        return std::nullopt;
    }
    const std::optional<std::uint8_t> adsPoints = SpendAdsPoints(*player, cost);
    if (!adsPoints) {
        context_.SendStatus(client, tag, ResultByte(CreateResult::Failed));
    }
    return adsPoints;
}

void RoomService::RefundAdsPoints(const PlayerSnapshot& player, std::uint8_t cost) {
    if (cost == 0) {
        return;
    }
    AccountStore* store = context_.Store();
    const std::optional<AccountRecord> account =
        store ? store->FindAccountById(player.accountId) : std::nullopt;
    const int points = account ? std::min(account->adsPoints + cost, 255) : 0;
    if (!account ||
        !store->SetAdsShown(account->id, account->lastAdsShown, static_cast<std::uint8_t>(points))) {
        context_.Log().Error("RoomService: the ads points of client " + std::to_string(player.client) +
                             " could not be given back");
    }
}

void RoomService::Broadcast(const ServerRoom& room, Tags::Message tag, const wire::MessageWriter& writer) {
    for (const RoomSeat& seat : room.seats) {
        if (!seat.IsRobot()) {
            context_.Send(seat.client, tag, writer);
        }
    }
}

void RoomService::LogInfo(const std::string& line) const {
    context_.Log().Info(line);
}

}  // namespace server
