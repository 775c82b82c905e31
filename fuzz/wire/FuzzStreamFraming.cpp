// Feeds an arbitrary stream to the frame decoder in segments the input chooses and parses every body.
// Input: byte 0 picks the maximum body length (0: the default); then repeated (n, n bytes of stream).
//
// Checks: nothing crashes; the bodies and the error do not depend on the segmentation (the same stream
// fed in one piece gives the same result); the decoder never holds more than it was fed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/net/wire/Framing.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

struct Outcome {
    std::vector<std::vector<std::uint8_t>> bodies;
    bool error = false;
};

void Drain(wire::StreamFrameDecoder& decoder, Outcome& outcome) {
    std::span<const std::uint8_t> body;
    while (decoder.Next(body)) {
        outcome.bodies.emplace_back(body.begin(), body.end());
        if (const std::optional<wire::Message> message = wire::Message::Parse(body)) {
            wire::MessageReader reader = message->GetReader();
            try {
                while (reader.Position() < reader.Length()) reader.ReadUShortArray();
            } catch (const wire::EndOfDataError&) {
            }
        }
    }
    outcome.error = decoder.HasError();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> input(data, size);
    const std::size_t maxBodyLength = input[0] == 0 ? wire::kDefaultMaxStreamBodyLength : input[0] * 4u;

    wire::StreamFrameDecoder segmented(maxBodyLength);
    Outcome bySegments;
    std::vector<std::uint8_t> stream;
    for (std::size_t at = 1; at < size;) {
        const std::size_t length = std::min<std::size_t>(input[at], size - at - 1);
        const std::span<const std::uint8_t> segment = input.subspan(at + 1, length);
        at += 1 + length;
        stream.insert(stream.end(), segment.begin(), segment.end());
        segmented.Feed(segment);
        Check(segmented.BufferedSize() <= stream.size());
        Drain(segmented, bySegments);
    }

    wire::StreamFrameDecoder whole(maxBodyLength);
    whole.Feed(stream);
    Outcome inOnePiece;
    Drain(whole, inOnePiece);
    Check(bySegments.error == inOnePiece.error);
    Check(bySegments.bodies == inOnePiece.bodies);
    return 0;
}
