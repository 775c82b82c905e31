#pragma once
// The shell's calls into the language and network subsystems, kept in one place.
#include <cstdint>
#include <string_view>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class NotificationMng;
class TMPTextSetter;

// Shows a language key with an optional extra text on a text component (nothing for nullptr).
void SetLocalisedText(TMPTextSetter* text, std::string_view keyName, std::string_view extraText);
// The text component on an object, or nullptr.
TMPTextSetter* TextSetterOf(const engine::SceneObject& object);
// Adds a text component showing `keyName` to an object that carries a text.
TMPTextSetter* AddTextSetter(engine::SceneObject& object, std::string_view keyName);
// Loads the scene texts of a scene tag.
void LoadSceneStrings(std::uint8_t sceneTag);
// The network manager's notification service.
void RegisterNotificationService(NotificationMng* notifications);
void UnregisterNotificationService(NotificationMng* notifications);
// Hands the message client found among the persistent managers to the network manager.
void HandMessageClientToNetwork(engine::SceneObject& persistentManagers);
