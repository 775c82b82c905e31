#include "server/logic/LogicContext.h"

namespace server {

LogicContext::LogicContext(const LogicOptions& options, ClientSender& sender, const ServerClock& clock,
                           std::unique_ptr<AccountStore> store)
    : options_(options),
      log_(options.log),
      sender_(sender),
      clock_(clock),
      wall_(clock, options.wallClockStart),
      store_(std::move(store)),
      outbox_(options.outboxFolder) {}

void LogicContext::Send(ClientId client, Tags::Message tag, const wire::MessageWriter& writer) {
    sender_.Send(client, wire::Message::Create(TagValue(tag), writer));
}

void LogicContext::SendStatus(ClientId client, Tags::Message tag, std::uint8_t status) {
    wire::MessageWriter writer;
    writer.WriteByte(status);
    Send(client, tag, writer);
}

}  // namespace server
