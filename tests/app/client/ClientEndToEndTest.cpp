// The real `parcelora` program, headless, driven by automation scripts against a real
// `parcelora-server` on a free loopback port with a database and an outbox of its own.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/client/ChildProcess.h"

#if defined(PARCELORA_CLIENT_BINARY) && defined(PARCELORA_SERVER_BINARY)

namespace client {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::ReadWholeFile;

// Objects of the login scene and the persistent notifications.
const std::string kLogin = "LoginScene/Canvas/";
// Each prefix ends in a slash so that a script can append an object's name: kMain + "btnGuest"
// gives "LoginScene/Canvas/mainLoginPageUIPnl/btnGuest". These strings are built in the order they
// are defined, so a prefix has to stand above those made from it.
const std::string kMain = kLogin + "mainLoginPageUIPnl/";
const std::string kFields = kLogin + "Fields/";
const std::string kForm = kLogin + "FormButtons/";
const std::string kNotifications = "Persistent/PersistentManagers/NotificationMng/";
// The same two buttons serve every popup the scripts answer, so a path does not tell which message
// is open. The scripts rely on the order in which the popups appear.
const std::string kPopupFirst = kNotifications + "PopupPnl/Box/Btn1";
const std::string kPopupSecond = kNotifications + "PopupPnl/Box/Btn2";
const std::string kToast = kNotifications + "ToastPnl/ToastTxt";

// The limit for one whole client run, well above the longest single wait in a script (20 s), so
// that a script's own timeout is reported before this one ends the client.
constexpr auto kClientDeadline = 90s;

// A loopback TCP port that was free a moment ago (port lists take no 0 for "any").
int FreeLoopbackPort() {
    const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 from the value initialisation, which asks the system to pick a free one.
    // A failed socket call ends here as well, because bind refuses the descriptor -1; the caller
    // sees 0 in both cases.
    if (::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(socketFd);
        return 0;
    }
    // bind does not write the chosen port back into address, so getsockname has to fetch it before
    // the socket is closed.
    socklen_t length = sizeof(address);
    ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socketFd);
    // The port is held in network byte order; without the conversion a little-endian machine would
    // read 8080 (0x1F90) as 36895 (0x901F).
    return ntohs(address.sin_port);
}

// The login scene ready to take requests: the language chosen on a first start, the server reached.
std::string FirstStart() {
    // Suits a profile without a saved language: on a later start languagePnl is not active, so
    // those scripts leave this part out. The text ends with a newline, so the next command can be
    // appended directly.
    return "wait-scene LoginScene 10\n"
           "click " +
           kLogin +
           "languagePnl/Box/Btn_EN\n"
           "expect-log \"isConnected = true\"\n";
}

// Starts with FirstStart, so it needs a fresh profile. Registering also signs the player in, which
// the last line waits for. There is no quit at the end: the caller appends it, or more commands
// first.
std::string Register(const std::string& email, const std::string& name, const std::string& password) {
    return FirstStart() + "click " + kMain +
           "btnNewAccount\n"
           "type " +
           kFields + "infEmail " + email +
           "\n"
           "type " +
           kFields + "infName " + name +
           "\n"
           "type " +
           kFields + "infPass " + password +
           "\n"
           "type " +
           kFields + "infPassconfirm " + password +
           "\n"
           "click " +
           kForm +
           "btnRegister\n"
           "# Confirm_Email, then PrivacyAgreeMsg\n"
           "click " +
           kPopupFirst +
           "\n"
           "click " +
           kPopupFirst +
           "\n"
           "expect-log \"Login successfully\"\n";
}

