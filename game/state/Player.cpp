/*
 * Builds a player record from its identity and picture values, while the score, coin and team
 * fields keep their header defaults until something else writes them.
 */
#include "game/state/Player.h"

#include <utility>

Player::Player(std::uint16_t ID_, std::string name_, std::uint16_t colorInRoom_, std::uint32_t totalXP_,
               engine::SpriteHandle iconTagValueSelected_, engine::SpriteHandle frameTagValueSelected_)
    : ID(ID_),
      name(std::move(name_)),
      totalXP(totalXP_),
      iconTagValueSelected(std::move(iconTagValueSelected_)),
      frameTagValueSelected(std::move(frameTagValueSelected_)),
      colorInRoom(colorInRoom_) {}
