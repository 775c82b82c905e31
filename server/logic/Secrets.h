#pragma once
// Random values and slow hashes, all from libsodium. Nothing here logs: its inputs are secrets.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// Must run once before any other function here; false if the library cannot start.
bool InitialiseSecrets();

std::vector<std::uint8_t> RandomBytes(std::size_t count);
// Uniform in [0, upperBound).
std::uint32_t RandomBelow(std::uint32_t upperBound);

// Argon2id of a client hash as a self-describing string (algorithm, limits, salt and hash), or
// nothing when the hash could not be computed (memory exhausted).
std::optional<std::string> MakeVerifier(std::string_view clientHash, unsigned long long opsLimit,
                                        std::size_t memLimit);
// Constant-time check of a client hash against a stored verifier.
bool CheckVerifier(std::string_view verifier, std::string_view clientHash);

// A keyed hash of a short code, for storing reset codes; compare results with SameBytes.
std::vector<std::uint8_t> KeyedCodeHash(std::uint32_t code, const std::vector<std::uint8_t>& key);
// Constant-time comparison of equal-length byte strings (false for different lengths).
bool SameBytes(const std::vector<std::uint8_t>& left, const std::vector<std::uint8_t>& right);

}  // namespace server
