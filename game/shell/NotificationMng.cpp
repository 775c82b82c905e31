/*
 * Shows toasts, popups and the waiting indicator by filling in texts and switching scene objects
 * on and off. Toasts share one panel and one timer, so a new toast takes over from the last. Both
 * popup entry points set the texts and then meet in Popup_InitiateMain, which rewires the buttons
 * for each popup before showing the panel. There is one popup panel and no queue: a second request
 * replaces the first. Missing scene references are skipped one by one, so the remaining parts
 * still work.
 */
#include "game/shell/NotificationMng.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/shell/AudioMng.h"

namespace {

void ShowText(TMPTextSetter* text, std::string_view keyName, std::string_view extraText) {
    if (text != nullptr) text->SetText(keyName, extraText);
}

}  // namespace

void NotificationMng::OnCreate() {
    engine::Registry::Instance().Register(*this);
    if (audioMng == nullptr) audioMng = GetEngine().FindComponentOfType<AudioMng>(true);
}

void NotificationMng::OnDestroyed() {
    engine::Registry::Instance().Unregister(*this);
}

// ---- Toasts ----

void NotificationMng::Toast_Initiate(float duration, std::string_view keyName, std::string_view extraTxt,
                                     bool isError) {
    // The earlier timer has to stop first, or it would hide the new toast. With a 5 second toast
    // at time 0 and another at time 3, the old timer would end the second at 5 instead of 8.
    toastTimer.Stop();
    if (isError) {
        // Tried again here in case the sound component did not exist yet when this one was
        // created.
        if (audioMng == nullptr) audioMng = GetEngine().FindComponentOfType<AudioMng>(true);
        if (audioMng != nullptr) audioMng->Play("Error");
    }
    ShowText(toastTxt, keyName, extraTxt);
    if (toastPnl != nullptr) toastPnl->SetActive(true);
    toastTimer = StartRoutine(ToastTimer(duration));
}

engine::Routine NotificationMng::ToastTimer(float duration) {
    co_await engine::WaitGameSeconds{duration};
    if (toastPnl != nullptr) toastPnl->SetActive(false);
}

void NotificationMng::Toast_Stop() {
    // Stopping the timer along with hiding the panel keeps it from firing later on a toast it does
    // not belong to.
    toastTimer.Stop();
    if (toastPnl != nullptr) toastPnl->SetActive(false);
}

// ---- Popups ----

void NotificationMng::Popup_Initiate(bool showExitBtn, std::string_view txtMsgKey, bool showBtnLeft,
                                     std::string_view txtKeyBtnLeft, ButtonCall btnLeftCall,
                                     bool showBtnRight, std::string_view txtKeyBtnRight,
                                     ButtonCall btnRightCall) {
    // Texts are set while the panel may still be hidden; Popup_InitiateMain shows it as its last
    // step.
    Popup_ChangeText(popup_txtBtn1, txtKeyBtnLeft);
    Popup_ChangeText(popup_txtBtn2, txtKeyBtnRight);
    Popup_ChangeText(popup_txtMsg, txtMsgKey);
    Popup_InitiateMain(showExitBtn, showBtnLeft, std::move(btnLeftCall), showBtnRight,
                       std::move(btnRightCall));
}

void NotificationMng::Popup_InitiateAdvance(bool showExitBtn, std::string_view txtMsgKey,
                                            std::string_view txtMsgExtra, bool showBtnLeft,
                                            std::string_view txtKeyBtnLeft, std::string_view txtBtnLeftExtra,
                                            ButtonCall btnLeftCall, bool showBtnRight,
                                            std::string_view txtKeyBtnRight,
                                            std::string_view txtBtnRightExtra, ButtonCall btnRightCall) {
    Popup_ChangeTextAdvance(popup_txtBtn1, txtKeyBtnLeft, txtBtnLeftExtra);
    Popup_ChangeTextAdvance(popup_txtBtn2, txtKeyBtnRight, txtBtnRightExtra);
    Popup_ChangeTextAdvance(popup_txtMsg, txtMsgKey, txtMsgExtra);
    Popup_InitiateMain(showExitBtn, showBtnLeft, std::move(btnLeftCall), showBtnRight,
                       std::move(btnRightCall));
}

void NotificationMng::Popup_InitiateMain(bool showExitBtn, bool showBtnLeft, ButtonCall btnLeftCall,
                                         bool showBtnRight, ButtonCall btnRightCall) {
    engine::Log::Info("Popup pnl been Initiated");
    // The exit button gets no action, so it only closes the popup. A caller cannot learn that the
    // player left this way.
    SetupPopupButton(popup_btnExit, showExitBtn, nullptr);
    SetupPopupButton(popup_btn1, showBtnLeft, std::move(btnLeftCall));
    SetupPopupButton(popup_btn2, showBtnRight, std::move(btnRightCall));
    if (popupPnl != nullptr) popupPnl->SetActive(true);
}

// The button closes the popup before its own action runs, so an action may open the next popup.
void NotificationMng::SetupPopupButton(engine::Button* button, bool show, ButtonCall call) {
    // A scene without this button simply has a popup with fewer choices.
    if (button == nullptr) return;
    button->Object().SetActive(show);
    // The buttons are reused by every popup. Without clearing, a "Yes" wired for an earlier
    // question would run that question's action again.
    button->onClick.Clear();
    // Subscribed ahead of the caller's action. In the opposite order, a popup opened by that
    // action would be hidden at once by this handler.
    button->onClick.Subscribe([this] { Popup_Btnclicked(); });
    // An empty std::function must not be subscribed, because calling one throws
    // std::bad_function_call.
    if (call) button->onClick.Subscribe(std::move(call));
}

void NotificationMng::Popup_ChangeText(TMPTextSetter* txtFixerObject, std::string_view txtKey) {
    ShowText(txtFixerObject, txtKey, {});
}

void NotificationMng::Popup_ChangeTextAdvance(TMPTextSetter* txtFixerObject, std::string_view txtKey,
                                              std::string_view txtExtra) {
    ShowText(txtFixerObject, txtKey, txtExtra);
}

void NotificationMng::Popup_Btnclicked() {
    // Only hides the panel; the handlers stay on the buttons until the next popup replaces them.
    if (popupPnl != nullptr) popupPnl->SetActive(false);
}

// ---- Waiting indicator ----

void NotificationMng::WaitingUI_SetActive(bool ActivatePanel, bool ActivateAnimText, float panelColorTransp,
                                          std::string_view textKeyName) {
    if (WaitingTxt != nullptr) {
        ShowText(WaitingTxt->GetComponent<TMPTextSetter>(), textKeyName.empty() ? "empty" : textKeyName, {});
    }
    if (waitingPanel != nullptr) {
        if (auto* image = waitingPanel->GetComponent<engine::Image>()) {
            // The colour is written on each call, even when hiding, so the opacity never carries
            // over from an earlier request. The loading scene passes 0, which leaves its own panel
            // visible beneath; the language change passes 1 for full black.
            image->color = engine::Color(0.0f, 0.0f, 0.0f, panelColorTransp);
        }
        waitingPanel->SetActive(ActivatePanel);
    }
    // The animation and its text share one switch, separate from the panel's.
    if (WaitingAnim != nullptr) WaitingAnim->SetActive(ActivateAnimText);
    if (WaitingTxt != nullptr) WaitingTxt->SetActive(ActivateAnimText);
}
