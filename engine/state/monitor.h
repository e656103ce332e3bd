#pragma once
// The flight monitor's global record: its cycle counters, the values it
// samples from the simulator each cycle, the per-flight block times, fuel
// and touchdown values, and the working values the block-in turns into the
// flight's record fields. The stage pair itself (`Stage`, `ActualStage`)
// and the air phase are kept in LinkInputs (engine/state/interface.h),
// where the aircraft interfaces and the device read them.
#include <cstdint>

#include "engine/state/failures.h"
#include "engine/state/interface.h"

// A zulu stamp: year, day of year (1 = 1 January), hour, minute.
struct ZuluStamp {
    int Year;
    int Day;
    int Hour;
    int Minute;
};

constexpr int BlockTextSize = 32;       // "05-MAR-22 09:05Z"
constexpr int FdrStepMax = 48;
constexpr int GSampleSlots = 18;        // the touchdown G sample table

struct MonitorState {
    // ---------------------------------------------------------- stages
    int ReportedStage;          // copy of ActualStage taken by SC every cycle
    int PreviousStage;          // copy of Stage taken with it
    int StageMarker;            // kept beside ActualStage by the flight save
    int Status;                 // the open flight's record status: 0 departure, 1 arrival

    // ---------------------------------------------------------- cycle
    int MonitorCycle;           // 0..17
    int MonitorSeconds;
    int PauseCycles;
    int SimPaused;
    int CyclesPerSecond;
    int CyclesThisSecond;
    int LastLocalSecond;        // -1 before the first read
    int LocalMinutes;           // whole minutes of (E:LOCAL TIME)
    int LocalSecondsOfMinute;
    int StateVersion;           // 8 once the prologue has seen the state
    int AutoStartCountdown;
    int SlewReferenceValid;
    double SlewLatitude;
    double SlewLongitude;
    int SimulationDetected;     // DetectSimulation ran on page -1
    int Fs9Offset0840;
    char RememberedDestination[8];
    int StepCounters[FdrStepMax];   // per-step cycle counts of the step table
    int MinuteCycle;
    int LastMinuteSeen;
    int FlightControlNotes;

    // ---------------------------------------------------------- sampled
    int TimeOfDay;              // 1 day, 3 night
    int AGL;                    // feet
    int Altitude;
    int IndicatedAltitude;
    double IAS;                 // knots
    int OnGround;               // 1 on the ground
    double AircraftLatitude;    // degrees, 0 until the first cycle
    double AircraftLongitude;
    int VerticalSpeed;          // ft/min
    int Bank;                   // whole degrees
    int Pitch;
    double HeadingGyro;
    double HeadingMagnetic;
    double AircraftHeadingTrue;
    int GForceSample;           // x 10000
    int LandingLights;
    int Autopilot;
    double FuelGallons;
    int WindSpeed;
    int Visibility;
    int Tat;
    int Oat;
    double BrakeRight;
    double BrakeLeft;
    double MaxGroundSpeed;
    int AAO;                    // height above ground measured at the flight's set-up
    char AtcId[32];
    int AtcIdRefresh;
    int NearestCheckSuppressed;           // refresh the ATC identifier before take-off

    // ---------------------------------------------------------- check altitudes
    int FCA;                    // flap check altitude, feet
    int GCA;                    // gear check altitude
    int PaxServiceAltitude;
    int CruiseAltitude;

