#pragma once
// The lobby's pictures, drawn in code like the cosmetics: the six board-shape icons and "AnyAll"
// (named as the board shape members), the gift kinds' pictures ("Coins", "XP"), and the lobby's own
// icons (coin, experience star, lock, the menu buttons' symbols, tab and size button faces).
// Deterministic: the same pixels on every run.
#include <vector>

#include "game/profile/art/CosmeticArt.h"

struct LobbyArt {
    static constexpr int kPictureSize = 192;
    // Faces are drawn at this size and shown nine-sliced with kFaceBorder pixels kept at each edge.
    static constexpr int kFaceSize = 64;
    static constexpr float kFaceBorder = 24.0f;

    // Drawn on first use, once per process (thread-safe).
    static const LobbyArt& Get();

    std::vector<NamedPicture> boardShapes;  // "CubeBoard" ... "TriangleBoard", then "AnyAll"
    std::vector<NamedPicture> gifts;        // by gift kind: "Coins", "XP"
    std::vector<NamedPicture> icons;        // "Icon_Coin", "Icon_XP", "Icon_Lock", "Icon_NewRoom", ...
    std::vector<NamedPicture> faces;        // white rounded "Card_Round", "Card_Pill"; tab and size faces
};

std::vector<NamedPicture> DrawBoardShapeIcons();
std::vector<NamedPicture> DrawGiftPictures();
std::vector<NamedPicture> DrawLobbyIcons();
std::vector<NamedPicture> DrawLobbyFaces();
