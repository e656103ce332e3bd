#pragma once
// The crew in flight: the callout-done flags and counters of the first
// officer's and the attendants' calls, the cabin service machine, the cabin
// pressure model, the turbulence windows and the in-flight hazards. One
// record for the run; ResetMonitorFlightFlags clears the per-departure part.
#include <cstdint>

constexpr int HeightCalloutCount = 12;

struct CrewFlightState {
    // ------------------------------------------------ height and speed callouts
    int HeightDone[HeightCalloutCount];
    int V1, VR, V2, VRef, CallFlap, CallWeight;
    int EightyCall;             // 0 none
    int LastLoggedWeight;       // row weight of the last V-speed log line
    int LastLoggedFlap;
    int SpeedCalloutsComplete;
    int Rollout80Done, RolloutComplete;

    // ------------------------------------------------ cabin pressure
    int CabinAltitude;
    int CabinRate;
    int CabinTarget;
    int PressureStarted;
    int InterfaceProvides;
    int HighestPhase;
    int PressurisationFailed;

    // ------------------------------------------------ turbulence and hazards
    int TurbulenceLevel;
    int WindowMinG, WindowMaxG;         // x 10000, both start at 10000
    int SampleCounter;
    int WindowCounter;                  // cycles toward the 36-cycle window
    int LevelCounter;                   // cycles toward the 180-cycle level
    int Bumps;
    int RawLevel;
    int DownStepTimer;
    int SteadyDuration;
    int Gasp, Yelp, Scream;             // raised by other steps
    int GaspDelay, YelpDelay, ScreamDelay;
    int Discomfort;
    int QuietPeriod;
    int IgnitionScore;                  // the warning stage is Callouts.Fo[FO_TRBIGN]
    int InStorm, StormCycles, JamTimer, JamBits;
    int JamForce[2];                    // [0] ailerons, [1] elevator
    double JamNoted[2];
    int StormFailures;                  // 1 engine, 2 electrics
    int StormFailureCount;
    int StormElectricsCalled;
    int AileronIce, ElevatorIce;        // 0..4
    int AileronJam, ElevatorJam;
    int ControlsDamaged;

    // ------------------------------------------------ cabin signals and switches
    int BackgroundPlaying, BackgroundOpenDoor, PaxChannel, BackgroundStop;
    int StashedCopilot, StashedAttendants, CopilotStashed, AttendantsStashed;
    int TakeoffSignal, LandingSignal;
    int SignState, SignCycles, SignWasOn;
    char LastRepeated[32];              // the say-again's last repeat
    int MusicRestartPending, MusicType;
    int FuelReported, CateringReported;
    int StatelessRefuel;        // the add-on's hose was on while its refuelling state stayed at 1
    int ClearanceWarned, MovingCycles, ClearanceReplySent;

    // ------------------------------------------------ first officer's slow-block calls
    // The calls of the first officer group are its flags (Callouts.Fo).
    int SpdWrnDone, BeltDone, SecureDone;
    int ClimbRuns, DescentRuns, CruiseReliefRuns, GroundBeltRuns, ClrDepRuns, SecureRuns;
    int CabinReportMark;
    int AttentionCallMark;
    int DepartureClearanceShown;
    int SpeedWaiver;

    // ------------------------------------------------ lights and transition
    int Llaf;                           // 0 until set: POLICYLIGHTS_LL_ALTITUDE
    int LightsAltitudePassed, TransitionPassed;
    int LightsTakeoffDone;
    int LightsOnRuns, LightsOffRuns, LightsTakeoffRuns, TransDRuns;
    int CabinSecuredTrigger;

    // ------------------------------------------------ greetings and commands
    int GreetingDelay, GreetingRuns;
    int AnnouncementRequest, AnnouncementRuns;
    int CabinCommand, CommandRuns;
    int ExitsInopDone;
    int TakeoffPrepRequest, LandingPrepRequest;

    // ------------------------------------------------ cabin service
    int ServiceState, ServiceRequest, ServiceHeld, ServiceProhibited;
    int ServiceKind, LastKind;
    int ServicesDone, MinutesSinceService, ServiceMinuteMark;
    int PassengersServed, PassengersNotServed;
    int StepCounter, StepLimit;
    int ServiceLimit, AutoServiceInterval;
    int FirstService, LastMealMinute, GalleyNotReady, AutoStarted;
    int ResumeWish, BelowPsaMark, StartMark, TurbInterruptMark;
    char ServiceBlockReason[8];

    // ------------------------------------------------ attendants
    int Announced[40];                  // once-per-flight marks, FaMark order
    int FaRuns[16];
    int BoardingCompleteMark, TakeoffReadyMark, TakeoffRollMark, LandingPrepMark;
    // The belt announcements and the welcome are the attendant group's flags.
    int SafetyCountdown, ArrivalChecked, AwayFromDestination;
    int TodMinute, TodFuel;

    // ------------------------------------------------ passenger comfort
    int ComfortRuns, CabinRateSum, CabinRateCount, CabinRateAverage, CabinTempSamples;
    int BeltOnSamples, BeltOffSamples;
};
extern CrewFlightState Crew;

// The attendants' once-per-flight announcements.
enum FaMark {
    FAM_TNIGHT, FAM_TCLIMB, FAM_DEVCON, FAM_SERVEN, FAM_DESCENT, FAM_LANDING, FAM_DIVERT, FAM_ABOARD,
    FAM_UNLOAD, FAM_ALLOFF, FAM_ARRIVAL, FAM_APOLGY, FAM_SAFETY, FAM_TAKEOF, FAM_TOABRT, FAM_BIRTHD,
    FAM_BOARDMUSIC, FAM_TAXIMUSIC, FAM_ARRIVALMUSIC,
};

// Whether a once-per-flight announcement was made: the attendant group's
// flag for the group's announcements, else the crew's own mark.
int& AnnouncementMade(FaMark mark);

// The cabin may be served now: bank and turbulence within the limits.
int ServiceAllowed();
// Clears every per-departure field (FDR_Init's callout reset).
void ResetCrewFlight();
// The crew pieces of the slow block, in the cycle's order.
void CrewSlowSteps();
void FirstOfficerSlowSteps();
void CabinServiceStep();
void AttendantSlowSteps();
void ComfortStep();
// The ground-service add-on's fuel-loaded and catering-complete reports.
void GroundServiceReports();
