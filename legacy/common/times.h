#pragma once
// Block times, ETE and fuel of the older generation: one climb, cruise and
// descent model from the aircraft's values, in integer arithmetic with
// each division truncating in the formulas' order. Results go to Plan.

namespace legacy {

// Climb and descent distances (nm) for a cruise altitude.
void ClimbDescentDistance(int cruiseAlt, int* climb, int* descent);
void CalcBlockTime(int distance, int taxiMinutes, int cruiseAlt);
int GetMaxEte(int ete, int distance, int taxiMinutes);
int GetMinEte(int ete, int distance, int taxiMinutes);
// While the pilot revises the ETE before departure, the limits start from
// the ETE the key handler kept when the revision began: the hook answers 1
// and that ETE then. Set by the gauge at start-up; unset, the ETE given is
// used.
extern int (*RevisionEteHook)(int* ete);
void CalcAdjustedTime(int distance, int taxiMinutes, int cruiseAlt, int windComponent);
// Flight minutes; -1 departure (or destination) unknown, -2 no cruise.
int EstimateTrip(int payload, int cruiseAlt, const char* departure);
// Planned fuel, pounds (always rounded up to the next hundred, capped).
int EF(int climbMinutes, int cruiseMinutes, int descentMinutes, int taxiMinutes, int payload);
// Flight minutes of a block time; -1 departure unknown. Sets the fuel.
int FuelForBlockTime(int blockMinutes);

// planned - actual minutes, with the tolerance of a late arrival (tol5:
// planned x 5 / 100 + 1 when that quotient exceeds 3, else 5) and of an
// early one (tol15: planned x 15 / 100 + 1 when that exceeds 8, else 10).
int GetBlockMargins(int planned, int actual, int* tol5, int* tol15);

} // namespace legacy
