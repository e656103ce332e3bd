#pragma once
// The ramp's working records: the readiness checklist, the icing
// assessment, the de-icing sequence and its vehicles, the pushback, the
// crew's callout groups, the greeting, the cabin service estimate and the
// ground-service passenger counters.
#include <cstdint>

// ---------------------------------------------------------------- readiness

// The checklist itself is the device's LoadingChecklist (engine/device/display.h).

struct ReadyCheckState {
    int32_t ReadyCheckBypass;      // 0 none, 1 loading, 2 departure, 3 unloading
    int32_t FaultOverride[3];      // [1] loading override, [2] departure override
    int32_t LoadCompleteMarked;    // the load-progress page marked the load complete
    int32_t ChecklistCut;          // a line did not fit and the last line says so
};
extern ReadyCheckState ReadyChecks;

// ---------------------------------------------------------------- icing

struct IcingStateRecord {
    int32_t IcingAssessed;
    int32_t ArrivalIcing;
    char AssessedAirport[8];
    int32_t FluidAvailable[6];
    int32_t StandDeIceRestriction;
    int32_t DeIceFacilityClass;
    int32_t DeIceFluid;
    int32_t AntiIceFluid;
    int32_t JetFluidChoice;
    int32_t FluidMix;
    int32_t AirportTower;
    int32_t AirportIls;
    int32_t IcePossible;
    int32_t GroundIce;
    int32_t IcePercent;
    int32_t IceLevel;
    int32_t IceLevelReported;
    int32_t HoldoverMinutes;
    int32_t HoldoverStart[4];      // zulu year, day of year, hour, minute
    int32_t HoldoverElapsed;
    int32_t IcingAdviceStage;
    int32_t RemoteDeIce;
    int32_t StrictIceLimit;
    int32_t EngineAntiIce[5];
    int32_t UpdateRuns;            // later runs, for the every-second-run accumulation
    int32_t DepartureCleared;      // the device cleared the captain for departure
    int32_t GroundIceHold;         // the monitor holds the flight for ground ice
    int32_t IcingHoldStage;
    int32_t DeIceRecommendLimit;   // ice figure above which the de-icing page recommends de-icing
    int32_t DeIcedMark;            // the holdover time running was started by a de-icing
};
extern IcingStateRecord Icing;

// ---------------------------------------------------------------- de-icing

constexpr int DeIcerMax = 68;

struct DeIcerEntry {
    int32_t ObjectId;
    int32_t Created;
    double Latitude;
    double Longitude;
    double Heading;
    int32_t Value;
    char Name[9];
};

struct DeIcerTableState {
    int32_t DeIcerCount;           // index of the last entry, -1 none
    DeIcerEntry Entries[DeIcerMax];
};
extern DeIcerTableState DeIcers;

enum DeIceCall { CALL_ICEWNM, CALL_ICEWNA, CALL_ICEWNC, CALL_ICEWNH, CALL_FLAPCK, CALL_ANICE, DeIceCallCount };

struct DeIceStateRecord {
    int32_t DeIceState;
    int32_t DeIcePrevState;
    int32_t DeIceTimer;
    int32_t DeIceHold;
    int32_t DeIceCheckPoint;
    int32_t SprayTimer;
    int32_t SprayReference;
    int32_t DeIceCallMade[DeIceCallCount];
    int32_t SpraySpawned;
    int32_t SprayHost[2];
    int32_t SprayObject[2];        // DeIcerTable indexes of the spray objects, -1 none
    int32_t SpraySoundOn;
    int32_t StandTrucksPlaced;     // 0 before the stand check, else 1 + the trucks it placed
    char SavedParkingAirport[8];
    int32_t SelectedPad;
    int32_t PadDistance;
    int32_t PadBearing;
    char SelectedPadName[33];
    int32_t FacilitiesSpawnedFor;  // 1 once the facility trucks stand
    int32_t ReturnPage;            // the page the ground-service trigger came from
};
extern DeIceStateRecord DeIcing;

// ---------------------------------------------------------------- pushback

struct PushbackRecord {
    int32_t PushDistance;
    int32_t PushDistanceInMetres;
    int32_t PushAngle;
    int32_t PushDirection;
    int32_t PushStopRequested;
    double PushTargetDistance;
    double PushStartLatitude;
    double PushStartLongitude;
    float PushedDistance;
    int32_t PushHeading;
    int32_t PushHeadingDiff;
    int32_t PushLastDiff;
    double PushCounter;
    int32_t PushTimer;
    int32_t PushbackActive;
    int32_t PushTransitDone;
};
extern PushbackRecord Push;

