#pragma once
// The identified aircraft: what the simulator says about it (SimAircraft),
// what its configuration file says (AircraftConfig, -1 = not given), the
// working description every subsystem reads (PlaneRecord), the flight type,
// and the type-alias list. One instance of each for the run.
#include <cstdint>

constexpr int FLIGHT_TYPE_CARGO = 1;
constexpr int FLIGHT_TYPE_PAX = 2;

// The current flight's type: 1 cargo, 2 passenger.
extern int FlightType;

// ---------------------------------------------------------------- simulator values

struct SimAircraftValues {
    char AtcId[64];
    char AtcType[64];
    char AtcModel[64];        // its own blanks as "_" (not the type's taken in its place), at most 16 characters once identified
    char AircraftTitle[260];
    int SimEngineType;        // 0 piston, 1 jet, 3 helicopter turbine, 5 turboprop; -1 before the first run
    int SimMaxGrossWeight;    // pounds
    int SimEmptyWeight;
    int SimCruiseSpeed;       // knots
    double FuelWeightPerGallon;
    char AircraftFolder[260]; // folder name of the simulator's aircraft file, as SA last found it
    int LoadMapResult;        // the load-map result of the current SA run
};
extern SimAircraftValues SimAircraft;

// ---------------------------------------------------------------- aircraft file

constexpr int InopFlagCount = 16;
// Order of AircraftConfig::Inop and of the Plane...Inop flags it feeds.
enum InopIndex {
    INOP_AUTOPILOT, INOP_BAROMETER, INOP_BATTERY, INOP_BEACONLIGHT, INOP_CABINTEMP, INOP_ENGINEICE,
    INOP_EXITS, INOP_FLAPS, INOP_GALLEYPOWER, INOP_IGNITION, INOP_LANDINGLIGHT, INOP_NAVLIGHT,
    INOP_PARKINGBRAKE, INOP_PRESSURIZED, INOP_WINDOWHEAT, INOP_WINGICE,
};

constexpr int FlapKeyMax = 8;
constexpr int SpeedCallEntryMax = 32;

struct SpeedCallEntry {
    int32_t MinWeight;   // pounds
    int32_t V1, VR, V2, VRef;
    int32_t CallCode;    // 0 none
    int32_t Filled;      // values read so far; counted once all five are there
};

struct SpeedCallTable {
    int32_t FlapKey[FlapKeyMax];
    int32_t FlapKeyCount;            // index of the last flap key, -1 empty
    int32_t EntryCount[FlapKeyMax];
    SpeedCallEntry Entries[FlapKeyMax][SpeedCallEntryMax];
};

struct AircraftConfig {
    char Type[16];
    char Reg[16];
    char Name[256];
    int32_t Config;              // 0 convertible, 1 cargo, 2 passenger
    int32_t CruiseSpeed;
    int32_t FuelCapacity;
    int32_t CruisePPH;
    int32_t FuelType;            // 60 avgas, 67 jet
    int32_t Min_Runway;
    int32_t Min_Runway_Takeoff;
    int32_t Min_Runway_Landing;
    int32_t PAXSeats;
    int32_t Jumpseats;
    int32_t Attendants;
    int32_t Copilot;
    int32_t Extra_Cockpit_Crew;
    int32_t Pressurized;
    int32_t MaxHeadwind;
    int32_t VolumeClass;
    int32_t FuelReserve;
    int32_t EmptyPayload;
    int32_t GrassTaxi;
    char Undercarriage[16];
    char EngineType[16];
    int32_t Rotor;
    int32_t Reliability;         // tenths of a percent
    int32_t SeatBeltSwitch;      // 0 none, 1 SimConnect only, 2 FS2004 only, 3 always
    int32_t MaxLandingWeight;
    int32_t MaxTakeoffWeight;
    int32_t MaxPayload;
    int32_t Hydraulic;
    int32_t RetractGear;
    int32_t ServiceAGL;
    int32_t ClimbSpeed;
    int32_t DescentSpeed;
    int32_t ClimbFPM;
    int32_t CruiseAlt;
    int32_t ClimbPPH;
    int32_t DescentPPH;
    int32_t IFE;
    int32_t GPWS;
    int32_t NoSmoking_INOP;
    int32_t Seat_Belts_INOP;
    int32_t Engines;
    int32_t NoLoad;              // the fields from here to NoSlickRwy are not reset
    int32_t NoLoadFuel;
    int32_t SimLoad;
    int32_t NoFO;
    int32_t NoFA;
    int32_t NoSlickRwy;
    int32_t EmptyWeight;
    int32_t MaxGrossWeight;
    // Kept beside the block.
    int32_t Inop[InopFlagCount];           // InopIndex order
    int32_t PaxPrompt;
    int32_t Dead_Reckoning_Minutes;
    int32_t Taxi_PPM_Multiplier;           // thousandths
    int32_t Use_This_Interface;
    int32_t Disable_PAX_and_Crew_Number_Reports;
    int32_t BaggageOnly;
    double Brake_Temp_Warning;
    int32_t Combat;
    int32_t Max_Inspective_Landing_Vspeed;
    int32_t Gear_Damage_Speed;
    int32_t Flap_Damage_Speed;
    int32_t Disable_FO_Takeoff;
    int32_t Disable_FO_Cleanup;
    int32_t Disable_FO_Rollout;
    int32_t Disable_FA_Preflight;
    int32_t Disable_FA_Inflight;
    int32_t Disable_FA_Postflight;
    int32_t Preload_Fuel_Pct;
    int32_t Skid_Divisor[6];
    int32_t SkidThresholds[6];
    SpeedCallTable SpeedCalls;
    int32_t EightyKnotCall;
    int32_t CfgSource;                     // candidate that was opened, 0 none
    char LoadedCfgPath[2048];
    char CfgFileName[38];                  // "" while no aircraft file has been read
    // Reader bookkeeping the set-up logs.
    int32_t StationLineCount;
    int32_t TankLineCount;
};
extern AircraftConfig AcConfig;

