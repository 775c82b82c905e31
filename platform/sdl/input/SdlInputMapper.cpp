/*
 * Sorts each SDL event by type and passes it to the engine's input as a mouse, scroll, touch, text
 * or key call. Mouse and finger positions go through FromWindow first, so SetFrame has to be
 * called with the current sizes before events are handled. The result tells the caller whether the
 * event was used; ignored ones leave the input untouched.
 */
#include "platform/sdl/input/SdlInputMapper.h"

#include <optional>

#include <SDL2/SDL.h>

#include "engine/Input.h"

namespace sdlplatform {
namespace {

// Keys that type characters are left out, since their text arrives through SDL_TEXTINPUT; they
// give nullopt, which makes Handle return false.
std::optional<engine::Key> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return engine::Key::Back;
        case SDLK_BACKSPACE:
            return engine::Key::Backspace;
        case SDLK_DELETE:
            return engine::Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Enter;
        case SDLK_TAB:
            return engine::Key::Tab;
        case SDLK_LEFT:
            return engine::Key::Left;
        case SDLK_RIGHT:
            return engine::Key::Right;
        case SDLK_HOME:
            return engine::Key::Home;
        case SDLK_END:
            return engine::Key::End;
        default:
            return std::nullopt;
    }
}

// SDL numbers fingers with 64-bit ids; the engine's are ints, and -1 is the mouse.
int FingerOf(SDL_FingerID id) {
    // Keeping the low 30 bits makes the result fit an int and never negative, so no finger can
    // pass for the mouse: an id of -1 becomes 1073741823.
    return static_cast<int>(static_cast<unsigned long long>(id) & 0x3fffffff);
}

}  // namespace

bool SdlInputMapper::Handle(const SDL_Event& event, engine::Input& input) const {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button counts as the mouse finger; the others are reported as unused.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            input.InjectMouseButton(
                event.type == SDL_MOUSEBUTTONDOWN,
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.InjectMouseMove(
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // With flipped (natural) scrolling SDL reports the opposite sign, so a y of 1 is
            // turned back into -1.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.InjectScroll(
                {static_cast<float>(event.wheel.x) * flip, static_cast<float>(event.wheel.y) * flip});
            return true;
        }
        // In a window 800 units wide, an x of 0.25 becomes 200 before it is mapped into the frame.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are fractions of the window.
            const glm::vec2 position = FromWindow(event.tfinger.x * static_cast<float>(windowSize_.x),
                                                  event.tfinger.y * static_cast<float>(windowSize_.y));
            const int finger = FingerOf(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) input.InjectTouchBegin(finger, position);
            if (event.type == SDL_FINGERMOTION) input.InjectTouchMove(finger, position);
            if (event.type == SDL_FINGERUP) input.InjectTouchEnd(finger, position);
            return true;
        }
        case SDL_TEXTINPUT:
            input.InjectText(event.text.text);
            return true;
        case SDL_KEYDOWN:
            // SDL repeats this event while a key is held, so a held Backspace is injected again
            // each time. Releases are not passed on.
            if (auto key = KeyOf(event.key.keysym.sym)) {
                input.InjectKey(*key);
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace sdlplatform
