/*
 * Builds the widgets that the lobby panels share, from plain images and labels up to complete
 * cards, scroll columns and page bars. Most builders create a child stretched over a fraction of
 * its parent, add the components and return the one the caller has to bind. The larger widgets are
 * composed from the smaller ones, so a change in Child, RoundFace or Label spreads to nearly
 * everything. Reading direction is settled while building: Mirror and Arabic consult the current
 * language at that moment, and finished widgets keep the layout they got.
 */
#include "app/scenes/lobby/LobbyWidgets.h"

#include "app/scenes/ScenePalette.h"
#include "app/scenes/UiKit.h"
#include "engine/SceneObject.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/BoardShapeIconCtrl.h"
#include "game/lobby/GameCardCtrl.h"
#include "game/lobby/LobbyPictures.h"
#include "game/lobby/RoomCardCtrl.h"
#include "game/match/FillBarCtrl.h"
#include "game/match/LandsShapesCtrl.h"
#include "game/match/PlayerNameParCtrl.h"
#include "game/match/ProfileIconFrameLvCtrl.h"
#include "game/shell/PageNumberCtrl.h"

namespace lobby_ui {

using engine::Color;
using engine::SceneObject;
using namespace scene_palette;

// Language tag 0 selects the right-to-left layout. The answer is read afresh on each call and not
// cached, so widgets built before a language change keep their old direction.
bool Arabic() {
    return LanguagesManager::Instance().LanguageCurrentTag == 0;
}

// Reflects an area horizontally inside its parent and returns it unchanged for other languages.
// The edges swap roles so that min stays left of max: x from 0.1 to 0.4 becomes 0.6 to 0.9. Areas
// are relative to the parent, so mirroring a container moves it but does not reorder its contents;
// those need their own Mirror call.
Area Mirror(Area area) {
    if (!Arabic()) return area;
    return {{1.0f - area.max.x, area.min.y}, {1.0f - area.min.x, area.max.y}};
}

// The area gives the child's lower-left and upper-right corners as fractions of the parent, with y
// growing upwards. Values outside 0 to 1 are allowed and make the child stick out, as the level
// pill in Badge does.
SceneObject& Child(SceneObject& parent, std::string name, Area area) {
    SceneObject& object = parent.CreateChild(std::move(name));
    ui_kit::Stretch(object, area.min, area.max);
    return object;
}

// Returns the image so that callers can swap the default rounded sprite, for example for the pill,
// while keeping colour and press behaviour.
engine::Image& RoundFace(SceneObject& object, Color color, bool blocksPresses) {
    engine::Image& image = ui_kit::AddImage(object, color, blocksPresses);
    image.sprite = LobbyPictures::Get("Card_Round");
    return image;
}

// Covers the whole parent, and its backdrop takes presses so that they do not reach what lies
// behind. The panel is left active; callers hide it once its contents are built.
SceneObject& Panel(SceneObject& parent, std::string name, Color backdrop) {
    SceneObject& panel = Child(parent, std::move(name), {{0, 0}, {1, 1}});
    ui_kit::AddImage(panel, backdrop, true);
    return panel;
}

// Creates a localised text child and returns its setter, through which the text can be changed
// later.
TMPTextSetter& Label(SceneObject& parent, std::string name, Area area, std::string_view key, float fontSize,
                     Color color, engine::Alignment alignment) {
    SceneObject& object = Child(parent, std::move(name), area);
    TMPTextSetter& setter = ui_kit::AddLocalisedText(object, key, fontSize, color);
    // The result is used without a check, so this relies on AddLocalisedText having put a Text on
    // the same object.
    auto* text = object.GetComponent<engine::Text>();
    text->alignment = alignment;
    // The size passed in is an upper limit, not a fixed size. A long translation shrinks on its
    // single line, down to 14, to fit the area.
    text->autoSize = true;
    text->wrap = false;
    text->fontSizeMin = 14;
    text->fontSizeMax = fontSize;
    return setter;
}

engine::Image& Picture(SceneObject& parent, std::string name, Area area, std::string_view pictureName) {
    SceneObject& object = Child(parent, std::move(name), area);
    engine::Image& image = ui_kit::AddImage(object, Color::White());
    image.sprite = LobbyPictures::Get(pictureName);
    return image;
}

// The face is the button's own image and the caption is a child inset by a few percent, so the
// text keeps clear of the rounded edge.
engine::Button& TextButton(SceneObject& parent, std::string name, Area area, Color face, std::string_view key,
                           float fontSize, std::function<void()> onClick) {
    SceneObject& object = Child(parent, std::move(name), area);
    RoundFace(object, face);
    auto& button = object.AddComponent<engine::Button>();
    Label(object, "Txt", {{0.04f, 0.08f}, {0.96f, 0.92f}}, key, fontSize, Color::White());
    // An empty function is not subscribed, because calling an empty std::function throws. A caller
    // may pass none and subscribe to the returned button later.
    if (onClick) button.onClick.Subscribe(std::move(onClick));
    return button;
}

engine::Button& IconButton(SceneObject& parent, std::string name, Area area, Color face,
                           std::string_view pictureName, std::string_view key, float fontSize,
                           std::function<void()> onClick) {
    SceneObject& object = Child(parent, std::move(name), area);
    RoundFace(object, face);
    auto& button = object.AddComponent<engine::Button>();
    // Without a caption the icon is centred and takes 72% of both sides. With one it moves up,
    // starting at 0.34, which leaves the strip from 0.04 to 0.32 for the text.
    const Area iconArea =
        key.empty() ? Area{{0.14f, 0.14f}, {0.86f, 0.86f}} : Area{{0.22f, 0.34f}, {0.78f, 0.92f}};
    engine::Image& icon = Picture(object, "Icon", iconArea, pictureName);
    // The icon covers much of the button and would otherwise catch the press in its place.
    icon.raycastTarget = false;
    icon.preserveAspect = true;  // buttons come in every shape
    if (!key.empty()) {
        // A long name ("الملف الشخصي") may take the tile's whole width and a smaller size to stay inside.
        TMPTextSetter& label =
            Label(object, "Txt", {{0.03f, 0.04f}, {0.97f, 0.32f}}, key, fontSize, Color::White());
        // Lowers the limit that Label has just set from 14 to 11, so this has to come after the
        // Label call.
        label.Object().GetComponent<engine::Text>()->fontSizeMin = 11;
    }
    if (onClick) button.onClick.Subscribe(std::move(onClick));
    return button;
}

// The position is a fraction of the panel and is not mirrored, so the button stays at the upper
// left in both reading directions. The empty key means no caption, which leaves the size of 18
// unused.
engine::Button& BackButton(SceneObject& panel, Color face, std::function<void()> onClick) {
    return IconButton(panel, "btnBack", {{0.038f, 0.906f}, {0.158f, 0.971f}}, face, "Icon_Back", {}, 18,
                      std::move(onClick));
}

// Draws the band from `bandBottom` to the panel's top edge and puts the back button and title on
// it. Those two are children of the panel, so `titleArea` is in panel fractions. The back button
// starts at 0.906, so a `bandBottom` above that would leave part of it hanging below the band.
void PanelTop(SceneObject& panel, float bandBottom, std::string_view titleKey, Area titleArea,
              std::function<void()> onBack) {
    SceneObject& top = Child(panel, "Top", {{0, bandBottom}, {1, 1}});
    RoundFace(top, kInkLight, false);
    BackButton(panel, kField, std::move(onBack));
    Label(panel, "Title", titleArea, titleKey, 46, kGold);
}

// Makes the child object and leaves the rest to MakeField, which can also turn an existing object
// into a field.
engine::InputField& Field(SceneObject& parent, std::string name, Area area, std::string_view hintKey,
                          bool digitsOnly) {
    return MakeField(Child(parent, std::move(name), area), hintKey, digitsOnly);
}

engine::InputField& MakeField(SceneObject& object, std::string_view hintKey, bool digitsOnly) {
    RoundFace(object, kField);
    auto& field = object.AddComponent<engine::InputField>();
    field.SetContentType(engine::InputContentType::Standard);
    if (digitsOnly) field.SetCharacterLimit(5);
    // The hint and the typed text use the same area, so the text appears exactly where the hint
    // was.
    SceneObject& hint = Child(object, "Placeholder", {{0.05f, 0.1f}, {0.95f, 0.9f}});
    ui_kit::AddLocalisedText(hint, hintKey, 30, kMuted);
    field.placeholder = hint.GetComponent<engine::Text>();
    SceneObject& typed = Child(object, "Text", {{0.05f, 0.1f}, {0.95f, 0.9f}});
    // A plain Text without a localising setter, because it shows what the player types and not a
    // translated key.
    auto& text = typed.AddComponent<engine::Text>();
    text.fontSize = 34;
    text.color = Color::White();
    // The text lies over the field, so presses have to pass through it to reach the input.
    text.raycastTarget = false;
    text.wrap = false;
    field.textComponent = &text;
    return field;
}

// Builds the player badge in layers: icon, frame, then level pill. The icon is inset by 10% on
// each side, so the frame surrounds it. Neither image has a sprite yet; the returned component
// holds their pointers for later.
ProfileIconFrameLvCtrl& Badge(SceneObject& parent, std::string name, Area area) {
    SceneObject& object = Child(parent, std::move(name), area);
    auto& badge = object.AddComponent<ProfileIconFrameLvCtrl>();
    SceneObject& icon = Child(object, "Icon", {{0.1f, 0.1f}, {0.9f, 0.9f}});
    badge.icon_img = &ui_kit::AddImage(icon, Color::White());
    SceneObject& frame = Child(object, "Frame", {{0, 0}, {1, 1}});
    badge.frame_img = &ui_kit::AddImage(frame, Color::White());
    // The negative lower edge makes the pill hang 8% of the badge's height below it, so the badge
    // needs some free space underneath.
    SceneObject& pill = Child(object, "LvPill", {{0.22f, -0.08f}, {0.78f, 0.16f}});
    RoundFace(pill, kGold, false).sprite = LobbyPictures::Get("Card_Pill");
    badge.lv_txt = &Label(pill, "Lv", {{0.05f, 0.0f}, {0.95f, 1.0f}}, "empty", 26, kInk);
    return badge;
}

// Wraps one label, filling the plate's whole area, in a component that holds the name's setter.
// The alignment is passed on as given and is not flipped for Arabic.
PlayerNameParCtrl& NamePlate(SceneObject& parent, std::string name, Area area, float fontSize, Color color,
                             engine::Alignment alignment) {
    SceneObject& object = Child(parent, std::move(name), area);
    auto& plate = object.AddComponent<PlayerNameParCtrl>();
    plate.playerName_txt = &Label(object, "Name", {{0, 0}, {1, 1}}, "empty", fontSize, color, alignment);
    return plate;
}

// Builds a progress bar with an icon at its starting end. The track starts at 0.12 while the icon
// reaches 0.2, so they overlap; the icon is created last to belong on top of the track.
FillBarCtrl& Bar(SceneObject& parent, std::string name, Area area, std::string_view pictureName, Color fill) {
    SceneObject& object = Child(parent, std::move(name), area);
    auto& bar = object.AddComponent<FillBarCtrl>();
    const bool arabic = Arabic();
    SceneObject& track = Child(object, "Track", Mirror({{0.12f, 0.12f}, {1.0f, 0.88f}}));
    RoundFace(track, Color(0, 0, 0, 0.35f), false).sprite = LobbyPictures::Get("Card_Pill");
    SceneObject& filled = Child(track, "Fill", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    bar.fillBarImage = &ui_kit::AddImage(filled, fill);
    bar.fillBarImage->fillMethod = engine::ImageFill::Horizontal;
    // The track's area is mirrored, but that does not change how the fill grows. The flag makes it
    // grow from the right in Arabic, away from the icon.
    bar.fillBarImage->fillFromEnd = arabic;
    bar.txt = &Label(track, "Txt", {{0.08f, 0.0f}, {0.92f, 1.0f}}, "empty", 24, Color::White());
    Picture(object, "Icon", Mirror({{0.0f, 0.0f}, {0.2f, 1.0f}}), pictureName).raycastTarget = false;
    return bar;
}

// Turns an existing object into a vertical scrolling list and returns the content object, to which
// callers add their items. The chain is scroll object, masked viewport, content; the mask clips
// its children, so the content must stay below the viewport.
SceneObject& ScrollColumn(SceneObject& scrollObject, std::string contentName, float spacing,
                          float paddingTop) {
    SceneObject& viewport = Child(scrollObject, "Viewport", {{0, 0}, {1, 1}});
    viewport.AddComponent<engine::RectMask>();
    SceneObject& content = viewport.CreateChild(std::move(contentName));
    // Anchored to the top edge with the pivot there, so the height taken from the items extends
    // downwards and the first item stays in view.
    auto& contentRect = ui_kit::Stretch(content, {0, 1}, {1, 1});
    contentRect.pivot = {0.5f, 1.0f};
    auto& column = content.AddComponent<engine::ListLayout>();
    column.vertical = true;
    column.spacing = spacing;
    column.padding.top = paddingTop;
    column.childAlignment = engine::Alignment::UpperCenter;
    // The content starts with no height, so without this the scroll view would have no extent to
    // scroll over.
    column.resizeToContent = true;
    auto& scroll = scrollObject.AddComponent<engine::ScrollView>();
    scroll.viewport = viewport.GetComponent<engine::RectTransform>();
    scroll.content = &contentRect;
    scroll.vertical = true;
    scroll.horizontal = false;
    return content;
}

// The icon sits on a card that may be pressed, so it is excluded from press detection. The
// component gets the full set of shape pictures and is returned for the caller to bind.
BoardShapeIconCtrl& ShapeIcon(SceneObject& parent, Area area) {
    SceneObject& icon = Child(parent, "ShapeIcon", area);
    ui_kit::AddImage(icon, Color::White()).raycastTarget = false;
    auto& shapeIcon = icon.AddComponent<BoardShapeIconCtrl>();
    shapeIcon.boardShapeIcons = LobbyPictures::BoardShapeIcons();
    return shapeIcon;
}

// Puts the three land shapes side by side. The component is returned without pointers to the
// pictures, which are just its object's children in the order square, triangle, rhombus. Three
// pictures of 30 units with two gaps of 4 take 98 units.
LandsShapesCtrl& LandsShapesRow(SceneObject& parent, Area area) {
    SceneObject& lands = Child(parent, "LandsShapes", area);
    auto& shapes = lands.AddComponent<LandsShapesCtrl>();
    auto& row = lands.AddComponent<engine::ListLayout>();
    row.vertical = false;
    row.spacing = 4;
    row.childAlignment = engine::Alignment::MiddleCenter;
    const struct {
        const char* name;
        const char* picture;
    } kinds[] = {{"Square", "Land_Square"}, {"Triangle", "Land_Triangle"}, {"Rhombus", "Land_Rhombus"}};
    for (const auto& kind : kinds) {
        SceneObject& land = lands.CreateChild(kind.name);
        ui_kit::Place(land, {0.5f, 0.5f}, {30, 30});
        ui_kit::AddImage(land, Color::White()).sprite = LobbyPictures::Get(kind.picture);
    }
    return shapes;
}

// Builds a card with the board shape on top and a strip of three items below: dimensions, land
// shapes and board size.
GameCardCtrl& GameCard(SceneObject& parent, std::string name, Area area, Color face) {
    SceneObject& object = Child(parent, std::move(name), area);
    RoundFace(object, face);
    auto& card = object.AddComponent<GameCardCtrl>();
    card.boardShapeIconCtrl = &ShapeIcon(object, {{0.18f, 0.3f}, {0.82f, 0.94f}});
    card.Dimentions_txt =
        &Label(object, "Dimentions_txt", Mirror({{0.06f, 0.04f}, {0.36f, 0.28f}}), "3_Dimentions", 28, kGold);
    card.boardSize_txt = &Label(object, "boardSize_txt", Mirror({{0.64f, 0.04f}, {0.94f, 0.28f}}), "empty",
                                28, Color::White());
    // This area is centred, from 0.36 to 0.64, so mirroring would not change it. The texts on
    // either side do swap places.
    card.landsShapesCtrl = &LandsShapesRow(object, {{0.36f, 0.05f}, {0.64f, 0.27f}});
    return card;
}

// Builds the card of labelled values from a small table, plus a pill at the bottom for the room's
// privacy.
RoomCardCtrl& RoomCard(SceneObject& parent, std::string name, Area area, Color face) {
    SceneObject& object = Child(parent, std::move(name), area);
    RoundFace(object, face);
    auto& card = object.AddComponent<RoomCardCtrl>();
    const engine::Alignment start = engine::Alignment::MiddleLeft;
    const engine::Alignment end = engine::Alignment::MiddleRight;
    // Each entry holds the address of a pointer inside the card, so the loop can bind a different
    // member on each pass. The table, the row height and the loop bound all assume five rows and
    // have to change together.
    const struct {
        const char* row;
        const char* key;
        TMPTextSetter** value;
    } rows[] = {{"RoomRow", "Room_Number", &card.roomId_txt},
                {"HostRow", "Host", &card.host_txt},
                {"PlayersRow", "Players", &card.playersNum_txt},
                {"TimerRow", "Timer", &card.timer_txt},
                {"ScoreRow", "Land_Values", &card.score_txt}};
    // Five rows share 0.8 of the card, 0.16 each. They run from 0.96 down to 0.16, just above the
    // pill, whose top is at 0.14.
    const float rowHeight = 0.8f / 5.0f;
    for (int i = 0; i < 5; ++i) {
        const float top = 0.96f - rowHeight * static_cast<float>(i);
        SceneObject& row = Child(object, rows[i].row, {{0.05f, top - rowHeight}, {0.95f, top}});
        // The names reach past the values' start: a long name ("Room number") has a short value, and
        // the long values (the host's name) have short names.
        Label(row, "Key", Mirror({{0.0f, 0.0f}, {0.62f, 1.0f}}), rows[i].key, 24, kMuted, start);
        *rows[i].value =
            &Label(row, "Value", Mirror({{0.45f, 0.0f}, {1.0f, 1.0f}}), "empty", 26, Color::White(), end);
    }
    SceneObject& privacy = Child(object, "PrivacyPill", {{0.3f, 0.03f}, {0.7f, 0.14f}});
    RoundFace(privacy, kWarm, false).sprite = LobbyPictures::Get("Card_Pill");
    card.roomPass_txt =
        &Label(privacy, "roomPass_txt", {{0.05f, 0.0f}, {0.95f, 1.0f}}, "Public_Game", 22, Color::White());
    return card;
}

// Prepares an empty page bar: a grid, the two button pictures and a function that makes one page
// button. No page is created here, since the number of pages is not known at this point.
PageNumberCtrl& PageBar(SceneObject& parent, std::string name, Area area) {
    SceneObject& object = Child(parent, std::move(name), area);
    auto& pages = object.AddComponent<PageNumberCtrl>();
    auto& grid = object.AddComponent<engine::GridLayout>();
    // Page one belongs on the side where reading starts, so the grid fills from the right in
    // Arabic.
    grid.startCorner = Arabic() ? engine::GridCorner::UpperRight : engine::GridCorner::UpperLeft;
    grid.cellSize = {64, 64};
    grid.spacing = {14, 14};
    pages.gridLayoutGroup = &grid;
    pages.unclicked_img = TabUnselectedPicture();
    pages.clicked_img = TabSelectedPicture();
    // Runs later, in the grid object it is given. It captures nothing, so it does not depend on
    // this function's locals.
    pages.pageButtonTemplate = [](SceneObject& gridObject) -> SceneObject& {
        SceneObject& item = gridObject.CreateChild("Page");
        ui_kit::Place(item, {0, 1}, {64, 64});
        RoundFace(item, scene_palette::kAccent);
        // The button has no click handler yet; the code that creates the page has to attach one.
        item.AddComponent<engine::Button>();
        Label(item, "Txt", {{0, 0}, {1, 1}}, "empty", 30, Color::White());
        return item;
    };
    return pages;
}

// The chosen state uses the common rounded card sprite, so it needs no picture of its own.
engine::SpriteHandle TabSelectedPicture() {
    return LobbyPictures::Get("Card_Round");
}

// Returns a flat, opaque grey-blue picture that is made on the first call and shared afterwards.
engine::SpriteHandle TabUnselectedPicture() {
    // The static initialiser runs once, so the name Tab_Unselected is registered a single time
    // from here however many page bars are built.
    static const engine::SpriteHandle picture = [] {
        // One flat colour looks the same at any size, so 4 by 4 pixels are enough.
        engine::Picture dim(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                std::uint8_t* pixel = dim.Pixel(x, y);
                pixel[0] = pixel[1] = 92;
                pixel[2] = 112;
                pixel[3] = 255;
            }
        }
        return engine::ImageLibrary::Shared().Register("Tab_Unselected", std::move(dim));
    }();
    return picture;
}

}  // namespace lobby_ui
