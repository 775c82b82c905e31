#pragma once
// The small volume in front of the board that tells which face is turned to the camera: a face
// marker or a line entering it names the face, the label shows it and the face bar follows.
#include <string>
#include <string_view>

#include "engine/scene3d/TriggerVolume.h"

class GameCntrl;
class TMPTextSetter;

class Trigger : public engine::TriggerVolume {
public:
    TMPTextSetter* txtFace = nullptr;
    GameCntrl* gameCntrl = nullptr;
    std::string curFaceName;

    // Names without "Face" (edges) change nothing.
    void SetFaceName(std::string_view faceName);

protected:
    void OnCreate() override;
    void OnColliderEntered(engine::BoxCollider& other) override;
};