// ---------------------------------------------------------------- crew callouts and service

constexpr int FaCalloutCount = 30;
constexpr int FoCalloutCount = 53;

// Named members of the two groups (indexes into the flag arrays).
enum FaCallout {
    FA_ABOARD, FA_ALLOFF, FA_APOLGY, FA_AREADY, FA_ARRIVL, FA_BLTOFF, FA_BLTSON, FA_DESNOB, FA_DEVCON,
    FA_DIVERT, FA_EMERDS, FA_EMERGR, FA_EMERLD, FA_EVACAT, FA_NIGLND, FA_PRBLEM, FA_SERVEN, FA_TAKEOF,
    FA_TCLIMB, FA_TNIGHT, FA_TOABRT, FA_UNLOAD, FA_WELCOM, FA_SERVICE1, FA_SERVICE2, FA_SERVICE3,
    FA_SERVICE4, FA_SERVICE5, FA_SAFETY, FA_SPARE
};
enum FoCallout {
    FO_APWARN, FO_LGTNAV, FO_LGTBEA, FO_PAXBLT, FO_PAXGAL, FO_PAXDOR, FO_LGTLND, FO_LGTLNU, FO_TAXISP,
    FO_TRANSU, FO_TRANSD, FO_ALTSTD, FO_GEARUP, FO_GEARCK, FO_FLAPUP, FO_FLAPCK, FO_SPD80C, FO_SPDV1C,
    FO_SPDV1R, FO_SPDVRC, FO_SPDV2C, FO_SPDWRN, FO_PAXBNK, FO_PAXCLB, FO_PAXDES, FO_PAXBAD, FO_PAXLND,
    FO_PAXHRD, FO_GODLND, FO_HRDLND, FO_CLRDEP, FO_ICDOWN, FO_HAZICE, FO_HAZION, FO_HAZOUT, FO_SYSBRT,
    FO_SYSCBA, FO_SYSCBR, FO_TRBIGN,
    // Further once-per-flight calls of the monitor's hazard calls.
    FO_HAZSTM, FO_FOSICE, FO_ICCHK, FO_ICCHEK, FO_SYSTMP, FO_FLAPUP_TAXIIN, FO_FLAPCK_LANDING,
    FoCalloutNamed
};
static_assert(FoCalloutNamed <= FoCalloutCount, "the first officer's flag table holds every named flag");

struct CalloutState {
    int32_t Fa[FaCalloutCount];
    int32_t Fo[FoCalloutCount];
    int32_t GoAroundsAnnounced;    // go-arounds already announced (both groups, and the monitor)
    int32_t FoStamp;               // minute of SFOCT, 0 none
    int32_t MonitorFlags[15];      // further per-flight flags of the monitor
    int32_t GreetingPeriod;        // 0 none, 1 early morning .. 5 night
    int32_t Greeted;
    int32_t CockpitDoorClosed;
    int32_t ParkingBrakeLast;      // the parking brake as the last step read it
};
extern CalloutState Callouts;

// The cabin service's code, step, status, served count, age and completed
// count are DumpIn.CabinService (engine/state/dumpstate.h); these are the
// rest of it and the service estimate.
struct CabinServiceMore {
    int32_t LST;                   // the last service's type
    char SuspendReason[32];
    int32_t BlockTime;             // minutes
    double ASL;                    // average service length, minutes
    double MSFT;                   // shortest flight time a meal service needs, minutes
    int32_t ServiceAllowance;
    int32_t TocMinute;
    int32_t ServiceLimit;
};
extern CabinServiceMore CabinMore;

struct GsxCounterState {
    int32_t Last;
    int32_t Before[4];
    int32_t Total;
    int32_t Current;
    int32_t CargoPercent;
    int32_t FirstLeg;              // 1 until the first block-in or minimum-fuel start
};
extern GsxCounterState GsxCounters;

// The seven passenger counters (last, the four before it, the running
// total and the current value) back to 0 for a new boarding or deboarding,
// with the boarded count the pages read of them; the cargo percent and the
// first-leg flag stay.
void ClearGsxPassengerCounters();

// Everything back to its program-start value.
void ResetRampState();
