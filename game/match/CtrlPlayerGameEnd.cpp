/*
 * Fills one result row: level, icon and frame go to the badge control, the name to the name
 * control, and the four numbers to their texts through Show. Each target may be null and is then
 * skipped.
 */
#include "game/match/CtrlPlayerGameEnd.h"

#include <string>

#include "game/i18n/TMPTextSetter.h"
#include "game/match/PlayerNameParCtrl.h"
#include "game/match/ProfileIconFrameLvCtrl.h"

namespace {
void Show(TMPTextSetter* text, const std::string& value) {
    if (text != nullptr) text->SetText("empty", value);
}
}  // namespace

void CtrlPlayerGameEnd::InitilizeGameEnd(std::string_view name, std::uint8_t level,
                                         const engine::SpriteHandle& icon, const engine::SpriteHandle& frame,
                                         std::uint8_t Rank, std::int16_t landsNum, std::uint32_t winXP,
                                         std::uint8_t coins) {
    if (iconFarmeLvCtrl != nullptr) iconFarmeLvCtrl->UpdateData(level, icon, frame);
    if (playerNameParCtrl != nullptr) playerNameParCtrl->UpdatePlayerName(name);
    Show(txtRank, std::to_string(Rank));
    Show(txtLandsGain, std::to_string(landsNum));
    // The sign is part of the text, so 5 coins read "+5" and none read "+0".
    Show(txtCoinsGain, "+" + std::to_string(coins));
    Show(txtXPGain, "+" + std::to_string(winXP));
}
