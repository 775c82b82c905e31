#pragma once
// Makes a child turned by a quarter turn cover its parent exactly: its anchors are set from the
// parent's aspect ratio on creation and whenever RectTransformDimensionsChange is called.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class UI_RotationFixer : public engine::Component {
public:
    engine::RectTransform* rectTransform = nullptr;

    void RectTransformDimensionsChange();

protected:
    void OnCreate() override;
};
