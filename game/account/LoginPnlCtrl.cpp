/*
 * Turns the day of the cycle and the gift quantities into the look of the day cards.
 * InitializeLoginPnl fills the cards, has MirrorForLanguage place them and only then activates the
 * panel that OnCreate hid. The language is read again at each opening, so the layout can switch
 * either way.
 */
#include "game/account/LoginPnlCtrl.h"

#include <cstddef>

#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/account/LoginUI.h"
#include "game/i18n/LanguagesManager.h"

void LoginPnlCtrl::OnCreate() {
    if (loginPnl != nullptr) loginPnl->SetActive(false);
}

// Arabic reads the cards from the right: each card and its highlight take the mirror image of the
// horizontal anchors the scene placed them with.
void LoginPnlCtrl::MirrorForLanguage() {
    const bool rightToLeft = LanguagesManager::Instance().LanguageCurrentTag ==
                             static_cast<std::uint8_t>(LanguagesManager::LanguageTags::Arb);
    std::vector<engine::RectTransform*> rects;
    for (LoginUI* entry : loginDailyUI) {
        if (entry == nullptr) continue;
        for (engine::SceneObject* object : {&entry->Object(), entry->highlight}) {
            if (auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr)
                rects.push_back(rect);
        }
    }
    // Captured once, before any anchor changes; a later capture could take mirrored values for the
    // originals. Entries pair with rects by position, so the cards and highlights must stay the
    // same between calls.
    if (placedAnchorsX_.empty()) {
        for (const engine::RectTransform* rect : rects)
            placedAnchorsX_.push_back({rect->anchorMin.x, rect->anchorMax.x});
    }
    for (std::size_t i = 0; i < rects.size() && i < placedAnchorsX_.size(); ++i) {
        const glm::vec2 placed = placedAnchorsX_[i];
        // Min comes from the placed max, which keeps the edges in order: 0.1 to 0.2 becomes 0.8 to
        // 0.9.
        rects[i]->anchorMin.x = rightToLeft ? 1.0f - placed.y : placed.x;
        rects[i]->anchorMax.x = rightToLeft ? 1.0f - placed.x : placed.y;
    }
}

void LoginPnlCtrl::InitializeLoginPnl(int dayCurr, std::span<const std::uint8_t> giftsQuanList) {
    if (loginDailyUI.size() < static_cast<std::size_t>(kDays)) {
        engine::Log::Error(
            engine::Format("LoginPnlCtrl: {0} day entries, {1} expected", loginDailyUI.size(), kDays));
    }
    for (int day = 1; day <= kDays; ++day) {
        const auto index = static_cast<std::size_t>(day);
        if (index - 1 >= loginDailyUI.size() || loginDailyUI[index - 1] == nullptr) continue;
        int quantity = 0;
        // Seven days need eight elements; past the end of a shorter list the card shows 0.
        if (index < giftsQuanList.size()) {
            quantity = giftsQuanList[index];
        } else {
            engine::Log::Warning(engine::Format("LoginPnlCtrl: no gift quantity for day {0}", day));
        }
        const bool isCurrent = day == dayCurr;
        // With dayCurr 3, days 1 and 2 fade and day 3 is current.
        loginDailyUI[index - 1]->InitializeUI(quantity, day, day < dayCurr, isCurrent,
                                              isCurrent ? imgBG_CurrentDay : imgBG_Normal);
    }
    MirrorForLanguage();
    if (loginPnl != nullptr) loginPnl->SetActive(true);
}
