/*
 * Answers yes or no on what a client asks for and prices a board, keeping no state: catalogue and
 * level objects are built afresh for each call that needs them.
 */
#include "server/logic/rooms/RoomRules.h"

#include "core/catalog/BoardLevelManager.h"
#include "core/catalog/XP_Levels_Calculator.h"

namespace server::room_rules {

bool IsValidBoard(std::uint16_t shape, std::uint8_t sizeIndex) {
    const BoardLevelManager boards;
    // The shape is tested first, so sizes are never looked up for an unknown one.
    return boards.IsTagValueExist(shape) && sizeIndex < boards.GetBoardSizes(shape).size();
}

bool IsValidTurnTime(std::uint8_t seconds) {
    // The remainder works from zero because the minimum, 15, is itself a multiple of 5: 45 passes,
    // 47 fails.
    return seconds >= kMinTurnSeconds && seconds <= kMaxTurnSeconds && seconds % kTurnSecondsStep == 0;
}

bool IsValidCriteria(const RoomCriteria& criteria) {
    return IsValidBoard(criteria.boardShape, criteria.boardSize) && IsValidTurnTime(criteria.turnSeconds) &&
           match::IsValidRange(criteria.values) && criteria.capacity >= kMinPlayers &&
           criteria.capacity <= kMaxPlayers;
}

bool IsValidPrivatePassword(std::string_view password) {
    if (password.empty() || password.size() > kMaxPasswordBytes) {
        return false;
    }
    for (const char c : password) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 text is accepted; without the cast a signed char would
        // make them negative and refuse them.
        if (byte < 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

std::uint8_t AdsPointsToPlay(std::uint16_t shape, std::uint32_t totalXp) {
    const BoardLevelManager boards;
    const XP_Levels_Calculator level(totalXp);
    return BoardLevelManager::GetAdsPointRequiredToPlay(level.level,
                                                        boards.GetBoardLevelToBeAvailable(shape));
}

}  // namespace server::room_rules
