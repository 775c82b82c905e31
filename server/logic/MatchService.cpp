#include "server/logic/MatchService.h"

namespace server {

bool MatchService::Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) {
    (void)client;
    (void)tag;
    (void)reader;
    (void)context_;
    return false;
}

void MatchService::OnDisconnected(ClientId client) {
    (void)client;
}

void MatchService::OnTick(TimePoint now) {
    (void)now;
}

}  // namespace server
