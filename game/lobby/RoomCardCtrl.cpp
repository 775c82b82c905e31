/*
 * Writes a room's values into the texts of its card. The Room overload unpacks the room into the
 * overload with separate values, so both take the same path. A label left null is skipped and the
 * others are still filled. The host name has its own method, which lets it change without the
 * rest.
 */
#include "game/lobby/RoomCardCtrl.h"

#include <string>

#include "engine/base/Format.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/match/PlayerNameParCtrl.h"
#include "game/state/Room.h"

void RoomCardCtrl::SetData(std::uint16_t roomId, std::string_view hostName, std::uint8_t playersNumCurr,
                           std::uint8_t playersNumMax, std::uint8_t timer, std::int8_t scoreMin,
                           std::int8_t scoreMax, std::uint8_t roomStatus) {
    if (roomId_txt != nullptr) roomId_txt->SetText("empty", std::to_string(roomId));
    // Every status other than 0 reads as private, 2 included.
    if (roomPass_txt != nullptr) roomPass_txt->SetText(roomStatus != 0 ? "Private_Game" : "Public_Game");
    UpdateHostName(hostName);
    if (playersNum_txt != nullptr) {
        // The casts make the counts print as numbers rather than characters: 2 players of 4 give
        // "2/4".
        playersNum_txt->SetText("empty", engine::Format("{0}/{1}", static_cast<unsigned>(playersNumCurr),
                                                        static_cast<unsigned>(playersNumMax)));
    }
    if (timer_txt != nullptr) timer_txt->SetText("empty", std::to_string(timer));
    if (score_txt != nullptr) {
        score_txt->SetText("empty",
                           engine::Format("{0}:{1}", static_cast<int>(scoreMin), static_cast<int>(scoreMax)));
    }
}

void RoomCardCtrl::SetData(const Room& room) {
    SetData(room.ID, room.leaderName, room.playerNum, room.maxPlayersNum, room.timer, room.minLandScore,
            room.maxLandScore, room.status);
}

void RoomCardCtrl::UpdateHostName(std::string_view hostName) {
    if (host_txt != nullptr) host_txt->SetText("empty", hostName);
}
