/*
 * Fills in a player's card and shows score changes on it. initilize sets the badge, name, score
 * and swatch and hides the gain label; later calls update the score, flash a gain for a while or
 * switch the turn highlight. A gain runs as a routine whose handle is kept, so that a newer gain
 * can replace it. Parts that are not connected are skipped.
 */
#include "game/match/GamePlayerCardCtrl.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/match/CtrLinesLandsColorTextures.h"
#include "game/match/PlayerNameParCtrl.h"
#include "game/match/ProfileIconFrameLvCtrl.h"

std::string GamePlayerCardCtrl::SignedGain(std::int8_t gain) {
    // to_string widens the 8-bit value to int, so 5 gives "+5" and not a character; a negative
    // number brings its own sign.
    if (gain > 0) return "+" + std::to_string(gain);
    return std::to_string(gain);
}

void GamePlayerCardCtrl::initilize(const std::string& name, const std::string& score_lands,
                                   std::uint8_t level, const engine::SpriteHandle& iconSprite,
                                   const engine::SpriteHandle& frameSprite,
                                   const engine::Rect& materialShow_RI_Rect,
                                   CtrLinesLandsColorTextures* ctrLLColorTexture) {
    if (profileIconFrameLv != nullptr) profileIconFrameLv->UpdateData(level, iconSprite, frameSprite);
    if (playerNameCtrl != nullptr) playerNameCtrl->UpdatePlayerName(name);
    if (landScore != nullptr) landScore->SetText("empty", score_lands);
    if (landScoreGained != nullptr) landScoreGained->Object().SetActive(false);
    if (MaterialShow_RImage != nullptr && ctrLLColorTexture != nullptr) {
        ctrLLColorTexture->SetTextureToRawImage(*MaterialShow_RImage);
        // The texture is set for the whole image, and the rectangle picks the part of it that
        // shows this player's colours.
        MaterialShow_RImage->uvRect = materialShow_RI_Rect;
    }
}

void GamePlayerCardCtrl::updateScoreLands(std::int16_t score_lands) {
    if (landScore != nullptr) landScore->SetText("empty", std::to_string(score_lands));
}

void GamePlayerCardCtrl::updateScoreLandsGained(std::int8_t score_landsGained,
                                                float secondToShowGainedScore) {
    // The old routine is stopped first, or its pending hide would cut the new gain short. A card
    // that is not active in the scene starts no routine.
    gained_.Stop();
    if (!Object().ActiveInHierarchy()) return;
    gained_ = StartRoutine(ShowScoreLandsGained(score_landsGained, secondToShowGainedScore));
}

engine::Routine GamePlayerCardCtrl::ShowScoreLandsGained(std::int8_t score_landsGained,
                                                         float secondToShowGainedScore) {
    if (landScoreGained == nullptr) co_return;
    landScoreGained->SetText("empty", SignedGain(score_landsGained));
    if (auto* text = landScoreGained->Object().GetComponent<engine::Text>()) {
        // Losses are red; gains and zero are green.
        text->color = score_landsGained < 0 ? engine::Color(1, 0, 0, 1) : engine::Color(0, 1, 0, 1);
    }
    landScoreGained->Object().SetActive(true);
    co_await engine::WaitGameSeconds{secondToShowGainedScore};
    landScoreGained->Object().SetActive(false);
}

std::string GamePlayerCardCtrl::getPlayerName() const {
    return playerNameCtrl != nullptr ? playerNameCtrl->Object().name : std::string();
}

void GamePlayerCardCtrl::SetTurn(bool isTurn) {
    if (turnHighlight != nullptr) turnHighlight->SetEnabled(isTurn);
}

// The highlight itself is the record of the turn, so a card without one reports false.
bool GamePlayerCardCtrl::IsTurn() const {
    return turnHighlight != nullptr && turnHighlight->IsEnabled();
}
