#pragma once
// Every picture and material of the cosmetics catalogue, drawn here in code: profile icons, profile
// frames and robot icons (square pictures with transparent corners, drawn so an icon sits inside a
// frame), and the board's materials (the two default line materials, a line and a land material per
// colour, a material per land score). Everything is named exactly as the catalogue member it stands
// for. Drawing is deterministic: the same pixels on every run.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Picture.h"
#include "engine/ui/Color.h"

struct NamedPicture {
    std::string name;
    engine::Picture picture;
};

// A material before it is registered: its colour, and a texture (named as the material) that the
// colour tints.
struct MaterialArt {
    std::string name;
    engine::Color color;
    std::optional<engine::Picture> texture;
};

struct CosmeticArt {
    // Pictures of icons, frames and robots are this many pixels square.
    static constexpr int kPictureSize = 256;
    // Material textures are this many pixels square and tile without a seam.
    static constexpr int kTextureSize = 128;

    // The names of the two default line materials (elements 0 and 1 of the line materials).
    static constexpr const char* kFreeLineMaterial = "M000_LineFree";
    static constexpr const char* kHighlightedLineMaterial = "M001_LineHighlighted";

    // Drawn on first use, once per process (thread-safe).
    static const CosmeticArt& Get();

    std::vector<NamedPicture> icons;   // profile icon members, in value order
    std::vector<NamedPicture> frames;  // profile frame members, in value order
    std::vector<NamedPicture> robots;  // the robot opponents, by the names the server gives them

    std::vector<MaterialArt> defaultLines;  // free line, highlighted line
    std::vector<MaterialArt> lines;         // colour members, in value order
    std::vector<MaterialArt> lands;         // the same with "_Land"
    std::vector<MaterialArt> landScores;    // "LS+1", "LS+2", "LS+3", "LS-1", "LS-2", "LS-3"
};

// The drawing of each group, in the order CosmeticArt lists them.
std::vector<NamedPicture> DrawProfileIcons();
std::vector<NamedPicture> DrawProfileFrames();
std::vector<NamedPicture> DrawRobotIcons();
std::vector<MaterialArt> DrawDefaultLineMaterials();
std::vector<MaterialArt> DrawLineMaterials();
std::vector<MaterialArt> DrawLandMaterials();
std::vector<MaterialArt> DrawLandScoreMaterials();
