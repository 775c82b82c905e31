/*
 * Derives password hashes for the account requests and makes random salts. HashMyPassword checks
 * its input, has DeriveKey compute the raw key and ToUpperHex turn it into text. Failures are
 * reported as an empty result, not as an exception, so callers have to test for that.
 */
#include "game/account/HashPassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"

std::string HashPassword::HashMyPassword(std::string_view password, std::span<const std::uint8_t> salt,
                                         int iteration) {
    if (salt.empty() || iteration <= 0) {
        engine::Log::Error("HashPassword: cannot derive a hash from a salt of " +
                           std::to_string(salt.size()) + " bytes and " + std::to_string(iteration) +
                           " iterations");
        return {};
    }
    // The salt's size is passed as the key length, so a salt of another length changes the length
    // of the hash too.
    std::vector<std::uint8_t> key = DeriveKey(password, salt, iteration, salt.size());
    std::string hash = ToUpperHex(key);
    // Wipes the raw key before its memory is released; OPENSSL_cleanse is not optimised away as a
    // plain memset could be.
    OPENSSL_cleanse(key.data(), key.size());
    return hash;
}

std::vector<std::uint8_t> HashPassword::getRandomSalt(int saltSize) {
    // A negative or zero request counts as 0 and is raised to the minimum: -3 and 5 both give 8,
    // while 16 stays 16.
    const std::size_t size =
        std::max<std::size_t>(kMinimumSaltSize, saltSize > 0 ? static_cast<std::size_t>(saltSize) : 0);
    std::vector<std::uint8_t> salt(size);
    if (size > static_cast<std::size_t>(INT_MAX) || RAND_bytes(salt.data(), static_cast<int>(size)) != 1) {
        engine::Log::Error("HashPassword: the secure random source failed");
        return {};
    }
    return salt;
}

std::vector<std::uint8_t> HashPassword::DeriveKey(std::string_view password,
                                                  std::span<const std::uint8_t> salt, int iteration,
                                                  std::size_t keyLength) {
    // OpenSSL takes these lengths as int, so anything above INT_MAX is refused before the casts
    // below.
    if (iteration <= 0 || keyLength == 0 || keyLength > static_cast<std::size_t>(INT_MAX) ||
        password.size() > static_cast<std::size_t>(INT_MAX) ||
        salt.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    std::vector<std::uint8_t> key(keyLength);
    const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                     static_cast<int>(salt.size()), iteration, EVP_sha1(),
                                     static_cast<int>(keyLength), key.data());
    if (ok != 1) return {};
    return key;
}

std::string HashPassword::ToUpperHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        // High half first: 0xA7 gives 'A' from 0xA7 >> 4 = 10, then '7' from the low four bits.
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}
