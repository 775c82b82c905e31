/*
 * Builds and checks the small fixed messages of connection setup; each parser answers empty or
 * false for anything unexpected instead of throwing.
 */
#include "core/net/wire/ConnectionSetup.h"

#include "core/net/wire/BigEndian.h"

namespace wire {

std::array<std::uint8_t, kConnectAnswerSize> MakeConnectAnswer(std::uint64_t token) {
    std::array<std::uint8_t, kConnectAnswerSize> answer{};
    answer[0] = kConnectAccepted;
    // The high half goes first, so bytes 1 to 8 together form one 64-bit big-endian number.
    StoreBigEndian32(answer.data() + 1, static_cast<std::uint32_t>(token >> 32));
    StoreBigEndian32(answer.data() + 5, static_cast<std::uint32_t>(token));
    return answer;
}

std::optional<std::uint64_t> ParseConnectAnswer(std::span<const std::uint8_t> bytes) {
    // The size is tested first, so bytes[0] is never read from an empty span.
    if (bytes.size() != kConnectAnswerSize || bytes[0] != kConnectAccepted) return std::nullopt;
    return (std::uint64_t{LoadBigEndian32(bytes.data() + 1)} << 32) | LoadBigEndian32(bytes.data() + 5);
}

bool IsDatagramAccepted(std::span<const std::uint8_t> datagram) {
    return datagram.size() == 1 && datagram[0] == kDatagramAccepted;
}

Message MakeClientIdCommand(std::uint16_t clientId) {
    MessageWriter writer;
    writer.WriteUShort(clientId);
    Message message = Message::Create(kClientIdCommandTag, writer);
    message.SetCommand(true);
    return message;
}

std::optional<std::uint16_t> ReadClientIdCommand(const Message& message) {
    // The payload needs at least two bytes for the load below; extra bytes are ignored.
    if (!message.IsCommand() || message.Tag() != kClientIdCommandTag || message.Payload().size() < 2) {
        return std::nullopt;
    }
    return LoadBigEndian16(message.Payload().data());
}

}  // namespace wire
