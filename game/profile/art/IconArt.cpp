// The profile icons: two shadow figures for the free icons, then characters, each on its own
// coloured badge, drawn from simple shapes with a common outline.
#include <utility>
#include <vector>

#include "game/profile/art/ArtPalette.h"
#include "game/profile/art/BadgeArt.h"
#include "game/profile/art/CosmeticArt.h"

namespace {

using badge::kOutline;
using glm::vec2;
namespace p = art_palette;

// The limits are heights in the picture, not fractions of the shape, so callers pass roughly the
// shape's own top and bottom. The boy's head, for example, spans 0.29 to 0.67 and uses 0.3 to
// 0.68. With the defaults a small shape would show only a slice of the gradient.
Paint TopLit(ArtColor color, float from = 0.2f, float to = 0.8f) {
    return LinearGradient({0.5f, from}, Lighter(color, 0.18f), {0.5f, to}, Darker(color, 0.1f));
}

// Head, neck and shoulders as one silhouette.
Shape Bust(vec2 headCenter, float headRadius, vec2 shoulderRadii) {
    // The neck follows the head's height but stays at x 0.5, as do the shoulders, so the head
    // should be centred there too. For a head at 0.44 with radius 0.16 the neck is centred at 0.61
    // and reaches up to 0.55, well inside the head.
    return Union({Circle(headCenter, headRadius),
                  RoundedBox({0.5f, headCenter.y + headRadius + 0.01f}, {0.075f, 0.06f}, 0.03f),
                  Ellipse({0.5f, 0.93f}, shoulderRadii)});
}

// A rounded ghost from `top` to a scalloped hem at `bottom`.
Shape GhostBody(float top, float halfWidth, float bottom) {
    // The box joins the head circle at its widest line and ends at the hem. With top 0.22, half
    // width 0.2 and bottom 0.8 it runs from 0.42 to 0.76. The hem must lie below top + halfWidth,
    // or the box height turns negative.
    const float hem = bottom - 0.04f;
    std::vector<Shape> parts{Circle({0.5f, top + halfWidth}, halfWidth),
                             RoundedBox({0.5f, (top + halfWidth + hem) / 2.0f},
                                        {halfWidth, (hem - top - halfWidth) / 2.0f}, 0.0f)};
    // Four bumps of this radius exactly fill the width: for a half width of 0.2 the radius is 0.05
    // and the centres are 0.35, 0.45, 0.55 and 0.65. They hang one radius below the hem, so the
    // lowest point is 0.81 in that case and moves with halfWidth as well as bottom.
    const float bump = halfWidth / 4.0f;
    for (int i = 0; i < 4; ++i) {
        parts.push_back(Circle({0.5f - halfWidth + bump * static_cast<float>(2 * i + 1), hem}, bump));
    }
    return Union(std::move(parts));
}

// The features are placed around x 0.5, so the head must be centred there. smileY is the centre of
// the mouth's circle, not the mouth itself: with 0.565 the smile's lowest point is near 0.625 and
// the cheeks sit at 0.6.
void DrawFace(ArtCanvas& canvas, float eyeY, float smileY) {
    badge::DrawEye(canvas, {0.43f, eyeY}, {0.024f, 0.032f});
    badge::DrawEye(canvas, {0.57f, eyeY}, {0.024f, 0.032f});
    canvas.Fill(Arc({0.5f, smileY}, 0.06f, 30.0f, 150.0f, 0.012f), p::kInk);
    badge::DrawCheeks(canvas, smileY + 0.035f, 0.12f, 0.03f);
}

// The ellipse starts at 0.73 and runs off the bottom of the picture, so only the shoulders show.
// Call this before drawing the head, which then covers the upper end of the neck, at 0.64.
void DrawShirt(ArtCanvas& canvas, ArtColor color) {
    canvas.FillOutlined(Ellipse({0.5f, 0.98f}, {0.31f, 0.25f}), TopLit(color, 0.74f, 1.0f), p::kInk,
                        kOutline);
    canvas.FillOutlined(RoundedBox({0.5f, 0.7f}, {0.055f, 0.06f}, 0.02f), p::kSkinShade, p::kInk, kOutline);
}

// The shadow figures: a body in one tone and the hair in a darker one.
void MaleShadow(ArtCanvas& canvas) {
    badge::DrawBackground(canvas, ArtColor::Hex(0xDDE5F2), ArtColor::Hex(0x8F9DBC));
    const ArtColor body = ArtColor::Hex(0x6A7796);
    canvas.Fill(Bust({0.5f, 0.44f}, 0.16f, {0.34f, 0.26f}), TopLit(body, 0.3f, 0.95f));
    // The circle is slightly larger than the head, 0.172 against 0.16, so the hair stands out
    // around the skull. The half plane cuts it off at the hairline, and the tilted ellipse adds a
    // sweep to one side.
    const Shape hair = Union(Intersect(Circle({0.5f, 0.435f}, 0.172f), HalfPlane(0.38f, false)),
                             Rotate(Ellipse({0.45f, 0.34f}, {0.13f, 0.06f}), {0.45f, 0.34f}, 10.0f));
    canvas.Fill(hair, Darker(body, 0.3f));
}

void FemaleShadow(ArtCanvas& canvas) {
    badge::DrawBackground(canvas, ArtColor::Hex(0xF4DFEA), ArtColor::Hex(0xBC8FA9));
    const ArtColor body = ArtColor::Hex(0x8E6587);
    const ArtColor hairColor = Darker(body, 0.3f);
    // Hair falling to the shoulders behind the head.
    canvas.Fill(Union(Ellipse({0.5f, 0.43f}, {0.2f, 0.2f}),
                      Grow(Polygon({{0.35f, 0.45f}, {0.65f, 0.45f}, {0.7f, 0.64f}, {0.3f, 0.64f}}), 0.03f)),
                hairColor);
    // Painted over the back hair, whose ellipse is 0.2 wide each way against a head radius of
    // 0.15, so a border of hair stays visible. The fringe has to come after this to lie on the
    // forehead.
    canvas.Fill(Bust({0.5f, 0.45f}, 0.15f, {0.3f, 0.25f}), TopLit(body, 0.3f, 0.95f));
    const Shape fringe = Union(Intersect(Circle({0.5f, 0.44f}, 0.165f), HalfPlane(0.37f, false)),
                               Rotate(Ellipse({0.57f, 0.36f}, {0.12f, 0.055f}), {0.57f, 0.36f}, -18.0f));
    canvas.Fill(fringe, hairColor);
}

void Boy(ArtCanvas& canvas) {
    badge::DrawBackground(canvas, ArtColor::Hex(0xD3EDFF), ArtColor::Hex(0x62A6E8));
    DrawShirt(canvas, p::kCoral);
    // The ears reach from 0.27 to 0.36 on the left, and the head drawn next starts at 0.31, so it
    // hides their inner part and the outline there.
    for (float x : {0.315f, 0.685f}) {
        canvas.FillOutlined(Circle({x, 0.5f}, 0.045f), p::kSkin, p::kInk, kOutline);
    }
    canvas.FillOutlined(Circle({0.5f, 0.48f}, 0.19f), TopLit(p::kSkin, 0.3f, 0.68f), p::kInk, kOutline);
    // The parts are joined before filling so that one outline runs around the whole hair. Filled
    // one by one, they would show ink lines where they overlap.
    const Shape hair = Union({Intersect(Circle({0.5f, 0.47f}, 0.205f), HalfPlane(0.385f, false)),
                              Rotate(Ellipse({0.43f, 0.38f}, {0.13f, 0.055f}), {0.43f, 0.38f}, 12.0f),
                              Capsule({0.52f, 0.27f}, {0.57f, 0.22f}, 0.025f)});
    canvas.FillOutlined(hair, TopLit(p::kHairBrown, 0.22f, 0.42f), p::kInk, kOutline);
    // The brows are mirrored about x 0.5 and stay above the eyes, whose top edge is at 0.488.
    canvas.Fill(Capsule({0.4f, 0.465f}, {0.46f, 0.46f}, 0.01f), p::kHairBrown);
    canvas.Fill(Capsule({0.54f, 0.46f}, {0.6f, 0.465f}, 0.01f), p::kHairBrown);
    DrawFace(canvas, 0.52f, 0.565f);
}

void Girl(ArtCanvas& canvas) {
    badge::DrawBackground(canvas, ArtColor::Hex(0xF1E6FF), ArtColor::Hex(0xA083E6));
    // The bunches go down first, so the main hair, which starts at 0.265, covers their inner side
    // and they seem to grow out from behind it.
    for (float x : {0.27f, 0.73f}) {
        canvas.FillOutlined(Circle({x, 0.56f}, 0.085f), TopLit(p::kHairAuburn, 0.48f, 0.64f), p::kInk,
                            kOutline);
    }
    canvas.FillOutlined(
        Union(Ellipse({0.5f, 0.45f}, {0.235f, 0.225f}), RoundedBox({0.5f, 0.58f}, {0.22f, 0.14f}, 0.1f)),
        TopLit(p::kHairAuburn, 0.25f, 0.7f), p::kInk, kOutline);
    for (float x : {0.33f, 0.67f}) {
        // Small pieces take a thinner outline, here 0.0098, because the full width would swallow
        // much of a 0.028 radius.
        canvas.FillOutlined(Circle({x, 0.6f}, 0.028f), p::kSun, p::kInk, kOutline * 0.7f);
    }
    // Comes after the long hair and before the head, so the hair falls behind the shoulders and
    // the neck still ends under the chin.
    DrawShirt(canvas, p::kTeal);
    canvas.FillOutlined(Circle({0.5f, 0.485f}, 0.175f), TopLit(p::kSkin, 0.32f, 0.66f), p::kInk, kOutline);
    const Shape fringe = Union(Intersect(Circle({0.5f, 0.475f}, 0.19f), HalfPlane(0.38f, false)),
                               Rotate(Ellipse({0.59f, 0.385f}, {0.12f, 0.055f}), {0.59f, 0.385f}, -16.0f));
    canvas.FillOutlined(fringe, TopLit(p::kHairAuburn, 0.28f, 0.42f), p::kInk, kOutline);
    canvas.FillOutlined(Star({0.38f, 0.35f}, 5, 0.05f, 0.022f), p::kSun, p::kInk, kOutline * 0.7f);
    // Lashes: side mirrors one stroke to both eyes. On the left it starts at 0.405, right at the
    // eye's outer edge of 0.406, and rises 0.02 outwards to 0.38.
    for (float side : {-1.0f, 1.0f}) {
        const vec2 corner{0.5f + side * 0.095f, 0.5f};
        canvas.Fill(Capsule(corner, corner + vec2(side * 0.025f, -0.02f), 0.007f), p::kInk);
    }
    DrawFace(canvas, 0.52f, 0.565f);
}

void Ghost(ArtCanvas& canvas) {
    badge::DrawBackground(canvas, ArtColor::Hex(0x5869A8), ArtColor::Hex(0x1B2145));
    // Sparkles follow the background directly, so the figure painted next covers any that it
    // reaches.
    badge::DrawSparkles(canvas, p::kWhite.WithAlpha(0.75f));
    canvas.FillOutlined(GhostBody(0.22f, 0.2f, 0.8f),
                        LinearGradient({0.5f, 0.25f}, p::kWhite, {0.5f, 0.8f}, ArtColor::Hex(0xCDD3F2)),
                        p::kInk, kOutline);
    canvas.Fill(Ellipse({0.44f, 0.45f}, {0.03f, 0.045f}), p::kInk);
    canvas.Fill(Ellipse({0.56f, 0.45f}, {0.03f, 0.045f}), p::kInk);
    canvas.Fill(Ellipse({0.5f, 0.56f}, {0.028f, 0.036f}), p::kInk);
    canvas.Fill(Ellipse({0.37f, 0.34f}, {0.03f, 0.05f}), p::kWhite.WithAlpha(0.8f));
}

void Ninja(ArtCanvas& canvas) {
    badge::DrawBackground(canvas, ArtColor::Hex(0xFFCDB8), ArtColor::Hex(0xDB4F45));
    const ArtColor cloth = ArtColor::Hex(0x2F3452);
    canvas.FillOutlined(Ellipse({0.5f, 0.98f}, {0.31f, 0.25f}), TopLit(cloth, 0.74f, 1.0f), p::kInk,
                        kOutline);
    // The tails are drawn before the head so that it overlaps their roots, and the knot at (0.69,
    // 0.35) later hides the place where they meet the headband.
    const Shape tails = Union(Polygon({{0.66f, 0.33f}, {0.9f, 0.24f}, {0.84f, 0.33f}, {0.7f, 0.37f}}),
                              Polygon({{0.67f, 0.36f}, {0.88f, 0.44f}, {0.79f, 0.46f}, {0.67f, 0.4f}}));
    canvas.FillOutlined(tails, p::kRed, p::kInk, kOutline);
    const Shape head = Circle({0.5f, 0.47f}, 0.2f);
    canvas.FillOutlined(head, TopLit(cloth, 0.27f, 0.67f), p::kInk, kOutline);
    // The box is wider than the head, 0.3 against 0.2 each way, and the intersection trims it to
    // the head's curve. A plain box would stick out at both sides.
    canvas.Fill(Intersect(head, RoundedBox({0.5f, 0.345f}, {0.3f, 0.03f}, 0.0f)),
                TopLit(p::kRed, 0.31f, 0.38f));
    canvas.FillOutlined(Circle({0.69f, 0.35f}, 0.028f), p::kRed, p::kInk, kOutline * 0.7f);
    canvas.Fill(RoundedBox({0.5f, 0.48f}, {0.15f, 0.052f}, 0.05f), p::kSkin);
    badge::DrawEye(canvas, {0.44f, 0.49f}, {0.022f, 0.026f});
    badge::DrawEye(canvas, {0.56f, 0.49f}, {0.022f, 0.026f});
    // Strips of cloth over the top of the face opening serve as brows. Their inner ends are lower,
    // 0.46 against 0.44, which makes the look stern.
    canvas.Fill(Capsule({0.39f, 0.44f}, {0.47f, 0.46f}, 0.011f), cloth);
    canvas.Fill(Capsule({0.53f, 0.46f}, {0.61f, 0.44f}, 0.011f), cloth);
    canvas.Fill(Arc({0.5f, 0.6f}, 0.12f, 60.0f, 120.0f, 0.006f), Lighter(cloth, 0.25f));
}

void CheerfulGhost(ArtCanvas& canvas) {
    badge::DrawBackground(canvas, ArtColor::Hex(0xFFF3C4), ArtColor::Hex(0xFFAA3D));
    badge::DrawSparkles(canvas, p::kWhite.WithAlpha(0.85f));
    const vec2 pivot{0.5f, 0.55f};
    const float tilt = -8.0f;
    // Turns a part about the pivot shared by the whole figure. Body, eyes, mouth and cheeks must
    // go through it with the same pivot and angle, or the face would drift off the body.
    const auto tilted = [&](Shape shape) { return Rotate(std::move(shape), pivot, tilt); };
    // The arm is first turned about its own root at (0.68, 0.5), inside the body's edge at 0.7,
    // and then tilts with the body. The union gives both a single outline.
    canvas.FillOutlined(tilted(Union(GhostBody(0.22f, 0.2f, 0.8f),
                                     Rotate(Ellipse({0.73f, 0.5f}, {0.07f, 0.035f}), {0.68f, 0.5f}, -35.0f))),
                        LinearGradient({0.5f, 0.25f}, p::kWhite, {0.5f, 0.8f}, ArtColor::Hex(0xCFF3E4)),
                        p::kInk, kOutline);
    for (float x : {0.43f, 0.57f}) {
        // These arcs cover the opposite side of the circle from the smiles, 195 to 345 degrees
        // instead of 30 to 150, so the eyes look closed and happy.
        canvas.Fill(tilted(Arc({x, 0.46f}, 0.03f, 195.0f, 345.0f, 0.011f)), p::kInk);
    }
    // The circle is cut at its own centre height, leaving a half disc from 0.52 to 0.595 before
    // the tilt.
    const Shape mouth = tilted(Intersect(Circle({0.5f, 0.52f}, 0.075f), HalfPlane(0.52f, true)));
    canvas.Fill(mouth, p::kInk);
    // The mouth is already tilted, so only the tongue is tilted here; wrapping the whole
    // intersection would turn the mouth twice. The intersection keeps the tongue from hanging
    // below the lip.
    canvas.Fill(Intersect(mouth, tilted(Circle({0.5f, 0.6f}, 0.04f))), p::kCoral);
    canvas.Fill(tilted(Ellipse({0.38f, 0.52f}, {0.032f, 0.022f})), p::kBlush);
    canvas.Fill(tilted(Ellipse({0.62f, 0.52f}, {0.032f, 0.022f})), p::kBlush);
}

void WiseGhost(ArtCanvas& canvas) {
    badge::DrawBackground(canvas, ArtColor::Hex(0xB2EDE3), ArtColor::Hex(0x2A867D));
    canvas.FillOutlined(GhostBody(0.27f, 0.195f, 0.82f),
                        LinearGradient({0.5f, 0.3f}, p::kWhite, {0.5f, 0.82f}, ArtColor::Hex(0xD4CCF0)),
                        p::kInk, kOutline);
    for (float x : {0.44f, 0.56f}) {
        // The lens is translucent and goes under its rim and pupil, so both stay crisp.
        canvas.Fill(Circle({x, 0.5f}, 0.045f), p::kWhite.WithAlpha(0.6f));
        canvas.Fill(Ring({x, 0.5f}, 0.045f, 0.009f), p::kInk);
        // Both pupils move by the same small amount right and down, not mirrored, so the two eyes
        // look the same way.
        canvas.Fill(Circle({x + 0.004f, 0.505f}, 0.016f), p::kInk);
    }
    // The bridge spans the gap between the rims, which runs from 0.485 to 0.515.
    canvas.Fill(Arc({0.5f, 0.51f}, 0.02f, 200.0f, 340.0f, 0.008f), p::kInk);
    canvas.Fill(Arc({0.5f, 0.57f}, 0.04f, 40.0f, 140.0f, 0.009f), p::kInk);
    const Shape hat = Polygon({{0.35f, 0.32f}, {0.65f, 0.32f}, {0.57f, 0.1f}, {0.62f, 0.04f}, {0.5f, 0.08f}});
    canvas.FillOutlined(hat, TopLit(p::kViolet, 0.06f, 0.32f), p::kInk, kOutline);
    // The brim follows the cone because it hides the cone's straight base at 0.32.
    canvas.FillOutlined(Ellipse({0.5f, 0.32f}, {0.2f, 0.035f}), Darker(p::kViolet, 0.15f), p::kInk, kOutline);
    canvas.Fill(Star({0.515f, 0.22f}, 5, 0.038f, 0.016f), p::kSun);
    canvas.Fill(Star({0.45f, 0.14f}, 4, 0.016f, 0.006f), p::kSun);
}

void Astronaut(ArtCanvas& canvas) {
    badge::DrawBackground(canvas, ArtColor::Hex(0x3B5294), ArtColor::Hex(0x0E1433));
    badge::DrawSparkles(canvas, p::kWhite.WithAlpha(0.85f));
    const ArtColor suit = ArtColor::Hex(0xEEF1F7);
    canvas.FillOutlined(Ellipse({0.5f, 0.99f}, {0.33f, 0.26f}), TopLit(suit, 0.74f, 1.0f), p::kInk, kOutline);
    canvas.FillOutlined(RoundedBox({0.5f, 0.86f}, {0.075f, 0.04f}, 0.015f), p::kSteel, p::kInk,
                        kOutline * 0.7f);
    canvas.Fill(Circle({0.47f, 0.86f}, 0.014f), p::kCoral);
    canvas.Fill(Circle({0.53f, 0.86f}, 0.014f), p::kSun);
    // The antenna's foot is about 0.239 from the helmet's centre, within the 0.249 that helmet and
    // outline reach, so the helmet painted later covers it.
    canvas.Fill(Capsule({0.63f, 0.27f}, {0.68f, 0.17f}, 0.009f), p::kInk);
    canvas.FillOutlined(Circle({0.685f, 0.16f}, 0.022f), p::kCoral, p::kInk, kOutline * 0.7f);
    // Centred on the helmet's left and right edges, these pads lose their inner half under it, so
    // they have to be drawn first.
    for (float x : {0.265f, 0.735f}) {
        canvas.FillOutlined(RoundedBox({x, 0.48f}, {0.03f, 0.065f}, 0.02f), p::kSteel, p::kInk, kOutline);
    }
    canvas.FillOutlined(Circle({0.5f, 0.47f}, 0.235f), TopLit(suit, 0.24f, 0.7f), p::kInk, kOutline);
    const Shape visor = RoundedBox({0.5f, 0.48f}, {0.17f, 0.13f}, 0.11f);
    canvas.FillOutlined(visor,
                        LinearGradient({0.5f, 0.35f}, ArtColor::Hex(0x3550A0), {0.5f, 0.61f}, p::kNight),
                        p::kInk, kOutline);
    // Intersecting with the visor keeps the reflection on the glass even if the arc or the visor
    // is resized.
    canvas.Fill(Intersect(visor, Arc({0.5f, 0.49f}, 0.115f, 195.0f, 250.0f, 0.016f)),
                p::kWhite.WithAlpha(0.85f));
    canvas.Fill(Circle({0.61f, 0.41f}, 0.015f), p::kWhite.WithAlpha(0.85f));
    canvas.Fill(Arc({0.5f, 0.46f}, 0.13f, 60.0f, 120.0f, 0.01f), ArtColor::Hex(0x7FD8FF, 0.6f));
}

void Quillo(ArtCanvas& canvas) {
    badge::DrawBackground(canvas, ArtColor::Hex(0xDDF9E4), ArtColor::Hex(0x6DC189));
    canvas.FillOutlined(Star({0.5f, 0.52f}, 16, 0.35f, 0.25f),
                        RadialGradient({0.5f, 0.5f}, 0.35f, ArtColor::Hex(0x8E5E36), ArtColor::Hex(0x5A3820)),
                        p::kInk, kOutline);
    // Sixteen points are 22.5 degrees apart, so a turn of 11.25 puts these spikes between the
    // outer ones. Their tips, at 0.28, reach past the outer star's notches at 0.25.
    canvas.Fill(Star({0.5f, 0.52f}, 16, 0.28f, 0.21f, 11.25f), ArtColor::Hex(0xA8733F));
    const ArtColor fur = ArtColor::Hex(0xF4D4A4);
    for (float x : {0.36f, 0.64f}) {
        canvas.FillOutlined(Circle({x, 0.38f}, 0.042f), fur, p::kInk, kOutline);
        canvas.Fill(Circle({x, 0.38f}, 0.02f), ArtColor::Hex(0xF2A7A0));
    }
    // Drawn after the ears, which reach down to 0.422, so the top of the face, at 0.39, overlaps
    // them.
    canvas.FillOutlined(Ellipse({0.5f, 0.56f}, {0.19f, 0.17f}), TopLit(fur, 0.4f, 0.72f), p::kInk, kOutline);
    canvas.Fill(Ellipse({0.5f, 0.615f}, {0.075f, 0.05f}), ArtColor::Hex(0xFCEBD2));
    badge::DrawEye(canvas, {0.435f, 0.53f}, {0.022f, 0.028f});
    badge::DrawEye(canvas, {0.565f, 0.53f}, {0.022f, 0.028f});
    canvas.Fill(Ellipse({0.5f, 0.592f}, {0.028f, 0.022f}), p::kInk);
    canvas.Fill(Circle({0.492f, 0.586f}, 0.008f), p::kWhite);
    canvas.Fill(Arc({0.5f, 0.615f}, 0.03f, 40.0f, 140.0f, 0.008f), p::kInk);
    badge::DrawCheeks(canvas, 0.6f, 0.13f, 0.028f);
}

void Marvette(ArtCanvas& canvas) {
    badge::DrawBackground(canvas, ArtColor::Hex(0xFFDDEE), ArtColor::Hex(0xE24C95));
    // The cape lies behind everything else of the figure, so it is the first shape on the
    // background. Its lower corners lie outside the badge and are cut off at the end.
    canvas.FillOutlined(Polygon({{0.2f, 1.0f}, {0.31f, 0.7f}, {0.69f, 0.7f}, {0.8f, 1.0f}}),
                        TopLit(p::kRed, 0.7f, 1.0f), p::kInk, kOutline);
    canvas.FillOutlined(RoundedBox({0.5f, 0.5f}, {0.23f, 0.2f}, 0.12f), TopLit(p::kHairNight, 0.3f, 0.7f),
                        p::kInk, kOutline);
    canvas.FillOutlined(Ellipse({0.5f, 0.98f}, {0.27f, 0.23f}), TopLit(p::kRoyal, 0.75f, 1.0f), p::kInk,
                        kOutline);
    canvas.FillOutlined(RoundedBox({0.5f, 0.7f}, {0.05f, 0.06f}, 0.02f), p::kSkinShade, p::kInk, kOutline);
    canvas.FillOutlined(Star({0.5f, 0.87f}, 5, 0.055f, 0.024f), p::kSun, p::kInk, kOutline * 0.7f);
    canvas.FillOutlined(Circle({0.5f, 0.48f}, 0.175f), TopLit(p::kSkin, 0.32f, 0.66f), p::kInk, kOutline);
    const Shape fringe = Union(Intersect(Circle({0.5f, 0.47f}, 0.19f), HalfPlane(0.385f, false)),
                               Rotate(Ellipse({0.4f, 0.39f}, {0.11f, 0.05f}), {0.4f, 0.39f}, 24.0f));
    canvas.FillOutlined(fringe, TopLit(p::kHairNight, 0.28f, 0.42f), p::kInk, kOutline);
    // Two eye pieces and two upswept tips, with mirrored angles, become one shape so that the
    // outline runs around the whole mask.
    const Shape mask =
        Union({Ellipse({0.435f, 0.5f}, {0.07f, 0.045f}), Ellipse({0.565f, 0.5f}, {0.07f, 0.045f}),
               Rotate(Ellipse({0.36f, 0.49f}, {0.04f, 0.018f}), {0.36f, 0.49f}, -20.0f),
               Rotate(Ellipse({0.64f, 0.49f}, {0.04f, 0.018f}), {0.64f, 0.49f}, 20.0f)});
    canvas.FillOutlined(mask, TopLit(p::kViolet, 0.45f, 0.55f), p::kInk, kOutline * 0.8f);
    for (float x : {0.44f, 0.56f}) {
        // The eyes are openings painted on top of the mask, so they must follow it; at 0.032 by
        // 0.022 they leave a violet border all round.
        canvas.Fill(Ellipse({x, 0.5f}, {0.032f, 0.022f}), p::kWhite);
        canvas.Fill(Circle({x, 0.502f}, 0.014f), p::kInk);
    }
    // The centre is a little right of the middle and the sweep is uneven about 90 degrees, which
    // gives a slightly crooked smile.
    canvas.Fill(Arc({0.51f, 0.555f}, 0.05f, 35.0f, 135.0f, 0.01f), p::kInk);
}

}  // namespace

std::vector<NamedPicture> DrawProfileIcons() {
    using Drawing = void (*)(ArtCanvas&);
    // The returned pictures keep this order, so a new icon has to take the position of its value
    // among the members.
    const std::pair<const char*, Drawing> icons[] = {
        {"PI000_MaleShadow", MaleShadow},
        {"PI001_FemaleShadow", FemaleShadow},
        {"PI002_Boy", Boy},
        {"PI003_Girl", Girl},
        {"PI004_Ghost", Ghost},
        {"PI005_Ninja", Ninja},
        {"PI006_CheerfulGhost", CheerfulGhost},
        {"PI007_WiseGhost", WiseGhost},
        {"PI008_Astronaut", Astronaut},
        {"PI009_Quillo", Quillo},
        {"PI010_Marvette", Marvette},
    };
    std::vector<NamedPicture> pictures;
    for (const auto& [name, draw] : icons) {
        ArtCanvas canvas(CosmeticArt::kPictureSize);
        draw(canvas);
        // Trimming comes after the drawing and before the conversion, because shirts, suits and
        // the cape run past the circle and would otherwise fill the lower corners.
        badge::Finish(canvas);
        pictures.push_back({name, canvas.ToPicture()});
    }
    return pictures;
}
