/*
 * Hands the base class one name for each AudioTags member, spelled exactly like the member; the
 * two lists are not linked, so a new sound must be added both here and in the enum.
 */
#include "game/shell/AudioHelper.h"

AudioHelper::AudioHelper()
    : TagsHelperUshort({
          {"Background", AudioTags::Background},
          {"Click", AudioTags::Click},
          {"Clock_fast", AudioTags::Clock_fast},
          {"Clock_slow", AudioTags::Clock_slow},
          {"Error", AudioTags::Error},
          {"LandScoreMinus", AudioTags::LandScoreMinus},
          {"LandScorePlus", AudioTags::LandScorePlus},
          {"Line", AudioTags::Line},
          {"Win", AudioTags::Win},
          {"Welcome", AudioTags::Welcome},
          {"Leave", AudioTags::Leave},
          {"Alert", AudioTags::Alert},
          {"Loose", AudioTags::Loose},
          {"Coins", AudioTags::Coins},
      }) {}
