// Once a board is built, its frames allocate nothing of their own: a turning CubeBoard_150 with
// four players allocates per frame no more than the connected start scene does (the network's
// and the ping's own share), give or take the timer's once-a-second text.
#include "engine/Input.h"
#include "tests/game/match/MatchFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

class FrameAllocations : public MatchFixture {
protected:
    double PerFrame(int frames, const std::function<void(int)>& beforeFrame = {}) {
        const test_support::ThreadAllocationScope scope;
        for (int i = 0; i < frames; ++i) {
            if (beforeFrame) beforeFrame(i);
            H().Step(1, kFrame);
        }
        return static_cast<double>(scope.Count()) / frames;
    }
};

TEST_F(FrameAllocations, ATurningBoardAllocatesNoMoreThanTheStartScene) {
    PerFrame(20);
    const double baseline = PerFrame(200);
    MakeRoom(3);
    EnterBoard("CubeBoard_150");
    StartMatchAllWorth(1);
    const glm::vec2 centre(360, 640);
    H().Input().InjectTouchBegin(1, centre);
    const auto drag = [&](int i) {
        H().Input().InjectTouchMove(1,
                                    centre + glm::vec2(150.0f * std::sin(0.05f * static_cast<float>(i)), 0));
    };
    PerFrame(40, drag);
    const double board = PerFrame(200, drag);
    H().Input().InjectTouchEnd(1, centre);
    EXPECT_LE(board, baseline + 0.5) << "baseline " << baseline;
}

}  // namespace
