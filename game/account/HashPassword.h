#pragma once
// The password never leaves the client as typed: the client derives a hash from it with the salt and
// the iteration count the server gives for the account, and the server stores and compares that
// hash. PBKDF2 with HMAC-SHA1; the key is as long as the salt and written as upper-case hexadecimal
// (a 16-byte salt gives 32 characters). The same inputs always give the same hash, which is what
// lets a remembered hash sign in again. The hash is a credential: nothing here logs it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class HashPassword {
public:
    static constexpr std::size_t kMinimumSaltSize = 8;

    // The hash of the UTF-8 password. Empty, with an error line, when the salt is empty or the
    // iteration count is not positive (nothing could be derived from them).
    static std::string HashMyPassword(std::string_view password, std::span<const std::uint8_t> salt,
                                      int iteration);

    // A salt of max(8, saltSize) bytes from a cryptographically secure source; empty, with an error
    // line, if that source fails. The server makes the salts; the client has no use for this itself.
    static std::vector<std::uint8_t> getRandomSalt(int saltSize);

    // PBKDF2-HMAC-SHA1 of the password with a key of keyLength bytes; empty when the derivation fails.
    static std::vector<std::uint8_t> DeriveKey(std::string_view password, std::span<const std::uint8_t> salt,
                                               int iteration, std::size_t keyLength);

    // Two upper-case hexadecimal digits per byte, no separators.
    static std::string ToUpperHex(std::span<const std::uint8_t> bytes);
};
