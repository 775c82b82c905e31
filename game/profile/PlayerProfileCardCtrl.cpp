/*
 * Copies the signed-in player's state from User onto the card's widgets. Colours take an indirect
 * path: the renderer paints its squares, and the card's raw images show regions of the renderer's
 * texture, so a colour change repaints a square and leaves the images alone. Missing widgets are
 * skipped.
 */
#include "game/profile/PlayerProfileCardCtrl.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "game/match/CtrLinesLandsColorTextures.h"
#include "game/match/FillBarCtrl.h"
#include "game/match/PlayerNameParCtrl.h"
#include "game/match/ProfileIconFrameLvCtrl.h"
#include "game/profile/ProfileIconsFramesListMenu.h"
#include "game/state/User.h"

void PlayerProfileCardCtrl::OnCreate() {
    if (profileIconFrameMenuList == nullptr)
        profileIconFrameMenuList = GetEngine().FindComponentOfType<ProfileIconsFramesListMenu>(true);
    ShowSwatches();
}

void PlayerProfileCardCtrl::ShowSwatches() {
    if (llTextureCtrl == nullptr) return;
    for (std::size_t i = 0; i < rawImageArray.size(); ++i) {
        if (rawImageArray[i] == nullptr) continue;
        llTextureCtrl->SetTextureToRawImage(*rawImageArray[i]);
        // Swatch numbers start at 1, so image 0 takes the region of swatch 1.
        rawImageArray[i]->uvRect = CtrLinesLandsColorTextures::GetRawImageUVRect(static_cast<int>(i + 1));
    }
}

void PlayerProfileCardCtrl::SetUserData() {
    UpdateUserProfileIconFrameLvCtrl_Manual(User::iconTagValueSelected, User::frameTagValueSelected);
    if (playerNameParCtrl != nullptr) playerNameParCtrl->UpdatePlayerName(User::name);
    if (coinsPar != nullptr) coinsPar->SetUserCoinBar();
    if (xpPar != nullptr) xpPar->SetUserXPBar();
    if (lvPar != nullptr) lvPar->SetUserLevelBar();
    // Repeated here because llTextureCtrl may still have been null in OnCreate.
    ShowSwatches();
    CM_Refresh4MainMaterials();
}

// Paints at most four squares, fewer if User holds fewer colours. The renderer's square list needs
// at least that many elements, as it is indexed without a check.
void PlayerProfileCardCtrl::CM_Refresh4MainMaterials() {
    if (llTextureCtrl == nullptr) return;
    const std::size_t count = std::min<std::size_t>(4, User::selectedColor.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (engine::SceneObject* square = llTextureCtrl->linesLandSquareList[i])
            llTextureCtrl->ChangeLinesLandSquareMaterial(*square, User::selectedColor[i]);
    }
}

// Icon and frame are parameters so that a caller can show a choice not yet stored in User; the
// level still comes from User.
void PlayerProfileCardCtrl::UpdateUserProfileIconFrameLvCtrl_Manual(std::uint16_t iconTagValueSelected,
                                                                    std::uint16_t frameTagValueSelected) {
    if (profileIconFrameLvCtrl == nullptr || profileIconFrameMenuList == nullptr) return;
    profileIconFrameLvCtrl->UpdateData(User::xp_lv.level,
                                       profileIconFrameMenuList->GetIconSprite(iconTagValueSelected),
                                       profileIconFrameMenuList->GetFrameSprite(frameTagValueSelected));
}
