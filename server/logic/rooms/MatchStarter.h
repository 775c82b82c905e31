#pragma once
// How the rooms hand a room over to its match. RoomService calls it; the match service implements
// it. The room passed in is valid for the call only.
#include "server/logic/rooms/ServerRoom.h"

namespace server {

class MatchStarter {
public:
    virtual ~MatchStarter() = default;

    // Set up the room's match: its seats (in turn order), board, rules, and the robot's level in a
    // robot room. Called before anyone is told; on true the room becomes Playing and its players
    // get the start (tag 19 to every member, or the robot reply of tag 12 or 34). False when no
    // match could be set up: the start is refused and the room stays Waiting. It may report other
    // rooms' ended matches (MatchEnded) from inside the call.
    virtual bool StartMatch(const ServerRoom& room) = 0;

    // A player of a Playing room lost the connection and the match still holds them (the match
    // service normally sees the loss first and lets them go itself). Let the player go as for any
    // leave, telling the others; PlayerLeftMatch may be called from inside this call. The rooms drop
    // the seat afterwards if it is still there.
    virtual void PlayerLeft(const ServerRoom& room, ClientId client) = 0;
};

}  // namespace server
