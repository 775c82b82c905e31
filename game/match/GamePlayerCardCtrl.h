#pragma once
// A player's card beside the board: the badge (level, icon, frame), the name plate, the colour
// swatch, the land score, the last gain for a moment, and the turn highlight. It shows what it is
// given and holds nothing else.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Rect.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {
class Image;
class RawImage;
}  // namespace engine
class CtrLinesLandsColorTextures;
class PlayerNameParCtrl;
class ProfileIconFrameLvCtrl;
class TMPTextSetter;

class GamePlayerCardCtrl : public engine::Component {
public:
    ProfileIconFrameLvCtrl* profileIconFrameLv = nullptr;
    PlayerNameParCtrl* playerNameCtrl = nullptr;
    TMPTextSetter* landScore = nullptr;
    // Normally hidden.
    TMPTextSetter* landScoreGained = nullptr;
    engine::RawImage* MaterialShow_RImage = nullptr;
    // Shown while it is this player's turn.
    engine::Image* turnHighlight = nullptr;

    void initilize(const std::string& name, const std::string& score_lands, std::uint8_t level,
                   const engine::SpriteHandle& iconSprite, const engine::SpriteHandle& frameSprite,
                   const engine::Rect& materialShow_RI_Rect, CtrLinesLandsColorTextures* ctrLLColorTexture);
    void updateScoreLands(std::int16_t score_lands);
    // Replaces a running gained-score display by a new one.
    void updateScoreLandsGained(std::int8_t score_landsGained, float secondToShowGainedScore);
    engine::Routine ShowScoreLandsGained(std::int8_t score_landsGained, float secondToShowGainedScore);
    // The name of the name plate's object (not the text it shows).
    std::string getPlayerName() const;
    void SetTurn(bool isTurn);
    bool IsTurn() const;
    // "+n", "-n" or "0".
    static std::string SignedGain(std::int8_t gain);

private:
    engine::RoutineHandle gained_;
};
