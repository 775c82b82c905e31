/*
 * Fills a lobby card from one board record, passing each part to the widget that shows it; an
 * unset widget is skipped.
 */
#include "game/lobby/GameCardCtrl.h"

#include <string>

#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/BoardShapeIconCtrl.h"
#include "game/match/LandsShapesCtrl.h"

void GameCardCtrl::SetData(const BoardLevelManager::BoardData& boardD, std::uint8_t boardSizeIndex) {
    boardData_ = boardD;
    boardSizeIndex_ = boardSizeIndex;
    const BoardLevelManager boards;
    if (boardShapeIconCtrl != nullptr)
        boardShapeIconCtrl->SetImage(boards.GetTagNameByValue(boardD.boardShapeTag));
    if (Dimentions_txt != nullptr) {
        if (boardD.dimention == 2) Dimentions_txt->SetText("2_Dimentions");
        if (boardD.dimention == 3) Dimentions_txt->SetText("3_Dimentions");
    }
    // boardSizeIndex is a position in boardSizes, not a size. An index past the end leaves the
    // previous size text in place.
    if (boardSize_txt != nullptr && boardSizeIndex < boardD.boardSizes.size()) {
        boardSize_txt->SetText("empty", std::to_string(boardD.boardSizes[boardSizeIndex]));
    }
    if (landsShapesCtrl != nullptr) landsShapesCtrl->SetLandsShape(boardD.boardShapeTag);
}
