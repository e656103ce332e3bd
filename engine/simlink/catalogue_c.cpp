// Adapters of the PMDG, QualityWings, Razbam, RealAir, Simcheck, TFDi,
// VCOL and Vertx aircraft (the PMDG 737NGX lives with the frame).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/groundops/deice.h"
#include "engine/simlink/catalogue.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/worldinputs.h"
#include "platform/win/saturate.h"

using namespace cat;
using F = IfField;

namespace {

// Translates the cockpit variables of add-on aircraft into the shared InterfaceState fields, with
// one table of steps for each aircraft. The Interface functions at the end hand their table to
// RunAdapterSteps. Most steps name a field, the variables behind it and the test on them; Run
// steps call code for logic that does not fit that form. On/off fields written directly here hold
// 2 for on and 1 for off, with 0 kept for not published. State that outlives a run sits in
// Adapters, Exits and LinkInputs, so step order matters: exit maps come before door readings, and
// first-run marks and panel detection before the steps that test them.
constexpr const char* StructDeiceSwitch = "(A:STRUCTURAL DEICE SWITCH,bool)";
constexpr const char* StructDeiceToggle = "(>K:TOGGLE_STRUCTURAL_DEICE)";
constexpr const char* LoggingStarts = "======== INTERFACE LOGGING STARTS =======";
constexpr const char* LoggingEnds = "======== INTERFACE LOGGING ENDS =======";
constexpr const char* LoggingEndsShort = "========= INTERFACE LOGGING ENDS ========";

// The door readings of an adapter as "l1=%d l2=%d ..." between the start
// and end lines.
void LogDoorReadings(const char* const* doors, int n) {
    // snprintf returns the length it wanted to write, so a cut-off line pushes used to or past the
    // buffer size and the loop condition ends the loop before the remaining size could wrap
    // around. The text stays terminated in that case.
    char line[256];
    int used = 0;
    // With n at 0 the loop writes nothing, and this still leaves a valid empty line to log.
    line[0] = '\0';
    for (int i = 0; i < n && used < static_cast<int>(sizeof line); ++i) {
        // Numbers follow the array position plus one, so doors[4] is printed as l5. Reordering a
        // door array therefore changes what the labels in the log stand for.
        const int w = std::snprintf(line + used, sizeof line - static_cast<size_t>(used), "%sl%d=%d",
                                    i ? " " : "", i + 1, ReadAdapterInt(doors[i]));
        if (w < 0) break;
        used += w;
    }
    LogMessage(LoggingStarts);
    // EXITS is logged as it stands, while the doors are read afresh above. The step that calls
    // this has to follow the exit step, or the two would describe different moments.
    LogF("Orvo.Exits are in this state=%d because of the following exit positions....", InterfaceState.EXITS);
    LogMessage(line);
    LogMessage(LoggingEnds);
}

// Fills the part of an exit map that several adapters share: three exit groups numbered 0, 1 and 2
// with the bits 1, 2 and 4. Callers supply the value of an open door, the time limit, the crew
// door flag and the log text. The initialiser is positional, so a change to the field order of
// ExitMapSetup must be repeated here and in P777ExitMaps.
ExitMapSetup PmdgStyleExits(int openValue, int maxSeconds, int crewDoorsOff, const char* log) {
    return {
        {0, ExitNone, ExitNone, ExitNone},
        {1, ExitNone, ExitNone, ExitNone},
        {2, ExitNone, ExitNone, ExitNone},
        1,
        2,
        4,
        0,
        0,
        0,
        openValue,
        0,
        maxSeconds,
        crewDoorsOff,
        log,
    };
}

// Adapters call this on every run that reaches it. The comparison keeps an unchanged map from
// being applied again, yet still lets a changed one through, as when the freighter variant
// switches.
void SetUpExits(const ExitMapSetup& m) {
    if (ExitMapsDiffer(m)) ApplyExitMaps(m);
}

// ---------------------------------------------------------------- PMDG 737NGXu

constexpr const char* NgxDoors[6] = {"(L:NGXFwdLeftCabinDoor,number)",  "(L:NGXAftLeftCabinDoor,number)",
                                     "(L:NGXFwdCargoDoor,number)",      "(L:NGXAftCargoDoor,number)",
                                     "(L:NGXFwdRightCabinDoor,number)", "(L:NGXAftRightCabinDoor,number)"};

// Each heater switch is published under two variable names, and a non-zero reading under either
// one counts as on. A pair with both names at 0 turns the whole field off: with 136 at 0 under
// both names and the other three on, HEAT is off.
void NgxuHeat() {
    static const char* const pairs[4][2] = {
        {"(L:switch_135_73X,number)", "(L:ngx_switch_135_a,number)"},
        {"(L:switch_136_73X,number)", "(L:ngx_switch_136_a,number)"},
        {"(L:switch_138_73X,number)", "(L:ngx_switch_138_a,number)"},
        {"(L:switch_139_73X,number)", "(L:ngx_switch_139_a,number)"},
    };
    // Gathers across the pairs and never goes back to false, so one dead pair decides the result
    // whatever its position.
    bool off = false;
    for (const auto& p : pairs)
        off = (ReadAdapterVar(p[0]) == 0 && ReadAdapterVar(p[1]) == 0) || off;
    SetSwitch(F::HEAT, !off);
}

// Ignition counts as on when switch 121 reads above 10 under either name, or else when switch 119
// reads 20 or more under either name. For example, 121 at 10 and 119 at 20 give on through the
// second test, while 10 and 10 give off.
void NgxuIgnition() {
    bool on = true;
    if (!(ReadAdapterVar("(L:switch_121_73X,enum)") > 10 || ReadAdapterVar("(L:ngx_switch_121_a,enum)") > 10))
        on = !(ReadAdapterVar("(L:switch_119_73X,enum)") < 20 &&
               ReadAdapterVar("(L:ngx_switch_119_a,enum)") < 20);
    SetSwitch(F::IGNITION, on);
}

// Maps the lever position to flap degrees and stores the same value for left and right. The lever
// counts in tens by detent, not in degrees: 30 is the third detent and gives 5 degrees, so
// FieldOffset plus 5 is stored.
void NgxuFlaps() {
    // A plain number: a lever off its detents is no detent.
    const double value = ReadAdapterVar("(L:ngx_switch_714_a,number)");
    // The cast is reached only for whole numbers within 100 either way, which keeps it in range
    // for int. A lever in motion at 34.5, a huge value and a NaN all become -1 and fall to the
    // default case.
    const int lever = value == std::trunc(value) && std::fabs(value) <= 100 ? static_cast<int>(value) : -1;
    int deg = -1; // -1: store 0 (not published)
    switch (lever) {
    case 10:
        deg = 1;
        break;
    case 20:
        deg = 2;
        break;
    case 30:
        deg = 5;
        break;
    case 40:
        deg = 10;
        break;
    case 50:
        deg = 15;
        break;
    case 60:
        deg = 25;
        break;
    case 70:
        deg = 30;
        break;
    case 80:
        deg = 40;
        break;
    case 0:
        // Up only once the flaps have been published.
        if (InterfaceState.FLAP_L == 0) return;
        deg = 0;
        break;
    default:
        break;
    }
    // The offset lets a real 0 degrees be told apart from a stored 0, which means not published.
    // The lever case for 0 relies on that when it tests FLAP_L.
    const int v = deg < 0 ? 0 : deg + FieldOffset(F::FLAP_L);
    InterfaceState.FLAP_L = InterfaceState.FLAP_R = v;
}

// Doors count as open at 100, with a limit of 6 seconds and the crew door flag set. The object
// stays constant, so after its first application SetUpExits finds a difference only if something
// else has changed the maps.
const ExitMapSetup NgxuExits = PmdgStyleExits(100, 6, 1,
                                              "PMDG 737NGXu exit maps set for processing.  PCO exits valid.  "
                                              "Exit control manually.  Exit response timing set to "
                                              "%d seconds.");

// The exit maps are set before the doors are read, because the group numbers 0, 1 and 2 on the
// door tests refer to those maps. The door reading sits inside an If and not behind a Gate, so
// that logging and flaps still run while it is held back. Flaps would freeze during an exit
// command otherwise.
const AdapterStep NgxuSteps[] = {
    Signs(0, 100, "(L:switch_103_73X,number)", "(L:switch_104_73X,number)"),
    Autopilot({On("(L:switch_402_73X,number)"), On("(L:switch_403_73X,number)"),
               On("(L:ngx_MCP_FDLeft,number)"), On("(L:ngx_MCP_FDRight,number)"),
               On("(L:ngx_switch_406_a,number)")}),
    Switch(F::BATTERY, Gt("(L:switch_01_73X,number)", 0)),
    Switch(F::GALLEY, Eq("(L:switch_05_73X,number)", 100)),
    Run(NgxuHeat),
    Run(NgxuIgnition),
    Run([] { SetUpExits(NgxuExits); }),
    // Only the door reading is skipped while an exit command waits.
    If(DoorReadingAllowed, ExitGroups({On(NgxDoors[0], 0), On(NgxDoors[1], 0), On(NgxDoors[2], 1),
                                       On(NgxDoors[3], 1), On(NgxDoors[4], 2), On(NgxDoors[5], 2)})),
    Run([] {
        // Has to come after the ExitGroups step, since the log prints the EXITS value which that
        // step produces.
        if (Exits.ExitLoggingArmed) LogDoorReadings(NgxDoors, 6);
    }),
    Run(NgxuFlaps),
};

// ---------------------------------------------------------------- PMDG 747

void Pmdg747Follow() {
    // Pmdg747Steps reads the same four variables for ENGICE. That step fills the shared record,
    // while this function passes the switch positions on to the simulator, so a renamed variable
    // has to change in both places.
    static const char* const nai[4] = {"(L:NAISwitch0_var,number)", "(L:NAISwitch1_var,number)",
                                       "(L:NAISwitch2_var,number)", "(L:NAISwitch3_var,number)"};
    // Engines are numbered from 1 for FollowEngineAntiIce but from 0 in the array, hence the n -
    // 1.
    for (int n = 1; n <= 4; ++n)
        FollowEngineAntiIce(n, ReadAdapterVar(nai[n - 1]) != 0);
    const bool wai = ReadAdapterVar("(L:WAISwitch_var,number)") != 0;
    // STRUC is written directly as 2 for on and 1 for off; the table has no separate step for it.
    InterfaceState.STRUC = wai ? 2 : 1;
    // The simulator event is a toggle and cannot set a given position. The current switch reading
    // is therefore handed over with it, as firing the event without a comparison would undo a
    // match that already exists.
    FollowSimSwitch(wai, StructDeiceSwitch, StructDeiceToggle);
    // This tests a level and keeps no latch: the event is sent again on each run for as long as
    // the switch variable reads above 0.
    if (ReadAdapterVar("(L:EFIS_L_BARO_STD_Switch_var,number)") > 0) ExecCalcCode("(>K:KEY_BAROMETRIC)", 0);
}

// These switches read 3 in the position that counts as on, so a test for non-zero would also
// accept their other positions. One utility switch at 3 is enough for GALLEY, whereas HEAT needs
// both windshield switches there.
const AdapterStep Pmdg747Steps[] = {
    Signs(0, 20, "(L:PaxSigns_NoSmokingKnob_var,enum)", "(L:PaxSigns_SeatBeltsKnob_var,enum)"),
    AnyOf(F::GALLEY,
          {Eq("(L:UtilityPowerSwitchLEFT_var,number)", 3), Eq("(L:UtilityPowerSwitchRIGHT_var,number)", 3)}),
    AllOf(F::HEAT, {Eq("(L:LeftWindshieldHeatSwitch_var,number)", 3),
                    Eq("(L:RightWindshieldHeatSwitch_var,number)", 3)}),
    Switch(F::IGNITION, Eq("(L:ContinousIgnitionSwitch_var,number)", 3)),
    EngIce({On("(L:NAISwitch0_var,number)", 0), On("(L:NAISwitch1_var,number)", 1),
            On("(L:NAISwitch2_var,number)", 2), On("(L:NAISwitch3_var,number)", 3)}),
    Run(Pmdg747Follow),
    Autopilot({On("(L:MCP_CMD_L_Switch_var,number)"), On("(L:MCP_CMD_C_Switch_var,number)"),
               On("(L:MCP_CMD_R_Switch_var,number)")}),
};

// ---------------------------------------------------------------- PMDG 747 V2

constexpr const char* V2Doors[18] = {
    "(L:7X7XCabinDoor1L,number)",    "(L:7X7XCabinDoor2L,number)",    "(L:7X7XCabinDoor3L,number)",
    "(L:7X7XCabinDoor4L,number)",    "(L:7X7XCabinDoor5L,number)",    "(L:7X7XforwardcargoDoor,number)",
    "(L:7X7XaftcargoDoor,number)",   "(L:7X7XbulkcargoDoor,number)",  "(L:7X7X_mainnose_door,number)",
    "(L:7X7XmaincargoDoor,number)",  "(L:7X7XFDOverheadDoor,number)", "(L:7X7XUpperDeckDoorL,number)",
    "(L:7X7XUpperDeckDoorR,number)", "(L:7X7XCabinDoor1R,number)",    "(L:7X7XCabinDoor2R,number)",
    "(L:7X7XCabinDoor3R,number)",    "(L:7X7XCabinDoor4R,number)",    "(L:7X7XCabinDoor5R,number)",
};

// Writes one snapshot of the 18 doors for each time logging is armed. The step stands last in
// V2Steps, behind the gate, so a request made while door reading is held back stays armed until a
// later run gets this far.
void V2ExitLogging() {
    if (!Exits.ExitLoggingArmed) return;
    // The readings are collected first so that the long LogF call can list them by position. Entry
    // i is printed as l(i+1): l1 to l5 are cabin doors 1L to 5L, l6 to l8 the lower cargo doors
    // and l14 to l18 doors 1R to 5R.
    int l[18];
    for (int i = 0; i < 18; ++i)
        l[i] = ReadAdapterInt(V2Doors[i]);
    LogMessage(LoggingStarts);
    LogF("Orvo.Exits are in this state=%d because of the following exit positions....", InterfaceState.EXITS);
    LogF("g=%d l1=%d l2=%d l3=%d l4=%d l5=%d l6=%d l7=%d l8=%d l9=%d l10=%d l11=%d l12=%d l13=%d l14=%d "
         "l15=%d l16=%d "
         "l17=%d l18=%d",
         0, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10], l[11], l[12], l[13], l[14],
         l[15], l[16], l[17]);
    LogF("PlaneIsAFreighter=%d", Adapters.FreighterVariant);
    LogMessage(LoggingEnds);
    // Disarming comes after the last line and makes this a single report; without it the whole
    // block would be logged on each run.
    Exits.ExitLoggingArmed = 0;
}

