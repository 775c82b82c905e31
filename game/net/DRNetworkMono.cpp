#include "game/net/DRNetworkMono.h"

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
        msgHolder.pop_front();
        msgHolder.push_back(msg);
        if (!dropReporter_.IsRunning()) {
            engine::Log::Warning(engine::Format(
                "DRNetworkMono: the retry queue is full ({0} messages); the oldest are dropped", kMaxHeld));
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

engine::Routine DRNetworkMono::MsgHolerExcuter() {
    co_await engine::WaitRealSeconds{kRetryPauseSeconds};
    std::uint8_t trials = 0;
    while (true) {
        co_await engine::EndOfFrame{};
        if (msgHolder.empty()) {
            engine::Log::Error(engine::Format("DRNetworkMono: MsgHolerExcuter ends, msgHolder count = {0}",
                                              msgHolder.size()));
            co_return;
        }
        // A copy: the handler may change the queue.
        const wire::Message message = msgHolder.front();
        if (DRNetwokManager::Instance().MessageExcuter(message, false)) {
            engine::Log::Warning(engine::Format("msg ({0}) been sent using MsgHolderExcuter", message.Tag()));
            msgHolder.pop_front();
            trials = 0;
            continue;
        }
        ++trials;
        co_await engine::WaitRealSeconds{kRetryPauseSeconds};
        if (trials == kMaxTrials) {
            engine::Log::Error(engine::Format("msg ({0}) = couldn't be sent, deleted", message.Tag()));
            trials = 0;
            if (!msgHolder.empty()) msgHolder.pop_front();
        }
    }
}
