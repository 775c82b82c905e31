/*
 * Runs the matches of the rooms. A room's settings and seats become a plan, and Begin turns the
 * plan into a ServerMatch held under the room number; roomOf_ maps each human player to that
 * number, so a request finds its match through both maps. After calls that may end a match, Settle
 * removes it and tells the rooms. If the rooms are themselves calling in, that notice waits in
 * endedRooms_ until the next start, request, disconnection or tick.
 */
#include "server/logic/MatchService.h"

#include <vector>

#include "core/catalog/BoardLevelManager.h"
#include "core/match/geometry/BoardCatalogue.h"
#include "core/protocol/MatchMessages.h"
#include "server/logic/RoomService.h"
#include "server/logic/match/MatchMessages.h"

namespace server {
namespace {

// "CubeBoard_54": the shape's name and the land count of the size; empty for no such board.
std::string BoardName(std::uint16_t shape, std::uint8_t sizeIndex) {
    const BoardLevelManager boards;
    if (!boards.IsTagValueExist(shape)) {
        return {};
    }
    const std::vector<std::uint16_t> sizes = boards.GetBoardSizes(shape);
    // The index counts within this shape's own list, so with three sizes 2 is the last one
    // accepted.
    if (sizeIndex >= sizes.size()) {
        return {};
    }
    return boards.GetTagNameByValue(shape) + "_" + std::to_string(sizes[sizeIndex]);
}

}  // namespace

MatchService::MatchService(LogicContext& context, RoomService& rooms, MatchTimings timings)
    : context_(context), rooms_(rooms), timings_(timings), seeds_(std::random_device{}()) {}

MatchService::~MatchService() = default;

ServerMatch::Millis MatchService::Now() const {
    // OnTick converts its time in the same way, so times from requests and from ticks can be
    // compared.
    return std::chrono::duration_cast<ServerMatch::Millis>(context_.Clock().Now().time_since_epoch());
}

std::shared_ptr<const geometry::Board> MatchService::Board(const std::string& name) {
    const auto found = boards_.find(name);
    if (found != boards_.end()) {
        return found->second;
    }
    std::optional<geometry::Board> board = geometry::BuildBoard(name);
    if (!board) {
        return nullptr;
    }
    // A board is built once per name and shared as const by the matches played on it. A name that
    // cannot be built is not remembered and is tried again next time.
    auto shared = std::make_shared<const geometry::Board>(std::move(*board));
    boards_.emplace(name, shared);
    return shared;
}

bool MatchService::StartMatch(const ServerRoom& room) {
    // Waiting notices go out first, so the rooms hear of an ended match before another begins.
    FlushEnded();
    MatchPlan plan;
    plan.roomNumber = room.number;
    plan.board = Board(BoardName(room.criteria.boardShape, room.criteria.boardSize));
    plan.values = room.criteria.values;
    plan.turnTime = std::chrono::seconds(room.criteria.turnSeconds);
    for (const RoomSeat& seat : room.seats) {
        plan.seats.push_back({seat.client, seat.IsRobot(), seat.player.isGuest, seat.player.accountId});
        if (seat.IsRobot()) {
            // The plan has one robot level: with several robots, the last such seat decides it.
            plan.robotLevel = seat.robotLevel;
        }
    }
    if (!Begin(std::move(plan))) {
        context_.Log().Warning("MatchService: room " + std::to_string(room.number) + " cannot start a match");
        return false;
    }
    return true;
}

void MatchService::PlayerLeft(const ServerRoom& room, ClientId client) {
    ServerMatch* match = FindMatch(client);
    // A client may be playing in another room's match, which leaving this room must not touch.
    if (match == nullptr || match->RoomNumber() != room.number) {
        return;
    }
    // The rooms are in the middle of their own work here, so while the flag is set Settle queues
    // the end instead of calling MatchEnded. The match may be destroyed by Settle and is not used
    // after it.
    inRoomsCall_ = true;
    match->Leave(client, Now());
    Settle(*match);
    inRoomsCall_ = false;
}

void MatchService::FlushEnded() {
    std::vector<std::uint16_t> ended;
    // Swapping empties the member before the calls, so a nested flush cannot report the same room
    // twice and new entries do not disturb the loop.
    ended.swap(endedRooms_);
    for (const std::uint16_t room : ended) {
        rooms_.MatchEnded(room);
    }
}

bool MatchService::Begin(MatchPlan plan) {
    // Both this test and the seat check come before any map is changed, so a refused plan leaves
    // nothing to undo.
    if (plan.board == nullptr || plan.seats.size() < 2 || matches_.count(plan.roomNumber) != 0 ||
        plan.turnTime.count() == 0 || !match::IsValidRange(plan.values)) {
        return false;
    }
    for (const MatchSeat& seat : plan.seats) {
        // A human can be in one match at a time. Robots are not entered in roomOf_, so their seats
        // are not checked.
        if (!seat.isRobot && roomOf_.count(seat.id) != 0) {
            return false;
        }
    }
    plan.seed = seeds_();
    // Copied because the plan is moved into the match below.
    const std::uint16_t room = plan.roomNumber;
    for (const MatchSeat& seat : plan.seats) {
        if (!seat.isRobot) {
            roomOf_[seat.id] = room;
        }
    }
    matches_[room] =
        std::make_unique<ServerMatch>(std::move(plan), static_cast<MatchHost&>(*this), timings_, Now());
    context_.Log().Info("MatchService: room " + std::to_string(room) + " waits for its players");
    return true;
}

const ServerMatch* MatchService::MatchOf(ClientId client) const {
    const auto room = roomOf_.find(client);
    if (room == roomOf_.end()) {
        return nullptr;
    }
    const auto match = matches_.find(room->second);
    return match == matches_.end() ? nullptr : match->second.get();
}

ServerMatch* MatchService::FindMatch(ClientId client) {
    // The matches are owned here as non-const; the cast only removes the const that MatchOf added.
    return const_cast<ServerMatch*>(MatchOf(client));
}

// Every path returns true, so GameLogic does not log a match tag as unhandled. Without a match,
// leaving, choosing a line and claiming the time's end get a refusal; the other requests are
// dropped silently.
bool MatchService::Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) {
    FlushEnded();
    ServerMatch* match = FindMatch(client);
    const ServerMatch::Millis now = Now();
    switch (tag) {
        case Tags::Message::G_leaveRoom:
            if (match == nullptr) {
                context_.Sender().Send(client, match_messages::LeaveRefused());
                return true;
            }
            match->Leave(client, now);
            break;
        case Tags::Message::G_lineSelected: {
            // Decoded before the match is looked at, so a payload that is too short throws even
            // for a client who is not playing.
            const auto [line] = protocol::Decode<protocol::LineSelectedRequest>(reader);
            if (match == nullptr) {
                context_.Sender().Send(client, match_messages::LineRefused());
                return true;
            }
            match->SelectLine(client, line, now);
            break;
        }
        case Tags::Message::G_TimeEnd:
            if (match == nullptr) {
                context_.Sender().Send(client, match_messages::TimeEndRefused(TimeEndStatus::NotPlaying));
                return true;
            }
            match->ClaimTimeEnd(client, now);
            break;
        case Tags::Message::G_Bot_PC_Turn:
            if (match != nullptr) {
                match->RobotMovesFirst(client, now);
            }
            break;
        case Tags::Message::G_Emoji: {
            const auto [emoji] = protocol::Decode<protocol::EmojiRequest>(reader);
            if (match != nullptr) {
                match->Emoji(client, emoji);
            }
            break;
        }
        case Tags::Message::G_Ready:
            if (match != nullptr) {
                match->Ready(client, now);
            }
            break;
        case Tags::Message::G_ReadyReminder:
            if (match != nullptr) {
                match->ReadyReminder(client, now);
            }
            break;
        default:
            // The server's own announcements (game end, change of turn, start) are never requests.
            context_.Log().Warning("MatchService: tag " + std::to_string(TagValue(tag)) + " from client " +
                                   std::to_string(client) + " is not a request; ignored");
            return true;
    }
    // The branches that acted on a match meet here, because a leave, a line or a time claim may
    // have ended it.
    if (match != nullptr) {
        Settle(*match);
    }
    return true;
}

