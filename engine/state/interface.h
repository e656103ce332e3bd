#pragma once
// The aircraft interface records: the values an aircraft adapter publishes
// (InterfaceState), the detection and adapter-frame state, the getters'
// own memory, the exit maps and exit-command state, the simulator writes'
// memory, and the values of neighbouring subsystems these routines read
// until those subsystems keep them in records of their own.
#include <cstdint>

// ---------------------------------------------------------------- published values

// The ground-service add-on's seven states, in its variables' order. -1
// written by the engine asks for a reset of that service.
struct GroundServiceState {
    int32_t BOARDING;
    int32_t CATERING;
    int32_t DEBOARDING;
    int32_t REFUELING;
    int32_t DEPARTURE;
    int32_t DEICING;
    int32_t FUELHOSE;
};

// 0 means "not published" in every published field, so each carries its
// fixed offset: switches 1 off / 2 on, CABINALT + 1000, CABINROC + 10000,
// CABINTEMP + 100, BRAKETEMP + 1000, FLAP_x + 100, ENGICE 16 + bits,
// ENGINES 48 + running bits, EXITS 4096 + bits, AUTOPILOT 32768 + bit.
struct InterfaceValues {
    int32_t FLAG;
    int32_t FAULT;
    int32_t NOFO;
    int32_t NOFA;
    int32_t ENGICE;
    int32_t STRUC;
    int32_t SMOKE;
    int32_t SmokingRaw;
    int32_t SmokingSynced;
    int32_t BELTS;
    int32_t BeltsRaw;
    int32_t BeltsSynced;
    int32_t CABINTEMP;
    int32_t CABINROC;
    int32_t CABINALT;
    int32_t HEAT;
    int32_t IGNITION;
    int32_t LGTBEAC;
    int32_t LGTLL;
    int32_t LGTNAV;
    int32_t BATTERY;
    int32_t GALLEY;
    int32_t V1;
    int32_t VR;
    int32_t V2;
    int32_t VREF;
    int32_t ENGINES;
    int32_t GFORCE;
    int32_t VSPEED;
    int32_t BANK;
    int32_t GEAR;
    int32_t BRAKETEMP;
    int32_t FLAP_L;
    int32_t FLAP_R;
    GroundServiceState Ground;
    int32_t PBRAKE;
    int32_t EXITS;
    double ALTIMETER;   // inHg below 100, else hPa
    int32_t AUTOPILOT;
};
extern InterfaceValues InterfaceState;

// ---------------------------------------------------------------- detection and frame

constexpr int InterfaceLabelSize = 64;
constexpr int AdapterScratchCount = 28;
constexpr int AdapterFloatScratchCount = 16;
constexpr int AdapterDoorCount = 18;

struct AdapterFrameState {
    int InterfaceNumber;                      // 0 none, else 2..70
    char InterfaceLabel[InterfaceLabelSize];  // "PMDG/777", "XML", ...
    int XmlInterface;
    int DetectionDone;
    int UseThisInterface;                     // -1 when the definition has no key
    int FreighterVariant;
    int LowLevelSpeedLimit;                   // knots
    int GroundServiceKind;                    // 0 none, 1 GSX, 2 GSX with jetways
    char GroundServiceLabel[InterfaceLabelSize];
    char GroundServiceShortLabel[InterfaceLabelSize];
    int SignSyncDone;
    int RecordClearedOnce;                    // the sign sync cleared InterfaceState this run
    int OrvoEngineCount;
    int WatchOrvoGForce;
    int WatchOrvoVSpeed;
    int WatchOrvoGears;
    int Scratch[AdapterScratchCount];         // zeroed before every adapter run
    double FloatScratch[AdapterFloatScratchCount];  // kept between runs
    int Doors[AdapterDoorCount];              // zeroed with Scratch
    int AdapterFirstRunDone;
    int ChimeActive;
    int ChimeRunCount;
    int CabBusLatch;
    int IgnOverrideLatch;
    uint8_t SaabNewPanel;
    int Q400SampleCount;
    int Q400LastAltitude;
};
extern AdapterFrameState Adapters;

// ---------------------------------------------------------------- getters' memory

constexpr int GForceRingSize = 18;
constexpr int ExitSlots = 7;        // canopy, exits 0..3, folded wing, tailhook
constexpr int ExitNone = 6;         // map entry meaning "no exit"

struct GetterState {
    int BrakeTempPeak;
    int BeltsSignSeen;
    int CabinTempReached;
    int EngineCountCache;           // -1 until known
    int GForceRing[GForceRingSize];
    int GForceSum;
    int GForceFill;
    int GForceAverage;
    int EngineRunning[5];           // 1..4 used
    int Exits_open[ExitSlots];
    int ORVO_PaxExitOpen;
    int ORVO_CargoExitOpen;
    int ORVO_OtherExitOpen;
    int ORVO_AnyExitOpen;
    int GyroHeadingSamples[3];
    int GyroLastHeading;
    int GyroSteadyCount;
    uint8_t GpsPlanActive;
    int GpsPlanUsable;
};
extern GetterState Getters;

