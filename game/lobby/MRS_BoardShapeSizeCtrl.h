#pragma once
// The board chooser: shapes listed by dimension (all, flat, solid) with their sizes; shapes above the
// player's level carry a lock and cost ads points. In search mode it adds the any-shape and any-size
// choices and sends the search itself; otherwise it hands the choice to the opener's callback.
// The choice is read back from the buttons: the shape button coloured `clrSelected`, the size button
// showing `sizeBtn_Selected`, the header button showing `mainBtn_Selected`.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/SpriteHandle.h"
#include "game/lobby/LobbyPanel.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
class AudioMng;
class BoardShapeIconCtrl;
class LandsShapesCtrl;
class MessageMngRooms;
class NotificationMng;
class TMPTextSetter;

class MRS_BoardShapeSizeCtrl : public LobbyPanel {
public:
    using ShapeSizeCallBack = std::function<void(std::uint16_t shape, std::uint8_t sizeIndex)>;

    struct ShapeButton {
        engine::SceneObject* button = nullptr;
        engine::Image* face = nullptr;
        BoardShapeIconCtrl* icon = nullptr;
        LandsShapesCtrl* landsShapes = nullptr;
    };
    struct SizeButton {
        engine::SceneObject* button = nullptr;
        engine::Image* face = nullptr;
        TMPTextSetter* txt = nullptr;
    };

    AudioMng* audioMng = nullptr;
    NotificationMng* notificationMng = nullptr;
    MessageMngRooms* messageMngRooms = nullptr;
    engine::SceneObject* boardShapeSize_Pnl = nullptr;
    std::vector<engine::Image*> mainBtnUIList_img;
    std::vector<ShapeButton> boardShapeUIList;
    std::vector<SizeButton> boardSizeUIList;
    engine::SpriteHandle mainBtn_Selected;
    engine::SpriteHandle mainBtn_Unselecetd;
    engine::SpriteHandle sizeBtn_Selected;
    engine::SpriteHandle sizeBtn_Unselected;
    TMPTextSetter* saveSearchBtn_txt = nullptr;
    bool isSearch = false;
    ShapeSizeCallBack gameShapeSizeTagsCallBack;
    engine::Color clrNotSelected = engine::Color::FromBytes(255, 255, 255, 255);
    engine::Color clrSelected = engine::Color::FromBytes(31, 219, 239, 255);

    void InitializeBoardShapeSizePnl(ShapeSizeCallBack callBack, bool isSearchMode);
    void MainHeaderBtn_Clk();
    void ShapeBtn_Clk();
    void SizeBtn_Clk();
    void SaveSearchBtn_Clk();
    void ConfirmPlay();
    void Back_Clk();
    void DisableAllPnls() override;

    void UpdateMainHeaderSelection(std::string_view name);
    void SelectBoardShape(std::string_view name);
    void SelectBoardSize(std::string_view name);
    std::uint16_t ChosenShape() const;
    std::uint8_t ChosenSize() const;
    std::uint8_t ChosenDimension() const;
    // The sentence of the ads-points popup in the current language.
    static std::string AdsPointsSentence(std::uint8_t languageTag, std::uint8_t unlockLevel,
                                         std::uint8_t adsPoints, std::uint8_t required);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void Play(std::string_view sound);
    std::string PressedName() const;
};
