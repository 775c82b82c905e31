#pragma once
// The pictures of the profile icons, the profile frames and the robot opponents. It fills its lists
// with the drawn pictures when constructed (a scene may replace them after adding the component),
// and while it lives it is the lookup that Player records take their pictures from. Every lookup
// gives a picture: a missing one falls back to element 0 of its list, with an error line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/ProfileFramesManager.h"
#include "core/catalog/ProfileIconFrameData.h"
#include "core/catalog/ProfileIconsManager.h"
#include "engine/Component.h"
#include "engine/ui/SpriteHandle.h"
#include "game/state/PlayerPictures.h"

class ProfileIconsFramesListMenu : public engine::Component, public PlayerPictures {
public:
    ProfileIconsFramesListMenu();
    ~ProfileIconsFramesListMenu() override;

    ProfileIconsManager iconsManager;
    ProfileFramesManager framesManager;
    // Named after the robots: "Beginner_PC" (the fallback), "Intermediate_PC", "Expert_PC".
    std::vector<engine::SpriteHandle> robotIconProfile;
    // Named as the icon members; element 0 is the fallback.
    std::vector<engine::SpriteHandle> profileIconList;
    // Named as the frame members; element 0 is the fallback.
    std::vector<engine::SpriteHandle> framesList;

    engine::SpriteHandle GetIconSprite(std::string_view iconNameFromTags) const;
    engine::SpriteHandle GetIconSprite(std::uint16_t iconValueFromTags) const;
    engine::SpriteHandle GetFrameSprite(std::string_view frameNameFromTags) const;
    engine::SpriteHandle GetFrameSprite(std::uint16_t frameValueFromTags) const;
    engine::SpriteHandle GetRobotIconSprite(std::string_view robotName) const;

    const std::vector<std::uint16_t>& GetIconsUpdatedFreeList();
    const std::vector<std::uint16_t>& GetFramesUpdatedFreeList();
    ProfileIconFrameData GetIconData(std::uint16_t iconValueFromTag) const;
    ProfileIconFrameData GetFrameData(std::uint16_t frameValueFromTag) const;
    // Arabic when the current language is Arabic, English otherwise.
    std::string GetNameBasedOnLanguage(const ProfileIconFrameData& iconFrameData) const;

    // Any element of the list, each equally likely (the tutorial's sample players).
    engine::SpriteHandle TH_GetRandomIconSprite() const;
    engine::SpriteHandle TH_GetRandomFrameSprite() const;

    // PlayerPictures.
    engine::SpriteHandle IconPicture(std::uint16_t iconTagValue) const override;
    engine::SpriteHandle FramePicture(std::uint16_t frameTagValue) const override;
    engine::SpriteHandle RobotIconPicture(std::string_view robotName) const override;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::SpriteHandle RandomElement(const std::vector<engine::SpriteHandle>& list) const;
};
