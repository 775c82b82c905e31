#include "server/logic/RoomService.h"

namespace server {

bool RoomService::Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) {
    (void)client;
    (void)tag;
    (void)reader;
    (void)context_;
    return false;
}

void RoomService::OnDisconnected(ClientId client) {
    (void)client;
}

}  // namespace server
