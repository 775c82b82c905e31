#pragma once
// How message bytes are delimited on each transport. On a stream each message is preceded by its
// length as 4 bytes big-endian; a datagram or a WebSocket binary frame carries exactly one message
// with no prefix.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/net/wire/Message.h"

namespace wire {

constexpr std::size_t kStreamLengthPrefixSize = 4;
// Bodies of this length or more are refused by default, as the server's stream listener does.
constexpr std::size_t kDefaultMaxStreamBodyLength = 65535;
// Receive buffer of the datagram channel; one datagram is one message.
constexpr std::size_t kDatagramBufferSize = 65535;

// Appends the length prefix, then the message bytes.
void AppendStreamFrame(std::span<const std::uint8_t> messageBytes, std::vector<std::uint8_t>& out);
// The same for a message, serialised straight into out.
void AppendStreamFrame(const Message& message, std::vector<std::uint8_t>& out);

// Cuts a received stream into message bodies, whatever the segmentation: a length prefix may arrive
// one byte at a time, and one segment may hold several messages. A body is handed out as a view into
// the decoder's buffer, valid until the next Feed or Reset.
//
// An announced length at or above the maximum (or negative as a signed 32-bit number) puts the
// decoder in error: the stream can no longer be trusted and the connection is to be treated as lost.
// Nothing of the announced size is allocated; the decoder only ever holds bytes it was fed. A length
// of 0 is an empty body (which does not parse as a message), not the end of the stream.
class StreamFrameDecoder {
public:
    explicit StreamFrameDecoder(std::size_t maxBodyLength = kDefaultMaxStreamBodyLength);

    // Appends received bytes; ignored once in error.
    void Feed(std::span<const std::uint8_t> segment);
    // The next complete body, if one has arrived.
    bool Next(std::span<const std::uint8_t>& body);
    bool HasError() const { return error_; }
    // Bytes fed but not yet handed out.
    std::size_t BufferedSize() const { return buffer_.size() - readOffset_; }
    // Forgets everything, the error included, keeping the buffer's capacity (for a new connection).
    void Reset();

private:
    std::vector<std::uint8_t> buffer_;
    std::size_t readOffset_ = 0;
    std::size_t maxBodyLength_;
    bool error_ = false;
};

}  // namespace wire
