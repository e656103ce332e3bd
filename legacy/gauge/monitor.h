#pragma once
// The older gauge's flight monitor: the "FDR" gauge's callback, its
// per-frame step table, and the monitor state the stage rules share.
#include <cstdint>

#include "platform/panel/gauge.h"

namespace legacy {

// Seconds become monitor frames at 18 a second (FramesPerSecond of the
// screen's slots).
constexpr int TrafficHoldMarks = 96;

// A zulu stamp of a flight event, from the panel's zulu token variables.
struct FlightStamp {
    int Year, Day, Hour, Minute;
    int LocalHour, LocalMinute;
    char Date[16];
    char Time[16];
};

// The flight the monitor follows: the fields the stage handlers keep
// until the flight record is written.
struct FlightNow {
    int Number;
    int Leg;
    int PlannedEte;
    int ArrivalDue;
    int Passengers;
    char Status[3];
    char Departure[5];
    char Destination[5];
    FlightStamp Out, Off, On, In;
    int BlockMinutes;
    int NightMinutes;
    int GroundMinutes;
    int TakeoffWeight;
    double OutFuelGallons;
    int TouchdownRate;
    int TouchdownAirspeed;
    int TouchdownPitch;
    int MinG, MaxG;
    int MaxBank;
    int MaxAltitude, MaxHeight;
    int Exposure;
    double TasSum, GsSum;
    int SpeedSamples;
    int AvgTas, AvgGs;   // knots, at block-in
    int FuelBurn;        // pounds: planned fuel less what is left at block-in
    int FaultCode;
    int DamageCode;
    int CareerLevel;
    // Planned less flown minutes at block-in and the late and early
    // tolerances it is judged by, for the arrival page.
    int ArrivalDifference;
    int ArrivalLateMargin, ArrivalEarlyMargin;
};

struct MonitorState {
    int ActualStage;
    int Stage;
    int Offline;
    int Paused;

    // The module binding of the pre-initialize (the linked flag itself is
    // the screen's ModuleLinked).
    int LinkBound;
    void* Module;
    void (*CheckLink)(int32_t* out);
    void (*GetSwitches)(int32_t* belts, int32_t* smoking, int32_t* alert, int32_t* window, int32_t* a,
                        int32_t* b);
    int32_t SwitchBlock[8];     // word 1 is the module link value
    int32_t SwitchSpare;
    int SoundLibrary;
    void* SoundLib;
    int (*PlaySound)(const char* path, const char* channel, int flags);
    int (*StopSound)(const char* channel);
    int (*Terminate)();
    int TakeoffAlert;
    int LandingAlert;

    // Sampled values of the frame (the previous frame's before step 17).
    double GroundSpeed;
    int OnGround;
    int Altitude;
    int AboveGround;
    int WasOnGround;

    // Slew and pause watches.
    int SlewKnown;
    double SlewLat, SlewLon;
    int LastLocalSeconds;
    int SameClockFrames;

    int CrashFlag;
    int RequestedPage;

    // Step counters (each counts before its test).
    int Every19, Every91, Every60, Every90, Every18;
    int TakeoffFrames;
    int BounceFrames;

    // Proximity hold.
    uint8_t Held[TrafficHoldMarks];
    int TrafficCount;   // entries of the last table read, after the clamp

    // Flags the stage handlers set and clear.
    int ArrivalFlag;
    int FuelStop;
    int FuelStopDone;
    int EmergencyReturn;
    int Transmitted;
    int FlightPhase;
    int TakeoffAnnounced;
    int AnnouncementsDone;
    int UninformedPassengers;
    int GpsPlan;
    int NotClearedWarning;
    int PushbackState;
    int MusicPlaying;
    int GearUpStop;
    int ElapsedMinutes;
    int RadioReference;   // height above ground at rest when the flight left, feet
    int ServicePassengers;   // the cabin service's passenger count
    int TakeoffAbortSpeed;   // knots
    int AvgCabinRate;        // 9999: no value yet
    int AvgVerticalSpeed;    // 9999: no value yet
    int ServiceInterval;     // the cabin service's interval

    FlightNow Flight;
};
extern MonitorState Mon;

// The monitor as the module loads it: all zero.
void ResetMonitor();

// One step of the frame: its rate (0 every frame) and the gate it needs.
enum class StepGate : uint8_t { None, DeviceRunning, SimConnect, Fsuipc };
struct MonitorStep {
    const char* name;
    int period;          // frames; 0 for every frame
    StepGate gate;
    bool (*run)();   // false ends the frame
};
// The frame's steps in their fixed order.
const MonitorStep* MonitorSteps(int* count);
// One frame of service 10.
void MonitorFrame();

// One traffic entry of the FSUIPC ground-traffic table.
struct TrafficEntry {
    int32_t id;
    float lat, lon;
    float extra;
    uint16_t heading;      // 0.0054931640625 degrees a unit
    uint16_t speed;
};
// Reads the table block (header of four 16-bit words, the third the entry
// count; 40-byte entries after it). The count is held to 96 and to what
// the block holds after the header. Returns the entries read.
int ParseTrafficTable(const uint8_t* block, int size, TrafficEntry* out, int capacity);
void ProximityHold();

void FDR_g_c(panel::GaugeHeader* gauge, int serviceId, uintptr_t extra);

} // namespace legacy
