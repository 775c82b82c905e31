/*
 * Keeps the player's language and fills two key-to-text maps from XML files, one for texts used
 * everywhere and one for the scene. ChangeLanguage drives a full switch: it checks the tag, makes
 * it current, stores it if asked, rebuilds both maps and then raises the event. A change of scene
 * alone goes through ChangeSceneStringDic, which uses the same loading path for the scene map. A
 * file that cannot be loaded is logged and adds no entries, so lookups return an empty string
 * instead of throwing. The constructor already reads the settings and loads texts, so services
 * meant for it must be set before the first Instance().
 */
#include "game/i18n/LanguagesManager.h"

#include <pugixml.hpp>

#include "engine/Engine.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Utf8Text.h"
#include "game/shell/ScenesManager.h"

std::unique_ptr<LanguagesManager> LanguagesManager::LanguagesManagerInstance;
engine::SettingsStore* LanguagesManager::settings_ = nullptr;
engine::Resources* LanguagesManager::resources_ = nullptr;

namespace {

constexpr std::string_view kLineBreakMark = "/n/";

// The search resumes after the inserted text, so a replacement is never scanned again; `from` must
// not be empty, or the loop would not end. Marks cannot share a slash: "a/n/n/b" becomes a, one
// line break and "n/b", while two breaks need "/n//n/".
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The text of every text and CDATA node below an element, in document order.
void AppendInnerText(const pugi::xml_node& node, std::string& out) {
    // Inner markup is dropped and its text kept: "Hello ", a nested element around "big" and then
    // " world" give "Hello big world". The result is appended, so the caller starts with an empty
    // string.
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendInnerText(child, out);
        }
    }
}

std::string Join(const std::vector<std::string>& names, std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) joined += separator;
        joined += names[i];
    }
    return joined;
}

// The code point of one well-formed UTF-8 character.
char32_t CodePointOf(std::string_view character) {
    // Reads the first byte unchecked, so the character must not be empty.
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For the bytes D8 A7 the lead gives 0x18, and shifting by 6 and adding 0x27 gives
    // U+0627.
    char32_t value = lead & (0xFFu >> (character.size() + 1));
    for (size_t i = 1; i < character.size(); ++i) {
        value = (value << 6) | (static_cast<unsigned char>(character[i]) & 0x3Fu);
    }
    return value;
}

bool IsNumberWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsSign(char c) {
    return c == '+' || c == '-';
}
// Compares plain characters, so the locale plays no part, bytes of multi-byte UTF-8 characters are
// accepted input, and digits of other scripts do not count.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

LanguagesManager& LanguagesManager::Instance() {
    // The pointer is set only once the constructor has returned, so nothing that runs inside it
    // may call Instance(): that would begin a second construction.
    if (!LanguagesManagerInstance) LanguagesManagerInstance.reset(new LanguagesManager());
    return *LanguagesManagerInstance;
}

void LanguagesManager::ResetInstanceForTests() {
    LanguagesManagerInstance.reset();
    settings_ = nullptr;
    resources_ = nullptr;
}

LanguagesManager* LanguagesManager::Existing() {
    return LanguagesManagerInstance.get();
}

// Loads nothing by itself: an existing instance keeps its texts until the next change of language
// or scene.
void LanguagesManager::SetServices(engine::SettingsStore* settings, engine::Resources* resources) {
    settings_ = settings;
    resources_ = resources;
}

// Resolved at each use, so an engine that starts later is picked up. The result can be null and
// callers have to check it; Resources() works the same way.
engine::SettingsStore* LanguagesManager::Settings() {
    if (settings_ != nullptr) return settings_;
    engine::Engine* current = engine::Engine::Current();
    return current != nullptr ? current->Services().settings : nullptr;
}

engine::Resources* LanguagesManager::Resources() {
    if (resources_ != nullptr) return resources_;
    engine::Engine* current = engine::Engine::Current();
    return current != nullptr ? current->Services().resources : nullptr;
}