// Same layout as the 737NGXu map, with doors open at 100, but with 0 as the time limit.
const ExitMapSetup V2Exits = PmdgStyleExits(100, 0, 1,
                                            "PMDG 747 exit maps set for processing.  PCO exits valid.   Exit "
                                            "control via aircraft's CDU.  Exit response timing "
                                            "set to %d seconds.");

// The map is set ahead of the gate, so it stays current even while door reading is held back. The
// two ExitGroups steps have opposite conditions, so one of them applies to a given variant. Both
// address V2Doors by index, and the order of that array must not change without changing these
// lists and the log labels.
const AdapterStep V2Steps[] = {
    SmokingSign(0, 100, "(L:switch_1100_74X,number)"),
    Switch(F::IGNITION, Eq("(L:switch_096_74X,number)", 100)),
    AllOf(F::HEAT, {On("(L:switch_141_74X,number)"), On("(L:switch_142_74X,number)")}),
    Switch(F::STRUC, On("(L:switch_135_74X,number)")),
    AnyOf(F::LGTLL, {On("(L:switch_222_74X,number)"), On("(L:switch_223_74X,number)"),
                     On("(L:switch_224_74X,number)"), On("(L:switch_225_74X,number)")}),
    EngIce({On("(L:switch_131_74X,number)", 0), On("(L:switch_132_74X,number)", 1),
            On("(L:switch_133_74X,number)", 2), On("(L:switch_134_74X,number)", 3)}),
    AllOf(F::GALLEY, {On("(L:switch_715_74X,number)"), On("(L:switch_010_74X,number)")}),
    Autopilot({On("(L:PMDG_747_MCP_CMD_L,number)"), On("(L:PMDG_747_MCP_CMD_C,number)"),
               On("(L:PMDG_747_MCP_CMD_R,number)")}),
    Run([] { SetUpExits(V2Exits); }),
    Gate(DoorReadingAllowed),
    If(NotFreighter,
       ExitGroups({On(V2Doors[0], 0), On(V2Doors[4], 0), On(V2Doors[1], 0), On(V2Doors[2], 0),
                   On(V2Doors[3], 0), On(V2Doors[5], 1), On(V2Doors[6], 1), On(V2Doors[7], 1),
                   On(V2Doors[10], 2), On(V2Doors[11], 2), On(V2Doors[12], 2), On(V2Doors[13], 2),
                   On(V2Doors[14], 2), On(V2Doors[15], 2), On(V2Doors[16], 2), On(V2Doors[17], 2)})),
    // Freighters: no passenger doors 2L to 4L and 1R to 5R; door 1L also
    // serves the main deck.
    If(IsFreighter, ExitGroups({On(V2Doors[0], 0), On(V2Doors[4], 0), On(V2Doors[5], 1), On(V2Doors[6], 1),
                                On(V2Doors[7], 1), On(V2Doors[8], 1), On(V2Doors[9], 1), On(V2Doors[0], 1),
                                On(V2Doors[10], 2), On(V2Doors[11], 2), On(V2Doors[12], 2)})),
    Run(V2ExitLogging),
};

