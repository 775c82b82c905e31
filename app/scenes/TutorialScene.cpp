/*
 * Builds the tutorial in one pass: two inactive roots, for the lobby copy and for the board, and a
 * canvas whose CtrlTutorial component drives them. The Build helpers add their part under that
 * canvas and store pointers to it in the controller's fields, so the controller finds its widgets
 * without searching by name. The overlay, the arrows and the menu button faces are drawn pixel by
 * pixel and registered in the shared image library. The canvas is inactive while this goes on and
 * is switched on last, when the fields are filled. Press handlers call straight into the
 * controller, which has to live as long as the buttons do.
 */
#include "app/scenes/TutorialScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/scenes/ScenePalette.h"
#include "app/scenes/UiKit.h"
#include "app/scenes/boards/BoardScene.h"
#include "app/scenes/lobby/LobbyWidgets.h"
#include "app/scenes/lobby/MainRoomScene.h"
#include "app/scenes/match/MatchHud.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/i18n/LangKey.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/tutorial/CtrlTutorial.h"

namespace {

using engine::Color;
using engine::SceneObject;
using lobby_ui::Area;

constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
// Opacity of the darkened part of the overlay; SetPixel stores it as 219 of 255.
constexpr float kShade = 0.86f;
// A fraction of the canvas height, about 77 of the 1280 reference pixels. The match's controls are
// lifted by the same value, so changing it here moves both together.
constexpr float kTutorialBarHeight = 0.06f;
// The overlay picture: dark, with a clear window of CtrlTutorial's window fractions at its centre.
constexpr int kOverlaySide = 1000;

// Writes one RGBA pixel with 8 bits a channel, cutting fractions off. Only alpha is clamped, which
// lets callers pass coverage values beyond 0..1; the colour's channels must already lie in that
// range. The colour's own alpha is ignored in favour of `alpha`.
void SetPixel(engine::Picture& picture, int x, int y, Color colour, float alpha) {
    std::uint8_t* pixel = picture.Pixel(x, y);
    pixel[0] = static_cast<std::uint8_t>(colour.r * 255.0f);
    pixel[1] = static_cast<std::uint8_t>(colour.g * 255.0f);
    pixel[2] = static_cast<std::uint8_t>(colour.b * 255.0f);
    pixel[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
}

engine::SpriteHandle OverlayPicture() {
    engine::Picture picture(kOverlaySide, kOverlaySide);
    // Half the window's size in picture pixels. The square picture is later stretched over the
    // overlay's rectangle, so the fractions hold for each axis separately: a width of 0.2 would be
    // 200 of the 1000 columns, and a fifth of the overlay's width on the screen.
    const float halfW = CtrlTutorial::kWindowWidth * kOverlaySide * 0.5f;
    const float halfH = CtrlTutorial::kWindowHeight * kOverlaySide * 0.5f;
    const float centre = kOverlaySide * 0.5f;
    for (int y = 0; y < kOverlaySide; ++y) {
        for (int x = 0; x < kOverlaySide; ++x) {
            // Measured from the pixel's middle (+ 0.5), which keeps the window symmetric about the
            // centre at 500.
            const bool inside = std::abs(x + 0.5f - centre) < halfW && std::abs(y + 0.5f - centre) < halfH;
            SetPixel(picture, x, y, Color(0.02f, 0.02f, 0.05f, 1.0f), inside ? 0.0f : kShade);
        }
    }
    return engine::ImageLibrary::Shared().Register("TutorialOverlay", std::move(picture));
}

// A thick arrow pointing right, turned by quarter turns (0 right, 1 up, 2 left, 3 down).
engine::SpriteHandle ArrowPicture(int quarterTurns) {
    // Size of the arrow lying on its side; the upright pictures swap the two.
    constexpr int kLong = 130;
    constexpr int kShort = 75;
    const bool upright = quarterTurns % 2 == 1;
    engine::Picture picture(upright ? kShort : kLong, upright ? kLong : kShort);
    for (int v = 0; v < kShort; ++v) {
        for (int u = 0; u < kLong; ++u) {
            // (u, v) in the right-pointing arrow: a shaft, then a head from 60 % of the length.
            const float across = std::abs(v + 0.5f - kShort * 0.5f);
            // The head begins at u = 71.5. Its half height there is 37.5, the full half of the
            // picture, and it narrows to about 0.6 at the last column, u = 129. The shaft's half
            // height is 13.5.
            const float head = kLong * 0.55f;
            const bool shaft = u < head && across < kShort * 0.18f;
            const bool tip = u >= head && across < (kLong - u) * (kShort * 0.5f) / (kLong - head);
            int x = u;
            int y = v;
            // The shape is tested once, in right-pointing coordinates, and only the place written
            // to is turned. Each case maps the (u, v) grid one to one onto the picture, so no
            // pixel is left unset. The point of the arrow, u = 129, lands on row 0 when it points
            // up, on column 0 for left and on row 129 for down.
            switch (quarterTurns) {
                case 1:
                    x = v, y = kLong - 1 - u;
                    break;
                case 2:
                    x = kLong - 1 - u, y = v;
                    break;
                case 3:
                    x = v, y = u;
                    break;
                default:
                    break;
            }
            SetPixel(picture, x, y, scene_palette::kGold, shaft || tip ? 1.0f : 0.0f);
        }
    }
    return engine::ImageLibrary::Shared().Register("TutorialArrow" + std::to_string(quarterTurns * 90),
                                                   std::move(picture));
}

// A rounded rectangle of one colour (the menu buttons).
engine::SpriteHandle RoundedPicture(const std::string& name, Color colour) {
    constexpr int kW = 96;
    constexpr int kH = 48;
    constexpr float kRadius = 14.0f;
    engine::Picture picture(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Distance past the straight part on each axis: zero for x between 14 and 82 or y
            // between 14 and 34, so only the four corners measure a true radius from their
            // circle's centre.
            const float dx = std::max({kRadius - (x + 0.5f), 0.0f, (x + 0.5f) - (kW - kRadius)});
            const float dy = std::max({kRadius - (y + 0.5f), 0.0f, (y + 0.5f) - (kH - kRadius)});
            const float outside = std::sqrt(dx * dx + dy * dy) - kRadius;
            // Turns the distance from the outline into coverage, giving a soft edge one pixel
            // wide. The corner pixel (0, 0) has dx = dy = 13.5, lies about 5.1 outside and comes
            // out clear; the middle gives 14.5, which SetPixel clamps to 1.
            SetPixel(picture, x, y, colour, 0.5f - outside);
        }
    }
    // The border of 16 is wider than the radius of 14, so the round corners lie wholly in the
    // border and keep their shape when the middle is stretched.
    return engine::ImageLibrary::Shared().Register(name, std::move(picture),
                                                   engine::SpriteBorder{16, 16, 16, 16});
}

// Gives an object an area that can take presses without showing anything.
engine::Image& ClearImage(SceneObject& object, bool blocksPresses) {
    engine::Image& image = ui_kit::AddImage(object, kClear, blocksPresses);
    image.raycastTarget = blocksPresses;
    return image;
}

// The names of the lobby's bottom icons, each above its icon (the first step of the main icons).
void BuildQuickNaming(SceneObject& canvas, CtrlTutorial& tutorial) {
    SceneObject& panel = lobby_ui::Child(canvas, "pnl_quickNaming", {{0, 0}, {1, 1}});
    struct Name {
        const char* object;
        Area area;
        std::string_view key;
    };
    // Neighbouring names sit on two heights because their widths overlap: Profile ends at 0.45
    // while Shop starts at 0.415, but Shop's band begins at 0.195, above Profile's top at 0.19.
    const Name names[] = {
        {"Setting", lobby_ui::Mirror({{0.02f, 0.145f}, {0.18f, 0.19f}}), LangKey("Setting")},
        {"Instruction", lobby_ui::Mirror({{0.15f, 0.195f}, {0.33f, 0.24f}}), LangKey("Instruction")},
        {"Profile", {{0.28f, 0.145f}, {0.45f, 0.19f}}, LangKey("Profile")},
        {"Shop", {{0.415f, 0.195f}, {0.585f, 0.24f}}, LangKey("Shop")},
        {"Leaderboard", {{0.53f, 0.145f}, {0.74f, 0.19f}}, LangKey("Leaderboard")},
        {"Share", lobby_ui::Mirror({{0.8f, 0.145f}, {0.98f, 0.19f}}), LangKey("Share")},
    };
    for (const Name& name : names) {
        SceneObject& tag = lobby_ui::Child(panel, name.object, name.area);
        lobby_ui::RoundFace(tag, scene_palette::kInkLight, false).raycastTarget = false;
        lobby_ui::Label(tag, "Txt", {{0.04f, 0.05f}, {0.96f, 0.95f}}, name.key, 22, scene_palette::kGold);
    }
    panel.SetActive(false);
    tutorial.pnl_quickNaming = &panel;
}

// The target rectangle with the arrow and the description box (children, so their anchors refer
// to the target).
void BuildPointer(SceneObject& canvas, CtrlTutorial& tutorial) {
    SceneObject& holder = lobby_ui::Child(canvas, "TutorialRect_Holder", {{0, 0}, {1, 1}});
    SceneObject& target = lobby_ui::Child(holder, "btnTutorialRect", {{0.4f, 0.4f}, {0.6f, 0.6f}});
    ClearImage(target, true);
    auto& targetButton = target.AddComponent<engine::Button>();
    // The controller is captured by reference. It sits on the canvas this button is a descendant
    // of, so both belong to the same object tree.
    targetButton.onClick.Subscribe([&tutorial] { tutorial.NextStep_Clk(); });
    tutorial.btnTutorialRect = &targetButton;

    SceneObject& arrow = target.CreateChild("imgArrow");
    // The size matches the upright pictures, 75 by 130; the two sideways ones are 130 by 75 and
    // need the sides swapped.
    ui_kit::Place(arrow, {0.5f, 1.0f}, {75, 130});
    auto& arrowImage = ui_kit::AddImage(arrow, Color::White());
    arrowImage.raycastTarget = false;
    tutorial.imgArrow = &arrowImage;
    // The index is the number of quarter turns, so the controller picks a direction by choosing a
    // picture and has no need to rotate the object.
    for (int turn = 0; turn < 4; ++turn)
        tutorial.arrowPictures[static_cast<std::size_t>(turn)] = ArrowPicture(turn);

    SceneObject& box = target.CreateChild("txtDesciption");
    ui_kit::Place(box, {0.5f, 1.0f}, {350, 350});
    // No face of its own: the text reads on the darkened screen around the target.
    TMPTextSetter& text =
        lobby_ui::Label(box, "Txt", {{0.02f, 0.02f}, {0.98f, 0.98f}}, "empty", 32, Color::White());
    auto* shown = text.Object().GetComponent<engine::Text>();
    // Descriptions differ in length by step and language: the text wraps in the fixed 350 by 350
    // box and shrinks from 32 down to 16 at the least to fit.
    shown->wrap = true;
    shown->autoSize = true;
    shown->fontSizeMin = 16;
    shown->fontSizeMax = 32;
    tutorial.txtDesciption = &text;
    // Hiding the holder hides target, arrow and description together.
    holder.SetActive(false);
}

// The bar along the bottom: the menu, the chapter's title and the next sub-chapter.
void BuildBottomBar(SceneObject& canvas, CtrlTutorial& tutorial) {
    SceneObject& bar = lobby_ui::Child(canvas, "TutorialBar", {{0, 0}, {1, kTutorialBarHeight}});
    // Blocks presses, so a tap on the bar between its buttons doesn't reach what lies behind it.
    ui_kit::AddImage(bar, Color(0.07f, 0.08f, 0.12f, 0.92f), true);
    lobby_ui::TextButton(bar, "TM_MenuBtn", lobby_ui::Mirror({{0.75f, 0.06f}, {0.997f, 0.94f}}),
                         scene_palette::kAccent, LangKey("Tu_Menu"), 28,
                         [&tutorial] { tutorial.TM_MenuBtnClicked(); });
    tutorial.TM_TxtCurChapterTitle = &lobby_ui::Label(
        bar, "TM_TxtCurChapterTitle", {{0.3f, 0.06f}, {0.7f, 0.94f}}, "GameIntro", 26, scene_palette::kGold);
    engine::Button& next = lobby_ui::TextButton(
        bar, "TM_BtnNextSubChapter", lobby_ui::Mirror({{0.003f, 0.06f}, {0.28f, 0.94f}}),
        scene_palette::kWarm, "empty", 24, [&tutorial] { tutorial.ClkNextSubChapter(); });
    tutorial.TM_BtnNextSubChapter = &next;
    // Relies on the button keeping its label on a child named "Txt"; the result isn't checked, so
    // renaming that child would crash here.
    tutorial.TM_BtnNextSubChapterTxt = next.Object().Find("Txt")->GetComponent<TMPTextSetter>();
    next.Object().SetActive(false);
}

// The menu: the chapters in a scrolling list with the grid of the open chapter's sub-chapters below
// its button, and the skip, repeat and back buttons.
void BuildMenu(SceneObject& canvas, CtrlTutorial& tutorial) {
    SceneObject& menu = lobby_ui::Panel(canvas, "TM_Pnl", Color(0, 0, 0, 0.78f));
    SceneObject& box = lobby_ui::Child(menu, "Box", {{0.05f, 0.1f}, {0.95f, 0.9f}});
    lobby_ui::RoundFace(box, scene_palette::kInkLight);
    lobby_ui::Label(box, "Title", {{0.05f, 0.9f}, {0.95f, 0.98f}}, LangKey("Tutorial"), 40,
                    scene_palette::kGold);

    SceneObject& scroll = lobby_ui::Child(box, "Scroll View", {{0.05f, 0.3f}, {0.95f, 0.88f}});
    auto& view = scroll.AddComponent<engine::ScrollView>();
    SceneObject& viewport = lobby_ui::Child(scroll, "Viewport", {{0, 0}, {1, 1}});
    viewport.AddComponent<engine::RectMask>();
    SceneObject& content = viewport.CreateChild("Content");
    // Anchored to the viewport's top edge with the pivot on top, so the list grows downward as
    // chapters are added. The bottom offset has to follow Stretch, which zeroes both offsets; it
    // gives a starting height of 10 until the layout fits the height to its children.
    auto& contentRect = ui_kit::Stretch(content, {0, 1}, {1, 1});
    contentRect.pivot = {0.5f, 1.0f};
    contentRect.offsetMin = {0, -10};
    auto& chapters = content.AddComponent<engine::ListLayout>();
    chapters.childAlignment = engine::Alignment::UpperCenter;
    chapters.resizeToContent = true;
    view.viewport = viewport.GetComponent<engine::RectTransform>();
    view.content = &contentRect;
    // The grid is itself an entry of the chapter list, so its place among the siblings decides
    // which chapter button it appears under.
    SceneObject& grid = content.CreateChild("TM_SubChapterBtns_Holder");
    ui_kit::Place(grid, {0.5f, 1.0f}, {560, 150});
    auto& subChapters = grid.AddComponent<engine::GridLayout>();
    subChapters.columnCount = 2;
    tutorial.TM_ChapterBtns_HolderLayout = &chapters;
    tutorial.TM_SubChapterBtns_HolderLayout = &subChapters;

    lobby_ui::TextButton(box, "BtnSkipTutorial", {{0.1f, 0.16f}, {0.9f, 0.25f}}, scene_palette::kWarm,
                         LangKey("Tu_Skip"), 30, [&tutorial] { tutorial.ClkExitTutorial(); });
    lobby_ui::TextButton(box, "BtnRepeat", lobby_ui::Mirror({{0.1f, 0.04f}, {0.48f, 0.13f}}),
                         scene_palette::kAccent, LangKey("Tu_Repeat"), 28,
                         [&tutorial] { tutorial.ClkRepeat(); });
    lobby_ui::TextButton(box, "BtnBack", lobby_ui::Mirror({{0.52f, 0.04f}, {0.9f, 0.13f}}),
                         scene_palette::kField, LangKey("Back"), 28,
                         [&tutorial] { tutorial.TM_BackClicked(); });

    tutorial.imgSelectedBtn = RoundedPicture("TutorialMenuSelected", scene_palette::kAccent);
    tutorial.imgUnselectedBtn = RoundedPicture("TutorialMenuUnselected", scene_palette::kField);
    const engine::SpriteHandle unselected = tutorial.imgUnselectedBtn;
    // A factory in place of a template object: each call makes a new button under the given
    // parent, and the caller sets its text and its listener. The picture handle is captured by
    // value because the function is kept by the controller after BuildMenu has returned.
    tutorial.TM_btnTemplate = [unselected](SceneObject& parent) -> SceneObject& {
        SceneObject& button = parent.CreateChild("TM_btnTemplate");
        ui_kit::Place(button, {0, 1}, {560, 90});
        ui_kit::AddImage(button, Color::White(), true).sprite = unselected;
        button.AddComponent<engine::Button>();
        lobby_ui::Label(button, "Txt", {{0.04f, 0.08f}, {0.96f, 0.92f}}, "empty", 30, Color::White());
        return button;
    };
    menu.SetActive(false);
    tutorial.TM_Pnl = &menu;
}

}  // namespace

