#pragma once
// The connection to the simulator: SimConnect under the client name "QORM"
// with FSUIPC as the fallback, the single dispatch handler, the ring of
// recent calls that names the call behind an exception, screen texts and
// the flight-plan load.
#include <cstdint>

namespace sim {
struct Recv;
}

// Opens the link. With 0, falls back to FSUIPC when SimConnect can't be
// opened; with 1 (the engine cycle's retries) only SimConnect is tried.
void CheckSimInterface(int simConnectOnly);

// The handler of every SimConnect pump of the program.
void SimConnectDispatch(const sim::Recv* message, uint32_t size, void* context);
// What a plan the simulator activated (not loaded by the program itself)
// does, by AUTOLOAD_PLN_FROM_SIM (0 never, 1 before the flight, 2 during it,
// 3 both), whether the OUT time is recorded, whether the device holds a
// plan, and the flight stage.
enum PlanActivatedOutcome { PlanIgnore = 0, PlanKeepPending = 1, PlanApply = 2 };
int PlanActivatedAction(int mode, int outRecorded, int planLoaded, int stage);

// Pumps SimConnect once with SimConnectDispatch (the window timer's and the
// engine cycle's pump): 1 when the pump ran, 0 without a connection. The
// drains the handlers ask for run inside it.
int PumpSimConnect();

// Records the call just made under a short name: returns the ring position
// after the write.
int TrackSimRequest(int value, const char* name);
// The ring slot holding a send id (slots below the write position), or -1.
int FindSendId(uint32_t sendId);

// Subscribes the AI-object events and resets the missions; returns 1.
int SubscribeObjectEvents();
void SubscribeAIEvents();

// Shows a voice text on the simulator screen: 1 when handed over, else 0.
int ShowSimText(const char* text);
// Asks the simulator to load the current flight-plan file: 1 when accepted.
int SimFlightPlanLoad();
