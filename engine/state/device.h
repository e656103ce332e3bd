#pragma once
// The device's global records: the display list and its drawn copy, the
// page engine's page number and key maps, the scratchpad and its notes,
// the dispatch message queue with the pop-up and the delayed reply, the
// function keys' return pages and the window program's engine flags.
#include <cstdint>

// ---------------------------------------------------------------- display list

constexpr int DisplayRows = 14;
constexpr int DisplayColumns = 24;
constexpr int DisplayItemMax = 64;
constexpr int DisplayTextSize = 40;     // 39 characters and the zero

// Colour codes of a display item; anything else is drawn green.
enum ColourCode : int32_t {
    ColourHidden = -1,
    ColourGreen = 0,
    ColourWhite = 1,
    ColourBlue = 2,
    ColourRed = 3,
    ColourGrey = 4,
    ColourCyan = 5,
    ColourYellow = 6,
};

struct DisplayItem {
    int32_t row;
    int32_t column;
    int32_t mode;       // 1 left, -1 centred, -2 right; others drawn centred
    int32_t font;       // 0 by row, 1 small, 2 (and others) large
    char text[DisplayTextSize];
    int32_t colour;     // a ColourCode
};

struct DisplayListState {
    int32_t page;
    int32_t count;
    DisplayItem items[DisplayItemMax];
};
extern DisplayListState DisplayList;
extern DisplayListState DrawnList;

// Set by DrawChecklist: a drawn line may be overridden.
extern int32_t ChecklistOverridable;
// Where the last system value came from: "A/C", "P3D", "FSX", "FS9", "INOP".
extern char DataSourceLabel[8];

// ---------------------------------------------------------------- page engine

constexpr int LskCount = 12;            // L1..L6, R1..R6
constexpr int KeySlotCount = 15;        // slot 1 NEXT, 2 PREV, 4 EXEC, 15 function keys allowed
constexpr int ActionFlagCount = 11;     // flags 1..10 allow codes 1..10, 11 the power state
constexpr int StatusLineCount = 6;
constexpr int StatusTextSize = 32;

struct LskActionMapState {
    int32_t lsk[LskCount];              // index 0 is L1, 6 is R1
    int32_t slots[KeySlotCount];        // index 0 is slot 1
};

struct PageEngineState {
    int32_t PageId;                     // -3..99
    int32_t SubPageIndex;
    LskActionMapState LskActionMap;
    int32_t ActionEnable[ActionFlagCount + 1];  // 1-based
    int32_t KeyMapsChanged;
    int32_t DeviceOn;
    int32_t MenuOverlay;
    int32_t OfflineMode;
    char StatusLabel[StatusLineCount][StatusTextSize];
    char StatusValue[StatusLineCount][StatusTextSize];
    int32_t DisplayChanged;
    int32_t RefreshCountdown;
    int32_t RefreshCycles;              // the engine cycle's counter for the countdown
    // Re-entry guard of RenderPage and D: a request made while a page is
    // being drawn is kept and applied once when the drawing is done.
    int32_t RenderDepth;
    int32_t RenderAgain;
    int32_t ActionDepth;
    int32_t DeferredAction;             // code for D, valid while DeferredActionSet
    int32_t DeferredActionSet;
    // Values of HeaderLine's status items that the flight monitor's traffic
    // watch and failures, and the track writer will keep; the monitor
    // already reads and writes them here (the lights checks' values are in
    // FlightRules, engine/state/rules.h). CollisionMark and the
    // sampled values are the monitor's own (Monitor).
    int32_t TimeHighlight;              // >0 white, <0 yellow, counted towards 0 per header
    int32_t FrozenCount;                // AI objects frozen by the traffic watch
    int32_t FailureTripped;
    int32_t FlightFailure;
    int32_t TrackWriteFailBits;
    int32_t TrackWriteFailCount;
    int32_t VoiceMute;
    int32_t AirlineMode;                // 1 unless DISABLE_ZIR_FEATURES or a mission runs
    int32_t DeIceCountdown;             // the de-icing page's countdown word; HeaderLine steps it in the air
};
extern PageEngineState Pages;

// Values the environment items of HeaderLine read from flight-monitor steps
// and ground operations not built yet (icing, skid, cabin events, minimum
// safe distance, de-icing). They sit here, under the names their owners
// give them, until those owners' records take them over. The ice weight and
// the comfort sample are in DumpIn (engine/state/dumpstate.h).
struct EnvironmentInputs {
    int32_t AirframeIce;                // parts per million
    int32_t IntakeIce[4];               // engines 1..4, never below 0
    int32_t DeIceState;                 // the de-icing machine's state; 7 and above: done
    int32_t SmokeInProgress;
    int32_t MedicalInProgress;
    int32_t CabinResponse;              // 2 emergency declared
    int32_t CabinOutcome;               // 0, 1 pending; 2 medical, 3 cabin
    int32_t SkidActive;
};
extern EnvironmentInputs Environment;

