#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/match/geometry/Board.h"

namespace geometry {

// Builds a board face by face. Lands are numbered in the order their faces are added, each face
// row by row from its bottom row up, left to right. Lines are numbered face by face too: within a
// face, from the bottom up and left to right by their midpoints, skipping lines an earlier face
// already numbered. Faces that meet share the lines along their common edge.
class BoardBuilder {
public:
    BoardBuilder(std::string name, bool solid);

    std::uint16_t AddGroup(std::string name, EulerRotation rotation);
    // The group of the lines shared by two faces (face groups as returned by AddGroup).
    void AddEdge(std::uint16_t faceGroupA, std::uint16_t faceGroupB, std::uint16_t edgeGroup);

    // A grid of n by n four-sided lands. Corners seen from outside: bottom-left, bottom-right,
    // top-right, top-left.
    void AddQuadFace(const std::array<Vec3, 4>& corners, int n, std::optional<std::uint16_t> faceGroup);
    // A triangle cut into n * n triangles. Corners seen from outside: bottom-left, bottom-right, apex.
    void AddTriangleFace(const std::array<Vec3, 3>& corners, int n, std::optional<std::uint16_t> faceGroup);

    Board Finish();

private:
    // A corner of a face's lattice: its point, and its place in the face's own frame (u to the
    // right, v up) in whole half steps, which orders the face's lines.
    struct LatticePoint {
        Vec3 point;
        int u = 0;
        int v = 0;
    };
    void AddLand(const std::vector<LatticePoint>& corners);
    std::uint16_t LineFor(Vec3 from, Vec3 to);
    void NumberFaceLines(std::size_t firstLand);

    Board board_;
    std::vector<std::optional<std::uint16_t>> landFace_;
    std::optional<std::uint16_t> currentFace_;
    std::map<std::pair<std::uint16_t, std::uint16_t>, std::uint16_t> edges_;
    std::map<std::array<long long, 6>, std::uint16_t> lineBySegment_;
    // Lattice coordinates of each land's corners, kept until the face's lines are numbered.
    std::vector<std::vector<std::pair<int, int>>> landLattice_;
};

}  // namespace geometry
