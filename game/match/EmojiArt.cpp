/*
 * Draws twelve emoji from simple shapes and registers them as sprites. The first call of Pictures
 * runs each entry of Drawings on its own canvas, and later calls return the same list. Positions
 * are fractions of the canvas, with 0.5 in the middle and y growing downwards. Later shapes cover
 * earlier ones, so a face starts with Head and adds its features after it.
 */
#include "game/match/EmojiArt.h"

#include <functional>
#include <string>

#include "engine/render/ImageLibrary.h"
#include "game/profile/art/ArtCanvas.h"
#include "game/profile/art/ArtPalette.h"
#include "game/profile/art/BadgeArt.h"

namespace emoji_art {
namespace {

using glm::vec2;
namespace p = art_palette;

// Common line weight for the face features; the outlines of mouths, hearts and tears scale it
// down, for example 0.022 * 0.8 = 0.0176.
constexpr float kLine = 0.022f;
const ArtColor kYellow = ArtColor::Hex(0xFFC93C);
const ArtColor kRed = ArtColor::Hex(0xE8505B);
const ArtColor kBlue = ArtColor::Hex(0x5BC0EB);

// The gradient's centre sits up and left of the head's centre, so the lighter tone reads as a
// highlight and the darker one falls towards the lower right.
void Head(ArtCanvas& canvas, ArtColor colour = kYellow) {
    canvas.FillOutlined(Circle({0.5f, 0.5f}, 0.42f),
                        RadialGradient({0.4f, 0.35f}, 0.55f, Lighter(colour, 0.25f), Darker(colour, 0.12f)),
                        p::kInk, badge::kOutline * 2.0f);
}

void Eyes(ArtCanvas& canvas) {
    canvas.Fill(Ellipse({0.37f, 0.42f}, {0.045f, 0.065f}), p::kInk);
    canvas.Fill(Ellipse({0.63f, 0.42f}, {0.045f, 0.065f}), p::kInk);
    // Both glints have the same offset from their eye, 0.015 right and 0.02 up, so the light seems
    // to come from one side. They must follow the dark ellipses or they would be covered.
    canvas.Fill(Circle({0.385f, 0.40f}, 0.015f), ArtColor::Hex(0xFFFFFF));
    canvas.Fill(Circle({0.645f, 0.40f}, 0.015f), ArtColor::Hex(0xFFFFFF));
}

// Angles run clockwise from the right because y grows downwards. 200 to 340 is therefore the upper
// part of the circle, a raised happy eye, and 20 to 160 the lower part, a drooping lid.
void ClosedEye(ArtCanvas& canvas, vec2 centre, bool happy) {
    canvas.Fill(happy ? Arc(centre, 0.06f, 200.0f, 340.0f, kLine) : Arc(centre, 0.06f, 20.0f, 160.0f, kLine),
                p::kInk);
}

// The width is the radius of the arc, so a smaller value makes the smile both narrower and
// shallower.
void Smile(ArtCanvas& canvas, float width = 0.17f) {
    canvas.Fill(Arc({0.5f, 0.55f}, width, 25.0f, 155.0f, kLine), p::kInk);
}

void OpenMouth(ArtCanvas& canvas) {
    // Keeps the part of the circle below y = 0.6, which gives a flat upper lip and a mouth down to
    // 0.58 + 0.2 = 0.78.
    const Shape mouth = Intersect(Circle({0.5f, 0.58f}, 0.2f), HalfPlane(0.6f, false));
    canvas.FillOutlined(mouth, ArtColor::Hex(0x7A2230), p::kInk, kLine * 0.8f);
    // The tongue's circle starts at 0.82 - 0.1 = 0.72. Intersecting it with the mouth cuts off
    // what would hang out below 0.78.
    canvas.Fill(Intersect(mouth, Circle({0.5f, 0.82f}, 0.1f)), kRed);
}

// Two circles and a triangle, all scaled by size. The radius of 0.55 exceeds the offset of 0.5, so
// the lobes overlap in the middle without a gap. The tip lies 1.2 sizes below the centre: size
// 0.25 at y 0.47 reaches 0.77.
void Heart(ArtCanvas& canvas, vec2 centre, float size, ArtColor colour) {
    const Shape heart = Union({Circle(centre + vec2(-size * 0.5f, -size * 0.2f), size * 0.55f),
                               Circle(centre + vec2(size * 0.5f, -size * 0.2f), size * 0.55f),
                               Polygon({centre + vec2(-size * 1.02f, 0.0f), centre + vec2(size * 1.02f, 0.0f),
                                        centre + vec2(0.0f, size * 1.2f)})});
    canvas.FillOutlined(
        heart, LinearGradient(centre - vec2(0, size), Lighter(colour, 0.2f), centre + vec2(0, size), colour),
        p::kInk, kLine * 0.8f);
}

// The triangle's base meets the circle just above its middle, where the circle is about 0.048 wide
// on each side, so the drop has no visible corner. The tip is 0.1 above the given point.
void Tear(ArtCanvas& canvas, vec2 at) {
    canvas.FillOutlined(
        Union(Circle(at, 0.05f),
              Polygon({at + vec2(-0.048f, -0.015f), at + vec2(0.048f, -0.015f), at + vec2(0.0f, -0.1f)})),
        kBlue, p::kInk, kLine * 0.6f);
}

using Drawing = std::function<void(ArtCanvas&)>;

// An entry's place is the emoji's number, in the sprite name and in the picture list alike.
// Inserting or reordering entries changes which picture a number shows; a new one belongs at the
// end.
const std::vector<Drawing>& Drawings() {
    static const std::vector<Drawing> drawings{
        // 0 smile
        [](ArtCanvas& c) {
            Head(c);
            Eyes(c);
            Smile(c);
            badge::DrawCheeks(c, 0.6f, 0.25f, 0.05f);
        },
        // 1 laugh
        [](ArtCanvas& c) {
            Head(c);
            ClosedEye(c, {0.37f, 0.43f}, true);
            ClosedEye(c, {0.63f, 0.43f}, true);
            OpenMouth(c);
        },
        // 2 wink
        [](ArtCanvas& c) {
            Head(c);
            // Only the left eye is open, so it is drawn here instead of through Eyes, which draws
            // both.
            c.Fill(Ellipse({0.37f, 0.42f}, {0.045f, 0.065f}), p::kInk);
            ClosedEye(c, {0.63f, 0.44f}, true);
            Smile(c);
        },
        // 3 love
        [](ArtCanvas& c) {
            Head(c);
            Heart(c, {0.36f, 0.4f}, 0.08f, kRed);
            Heart(c, {0.64f, 0.4f}, 0.08f, kRed);
            Smile(c);
        },
        // 4 cool
        [](ArtCanvas& c) {
            Head(c);
            c.Fill(Union({RoundedBox({0.36f, 0.42f}, {0.12f, 0.07f}, 0.04f),
                          RoundedBox({0.64f, 0.42f}, {0.12f, 0.07f}, 0.04f),
                          Capsule({0.2f, 0.39f}, {0.8f, 0.39f}, 0.015f)}),
                   p::kInk);
            // Drawn after the glasses, since it lies on the dark lens.
            c.Fill(Capsule({0.3f, 0.4f}, {0.36f, 0.4f}, 0.012f), ArtColor::Hex(0x6A7796));
            Smile(c, 0.14f);
        },
        // 5 surprised
        [](ArtCanvas& c) {
            Head(c);
            Eyes(c);
            c.FillOutlined(Ellipse({0.5f, 0.7f}, {0.07f, 0.09f}), ArtColor::Hex(0x7A2230), p::kInk,
                           kLine * 0.8f);
        },
        // 6 sad
        [](ArtCanvas& c) {
            Head(c);
            Eyes(c);
            // The upper part of a circle centred low: its top is at 0.82 - 0.14 = 0.68 and the
            // corners hang below it.
            c.Fill(Arc({0.5f, 0.82f}, 0.14f, 205.0f, 335.0f, kLine), p::kInk);
            Tear(c, {0.33f, 0.6f});
        },
        // 7 angry
        [](ArtCanvas& c) {
            Head(c, ArtColor::Hex(0xF2784B));
            Eyes(c);
            // The inner ends of the brows are lower, 0.36 against 0.3, which makes the frown.
            c.Fill(Capsule({0.26f, 0.3f}, {0.44f, 0.36f}, kLine), p::kInk);
            c.Fill(Capsule({0.74f, 0.3f}, {0.56f, 0.36f}, kLine), p::kInk);
            c.Fill(Arc({0.5f, 0.8f}, 0.12f, 215.0f, 325.0f, kLine), p::kInk);
        },
        // 8 tears of joy
        [](ArtCanvas& c) {
            Head(c);
            ClosedEye(c, {0.37f, 0.43f}, true);
            ClosedEye(c, {0.63f, 0.43f}, true);
            OpenMouth(c);
            Tear(c, {0.18f, 0.55f});
            Tear(c, {0.82f, 0.55f});
        },
        // 9 sleepy
        [](ArtCanvas& c) {
            Head(c);
            ClosedEye(c, {0.37f, 0.44f}, false);
            ClosedEye(c, {0.63f, 0.44f}, false);
            c.Fill(Circle({0.5f, 0.7f}, 0.04f), p::kInk);
        },
        // 10 heart
        [](ArtCanvas& c) {
            Heart(c, {0.5f, 0.47f}, 0.25f, kRed);
        },
        // 11 star
        [](ArtCanvas& c) {
            c.FillOutlined(Star({0.5f, 0.53f}, 5, 0.42f, 0.19f),
                           RadialGradient({0.45f, 0.4f}, 0.5f, Lighter(kYellow, 0.3f), Darker(kYellow, 0.1f)),
                           p::kInk, badge::kOutline * 2.0f);
        },
    };
    return drawings;
}

}  // namespace

const std::vector<engine::SpriteHandle>& Pictures() {
    // The lambda runs once, when the static is first initialised, so the sprites are registered a
    // single time and the returned reference stays valid.
    static const std::vector<engine::SpriteHandle> pictures = [] {
        std::vector<engine::SpriteHandle> handles;
        const std::vector<Drawing>& drawings = Drawings();
        for (std::size_t i = 0; i < drawings.size(); ++i) {
            ArtCanvas canvas(kPictureSize);
            drawings[i](canvas);
            handles.push_back(
                engine::ImageLibrary::Shared().Register("Emoji" + std::to_string(i), canvas.ToPicture()));
        }
        return handles;
    }();
    return pictures;
}

}  // namespace emoji_art
