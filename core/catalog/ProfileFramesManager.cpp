/*
 * Joins a fixed table of frame prices and display names with the tag names handed to
 * TagsHelperUshort, using the value as the key. The constructor registers the tags and then fills
 * both lists, which later calls rebuild in place. Pictures are searched by tag name, not by
 * display name, and a miss is reported before index 0 is given.
 */
#include "core/catalog/ProfileFramesManager.h"

#include <array>

#include "core/catalog/NameLookup.h"
#include "core/catalog/ProfileItemTable.h"

namespace {

// Each value has to equal its profileFramesTags member: a member without a row would get the name
// and price of row 0 and so count as free.
constexpr std::array kFrames = {
    ProfileItemEntry{0, "Normal", "العادي", 0},
    ProfileItemEntry{1, "Green", "أخضر", 500},
    ProfileItemEntry{2, "Purple", "أرجواني", 500},
    ProfileItemEntry{3, "Yellow Black", "أصفر وأسود", 500},
    ProfileItemEntry{4, "Yellow Red", "أصفر وأحمر", 500},
};

}  // namespace

using Frame = ProfileFramesManager::profileFramesTags;

ProfileFramesManager::ProfileFramesManager()
    : TagsHelperUshort({
          {"PF000_Defualt", Frame::PF000_Defualt},
          {"PF001_Greeny", Frame::PF001_Greeny},
          {"PF002_Purple", Frame::PF002_Purple},
          {"PF003_YellowBlack", Frame::PF003_YellowBlack},
          {"PF004_YellowRed", Frame::PF004_YellowRed},
      }) {
    // Both calls go through the base class's members, so the tags must be registered by now. Value
    // 0 lands in the free list, 1 to 4 in the paid one.
    GetUpdatedFreeList();
    GetUpdatedPayableList();
}

ProfileIconFrameData ProfileFramesManager::GetProfileFrameData(std::uint16_t profileFrameValueFromTag) const {
    return FindProfileItem(kFrames, profileFrameValueFromTag);
}

const std::vector<std::uint16_t>& ProfileFramesManager::GetUpdatedFreeList() {
    framesListFree = ProfileItemValues(kFrames, *this, true);
    return framesListFree;
}

const std::vector<std::uint16_t>& ProfileFramesManager::GetUpdatedPayableList() {
    framesListPayed = ProfileItemValues(kFrames, *this, false);
    return framesListPayed;
}

std::size_t ProfileFramesManager::FindFrameSprite(std::span<const std::string> spriteNames,
                                                  std::string_view frameNameFromTags,
                                                  const CatalogErrorSink& onError) {
    return FindNamedOrFirst(spriteNames, frameNameFromTags, "Frame sprite", onError);
}

std::size_t ProfileFramesManager::FindFrameSprite(std::span<const std::string> spriteNames,
                                                  std::uint16_t frameValueFromTags,
                                                  const CatalogErrorSink& onError) const {
    // Value 1 is searched as "PF001_Greeny", not as "Green".
    return FindFrameSprite(spriteNames, GetTagNameByValue(frameValueFromTags), onError);
}
