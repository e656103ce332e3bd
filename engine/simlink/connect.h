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
// Pumps SimConnect with SimConnectDispatch. Handlers that want the next
// messages drained at once ask for another pass instead of pumping from
// inside themselves, so one pump never recurses. Returns the passes run.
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
