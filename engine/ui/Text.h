#pragma once
// A text in its rectangle. This is the model a renderer lays out and shapes: the text as given,
// right-to-left paragraphs, Arabic letter joining and digit handling are the renderer's work, steered
// by the flags below.
#include <string>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    // When set, the renderer shrinks the font until the text fits, down to `fontSizeMin`, and never
    // grows it beyond `fontSizeMax` (0: no cap).
    bool autoSize = false;
    float fontSizeMin = 10.0f;
    float fontSizeMax = 0.0f;
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = true;
    // Lay the paragraph out from the right.
    bool rightToLeft = false;
    // Leave digits as written (no reordering or substitution inside right-to-left runs).
    bool keepDigits = false;
    // Shape right to left even when the text has no right-to-left letters.
    bool forceShaping = false;
};

}  // namespace engine