// ---------------------------------------------------------------- working record

struct PlaneRecord {
    char PlaneRegistration[32];
    char PlaneModel[80];         // "" while no aircraft is identified
    int32_t PlaneConfigType;
    int32_t PlaneMinRunway;
    int32_t PlaneMinRunwayTakeoff;
    int32_t PlaneMinRunwayLanding;
    int32_t PlaneMaxPayloadWeight;
    int32_t PlaneEmptyWeight;
    int32_t PlaneMaxGrossWeight;
    int32_t PlaneMaxLandingWeight;
    int32_t PlaneMaxTakeoffWeight;
    int32_t PlaneMaxPayload;
    int32_t PlaneMaxHeadwind;
    int32_t PlaneCruiseSpeed;
    int32_t PlaneClimbSpeed;
    int32_t PlaneDescentSpeed;
    int32_t PlaneClimbFPM;
    int32_t PlaneCruiseAlt;
    int32_t PlaneFuelOnBoard;
    int32_t PlaneFuelReserve;
    int32_t PlaneFuelCapacity;
    int32_t PlaneCruiseBurn;     // pounds per minute
    int32_t PlaneClimbBurn;
    int32_t PlaneDescentBurn;
    int32_t PlaneMaxRange;
    int32_t PlaneFuelType;       // tenths of a pound per gallon
    int32_t AircraftConfigNotice;  // 0, 1 default file written, 10 written from a type file
    int32_t PlaneSeats;
    int32_t PlanePaxSeats;
    int32_t PlaneJumpseats;
    int32_t PlaneAttendants;
    int32_t PlaneCopilot;
    int32_t PlaneExtraCockpitCrew;
    int32_t PlanePressurized;
    int32_t PlaneVolumeClass;
    int32_t PlaneEmptyPayload;
    int32_t PlaneGrassTaxi;
    int32_t PlaneReliability;
    int32_t PlaneHydraulic;
    int32_t PlaneRetractGear;
    int32_t PlaneFloats;
    char PlaneUndercarriage[16];
    char PlaneEngineType[16];
    int32_t PlaneRotor;
    int32_t PlaneSeatBeltSwitch;
    int32_t PlaneServiceAGL;
    int32_t PlaneIFE;
    int32_t PlaneGPWS;
    // 1 the system is inoperative on this aircraft.
    int32_t PlaneAutopilotInop;
    int32_t PlaneBarometerInop;
    int32_t PlaneBatteryInop;
    int32_t PlaneBeaconLightInop;
    int32_t PlaneCabinTempInop;
    int32_t PlaneEngineIceInop;
    int32_t PlaneExitsInop;
    int32_t PlaneFlapsInop;
    int32_t PlaneGalleyPowerInop;
    int32_t PlaneIgnitionInop;
    int32_t PlaneLandingLightInop;
    int32_t PlaneNavLightInop;
    int32_t PlaneParkingBrakeInop;
    int32_t PlanePressurizedInop;
    int32_t PlaneWindowHeatInop;
    int32_t PlaneWingIceInop;
    int32_t PlaneNoSmokingInop;
    int32_t PlaneSeatBeltsInop;
    int32_t PlaneNoLoadFuel;
    int32_t PlaneNoLoad;
    int32_t PlaneSimLoad;
    int32_t PlaneNoFO;
    int32_t PlaneNoFA;
    int32_t PlaneNoSlickRwy;
    int32_t PlanePaxPrompt;
    // Working values SA sets beside the record.
    int32_t PlaneNoCrewPaxReport;
    int32_t PlaneBaggageOnly;
    int32_t LandingVspeedLimit;     // feet per minute
    int32_t DeadReckoningMinutes;
    int32_t PreloadFuelPct;         // tenths of a percent
    int32_t TaxiPpmMultiplier;      // thousandths
    int32_t GearDamageSpeed;        // knots, 0 none
    int32_t FlapDamageSpeed;
    int32_t SilencedAttendants;
};
extern PlaneRecord Plane;

// The Plane...Inop flags in InopIndex order.
extern int32_t PlaneRecord::* const PlaneInopFields[InopFlagCount];

// ---------------------------------------------------------------- type aliases

constexpr int TypeAliasSlots = 20;
constexpr int TypeAliasLast = 18;     // index of the last name used: 19 names
struct TypeAliasList {
    char Names[TypeAliasSlots][24];
    int Last;                         // -1 none
};
extern TypeAliasList TypeAliases;

// Program-start values of every record above.
void ResetAircraftState();
