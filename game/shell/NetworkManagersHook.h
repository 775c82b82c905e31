#pragma once
// The network subsystem's part of the persistent managers object. The start scene creates three
// hidden children of the object, named by the constants below, and then calls AddNetworkManagers
// (net/NetworkManagers.h), which puts on them the ping watchdog, the retry queue and the message
// client. The children stay hidden until StaticManagersControllers wakes the first copy of the
// object, so a second copy's managers never start.
#include <string_view>

inline constexpr std::string_view kPingWatchdogSlot = "PingWatchdog";
inline constexpr std::string_view kRetryQueueSlot = "RetryQueue";
inline constexpr std::string_view kMessageClientSlot = "MessageClient";
