/*
 * Turns the shared User state, or a score passed in, into a text and a fill for one bar. Each
 * setter writes both once and skips a missing text or image, so it must be called again after the
 * numbers change.
 */
#include "game/match/FillBarCtrl.h"

#include <string>

#include "engine/base/Format.h"
#include "engine/ui/Image.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/state/User.h"

void FillBarCtrl::SetTxt(const std::string& value) {
    if (txt != nullptr) txt->SetText("empty", value);
}

void FillBarCtrl::Fill_FillBarImage(float fillAmount) {
    if (fillBarImage != nullptr) fillBarImage->SetFillAmount(fillAmount);
}

void FillBarCtrl::SetUserCoinBar() {
    SetTxt(std::to_string(User::coins));
    // 12500 coins give 0.5.
    Fill_FillBarImage(static_cast<float>(User::coins) / kCoinsFullBar);
}

void FillBarCtrl::SetUserLevelBar() {
    const unsigned level = User::xp_lv.level;
    const unsigned maxLevel = XP_Levels_Calculator::maxLevel;
    SetTxt(engine::Format("{0}/{1}", level, maxLevel));
    Fill_FillBarImage(static_cast<float>(level) / static_cast<float>(maxLevel));
}

void FillBarCtrl::SetUserXPBar() {
    const std::uint32_t progressed = User::xp_lv.ProgressedXPCurrentLevel();
    const std::uint32_t required = User::xp_lv.GetXPRequiredForCurrentLevel();
    SetTxt(engine::Format("{0}/{1}", progressed, required));
    // With nothing required the division would be by zero, so the bar shows full.
    Fill_FillBarImage(required == 0 ? 1.0f : static_cast<float>(progressed) / static_cast<float>(required));
}

void FillBarCtrl::SetXPBar_Leaderboard(std::uint32_t xp) {
    SetTxt(engine::Format("{0}", xp));
    Fill_FillBarImage(1.0f);
}
