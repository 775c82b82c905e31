// Holds many connections on the reference server and on a bare echo server, each in a child
// process, and prints resident memory per connection and the rate of tag-23 requests of the two
// side by side, as ratios, and the rate of guest sign-ins on the game logic.
// Usage: bench_server [connections] [seconds per rate run] [guest sign-ins]
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/server/BareEchoServer.h"
#include "bench/server/ChildServer.h"
#include "bench/server/LoadClients.h"
#include "core/net/wire/Framing.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/AccountMessages.h"
#include "core/protocol/Codec.h"
#include "server/logic/GameLogic.h"
#include "server/net/Log.h"
#include "server/net/ServerHost.h"
#include "server/net/testkit/TestClient.h"

namespace {

constexpr int kServerThreads = 2;
constexpr int kClientThreads = 4;
constexpr std::uint16_t kOnlineData = static_cast<std::uint16_t>(Tags::Message::RM_OnlineData);

// The trivial logic: answers every tag-23 request with an empty tag-23 message.
class OnlineCounterLogic final : public server::ServerLogic {
public:
    explicit OnlineCounterLogic(server::ClientSender& sender) : sender_(sender) {}
    void OnConnected(const server::ConnectionInfo&) override {}
    void OnMessage(server::ClientId client, const wire::Message& message) override {
        if (message.Tag() == kOnlineData) sender_.Send(client, wire::Message::CreateEmpty(kOnlineData));
    }
    void OnDisconnected(server::ClientId) override {}

private:
    server::ClientSender& sender_;
};

struct ReferenceServer {
    server::ServerHost host;
    OnlineCounterLogic logic{host.Sender()};
    explicit ReferenceServer(const server::ServerHostOptions& options) : host(options) {}
    ~ReferenceServer() { host.Stop(); }  // before the logic goes
};

server::ServerHostOptions BenchHostOptions() {
    server::ServerHostOptions options;
    options.networkThreads = kServerThreads;
    // The closed loop sends far faster than a game client; the flood guard would end it.
    options.requestsPerSecond = 1e9;
    options.requestBurst = 1e9;
    return options;
}

// The real game logic on a fresh database in a temporary folder.
struct GameServer {
    server::SystemServerClock clock;
    server::ServerHost host{BenchHostOptions()};
    std::unique_ptr<server::GameLogic> logic;
    std::string folder;
    ~GameServer() {
        host.Stop();  // before the logic goes
        logic.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

std::shared_ptr<void> StartGameServer(std::uint16_t& port) {
    server::Log::SetLevel(server::LogLevel::Warning);
    char folder[] = "/tmp/parcelora-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return nullptr;
    auto game = std::make_shared<GameServer>();
    game->folder = folder;
    server::LogicOptions options;
    options.databasePath = std::string(folder) + "/bench.db";
    options.outboxFolder = std::string(folder) + "/outbox";
    options.log = [](server::LogicLogLevel level, std::string_view line) {
        if (level != server::LogicLogLevel::Info)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    };
    game->logic = std::make_unique<server::GameLogic>(options, game->host.Sender(), game->clock);
    if (!game->logic->Ready()) return nullptr;
    game->host.Start(*game->logic, {"127.0.0.1"}, {{0, server::TransportKind::Tcp}});
    port = game->host.PortOf(server::TransportKind::Tcp).value_or(0);
    return game;
}

wire::Message GuestSignIn() {
    return protocol::MakeMessage(protocol::LoginGuestRequest{{2, 0, 3}});
}

// Guest sign-ins per second: each connection signs in once, all at the same time.
double GuestSignInRate(const bench::ChildServer& child, int guests) {
    // One sign-in through the test client first, to be sure the answer is a success.
    auto probe = server::testkit::TestClient::Connect(server::TransportKind::Tcp, child.Port());
    if (!probe->IsConnected() || !probe->Send(GuestSignIn())) return 0;
    const auto reply = probe->Receive();
    if (!reply || reply->Tag() != static_cast<std::uint16_t>(Tags::Message::MM_Login_Guest) ||
        reply->Payload().empty() || reply->Payload()[0] != 2) {
        std::fprintf(stderr, "guest sign-in: unexpected answer\n");
        return 0;
    }
    std::vector<std::uint8_t> request;
    wire::AppendStreamFrame(GuestSignIn(), request);
    bench::LoadClients clients;
    std::string error;
    if (!clients.Open(child.Port(), guests, 9 + 4 + 3 + 2, error)) return 0;
    const auto start = std::chrono::steady_clock::now();
    if (!clients.Round(request)) return 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return guests / seconds;
}

int RaiseOpenFileLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
    return static_cast<int>(limit.rlim_cur);
}

struct Figures {
    std::size_t connections = 0;
    double bytesPerConnection = 0;
    double requestsPerSecond = 0;
};

bool Measure(const char* name, const bench::ChildServer& child, int connections, std::size_t setUpBytes,
             std::chrono::milliseconds duration, Figures& figures) {
    std::vector<std::uint8_t> request;
    wire::AppendStreamFrame(wire::Message::CreateEmpty(kOnlineData), request);
    bench::LoadClients clients;
    std::string error;
    const std::size_t before = child.ResidentBytes();
    if (!clients.Open(child.Port(), connections, setUpBytes, error)) {
        std::fprintf(stderr, "%s: %s after %zu connections\n", name, error.c_str(), clients.Count());
        return false;
    }
    // One round of requests, as every client sends its tag-23 request every few seconds.
    if (!clients.Round(request)) {
        std::fprintf(stderr, "%s: not every connection was answered\n", name);
        return false;
    }
    const std::size_t after = child.ResidentBytes();
    figures.connections = clients.Count();
    figures.bytesPerConnection = static_cast<double>(after - before) / static_cast<double>(connections);
    figures.requestsPerSecond = clients.ClosedLoop(request, duration, kClientThreads);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int connections = argc > 1 ? std::atoi(argv[1]) : 10000;
    const auto duration = std::chrono::milliseconds(argc > 2 ? std::atoi(argv[2]) * 1000 : 3000);
    const int guests = argc > 3 ? std::atoi(argv[3]) : 2000;
    const int fileLimit = RaiseOpenFileLimit();
    if (connections + 64 > fileLimit) {
        std::fprintf(stderr, "open-file limit %d is too low for %d connections\n", fileLimit, connections);
        return 1;
    }

    // Both servers start before this process has a thread of its own.
    bench::ChildServer reference([](std::uint16_t& port) -> std::shared_ptr<void> {
        server::Log::SetLevel(server::LogLevel::Warning);
        auto server = std::make_shared<ReferenceServer>(BenchHostOptions());
        server->host.Start(server->logic, {"127.0.0.1"}, {{0, server::TransportKind::Tcp}});
        port = server->host.PortOf(server::TransportKind::Tcp).value_or(0);
        return server;
    });
    bench::ChildServer echo([](std::uint16_t& port) -> std::shared_ptr<void> {
        auto server = std::make_shared<bench::BareEchoServer>(kServerThreads);
        port = server->Port();
        return server;
    });
    bench::ChildServer game(StartGameServer);
    if (!reference.Ok() || !echo.Ok()) {
        std::fprintf(stderr, "a server did not start\n");
        return 1;
    }

    // Greeting (9 bytes) and the framed identification (4 + 3 + 2 bytes).
    constexpr std::size_t kSetUpBytes = 9 + 4 + 3 + 2;
    Figures server;
    Figures baseline;
    if (!Measure("reference server", reference, connections, kSetUpBytes, duration, server) ||
        !Measure("bare echo", echo, connections, 0, duration, baseline)) {
        return 1;
    }
    std::printf(
        "connections held at once: %zu (reference server), %zu (bare echo); %d server threads, %d client "
        "threads\n",
        server.connections, baseline.connections, kServerThreads, kClientThreads);
    std::printf(
        "resident memory per connection: server %.1f KB, bare echo %.1f KB; server/echo %.2f, "
        "server/target(20 KB) %.2f\n",
        server.bytesPerConnection / 1024, baseline.bytesPerConnection / 1024,
        server.bytesPerConnection / baseline.bytesPerConnection, server.bytesPerConnection / (20 * 1024));
    std::printf(
        "tag-23 requests per second, one in flight per connection: server %.0f, bare echo %.0f; server/echo "
        "%.2f (target >= 0.50)\n",
        server.requestsPerSecond, baseline.requestsPerSecond,
        server.requestsPerSecond / baseline.requestsPerSecond);
    const double signIns = game.Ok() ? GuestSignInRate(game, guests) : 0;
    if (signIns == 0) {
        std::fprintf(stderr, "guest sign-in: the game server did not answer as expected\n");
        return 1;
    }
    std::printf(
        "guest sign-ins per second (%d at once, game logic on SQLite): %.0f; sign-ins/echo requests %.4f\n",
        guests, signIns, signIns / baseline.requestsPerSecond);

    return 0;
}
