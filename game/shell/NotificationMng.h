#pragma once
// The one service that tells the player something outside the current screen's layout: a toast (a
// short message that hides itself), a popup (a message with up to three buttons) and the waiting
// indicator (a covering panel, an animation and a short text). Lives on the persistent managers
// object, so toasts and popups survive scene changes. Every text is a language key with an optional
// extra text ("##" in the extra text stands for the key's text).
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
class AudioMng;
class TMPTextSetter;

class NotificationMng : public engine::Component {
public:
    using ButtonCall = std::function<void()>;

    AudioMng* audioMng = nullptr;
    TMPTextSetter* toastTxt = nullptr;
    engine::SceneObject* toastPnl = nullptr;
    engine::RoutineHandle toastTimer;
    // Full-screen panel with an image; its colour is black with the requested opacity.
    engine::SceneObject* waitingPanel = nullptr;
    // Carries a TMPTextSetter.
    engine::SceneObject* WaitingTxt = nullptr;
    engine::SceneObject* WaitingAnim = nullptr;
    engine::SceneObject* popupPnl = nullptr;
    engine::Button* popup_btnExit = nullptr;
    engine::Button* popup_btn1 = nullptr;
    engine::Button* popup_btn2 = nullptr;
    TMPTextSetter* popup_txtBtn1 = nullptr;
    TMPTextSetter* popup_txtBtn2 = nullptr;
    TMPTextSetter* popup_txtMsg = nullptr;

    // ---- Toasts ----
    // Replaces the toast on screen at once; hides it after `duration` seconds of game time.
    void Toast_Initiate(float duration, std::string_view keyName, std::string_view extraTxt, bool isError);
    void Toast_Stop();

    // ---- Popups ----
    // Every shown button closes the popup first, then runs its own action (which may be empty).
    void Popup_Initiate(bool showExitBtn, std::string_view txtMsgKey, bool showBtnLeft,
                        std::string_view txtKeyBtnLeft, ButtonCall btnLeftCall, bool showBtnRight,
                        std::string_view txtKeyBtnRight, ButtonCall btnRightCall);
    void Popup_InitiateAdvance(bool showExitBtn, std::string_view txtMsgKey, std::string_view txtMsgExtra,
                               bool showBtnLeft, std::string_view txtKeyBtnLeft,
                               std::string_view txtBtnLeftExtra, ButtonCall btnLeftCall, bool showBtnRight,
                               std::string_view txtKeyBtnRight, std::string_view txtBtnRightExtra,
                               ButtonCall btnRightCall);
    void Popup_InitiateMain(bool showExitBtn, bool showBtnLeft, ButtonCall btnLeftCall, bool showBtnRight,
                            ButtonCall btnRightCall);
    void Popup_ChangeText(TMPTextSetter* txtFixerObject, std::string_view txtKey);
    void Popup_ChangeTextAdvance(TMPTextSetter* txtFixerObject, std::string_view txtKey,
                                 std::string_view txtExtra);
    void Popup_Btnclicked();

    // ---- Waiting indicator ----
    // The panel and the animation with its text are switched independently; a missing key shows
    // the "empty" key. `panelColorTransp` is the panel's opacity (0 transparent .. 1 opaque).
    void WaitingUI_SetActive(bool ActivatePanel, bool ActivateAnimText, float panelColorTransp,
                             std::string_view textKeyName);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::Routine ToastTimer(float duration);
    void SetupPopupButton(engine::Button* button, bool show, ButtonCall call);
};
