#pragma once
// Pieces the round pictures share (profile icons and robot icons): the badge they sit on, eyes, the
// outline width. A badge fills the picture's circle; the frames cover its rim, so the face keeps
// within the inner circle of a frame.
#include <glm/vec2.hpp>

#include "game/profile/art/ArtCanvas.h"
#include "game/profile/art/ArtColor.h"

namespace badge {

inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
// Outline width in picture units: about 3.5 pixels at 256, still a pixel at 64.
inline constexpr float kOutline = 0.014f;

// The round background, lit from above.
void DrawBackground(ArtCanvas& canvas, ArtColor light, ArtColor dark);
// Cuts everything outside the badge's circle.
void Finish(ArtCanvas& canvas);
// A glossy dark eye.
void DrawEye(ArtCanvas& canvas, glm::vec2 center, glm::vec2 radii);
// A pair of soft cheeks.
void DrawCheeks(ArtCanvas& canvas, float y, float halfDistance, float radius);
// A few small sparkles on the background.
void DrawSparkles(ArtCanvas& canvas, ArtColor color);

}  // namespace badge
