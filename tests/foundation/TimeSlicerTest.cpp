/*
 * Checks a queue that lets ticket holders through with a minimum gap between hand-outs. The tests
 * write the slicer's queue and its last hand-out time directly, so a gap can be made to pass
 * without waiting; the last test steps a waiting Routine by hand and does sleep.
 */
#include "foundation/TimeSlicer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace qv {
namespace {

using namespace std::chrono_literals;

// Moves the last hand-out back instead of waiting.
void Age(TimeSlicer& s, std::chrono::milliseconds by) { s.lastTimeTicketGiven = TimeSlicer::Clock::now() - by; }

TEST(TimeSlicer, TicketsCountUp) {
    TimeSlicer s;
    EXPECT_EQ(s.TakeTicket(), 0);
    EXPECT_EQ(s.TakeTicket(), 1);
    EXPECT_EQ(s.nextTickedId, 2);
}

TEST(TimeSlicer, JoinQueueTakesThePlaceOfTheHead) {
    TimeSlicer s;
    s.JoinQueue(1);
    s.JoinQueue(2);
    // The second join overwrote the first, so two joins leave one entry; the longer queue in
    // CanGoThrough is written to TicketHolders directly.
    EXPECT_FALSE(s.IsInQueue(1));
    EXPECT_TRUE(s.IsInQueue(2));
    EXPECT_EQ(s.TicketHolders.size(), 1u);
    s.AdvanceTicket();
    s.AdvanceTicket();  // empty: nothing happens
    EXPECT_TRUE(s.TicketHolders.empty());
}

TEST(TimeSlicer, CanGoThrough) {
    struct Case {
        const char* Name;
        std::vector<int> Queue;
        std::chrono::milliseconds Age;
        int Ticket;
        bool Passes;
        size_t QueueAfter;
    };
    // A queued ticket needs both the gap and the head place, and passing takes it off the queue. A
    // ticket that is not queued needs the gap alone and leaves the queue as it was, even with 3
    // waiting there.
    const std::vector<Case> cases = {
        {"alone, gap passed", {7}, 50ms, 7, true, 0},
        {"alone, gap not passed", {7}, 0ms, 7, false, 1},
        {"not queued, gap passed", {3}, 50ms, 7, true, 1},
        {"not queued, gap not passed", {}, 0ms, 7, false, 0},
        {"queued behind another", {3, 7}, 50ms, 7, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TimeSlicer s;
        s.TicketHolders.assign(c.Queue.begin(), c.Queue.end());
        // The gap asked for is 0.04 s, so an age of 50 ms is past it and one of 0 ms is not.
        Age(s, c.Age);
        EXPECT_EQ(s.CanGoThrough(c.Ticket, 0.04f), c.Passes);
        EXPECT_EQ(s.TicketHolders.size(), c.QueueAfter);
    }
}

TEST(TimeSlicer, NothingGivenYetMeansTheGapHasPassed) {
    TimeSlicer s;  // the minimum time point must not overflow the gap
    EXPECT_TRUE(s.CanGoThrough(0, 0.04f));
}

TEST(TimeSlicer, WaiterPassesOnTheFirstCheckAfterTheGap) {
    TimeSlicer s;
    const int ticket = s.TakeTicket();
    Routine wait = s.WaitForTicket(ticket);
    EXPECT_TRUE(wait.Step()) << "joined, and the gap has not passed yet";
    EXPECT_TRUE(s.IsInQueue(ticket));
    // A fresh slicer lets a ticket straight through, so still waiting here shows that taking the
    // ticket or joining has started the gap.
    EXPECT_TRUE(wait.Step());
    std::this_thread::sleep_for(50ms);
    // Read just before the step, so a hand-out time left over from the start of the wait, 50 ms
    // back, would fail the comparison below.
    const auto beforePass = TimeSlicer::Clock::now();
    EXPECT_FALSE(wait.Step());
    EXPECT_FALSE(s.IsInQueue(ticket));
    EXPECT_GE(s.lastTimeTicketGiven, beforePass) << "leaving the queue restarts the gap";
}

}  // namespace
}  // namespace qv
