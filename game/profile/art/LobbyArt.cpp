/*
 * Paints the lobby's board shapes, gifts, icons and button faces from filled shapes in code.
 * Painter functions work in canvas units from 0 to 1, with y growing downwards, and lay shapes
 * back to front, so the order of fills decides what covers what. Draw gives a painter its own
 * canvas and turns the result into a named picture. Four list functions collect those pictures,
 * and LobbyArt::Get keeps one finished set for the whole process. DrawLobbyFaces manages its
 * canvases itself, because faces use a different size.
 */
#include "game/profile/art/LobbyArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "game/profile/art/ArtCanvas.h"
#include "game/profile/art/ArtPalette.h"

namespace {

using glm::vec2;
namespace p = art_palette;

// A fraction of the canvas side, not pixels: at kPictureSize 192 it comes to about 4.2 pixels.
constexpr float kOutline = 0.022f;

// The painter runs to completion before Draw returns and is not kept, so passing a temporary
// lambda is fine. A new canvas per call means no picture can inherit pixels from the one before.
NamedPicture Draw(std::string name, const std::function<void(ArtCanvas&)>& draw) {
    ArtCanvas canvas(LobbyArt::kPictureSize);
    draw(canvas);
    return {std::move(name), canvas.ToPicture()};
}

// The gradient is fixed to the canvas from y 0.15 to 0.9, not to the shape's own bounds. A small
// shape therefore shows just a slice of it: the bar in Minus, y 0.41 to 0.59, gets roughly the 35%
// to 59% part.
Paint TopLit(ArtColor color) {
    return LinearGradient({0.5f, 0.15f}, Lighter(color, 0.25f), {0.5f, 0.9f}, Darker(color, 0.12f));
}

// A filled polygon with the common outline.
void Face(ArtCanvas& canvas, std::vector<vec2> points, ArtColor color) {
    canvas.FillOutlined(Polygon(std::move(points)), TopLit(color), p::kInk, kOutline);
}

// The ink is partly transparent, so the face colour shows through and grid lines look lighter than
// the outlines. Points where two lines cross come out a little darker.
void Edge(ArtCanvas& canvas, vec2 a, vec2 b, float width = 0.012f) {
    canvas.Fill(Capsule(a, b, width), p::kInk.WithAlpha(0.55f));
}

// ---- Board shapes ----

void Cube(ArtCanvas& c) {
    // The three visible faces meet at centre, and neighbours reuse the same corner points, so
    // moving one corner keeps the faces joined.
    const vec2 top{0.5f, 0.12f}, left{0.14f, 0.31f}, right{0.86f, 0.31f}, centre{0.5f, 0.5f};
    const vec2 bottom{0.5f, 0.9f}, leftLow{0.14f, 0.7f}, rightLow{0.86f, 0.7f};
    Face(c, {top, right, centre, left}, p::kSky);
    Face(c, {left, centre, bottom, leftLow}, p::kRoyal);
    Face(c, {centre, right, rightLow, bottom}, Darker(p::kRoyal, 0.2f));
    // Two lines in each direction at the thirds cut a face into 3 by 3 cells. With t = 1/3 the
    // first line on the top face runs from (0.26, 0.247) to (0.62, 0.437), parallel to the
    // left-centre edge.
    for (float t : {1.0f / 3.0f, 2.0f / 3.0f}) {
        Edge(c, left + (top - left) * t, centre + (right - centre) * t);
        Edge(c, left + (centre - left) * t, top + (right - top) * t);
        Edge(c, left + (leftLow - left) * t, centre + (bottom - centre) * t);
        Edge(c, left + (centre - left) * t, leftLow + (bottom - leftLow) * t);
        Edge(c, centre + (bottom - centre) * t, right + (rightLow - right) * t);
        Edge(c, centre + (right - centre) * t, bottom + (rightLow - bottom) * t);
    }
}

// Lines parallel to each side through the thirds of the others, as a board of nine triangles.
void TriangleGrid(ArtCanvas& c, vec2 a, vec2 b, vec2 d) {
    // t is the distance from a corner along its two sides, so t = 1/3 cuts off one small tip and t
    // = 2/3 a tip twice as long. Together the lines leave rows of 1, 3 and 5 triangles.
    for (float t : {1.0f / 3.0f, 2.0f / 3.0f}) {
        Edge(c, a + (b - a) * t, a + (d - a) * t);
        Edge(c, b + (a - b) * t, b + (d - b) * t);
        Edge(c, d + (a - d) * t, d + (b - d) * t);
    }
}

// Both grids wait until the two faces are filled, otherwise the right face's outline would cover
// the ends of the left grid. They divide the shared apex-front edge at the same thirds, so the
// lines meet there.
void Pyramid(ArtCanvas& c) {
    const vec2 apex{0.5f, 0.1f}, left{0.1f, 0.82f}, front{0.58f, 0.92f}, right{0.92f, 0.74f};
    Face(c, {apex, left, front}, p::kSun);
    Face(c, {apex, front, right}, Darker(p::kGold, 0.1f));
    TriangleGrid(c, apex, left, front);
    TriangleGrid(c, apex, front, right);
}

void Rhombus(ArtCanvas& c) {
    const vec2 top{0.5f, 0.08f}, right{0.92f, 0.5f}, bottom{0.5f, 0.92f}, left{0.08f, 0.5f};
    Face(c, {top, right, bottom, left}, p::kViolet);
    // Four lines each way at the fifths give 5 by 5 cells, against the thirds used on the other
    // boards.
    for (float t : {0.2f, 0.4f, 0.6f, 0.8f}) {
        Edge(c, top + (left - top) * t, right + (bottom - right) * t);
        Edge(c, top + (right - top) * t, left + (bottom - left) * t);
    }
}

void Shed(ArtCanvas& c) {
    const vec2 ridgeL{0.3f, 0.12f}, ridgeR{0.72f, 0.12f};
    const vec2 eaveL{0.08f, 0.42f}, eaveR{0.92f, 0.42f}, eaveM{0.5f, 0.5f};
    const vec2 baseL{0.14f, 0.82f}, baseM{0.5f, 0.9f}, baseR{0.86f, 0.82f};
    Face(c, {eaveL, eaveM, baseM, baseL}, p::kLeaf);
    Face(c, {eaveM, eaveR, baseR, baseM}, Darker(p::kLeaf, 0.2f));
    // The roof follows the walls so that its outline lies on top along the eaves, whose three
    // points it shares with them.
    Face(c, {ridgeL, ridgeR, eaveR, eaveM, eaveL}, p::kRed);
    for (float t : {1.0f / 3.0f, 2.0f / 3.0f}) {
        Edge(c, eaveL + (eaveM - eaveL) * t, baseL + (baseM - baseL) * t);
        Edge(c, eaveM + (eaveR - eaveM) * t, baseM + (baseR - baseM) * t);
        Edge(c, eaveL + (baseL - eaveL) * t, eaveM + (baseM - eaveM) * t);
        Edge(c, eaveM + (baseM - eaveM) * t, eaveR + (baseR - eaveR) * t);
        Edge(c, ridgeL + (ridgeR - ridgeL) * t, eaveL + (eaveR - eaveL) * t);
    }
}

void Square(ArtCanvas& c) {
    c.FillOutlined(RoundedBox({0.5f, 0.5f}, {0.38f, 0.38f}, 0.04f), TopLit(p::kTeal), p::kInk, kOutline);
    for (float t : {1.0f / 3.0f, 2.0f / 3.0f}) {
        // Maps a share of the board onto the box, which spans 0.12 to 0.88: t = 1/3 gives 0.373.
        // The box is square and centred, so one value serves for both columns and rows.
        const float x = 0.12f + 0.76f * t;
        Edge(c, {x, 0.13f}, {x, 0.87f});
        Edge(c, {0.13f, x}, {0.87f, x});
    }
    // Sixteen dots at 0.12, 0.373, 0.627 and 0.88 on both axes, which are the border and the grid
    // lines. They come after the lines so that they cover the crossings.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            c.Fill(Circle({0.12f + 0.76f * static_cast<float>(i) / 3.0f,
                           0.12f + 0.76f * static_cast<float>(j) / 3.0f},
                          0.028f),
                   p::kWhite);
        }
    }
}

