#pragma once
// The retry queue of the network manager: received messages that could not be handled yet (most
// often because the scene that handles them is still loading) are kept here, in arrival order, and
// tried again: the first one up to kMaxTrials times, kRetryPauseSeconds of real time apart, then
// dropped; the ones behind it wait their turn. On the persistent managers object.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "core/net/wire/Message.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class DRNetworkMono : public engine::Component {
public:
    static constexpr double kRetryPauseSeconds = 1.0;
    static constexpr std::uint8_t kMaxTrials = 5;

    // Copies of the received messages, oldest first.
    std::deque<wire::Message> msgHolder;
    engine::RoutineHandle msgHolerExcuter;

    std::size_t msgHolderCount() const { return msgHolder.size(); }
    void msgHolderAdd(const wire::Message& msg);
    // Starts the retry routine from its beginning (stopping the running one).
    void StartMsgRetry();

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::Routine MsgHolerExcuter();
};
