/*
 * Fills the shared User state with a fixed sample room, and supplies land values and moves to go
 * with it. Nothing here is random, so the same arguments give the same picture each time. The room
 * is set up through static state, while lands are taken through the controller passed in.
 */
#include "app/scenes/boards/SampleMatch.h"

#include "core/match/geometry/Board.h"
#include "game/match/GameCntrl.h"
#include "game/profile/ProfileIconsFramesListMenu.h"
#include "game/state/User.h"

// Replaces the shared player list, room and turn.
void SetUpSampleRoom(int players) {
    User::playersList.Clear();
    const std::uint16_t colours[] = {2, 5, 9, 13};
    const char* names[] = {"Layla", "Omar", "Expert_PC", "Sami"};
    static const ProfileIconsFramesListMenu pictures;
    // Wraps the index round the list, so a short list repeats its pictures and an empty one gives
    // a default handle.
    const auto pick = [](const std::vector<engine::SpriteHandle>& list, std::size_t i) {
        return list.empty() ? engine::SpriteHandle{} : list[i % list.size()];
    };
    // Stops at four, the length of the colour and name tables.
    for (int i = 0; i < players && i < 4; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Index 2 is the robot player and takes a robot icon; the others take icons 3, 5 and 9,
        // wrapped to the list.
        const engine::SpriteHandle icon =
            i == 2 ? pick(pictures.robotIconProfile, 2) : pick(pictures.profileIconList, 3 + 2 * n);
        User::playersList.Add(Player(static_cast<std::uint16_t>(i), names[i], colours[i],
                                     static_cast<std::uint32_t>(40 + 260 * i), icon,
                                     pick(pictures.framesList, 1 + n)));
    }
    User::room = Room(1, 0, 0, static_cast<std::uint8_t>(players), 4, 0, 0, "Layla", 30, -3, 3);
    User::whosTurnID = 0;
}

std::vector<std::int8_t> SampleLandValues(std::size_t lands) {
    std::vector<std::int8_t> values;
    for (std::size_t i = 0; i < lands; ++i) {
        // Mixed along rows and down columns, so no board shows its values in stripes.
        const int v = static_cast<int>((i * 5 + i / 3 + i / 7 * 2) % 7) - 3;
        // The remainder less 3 runs from -3 to 3, and 0 becomes 2. Land 0 gives -3, land 1 gives 5
        // - 3 = 2, and land 2 gives 3 - 3 = 0, so 2.
        values.push_back(static_cast<std::int8_t>(v == 0 ? 2 : v));
    }
    return values;
}

// Land numbers index the board's lands unchecked, so they must come from this same board.
void TakeLands(GameCntrl& game, std::uint16_t player, const std::vector<std::uint16_t>& lands,
               const geometry::Board& board) {
    for (const std::uint16_t land : lands) {
        const auto& lines = board.lands[land].lines;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const bool last = k + 1 == lines.size();
            // A land with four lines makes three calls with an empty list and a fourth that names
            // the land as closed.
            game.G_SelectLine(player, lines[k],
                              last ? std::vector<std::uint16_t>{land} : std::vector<std::uint16_t>{});
        }
    }
}