// Gives each test a folder, a server and a database of its own. SetUp brings the server up and
// stores its port, RunClient starts one client after another against it, and TearDown stops the
// server before the folder goes. Two runs with the same profile name act as two starts of one
// installation; different names act as separate installations that share the server's accounts.
class ClientEndToEndTest : public ::testing::Test {
protected:
    struct Run {
        // Stays -1 when the client could not be started at all; output then holds the reason
        // instead of the program's text.
        int exitCode = -1;
        std::string output;
    };

    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders. A folder left by an earlier process with the same id is removed first,
        // so that no old database or profile is picked up.
        folder =
            fs::path(::testing::TempDir()) / ("parcelora-e2e-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(folder);
        fs::create_directories(folder / "server");
        // The last step on purpose: a FAIL inside StartServer returns from that method alone, but
        // googletest then skips the test body because SetUp recorded a fatal failure. TearDown
        // still runs.
        StartServer();
    }

    void TearDown() override {
        // The server has to end before its database and outbox are deleted. If it did not start or
        // has already been reaped, Stop returns at once.
        server.Stop();
        if (HasFailure()) {
            std::cerr << "kept for a look: " << folder << "\n";
        } else {
            fs::remove_all(folder);
        }
    }

    void StartServer() {
        // The port may be taken between the look and the server's bind: then another one.
        std::string text;
        // Every attempt asks for a new port, and text keeps what the latest attempt left, for the
        // failure message. Each attempt may take 20 s, so a server that stays silent costs about
        // 100 s in all.
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (TryStartServer(FreeLoopbackPort(), text)) return;
        }
        FAIL() << "the server did not start listening: " << text;
    }

    // Starts the server on one port and polls its log until it reports that it listens. On false
    // no server is left running, so the next attempt can reuse the same object and the same
    // database.
    bool TryStartServer(int candidate, std::string& text) {
        // With the port in its name, each port tried has its own log, and a line from an earlier
        // attempt on another port cannot be mistaken for this one.
        const fs::path log = folder / ("server-" + std::to_string(candidate) + ".log");
        std::string error;
        if (!server.Start({PARCELORA_SERVER_BINARY, "--listen", "127.0.0.1", "--ports",
                           std::to_string(candidate) + ":tcp", "--db",
                           (folder / "server" / "parcelora.db").string(), "--outbox", Outbox().string()},
                          log, error)) {
            text = error;
            return false;
        }
        const std::string listening = "listening: tcp on 127.0.0.1:" + std::to_string(candidate);
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            text = ReadWholeFile(log);
            if (text.find(listening) != std::string::npos) {
                // Stored once the server has said that it listens, so clients started from here on
                // do not race with its start.
                port = candidate;
                return true;
            }
            // A zero timeout makes Wait a single poll. The test is whether there is a status, not
            // its value, so an exit with 0 counts as an end too. Wait has then cleared the pid,
            // and no Stop is needed.
            if (server.Wait(0ms)) return false;  // it ended: nothing could be bound
            std::this_thread::sleep_for(50ms);
        }
        // Silent for the full 20 s but still running: it must go before another server is started
        // on the same database.
        server.Stop();
        return false;
    }

    fs::path Outbox() const { return folder / "server" / "outbox"; }

    // Runs the client with a fresh or an earlier profile folder and the script.
    Run RunClient(const std::string& profile, const std::string& script, std::vector<std::string> extra = {},
                  bool headless = true, const std::vector<std::string>& environment = {}) {
        // Numbers the script and the log: the second run of a test uses script-2.txt and
        // client-2.log. Runs that share a profile therefore keep separate files to look at after a
        // failure.
        ++runs;
        const fs::path scriptFile = folder / ("script-" + std::to_string(runs) + ".txt");
        // The stream is a temporary that is destroyed at the end of this statement, so the script
        // is flushed and closed before the client opens it.
        std::ofstream(scriptFile) << script;
        std::vector<std::string> argv = {PARCELORA_CLIENT_BINARY,
                                         "--profile",
                                         (folder / profile).string(),
                                         "--ports",
                                         std::to_string(usePort.value_or(port)) + ":tcp",
                                         "--automation",
                                         scriptFile.string()};
        if (headless) argv.push_back("--headless");
        // Extra options come after the built-in ones. The test with a file as profile passes a
        // second --profile here and expects the message to name that one.
        argv.insert(argv.end(), extra.begin(), extra.end());
        const fs::path output = folder / ("client-" + std::to_string(runs) + ".log");
        ChildProcess client;
        std::string error;
        Run run;
        if (!client.Start(argv, output, error, environment)) {
            run.output = error;
            return run;
        }
        const std::optional<int> status = client.Wait(kClientDeadline);
        // After the deadline the status comes from Stop, for example 143 (128 + 15) when SIGTERM
        // ends the client. The line added to the output below tells such a run from one that ended
        // by itself.
        run.exitCode = status ? *status : client.Stop();
        // Read after the client has ended and been reaped, so nothing it wrote is still to come.
        run.output = ReadWholeFile(output);
        if (!status) run.output += "\n(killed after the deadline)";
        return run;
    }

    // Every mail in the outbox, in no particular order.
    std::vector<std::string> Mail() const {
        std::vector<std::string> mail;
        std::error_code error;
        // With the error code, an outbox that does not exist gives an empty range instead of an
        // exception, and the result is an empty list.
        for (const fs::directory_entry& entry : fs::directory_iterator(Outbox(), error)) {
            // Files with another extension are passed over, so the size of the list counts mails
            // and not whatever else lies in the outbox.
            if (entry.path().extension() == ".mail") mail.push_back(ReadWholeFile(entry.path()));
        }
        return mail;
    }

    fs::path folder;
    ChildProcess server;
    // The port of the running server, 0 until one listens.
    int port = 0;
    // When set, clients connect to this port instead of the server's; the server itself is not
    // affected.
    std::optional<int> usePort;
    int runs = 0;
};

