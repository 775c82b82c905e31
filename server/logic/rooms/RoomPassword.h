#pragma once
// A private room's password as the room keeps it: a keyed hash under a key of the room's own, never
// the text itself. Attempts are hashed the same way and compared in constant time.
#include <cstdint>
#include <string_view>
#include <vector>

namespace server {

class RoomPassword {
public:
    // No password: nothing matches.
    RoomPassword() = default;
    static RoomPassword Of(std::string_view text);

    bool IsSet() const { return !digest_.empty(); }
    bool Matches(std::string_view attempt) const;

private:
    std::vector<std::uint8_t> Digest(std::string_view text) const;

    std::vector<std::uint8_t> key_;
    std::vector<std::uint8_t> digest_;
};

}  // namespace server