LanguagesManager::LanguagesManager() {
    // Outlives the instance, so numbers go on as 1, 2, 3 across resets and no instance is given 0.
    static std::uint64_t lastInstanceNumber = 0;
    instanceNumber_ = ++lastInstanceNumber;
    DebugLog(false, "new LanguagesManager");

    constexpr auto english = static_cast<std::uint8_t>(LanguageTags::Eng);
    engine::SettingsStore* settings = Settings();
    if (settings == nullptr) {
        DebugLog(true, "no settings store: the stored language cannot be read, English is used");
        ChangeLanguage(english, false);
    } else if (settings->HasKey(kLanguageSettingKey)) {
        const int stored = settings->GetInt(kLanguageSettingKey, -1);
        DebugLog(false, engine::Format("stored language found: {0} = {1}", kLanguageSettingKey, stored));
        // Only the low 8 bits are a language tag.
        const auto tag = static_cast<std::uint8_t>(stored);
        // Writes the narrowed tag back: a stored 257 becomes 1, English, in the store too. A
        // stored -1 becomes 255, which is refused, and the English fallback below leaves the
        // stored value alone.
        ChangeLanguage(tag, true);
        // An unknown stored tag is refused above; show English rather than no texts at all.
        if (tag >= kLanguageCount) ChangeLanguage(english, false);
    } else {
        DebugLog(false, "no stored language found, English is used");
        // Shown but not stored, so the key stays absent until a language is chosen.
        ChangeLanguage(english, false);
    }
}

LanguagesManager::~LanguagesManager() = default;

std::string LanguagesManager::GetString(std::string_view KeyName) const {
    // Returned as a copy, so the text outlives a reload of the maps. An entry whose text is empty
    // also gives "", but without the error line; IsKeyNameExist tells the two cases apart.
    if (auto it = SharedStrings.find(KeyName); it != SharedStrings.end()) return it->second;
    if (auto it = SceneStrings.find(KeyName); it != SceneStrings.end()) return it->second;
    DebugLog(true, "The specified KeyString does not exist: " + std::string(KeyName));
    return {};
}

bool LanguagesManager::IsKeyNameExist(std::string_view keyName) const {
    if (SharedStrings.contains(keyName) || SceneStrings.contains(keyName)) return true;
    DebugLog(true, "LanguagesManager: The specified keyName not exist: " + std::string(keyName));
    return false;
}

void LanguagesManager::ChangeLanguage(std::uint8_t languageTagFromTags, bool updateLanguagePlayerPref) {
    // Must come before the tag is taken over: with tag 7, GetLanguageTagNameByIndex would answer
    // "Eng" while LanguageCurrentTag said 7. Choosing the language already in use is not refused;
    // it reloads the texts and raises the event again.
    if (languageTagFromTags >= kLanguageCount) {
        DebugLog(true, engine::Format("ChangeLanguage: Tag out of range ({0}), language will not update",
                                      languageTagFromTags));
        return;
    }
    DebugLog(false, "Language changed " + GetLanguageTagNameByIndex(languageTagFromTags));
    // Has to be set before the maps are rebuilt, because GetLanguageDictionary selects entries by
    // it.
    LanguageCurrentTag = languageTagFromTags;
    if (updateLanguagePlayerPref) {
        if (engine::SettingsStore* settings = Settings()) {
            settings->SetInt(kLanguageSettingKey, languageTagFromTags);
            settings->Save();
        } else {
            DebugLog(true, "no settings store: the language is not stored");
        }
    }
    SetLanguageDictionary(SharedStrings, {"Lng_SharedAll"});
    ChangeSceneStringDic(ScenesManager::next_Current_SceneTag);
    // Raised last, so a handler that calls GetString gets the new language from both maps.
    OnLanguageChanged.Invoke(*this);
}

void LanguagesManager::ChangeSceneStringDic(std::uint8_t sceneTag) {
    const std::vector<std::string> files = GetSceneLanguageFileName(sceneTag);
    DebugLog(false, "Scene (" + ScenesManager::GetSceneTagNameByIndex(sceneTag) + ") language changed to (" +
                        Join(files, ", ") + "), file will be loaded");
    // OnLanguageChanged is not raised here; only ChangeLanguage does that.
    SetLanguageDictionary(SceneStrings, files);
}

