#pragma once
// Messages as the message client hands them over.
#include <cstdint>
#include <vector>

#include "core/net/wire/Message.h"
#include "core/net/wire/MessageWriter.h"
#include "game/net/DRNetwokManager.h"
#include "game/net/connection/ConnectionState.h"

// A received (read-only) message with the given tag and payload bytes.
inline wire::Message Received(std::uint16_t tag, const std::vector<std::uint8_t>& payload = {}) {
    std::vector<std::uint8_t> bytes{0x00, static_cast<std::uint8_t>(tag >> 8),
                                    static_cast<std::uint8_t>(tag & 0xFF)};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return *wire::Message::Parse(bytes);
}

// Hands a message to the network manager as the message client's received event does.
inline void Arrive(const wire::Message& message) {
    DRNetwokManager::Instance().MessageReceived(message.Tag(), message, net::SendMode::Reliable);
}
