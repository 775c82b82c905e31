/*
 * Replays a byte string as client messages and clock steps against one long-lived game logic,
 * aborting when a check fails. Run brings in two clients through Begin, turns the bytes into
 * Deliver and Wait calls, and finishes with End, which must leave the logic without rooms or
 * sessions. The sender notes the disconnects the logic asks for, and the harness carries them out
 * once the logic has returned. InputBuilder writes the same format that Run reads, so a change to
 * one needs the matching change in the other.
 */
#include "fuzz/logic/LogicFuzz.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>

#include "core/net/wire/Message.h"
#include "core/net/wire/MessageReader.h"
#include "core/protocol/AccountMessages.h"
#include "core/protocol/LobbyMessages.h"
#include "core/protocol/MatchMessages.h"
#include "server/logic/GameLogic.h"
#include "server/logic/LogicContext.h"
#include "server/logic/RoomService.h"
#include "server/logic/SqliteAccountStore.h"
#include "server/net/ServerClock.h"

namespace logic_fuzz {
namespace {

// The 192 operation values below this leave room for 96 tag positions with two senders each.
constexpr std::uint8_t kFirstWait = 0xC0;
constexpr auto kWaitStep = std::chrono::milliseconds(100);

// Aborts so that the fuzzer records the input as a crash; unlike assert, it also works in builds
// with NDEBUG.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Checks where the logic's messages go and keeps the closes it asks for until the harness
// delivers them, as the network layer would.
class CheckingSender final : public server::ClientSender {
public:
    void Send(server::ClientId client, const wire::Message& message) override {
        Check(connected.count(client) == 1);
        Check(FamilyOf(message.Tag()) != TagFamily::Unknown);
        if (keepSent) sent.push_back(message);
    }
    void Disconnect(server::ClientId client, std::string_view) override {
        Check(connected.count(client) == 1);
        // Only noted here, since closing at once would call OnDisconnected while the logic is
        // still inside the call that asked for it. A client may be noted more than once.
        closing.push_back(client);
    }

    std::set<server::ClientId> connected;
    std::vector<server::ClientId> closing;
    // On only while Exchange waits for a reply, so the messages of a long input do not pile up in
    // memory.
    bool keepSent = false;
    std::vector<wire::Message> sent;
};

// Mail goes to a folder of this process's own, emptied after every input.
const std::filesystem::path& OutboxFolder() {
    // The process id keeps fuzzers running side by side from emptying each other's folder.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("parcelora-fuzz-outbox-" + std::to_string(::getpid()));
    return folder;
}

server::LogicOptions Options() {
    server::LogicOptions options;
    options.databasePath = ":memory:";
    options.outboxFolder = OutboxFolder().string();
    // The cheapest verifier the library allows, run on the caller's thread (the sender has no
    // logic thread of its own).
    options.verifierOpsLimit = 1;
    options.verifierMemLimit = 8192;
    options.newAccountCoins = 1000;
    options.robotTurnBudget = std::chrono::milliseconds(1);
    // A fixed start instead of the real time, so the wall clock does not make runs differ.
    options.wallClockStart = std::chrono::system_clock::time_point(std::chrono::seconds(1773144000));
    options.log = [](server::LogicLogLevel, std::string_view) {};
    return options;
}

// One logic for the whole process, as one server hears many clients: opening the database takes
// far longer than an input. Every input brings two new clients, which leave at its end; then no
// room may be left and nobody signed in, and the clock moves on a day and a hour, past every
// window and throttle the last input may have filled.
class Server {
public:
    Server() {
        const server::LogicOptions options = Options();
        std::string error;
        std::unique_ptr<server::AccountStore> store =
            server::SqliteAccountStore::Open(options.databasePath, server::LogicLog(options.log), error);
        Check(store != nullptr);
        logic_ = std::make_unique<server::GameLogic>(options, sender_, clock_, std::move(store));
        Check(logic_->Ready());
    }