std::string LanguagesManager::GetLanguageTagNameByIndex(std::uint8_t LanguageTagFromTags) const {
    // The returned name is also the attribute name that GetLanguageDictionary looks for in the
    // files, so it must match their spelling.
    switch (static_cast<LanguageTags>(LanguageTagFromTags)) {
        case LanguageTags::Arb:
            return "Arb";
        case LanguageTags::Eng:
            return "Eng";
    }
    DebugLog(true, engine::Format("Couldn't find tag ({0}) language", LanguageTagFromTags));
    return "Eng";
}

std::vector<std::string> LanguagesManager::GetSceneLanguageFileName(std::uint8_t sceneTag) const {
    using Tags = ScenesManager::SceneTags;
    switch (static_cast<Tags>(sceneTag)) {
        case Tags::StartScene:
            return {""};
        case Tags::LoginScene:
            return {"Lng_LoginPage"};
        case Tags::LoadingScene:
            return {"Lng_Instruction"};
        case Tags::MainRoomScene:
            return {"Lng_RoomsMenu"};
        case Tags::Instruction:
            return {"Lng_Instruction"};
        case Tags::Tutorial:
            // The order decides: a key found in several of these files takes its text from
            // Lng_Tutorial first, then from Lng_RoomsMenu.
            return {"Lng_Tutorial", "Lng_RoomsMenu", "Lng_Game"};
        default:
            break;
    }
    // Both conditions must hold: a tag above Tutorial whose name lacks "Board_" falls through to
    // the error line and the login page's file.
    if (sceneTag > static_cast<std::uint8_t>(Tags::Tutorial) &&
        ScenesManager::GetSceneTagNameByIndex(sceneTag).find("Board_") != std::string::npos) {
        return {"Lng_Game"};
    }
    DebugLog(true, engine::Format(
                       "LanguagesManager: GetSceneLanguageFileName: sceneTag ({0}) not found will return "
                       "(Lng_LoginPage) file name!",
                       sceneTag));
    return {"Lng_LoginPage"};
}

void LanguagesManager::SetLanguageDictionary(StringMap& DicToUpdate,
                                             const std::vector<std::string>& filesNameArray) const {
    // Built aside and moved in at the end, so the old texts stay until all files are read. They
    // are replaced even when no file could be loaded, which leaves the map empty.
    StringMap merged;
    for (const std::string& name : filesNameArray) {
        if (name.empty()) {
            DebugLog(
                true,
                "SetLanguageDictionary: ...will not update scene language...  fileName IsNullOrEmpty... ");
            continue;
        }
        AddDictionaryToDictionay(merged, GetLanguageDictionary(name));
    }
    DicToUpdate = std::move(merged);
}

// `source` is the map that grows, and the other one is only read.
void LanguagesManager::AddDictionaryToDictionay(StringMap& source,
                                                const StringMap& collectionToCopyFrom) const {
    for (const auto& [key, text] : collectionToCopyFrom) {
        if (source.contains(key)) {
            DebugWarning(
                engine::Format("Dublicate key found while adding language dictionary, key = ({0})", key));
            continue;
        }
        source.emplace(key, text);
    }
}

