#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>

namespace server::match {

// The steady clock the robot reads its time budget from; tests pass their own or a node budget.
using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

// How much thinking a robot turn may do: a time budget read from a steady clock, or, when a node
// budget is set, that many search nodes and no clock at all (so play is the same on every machine).
struct RobotBudget {
    static constexpr std::chrono::microseconds kDefaultTime{50'000};

    std::chrono::microseconds time = kDefaultTime;
    std::uint64_t nodes = 0;  // 0: the time budget counts
    SteadyNow now = [] { return std::chrono::steady_clock::now(); };

    // A share of this budget: a `divisor`th of its time or nodes.
    RobotBudget Share(int divisor) const {
        RobotBudget share = *this;
        share.time /= divisor;
        if (nodes != 0) share.nodes = std::max<std::uint64_t>(1, nodes / static_cast<std::uint64_t>(divisor));
        return share;
    }

    static RobotBudget Nodes(std::uint64_t nodes) {
        RobotBudget budget;
        budget.nodes = nodes;
        return budget;
    }
};

// One turn's share of the budget, spent by every search of the turn. Once spent it stays spent,
// and each search returns the best it has found.
class SearchBudget {
public:
    // Searches stop at a share of the time, so that the lines played by rules after them still
    // end the turn within it.
    static constexpr int kSearchSharePercent = 75;

    explicit SearchBudget(const RobotBudget& budget)
        : budget_(&budget),
          deadline_(budget.nodes == 0 ? budget.now() + budget.time * kSearchSharePercent / 100
                                      : Clock::time_point{}) {}

    // Counts a node; true once the budget is spent.
    bool Spend() {
        if (spent_) return true;
        ++nodes_;
        if (budget_->nodes != 0) {
            spent_ = nodes_ > budget_->nodes;
        } else if ((nodes_ & 0x3F) == 0) {
            spent_ = budget_->now() >= deadline_;
        }
        return spent_;
    }
    bool Spent() const { return spent_; }
    std::uint64_t Nodes() const { return nodes_; }

private:
    using Clock = std::chrono::steady_clock;
    const RobotBudget* budget_;
    Clock::time_point deadline_;
    std::uint64_t nodes_ = 0;
    bool spent_ = false;
};

}  // namespace server::match
