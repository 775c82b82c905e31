#pragma once
// The gift button with its panel: the button shows how many gifts wait and is pressable only when
// some do; pressing it collects them all (the server credits them) and shows one entry per gift;
// pressing it again closes the grid and runs the action the display left.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {
class GridLayout;
class SceneObject;
}  // namespace engine
class AudioMng;
class GiftUI;
class NotificationMng;
class TMPTextSetter;

class GiftCtrl : public engine::Component {
public:
    AudioMng* audioMng = nullptr;
    NotificationMng* notificationMng = nullptr;
    // Pictures by gift kind.
    std::vector<engine::SpriteHandle> winImage;
    engine::SceneObject* pnlContentHolder = nullptr;
    engine::SceneObject* giftPnl = nullptr;
    TMPTextSetter* giftsQuan_txt = nullptr;
    engine::SceneObject* ScrollView = nullptr;
    engine::SceneObject* verticalPar = nullptr;
    engine::GridLayout* gridLayoutGroup = nullptr;
    std::function<void()> methodToCallWhenClickReceive;
    // Builds one entry under the given container (the scene's entry template).
    std::function<GiftUI&(engine::SceneObject& holder)> giftEntryTemplate;

    void UpdateBtnGift(std::uint8_t GiftsNum);
    void SetGiftQuanText(std::uint8_t giftsQuan);
    void Clk_btnGift();
    void StartShowGifts(std::vector<std::string> gFrom, std::vector<std::uint8_t> gType,
                        std::vector<std::uint16_t> gKeyQuan, std::function<void()> methodToCall);
    engine::Routine ShowGifts(std::vector<std::string> gFrom, std::vector<std::uint8_t> gType,
                              std::vector<std::uint16_t> gKeyQuan, std::function<void()> methodToCall);
    void ArrangeSize(int cellsNumInRow);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
};
