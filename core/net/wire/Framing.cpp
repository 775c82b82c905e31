#include "core/net/wire/Framing.h"

#include <limits>
#include <stdexcept>

#include "core/net/wire/BigEndian.h"

namespace wire {
namespace {

void AppendLengthPrefix(std::size_t length, std::vector<std::uint8_t>& out) {
    if (length > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("stream frame: message longer than a 32-bit length");
    }
    const std::size_t at = out.size();
    out.resize(at + kStreamLengthPrefixSize);
    StoreBigEndian32(out.data() + at, static_cast<std::uint32_t>(length));
}

}  // namespace

void AppendStreamFrame(std::span<const std::uint8_t> messageBytes, std::vector<std::uint8_t>& out) {
    AppendLengthPrefix(messageBytes.size(), out);
    out.insert(out.end(), messageBytes.begin(), messageBytes.end());
}

void AppendStreamFrame(const Message& message, std::vector<std::uint8_t>& out) {
    AppendLengthPrefix(message.SerializedSize(), out);
    message.SerializeTo(out);
}

StreamFrameDecoder::StreamFrameDecoder(std::size_t maxBodyLength) : maxBodyLength_(maxBodyLength) {}

void StreamFrameDecoder::Feed(std::span<const std::uint8_t> segment) {
    if (error_) return;
    // Drop what was handed out; only a partial frame, if any, has to move.
    if (readOffset_ == buffer_.size()) {
        buffer_.clear();
    } else if (readOffset_ > 0) {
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
    if (static_cast<std::int32_t>(length) < 0 || length >= maxBodyLength_) {
        error_ = true;
        return false;
    }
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
