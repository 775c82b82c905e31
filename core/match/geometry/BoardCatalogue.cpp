/*
 * Builds puzzle boards by name: a static table pairs each name with a shape function and a size,
 * and BuildBoard runs the function of the matching entry. Each shape function drives one
 * BoardBuilder. The solid shapes register their rotation groups first, join them into edges and
 * then add faces tagged with a group, while the flat shapes add a single face with no group. The
 * cube's faces and the shed's walls and floor are computed from the rotations in their group
 * tables, so editing one of those angles also moves geometry. Face corners run counter-clockwise
 * as seen from outside.
 */
#include "core/match/geometry/BoardCatalogue.h"

#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "core/match/geometry/BoardBuilder.h"

namespace geometry {
namespace {

// One row of a group table. Position matters: the shape functions look rows up by index, with the
// faces first and the edges after them in EdgeK order.
struct GroupEntry {
    const char* name;
    EulerRotation rotation;
};

// Removes the rounding noise of the trigonometry, so faces built from rotations meet cleanly.
Vec3 Snap(Vec3 p) {
    // Nine decimals are kept: cos(90 degrees) comes out near 6e-17 and becomes 0, while real
    // coordinates such as 0.866025404 survive. Corners shared by two faces thus get equal values
    // although each face computes them from a different rotation.
    auto snap = [](double value) { return std::round(value * 1e9) / 1e9; };
    return {snap(p.x), snap(p.y), snap(p.z)};
}

// The face's own frame: what its rotation turns to the camera's right, up and toward the camera.
struct FaceFrame {
    Vec3 right;
    Vec3 up;
    Vec3 outward;
};

// Uses the inverse turn, because the rotation brings the face in front of the camera and the frame
// is wanted where the face sits on the unrotated board. For {0, 90, 0} the result is right (0, 0,
// 1), up (0, 1, 0) and outward (1, 0, 0), which is the cube's right side.
FaceFrame FrameOf(const EulerRotation& rotation) {
    return {Snap(RotateBack(rotation, {1, 0, 0})), Snap(RotateBack(rotation, {0, 1, 0})),
            Snap(RotateBack(rotation, {0, 0, -1}))};
}

// A square face of the given half size around its centre, corners seen from outside.
std::array<Vec3, 4> SquareFace(const FaceFrame& frame, Vec3 centre, double half) {
    // The order is bottom left, bottom right, top right, top left in the face's own frame. Shed
    // relies on it when it takes corners 3 and 2 as the top of a wall.
    return {Snap(centre - frame.right * half - frame.up * half),
            Snap(centre + frame.right * half - frame.up * half),
            Snap(centre + frame.right * half + frame.up * half),
            Snap(centre - frame.right * half + frame.up * half)};
}

// Returns the builder's ids in table order, so ids[i] belongs to entries[i]. Callers go through
// this vector and never assume that an id equals its index.
std::vector<std::uint16_t> AddGroups(BoardBuilder& builder, const std::vector<GroupEntry>& entries) {
    std::vector<std::uint16_t> ids;
    for (const GroupEntry& entry : entries) ids.push_back(builder.AddGroup(entry.name, entry.rotation));
    return ids;
}

// Edge groups follow the faces in `groups`; edgeFaces[k] names the two faces (1-based) of EdgeK+1.
void AddEdges(BoardBuilder& builder, const std::vector<std::uint16_t>& groups, std::size_t faceCount,
              const std::vector<std::pair<int, int>>& edgeFaces) {
    for (std::size_t k = 0; k < edgeFaces.size(); ++k) {
        // Face numbers are 1-based, hence the - 1. For the cube, k = 4 holds {1, 5}, so groups[0]
        // and groups[4] are joined by groups[6 + 4], the group named Edge5. The table therefore
        // needs faceCount + edgeFaces.size() rows or more.
        builder.AddEdge(groups[static_cast<std::size_t>(edgeFaces[k].first - 1)],
                        groups[static_cast<std::size_t>(edgeFaces[k].second - 1)], groups[faceCount + k]);
    }
}

Board Square(const std::string& name, int n) {
    BoardBuilder builder(name, false);
    // Dividing by 2.0 keeps the half for odd sizes: n = 3 spans -1.5 to 1.5, where integer
    // division would give 1.
    const double h = n / 2.0;
    builder.AddQuadFace({Vec3{-h, -h, 0}, Vec3{h, -h, 0}, Vec3{h, h, 0}, Vec3{-h, h, 0}}, n, std::nullopt);
    return builder.Finish();
}

Board Triangle(const std::string& name, int n) {
    BoardBuilder builder(name, false);
    const double height = n * std::sqrt(3.0) / 2.0;
    // The centroid lies a third of the height above the base, so these offsets put it on the
    // origin. For n = 3 the height is about 2.598, the base is at y = -0.866 and the tip at y =
    // 1.732.
    builder.AddTriangleFace(
        {Vec3{-n / 2.0, -height / 3, 0}, Vec3{n / 2.0, -height / 3, 0}, Vec3{0, 2 * height / 3, 0}}, n,
        std::nullopt);
    return builder.Finish();
}

// Lands are rhombi of 60 and 120 degrees; the board leans to the right.
Board Rhombus(const std::string& name, int n) {
    BoardBuilder builder(name, false);
    const double height = n * std::sqrt(3.0) / 2.0;
    // The mean of the four corners below: their x values 0, n, 1.5n and 0.5n average to 0.75n.
    // Subtracting it from each corner centres the board on the origin.
    const Vec3 centre{0.75 * n, height / 2, 0};
    builder.AddQuadFace({Vec3{0, 0, 0} - centre, Vec3{1.0 * n, 0, 0} - centre,
                         Vec3{1.5 * n, height, 0} - centre, Vec3{0.5 * n, height, 0} - centre},
                        n, std::nullopt);
    return builder.Finish();
}

// Face1 front, Face2 right, Face3 back, Face4 left, Face5 top, Face6 bottom.
const std::vector<GroupEntry> kCubeGroups = {
    {"Face1", {0, 0, 0}},      {"Face2", {0, 90, 0}},     {"Face3", {0, 180, 0}}, {"Face4", {0, 270, 0}},
    {"Face5", {270, 0, 0}},    {"Face6", {90, 0, 0}},     {"Edge1", {0, 45, 0}},  {"Edge2", {0, 135, 0}},
    {"Edge3", {0, 225, 0}},    {"Edge4", {0, 315, 0}},    {"Edge5", {-35, 0, 0}}, {"Edge6", {0, 90, -35}},
    {"Edge7", {35, 180, 0}},   {"Edge8", {0, 270, 35}},   {"Edge9", {45, 0, 0}},  {"Edge10", {0, 90, 45}},
    {"Edge11", {-45, 180, 0}}, {"Edge12", {0, 270, -45}},
};

Board Cube(const std::string& name, int n) {
    BoardBuilder builder(name, true);
    const auto groups = AddGroups(builder, kCubeGroups);
    // The groups must exist before this call, since edges refer to their ids. Pair k belongs to
    // EdgeK+1: four upright edges, then four around the top (Face5) and four around the bottom
    // (Face6).
    AddEdges(
        builder, groups, 6,
        {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {1, 6}, {2, 6}, {3, 6}, {4, 6}});
    const double h = n / 2.0;
    for (std::size_t face = 0; face < 6; ++face) {
        const FaceFrame frame = FrameOf(kCubeGroups[face].rotation);
        // The centre lies h out along the face's normal and the half size is h as well, so
        // neighbouring faces meet exactly at the cube's edges.
        builder.AddQuadFace(SquareFace(frame, frame.outward * h, h), n, groups[face]);
    }
    return builder.Finish();
}

// A regular tetrahedron standing on its base, one side edge toward the camera: Face1 right-front,
// Face2 back, Face3 left-front, Face4 the base.
const std::vector<GroupEntry> kPyramidGroups = {
    {"Face1", {0, 60, 0}},    {"Face2", {0, 180, 0}},
    {"Face3", {0, 300, 0}},   {"Face4", {110, 0, 0}},
    {"Edge1", {0, 0, 0}},     {"Edge2", {0, 120, 0}},
    {"Edge3", {0, 240, 0}},   {"Edge4", {20.71, 67.79, 40.89}},
    {"Edge5", {-45, 180, 0}}, {"Edge6", {20.71, 292.21, -40.89}},
};

// Unlike the cube, the corners are written out directly and the table's rotations serve only as
// group data. The side faces are turned about y alone there, so their slope could not be derived
// from those angles.
Board Pyramid(const std::string& name, int n) {
    BoardBuilder builder(name, true);
    const auto groups = AddGroups(builder, kPyramidGroups);
    AddEdges(builder, groups, 4, {{3, 1}, {1, 2}, {2, 3}, {1, 4}, {2, 4}, {3, 4}});
    // Distance from the base's centre to its corners. With the height below, a side edge measures
    // sqrt(n*n/3 + 2*n*n/3) = n, so all six edges are equally long.
    const double radius = n / std::sqrt(3.0);
    const double height = n * std::sqrt(2.0 / 3.0);
    // A tetrahedron's centroid is a quarter of its height above the base. For n = 3 the height is
    // about 2.449, so the base is at y = -0.612 and the apex at y = 1.837.
    const double baseY = -height / 4;
    const Vec3 front{0, baseY, -radius};
    const Vec3 rightBack{radius * std::sqrt(3.0) / 2, baseY, radius / 2};
    const Vec3 leftBack{-radius * std::sqrt(3.0) / 2, baseY, radius / 2};
    const Vec3 apex{0, baseY + height, 0};
    builder.AddTriangleFace({front, rightBack, apex}, n, groups[0]);
    builder.AddTriangleFace({rightBack, leftBack, apex}, n, groups[1]);
    builder.AddTriangleFace({leftBack, front, apex}, n, groups[2]);
    // Seen from below with the camera side up, leftBack is at the lower left and front at the top,
    // which keeps the same turning direction as the side faces.
    builder.AddTriangleFace({leftBack, rightBack, front}, n, groups[3]);
    return builder.Finish();
}

// Walls Face1-4 (front, right, back, left), floor Face5, roof slopes Face6-9 over the walls.
const std::vector<GroupEntry> kShedGroups = {
    {"Face1", {0, 0, 0}},
    {"Face2", {0, 90, 0}},
    {"Face3", {0, 180, 0}},
    {"Face4", {0, 270, 0}},
    {"Face5", {90, 0, 0}},
    {"Face6", {-45, 0, 0}},
    {"Face7", {0, 90, -45}},
    {"Face8", {45, 180, 0}},
    {"Face9", {0, 270, 45}},
    {"Edge1", {0, 45, 0}},
    {"Edge2", {0, 135, 0}},
    {"Edge3", {0, 225, 0}},
    {"Edge4", {0, 315, 0}},
    {"Edge5", {45, 0, 0}},
    {"Edge6", {0, 90, 45}},
    {"Edge7", {-45, 180, 0}},
    {"Edge8", {0, 270, -45}},
    {"Edge9", {-23, 0, 0}},
    {"Edge10", {0, 90, -23}},
    {"Edge11", {23, 180, 0}},
    {"Edge12", {0, 270, 23}},
    {"Edge13", {-20.71, 49.11, -22.21}},
    {"Edge14", {20.71, 130.89, -22.21}},
    {"Edge15", {20.71, 229.11, 22.21}},
    {"Edge16", {-20.71, 310.89, 22.21}},
};

Board Shed(const std::string& name, int n) {
    BoardBuilder builder(name, true);
    const auto groups = AddGroups(builder, kShedGroups);
    // Nine faces come first, so Edge1 is groups[9]. The pairs run in four rounds of four: wall to
    // wall, wall to floor, wall to the slope above it, slope to slope.
    AddEdges(builder, groups, 9,
             {{1, 2},
              {2, 3},
              {3, 4},
              {4, 1},
              {1, 5},
              {2, 5},
              {3, 5},
              {4, 5},
              {1, 6},
              {2, 7},
              {3, 8},
              {4, 9},
              {6, 7},
              {7, 8},
              {8, 9},
              {9, 6}});
    // A box n wide and n high under a roof of 45-degree slopes, n / 2 high.
    const double h = n / 2.0;
    // Centres the whole height of n + h on the origin. For n = 3 the total is 4.5: the walls are
    // centred at y = -0.75 and span -2.25 to 0.75, and the apex ends at 2.25.
    const double wallCentreY = -(n + h) / 2 + h;
    std::array<std::array<Vec3, 4>, 4> walls;
    for (std::size_t wall = 0; wall < 4; ++wall) {
        const FaceFrame frame = FrameOf(kShedGroups[wall].rotation);
        walls[wall] = SquareFace(frame, frame.outward * h + Vec3{0, wallCentreY, 0}, h);
        builder.AddQuadFace(walls[wall], n, groups[wall]);
    }
    const FaceFrame floor = FrameOf(kShedGroups[4].rotation);
    builder.AddQuadFace(SquareFace(floor, floor.outward * h + Vec3{0, wallCentreY, 0}, h), n, groups[4]);
    const Vec3 apex{0, wallCentreY + h + h, 0};
    for (std::size_t wall = 0; wall < 4; ++wall) {
        // Each slope stands on its wall's top left and top right corners, taken from the stored
        // wall so the seam matches exactly. groups[5 + wall] is Face6 to Face9 in wall order.
        builder.AddTriangleFace({walls[wall][3], walls[wall][2], apex}, n, groups[5 + wall]);
    }
    return builder.Finish();
}

struct CatalogueEntry {
    const char* name;
    std::function<Board(const std::string&, int)> build;
    int size;
};

// The number in a name is the face count times the size squared, for example 6 * 3 * 3 = 54 for
// the cube and 9 * 3 * 3 = 81 for the shed. Keep that and the order when adding entries, as
// BoardNames exposes the order.
const std::vector<CatalogueEntry>& Catalogue() {
    static const std::vector<CatalogueEntry> entries = {
        {"CubeBoard_54", Cube, 3},         {"CubeBoard_150", Cube, 5},
        {"PyramideBoard_36", Pyramid, 3},  {"PyramideBoard_100", Pyramid, 5},
        {"RhombusBoard_25", Rhombus, 5},   {"ShedBoard_81", Shed, 3},
        {"SquareBoard_9", Square, 3},      {"SquareBoard_25", Square, 5},
        {"SquareBoard_49", Square, 7},     {"TriangleBoard_9", Triangle, 3},
        {"TriangleBoard_25", Triangle, 5}, {"TriangleBoard_49", Triangle, 7},
    };
    return entries;
}

}  // namespace

const std::vector<std::string>& BoardNames() {
    // Built once on the first call; the returned reference stays valid until the program's static
    // objects are destroyed.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const CatalogueEntry& entry : Catalogue()) result.emplace_back(entry.name);
        return result;
    }();
    return names;
}

// Builds a new board on every call and caches nothing. The group tables are namespace-scope
// objects, so call this only after static initialization has finished.
std::optional<Board> BuildBoard(std::string_view name) {
    for (const CatalogueEntry& entry : Catalogue()) {
        // Compares contents, not pointers, because one side is a string_view; the match is exact
        // and case-sensitive.
        if (name == entry.name) return entry.build(entry.name, entry.size);
    }
    return std::nullopt;
}

}  // namespace geometry
