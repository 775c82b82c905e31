/*
 * Draws one tall picture that shows the cosmetic art as titled rows of labelled cells. Sections()
 * turns the art into lists of cells whose draw functions hold references into that art, so the art
 * must stay alive and unchanged until they have run. DrawCatalogueSheet() adds up the section
 * heights, creates a Sheet of that size and then runs the draw functions from top to bottom. All
 * painting ends in Sheet::Put(), which clips and blends.
 */
#include "tests/game/profile/CatalogueSheet.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

#include "game/profile/art/CosmeticArt.h"

namespace {

// Pixels. A 128-pixel picture in a 150 x 160 cell leaves 11 on either side and 32 below for the
// label; eight cells and two margins make the sheet 1248 wide.
constexpr int kCell = 128;
constexpr int kCellWidth = 150;
constexpr int kCellHeight = 160;
constexpr int kColumns = 8;
constexpr int kMargin = 24;
constexpr int kTitleHeight = 34;

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kSheet{0xF4, 0xF2, 0xEE};
constexpr Rgb kText{0x26, 0x2A, 0x40};

class Sheet {
public:
    // `rows` is the height in pixels, not a number of cell rows. Filling at alpha 1 gives the
    // blending in Put() a defined, opaque ground.
    explicit Sheet(int rows) : picture_(kMargin * 2 + kColumns * kCellWidth, rows) {
        for (int y = 0; y < picture_.height; ++y) {
            for (int x = 0; x < picture_.width; ++x) {
                Put(x, y, kSheet, 1.0f);
            }
        }
    }

    engine::Picture& Picture() { return picture_; }

    // Straight-alpha pixel `colour` at `alpha` over the sheet.
    void Put(int x, int y, Rgb colour, float alpha) {
        if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) {
            return;
        }
        std::uint8_t* pixel = picture_.Pixel(x, y);
        // The difference is taken as int and may be negative: 200 under colour 100 at alpha 0.25
        // gives 200 - 25 = 175.
        pixel[0] = static_cast<std::uint8_t>(pixel[0] + (colour.r - pixel[0]) * alpha);
        pixel[1] = static_cast<std::uint8_t>(pixel[1] + (colour.g - pixel[1]) * alpha);
        pixel[2] = static_cast<std::uint8_t>(pixel[2] + (colour.b - pixel[2]) * alpha);
        pixel[3] = 255;
    }

    // The picture scaled to `size` (nearest pixel, then a 2 x 2 average) with its top left at (x, y).
    void Paste(const engine::Picture& source, int x, int y, int size) {
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                float sum[4] = {0, 0, 0, 0};
                for (int sample = 0; sample < 4; ++sample) {
                    // Four samples lie on a grid twice as fine as the target: sample % 2 picks the
                    // column and sample / 2 the row. For a 128-pixel source at size 64, target
                    // column 3 reads source columns 6 and 7.
                    const int sx =
                        std::min(source.width - 1, ((column * 2 + sample % 2) * source.width) / (size * 2));
                    const int sy =
                        std::min(source.height - 1, ((row * 2 + sample / 2) * source.height) / (size * 2));
                    const std::uint8_t* pixel = source.Pixel(sx, sy);
                    const float alpha = pixel[3] / 255.0f;
                    for (int channel = 0; channel < 3; ++channel) {
                        // Weighted by alpha, so the colour hidden in transparent pixels does not
                        // bleed into edges. One opaque sample of 200 and three clear ones give 200
                        // / 1 = 200 at alpha 1 / 4.
                        sum[channel] += pixel[channel] * alpha;
                    }
                    sum[3] += alpha;
                }
                // All four samples are clear: there is nothing to paint, and the divisions below
                // would be by zero.
                if (sum[3] <= 0.0f) {
                    continue;
                }
                Put(x + column, y + row,
                    Rgb{static_cast<std::uint8_t>(sum[0] / sum[3]),
                        static_cast<std::uint8_t>(sum[1] / sum[3]),
                        static_cast<std::uint8_t>(sum[2] / sum[3])},
                    sum[3] / 4.0f);
            }
        }
    }

    void FillRect(int x, int y, int width, int height, Rgb colour) {
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) {
                Put(column, row, colour, 1.0f);
            }
        }
    }

    // A checkerboard, so transparency shows.
    void Checker(int x, int y, int size) {
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                const bool dark = ((row / 8) + (column / 8)) % 2 == 0;
                Put(x + column, y + row, dark ? Rgb{0xDD, 0xDA, 0xD4} : Rgb{0xEC, 0xEA, 0xE5}, 1.0f);
            }
        }
    }

    void Text(const std::string& text, int x, int y, int scale) {
        std::vector<char> buffer(text.size() * 1200 + 64);
        std::string copy = text;
        const int quads = stb_easy_font_print(0.0f, 0.0f, copy.data(), nullptr, buffer.data(),
                                              static_cast<int>(buffer.size()));
        const auto* vertices = reinterpret_cast<const float*>(buffer.data());
        for (int quad = 0; quad < quads; ++quad) {
            // Four vertices of x, y, z and a packed colour each.
            const float* v = vertices + quad * 16;
            // v[0] and v[1] are the first corner, v[8] and v[9] the third vertex, which is the
            // opposite one. Multiplying after the cast keeps glyph edges on whole multiples of
            // `scale`.
            const int x0 = x + static_cast<int>(v[0]) * scale;
            const int y0 = y + static_cast<int>(v[1]) * scale;
            const int x1 = x + static_cast<int>(v[8]) * scale;
            const int y1 = y + static_cast<int>(v[9]) * scale;
            FillRect(x0, y0, x1 - x0, y1 - y0, kText);
        }
    }

    static int TextWidth(const std::string& text) {
        std::string copy = text;
        return stb_easy_font_width(copy.data());
    }

