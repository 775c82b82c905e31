#include "game/match/GamePlayerCardCtrl.h"

#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"

std::string GamePlayerCardCtrl::DisplayName(std::string_view name) {
    if (name == "Beginner_PC" || name == "Intermediate_PC" || name == "Expert_PC") {
        return LanguagesManager::Instance().LanguageCurrentTag == 0 ? "vaziv" : "Ruver";
    }
    return std::string(name);
}

std::string GamePlayerCardCtrl::SignedGain(std::int8_t gain) {
    if (gain > 0) return "+" + std::to_string(gain);
    return std::to_string(gain);
}

void GamePlayerCardCtrl::initilize(const std::string& name, std::int16_t score_lands, std::uint8_t level,
                                   engine::SpriteHandle iconSprite, engine::SpriteHandle frameSprite,
                                   engine::Color colour) {
    if (name.empty()) {
        engine::Log::Error("GamePlayerCardCtrl: UpdatePlayerName: Name received is null or empty...");
    } else if (playerName != nullptr) {
        playerName->SetText("empty", DisplayName(name));
    }
    if (levelText != nullptr) levelText->SetText("empty", std::to_string(level));
    if (iconImage != nullptr) iconImage->sprite = iconSprite;
    if (frameImage != nullptr) frameImage->sprite = frameSprite;
    if (colourChip != nullptr) colourChip->color = colour;
    updateScoreLands(score_lands);
    if (landScoreGained != nullptr) landScoreGained->Object().SetActive(false);
}

void GamePlayerCardCtrl::updateScoreLands(std::int16_t score_lands) {
    if (landScore != nullptr) landScore->SetText("empty", std::to_string(score_lands));
}

void GamePlayerCardCtrl::updateScoreLandsGained(std::int8_t score_landsGained,
                                                float secondToShowGainedScore) {
    gained_.Stop();
    if (!Object().ActiveInHierarchy()) return;
    gained_ = StartRoutine(ShowScoreLandsGained(score_landsGained, secondToShowGainedScore));
}

engine::Routine GamePlayerCardCtrl::ShowScoreLandsGained(std::int8_t score_landsGained,
                                                         float secondToShowGainedScore) {
    if (landScoreGained == nullptr) co_return;
    landScoreGained->SetText("empty", SignedGain(score_landsGained));
    if (auto* text = landScoreGained->Object().GetComponent<engine::Text>()) {
        text->color = score_landsGained < 0 ? engine::Color(1, 0, 0, 1) : engine::Color(0, 1, 0, 1);
    }
    landScoreGained->Object().SetActive(true);
    co_await engine::WaitGameSeconds{secondToShowGainedScore};
    landScoreGained->Object().SetActive(false);
}

void GamePlayerCardCtrl::SetTurn(bool isTurn) {
    if (turnHighlight != nullptr) turnHighlight->SetEnabled(isTurn);
}

bool GamePlayerCardCtrl::IsTurn() const {
    return turnHighlight != nullptr && turnHighlight->IsEnabled();
}
