#include "app/scenes/LoadingScene.h"
#include "app/scenes/ScenePalette.h"

#include <string>
#include <vector>

#include "app/scenes/UiKit.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/i18n/LangKey.h"
#include "game/shell/CtrlLoadingScMng.h"

namespace {

using engine::Color;
using engine::SceneObject;
using namespace scene_palette;

const Color kBackdrop = Color::FromBytes(24, 46, 74);
const Color kDot = Color::FromBytes(60, 60, 70);

// A card in the upper part of the screen with a picture area and a caption, clear of the waiting
// indicator's animation and text in the middle of the screen.
SceneObject& AddCard(SceneObject& parent, std::string name, std::string_view captionKey,
                     SceneObject*& picture) {
    SceneObject& card = parent.CreateChild(std::move(name));
    ui_kit::Place(card, {0.5f, 0.8f}, {600, 460});
    ui_kit::AddImage(card, kPanel);
    picture = &card.CreateChild("Picture");
    ui_kit::Stretch(*picture, {0.1f, 0.3f}, {0.9f, 0.94f});
    SceneObject& caption = card.CreateChild("Caption");
    ui_kit::Stretch(caption, {0.05f, 0.04f}, {0.95f, 0.26f});
    ui_kit::AddLocalisedText(caption, captionKey, 38, kInk);
    card.SetActive(false);
    return card;
}

void AddBox(SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size, Color color) {
    SceneObject& box = parent.CreateChild(std::move(name));
    ui_kit::Place(box, anchor, size);
    ui_kit::AddImage(box, color);
}

// A small board: a grid of dots with some lines drawn and one land closed.
SceneObject& BoardTip(SceneObject& parent, std::string name, std::string_view key, int closedLands) {
    SceneObject* picture = nullptr;
    SceneObject& card = AddCard(parent, std::move(name), key, picture);
    constexpr int kDots = 4;
    for (int land = 0; land < closedLands; ++land) {
        const float x = 0.2f + 0.3f * static_cast<float>(land % 2);
        const float y = 0.2f + 0.3f * static_cast<float>(land / 2);
        AddBox(*picture, "Land" + std::to_string(land), {x + 0.15f, y + 0.15f}, {130, 110}, kWarm);
    }
    for (int row = 0; row < kDots; ++row) {
        AddBox(*picture, "Row" + std::to_string(row), {0.5f, 0.2f + 0.2f * static_cast<float>(row)}, {300, 8},
               row % 2 == 0 ? kAccent : Color(kAccent.r, kAccent.g, kAccent.b, 0.35f));
        for (int column = 0; column < kDots; ++column) {
            AddBox(*picture, "Dot" + std::to_string(row) + std::to_string(column),
                   {0.2f + 0.2f * static_cast<float>(column), 0.2f + 0.2f * static_cast<float>(row)},
                   {22, 22}, kDot);
        }
    }
    return card;
}

// A cube drawn as three faces in three shades.
SceneObject& CubePicture(SceneObject& parent, std::string name, std::string_view key) {
    SceneObject* picture = nullptr;
    SceneObject& card = AddCard(parent, std::move(name), key, picture);
    AddBox(*picture, "Top", {0.5f, 0.72f}, {220, 90}, Color::FromBytes(120, 180, 210));
    AddBox(*picture, "Front", {0.42f, 0.4f}, {200, 200}, kAccent);
    AddBox(*picture, "Side", {0.72f, 0.42f}, {90, 190}, Color::FromBytes(30, 90, 120));
    return card;
}

// A stepped triangle of blocks.
SceneObject& TrianglePicture(SceneObject& parent, std::string name, std::string_view key) {
    SceneObject* picture = nullptr;
    SceneObject& card = AddCard(parent, std::move(name), key, picture);
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i <= row; ++i) {
            const float x = 0.5f + (static_cast<float>(i) - static_cast<float>(row) / 2.0f) * 0.18f;
            AddBox(*picture, "Block" + std::to_string(row) + std::to_string(i),
                   {x, 0.85f - 0.2f * static_cast<float>(row)}, {70, 70},
                   (row + i) % 2 == 0 ? kWarm : kAccent);
        }
    }
    return card;
}

// A pile of coins.
SceneObject& CoinsPicture(SceneObject& parent, std::string name, std::string_view key) {
    SceneObject* picture = nullptr;
    SceneObject& card = AddCard(parent, std::move(name), key, picture);
    for (int i = 0; i < 5; ++i) {
        AddBox(*picture, "Coin" + std::to_string(i),
               {0.5f + 0.04f * static_cast<float>(i % 2), 0.2f + 0.13f * static_cast<float>(i)}, {200, 44},
               i % 2 == 0 ? kGold : Color::FromBytes(214, 160, 40));
    }
    return card;
}

// Two players' cards side by side, one of them the robot's.
SceneObject& VersusPicture(SceneObject& parent, std::string name, std::string_view key) {
    SceneObject* picture = nullptr;
    SceneObject& card = AddCard(parent, std::move(name), key, picture);
    AddBox(*picture, "PlayerA", {0.27f, 0.5f}, {170, 240}, kAccent);
    AddBox(*picture, "PlayerB", {0.73f, 0.5f}, {170, 240}, kWarm);
    AddBox(*picture, "Versus", {0.5f, 0.5f}, {60, 60}, kInk);
    return card;
}

}  // namespace

void BuildLoadingScene(engine::Scene& scene) {
    SceneObject& canvas = ui_kit::AddCanvasRoot(scene, "Canvas");
    SceneObject& backdrop = canvas.CreateChild("Backdrop");
    ui_kit::Stretch(backdrop);
    ui_kit::AddImage(backdrop, kBackdrop);
    SceneObject& panels = canvas.CreateChild("Panels");
    ui_kit::Stretch(panels);

    SceneObject& high = panels.CreateChild("High");
    ui_kit::Stretch(high);
    std::vector<SceneObject*> highPanels = {
        &BoardTip(high, "TipLines", LangKey("Share_General"), 0),
        &BoardTip(high, "TipLands", LangKey("Parcelora"), 2),
        &VersusPicture(high, "TipRobot", LangKey("VS_PC")),
    };
    SceneObject& moderate = panels.CreateChild("Mod");
    ui_kit::Stretch(moderate);
    std::vector<SceneObject*> modPanels = {
        &CubePicture(moderate, "PictureCube", LangKey("New_Room")),
        &TrianglePicture(moderate, "PictureTriangle", LangKey("Search_Room")),
    };
    SceneObject& low = panels.CreateChild("Low");
    ui_kit::Stretch(low);
    std::vector<SceneObject*> lowPanels = {
        &CoinsPicture(low, "PictureCoins", LangKey("Tutorial")),
        &BoardTip(low, "TipSearch", LangKey("Search_Room"), 4),
    };

    auto& loading = scene.CreateObject("CtrlLoadingScMng").AddComponent<CtrlLoadingScMng>();
    loading.instUIShowHigh = std::move(highPanels);
    loading.instUIShowMod = std::move(modPanels);
    loading.instUIShowLow = std::move(lowPanels);
}