    void Begin(Start start) {
        // Ids keep counting up over the whole process, so a client of an earlier input is never
        // mistaken for a new one.
        clientA_ = ++lastClient_;
        clientB_ = ++lastClient_;
        for (const server::ClientId client : {clientA_, clientB_}) {
            server::ConnectionInfo connection;
            connection.id = client;
            connection.remoteAddress = client == clientA_ ? "192.0.2.1" : "192.0.2.2";
            // Must come before OnConnected: a greeting sent from inside that call would otherwise
            // fail the sender's check.
            sender_.connected.insert(client);
            logic_->OnConnected(connection);
        }
        if (start == Start::Connected) return;
        for (const server::ClientId client : {clientA_, clientB_}) {
            const auto reply =
                Exchange<protocol::LoginGuestReply>(client, protocol::LoginGuestRequest{{2, 0, 3}});
            Check(reply.status == protocol::GuestStatus::SignedIn);
        }
        if (start == Start::SignedIn) return;
        const auto match =
            Exchange<protocol::NewGamePcReply>(clientA_, protocol::NewGamePcRequest{4, 1, 0, 30, 1, 1});
        Check(match.result == protocol::CreateResult::Created);
        // Sent as client A, which created the match; client B stays signed in outside it.
        Deliver(false, protocol::ReadyRequest::kTag, protocol::Encode(protocol::ReadyRequest{}));
    }

    void Deliver(bool fromB, Tags::Message tag, const wire::MessageWriter& payload) {
        const server::ClientId client = fromB ? clientB_ : clientA_;
        // The logic may have closed this client earlier in the input; the rest of its messages are
        // then dropped, as a closed connection carries none.
        if (sender_.connected.count(client) == 0) return;
        logic_->OnMessage(client, wire::Message::Create(TagValue(tag), payload));
        CloseWhatWasAsked();
    }

    // The clock jumps the whole way and the logic ticks once at the end, not once per step: 10
    // steps are a jump of 1 s and one tick.
    void Wait(int steps) {
        clock_.Advance(steps * kWaitStep);
        logic_->OnTick(clock_.Now());
        CloseWhatWasAsked();
    }

    void End() {
        // Loops over a copy, because Close erases from the set itself.
        for (const server::ClientId client : std::set(sender_.connected)) Close(client);
        Check(logic_->Rooms().RoomsOnline() == 0);
        Check(logic_->Context().Sessions().SignedInCount() == 0);
        clock_.Advance(std::chrono::hours(25));
        // Nobody is connected any more, so a message sent during this tick fails the sender's
        // check.
        logic_->OnTick(clock_.Now());
        std::error_code ignored;
        // The error code overload keeps a failed removal from throwing and ending the run.
        std::filesystem::remove_all(OutboxFolder(), ignored);
    }

private:
    // Sends a request and returns the one reply of the same tag to it.
    template <typename Reply, typename Request>
    Reply Exchange(server::ClientId client, const Request& request) {
        sender_.keepSent = true;
        sender_.sent.clear();
        // The reply is looked for as soon as this returns, so the logic has to answer within
        // OnMessage itself, without a tick.
        Deliver(client == clientB_, Request::kTag, protocol::Encode(request));
        sender_.keepSent = false;
        // Other messages may surround the reply, so the first one with its tag is taken.
        const auto reply =
            std::find_if(sender_.sent.begin(), sender_.sent.end(),
                         [](const wire::Message& message) { return message.Tag() == TagValue(Reply::kTag); });
        Check(reply != sender_.sent.end());
        return protocol::Decode<Reply>(*reply);
    }

    void CloseWhatWasAsked() {
        // Asks again after each close, since a disconnect can make the logic request further ones.
        while (!sender_.closing.empty()) {
            const server::ClientId client = sender_.closing.back();
            sender_.closing.pop_back();
            // Skips a client that was noted twice or has already left.
            if (sender_.connected.count(client) == 1) Close(client);
        }
    }

    void Close(server::ClientId client) {
        // The client still counts as connected during this call, so a last message to it passes
        // the sender's check; it is erased only afterwards.
        logic_->OnDisconnected(client);
        sender_.connected.erase(client);
    }