// ---------------------------------------------------------------- PMDG 777

constexpr const char* Canopy = "(A:CANOPY OPEN,percent over 100)";

// Builds the map afresh on each run because two of its entries depend on the variant: 3 and 0 on
// passenger aircraft, 0 and 3 on freighters. When the variant changes, SetUpExits sees a different
// map and applies it. Unlike PmdgStyleExits, all three groups start with 0, the open value is 1
// and ExitUseKeep takes the place of a 0.
void P777ExitMaps() {
    const bool f = IsFreighter();
    const ExitMapSetup m = {
        {0, ExitNone, ExitNone, ExitNone},
        {0, ExitNone, ExitNone, ExitNone},
        {0, ExitNone, ExitNone, ExitNone},
        1,
        2,
        4,
        f ? 0 : 3,
        f ? 3 : 0,
        0,
        1,
        ExitUseKeep,
        0,
        0,
        "PMDG 777 exit maps set to allow interface processing.  PCO exits valid.  Standard exit control in "
        "use.",
    };
    SetUpExits(m);
}

// Works out the exit value a second time, step by step, so the log shows which group of doors set
// which bit. The result goes to the log and not into InterfaceState. The conditions repeat the two
// ExitGroups lists in P777Steps, and a door added there must be added here too, or the log will
// contradict the stored state.
void P777ExitLogging() {
    if (!Exits.ExitLoggingArmed) return;
    auto r = [](const char* v) { return ReadAdapterInt(v); };
    // The unit yields a fraction from 0 to 1. The canopy is taken as an integer here and wrapped
    // in Int in the step table, so both places treat a partly open canopy alike.
    const int can = r(Canopy);
    const int l1 = r("(L:7X7XCabinDoor1L,number)"), l2 = r("(L:7X7XCabinDoor2L,number)"),
              l3 = r("(L:7X7XCabinDoor3L,number)"), l4 = r("(L:7X7XCabinDoor4L,number)"),
              l5 = r("(L:7X7XCabinDoor5L,number)");
    const int fw = r("(L:7X7XforwardcargoDoor,number)"), af = r("(L:7X7XaftcargoDoor,number)"),
              bu = r("(L:7X7XbulkcargoDoor,number)"), mn = r("(L:7X7XmaincargoDoor,number)");
    const int r1 = r("(L:7X7XCabinDoor1R,number)"), r2 = r("(L:7X7XCabinDoor2R,number)"),
              r3 = r("(L:7X7XCabinDoor3R,number)"), r4 = r("(L:7X7XCabinDoor4R,number)"),
              r5 = r("(L:7X7XCabinDoor5R,number)"), av = r("(L:7X7XavionicsDoor,number)"),
              ee = r("(L:7X7XEEDoor,number)");
    const bool f = IsFreighter();
    // The base value stays in the result, so all doors closed gives 4096 and not 0. Doors add 1, 2
    // and 4: a passenger aircraft with 2L and the bulk door open ends at 4096 + 1 + 2 = 4099.
    int exits = 4096;
    LogMessage(LoggingStarts);
    LogF("Orvo.Exits will be set to=%d", exits);
    LogF("PlaneIsAFreighter=%d", Adapters.FreighterVariant);
    LogF("PAX EXITS=1L:%d, 2L:%d, 3L:%d, 4L:%d, 5L:%d, CAN:%d", l1, l2, l3, l4, l5, can);
    // Doors 2L to 5L count on passenger aircraft alone. A freighter whose 2L variable reads 1
    // keeps this bit clear.
    if (l1 || can || (!f && (l2 || l3 || l4 || l5))) exits |= 1;
    LogF("Orvo.Exits will be set to=%d", exits);
    LogF("CARGO EXITS=Forward:%d, Aft:%d, Bulk:%d, Main:%d, CAN:%d", fw, af, bu, mn, can);
    // The canopy sets this bit as well as the first one, so an open canopy by itself gives 4099.
    // The main cargo door counts on freighters alone.
    if (fw || af || bu || can || (f && mn)) exits |= 2;
    LogF("Orvo.Exits will be set to=%d", exits);
    LogF("OTHER EXITS=1R:%d, 2R:%d, 3R:%d, 4R:%d, 5R:%d, Av:%d, EE:%d", r1, r2, r3, r4, r5, av, ee);
    // The avionics door, the EE door and 1R count for both variants; 2R to 5R are ignored on
    // freighters, in line with the shorter list in P777Steps.
    if (av || ee || r1 || (!f && (r2 || r3 || r4 || r5))) exits |= 4;
    LogF("Orvo.Exits will be set to=%d", exits);
    LogMessage(LoggingEndsShort);
    Exits.ExitLoggingArmed = 0;
}

// The exit maps precede the two variant lists, and the logging step follows them. CABINTEMP takes
// the selector reading less 7, so 28 gives 21. IGNITION has no switch of its own here and follows
// whether an engine is running.
const AdapterStep P777Steps[] = {
    Run([] {
        // Uses the sign mark as a sign of the first run. This step tests the mark but does not set
        // it, so the message and the flag repeat until SignSyncDone is set elsewhere. Moving the
        // step below Signs could change what it sees.
        if (Adapters.SignSyncDone) return;
        LinkInputs.Inop.AUTOPILOT_INOP = 1;
        LogMessage("The P777 cabin is initialized.");
    }),
    Signs(0, 100, "(L:switch_29_a,number)", "(L:switch_30_a,number)"),
    AllOf(F::GALLEY, {On("(L:switch_17_a,number)"), On("(L:switch_18_a,number)")}),
    AllOf(F::HEAT, {Eq("(L:switch_45_a,number)", 100), Eq("(L:switch_46_a,number)", 100),
                    Eq("(L:switch_47_a,number)", 100), Eq("(L:switch_48_a,number)", 100)}),
    Value(F::CABINTEMP, Int("(L:switch_140_a,number)"), 1, -7),
    EngIce({Eq("(L:switch_112_a,number)", 100, 0), Eq("(L:switch_113_a,number)", 100, 1)}),
    Run([] { SetLvarInt(InterfaceState.ENGICE, "(L:ORVOENGICE,enum)"); }),
    Switch(F::STRUC, On("(L:switch_111_a,number)")),
    Switch(F::BATTERY, On("(L:switch_01_a,number)")),
    Run([] { SetSwitch(F::IGNITION, AnyEngineRunning() != 0); }),
    Run(P777ExitMaps),
    If(NotFreighter, ExitGroups({On("(L:7X7XCabinDoor1L,number)", 0), Int(On(Canopy, 0)),
                                 On("(L:7X7XCabinDoor2L,number)", 0), On("(L:7X7XCabinDoor3L,number)", 0),
                                 On("(L:7X7XCabinDoor4L,number)", 0), On("(L:7X7XCabinDoor5L,number)", 0),
                                 On("(L:7X7XforwardcargoDoor,number)", 1),
                                 On("(L:7X7XaftcargoDoor,number)", 1), On("(L:7X7XbulkcargoDoor,number)", 1),
                                 Int(On(Canopy, 1)), On("(L:7X7XavionicsDoor,number)", 2),
                                 On("(L:7X7XEEDoor,number)", 2), On("(L:7X7XCabinDoor1R,number)", 2),
                                 On("(L:7X7XCabinDoor2R,number)", 2), On("(L:7X7XCabinDoor3R,number)", 2),
                                 On("(L:7X7XCabinDoor4R,number)", 2), On("(L:7X7XCabinDoor5R,number)", 2)})),
    If(IsFreighter,
       ExitGroups({On("(L:7X7XCabinDoor1L,number)", 0), Int(On(Canopy, 0)),
                   On("(L:7X7XforwardcargoDoor,number)", 1), On("(L:7X7XaftcargoDoor,number)", 1),
                   On("(L:7X7XbulkcargoDoor,number)", 1), Int(On(Canopy, 1)),
                   On("(L:7X7XmaincargoDoor,number)", 1), On("(L:7X7XavionicsDoor,number)", 2),
                   On("(L:7X7XEEDoor,number)", 2), On("(L:7X7XCabinDoor1R,number)", 2)})),
    Run(P777ExitLogging),
};

