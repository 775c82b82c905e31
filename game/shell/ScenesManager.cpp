/*
 * Translates between scene tags and scene names through one constant table and starts scene
 * changes by either. A change by name is first turned into a tag, and both ways meet in the tag
 * overload, which fills the shared static `next_Current_SceneTag` and loads the loading scene. The
 * tag is stored without a range check; a value past the table shows up only when it is turned into
 * a name.
 */
#include "game/shell/ScenesManager.h"

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/shell/NotificationMng.h"

namespace {

// The position of a name is its tag, so the order must match the values of SceneTags. A name left
// out would still compile: the array would end in an empty entry, which an empty search name would
// then match.
constexpr std::array<std::string_view, ScenesManager::kSceneCount> kSceneNames = {
    "StartScene",      "LoginScene",       "LoadingScene",     "MainRoomScene",    "Instruction",
    "Tutorial",        "CubeBoard_54",     "CubeBoard_150",    "PyramideBoard_36", "PyramideBoard_100",
    "RhombusBoard_25", "ShedBoard_81",     "SquareBoard_9",    "SquareBoard_25",   "SquareBoard_49",
    "TriangleBoard_9", "TriangleBoard_25", "TriangleBoard_49",
};

}  // namespace

const std::array<std::string_view, ScenesManager::kSceneCount>& ScenesManager::SceneNames() {
    return kSceneNames;
}

std::optional<std::uint8_t> ScenesManager::FindSceneTag(std::string_view sceneName) {
    for (size_t i = 0; i < kSceneNames.size(); ++i) {
        if (kSceneNames[i] == sceneName) return static_cast<std::uint8_t>(i);
    }
    return std::nullopt;
}

std::string_view ScenesManager::SceneName(SceneTags tag) {
    const auto index = static_cast<std::size_t>(tag);
    // Only a value cast from outside the members can miss; it gets the same answer as a bad index.
    if (index >= kSceneNames.size()) return kSceneNames[static_cast<std::size_t>(SceneTags::LoginScene)];
    return kSceneNames[index];
}

std::string ScenesManager::GetSceneTagNameByIndex(std::uint8_t sceneTag) {
    if (sceneTag < kSceneNames.size()) return std::string(kSceneNames[sceneTag]);
    engine::Log::Error(engine::Format("GetSceneTagNameByIndex: Couldn't find tag ({0}) SceneName", sceneTag));
    return std::string(kSceneNames[static_cast<size_t>(SceneTags::LoginScene)]);
}

void ScenesManager::ChangeScene(std::uint8_t nextSceneTag) {
    // Set before the load is requested, so that the loading scene cannot find the previous target.
    next_Current_SceneTag = nextSceneTag;
    GetEngine().LoadScene(SceneName(SceneTags::LoadingScene));
}

void ScenesManager::ChangeScene(std::string_view nextSceneNameFromTag) {
    if (const auto tag = FindSceneTag(nextSceneNameFromTag)) {
        ChangeScene(*tag);
        return;
    }
    // The toast needs a registered notification service; the log entry below is written without
    // one too.
    if (auto* notifications = engine::Registry::Instance().Find<NotificationMng>().Get()) {
        notifications->Toast_Initiate(3.0f, "Error", "##: CS-0010", true);
    }
    engine::Log::Error("Error occur while trying to load next scene (" + std::string(nextSceneNameFromTag) +
                       "), mostly not correct name...");
}