void MatchService::OnDisconnected(ClientId client) {
    FlushEnded();
    if (ServerMatch* match = FindMatch(client)) {
        // A lost connection counts as leaving, just like G_leaveRoom.
        match->Leave(client, Now());
        Settle(*match);
    }
}

void MatchService::OnTick(TimePoint now) {
    FlushEnded();
    const auto millis = std::chrono::duration_cast<ServerMatch::Millis>(now.time_since_epoch());
    // Settle erases from matches_, which would break the loop over that map, so finished matches
    // are collected first and settled afterwards.
    std::vector<ServerMatch*> over;
    for (auto& [room, match] : matches_) {
        match->Tick(millis);
        if (match->IsOver()) {
            over.push_back(match.get());
        }
    }
    for (ServerMatch* match : over) {
        Settle(*match);
    }
}

void MatchService::Settle(ServerMatch& match) {
    if (!match.IsOver()) {
        return;
    }
    // The number is copied because erasing the entry below destroys the match, and the reference
    // with it.
    const std::uint16_t room = match.RoomNumber();
    // Players who left are gone from the map already.
    for (const ClientId player : match.Players()) {
        roomOf_.erase(player);
    }
    matches_.erase(room);
    context_.Log().Info("MatchService: room " + std::to_string(room) + " has finished its match");
    if (inRoomsCall_) {
        endedRooms_.push_back(room);
    } else {
        rooms_.MatchEnded(room);
    }
}

void MatchService::Send(ClientId client, const wire::Message& message) {
    context_.Sender().Send(client, message);
}

std::uint16_t MatchService::PlayerLeftRoom(std::uint16_t roomNumber, ClientId player) {
    // Forgetting the player at once frees the client for another match while this one goes on.
    roomOf_.erase(player);
    return rooms_.PlayerLeftMatch(roomNumber, player);
}

bool MatchService::StoreResults(const std::vector<MatchResultRecord>& results) {
    AccountStore* store = context_.Store();
    // The season is taken when the results are stored, so a match played across a season's end
    // counts for the new one.
    const int season = WallClock::Season(context_.Wall().NowSeconds());
    if (store == nullptr || !store->RecordMatchResults(results, season)) {
        context_.Log().Error("MatchService: the match results could not be stored");
        return false;
    }
    return true;
}

void MatchService::LogInfo(const std::string& line) {
    context_.Log().Info(line);
}

void MatchService::LogWarning(const std::string& line) {
    context_.Log().Warning(line);
}

}  // namespace server
