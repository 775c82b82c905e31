/*
 * Checks the settings store: typed values, saving and loading, and recovery from bad files and
 * failing disks. Values live in memory and reach the file through Save, so tests usually save,
 * open a second store on the same path and read from that. Write failures are injected through
 * FileOps, whose overrides replace single system calls. A file that cannot be loaded is moved
 * aside under a .corrupt name and the store starts empty.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

#include "engine/base/Log.h"
#include "engine/services/SecretStore.h"
#include "engine/services/SettingsStore.h"
#include "tests/engine/services/TempFolder.h"

namespace engine {
namespace {

using testing::ReadAll;
using testing::TempFolder;
using testing::WriteAll;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    std::filesystem::path File() const { return folder / "settings.json"; }
    // Counts the direct entries of the folder, so a leftover temporary file shows up as one too
    // many. The empty braces become a default directory_iterator, which is the end marker.
    size_t FilesInFolder() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder.Path()), {}));
    }

    TempFolder folder;
    CapturingLogSink log;
};

TEST_F(SettingsStoreTest, EveryKindSurvivesSaveAndLoad) {
    {
        SettingsStore store(File());
        store.SetInt("Coins", 120);
        store.SetInt("Lowest", INT_MIN);
        store.SetInt("Highest", INT_MAX);
        // 0.1 has no exact binary form, and the comparison after loading is exact, so the file
        // must carry enough digits to restore the same float.
        store.SetFloat("MusicVolume", 0.1f);
        store.SetFloat("Speed", -2.75e-7f);
        store.SetString("UserName", "لاعب \"one\"\n");
        store.SetString("Empty", "");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore loaded(File());
    EXPECT_EQ(loaded.GetInt("Coins"), 120);
    EXPECT_EQ(loaded.GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(loaded.GetInt("Highest"), INT_MAX);
    EXPECT_EQ(loaded.GetFloat("MusicVolume"), 0.1f);
    EXPECT_EQ(loaded.GetFloat("Speed"), -2.75e-7f);
    EXPECT_EQ(loaded.GetString("UserName"), "لاعب \"one\"\n");
    EXPECT_TRUE(loaded.HasKey("Empty"));
    // A stored empty string is a value, so the default must not take its place.
    EXPECT_EQ(loaded.GetString("Empty", "default"), "");
    EXPECT_TRUE(log.Lines().empty());
}

// No conversion is made between kinds, not even from int to float or from the string "7" to a
// number. A mismatch gives the caller's default, just as a missing key does.
TEST_F(SettingsStoreTest, ReadingAsAnotherTypeGivesTheDefault) {
    SettingsStore store(File());
    store.SetInt("i", 3);
    store.SetFloat("f", 1.5f);
    store.SetString("s", "7");
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    // A key holds one value: setting another type replaces it.
    store.SetFloat("i", 2.5f);
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetFloat("i"), 2.5f);
    // The types survive the file: an int 1 and a float 1.0 stay apart.
    store.SetInt("one", 1);
    store.SetFloat("oneFloat", 1.0f);
    ASSERT_TRUE(store.Save());
    SettingsStore loaded(File());
    EXPECT_EQ(loaded.GetFloat("one", -1.0f), -1.0f);
    EXPECT_EQ(loaded.GetInt("oneFloat", -1), -1);
    EXPECT_EQ(loaded.GetFloat("oneFloat"), 1.0f);
}

// Saving while b still exists puts it in the file, so the later DeleteAll and Save must overwrite
// what is on disk and not merely empty the memory.
TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAllReachTheFileOnSave) {
    SettingsStore store(File());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(SettingsStore(File()).HasKey("a"));
    EXPECT_TRUE(SettingsStore(File()).HasKey("b"));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(SettingsStore(File()).HasKey("b"));
}

// The settings store is given a pointer to the secret store, which is declared first and therefore
// outlives it. The secrets must disappear at once, since Save is not called.
TEST_F(SettingsStoreTest, DeleteAllDeletesTheProfileSecrets) {
    SecretStore secrets(folder.Path(), {.backend = SecretBackend::File});
    ASSERT_TRUE(secrets.Set("Pas", "hash-value"));
    SettingsStore store(File());
    store.SetSecretStore(&secrets);
    store.SetString("UserName", "ali");
    store.DeleteAll();
    EXPECT_FALSE(secrets.Has("Pas"));
    EXPECT_FALSE(std::filesystem::exists(secrets.FallbackFile()));
}

TEST_F(SettingsStoreTest, RefusedValuesKeepThePreviousOne) {
    SettingsStore store(File());
    store.SetFloat("f", 1.0f);
    store.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("f", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("f"), 1.0f);
    store.SetString("s", "ok");
    store.SetString("s", std::string("\xff\xfe", 2));
    EXPECT_EQ(store.GetString("s"), "ok");
    // An overlong encoding of NUL, which is not valid UTF-8, so the key is refused whichever kind
    // of value comes with it.
    const std::string badKey("\xc0\x80", 2);
    store.SetInt(badKey, 1);
    store.SetFloat(badKey, 1.0f);
    store.SetString(badKey, "x");
    EXPECT_FALSE(store.HasKey(badKey));
    // NaN, infinity, the malformed string and the three uses of the bad key make six refusals.
    EXPECT_EQ(log.Count("SettingsStore: refused"), 6u);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(File()).GetString("s"), "ok");
}

// Fails one step of the atomic write.
class FailingOps : public FileOps {
public:
    enum class Step { Write, Fsync, Rename };
    // The chosen step fails and the other two go to the real calls, so the save gets as far as
    // that step.
    explicit FailingOps(Step step) : step_(step) {}
    ssize_t Write(int fd, const void* data, size_t size) override {
        if (step_ != Step::Write) return FileOps::Write(fd, data, size);
        // Half the bytes go through, then the disk is full.
        if (!wroteHalf_ && size > 1) {
            wroteHalf_ = true;
            return FileOps::Write(fd, data, size / 2);
        }
        errno = ENOSPC;
        return -1;
    }
    int Fsync(int fd) override {
        if (step_ != Step::Fsync) return FileOps::Fsync(fd);
        errno = EIO;
        return -1;
    }
    int Rename(const char* from, const char* to) override {
        if (step_ != Step::Rename) return FileOps::Rename(from, to);
        // The error rename gives when source and target are on different file systems.
        errno = EXDEV;
        return -1;
    }

private:
    Step step_;
    // Stays set once used, so a fresh object is needed to repeat the half write.
    bool wroteHalf_ = false;
};

// The new data goes to a temporary file that is written, synced and then renamed over the old one.
// A failure at any of these steps must therefore leave the old bytes untouched and the folder with
// settings.json alone. The 5000-character name makes the new content differ clearly from the old.
TEST_F(SettingsStoreTest, AFailedSaveLeavesThePreviousFileIntact) {
    {
        SettingsStore store(File());
        store.SetString("UserName", "first");
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadAll(File());
    for (const auto step : {FailingOps::Step::Write, FailingOps::Step::Fsync, FailingOps::Step::Rename}) {
        // Created before the store that uses it, and so destroyed after it.
        FailingOps ops(step);
        SettingsStore store(File(), ops);
        store.SetString("UserName", std::string(5000, 'x'));
        log.Clear();
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SettingsStore: cannot save")) << static_cast<int>(step);
        EXPECT_EQ(ReadAll(File()), before) << static_cast<int>(step);
        EXPECT_EQ(FilesInFolder(), 1u) << "the temporary file is removed";
        EXPECT_EQ(SettingsStore(File()).GetString("UserName"), "first");
    }
}

// A full disk refuses every save of the run: one error line says so and what to do; a save that
// works ends the fault, and a later one is reported again.
TEST_F(SettingsStoreTest, ARefusingDiskIsReportedOnceUntilASaveWorks) {
    class Switchable : public FileOps {
    public:
        // Switched while the store is in use, which works because the store keeps calling this
        // same object.
        bool full = true;
        ssize_t Write(int fd, const void* data, size_t size) override {
            if (!full) return FileOps::Write(fd, data, size);
            errno = ENOSPC;
            return -1;
        }
    } ops;
    SettingsStore store(File(), ops);
    for (int i = 0; i < 3; ++i) {
        store.SetInt("Volume", i);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(log.Count("SettingsStore: cannot save"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "free space on that disk or make the folder writable"));
    // The loop's last value was 2; failed saves do not roll back what is in memory.
    EXPECT_EQ(store.GetInt("Volume"), 2) << "kept in memory for the run";

    ops.full = false;
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(File()).GetInt("Volume"), 2);
    ops.full = true;
    // No value has changed since the successful save, so this also expects Save to write
    // regardless of changes.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count("SettingsStore: cannot save"), 2u);
}

TEST_F(SettingsStoreTest, ACorruptFileGivesAnEmptyStoreAndIsKeptAside) {
    // The number cases hold values that a careless narrowing would accept: 4294967296 is 2^32 and
    // would become 0 in 32 bits, 18446744073709551615 would become -1, and -2147483649 is one
    // below INT_MIN. 1e300 exceeds the largest float. The others break the structure: no format
    // field, an unknown kind, two kinds for one key, or a bare value. The last needs its length of
    // 3 because it begins with a NUL.
    const std::string cases[] = {
        "",
        "{not json",
        "[1, 2]",
        R"({"values": {"a": {"int": 1}}})",
        R"({"format": 1, "values": {"a": {"int": 1.5}}})",
        R"({"format": 1, "values": {"a": {"int": 4294967296}}})",
        R"({"format": 1, "values": {"a": {"int": 18446744073709551615}}})",
        R"({"format": 1, "values": {"a": {"int": -2147483649}}})",
        R"({"format": 1, "values": {"a": {"float": 1e300}}})",
        R"({"format": 1, "values": {"a": {"float": null}}})",
        R"({"format": 1, "values": {"a": {"bool": true}}})",
        R"({"format": 1, "values": {"a": {"int": 1, "float": 2}}})",
        R"({"format": 1, "values": {"a": 1}})",
        std::string("\x00\x01\x02", 3),
    };
    for (const std::string& text : cases) {
        // A folder for each case keeps the name settings.json.corrupt free; in a shared one the
        // second bad file would get a numbered name.
        TempFolder local;
        const auto file = local / "settings.json";
        WriteAll(file, text);
        log.Clear();
        SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("a")) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SettingsStore: cannot load")) << text;
        EXPECT_EQ(ReadAll(local / "settings.json.corrupt"), text) << "the bad file is kept";
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(file).GetInt("b"), 2);
        EXPECT_EQ(ReadAll(local / "settings.json.corrupt"), text) << "saving does not touch the kept file";
    }
}

// Loading moves the bad file away, so the second WriteAll creates a new one. The kept names then
// run settings.json.corrupt, settings.json.corrupt.1.
TEST_F(SettingsStoreTest, ASecondCorruptFileDoesNotReplaceTheFirstKeptOne) {
    WriteAll(File(), "first bad");
    // The braces matter: with round brackets this statement would declare a function named File
    // and construct no store.
    SettingsStore{File()};
    WriteAll(File(), "second bad");
    SettingsStore{File()};
    EXPECT_EQ(ReadAll(folder / "settings.json.corrupt"), "first bad");
    EXPECT_EQ(ReadAll(folder / "settings.json.corrupt.1"), "second bad");
}

TEST_F(SettingsStoreTest, AnUnreadableFileGivesAnEmptyStoreAndIsKeptAside) {
    // A folder where the file should be cannot be read, even by root.
    std::filesystem::create_directory(File());
    WriteAll(File() / "inside", "kept");
    SettingsStore store(File());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SettingsStore: cannot load"));
    // The folder is moved aside whole, with its content, which frees the path for the save below.
    EXPECT_EQ(ReadAll(folder / "settings.json.corrupt" / "inside"), "kept");
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(File()).GetInt("a"), 1);
}

// A first start without a file is normal, so unlike a corrupt file it logs nothing.
TEST_F(SettingsStoreTest, AMissingFileIsAnEmptyStoreWithoutErrors) {
    SettingsStore store(File());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(File())) << "loading creates nothing";
}

// Without a path there is nowhere to write, and Save reports success because nothing has failed.
TEST_F(SettingsStoreTest, AMemoryStoreKeepsValuesAndSavesNothing) {
    SettingsStore store;
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(SettingsStoreTest, TheSavedFileIsReadableByTheUserAlone) {
    SettingsStore store(File());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    const auto perms = std::filesystem::status(File()).permissions();
    // Tests the group and other bits only, so the owner's own permissions are left open.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

}  // namespace
}  // namespace engine
