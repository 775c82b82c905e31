// The desktop share panel and the pictures folder: copy, save (atomically, over one file), close,
// and failures reported to the completion without losing the earlier picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "engine/SceneObject.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/sdl/DesktopShareSheet.h"
#include "platform/sdl/PicturesFolder.h"

namespace {

using sdlplatform::DesktopShareSheet;
using sdlplatform::PicturesFolder;

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete when the function returns.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
// A file that cannot be opened gives an empty string, so comparing with the expected bytes also
// catches a missing file.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DesktopShare : public ::testing::Test {
protected:
    void SetUp() override {
        // A random suffix keeps test runs going on at the same time out of each other's folder.
        std::random_device entropy;
        folder =
            std::filesystem::temp_directory_path() / ("parcelora-desktop-share-" + std::to_string(entropy()));
        std::filesystem::create_directories(folder);
        // Not created here: the first save has to make the folder itself.
        sheet.picturesFolder = folder / "Pictures";
        // Notes the text even when it reports failure; the returned flag is what tells the sheet
        // whether the copy worked.
        sheet.setClipboard = [this](const std::string& text) {
            clipboard = text;
            return clipboardWorks;
        };
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed cleanup cannot fail the
        // test.
        std::filesystem::remove_all(folder, ignored);
    }
    // Shares, shows the panel, presses a button and lets the sheet act on it.
    void ShareAndPress(const engine::ShareRequest& request, void (DesktopShareSheet::*button)()) {
        // The result must be empty on entry, because the check before the button relies on it. A
        // test that calls this twice has to reset the result in between.
        sheet.Share(request, [this](engine::ShareResult r, const std::string& target) {
            result = r;
            chosen = target;
        });
        sheet.Complete(harness.GetEngine());
        ASSERT_TRUE(sheet.PanelShown());
        EXPECT_FALSE(result.has_value()) << "nothing is reported before the player chooses";
        (sheet.*button)();
        sheet.Complete(harness.GetEngine());
        EXPECT_FALSE(sheet.PanelShown());
    }

    engine::HeadlessHarness harness;
    DesktopShareSheet sheet;
    std::filesystem::path folder;
    std::string clipboard;
    bool clipboardWorks = true;
    // Empty until the completion has run, which keeps "nothing reported yet" apart from every real
    // result. Comparing an empty one with a result is simply unequal.
    std::optional<engine::ShareResult> result;
    std::string chosen;
};

TEST_F(DesktopShare, CopyPutsTheTextOnTheClipboard) {
    ShareAndPress({"Parcelora", "Parcelora", "Join my room, room number: 4711", ""},
                  &DesktopShareSheet::Copy);
    EXPECT_EQ(clipboard, "Join my room, room number: 4711");
    EXPECT_EQ(result, engine::ShareResult::Shared);
    EXPECT_EQ(chosen, "Clipboard");
}

TEST_F(DesktopShare, ARefusedClipboardIsReportedAsAFailure) {
    clipboardWorks = false;
    ShareAndPress({"Parcelora", "Parcelora", "text", ""}, &DesktopShareSheet::Copy);
    EXPECT_EQ(result, engine::ShareResult::Unavailable);
}

