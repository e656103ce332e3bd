#pragma once
// The airline's flight rules as the monitor enforces them: the lights,
// altimeter and speed checks, the flight-envelope, safe-distance and ground
// checks, the arrival gate watch, the approach clearance and the ground
// phases' door and exits (the music requests are SoundRun's). The violation flags the block-in
// reads sit with the other judgement inputs in Monitor; this record keeps
// the checks' own counters and marks. One instance.
#include <cstdint>

constexpr int PayloadStationCount = 10;

struct FlightRulesState {
    int32_t PenaltyCount;               // penalties given since the flags were cleared

    // ------------------------------------------------ lights, altimeter, speed
    int32_t LightViolations;            // bits 8 beacon, 4 nav, 2 landing off, 1 landing on
    int32_t NavCheckCycles;
    int32_t BeaconCheckCycles;
    int32_t LandingOnCheckCycles;
    int32_t LandingOffCheckCycles;
    int32_t NavCalled;
    int32_t BeaconCalled;
    int32_t LandingCalled;              // shared by the on and off checks
    int32_t AltimeterCycles;            // the call's flag is Callouts.Fo[FO_ALTSTD]
    int32_t SpeedLimitCycles;           // over the 250-kt limit
    int32_t MaxSpeedCycles;             // over the barber pole
    double Vne;                         // the barber-pole speed last read, knots
    int32_t SpeedLimitSuspended;        // 1 granted, -1 refused, 0 none

    // ------------------------------------------------ envelope
    int32_t FastFlight;
    int32_t GLogFloors[2];              // last logged minimum G - 100, maximum G + 100 (1 G before any)
    int32_t StallCycles;
    int32_t MaxPitch;
    int32_t LastCabinAltitude;
    int32_t HypoxiaCycles;
    int32_t HypoxiaCalled;
    int32_t FlightDistance;             // nm to the safe-distance reference airport
    int32_t MsdFloor;
    // The save keeps these three together, in this order.
    int32_t MsdScore;                   // accumulated deficit
    int32_t MsdBelow;
    int32_t MsdWarned;                  // 1 warned, 2 three quarters reached with passengers
    char MsdAirport[256];               // the reference airport of the last safe-distance check
    int32_t MsdExclusionRadius;         // nm; 5, 9 once a high airport was met
    int32_t RunwayExcursion;
    int32_t SurfaceException;           // exception value and surface type of the last
    int32_t SurfaceType;                // hard-surface departure (saved together)
    int32_t SurfaceCheckMinute;
    int32_t SurfaceVoiceGiven;
    int32_t GroundDamageSounds;         // the slow block plays the damage sounds
    int32_t SnapshotFuel;               // whole gallons at lift-off, 0 none yet
    double SnapshotStations[PayloadStationCount];
    int32_t SnapshotPayload;
    int32_t RefuelledInFlight;

    // ------------------------------------------------ approach clearance
    int32_t ApproachArmed;              // by the approach window or the device's request
    int32_t ApproachWeatherRequested;
    int32_t ApproachCleared;            // dispatch has cleared the approach
    int32_t ApprovalTimeGiven;          // the expected approval time was sent
    int32_t ApproachWaitRuns;           // slow-block runs waiting for the weather

    // ------------------------------------------------ door and exits
    int32_t SecureCallRuns;
    int32_t ExitOpenRuns;
};
extern FlightRulesState FlightRules;

// Program start: everything 0, the safe-distance radius 5 nm.
void ResetFlightRules();
// A new departure: the checks' counters, marks and the penalty count back
// to their start; the safe-distance radius stays.
void ResetFlightRuleChecks();
