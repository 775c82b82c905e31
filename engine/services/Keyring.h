#pragma once
// A thin, time-limited client of the desktop keyring (Secret Service through libsecret). Entries
// carry two attributes: "profile" (a folder's absolute path) and "key".
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Keyring {
public:
    // Whether a D-Bus session bus can be found at all. Without one no call is tried, so nothing can
    // wait on a bus that is not there.
    static bool SessionBusKnown();

    explicit Keyring(std::chrono::milliseconds timeout) : timeout_(timeout) {}

    // Each call returns false (with `error` set, never containing a secret) when the keyring fails
    // or gives no answer within the timeout.
    bool Lookup(std::string_view profile, std::string_view key, std::optional<std::string>& value,
                std::string& error);
    bool Store(std::string_view profile, std::string_view key, std::string_view value, std::string& error);
    bool Clear(std::string_view profile, std::string_view key, std::string& error);
    bool ClearProfile(std::string_view profile, std::string& error);

private:
    std::chrono::milliseconds timeout_;
};

}  // namespace engine
