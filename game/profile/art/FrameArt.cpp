// The profile frames: a band around the icon's badge (its inside and corners transparent), each
// with its own colours and ornaments.
#include <cmath>
#include <numbers>
#include <utility>

#include <glm/geometric.hpp>

#include "game/profile/art/ArtCanvas.h"
#include "game/profile/art/ArtPalette.h"
#include "game/profile/art/CosmeticArt.h"

namespace {

using glm::vec2;
namespace p = art_palette;

constexpr vec2 kCenter{0.5f, 0.5f};
// The band runs from radius 0.405 to 0.485 and its outline adds 0.01, so it ends at 0.495, just
// within the picture's half width of 0.5. Widening any of the three values uses up that margin.
constexpr float kBandRadius = 0.445f;
constexpr float kBandHalfWidth = 0.04f;
constexpr float kOutline = 0.01f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// The point on the band's middle circle at an angle (degrees, 0 at the top, clockwise).
vec2 OnBand(float degrees, float radius = kBandRadius) {
    // Cosine is negated because y grows downwards: 0 degrees gives (0.5, 0.055) at the top and 90
    // degrees gives (0.945, 0.5) on the right.
    return kCenter + radius * vec2(std::sin(degrees * kDegrees), -std::cos(degrees * kDegrees));
}

Shape Band() {
    return Ring(kCenter, kBandRadius, kBandHalfWidth);
}

// A thin light line along the band's inner edge, as if the band were bevelled.
void DrawBevel(ArtCanvas& canvas) {
    canvas.Fill(Arc(kCenter, kBandRadius - kBandHalfWidth * 0.45f, 190.0f, 350.0f, 0.006f),
                p::kWhite.WithAlpha(0.55f));
}

void Normal(ArtCanvas& canvas) {
    canvas.FillOutlined(Band(),
                        LinearGradient({0.5f, 0.0f}, p::kWhite, {0.5f, 1.0f}, ArtColor::Hex(0xAEB8CC)),
                        p::kSlate, kOutline);
    canvas.Fill(Ring(kCenter, kBandRadius, 0.006f), ArtColor::Hex(0xC8D0DF));
}

void Greeny(ArtCanvas& canvas) {
    canvas.FillOutlined(
        Band(), LinearGradient({0.5f, 0.0f}, ArtColor::Hex(0x86E39A), {0.5f, 1.0f}, ArtColor::Hex(0x1F7F45)),
        p::kInk, kOutline);
    DrawBevel(canvas);
    // Leaves in pairs along the band, tilted like a wreath.
    for (int i = 0; i < 12; ++i) {
        // Starting at 15 degrees keeps the leaves off the top, with the nearest ones at 345 and
        // 15, which leaves room for the flower at 0.
        const float angle = 15.0f + 30.0f * static_cast<float>(i);
        const vec2 at = OnBand(angle);
        // Turning by the leaf's own angle makes it follow the band, and the extra 30 degrees gives
        // the tilt. The vein below repeats the same pivot and angle, so it stays on the leaf's
        // long axis.
        const Shape leaf = Rotate(Ellipse(at, {0.042f, 0.018f}), at, angle + 30.0f);
        canvas.FillOutlined(leaf, ArtColor::Hex(0xB7F29E), Darker(p::kLeaf, 0.3f), 0.006f);
        canvas.Fill(
            Rotate(Capsule(at - vec2(0.03f, 0.0f), at + vec2(0.03f, 0.0f), 0.003f), at, angle + 30.0f),
            Darker(p::kLeaf, 0.1f));
    }
    const vec2 top = OnBand(0.0f);
    for (int petal = 0; petal < 5; ++petal) {
        canvas.FillOutlined(Circle(top + 0.024f * vec2(std::sin(72.0f * petal * kDegrees),
                                                       -std::cos(72.0f * petal * kDegrees)),
                                   0.02f),
                            p::kWhite, p::kInk, 0.005f);
    }
    // Painted after the petals, so it hides the place where they overlap in the middle.
    canvas.Fill(Circle(top, 0.016f), p::kSun);
}

void Purple(ArtCanvas& canvas) {
    canvas.FillOutlined(
        Band(), LinearGradient({0.5f, 0.0f}, ArtColor::Hex(0xC9A2FF), {0.5f, 1.0f}, ArtColor::Hex(0x4E2391)),
        p::kInk, kOutline);
    DrawBevel(canvas);
    for (int i = 0; i < 8; ++i) {
        const float angle = 45.0f * static_cast<float>(i);
        const vec2 at = OnBand(angle);
        const float size = i == 0 ? 0.05f : 0.032f;
        // The diamond is built upright and then turned by its band angle, so its long axis points
        // away from the centre. The gradient is in picture coordinates and does not turn with it,
        // so the gems are all light on their upper side.
        const Shape gem = Rotate(Polygon({at + vec2(0.0f, -size), at + vec2(size * 0.7f, 0.0f),
                                          at + vec2(0.0f, size), at + vec2(-size * 0.7f, 0.0f)}),
                                 at, angle);
        canvas.FillOutlined(
            gem,
            LinearGradient(at - vec2(0.0f, size), ArtColor::Hex(0xFFF1A8), at + vec2(0.0f, size), p::kGold),
            p::kInk, 0.006f);
    }
    for (int i = 0; i < 8; ++i) {
        // The 22.5 degree offset puts these dots halfway between gems, which are 45 degrees apart.
        canvas.Fill(Circle(OnBand(22.5f + 45.0f * static_cast<float>(i)), 0.009f), ArtColor::Hex(0xF3E6FF));
    }
}

void YellowBlack(ArtCanvas& canvas) {
    // Slanted warning stripes running round the band.
    const Paint stripes = [](vec2 point) {
        const vec2 d = point - kCenter;
        // The angle becomes a fraction of a full turn: 0.5 at the top, with the jump between 0 and
        // 1 at the bottom.
        const float turn = std::atan2(d.x, -d.y) / (2.0f * std::numbers::pi_v<float>)+0.5f;
        // The 20 has to stay a whole number, or the stripes would not meet at the bottom, where
        // turn jumps from 1 to 0. The second term shifts the phase with the radius, by 0.96 across
        // the band's width of 0.08, which slants the stripes.
        const float phase = turn * 20.0f + (glm::length(d) - kBandRadius) * 12.0f;
        // Subtracting the floor also works for negative phases: at turn 0 on the inner edge the
        // phase is -0.48, which gives 0.52 and the dark colour.
        return phase - std::floor(phase) < 0.5f ? p::kSun : ArtColor::Hex(0x23252E);
    };
    canvas.FillOutlined(Band(), stripes, p::kInk, kOutline);
    canvas.Fill(Ring(kCenter, kBandRadius + kBandHalfWidth - 0.004f, 0.005f), ArtColor::Hex(0xFFE58A, 0.7f));
    canvas.Fill(Ring(kCenter, kBandRadius - kBandHalfWidth + 0.004f, 0.005f), ArtColor::Hex(0xFFE58A, 0.7f));
}

void YellowRed(ArtCanvas& canvas) {
    canvas.FillOutlined(
        Band(),
        LinearGradient({0.5f, 0.05f}, ArtColor::Hex(0xFFD84A), {0.5f, 0.95f}, ArtColor::Hex(0xD7262C)),
        p::kInk, kOutline);
    DrawBevel(canvas);
    // A chain of glowing beads, warm at the bottom and hot at the top.
    for (int i = 0; i < 16; ++i) {
        const float angle = 22.5f * static_cast<float>(i);
        const vec2 at = OnBand(angle);
        // Gives 1 at the top, 0.5 at the sides and 0 at the bottom, so the mix runs from pale
        // yellow down to orange.
        const float heat = 0.5f + 0.5f * std::cos(angle * kDegrees);
        const ArtColor bead = Mix(ArtColor::Hex(0xFF7A2E), ArtColor::Hex(0xFFF4B0), heat);
        canvas.FillOutlined(Circle(at, i % 2 == 0 ? 0.018f : 0.011f), bead, Darker(p::kRed, 0.35f), 0.005f);
    }
    // The radius is 0.393, just inside the band's inner edge at 0.405, so this line lies over the
    // inner part of the outline and has to follow it.
    canvas.Fill(Ring(kCenter, kBandRadius - kBandHalfWidth - 0.012f, 0.004f), ArtColor::Hex(0xFF9A3C, 0.8f));
}

}  // namespace

std::vector<NamedPicture> DrawProfileFrames() {
    using Drawing = void (*)(ArtCanvas&);
    // The array order becomes the order of the returned pictures, which has to be the members'
    // value order. The names are passed on unchanged, so their spelling counts as data.
    const std::pair<const char*, Drawing> frames[] = {
        {"PF000_Defualt", Normal},          {"PF001_Greeny", Greeny},       {"PF002_Purple", Purple},
        {"PF003_YellowBlack", YellowBlack}, {"PF004_YellowRed", YellowRed},
    };
    std::vector<NamedPicture> pictures;
    for (const auto& [name, draw] : frames) {
        ArtCanvas canvas(CosmeticArt::kPictureSize);
        draw(canvas);
        pictures.push_back({name, canvas.ToPicture()});
    }
    return pictures;
}
