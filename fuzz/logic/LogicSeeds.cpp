// The seeds of the logic fuzz targets: valid requests written by the codecs, one per tag of the
// family, and the sequences a real client sends.
#include <functional>

#include "core/protocol/AccountMessages.h"
#include "core/protocol/LobbyMessages.h"
#include "core/protocol/MatchMessages.h"
#include "core/protocol/PlayerServiceMessages.h"
#include "fuzz/logic/LogicFuzz.h"

namespace logic_fuzz {
namespace {

// A client hash as the login scene sends it: 40 upper-case hexadecimal digits.
const std::string kHash = "0123456789ABCDEF0123456789ABCDEF01234567";
// Same form as kHash but a different value: it serves as the wrong password and as the new one
// after a reset.
const std::string kOtherHash = "FEDCBA9876543210FEDCBA9876543210FEDCBA98";

using Build = std::function<void(InputBuilder&)>;

// Each row gets a fresh builder, so seeds share no bytes. The builder knows only the tags of the
// target's family, and a row that sends any other request aborts. The rows run before this
// returns, so they may capture their caller's locals by reference.
std::vector<Seed> Make(const Target& target, const std::vector<std::pair<std::string, Build>>& rows) {
    std::vector<Seed> seeds;
    for (const auto& [name, build] : rows) {
        InputBuilder input(target);
        build(input);
        seeds.push_back({name, input.Bytes()});
    }
    return seeds;
}

// These inputs start with both clients connected but not signed in. Client A registers and client
// B, marked by the trailing true, does the logging in or resetting, so the two roles use separate
// connections. The seeds are fixed bytes: no reply is read, and every later step is written as if
// the earlier ones had worked.
std::vector<Seed> AccountSeeds(const Target& target) {
    using namespace protocol;
    const Register1Request register1{"one@example.com", "PlayerOne"};
    const Register2Request register2{"PlayerOne", kHash};
    return Make(target,
                {
                    {"register", [&](InputBuilder& in) { in.Send(register1).Send(register2); }},
                    {"register_then_login",
                     [&](InputBuilder& in) {
                         // Logging in takes two requests, the name with the client version first
                         // and the hash second, both from the same client.
                         in.Send(register1).Send(register2).Send(Login1Request{"PlayerOne", {2, 0, 3}}, true);
                         in.Send(Login2Request{"PlayerOne", kHash}, true);
                     }},
                    {"wrong_password",
                     [&](InputBuilder& in) {
                         in.Send(register1).Send(register2);
                         // Seven full attempts with the clock standing still, so they all fall at
                         // the same moment for anything that counts failures over time.
                         for (int attempt = 0; attempt < 7; ++attempt) {
                             in.Send(Login1Request{"PlayerOne", {2, 0, 3}}, true)
                                 .Send(Login2Request{"PlayerOne", kOtherHash}, true);
                         }
                         // The longest single wait, 256 * 100 ms = 25.6 s, after the last failure.
                         in.Wait(256);
                     }},
                    {"guest",
                     [](InputBuilder& in) {
                         in.Send(LoginGuestRequest{{2, 0, 3}});
                     }},
                    {"old_version",
                     [](InputBuilder& in) {
                         // Lower than the 2, 0, 3 that the other seeds and the harness itself sign
                         // in with.
                         in.Send(LoginGuestRequest{{1, 9, 9}});
                     }},
                    {"reset_password",
                     [&](InputBuilder& in) {
                         in.Send(register1).Send(register2).Send(
                             ResetPass1Request{"one@example.com", "PlayerOne"}, true);
                         // The code is a fixed number, because a seed cannot read the one the
                         // server issues. The third step repeats it, so both steps agree with each
                         // other.
                         in.Send(ResetPass2Request{"PlayerOne", 12345}, true);
                         in.Send(ResetPass3Request{"PlayerOne", kOtherHash, 12345}, true);
                     }},
                    {"reminder",
                     [&](InputBuilder& in) {
                         in.Send(register1).Send(register2).Send(ForgetUserNameRequest{"one@example.com"},
                                                                 true);
                     }},
                    {"step_two_alone",
                     [](InputBuilder& in) {
                         // The second login step without the first, for a name that no seed
                         // registers.
                         in.Send(Login2Request{"Nobody", kHash});
                     }},
                });
}

// Both clients are already signed in as guests here. Client A opens the rooms and client B
// searches and joins, except in the robot seeds, which need only A.
std::vector<Seed> LobbySeeds(const Target& target) {
    using namespace protocol;
    const NewGameRequest publicRoom{2, 4, 1, "0", 30, 1, 1};
    // The fourth field is the text that JoinRoomRequest has to repeat: the number seed sends the
    // same "secret", the wrong password seed sends "guess".
    const NewGameRequest privateRoom{2, 4, 1, "secret", 30, -3, 3};
    return Make(
        target,
        {
            {"public_room_random_join",
             [&](InputBuilder& in) {
                 // The order matters: A's room must exist before B asks for a random one, and A
                 // starts the game only after B's request.
                 in.Send(publicRoom).Send(RandomRoomRequest{}, true).Send(StartGameRequest{1});
             }},
            {"private_room_by_number",
             [&](InputBuilder& in) {
                 in.Send(privateRoom)
                     .Send(RoomSearchRequest{SearchForm::ByNumber, 1, 0, SearchDimension::Any, 0}, true);
                 // The room number is written in as 1, since the seed cannot take it from the
                 // reply. B leaves before A, so the guest goes first and the room's creator last.
                 in.Send(JoinRoomRequest{1, "secret"}, true)
                     .Send(LeaveRoomRequest{}, true)
                     .Send(LeaveRoomRequest{});
             }},
            {"search_by_board",
             [&](InputBuilder& in) {
                 in.Send(publicRoom);
                 // Searches by board twice: here with the wildcards for shape, dimension and size,
                 // then with a definite value for each.
                 in.Send(RoomSearchRequest{SearchForm::ByBoard, 0, RoomSearchRequest::kAnyShape,
                                           SearchDimension::Any, RoomSearchRequest::kAnySize},
                         true);
                 in.Send(RoomSearchRequest{SearchForm::ByBoard, 0, 4, SearchDimension::Flat, 1}, true);
             }},
            {"robot_and_rematch",
             [](InputBuilder& in) {
                 // Leaves the robot game before asking for the rematch, so that request arrives
                 // after the first game has been given up.
                 in.Send(NewGamePcRequest{4, 1, 0, 30, 1, 1})
                     .Send(LeaveRoomRequest{})
                     .Send(RematchPcRequest{1});
             }},
            {"robot_expert",
             [](InputBuilder& in) {
                 // Wait(50) moves the clock 5 s in one jump with a single tick, which gives the
                 // logic one chance to act on the passed time.
                 in.Send(NewGamePcRequest{0, 0, 3, 15, -3, 3}).Wait(50);
             }},
            {"wrong_password",
             [&](InputBuilder& in) {
                 in.Send(privateRoom).Send(JoinRoomRequest{1, "guess"}, true);
             }},
        });
}

// Both clients start as signed-in guests, and these requests need no room or match.
std::vector<Seed> PlayerServiceSeeds(const Target& target) {
    using namespace protocol;
    return Make(target,
                {
                    {"profile",
                     [](InputBuilder& in) {
                         in.Send(ProfileDataChangedRequest{1, 1, {0, 1, 2, 3}});
                     }},
                    {"leaderboard", [](InputBuilder& in) { in.Send(LeaderBoardRequest{}); }},
                    {"purchases",
                     [](InputBuilder& in) {
                         // Four purchases of four different item types, the first two by A and the
                         // last two by B, so neither client pays for all of them.
                         in.Send(ShopPurchaseRequest{Tags::ShopItemType::LLMaterial, 5});
                         in.Send(ShopPurchaseRequest{Tags::ShopItemType::ProfileIcon, 2});
                         in.Send(ShopPurchaseRequest{Tags::ShopItemType::ProfileFrame, 2}, true);
                         in.Send(ShopPurchaseRequest{Tags::ShopItemType::Item, 1}, true);
                     }},
                    {"rewarded_videos",
                     [](InputBuilder& in) {
                         // One wait holds at most 256 steps, so three in a row make 76.8 s between
                         // the first and second report. The third follows the second with no time
                         // between them.
                         in.Send(AdsShownRequest{})
                             .Wait(256)
                             .Wait(256)
                             .Wait(256)
                             .Send(AdsShownRequest{})
                             .Send(AdsShownRequest{});
                     }},
                    {"counters",
                     [](InputBuilder& in) { in.Send(OnlineDataRequest{}).Send(OnlineDataRequest{}, true); }},
                    {"gifts",
                     [](InputBuilder& in) {
                         // The second array request repeats the first at once, so the logic also
                         // answers it right after having served it.
                         in.Send(GiftNumRequest{}).Send(GiftArrayRequest{}).Send(GiftArrayRequest{});
                     }},
                });
}

// Client A is already in a robot match and has sent its ready message, while B is signed in
// without one. The emoji and ready seeds therefore send the same request from inside and from
// outside a match, and A's ready is a repeat. The time seed reports the end of time once at the
// start and once 25.6 s later.
std::vector<Seed> MatchSeeds(const Target& target) {
    using namespace protocol;
    return Make(
        target,
        {
            {"lines",
             [](InputBuilder& in) {
                 for (std::uint16_t line = 0; line < 12; ++line) in.Send(LineSelectedRequest{line}).Wait(20);
             }},
            {"emoji", [](InputBuilder& in) { in.Send(EmojiRequest{3}).Send(EmojiRequest{3}, true); }},
            {"time_up", [](InputBuilder& in) { in.Send(TimeEndRequest{}).Wait(256).Send(TimeEndRequest{}); }},
            {"robot_first",
             [](InputBuilder& in) { in.Send(BotTurnRequest{}).Wait(30).Send(ReadyReminderRequest{}); }},
            {"surrender",
             [](InputBuilder& in) { in.Send(LineSelectedRequest{0}).Send(LeaveMatchRequest{}); }},
            {"ready_twice", [](InputBuilder& in) { in.Send(ReadyRequest{}).Send(ReadyRequest{}, true); }},
        });
}

}  // namespace

// A family without seeds gives an empty list, unlike TargetOf, which aborts. A new target needs
// its own case here to get any seeds.
std::vector<Seed> SeedsOf(const Target& target) {
    switch (target.family) {
        case TagFamily::Account:
            return AccountSeeds(target);
        case TagFamily::Lobby:
            return LobbySeeds(target);
        case TagFamily::PlayerServices:
            return PlayerServiceSeeds(target);
        case TagFamily::Match:
            return MatchSeeds(target);
        default:
            return {};
    }
}

}  // namespace logic_fuzz
