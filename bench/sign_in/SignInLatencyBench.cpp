// The online-counter request of one player, its round trips timed on the idle server and then while
// 16 other connections sign in with their passwords in a loop (the verifier at its real cost). Prints
// both p50 and p99 and their ratio; the loaded p99 must stay under 50 ms.
// Usage: bench_sign_in [signing-in connections] [probes per phase]
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/net/wire/EndOfDataError.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/AccountMessages.h"
#include "core/protocol/Codec.h"
#include "core/protocol/PlayerServiceMessages.h"
#include "server/logic/GameLogic.h"
#include "server/net/Log.h"
#include "server/net/testkit/TestClient.h"
#include "server/net/testkit/TestServer.h"

namespace {

using server::testkit::TestClient;
using Clock = std::chrono::steady_clock;

constexpr double kLoadedP99LimitMs = 50.0;

// Any upper-case hexadecimal text of twice the salt's length is a well-formed client hash.
std::string HashFor(int index) {
    // Only the first character depends on the index: 0 gives "0AAA...", and 17 gives "1AAA...",
    // the same as 1. Registration and sign-in both derive the hash from the index, so they agree.
    std::string hash(32, 'A');
    hash[0] = "0123456789ABCDEF"[index % 16];
    return hash;
}

// The status of the next reply, read as the payload of the tag it must carry; 255 for none.
template <typename Reply>
std::uint8_t Status(TestClient& client) {
    const auto reply = client.Receive();
    // 255 matches none of the statuses the callers compare with, so a missing or unexpected reply
    // counts as a failed step.
    if (!reply || reply->Tag() != TagValue(Reply::kTag)) return 255;
    try {
        return static_cast<std::uint8_t>(protocol::Decode<Reply>(*reply).status);
    } catch (const wire::EndOfDataError&) {
        return 255;
    }
}

// Two request-and-reply steps on one connection, the second sent only after the first is accepted.
// The accepted status differs: 2 for the first step, 1 for the second.
bool Register(TestClient& client, const std::string& name, const std::string& hash) {
    client.Send(protocol::MakeMessage(protocol::Register1Request{name + "@example.com", name}));
    if (Status<protocol::Register1Reply>(client) != 2) return false;
    client.Send(protocol::MakeMessage(protocol::Register2Request{name, hash}));
    return Status<protocol::Register2Reply>(client) == 1;
}

// Runs repeatedly on the same connection under load. Both replies are consumed on success, so the
// next round starts with no answer left over.
bool SignIn(TestClient& client, const std::string& name, const std::string& hash) {
    client.Send(protocol::MakeMessage(protocol::Login1Request{name, {2, 0, 3}}));
    if (Status<protocol::Login1Reply>(client) != 2) return false;
    client.Send(protocol::MakeMessage(protocol::Login2Request{name, hash}));
    return Status<protocol::Login2Reply>(client) == 2;
}

struct Percentiles {
    double p50 = 0, p99 = 0;
};

// Sends one request at a time and waits for its answer, so each sample is a full round trip. A
// missing answer ends the program, so the percentiles rest on exactly `count` samples.
Percentiles ProbeOnlineCounters(TestClient& probe, int count) {
    std::vector<double> millis;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        probe.Send(protocol::MakeMessage(protocol::OnlineDataRequest{}));
        if (!probe.Receive()) {
            std::fprintf(stderr, "bench_sign_in: the probe got no answer\n");
            std::exit(1);
        }
        // Taken before the pause below, which therefore adds nothing to the latency.
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // About the pace of a lobby (every 5 s) compressed: a few per second per probe.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::sort(millis.begin(), millis.end());
    // Picks sorted samples without interpolation: with 300 of them, p50 is index 150 and p99 is
    // index 297, the third largest. An empty list would make `size() - 1` wrap around, so `count`
    // must be positive.
    return {millis[millis.size() / 2], millis[std::min(millis.size() - 1, millis.size() * 99 / 100)]};
}

}  // namespace

