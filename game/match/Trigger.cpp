/*
 * Turns collider contacts into a face number. The name of the entered object, or of its parent for
 * a line, is kept in curFaceName, stripped of "Face" and parsed, and the result goes to the label
 * and the match controller.
 */
#include "game/match/Trigger.h"

#include <charconv>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/scene3d/BoxCollider.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/match/GameCntrl.h"

void Trigger::OnCreate() {
    if (gameCntrl == nullptr) gameCntrl = GetEngine().FindComponentOfType<GameCntrl>(true);
}

void Trigger::OnColliderEntered(engine::BoxCollider& other) {
    engine::SceneObject& object = other.Object();
    if (object.tag == "BoardFaceTrigger") {
        curFaceName = object.name;
    } else if (object.tag == "Lines" && object.Parent() != nullptr) {
        curFaceName = object.Parent()->name;
    }
    // Also runs for objects with other tags, which repeats the last name; before a first face the
    // name is empty and nothing changes.
    SetFaceName(curFaceName);
}

void Trigger::SetFaceName(std::string_view faceName) {
    const std::size_t at = faceName.find("Face");
    if (at == std::string_view::npos) return;
    std::string number(faceName);
    number.erase(at, 4);
    std::uint16_t faceNum = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), faceNum);
    // The whole remainder must be a number that fits 16 bits: "Face12" gives 12, while "Face",
    // "Face3x" and "Face70000" give 0.
    if (error != std::errc() || end != number.data() + number.size()) faceNum = 0;
    if (txtFace != nullptr) txtFace->SetText("Face", "## " + std::to_string(faceNum));
    if (gameCntrl != nullptr) gameCntrl->ViewFace_ChangeFaceNum_ByTrigger(faceNum);
}
