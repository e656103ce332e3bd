/*
 * Keeps the device's revision record and its unchanged marks, which differ by field because -1 is
 * a real time or service.
 */
#include "engine/state/revisions.h"

#include <cstring>

RevisionPagesState Revisions;

void ClearPendingRevisions() {
    RevisionFields& p = Revisions.Pending;
    // Saved across the memset; only ResetRevisionState, which zeroes the record first, brings it
    // to 0.
    const int saved = p.SavedETE;
    std::memset(&p, 0, sizeof p);
    p.BlockMinutes = p.Payload = p.Fuel = p.Passengers = p.FlightNumber = -1;
    p.DepartureTime = p.ArrivalTime = p.ServiceCode = -2;
    p.SavedETE = saved;
}

void ResetRevisionState() {
    std::memset(&Revisions, 0, sizeof Revisions);
    ClearPendingRevisions();
    Revisions.PendingBlock = -1;
    Revisions.DivertIndex = -1;
}

namespace {
struct InitialRevisions {
    InitialRevisions() { ResetRevisionState(); }
} initialRevisions;
} // namespace
