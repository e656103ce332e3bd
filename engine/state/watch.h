#pragma once
// The flight monitor's watches while the captain flies: the unattended-
// flight guard, the navigation tracking with the holding and taxi-stop
// detectors, the AI traffic watch with the collision state, and the
// on-ground payload-station snapshot. One instance each.
#include <cstdint>

// Reason bits of the unattended-flight guard (Guard.Reasons).
enum GuardReason : int {
    GUARD_AUTOPILOT = 1,
    GUARD_SPEED = 2,
    GUARD_ALTITUDE = 4,
    GUARD_FAILURE = 8,
    GUARD_EMERGENCY = 16,
    GUARD_TURBULENCE = 32,
    GUARD_ICE = 64,
    GUARD_FO_WARNING = 128,
    GUARD_PLAN = 256,
    GUARD_LOW_FUEL = 512,
};
constexpr int GuardReasonCount = 10;

struct GuardState {
    int IBB;                    // 0 disarmed; FlightMinutes - 1 at arming
    int Reasons;                // IBB_PR, recomputed every cycle
    int PreviousReasons;        // last cycle's mask, for the change log
    int ReferenceAltitude;      // feet
    int ReferenceGroundSpeed;   // whole knots
    int NewCruiseAltitude;      // entered on the device since arming, 0 none
    double FuelThreshold;       // fraction of the fuel capacity
    int PageBefore;             // the page shown when the guard first paused
    int TotalMinutes;           // minutes armed, added at each disarming
};
extern GuardState Guard;

struct NavigationWatchState {
    int WaypointBearing;        // course to the next waypoint
    int MissedMessages;         // missed-waypoint messages this flight
    int RouteEnded;             // the last waypoint was passed
    int HoldCount;              // holding circuits
    int ATCDelay;               // a holding turn was recognised
    // The holding detector: state 0..2, the first heading, its reciprocal
    // and the two perpendiculars, the simulator time of the last sample.
    int HoldState;
    int HoldHeading;
    int HoldReciprocal;
    int HoldPerpendicular[2];
    double HoldLastSample;      // below 0 unset
    // The taxi-stop detector.
    int TaxiState;
    double TaxiLastSecond;
    int StoppedSeconds;
};
extern NavigationWatchState NavWatch;

// The FSUIPC AI table's slots the watch keeps a stop flag for.
constexpr int TrafficSlotMax = 100;
constexpr int TrafficTitleSize = 32;

struct TrafficWatchState {
    int DumpCycles;             // the object list dump's 18-cycle counter
    int ListCycles;             // the SimConnect path's 18-cycle counter
    int CandidateCycles;        // the FSUIPC path's 18-candidate-cycle counter
    int SlotStopped[TrafficSlotMax];
    int CollisionState;         // 0..4
    int LongRangeCountdown;     // requests until a long-range scan may start
    int ScanRadius;             // metres of the last request
    // The nearest AI aircraft while airborne is the simulator link's
    // ObjectOfInterest; its title and bearing are kept here.
    char TrackedTitle[TrafficTitleSize];
    int TrackedBearing;
};
extern TrafficWatchState TrafficWatch;

// Stations 1..10 as the last cycle on the ground read them, pounds.
constexpr int GroundPayloadStations = 10;
struct GroundPayloadState {
    double Stations[GroundPayloadStations];
    int Taken;                  // 1 once a ground cycle has read them
};
extern GroundPayloadState GroundPayload;

void ResetWatchState();
