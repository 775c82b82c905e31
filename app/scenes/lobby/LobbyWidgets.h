#pragma once
// The pieces the lobby's panels are laid out with. Rectangles are fractions of the parent (x, y
// from the lower left), so a panel that covers the screen places its parts in screen fractions, as
// the tutorial's target rectangles are written. Rectangles of rows are mirrored for Arabic with
// Mirror; text alignments are not: they name the side a text starts on, and the renderer mirrors
// them for right-to-left texts itself.
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/Alignment.h"
#include "engine/ui/Color.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {
class Button;
class Image;
class InputField;
class SceneObject;
}  // namespace engine
class BoardShapeIconCtrl;
class FillBarCtrl;
class GameCardCtrl;
class LandsShapesCtrl;
class PageNumberCtrl;
class PlayerNameParCtrl;
class ProfileIconFrameLvCtrl;
class RoomCardCtrl;
class TMPTextSetter;

namespace lobby_ui {

// Whether the layout is built for Arabic (rows read from the right).
bool Arabic();
// A fraction rectangle, mirrored left to right for Arabic when `mirror`.
struct Area {
    glm::vec2 min;
    glm::vec2 max;
};
Area Mirror(Area area);

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, Area area);
// A rounded face (the "Card_Round" picture, nine-sliced) tinted with the colour.
engine::Image& RoundFace(engine::SceneObject& object, engine::Color color, bool blocksPresses = true);
// A full-screen panel: a dim backdrop that blocks presses, and the panel's own card.
engine::SceneObject& Panel(engine::SceneObject& parent, std::string name, engine::Color backdrop);
TMPTextSetter& Label(engine::SceneObject& parent, std::string name, Area area, std::string_view key,
                     float fontSize, engine::Color color,
                     engine::Alignment alignment = engine::Alignment::MiddleCenter);
engine::Image& Picture(engine::SceneObject& parent, std::string name, Area area,
                       std::string_view pictureName);
engine::Button& TextButton(engine::SceneObject& parent, std::string name, Area area, engine::Color face,
                           std::string_view key, float fontSize, std::function<void()> onClick);
// A button with a picture above its label (or the picture alone when `key` is empty).
engine::Button& IconButton(engine::SceneObject& parent, std::string name, Area area, engine::Color face,
                           std::string_view pictureName, std::string_view key, float fontSize,
                           std::function<void()> onClick);
// A panel's back button at the top left, under the band the ping label takes.
engine::Button& BackButton(engine::SceneObject& panel, engine::Color face, std::function<void()> onClick);
// A full-screen panel's top: the band from `bandBottom` up, the back button and the gold title.
void PanelTop(engine::SceneObject& panel, float bandBottom, std::string_view titleKey, Area titleArea,
              std::function<void()> onBack);
engine::InputField& Field(engine::SceneObject& parent, std::string name, Area area, std::string_view hintKey,
                          bool digitsOnly);
// The same on an object that already has its rectangle.
engine::InputField& MakeField(engine::SceneObject& object, std::string_view hintKey, bool digitsOnly);
// The icon in its frame with the level on a pill below.
ProfileIconFrameLvCtrl& Badge(engine::SceneObject& parent, std::string name, Area area);
PlayerNameParCtrl& NamePlate(engine::SceneObject& parent, std::string name, Area area, float fontSize,
                             engine::Color color,
                             engine::Alignment alignment = engine::Alignment::MiddleCenter);
// A bar with its picture at the start, the fill, and the value on top.
FillBarCtrl& Bar(engine::SceneObject& parent, std::string name, Area area, std::string_view pictureName,
                 engine::Color fill);
// A vertical scroll view on `scrollObject`: a masked "Viewport" over a column named `contentName`
// that grows downwards from the top with its children. Returns the column.
engine::SceneObject& ScrollColumn(engine::SceneObject& scrollObject, std::string contentName, float spacing,
                                  float paddingTop);
// A tab of a panel's header: its object's name, its label's key, where it sits.
struct TabEntry {
    const char* name;
    const char* key;
    Area area;
};
// A board shape's picture ("ShapeIcon"), told which shape by its controller.
BoardShapeIconCtrl& ShapeIcon(engine::SceneObject& parent, Area area);
// The row of land-shape icons ("LandsShapes": Square, Triangle, Rhombus) a board is made of.
LandsShapesCtrl& LandsShapesRow(engine::SceneObject& parent, Area area);
// The board's picture, its dimension and size, and the land-shape icons.
GameCardCtrl& GameCard(engine::SceneObject& parent, std::string name, Area area, engine::Color face);
// The room's number, privacy, host, players, timer and land values in rows.
RoomCardCtrl& RoomCard(engine::SceneObject& parent, std::string name, Area area, engine::Color face);

// A centred row of numbered page buttons.
PageNumberCtrl& PageBar(engine::SceneObject& parent, std::string name, Area area);
// The pictures of a chosen and of an unchosen tab.
engine::SpriteHandle TabSelectedPicture();
engine::SpriteHandle TabUnselectedPicture();

}  // namespace lobby_ui
