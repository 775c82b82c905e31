#pragma once
// The picture of a board shape, chosen by name from its list ("CubeBoard" ... "TriangleBoard", and
// "AnyAll" for any shape).
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {
class Image;
}

class BoardShapeIconCtrl : public engine::Component {
public:
    std::vector<engine::SpriteHandle> boardShapeIcons;
    // The image that shows the picture; the one on this object when not set.
    engine::Image* image = nullptr;

    // No picture of that name shows the first; an empty list is reported with a toast.
    void SetImage(std::string_view nameFromTag);
};
