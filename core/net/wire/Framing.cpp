/*
 * Writes length-prefixed frames and cuts a received byte stream back into message bodies. Feed
 * collects bytes and Next is called repeatedly until it returns false. readOffset_ separates
 * bodies already handed out from bytes still waiting.
 */
#include "core/net/wire/Framing.h"

#include <limits>
#include <stdexcept>

#include "core/net/wire/BigEndian.h"

namespace wire {
namespace {

void StoreLengthPrefix(std::size_t length, std::uint8_t* at) {
    if (length > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("stream frame: message longer than a 32-bit length");
    }
    StoreBigEndian32(at, static_cast<std::uint32_t>(length));
}

}  // namespace

// messageBytes must not point into out, since the first insert may reallocate it. An oversized
// length throws before out is touched.
void AppendStreamFrame(std::span<const std::uint8_t> messageBytes, std::vector<std::uint8_t>& out) {
    std::uint8_t prefix[kStreamLengthPrefixSize];
    StoreLengthPrefix(messageBytes.size(), prefix);
    out.insert(out.end(), prefix, prefix + sizeof prefix);
    out.insert(out.end(), messageBytes.begin(), messageBytes.end());
}

void AppendStreamFrame(const Message& message, std::vector<std::uint8_t>& out) {
    // Prefix and header go in one piece, then the payload.
    std::uint8_t head[kStreamLengthPrefixSize + Message::kPingHeaderSize];
    // The prefix counts header and payload but not its own 4 bytes.
    StoreLengthPrefix(message.SerializedSize(), head);
    const std::size_t headerSize = message.WriteHeader(head + kStreamLengthPrefixSize);
    const std::span<const std::uint8_t> payload = message.Payload();
    out.insert(out.end(), head, head + kStreamLengthPrefixSize + headerSize);
    out.insert(out.end(), payload.begin(), payload.end());
}

StreamFrameDecoder::StreamFrameDecoder(std::size_t maxBodyLength) : maxBodyLength_(maxBodyLength) {}

void StreamFrameDecoder::Feed(std::span<const std::uint8_t> segment) {
    if (error_) return;
    // Drop what was handed out; only a partial frame, if any, has to move.
    if (readOffset_ == buffer_.size()) {
        buffer_.clear();
    } else if (readOffset_ > 0) {
        // Moves the remaining bytes to the front, which is why views from Next end here. Bodies
        // not yet fetched are kept.
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(readOffset_));
    }
    readOffset_ = 0;
    buffer_.insert(buffer_.end(), segment.begin(), segment.end());
}

bool StreamFrameDecoder::Next(std::span<const std::uint8_t>& body) {
    if (error_) return false;
    const std::size_t available = buffer_.size() - readOffset_;
    if (available < kStreamLengthPrefixSize) return false;
    const std::uint32_t length = LoadBigEndian32(buffer_.data() + readOffset_);
    // With the default limit 65534 passes and 65535 fails. The sign test still matters when a
    // caller sets a limit above 2^31.
    if (static_cast<std::int32_t>(length) < 0 || length >= maxBodyLength_) {
        error_ = true;
        return false;
    }
    // At least 4 bytes are available here, so the subtraction cannot wrap. Nothing is consumed,
    // and the prefix is read again after the next Feed.
    if (available - kStreamLengthPrefixSize < length) return false;
    body = std::span<const std::uint8_t>(buffer_.data() + readOffset_ + kStreamLengthPrefixSize, length);
    readOffset_ += kStreamLengthPrefixSize + length;
    return true;
}

void StreamFrameDecoder::Reset() {
    buffer_.clear();
    readOffset_ = 0;
    error_ = false;
}

}  // namespace wire
