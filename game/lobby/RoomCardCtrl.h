#pragma once
// The card of a room: number, public or private, host, players, turn time and land values.
#include <cstdint>
#include <string_view>

#include "engine/Component.h"

class Room;
class TMPTextSetter;

class RoomCardCtrl : public engine::Component {
public:
    TMPTextSetter* host_txt = nullptr;
    TMPTextSetter* playersNum_txt = nullptr;
    TMPTextSetter* timer_txt = nullptr;
    TMPTextSetter* score_txt = nullptr;
    TMPTextSetter* roomPass_txt = nullptr;
    TMPTextSetter* roomId_txt = nullptr;

    void SetData(std::uint16_t roomId, std::string_view hostName, std::uint8_t playersNumCurr,
                 std::uint8_t playersNumMax, std::uint8_t timer, std::int8_t scoreMin, std::int8_t scoreMax,
                 std::uint8_t roomStatus);
    void SetData(const Room& room);
    void UpdateHostName(std::string_view hostName);
};