    CheckingSender sender_;
    server::ManualServerClock clock_;
    // Built from the sender and the clock, so it stays declared below them: members are destroyed
    // in reverse order, the logic first.
    std::unique_ptr<server::GameLogic> logic_;
    server::ClientId lastClient_ = 0;
    server::ClientId clientA_ = 0;
    server::ClientId clientB_ = 0;
};

}  // namespace

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets{
        {"fuzz_account_requests", TagFamily::Account, Start::Connected},
        {"fuzz_lobby_requests", TagFamily::Lobby, Start::SignedIn},
        {"fuzz_player_service_requests", TagFamily::PlayerServices, Start::SignedIn},
        {"fuzz_match_requests", TagFamily::Match, Start::InRobotMatch},
    };
    return targets;
}

// Aborts for a family without a target. The reference stays valid because the list is a static
// that is not changed.
const Target& TargetOf(TagFamily family) {
    for (const Target& target : Targets()) {
        if (target.family == family) return target;
    }
    std::abort();
}

std::vector<Tags::Message> TagsOf(TagFamily family) {
    std::vector<Tags::Message> tags;
    // Stops at the first unknown number, so this relies on the tags running from 0 without a gap;
    // tags behind a gap would be left out.
    for (std::uint16_t value = 0; FamilyOf(value) != TagFamily::Unknown; ++value) {
        if (FamilyOf(value) == family) tags.push_back(static_cast<Tags::Message>(value));
    }
    return tags;
}

void Run(const Target& target, std::span<const std::uint8_t> input) {
    const std::vector<Tags::Message> tags = TagsOf(target.family);
    // Created by the first input and kept for the later ones, so what the logic stores, such as
    // accounts, carries over between inputs.
    static Server server;
    server.Begin(target.start);
    std::size_t at = 0;
    // A step needs both of its header bytes; a single byte left at the end is ignored.
    while (at + 2 <= input.size()) {
        const std::uint8_t operation = input[at];
        const std::uint8_t length = input[at + 1];
        at += 2;
        if (operation >= kFirstWait) {
            server.Wait(length + 1);
            continue;
        }
        const std::size_t taken = std::min<std::size_t>(length, input.size() - at);
        wire::MessageWriter payload;
        for (const std::uint8_t byte : input.subspan(at, taken)) payload.WriteByte(byte);
        at += taken;
        // With five tags, operation 7 is odd, so it comes from B, and 7 / 2 = 3 picks tags[3];
        // operation 17 gives 8, which wraps to tags[3] as well.
        server.Deliver(operation % 2 == 1, tags[(operation / 2) % tags.size()], payload);
    }
    server.End();
}

InputBuilder& InputBuilder::SendBytes(Tags::Message tag, const wire::MessageWriter& payload, bool fromB) {
    const auto index = std::find(tags_.begin(), tags_.end(), tag) - tags_.begin();
    // A tag of another family is not found, which makes the index equal to the size and aborts.
    Check(static_cast<std::size_t>(index) < tags_.size());
    Check(payload.Bytes().size() <= 255);
    // The reverse of the decoding in Run: position 3 from B becomes 7. Positions up to 95 fit, as
    // 95 * 2 + 1 = 191 is the last value below kFirstWait.
    bytes_.push_back(static_cast<std::uint8_t>(index * 2 + (fromB ? 1 : 0)));
    bytes_.push_back(static_cast<std::uint8_t>(payload.Bytes().size()));
    bytes_.insert(bytes_.end(), payload.Bytes().begin(), payload.Bytes().end());
    return *this;
}

InputBuilder& InputBuilder::Wait(int steps) {
    Check(steps >= 1 && steps <= 256);
    bytes_.push_back(kFirstWait);
    // Stored less one so that 256 steps fit a byte; Run adds the one back.
    bytes_.push_back(static_cast<std::uint8_t>(steps - 1));
    return *this;
}

}  // namespace logic_fuzz
