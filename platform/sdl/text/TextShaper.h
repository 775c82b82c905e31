#pragma once
// Bidi resolution (FriBidi), itemising into runs of one level, script and font, and shaping of each
// run (HarfBuzz) with the whole paragraph as context, so Arabic letters join across font changes.
#include <cstdint>
#include <span>

#include "platform/sdl/text/FontLibrary.h"
#include "platform/sdl/text/ShapedParagraph.h"

struct hb_buffer_t;

namespace sdlplatform {

enum class ParagraphDirection : std::uint8_t {
    LeftToRight,
    RightToLeft,
    FirstStrong,  // from the first strong letter; left to right when there is none
};

class TextShaper {
public:
    explicit TextShaper(const FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // `chars` holds no paragraph separator.
    ShapedParagraph Shape(std::span<const char32_t> chars, ParagraphDirection direction,
                          std::uint32_t firstChar);

private:
    void ShapeRun(ShapedParagraph& paragraph, std::span<const std::uint32_t> codes, ShapedRun& run,
                  unsigned script);

    const FontLibrary& fonts_;
    hb_buffer_t* buffer_ = nullptr;
};

}  // namespace sdlplatform
