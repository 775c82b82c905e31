/*
 * Builds, parses and serialises single messages. The flags byte decides the layout: with kPingFlag
 * set the header has 5 bytes including a ping code, otherwise 3. Parse and WriteHeader apply the
 * same rule, so what one writes the other reads.
 */
#include "core/net/wire/Message.h"

#include <limits>
#include <mutex>
#include <random>

#include "core/net/wire/BigEndian.h"

namespace wire {

Message Message::Create(std::uint16_t tag, const MessageWriter& writer) {
    Message message;
    message.tag_ = tag;
    message.payload_.Assign(writer.Bytes());
    return message;
}

Message Message::CreateEmpty(std::uint16_t tag) {
    Message message;
    message.tag_ = tag;
    return message;
}

std::optional<Message> Message::Parse(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderSize) return std::nullopt;
    // Drops the low five bits: 0x5F is stored as 0x40, a ping.
    const auto flags = static_cast<std::uint8_t>(bytes[0] & kKnownFlagsMask);
    const std::size_t headerSize = (flags & kPingFlag) != 0 ? kPingHeaderSize : kHeaderSize;
    // A second check, because only the flags tell whether two more header bytes are required. An
    // empty payload is accepted.
    if (bytes.size() < headerSize) return std::nullopt;
    // Built in place: a received message is never moved on its way out.
    std::optional<Message> parsed(std::in_place);
    Message& message = *parsed;
    message.flags_ = flags;
    message.tag_ = LoadBigEndian16(bytes.data() + 1);
    if (headerSize == kPingHeaderSize) message.pingCode_ = LoadBigEndian16(bytes.data() + 3);
    message.payload_.Assign(bytes.subspan(headerSize));
    // Set last; from here on SetTag refuses changes.
    message.readOnly_ = true;
    return parsed;
}

bool Message::SetTag(std::uint16_t tag) {
    if (readOnly_) return false;
    tag_ = tag;
    return true;
}

void Message::MakePing() {
    // Keeping only the command bit clears an earlier acknowledgement kind before the ping bit is
    // set.
    flags_ = static_cast<std::uint8_t>((flags_ & kCommandFlag) | kPingFlag);
    pingCode_ = DrawPingCode();
}

void Message::MakePingAcknowledgement(std::uint16_t pingCode) {
    flags_ = static_cast<std::uint8_t>((flags_ & kCommandFlag) | kPingAcknowledgementFlags);
    pingCode_ = pingCode;
}

void Message::SetCommand(bool command) {
    flags_ = static_cast<std::uint8_t>(command ? (flags_ | kCommandFlag) : (flags_ & ~kCommandFlag));
}

// The caller provides room for HeaderSize() bytes, at most 5. Tag 0x0102 with ping code 0x0A0B
// gives 40 01 02 0A 0B for a plain ping.
std::size_t Message::WriteHeader(std::uint8_t* at) const {
    at[0] = flags_;
    StoreBigEndian16(at + 1, tag_);
    if (HeaderSize() == kHeaderSize) return kHeaderSize;
    StoreBigEndian16(at + 3, pingCode_);
    return kPingHeaderSize;
}

void Message::SerializeTo(std::vector<std::uint8_t>& out) const {
    std::uint8_t header[kPingHeaderSize];
    const std::size_t headerSize = WriteHeader(header);
    const std::span<const std::uint8_t> payload = payload_.Bytes();
    out.insert(out.end(), header, header + headerSize);
    out.insert(out.end(), payload.begin(), payload.end());
}

std::uint16_t DrawPingCode() {
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::int32_t> nonNegative(0, std::numeric_limits<std::int32_t>::max());
    // Guards the shared generator, whose state changes with each draw. The distribution is local
    // and needs no lock.
    const std::lock_guard lock(mutex);
    return static_cast<std::uint16_t>(nonNegative(generator) & 0xFFFF);
}

}  // namespace wire