// ---------------------------------------------------------------- PMDG DC-6

void Dc6ExitMaps() {
    // Rebuilt on each run because the limit depends on the variant, 24 seconds for a freighter and
    // 12 otherwise. SetUpExits applies the map again when the variant changes. Doors are open at 1
    // here, not at 100.
    SetUpExits(
        PmdgStyleExits(1, IsFreighter() ? 24 : 12, 0,
                       "PMDG DC-6 exit maps set for processing.  PCO exits valid for reading.  Exit response "
                       "timing set to %d seconds."));
}

// Value works out (reading + fourth number) × first ÷ last + second. A temperature reading of 30
// gives (30 ÷ 2.5 + 33) × 0.5556, about 25. An altitude reading of 50 gives 50 × 100 ÷ 2 = 2500,
// and a rate reading of 150 gives (150 - 100) × 20 = 1000. The freighter list names different door
// variables, so the variants cannot share one list.
const AdapterStep Dc6Steps[] = {
    Signs(0, 1, "(L:dc6_038_obj,number)", "(L:dc6_039_obj,number)"),
    Switch(F::LGTNAV, On("(L:lights_nav,number)")),
    Switch(F::LGTBEAC, On("(L:lights_beacon,number)")),
    // (v ÷ 2.5 + 65 − 32) × 0.5556
    Value(F::CABINTEMP, Raw("(L:DC6_223_OBJ,number)"), 0.5556, 33 * 0.5556, 0, 2.5),
    Value(F::CABINALT, Raw("(L:DC6_241_OBJ,number)"), 100, 0, 0, 2),
    Value(F::CABINROC, Raw("(L:DC6_252_OBJ, number)"), 20, 0, -100),
    EngIce({On("(L:dc6_218_obj,number)", 0), On("(L:dc6_219_obj,number)", 1), On("(L:dc6_220_obj,number)", 2),
            On("(L:dc6_221_obj,number)", 3)}),
    Autopilot({On("(L:DC6_434_OBJ,bool)"), On("(L:DC6_444_OBJ,bool)")}),
    Run(Dc6ExitMaps),
    Gate(DoorReadingAllowed),
    If(IsFreighter, ExitGroups({On("(L:CargoEntrance,number)", 0), On("(L:CargoMainDoor,number)", 1),
                                On("(L:CargoDoors,number)", 1), On("(L:FrontCabinDoor,number)", 2)})),
    If(NotFreighter, ExitGroups({On("(L:MainCabinDoor,number)", 0), On("(L:CargoMainDoor,number)", 1),
                                 On("(L:FrontCabinDoor,number)", 2)})),
};

// ---------------------------------------------------------------- PMDG JS41

const GaugeWrite Js41Gauges = {
    "(L:CabRateNeedle,number)", 1, 50, 50, "(L:CabAltNeedle,number)", 1, 100, 20, false, false};

// Boots count as on unless there is a fault or low pressure, or unless air data is missing while
// no cycle light is lit. Missing air data alone does not turn the field off: with LeftAirData at 0
// and CCT2 at 1 the result is on, and with all three cycle lights out it is off.
void Js41Struc() {
    auto on = [](const char* v) { return ReadAdapterVar(v) != 0; };
    auto one = [](const char* v) { return ReadAdapterVar(v) == 1; };
    const bool fault = on("(L:OheadAiframeDeiceFault,enum)") || on("(L:OheadAiframeDeiceLopress,enum)");
    // One side that differs from 1 is enough to count as missing air data, whereas noCycle needs
    // all three lights to differ from 1.
    const bool noAirData = !one("(L:LeftAirData,enum)") || !one("(L:RightAirData,enum)");
    const bool noCycle = !one("(L:OheadAiframeDeiceCCT1,enum)") && !one("(L:OheadAiframeDeiceCCT2,enum)") &&
                         !one("(L:OheadAiframeDeiceCCT3,enum)");
    SetSwitch(F::STRUC, !(fault || (noAirData && noCycle)));
}

// The constants of the rate and altitude steps undo the needle scaling in Js41Gauges. A needle at
// 70 reads as (70 - 50) × 50 = 1000, and a rate of 1000 sits at 1000 ÷ 50 + 50 = 70. Change both
// places together, or values written to the gauges will not read back the same. The two reading
// steps apply only while CabinReadAllowed holds.
const AdapterStep Js41Steps[] = {
    Signs(0, 1, "(L:NoSmokingSigns,number)", "(L:FastenSeatbeltSigns,number)"),
    Value(F::CABINTEMP, Raw("(L:CabinTempAdjusted,number)")),
    Failure(Js41Gauges),
    If(CabinReadAllowed, Value(F::CABINROC, Raw("(L:CabRateNeedle,number)"), 50, 0, -50)),
    If(CabinReadAllowed, Value(F::CABINALT, Raw("(L:CabAltNeedle,number)"), 100, 0, -20)),
    AnyOf(F::GALLEY, {Gt("(L:BusLeftEssPowered,number)", 0), Gt("(L:BusRightEssPowered,number)", 0)}),
    AllOf(F::HEAT, {Ne("(L:LEFTWSANTICE,number)", 1), Ne("(L:RIGHTWSANTICE,number)", 0),
                    Ne("(L:OheadWSIceLeftInbd,number)", 1), Ne("(L:OheadWSIceLeftOutbd,number)", 1),
                    Ne("(L:OheadWSIceRightOutbd,number)", 1), Ne("(L:OheadWSIceRightInbd,number)", 1)}),
    AllOf(F::IGNITION, {On("(L:LEFTIGNITION,number)"), On("(L:RIGHTIGNITION,number)")}),
    Run(Js41Struc),
    EngIceAll({Eq("(L:LeftElevHornAntice,enum)", 1, 0), Ne("(L:LeftPropDeice,enum)", 1, 0),
               Eq("(L:RightElevHornAntice,enum)", 1, 1), Ne("(L:RightPropDeice,enum)", 1, 1)}),
};

// ---------------------------------------------------------------- PMDG MD11

// A pushbutton at 1 flips its field once; the latch clears once it drops
// below 1.
void PressLatch(const char* button, int& latch, int32_t& field) {
    const double v = ReadAdapterVar(button);
    if (v >= 1) {
        if (!latch) {
            // A field that is still 0 goes to 2, so a first press on an unpublished field turns it
            // on. Readings of 0, 1, 1, 0, 1 flip the field twice, at the second and the last one.
            field = field == 2 ? 1 : 2;
            latch = 1;
        }
    } else {
        latch = 0;
    }
}

// GALLEY and IGNITION come from pushbuttons that show a press and not a position. Their state
// therefore lives in InterfaceState itself and needs the starting values which the first-run step
// gives it before the PressLatch steps.
const AdapterStep Md11Steps[] = {
    Signs(0, 2, "(L:Lights_smoke_switch_var,enum)", "(L:Lights_belts_switch_var,enum)"),
    // After the signs, whose first run clears the record.
    Run([] {
        // Without this guard the starting values would return on each run and wipe out what the
        // buttons had changed.
        if (Adapters.AdapterFirstRunDone) return;
        Adapters.AdapterFirstRunDone = 1;
        InterfaceState.GALLEY = 2;
        InterfaceState.IGNITION = 1;
        // With the latch clear, a cabin bus button that already reads 1 on the first run counts as
        // a press in the next step and takes GALLEY from 2 to 1.
        Adapters.CabBusLatch = 0;
    }),
    Run([] {
        PressLatch("(L:ELEC_CAB_BUS_SWITCH_VAR,number)", Adapters.CabBusLatch, InterfaceState.GALLEY);
    }),
    AllOf(F::HEAT,
          {On("(L:AI_windshield_L_switch_var,number)"), On("(L:AI_windshield_R_switch_var,number)")}),
    Run([] {
        PressLatch("(L:FADEC_IGN_OVRD_SWITCH_VAR,number)", Adapters.IgnOverrideLatch,
                   InterfaceState.IGNITION);
    }),
    Switch(F::LGTNAV, Gt("(L:Nav_lights_var,number)", 0)),
    AnyOf(F::LGTLL, {Gt("(L:Ldg_light_R_var,number)", 0), Gt("(L:Ldg_light_L_var,number)", 0)}),
};

