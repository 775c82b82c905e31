#pragma once
// The current language and the texts shown to the player, looked up by key. Process-wide, created
// on first use, never destroyed (tests reset it with ResetInstanceForTests).
//
// Two maps are kept: the shared strings (file "Lng_SharedAll", used by every scene) and the scene
// strings (the file or files of the scene being shown). A lookup tries the shared strings first.
// Language files are packaged resources under "lang/", named after LangFileNameTags members:
//
//   <AnyRoot>
//     <LanguageStrings>
//       <S Main="empty"></S>                 every language
//       <S Arb="Loading">جار التحميل</S>     Arabic only
//       <S Eng="Loading">Loading</S>         English only
//     </LanguageStrings>
//   </AnyRoot>
//
// "/n/" in a text is a line break; comments are ignored; within a file the first entry of a key wins,
// across a scene's files the first file wins (with a warning).
//
// The settings store and the resources come from SetServices, else from the current engine; without
// them the manager logs why and carries on with English and empty maps.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"

namespace engine {
class Resources;
class SettingsStore;
}  // namespace engine

class LanguagesManager {
public:
    enum class LanguageTags : std::uint8_t { Arb = 0, Eng = 1 };
    static constexpr std::uint8_t kLanguageCount = 2;

    // The member name is the file's resource name (below kLanguageFolder).
    enum class LangFileNameTags : std::uint8_t {
        Lng_SharedAll = 0,
        Lng_LoginPage = 1,
        Lng_RoomsMenu = 2,
        Lng_Game = 3,
        Lng_Tutorial = 4,
        Lng_Instruction = 5,
    };
    static constexpr std::string_view kLanguageFolder = "lang/";
    // The settings key holding the language the player chose last.
    static constexpr std::string_view kLanguageSettingKey = "LanguageTag";

    using StringMap = std::map<std::string, std::string, std::less<>>;

    // Created on first use.
    static LanguagesManager& Instance();
    // Drops the instance (and its handlers) and the services set with SetServices; the next
    // Instance() builds a new one. Tests only.
    static void ResetInstanceForTests();
    // The instance if it was created, else nullptr (never creates it).
    static LanguagesManager* Existing();

    ~LanguagesManager();
    LanguagesManager(const LanguagesManager&) = delete;
    LanguagesManager& operator=(const LanguagesManager&) = delete;

    // Services used from now on, also by an instance created later, instead of the current
    // engine's (nullptr: the engine's again). Not owned; they must outlive their use here.
    static void SetServices(engine::SettingsStore* settings, engine::Resources* resources);

    // A LanguageTags value; other code reads it to mirror layouts for Arabic (0).
    std::uint8_t LanguageCurrentTag = static_cast<std::uint8_t>(LanguageTags::Eng);
    StringMap SharedStrings;
    StringMap SceneStrings;
    // Raised after every successful language change, with the manager as sender.
    engine::Event<LanguagesManager&> OnLanguageChanged;

    // The key's text in the current language (shared strings first); "" and an error line when missing.
    std::string GetString(std::string_view KeyName) const;
    // Whether either map holds the key; an error line when not.
    bool IsKeyNameExist(std::string_view keyName) const;
    std::uint8_t GetCurrentLanguageTag() const { return LanguageCurrentTag; }

    // Switches the language, reloads both maps and raises OnLanguageChanged; with
    // updateLanguagePlayerPref the tag is also stored and the store saved. An unknown tag changes nothing.
    void ChangeLanguage(std::uint8_t languageTagFromTags, bool updateLanguagePlayerPref);
    // Reloads the scene strings from the files of a scene tag.
    void ChangeSceneStringDic(std::uint8_t sceneTag);

    // "Arb" or "Eng"; "Eng" and an error line for an unknown tag.
    std::string GetLanguageTagNameByIndex(std::uint8_t LanguageTagFromTags) const;
    // The files of a scene, in merge order (the start scene has one empty name: no scene texts).
    std::vector<std::string> GetSceneLanguageFileName(std::uint8_t sceneTag) const;
    // Replaces DicToUpdate with a map merged from the named files, the first file winning.
    void SetLanguageDictionary(StringMap& DicToUpdate, const std::vector<std::string>& filesNameArray) const;
    // Adds the pairs of collectionToCopyFrom that `source` lacks; a key it has already is kept, with a
    // warning.
    void AddDictionaryToDictionay(StringMap& source, const StringMap& collectionToCopyFrom) const;
    // One file's entries for the current language; an empty map and an error line when the file is
    // missing, not well-formed or has no "LanguageStrings" element.
    StringMap GetLanguageDictionary(std::string_view fileName) const;

    // Whether the text holds a letter of the Arabic blocks (U+0600-06FF, U+0750-077F, U+FB50-FC3F,
    // U+FE70-FEFC).
    static bool IsContainsArabicLetters(std::string_view txt);
    // Whether the text, once every ".", "," and "/" is removed, is a number: optional white space at
    // both ends, an optional sign at either end, and at least one digit 0-9.
    static bool IsNumeric(std::string_view str);

    // Every message of the manager goes through these, with the class-name prefix.
    static void DebugLog(bool isError, std::string_view text);
    static void DebugWarning(std::string_view text);

    // Distinguishes this instance from earlier ones (handlers unsubscribe only from their own).
    std::uint64_t InstanceNumber() const { return instanceNumber_; }

private:
    LanguagesManager();

    static engine::SettingsStore* Settings();
    static engine::Resources* Resources();

    static std::unique_ptr<LanguagesManager> LanguagesManagerInstance;
    static engine::SettingsStore* settings_;
    static engine::Resources* resources_;

    std::uint64_t instanceNumber_ = 0;
};
