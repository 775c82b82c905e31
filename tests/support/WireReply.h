#pragma once
// A message payload taken by a test, with a reader over its own copy (for protocol::Decode). The
// copy sits in a shared heap block, so the reader stays valid however the reply is copied or moved.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/net/wire/MessageReader.h"

namespace test_support {

struct Reply {
    explicit Reply(std::span<const std::uint8_t> payload)
        : bytes(std::make_shared<const std::vector<std::uint8_t>>(payload.begin(), payload.end())),
          reader(*bytes) {}

    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    wire::MessageReader reader;
};

// A status or result of core/protocol as the number it travels as.
template <typename Enum>
constexpr std::uint8_t Byte(Enum value) {
    return static_cast<std::uint8_t>(value);
}

}  // namespace test_support
