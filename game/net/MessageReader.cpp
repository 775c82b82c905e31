/*
 * Chooses the reader by the tag's family alone; the switch has no default, so a family not listed
 * in it also ends at None.
 */
#include "game/net/MessageReader.h"

#include "core/net/wire/Tags.h"

MessageReader ReaderOf(std::uint16_t tag) {
    switch (FamilyOf(tag)) {
        case TagFamily::Account:
            return MessageReader::Main;
        case TagFamily::Lobby:
        case TagFamily::PlayerServices:
            return MessageReader::Rooms;
        case TagFamily::Match:
            return MessageReader::Game;
        case TagFamily::Ping:
        case TagFamily::Unknown:
            break;
    }
    return MessageReader::None;
}
