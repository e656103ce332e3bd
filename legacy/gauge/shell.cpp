// The module's exported tables, its init and deinit, the "ACARS" gauge's
// callback and the GetData export.
#include "legacy/gauge/shell.h"

#include <cstdio>
#include <cstring>

#include "legacy/gauge/tables.h"
#include "legacy/gauge/datalinks.h"
#include "legacy/gauge/keys.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screenlink.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/stages.h"
#include "platform/panel/elementchain.h"
#include "platform/win/files.h"

namespace legacy {

// Zero from load, since it has static storage, so the first PreDraw finds FirstDrawDone, InitFlag
// and LampsSet at 0 and runs each first-time step.
ShellState Shell;

// The capacities of the export's texts, as the in-simulator module reads them.
constexpr int GetDataAirlineSize = 64;
constexpr int GetDataAircraftTypeSize = 80;
constexpr int GetDataAirportSize = 8;

namespace {

struct ImageRow {
    int resource, x, y, width, height;
    uint32_t flags;
};
// The order matters, because code finds an element by its index here. Index 1 is the 240 by 180
// element that MeasureScreen takes as the screen, and RefreshLamps counts its lamps from index 3.
// A row inserted in the middle shifts them.
constexpr ImageRow AcarsImages[AcarsElementCount] = {
    {2600, 0, 0, 318, 290, 0x05},   {2601, 38, 26, 240, 180, 0x26}, {2602, 252, 215, 32, 30, 0x07},
    {2603, 43, 216, 28, 27, 0x07},  {2604, 43, 246, 28, 27, 0x07},  {2605, 73, 216, 28, 27, 0x07},
    {2606, 73, 246, 28, 27, 0x07},  {2607, 103, 216, 28, 27, 0x07}, {2608, 103, 246, 28, 27, 0x07},
    {2609, 133, 216, 28, 27, 0x07}, {2610, 133, 246, 28, 27, 0x07}, {2611, 163, 216, 28, 27, 0x07},
    {2612, 163, 246, 28, 27, 0x07}, {2614, 251, 246, 32, 30, 0x07},
};

panel::ElementChain<AcarsElementCount> Acars(AcarsImages);

constexpr uint32_t LeftClick = panel::MOUSE_LEFTSINGLE;
// The rows run from a parent through its children to two end marks, which must stay last. The
// array length is AcarsZoneCount, so a new child needs that constant raised too.
panel::ClickZone Zones[AcarsZoneCount] = {
    {panel::CLICK_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    {panel::CLICK_CHILD, 47, 220, 25, 25, panel::CURSOR_HAND, 0, LeftClick, 0, KeyClick1},
    {panel::CLICK_CHILD, 47, 248, 25, 25, panel::CURSOR_HAND, 0, LeftClick, 0, KeyClick2},
    {panel::CLICK_CHILD, 79, 220, 25, 25, panel::CURSOR_HAND, 0, LeftClick, 0, KeyClick3},
    {panel::CLICK_CHILD, 79, 248, 25, 25, panel::CURSOR_HAND, 0, LeftClick, 0, KeyClick4},
    {panel::CLICK_CHILD, 111, 220, 25, 25, panel::CURSOR_HAND, 0, LeftClick, 0, KeyClick5},
    {panel::CLICK_CHILD, 111, 248, 25, 25, panel::CURSOR_HAND, 0, LeftClick, 0, KeyClick6},
    {panel::CLICK_CHILD, 143, 220, 25, 25, panel::CURSOR_HAND, 0, LeftClick, 0, KeyClick7},
    {panel::CLICK_CHILD, 143, 248, 25, 25, panel::CURSOR_HAND, 0, LeftClick, 0, KeyClick8},
    {panel::CLICK_CHILD, 166, 220, 25, 25, panel::CURSOR_HAND, 0, LeftClick, 0, KeyClick9},
    {panel::CLICK_CHILD, 166, 248, 25, 25, panel::CURSOR_HAND, 0, LeftClick, 0, KeyClick10},
    {panel::CLICK_CHILD, 256, 220, 25, 25, panel::CURSOR_HAND, 0, LeftClick, 0, KeyClick11},
    {panel::CLICK_CHILD, 256, 248, 25, 25, panel::CURSOR_HAND, 0, LeftClick, 0, ToggleKeyboardCapture},
    {panel::CLICK_CHILD, 302, 1, 15, 15, panel::CURSOR_HAND, 0, LeftClick, 0, OnPanelToggle},
    {panel::CLICK_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    {panel::CLICK_END, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
};

// Only these three fields are set by name; the others keep whatever ElementHeader starts with.
panel::ElementHeader FdrImage = [] {
    panel::ElementHeader e;
    e.resourceId = FdrBitmapResource;
    e.width = 11;
    e.height = 10;
    return e;
}();
// A parent with no children: this gauge has no click rectangles.
panel::ClickZone FdrZones[] = {
    {panel::CLICK_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    {panel::CLICK_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    {panel::CLICK_END, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
};

// The simulator links are opened here, before the first draw needs them for its SimAction.
void PreInitialize() {
    CheckSimInterface();
    AcquireKeyboard();
}

// The once-per-draw screen element and cell size (step 1).
panel::ElementHeader* MeasureScreen() {
    panel::ElementHeader* screen = AcarsElement(1);
    const panel::DrawSurface* s = screen ? screen->surface : nullptr;
    // With no surface yet, a cell of 10 by 18 keeps the cell size above zero. The null result goes
    // on to BuildFontAndLoad and PaintScreen.
    if (!s) {
        Shell.CellHeight = 18;
        Shell.CellWidth = 10;
        return nullptr;
    }
    // A resized surface makes both the font and the picture stale. Setting the two flags here,
    // before PreDraw tests them, gets both redone within the same draw.
    if (s->height != Shell.ImageHeight || s->width != Shell.ImageWidth) {
        Shell.FontDirty = 1;
        Screen.Dirty = 1;
        Shell.ImageHeight = s->height;
        Shell.ImageWidth = s->width;
    }
    // Whole-number division: pixels left over at the bottom and right belong to no cell.
    Shell.CellHeight = Shell.ImageHeight / ScreenRows;
    Shell.CellWidth = Shell.ImageWidth / ScreenColumns;
    return screen;
}

// Gives the stage to other gauges as a named panel value and keeps the copy that GetData returns.
void PublishStage() {
    Shell.ZodadurazId = RegisterNamed("ZODADURAZ");
    SetNamedValue(Shell.ZodadurazId, static_cast<double>(Mon.ActualStage));
    Shell.StageShown = Mon.ActualStage;
}

// One draw, in a fixed order: measure, font, lamps, painting, then the live work. Measuring comes
// first because it can raise the flags that the later steps test.
void PreDraw() {
    panel::ElementHeader* screen = MeasureScreen();
    if (!Shell.FirstDrawDone) {
        Shell.FirstDrawDone = 1;
        // Action 32 asks for the aircraft's file name, once per Shell reset. FSUIPC fills
        // Link.AirFile during the call; SimConnect answers later, through SimConnectReceive.
        SimAction(32, 0, 0);
    }
    if (Shell.InitFlag == 0 || Shell.FontDirty == 1) BuildFontAndLoad(screen);
    if (Screen.LampRefresh == 1 || !Shell.LampsSet) {
        // Cleared before the work, as Screen.Dirty is below, so a request raised while the work
        // runs survives to the next draw.
        Screen.LampRefresh = 0;
        Shell.LampsSet = 1;
        RefreshLamps();
    }
    if (Screen.Dirty == 1) {
        Screen.Dirty = 0;
        PaintScreen(screen);
    }
    LiveRefresh();
    FollowStage();
    // Runs after FollowStage, so a stage changed there is published in this same draw.
    PublishStage();
    PollKeyboard();
}

// Marks the current flight "XX" when the session ends with the gear not down or after a crash. The
// two tests are independent and can both fire in one call; the crash then replaces damage code 999
// with the simulator's own flag.
void CrashCheck() {
    const int n = Mon.Flight.Number;
    // Without a loaded logbook, a positive flight number and a LOFS result of at least 0, there is
    // no flight to mark.
    if (!LogbookLoaded() || n <= 0 || LOFS(n, Mon.Flight.Leg) < 0) return;
    if (GearNotDown() == 1 && StartupComplete() && Mon.Flight.FaultCode != 312) {
        std::snprintf(Mon.Flight.Status, sizeof Mon.Flight.Status, "XX");
        Mon.GearUpStop = 1;
        SIT(n, 0);
        Mon.Flight.DamageCode = 999;
        // The status and damage code must be set before this call and the Writelog after it, or
        // they would work from the old values.
        StoreFlight(1);
        LogMessage("Writelog(0) Location 01");
        Writelog(0);
    }
    const bool crashed = Link.SimKind == SimKindFsx ? CalcInt("(A:CRASH SEQUENCE,enum)") > 0 : Mon.CrashFlag != 0;
    // A status that begins with 'C' is left alone, and so is any crash while the airline's strict
    // mode is below 1. The "XX" set above does not block this branch.
    if (crashed && AirlineStrictMode() >= 1 && Mon.Flight.Status[0] != 'C') {
        std::snprintf(Mon.Flight.Status, sizeof Mon.Flight.Status, "XX");
        // Either way the damage code is the simulator's kind of crash.
        const int flag = CalcInt("(A:CRASH FLAG,enum)");
        SIT(n, 0);
        Mon.Flight.DamageCode = flag;
        Mon.Flight.BlockMinutes = 0;
        Mon.Flight.NightMinutes = 0;
        StoreFlight(1);
        LogMessage(Link.SimKind == SimKindFsx ? "Writelog(0) Location 02" : "Writelog(0) Location 03");
        Writelog(0);
    }
}

// The crash check runs for both simulator kinds; sounds and keyboard are released here for FS2004
// only. GaugeModuleDeinit releases the keyboard for both.
void Disconnect() {
    if (Link.SimKind == SimKindFs2004) {
        LogMessage("Panel Shutdown FS9");
        StopAllSounds();
        ReleaseKeyboard();
    }
    CrashCheck();
}

// Cuts the text to size - 1 characters and always terminates it. A null out is skipped, and a null
// text gives an empty string.
void PutText(char* out, int size, const char* text) {
    if (!out) return;
    std::snprintf(out, static_cast<size_t>(size), "%s", text ? text : "");
}

} // namespace

// Takes the addresses of Acars and Zones, which are defined above it in this file and so are set
// up first.
panel::GaugeHeader AcarsHeader = StandardGaugeHeader("ACARS", &Acars.elements[0], AcarsRoutines, 318, Zones, ACARS_g_c);
panel::GaugeHeader FdrHeader = StandardGaugeHeader("FDR", &FdrImage, FdrRoutines, 100, FdrZones, FDR_g_c);

// Returns null for an index outside 0 to 13, which callers such as ShowElement test for.
panel::ElementHeader* AcarsElement(int index) {
    return index >= 0 && index < AcarsElementCount ? &Acars.elements[index] : nullptr;
}

panel::ClickZone* AcarsZones() { return Zones; }

void ShowElement(int index, bool shown) {
    panel::ElementHeader* e = AcarsElement(index);
    if (!e) return;
    if (shown) e->imageFlags &= ~panel::IMAGE_HIDDEN;
    else e->imageFlags |= panel::IMAGE_HIDDEN;
}

void ResetShell() {
    // The font must be deleted before the clearing, which would lose its handle. The cleared
    // InitFlag then makes the next PreDraw build a new one.
    if (Shell.Font) win::DeleteObject(Shell.Font);
    std::memset(&Shell, 0, sizeof Shell);
}

void GaugeModuleInit() {
    LinkLogbook();
    LinkData();
    // Mode "w" empties the log of the previous run. The file is closed again before LogF writes
    // its first line, and if it cannot be opened the logbook and data are already linked.
    FILE* fp = win::OpenFile(LogPath(), "w");
    if (!fp) return;
    std::fclose(fp);
    LogF("Qorm Initialization Log: %d.%d.%d", 1, 2, 0);
}

void GaugeModuleDeinit() {
#ifndef LEGACY_QORM9
    if (Link.SimConnectOpen && Link.Handle) {
        sim::Close(Link.Handle);
        // Clearing the handle and the flag stops a second call from closing the session twice and
        // keeps SimAction from using it.
        Link.Handle = nullptr;
        Link.SimConnectOpen = 0;
    }
#endif
    ReleaseKeyboard();   // the module's keyboard device goes with it
    LogMessage("Qorm Shutdown Complete");
}

void ACARS_g_c(panel::GaugeHeader*, int serviceId, uintptr_t) {
    switch (serviceId) {
    case panel::PANEL_SERVICE_PRE_INITIALIZE: PreInitialize(); break;
    case panel::PANEL_SERVICE_PRE_DRAW: PreDraw(); break;
    case panel::PANEL_SERVICE_DISCONNECT: Disconnect(); break;
    default: break;
    }
}

int OnPanelToggle(panel::PixPoint*, uint32_t) {
    KeyEvent(66506, 24477);
    return 0;
}

} // namespace legacy

extern "C" {

// Any pointer may be null, and that value is then skipped. The text buffers must hold at least 64,
// 80 and 8 bytes, as no sizes are passed in.
void GetData(int32_t* captured, int32_t* stage, int32_t* deviceOn, int32_t* flight, int32_t* leg, char* airline,
             char* aircraft, char* airport) {
    using namespace legacy;
    if (captured) *captured = KeyboardCaptured();
    // This is the stage as of the last draw, so it can trail Mon.ActualStage until PublishStage
    // runs again.
    if (stage) *stage = Shell.StageShown;
    if (deviceOn) *deviceOn = Pages.DeviceOn;
    if (flight) *flight = Mon.Flight.Number;
    if (leg) *leg = Mon.Flight.Leg;
    PutText(airline, GetDataAirlineSize, Airline.ShortName);
    if (aircraft) {
        // The loaded aircraft's model wins; the simulator's ATC model is asked for only when that
        // is blank.
        if (Aircraft.Model[0]) {
            PutText(aircraft, GetDataAircraftTypeSize, Aircraft.Model);
        } else {
            char model[GetDataAircraftTypeSize];
            CalcText("(A:ATC MODEL, string)", model, sizeof model);
            PutText(aircraft, GetDataAircraftTypeSize, model);
        }
    }
    if (airport) {
        const char* dispatch = DispatchAirport();
        // The dispatch airport comes first. The current airport is looked up only when dispatch
        // gives null or an empty text.
        if (dispatch && dispatch[0]) {
            PutText(airport, GetDataAirportSize, dispatch);
        } else {
            GetCurrentAirport(0);
            PutText(airport, GetDataAirportSize, CurrentAirport());
        }
    }
}

}
