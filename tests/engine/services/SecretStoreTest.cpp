/*
 * Checks the secret store with its file backend and its fallback when the desktop keyring cannot
 * be reached. Most tests force the file backend; the others steer the D-Bus environment variables
 * towards no bus or a bus that stays silent. A store that gives up on the keyring switches to the
 * file for its later calls and warns once. The fixture captures the log throughout, and after each
 * test no line may contain the test secret.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>

#include "engine/base/Log.h"
#include "engine/services/Profile.h"
#include "engine/services/SecretStore.h"
#include "tests/engine/services/TempFolder.h"

namespace engine {
namespace {

using testing::ReadAll;
using testing::ScopedEnv;
using testing::TempFolder;
using testing::WriteAll;

// Choosing the file backend keeps these tests away from the session's real keyring.
constexpr SecretStoreOptions kFileOnly{.backend = SecretBackend::File};
constexpr const char* kSecret = "c2WcflI1VBgcq7namtOecUH";

class SecretStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    // Runs after each test in this fixture, so a test that provokes an error with kSecret in its
    // input also checks that the message leaves it out.
    void TearDown() override {
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
    }

    TempFolder folder;
    CapturingLogSink log;
};

TEST_F(SecretStoreTest, HasGetSetDelete) {
    SecretStore store(folder.Path(), kFileOnly);
    EXPECT_FALSE(store.Has("Pas"));
    EXPECT_EQ(store.Get("Pas"), std::nullopt);
    ASSERT_TRUE(store.Set("Pas", kSecret));
    ASSERT_TRUE(store.Set("Other", "two"));
    EXPECT_TRUE(store.Has("Pas"));
    EXPECT_EQ(store.Get("Pas"), kSecret);
    ASSERT_TRUE(store.Set("Pas", "replaced"));
    EXPECT_EQ(store.Get("Pas"), "replaced");
    // The first store is still open here, so Set must have written the file by the time it
    // returned.
    EXPECT_EQ(SecretStore(folder.Path(), kFileOnly).Get("Pas"), "replaced") << "kept across instances";
    ASSERT_TRUE(store.Delete("Pas"));
    EXPECT_FALSE(store.Has("Pas"));
    EXPECT_EQ(store.Get("Other"), "two");
    // Deleting a name that does not exist counts as success, because the secret is gone either
    // way.
    EXPECT_TRUE(store.Delete("never there"));
    ASSERT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.Has("Other"));
    // DeleteAll removes the file itself and does not leave an empty one behind.
    EXPECT_FALSE(std::filesystem::exists(store.FallbackFile()));
    EXPECT_EQ(store.ActiveBackend(), SecretBackend::File);
    EXPECT_TRUE(log.Lines().empty()) << "a chosen file backend is no missing keyring";
}

// The second store is emptied after holding the same name, so the first secret survives only if
// each store keeps to its own folder.
TEST_F(SecretStoreTest, TwoProfilesNeverSeeEachOthersSecret) {
    std::filesystem::create_directory(folder / "a");
    std::filesystem::create_directory(folder / "b");
    SecretStore first(folder / "a", kFileOnly);
    SecretStore second(folder / "b", kFileOnly);
    ASSERT_TRUE(first.Set("Pas", kSecret));
    EXPECT_FALSE(second.Has("Pas"));
    ASSERT_TRUE(second.Set("Pas", "other"));
    ASSERT_TRUE(second.DeleteAll());
    EXPECT_EQ(first.Get("Pas"), kSecret);
}

TEST_F(SecretStoreTest, TheFileIsReadableByTheUserAloneAndApartFromTheSettings) {
    Profile profile(folder / "profile", kFileOnly);
    profile.Settings().SetString("UserName", "ali");
    ASSERT_TRUE(profile.Settings().Save());
    ASSERT_TRUE(profile.Secrets().Set("Pas", kSecret));

    const auto file = profile.Secrets().FallbackFile();
    EXPECT_EQ(file.parent_path(), profile.Folder());
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Finding the secret here proves the search works on the stored form, which gives meaning to
    // the next check that the settings file lacks it.
    EXPECT_NE(ReadAll(file).find(kSecret), std::string::npos);
    EXPECT_EQ(ReadAll(profile.Folder() / Profile::kSettingsFileName).find(kSecret), std::string::npos);
    EXPECT_FALSE(profile.Settings().HasKey("Pas"));
}

// The file is written by hand as a JSON object of names and values, then set to 0644 with chmod,
// which ignores the umask. After one Get the mode must be 0600 and the secret still readable.
TEST_F(SecretStoreTest, AFileOthersCouldReadIsMadePrivateOnUse) {
    WriteAll(folder / SecretStore::kFileName, std::string("{\"Pas\":\"") + kSecret + "\"}");
    ::chmod((folder / SecretStore::kFileName).c_str(), 0644);
    SecretStore store(folder.Path(), kFileOnly);
    EXPECT_EQ(store.Get("Pas"), kSecret);
    struct stat info {};
    ASSERT_EQ(::stat(store.FallbackFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Without quotes the value is not valid JSON. The bytes must move unchanged to a file ending in
// .corrupt, and the store starts empty and accepts new secrets. A parser message quoting the input
// would leak the secret into the log, which TearDown would catch.
TEST_F(SecretStoreTest, ACorruptFileIsKeptAsideWithoutLoggingItsBytes) {
    const std::string bad = std::string("{\"Pas\": ") + kSecret + "}";  // the value lost its quotes
    WriteAll(folder / SecretStore::kFileName, bad);
    SecretStore store(folder.Path(), kFileOnly);
    EXPECT_FALSE(store.Has("Pas"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a secret file"));
    EXPECT_EQ(ReadAll(folder / (std::string(SecretStore::kFileName) + ".corrupt")), bad);
    EXPECT_TRUE(store.Set("Pas", "new"));
    EXPECT_EQ(store.Get("Pas"), "new");
}

TEST_F(SecretStoreTest, TextThatCannotBeStoredIsRefusedWithoutLoggingIt) {
    SecretStore store(folder.Path(), kFileOnly);
    ASSERT_TRUE(store.Set("Pas", kSecret));
    // The explicit length 2 keeps the NUL byte and the x, since a plain C string would end at the
    // NUL. The next line appends 0xff, a byte that never occurs in UTF-8. Both refusals must leave
    // the earlier value in place.
    EXPECT_FALSE(store.Set("Pas", std::string(kSecret) + std::string("\0x", 2)));
    EXPECT_FALSE(store.Set("Pas", std::string(kSecret) + "\xff"));
    EXPECT_EQ(store.Get("Pas"), kSecret);
    EXPECT_EQ(log.Count("SecretStore: refused the secret \"Pas\""), 2u);
}

TEST_F(SecretStoreTest, WithoutASessionBusTheFileServesWithOneWarning) {
    // With the address unset, D-Bus clients may look for a socket named bus in XDG_RUNTIME_DIR, so
    // that variable points to the temporary folder, which has none.
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", nullptr);
    ScopedEnv runtime("XDG_RUNTIME_DIR", folder.Path().c_str());
    SecretStore store(folder.Path());
    ASSERT_TRUE(store.Set("Pas", kSecret));
    EXPECT_EQ(store.Get("Pas"), kSecret);
    ASSERT_TRUE(store.Delete("Pas"));
    EXPECT_EQ(store.ActiveBackend(), SecretBackend::File);
    EXPECT_EQ(log.Count("SecretStore: the keyring is missing"), 1u);
    // Set, Get and Delete all ran, yet the log holds one line, so the missing keyring is not
    // reported again for each call.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A session bus that accepts connections and never says a word.
class SilentBus {
public:
    // Nothing ever calls accept. The kernel completes connections into the listen backlog by
    // itself, so a client connects, sends its greeting and waits for an answer that does not come.
    // The address uses the D-Bus form unix:path= followed by the socket path.
    explicit SilentBus(const std::filesystem::path& socketPath) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 8);
        address_ = "unix:path=" + socketPath.string();
    }
    ~SilentBus() { ::close(fd_); }
    const std::string& Address() const { return address_; }

private:
    // Owned by this object and closed in the destructor, so the bus must outlive the store that
    // talks to it.
    int fd_;
    std::string address_;
};

TEST_F(SecretStoreTest, ADeleteTheKeyringDoesNotAnswerIsNoSuccess) {
    SilentBus bus(folder / "bus");
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str());
    SecretStore store(folder.Path(),
                      {.backend = SecretBackend::Keyring, .keyringTimeout = std::chrono::milliseconds(100)});
    // The first call times out after 100 ms and returns false, because secrets in the keyring may
    // remain. That failure moves the store to the file backend, so the second call has only the
    // file to clear and succeeds.
    EXPECT_FALSE(store.DeleteAll()) << "the keyring may still hold the secrets";
    EXPECT_EQ(store.ActiveBackend(), SecretBackend::File);
    EXPECT_TRUE(store.DeleteAll()) << "the file is all there is now";
}

TEST_F(SecretStoreTest, AKeyringThatDoesNotAnswerFallsBackQuicklyWithOneWarning) {
    SilentBus bus(folder / "bus");
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str());
    SecretStore store(folder.Path(),
                      {.backend = SecretBackend::Keyring, .keyringTimeout = std::chrono::milliseconds(200)});

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(store.Set("Pas", kSecret));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The limit lies well above the 200 ms timeout, to tolerate a slow machine, and well below the
    // bus's 25 s, so waiting for the bus's own timeout would fail.
    EXPECT_LT(elapsed, std::chrono::seconds(10)) << "the bus's own timeout is 25 s";

    EXPECT_EQ(store.ActiveBackend(), SecretBackend::File);
    EXPECT_EQ(store.Get("Pas"), kSecret);
    ASSERT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.Has("Pas"));
    EXPECT_EQ(log.Count("SecretStore: the keyring is missing (no answer within 200 ms)"), 1u);
    // The calls after the first Set use the file and add no warning of their own.
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
