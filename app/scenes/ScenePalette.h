#pragma once
// The game's palette, shared by every scene builder so the screens look like one game.
#include "engine/ui/Color.h"

namespace scene_palette {

inline const engine::Color kInk = engine::Color::FromBytes(33, 37, 52);  // dark backgrounds, text on light
inline const engine::Color kInkLight = engine::Color::FromBytes(47, 53, 74);  // raised panels
inline const engine::Color kField = engine::Color::FromBytes(58, 65, 90);     // input fields
inline const engine::Color kPanel = engine::Color::FromBytes(246, 241, 230);  // light cards
inline const engine::Color kAccent = engine::Color::FromBytes(46, 134, 171);  // primary buttons, lines
inline const engine::Color kWarm = engine::Color::FromBytes(232, 110, 76);    // second buttons, lands
inline const engine::Color kGold = engine::Color::FromBytes(241, 196, 64);    // titles, gifts
inline const engine::Color kMuted = engine::Color::FromBytes(180, 188, 210);  // secondary text

}  // namespace scene_palette
