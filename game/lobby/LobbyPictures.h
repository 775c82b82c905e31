#pragma once
// The lobby's drawn pictures (board shapes, gifts, icons), registered in the shared picture library
// on first use and handed out by name. An unknown name gives an empty handle and an error line.
#include <string_view>
#include <vector>

#include "engine/ui/SpriteHandle.h"

class LobbyPictures {
public:
    static engine::SpriteHandle Get(std::string_view name);
    // The board-shape icons in shape order, then "AnyAll".
    static std::vector<engine::SpriteHandle> BoardShapeIcons();
    // The gift pictures by gift kind.
    static std::vector<engine::SpriteHandle> GiftPictures();
};