void Triangle(ArtCanvas& c) {
    const vec2 top{0.5f, 0.1f}, left{0.06f, 0.86f}, right{0.94f, 0.86f};
    Face(c, {top, right, left}, p::kCoral);
    TriangleGrid(c, top, left, right);
}

// One disc carries a triangle, a square and a rhombus, the same three shapes as the land icons.
// The small pieces have no outline and are told apart by colour.
void AnyAll(ArtCanvas& c) {
    c.FillOutlined(Circle({0.5f, 0.5f}, 0.4f),
                   RadialGradient({0.42f, 0.38f}, 0.5f, Lighter(p::kSlate, 0.5f), p::kSlate), p::kInk,
                   kOutline);
    c.Fill(Polygon({{0.2f, 0.62f}, {0.36f, 0.34f}, {0.52f, 0.62f}}), p::kSun);
    c.Fill(RoundedBox({0.62f, 0.44f}, {0.11f, 0.11f}, 0.02f), p::kSky);
    c.Fill(Polygon({{0.62f, 0.58f}, {0.74f, 0.68f}, {0.62f, 0.78f}, {0.5f, 0.68f}}), p::kCoral);
}

// ---- Gifts ----

void CoinStack(ArtCanvas& c, vec2 centre, float radius) {
    c.FillOutlined(Circle(centre, radius),
                   RadialGradient(centre - vec2(radius * 0.3f), radius * 1.3f, p::kSun, p::kGold),
                   Darker(p::kGold, 0.45f), kOutline);
    c.Fill(Ring(centre, radius * 0.72f, radius * 0.06f), Darker(p::kGold, 0.25f));
    c.Fill(Star(centre, 5, radius * 0.42f, radius * 0.18f), Lighter(p::kSun, 0.5f));
}