    // ---------------------------------------------------------- block times
    int BlockOutRecorded;       // 1 once the aircraft has left the gate
    ZuluStamp BlockOutStamp;    // OutYear, OutDay, OutHour, LogOutMin
    ZuluStamp OutLocalStamp;
    ZuluStamp OffStamp;
    ZuluStamp OnStamp;
    ZuluStamp InStamp;
    ZuluStamp InLocalStamp;
    char OutText[BlockTextSize];
    char OffText[BlockTextSize];
    char OnText[BlockTextSize];
    char InText[BlockTextSize];
    int OutFuel;                // pounds
    int OffFuel;
    int OnFuel;
    int InFuel;
    int DepartureFuel;
    int OffMinute;
    int OnMinute;
    int InMinute;
    int FlightMinutes;
    int PlannedBlockMinutes;
    double OutAbsoluteTime[3];
    double LoadingStart[2];
    int LoadingCounters[4];
    int OffFlag;
    int TocReported;
    int TodReported;
    int ReportMinutes[10];      // TocMinute, LastPositionReportMinute, TodMinute and their neighbours
    int ContinuingLeg;
    int LevelAtDeparture;
    int LoaderActive;
    int LoaderProgress[3];
    double DepartureRadioHeight;
    double RouteDistance;
    double RouteCourse;
    int FuelWeight10;           // tenths of a pound per gallon (60 or 67)
    int ReportGrace;
    int WelcomeDelay;
    int ComplainerAboard;
    int TakeoffWeight;
    double TakeoffFuelGallons;
    int NextLegPrepared;
    int SaveShownCountdown;
    int FlightCommitted;
    int DepartureTransition;    // feet
    int FerryFlight;
    int LargeAircraft;
    int RequiredServices;       // SCO
    int ServicesGiven2;         // SC2
    int RateValue;              // the flight's rate value: nothing reads it, and the airline and aircraft values it
                                // would come from have no keys in their files, so it stays 0
    int CargoCapacity;
    int SecondFlightNumber;     // the preset number kept with the record
    // Chosen on the device for the next set-up; -1 / empty when none.
    char ChosenDestination[8];
    char ChosenAlternate[8];
    char TypedAlternate[8];
    int PresetFlightNumber;
    int PresetDeparture;
    int PresetArrival;
    int PresetService;
    char GroundServiceName[32];
    char GroundServiceLabel[32];
    int GroundServicePresent;
    int InspectiveLandingVS;    // MAX_INSPECTIVE_LANDING_VSPEED of the aircraft, 0 none
    int PlannedFuel;            // pounds
    int InterfaceModelQ400;     // the "MJ/Q-400" model is loaded
    int ZuluTimes;              // the record's OutYear was stored negative

    // ---------------------------------------------------------- airborne and touchdown
    int AirborneCycles;
    int BounceCycles;
    int BounceValue;            // the bounce value cleared with the touchdown record
    int MaxAGL;
    int MaxIndicatedAltitude;
    int TouchdownVS;            // ft/min
    int TouchdownIas;           // K, knots
    int TouchdownPitch;         // P, degrees x 100
    int TouchdownBank;          // B, degrees x 100
    int TouchdownG;             // x 10000
    int TouchdownWeight;        // pounds
    double TouchdownLatitude;
    double TouchdownLongitude;
    char OnRunwayText[16];      // landing runway text of the ON line, empty none
    int VsAverage;
    int GTrackers[6];           // [0],[1] minimum trackers, [2],[3] maximum trackers
    int MaxG;
    int MinG;
    int MaxTurb;
    int GSamples[GSampleSlots];
    int GoAroundCount;
    int GoAroundWords[2];       // GT, GC of the ON line
    int GMA;
    int GMX;
    int TakeoffCalloutsDone;
    int AirPhaseShown;          // the cockpit page's copy of AirPhase
    int AfterLandingSave;
    int AfterInSave;
    int EndOfFlightWritten;     // TAGI's flag
    int TakeoffAlertGiven;
    int LandingAlertGiven;
    int SuccessfulLanding;
    int RefuelStopShown;
    int NotClearedAlert;
    int CollisionMark;
    int MusicPlaying;
    int MusicStopped;
    int TaxiSpeedMax;
    int OnCountdowns[2];
    int PassengersStaying;
    int CabinAnnouncementCount;
    int LandingAnnouncementMinute;
    int SafetyDemoDone;

    // ---------------------------------------------------------- unload notice
    int UnloadWaitStart;
    int UnloadReadySent;
    int LongStopInStage5;

    // ---------------------------------------------------------- arrival
    int BlockMargin;
    int EarlyTolerance;
    int LateTolerance;
    char CurrentAirportText[8];
    int RefuelPageWork;