TEST_F(ClientEndToEndTest, GuestSignsInAndReachesTheLobby) {
    // Lies beside the profile folder, not in it. The option is what makes the client write it; the
    // captured output goes to a file of its own.
    const fs::path logFile = folder / "guest.log";
    const Run run = RunClient("guest",
                              FirstStart() + "click " + kMain +
                                  "btnGuest\n"
                                  "# Login_Guest_Msg, then PrivacyAgreeMsg\n"
                                  "click " +
                                  kPopupFirst +
                                  "\n"
                                  "click " +
                                  kPopupFirst +
                                  "\n"
                                  "expect-log \"Login as guest sucssessfully\"\n"
                                  "wait-scene LoadingScene\n"
                                  "wait-scene MainRoomScene 15\n"
                                  "quit\n",
                              {"--log-file", logFile.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Looks in the log file, not the captured output, and includes the level in front of the
    // message. The text is matched letter by letter, so it has to change together with the
    // client's message.
    EXPECT_NE(ReadWholeFile(logFile).find("info: Login as guest sucssessfully"), std::string::npos);
}

TEST_F(ClientEndToEndTest, ARegisteredPlayerIsSignedInAutomaticallyOnTheNextStart) {
    const Run first = RunClient("player", Register("sam@example.com", "samlee", "secret12") + "quit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;

    // The same profile as the first run, so the language and the account are remembered. The
    // script clicks and types nothing: the sign-in it waits for can come from the saved account
    // alone.
    const Run second = RunClient("player",
                                 "wait-scene LoginScene 10\n"
                                 "expect-active " +
                                     kLogin +
                                     "languagePnl false\n"
                                     "expect-log \"automatic log-in of samlee\"\n"
                                     "expect-log \"Login successfully\"\n"
                                     "wait-scene MainRoomScene 20\n"
                                     "quit\n");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    // The remembered password must not show up in what the client prints while it signs in by
    // itself.
    EXPECT_EQ(second.output.find("secret12"), std::string::npos);
}

TEST_F(ClientEndToEndTest, AWrongPasswordIsRefused) {
    const Run registered = RunClient("first", Register("sam@example.com", "samlee", "secret12") + "quit\n");
    ASSERT_EQ(registered.exitCode, 0) << registered.output;

    // A fresh profile has no remembered account, so the login form is really used. The account
    // exists because both clients talk to the same server. The button being active again shows
    // that the player can have another try.
    const Run refused = RunClient("second", FirstStart() + "click " + kMain +
                                                "btnLoginMain\n"
                                                "type " +
                                                kFields +
                                                "infName samlee\n"
                                                "type " +
                                                kFields +
                                                "infPass wrong123\n"
                                                "click " +
                                                kForm +
                                                "btnLogin2\n"
                                                "expect-log \"-> Wrong_Pass\"\n"
                                                "expect-text " +
                                                kToast +
                                                " \"Wrong password\"\n"
                                                "expect-active " +
                                                kForm +
                                                "btnLogin2 true\n"
                                                "quit\n");
    EXPECT_EQ(refused.exitCode, 0) << refused.output;
    // The script's expect-log waits for a line to appear; that a line is absent has to be checked
    // here, on the whole output.
    EXPECT_EQ(refused.output.find("Login successfully"), std::string::npos);
}

TEST_F(ClientEndToEndTest, APasswordIsResetWithTheMailedCodeAndTheNewOneSignsIn) {
    const Run registered = RunClient("first", Register("sam@example.com", "samlee", "secret12") + "quit\n");
    ASSERT_EQ(registered.exitCode, 0) << registered.output;

    // The first of two runs with this profile: it asks for the code and quits, since the code must
    // be read from the outbox before a script can type it.
    const Run requested = RunClient("second", FirstStart() + "click " + kMain +
                                                  "btnLoginMain\n"
                                                  "click " +
                                                  kForm +
                                                  "btnForgetPass\n"
                                                  "# Forget_Pass_Msg: no code yet\n"
                                                  "click " +
                                                  kPopupSecond +
                                                  "\n"
                                                  "type " +
                                                  kFields +
                                                  "infEmail sam@example.com\n"
                                                  "type " +
                                                  kFields +
                                                  "infName samlee\n"
                                                  "click " +
                                                  kForm +
                                                  "btnSubmit\n"
                                                  "expect-text " +
                                                  kToast +
                                                  " \"We sent a code to your e-mail\"\n"
                                                  "expect-active " +
                                                  kForm +
                                                  "btnReset true\n"
                                                  "quit\n");
    ASSERT_EQ(requested.exitCode, 0) << requested.output;
    const std::vector<std::string> mail = Mail();
    // Exactly one mail also shows that registering sent none, so mail[0] is the one with the code
    // whatever order the folder is listed in.
    ASSERT_EQ(mail.size(), 1u);
    std::smatch match;
    // The group takes the digits: "reset code is 4711" gives "4711". match holds iterators into
    // mail[0], so mail must stay alive and unchanged until the code is copied out below.
    ASSERT_TRUE(std::regex_search(mail[0], match, std::regex("reset code is ([0-9]+)"))) << mail[0];
    EXPECT_NE(mail[0].find("To: sam@example.com"), std::string::npos);
    const std::string code = match[1];

    // The profile already has its language, hence no FirstStart. The first popup button now stands
    // for having a code, where the earlier run pressed the second. After the change the script
    // signs in with the new password in the same run, which proves that the server took it.
    const Run reset = RunClient("second",
                                "wait-scene LoginScene 10\n"
                                "expect-log \"isConnected = true\"\n"
                                "click " +
                                    kMain +
                                    "btnLoginMain\n"
                                    "click " +
                                    kForm +
                                    "btnForgetPass\n"
                                    "# Forget_Pass_Msg: the code is here\n"
                                    "click " +
                                    kPopupFirst +
                                    "\n"
                                    "type " +
                                    kFields +
                                    "infName samlee\n"
                                    "type " +
                                    kFields +
                                    "infPass newpass34\n"
                                    "type " +
                                    kFields +
                                    "infPassconfirm newpass34\n"
                                    "type " +
                                    kFields + "infCode " + code +
                                    "\n"
                                    "click " +
                                    kForm +
                                    "btnReset\n"
                                    "expect-text " +
                                    kToast +
                                    " \"Your password was changed\"\n"
                                    "click " +
                                    kMain +
                                    "btnLoginMain\n"
                                    "type " +
                                    kFields +
                                    "infName samlee\n"
                                    "type " +
                                    kFields +
                                    "infPass newpass34\n"
                                    "click " +
                                    kForm +
                                    "btnLogin2\n"
                                    "expect-log \"Login successfully\"\n"
                                    "quit\n");
    EXPECT_EQ(reset.exitCode, 0) << reset.output;
}

TEST_F(ClientEndToEndTest, AForgottenUserNameIsMailed) {
    const Run registered = RunClient("first", Register("sam@example.com", "samlee", "secret12") + "quit\n");
    ASSERT_EQ(registered.exitCode, 0) << registered.output;

    // The mail address alone is typed, as the user name is what the player has lost. The client
    // then returns to the main page, which the last expect-active checks.
    const Run reminded = RunClient("second", FirstStart() + "click " + kMain +
                                                 "btnLoginMain\n"
                                                 "click " +
                                                 kForm +
                                                 "btnForgetUserName\n"
                                                 "click " +
                                                 kPopupFirst +
                                                 "\n"
                                                 "type " +
                                                 kFields +
                                                 "infEmail sam@example.com\n"
                                                 "click " +
                                                 kForm +
                                                 "btnSubmit\n"
                                                 "expect-log \"sumbit forget User Name\"\n"
                                                 "expect-text " +
                                                 kToast +
                                                 " \"We sent your user name to your e-mail\"\n"
                                                 "expect-active " +
                                                 kMain +
                                                 "btnLoginMain true\n"
                                                 "quit\n");
    // An ASSERT, because the mail looked at next exists only if the script got through.
    ASSERT_EQ(reminded.exitCode, 0) << reminded.output;
    const std::vector<std::string> mail = Mail();
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_NE(mail[0].find("the user name of your account is samlee"), std::string::npos) << mail[0];
}

TEST_F(ClientEndToEndTest, AFailingCommandNamesItsLineAndTheProgramStillSavesItsSettings) {
    // Nothing listens on a port that was just free.
    usePort = FreeLoopbackPort();
    // FreeLoopbackPort gives 0 when it finds no port, and port lists do not take 0: the client
    // would then fail for another reason than the one tested.
    ASSERT_NE(*usePort, 0);

    const Run run = RunClient("dead",
                              "wait-scene LoginScene 10\n"
                              "expect-text " +
                                  kToast +
                                  " \"Couldn't connect to the server\"\n"
                                  "# Will_Connect: cancel\n"
                                  "click " +
                                  kPopupSecond +
                                  "\n"
                                  "click " +
                                  kLogin +
                                  "languagePnl/Box/Btn_EN\n"
                                  "wait-scene MainRoomScene 1\n"
                                  "quit\n");
    // A script that fails gives 1, while a bad option gives 2 in the tests further down.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("line 6: wait-scene MainRoomScene 1: the scene \"MainRoomScene\" did not load; "
                              "the active scene is \"LoginScene\" (waited 1 s)"),
              std::string::npos)
        << run.output;
    // The language chosen before the failure was saved on the way out.
    EXPECT_NE(ReadWholeFile(folder / "dead" / "settings.json").find("LanguageTag"), std::string::npos);
}

#if defined(PARCELORA_CLIENT_SDL)
TEST_F(ClientEndToEndTest, AWindowedRunDrawsTheLoginSceneAndSavesAScreenshot) {
    const fs::path picture = folder / "login.png";
    // Offscreen: a window and a renderer without any display. Mesa's driver keeps allocations to
    // the end of the process, so this run leaves leak checking aside.
    const Run run = RunClient("windowed", FirstStart() + "screenshot \"" + picture.string() + "\"\nquit\n",
                              {}, false, {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Client: started in a window"), std::string::npos) << run.output;
    // A PNG file starts with the byte 0x89 and then the letters PNG, so the comparison begins at
    // offset 1.
    EXPECT_EQ(ReadWholeFile(picture).substr(1, 3), "PNG");
    // Without a sound card the platform's one warning says so; the sound library's own lines stay out.
    EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
}
#endif

// Counts matches that do not overlap, as each search resumes behind the last match: "aa" is found
// twice in "aaaa". The part must not be empty, or the search would not move on.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST_F(ClientEndToEndTest, WithoutADisplayTheProgramSaysSoOnceAndRunsHeadless) {
    // The run goes without --headless, so falling back is the client's own decision. The three
    // entries replace inherited ones of the same name, which keeps the result independent of the
    // display of the machine that runs the test.
    const Run run = RunClient("nodisplay", "wait-scene LoginScene 10\nquit\n", {}, false,
                              {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // One message exactly: a repeated one fails as well as a missing one.
    EXPECT_EQ(Occurrences(run.output, "no display"), 1u) << run.output;
    EXPECT_NE(run.output.find("Client: started headless"), std::string::npos) << run.output;
}

TEST_F(ClientEndToEndTest, AProfileThatIsAFileIsRefusedAndNothingRuns) {
    const fs::path file = folder / "profile.txt";
    std::ofstream(file) << "not a folder";
    const Run run = RunClient("unused", "quit\n", {"--profile", file.string()});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // Compares the whole output, so a further line, such as one from a started client, would fail
    // the test.
    EXPECT_EQ(run.output,
              "--profile: " + file.string() + " is a file, not a folder; give a folder for the settings\n");
    // The refused file must keep its content.
    EXPECT_EQ(ReadWholeFile(file), "not a folder");
}

TEST_F(ClientEndToEndTest, ABadOptionExitsWithTwoAndOneLineNamingIt) {
    // --seed is followed by another option, which must not be swallowed as its value.
    const Run run = RunClient("unused", "quit\n", {"--seed", "--headless"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(run.output, "--seed: needs a value (--seed N)\n");
    // The options are checked before the profile folder is created, so a refused start leaves
    // nothing behind.
    EXPECT_FALSE(fs::exists(folder / "unused"));
}

TEST_F(ClientEndToEndTest, ASecondServerOnTheSameDatabaseRefusesToStart) {
    // If an ASSERT leaves the test early, the destructor stops this server.
    ChildProcess second;
    std::string error;
    const fs::path log = folder / "second-server.log";
    const fs::path database = folder / "server" / "parcelora.db";
    // A port of its own, so that the refusal comes from the shared database and not from a port
    // already in use.
    const std::string ports = std::to_string(FreeLoopbackPort()) + ":tcp";
    ASSERT_TRUE(second.Start({PARCELORA_SERVER_BINARY, "--listen", "127.0.0.1", "--ports", ports, "--db",
                              database.string(), "--outbox", Outbox().string()},
                             log, error))
        << error;
    // The refusal must end the process, not just be logged. Having waited for the end, the log
    // read below is complete.
    const std::optional<int> status = second.Wait(20s);
    ASSERT_TRUE(status.has_value()) << "still running: " << ReadWholeFile(log);
    EXPECT_EQ(*status, 1);
    const std::string text = ReadWholeFile(log);
    EXPECT_NE(text.find("the database " + database.string() + " is in use by another parcelora-server"),
              std::string::npos)
        << text;
    // The database is checked before any port is opened, so a refused server does not get as far
    // as this line.
    EXPECT_EQ(text.find("listening:"), std::string::npos) << "no port taken: " << text;
}

TEST_F(ClientEndToEndTest, AMalformedScriptIsRefusedBeforeAnythingStarts) {
    const Run run = RunClient("untouched", "wait-scene LoginScene\nclick\nfly away\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("line 2: click: expected 1 argument (click PATH), got 0"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("line 3: fly away: unknown command \"fly\""), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(folder / "untouched"));
}

}  // namespace
}  // namespace client

#endif
