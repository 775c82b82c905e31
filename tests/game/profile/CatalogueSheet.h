#pragma once
// A contact sheet of every cosmetic picture and material, for people to look at: icons, robots and
// frames, the icons dressed in frames, each colour as a board swatch (its land inside its lines),
// the default lines and the land scores, each with its name under it.
#include "engine/render/Picture.h"

struct CosmeticArt;

engine::Picture DrawCatalogueSheet(const CosmeticArt& art);
