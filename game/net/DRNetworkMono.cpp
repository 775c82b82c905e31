/*
 * Keeps received messages that could not be handled and feeds them back to the network manager
 * from a routine, until each is handled or runs out of trials. All messages wait in one queue, but
 * the routine picks them per MessageReader, so order is kept among one manager's messages and not
 * between managers. Adding a message does not start that routine; StartMsgRetry does. Overflow has
 * a second routine, which msgHolderAdd starts at the first drop and which ends by itself.
 */
#include "game/net/DRNetworkMono.h"

#include <algorithm>
#include <map>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/net/DRNetwokManager.h"

void DRNetworkMono::OnCreate() {
    engine::Registry::Instance().Register(*this);
}

void DRNetworkMono::OnDestroyed() {
    engine::Registry::Instance().Unregister(*this);
}

void DRNetworkMono::msgHolderAdd(const wire::Message& msg) {
    if (msgHolder.size() >= kMaxHeld) {
        // The oldest leaves before the new one enters, so the size stays at kMaxHeld. If 300
        // messages arrive within one report period and none is removed, 256 stay, the warning
        // appears once and the next report counts 44.
        msgHolder.pop_front();
        msgHolder.push_back(msg);
        if (!dropReporter_.IsRunning()) {
            engine::Log::Warning(engine::Format(
                "DRNetworkMono: the retry queue is full ({0} messages); the oldest are dropped", kMaxHeld));
            // Zeroed before the increment below, so the drop that starts a reporter is part of its
            // first count.
            droppedSinceReport_ = 0;
            dropReporter_ = StartRoutine(ReportDrops());
        }
        ++droppedSinceReport_;
        return;
    }
    msgHolder.push_back(msg);
    engine::Log::Warning(
        engine::Format("new msg Added ({0}), msgHolder count = {1}", msg.Tag(), msgHolder.size()));
}

engine::Routine DRNetworkMono::ReportDrops() {
    while (true) {
        co_await engine::WaitRealSeconds{kDropReportSeconds};
        if (droppedSinceReport_ == 0) co_return;
        engine::Log::Warning(engine::Format("DRNetworkMono: {0} messages dropped from the full retry queue",
                                            droppedSinceReport_));
        droppedSinceReport_ = 0;
    }
}

void DRNetworkMono::StartMsgRetry() {
    // While the queue overflows, the drop reports speak for every message.
    if (!dropReporter_.IsRunning())
        engine::Log::Warning(
            engine::Format("DRNetworkMono: StartMsgRetry, msgHolder count = {0}", msgHolder.size()));
    // Stopping first keeps a single retry routine; the new one begins with an empty turns map, so
    // earlier failed trials no longer count.
    msgHolerExcuter.Stop();
    msgHolerExcuter = StartRoutine(MsgHolerExcuter());
}

void DRNetworkMono::ClearHeld() {
    if (!msgHolder.empty())
        engine::Log::Warning(
            engine::Format("DRNetworkMono: {0} held messages dropped on restart", msgHolder.size()));
    msgHolder.clear();
    msgHolerExcuter.Stop();
}

std::vector<MessageReader> DRNetworkMono::HeldReaders() const {
    std::vector<MessageReader> readers;
    for (const wire::Message& held : msgHolder) {
        const MessageReader reader = ReaderOf(held.Tag());
        if (std::find(readers.begin(), readers.end(), reader) == readers.end()) readers.push_back(reader);
    }
    return readers;
}

std::deque<wire::Message>::iterator DRNetworkMono::OldestFor(MessageReader reader) {
    return std::find_if(msgHolder.begin(), msgHolder.end(),
                        [reader](const wire::Message& held) { return ReaderOf(held.Tag()) == reader; });
}

engine::Routine DRNetworkMono::MsgHolerExcuter() {
    co_await engine::WaitRealSeconds{kRetryPauseSeconds};
    // Each manager's oldest message has its own trials and its own pause after a failure, so a
    // message whose manager never comes holds up none of another manager's.
    struct Turn {
        std::uint8_t trials = 0;
        double nextTry = 0.0;
    };
    std::map<MessageReader, Turn> turns;
    while (true) {
        // Every pass waits for the end of a frame, so a manager gets at most one message per
        // frame: three held messages it can take leave over three frames.
        co_await engine::EndOfFrame{};
        if (msgHolder.empty()) {
            engine::Log::Error(engine::Format("DRNetworkMono: MsgHolerExcuter ends, msgHolder count = {0}",
                                              msgHolder.size()));
            co_return;
        }
        const double now = GetEngine().Time().RealTime();
        for (const MessageReader reader : HeldReaders()) {
            Turn& turn = turns[reader];
            if (now < turn.nextTry) continue;
            auto oldest = OldestFor(reader);
            if (oldest == msgHolder.end()) continue;  // a handler emptied the queue
            // Reached one pause after the fifth failure: a message that fails at about 1, 2, 3, 4
            // and 5 seconds is deleted at about 6, without another trial.
            if (turn.trials == kMaxTrials) {
                engine::Log::Error(engine::Format("msg ({0}) = couldn't be sent, deleted", oldest->Tag()));
                msgHolder.erase(oldest);
                turn = Turn{};
                continue;
            }
            // A copy: the handler may change the queue.
            const wire::Message message = *oldest;
            if (DRNetwokManager::Instance().MessageExcuter(message, false)) {
                engine::Log::Warning(
                    engine::Format("msg ({0}) been sent using MsgHolderExcuter", message.Tag()));
                // Searched again because a handler that changed the queue may have made the
                // earlier iterator invalid.
                if (auto handled = OldestFor(reader); handled != msgHolder.end()) msgHolder.erase(handled);
                turn = Turn{};
                continue;
            }
            ++turn.trials;
            turn.nextTry = now + kRetryPauseSeconds;
        }
    }
}
