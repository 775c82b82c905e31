#pragma once
// Shows a language key, optionally inside an extra text, on the engine::Text of its object, and
// shows it again whenever the language changes.
//
//   SetText("Ping")                 the key's text
//   SetText("empty", "1250")        the extra text alone (numbers, names, dates)
//   SetText("Ping", "##: 35")       the extra text with the key's text in place of every "##"
//
// A missing or empty key changes nothing and logs why. Texts placed in a scene set `keyName`; the
// component applies it (with the extra text) at its first frame.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/base/Event.h"

class LanguagesManager;

class TMPTextSetter : public engine::Component {
public:
    std::string keyName = "empty";
    // Nothing when the last SetText had no extra text.
    std::optional<std::string> keyNameCompineExtraText;

    void SetText(std::string_view newKeyName, std::string_view extraText = {});
    const std::string& GetKeyName() const { return keyName; }
    // Hands a finished text, and the direction flags the language and the text call for, to the
    // engine::Text on the same object.
    void SetFinalText(const std::string& finalText);
    // True for a key that is not empty and that the language manager holds; else false and an error line.
    bool IsValid_KeyName(std::string_view KeyName) const;
    void DebugError(std::string_view error) const;
    // "(Object-> Parent-> Root)".
    std::string GetObjectAndParentsNames() const;
    void LanguageMng_OnLanguageChanged(LanguagesManager& sender);

    ~TMPTextSetter() override;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void Unsubscribe();

    struct Subscription {
        std::uint64_t managerNumber;
        engine::SubscriptionId id;
    };
    std::optional<Subscription> subscription_;
};
