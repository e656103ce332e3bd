#pragma once
// The combat module "Koriv": loaded into the simulator, it serves the combat
// program over the combat link. It runs on the simulator's user-interface
// thread only; nothing is locked.
//
// The "voice" and "music" channels are the Skyhollow module's own channel
// code (engine/groundops/channels.h) over the shared GaugeSound record,
// which this library holds for that alone; they log through this module's
// LogMessage.
#include <cstddef>
#include <cstdint>

#include "combat/common/combatlog.h"
#include "engine/simlink/combatrecords.h"
#include "platform/panel/gauge.h"
#include "platform/sim/simconnect.h"
#include "platform/win/window.h"

constexpr int KorivLvarSlots = 32;
constexpr int KorivPacketLabels = 32768;
constexpr int KorivLoopChannels = 4;
// Command 17 asks the simulator about the object first; its answer carries
// this request id and does the removal.
constexpr uint32_t KorivRemoveRequest = 89;
constexpr uint32_t KorivRemoveDefinition = 49;

struct KorivLvarSlot {
    char name[CombatNameSize];
    int32_t slot;
};

struct KorivPacketLabel {
    char label[64];
    uint32_t packetId;
};

struct KorivModuleState {
    char simFolder[260];          // the process's folder at load, with a closing backslash
    CombatLogWriter log;
    sim::Handle simConnect;
    panel::PanelServices* panels; // through ImportTable's slot
    int32_t linkUp;               // the command area is subscribed
    int32_t messageCounter;       // 0..127
    int32_t firstDispatchLogged;
    int32_t voiceActive;
    win::HWND simWindow;
    win::WNDPROC previousProc;

    KorivLvarSlot lvars[KorivLvarSlots];
    int32_t lvarCount;
    int32_t locked;
    int32_t lockOwner;            // 0 none, 2 the combat program
    int32_t lastCommand;          // -1 at load
    int32_t loopActive[KorivLoopChannels];

    KorivPacketLabel packets[KorivPacketLabels];
    int32_t packetCount;
};
extern KorivModuleState Koriv;

// Back to the state of a fresh load (the log writer included).
void ResetKorivModule();

extern "C" {
void DLLStart();
void DLLStop();
extern panel::PanelServices* Panels;
extern panel::ImportEntry ImportTable[2];
extern panel::Linkage Linkage;
}

// Process attach: the folder, the log, the window hook. Always 1.
int KorivAttach();
int CreateLogFile();
// The module's log writer (texts of 256 characters or more are ignored);
// also what module/channels.cpp logs through. 0 written, -1 lost.
int LogMessage(const char* text);
int LogF(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
win::LRESULT ModuleWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

// The link server.
void CombatModuleDispatch(const sim::Recv* msg, uint32_t size, void* context);
void OnRecvOpen();
// One record from "KORIV_Output": checked, then carried out. 1 carried out,
// -1 refused (and logged).
int ReceiveCombatCommand(const uint8_t* bytes, size_t size);
int SendCombatReply();
void ZapObject(int32_t objectId);
void RecordPacketId(const char* label);

// The checks a command's name passes before it reaches calculator code or a
// file path.
// An L: variable as "name,unit": letters, digits, "_" and blanks, one comma,
// and a unit word.
bool IsCombatLvarName(const char* text);
// "[number] (>K:EVENT)" for one of the program's client events.
bool IsCombatEventCode(const char* text);
// A bare sound file name (no folder) with a sound file's extension.
bool IsBareSoundName(const char* text);
