#pragma once
// Scene changes. Every change goes through the loading scene: the next scene's tag is kept in
// `next_Current_SceneTag`, the loading scene shows a panel for a while, then loads that scene.
// Lives on a child of the persistent managers object; callers find it by type.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"

class ScenesManager : public engine::Component {
public:
    // The scenes; a scene is loaded by its member name.
    enum class SceneTags : std::uint8_t {
        StartScene = 0,
        LoginScene = 1,
        LoadingScene = 2,
        MainRoomScene = 3,
        Instruction = 4,
        Tutorial = 5,
        CubeBoard_54 = 6,
        CubeBoard_150 = 7,
        PyramideBoard_36 = 8,
        PyramideBoard_100 = 9,
        RhombusBoard_25 = 10,
        ShedBoard_81 = 11,
        SquareBoard_9 = 12,
        SquareBoard_25 = 13,
        SquareBoard_49 = 14,
        TriangleBoard_9 = 15,
        TriangleBoard_25 = 16,
        TriangleBoard_49 = 17,
    };
    static constexpr int kSceneCount = 18;

    // The scene the loading scene moves on to.
    static inline std::uint8_t next_Current_SceneTag = static_cast<std::uint8_t>(SceneTags::LoginScene);

    // Keeps the tag and loads the loading scene.
    void ChangeScene(std::uint8_t nextSceneTag);
    void ChangeScene(SceneTags nextSceneTag) { ChangeScene(static_cast<std::uint8_t>(nextSceneTag)); }
    // By exact member name; any other name shows the error toast and changes nothing.
    void ChangeScene(std::string_view nextSceneNameFromTag);

    // The scene a tag names (its member name).
    static std::string_view SceneName(SceneTags tag);
    // The member name of a tag; a tag beyond the members logs an error and gives "LoginScene".
    static std::string GetSceneTagNameByIndex(std::uint8_t sceneTag);
    // The tag of an exact member name.
    static std::optional<std::uint8_t> FindSceneTag(std::string_view sceneName);
    // Every member name, in value order.
    static const std::array<std::string_view, kSceneCount>& SceneNames();
};
