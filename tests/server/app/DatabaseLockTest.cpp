// One server per database file: the second lock on the same file is refused with a message that
// names the database and what to do; a lock let go can be taken again.
#include "server/app/DatabaseLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

// Each test gets a folder of its own with a random name, so runs side by side do not meet on one
// lock file. Locks are locals of the test bodies and are therefore gone before TearDown removes
// the folder.
class DatabaseLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device entropy;
        folder_ = std::filesystem::temp_directory_path() / ("parcelora-lock-" + std::to_string(entropy()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // Only builds the path; no database file is created, and the locks are taken without one.
    std::string Database(const char* name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

TEST_F(DatabaseLockTest, ASecondServerOnTheSameDatabaseIsRefusedWithTheHoldersProcess) {
    const auto first = std::make_unique<server::DatabaseLock>(Database("game.db"));
    ASSERT_TRUE(first->Held()) << first->Error();
    EXPECT_TRUE(std::filesystem::exists(Database("game.db") + ".lock")) << "beside the database";

    // Both locks live in this one process, so the refusal must work between two objects, not just
    // between processes. That is also why the expected holder is getpid().
    const server::DatabaseLock second(Database("game.db"));
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(second.Error(),
              "the database " + Database("game.db") + " is in use by another parcelora-server (process " +
                  std::to_string(::getpid()) + "); stop that server, or give this one another --db");
}

TEST_F(DatabaseLockTest, AnotherDatabaseOrALockLetGoIsFree) {
    // Held by pointer so that reset() can release it in mid-test.
    auto first = std::make_unique<server::DatabaseLock>(Database("game.db"));
    ASSERT_TRUE(first->Held());
    const server::DatabaseLock other(Database("other.db"));
    EXPECT_TRUE(other.Held()) << other.Error();
    first.reset();
    const server::DatabaseLock again(Database("game.db"));
    EXPECT_TRUE(again.Held()) << "a stopped server leaves nothing behind that blocks the next: "
                              << again.Error();
}

TEST_F(DatabaseLockTest, AFolderThatCannotHoldTheLockSaysWhy) {
    // The folder "missing" is not created, so opening fails. Only the start of the message is
    // compared, leaving the reason after the colon open.
    const server::DatabaseLock lock(Database("missing/game.db"));
    EXPECT_FALSE(lock.Held());
    EXPECT_TRUE(
        lock.Error().starts_with("cannot open the lock file " + Database("missing/game.db") + ".lock: "))
        << lock.Error();
}

}  // namespace
