#pragma once
// The settings overlay, the same in the login scene and the lobby: a root object "SettingPnl"
// (always shown, it carries CtrlSetting) holding the hidden overlay "pnl_SettingMainCover" with its
// three pages. Built on top of the scene's other panels.
namespace engine {
class SceneObject;
}  // namespace engine
class CtrlSetting;

CtrlSetting& BuildSettingsPanel(engine::SceneObject& canvas);
