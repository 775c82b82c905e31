#include "game/net/NetworkManagers.h"

#include <string>
#include <string_view>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/net/DRClientComponent.h"
#include "game/net/DRNPing.h"
#include "game/net/DRNetworkMono.h"
#include "game/net/WatchdogSettings.h"
#include "game/shell/NetworkManagersHook.h"

namespace {

constexpr float kPingLabelFontSize = 24.0f;

engine::SceneObject& Slot(engine::SceneObject& persistentManagers, std::string_view name) {
    if (engine::SceneObject* slot = persistentManagers.Find(name)) return *slot;
    engine::SceneObject& slot = persistentManagers.CreateChild(std::string(name));
    slot.SetActive(false);
    return slot;
}

// The round-trip label, at the top of the screen; the watchdog chooses its corner.
TMPTextSetter& AddPingLabel(engine::SceneObject& parent) {
    engine::SceneObject& label = parent.CreateChild("TxtPing");
    auto& rect = label.AddComponent<engine::RectTransform>();
    rect.Stretch({DRNPing::kLabelLeftStart, DRNPing::kLabelBottom},
                 {DRNPing::kLabelLeftEnd, DRNPing::kLabelTop});
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = kPingLabelFontSize;
    text.autoSize = true;
    // The band is a little lower than an Arabic line of this size is tall: the text may pass the
    // band's edges a little rather than shrink to half its size.
    text.fontSizeMin = kPingLabelFontSize - 4;
    text.wrap = false;
    text.keepDigits = true;
    text.raycastTarget = false;
    text.alignment = engine::Alignment::MiddleLeft;
    return label.AddComponent<TMPTextSetter>();
}

}  // namespace

void AddNetworkManagers(engine::SceneObject& persistentManagers) {
    engine::SceneObject& watchdog = Slot(persistentManagers, kPingWatchdogSlot);
    TMPTextSetter& label = AddPingLabel(watchdog);
    DRNPing& ping = watchdog.AddComponent<DRNPing>();
    ping.txtPing = &label;
    ping.waitScale = WatchdogSettings::Current().WaitScale();
    Slot(persistentManagers, kRetryQueueSlot).AddComponent<DRNetworkMono>();
    Slot(persistentManagers, kMessageClientSlot).AddComponent<DRClientComponent>();
}
