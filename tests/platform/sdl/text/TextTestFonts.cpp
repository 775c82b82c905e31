/*
 * Opens the default font families on the first call and hands the same library, or null with a
 * reason, to each later caller.
 */
#include "tests/platform/sdl/text/TextTestFonts.h"

#include <memory>

namespace sdlplatform::testing {

const FontLibrary* InstalledFonts(std::string& missing) {
    struct Opened {
        std::unique_ptr<FontLibrary> library;
        std::string missing;
    };
    // Failure is kept as well: later calls get the same reason without opening anything again.
    static const Opened opened = [] {
        Opened result;
        std::string error;
        result.library = FontLibrary::Open(FontFamilies{}, error);
        if (result.library == nullptr) {
            result.missing = error;
            return result;
        }
        const FontFamilies expected;
        const std::pair<FontRole, std::string> roles[] = {{FontRole::Text, expected.text.front()},
                                                          {FontRole::Arabic, expected.arabic.front()},
                                                          {FontRole::Emoji, expected.emoji.front()},
                                                          {FontRole::Fallback, expected.fallback.front()}};
        for (const auto& [role, family] : roles) {
            const int font = result.library->FontOf(role);
            // The sign is tested before the cast, since -1 would become 65535. The family is
            // compared because a role may be filled by another font.
            if (font < 0 || result.library->GetFont(static_cast<std::uint16_t>(font)).Family() != family) {
                result.missing = family;
                // The null library is what makes TextTest::SetUp skip.
                result.library.reset();
                break;
            }
        }
        return result;
    }();
    missing = opened.missing;
    return opened.library.get();
}

}  // namespace sdlplatform::testing
