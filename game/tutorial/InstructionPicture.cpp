/*
 * Puts a picture on the object's image when the component is created. The name and language form a
 * key into the shared image library; only if that key is absent are the asset's bytes loaded,
 * decoded as PNG and registered. Either failure returns early, leaving the image untouched and
 * IsShown false.
 */
#include "game/tutorial/InstructionPicture.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/PngPicture.h"
#include "engine/services/Resources.h"
#include "engine/ui/Image.h"
#include "game/i18n/LanguagesManager.h"
#include "game/tutorial/InstructionPictureList.h"

void InstructionPicture::OnCreate() {
    auto* image = Object().GetComponent<engine::Image>();
    if (image == nullptr) return;
    // Every language other than Arabic gets the English picture.
    const bool arabic = LanguagesManager::Instance().GetCurrentLanguageTag() ==
                        static_cast<std::uint8_t>(LanguagesManager::LanguageTags::Arb);
    const std::string_view language = arabic ? "ar" : "en";
    // For example "Instruction_Icons_en"; the language is part of the key, so both versions can be
    // registered side by side.
    const std::string registered = "Instruction_" + pictureName + "_" + std::string(language);
    engine::ImageLibrary& images = engine::ImageLibrary::Shared();
    if (!images.Has(registered)) {
        const engine::Resources* resources = GetEngine().Services().resources;
        const std::string resource = instruction_pictures::ResourceName(pictureName, language);
        const auto bytes = resources != nullptr ? resources->LoadText(resource) : std::nullopt;
        if (!bytes) {
            // Shared by all instances: the first missing picture is named in the log and later
            // ones are passed over silently. Decoding errors below are logged each time.
            static bool told = false;
            if (!told) {
                told = true;
                engine::Log::Error(
                    engine::Format("InstructionPicture: no picture \"{0}\" in the assets; the build draws "
                                   "them (target instruction_pictures_drawn, with the SDL platform)",
                                   resource));
            }
            return;
        }
        std::string error;
        auto picture = engine::DecodePngPicture(*bytes, error);
        if (!picture) {
            engine::Log::Error(
                engine::Format("InstructionPicture: \"{0}\" is not a picture ({1}); build the "
                               "target instruction_pictures_drawn again",
                               resource, error));
            return;
        }
        images.Register(registered, std::move(*picture));
    }
    // Reached both for a newly registered picture and for one already there.
    image->sprite = images.Sprite(registered);
    image->color = engine::Color::White();
    shown_ = !image->sprite.IsEmpty();
}