// The centres are about 0.33 apart while the radii add up to 0.5, so the second coin partly covers
// the first. Swapping the calls would swap which one is in front.
void Coins(ArtCanvas& c) {
    CoinStack(c, {0.36f, 0.6f}, 0.24f);
    CoinStack(c, {0.64f, 0.42f}, 0.26f);
}

// Serves both the "XP" gift and "Icon_XP", so a change here shows in both. The inner star keeps
// nearly the same ratio of radii as the outer one, 0.45, and so the same sharpness.
void ExperienceStar(ArtCanvas& c) {
    c.FillOutlined(Star({0.5f, 0.53f}, 5, 0.44f, 0.2f),
                   RadialGradient({0.45f, 0.42f}, 0.5f, Lighter(p::kSky, 0.45f), p::kRoyal), p::kInk,
                   kOutline);
    c.Fill(Star({0.5f, 0.53f}, 5, 0.2f, 0.09f), Lighter(p::kSky, 0.7f));
}

// ---- Lobby icons ----

// The land shapes a board is made of, as small flat icons.
void LandSquare(ArtCanvas& c) {
    // The land icons use an outline of 0.05, more than twice kOutline. Their colours match the
    // board icons of the same shape: teal square, coral triangle, violet rhombus.
    c.FillOutlined(RoundedBox({0.5f, 0.5f}, {0.36f, 0.36f}, 0.05f), TopLit(p::kTeal), p::kInk, 0.05f);
}

