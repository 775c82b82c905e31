#include "server/net/SecureToken.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

#include "server/net/Log.h"

namespace server {

std::uint64_t SecureRandomToken() {
    std::uint64_t token = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&token);
    std::size_t filled = 0;
    while (filled < sizeof token) {
        const ssize_t got = getrandom(bytes + filled, sizeof token - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Without a secure source tokens could be guessed: refuse to run rather than go on.
            Log::Error("the secure random source failed; stopping");
            std::abort();
        }
        filled += static_cast<std::size_t>(got);
    }
    return token;
}

}  // namespace server
