#pragma once
// What the combat logic takes from the program's link, simulator client,
// options and log (link.*, simclient.*, options.*, logs.*). Declared here
// with the names and forms the logic calls; the executable links the real
// ones, the logic's tests link their own fakes.
#include <cstdint>

#include "platform/sim/simconnect.h"

namespace korivx {

// The program's log: "%H:%M:%S " lines, a text equal to one of the two
// before it dropped.
void LogMessage(const char* text);

// L: variables through the combat link: (L:name,unit) texts.
void GetLVar(const char* text, double* number, int* integer, char* textOut);
void SetLvarInt(int value, const char* text);

// Notes a SimConnect call just made under its label (exception reports).
void RecordPacket(int data, const char* label);

// The program's SimConnect connection; null while none is open.
sim::Handle SimHandle();

// Options.cfg values (defaults before the file is read).
struct KorivOptionsState {
    int Invulnerable = 0;
    int KillBubble = 15;
    int Difficulty = 2;
    int SlewTruce = 0;
    int Resupply = 20;
    int LogSimConnect = 0;
    int CsWeapon = 0;
    int TacPack = 0;
    int FsxAtWar = 0;
    int FriendlyIp = 5;
};
KorivOptionsState& KorivOptions();

// The latest accepted 2,120-byte user-aircraft block (definition 0) and
// whether one has arrived.
constexpr int UserStateBytes = 2120;
const unsigned char* UserStateBlock();
int UserStateReceived();

// Opens this run's log file (first combat cycle).
int OpenLogFile();
// Adds the AI data definitions and seeds the random generator.
void DefineAiData();
// Appends one row to the pilot log and resets its counters.
int WritePilotLog();

}  // namespace korivx

namespace korivx {

// Start-up and shut-down steps of the other program Parts.
int ReadPreferences();             // -1 when there is no file
int WritePreferences(int left, int top);
int PreferenceX();
int PreferenceY();
void ChooseSimulator();            // sets the simulator folder (may stay empty)
const char* SimulatorFolder();
void OpenSimConnect();
void CloseSimConnect();
int ReadPilotLog();
int ReadOptions();
void MapInputEvents();
void OpenCombatLink();
// One SimConnect dispatch with the program's dispatcher.
void DispatchSimConnect();
int ReplyReceived();               // a CombatReply has arrived
int SimulatorPaused();             // pause event state
int PauseEventsSeen();

}  // namespace korivx
