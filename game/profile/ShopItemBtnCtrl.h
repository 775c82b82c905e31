#pragma once
// One item of the shop (a page display or the confirmation's): its picture, name and price, and the
// tag value and price it stands for. Colour items show a swatch of the colour preview renderer.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {
class RawImage;
}
class CtrLinesLandsColorTextures;
class TMPTextSetter;

class ShopItemBtnCtrl : public engine::Component {
public:
    CtrLinesLandsColorTextures* textureCtrl = nullptr;
    std::uint16_t itemValue = 0;
    std::uint16_t itemPrice = 0;
    engine::RawImage* rawImage = nullptr;
    TMPTextSetter* txtTitle = nullptr;
    TMPTextSetter* txtPrice = nullptr;

    void SetDataSprite(std::string_view title, std::uint16_t price, const engine::SpriteHandle& sprite,
                       std::uint16_t value);
    void SetDataMaterial(std::string_view title, std::uint16_t price, int linesLandSquareNum_1to9,
                         std::uint16_t materialValue);
    void SetGeneralData(std::string_view title, std::uint16_t price, std::uint16_t value);

protected:
    void OnCreate() override;

private:
    CtrLinesLandsColorTextures* Renderer();
};