// ---------------------------------------------------------------- QualityWings

const AdapterStep Qw757Steps[] = {
    Signs(-1, 1, "(L:No smoking sign,number)", "(L:Seatbelt sign,number)"),
    AllOf(F::GALLEY, {Eq("(L:l_utility_bus,number)", 1), Eq("(L:r_utility_bus,number)", 1)}),
    EngIce({Gt("(L:l_eng_anti_ice_valve,number)", 1, 0), Gt("(L:r_eng_anti_ice_valve,number)", 1, 1)}),
    Switch(F::STRUC, Ge("(L:wing_anti_ice_valve,number)", 2)),
};

// Counted in runs of the adapter, not in seconds, so the length of the chime depends on how often
// the adapter runs.
constexpr int ChimeRuns = 20;

// Stretches a short button press into a pulse on the chime variable. The press is noted once, then
// runs 1 to 20 write 2 and run 21 writes 0 and resets the state. It is the first step because the
// Signs step reads the same variable.
void Qw787Chime() {
    AdapterFrameState& a = Adapters;
    // While a pulse is running the button is not looked at, so pressing again does not lengthen
    // it. A button still held after the reset starts a new pulse on the following run.
    if (!a.ChimeActive && ReadAdapterVar("(L:QW_OH_CAB_CHM_Button,number)") > 0) {
        a.ChimeActive = 1;
        a.ChimeRunCount = 0;
    }
    if (!a.ChimeActive) return;
    // The count goes up before the comparison, so the run that sees the press is already number 1
    // and writes the value at once.
    if (++a.ChimeRunCount <= ChimeRuns) {
        SetLvarInt(2, "(L:QW_SKH_CHIME,number)");
        return;
    }
    SetLvarInt(0, "(L:QW_SKH_CHIME,number)");
    a.ChimeActive = 0;
    a.ChimeRunCount = 0;
}

constexpr const char* Qw787Doors[11] = {
    "(L:DoorL1,number)",
    "(L:DoorL2,number)",
    "(L:DoorL3,number)",
    "(L:DoorL4,number)",
    "(L:QW_CargoDoor_Fwd,number)",
    "(L:QW_CargoDoor_Aft,number)",
    "(L:QW_CargoDoor_Bulk,number)",
    "(L:DoorR1,number)",
    "(L:DoorR2,number)",
    "(L:DoorR3,number)",
    "(L:DoorR4,number)",
};

// Doors count as open at 1, with the 6 second limit and the crew door flag of the 737NGXu map.
const ExitMapSetup Qw787Exits = PmdgStyleExits(1, 6, 1,
                                               "QW 787 exit maps set for processing.  PCO exits valid.  Exit "
                                               "control manually.  Exit response timing set to %d "
                                               "seconds.");

// BRAKETEMP is the highest of four gauges times 100, so readings of 2.1, 3.2, 1.9 and 2.8 give
// 320, in the same degrees as the warning limit set just before. Logging is behind the gate along
// with the doors and waits while door reading is held back.
const AdapterStep Qw787Steps[] = {
    Run(Qw787Chime),
    Signs(0, 2, "(L:QW_SKH_CHIME,number)", "(L:QW_OH_SEATB_Sign_Switch,number)"),
    Switch(F::GALLEY, Gt("(L:QW_OH_CAB_UTIL_Button,number)", 0)),
    Value(F::CABINALT, Int("(L:QW_Cabin_Alt,number)")),
    Value(F::CABINROC, Int("(L:QW_Cabin_Rate,number)")),
    AllOf(F::HEAT,
          {Gt("(L:QW_OH_PRMY_R_FWD_Button,number)", 0), Gt("(L:QW_OH_PRMY_R_SIDE_Button,number)", 0),
           Gt("(L:QW_OH_PRMY_L_FWD_Button,number)", 0), Gt("(L:QW_OH_PRMY_L_SIDE_Button,number)", 0)}),
    EngIce({Gt("(L:QW_OH_AI_L_ENG_Switch,number)", 1, 0), Gt("(L:QW_OH_AI_R_ENG_Switch,number)", 1, 1)}),
    AnyOf(F::STRUC,
          {Gt("(L:QW_OH_WING_ANTICE_Button,number)", 1), Gt("(L:QW_OH_WING_ANTICE_Switch,number)", 1)}),
    Autopilot({Gt("(L:QW_ap_master_l,number)", 0), Gt("(L:QW_ap_master_r,number)", 0)}),
    AnyOf(F::LGTLL, {Gt("(L:QW_OH_LDG_NSE_Switch,number)", 0), Gt("(L:QW_OH_LDG_LEFT_Switch,number)", 0),
                     Gt("(L:QW_OH_LDG_RIGHT_Switch,number)", 0)}),
    Run([] { LinkInputs.BRAKE_TEMP_WARNING = 499.99; }),
    // The gauges read in hundreds of degrees.
    Times(100, Max(F::BRAKETEMP, {Raw("(L:QW_Brake_Temp1,number)"), Raw("(L:QW_Brake_Temp8,number)"),
                                  Raw("(L:QW_Brake_Temp3,number)"), Raw("(L:QW_Brake_Temp6,number)")})),
    Run([] { SetUpExits(Qw787Exits); }),
    Gate(DoorReadingAllowed),
    ExitGroups({On(Qw787Doors[0], 0), On(Qw787Doors[1], 0), On(Qw787Doors[2], 0), On(Qw787Doors[3], 0),
                On(Qw787Doors[4], 1), On(Qw787Doors[5], 1), On(Qw787Doors[6], 1), On(Qw787Doors[7], 2),
                On(Qw787Doors[8], 2), On(Qw787Doors[9], 2), On(Qw787Doors[10], 2)}),
    Run([] {
        // Labels follow the array: l1 to l4 are the left doors, l5 to l7 the cargo doors and l8 to
        // l11 the right doors.
        if (Exits.ExitLoggingArmed) LogDoorReadings(Qw787Doors, 11);
    }),
};

// One lost DC bus is tolerated; the field goes off when both bus-off lights are on or when the
// galley switch is not exactly 1.
void Qwba46Galley() {
    const bool busesOff = ReadAdapterVar("(L:annun_dc_bus1_off,number)") != 0 &&
                          ReadAdapterVar("(L:annun_dc_bus2_off,number)") != 0;
    SetSwitch(F::GALLEY, !(busesOff || ReadAdapterVar("(L:elec_galley_switch,number)") != 1));
}

// Takes the take-off speeds from the airspeed bugs: V1 from the red-named variable, VR from the
// yellow-named one, and V2 as VR plus 5. A yellow bug at 120 publishes VR 120 and V2 125.
void Qwba46Speeds() {
    // When both variables are at 0 or below, nothing is published and nothing is cleared, so
    // speeds from an earlier run remain in place.
    if (!(ReadAdapterVar("(L:QW_TMS_ON,number)") > 0 || ReadAdapterVar("(L:trp_knob_pos,number)") > 0))
        return;
    const double yellow = ReadAdapterVar("(L:ias_y_bug,number)");
    PublishValue(F::V1, ReadAdapterVar("(L:ias_r_bug,number)"));
    PublishValue(F::VR, yellow);
    PublishValue(F::V2, yellow + 5);
}

