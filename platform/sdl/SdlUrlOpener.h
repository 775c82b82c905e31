#pragma once
// Web and mail links through the system's handler (SDL_OpenURL).
#include "engine/platform/UrlOpener.h"

namespace sdlplatform {

class SdlUrlOpener : public engine::UrlOpener {
public:
    bool Open(std::string_view url) override;
};

}  // namespace sdlplatform
