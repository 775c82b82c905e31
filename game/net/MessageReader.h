#pragma once
// The message manager that reads a tag: the login scene's for the account family, the lobby's for
// its rooms and player services, the match's for the match family. The ping and unknown tags have
// none (the watchdog reads the ping at once).
#include <cstdint>

enum class MessageReader : std::uint8_t { None, Main, Rooms, Game };

MessageReader ReaderOf(std::uint16_t tag);