// Engine ice pairs two tests for each engine: the switch must be at 1 and the low intake light
// must be out, so a selected system that is not yet effective does not count. CABINTEMP is the
// knob position plus 17, so position 4 gives 21.
const AdapterStep Qwba46Steps[] = {
    Signs(0, 1, "(L:no_smoking_switch,enum)", "(L:fasten_seat_belts_switch,enum)"),
    Autopilot({Eq("(L:autopilot_master_switch,number)", 1)}),
    Switch(F::LGTLL, Eq("(L:taxi_landing_lights_switch,number)", 1)),
    Run(Qwba46Galley),
    AllOf(F::IGNITION, {Eq("(L:cont_ign_a_switch,number)", 1), Eq("(L:cont_ign_b_switch,number)", 1)}),
    AllOf(F::HEAT, {Eq("(L:l_screen_heat_switch,number)", 1), Eq("(L:r_screen_heat_switch,number)", 1)}),
    EngIceAll({Eq("(L:eng_eng1_anti_ice_switch,number)", 1, 0), Off("(L:annun_ice_intake1_lo,number)", 0),
               Eq("(L:eng_eng2_anti_ice_switch,number)", 1, 1), Off("(L:annun_ice_intake2_lo,number)", 1),
               Eq("(L:eng_eng3_anti_ice_switch,number)", 1, 2), Off("(L:annun_ice_intake3_lo,number)", 2),
               Eq("(L:eng_eng4_anti_ice_switch,number)", 1, 3), Off("(L:annun_ice_intake4_lo,number)", 3)}),
    AllOf(F::STRUC, {On("(L:inner_wing_anti_ice_switch,number)"), On("(L:outer_wing_anti_ice_switch,number)"),
                     On("(L:tail_anti_ice_switch,number)")}),
    Run(Qwba46Speeds),
    Value(F::CABINTEMP, Int("(L:cabin_tmp_knob_pos,number)"), 1, 17),
};

// ---------------------------------------------------------------- Razbam, RealAir

const AdapterStep MetrolinerSteps[] = {
    BeltsSign(0, 1, "(L:MP_LTS_SEATBELTS_Switch,number)"),
    SmokingSign(1, 0, "(L:MP_LTS_CABIN_Switch,number)", 1),
    Run([] { Adapters.SignSyncDone = 1; }),
    Switch(F::LGTLL, Eq("(L:MP_LTS_LDG_Switch,number)", 2)),
    // The light switches read 1 for off.
    Switch(F::LGTNAV, Ne("(L:MP_LTS_NAV_Switch,number)", 1)),
    Switch(F::LGTBEAC, Ne("(L:MP_LTS_BEACON_Switch,number)", 1)),
    Switch(F::HEAT, Ne("(L:MP_DEICE_WdShld_Heat_Switch,number)", 1)),
    AnyOf(F::IGNITION,
          {Eq("(L:MP_ENG_01_IGNITION_Switch,number)", 1), Eq("(L:MP_ENG_02_IGNITION_Switch,number)", 1)}),
    Value(F::CABINTEMP, Raw("(L:MP_CP_Cabin_Temp_Needle,number)"), 5, 0, -32, 9),
    Value(F::CABINALT, Raw("(L:M3_CABIN_PRESS_ALTITUDE,feet)")),
    Value(F::CABINROC, Raw("(L:M3_CABIN_PRESS_CLIMB_RATE,fpm)")),
    EngIce(
        {Ne("(L:MP_DEICE_Engine_L_Switch,number)", 1, 0), Ne("(L:MP_DEICE_Engine_R_Switch,number)", 1, 1)}),
    Switch(F::STRUC, Ne("(L:MP_DEICE_Boots_Switch,number)", 1)),
};

// Scale 1 and offset 0 for both gauges mean the values pass unchanged. That is why the matching
// Value steps in DukeSteps carry no scaling.
const GaugeWrite DukeGauges = {"(L:CabinAltRate,number)", 1, 1, 0, "(L:cabinAlt,feet)", 1, 1, 0, false, true};

// Engine ice is taken from the two fuel vent heaters. Cabin rate and altitude are read back from
// the variables named in DukeGauges, and that happens only while CabinReadAllowed holds.
const AdapterStep DukeSteps[] = {
    Switch(F::HEAT, On("(L:Duke_Wshield_Heat,number)")),
    AllOf(F::IGNITION, {Ne("(L:ignSwL,number)", 1), Ne("(L:ignSwR,number)", 1)}),
    Failure(DukeGauges),
    If(CabinReadAllowed, Value(F::CABINROC, Raw("(L:CabinAltRate,number)"))),
    If(CabinReadAllowed, Value(F::CABINALT, Raw("(L:cabinAlt,feet)"))),
    EngIce({On("(L:fuelVentHeatL,bool)", 0), On("(L:fuelVentHeatR,bool)", 1)}),
};

// ---------------------------------------------------------------- Simcheck, TFDi

const AdapterStep A300Steps[] = {
    BeltsSign(1, 0, "(L:Seatbelts, enum)", 1),
    SmokingSign(2, 0, "(L:NoSmoking, enum)", 2),
    Switch(F::IGNITION, Ge("(L:StartSelect,enum)", 3)),
    Mean(F::CABINTEMP, {Int("(L:A300_FE_TEMP_2,number)"), Int("(L:A300_FE_TEMP_3,number)"),
                        Int("(L:A300_FE_TEMP_4,number)")}),
    AllOf(F::HEAT, {Eq("(L:WindowH1,enum)", 1), Eq("(L:WindowH2,enum)", 1), On("(L:WindowH3,enum)"),
                    On("(L:WindowH4,enum)")}),
    Switch(F::GALLEY, Eq("(L:A300_FE_ELEC_LOADSHED,number)", 2)),
    Switch(F::STRUC, Off("(L:DIceValve,number)")),
    AllOf(F::BATTERY, {On("(L:A300_FE_ELEC_BATT_1,number)"), On("(L:A300_FE_ELEC_BATT_2,number)"),
                       On("(L:A300_FE_ELEC_BATT_3,number)")}),
    Autopilot({On("(L:AutopilotSwitch1,number)")}),
};

// LGTLL is on with the nose light switch away from 0, or with either wing light switch at exactly
// 50; another non-zero wing position does not count. STRUC needs tail and wing switched on
// together, and HEAT needs both windshield switches.
const AdapterStep Tfdi717Steps[] = {
    Switch(F::IGNITION, Eq("(L:B717_ovhd_eng_ignition,number)", 1)),
    AllOf(F::HEAT, {On("(L:B717_ovhd_ice_antifog,number)"), On("(L:B717_ovhd_ice_antiice,number)")}),
    Switch(F::GALLEY, On("(L:B717_ovhd_elec_galley,number)")),
    Switch(F::LGTBEAC, On("(L:B717_ovhd_lights_bcn,number)")),
    AnyOf(F::LGTLL, {On("(L:B717_ovhd_lights_noselt,number)"), Eq("(L:B717_ovhd_lights_ldgltl,number)", 50),
                     Eq("(L:B717_ovhd_lights_ldgltr,number)", 50)}),
    EngIce({On("(L:B717_ovhd_ice_engl,number)", 0), On("(L:B717_ovhd_ice_engr,number)", 1)}),
    AllOf(F::STRUC, {On("(L:B717_ovhd_ice_tail,number)"), On("(L:B717_ovhd_ice_wing,number)")}),
};

// ---------------------------------------------------------------- VCOL

void A220CabinTemp() {
    const double f = ReadAdapterVar("(L:VCOL_aircabin_f,number)");
    const double a = ReadAdapterVar("(L:VCOL_aircabin_a,number)");
    // The last value also serves for readings outside both bands. Besides 14 and above, this takes
    // in negative readings and fractions between 6 and 7, so 6.5 gives 25.
    const int ft = f >= 0 && f <= 6 ? 17 : f >= 7 && f <= 13 ? 20 : 25;
    const int at = a >= 0 && a <= 6 ? 16 : a >= 7 && a <= 13 ? 22 : 29;
    // Both values are int, so the mean drops a half: 17 forward and 22 aft give 39 / 2 = 19.
    PublishValue(F::CABINTEMP, (ft + at) / 2);
}

// The anti-ice knobs count at position 2 alone, so position 1 reads as off for engines and wing.
// HEAT needs four variables to be non-zero, the two window switches and the two windshield ones.
const AdapterStep A220Steps[] = {
    SmokingSign(0, 1, "(L:NOSMOKING_SWITCH,number)"),
    AllOf(F::HEAT, {On("(L:heatwindow1_switch,number)"), On("(L:heatwindow2_switch,number)"),
                    On("(L:VCOL_WNDSHLD_L,number)"), On("(L:VCOL_WNDSHLD_R,number)")}),
    Run(A220CabinTemp),
    Switch(F::GALLEY, On("(L:VCOL_cabpwrstatus,number)")),
    EngIce({Eq("(L:Vcol_knob_Antiice_eng0,number)", 2, 0), Eq("(L:Vcol_knob_Antiice_eng1,number)", 2, 1)}),
    Switch(F::STRUC, Eq("(L:Vcol_knob_Antiice_wing,number)", 2)),
};

