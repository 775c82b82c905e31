#pragma once
// Touch, mouse, wheel, key and text input, as seen by one frame.
//
// The platform injects raw events (the Inject... functions) at any time, usually while the engine
// polls platform events; tests and the headless UI driver inject them directly. The engine's input
// step (`Update`, once per frame right after the platform events) turns the queued events into the
// frame's state, which stays the same for the whole frame.
//
// Positions are screen pixels from the lower left corner, y growing upward. The mouse acts as one
// finger (`kMouseFinger`) while its button is held. A touch that begins and ends before one input
// step still shows `Began` in one frame and `Ended` in the next, so no tap is lost.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the previous frame (zero in the frame the touch began).
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// Keys the engine knows by meaning; `Back` is the phone's back key (Escape on a desktop).
enum class Key { Back, Backspace, Delete, Enter, Tab, Left, Right, Home, End };

class Input {
public:
    static constexpr int kMouseFinger = -1;

    // ---- The frame's state ----
    // Touches in the order their fingers went down; ended and cancelled ones are listed for one frame.
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches_; }
    // The touch of that finger this frame, or nullptr.
    const Touch* FindTouch(int fingerId) const;
    // Wheel movement this frame (y: away from the user is positive); `ZoomDelta` is its y part,
    // positive to zoom in.
    glm::vec2 ScrollDelta() const { return scroll_; }
    float ZoomDelta() const { return scroll_.y; }
    bool KeyPressed(Key key) const;
    bool BackPressed() const { return KeyPressed(Key::Back); }
    // UTF-8 text typed this frame, in order.
    const std::string& TypedText() const { return typedText_; }
    // The last known mouse position (also while no button is held).
    glm::vec2 MousePosition() const { return mousePosition_; }
    // Frames this input has been updated.
    std::uint64_t UpdateCount() const { return updates_; }

    // ---- Injection (platforms, tests, the headless UI driver) ----
    void InjectTouchBegin(int fingerId, glm::vec2 position);
    void InjectTouchMove(int fingerId, glm::vec2 position);
    void InjectTouchEnd(int fingerId, glm::vec2 position);
    void InjectTouchCancel(int fingerId);
    // The mouse's button: down begins the mouse finger, up ends it; moves with the button held move it.
    void InjectMouseButton(bool down, glm::vec2 position);
    void InjectMouseMove(glm::vec2 position);
    void InjectScroll(glm::vec2 delta);
    void InjectKey(Key key);
    void InjectText(std::string_view utf8);
    // Drops every queued event and every touch (for example when the window loses focus).
    void Reset();

    // ---- The engine's input step ----
    void Update();

private:
    enum class EventKind { Begin, Move, End, Cancel };
    struct PendingTouchEvent {
        EventKind kind;
        int fingerId;
        glm::vec2 position;
    };
    struct FingerState {
        int fingerId;
        glm::vec2 position;
        glm::vec2 frameStart;
        TouchPhase phase;
    };

    std::vector<PendingTouchEvent> pending_;
    glm::vec2 pendingScroll_{0.0f};
    std::vector<Key> pendingKeys_;
    std::string pendingText_;
    bool mouseDown_ = false;
    glm::vec2 pendingMousePosition_{0.0f};

    std::vector<FingerState> fingers_;
    std::vector<Touch> touches_;
    glm::vec2 scroll_{0.0f};
    std::vector<Key> keys_;
    std::string typedText_;
    glm::vec2 mousePosition_{0.0f};
    std::uint64_t updates_ = 0;
};

}  // namespace engine
