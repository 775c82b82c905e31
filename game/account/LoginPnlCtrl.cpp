#include "account/LoginPnlCtrl.h"

#include <cstddef>

#include "account/LoginUI.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

void LoginPnlCtrl::OnCreate() {
    if (loginPnl != nullptr) loginPnl->SetActive(false);
}

void LoginPnlCtrl::InitializeLoginPnl(int dayCurr, std::span<const std::uint8_t> giftsQuanList) {
    if (loginDailyUI.size() < static_cast<std::size_t>(kDays)) {
        engine::Log::Error(engine::Format("LoginPnlCtrl: {0} day entries, {1} expected", loginDailyUI.size(), kDays));
    }
    for (int day = 1; day <= kDays; ++day) {
        const auto index = static_cast<std::size_t>(day);
        if (index - 1 >= loginDailyUI.size() || loginDailyUI[index - 1] == nullptr) continue;
        int quantity = 0;
        if (index < giftsQuanList.size()) {
            quantity = giftsQuanList[index];
        } else {
            engine::Log::Warning(engine::Format("LoginPnlCtrl: no gift quantity for day {0}", day));
        }
        const bool isCurrent = day == dayCurr;
        loginDailyUI[index - 1]->InitializeUI(quantity, day, day < dayCurr, isCurrent,
                                              isCurrent ? imgBG_CurrentDay : imgBG_Normal);
    }
    if (loginPnl != nullptr) loginPnl->SetActive(true);
}
