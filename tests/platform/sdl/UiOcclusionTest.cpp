// Opaque plain colours hide what lies under them: quads wholly covered are emptied, small plain
// colour quads covered across their width or height are cut back to what is still seen, large ones
// covered in any way give way to the pieces still seen, pictures are left whole unless covered, and
// nothing drawn above an occluder is touched. Drawn, the cut gives the same pixels on both
// sides of every covering edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/scene3d/Camera.h"
#include "engine/ui/Image.h"
#include "platform/sdl/render/UiBatch.h"
#include "platform/sdl/render/UiGeometry.h"
#include "platform/sdl/render/UiOcclusion.h"
#include "tests/platform/sdl/OffscreenPlatform.h"

namespace sdltest {
namespace {

using sdlplatform::UiBatch;
using sdlplatform::UiVertex;

// Only compared as numbers, with no texture behind them in the batch tests: Settle is told that
// kSolid is the plain colour texture, so a quad with kPicture counts as a picture.
constexpr GLuint kSolid = 1;
constexpr GLuint kPicture = 2;
constexpr glm::ivec2 kFrame{720, 1280};

// Corners instead of position and size, as AddOccluder takes them. The exact float comparison
// works because a cut edge must be the covering edge itself, such as 30.5, and not a value
// computed near it.
struct Box {
    float x0, y0, x1, y1;
    friend bool operator==(const Box&, const Box&) = default;
};

// Found by gtest through the namespace of Box, so a failed comparison prints coordinates instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.x0 << ", " << b.y0 << ") - (" << b.x1 << ", " << b.y1 << ")";
}

// Appends six vertices of one opaque red, so the quad counts as plain unless a test changes a
// vertex afterwards. It registers no occluder: a quad that is to hide others needs its own
// AddOccluder call just before it.
void AddQuad(UiBatch& batch, GLuint texture, Box box) {
    sdlplatform::UiGeometry(batch.Use(texture, std::nullopt))
        .Quad({box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0}, {0, 0, 1, 1}, engine::Color(1, 0, 0),
              sdlplatform::UvMap{false});
}

// The extent of the quad starting at vertex `first`; an emptied quad has no area.
Box QuadAt(const UiBatch& batch, std::size_t first) {
    const std::vector<UiVertex>& v = batch.Vertices();
    // Starting from a real vertex instead of zero keeps the extent right for quads away from the
    // origin, whatever order the corners come in.
    Box box{v[first].x, v[first].y, v[first].x, v[first].y};
    // A quad is two triangles, so six vertices are read; the caller must make sure that many
    // follow `first`.
    for (std::size_t i = first; i < first + 6; ++i) {
        box.x0 = std::min(box.x0, v[i].x), box.y0 = std::min(box.y0, v[i].y);
        box.x1 = std::max(box.x1, v[i].x), box.y1 = std::max(box.y1, v[i].y);
    }
    return box;
}

bool Empty(const Box& box) {
    return box.x0 == box.x1 || box.y0 == box.y1;
}

// The quads with an area of the batch before its last `keep` quads, in a fixed order.
std::vector<Box> QuadsBefore(const UiBatch& batch, std::size_t keep) {
    std::vector<Box> boxes;
    // Written as a sum because the size is unsigned and would wrap if the kept quads were
    // subtracted from a smaller batch. With 12 vertices and keep 1, first = 0 gives 12 and passes,
    // first = 6 gives 18 and ends the loop.
    for (std::size_t first = 0; first + 6 * (keep + 1) <= batch.Vertices().size(); first += 6) {
        if (!Empty(QuadAt(batch, first))) boxes.push_back(QuadAt(batch, first));
    }
    // The order in which a cut leaves its pieces is no part of what is tested, so they are sorted
    // by y0 and then x0 to compare with a written list.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
        return std::tie(a.y0, a.x0, a.y1, a.x1) < std::tie(b.y0, b.x0, b.y1, b.x1);
    });
    return boxes;
}

