/*
 * Checks where a profile keeps its folder, that the folder is created private, and how its two
 * stores behave there. The settings and secret stores share that folder and are linked, so
 * clearing the settings clears the secrets too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/services/Profile.h"
#include "tests/engine/services/TempFolder.h"

namespace engine {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

TEST(Profile, DefaultFolderFollowsTheConfigDirectory) {
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
        ScopedEnv home("HOME", "/home/p");
        EXPECT_EQ(Profile::DefaultFolder(), "/cfg/parcelora");
    }
    // An unset, empty or relative value is passed over in favour of .config under HOME. The XDG
    // base directory convention asks for absolute paths.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
        ScopedEnv config("XDG_CONFIG_HOME", unusable);
        ScopedEnv home("HOME", "/home/p");
        EXPECT_EQ(Profile::DefaultFolder(), "/home/p/.config/parcelora");
    }
}

TEST(Profile, CreatesItsFolderPrivatelyAndKeepsBothStoresThere) {
    Log::SetConsoleEnabled(false);
    TempFolder folder;
    Profile profile(folder / "a/b/profile", {.backend = SecretBackend::File});
    ASSERT_TRUE(profile.FolderReady());
    struct stat info {};
    ASSERT_EQ(::stat(profile.Folder().c_str(), &info), 0);
    // st_mode also carries the file type, so the mask keeps just the permission bits before
    // comparing.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(profile.Settings().File(), profile.Folder() / "settings.json");
    EXPECT_EQ(profile.Secrets().FallbackFile(), profile.Folder() / "secrets.json");

    profile.Settings().SetInt("Coins", 3);
    ASSERT_TRUE(profile.Secrets().Set("Pas", "x"));
    // Called on the settings alone, yet the secret must be gone as well, which shows that the
    // profile has connected the two stores.
    profile.Settings().DeleteAll();
    EXPECT_FALSE(profile.Secrets().Has("Pas"));
}

// A regular file stands where a parent folder is needed, so creation fails whatever the user's
// rights. The profile can still be used, with values set in memory and saves returning false, and
// the blocking file keeps its content.
TEST(Profile, AFolderThatCannotBeMadeIsAnErrorAndSavesFailCleanly) {
    Log::SetConsoleEnabled(false);
    CapturingLogSink log;
    TempFolder folder;
    testing::WriteAll(folder / "file", "in the way");
    Profile profile(folder / "file/profile", {.backend = SecretBackend::File});
    EXPECT_FALSE(profile.FolderReady());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Profile: cannot create the profile folder"));
    profile.Settings().SetInt("a", 1);
    EXPECT_FALSE(profile.Settings().Save());
    EXPECT_FALSE(profile.Secrets().Set("Pas", "x"));
    EXPECT_EQ(testing::ReadAll(folder / "file"), "in the way");
}

}  // namespace
}  // namespace engine
