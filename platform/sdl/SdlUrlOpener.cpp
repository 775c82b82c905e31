/*
 * Hands web and mail links to the system and returns false, with a warning logged, for other links
 * or when SDL reports an error.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <string>

#include <SDL2/SDL.h>

#include "engine/base/Log.h"

namespace sdlplatform {

bool SdlUrlOpener::Open(std::string_view url) {
    // A string_view need not end in a null character, which SDL_OpenURL requires.
    const std::string link(url);
    const bool known =
        link.starts_with("http://") || link.starts_with("https://") || link.starts_with("mailto:");
    if (!known) {
        engine::Log::Warning("SdlUrlOpener: not a web or mail link: " + link);
        return false;
    }
    if (SDL_OpenURL(link.c_str()) != 0) {
        engine::Log::Warning("SdlUrlOpener: the system did not open " + link + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace sdlplatform
