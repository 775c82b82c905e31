#pragma once
// Drives the server's game logic with a run of requests of one tag family, as a fuzz input.
//
// An input is a row of steps. Each step is an operation byte, a length byte and, for a message, that
// many payload bytes (the last step takes what is left):
//   operation below 0xC0: a message of the family from client A (even) or B (odd); the tag is the
//                         family's tag number (operation / 2) modulo the family's tag count;
//   operation 0xC0 and up: the clock moves by (length + 1) * 100 ms and the logic ticks (no payload).
// Before the steps two new clients connect and, for every family but the accounts, sign in as guests;
// for the match family client A then plays a robot on the smallest board.
//
// Checks besides the sanitizers': every message the logic sends goes to a connected client and
// carries a known tag.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/Codec.h"

namespace logic_fuzz {

enum class Start : std::uint8_t { Connected, SignedIn, InRobotMatch };

struct Target {
    const char* name;  // the fuzz program, fuzz_<what>
    TagFamily family;
    Start start;
};

// The four targets, one per family of requests the server answers.
const std::vector<Target>& Targets();
const Target& TargetOf(TagFamily family);

// The family's tags in number order.
std::vector<Tags::Message> TagsOf(TagFamily family);

// Runs one input against a new logic.
void Run(const Target& target, std::span<const std::uint8_t> input);

// Builds inputs in the format above (the seeds).
class InputBuilder {
public:
    explicit InputBuilder(const Target& target) : tags_(TagsOf(target.family)) {}

    // A request of core/protocol, from client A or B.
    template <typename Request>
    InputBuilder& Send(const Request& request, bool fromB = false) {
        return SendBytes(Request::kTag, protocol::Encode(request), fromB);
    }
    InputBuilder& SendBytes(Tags::Message tag, const wire::MessageWriter& payload, bool fromB = false);
    // The clock moves by steps * 100 ms (1 to 256).
    InputBuilder& Wait(int steps);
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<Tags::Message> tags_;
    std::vector<std::uint8_t> bytes_;
};

struct Seed {
    std::string name;
    std::vector<std::uint8_t> bytes;
};
// Valid requests of the target's family, alone and in the sequences a client sends.
std::vector<Seed> SeedsOf(const Target& target);

}  // namespace logic_fuzz
