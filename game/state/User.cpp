/*
 * Resets the shared user state field by field, so a new field needs its own line here.
 */
#include "game/state/User.h"

void User::ResetToInitialValues() {
    isGuest = false;
    name.clear();
    password.clear();
    xp_lv = XP_Levels_Calculator(0);
    coins = 0;
    colorsListPay = {0};
    selectedColor = {2, 3, 4, 5};
    adsPoints = 0;
    lastLogin = std::chrono::system_clock::now();
    // Reuses the first clock reading so both dates are equal.
    lastAdsShown = lastLogin;
    iconTagValueSelected = 0;
    frameTagValueSelected = 0;
    iconsValueListPayed = {0};
    framesValueListPayed = {0};
    gameBotLevel = 0;
    whosTurnID = 0;
    room = Room();
    playersList.Clear();
}