// The galley needs battery and crossfeed at 1 and DC isolation at 0, plus one of two sources: both
// generators at 2, or ground power at 2 with the charger at 1. A single generator is not enough.
// Positions are compared exactly, so 1 on a generator does not pass as on.
void AtrGalley() {
    auto is = [](const char* v, double k) { return ReadAdapterVar(v) == k; };
    const bool on = is("(L:OVHD_bat,number)", 1) && is("(L:ELEC_XFEED,number)", 1) &&
                    is("(L:OVHD_dc_isol,number)", 0) &&
                    ((is("(L:ELECGEN1,number)", 2) && is("(L:ELECGEN2,number)", 2)) ||
                     (is("(L:GND_ELECTRIC_ON,number)", 2) && is("(L:BatteryCharger,number)", 1)));
    SetSwitch(F::GALLEY, on);
}

// Two speed limits are in use. An engine counts as running above 600 rpm, but its ice protection
// already counts above 100 rpm with the switch at 2. At 300 rpm an engine can therefore show ice
// protection without being counted as running.
const AdapterStep AtrSteps[] = {
    Value(F::CABINTEMP, Int("(L:totaltemp_cabin,number)")),
    Switch(F::STRUC, Eq("(L:AIRFRAMEDEICE,number)", 2)),
    Engines({Gt("(A:GENERAL ENG RPM:1,Rpm)", 600, 0), Gt("(A:GENERAL ENG RPM:2,Rpm)", 600, 1)}),
    EngineCount(2),
    EngIceAll({Gt("(A:GENERAL ENG RPM:1,Rpm)", 100, 0), Eq("(L:ENGICE1,number)", 2, 0),
               Gt("(A:GENERAL ENG RPM:2,Rpm)", 100, 1), Eq("(L:ENGICE2,number)", 2, 1)}),
    AllOf(F::HEAT, {Eq("(L:WINDSHLD1,number)", 2), Eq("(L:WINDSHLD2,number)", 2)}),
    Switch(F::IGNITION, On("(L:IGNICION1,number)")),
    Run(AtrGalley),
};

// With the fan and pack 2 flow both on, the selected cabin temperature is published. Otherwise the
// cabin is estimated from the outside air.
void CrjCabinTemp() {
    if (ReadAdapterVar("(L:switch_acfan,number)") != 0 && ReadAdapterVar("(L:PACK2_flow,number)") != 0) {
        PublishValue(F::CABINTEMP, ReadAdapterVar("(L:Aircond_cabin_sel,number)"));
        return;
    }
    const int t = SaturateInt(ReadAdapterVar("(A:AMBIENT TEMPERATURE,celsius)") + 0.5);
    // The estimate exaggerates warm and cold air by 5 degrees: 24 becomes 29 and 16 becomes 11,
    // while 17 to 23 stay as they are.
    PublishValue(F::CABINTEMP, t > 23 ? t + 5 : t <= 16 ? t - 5 : t);
}

// The galley needs AC_indicator at 2. If the second source is disconnected or failed, it stays on
// only through a transfer: either the first source is sound and AC_XFER is on, or AC_essxfer is
// on. With AC2_failure and AC_XFER at 1 and the rest at 0, the result is on.
void CrjGalley() {
    auto on = [](const char* v) { return ReadAdapterVar(v) != 0; };
    bool galley = false;
    if (ReadAdapterVar("(L:AC_indicator,number)") == 2) {
        galley = true;
        if (on("(L:AC_lockdisc2,number)") || on("(L:AC2_failure,number)"))
            galley = (!on("(L:AC_lockdisc1,number)") && !on("(L:AC1_failure,number)") &&
                      on("(L:AC_XFER,number)")) ||
                     on("(L:AC_essxfer,number)");
    }
    SetSwitch(F::GALLEY, galley);
}

// Engines are judged by duct temperature, with 1.45 or more counting as running. GPWS is an input
// that takes 1 or 0, not the 2 and 1 of the interface fields.
const AdapterStep CrjSteps[] = {
    SmokingSign(0, 1, "(L:NOSMOKING_SWITCH,number)"),
    Switch(F::STRUC, On("(L:STRUCTURAL_DEICE_SWITCH,number)")),
    AllOf(F::HEAT, {On("(L:heatwindow1_switch,number)"), On("(L:heatwindow2_switch,number)")}),
    Run(CrjCabinTemp),
    Switch(F::IGNITION, On("(L:IGNITIONACTIVE,number)")),
    Run([] { LinkInputs.GPWS = ReadAdapterVar("(L:GPWS_ARM,number)") != 0 ? 1 : 0; }),
    Run(CrjGalley),
    Engines({Ge("(L:TEMP_DUCTENG1,number)", 1.45, 0), Ge("(L:TEMP_DUCTENG2,number)", 1.45, 1)}),
    EngineCount(2),
};

// Chooses among three cases in order of priority: open canopy, working pressurization, and
// neither. The canopy test must come first, since the gauges could still show a pressurized cabin
// while it is open.
void EmbraerPressure() {
    // An open canopy makes the cabin the outside air.
    if (Getters.Exits_open[0] == 1) {
        PublishValue(F::CABINROC, 0);
        PublishValue(F::CABINALT, ReadAdapterVar("(A:INDICATED ALTITUDE,FEET)"));
        return;
    }
    // Both variables must be exactly 1. With recirculation off the gauges are not trusted even if
    // pressurization is on.
    if (ReadAdapterVar("(L:PRESSURIZATION_CABIN,number)") == 1 && ReadAdapterVar("(L:RECIRC,number)") == 1) {
        PublishValue(F::CABINALT, ReadAdapterVar("(L:CabinAlt,number)"));
        PublishValue(F::CABINROC, ReadAdapterVar("(L:CabinRate,number)"));
        return;
    }
    // Writes a plain 0, the unpublished state, and bypasses PublishValue. Values from an earlier
    // run would otherwise remain after pressurization stops.
    InterfaceState.CABINALT = 0;
    InterfaceState.CABINROC = 0;
}

// BRAKETEMP takes the hotter of the two sides, with the warning limit set just ahead of it. GALLEY
// works by absence: both TRU variables and the bus tie variable must read 0. CABINTEMP adds 0.5 to
// the reading, so 21.6 goes on as 22.1.
const AdapterStep EmbraerSteps[] = {
    Signs(0, 1, "(L:Smoke sign,number)", "(L:Seatbelt sign,number)"),
    Run(EmbraerPressure),
    Run([] { LinkInputs.BRAKE_TEMP_WARNING = 319.99; }),
    Max(F::BRAKETEMP, {Raw("(L:BRAKE_LEFT_TEMP,number)"), Raw("(L:BRAKE_RIGHT_TEMP,number)")}),
    AllOf(F::GALLEY, {Off("(L:ELECTRICAL_TRU1,number)"), Off("(L:ELECTRICAL_TRU2,number)"),
                      Off("(L:ELECTRICAL_DC_BUS_TIES,number)")}),
    AllOf(F::IGNITION, {Eq("(L:Ignition1,number)", 2), Eq("(L:Ignition2,number)", 2)}),
    AllOf(F::HEAT, {On("(L:WINDSHILD1,number)"), On("(L:WINDSHILD2,number)")}),
    Switch(F::STRUC, On("(L:WING_ANTI_ICE,number)")),
    Value(F::CABINTEMP, Raw("(L:CABIN_TEMP_ACT,number)"), 1, 0.5),
};

// An engine counts as running from 5 percent N1, but its ice protection needs 6 percent as well as
// the switch. At 5.5 percent an engine is running and its ice protection still reads off.
const AdapterStep EmbraerV4Steps[] = {
    SmokingSign(0, 1, "(L:NOSMOKING_SWITCH, enum)"),
    AllOf(F::HEAT, {Eq("(L:VCOL_WNDSHLD_L,enum)", 1), Eq("(L:VCOL_WNDSHLD_R,enum)", 1)}),
    Engines({Ge("(A:Eng1 N1 RPM,percent)", 5, 0), Ge("(A:Eng2 N1 RPM,percent)", 5, 1)}),
    EngineCount(2),
    EngIceAll({Eq("(L:VCOL_ANTIICE_ENG1,number)", 1, 0), Ge("(A:Eng1 N1 RPM,percent)", 6, 0),
               Eq("(L:VCOL_ANTIICE_ENG2,number)", 1, 1), Ge("(A:Eng2 N1 RPM,percent)", 6, 1)}),
    Switch(F::STRUC, Eq("(L:VCOL_ANTIICE_WING,number)", 1)),
    AllOf(F::IGNITION, {On("(L:Ignition1,enum)"), On("(L:Ignition2,enum)")}),
    AnyOf(F::LGTLL, {On("(L:VCOL_TAXI_S,number)"), On("(L:VCOL_LIGHTLAND_N,number)"),
                     On("(L:VCOL_LIGHTLAND_L,number)"), On("(L:VCOL_LIGHTLAND_R,number)")}),
};