// The exit maps (entries index Exits_open, 6 = none) and the exit-command
// state the getters, the adapters and the exit sequencer share.
struct ExitControlState {
    int pax_exitmap[4];
    int cargo_exitmap[4];
    int other_exitmap[4];
    int ChartExitmapPAX[4];
    int ChartExitmapCargo[4];
    int ChartExitmapOther[4];
    int ORVO_PaxExitValid;
    int ORVO_CargoExitValid;
    int ORVO_OtherExitValid;
    int AreExitmapsValid;
    int ORVO_PaxExitControllable;   // bit 0 may be closed, bit 1 may be opened
    int ORVO_CargoExitControllable;
    int ORVO_OtherExitControllable;
    int ExitOpenValue;
    int ExitCloseValue;
    int TheCommandForExits;         // 0 close, 1 open
    int ExitTargets[6];             // 6 = none
    int ExitBeingProcessed;
    int ExitProcessingTicks;
    int UseInterfaceForExitCommands;   // 0 standard, -1 idle, 1 waiting for the adapter
    int AdapterRunsExitCommands;
    int MaxSecondsForExitProcessing;
    int ExitSpeedSeconds;           // the load map's EXIT_SPEED_SECONDS, 0 none
    int ExitLoggingArmed;
};
extern ExitControlState Exits;

// ---------------------------------------------------------------- simulator writes' memory

struct SimWriteState {
    int LastActionCode;
    int LastActionNumber;
    int LastEngineBits;         // byte written for codes 800 and 900
    int TotalBrakeFailureSent;  // cleared by the flight monitor
    int PressurisationFailed;
    int RestartEngine;          // engine allowed to restart, 0 none
    int RestartDelay;           // seconds, counted down by the flight monitor
    double FuelWrittenTotal;    // gallons written through SimConnect
};
extern SimWriteState SimWrites;

// ---------------------------------------------------------------- neighbours' values

// The aircraft definition's INOP keys, as the aircraft set-up applies them.
struct InopFlags {
    int AUTOPILOT_INOP;
    int BAROMETER_INOP;
    int BATTERY_INOP;
    int BEACONLIGHT_INOP;
    int CABINTEMP_INOP;
    int EXITS_INOP;
    int GALLEYPOWER_INOP;
    int IGNITION_INOP;
    int LANDINGLIGHT_INOP;
    int NAVLIGHT_INOP;
    int NOSMOKING_INOP;
    int PARKINGBRAKE_INOP;
    int PRESSURIZED_INOP;
    int WINDOWHEAT_INOP;
    int SEAT_BELTS_INOP;
    int ENGINEICE_INOP;
    int FLAPS_INOP;
    int WINGICE_INOP;
};

// One payload station as the loader keeps it and FSUIPC takes it: 48 bytes,
// the weight in pounds (float64) first. The rest is the loader's.
constexpr int PayloadStationRecordSize = 48;
constexpr int FsuipcStationMax = 60;
struct FsuipcStation {
    double WeightLbs;
    uint8_t Rest[PayloadStationRecordSize - 8];
};

constexpr int FuelTankCount = 11;   // centre, centre 2, centre 3, left main/aux/tip, right main/aux/tip, external 1, 2
struct FuelTankPlan {
    double PlannedGallons;
    double PlannedLevel;            // fraction of the tank's capacity
};

// Kept by the flight monitor, the ground operations, the aircraft set-up and
// the device; read here.
struct InterfaceInputs {
    // flight monitor
    int Alp;                    // landing value: 0 none, 3 approach
    int TouchdownFlag;
    int AirPhase;
    int HeightAboveGround;      // feet
    int AircraftAltitude;       // feet
    int PreviousVS;             // feet per minute
    int LastGoodVS;
    int CabinAltModel;          // feet
    int CabinRateModel;         // feet per minute, 250 at start
    double BrakeTempLeft;       // °C
    double BrakeTempRight;
    double TotalAirTemp;
    int BirdStrikeActive;       // a bird strike happened this flight
    int ActualStage;
    int Stage;                  // confirmed stage
    double GroundSpeed;         // knots
    int EmergencyFlags[2];
    // ground operations and the aircraft set-up
    InopFlags Inop;
    int RetractableGear;        // "(A:IS GEAR RETRACTABLE,bool)" when the aircraft loaded
    int RETRACTGEAR;            // the definition's gear setting
    int PushbackRunning;
    int EngineBelts;            // the engine's own sign states
    int EngineNoSmoking;
    int HoldoverRunning;        // a de-icing holdover time runs
    int StationCount;
    FsuipcStation Stations[160];
    FuelTankPlan Tanks[FuelTankCount];
    double EmptyWeight;         // pounds
    double FuelWeight;
    double PayloadWeight;
    double PlannedPayload;
    double BRAKE_TEMP_WARNING;
    int GPWS;
    char AircraftDefinitionName[64];   // "" when no definition was loaded
    int FileBEACONLIGHT_INOP;   // the definition file's own value, -1 absent
    int AntiIceStructural;      // the structural de-icing state GetAntiIce sets
};
extern InterfaceInputs LinkInputs;

// Everything back to its program-start value.
void ResetInterfaceState();
