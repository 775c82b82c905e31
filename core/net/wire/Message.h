#pragma once
// One message as it travels on every transport:
//   flags (1 byte) | tag (2 bytes, big-endian) | ping code (2 bytes, big-endian, only when flag bit 6
//   is set: pings and ping acknowledgements) | payload.
// Flag bits: 0x80 command (connection control, never handed to the game); bits 6-5: 00 ordinary,
// 10 ping, 11 ping acknowledgement, 01 treated as ordinary; bits 4-0 are sent as 0 and ignored on
// receipt.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/net/wire/MessageReader.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/PayloadBuffer.h"

namespace wire {

class Message {
public:
    static constexpr std::uint8_t kCommandFlag = 0x80;
    static constexpr std::uint8_t kPingFlag = 0x40;
    static constexpr std::uint8_t kPingAcknowledgementFlags = 0x60;
    static constexpr std::uint8_t kKindMask = 0x60;
    static constexpr std::uint8_t kKnownFlagsMask = 0xE0;
    static constexpr std::size_t kHeaderSize = 3;
    static constexpr std::size_t kPingHeaderSize = 5;

    // An empty ordinary message with tag 0.
    Message() = default;

    // Flags 0, ping code 0; the payload is a copy of the writer's bytes, so the writer may be cleared
    // or released at once.
    static Message Create(std::uint16_t tag, const MessageWriter& writer);
    static Message CreateEmpty(std::uint16_t tag);
    // Reads message bytes; the result is read-only. Empty when the bytes are shorter than the header
    // their flags announce.
    static std::optional<Message> Parse(std::span<const std::uint8_t> bytes);

    std::uint16_t Tag() const { return tag_; }
    // Returns false, leaving the tag unchanged, on a read-only (received) message.
    bool SetTag(std::uint16_t tag);
    std::uint8_t Flags() const { return flags_; }
    std::uint16_t PingCode() const { return pingCode_; }
    bool IsReadOnly() const { return readOnly_; }

    bool IsCommand() const { return (flags_ & kCommandFlag) != 0; }
    bool IsPing() const { return (flags_ & kKindMask) == kPingFlag; }
    bool IsPingAcknowledgement() const { return (flags_ & kKindMask) == kPingAcknowledgementFlags; }
    // Makes this a ping (the command bit is kept) with a freshly drawn ping code.
    void MakePing();
    // Makes this a ping acknowledgement (the command bit is kept) answering the given code.
    void MakePingAcknowledgement(std::uint16_t pingCode);
    void SetCommand(bool command);

    std::span<const std::uint8_t> Payload() const { return payload_.Bytes(); }
    // The reader views this message's bytes: use it while the message lives and stays in place.
    MessageReader GetReader() const { return MessageReader(payload_.Bytes()); }

    std::size_t HeaderSize() const { return (flags_ & kPingFlag) != 0 ? kPingHeaderSize : kHeaderSize; }
    std::size_t SerializedSize() const { return HeaderSize() + payload_.Size(); }
    // Appends the message bytes to out.
    void SerializeTo(std::vector<std::uint8_t>& out) const;
    // Writes the header (HeaderSize() bytes) at the given place and returns its size.
    std::size_t WriteHeader(std::uint8_t* at) const;

private:
    std::uint16_t tag_ = 0;
    std::uint8_t flags_ = 0;
    std::uint16_t pingCode_ = 0;
    bool readOnly_ = false;
    PayloadBuffer payload_;
};

// The code of a new ping: the low 16 bits of a non-negative 31-bit number from one pseudo-random
// generator per process, created on first use. Safe to call from any thread.
std::uint16_t DrawPingCode();

}  // namespace wire
