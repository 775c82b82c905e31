// The robot opponents' icons: one friendly robot per level, told apart by colour, eyes and the
// number of chevrons on the chest.
#include <utility>

#include "game/profile/art/ArtPalette.h"
#include "game/profile/art/BadgeArt.h"
#include "game/profile/art/CosmeticArt.h"

namespace {

using badge::kOutline;
using glm::vec2;
namespace p = art_palette;

enum class RobotEyes { Round, Visor, Fierce };

// One robot's variable parts. accent colours the chevrons, antenna balls and ears, while glow
// colours the eyes and mouth. eyes also selects the mouth and the number of antennas.
struct RobotRecipe {
    const char* name;
    ArtColor backgroundLight;
    ArtColor backgroundDark;
    ArtColor accent;
    ArtColor glow;
    RobotEyes eyes;
    int chevrons;
};

void DrawEyes(ArtCanvas& canvas, const RobotRecipe& robot) {
    for (float side : {-1.0f, 1.0f}) {
        const vec2 eye{0.5f + side * 0.065f, 0.475f};
        // A faint, wider disc beneath the eye gives the impression of light around it, so it must
        // be filled before the eye.
        canvas.Fill(Circle(eye, 0.05f), robot.glow.WithAlpha(0.22f));
        switch (robot.eyes) {
            case RobotEyes::Round:
                canvas.Fill(Circle(eye, 0.03f), robot.glow);
                // The offset is not multiplied by side, so both glints sit at the upper left, as
                // from one light.
                canvas.Fill(Circle(eye + vec2(-0.01f, -0.01f), 0.01f), p::kWhite);
                break;
            case RobotEyes::Visor:
                canvas.Fill(RoundedBox(eye, {0.034f, 0.016f}, 0.014f), robot.glow);
                break;
            case RobotEyes::Fierce:
                // Multiplying the x offsets by side mirrors the shape, which keeps the pair
                // symmetric about x = 0.5.
                canvas.Fill(Polygon({eye + vec2(-0.035f * side, -0.022f), eye + vec2(0.035f * side, 0.0f),
                                     eye + vec2(0.03f * side, 0.02f), eye + vec2(-0.03f * side, 0.02f)}),
                            robot.glow);
                break;
        }
    }
    // The mouth is drawn once, outside the loop over the two eyes, and stays within the dark face
    // plate, which ends at y 0.59.
    switch (robot.eyes) {
        case RobotEyes::Round:
            canvas.Fill(Arc({0.5f, 0.52f}, 0.035f, 30.0f, 150.0f, 0.008f), robot.glow);
            break;
        case RobotEyes::Visor:
            canvas.Fill(Capsule({0.47f, 0.54f}, {0.53f, 0.54f}, 0.007f), robot.glow);
            break;
        case RobotEyes::Fierce:
            canvas.Fill(
                Polyline({{0.45f, 0.545f}, {0.475f, 0.53f}, {0.5f, 0.545f}, {0.525f, 0.53f}, {0.55f, 0.545f}},
                         0.006f),
                robot.glow);
            break;
    }
}

void DrawRobot(ArtCanvas& canvas, const RobotRecipe& robot) {
    badge::DrawBackground(canvas, robot.backgroundLight, robot.backgroundDark);
    const ArtColor metal = ArtColor::Hex(0xE9EDF4);
    const Paint metalPaint = LinearGradient({0.5f, 0.3f}, p::kWhite, {0.5f, 0.66f}, ArtColor::Hex(0xAEB8CB));

    // The body spans y 0.74 to 1.18, so it runs off the lower edge and appears as a bust.
    canvas.FillOutlined(RoundedBox({0.5f, 0.96f}, {0.28f, 0.22f}, 0.09f),
                        LinearGradient({0.5f, 0.75f}, metal, {0.5f, 1.0f}, ArtColor::Hex(0x9FAAC0)), p::kInk,
                        kOutline);
    for (int i = 0; i < robot.chevrons; ++i) {
        // Chevrons stack downwards: three of them start at y 0.8, 0.845 and 0.89. A fifth would
        // reach 1.008, past the canvas.
        const float y = 0.8f + 0.045f * static_cast<float>(i);
        canvas.Fill(Polyline({{0.45f, y + 0.028f}, {0.5f, y}, {0.55f, y + 0.028f}}, 0.011f), robot.accent);
    }
    canvas.FillOutlined(RoundedBox({0.5f, 0.68f}, {0.065f, 0.04f}, 0.012f), p::kSlate, p::kInk, kOutline);

    // The expert wears two antennas spread apart, the others one in the middle.
    const bool twoAntennas = robot.eyes == RobotEyes::Fierce;
    for (float side : {-1.0f, 0.0f, 1.0f}) {
        // Skips the middle antenna when there are two, and both side ones when there is one.
        // Comparing floats exactly works because side takes its values straight from the list.
        if ((side == 0.0f) == twoAntennas) {
            continue;
        }
        const vec2 tip{0.5f + side * 0.11f, 0.17f};
        canvas.Fill(Capsule({0.5f + side * 0.05f, 0.3f}, tip, 0.01f), p::kInk);
        canvas.FillOutlined(Circle(tip, 0.03f), robot.accent, p::kInk, kOutline);
    }
    for (float x : {0.275f, 0.725f}) {
        canvas.FillOutlined(RoundedBox({x, 0.47f}, {0.035f, 0.07f}, 0.02f), robot.accent, p::kInk, kOutline);
    }
    // The head comes after the antennas and ears to hide their inner ends: the rods start at its
    // top edge, y 0.3, and the ears reach x 0.31 while the head begins at 0.3.
    canvas.FillOutlined(RoundedBox({0.5f, 0.47f}, {0.2f, 0.17f}, 0.07f), metalPaint, p::kInk, kOutline);
    canvas.FillOutlined(RoundedBox({0.5f, 0.49f}, {0.15f, 0.1f}, 0.05f),
                        LinearGradient({0.5f, 0.39f}, ArtColor::Hex(0x2E3A66), {0.5f, 0.59f}, p::kNight),
                        p::kInk, kOutline * 0.6f);
    for (float x : {0.34f, 0.66f}) {
        canvas.Fill(Circle({x, 0.345f}, 0.011f), p::kSteel);
    }
    DrawEyes(canvas, robot);
}

}  // namespace

