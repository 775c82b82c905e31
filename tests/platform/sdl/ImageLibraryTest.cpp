// The engine's named pictures, materials and meshes that the renderer draws.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Mesh.h"

namespace sdltest {
namespace {

// Covers the life of one name in the library: first registration, replacement, and lookups by id
// or by name.
TEST(ImageLibrary, RegisteringGivesAHandleAndReplacingKeepsItWithANewRevision) {
    engine::ImageLibrary images;
    const engine::SpriteHandle first = images.Register("Coin", engine::Picture(2, 2), {1, 0, 1, 0});
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_EQ(first.texture.id, first.id);
    EXPECT_EQ(images.Sprite("Coin"), first);
    EXPECT_EQ(images.Find(first.id)->revision, 1u);
    EXPECT_EQ(images.Find(first.id)->border, (engine::SpriteBorder{1, 0, 1, 0}));
    // Registering the same name again swaps the pixels but keeps the id, so handles already given
    // out stay good. The revision going from 1 to 2 is how a holder can tell that the pixels
    // changed.
    const engine::SpriteHandle again = images.Register("Coin", engine::Picture(4, 4));
    EXPECT_EQ(again, first);
    EXPECT_EQ(images.Find(first.id)->revision, 2u);
    EXPECT_EQ(images.Find(first.id)->pixels->width, 4);
    EXPECT_EQ(images.Find(0, "Coin")->id, first.id) << "a handle with a name only is found by name";
    EXPECT_FALSE(images.Find(0, "Gem").has_value());
    EXPECT_FALSE(images.Find(0, "").has_value());
    EXPECT_TRUE(images.Sprite("Gem").IsEmpty());
    // A fresh library registering the same name still gives another id, so an id is not counted
    // from the start in each library.
    EXPECT_NE(engine::ImageLibrary().Register("Coin", engine::Picture(1, 1)).id, first.id)
        << "ids are unique across libraries";
}

TEST(ImageLibrary, BadPicturesAreRefusedWithAnErrorAndChangeNothing) {
    engine::CapturingLogSink log;
    engine::ImageLibrary images;
    const engine::SpriteHandle kept = images.Register("Frame", engine::Picture(2, 2));
    // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes of RGBA; dropping one leaves 15, which no longer
    // fits its size.
    engine::Picture wrongBytes(2, 2);
    wrongBytes.rgba.pop_back();
    struct Case {
        const char* name;
        engine::Picture picture;
    };
    // One reason for refusal each: no name, no pixels, a byte count that does not match the size,
    // and a side of 9000 pixels, which is too long.
    const Case cases[] = {{"", engine::Picture(1, 1)},
                          {"Frame", engine::Picture()},
                          {"Frame", wrongBytes},
                          {"Frame", engine::Picture(9000, 1)}};
    for (const Case& c : cases) EXPECT_TRUE(images.Register(c.name, c.picture).IsEmpty()) << c.name;
    // Revision 1 shows that none of the three bad "Frame" pictures replaced the good one, and the
    // list of names shows that nothing was added under the empty name.
    EXPECT_EQ(images.Find(kept.id)->revision, 1u);
    EXPECT_EQ(images.Names(), std::vector<std::string>{"Frame"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "picture 'Frame' has no valid pixels"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a picture needs a name"));
}

TEST(MaterialLibrary, MaterialsByExactName) {
    engine::CapturingLogSink log;
    engine::MaterialLibrary materials;
    EXPECT_TRUE(materials.Register({"Blue_Land", engine::Color(0, 0, 1), {}, true}));
    // A second material of the same name is accepted and replaces the first as a whole, both
    // colour and texture.
    EXPECT_TRUE(materials.Register({"Blue_Land", engine::Color(0, 0, 0.5f), {"Waves", 3}, true}));
    EXPECT_FALSE(materials.Register({"", engine::Color(), {}, true}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a material needs a name"));
    ASSERT_TRUE(materials.Find("Blue_Land").has_value());
    EXPECT_EQ(materials.Find("Blue_Land")->color, engine::Color(0, 0, 0.5f));
    EXPECT_EQ(materials.Find("Blue_Land")->texture.id, 3u);
    EXPECT_FALSE(materials.Find("blue_land").has_value());
}

TEST(Mesh, ABoxHasOutwardFacesWoundClockwiseFromTheFront) {
    const engine::Mesh box = engine::Mesh::Box({2, 4, 6});
    ASSERT_TRUE(box.IsValid());
    // Corners are not shared between faces because each face needs its own normal: 6 * 4 = 24
    // vertices, and 6 faces of two triangles give 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(box.vertices.size(), 24u);
    EXPECT_EQ(box.indices.size(), 36u);
    for (std::size_t i = 0; i < box.indices.size(); i += 3) {
        const glm::vec3 a = box.vertices[box.indices[i]].position,
                        b = box.vertices[box.indices[i + 1]].position,
                        c = box.vertices[box.indices[i + 2]].position;
        const glm::vec3 normal = box.vertices[box.indices[i]].normal;
        // This works because the origin lies inside the box: a corner's position then has a
        // positive part along the outward normal of its face.
        EXPECT_GT(glm::dot(a, normal), 0.0f) << "faces lie on the side their normal points to";
        // Clockwise as seen from outside: in a left-handed space the cross product then points at
        // the viewer, along the normal.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), normal), 0.0f) << "triangle " << i / 3;
    }
    engine::Mesh broken = engine::Mesh::Quad();
    // Index 9 points past the corners of a quad, and drawing with it would read outside the
    // vertices.
    broken.indices.push_back(9);
    EXPECT_FALSE(broken.IsValid());
}

}  // namespace
}  // namespace sdltest
