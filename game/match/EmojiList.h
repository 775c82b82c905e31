#pragma once
// The emoji pictures of the match; an emoji's number is its index here.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/SpriteHandle.h"

class EmojiList : public engine::Component {
public:
    std::vector<engine::SpriteHandle> EmojiImgList;
};
