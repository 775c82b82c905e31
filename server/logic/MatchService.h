#pragma once
// Matches: lines, turns, time-end claims, emojis, the robot and the results (tags 24 to 33). Not
// handled yet: every tag is left unanswered.
#include "server/logic/LogicContext.h"

namespace server {

class MatchService final : public LogicService {
public:
    explicit MatchService(LogicContext& context) : context_(context) {}

    bool Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) override;
    void OnDisconnected(ClientId client) override;
    void OnTick(TimePoint now) override;

private:
    LogicContext& context_;
};

}  // namespace server
