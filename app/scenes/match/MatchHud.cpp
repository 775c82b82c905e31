/*
 * Builds the interface of a match as one canvas, from the player cards at the top to the timer and
 * controls at the bottom, and stores pointers to its parts in the game, trigger and emoji
 * controllers. The reading direction is looked up once and decides the order of the cards, the
 * sides of the buttons and the way the emoji row grows. Each slot gets a card and a bubble; the
 * bubbles are collected and passed to the emoji builder, which runs last. Click handlers hold
 * references to the controllers, so these must outlive the canvas, which is returned hidden.
 */
#include "app/scenes/match/MatchHud.h"

#include <array>
#include <cmath>
#include <string>

#include "app/scenes/ScenePalette.h"
#include "app/scenes/UiKit.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Picture.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/match/EmojiArt.h"
#include "game/match/EmojiCtrl.h"
#include "game/match/EmojiList.h"
#include "game/match/GameCntrl.h"
#include "game/match/GamePlayerCardCtrl.h"
#include "game/match/PlayerNameParCtrl.h"
#include "game/match/ProfileIconFrameLvCtrl.h"
#include "game/match/TimerRing.h"
#include "game/match/Trigger.h"
#include "game/shell/PageNumberCtrl.h"

namespace {

using engine::Color;
using engine::SceneObject;
using namespace scene_palette;

// Sets both how many cards and bubbles are made and how wide a column is, so the two rows stay
// aligned when it changes.
constexpr int kCardSlots = 4;
constexpr glm::vec2 kCardSize{168, 178};
// The height at which the floating panels and the emoji strip are anchored, as a fraction of their
// parent. Both add 12 above it.
constexpr float kPanelY = 0.2f;
constexpr float kEmojiPanelHeight = 150.0f;
// Taken off on every side of the emoji strip, which leaves 150 - 20 = 130 of height for the row.
constexpr float kEmojiPanelInset = 10.0f;

// Returns the text setter rather than the Text, so callers that need the Text or the transform go
// through the object. The key defaults to "empty" for texts that are filled in later.
TMPTextSetter& AddText(SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                       float fontSize, Color color = Color::White(), std::string_view key = "empty") {
    SceneObject& object = parent.CreateChild(std::move(name));
    ui_kit::Place(object, anchor, size);
    return ui_kit::AddLocalisedText(object, key, fontSize, color);
}

// A template so that each lambda can be passed with its own type; it is moved into the button's
// click event. The button is returned so that the caller can shift it away from its anchor.
template <typename Handler>
engine::Button& AddButton(SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size, Color face,
                          std::string_view labelKey, float fontSize, Handler handler) {
    SceneObject& object = parent.CreateChild(std::move(name));
    ui_kit::Place(object, anchor, size);
    engine::Button& button = ui_kit::AddButton(object, face, labelKey, fontSize);
    button.onClick.Subscribe(std::move(handler));
    return button;
}

// A floating panel just above the bottom bar, hidden until its button opens it.
SceneObject& AddPanel(SceneObject& canvas, std::string name, float height) {
    SceneObject& panel = canvas.CreateChild(std::move(name));
    auto& rect = ui_kit::Place(panel, {0.5f, kPanelY}, {660, height});
    // With the pivot on the bottom edge, that edge stays 12 above the anchor whatever the height,
    // and a taller panel grows upwards, away from the controls.
    rect.pivot = {0.5f, 0.0f};
    rect.SetAnchoredPosition({0, 12});
    ui_kit::AddImage(panel, kInkLight, true);
    panel.SetActive(false);
    return panel;
}

// Title and slider sit at fractions of the panel's height: in a panel of 130 their anchors are at
// about 101 and 49. No change handler is attached here.
engine::Slider& AddSlider(SceneObject& panel, std::string_view labelKey) {
    AddText(panel, "Title", {0.5f, 0.78f}, {600, 44}, 30, kMuted, labelKey);
    return ui_kit::AddSlider(panel, "Slider", {{0.5f, 0.38f}, {560, 36}});
}

// A face button's face: a flat square of one colour, as the page bar shows pictures.
engine::SpriteHandle FaceButtonPicture(const std::string& name, Color colour) {
    engine::Picture picture(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* pixel = picture.Pixel(x, y);
            // The conversion cuts off the fraction, so 0.5 gives 127. Channels must lie within 0
            // to 1, as a larger value would not fit the byte. The colour's own alpha is ignored
            // and the square is fully opaque.
            pixel[0] = static_cast<std::uint8_t>(colour.r * 255.0f);
            pixel[1] = static_cast<std::uint8_t>(colour.g * 255.0f);
            pixel[2] = static_cast<std::uint8_t>(colour.b * 255.0f);
            pixel[3] = 255;
        }
    }
    return engine::ImageLibrary::Shared().Register(name, std::move(picture));
}

