#pragma once
// Drives a GameLogic the way the network layer does: messages built with the client's own writer,
// answers recorded by a fake sender, time moved by a manual clock, and a folder of its own per test.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/net/wire/Message.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/AccountMessages.h"
#include "core/protocol/Codec.h"
#include "server/logic/GameLogic.h"
#include "server/logic/SqliteAccountStore.h"
#include "server/net/ServerClock.h"
#include "server/net/ServerLogic.h"
#include "tests/support/WireReply.h"

namespace server::logic_test {

class RecordingSender final : public ClientSender {
public:
    struct Sent {
        ClientId client;
        wire::Message message;
    };
    void Send(ClientId client, const wire::Message& message) override { sent.push_back({client, message}); }
    void Disconnect(ClientId client, std::string_view reason) override {
        disconnected.push_back(client);
        (void)reason;
    }

    std::vector<Sent> sent;
    std::vector<ClientId> disconnected;
};

using test_support::Byte;
using test_support::Reply;

class LogicTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the logic over a store the test can also reach (Store()); `wrap` may put a store of
    // its own around it.
    void StartLogic();
    template <typename Wrapper>
    void StartLogicWrapped() {
        StartLogicWith([](std::unique_ptr<AccountStore> inner) -> std::unique_ptr<AccountStore> {
            return std::make_unique<Wrapper>(std::move(inner));
        });
    }
    void StartLogicWith(
        const std::function<std::unique_ptr<AccountStore>(std::unique_ptr<AccountStore>)>& wrap);
    // A new logic on the same files, as after a restart of the server.
    void RestartLogic();

    void Connect(ClientId client);
    // A request of core/protocol under its tag.
    template <typename Request>
    void Send(ClientId client, const Request& request) {
        Send(client, Request::kTag, protocol::Encode(request));
    }
    // Bytes as they stand, for payloads no client would send.
    void Send(ClientId client, Tags::Message tag, const wire::MessageWriter& writer);
    void SendEmpty(ClientId client, Tags::Message tag);
    // The one reply the last message produced; fails the test when there is none or another tag.
    Reply TakeReply(ClientId client, Tags::Message tag);
    // The same, read as the payload of core/protocol it must be (throws when it is short).
    template <typename Payload>
    Payload Take(ClientId client) {
        Reply reply = TakeReply(client, Payload::kTag);
        Payload payload = protocol::Decode<Payload>(reply.reader);
        EXPECT_EQ(reply.reader.Remaining(), 0u) << "bytes after the payload";
        return payload;
    }
    // Nothing was sent since the last TakeReply.
    bool NoReply() const { return logic_sender_.sent.size() == taken_; }

    // The fake client hash of a password under a salt: upper-case hexadecimal, two digits per byte.
    static std::string ClientHash(const std::string& password, const std::vector<std::uint8_t>& salt);

    // Whole exchanges; each expects success.
    void Register(ClientId client, const std::string& email, const std::string& name,
                  const std::string& password);
    // Both login steps; returns the second step's reply.
    protocol::Login2Reply Login(
        ClientId client, const std::string& name, const std::string& password,
        protocol::LoginDoneStatus expectedStatus = protocol::LoginDoneStatus::SignedIn);
    // Connects a new client and registers and signs it in; returns the client.
    ClientId SignedInPlayer(const std::string& name, ClientId client);

    // The text of the one mail in the outbox, removed from it; empty (and a failure) unless there is
    // exactly one.
    std::string TakeMail();
    std::size_t MailCount() const;
    bool LogContains(const std::string& text) const;
    // `text` has the given shape, where '9' stands for any decimal digit and every other character
    // for itself.
    static bool MatchesDigitPattern(const std::string& text, const std::string& pattern);

    AccountStore& Store() { return *store_; }
    GameLogic& Logic() { return *logic_; }

    std::filesystem::path folder_;
    LogicOptions options_;
    ManualServerClock clock_;
    RecordingSender logic_sender_;
    std::vector<std::string> logLines_;
    std::size_t taken_ = 0;
    AccountStore* store_ = nullptr;
    std::unique_ptr<GameLogic> logic_;
};

}  // namespace server::logic_test
