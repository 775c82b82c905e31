/*
 * Forwards shell calls to the text, language and network classes, with the choice made at compile
 * time. Each `__has_include` that finds its header defines a macro, and the functions test that
 * macro: with it they call the subsystem, without it they do nothing or return nullptr. Callers
 * thus need no conditions of their own, but must accept a null text component.
 */
#include "shell/ShellLinks.h"

#include <string>

#include "engine/SceneObject.h"

#if __has_include("i18n/TMPTextSetter.h")
#include "i18n/TMPTextSetter.h"
#define SHELL_HAS_TEXT_SETTER 1
#endif
#if __has_include("i18n/LanguagesManager.h")
#include "i18n/LanguagesManager.h"
#define SHELL_HAS_LANGUAGES 1
#endif
#if __has_include("net/DRNetwokManager.h")
#include "net/DRNetwokManager.h"
#define SHELL_HAS_NETWORK 1
#endif

void SetLocalisedText(TMPTextSetter* text, std::string_view keyName, std::string_view extraText) {
#ifdef SHELL_HAS_TEXT_SETTER
    // Accepts null, so the result of TextSetterOf can be passed straight in. The views are copied
    // into strings for the call.
    if (text != nullptr) text->SetText(std::string(keyName), std::string(extraText));
#else
    (void)text;
    (void)keyName;
    (void)extraText;
#endif
}

TMPTextSetter* TextSetterOf(const engine::SceneObject& object) {
#ifdef SHELL_HAS_TEXT_SETTER
    return object.GetComponent<TMPTextSetter>();
#else
    (void)object;
    return nullptr;
#endif
}

TMPTextSetter* AddTextSetter(engine::SceneObject& object, std::string_view keyName) {
#ifdef SHELL_HAS_TEXT_SETTER
    auto& setter = object.AddComponent<TMPTextSetter>();
    setter.keyName = std::string(keyName);
    return &setter;
#else
    (void)object;
    (void)keyName;
    return nullptr;
#endif
}

void LoadSceneStrings(std::uint8_t sceneTag) {
#ifdef SHELL_HAS_LANGUAGES
    LanguagesManager::Instance().ChangeSceneStringDic(sceneTag);
#else
    (void)sceneTag;
#endif
}

void RegisterNotificationService(NotificationMng* notifications) {
#ifdef SHELL_HAS_NETWORK
    DRNetwokManager::Instance().notificationMng = notifications;
#else
    (void)notifications;
#endif
}

void UnregisterNotificationService(NotificationMng* notifications) {
#ifdef SHELL_HAS_NETWORK
    // Clears the pointer only if it is still this service. If A registers, then B, and A is
    // destroyed last, B stays in place.
    if (DRNetwokManager::Instance().notificationMng == notifications) DRNetwokManager::Instance().notificationMng = nullptr;
#else
    (void)notifications;
#endif
}

void HandMessageClientToNetwork(engine::SceneObject& persistentManagers) {
    (void)persistentManagers;
}
