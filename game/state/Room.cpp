/*
 * Fills, empties and updates the room record, which is a plain value with no link to the player
 * list.
 */
#include "game/state/Room.h"

#include <utility>

Room::Room(std::uint16_t ID_, std::uint16_t boardShapeIndx_, std::uint8_t boardSizeIndx_,
           std::uint8_t playerNum_, std::uint8_t maxPlayersNum_, std::uint8_t status_,
           std::uint16_t leaderID_, std::string leaderName_, std::uint8_t timer_, std::int8_t minLandScore_,
           std::int8_t maxLandScore_)
    : ID(ID_),
      boardShapeIndx(boardShapeIndx_),
      boardSizeIndx(boardSizeIndx_),
      playerNum(playerNum_),
      maxPlayersNum(maxPlayersNum_),
      status(status_),
      timer(timer_),
      leaderID(leaderID_),
      leaderName(std::move(leaderName_)),
      minLandScore(minLandScore_),
      maxLandScore(maxLandScore_) {}

void Room::LeaveRoomMe() {
    *this = Room();
}

void Room::UpdateLeader(std::uint16_t newLeaderID, std::string newLeaderName) {
    // Only the leader fields change; playerNum stays as it was.
    leaderID = newLeaderID;
    leaderName = std::move(newLeaderName);
}
