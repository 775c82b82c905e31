/*
 * Turns a name from the server into the text on a player's plate. An empty name is logged, raises
 * an error toast and stops there; a name found in the robot table is swapped for a localized one;
 * anything else is shown as received.
 */
#include "game/match/PlayerNameParCtrl.h"

#include <array>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/shell/NotificationMng.h"

namespace {
constexpr std::array<std::string_view, 3> kRobotServerNames{"Beginner_PC", "Intermediate_PC", "Expert_PC"};
}

bool PlayerNameParCtrl::IsRobotName(std::string_view name) {
    for (const std::string_view robot : kRobotServerNames) {
        // The comparison is exact and case-sensitive, so "expert_pc" would show as an ordinary
        // player's name.
        if (name == robot) return true;
    }
    return false;
}

void PlayerNameParCtrl::UpdatePlayerName(std::string_view name) {
    if (name.empty()) {
        engine::Log::Error("PlayerNameParCtrl: UpdatePlayerName: Name received is null or empty...");
        if (auto* notifications = GetEngine().FindComponentOfType<NotificationMng>(true)) {
            notifications->Toast_Initiate(3.0f, "Error", "##:UPN:001", true);
        }
        return;
    }
    // Checked after the empty-name report, so a plate without a label still reports a missing
    // name.
    if (playerName_txt == nullptr) return;
    if (IsRobotName(name)) {
        const bool arabic = LanguagesManager::Instance().LanguageCurrentTag == 0;
        playerName_txt->SetText("empty", arabic ? kRobotNameArabic : kRobotNameEnglish);
        return;
    }
    playerName_txt->SetText("empty", name);
}
