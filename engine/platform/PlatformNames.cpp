/*
 * Maps each ShareResult to a string literal; the switch has no default, so "?" answers values
 * outside the named enumerators.
 */
#include "engine/platform/ShareSheet.h"

namespace engine {

const char* ShareResultName(ShareResult result) {
    switch (result) {
        case ShareResult::Shared:
            return "Shared";
        case ShareResult::Dismissed:
            return "Dismissed";
        case ShareResult::Unknown:
            return "Unknown";
        case ShareResult::Unavailable:
            return "Unavailable";
    }
    return "?";
}

}  // namespace engine
