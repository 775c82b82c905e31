// PNG files of read-back frames: written, read back equal, and the errors of bad input.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/Image.h"
#include "platform/sdl/render/PngFile.h"
#include "tests/platform/sdl/OffscreenPlatform.h"

namespace sdltest {
namespace {

// The process id in the name keeps test programs running at the same time from using each other's
// files.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("parcelora-sdl-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

using PngFile = OffscreenPlatform;

TEST_F(PngFile, AFrameWrittenAsPngReadsBackTheSameRightSideUp) {
    engine::SceneObject& canvas = MakeCanvas();
    // Red at the bottom and blue at the top make the picture differ from its mirror image, so rows
    // in the wrong order would show.
    MakeRect(canvas, "Low", {0, 0}, {720, 100}).AddComponent<engine::Image>().color = engine::Color(1, 0, 0);
    MakeRect(canvas, "High", {0, 1180}, {720, 100}).AddComponent<engine::Image>().color =
        engine::Color(0, 0, 1);
    Frame();
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(platform_->GetRenderer()->ReadPixels(0, 0, 720, 1280, rgb));
    const std::string path = TempPath("frame.png");
    std::string error;
    ASSERT_TRUE(sdlplatform::WritePngRgb(path, 720, 1280, rgb, error)) << error;
    int width = 0, height = 0;
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(sdlplatform::ReadPngRgb(path, width, height, back, error)) << error;
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 1280);
    // Compared as a plain boolean, so a failure does not print the 720 * 1280 * 3 = 2764800 bytes
    // of each side.
    EXPECT_TRUE(back == rgb);
    // Rows run from the bottom up: the first byte is the red of the lower left pixel, and the last
    // byte is the blue of the upper right one.
    EXPECT_EQ(back[0], 255) << "the bottom row is red";
    EXPECT_EQ(back[back.size() - 1], 255) << "the top row is blue";
    std::filesystem::remove(path);
}

TEST(PngFileErrors, BadSizesMissingFilesAndUnwritableFoldersSayWhy) {
    std::string error;
    // 2 x 2 pixels of three bytes need 12, so 11 is one short.
    EXPECT_FALSE(sdlplatform::WritePngRgb(TempPath("bad.png"), 2, 2, std::vector<std::uint8_t>(11), error));
    EXPECT_NE(error.find("needs 12 bytes, got 11"), std::string::npos) << error;
    // The three bytes are right for one pixel, which leaves the missing folder as the only cause
    // of failure.
    EXPECT_FALSE(
        sdlplatform::WritePngRgb("/nonexistent-folder/x.png", 1, 1, std::vector<std::uint8_t>(3), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    EXPECT_FALSE(sdlplatform::ReadPngRgb(TempPath("missing.png"), width, height, rgb, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace sdltest
