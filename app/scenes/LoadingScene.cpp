/*
 * Builds the loading scene's widgets and hands them to CtrlLoadingScMng. Each picture function
 * asks AddCard for a hidden card with an empty picture area and a tip, then fills that area with
 * plain coloured boxes, so no image files are involved here. BuildLoadingScene groups the cards
 * under three holders and gives the controller one list of pointers for each. The cards share one
 * spot on the screen, so they are meant to be shown one at a time.
 */
#include "app/scenes/LoadingScene.h"
#include "app/scenes/ScenePalette.h"

#include <string>
#include <vector>

#include "app/scenes/UiKit.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/i18n/LangKey.h"
#include "game/shell/CtrlLoadingScMng.h"

namespace {

using engine::Color;
using engine::SceneObject;
using namespace scene_palette;

const Color kBackdrop = Color::FromBytes(24, 46, 74);
const Color kDot = Color::FromBytes(60, 60, 70);

// The card: in the upper part of the screen, clear of the waiting indicator's animation (from 520 px
// down) and text in the middle; the caption holds three lines of a tip.
constexpr ui_kit::Spot kCard{{0.5f, 0.7922f}, {600, 480}};
// The caption's normal size and the floor it may shrink to; AddCard passes them to the text as the
// upper and lower limits of automatic sizing.
constexpr float kCaptionSize = 34;
constexpr float kCaptionSizeMin = 24;
// The pictures were drawn for a taller area; scaled, they keep their proportions.
constexpr float kPictureScale = 0.87f;

// A card with a picture area and a tip.
SceneObject& AddCard(SceneObject& parent, std::string name, std::string_view tipKey, SceneObject*& picture) {
    // On the 1280 px high canvas the card's centre is 266 px from the top (1280 * (1 - 0.7922)),
    // so it spans about 26 to 506 px and ends just above the 520 px mark.
    SceneObject& card = ui_kit::AddPanel(parent, std::move(name), kCard, kPanel);
    picture = &card.CreateChild("Picture");
    // These fractions of the 600 x 480 card give the picture an area of 480 x 259 px, or about 418
    // x 225 px once scaled.
    ui_kit::Stretch(*picture, {0.1f, 0.42f}, {0.9f, 0.96f});
    picture->transform.SetLocalScale({kPictureScale, kPictureScale, 1});
    SceneObject& caption = card.CreateChild("Caption");
    ui_kit::Stretch(caption, {0.05f, 0.03f}, {0.95f, 0.4f});
    ui_kit::AddLocalisedText(caption, tipKey, kCaptionSize, kInk);
    // A tip that would still run past three lines shrinks instead of leaving the card.
    auto* text = caption.GetComponent<engine::Text>();
    // This has to come after AddLocalisedText, which supplies the Text component being adjusted
    // here.
    text->autoSize = true;
    text->fontSizeMin = kCaptionSizeMin;
    text->fontSizeMax = kCaptionSize;
    card.SetActive(false);
    return card;
}

// The anchor is a fraction of the parent while the size is in pixels: resizing the picture area
// moves the boxes apart or together but does not resize them. Only the scale set on the picture
// does that.
void AddBox(SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size, Color color) {
    ui_kit::AddPanel(parent, std::move(name), {anchor, size}, color);
}

// A small board: a grid of dots with some lines drawn and one land closed.
SceneObject& BoardTip(SceneObject& parent, std::string name, std::string_view key, int closedLands) {
    SceneObject* picture = nullptr;
    SceneObject& card = AddCard(parent, std::move(name), key, picture);
    constexpr int kDots = 4;
    // Lands fill a grid two wide, from the bottom row up. Land 1 is centred at (0.65, 0.35) and
    // land 2 at (0.35, 0.65). Zero draws none, and four is the most that fits: a fifth would be
    // centred at 0.95, over the top line.
    for (int land = 0; land < closedLands; ++land) {
        const float x = 0.2f + 0.3f * static_cast<float>(land % 2);
        const float y = 0.2f + 0.3f * static_cast<float>(land / 2);
        AddBox(*picture, "Land" + std::to_string(land), {x + 0.15f, y + 0.15f}, {130, 110}, kWarm);
    }
    // Lines and dots come after the lands because the boxes overlap. Even rows are solid and odd
    // rows faint, which makes them look like lines drawn and lines still open.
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
            // Centres each row on 0.5 whatever its length: row 0 has one block at 0.5, and row 3
            // has four at 0.23, 0.41, 0.59 and 0.77.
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
    // The step of 0.13 is about 34 px of the picture's height and a coin is 44 px high, so
    // neighbours overlap by some 10 px and read as a stack.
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

// The panels and the three holders are stretched over the whole canvas because a card's anchor is
// a fraction of its parent; a smaller holder would shift every card inside it.
void BuildLoadingScene(engine::Scene& scene) {
    SceneObject& canvas = ui_kit::AddCanvasRoot(scene, "Canvas");
    ui_kit::AddBackdrop(canvas, "Backdrop", kBackdrop);
    SceneObject& panels = canvas.CreateChild("Panels");
    ui_kit::Stretch(panels);

    SceneObject& high = panels.CreateChild("High");
    ui_kit::Stretch(high);
    std::vector<SceneObject*> highPanels = {
        &BoardTip(high, "TipLines", LangKey("Loading_Tip_Lines"), 0),
        &BoardTip(high, "TipLands", LangKey("Loading_Tip_Lands"), 2),
        &VersusPicture(high, "TipRobot", LangKey("Loading_Tip_Robot")),
    };
    SceneObject& moderate = panels.CreateChild("Mod");
    ui_kit::Stretch(moderate);
    std::vector<SceneObject*> modPanels = {
        &CubePicture(moderate, "PictureCube", LangKey("Loading_Tip_Solid")),
        &TrianglePicture(moderate, "PictureTriangle", LangKey("Loading_Tip_Shapes")),
    };
    SceneObject& low = panels.CreateChild("Low");
    ui_kit::Stretch(low);
    std::vector<SceneObject*> lowPanels = {
        &CoinsPicture(low, "PictureCoins", LangKey("Loading_Tip_Coins")),
        &BoardTip(low, "TipThirdSide", LangKey("Loading_Tip_ThirdSide"), 4),
    };

    // The lists are filled after AddComponent returns, so the controller's creation cannot read
    // them yet. They hold plain pointers to cards that live in the scene's object tree.
    auto& loading = scene.CreateObject("CtrlLoadingScMng").AddComponent<CtrlLoadingScMng>();
    loading.instUIShowHigh = std::move(highPanels);
    loading.instUIShowMod = std::move(modPanels);
    loading.instUIShowLow = std::move(lowPanels);
}
