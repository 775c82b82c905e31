/*
 * Hashes a password under a fresh random key and checks attempts under that same key, so equal
 * passwords in two rooms give different digests.
 */
#include "server/logic/rooms/RoomPassword.h"

#include <sodium.h>

#include "server/logic/Secrets.h"

namespace server {

RoomPassword RoomPassword::Of(std::string_view text) {
    RoomPassword password;
    // The key comes first because Digest reads key_.
    password.key_ = RandomBytes(crypto_generichash_KEYBYTES);
    password.digest_ = password.Digest(text);
    return password;
}

bool RoomPassword::Matches(std::string_view attempt) const {
    // An unset password stops here, before anything is hashed.
    return IsSet() && SameBytes(Digest(attempt), digest_);
}

std::vector<std::uint8_t> RoomPassword::Digest(std::string_view text) const {
    std::vector<std::uint8_t> digest(crypto_generichash_BYTES);
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), key_.data(), key_.size());
    return digest;
}

}  // namespace server