void LandTriangle(ArtCanvas& c) {
    c.FillOutlined(Polygon({{0.5f, 0.12f}, {0.9f, 0.84f}, {0.1f, 0.84f}}), TopLit(p::kCoral), p::kInk, 0.05f);
}

void LandRhombus(ArtCanvas& c) {
    c.FillOutlined(Polygon({{0.5f, 0.08f}, {0.88f, 0.5f}, {0.5f, 0.92f}, {0.12f, 0.5f}}), TopLit(p::kViolet),
                   p::kInk, 0.05f);
}

void Lock(ArtCanvas& c) {
    // The shackle goes first because its ends, at y 0.42, must disappear behind the body, whose
    // top edge is at 0.40.
    c.FillOutlined(Arc({0.5f, 0.42f}, 0.2f, 180.0f, 360.0f, 0.055f), p::kSteel, p::kInk, kOutline);
    c.FillOutlined(RoundedBox({0.5f, 0.64f}, {0.3f, 0.24f}, 0.06f), TopLit(p::kGold), p::kInk, kOutline);
    c.Fill(Circle({0.5f, 0.6f}, 0.05f), p::kInk);
    c.Fill(Capsule({0.5f, 0.62f}, {0.5f, 0.74f}, 0.022f), p::kInk);
}

// The bars are joined before outlining, so the ink follows the whole cross. Outlined one after the
// other, the second bar's rim would cut across the first. "Icon_NewRoom" and "Icon_Plus" both use
// this painter.
void Plus(ArtCanvas& c) {
    c.FillOutlined(
        Union(RoundedBox({0.5f, 0.5f}, {0.36f, 0.1f}, 0.05f), RoundedBox({0.5f, 0.5f}, {0.1f, 0.36f}, 0.05f)),
        TopLit(p::kWhite), p::kInk, kOutline);
}

void Robot(ArtCanvas& c) {
    // The rod is painted first so that the ball hides its top and the head, starting at y 0.21,
    // hides its lower end at 0.22.
    c.Fill(Capsule({0.5f, 0.1f}, {0.5f, 0.22f}, 0.02f), p::kInk);
    c.FillOutlined(Circle({0.5f, 0.1f}, 0.05f), p::kCoral, p::kInk, kOutline);
    c.FillOutlined(RoundedBox({0.5f, 0.48f}, {0.34f, 0.27f}, 0.1f), TopLit(p::kWhite), p::kInk, kOutline);
    c.FillOutlined(RoundedBox({0.5f, 0.46f}, {0.25f, 0.15f}, 0.07f), p::kNight, p::kInk, kOutline * 0.5f);
    c.Fill(Circle({0.4f, 0.45f}, 0.045f), p::kTeal);
    c.Fill(Circle({0.6f, 0.45f}, 0.045f), p::kTeal);
    c.FillOutlined(RoundedBox({0.5f, 0.86f}, {0.22f, 0.08f}, 0.04f), p::kSteel, p::kInk, kOutline);
}

void Dice(ArtCanvas& c) {
    const Shape die = Rotate(RoundedBox({0.5f, 0.5f}, {0.33f, 0.33f}, 0.08f), {0.5f, 0.5f}, 12.0f);
    c.FillOutlined(die, TopLit(p::kWhite), p::kInk, kOutline);
    const vec2 pips[] = {{0.36f, 0.36f}, {0.64f, 0.36f}, {0.5f, 0.5f}, {0.36f, 0.64f}, {0.64f, 0.64f}};
    // Pips are placed as on an upright die, then turned by the same 12 degrees about the same
    // pivot as the body. Angle and pivot must change in both places, or the pips slide off their
    // positions.
    for (vec2 pip : pips) c.Fill(Rotate(Circle(pip, 0.05f), {0.5f, 0.5f}, 12.0f), p::kRed);
}