    // ---------------------------------------------------------- flight judgement inputs
    int AircraftDamage;
    int FaultSeverity;
    int InspectionLevel;
    int CaptainDamage;
    int InspectionPhase;        // 1 before take-off, 2 airborne, 3 after landing
    int LastDetectedFault;
    int FailureMinute;
    int NightMinutes;
    int GroundMinutes;
    int HypoxiaExposure;
    int MaxHeadwind;
    double TasSum;
    double GsSum;
    int SpeedSamples;
    int MissedReport;
    int MissedReportState;
    int TocLateState;
    int DeadReckoningMinutes;
    int PositionReportsRequired;
    int AltimeterViolation;
    int GearDamaged;
    int BellyLanding;           // the panel went with the gear up on the ground
    int GearOverspeed;
    int FlapDamaged;
    int FlapOverspeed;
    int SpeedViolation250;
    int MsdViolation;
    int RunwayOverrun;
    int OffHardSurface;
    int UnpavedAllowed;
    int MaxSpeedViolation;
    int Stalled;
    int NoBeltOnSign;
    int NoBeltOffSign;
    int UnbeltedInjury;
    int SoothingAnnouncements;
    int SoothingWord;
    int SoothingMinute;
    int CabinRateComplaint;
    int CabinTempComplaint;
    int LowFlightCount;
    int CabinEmergencyKind;
    int MissionEmergency;
    int AbnormalEvent;
    int TurbulenceCount;
    int MaxBank;
    int DepartedWithoutClearance;
    int ServicesGiven;          // SC1
    int ServiceWaived;
    int ServiceExcused;
    int NoServicePassengers;    // NSP
    int CabinCrewAboard;
    int HasBeltSign;
    int PersonalOxygen;
    int BirdStrikeHappened;
    int TyreBlown;
    int CabinSmokeWords[2];
    int CollisionWords[2];
    int TocLimitMinute;
    int RouteFollowed;

    // ---------------------------------------------------------- route and gate
    int RouteProfile[4];        // climb rate, climb speed, cruise speed, descent speed of the route
    int RouteProgress[5];       // the route-progress words cleared when no route is followed
    int WaypointIndex;          // the next waypoint's index in the route
    char NextWaypointName[32];
    double NextWaypointLatitude;
    double NextWaypointLongitude;
    double WaypointDistance;    // nm to the next waypoint at take-off
    double WaypointDistanceStart;
    int NPWDC;
    int WaypointCheckTimer;     // cycles until the next waypoint check
    int AirborneStartWords[5];  // 30, -999, 999999999, -1, 1000 (1500 large) at take-off
    char GateText[32];          // the arrival gate's name, empty none
    int ManifestGroup;          // group count of the last manifest build, below 0 none
    int PreflightReread;        // 1 re-reads the preflight file at departure
    int InProcessedThisRun;     // once-per-run clearing of the ground-phase words
};
extern MonitorState Monitor;

// The crew voice queue: requests of the first officer (role 0), the flight
// attendant (1), the ground crew (2) and the de-icing crew (3), played one
// at a time in queue order.
constexpr int VoiceQueueMax = 32;
struct VoiceRequest {
    char Clip[32];
    char Text[128];
    int Type;
    int Role;
    int VA;
    int Played;
};
constexpr int VoiceQueueAdmit = VoiceQueueMax - 1;   // Qmax at start
struct VoiceQueueState {
    VoiceRequest Entries[VoiceQueueMax];
    int Qmax;                   // a request is refused at Count >= Qmax
    int Count;
    int NowPlaying;             // index of the request playing, -1 none
    int WaitCountdown;          // ADIT: cycles a clip played by this program still runs
    int PlayingVA;
    int MusicPausedForVoice;
    int MusicStopRequested;
    char CurrentClip[8];
    char CurrentText[128];
};
extern VoiceQueueState VoiceQueue;

// The faults active on the aircraft, whatever their origin, in the order
// they were found: a tripped failure is entered as 1000 x its origin + code.
// Appended only through AddFaultCode (engine/monitor/monitor.h), which
// refuses a code when the list is full.
constexpr int ActiveFaultMax = 36;
struct ActiveFaultListState {
    int TimeStamp;              // simulator second the reactions were last set against
    int Count;                  // FLN
    int Codes[ActiveFaultMax];
};
extern ActiveFaultListState ActiveFaultList;

void ResetMonitorState();
