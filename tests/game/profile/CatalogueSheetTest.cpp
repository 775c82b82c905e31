// Writes the contact sheet of the cosmetics. Set PARCELORA_CATALOGUE_PNG to a path (for example
// docs/catalogue.png) to keep it; otherwise it goes to a temporary file, checked and removed.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stb/stb_image_write.h>

#include "game/profile/art/CosmeticArt.h"
#include "tests/game/profile/CatalogueSheet.h"

TEST(CatalogueSheet, WritesEveryPictureAndMaterialToOnePng) {
    const engine::Picture sheet = DrawCatalogueSheet(CosmeticArt::Get());
    ASSERT_TRUE(sheet.IsValid());

    const char* kept = std::getenv("PARCELORA_CATALOGUE_PNG");
    const std::filesystem::path path =
        kept != nullptr
            ? std::filesystem::path(kept)
            : std::filesystem::temp_directory_path() / ("catalogue-" + std::to_string(::getpid()) + ".png");
    ASSERT_NE(stbi_write_png(path.c_str(), sheet.width, sheet.height, 4, sheet.rgba.data(), sheet.width * 4),
              0);
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    if (kept == nullptr) {
        std::filesystem::remove(path);
    }
}