void Magnifier(ArtCanvas& c) {
    // The handle starts about 0.25 from the lens centre, under the rim of radius 0.24, so the rim
    // has to come after it to cover the joint.
    c.FillOutlined(Capsule({0.6f, 0.6f}, {0.86f, 0.86f}, 0.07f), TopLit(p::kGold), p::kInk, kOutline);
    c.FillOutlined(Ring({0.42f, 0.42f}, 0.24f, 0.06f), TopLit(p::kWhite), p::kInk, kOutline);
    c.Fill(Circle({0.42f, 0.42f}, 0.18f), p::kSky.WithAlpha(0.45f));
    c.Fill(Arc({0.42f, 0.42f}, 0.12f, 200.0f, 260.0f, 0.025f), p::kWhite);
}

void Person(ArtCanvas& c) {
    c.FillOutlined(Circle({0.5f, 0.34f}, 0.17f), TopLit(p::kSkin), p::kInk, kOutline);
    c.FillOutlined(Intersect(Ellipse({0.5f, 0.92f}, {0.34f, 0.32f}), HalfPlane(0.9f, true)), TopLit(p::kSky),
                   p::kInk, kOutline);
}

void Cart(ArtCanvas& c) {
    c.FillOutlined(Polygon({{0.18f, 0.28f}, {0.86f, 0.28f}, {0.76f, 0.62f}, {0.28f, 0.62f}}),
                   TopLit(p::kCoral), p::kInk, kOutline);
    // Three capsules form the frame as one bent rod: each starts where the last one ended, and
    // their round ends fill the corners.
    c.Fill(Capsule({0.06f, 0.18f}, {0.18f, 0.18f}, 0.03f), p::kInk);
    c.Fill(Capsule({0.18f, 0.18f}, {0.3f, 0.72f}, 0.03f), p::kInk);
    c.Fill(Capsule({0.3f, 0.72f}, {0.78f, 0.72f}, 0.03f), p::kInk);
    c.FillOutlined(Circle({0.36f, 0.84f}, 0.07f), p::kSteel, p::kInk, kOutline);
    c.FillOutlined(Circle({0.72f, 0.84f}, 0.07f), p::kSteel, p::kInk, kOutline);
}

void Trophy(ArtCanvas& c) {
    c.Fill(Ring({0.26f, 0.36f}, 0.11f, 0.03f), p::kGold);
    c.Fill(Ring({0.74f, 0.36f}, 0.11f, 0.03f), p::kGold);
    c.FillOutlined(Intersect(Circle({0.5f, 0.26f}, 0.3f), HalfPlane(0.22f, true)), TopLit(p::kSun), p::kInk,
                   kOutline);
    c.FillOutlined(RoundedBox({0.5f, 0.66f}, {0.06f, 0.1f}, 0.02f), p::kGold, p::kInk, kOutline);
    c.FillOutlined(RoundedBox({0.5f, 0.84f}, {0.22f, 0.07f}, 0.03f), TopLit(p::kSlate), p::kInk, kOutline);
    c.Fill(Star({0.5f, 0.36f}, 5, 0.09f, 0.04f), Lighter(p::kSun, 0.6f));
}

void GiftBox(ArtCanvas& c) {
    c.FillOutlined(RoundedBox({0.5f, 0.64f}, {0.32f, 0.24f}, 0.04f), TopLit(p::kRed), p::kInk, kOutline);
    c.FillOutlined(RoundedBox({0.5f, 0.38f}, {0.37f, 0.09f}, 0.04f), TopLit(p::kCoral), p::kInk, kOutline);
    // One strip from y 0.3 to 0.9 crosses both lid and box, so it has to follow the two of them.
    c.Fill(RoundedBox({0.5f, 0.6f}, {0.06f, 0.3f}, 0.01f), p::kSun);
    // The loops mirror each other about x = 0.5, each turned about its own centre by opposite
    // angles. The knot comes last to cover the place where they meet.
    c.FillOutlined(Rotate(Ellipse({0.38f, 0.2f}, {0.13f, 0.07f}), {0.38f, 0.2f}, 25.0f), p::kSun, p::kInk,
                   kOutline);
    c.FillOutlined(Rotate(Ellipse({0.62f, 0.2f}, {0.13f, 0.07f}), {0.62f, 0.2f}, -25.0f), p::kSun, p::kInk,
                   kOutline);
    c.FillOutlined(Circle({0.5f, 0.27f}, 0.055f), p::kGold, p::kInk, kOutline);
}

