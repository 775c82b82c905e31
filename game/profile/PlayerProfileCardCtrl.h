#pragma once
// The card at the top of the profile panel: the signed-in player's icon, frame and level, name,
// level, experience and coin bars, and the four chosen colours as swatches.
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace engine {
class RawImage;
}
class CtrLinesLandsColorTextures;
class FillBarCtrl;
class PlayerNameParCtrl;
class ProfileIconFrameLvCtrl;
class ProfileIconsFramesListMenu;

class PlayerProfileCardCtrl : public engine::Component {
public:
    ProfileIconsFramesListMenu* profileIconFrameMenuList = nullptr;
    ProfileIconFrameLvCtrl* profileIconFrameLvCtrl = nullptr;
    PlayerNameParCtrl* playerNameParCtrl = nullptr;
    FillBarCtrl* lvPar = nullptr;
    FillBarCtrl* xpPar = nullptr;
    FillBarCtrl* coinsPar = nullptr;
    CtrLinesLandsColorTextures* llTextureCtrl = nullptr;
    // Element i shows swatch i + 1 of llTextureCtrl.
    std::vector<engine::RawImage*> rawImageArray;

    void SetUserData();
    void CM_Refresh4MainMaterials();
    void UpdateUserProfileIconFrameLvCtrl_Manual(std::uint16_t iconTagValueSelected,
                                                 std::uint16_t frameTagValueSelected);

protected:
    void OnCreate() override;

private:
    // The raw images show the renderer's swatches (the card may be built before its references).
    void ShowSwatches();
};
