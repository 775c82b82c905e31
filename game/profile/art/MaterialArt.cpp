// The board's materials: the default line colours, each catalogue colour as a line material and a
// lighter land material (the patterned colours with a tileable texture), and the land-score
// materials that show a land's value before it is captured.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "core/catalog/ListMenuShared.h"
#include "game/profile/art/ArtCanvas.h"
#include "game/profile/art/ArtPalette.h"
#include "game/profile/art/CosmeticArt.h"
#include "game/profile/art/Noise.h"
#include "game/profile/art/StrokeFont.h"

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

enum class Pattern { None, Marble, Lava, Sand, Waves };

struct ColorRecipe {
    const char* name;
    std::uint32_t line;
    std::uint32_t land;
    Pattern pattern;
};

// Line colours are strong so a taken line reads against any land; land colours are the same hue,
// lighter, so a captured land reads as its owner's without hiding the lines around it.
constexpr ColorRecipe kColorRecipes[] = {
    {"M002_Green", 0x2E9E4F, 0x86D69C, Pattern::None},
    {"M003_Red", 0xD93A3A, 0xF29A94, Pattern::None},
    {"M004_Yellow", 0xF2BC1B, 0xFBE08A, Pattern::None},
    {"M005_Blue", 0x2D66D6, 0x94B5F2, Pattern::None},
    {"M006_Black", 0x25272E, 0x6B7080, Pattern::None},
    {"M007_Purple", 0x8340CC, 0xC4A1EC, Pattern::None},
    {"M008_Orange", 0xF0761E, 0xF8B884, Pattern::None},
    {"M009_LightBlue", 0x3FA9EC, 0xA6D8F7, Pattern::None},
    {"M010_OrangeGreen", 0xB8E616, 0xE0F68C, Pattern::None},
    {"M011_GreenBlue", 0x14BCCB, 0x8FE3EA, Pattern::None},
    {"M012_BlueMix", 0x3557C8, 0x9DB2EE, Pattern::Marble},
    {"M013_RedMix", 0xD62C88, 0xF09CCB, Pattern::None},
    {"M014_Lava", 0xE0461C, 0xF2915C, Pattern::Lava},
    {"M015_Sandy", 0xCFA25C, 0xECD3A2, Pattern::Sand},
    {"M016_Ocean", 0x119E97, 0x7ADCD2, Pattern::Waves},
};

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

engine::Color ToEngine(ArtColor color) {
    return {color.r, color.g, color.b, color.a};
}

// Veins of white through blue, bent by noise.
ArtColor Marble(glm::vec2 p, bool land) {
    const float turbulence = FractalNoise(p.x * 4.0f, p.y * 4.0f, 4, 5, 12);
    const float veins =
        std::pow(1.0f - std::abs(std::sin(kTau * (2.0f * p.x + p.y) + 7.0f * turbulence)), 6.0f);
    const float fine =
        std::pow(1.0f - std::abs(std::sin(kTau * (p.x - 3.0f * p.y) + 9.0f * turbulence)), 14.0f);
    const ArtColor deep = land ? ArtColor::Hex(0x7F9BE8) : ArtColor::Hex(0x22409E);
    const ArtColor light = land ? ArtColor::Hex(0xB6C6F4) : ArtColor::Hex(0x4C72DA);
    const ArtColor base = Mix(deep, light, FractalNoise(p.x * 8.0f, p.y * 8.0f, 8, 3, 13));
    return Mix(Mix(base, ArtColor::Hex(0xF2F5FF), veins * 0.85f), ArtColor::Hex(0xFFFFFF), fine * 0.5f);
}

// Dark crust broken by glowing cracks.
ArtColor Lava(glm::vec2 p, bool land) {
    const float crust = FractalNoise(p.x * 4.0f, p.y * 4.0f, 4, 4, 14);
    const float ridge = 1.0f - std::abs(2.0f * FractalNoise(p.x * 3.0f, p.y * 3.0f, 3, 5, 15) - 1.0f);
    // Line textures glow more, so a thin lava line still reads as lava rather than as black.
    const float glow = land ? SmoothStep(0.62f, 0.92f, ridge) : SmoothStep(0.45f, 0.85f, ridge);
    const float core = land ? SmoothStep(0.86f, 0.98f, ridge) : SmoothStep(0.78f, 0.96f, ridge);
    const ArtColor dark = land ? ArtColor::Hex(0x6A2C1C) : ArtColor::Hex(0x1E0E0B);
    const ArtColor warm = land ? ArtColor::Hex(0x9A4326) : ArtColor::Hex(0x4A1C12);
    const ArtColor rock = Mix(dark, warm, crust);
    return Mix(Mix(rock, ArtColor::Hex(0xFF5A1F), glow * 0.85f), ArtColor::Hex(0xFFD84A), core);
}

// Warm sand in soft ripples with a fine grain.
ArtColor Sand(glm::vec2 p, bool land, int size) {
    const float bend = FractalNoise(p.x * 4.0f, p.y * 4.0f, 4, 3, 16);
    const float ripple = std::sin(kTau * (6.0f * p.y + p.x) + 5.0f * bend);
    const int px = static_cast<int>(p.x * static_cast<float>(size));
    const int py = static_cast<int>(p.y * static_cast<float>(size));
    const float grain = LatticeHash(px, py, 17) - 0.5f;
    const ArtColor base = land ? ArtColor::Hex(0xF0D9AA) : ArtColor::Hex(0xD9AE68);
    ArtColor color = ripple > 0.0f ? Lighter(base, ripple * 0.18f) : Darker(base, -ripple * 0.12f);
    color = grain > 0.0f ? Lighter(color, grain * 0.16f) : Darker(color, -grain * 0.14f);
    return color;
}

