#pragma once
// The GetData export: the snapshot of the device and the flight that the
// in-simulator module and the gauges ask for by name. The receiver's
// buffers have these capacities; each text is cut to its capacity and
// always terminated.
#include <cstdint>

constexpr int GetDataAirlineSize = 64;
constexpr int GetDataAircraftTypeSize = 80;
constexpr int GetDataAirportSize = 8;
constexpr int GetDataDestinationSize = 8;

using GetDataProc = void (*)(int32_t* keyboardCaptured, int32_t* stage, int32_t* deviceOn, int32_t* flightNumber,
                             int32_t* flightSequence, char* airline, char* aircraftType, char* currentAirport,
                             char* destination);

extern "C" {
// Keyboard captured (DeviceKeyboardCaptured), ReportedStage, DeviceOn, the open
// flight's number and sequence, the airline's short name, the aircraft type
// (the simulator's ATC model when the definition has none), the current
// airport (the nearest one when none is set) and the destination. A null
// pointer is skipped.
__attribute__((visibility("default"))) void GetData(int32_t* keyboardCaptured, int32_t* stage, int32_t* deviceOn,
                                                    int32_t* flightNumber, int32_t* flightSequence, char* airline,
                                                    char* aircraftType, char* currentAirport, char* destination);
}
