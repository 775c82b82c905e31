#pragma once
// The bytes exchanged while a stream connection is set up, before framed messages flow:
// 1. the server sends its answer at once: 0x00 (accepted), then a 64-bit big-endian token (9 bytes);
// 2. on the stream-plus-datagram connection the client sends the same 9 bytes as one datagram and the
//    server confirms with a 1-byte datagram holding 0x00;
// 3. the server's first framed message is a command with tag 0 whose payload is the client's ID.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/net/wire/Message.h"

namespace wire {

constexpr std::size_t kConnectAnswerSize = 9;
constexpr std::uint8_t kConnectAccepted = 0x00;
constexpr std::uint8_t kDatagramAccepted = 0x00;
constexpr std::uint16_t kClientIdCommandTag = 0;

std::array<std::uint8_t, kConnectAnswerSize> MakeConnectAnswer(std::uint64_t token);
// The token, when the bytes are exactly an accepting answer.
std::optional<std::uint64_t> ParseConnectAnswer(std::span<const std::uint8_t> bytes);
// Whether a datagram is the server's confirmation of the client's datagram.
bool IsDatagramAccepted(std::span<const std::uint8_t> datagram);

Message MakeClientIdCommand(std::uint16_t clientId);
// The client ID, when the message is the command carrying it.
std::optional<std::uint16_t> ReadClientIdCommand(const Message& message);

}  // namespace wire
