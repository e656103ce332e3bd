/*
 * Keeps the booked plan values and the notice-page state, with -1 marking fields where 0 could be
 * a real value. A static object runs the reset at start-up, and StoreBookedValues later copies the
 * current flight, plan and preflight figures over the booked ones.
 */
#include "engine/state/notices.h"

#include <cstring>

#include "engine/state/dispatch.h"
#include "engine/state/worldinputs.h"

BookedValuesRecord BookedValues;
NoticePagesState Notices;

void ResetNoticePagesState() {
    std::memset(&BookedValues, 0, sizeof BookedValues);
    BookedValues.DepartureTime = BookedValues.ArrivalTime = -1;
    BookedValues.GateNumber = BookedValues.GateName = -1;
    std::memset(&Notices, 0, sizeof Notices);
    Notices.CommittedIndex = -1;
}

void StoreBookedValues() {
    BookedValuesRecord& b = BookedValues;
    const FlightInputs& f = CurrentFlight;
    const PreflightFile& p = Preflight;
    b.Fuel = Plan.PlannedFuel;
    b.CruiseAltitude = f.CruiseAltitude;
    b.Ete = f.BlockTime;
    b.Payload = Plan.PlannedPayload;
    b.Pax = Plan.PaxCount;
    // The order here fixes the meaning of each LoadFigures index, from 0 for taxi to 5 for
    // adjusted fuel.
    const int figures[6] = {p.TaxiFuel, p.TripFuel, p.AltFuel, p.ReserveFuel, p.HoldFuel, p.AdjustedFuel};
    std::memcpy(b.LoadFigures, figures, sizeof figures);
    b.DepartureTime = f.DepartureTime;
    b.ArrivalTime = f.ArrivalTime;
    b.GateNumber = p.GateNumber;
    // Gate number 0 counts as a gate; a negative number forces the name to -1, whatever GateArea
    // holds.
    b.GateName = p.GateNumber >= 0 ? p.GateArea : -1;
}

namespace {
struct InitialNotices {
    InitialNotices() { ResetNoticePagesState(); }
} initialNotices;
}  // namespace