// Builds the lobby and the board first, since the controller is given pointers to both, then fills
// the canvas.
void BuildTutorialScene(engine::Scene& scene) {
    // The lobby copy: its logic under a parent the tutorial shows when it starts.
    SceneObject& mainRoom = scene.CreateObject("MainRoom_GO");
    // Switched off before the lobby is built under it, so nothing there becomes active until the
    // tutorial shows it. The board's root below is treated the same way.
    mainRoom.SetActive(false);
    LobbyRig lobby = BuildLobbyRig(scene, &mainRoom);

    // The tutorial board, its controller without the network (it sees the scene's name).
    SceneObject& gameGo = scene.CreateObject("gameCtrl_Go");
    gameGo.SetActive(false);
    // The tutorial's own bar takes the bottom of the screen, so the match's controls sit above it; the
    // steps' target rectangles are drawn for the cards at the very top.
    const BoardRig board = BuildBoardRig(scene, "CubeBoard_54", &gameGo, "GameCanvas",
                                         MatchHudPlace{.topDrop = 0.0f, .bottomLift = kTutorialBarHeight});
    // A board may come without a HUD canvas; the controller's field is then null too.
    if (board.hudCanvas != nullptr) {
        board.hudCanvas->SetActive(false);
    }

    SceneObject& canvas = ui_kit::AddCanvasRoot(scene, "TutorialCanvas");
    canvas.SetActive(false);
    auto& tutorial = canvas.AddComponent<CtrlTutorial>();
    tutorial.RoomCtrl_GO = &lobby.logic;
    tutorial.gameCtrl_Go = &gameGo;
    tutorial.gameHudCanvas = board.hudCanvas;

    // An invisible button over the whole screen. It is the canvas's first child, so the widgets
    // added after it lie in front and get their presses first.
    SceneObject& anywhere = lobby_ui::Child(canvas, "BtnTutorial_pnl", {{0, 0}, {1, 1}});
    ClearImage(anywhere, true);
    tutorial.BtnTutorial_pnl = &anywhere.AddComponent<engine::Button>();
    BuildQuickNaming(canvas, tutorial);

    SceneObject& overlay = canvas.CreateChild("highlight");
    // Twice the reference canvas each way, so it can shift by 360 across or 640 up or down and
    // still cover the 720 by 1280 screen.
    ui_kit::Place(overlay, {0.5f, 0.5f}, {1440, 2560});
    ui_kit::AddImage(overlay, Color::White()).sprite = OverlayPicture();
    // Presses on the dark area pass through to the full-screen button behind it.
    overlay.GetComponent<engine::Image>()->raycastTarget = false;
    overlay.SetActive(false);
    tutorial.highlight = &overlay;

    // The order sets what lies in front: the pointer over the bar, and the menu over both, so an
    // open menu covers the current step.
    BuildBottomBar(canvas, tutorial);
    BuildPointer(canvas, tutorial);
    BuildMenu(canvas, tutorial);
    canvas.SetActive(true);
}
