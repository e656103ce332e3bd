#pragma once
// The first officer's hazard calls of the slow block: ice on the aircraft
// and the running out of the holdover time, gear and flaps, thunderstorms
// and icing, the touchdown comment, the cabin and brake systems, the
// barber pole and the passengers' disturbance. Their once-per-flight marks
// are first officer's callout flags (Callouts.Fo), so the flags' reset at
// block-in and their silencing after a cancellation cover them; the
// counters and the holdover-call level are here.
#include <cstdint>

struct HazardCallState {
    int32_t HoldoverCallLevel;      // 0, 1 "ICHOT5", 2 "ICHOT2", 3 "ICHOT1" said
    int32_t TaxiInFlapRuns;
    int32_t IceWeightRuns;
    int32_t TouchdownRuns;
    int32_t CabinRateRuns;
    int32_t DisturbanceRuns;        // the hold-off is Callouts.Fo[FO_PAXBAD]
};
extern HazardCallState HazardCalls;

// The calls of the slow block, in the cycle's order (after the first
// officer's speed, sign and clearance calls).
void HazardCallSteps();
void DeIceGearFlapCalls();
void WeatherHazardCalls();
void LandingSystemsCalls();
void DisturbanceCalls();
// The per-departure counters back to 0 (FDR_Init). The holdover-call
// level belongs to the holdover time and clears when none runs.
void ResetHazardCalls();

// The hazard temperature aloft: the ambient reading with
// USE_TAT_FOR_HAZARDS_ALOFT at 1, else the total air temperature.
int HazardTemperature();

// The two engine-icing status lines of the device: per engine its intake
// ice and last draw, then the temperature and odds, the precipitation and
// the step count. Bounded; both start empty.
void EngineIceStatus(char* line1, int size1, char* line2, int size2);
