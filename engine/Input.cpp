/*
 * Collects raw input events as they arrive and turns them into a state that holds still for a
 * whole frame. The Inject functions write to the pending members, and Update applies those to
 * fingers_, then rebuilds touches_ and the other members that the getters read. fingers_ carries
 * each finger's position and phase from one update to the next, and touches_ is the list derived
 * from it. Touch events that cannot be shown in this frame stay in pending_ for the next.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// The pointer leads into touches_, so it is good only until the next Update or Reset.
const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

bool Input::KeyPressed(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::InjectTouchBegin(int fingerId, glm::vec2 position) {
    pending_.push_back({EventKind::Begin, fingerId, position});
}

void Input::InjectTouchMove(int fingerId, glm::vec2 position) {
    pending_.push_back({EventKind::Move, fingerId, position});
}

void Input::InjectTouchEnd(int fingerId, glm::vec2 position) {
    pending_.push_back({EventKind::End, fingerId, position});
}

void Input::InjectTouchCancel(int fingerId) {
    // The zero position is filler: Update leaves a cancelled finger where it last was.
    pending_.push_back({EventKind::Cancel, fingerId, glm::vec2(0.0f)});
}

void Input::InjectMouseButton(bool down, glm::vec2 position) {
    pendingMousePosition_ = position;
    // mouseDown_ follows the injected events, not the frame's state. A second press, or a release
    // with no press (as after Reset), adds no touch event, so begins and ends stay paired.
    if (down && !mouseDown_) {
        mouseDown_ = true;
        InjectTouchBegin(kMouseFinger, position);
    } else if (!down && mouseDown_) {
        mouseDown_ = false;
        InjectTouchEnd(kMouseFinger, position);
    }
}

void Input::InjectMouseMove(glm::vec2 position) {
    pendingMousePosition_ = position;
    if (mouseDown_) InjectTouchMove(kMouseFinger, position);
}

void Input::InjectScroll(glm::vec2 delta) {
    pendingScroll_ += delta;
}

void Input::InjectKey(Key key) {
    pendingKeys_.push_back(key);
}

void Input::InjectText(std::string_view utf8) {
    pendingText_.append(utf8);
}

// Touches vanish without an Ended or Canceled frame. The mouse position and the update count are
// kept.
void Input::Reset() {
    pending_.clear();
    pendingScroll_ = glm::vec2(0.0f);
    pendingKeys_.clear();
    pendingText_.clear();
    mouseDown_ = false;
    fingers_.clear();
    touches_.clear();
    scroll_ = glm::vec2(0.0f);
    keys_.clear();
    typedText_.clear();
}

void Input::Update() {
    ++updates_;
    // Fingers that ended were listed for their one frame; removing them first lets a held-back
    // begin of the same finger start anew.
    std::erase_if(fingers_, [](const FingerState& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
    });
    for (FingerState& f : fingers_) {
        f.frameStart = f.position;
        f.phase = TouchPhase::Stationary;
    }

    // Apply the queued events in order. An end right after a begin (or a begin right after an end) of
    // the same finger waits for the next frame, with every later event of that finger.
    std::vector<PendingTouchEvent> deferred;
    // Once one event of a finger is held back, its later ones must follow, or they would overtake
    // it.
    std::vector<int> blocked;
    auto find = [this](int id) -> FingerState* {
        for (FingerState& f : fingers_) {
            if (f.fingerId == id) return &f;
        }
        return nullptr;
    };
    // Begin, End, Begin of one finger queued together take three updates: Began with the other two
    // held back, then Ended with the second Begin held back, then Began again.
    for (const PendingTouchEvent& ev : pending_) {
        if (std::find(blocked.begin(), blocked.end(), ev.fingerId) != blocked.end()) {
            deferred.push_back(ev);
            continue;
        }
        // Looked up anew for each event, since a push_back into fingers_ may move the entries.
        FingerState* f = find(ev.fingerId);
        const bool endedNow =
            f != nullptr && (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled);
        switch (ev.kind) {
            case EventKind::Begin:
                if (endedNow) {
                    blocked.push_back(ev.fingerId);
                    deferred.push_back(ev);
                } else if (f != nullptr) {
                    f->position = ev.position;  // already down: a move
                } else {
                    fingers_.push_back({ev.fingerId, ev.position, ev.position, TouchPhase::Began});
                }
                break;
            case EventKind::Move:
                // A move in the frame of the begin changes the position but leaves the phase at
                // Began; a move of an unknown or ended finger is dropped.
                if (f != nullptr && !endedNow) f->position = ev.position;
                break;
            case EventKind::End:
            case EventKind::Cancel:
                if (f == nullptr || endedNow) break;
                if (f->phase == TouchPhase::Began) {
                    blocked.push_back(ev.fingerId);
                    deferred.push_back(ev);
                    break;
                }
                if (ev.kind == EventKind::End) {
                    f->position = ev.position;
                    f->phase = TouchPhase::Ended;
                } else {
                    f->phase = TouchPhase::Canceled;
                }
                break;
        }
    }
    pending_ = std::move(deferred);

    touches_.clear();
    for (FingerState& f : fingers_) {
        // Compares only the start and end of the step: a finger going from x 10 to 14 and back to
        // 10 stays Stationary.
        if (f.phase == TouchPhase::Stationary && f.position != f.frameStart) f.phase = TouchPhase::Moved;
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        // A touch begun at x 10 and moved to 13 in the same step reports position 13 and delta 0;
        // the next update measures from 13.
        t.deltaPosition = f.phase == TouchPhase::Began ? glm::vec2(0.0f) : f.position - f.frameStart;
        t.phase = f.phase;
        touches_.push_back(t);
    }

    scroll_ = pendingScroll_;
    pendingScroll_ = glm::vec2(0.0f);
    // Swapping and then clearing reuses both buffers, and each key press is seen for one frame.
    keys_.swap(pendingKeys_);
    pendingKeys_.clear();
    typedText_.swap(pendingText_);
    pendingText_.clear();
    mousePosition_ = pendingMousePosition_;
}

}  // namespace engine
