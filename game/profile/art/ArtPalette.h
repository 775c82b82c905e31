#pragma once
// The colours every picture draws with, so icons, frames, robots and board materials read as one set.
#include "game/profile/art/ArtColor.h"

namespace art_palette {

// Outlines and dark details: a deep blue-grey rather than black, softer at small sizes.
inline constexpr ArtColor kInk = ArtColor::Hex(0x262A40);
inline constexpr ArtColor kWhite = ArtColor::Hex(0xFFFFFF);
inline constexpr ArtColor kPaper = ArtColor::Hex(0xF6F3EC);
inline constexpr ArtColor kSteel = ArtColor::Hex(0x9AA5BC);
inline constexpr ArtColor kSlate = ArtColor::Hex(0x5D6782);

inline constexpr ArtColor kSkin = ArtColor::Hex(0xF6C7A1);
inline constexpr ArtColor kSkinShade = ArtColor::Hex(0xE3A47C);
inline constexpr ArtColor kBlush = ArtColor::Hex(0xFF8A8A, 0.55f);
inline constexpr ArtColor kHairBrown = ArtColor::Hex(0x6B4428);
inline constexpr ArtColor kHairAuburn = ArtColor::Hex(0x9C3F24);
inline constexpr ArtColor kHairNight = ArtColor::Hex(0x35244A);

inline constexpr ArtColor kCoral = ArtColor::Hex(0xFF6B5E);
inline constexpr ArtColor kRed = ArtColor::Hex(0xE03A3E);
inline constexpr ArtColor kSun = ArtColor::Hex(0xFFC93C);
inline constexpr ArtColor kGold = ArtColor::Hex(0xF2A81D);
inline constexpr ArtColor kLeaf = ArtColor::Hex(0x3DAA5C);
inline constexpr ArtColor kTeal = ArtColor::Hex(0x1FB5A5);
inline constexpr ArtColor kSky = ArtColor::Hex(0x4BA3E8);
inline constexpr ArtColor kRoyal = ArtColor::Hex(0x3557C8);
inline constexpr ArtColor kViolet = ArtColor::Hex(0x8451D6);
inline constexpr ArtColor kNight = ArtColor::Hex(0x1C2447);

}  // namespace art_palette
