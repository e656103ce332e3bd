#pragma once
// The first officer's hazard calls of the slow block: ice on the aircraft
// and the running out of the holdover time, gear and flaps, thunderstorms
// and icing, the touchdown comment, the cabin and brake systems, the
// barber pole and the passengers' disturbance. The once-per-flight marks
// that have a name among the first officer's callout flags (Callouts.Fo)
// are kept there, so the flags' reset and silencing cover them; the rest
// are here.
#include <cstdint>

struct HazardCallState {
    // De-icing, gear and flaps.
    int32_t HoldoverCallLevel;      // 0, 1 "ICHOT5", 2 "ICHOT2", 3 "ICHOT1" said
    int32_t TaxiInFlapRuns;
    int32_t TaxiInFlapDone;
    int32_t LandingFlapDone;
    // Weather and icing.
    int32_t StormDone;
    int32_t IceWeightRuns;
    int32_t GroundIcingDone;
    int32_t IceCheckDone;           // "ICCHK"
    int32_t DeIceCheckDone;         // "ICCHEK"
    // Landing, systems and disturbance.
    int32_t TouchdownRuns;
    int32_t CabinTempDone;
    int32_t CabinRateRuns;
    int32_t DisturbanceHoldOff;
    int32_t DisturbanceRuns;
};
extern HazardCallState HazardCalls;

// The calls of the slow block, in the cycle's order (after the first
// officer's speed, sign and clearance calls).
void HazardCallSteps();
void DeIceGearFlapCalls();
void WeatherHazardCalls();
void LandingSystemsCalls();
void DisturbanceCalls();
// The per-departure marks back to 0 (FDR_Init). The holdover-call level
// belongs to the holdover time and clears when none runs.
void ResetHazardCalls();

// The hazard temperature aloft: the ambient reading with
// USE_TAT_FOR_HAZARDS_ALOFT at 1, else the total air temperature.
int HazardTemperature();

// The two engine-icing status lines of the device: per engine its intake
// ice and last draw, then the temperature and odds, the precipitation and
// the step count. Bounded; both start empty.
void EngineIceStatus(char* line1, int size1, char* line2, int size2);