// The slot number names the card and picks its column. Read from the right, slot 0 lands in column
// 3 with its centre at 0.875 of the width; otherwise the centre is at 0.125.
GamePlayerCardCtrl& AddCard(SceneObject& parent, int slot, bool rightToLeft) {
    SceneObject& card = parent.CreateChild("PlayerCard" + std::to_string(slot));
    const float column = rightToLeft ? static_cast<float>(kCardSlots - 1 - slot) : static_cast<float>(slot);
    ui_kit::Place(card, {(column + 0.5f) / kCardSlots, 0.5f}, kCardSize);
    auto& controller = card.AddComponent<GamePlayerCardCtrl>();

    SceneObject& highlight = card.CreateChild("TurnHighlight");
    // The negative inset makes the highlight stick out 5 beyond the card on each side. The face is
    // created after it and covers the middle, so only a gold rim shows when it is enabled.
    ui_kit::Stretch(highlight, {0, 0}, {1, 1}, -5);
    controller.turnHighlight = &ui_kit::AddImage(highlight, kGold);
    controller.turnHighlight->SetEnabled(false);
    SceneObject& face = card.CreateChild("Face");
    ui_kit::Stretch(face);
    ui_kit::AddImage(face, kInkLight);

    SceneObject& badge = card.CreateChild("Badge");
    ui_kit::Place(badge, {0.5f, 1.0f}, {76, 76}, {0, -46});
    auto& badgeCtrl = badge.AddComponent<ProfileIconFrameLvCtrl>();
    badgeCtrl.icon_img = &ui_kit::AddImage(badge, Color::White());
    SceneObject& frame = badge.CreateChild("Frame");
    // Reaches 6 past the icon on each side, so the frame surrounds the picture instead of
    // shrinking it.
    ui_kit::Stretch(frame, {0, 0}, {1, 1}, -6);
    badgeCtrl.frame_img = &ui_kit::AddImage(frame, Color::White());
    SceneObject& level = badge.CreateChild("Level");
    ui_kit::Place(level, {1.0f, 0.0f}, {44, 30}, {6, 4});
    ui_kit::AddImage(level, kAccent);
    badgeCtrl.lv_txt = &AddText(level, "Txt", {0.5f, 0.5f}, {44, 30}, 20);
    controller.profileIconFrameLv = &badgeCtrl;

    SceneObject& name = card.CreateChild("Name");
    ui_kit::Place(name, {0.5f, 0.0f}, {160, 34}, {0, 70});
    auto& plate = name.AddComponent<PlayerNameParCtrl>();
    plate.playerName_txt = &ui_kit::AddLocalisedText(name, "empty", 24, Color::White());
    // Lets a long name shrink to fit its plate. The Text must already be on the object, so this
    // comes after AddLocalisedText.
    name.GetComponent<engine::Text>()->autoSize = true;
    controller.playerNameCtrl = &plate;

    // The player's colour as it looks on the board: a land inside its four lines.
    SceneObject& swatch = card.CreateChild("Colour");
    ui_kit::Place(swatch, {0.0f, 0.0f}, {40, 40}, {28, 26});
    auto& raw = swatch.AddComponent<engine::RawImage>();
    raw.raycastTarget = false;
    controller.MaterialShow_RImage = &raw;

    controller.landScore = &AddText(card, "Score", {0.5f, 0.0f}, {80, 40}, 34, kGold);
    // AddText takes only an anchor, so the offset is applied afterwards by looking the child up by
    // name. The names here must match those given to AddText, or the lookup finds nothing to move.
    card.Find("Score")->GetComponent<engine::RectTransform>()->SetAnchoredPosition({6, 26});
    controller.landScoreGained = &AddText(card, "Gained", {1.0f, 0.0f}, {60, 36}, 28, Color(0, 1, 0, 1));
    card.Find("Gained")->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-30, 24});
    card.Find("Gained")->SetActive(false);
    card.SetActive(false);
    return controller;
}

