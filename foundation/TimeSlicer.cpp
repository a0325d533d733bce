#include "foundation/TimeSlicer.h"

#include <algorithm>

namespace qv {

void TimeSlicer::AdvanceTicket() {
    if (!TicketHolders.empty()) TicketHolders.pop_front();
}

bool TimeSlicer::IsInQueue(int ticketId) const {
    return std::find(TicketHolders.begin(), TicketHolders.end(), ticketId) != TicketHolders.end();
}

void TimeSlicer::JoinQueue(int ticketId) {
    AdvanceTicket();
    lastTimeTicketGiven = Clock::now();
    TicketHolders.push_back(ticketId);
}

double TimeSlicer::SecondsSinceLastTicket() const {
    // Worked out in double: the default, the minimum time point, would overflow a difference of ticks.
    using Seconds = std::chrono::duration<double>;
    const double now = std::chrono::duration_cast<Seconds>(Clock::now().time_since_epoch()).count();
    const double last = std::chrono::duration_cast<Seconds>(lastTimeTicketGiven.time_since_epoch()).count();
    return now - last;
}

bool TimeSlicer::CanGoThrough(int ticketId, float timeBetweenTickets) {
    const bool gapPassed = SecondsSinceLastTicket() > timeBetweenTickets;
    const bool inQueue = IsInQueue(ticketId);
    if (gapPassed && inQueue && TicketHolders.size() == 1) {
        AdvanceTicket();
        return true;
    }
    return gapPassed && !inQueue;
}

Routine TimeSlicer::WaitForTicket(int ticketId) {
    JoinQueue(ticketId);
    // Real time: the gap is wall-clock time, so a paused game (time scale 0) must not hold waiters forever.
    while (!CanGoThrough(ticketId, TICKET_GAP)) co_await WaitForSecondsRealtime(TICKET_GAP);
    LeaveQueue();
}

}  // namespace qv