private:
    engine::Picture picture_;
};

struct Cell {
    std::string label;
    // Draws the cell's picture with its top left at (x, y), kCell pixels square.
    std::function<void(Sheet&, int x, int y)> draw;
};

struct Section {
    std::string title;
    std::vector<Cell> cells;
};

// Rounds up: 8 cells give 15 / 8 = 1 row, 9 give 16 / 8 = 2, none give 0.
int Rows(const Section& section) {
    return (static_cast<int>(section.cells.size()) + kColumns - 1) / kColumns;
}

Rgb Tinted(const engine::Color& colour, const std::uint8_t* texel) {
    const auto channel = [](float tint, std::uint8_t value) {
        // A tint above 1 saturates instead of wrapping round: 1.5 * 200 = 300 becomes 255.
        return static_cast<std::uint8_t>(std::clamp(tint * value, 0.0f, 255.0f));
    };
    if (texel == nullptr) {
        return {channel(colour.r, 255), channel(colour.g, 255), channel(colour.b, 255)};
    }
    return {channel(colour.r, texel[0]), channel(colour.g, texel[1]), channel(colour.b, texel[2])};
}

// A rectangle of the material: its texture stretched over it as over a land, or tiled at its own
// size along a line (tinted either way), or its colour.
void PaintMaterial(Sheet& sheet, const MaterialArt& material, int x, int y, int width, int height,
                   bool stretch) {
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::uint8_t* texel = nullptr;
            if (material.texture) {
                const int w = material.texture->width;
                const int h = material.texture->height;
                // Stretched, column 52 of 104 reads texel 32 of 64. Tiled, the texel follows from
                // the position on the sheet, so pieces painted side by side continue one pattern;
                // x and y must not be negative.
                texel = stretch ? material.texture->Pixel(column * w / width, row * h / height)
                                : material.texture->Pixel((x + column) % w, (y + row) % h);
            }
            sheet.Put(x + column, y + row, Tinted(material.color, texel), 1.0f);
        }
    }
}

// A captured land as the board shows it: the land inside four lines of the colour.
void Swatch(Sheet& sheet, const MaterialArt& line, const MaterialArt& land, int x, int y) {
    // The land fills 128 - 24 = 104 pixels. The four lines overlap in the corners, where the
    // second painting puts down the same pixels because tiling goes by sheet position.
    constexpr int kLine = 12;
    PaintMaterial(sheet, land, x + kLine, y + kLine, kCell - 2 * kLine, kCell - 2 * kLine, true);
    PaintMaterial(sheet, line, x, y, kCell, kLine, false);
    PaintMaterial(sheet, line, x, y + kCell - kLine, kCell, kLine, false);
    PaintMaterial(sheet, line, x, y, kLine, kCell, false);
    PaintMaterial(sheet, line, x + kCell - kLine, y, kLine, kCell, false);
}

