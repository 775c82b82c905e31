// The share manager on the headless share sheet: texts from language keys, pictures of an area of
// the screen written over one cache file, and failures shown as the "Error" toast with their source.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/SceneObject.h"
#include "engine/services/FileOps.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ShareMng.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

// A disk that is full: every write fails.
class FullDisk : public engine::FileOps {
public:
    // Follows the POSIX write convention, -1 with the cause in errno, so the caller meets the same
    // signal a real full disk gives. The other operations stay those of the base class.
    ssize_t Write(int, const void*, size_t) override {
        errno = ENOSPC;
        return -1;
    }
};

// Binary mode keeps the bytes untouched. A file that can't be opened gives an empty string rather
// than an error, so a caller comparing two reads must first make sure that one of them isn't
// empty.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ShareMngTest : public ShellFixture {
protected:
    // The order matters: the base class builds the engine, Start loads the scene, and only then
    // can Share() find its component. The cache folder is redirected before the test body shares
    // anything, and its random name keeps parallel runs apart.
    void SetUp() override {
        ShellFixture::SetUp();
        std::random_device entropy;
        folder = std::filesystem::temp_directory_path() / ("parcelora-share-" + std::to_string(entropy()));
        std::filesystem::create_directories(folder);
        Start();
        Share().cacheFolder = folder;
    }
    // The error_code overload keeps a failed deletion from throwing out of the teardown.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        ShellFixture::TearDown();
    }
    ShareMng& Share() { return Find<ShareMng>(); }
    engine::FakeShareSheet& Sheet() { return H().Platform().FakeShare(); }
    NotificationMng& Notifications() { return Find<NotificationMng>(); }
    // Expected texts come from the same language lookup, so the tests don't depend on the wording.
    std::string Text(const char* key) { return LanguagesManager::Instance().GetString(key); }

    std::filesystem::path folder;
};

TEST_F(ShareMngTest, TheRoomNumberFollowsTheSentenceDirectly) {
    // Guards the comparisons below: a lookup that merely echoed its key would otherwise let them
    // pass without any real text.
    ASSERT_NE(Text("Share_RoomID"), "Share_RoomID");
    Share().ShareText("Parcelora", "Parcelora", "Share_RoomID", "4711");
    H().Step();
    ASSERT_EQ(Sheet().Requests().size(), 1u);
    const engine::ShareRequest& request = Sheet().Requests()[0];
    // No space or separator is added, so a sentence ending in "room " would become "room 4711".
    EXPECT_EQ(request.text, Text("Share_RoomID") + "4711");
    EXPECT_EQ(request.subject, Text("Parcelora"));
    EXPECT_EQ(request.title, Text("Parcelora"));
    EXPECT_TRUE(request.filePath.empty());
    EXPECT_TRUE(
        H().Log().Contains("Share result: Shared, selected app: Headless, Share gameShape: Text Share"));
}

TEST_F(ShareMngTest, APictureShareTwiceOverwritesTheOneCacheFile) {
    Share().ShareImage(nullptr, "Parcelora", "", "Share_Score_GE");
    H().Step(2);
    ASSERT_EQ(Sheet().Requests().size(), 1u);
    const std::filesystem::path file = folder / "shared img.png";
    EXPECT_EQ(Sheet().Requests()[0].filePath, file.string());
    EXPECT_EQ(Sheet().Requests()[0].title, "");
    EXPECT_EQ(Sheet().Requests()[0].text, Text("Share_Score_GE"));
    const std::string first = ReadAll(file);
    // A PNG signature is eight bytes long, and its bytes 1 to 3 spell "PNG" after a leading
    // non-text byte.
    ASSERT_GT(first.size(), 8u);
    EXPECT_EQ(first.substr(1, 3), "PNG");

    Share().ShareImage(nullptr, "Parcelora", "Parcelora", "Share_Score_GE");
    H().Step(2);
    ASSERT_EQ(Sheet().Requests().size(), 2u);
    EXPECT_EQ(Sheet().Requests()[1].filePath, file.string());
    // The unchanged screen must encode to identical bytes, and the count below also catches a
    // temporary file left beside the picture.
    EXPECT_EQ(ReadAll(file), first);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1u);
    EXPECT_TRUE(H().Log().Contains("Share gameShape: Image Share"));
}

TEST_F(ShareMngTest, TheCaptureCoversTheNamedArea) {
    const glm::ivec2 screen = E().Platform().ScreenSize();
    // A null area stands for the whole screen.
    const ShareMng::PixelRect whole = Share().CaptureRect(nullptr);
    EXPECT_EQ(whole.width, screen.x);
    EXPECT_EQ(whole.height, screen.y);
    auto* toast = Notifications().toastPnl->GetComponent<engine::RectTransform>();
    ASSERT_NE(toast, nullptr);
    const engine::Rect rect = toast->ScreenRect();
    const ShareMng::PixelRect part = Share().CaptureRect(toast);
    // The cast drops the fraction, so a left edge at 12.7 is expected as pixel 12.
    EXPECT_EQ(part.x, static_cast<int>(rect.x));
    EXPECT_EQ(part.y, static_cast<int>(rect.y));
    EXPECT_GT(part.width, 0);
    EXPECT_LT(part.width, screen.x + 1);
}

TEST_F(ShareMngTest, AFullDiskShowsTheErrorToastSharesNothingAndKeepsTheEarlierPicture) {
    Share().ShareImage(nullptr, "Parcelora", "Parcelora", "Share_Score_GE");
    H().Step(2);
    const std::string earlier = ReadAll(folder / "shared img.png");
    // Without this check a picture that was never written would read as empty both times, and the
    // final comparison would prove nothing.
    ASSERT_FALSE(earlier.empty());
    // Removes the request of the successful share, so an empty list afterwards speaks for the
    // failed one alone.
    Sheet().ClearRequests();

    FullDisk full;
    Share().fileOps = &full;
    Share().ShareImage(nullptr, "Parcelora", "Parcelora", "Share_Score_GE");
    H().Step(2);
    EXPECT_TRUE(Sheet().Requests().empty());
    EXPECT_TRUE(Notifications().toastPnl->ActiveSelf());
    EXPECT_EQ(Notifications().toastTxt->GetKeyName(), "Error");
    // The setter keeps the language key and the untranslated suffix apart; the suffix names the
    // operation that failed.
    EXPECT_EQ(Notifications().toastTxt->keyNameCompineExtraText.value_or(""), ":(ShareMng.ShareImage)");
    EXPECT_EQ(ReadAll(folder / "shared img.png"), earlier);
    // The manager holds a bare pointer to a local object, which dies at the end of this body,
    // before TearDown destroys the engine.
    Share().fileOps = nullptr;
}

TEST_F(ShareMngTest, ASheetThatCannotOpenIsReportedAsAnError) {
    Sheet().SetOutcome(engine::ShareResult::Unavailable, "");
    Share().ShareText("Parcelora", "Parcelora", "Share_General", "");
    H().Step(2);
    EXPECT_TRUE(Notifications().toastPnl->ActiveSelf());
    EXPECT_EQ(Notifications().toastTxt->GetKeyName(), "Error");
    EXPECT_EQ(Notifications().toastTxt->keyNameCompineExtraText.value_or(""), ":(ShareSheet)");
}

}  // namespace
