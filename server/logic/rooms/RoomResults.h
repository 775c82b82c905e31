#pragma once
// The result and status bytes the rooms answer with. The clients tell success from failure by the
// values named here: 1 is success wherever a result byte leads, and create replies reserve 6 for
// "not enough ads points". The other failure codes are ours and only shown as numbers.
#include <cstdint>

namespace server {

// Tags 11, 12 and 34.
enum class CreateResult : std::uint8_t {
    Failed = 0,  // storage failed, no room number free, or the match could not be set up
    Created = 1,
    BadCriteria = 2,    // a criterion outside the catalogue or the limits, or a truncated request
    AlreadyInRoom = 3,  // a new room while in one
    NotSignedIn = 4,
    NoRobotRoom = 5,  // a rematch outside a robot room that waits for one
    NotEnoughAdsPoints = 6,
};

// Tag 18 (a join by number never succeeds with this tag: success is tag 15).
enum class JoinFailure : std::uint8_t {
    Error = 0,   // not signed in, already in a room, or a truncated request
    NoSeat = 1,  // the room's match is on, or the room is full
    WrongPassword = 2,
    NoRoom = 3,  // no such room (robot rooms are nobody else's)
};

// Tag 14 (success is tag 15).
enum class RandomJoinFailure : std::uint8_t {
    Failed = 0,   // not signed in or already in a room
    AllFull = 1,  // no public room waits with a free seat
};

// Tag 17.
enum class SearchResult : std::uint8_t { Failed = 0, Found = 1 };

// Tag 13.
enum class LeaveStatus : std::uint8_t { Refused = 0, Left = 1 };

// Tag 19.
enum class StartResult : std::uint8_t { Refused = 0, Started = 1 };

template <typename Result>
constexpr std::uint8_t ResultByte(Result result) {
    return static_cast<std::uint8_t>(result);
}

}  // namespace server
