/*
 * Turns icon, frame and robot identifiers into pictures and offers the same lookups to the rest of
 * the game through PlayerPictures. The catalogue managers work on names alone: each lookup hands
 * them the names of a picture list, gets back an index and takes the picture at that index. The
 * constructor fills the lists, OnCreate installs the object as the shared lookup, and OnDestroyed
 * or the destructor removes it again.
 */
#include "game/profile/ProfileIconsFramesListMenu.h"

#include <algorithm>
#include <iterator>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/services/Random.h"
#include "game/i18n/LanguagesManager.h"
#include "game/profile/CosmeticAssets.h"

namespace {

void LogError(const std::string& line) {
    engine::Log::Error("ProfileIconsFramesListMenu: " + line);
}

// Keeps the order and length of the list, since the index found among the names is then used on
// the pictures themselves.
std::vector<std::string> NamesOf(const std::vector<engine::SpriteHandle>& list) {
    std::vector<std::string> names;
    std::transform(list.begin(), list.end(), std::back_inserter(names),
                   [](const engine::SpriteHandle& sprite) { return sprite.name; });
    return names;
}

// Element `index`, or an empty picture when a scene left the list empty.
engine::SpriteHandle Element(const std::vector<engine::SpriteHandle>& list, std::size_t index) {
    // The managers' answer is checked against the list because an empty list has no valid index,
    // not even the fallback 0.
    if (index < list.size()) {
        return list[index];
    }
    LogError("no picture to fall back to, nothing shown");
    return {};
}

}  // namespace

// The lists are filled here and not in OnCreate, which would overwrite pictures that a scene has
// put in after construction.
ProfileIconsFramesListMenu::ProfileIconsFramesListMenu() {
    const CosmeticArt& art = CosmeticArt::Get();
    const CosmeticAssets assets;
    robotIconProfile = assets.Pictures(art.robots);
    profileIconList = assets.Pictures(art.icons);
    framesList = assets.Pictures(art.frames);
}

ProfileIconsFramesListMenu::~ProfileIconsFramesListMenu() {
    // A component destroyed with its engine may not have seen OnDestroyed.
    if (PlayerPictures::IsInstalled(this)) {
        // Reached only while this object is still the installed one. After a normal OnDestroyed
        // the test fails and nothing happens; without this step the shared lookup would keep
        // pointing at a destroyed object.
        PlayerPictures::Install(nullptr);
    }
}

void ProfileIconsFramesListMenu::OnCreate() {
    PlayerPictures::Install(this);
}

// The test keeps a second menu that has installed itself in the meantime from being removed along
// with this one.
void ProfileIconsFramesListMenu::OnDestroyed() {
    if (PlayerPictures::IsInstalled(this)) {
        PlayerPictures::Install(nullptr);
    }
}

engine::SpriteHandle ProfileIconsFramesListMenu::GetIconSprite(std::string_view iconNameFromTags) const {
    return Element(profileIconList,
                   ProfileIconsManager::FindIconSprite(NamesOf(profileIconList), iconNameFromTags, LogError));
}

// Lookups by tag value go through the manager instance, while those by name use its static
// functions. Both build the name list anew on each call, so pictures replaced at run time are
// found without further steps.
engine::SpriteHandle ProfileIconsFramesListMenu::GetIconSprite(std::uint16_t iconValueFromTags) const {
    return Element(profileIconList,
                   iconsManager.FindIconSprite(NamesOf(profileIconList), iconValueFromTags, LogError));
}

engine::SpriteHandle ProfileIconsFramesListMenu::GetFrameSprite(std::string_view frameNameFromTags) const {
    return Element(framesList,
                   ProfileFramesManager::FindFrameSprite(NamesOf(framesList), frameNameFromTags, LogError));
}

engine::SpriteHandle ProfileIconsFramesListMenu::GetFrameSprite(std::uint16_t frameValueFromTags) const {
    return Element(framesList,
                   framesManager.FindFrameSprite(NamesOf(framesList), frameValueFromTags, LogError));
}

engine::SpriteHandle ProfileIconsFramesListMenu::GetRobotIconSprite(std::string_view robotName) const {
    return Element(robotIconProfile,
                   ProfileIconsManager::FindRobotIconSprite(NamesOf(robotIconProfile), robotName, LogError));
}

const std::vector<std::uint16_t>& ProfileIconsFramesListMenu::GetIconsUpdatedFreeList() {
    return iconsManager.GetUpdatedFreeList();
}

const std::vector<std::uint16_t>& ProfileIconsFramesListMenu::GetFramesUpdatedFreeList() {
    return framesManager.GetUpdatedFreeList();
}

ProfileIconFrameData ProfileIconsFramesListMenu::GetIconData(std::uint16_t iconValueFromTag) const {
    return iconsManager.GetProfileIconData(iconValueFromTag);
}

ProfileIconFrameData ProfileIconsFramesListMenu::GetFrameData(std::uint16_t frameValueFromTag) const {
    return framesManager.GetProfileFrameData(frameValueFromTag);
}

std::string ProfileIconsFramesListMenu::GetNameBasedOnLanguage(
    const ProfileIconFrameData& iconFrameData) const {
    return iconFrameData.GetNameBasedOnLanguage(LanguagesManager::Instance().LanguageCurrentTag);
}

engine::SpriteHandle ProfileIconsFramesListMenu::TH_GetRandomIconSprite() const {
    return RandomElement(profileIconList);
}

engine::SpriteHandle ProfileIconsFramesListMenu::TH_GetRandomFrameSprite() const {
    return RandomElement(framesList);
}

engine::SpriteHandle ProfileIconsFramesListMenu::RandomElement(
    const std::vector<engine::SpriteHandle>& list) const {
    // The random service may be absent, and an empty list offers nothing to draw from; both cases
    // go to Element, which copes with the empty list.
    engine::Random* random = GetEngine().Services().random;
    if (random == nullptr || list.empty()) {
        // Without a random source the sample players simply all look alike.
        return Element(list, 0);
    }
    // The list's size is passed as the upper bound, and the indexing relies on Range leaving that
    // bound out: three pictures give the indices 0, 1 and 2.
    return list[static_cast<std::size_t>(random->Range(0, static_cast<int>(list.size())))];
}

// The PlayerPictures overrides forward to the lookups above, so records and panels share the same
// fallback.
engine::SpriteHandle ProfileIconsFramesListMenu::IconPicture(std::uint16_t iconTagValue) const {
    return GetIconSprite(iconTagValue);
}

engine::SpriteHandle ProfileIconsFramesListMenu::FramePicture(std::uint16_t frameTagValue) const {
    return GetFrameSprite(frameTagValue);
}

engine::SpriteHandle ProfileIconsFramesListMenu::RobotIconPicture(std::string_view robotName) const {
    return GetRobotIconSprite(robotName);
}