TEST_F(DesktopShare, SavingTwiceReplacesThePictureInThePicturesFolder) {
    const std::filesystem::path cache = folder / "shared img.png";
    // The saved name is a constant, which is why a second save replaces the first picture and does
    // not add another.
    const std::filesystem::path saved = folder / "Pictures" / DesktopShareSheet::kSavedName;
    for (const std::string bytes : {"first picture", "second picture"}) {
        SCOPED_TRACE(bytes);
        WriteFile(cache, bytes);
        result.reset();
        ShareAndPress({"Parcelora", "Parcelora", "Look at my result", cache.string()},
                      &DesktopShareSheet::SavePicture);
        EXPECT_EQ(result, engine::ShareResult::Shared);
        EXPECT_EQ(chosen, "Pictures");
        EXPECT_EQ(ReadFile(saved), bytes);
    }
    // Two saves must leave one entry; a leftover from writing to a temporary name first would be
    // counted as well.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder / "Pictures"))
        ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST_F(DesktopShare, AFailedSaveIsReportedAndKeepsTheEarlierPicture) {
    const std::filesystem::path saved = folder / "Pictures" / DesktopShareSheet::kSavedName;
    std::filesystem::create_directories(saved.parent_path());
    WriteFile(saved, "earlier");
    // The picture to be saved does not exist, so the save fails at its source. The earlier picture
    // must not have been emptied or removed by then.
    ShareAndPress({"Parcelora", "Parcelora", "text", (folder / "missing.png").string()},
                  &DesktopShareSheet::SavePicture);
    EXPECT_EQ(result, engine::ShareResult::Unavailable);
    EXPECT_EQ(ReadFile(saved), "earlier");

    // A pictures "folder" that is a file.
    WriteFile(folder / "cache.png", "picture");
    // A regular file stands where the folder should be, so no picture can be put inside it. This
    // time the save fails at its destination, with a readable source.
    WriteFile(folder / "NotAFolder", "x");
    sheet.picturesFolder = folder / "NotAFolder";
    result.reset();
    ShareAndPress({"Parcelora", "Parcelora", "text", (folder / "cache.png").string()},
                  &DesktopShareSheet::SavePicture);
    EXPECT_EQ(result, engine::ShareResult::Unavailable);
}

TEST_F(DesktopShare, CloseDismissesAndTheNextRequestWaitsItsTurn) {
    // Calls the sheet directly, since ShareAndPress() handles one request at a time and here two
    // are waiting.
    sheet.Share({"a", "a", "first", ""}, [this](engine::ShareResult r, const std::string&) { result = r; });
    int second = 0;
    sheet.Share({"b", "b", "second", ""}, [&](engine::ShareResult, const std::string&) { ++second; });
    sheet.Complete(harness.GetEngine());
    sheet.Close();
    // This call reports the first request as dismissed but does not open the second, whose
    // completion has not run. Only the next call shows its panel.
    sheet.Complete(harness.GetEngine());
    EXPECT_EQ(result, engine::ShareResult::Dismissed);
    EXPECT_EQ(second, 0);
    sheet.Complete(harness.GetEngine());
    EXPECT_TRUE(sheet.PanelShown());
}

TEST(PicturesFolderTest, FollowsTheXdgUserDirectories) {
    // The inputs are passed in as plain strings, so the rules can be checked without touching the
    // real environment or home folder.
    struct Row {
        const char* what;
        std::string environment;
        std::string home;
        std::string userDirs;
        std::string expected;
    };
    // The rows fix the order of preference: an absolute path from the environment, then the
    // user-dirs entry with $HOME filled in, then "Pictures" under home. A relative path is skipped
    // in favour of the next choice, so "pics" with home /home/n ends at /home/n/Pictures. With no
    // home and nothing else given, the result is an empty path.
    const Row rows[] = {
        {"environment", "/data/pics", "/home/n", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", "/data/pics"},
        {"relative environment ignored", "pics", "/home/n", "", "/home/n/Pictures"},
        {"user-dirs under home", "", "/home/n", "# c\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/n/Bilder"},
        {"user-dirs absolute", "", "/home/n", "XDG_PICTURES_DIR=\"/srv/p\"", "/srv/p"},
        {"user-dirs relative ignored", "", "/home/n", "XDG_PICTURES_DIR=\"p\"", "/home/n/Pictures"},
        {"default", "", "/home/n", "", "/home/n/Pictures"},
        {"no home", "", "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(PicturesFolder::Resolve(row.environment, row.home, row.userDirs),
                  std::filesystem::path(row.expected));
    }
}

}  // namespace
