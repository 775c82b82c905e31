/*
 * Copies a level and two sprites into the badge's widgets, checking each one separately so a badge
 * lacking one still updates the others.
 */
#include "game/match/ProfileIconFrameLvCtrl.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/i18n/TMPTextSetter.h"

void ProfileIconFrameLvCtrl::UpdateData(std::uint8_t level, const engine::SpriteHandle& icon,
                                        const engine::SpriteHandle& frame) {
    if (lv_txt != nullptr) lv_txt->SetText("empty", std::to_string(level));
    if (icon_img != nullptr) icon_img->sprite = icon;
    if (frame_img != nullptr) frame_img->sprite = frame;
}
