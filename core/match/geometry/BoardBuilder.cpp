/*
 * Cuts faces into lands, gives their sides shared line numbers and finally assigns each line its
 * group. A face call adds its lands through AddLand and then runs NumberFaceLines, which orders
 * the sides and asks LineFor for a new or an already known line. Land numbers index the lands,
 * their faces and their lattice corners alike, so the three lists must grow together. Groups are
 * needed before the faces and edges that use them; edges are read only in Finish, which comes
 * last.
 */
#include "core/match/geometry/BoardBuilder.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace geometry {
namespace {

// Points are compared on a micro-unit grid, so corners computed on two faces meet exactly.
std::array<long long, 3> Quantized(Vec3 p) {
    return {std::llround(p.x * 1e6), std::llround(p.y * 1e6), std::llround(p.z * 1e6)};
}

Vec3 Lerp(Vec3 a, Vec3 b, double t) {
    return a + (b - a) * t;
}

}  // namespace

BoardBuilder::BoardBuilder(std::string name, bool solid) {
    board_.name = std::move(name);
    board_.solid = solid;
}

std::uint16_t BoardBuilder::AddGroup(std::string name, EulerRotation rotation) {
    board_.groups.push_back(Group{std::move(name), rotation});
    return static_cast<std::uint16_t>(board_.groups.size() - 1);
}

void BoardBuilder::AddEdge(std::uint16_t faceGroupA, std::uint16_t faceGroupB, std::uint16_t edgeGroup) {
    // The smaller group goes first, here and in Finish, so the two faces may be given in either
    // order. A repeated pair takes the newer edge group.
    edges_[{std::min(faceGroupA, faceGroupB), std::max(faceGroupA, faceGroupB)}] = edgeGroup;
}

void BoardBuilder::AddQuadFace(const std::array<Vec3, 4>& corners, int n,
                               std::optional<std::uint16_t> faceGroup) {
    // AddLand records this for every land it adds, so it has to be set first.
    currentFace_ = faceGroup;
    const std::size_t firstLand = board_.lands.size();
    auto at = [&](int i, int j) {
        const double s = static_cast<double>(i) / n;
        const double t = static_cast<double>(j) / n;
        return LatticePoint{Lerp(Lerp(corners[0], corners[1], s), Lerp(corners[3], corners[2], s), t), 2 * i,
                            2 * j};
    };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            AddLand({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    }
    NumberFaceLines(firstLand);
}

void BoardBuilder::AddTriangleFace(const std::array<Vec3, 3>& corners, int n,
                                   std::optional<std::uint16_t> faceGroup) {
    currentFace_ = faceGroup;
    const std::size_t firstLand = board_.lands.size();
    auto at = [&](int i, int j) {
        const Vec3 p = corners[0] + (corners[1] - corners[0]) * (static_cast<double>(i) / n) +
                       (corners[2] - corners[0]) * (static_cast<double>(j) / n);
        // Each row starts half a step further right than the one below, hence the added j: corner
        // (0, 1) has u = 1, midway between (0, 0) at 0 and (1, 0) at 2.
        return LatticePoint{p, 2 * i + j, 2 * j};
    };
    for (int j = 0; j < n; ++j) {
        const int width = n - j;
        for (int i = 0; i < width; ++i) {
            AddLand({at(i, j), at(i + 1, j), at(i, j + 1)});  // pointing up
            // A row holds one triangle fewer pointing down than up: n = 3 gives rows of 5, 3 and
            // 1, so 9 lands.
            if (i + 1 < width) {
                AddLand({at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});  // pointing down
            }
        }
    }
    NumberFaceLines(firstLand);
}

void BoardBuilder::AddLand(const std::vector<LatticePoint>& corners) {
    Land land;
    std::vector<std::pair<int, int>> lattice;
    for (const LatticePoint& corner : corners) {
        land.corners.push_back(corner.point);
        lattice.emplace_back(corner.u, corner.v);
    }
    // Placeholders, one per side, until NumberFaceLines fills in the line numbers.
    land.lines.resize(corners.size());
    board_.lands.push_back(std::move(land));
    landFace_.push_back(currentFace_);
    landLattice_.push_back(std::move(lattice));
}

void BoardBuilder::NumberFaceLines(std::size_t firstLand) {
    struct FaceEdge {
        int v = 0;  // midpoint, doubled
        int u = 0;
        std::size_t land = 0;
        std::size_t side = 0;
    };
    std::vector<FaceEdge> faceEdges;
    for (std::size_t land = firstLand; land < board_.lands.size(); ++land) {
        const auto& lattice = landLattice_[land];
        for (std::size_t side = 0; side < lattice.size(); ++side) {
            const auto& [ua, va] = lattice[side];
            const auto& [ub, vb] = lattice[(side + 1) % lattice.size()];
            // Adding the ends without halving keeps the keys whole. A single square gives bottom
            // (v 0, u 2), left (2, 0), right (2, 4) and top (4, 2), which is also the order they
            // are numbered in.
            faceEdges.push_back(FaceEdge{va + vb, ua + ub, land, side});
        }
    }
    // Two lands of a face that share a side have equal keys. The stable sort keeps the lower land
    // first, so that land sets the direction of a new line.
    std::stable_sort(faceEdges.begin(), faceEdges.end(), [](const FaceEdge& a, const FaceEdge& b) {
        return std::tie(a.v, a.u) < std::tie(b.v, b.u);
    });
    for (const FaceEdge& edge : faceEdges) {
        Land& land = board_.lands[edge.land];
        const Vec3 from = land.corners[edge.side];
        const Vec3 to = land.corners[(edge.side + 1) % land.corners.size()];
        // LineFor may grow board_.lines, so the line is reached by its number afterwards. No land
        // is added here, which keeps the reference land valid.
        const std::uint16_t line = LineFor(from, to);
        land.lines[edge.side] = line;
        board_.lines[line].lands.push_back(static_cast<std::uint16_t>(edge.land));
    }
}

std::uint16_t BoardBuilder::LineFor(Vec3 from, Vec3 to) {
    auto a = Quantized(from);
    auto b = Quantized(to);
    // Neighbouring lands run along their common side in opposite directions; ordering the ends
    // gives both the same key. The stored line keeps the direction it was first asked for.
    if (b < a) std::swap(a, b);
    const std::array<long long, 6> key{a[0], a[1], a[2], b[0], b[1], b[2]};
    const auto found = lineBySegment_.find(key);
    if (found != lineBySegment_.end()) return found->second;
    const auto line = static_cast<std::uint16_t>(board_.lines.size());
    board_.lines.push_back(Line{from, to, {}, std::nullopt});
    lineBySegment_.emplace(key, line);
    return line;
}

Board BoardBuilder::Finish() {
    for (Line& line : board_.lines) {
        // A line with a single land has it as both front and back and so takes that land's face
        // group. Neither call meets an empty list, as NumberFaceLines gives every line a land at
        // once.
        const auto faceA = landFace_[line.lands.front()];
        const auto faceB = landFace_[line.lands.back()];
        if (!faceA || !faceB) continue;
        if (*faceA == *faceB) {
            line.group = faceA;
            continue;
        }
        // A pair of faces without a registered edge leaves the line without a group.
        const auto edge = edges_.find({std::min(*faceA, *faceB), std::max(*faceA, *faceB)});
        if (edge != edges_.end()) line.group = edge->second;
    }
    // Empties the builder, so nothing may be built with it afterwards. A member is not moved
    // implicitly on return; without std::move the whole board would be copied.
    return std::move(board_);
}

}  // namespace geometry
