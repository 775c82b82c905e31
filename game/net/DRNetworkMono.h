#pragma once
// The retry queue of the network manager: received messages that could not be handled yet (most
// often because the scene that handles them is still loading) are kept here, in arrival order, and
// tried again: each message manager's oldest up to kMaxTrials times, kRetryPauseSeconds of real time
// apart, then dropped; the ones behind it for the same manager wait their turn, the other managers'
// are tried meanwhile. The queue holds at most kMaxHeld messages: past that
// the oldest is dropped, with one warning and then a count every kDropReportSeconds, so a server
// that floods the client costs neither memory nor a log line per message. On the persistent
// managers object.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "core/net/wire/Message.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/net/MessageReader.h"

class DRNetworkMono : public engine::Component {
public:
    static constexpr double kRetryPauseSeconds = 1.0;
    static constexpr std::uint8_t kMaxTrials = 5;
    static constexpr std::size_t kMaxHeld = 256;
    static constexpr double kDropReportSeconds = 5.0;

    // Copies of the received messages, oldest first.
    std::deque<wire::Message> msgHolder;
    engine::RoutineHandle msgHolerExcuter;

    std::size_t msgHolderCount() const { return msgHolder.size(); }
    void msgHolderAdd(const wire::Message& msg);
    // Starts the retry routine from its beginning (stopping the running one).
    void StartMsgRetry();
    // Forgets every held message: after a restart no scene will ever read replies meant for the
    // one that was left, and they would hold up the new scene's replies behind them.
    void ClearHeld();

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::Routine MsgHolerExcuter();
    // The managers of the held messages, in the order of their oldest message.
    std::vector<MessageReader> HeldReaders() const;
    std::deque<wire::Message>::iterator OldestFor(MessageReader reader);
    // Reports the drops every kDropReportSeconds while they go on; ends after a quiet period.
    engine::Routine ReportDrops();

    std::size_t droppedSinceReport_ = 0;
    engine::RoutineHandle dropReporter_;
};