// Each case draws one quad, then an occluder with its own quad on top, and compares what Settle
// leaves of the first.
TEST(UiOcclusion, QuadsUnderAnOpaqueRectangleAreDroppedOrCutAndOthersStay) {
    struct Case {
        const char* what;
        GLuint texture;
        Box under;
        Box cover;
        std::vector<Box> expected;  // what is left of `under`, in QuadsBefore's order
    };
    // The same hole is treated differently by size: the 100 by 100 quad stays whole, the 400 by
    // 400 one becomes four pieces. Their areas are 40000 + 20000 + 20000 + 40000 = 120000, which
    // is 160000 less the 40000 of the hole. Pieces below and above the hole take the full width,
    // and those beside it only its height.
    const Case cases[] = {
        {"wholly covered plain colour", kSolid, {10, 10, 20, 20}, {0, 0, 30, 30}, {}},
        {"wholly covered picture", kPicture, {10, 10, 20, 20}, {10, 10, 20, 20}, {}},
        {"covered across its width from above",
         kSolid,
         {0, 0, 100, 100},
         {0, 60, 100, 120},
         {{0, 0, 100, 60}}},
        {"covered across its width from below",
         kSolid,
         {0, 0, 100, 100},
         {-5, -5, 105, 30.5f},
         {{0, 30.5f, 100, 100}}},
        {"covered across its height from the left",
         kSolid,
         {0, 0, 100, 100},
         {0, 0, 40, 100},
         {{40, 0, 100, 100}}},
        {"covered across its height from the right",
         kSolid,
         {0, 0, 100, 100},
         {70, -1, 100, 101},
         {{0, 0, 70, 100}}},
        {"a hole in the middle of a small quad leaves it whole",
         kSolid,
         {0, 0, 100, 100},
         {20, 20, 80, 80},
         {{0, 0, 100, 100}}},
        {"a hole in the middle of a large one leaves the frame around it",
         kSolid,
         {0, 0, 400, 400},
         {100, 100, 300, 300},
         {{0, 0, 400, 100}, {0, 100, 100, 300}, {300, 100, 400, 300}, {0, 300, 400, 400}}},
        {"a corner of a large one covered leaves two pieces",
         kSolid,
         {0, 0, 400, 400},
         {200, 200, 600, 600},
         {{0, 0, 400, 200}, {0, 200, 200, 400}}},
        {"a large one covered across its width is cut back",
         kSolid,
         {0, 0, 400, 400},
         {-10, 300, 410, 420},
         {{0, 0, 400, 300}}},
        {"a band across a picture leaves it whole",
         kPicture,
         {0, 0, 100, 100},
         {0, 60, 100, 120},
         {{0, 0, 100, 100}}},
        {"apart", kSolid, {0, 0, 10, 10}, {20, 20, 30, 30}, {{0, 0, 10, 10}}},
        {"touching edges only", kSolid, {0, 0, 10, 10}, {10, 0, 20, 10}, {{0, 0, 10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiBatch batch;
        AddQuad(batch, c.texture, c.under);
        // Must come before the cover's own quad: an occluder hides what is already in the batch,
        // so the other order would let the cover hide itself.
        batch.AddOccluder(c.cover.x0, c.cover.y0, c.cover.x1, c.cover.y1);
        AddQuad(batch, kSolid, c.cover);
        batch.Settle(kSolid, kFrame);
        // Keeping one quad back leaves the cover out of the comparison.
        EXPECT_EQ(QuadsBefore(batch, 1), c.expected);
        // The occluder itself is never touched.
        EXPECT_EQ(QuadAt(batch, batch.Vertices().size() - 6), c.cover);
    }
}

// Checks the total area and the distance from the cards instead of exact pieces, so the band may
// be sliced in whichever way suits the cutting code.
TEST(UiOcclusion, ABandUnderARowOfCardsKeepsOnlyTheStripsBetweenThem) {
    UiBatch batch;
    AddQuad(batch, kSolid, {0, 0, 300, 100});
    for (float x : {10.0f, 110.0f, 210.0f}) {
        batch.AddOccluder(x, 10, x + 80, 90);
        AddQuad(batch, kSolid, {x, 10, x + 80, 90});
    }
    batch.Settle(kSolid, kFrame);
    const std::vector<Box> left = QuadsBefore(batch, 3);
    float area = 0;
    for (const Box& b : left) area += (b.x1 - b.x0) * (b.y1 - b.y0);
    // 30000 for the band less three cards of 6400 leaves 10800. A lost strip would make the sum
    // too small, a piece left under a card too large.
    EXPECT_FLOAT_EQ(area, 300 * 100 - 3 * 80 * 80);
    for (const Box& b : left) {
        for (float x : {10.0f, 110.0f, 210.0f}) {
            // Sharing an edge counts as apart: a strip that ends at x = 10 touches the first card
            // without lying under it.
            const bool apart = b.x1 <= x || b.x0 >= x + 80 || b.y1 <= 10 || b.y0 >= 90;
            EXPECT_TRUE(apart) << b << " meets the card at " << x;
        }
    }
    // The draws still cover the vertices exactly.
    const auto& draws = batch.Draws();
    // Pieces can change the number of vertices, so the draw ranges have to follow. If the last one
    // ended early, the quads at the tail would not be drawn.
    EXPECT_EQ(draws.back().first + draws.back().count, batch.Vertices().size());
}

TEST(UiOcclusion, QuadsThatWouldCutIntoTooManyPiecesOrHaveMoreThanOneColourStayWhole) {
    {
        UiBatch batch;
        AddQuad(batch, kSolid, {0, 0, 1000, 100});
        // Forty dots along the band: more pieces than a quad is worth cutting into.
        for (int i = 0; i < 40; ++i) {
            // The dots start at 20, 44 and so on up to 956, so the last ends at 966, still inside
            // the band. Each is 10 wide with a gap of 14 after it, and none reaches the band's
            // upper or lower edge.
            const float x = 20.0f + 24.0f * static_cast<float>(i);
            batch.AddOccluder(x, 40, x + 10, 60);
            AddQuad(batch, kSolid, {x, 40, x + 10, 60});
        }
        batch.Settle(kSolid, kFrame);
        // The band must be exactly as it was, not cut around the first few dots and then given up.
        EXPECT_EQ(QuadsBefore(batch, 40), (std::vector<Box>{{0, 0, 1000, 100}}));
    }
    // Gradients, small and large: cutting would change them.
    for (const Box& under : {Box{0, 0, 100, 100}, Box{0, 0, 400, 400}}) {
        UiBatch batch;
        AddQuad(batch, kSolid, under);
        // Use with the same texture and clip gives back the vertex list already in use, and index
        // 2 is the third vertex of its only quad. Without red at that corner the quad is a
        // gradient.
        batch.Use(kSolid, std::nullopt)[2].r = 0;
        // Spans the full width of both quads from y = 60 up, so either would be cut back to 60 if
        // it were plain.
        batch.AddOccluder(-10, 60, 410, 420);
        AddQuad(batch, kSolid, {-10, 60, 410, 420});
        batch.Settle(kSolid, kFrame);
        EXPECT_EQ(QuadsBefore(batch, 1), (std::vector<Box>{under}));
    }
}

// The occluder is registered while the batch is still empty, so it has nothing to hide, neither
// its own quad nor the later one inside it.
TEST(UiOcclusion, OnlyWhatWasDrawnBeforeTheOccluderIsHidden) {
    UiBatch batch;
    batch.AddOccluder(0, 0, 100, 100);
    AddQuad(batch, kSolid, {0, 0, 100, 100});
    AddQuad(batch, kSolid, {10, 10, 20, 20});  // drawn on top: seen
    batch.Settle(kSolid, kFrame);
    EXPECT_EQ(QuadAt(batch, 6), (Box{10, 10, 20, 20}));
}

TEST(UiOcclusion, TrianglesThatAreNotQuadsAreLeftAlone) {
    UiBatch batch;
    // Six vertices, just as many as a quad has, so only their positions can tell that this is
    // none.
    std::vector<UiVertex>& out = batch.Use(kSolid, std::nullopt);
    // A fan of two triangles that is no axis-aligned quad, wholly under the occluder.
    for (const auto& [x, y] :
         std::vector<std::pair<float, float>>{{10, 10}, {20, 10}, {15, 20}, {10, 10}, {15, 20}, {5, 15}}) {
        out.push_back(UiVertex{x, y});
    }
    // A copy, since Settle works on the batch's own vertices and a reference would compare them
    // with themselves.
    const std::vector<UiVertex> before = batch.Vertices();
    batch.AddOccluder(0, 0, 100, 100);
    AddQuad(batch, kSolid, {0, 0, 100, 100});
    batch.Settle(kSolid, kFrame);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(batch.Vertices()[i].x, before[i].x) << i;
        EXPECT_EQ(batch.Vertices()[i].y, before[i].y) << i;
    }
}

// As AddQuad, with a free colour and clip; an empty clip means the quad is not clipped.
void AddColouredQuad(UiBatch& batch, GLuint texture, Box box, engine::Color colour,
                     const sdlplatform::ClipRect& clip = std::nullopt) {
    sdlplatform::UiGeometry(batch.Use(texture, clip))
        .Quad({box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0}, {0, 0, 1, 1}, colour,
              sdlplatform::UvMap{false});
}

TEST(UiOcclusion, AWholeFrameShadeDarkensWhatIsUnderItInsteadOfBeingDrawn) {
    const glm::ivec2 frame{720, 1280};
    const engine::Color shade(0, 0, 0, 0.6f);
    UiBatch batch;
    AddColouredQuad(batch, kPicture, {0, 0, 720, 1280}, engine::Color(1, 1, 1));
    // Reaches 10 beyond the frame on each side: a shade has to cover the frame, not match it.
    AddColouredQuad(batch, kSolid, {-10, -10, 730, 1290}, shade);
    // An opaque panel above it: the shade is folded before anything is cut around the panel.
    batch.AddOccluder(100, 100, 200, 200);
    AddColouredQuad(batch, kSolid, {100, 100, 200, 200}, engine::Color(1, 0.5f, 0));
    // The result is the factor by which whatever lies beneath the whole batch must be darkened
    // too, as that has no vertices here to change.
    const float under = batch.Settle(kSolid, frame);
    // An alpha of 0.6 is stored as the byte 153, so 1 - 153 / 255 = 0.4 of the light remains.
    EXPECT_NEAR(under, 1.0f - 153.0f / 255.0f, 1e-6f);
    const std::vector<UiVertex>& v = batch.Vertices();
    // White under the shade: 255 * 0.4 = 102.
    EXPECT_EQ(v[0].r, 102);
    EXPECT_EQ(v[0].g, 102);
    EXPECT_EQ(v[0].a, 255) << "only colours are darkened";
    // The emptied shade keeps its six vertices, which is why the panel still starts at 12.
    EXPECT_TRUE(Empty(QuadAt(batch, 6))) << "the shade itself is not drawn";
    EXPECT_EQ(v[12].r, 255) << "what is drawn above the shade keeps its colour";
    // The half green as it was stored, 127.5 rounded up, and not darkened to about 51.
    EXPECT_EQ(v[12].g, 128);
}

TEST(UiOcclusion, ShadesThatDoNotCoverTheWholeFrameInPlainBlackAreDrawn) {
    const glm::ivec2 frame{720, 1280};
    struct Case {
        const char* what;
        Box box;
        engine::Color colour;
        sdlplatform::ClipRect clip;
    };
    // Each shade misses just one condition for folding and meets the others, so a failure points
    // to the condition that was dropped.
    const Case cases[] = {
        {"a part of the frame", {0, 0, 720, 1000}, engine::Color(0, 0, 0, 0.6f), std::nullopt},
        {"not black", {0, 0, 720, 1280}, engine::Color(0.2f, 0, 0, 0.6f), std::nullopt},
        {"opaque", {0, 0, 720, 1280}, engine::Color(0, 0, 0, 1), std::nullopt},
        {"clipped", {0, 0, 720, 1280}, engine::Color(0, 0, 0, 0.6f), glm::ivec4(0, 0, 300, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiBatch batch;
        AddColouredQuad(batch, kSolid, {10, 10, 20, 20}, engine::Color(1, 1, 1));
        AddColouredQuad(batch, kSolid, c.box, c.colour, c.clip);
        // Exactly 1, as nothing may be darkened twice: a shade that is still drawn does its own
        // blending.
        EXPECT_EQ(batch.Settle(kSolid, frame), 1.0f);
        EXPECT_EQ(batch.Vertices()[0].r, 255);
        EXPECT_EQ(QuadAt(batch, 6), c.box);
    }
}

// The quad between the shades shows that each shade darkens only what came before it.
TEST(UiOcclusion, ShadesOverShadesMultiply) {
    UiBatch batch;
    AddColouredQuad(batch, kSolid, {10, 10, 20, 20}, engine::Color(1, 1, 1));
    AddColouredQuad(batch, kSolid, {0, 0, 720, 1280}, engine::Color(0, 0, 0, 0.5f));
    AddColouredQuad(batch, kSolid, {30, 30, 40, 40}, engine::Color(1, 1, 1));
    AddColouredQuad(batch, kSolid, {0, 0, 720, 1280}, engine::Color(0, 0, 0, 0.5f));
    const float under = batch.Settle(kSolid, kFrame);
    // An alpha of 0.5 is stored as 128, so each shade lets 127 / 255 through and both together
    // about 0.248.
    EXPECT_NEAR(under, (127.0f / 255.0f) * (127.0f / 255.0f), 1e-6f);
    // 255 goes to 127 and then to about 63.25; the tolerance of 1 allows for rounding to whole
    // bytes at each step.
    EXPECT_NEAR(batch.Vertices()[0].r, 255 * under, 1.0);
    // Drawn after the first shade, so only the second one counts: 255 * 127 / 255 = 127.
    EXPECT_EQ(batch.Vertices()[12].r, 127);
}

using UiOcclusionDrawn = OffscreenPlatform;

TEST_F(UiOcclusionDrawn, AFoldedShadeGivesTheBlendedPixelsOverColoursPicturesAndTheScene) {
    // The 3D scene's clear colour, a plain colour, a picture and a shade over them all.
    engine::SceneObject& cameraObject = engine_->ActiveScene().CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.background = engine::Color(0.0f, 1.0f, 0.0f);
    engine::SceneObject& canvas = MakeCanvas();
    MakeRect(canvas, "Panel", {0, 0}, {360, 640}).AddComponent<engine::Image>().color =
        engine::Color(1, 0, 0);
    // All four pixels are the same, so filtering between them cannot change the colour that is
    // checked.
    engine::Picture picture(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            std::uint8_t* p = picture.Pixel(x, y);
            p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 128;
        }
    auto& half = MakeRect(canvas, "HalfBlue", {360, 0}, {360, 640}).AddComponent<engine::Image>();
    half.sprite = images_.Register("HalfBlue", picture);
    // Made last so that it is drawn over the panel and the picture, and as large as the frame so
    // that it can be folded.
    MakeRect(canvas, "Shade", {0, 0}, {720, 1280}).AddComponent<engine::Image>().color =
        engine::Color(0, 0, 0, 0.5f);
    Frame();
    // Each is half as bright as without the shade.
    EXPECT_TRUE(ColourNear(PixelAt(100, 100), {128, 0, 0}, 3));
    // This green is the camera's clear colour and no quad, so darkening vertices alone would leave
    // it at full brightness.
    EXPECT_TRUE(ColourNear(PixelAt(100, 1000), {0, 128, 0}, 3));
    // Half blue over the green background, then halved: (0, 127, 128) / 2.
    EXPECT_TRUE(ColourNear(PixelAt(500, 100), {0, 64, 64}, 3));
}

// A gap or an overlap at a cut would show as a wrong colour in the pixels right beside the edge,
// so these are the ones read.
TEST_F(UiOcclusionDrawn, ACutBackgroundMeetsTheBandOnTheSamePixelRow) {
    engine::SceneObject& canvas = MakeCanvas();
    MakeRect(canvas, "Background", {0, 0}, {720, 1280}).AddComponent<engine::Image>().color =
        engine::Color(0, 0, 1);
    // A band over the top with a fractional lower edge: the pixel row whose centre lies below the
    // edge stays background, the next is band, cut or not.
    MakeRect(canvas, "Band", {0, 853.2f}, {720, 426.8f}).AddComponent<engine::Image>().color =
        engine::Color(1, 1, 0);
    MakeRect(canvas, "Button", {100, 300}, {200, 100}).AddComponent<engine::Image>().color =
        engine::Color(1, 0, 0);
    Frame();
    // Both outer columns and the middle one, since a cut piece could also fall short at the sides.
    for (int x : {0, 360, 719}) {
        SCOPED_TRACE(x);
        // Row 852 has its centre at 852.5, below the edge at 853.2; row 853 has its centre at
        // 853.5, above it.
        EXPECT_TRUE(ColourNear(PixelAt(x, 852), {0, 0, 255}));
        EXPECT_TRUE(ColourNear(PixelAt(x, 853), {255, 255, 0}));
        EXPECT_TRUE(ColourNear(PixelAt(x, 1279), {255, 255, 0}));
        EXPECT_TRUE(ColourNear(PixelAt(x, 0), {0, 0, 255}));
    }
    // The background around the button is cut into pieces that meet its edges.
    EXPECT_TRUE(ColourNear(PixelAt(150, 350), {255, 0, 0}));
    // The button covers columns 100 to 299 and rows 300 to 399. For each of its four sides the
    // pair holds the last pixel on one side of the edge and the first on the other.
    for (const auto& [x, y, colour] : std::vector<std::tuple<int, int, Rgb>>{{99, 350, {0, 0, 255}},
                                                                             {100, 350, {255, 0, 0}},
                                                                             {299, 350, {255, 0, 0}},
                                                                             {300, 350, {0, 0, 255}},
                                                                             {150, 299, {0, 0, 255}},
                                                                             {150, 300, {255, 0, 0}},
                                                                             {150, 399, {255, 0, 0}},
                                                                             {150, 400, {0, 0, 255}}}) {
        EXPECT_TRUE(ColourNear(PixelAt(x, y), colour)) << x << ", " << y;
    }
}

}  // namespace
}  // namespace sdltest
