#pragma once
// The form in which names and e-mail addresses are compared: compatibility decomposition with full
// case folding, marks in canonical order (equal keys exactly when the texts are equal after NFKC
// casefold), so look-alikes such as "ＰＬＡＹＥＲ", "player" and "PLAYER" share one key. Stored
// names keep their own spelling; only comparisons use keys.
#include <string>
#include <string_view>

namespace account {

// The key of UTF-8 text, itself UTF-8.
std::string NameKey(std::string_view utf8);
bool SameNameKey(std::string_view left, std::string_view right);
// Zero-width, bidirectional and other format characters, and the other default-ignorable code
// points (variation selectors, Hangul fillers): invisible, so they would make look-alike names.
bool HasFormatCharacter(std::string_view utf8);
// The robot players' names and anything starting with the guest prefix "Guest_", by key.
bool IsReservedName(std::string_view utf8);

}  // namespace account