// Rows run from weakest to strongest, and the result keeps that order. A new robot needs just
// another row, unless it wants a new eye style, which DrawEyes must then handle in both switches.
std::vector<NamedPicture> DrawRobotIcons() {
    const RobotRecipe robots[] = {
        {"Beginner_PC", ArtColor::Hex(0xD4F7EA), ArtColor::Hex(0x4DBB93), p::kTeal, ArtColor::Hex(0x6CF5E6),
         RobotEyes::Round, 1},
        {"Intermediate_PC", ArtColor::Hex(0xD9E9FF), ArtColor::Hex(0x4F84DA), p::kSky,
         ArtColor::Hex(0xFFD34D), RobotEyes::Visor, 2},
        {"Expert_PC", ArtColor::Hex(0xFFD6C9), ArtColor::Hex(0xC63F36), p::kRed, ArtColor::Hex(0xFF5A4D),
         RobotEyes::Fierce, 3},
    };
    std::vector<NamedPicture> pictures;
    for (const RobotRecipe& robot : robots) {
        ArtCanvas canvas(CosmeticArt::kPictureSize);
        DrawRobot(canvas, robot);
        // Finishing works on the complete drawing, so it has to come after DrawRobot and before
        // the pixels are taken.
        badge::Finish(canvas);
        pictures.push_back({robot.name, canvas.ToPicture()});
    }
    return pictures;
}