// Expects the bubbles in slot order and side as 1 for left to right or -1 for right to left, since
// side is used both as a factor and as a test.
void BuildEmoji(SceneObject& canvas, const std::vector<SceneObject*>& bubbles, float side, float lift) {
    SceneObject& root = canvas.CreateChild("Emoji");
    // Both anchors move by the same lift, so the root keeps the full canvas height and everything
    // in it rises together with the bottom bar.
    ui_kit::Stretch(root, {0, lift}, {1, 1 + lift});
    auto& list = root.AddComponent<EmojiList>();
    list.EmojiImgList = emoji_art::Pictures();
    auto& emoji = root.AddComponent<EmojiCtrl>();
    emoji.emojiList = &list;
    emoji.playersEmojiList = bubbles;

    SceneObject& iconObject = root.CreateChild("EmojiBtn");
    ui_kit::Place(iconObject, {0.5f, 0.0f}, {92, 92}, {-side * 150, 150});
    // The first emoji serves as the button's picture. With no pictures loaded an empty handle is
    // used, which avoids reading the first element of an empty list.
    ui_kit::AddImage(iconObject, Color::White(), true).sprite =
        list.EmojiImgList.empty() ? engine::SpriteHandle{} : list.EmojiImgList[0];
    emoji.emojiIconBtn = &iconObject.AddComponent<engine::Button>();
    emoji.emojiIconBtn->onClick.Subscribe([&emoji] { emoji.EmojiPnlClicked(); });

    SceneObject& bg = root.CreateChild("BG");
    auto& bgRect = ui_kit::Place(bg, {0.5f, kPanelY}, {660, kEmojiPanelHeight});
    // Placed like the panels of AddPanel, but inside the lifted root, so this strip also follows
    // the lift.
    bgRect.pivot = {0.5f, 0.0f};
    bgRect.SetAnchoredPosition({0, 12});
    ui_kit::AddImage(bg, kInkLight, true);
    emoji.ScrollViewBG = &bg;
    SceneObject& scroll = bg.CreateChild("Scroll View");
    ui_kit::Stretch(scroll, {0, 0}, {1, 1}, kEmojiPanelInset);
    auto& view = scroll.AddComponent<engine::ScrollView>();
    view.horizontal = true;
    view.vertical = false;
    SceneObject& viewport = scroll.CreateChild("Viewport");
    view.viewport = &ui_kit::Stretch(viewport);
    // Cuts off the part of the row that lies outside the viewport, since the content is usually
    // wider than the panel.
    viewport.AddComponent<engine::RectMask>();
    // One row of emojis, wider than the panel, scrolled sideways; the cells are sized as EmojiCtrl
    // sizes them from the scroll view's height.
    const float height = kEmojiPanelHeight - 2 * kEmojiPanelInset;
    // For a height of 130 this is 6.5, rounded down to 6. A cell is then 130 - 2 * 6 = 118 wide,
    // and ten emojis need 10 * 118 + 9 * 6 = 1234.
    const float spacing = std::floor(height * 0.1f * 0.5f);
    const auto count = static_cast<float>(list.EmojiImgList.size());
    SceneObject& content = viewport.CreateChild("Content");
    // It starts at the panel's leading edge: the left, or the right in Arabic.
    const float width = count * (height - 2 * spacing) + (count - 1) * spacing;
    const float lead = side < 0 ? 1.0f : 0.0f;
    // Both horizontal anchors lie on the leading edge, so the width comes from the offsets alone.
    // Left to right they are 0 and width; right to left they are -width and 0, which keeps the
    // right edge in place and lets the row grow leftwards.
    auto& contentRect = ui_kit::Stretch(content, {lead, 0}, {lead, 1});
    contentRect.pivot = {lead, 0.5f};
    contentRect.offsetMin.x = side < 0 ? -width : 0.0f;
    contentRect.offsetMax.x = side < 0 ? 0.0f : width;
    view.content = &contentRect;
    SceneObject& panel = content.CreateChild("Panel");
    ui_kit::Stretch(panel);
    auto& grid = panel.AddComponent<engine::GridLayout>();
    grid.startCorner = side < 0 ? engine::GridCorner::UpperRight : engine::GridCorner::UpperLeft;
    // As many columns as pictures keeps everything in a single row.
    grid.columnCount = static_cast<int>(list.EmojiImgList.size());
    // Makes one button for the given parent, without its picture or click handler. The size of 110
    // is only a starting value, as the grid's cell size takes over.
    emoji.emojiButtonTemplate = [](SceneObject& parent) -> engine::Button& {
        SceneObject& item = parent.CreateChild("Item");
        ui_kit::Place(item, {0, 1}, {110, 110});
        ui_kit::AddImage(item, Color::White(), true);
        return item.AddComponent<engine::Button>();
    };
}

}  // namespace