// ---------------------------------------------------------------- action processor and shell

struct DeviceShellState {
    int32_t SoundOk;                    // 99 silences the device clicks
    int32_t MenuReturnPage;             // -1 none
    int32_t PreviousPage;
    int32_t SecondReturnPage;           // STAT's second page-return variable
    int32_t ExecLamp;
    int32_t ExecLampChanged;            // the timer repaints the EXEC lamp
    int32_t MsgLamp;
    int32_t EngineStarted;
    int32_t FontReload;
    int32_t ReconnectCycles;
    int32_t AirPathRequested;           // the one-shot aircraft-file request
    int32_t NodesLoadTried;
    int32_t LargeFontHeight;            // last measured text height and width
    int32_t LargeFontWidth;
    int32_t CombatProgramStarted;
    int32_t EmergencyDeclared;
    int32_t AirportsReloaded;           // the self-test page reloaded a short airport table
    int32_t GlobalWeatherChecked;
    int32_t TrackedObjectId;            // AI object being tracked, 0 none
    int32_t PreflightSecondary;         // the Preflight Menu's secondary state flag
    int32_t PreflightInfo;              // the Preflight Menu's information flag
    int32_t MissionBriefing;            // mission briefing number, 0 none
    int32_t LoadingPageState;           // cleared when LOGIN> is offered
    int32_t InterfaceOverridden;        // custom panel code took over the aircraft interface
    int32_t CockpitAutosaveChoice;      // the autosave mode the cockpit page shows
    int32_t PendingCockpitChange;       // 0 none, 1 air phase, 2 autosave, waiting for EXEC
    int32_t IgnitionReadable;           // the systems page read an ignition switch
    // The gauges' check that their flight monitor runs: the monitor puts 8
    // back into the link word whenever it finds it 0; the screen gauge
    // clears it and reads it again some updates later.
    int32_t FdrLinkWord;
    int32_t FdrLinkCounter;             // pre-updates since the last test
    int32_t FdrLinkFailed;              // the check failed and stopped
    int32_t FdrLinkPage;                // the page shown when it failed
    int32_t PaxReturnPage;              // where the second passenger page goes back to (21 or 64)
};
extern DeviceShellState DeviceShell;

// ---------------------------------------------------------------- scratchpad

constexpr int ScratchpadSize = 64;
constexpr int ScratchpadKeyLimit = 24;
constexpr int ScratchpadTypeLimit = 40;
constexpr int ScratchpadMessageMax = 128;

struct ScratchpadState {
    char ScratchpadText[ScratchpadSize];
    int32_t Length;
    char Messages[ScratchpadMessageMax][ScratchpadSize];
    int32_t ScratchpadMessageIndex;     // messages stacked; the newest is at index - 1
    char LastDrawn[ScratchpadSize];
};
extern ScratchpadState Scratchpad;

// ---------------------------------------------------------------- message queue

constexpr int MessageQueueCapacity = 128;
constexpr int MessageQueueStorage = 512;

struct QueuedMessage {
    char stamp[32];
    char line1[64];
    char line2[128];
    char line3[128];
    int32_t unread;
};

struct MessageQueueState {
    int32_t count;
    int32_t viewed;
    QueuedMessage entries[MessageQueueStorage];
};
extern MessageQueueState MessageQueue;

// The message that may pop up, one at a time.
struct CurrentMessageState {
    char line1[256];
    char line2[256];
    char line3[256];
    int32_t pending;
    int32_t delay;          // seconds
    int32_t popupCode;      // seconds shown; 9999 until acknowledged
    int32_t sound;
    int32_t ackRequired;
    int32_t counter;        // engine cycles
    int32_t shown;
    int32_t returnPage;
};
extern CurrentMessageState PopupMessage;

struct DelayedReplyState {
    int32_t pending;
    int32_t type;
    int32_t action;
    char line1[256];
    char line2[256];
    int32_t delay;
    int32_t noAnnouncement;
    int32_t counter;
    char extra[256];        // the weather line builder's third line
};
extern DelayedReplyState DelayedReply;

// ---------------------------------------------------------------- function keys

struct FunctionKeyState {
    int32_t CommReturn;
    int32_t EmerReturn;
    int32_t MsgsReturn;
    int32_t PlnReturn;
    int32_t PrgsReturn;
    int32_t StatReturn;
    int32_t WxReturn;
};
extern FunctionKeyState FunctionKeys;

// Every device record back to its program-start value.
void ResetDeviceState();
