#pragma once
// The network subsystem's part of the persistent managers object. The start scene creates three
// hidden children of the object for it, named by the constants below, and then calls
// AddNetworkManagers, which puts on them the ping watchdog (kPingWatchdogSlot), the retry queue
// (kRetryQueueSlot) and the message client (kMessageClientSlot). The children stay hidden until
// StaticManagersControllers wakes the first copy of the object, so a second copy's managers never
// start. Declared weak: a build without the network subsystem leaves the slots empty.
#include <string_view>

namespace engine {
class SceneObject;
}

inline constexpr std::string_view kPingWatchdogSlot = "PingWatchdog";
inline constexpr std::string_view kRetryQueueSlot = "RetryQueue";
inline constexpr std::string_view kMessageClientSlot = "MessageClient";

[[gnu::weak]] void AddNetworkManagers(engine::SceneObject& persistentManagers);
