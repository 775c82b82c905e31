/*
 * Wraps libsodium for random values, slow hashes of client hashes, and keyed hashes of short
 * codes. MakeVerifier and CheckVerifier form one pair, KeyedCodeHash and SameBytes the other: the
 * first of each makes the value to store, the second tests against it.
 */
#include "server/logic/Secrets.h"

#include <sodium.h>

#include <string>

namespace server {

// sodium_init gives 0 the first time and 1 when already done, so repeated calls succeed too.
bool InitialiseSecrets() {
    return sodium_init() >= 0;
}

std::vector<std::uint8_t> RandomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    if (count != 0) {
        randombytes_buf(bytes.data(), count);
    }
    return bytes;
}

// Drawn without the bias a plain remainder would have; a bound of 0 or 1 gives 0.
std::uint32_t RandomBelow(std::uint32_t upperBound) {
    return randombytes_uniform(upperBound);
}

// Each call draws a new salt, so equal inputs give different strings; only CheckVerifier can match
// them.
std::optional<std::string> MakeVerifier(std::string_view clientHash, unsigned long long opsLimit,
                                        std::size_t memLimit) {
    char verifier[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(verifier, clientHash.data(), clientHash.size(), opsLimit, memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    std::string result(verifier);
    sodium_memzero(verifier, sizeof verifier);
    return result;
}

bool CheckVerifier(std::string_view verifier, std::string_view clientHash) {
    // The library wants a terminated string of at most crypto_pwhash_STRBYTES - 1 characters.
    if (verifier.empty() || verifier.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    const std::string terminated(verifier);
    // Limits and salt are read from the verifier itself, so ones made with other limits still
    // check.
    return crypto_pwhash_str_verify(terminated.c_str(), clientHash.data(), clientHash.size()) == 0;
}

// The code is hashed as decimal text without leading zeros: 42 as "42". An empty key gives an
// unkeyed hash.
std::vector<std::uint8_t> KeyedCodeHash(std::uint32_t code, const std::vector<std::uint8_t>& key) {
    const std::string text = std::to_string(code);
    std::vector<std::uint8_t> hash(crypto_generichash_BYTES);
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), key.empty() ? nullptr : key.data(), key.size());
    return hash;
}

bool SameBytes(const std::vector<std::uint8_t>& left, const std::vector<std::uint8_t>& right) {
    return left.size() == right.size() &&
           (left.empty() || sodium_memcmp(left.data(), right.data(), left.size()) == 0);
}

}  // namespace server