std::vector<Section> Sections(const CosmeticArt& art) {
    const auto pictures = [](const std::vector<NamedPicture>& list) {
        std::vector<Cell> cells;
        for (const NamedPicture& picture : list) {
            // `picture` is a reference to the element in the art, so what the lambda captures
            // outlasts this loop.
            cells.push_back({picture.name, [&picture](Sheet& sheet, int x, int y) {
                                 sheet.Checker(x, y, kCell);
                                 sheet.Paste(picture.picture, x, y, kCell);
                             }});
        }
        return cells;
    };
    std::vector<Section> sections{{"PROFILE ICONS", pictures(art.icons)},
                                  {"ROBOT ICONS", pictures(art.robots)},
                                  {"PROFILE FRAMES", pictures(art.frames)}};

    Section dressed{"ICONS IN FRAMES, AT 64 PX", {}};
    for (std::size_t i = 0; i < art.icons.size() + art.robots.size(); ++i) {
        // Icons and robots are numbered as one list: with 10 icons, i = 12 is robots[2]. Frames
        // repeat in turn, which needs at least one frame.
        const NamedPicture& icon = i < art.icons.size() ? art.icons[i] : art.robots[i - art.icons.size()];
        const NamedPicture& frame = art.frames[i % art.frames.size()];
        dressed.cells.push_back({frame.name, [&icon, &frame](Sheet& sheet, int x, int y) {
                                     sheet.Paste(icon.picture, x, y, 64);
                                     sheet.Paste(frame.picture, x, y, 64);
                                     sheet.Paste(icon.picture, x + 64, y + 64, 48);
                                     sheet.Paste(frame.picture, x + 64, y + 64, 48);
                                 }});
    }
    sections.push_back(std::move(dressed));

    Section colours{"COLOURS: LAND INSIDE ITS LINES", {}};
    for (std::size_t i = 0; i < art.lines.size(); ++i) {
        // Lines and lands are paired by index, so `lands` must be at least as long as `lines`.
        const MaterialArt& line = art.lines[i];
        const MaterialArt& land = art.lands[i];
        colours.cells.push_back(
            {line.name, [&line, &land](Sheet& sheet, int x, int y) { Swatch(sheet, line, land, x, y); }});
    }
    sections.push_back(std::move(colours));

    Section board{"DEFAULT LINES AND LAND SCORES", {}};
    for (const MaterialArt& score : art.landScores) {
        // The first default line frames every land score, so there must be one.
        const MaterialArt& free = art.defaultLines[0];
        board.cells.push_back(
            {score.name, [&score, &free](Sheet& sheet, int x, int y) { Swatch(sheet, free, score, x, y); }});
    }
    for (const MaterialArt& line : art.defaultLines) {
        board.cells.push_back({line.name, [&line](Sheet& sheet, int x, int y) {
                                   sheet.Checker(x, y, kCell);
                                   PaintMaterial(sheet, line, x, y + kCell / 2 - 10, kCell, 20, false);
                               }});
    }
    sections.push_back(std::move(board));
    return sections;
}

}  // namespace

engine::Picture DrawCatalogueSheet(const CosmeticArt& art) {
    const std::vector<Section> sections = Sections(art);
    int height = kMargin;
    // This sum must match the steps of `top` in the loop below, or the last sections run off the
    // sheet, where Put() drops them. A section of 9 cells takes 34 + 2 * 160 = 354.
    for (const Section& section : sections) {
        height += kTitleHeight + Rows(section) * kCellHeight;
    }
    Sheet sheet(height + kMargin);
    int top = kMargin;
    for (const Section& section : sections) {
        sheet.Text(section.title, kMargin, top + 6, 2);
        top += kTitleHeight;
        for (std::size_t i = 0; i < section.cells.size(); ++i) {
            // For i = 10: column 2, row 1, so x = 24 + 300 + 11 = 335 and y = top + 160.
            const int x = kMargin + static_cast<int>(i % kColumns) * kCellWidth + (kCellWidth - kCell) / 2;
            const int y = top + static_cast<int>(i / kColumns) * kCellHeight;
            section.cells[i].draw(sheet, x, y);
            const std::string& label = section.cells[i].label;
            sheet.Text(label, x + kCell / 2 - Sheet::TextWidth(label) / 2, y + kCell + 8, 1);
        }
        top += Rows(section) * kCellHeight;
    }
    // Picture() returns a reference, so without the move the whole picture would be copied.
    return std::move(sheet.Picture());
}
