/*
 * Builds the whole catalogue in one static initialiser, so the first Get call pays for the drawing
 * of all seven groups and later calls return the same object.
 */
#include "game/profile/art/CosmeticArt.h"

const CosmeticArt& CosmeticArt::Get() {
    static const CosmeticArt art = [] {
        CosmeticArt drawn;
        drawn.icons = DrawProfileIcons();
        drawn.frames = DrawProfileFrames();
        drawn.robots = DrawRobotIcons();
        drawn.defaultLines = DrawDefaultLineMaterials();
        drawn.lines = DrawLineMaterials();
        drawn.lands = DrawLandMaterials();
        drawn.landScores = DrawLandScoreMaterials();
        return drawn;
    }();
    return art;
}
