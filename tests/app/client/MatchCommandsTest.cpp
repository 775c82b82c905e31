// The match commands of the automation driver on the stepped clock: wait-turn, click-free-line and
// play-match against a board scene whose server is the test (every line request is answered here,
// as the test's opponent would have it).
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/client/automation/AutomationRunner.h"
#include "app/client/automation/AutomationScript.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "game/match/Trigger.h"
#include "tests/game/match/MatchFixture.h"

namespace client {
namespace {

class MatchCommands : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        runner = std::make_unique<AutomationRunner>(
            E(), [this] { StepFrame(); }, logHistory, AutomationRunnerOptions{10.0, 1.0 / kFrame});
    }
    void TearDown() override {
        runner.reset();
        MatchFixture::TearDown();
    }

    // One frame; a line sent meanwhile is answered by `answer`, once it reaches the server.
    void StepFrame() {
        H().Step(1, kFrame);
        if (everyFrame) everyFrame();
        GameCntrl* game = Game();
        if (game == nullptr || game->LineSelected == nullptr || !game->isWaitingForServerMsg) return;
        PollUntil([&] { return LineRequests().size() > answered; }, std::chrono::seconds(5));
        const std::vector<std::uint16_t> lines = LineRequests();
        while (answered < lines.size()) answer(lines[answered++]);
    }
    std::vector<std::uint16_t> LineRequests() {
        std::vector<std::uint16_t> lines;
        for (const auto& request : server->Requests()) {
            if (request.tag != TagValue(Tags::Message::G_lineSelected)) continue;
            wire::MessageReader reader(request.payload);
            lines.push_back(protocol::Decode<protocol::LineSelectedRequest>(reader).lineNum);
        }
        return lines;
    }
    // The reason the script failed; empty when every command held.
    std::string Run(const std::string& text) {
        const AutomationScript script = AutomationScript::Parse(text);
        EXPECT_TRUE(script.Ok());
        const AutomationOutcome outcome = runner->Run(script);
        return outcome.ok ? std::string() : outcome.reason;
    }
    // Free lines, by number.
    std::vector<std::uint16_t> FreeLines() {
        std::vector<std::uint16_t> free;
        for (std::size_t i = 0; i < Game()->linesList.size(); ++i) {
            if (Game()->linesList[i]->tag == "Lines") free.push_back(static_cast<std::uint16_t>(i));
        }
        return free;
    }
    void Begin(const std::string& board) {
        MakeRoom(1);
        EnterBoard(board);
        StartMatchAllWorth(1);
    }

    LogHistory logHistory;
    std::unique_ptr<AutomationRunner> runner;
    std::function<void(std::uint16_t line)> answer = [this](std::uint16_t line) {
        LineArrives(me, Other(1), line, {});
    };
    std::size_t answered = 0;
    std::function<void()> everyFrame;
};

TEST_F(MatchCommands, WaitTurnHoldsOnThisClientsTurnAndSaysWhyNot) {
    MakeRoom(1);
    EnterBoard("SquareBoard_9");
    EXPECT_NE(Run("wait-turn 0.5").find("not this client's turn: the board is hidden (the countdown"),
              std::string::npos);
    StartMatchAllWorth(1);
    EXPECT_EQ(Run("wait-turn 0.5"), "");

    TurnArrives(Other(1));
    EXPECT_EQ(Run("wait-turn 0.5"), "not this client's turn: it is \"P1\"'s turn (waited 0.5 s)");
    // The turn coming back while the command waits makes it hold.
    int frames = 0;
    everyFrame = [&] {
        if (++frames == 20) TurnArrives(me);
    };
    EXPECT_EQ(Run("wait-turn 5"), "");
    EXPECT_EQ(frames, 20);
}

TEST_F(MatchCommands, WaitTurnFailsOnceTheMatchIsOverOrWithoutOne) {
    Begin("SquareBoard_9");
    TurnArrives(Other(1));
    GameEndArrives({{me, 10, 2}, {Other(1), 20, 4}});
    EXPECT_EQ(Run("wait-turn 5"),
              "the match ended before this client's turn; the active scene is \"SquareBoard_9\"");
    EXPECT_EQ(Run("click-free-line 5"), "the match ended: there is no line to draw");
    EXPECT_EQ(Run("play-match 5"), "");  // nothing left to play

    ASSERT_TRUE(H().LoadSceneNow("StartScene"));
    for (const char* command : {"wait-turn", "click-free-line", "play-match"}) {
        EXPECT_EQ(Run(command), "the active scene \"StartScene\" has no match") << command;
    }
}

TEST_F(MatchCommands, ClickFreeLineDrawsTheFirstFreeLineWithTwoTaps) {
    Begin("SquareBoard_9");
    LineArrives(Other(1), me, 0, {});
    EXPECT_EQ(Run("click-free-line"), "");
    EXPECT_EQ(LineRequests(), std::vector<std::uint16_t>{1});
    EXPECT_EQ(Game()->linesList[1]->tag, "BoardFaceTrigger");
    // The answer gave the turn away: the next line waits for it.
    EXPECT_EQ(Run("click-free-line 0.5"), "not this client's turn: it is \"P1\"'s turn (waited 0.5 s)");
    TurnArrives(me);
    EXPECT_EQ(Run("click-free-line"), "");
    EXPECT_EQ(LineRequests(), (std::vector<std::uint16_t>{1, 2}));
}

