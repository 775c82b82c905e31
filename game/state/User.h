#pragma once
// Everything the client knows about the signed-in player and the room the player is in: one
// process-wide state that lives until the process ends and survives every scene change. Read and
// written field by field, on the main thread only (received messages and screens both run there).
// Nothing is stored on the phone: after a restart it all comes again from the server.
#include <cstdint>
#include <string>
#include <vector>

#include "core/catalog/XP_Levels_Calculator.h"
#include "game/state/PlayerMap.h"
#include "game/state/Room.h"
#include "game/state/ServerDates.h"

class User {
public:
    User() = delete;

    // Signed in as a guest (no account).
    static inline bool isGuest = false;
    // Empty until signed in, and again after signing out.
    static inline std::string name;
    // The password hash of the sign-in, kept only until the lobby starts. A credential: never logged.
    static inline std::string password;
    // Total experience and the level derived from it.
    static inline XP_Levels_Calculator xp_lv{0};
    static inline std::uint32_t coins = 0;
    // Line and land colours bought (colour tag values).
    static inline std::vector<std::uint16_t> colorsListPay{0};
    // The four chosen colours, in the order of the profile's colour slots; entry 0 is the main colour.
    static inline std::vector<std::uint16_t> selectedColor{2, 3, 4, 5};
    // Points earned by watching rewarded videos.
    static inline std::uint8_t adsPoints = 0;
    // Last sign-in, as the server sent it.
    static inline ServerTimePoint lastLogin = std::chrono::system_clock::now();
    // The player's last rewarded video, as the server records it.
    static inline ServerTimePoint lastAdsShown = std::chrono::system_clock::now();
    static inline std::uint16_t iconTagValueSelected = 0;
    static inline std::uint16_t frameTagValueSelected = 0;
    static inline std::vector<std::uint16_t> iconsValueListPayed{0};
    static inline std::vector<std::uint16_t> framesValueListPayed{0};
    // The robot level of the last versus-robot request; a rematch sends it again.
    static inline std::uint8_t gameBotLevel = 0;
    // ID of the player whose turn it is in the current match.
    static inline std::uint16_t whosTurnID = 0;
    // The room the player is in; ID 0 means none.
    static inline Room room;
    // The members of the current room, the player included, keyed by ID.
    static inline PlayerMap playersList;

    // Every field back to the value it has when the process starts (the dates: now). For tests, which
    // share one process-wide state.
    static void ResetToInitialValues();
};
