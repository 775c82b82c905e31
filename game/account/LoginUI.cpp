/*
 * Draws one day card from the values it is given. InitializeUI can run again on the same card,
 * because each call sets colours, highlight and scale afresh from the colours RememberColors kept.
 */
#include "game/account/LoginUI.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/i18n/TMPTextSetter.h"

void LoginUI::OnCreate() {
    RememberColors();
}

void LoginUI::RememberColors() {
    // Only the first colour seen is kept, since InitializeUI may later overwrite it with
    // kFadedColor.
    if (!giftColor_ && imgGift != nullptr) giftColor_ = imgGift->color;
    if (!backgroundColor_) {
        if (auto* background = Object().GetComponent<engine::Image>()) backgroundColor_ = background->color;
    }
}

void LoginUI::InitializeUI(int Quan, int day, bool isTrans, bool isCurr, const engine::SpriteHandle& bgImg) {
    // Must come before the colours are changed below; it also covers a call made before OnCreate.
    RememberColors();
    if (txtQuan != nullptr) txtQuan->SetText("empty", "+" + std::to_string(Quan));
    if (txtDay != nullptr) txtDay->SetText("Day", "## " + std::to_string(day));
    if (imgGift != nullptr)
        imgGift->color = isTrans ? kFadedColor : giftColor_.value_or(engine::Color::White());
    if (auto* background = Object().GetComponent<engine::Image>()) {
        background->sprite = bgImg;
        background->color = isTrans ? kFadedColor : backgroundColor_.value_or(engine::Color::White());
    }
    if (highlight != nullptr) highlight->SetActive(isCurr);
    const float scale = isCurr ? kCurrentDayScale : 1.0f;
    Object().transform.SetLocalScale({scale, scale, 1.0f});
}