TEST_F(MatchCommands, ALineTheServerRefusesFailsTheCommand) {
    Begin("SquareBoard_9");
    answer = [](std::uint16_t) { Deliver(protocol::LineSelectedReply{protocol::MatchStatus::Refused}); };
    const std::string reason = Run("click-free-line 0.5");
    EXPECT_EQ(reason.rfind("\"SquareBoard_9/SquareBoard_9/Lines/Line0\" was tapped twice at (", 0), 0u)
        << reason;
    EXPECT_NE(reason.find(") but the server did not give it (waited 0.5 s)"), std::string::npos) << reason;
    EXPECT_EQ(Game()->linesList[0]->tag, "Lines");
}

// A whole match against an opponent who answers each line with the last free one: every line drawn
// once, by one or the other, and the command holds at the game end.
TEST_F(MatchCommands, PlayMatchPlaysTurnsUntilTheGameEnds) {
    Begin("SquareBoard_9");
    std::set<std::uint16_t> mine;
    answer = [&](std::uint16_t line) {
        mine.insert(line);
        LineArrives(me, Other(1), line, {});
        const std::vector<std::uint16_t> free = FreeLines();
        if (free.empty()) return GameEndArrives({{me, 10, 2}, {Other(1), 20, 4}});
        LineArrives(Other(1), me, free.back(), {});
        if (free.size() == 1) GameEndArrives({{me, 10, 2}, {Other(1), 20, 4}});
    };
    EXPECT_EQ(Run("play-match 5"), "");
    EXPECT_TRUE(FreeLines().empty());
    EXPECT_EQ(mine.size(), Game()->linesList.size() / 2);
    EXPECT_EQ(mine.size(), LineRequests().size());
}

// Every line drawn by this client, each keeping the turn (as a closed land does), and the game end
// arriving some frames after the last: play-match waits for the end, with no line left to draw.
TEST_F(MatchCommands, PlayMatchWaitsForTheEndWhenTheLastLineKeepsTheTurn) {
    Begin("SquareBoard_9");
    answer = [&](std::uint16_t line) { LineArrives(me, me, line, {}); };
    int framesAfterTheLast = 0;
    everyFrame = [&] {
        if (Game() != nullptr && FreeLines().empty() && ++framesAfterTheLast == 30)
            GameEndArrives({{me, 10, 2}, {Other(1), 20, 4}});
    };
    EXPECT_EQ(Run("play-match 5"), "");
    EXPECT_EQ(framesAfterTheLast, 30);
    EXPECT_EQ(LineRequests().size(), Game()->linesList.size());
}

// On a solid board only lines on a side turned to the camera are tapped; when none is left there,
// the face buttons turn the board. Every line of a solid board of each kind is drawn this way.
class SolidBoardCommands : public MatchCommands, public ::testing::WithParamInterface<const char*> {};

TEST_P(SolidBoardCommands, TheFaceButtonsTurnTheBoardToFreeLinesUntilEveryLineIsDrawn) {
    Begin(GetParam());
    // Where the side of each line drawn faces, against the way to the camera (1: straight at it): a
    // face's or an edge's side is where the middle of its lines lies from the cube's centre.
    std::vector<float> facing;
    answer = [&](std::uint16_t line) {
        const engine::SceneObject& group = *Game()->linesList[line]->Parent();
        const glm::vec3 board = Game()->board->transform.Position();
        glm::vec3 side(0.0f);
        for (const engine::SceneObject& member : group.Children())
            side += member.GetComponent<engine::BoxCollider>()->WorldBox().center / float(group.ChildCount());
        const glm::vec3 camera = Game()->mainCamera->Object().transform.Position();
        facing.push_back(glm::dot(glm::normalize(side - board), glm::normalize(camera - board)));
        LineArrives(me, me, line, {});
        if (FreeLines().empty()) GameEndArrives({{me, 10, 2}, {Other(1), 20, 4}});
    };
    EXPECT_EQ(Run("play-match 5"), "");
    std::vector<std::uint16_t> drawn = LineRequests();
    std::sort(drawn.begin(), drawn.end());
    ASSERT_EQ(drawn.size(), Game()->linesList.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], i);
    // Within about 75 degrees: never a side seen from behind or edge-on.
    for (const float cosine : facing) EXPECT_GT(cosine, 0.25f);
    EXPECT_NE(E().FindComponentOfType<Trigger>(true)->curFaceName, "Face1");
}

INSTANTIATE_TEST_SUITE_P(Boards, SolidBoardCommands,
                         ::testing::Values("CubeBoard_54", "PyramideBoard_36", "ShedBoard_81"));

}  // namespace
}  // namespace client
