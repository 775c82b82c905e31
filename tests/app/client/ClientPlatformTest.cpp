// What the program runs on, and where its connection settings go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/client/ClientOptions.h"
#include "app/client/ClientPlatform.h"
#include "app/client/LoginConnection.h"
#include "engine/platform/Platform.h"
#include "game/account/LoginConnectionSettings.h"
#include "platform/headless/HeadlessPlatform.h"

namespace client {
namespace {

// Unsets an environment variable for the test's length.
class WithoutVariable {
public:
    // Only the pointer to the name is kept, so the name must outlive the guard; the string
    // literals used here do. The value is copied before unsetenv, which may invalidate the pointer
    // from getenv.
    explicit WithoutVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
        unsetenv(name);
    }
    // A variable that was unset stays unset, and one that was set to an empty string gets that
    // empty string back.
    ~WithoutVariable() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(ClientPlatformTest, HeadlessWhenAskedDrawsNothing) {
    const ClientPlatform platform = CreateClientPlatform(true);
    ASSERT_NE(platform.headless, nullptr);
    // The headless pointer is a second view of the object that the platform member owns, not
    // another platform.
    EXPECT_EQ(platform.platform.get(), platform.headless);
    EXPECT_EQ(platform.platform->GetRenderer(), nullptr);
    EXPECT_EQ(platform.fallbackReason, "");
}

TEST(ClientPlatformTest, WithoutADisplayAWindowedRunFallsBackToHeadlessAndSaysWhy) {
    // All three guards must be alive while the platform is created; they put the variables back
    // when the test ends.
    const WithoutVariable display("DISPLAY");
    const WithoutVariable wayland("WAYLAND_DISPLAY");
    const WithoutVariable driver("SDL_VIDEODRIVER");
    const ClientPlatform platform = CreateClientPlatform(false);
    // Both builds end up headless, though this run asked for a window. Only the reason depends on
    // whether the SDL platform was compiled in.
    ASSERT_NE(platform.headless, nullptr);
#if defined(PARCELORA_CLIENT_SDL)
    EXPECT_EQ(platform.fallbackReason, "no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset)");
#else
    EXPECT_EQ(platform.fallbackReason, "this build has no windowed platform");
#endif
}

TEST(LoginConnectionTest, TheOptionsReplaceTheLoginScenesSettings) {
    ClientOptions options = DefaultClientOptions();
    // Checked before the ports are replaced below: the defaults of the options and of the login
    // settings must have the same number of entries.
    EXPECT_EQ(options.ports.size(), LoginConnectionSettings::DefaultPorts().size());
    options.hostName = "game.example";
    options.ipv6Address = "fd00::7";
    options.ports = {{4000, protocol::TransportKind::Tcp}, {4001, protocol::TransportKind::WebSocket}};
    ApplyLoginConnection(options);
    // The settings are reached through a static accessor, not through the options, so this reads
    // what ApplyLoginConnection left there.
    const LoginConnectionSettings& login = LoginConnectionSettings::Current();
    EXPECT_EQ(login.hostName, "game.example");
    EXPECT_EQ(login.ipv6Address, "fd00::7");
    EXPECT_EQ(login.ports, options.ports);
    // The settings outlive this test, so they are reset to keep these values away from later tests
    // in the same process.
    LoginConnectionSettings::ResetForTests();
}

}  // namespace
}  // namespace client