LanguagesManager::StringMap LanguagesManager::GetLanguageDictionary(std::string_view fileName) const {
    const std::string name(fileName);
    const engine::Resources* resources = Resources();
    if (resources == nullptr) {
        DebugLog(true, "GetLanguageDictionary: no resources to read the language file (" + name + ") from");
        return {};
    }
    const std::optional<std::string> content = resources->LoadText(std::string(kLanguageFolder) + name);
    if (!content) {
        DebugLog(true, "GetLanguageDictionary: the language file (" + name + ") was not found");
        return {};
    }
    pugi::xml_document document;
    // parse_default drops text made only of white space, so the line breaks between entries do not
    // reach the entry loop as stray text.
    const pugi::xml_parse_result parsed = document.load_buffer(
        content->data(), content->size(), pugi::parse_default | pugi::parse_comments, pugi::encoding_utf8);
    if (!parsed) {
        DebugLog(true, engine::Format(
                           "GetLanguageDictionary: the language file ({0}) is not well-formed XML: {1} at "
                           "byte {2}",
                           name, parsed.description(), parsed.offset));
        return {};
    }
    // Comments must go before the entry loop, which would report one as text that is not an entry.
    // The node set is complete before the first removal, so removing nodes does not disturb the
    // iteration.
    for (const pugi::xpath_node& comment : document.select_nodes("//comment()")) {
        comment.node().parent().remove_child(comment.node());
    }

    const pugi::xml_node strings = document.document_element().child("LanguageStrings");
    const std::string language = GetLanguageTagNameByIndex(LanguageCurrentTag);
    if (!strings) {
        DebugLog(true, "SetLanguageDictionary: The specified languageTag does not exist: " + language);
        return {};
    }
    const std::string other = language == "Eng" ? "Arb" : "Eng";

    StringMap entries;
    for (const pugi::xml_node& entry : strings.children()) {
        if (entry.type() != pugi::node_element) {
            DebugLog(true, "GetLanguageDictionary: the language file (" + name +
                               ") holds text that is not an entry inside LanguageStrings; it is skipped");
            continue;
        }
        // A missing attribute reads as "", so no separate check is needed. Main goes first: an
        // entry with Main "Ok" and Eng "Yes" is stored under "Ok".
        std::string key = entry.attribute("Main").value();
        if (key.empty()) key = entry.attribute(language.c_str()).value();
        if (key.empty()) {
            // While English is current, an entry that has only an Arb key is normal and skipped
            // silently; one with none of the three keys is logged.
            if (*entry.attribute(other.c_str()).value() != '\0') continue;  // the other language's entry
            DebugLog(true, "SetLanguageDictionary: elemNum error, not (Main) nor (" + language + ") &= (" +
                               other + ")");
            continue;
        }
        std::string text;
        AppendInnerText(entry, text);
        // emplace leaves an existing key alone, so a repeat within one file is dropped without the
        // warning that a repeat across files gets.
        entries.emplace(std::move(key), ReplaceAll(std::move(text), kLineBreakMark, "\n"));
    }
    return entries;
}

bool LanguagesManager::IsContainsArabicLetters(std::string_view txt) {
    return engine::AnyUtf8Character(txt, [](std::string_view character) {
        const char32_t c = CodePointOf(character);
        // Tests whole ranges, so the Arabic comma (U+060C) and the digits U+0660 to U+0669 count
        // as well, although IsNumeric does not accept those digits.
        return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFC3F) ||
               (c >= 0xFE70 && c <= 0xFEFC);
    });
}

// "1,250.5" is reduced to "12505" and passes, as do "1/2", " -42 " and "42 -". The separators are
// removed wherever they stand, so this does not show that the text can be converted to a number.
bool LanguagesManager::IsNumeric(std::string_view str) {
    std::string text;
    for (const char c : str) {
        if (c != '.' && c != ',' && c != '/') text += c;
    }
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsNumberWhiteSpace(text[begin])) ++begin;
    const bool leadingSign = begin < end && IsSign(text[begin]);
    if (leadingSign) ++begin;
    // Trailing: white space, at most one sign (only without a leading one), white space.
    while (end > begin && IsNumberWhiteSpace(text[end - 1])) --end;
    // After a leading sign a trailing one stays in the range and fails the digit check, so "+5-"
    // is refused. So is "- 5", because white space after a leading sign is not skipped.
    if (!leadingSign && end > begin && IsSign(text[end - 1])) {
        --end;
        while (end > begin && IsNumberWhiteSpace(text[end - 1])) --end;
    }
    // Covers empty text, a lone sign and text made only of separators, such as "/".
    if (begin == end) return false;
    for (size_t i = begin; i < end; ++i) {
        if (!IsDigit(text[i])) return false;
    }
    return true;
}

// Static and free of instance state, so the constructor and static callers can use it; it only
// logs, and control returns to the caller after an error too.
void LanguagesManager::DebugLog(bool isError, std::string_view text) {
    if (isError) {
        engine::Log::Error("LanguagesManager: error: (" + std::string(text) + ")");
    } else {
        engine::Log::Info("LanguagesManager: (" + std::string(text) + ")");
    }
}

void LanguagesManager::DebugWarning(std::string_view text) {
    engine::Log::Warning("LanguagesManager: warning: (" + std::string(text) + ")");
}