// The cards are appended to game.PlayerInfoUI, so a second call with the same game would add four
// more behind the first. The place moves the top group down and the bottom group up by fractions
// of the canvas.
engine::SceneObject& BuildMatchHud(engine::Scene& scene, GameCntrl& game, Trigger& trigger,
                                   std::string canvasName, MatchHudPlace place) {
    // Language tag 0 is the one laid out from right to left. It is read only here, so a canvas
    // that is already built does not turn round when the language changes.
    const bool rightToLeft = LanguagesManager::Instance().LanguageCurrentTag == 0;
    SceneObject& canvas = ui_kit::AddCanvasRoot(scene, std::move(canvasName));
    // Hidden before its children are added, so the canvas does not show while half built.
    canvas.SetActive(false);

    // Top: the cards, and a bubble under each for the emojis of that slot's player.
    SceneObject& top = canvas.CreateChild("TopBar");
    // topDrop is taken from both anchors, so the bar keeps its height of 0.15. With a drop of 0.05
    // it spans 0.80 to 0.95, and the bubble row below ends exactly at 0.80.
    ui_kit::Stretch(top, {0, 0.85f - place.topDrop}, {1, 1 - place.topDrop});
    ui_kit::AddImage(top, Color(0.07f, 0.08f, 0.12f, 0.85f));
    SceneObject& cards = top.CreateChild("Cards");
    ui_kit::Stretch(cards, {0, 0}, {1, 1}, 4);
    SceneObject& bubbleRow = canvas.CreateChild("EmojiBubbles");
    ui_kit::Stretch(bubbleRow, {0, 0.775f - place.topDrop}, {1, 0.85f - place.topDrop});
    std::vector<SceneObject*> bubbles;
    for (int slot = 0; slot < kCardSlots; ++slot) {
        // The list is in slot order in either reading direction; only the column on screen is
        // mirrored. An index into it is therefore a slot and not a position.
        game.PlayerInfoUI.push_back(&AddCard(cards, slot, rightToLeft).Object());
        SceneObject& bubble = bubbleRow.CreateChild("Bubble" + std::to_string(slot));
        // Must stay the same rule as in AddCard, or an emoji would appear under another player's
        // card.
        const float column =
            rightToLeft ? static_cast<float>(kCardSlots - 1 - slot) : static_cast<float>(slot);
        ui_kit::Place(bubble, {(column + 0.5f) / kCardSlots, 0.5f}, {88, 88});
        ui_kit::AddImage(bubble, Color::White());
        bubble.SetActive(false);
        bubbles.push_back(&bubble);
    }

    TMPTextSetter& faceLabel = AddText(canvas, "FaceLabel", {0.5f, 0.8f}, {300, 44}, 30, kMuted);
    trigger.txtFace = &faceLabel;

    SceneObject& go = canvas.CreateChild("GoText");
    ui_kit::Place(go, {0.5f, 0.55f}, {600, 260});
    ui_kit::AddLocalisedText(go, "empty", 190, kGold);
    go.SetActive(false);
    game.goText = &go;

    // Bottom: the bar of controls.
    SceneObject& bottom = canvas.CreateChild("BottomBar");
    // The height comes from a constant of GameCntrl, so the game and this layout share one value
    // for the band. The lift is added to both anchors and moves the bar without stretching it.
    game.controlsBar =
        &ui_kit::Stretch(bottom, {0, place.bottomLift}, {1, place.bottomLift + GameCntrl::kBottomBand});
    ui_kit::AddImage(bottom, Color(0.07f, 0.08f, 0.12f, 0.85f), true);

    SceneObject& timerObject = bottom.CreateChild("Timer");
    ui_kit::Place(timerObject, {0.5f, 0.5f}, {170, 170});
    ui_kit::AddImage(timerObject, kInkLight, true);
    auto& timerButton = timerObject.AddComponent<engine::Button>();
    timerButton.onClick.Subscribe([&game] { game.TimerClicked(); });
    // Ring and disc are stacked in this order: insets of 8 and 22 on a side of 170 give 154 and
    // 126. The disc hides the middle of the radial fill, which leaves a band 14 wide that runs
    // round the timer.
    SceneObject& ringObject = timerObject.CreateChild("Ring");
    ui_kit::Stretch(ringObject, {0, 0}, {1, 1}, 8);
    auto& ring = ui_kit::AddImage(ringObject, kAccent);
    ring.fillMethod = engine::ImageFill::Radial;
    ring.SetFillAmount(0.0f);
    SceneObject& disc = timerObject.CreateChild("Disc");
    ui_kit::Stretch(disc, {0, 0}, {1, 1}, 22);
    ui_kit::AddImage(disc, kInk);
    game.timerText = &AddText(timerObject, "Txt", {0.5f, 0.5f}, {120, 100}, 44, Color::White());
    game.timerText->Object().GetComponent<engine::Text>()->autoSize = true;
    // The size shrinks for longer texts but not below 14, so they stay readable inside the disc.
    game.timerText->Object().GetComponent<engine::Text>()->fontSizeMin = 14;
    auto& animator = timerObject.AddComponent<engine::AnimationPlayer>();
    animator.clips.push_back({"TurnTimer", 1.0f, false});
    // The clip must not start just because the HUD appears; the game gets the player through
    // timerAnimator to run it when needed. TimerRing is given the same player along with the ring
    // image.
    animator.playOnShow = false;
    game.timerAnimator = &animator;
    auto& timerRing = timerObject.AddComponent<TimerRing>();
    timerRing.animator = &animator;
    timerRing.ring = &ring;

    // A factor for horizontal offsets: multiplying by it swaps left and right. Surrender sits at
    // -255 and the other three buttons at 255 when reading left to right, and the reverse
    // otherwise.
    const float side = rightToLeft ? -1.0f : 1.0f;
    AddButton(bottom, "SurrenderBtn", {0.5f, 0.5f}, {170, 64}, kWarm, "Surrender", 28,
              [&game] { game.Clk_ShowSurrender(); })
        .Object()
        .GetComponent<engine::RectTransform>()
        ->SetAnchoredPosition({-side * 255, -62});
    // Adds one button of the column opposite Surrender, which is on the left when reading right to
    // left, despite the name. The callers step y by 74 (78, 4, -70), which leaves gaps of 10
    // between buttons 64 high.
    auto placeRight = [&](std::string name, std::string_view key, float y, auto handler) -> SceneObject& {
        engine::Button& button =
            AddButton(bottom, std::move(name), {0.5f, 0.5f}, {170, 64}, kAccent, key, 26, handler);
        button.Object().GetComponent<engine::RectTransform>()->SetAnchoredPosition({side * 255, y});
        return button.Object();
    };
    game.ViewFace_IconBtn =
        &placeRight("ViewFaceBtn", "Faces", 78, [&game] { game.ViewFace_IconBtn_Clicked(); });
    game.zoomInOut_IconBtn = &placeRight("ZoomBtn", "Zoom", 4, [&game] { game.ZoomInOut_IconBtn_Clicked(); });
    game.rotationSpeed_IconBtn = &placeRight("RotationSpeedBtn", "Rotation_Speed", -70,
                                             [&game] { game.RotationSpeed_IconBtn_Clicked(); });

    SceneObject& faces = AddPanel(canvas, "ViewFacesPnl", 96);
    SceneObject& bar = faces.CreateChild("Bar");
    ui_kit::Stretch(bar, {0, 0}, {1, 1}, 14);
    // The page bar control is reused to choose a face, so a "page" here is a face of the board. It
    // gets its grid, the two pictures for its button states and the template from which it makes
    // buttons.
    auto& pages = bar.AddComponent<PageNumberCtrl>();
    pages.gridLayoutGroup = &bar.AddComponent<engine::GridLayout>();
    pages.unclicked_img = FaceButtonPicture("FaceButton", kField);
    pages.clicked_img = FaceButtonPicture("FaceButtonShown", kAccent);
    pages.pageButtonTemplate = [](SceneObject& grid) -> SceneObject& {
        SceneObject& item = grid.CreateChild("Face");
        ui_kit::Place(item, {0, 1}, {80, 80});
        // The face is white so that the picture set on it later keeps its own colour.
        ui_kit::AddButton(item, Color::White(), "empty", 34);
        return item;
    };
    game.viewFacesPnl = &faces;
    game.viewFace_PageNumCtrl = &pages;

    SceneObject& zoom = AddPanel(canvas, "ZoomPnl", 130);
    game.zoomInOutPnl = &zoom;
    game.zoomInOutSlider = &AddSlider(zoom, "Zoom");
    SceneObject& speed = AddPanel(canvas, "RotationSpeedPnl", 130);
    game.rotationSpeedPnl = &speed;
    game.rotationSpeedSlider = &AddSlider(speed, "Rotation_Speed");

    // Comes after the loop because it needs the complete list of bubbles. It receives the same
    // side and lift as the bottom bar, so the emoji button and strip stay lined up with the
    // controls.
    BuildEmoji(canvas, bubbles, side, place.bottomLift);
    return canvas;
}
