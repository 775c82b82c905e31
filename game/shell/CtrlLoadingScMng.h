#pragma once
// The loading scene, shown between any two scenes: it shows one loading panel, picked at random from
// three lists (low 16 %, moderate 35 %, high 49 %), for 5.5 seconds of game time, loads the next
// scene's texts, then loads the scene ScenesManager::next_Current_SceneTag names.
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/services/Random.h"

namespace engine {
class SceneObject;
}
class AdsCtrl;
class NotificationMng;
class ScenesManager;

class CtrlLoadingScMng : public engine::Component {
public:
    static constexpr double kPanelSeconds = 5.5;
    enum class PanelList { High, Mod, Low };

    ScenesManager* scenesManager = nullptr;
    AdsCtrl* adsCtrl = nullptr;
    engine::Random random;
    // Set with the scene; each panel hidden until chosen.
    std::vector<engine::SceneObject*> instUIShowHigh;
    std::vector<engine::SceneObject*> instUIShowMod;
    std::vector<engine::SceneObject*> instUIShowLow;

    // The list a draw r in 0..99 picks: up to 15 low, up to 50 moderate, else high.
    static PanelList ListForDraw(int r);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Routine Loading();
    static void SetWaitingIndicator(bool panel, bool animText, std::string_view keyName);
    engine::SceneObject* PickPanel();
    AdsCtrl* Ads();
};
