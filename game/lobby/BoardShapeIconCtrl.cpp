/*
 * Picks a sprite by exact name and puts it on the assigned image, or on the object's own image
 * when none is assigned.
 */
#include "game/lobby/BoardShapeIconCtrl.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/lobby/LobbyServices.h"
#include "game/shell/NotificationMng.h"

void BoardShapeIconCtrl::SetImage(std::string_view nameFromTag) {
    if (boardShapeIcons.empty()) {
        if (auto* notifications = lobby::FindService<NotificationMng>(GetEngine())) {
            notifications->Toast_Initiate(2.0f, "Error", "##: BSIC-001", true);
        }
        return;
    }
    // Starting from the first icon makes it the fallback for an unmatched name; this needs the
    // non-empty list checked above. With duplicate names the earliest wins.
    const engine::SpriteHandle* chosen = &boardShapeIcons.front();
    for (const engine::SpriteHandle& icon : boardShapeIcons) {
        if (icon.name == nameFromTag) {
            chosen = &icon;
            break;
        }
    }
    engine::Image* target = image != nullptr ? image : Object().GetComponent<engine::Image>();
    if (target != nullptr) target->sprite = *chosen;
}
