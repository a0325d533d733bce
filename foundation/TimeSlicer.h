#pragma once

#include "platform/core/Routine.h"

#include <chrono>
#include <deque>

namespace qv {

// A ticket queue that lets waiters pass one at a time, with a minimum gap of wall-clock time between them.
class TimeSlicer {
public:
    using Clock = std::chrono::system_clock;

    std::deque<int> TicketHolders;
    Clock::time_point lastTimeTicketGiven = Clock::time_point::min();
    int nextTickedId = 0;

    int TakeTicket() { return nextTickedId++; }
    void AdvanceTicket();
    bool IsInQueue(int ticketId) const;
    void JoinQueue(int ticketId);
    void LeaveQueue() { lastTimeTicketGiven = Clock::now(); }
    bool CanGoThrough(int ticketId, float timeBetweenTickets);
    // For the engine's runner: joins the queue, then checks every 0.04 s until the ticket may pass.
    // The slicer must outlive the routine.
    Routine WaitForTicket(int ticketId);

    static constexpr float TICKET_GAP = 0.04f;

private:
    double SecondsSinceLastTicket() const;
};

}  // namespace qv
