/*
 * Holds one shop item and draws it in one of two ways: a sprite with its own texture, or a colour
 * swatch that is a region of the renderer's shared texture. Both ways end in SetGeneralData, which
 * stores the price and value that the shop reads back on a click or a purchase.
 */
#include "game/profile/ShopItemBtnCtrl.h"

#include <string>

#include "engine/ui/RawImage.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/LobbyServices.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/match/CtrLinesLandsColorTextures.h"

void ShopItemBtnCtrl::OnCreate() {
    Renderer();
}

// Looks the renderer up on first need and tries again on later calls until the lobby can supply
// it.
CtrLinesLandsColorTextures* ShopItemBtnCtrl::Renderer() {
    if (textureCtrl == nullptr) {
        if (auto* lobbyMng = lobby::FindRegistered<MainRoomSceneMng>())
            textureCtrl = lobbyMng->GetCtrLLColorTexture_General();
    }
    return textureCtrl;
}

void ShopItemBtnCtrl::SetDataSprite(std::string_view title, std::uint16_t price,
                                    const engine::SpriteHandle& sprite, std::uint16_t value) {
    if (rawImage != nullptr) {
        rawImage->texture = sprite.texture;
        // Resets the region to the whole texture, because the same display may have shown a swatch
        // before.
        rawImage->uvRect = {0.0f, 0.0f, 1.0f, 1.0f};
    }
    SetGeneralData(title, price, value);
}

void ShopItemBtnCtrl::SetDataMaterial(std::string_view title, std::uint16_t price,
                                      int linesLandSquareNum_1to9, std::uint16_t materialValue) {
    if (CtrLinesLandsColorTextures* renderer = Renderer()) {
        renderer->SetTexture(linesLandSquareNum_1to9, materialValue);
        if (rawImage != nullptr) {
            rawImage->uvRect = CtrLinesLandsColorTextures::GetRawImageUVRect(linesLandSquareNum_1to9);
            renderer->SetTextureToRawImage(*rawImage);
        }
    }
    // Runs even without a renderer, so the item keeps a correct name, price and value.
    SetGeneralData(title, price, materialValue);
}

void ShopItemBtnCtrl::SetGeneralData(std::string_view title, std::uint16_t price, std::uint16_t value) {
    itemPrice = price;
    itemValue = value;
    if (txtTitle != nullptr) txtTitle->SetText("empty", title);
    if (txtPrice != nullptr) txtPrice->SetText("empty", std::to_string(price));
}