// Turquoise water with white crests.
ArtColor Waves(glm::vec2 p, bool land) {
    const float depth = FractalNoise(p.x * 4.0f, p.y * 4.0f, 4, 4, 18);
    const float bend = FractalNoise(p.x * 2.0f, p.y * 2.0f, 2, 3, 19);
    const float wave = std::sin(kTau * (5.0f * p.y + p.x) + 6.0f * bend);
    const float crest = SmoothStep(0.78f, 0.97f, wave);
    const ArtColor deep = land ? ArtColor::Hex(0x4CC9BE) : ArtColor::Hex(0x0B7D7D);
    const ArtColor shallow = land ? ArtColor::Hex(0x8DE6DC) : ArtColor::Hex(0x22BFB0);
    const ArtColor water = Mix(deep, shallow, depth);
    return Mix(Mix(water, Darker(deep, 0.15f), SmoothStep(0.2f, -0.9f, wave) * 0.5f), ArtColor::Hex(0xE6FFFB),
               crest * 0.9f);
}

engine::Picture DrawPattern(Pattern pattern, bool land) {
    const int size = CosmeticArt::kTextureSize;
    ArtCanvas canvas(size);
    canvas.Shade([=](glm::vec2 p) {
        switch (pattern) {
            case Pattern::Marble:
                return Marble(p, land);
            case Pattern::Lava:
                return Lava(p, land);
            case Pattern::Sand:
                return Sand(p, land, size);
            case Pattern::Waves:
                return Waves(p, land);
            case Pattern::None:
                break;
        }
        return art_palette::kWhite;
    });
    return canvas.ToPicture();
}

std::vector<MaterialArt> DrawColorMaterials(bool land) {
    std::vector<MaterialArt> materials;
    for (const ColorRecipe& recipe : kColorRecipes) {
        MaterialArt material{std::string(recipe.name) + (land ? "_Land" : ""),
                             ToEngine(ArtColor::Hex(land ? recipe.land : recipe.line)), std::nullopt};
        if (recipe.pattern != Pattern::None) {
            // The texture carries the colours; white keeps them as drawn.
            material.color = engine::Color::White();
            material.texture = DrawPattern(recipe.pattern, land);
        }
        materials.push_back(std::move(material));
    }
    return materials;
}

engine::Picture DrawLandScore(int score) {
    ArtCanvas canvas(CosmeticArt::kTextureSize);
    const int points = std::abs(score);
    const ArtColor accent = score > 0 ? ArtColor::Hex(0x1C8A4A) : ArtColor::Hex(0xC63A32);
    const ArtColor tint = score > 0 ? art_palette::kLeaf : art_palette::kCoral;
    // Only a hint of the tint: a captured land shows its owner's full colour, a free one stays pale.
    const ArtColor top = Mix(art_palette::kPaper, tint, 0.03f + 0.035f * static_cast<float>(points));
    const ArtColor bottom =
        Darker(Mix(art_palette::kPaper, tint, 0.06f + 0.05f * static_cast<float>(points)), 0.03f);
    canvas.Shade(LinearGradient({0.5f, 0.0f}, top, {0.5f, 1.0f}, bottom));

    const std::string text = (score > 0 ? "+" : "-") + std::to_string(points);
    const Shape glyphs = StrokeText(text, {0.5f, 0.44f}, 0.42f, 0.048f);
    canvas.Fill(Grow(glyphs, 0.035f), art_palette::kWhite.WithAlpha(0.9f));
    canvas.Fill(glyphs,
                LinearGradient({0.5f, 0.22f}, Lighter(accent, 0.15f), {0.5f, 0.66f}, Darker(accent, 0.12f)));

    // One pip per point under the number.
    const float spacing = 0.12f;
    for (int i = 0; i < points; ++i) {
        const float x = 0.5f + (static_cast<float>(i) - static_cast<float>(points - 1) / 2.0f) * spacing;
        canvas.Fill(Circle({x, 0.82f}, 0.04f), accent);
    }
    return canvas.ToPicture();
}

}  // namespace

std::vector<MaterialArt> DrawDefaultLineMaterials() {
    return {
        {CosmeticArt::kFreeLineMaterial, ToEngine(ArtColor::Hex(0xA7AFC3)), std::nullopt},
        {CosmeticArt::kHighlightedLineMaterial, ToEngine(ArtColor::Hex(0xFFFFFF)), std::nullopt},
    };
}

std::vector<MaterialArt> DrawLineMaterials() {
    return DrawColorMaterials(false);
}

std::vector<MaterialArt> DrawLandMaterials() {
    return DrawColorMaterials(true);
}

std::vector<MaterialArt> DrawLandScoreMaterials() {
    std::vector<MaterialArt> materials;
    // Positive values first, then negative ones, each growing in size.
    for (int sign : {1, -1}) {
        for (int points = 1; points <= ListMenuShared::LandScoreMax; ++points) {
            const auto score = static_cast<std::int8_t>(sign * points);
            materials.push_back({ListMenuShared::LandScoreMaterialName(score, {}), engine::Color::White(),
                                 DrawLandScore(score)});
        }
    }
    return materials;
}
