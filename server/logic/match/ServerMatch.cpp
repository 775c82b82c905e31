/*
 * Runs one match from waiting for its players to the final results, between the clients, the rules
 * and the host. Client requests and ticks come in with the current time; the rules decide what
 * they change, the outcome is broadcast, and then the next turn's clock is started or the robot
 * plays. The phase only moves forward, and the rules exist only once the match has started, so
 * each entry point checks the phase before touching them. Seats are never erased, only marked as
 * no longer present, which keeps references to them valid while players are removed.
 */
#include "server/logic/match/ServerMatch.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

namespace server {

ServerMatch::ServerMatch(MatchPlan plan, MatchHost& host, const MatchTimings& timings, Millis now)
    : plan_(std::move(plan)), host_(host), timings_(timings), createdAt_(now) {
    for (const MatchSeat& seat : plan_.seats) {
        // The robot counts as ready from the start, so only people are waited for.
        seats_.push_back({seat, seat.isRobot, true});
        if (seat.isRobot) {
            robotId_ = seat.id;
        }
    }
    if (robotId_ && plan_.robotLevel) {
        match::RobotBudget budget;
        budget.time = timings_.robotTurnBudget;
        // The robot gets a seed different from the one the rules are given in Start, while the
        // same plan still yields the same pair of seeds.
        robot_.emplace(*plan_.robotLevel, plan_.seed ^ 0x9E3779B97F4A7C15ull, std::move(budget));
    }
}

std::vector<ClientId> ServerMatch::Players() const {
    std::vector<ClientId> players;
    for (const Seat& seat : seats_) {
        if (seat.present && !seat.info.isRobot) {
            players.push_back(seat.info.id);
        }
    }
    return players;
}

// Finds people still in the match: strangers, players who left and the robot all give null. The
// client requests use this as their membership check.
ServerMatch::Seat* ServerMatch::FindPlayer(ClientId client) {
    for (Seat& seat : seats_) {
        if (seat.present && !seat.info.isRobot && seat.info.id == client) {
            return &seat;
        }
    }
    return nullptr;
}

void ServerMatch::Broadcast(const wire::Message& message) {
    for (const Seat& seat : seats_) {
        if (seat.present && !seat.info.isRobot) {
            host_.Send(seat.info.id, message);
        }
    }
}

void ServerMatch::Ready(ClientId client, Millis now) {
    Seat* seat = FindPlayer(client);
    if (seat == nullptr || phase_ != Phase::WaitingForReady) {
        return;
    }
    seat->ready = true;
    StartIfAllReady(now);
}

void ServerMatch::ReadyReminder(ClientId client, Millis now) {
    const Seat* sender = FindPlayer(client);
    // Only a player who is ready himself, and only once the others had time to load, may start
    // the match without them.
    if (sender == nullptr || !sender->ready || phase_ != Phase::WaitingForReady ||
        now < createdAt_ + timings_.readyWait) {
        return;
    }
    for (Seat& seat : seats_) {
        // The phase is tested again for each seat because a removal can itself start or end the
        // match. With one of three players ready, the first removal leaves two and the wait goes
        // on; the second leaves one and ends the match unplayed.
        if (seat.present && !seat.ready && phase_ == Phase::WaitingForReady) {
            RemoveSeat(seat, LeaveKind::StartedWithout, now);
        }
    }
}

void ServerMatch::StartIfAllReady(Millis now) {
    const bool allReady = std::all_of(seats_.begin(), seats_.end(),
                                      [](const Seat& seat) { return !seat.present || seat.ready; });
    if (allReady) {
        Start(now);
    }
}

void ServerMatch::Start(Millis now) {
    match::MatchSetup setup;
    // Only the seats still present go into the rules, in seat order, so someone left out here
    // never gets a turn.
    for (const Seat& seat : seats_) {
        if (seat.present) {
            setup.seats.push_back(seat.info.id);
        }
    }
    setup.values = plan_.values;
    setup.seed = plan_.seed;
    setup.turnTime = std::chrono::duration_cast<Millis>(plan_.turnTime);
    setup.claimEarliness = timings_.claimEarliness;
    setup.unclaimedPassDelay = timings_.unclaimedPassDelay;
    rules_ = match::Match::Create(*plan_.board, std::move(setup));
    if (!rules_) {
        host_.LogWarning("Match: room " + std::to_string(plan_.roomNumber) + " cannot start its rules");
        FinishUnplayed();
        return;
    }
    phase_ = Phase::Playing;
    Broadcast(match_messages::Start(rules_->Start()));
    // The players were told who moves first when the room started; that player may have been left
    // out for not being ready.
    if (!plan_.seats.empty() && rules_->WhoseTurn() != plan_.seats.front().id) {
        Broadcast(match_messages::ChangeTurn(rules_->WhoseTurn()));
    }
    // A robot that moves first does not play yet: it waits for a client to call RobotMovesFirst.
    // The clock below runs meanwhile, so Tick can still pass the turn if no such call comes.
    robotAwaitsStart_ = IsRobot(rules_->WhoseTurn());
    startedAt_ = now;
    // The turn time counts from the end of the countdown, by default 4000 ms from now, when the
    // players first see the turn.
    StartClock(now + timings_.countdown);
}

void ServerMatch::SelectLine(ClientId client, std::uint16_t line, Millis now) {
    if (phase_ != Phase::Playing || FindPlayer(client) == nullptr) {
        host_.Send(client, match_messages::LineRefused());
        return;
    }
    // Whether the line is free and the turn is this player's is left to the rules; any outcome but
    // a taken line is answered to the sender alone.
    const match::LineOutcome outcome = rules_->SelectLine(client, line);
    const auto* taken = std::get_if<match::LineTaken>(&outcome);
    if (taken == nullptr) {
        host_.Send(client, match_messages::LineRefused());
        return;
    }
    Broadcast(match_messages::LineSelected(*taken));
    if (taken->matchOver) {
        Finish(now);
        return;
    }
    NextTurn(now);
}

void ServerMatch::ClaimTimeEnd(ClientId client, Millis now) {
    if (FindPlayer(client) == nullptr) {
        host_.Send(client, match_messages::TimeEndRefused(TimeEndStatus::NotPlaying));
        return;
    }
    if (phase_ != Phase::Playing) {
        host_.Send(client, match_messages::TimeEndRefused(TimeEndStatus::NoTurn));
        return;
    }
    const match::TimeEndOutcome outcome = rules_->ClaimTimeEnd(client, now);
    if (const auto* passed = std::get_if<match::TurnPassed>(&outcome)) {
        Broadcast(match_messages::ChangeTurn(passed->nextTurnId));
        NextTurn(now);
        return;
    }
    // Only a claim that came too early is named as such; every other refusal is reported as no
    // turn.
    const auto refusal = std::get<match::Refusal>(outcome);
    host_.Send(client,
               match_messages::TimeEndRefused(refusal == match::Refusal::TooEarly ? TimeEndStatus::TooEarly
                                                                                  : TimeEndStatus::NoTurn));
}

void ServerMatch::RobotMovesFirst(ClientId client, Millis now) {
    if (FindPlayer(client) == nullptr || phase_ != Phase::Playing || !robotAwaitsStart_) {
        return;
    }
    // Cleared before playing, so a repeated request, say from a second client, cannot set off
    // another robot turn.
    robotAwaitsStart_ = false;
    PlayRobotTurn(now);
}

void ServerMatch::Emoji(ClientId client, std::uint16_t emoji) {
    if (FindPlayer(client) == nullptr || phase_ == Phase::Over) {
        return;
    }
    Broadcast(match_messages::Emoji(emoji, client));
}

void ServerMatch::Leave(ClientId client, Millis now) {
    Seat* seat = FindPlayer(client);
    if (seat == nullptr || phase_ == Phase::Over) {
        return;
    }
    RemoveSeat(*seat, LeaveKind::Left, now);
}

void ServerMatch::RemoveSeat(Seat& seat, LeaveKind kind, Millis now) {
    // The host goes first because the message below has to name the new leader.
    const std::uint16_t newLeader = host_.PlayerLeftRoom(plan_.roomNumber, seat.info.id);
    // The leaver hears of it too: that is the answer to a surrender.
    Broadcast(match_messages::PlayerLeft(kind, seat.info.id, newLeader));
    // Cleared only after the broadcast, which skips absent seats and would otherwise miss the
    // leaver.
    seat.present = false;

    // The robot does not count here: once the last person has gone the match ends at once, with no
    // results sent or stored.
    if (Players().empty()) {
        phase_ = Phase::Over;
        return;
    }
    if (phase_ == Phase::WaitingForReady) {
        const auto seated =
            std::count_if(seats_.begin(), seats_.end(), [](const Seat& s) { return s.present; });
        // Here the robot does count, so one person and the robot are enough to go on waiting or to
        // start.
        if (seated < 2) {
            FinishUnplayed();
        } else {
            StartIfAllReady(now);
        }
        return;
    }
    // Read before the removal, to tell whether the turn moved. If someone leaves out of turn, the
    // running turn and its clock go on untouched.
    const std::uint16_t turnBefore = rules_->WhoseTurn();
    const match::PlayerRemoved removed = rules_->RemovePlayer(seat.info.id);
    if (removed.matchOver) {
        Finish(now);
        return;
    }
    // Clients keep the turn where it was when a player leaves; tell them where it went.
    if (removed.nextTurnId != turnBefore) {
        Broadcast(match_messages::ChangeTurn(removed.nextTurnId));
        NextTurn(now);
    }
}

void ServerMatch::Tick(Millis now) {
    if (phase_ != Phase::Playing) {
        return;
    }
    if (const std::optional<std::uint16_t> next = rules_->PassTurnIfOverdue(now)) {
        Broadcast(match_messages::ChangeTurn(*next));
        NextTurn(now);
    }
}

void ServerMatch::NextTurn(Millis now) {
    // The turn has moved on, so a late RobotMovesFirst must no longer have an effect.
    robotAwaitsStart_ = false;
    if (IsRobot(rules_->WhoseTurn())) {
        PlayRobotTurn(now);
    } else {
        StartClock(now);
    }
}

void ServerMatch::PlayRobotTurn(Millis now) {
    int shown = 0;
    // Goes round again while the turn is still the robot's, planning anew from the changed
    // position, for instance after a refused line cut a plan short.
    while (phase_ == Phase::Playing && IsRobot(rules_->WhoseTurn()) && robot_) {
        const std::vector<std::uint16_t> lines = robot_->PlayTurn(rules_->Position(), rules_->LandValues());
        bool drew = false;
        for (const std::uint16_t line : lines) {
            const match::LineOutcome outcome = rules_->SelectLine(*robotId_, line);
            const auto* taken = std::get_if<match::LineTaken>(&outcome);
            if (taken == nullptr) {
                host_.LogWarning("Match: room " + std::to_string(plan_.roomNumber) + ": the robot's line " +
                                 std::to_string(line) + " was refused");
                break;
            }
            drew = true;
            ++shown;
            Broadcast(match_messages::LineSelected(*taken));
            if (taken->matchOver) {
                // These last lines are not added to robotLinesReplayed_: the client has yet to
                // replay them, and counting them would make a fairly played match look too fast.
                Finish(now);
                return;
            }
        }
        // A round without a single line taken would leave the position as it was and repeat
        // forever; the turn is left to the clock instead.
        if (!drew) {
            break;
        }
    }
    // The player sees the next turn once the client has replayed every robot move.
    robotLinesReplayed_ += shown;
    // Three lines at the default 1500 ms put the start of the next turn 4500 ms ahead; with no
    // lines it starts now.
    StartClock(now + timings_.robotReplayStep * shown);
}

void ServerMatch::StartClock(Millis visibleAt) {
    rules_->StartTurnClock(visibleAt);
}

bool ServerMatch::FasterThanItCanBeShown(Millis now) const {
    // With the default timings and ten robot lines replayed, a match needs at least 4000 + 10 *
    // 1500 = 19000 ms; one that is over after 15000 ms counts as too fast. Matches without a robot
    // are never held to this.
    return robotId_ && now - startedAt_ < timings_.countdown + timings_.robotReplayStep * robotLinesReplayed_;
}

void ServerMatch::Finish(Millis now) {
    phase_ = Phase::Over;
    const bool unpaid = FasterThanItCanBeShown(now);
    if (unpaid) {
        host_.LogWarning("Match: room " + std::to_string(plan_.roomNumber) + ": a robot match over in " +
                         std::to_string((now - startedAt_).count()) +
                         " ms, sooner than its client can show it; no rewards");
    }
    const std::vector<match::Standing> ranking = rules_->Ranking();
    const std::vector<std::pair<std::uint16_t, match::Reward>> rewards = rules_->Rewards();
    std::vector<MatchResultRecord> stored;
    std::vector<GameEndRecord> records;
    for (std::size_t index = 0; index < ranking.size(); ++index) {
        if (!ranking[index].stayed) {
            continue;
        }
        // Rewards are matched to the ranking by position, so both lists must come from the rules
        // in the same order and with the same length.
        const match::Reward reward = unpaid ? match::Reward{} : rewards[index].second;
        records.push_back({ranking[index].playerId, reward.experience, reward.coins});
        const auto seat = std::find_if(seats_.begin(), seats_.end(),
                                       [&](const Seat& s) { return s.info.id == ranking[index].playerId; });
        // Guests and the robot are told their rewards, but nothing is stored for them.
        if (seat != seats_.end() && !seat->info.isRobot && !seat->info.isGuest) {
            stored.push_back({seat->info.accountId, reward.experience, reward.coins});
        }
    }
    // Storing comes before telling, so the players hear only of winnings that were really
    // credited. On failure the registered players' records are set to zero, while guests and the
    // robot keep theirs.
    if (!stored.empty() && !host_.StoreResults(stored)) {
        // Nothing was credited, so nobody is told otherwise.
        for (GameEndRecord& record : records) {
            const auto seat = std::find_if(seats_.begin(), seats_.end(),
                                           [&](const Seat& s) { return s.info.id == record.ID; });
            if (seat != seats_.end() && !seat->info.isRobot && !seat->info.isGuest) {
                record.experience = 0;
                record.coins = 0;
            }
        }
    }
    LogResults(records);
    Broadcast(match_messages::GameEnd(records));
}

// One line with what every player who stayed is told, in ranking order.
void ServerMatch::LogResults(const std::vector<GameEndRecord>& records) {
    std::string line = "Match: room " + std::to_string(plan_.roomNumber) + " results:";
    for (const GameEndRecord& record : records) {
        // The first record is recognised by its address and gets no comma before it.
        line += (&record == records.data() ? " player " : ", player ") + std::to_string(record.ID) + " +" +
                std::to_string(record.experience) + " XP +" + std::to_string(record.coins) + " coins";
    }
    host_.LogInfo(line);
}

// Ends a match that never got under way: everyone still present gets a zero result and nothing is
// stored. It must not use the rules, which do not exist on either path that leads here.
void ServerMatch::FinishUnplayed() {
    phase_ = Phase::Over;
    std::vector<GameEndRecord> records;
    for (const Seat& seat : seats_) {
        if (seat.present) {
            records.push_back({seat.info.id, 0, 0});
        }
    }
    LogResults(records);
    Broadcast(match_messages::GameEnd(records));
}

}  // namespace server
