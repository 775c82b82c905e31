#pragma once
// One row of the game-end results: the player's badge and name, rank, lands, and the coins and
// experience won.
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/ui/SpriteHandle.h"

class PlayerNameParCtrl;
class ProfileIconFrameLvCtrl;
class TMPTextSetter;

class CtrlPlayerGameEnd : public engine::Component {
public:
    ProfileIconFrameLvCtrl* iconFarmeLvCtrl = nullptr;
    PlayerNameParCtrl* playerNameParCtrl = nullptr;
    TMPTextSetter* txtRank = nullptr;
    TMPTextSetter* txtLandsGain = nullptr;
    TMPTextSetter* txtCoinsGain = nullptr;
    TMPTextSetter* txtXPGain = nullptr;

    void InitilizeGameEnd(std::string_view name, std::uint8_t level, const engine::SpriteHandle& icon,
                          const engine::SpriteHandle& frame, std::uint8_t Rank, std::int16_t landsNum,
                          std::uint32_t winXP, std::uint8_t coins);
};
