/*
 * Fills one gift entry, turning recognised source tags into translated text and showing other
 * sources literally.
 */
#include "game/lobby/GiftUI.h"

#include "engine/ui/Image.h"
#include "game/i18n/TMPTextSetter.h"

void GiftUI::InitializeGiftUI(const engine::SpriteHandle& img, std::string_view tFrom,
                              std::string_view tQuan) {
    if (imgIcon != nullptr) imgIcon->sprite = img;
    if (txtFrom != nullptr) {
        // Splits off the last character: "Login_3" gives the key "Login_" and the extra text "##
        // 3", so the translated key is followed by 3.
        const std::string_view head = tFrom.empty() ? std::string_view{} : tFrom.substr(0, tFrom.size() - 1);
        if (head == "Login_" || head == "Top_") {
            txtFrom->SetText(head, "## " + std::string(tFrom.substr(tFrom.size() - 1)));
        } else {
            txtFrom->SetText("empty", tFrom);
        }
    }
    if (txtQuan != nullptr) txtQuan->SetText("empty", "+" + std::string(tQuan));
}