int main(int argc, char** argv) {
    const int signers = argc > 1 ? std::atoi(argv[1]) : 16;
    const int probes = argc > 2 ? std::atoi(argv[2]) : 300;
    // Also catches text that is not a number, which atoi turns into 0.
    if (signers <= 0 || probes <= 0) {
        std::fprintf(stderr, "usage: bench_sign_in [signing-in connections] [probes per phase]\n");
        return 2;
    }
    server::Log::SetSink([](server::LogLevel, std::string_view) {});
    // The process id keeps runs at the same time out of each other's database.
    const auto folder =
        std::filesystem::temp_directory_path() / ("parcelora-bench-sign-in-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);

    server::LogicOptions options;  // the real verifier cost
    options.databasePath = (folder / "accounts.db").string();
    options.outboxFolder = (folder / "outbox").string();
    options.log = [](server::LogicLogLevel, std::string_view) {};
    server::ServerHostOptions hostOptions;
    // Far above what the loops can reach, so that the server's work and not a request limit sets
    // the figures.
    hostOptions.requestsPerSecond = 1e9;
    hostOptions.requestBurst = 1e9;
    // The logic needs the host's sender, so the host is built first but started only once the
    // logic exists.
    auto host = std::make_unique<server::testkit::TestServer>(hostOptions);
    const server::SystemServerClock clock;
    auto logic = std::make_unique<server::GameLogic>(options, host->Sender(), clock);
    host->Start(*logic);
    const std::uint16_t port = host->Port(server::TransportKind::Tcp);

    auto probe = TestClient::Connect(server::TransportKind::Tcp, port);
    std::vector<std::unique_ptr<TestClient>> clients;
    // Registered one after another before either phase, so the cost of registration enters neither
    // measurement. During the idle phase these connections stay open but silent.
    for (int i = 0; i < signers; ++i) {
        clients.push_back(TestClient::Connect(server::TransportKind::Tcp, port));
        if (!clients.back()->IsConnected() ||
            !Register(*clients.back(), "Signer" + std::to_string(i), HashFor(i))) {
            std::fprintf(stderr, "bench_sign_in: cannot register the signing-in players\n");
            return 1;
        }
    }
    const Percentiles idle = ProbeOnlineCounters(*probe, probes);

    std::atomic<bool> stop{false};
    std::atomic<long> signIns{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < signers; ++i) {
        // `i` is captured by value because the loop goes on changing it. Each thread uses only its
        // own client, so no connection is shared.
        threads.emplace_back([&, i] {
            // Checked between sign-ins, so a thread completes the exchange it has begun before it
            // can be joined.
            while (!stop.load()) {
                if (SignIn(*clients[static_cast<std::size_t>(i)], "Signer" + std::to_string(i), HashFor(i)))
                    ++signIns;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the loop at full speed first
    const auto loadStart = Clock::now();
    // Sign-ins from the warm-up are subtracted: a count going from 40 to 340 gives 300 for the
    // measured interval.
    const long before = signIns.load();
    const Percentiles loaded = ProbeOnlineCounters(*probe, probes);
    const double seconds = std::chrono::duration<double>(Clock::now() - loadStart).count();
    const long during = signIns.load() - before;
    stop = true;
    for (auto& thread : threads) thread.join();
    // The host was started with a reference to the logic, so it goes first. The folder goes last,
    // after the logic whose database lies in it.
    host.reset();
    logic.reset();
    std::filesystem::remove_all(folder);

    std::printf("online counters, idle server:          p50 %7.2f ms  p99 %7.2f ms\n", idle.p50, idle.p99);
    std::printf("online counters, %2d signing in:        p50 %7.2f ms  p99 %7.2f ms\n", signers, loaded.p50,
                loaded.p99);
    std::printf("loaded / idle:                          p50 %7.2fx   p99 %7.2fx\n", loaded.p50 / idle.p50,
                loaded.p99 / idle.p99);
    std::printf("password sign-ins meanwhile: %.1f per second\n", static_cast<double>(during) / seconds);
    // Strictly below: a p99 of exactly 50 ms fails. The exit status carries the verdict to a
    // calling script.
    const bool met = loaded.p99 < kLoadedP99LimitMs;
    std::printf("loaded p99 under %.0f ms: %s\n", kLoadedP99LimitMs, met ? "yes" : "NO");
    return met ? 0 : 1;
}
