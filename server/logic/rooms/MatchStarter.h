#pragma once
// How the rooms hand a room over to its match. RoomService calls it; the match service implements
// it. Calls come on the logic thread, never from inside a call the match service made to the rooms.
#include "server/logic/rooms/ServerRoom.h"

namespace server {

class MatchStarter {
public:
    virtual ~MatchStarter() = default;

    // The room's players have been told the match starts (tag 19 to every member, or the robot
    // reply of tag 12 or 34): set up its match. The room is already Playing. False when no match
    // could be set up; the room then goes back to Waiting.
    virtual bool StartMatch(const ServerRoom& room) = 0;

    // A player left a Playing room through the rooms (a leave request from the lobby) rather than
    // through the match. The room still holds the player's seat during the call; the match tells the
    // others as it does for any leave and ends when fewer than two are left.
    virtual void PlayerLeft(const ServerRoom& room, ClientId client) = 0;
};

}  // namespace server
