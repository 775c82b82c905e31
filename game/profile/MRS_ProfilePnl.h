#pragma once
// The lobby's profile panel: the player picks four different owned colours, an icon and a frame on
// a working copy of the saved choice, previews them on the profile card and saves them at the
// server; User changes only through the server's answer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "engine/ui/SpriteHandle.h"
#include "game/lobby/LobbyPanel.h"

namespace engine {
class Image;
class RawImage;
class SceneObject;
}  // namespace engine
class AudioMng;
class CtrLinesLandsColorTextures;
class ListMenu;
class MaterialDataHolder;
class MessageMngRooms;
class NotificationMng;
class PageNumberCtrl;
class PlayerProfileCardCtrl;
class ProfileIconsFramesListMenu;
class TMPTextSetter;

class MRS_ProfilePnl : public LobbyPanel {
public:
    static constexpr std::uint16_t kItemsPerPage = 9;

    // One owned-colour display slot of a page.
    struct OwnedColorSlot {
        engine::SceneObject* object = nullptr;
        MaterialDataHolder* holder = nullptr;
        TMPTextSetter* text = nullptr;
        engine::RawImage* rawImage = nullptr;
    };
    // One icon or frame container of a page; its object's name becomes the item's tag value.
    struct OwnedContainer {
        engine::SceneObject* object = nullptr;
        engine::Image* image = nullptr;
        TMPTextSetter* text = nullptr;
    };

    AudioMng* audioMng = nullptr;
    NotificationMng* notificationMng = nullptr;
    ProfileIconsFramesListMenu* profileIconFrameMenuList = nullptr;
    ListMenu* listMenu = nullptr;
    MessageMngRooms* messageMngRooms = nullptr;
    engine::SceneObject* mainProfile_Pnl = nullptr;
    CtrLinesLandsColorTextures* ctrlLLColorsTexture = nullptr;
    engine::SceneObject* dataHeader_Pnl = nullptr;
    PlayerProfileCardCtrl* playerProfileCardCtrl = nullptr;
    engine::SceneObject* cm_colorsMain_Pnl = nullptr;
    MaterialDataHolder* cm_Material1 = nullptr;
    MaterialDataHolder* cm_Material2 = nullptr;
    MaterialDataHolder* cm_Material3 = nullptr;
    MaterialDataHolder* cm_Material4 = nullptr;
    // The swatches of the main colours area, in slot order.
    std::vector<engine::RawImage*> cm_rawImages;
    engine::SceneObject* co_colorsOwned_Pnl = nullptr;
    PageNumberCtrl* co_pageNumberCtrl = nullptr;
    std::vector<OwnedColorSlot> co_ownedColors_GO;
    engine::SceneObject* pe_profileEdit_Pnl = nullptr;
    PageNumberCtrl* pe_pageNumberCtrl = nullptr;
    engine::SpriteHandle pe_btnSelected_img;
    engine::SpriteHandle pe_btnUnselected_img;
    std::vector<engine::Image*> pe_mainHeaderBtns;
    std::vector<OwnedContainer> pe_ownedContainers_GO;
    std::uint16_t tempIconTagValueSelected = 0;
    std::uint16_t tempFrameTagValueSelected = 0;
    MaterialDataHolder* tempSelectedMainMaterail = nullptr;

    void ProfileBtn_Clk();
    void BackToMain_Clk();
    void BackToMain_Confirm();
    void SaveAllReq_Clk();
    void P_BackToMainColorPnl_Clk();
    void CM_EditMainMaterial_Clk(std::string_view btnName);
    void CO_ChangePage(std::uint16_t pageNum);
    void CO_OnOwnedMaterial_Clk(const MaterialDataHolder& clicked);
    void CO_BackToMainColorPnl_Clk();
    void PE_EditProfile_Clk();
    void PE_MainHeaderBtn_Clk(std::string_view btnName);
    void PE_ChangePage(std::uint16_t pageNum);
    // `clicked`: the pressed element; its parent carries the item's tag value as its name.
    void PE_OnOwnedContainer_Clk(const engine::SceneObject& clicked);
    void P_MsgApplyProfileChanges(std::uint8_t msgStatus);
    void DisableAllPnls() override;
    bool IsDataChanged() const;
    void UpdatePlayerProfileCardData();
    void PanelsSetActive(bool showDataHeaderPnl, bool showColorsMain_Pnl, bool showColorsOwned_Pnl,
                         bool showProfileEdit_Pnl);
    std::string PE_GetMainHeaderSelectionName() const;
    void CM_TutorialHelper_Edit1stMainMaterial_Clk();
    void CM_TutorialHelper_OnOwned3rdMaterial_Clk();
    void PE_TutorialHelper_MainHeaderBtn_Clk();

    // The colours, icons and frames the signed-in player owns, free ones first.
    std::vector<std::uint16_t> OwnedColors() const;
    std::vector<std::uint16_t> OwnedIcons() const;
    std::vector<std::uint16_t> OwnedFrames() const;
    // The four slots' colours in order.
    std::vector<std::uint16_t> SlotColors() const;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::Routine Opening();
    void PrepareReferences();
    void Play(std::string_view sound);
    void Waiting(bool show, float opacity);
    void RedrawMainSwatches();
    void CO_OpenOwnedColors();
    MaterialDataHolder* Slot(int n) const;
};
