/*
 * Sits between the network and the game logic in both directions, handing events on to the logic
 * and the logic's sends on to the network, and measures on the way. A pair goes by the index of
 * its first player in connection order, and that index leads to its board, its seats and its
 * restart. The end of a match is only noted while sending; the next tick opens the new room.
 * SetLogic has to come before the first event, as the handlers use the pointer unchecked.
 */
#include "bench/match_server/BenchLogic.h"

#include "core/catalog/BoardLevelManager.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/Codec.h"
#include "core/protocol/LobbyMessages.h"
#include "server/logic/MatchService.h"
#include "server/logic/rooms/ServerRoom.h"

namespace bench {

BenchLogic::BenchLogic(server::ClientSender& network, std::size_t players, std::vector<std::string> boards)
    : network_(network), expected_(players), boards_(std::move(boards)) {
    // Room for 1,048,576 samples up front, so that growing the vector does not disturb the timings
    // before that.
    lineMicros_.reserve(1 << 20);
}

void BenchLogic::OnConnected(const server::ConnectionInfo& connection) {
    logic_->OnConnected(connection);
    // Entries are only ever added, so the count equals the expected number once and the matches
    // are not all started a second time.
    connected_.push_back(connection.id);
    if (connected_.size() == expected_) StartAll();
}

void BenchLogic::StartAll() {
    // An odd last player gets no match: five players make pairs 0 and 2, and index 4 stays out.
    for (std::size_t pair = 0; pair + 1 < connected_.size(); pair += 2) {
        pairOf_[connected_[pair]] = pair;
        pairOf_[connected_[pair + 1]] = pair;
        StartPair(pair);
    }
}

void BenchLogic::StartPair(std::size_t pair) {
    const BoardLevelManager catalogue;
    {
        // Pair indexes are even, so halving them numbers the matches: with three boards, pairs 0,
        // 2, 4 and 6 play boards 0, 1, 2 and 0.
        const std::string& board = boards_[(pair / 2) % boards_.size()];
        server::ServerRoom room;
        // Room numbers are not reused while a match may still hold one.
        room.number = static_cast<std::uint16_t>(roomsOpened_++ % 60000 + 1);
        room.criteria.values = {-1, 2};
        // Finds the shape and size whose joined name is the wanted board. The room takes the
        // position in the size list, not the size itself.
        for (const auto& shape : catalogue.Members()) {
            const auto sizes = catalogue.GetBoardSizes(shape.value);
            for (std::size_t index = 0; index < sizes.size(); ++index) {
                if (shape.name + "_" + std::to_string(sizes[index]) == board) {
                    room.criteria.boardShape = shape.value;
                    room.criteria.boardSize = static_cast<std::uint8_t>(index);
                }
            }
        }
        for (std::size_t seat = 0; seat < 2; ++seat) {
            server::RoomSeat roomSeat;
            roomSeat.client = connected_[pair + seat];
            roomSeat.player.isGuest = true;
            room.seats.push_back(roomSeat);
        }
        room.leader = room.seats.front().client;
        // A refused match is not counted, and its players get no start message.
        if (!logic_->Matches().StartMatch(room)) return;
        ++matchesStarted_;
        // What the rooms tell the players when a match starts: the board and who moves first.
        const wire::Message start = protocol::MakeMessage(
            protocol::StartGameReply{protocol::StartResult::Started, room.criteria.boardShape,
                                     room.criteria.boardSize, room.seats.front().client});
        for (const server::RoomSeat& seat : room.seats) network_.Send(seat.client, start);
    }
}

void BenchLogic::OnMessage(server::ClientId client, const wire::Message& message) {
    if (message.Tag() == TagValue(Tags::Message::G_lineSelected)) {
        inLine_ = true;
        lineArrived_ = std::chrono::steady_clock::now();
    }
    logic_->OnMessage(client, message);
    inLine_ = false;
}

void BenchLogic::OnDisconnected(server::ClientId client) {
    logic_->OnDisconnected(client);
}

void BenchLogic::OnTick(server::TimePoint now) {
    // Only the logic's own tick is timed; restarting matches below stays out of the figure.
    const auto start = std::chrono::steady_clock::now();
    logic_->OnTick(now);
    tickMicros_.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    // The list is taken out first, so a pair noted during the restarts waits for the next tick
    // instead of changing the list being walked.
    std::vector<std::size_t> ended;
    ended.swap(ended_);
    for (std::size_t pair : ended) StartPair(pair);
}

void BenchLogic::Send(server::ClientId client, const wire::Message& message) {
    // Clearing the flag at the first send gives one sample a line, although the broadcast goes to
    // both players.
    if (inLine_ && message.Tag() == TagValue(Tags::Message::G_lineSelected)) {
        lineMicros_.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - lineArrived_)
                .count());
        inLine_ = false;
    }
    if (message.Tag() == TagValue(Tags::Message::G_gameEnd)) {
        const auto found = pairOf_.find(client);
        // Both players get the end; the pair is started again once.
        if (found != pairOf_.end() && client == connected_[found->second]) ended_.push_back(found->second);
    }
    network_.Send(client, message);
}

void BenchLogic::Disconnect(server::ClientId client, std::string_view reason) {
    network_.Disconnect(client, reason);
}

}  // namespace bench
