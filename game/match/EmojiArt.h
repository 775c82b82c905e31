#pragma once
// The match's emoji pictures, drawn once per process in the cartoon style of the profile icons
// (outlined shapes, soft gradients) and registered in the shared image library as "Emoji0",
// "Emoji1", ...; an emoji's number is its place in this list.
#include <vector>

#include "engine/ui/SpriteHandle.h"

namespace emoji_art {

inline constexpr int kPictureSize = 128;

const std::vector<engine::SpriteHandle>& Pictures();

}  // namespace emoji_art
