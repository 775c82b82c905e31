#pragma once
// A match set up in code, for pictures of the board scenes (the board bench, the instruction
// pictures): a room of up to four sample players with their pictures, land values of every sign,
// and lands taken line by line through the match controller as the server would send them.
#include <cstdint>
#include <vector>

class GameCntrl;
namespace geometry {
struct Board;
}

// A room of `players` (1 to 4) on the current board, the local player "Layla" first and to play.
void SetUpSampleRoom(int players);
// Land values from -3 to 3 without 0, one per land.
std::vector<std::int8_t> SampleLandValues(std::size_t lands);
// Every line of each land drawn by `player`, the last one closing the land.
void TakeLands(GameCntrl& game, std::uint16_t player, const std::vector<std::uint16_t>& lands,
               const geometry::Board& board);