void Video(ArtCanvas& c) {
    c.FillOutlined(RoundedBox({0.5f, 0.5f}, {0.4f, 0.3f}, 0.08f), TopLit(p::kLeaf), p::kInk, kOutline);
    // The corners average to x 0.5, which balances the triangle by area. Centring its bounds
    // instead would make it look pushed to the left.
    c.Fill(Polygon({{0.42f, 0.34f}, {0.66f, 0.5f}, {0.42f, 0.66f}}), p::kWhite);
}

void Share(ArtCanvas& c) {
    const vec2 a{0.28f, 0.5f}, b{0.7f, 0.26f}, d{0.7f, 0.74f};
    // Links come before the dots, which then cover the link ends.
    c.Fill(Capsule(a, b, 0.035f), p::kWhite);
    c.Fill(Capsule(a, d, 0.035f), p::kWhite);
    for (vec2 dot : {a, b, d}) c.FillOutlined(Circle(dot, 0.11f), p::kWhite, p::kInk, kOutline);
}

void Help(ArtCanvas& c) {
    c.FillOutlined(Circle({0.5f, 0.5f}, 0.4f), TopLit(p::kSky), p::kInk, kOutline);
    // The sign is a dot above an upright bar, like a letter i.
    c.Fill(Circle({0.5f, 0.3f}, 0.06f), p::kWhite);
    c.Fill(RoundedBox({0.5f, 0.58f}, {0.055f, 0.17f}, 0.05f), p::kWhite);
}

void Gear(ArtCanvas& c) {
    // Subtracting the disc leaves a real hole, so the background shows through and the outline
    // also follows the inner rim.
    c.FillOutlined(Subtract(Star({0.5f, 0.5f}, 8, 0.42f, 0.32f), Circle({0.5f, 0.5f}, 0.13f)),
                   TopLit(p::kSteel), p::kInk, kOutline);
}

void Back(ArtCanvas& c) {
    // All three strokes share the tip at (0.3, 0.5), and the union gives the arrow a single
    // outline without inner lines.
    c.FillOutlined(Union(Capsule({0.3f, 0.5f}, {0.74f, 0.5f}, 0.07f),
                         Union(Capsule({0.3f, 0.5f}, {0.52f, 0.28f}, 0.07f),
                               Capsule({0.3f, 0.5f}, {0.52f, 0.72f}, 0.07f))),
                   p::kWhite, p::kInk, kOutline);
}

void Minus(ArtCanvas& c) {
    c.FillOutlined(RoundedBox({0.5f, 0.5f}, {0.32f, 0.09f}, 0.05f), TopLit(p::kWhite), p::kInk, kOutline);
}

}  // namespace

// The names have to match the board shape members exactly, including the spelling "PyramideBoard".
std::vector<NamedPicture> DrawBoardShapeIcons() {
    return {Draw("CubeBoard", Cube), Draw("PyramideBoard", Pyramid), Draw("RhombusBoard", Rhombus),
            Draw("ShedBoard", Shed), Draw("SquareBoard", Square),    Draw("TriangleBoard", Triangle),
            Draw("AnyAll", AnyAll)};
}

std::vector<NamedPicture> DrawGiftPictures() {
    return {Draw("Coins", Coins), Draw("XP", ExperienceStar)};
}

