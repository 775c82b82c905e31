/*
 * Holds a board record and the chosen size index, together with the widgets that display them.
 * SetData stores both values and refreshes the widgets.
 */
#pragma once
// The card of a board: its shape picture, dimension, size and the land shapes it is made of.
#include <cstdint>

#include "core/catalog/BoardLevelManager.h"
#include "engine/Component.h"

class BoardShapeIconCtrl;
class LandsShapesCtrl;
class TMPTextSetter;

class GameCardCtrl : public engine::Component {
public:
    BoardShapeIconCtrl* boardShapeIconCtrl = nullptr;
    TMPTextSetter* Dimentions_txt = nullptr;
    TMPTextSetter* boardSize_txt = nullptr;
    LandsShapesCtrl* landsShapesCtrl = nullptr;

    const BoardLevelManager::BoardData& boardData() const { return boardData_; }
    // Replaces the stored record without redrawing, so the card keeps showing the old board until
    // SetData runs.
    void setBoardData(BoardLevelManager::BoardData data) { boardData_ = std::move(data); }
    std::uint8_t boardSizeIndex() const { return boardSizeIndex_; }
    void setBoardSizeIndex(std::uint8_t index) { boardSizeIndex_ = index; }

    void SetData(const BoardLevelManager::BoardData& boardD, std::uint8_t boardSizeIndex);

private:
    // Placeholder record that boardData() returns until a board is set.
    BoardLevelManager::BoardData boardData_{0, 3, 1, {}};
    std::uint8_t boardSizeIndex_ = 0;
};
