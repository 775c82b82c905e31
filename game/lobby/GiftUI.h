#pragma once
// One entry of the gifts grid: the gift's picture, where it came from and how many.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {
class Image;
}
class TMPTextSetter;

class GiftUI : public engine::Component {
public:
    engine::Image* imgIcon = nullptr;
    TMPTextSetter* txtFrom = nullptr;
    TMPTextSetter* txtQuan = nullptr;

    // A "from" text made of "Login_" or "Top_" and one more character shows that key's text, a space
    // and the character; any other shows as it is.
    void InitializeGiftUI(const engine::SpriteHandle& img, std::string_view tFrom, std::string_view tQuan);
};