std::vector<NamedPicture> DrawLobbyIcons() {
    return {
        Draw("Land_Square", LandSquare),
        Draw("Land_Triangle", LandTriangle),
        Draw("Land_Rhombus", LandRhombus),
        Draw("Icon_Coin", [](ArtCanvas& c) {
                 // CoinStack takes a place and a size, so a lambda supplies them: one centred coin
                 // from 0.1 to 0.9.
                 CoinStack(c, {0.5f, 0.5f}, 0.4f); }),
        Draw("Icon_XP", ExperienceStar),
        Draw("Icon_Lock", Lock),
        Draw("Icon_NewRoom", Plus),
        Draw("Icon_Robot", Robot),
        Draw("Icon_Random", Dice),
        Draw("Icon_Search", Magnifier),
        Draw("Icon_Profile", Person),
        Draw("Icon_Shop", Cart),
        Draw("Icon_Leaderboard", Trophy),
        Draw("Icon_Gift", GiftBox),
        Draw("Icon_Ads", Video),
        Draw("Icon_Share", Share),
        Draw("Icon_Setting", Gear),
        Draw("Icon_Help", Help),
        Draw("Icon_Back", Back),
        Draw("Icon_Plus", Plus),
        Draw("Icon_Minus", Minus),
    };
}

std::vector<NamedPicture> DrawLobbyFaces() {
    std::vector<NamedPicture> faces;
    ArtCanvas card(LobbyArt::kFaceSize);
    // Half-sizes of 0.5 fill the canvas edge to edge. The corner radius is 0.3 * 64 = 19.2 pixels,
    // inside the 24 pixel kFaceBorder, so slicing does not stretch the curve.
    card.Fill(RoundedBox({0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f), p::kWhite);
    faces.push_back({"Card_Round", card.ToPicture()});
    ArtCanvas pill(LobbyArt::kFaceSize);
    // A radius equal to the half-size turns the square into a full circle.
    pill.Fill(RoundedBox({0.5f, 0.5f}, {0.5f, 0.5f}, 0.5f), p::kWhite);
    faces.push_back({"Card_Pill", pill.ToPicture()});
    // The rim is the part of the full-size box left uncovered by the smaller one: 0.5 - 0.44 =
    // 0.06 of the side, about 3.8 pixels. The rim must therefore be filled first.
    auto framed = [](ArtColor fill, ArtColor rim) {
        ArtCanvas canvas(LobbyArt::kFaceSize);
        canvas.Fill(RoundedBox({0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f), rim);
        canvas.Fill(RoundedBox({0.5f, 0.5f}, {0.44f, 0.44f}, 0.25f),
                    LinearGradient({0.5f, 0.0f}, Lighter(fill, 0.15f), {0.5f, 1.0f}, fill));
        return canvas.ToPicture();
    };
    // Both selected faces share the gold rim and differ in fill, while the two unselected faces
    // are drawn with identical colours.
    faces.push_back({"Tab_Selected", framed(ArtColor::Hex(0x2E86AB), ArtColor::Hex(0xF1C440))});
    faces.push_back({"Tab_Unselected", framed(ArtColor::Hex(0x3A415A), ArtColor::Hex(0x4A526E))});
    faces.push_back({"Size_Selected", framed(ArtColor::Hex(0xE86E4C), ArtColor::Hex(0xF1C440))});
    faces.push_back({"Size_Unselected", framed(ArtColor::Hex(0x3A415A), ArtColor::Hex(0x4A526E))});
    return faces;
}

const LobbyArt& LobbyArt::Get() {
    // The lambda fills a local object so that the shared one can be const. The first caller pays
    // for drawing all 36 pictures, and threads arriving meanwhile wait for it. If drawing throws,
    // nothing is stored and the next call tries again.
    static const LobbyArt art = [] {
        LobbyArt drawn;
        drawn.boardShapes = DrawBoardShapeIcons();
        drawn.gifts = DrawGiftPictures();
        drawn.icons = DrawLobbyIcons();
        drawn.faces = DrawLobbyFaces();
        return drawn;
    }();
    return art;
}
