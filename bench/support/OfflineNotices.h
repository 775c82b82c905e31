#pragma once
// The frame benches run with no game server: the login scene's connection attempts open a
// "not connected" popup and a toast that stay over every later scene. A bench of a later scene
// closes them first, so that it measures the scene a player sees.
#include "engine/Engine.h"
#include "game/shell/NotificationMng.h"

namespace bench_support {

inline void CloseOfflineNotices(engine::Engine& engine) {
    if (auto* notifications = engine.FindComponentOfType<NotificationMng>(true)) {
        notifications->Popup_Btnclicked();
        notifications->Toast_Stop();
    }
}

}  // namespace bench_support
