#pragma once
// A player's card beside the board: name, level, icon and frame, colour chip, land score, the last
// gain for a moment, and the turn highlight. It shows what it is given and holds nothing else.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Color.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {
class Image;
}
class TMPTextSetter;

class GamePlayerCardCtrl : public engine::Component {
public:
    TMPTextSetter* playerName = nullptr;
    TMPTextSetter* levelText = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Image* frameImage = nullptr;
    TMPTextSetter* landScore = nullptr;
    TMPTextSetter* landScoreGained = nullptr;
    // The player's line colour.
    engine::Image* colourChip = nullptr;
    // Shown while it is this player's turn.
    engine::Image* turnHighlight = nullptr;

    void initilize(const std::string& name, std::int16_t score_lands, std::uint8_t level,
                   engine::SpriteHandle iconSprite, engine::SpriteHandle frameSprite, engine::Color colour);
    void updateScoreLands(std::int16_t score_lands);
    // Replaces a running gained-score display by a new one.
    void updateScoreLandsGained(std::int8_t score_landsGained, float secondToShowGainedScore);
    engine::Routine ShowScoreLandsGained(std::int8_t score_landsGained, float secondToShowGainedScore);
    void SetTurn(bool isTurn);
    bool IsTurn() const;
    // The name shown on the card: the robot's names become its display name in the current language.
    static std::string DisplayName(std::string_view name);
    // "+n", "-n" or "0".
    static std::string SignedGain(std::int8_t gain);

private:
    engine::RoutineHandle gained_;
};
