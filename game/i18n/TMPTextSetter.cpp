/*
 * Resolves a language key to its text and puts the result on the engine::Text beside it. Requests
 * pass through SetText, which checks the key, looks it up, merges in the extra text and stores
 * both inputs. Those stored inputs are the state that the first frame and each language change
 * feed back into SetText, so the label can be rebuilt without its caller. The subscription is tied
 * to one particular manager instance and is dropped at destruction.
 */
#include "game/i18n/TMPTextSetter.h"

#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguagesManager.h"

namespace {

constexpr std::string_view kKeyTextMark = "##";

// Scans left to right and resumes after each mark, so a "##" inside the inserted key text is not
// expanded again. With "##: 35" and "Ping", the mark is found at 0, from becomes 2, and the tail
// ": 35" gives "Ping: 35".
std::string ReplaceKeyTextMarks(std::string_view extraText, std::string_view keyText) {
    std::string out;
    size_t from = 0;
    for (size_t at = extraText.find(kKeyTextMark); at != std::string_view::npos;
         at = extraText.find(kKeyTextMark, from)) {
        out.append(extraText.substr(from, at - from));
        out.append(keyText);
        from = at + kKeyTextMark.size();
    }
    out.append(extraText.substr(from));
    return out;
}

}  // namespace

// The handler captures this, so it must be gone before the object is. After OnDestroyed has run,
// this second call finds subscription_ empty and does nothing.
TMPTextSetter::~TMPTextSetter() {
    Unsubscribe();
}

void TMPTextSetter::OnFirstFrame() {
    LanguagesManager& languages = LanguagesManager::Instance();
    if (!subscription_) {
        const engine::SubscriptionId id = languages.OnLanguageChanged.Subscribe(
            [this](LanguagesManager& sender) { LanguageMng_OnLanguageChanged(sender); });
        subscription_ = Subscription{languages.InstanceNumber(), id};
    }
    // Copies: SetText stores its arguments into these very fields.
    const std::string key = keyName;
    const std::string extra = keyNameCompineExtraText.value_or(std::string());
    SetText(key, extra);
}

void TMPTextSetter::OnDestroyed() {
    Unsubscribe();
}

void TMPTextSetter::Unsubscribe() {
    if (!subscription_) return;
    // A manager replaced since (tests reset it) no longer holds this handler.
    LanguagesManager* languages = LanguagesManager::Existing();
    // The id means something only to the manager that issued it; on another instance the same
    // number could belong to a different handler.
    if (languages != nullptr && languages->InstanceNumber() == subscription_->managerNumber) {
        languages->OnLanguageChanged.Unsubscribe(subscription_->id);
    }
    subscription_.reset();
}

void TMPTextSetter::LanguageMng_OnLanguageChanged(LanguagesManager& sender) {
    (void)sender;
    const std::string key = keyName;
    const std::string extra = keyNameCompineExtraText.value_or(std::string());
    SetText(key, extra);
}

void TMPTextSetter::SetText(std::string_view newKeyName, std::string_view extraText) {
    // A rejected key returns before any field is touched, so the previous key, extra text and
    // shown text stay in step.
    if (!IsValid_KeyName(newKeyName)) {
        DebugError("(SetText) didn't made change");
        return;
    }
    // The views may point into the fields assigned below.
    std::string key(newKeyName);
    std::string extra(extraText);
    const std::string keyText = LanguagesManager::Instance().GetString(key);
    keyName = std::move(key);
    if (extra.empty()) {
        keyNameCompineExtraText.reset();
        SetFinalText(keyText);
    } else {
        SetFinalText(ReplaceKeyTextMarks(extra, keyText));
        // Moved last because the line above still reads extra.
        keyNameCompineExtraText = std::move(extra);
    }
}

void TMPTextSetter::SetFinalText(const std::string& finalText) {
    auto* text = Object().GetComponent<engine::Text>();
    if (text == nullptr) {
        DebugError("no text on the object to show (" + finalText + ")");
        return;
    }
    // Direction and digit handling follow the current language, while shaping follows the
    // characters of the text itself, so the two can differ.
    const bool arabic = LanguagesManager::Instance().LanguageCurrentTag ==
                        static_cast<std::uint8_t>(LanguagesManager::LanguageTags::Arb);
    text->rightToLeft = arabic;
    text->keepDigits = !arabic;
    text->forceShaping =
        LanguagesManager::IsNumeric(finalText) || LanguagesManager::IsContainsArabicLetters(finalText);
    text->text = finalText;
}

bool TMPTextSetter::IsValid_KeyName(std::string_view KeyName) const {
    if (KeyName.empty()) {
        DebugError("keyName is null or empty");
        return false;
    }
    if (!LanguagesManager::Instance().IsKeyNameExist(KeyName)) {
        DebugError("KeyName not exist");
        return false;
    }
    return true;
}

void TMPTextSetter::DebugError(std::string_view error) const {
    engine::Log::Error("TMPTextSetter: Object (" + GetObjectAndParentsNames() + ") with KeyName (" + keyName +
                       ") show error: (" + std::string(error) + ")");
}

std::string TMPTextSetter::GetObjectAndParentsNames() const {
    std::string names = "(" + Object().name;
    for (const engine::SceneObject* parent = Object().Parent(); parent != nullptr;
         parent = parent->Parent()) {
        names += "-> " + parent->name;
    }
    return names + ")";
}