// Condition for the If steps in SaabSteps. SaabOld is its exact opposite, so one of each pair of
// steps applies on a run.
bool SaabNew() {
    return Adapters.SaabNewPanel != 0;
}
bool SaabOld() {
    return Adapters.SaabNewPanel == 0;
}

// Recognises the panel type by use: the first time either landing light variable reads 1, the new
// panel is noted and nothing here takes that back. It runs first because the sign, heat, galley
// and gate steps test the mark.
void SaabPanel() {
    if (ReadAdapterVar("(L:VCOL_LIGHTLAND_L,number)") == 1 ||
        ReadAdapterVar("(L:VCOL_LIGHTLAND_R,number)") == 1) {
        InterfaceState.LGTLL = 2;
        Adapters.SaabNewPanel = 1;
    } else if (Adapters.SaabNewPanel) {
        // Off is reported once the new panel is known. Until then these variables may simply not
        // exist in the aircraft, and LGTLL is left alone.
        InterfaceState.LGTLL = 1;
    }
}

// On the old panel both batteries must be on, and then either both generators or external power.
// One generator alone falls through to the external power test.
void SaabGalley() {
    auto on = [](const char* v) { return ReadAdapterVar(v) != 0; };
    bool galley;
    if (!on("(L:BATTERY_L,bool)") || !on("(L:BATTERY_R,bool)"))
        galley = false;
    else if (on("(L:ELECGEN_BTN1,bool)") && on("(L:ELECGEN_BTN2,bool)"))
        galley = true;
    else
        galley = on("(L:ALERT_EXTPWR,bool)");
    // Stands after the electrical tests so that it overrides them: on the new panel the galley
    // counts as powered whatever they found.
    if (Adapters.SaabNewPanel) galley = true;
    SetSwitch(F::GALLEY, galley);
}

// Gate condition that also has an effect. On the new panel it marks ignition, engine ice and wing
// ice as inoperative and returns false, so the three steps behind the gate do not read switches
// for them. Steps that both panels need must stay above the gate.
bool SaabOldPanelGoesOn() {
    if (!Adapters.SaabNewPanel) return true;
    LinkInputs.Inop.IGNITION_INOP = 1;
    LinkInputs.Inop.ENGINEICE_INOP = 1;
    LinkInputs.Inop.WINGICE_INOP = 1;
    return false;
}

// CABINTEMP is a fixed 20, not a reading. Fuel pressure above 100 marks an engine as running, and
// the same test is needed beside the switch before engine ice counts.
const AdapterStep SaabSteps[] = {
    Run(SaabPanel),
    If(SaabNew, SmokingSign(0, 1, "(L:NOSMOKING_SWITCH,number)")),
    If(SaabOld, Signs(0, 1, "(L:Smoke sign,number)", "(L:Seatbelt sign,number)")),
    Run([] {
        // Limits the write to the first run, so a temperature set later in the cockpit is not
        // overwritten. It stands after the sign steps, whose first run clears the record, as in
        // the MD11 table.
        if (Adapters.AdapterFirstRunDone) return;
        Adapters.AdapterFirstRunDone = 1;
        SetLvarInt(12, "(L:Temp_Cabin,number)");
    }),
    Const(F::CABINTEMP, 20),
    If(SaabNew, AllOf(F::HEAT, {On("(L:heatwindow1_switch,number)"), On("(L:heatwindow2_switch,number)")})),
    If(SaabOld, AllOf(F::HEAT, {On("(L:DEICE_SIDE_L,number)"), On("(L:DEICE_SIDE_R,number)"),
                                On("(L:DEICE_FRONT_L,number)"), On("(L:DEICE_FRONT_R,number)")})),
    Run(SaabGalley),
    Engines({Gt("(L:FUEL_ENG1_PRESSURE,number)", 100, 0), Gt("(L:FUEL_ENG2_PRESSURE,number)", 100, 1)}),
    EngineCount(2),
    Gate(SaabOldPanelGoesOn),
    AllOf(F::IGNITION, {On("(L:IGNICION1,number)"), On("(L:IGNICION2,number)")}),
    Run([] {
        auto on = [](const char* v) { return ReadAdapterVar(v) != 0; };
        // All three manual switches are needed to count as on, while the automatic cycle suffices
        // by itself.
        const bool manual =
            on("(L:MAN_STAB,number)") && on("(L:MAN_WINB,number)") && on("(L:MAN_WOUT,number)");
        SetSwitch(F::STRUC, manual || on("(L:DEICE_AUTOCYC,number)"));
    }),
    EngIceAll({Gt("(L:FUEL_ENG1_PRESSURE,number)", 100, 0), On("(L:DEICE_ENGINE_L,number)", 0),
               Gt("(L:FUEL_ENG2_PRESSURE,number)", 100, 1), On("(L:DEICE_ENGINE_R,number)", 1)}),
};

// ---------------------------------------------------------------- Vertx

const AdapterStep Da62Steps[] = {
    Switch(F::LGTBEAC, On("(L:light:Strobe:State,number)")),
    Run([] { InterfaceState.ENGICE = GetAntiIce() == 1 && LinkInputs.AntiIceStructural ? 19 : 16; }),
};

} // namespace

// The entry points from here on have external linkage, while the tables stay private to the
// unnamed namespace. Each call makes one pass through one table, so timers and latches in the
// steps advance by one per call.
void InterfacePMDG737NGXu() {
    RunAdapterSteps(NgxuSteps);
}
void InterfacePMDG747() {
    RunAdapterSteps(Pmdg747Steps);
}
void InterfacePMDG747V2() {
    RunAdapterSteps(V2Steps);
}
void InterfacePMDG777() {
    RunAdapterSteps(P777Steps);
}
void InterfacePMDGDC6() {
    RunAdapterSteps(Dc6Steps);
}
void InterfacePMDGJS41() {
    RunAdapterSteps(Js41Steps);
}
void InterfacePMDGMD11() {
    RunAdapterSteps(Md11Steps);
}
void InterfaceQWB757() {
    RunAdapterSteps(Qw757Steps);
}
void InterfaceQWB787() {
    RunAdapterSteps(Qw787Steps);
}
void InterfaceQWBA46() {
    RunAdapterSteps(Qwba46Steps);
}
// Uses two separate sign steps and then sets SignSyncDone in a step of its own. The cabin
// temperature is converted from Fahrenheit: a needle at 68 gives (68 - 32) × 5 ÷ 9 = 20.
void InterfaceRAZMetroliner() {
    RunAdapterSteps(MetrolinerSteps);
}
void InterfaceRADukeTurbine() {
    RunAdapterSteps(DukeSteps);
}
// CABINTEMP is the mean of three zone readings, and BATTERY needs all three battery switches on.
void InterfaceSimcheckA300() {
    RunAdapterSteps(A300Steps);
}
void InterfaceTFDi717() {
    RunAdapterSteps(Tfdi717Steps);
}
void InterfaceVCOLA220() {
    RunAdapterSteps(A220Steps);
}
void InterfaceVCOLATR() {
    RunAdapterSteps(AtrSteps);
}
void InterfaceVCOLCRJ() {
    RunAdapterSteps(CrjSteps);
}
void InterfaceVCOLEmbraer() {
    RunAdapterSteps(EmbraerSteps);
}
void InterfaceVCOLEmbraerV4() {
    RunAdapterSteps(EmbraerV4Steps);
}
void InterfaceVCOLSAAB() {
    RunAdapterSteps(SaabSteps);
}
// The table writes ENGICE directly: 19 when GetAntiIce gives 1 and AntiIceStructural is set,
// otherwise 16. In binary the two values differ in the lowest two bits.
void InterfaceVertxDA62() {
    RunAdapterSteps(Da62Steps);
}
