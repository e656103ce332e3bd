#pragma once
// The older gauge's link to the simulator: SimConnect in the FSX build,
// FSUIPC as the fallback and as the only writer of the FS2004 build, and
// `SimAction`, the one way the gauge changes the simulator.
#include <cstdint>

#include "platform/sim/simconnect.h"

namespace legacy {

// The FS2004 build carries no SimConnect at all.
#ifdef LEGACY_QORM9
constexpr bool HasSimConnect = false;
#else
constexpr bool HasSimConnect = true;
#endif

constexpr int SimKindFsx = 10;
constexpr int SimKindFs2004 = 9;

// Data definitions of the SimConnect link (object 0, the user aircraft).
constexpr int DefTankFirst = 0;          // 0..10: the eleven fuel tanks, gallons
constexpr int DefStationBase = 10;       // 11..310: payload station 1..300, pounds
constexpr int DefEngineFire = 311;
constexpr int DefOilLeak = 329;
constexpr int DefAtcFlightNumber = 330;  // 8-byte string
constexpr int DefAtcAirline = 331;       // 64-byte string
constexpr int DefinitionCount = 332;

constexpr int StationCapacity = 300;
constexpr int FsuipcStationMax = 60;
constexpr int TankCount = 11;

// One payload station as the FSUIPC station area holds it.
struct SimStation {
    double weight;          // pounds
    double longitudinal;    // feet from the datum
    double lateral;
    double vertical;
    char name[16];
};
static_assert(sizeof(SimStation) == 48, "the FSUIPC station record is 48 bytes");

struct LinkState {
    int SimKind;
    sim::Handle Handle;
    int SimConnectOpen;
    int FsuipcOpen;
    int LinkUp;
    unsigned long FsuipcResult;
    uint8_t FsuipcBuffer[16384];
    int LastActionCode;
    int LastActionValue;
    uint8_t LastEngineBits;
    int WeatherPending;
    int WeatherReady;
    int WeatherError;
    int LastException;
    char ObservedMetar[2048];
    char AirFile[256];
    int GSum;
    int GCount;
    int GAverage;
    char RouteFrom[5];
    char RouteTo[5];
    // Datums a definition holds: an action defines its datum once, on first
    // use, so repeating it never grows the definition.
    uint16_t DatumCount[DefinitionCount];
    // Which engine (1..4) / oil-leak engine the one-datum definitions carry.
    int FireEngineDefined;
    int OilEngineDefined;

    // The simulator's payload stations as last read, and their count.
    SimStation Stations[StationCapacity];
    int SimStationCount;
    // Fuel tank quantities (gallons) and levels (0..1), tank order 1..11.
    double TankGallons[TankCount];
    double TankLevel[TankCount];
    // The ATC id that action 12 writes.
    char AtcId[32];
};
extern LinkState Link;

// What the loading is measured against: the flight's plan and the
// aircraft's station and tank mapping, set by the loading and aircraft
// set-up.
struct LoadTargets {
    int Autoload;
    int LoadedPassengers;
    int LoadingStart[3];      // the elapsed-seconds token when loading began
    int LoadingCounters[4];
    int StationMapped[StationCapacity + 1];   // index 1..300
    int AircraftTankCount;
    int TankInUse[TankCount];
    int TankMapping[TankCount];
};
extern LoadTargets Loading;

void ResetLink();

// Opens SimConnect (FSX build) and FSUIPC as far as they answer.
void CheckSimInterface();
// The SimConnect dispatch callback.
void SimConnectReceive(const sim::Recv* msg, uint32_t size, void* context);
void SimAction(int code, int value, int extra);
int SimConnectAction(int code, int value, int extra);
void FsuipcAction(int code, int value, int extra);
void ReadRouteIdents();
int StartLoading();
int LoadingComplete();
int AverageGForce();
int CheckMapping();

} // namespace legacy
