/*
 * Loads the login texts before the wait begins, then leaves through a routine.
 * ScenesManager::ChangeScene is not involved, so `next_Current_SceneTag` keeps its value.
 */
#include "game/shell/StartSceneCtrl.h"

#include "engine/Engine.h"
#include "game/i18n/LanguagesManager.h"
#include "game/shell/ScenesManager.h"

void StartSceneCtrl::OnFirstFrame() {
    LanguagesManager::Instance().ChangeSceneStringDic(
        static_cast<std::uint8_t>(ScenesManager::SceneTags::LoginScene));
    StartRoutine(HandOver());
}

engine::Routine StartSceneCtrl::HandOver() {
    co_await engine::WaitGameSeconds{kHandOverSeconds};
    GetEngine().LoadScene(ScenesManager::SceneName(ScenesManager::SceneTags::LoginScene));
}
