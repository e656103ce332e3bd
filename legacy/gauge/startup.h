#pragma once
// The start-up of a login: the configuration, crew, sounds, airline,
// items, logbook and aircraft reloaded, the airport found, an open flight
// resumed, the flight's random events drawn and the first page chosen.
#include <cstdint>

namespace legacy {

// Logbook states of a start-up.
constexpr int LogbookMissing = 0;     // no file: a new one is made
constexpr int LogbookReady = 1;
constexpr int LogbookUnreadable = -1; // there but not read: left as it is

struct StartupState {
    int32_t LogbookState;
    int32_t AtcAssigned;      // the resumed flight took the aircraft's ATC id
    int32_t ResumedRecord;    // its logbook index
    int32_t Completed;        // the crash check acts only after a start-up
    int32_t AirportIndex;     // of the dispatch airport, -1 unknown
    double DepartureLat, DepartureLon;
};
extern StartupState StartupRun;

// The value the "FDR" gauge keeps at 2 while the monitor runs.
constexpr int MonitorPresent = 2;

// Runs the start-up and renders the chosen page (the resumed-flight and
// leg-stored flags are the key handler's, in Keys).
void InitializeOrvo();
// The pilot-choice keys' entry.
void InitializeOrvoEntry();
int StartupComplete();
// The first file kept because it could not be read, named on the start
// page ("<file> unreadable"); why is in the log and on the terminal.
void NoteRefusedFiles();

} // namespace legacy
