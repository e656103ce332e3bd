// Adapters of the A2A, Aerosoft, CLS, CaptainSim, Carenado and Coolsky
// aircraft.
#include <cmath>

#include "engine/core/log.h"
#include "engine/simlink/catalogue.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/groundservice.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "engine/state/worldinputs.h"
#include "platform/win/saturate.h"

using namespace cat;
using F = IfField;

namespace {

// The event only flips the switch and cannot set a state, so it has to be paired with the variable
// that tells the present position. FollowSimSwitch is given both, along with the wanted state.
constexpr const char* StructDeiceSwitch = "(A:STRUCTURAL DEICE SWITCH,bool)";
constexpr const char* StructDeiceToggle = "(>K:TOGGLE_STRUCTURAL_DEICE)";

// ---------------------------------------------------------------- Aerosoft

bool AirbusCabinRead() {
    // Joins the two conditions in one function because a step holds a single If predicate.
    return NotP3dV4() && CabinReadAllowed();
}

const GaugeWrite AirbusGauges = {
    "(L:Cab_climrate,number)", 1, 1, 0, "(L:Cab_altitude,number)", 1, 1, 0, false, true};

void AirbusBeacon() {
    // The simulator's light is asked first. If it is off, the cockpit switch decides, so 2 is
    // published when either of them is on and 1 when both are off.
    if (ReadAdapterVar("(A:LIGHT BEACON,bool)") != 0) {
        InterfaceState.LGTBEAC = 2;
        return;
    }
    // The switch goes by another variable name in P3D v4, so the name has to be chosen before the
    // read.
    const char* sw = IsP3dV4() ? "(L:AB_VC_OVH_ExtLight_Beacon_Sw,bool)" : "(L:LIGHT_BEACON,bool)";
    InterfaceState.LGTBEAC = (ReadAdapterInt(sw) != 0 ? 1 : 0) + 1;
}

// The A330 runs this table too, ahead of its own, so a change here reaches both aircraft. Steps
// under NotP3dV4 use variables or settings that are left alone in P3D v4; a new step needs the
// same guard if its variable exists in one simulator only.
const AdapterStep AirbusSteps[] = {
    Signs(0, 50, "(L:AB_OVH_NO_SMOKING,number)", "(L:AB_OVH_SEATBELT,number)"),
    Mean(F::CABINTEMP, {Raw("(L:AB_OVH_ZONETEMP2_disp,number)"), Raw("(L:AB_OVH_ZONETEMP3_disp,number)")}),
    If(NotP3dV4, Failure(AirbusGauges)),
    If(AirbusCabinRead, Value(F::CABINROC, Int("(L:Cab_climrate,number)"))),
    If(AirbusCabinRead, Value(F::CABINALT, Int("(L:Cab_altitude,number)"))),
    If(NotP3dV4, AllOf(F::GALLEY, {On("(L:DC1_Avail,bool)"), On("(L:DC2_Avail,bool)")})),
    If(NotP3dV4, Run([] { LinkInputs.BRAKE_TEMP_WARNING = 299.99; })),
    If(NotP3dV4,
       Max(F::BRAKETEMP, {Raw("(L:Left1_wheel_temp,number)"), Raw("(L:Left2_wheel_temp,number)"),
                          Raw("(L:Right3_wheel_temp,number)"), Raw("(L:Right4_wheel_temp,number)")})),
    If(NotP3dV4, Switch(F::HEAT, On("(L:AB_OVH_ANTIICE_PROBEWINDOW,number)"))),
    Switch(F::IGNITION, On("(L:AB_PDS_ignition,number)")),
    Switch(F::STRUC, On("(L:AB_OVH_ANTIICE_WING,bool)")),
    Run(AirbusBeacon),
    Autopilot({On("(L:AB_AP_AP1,number)"), On("(L:AB_AP_AP2,number)")}),
    If(NotP3dV4, Const(F::BATTERY, 0)),
    If(IsP3dV4,
       AllOf(F::BATTERY, {Eq("(L:AB_OVH_ELECBAT1,number)", 1), Eq("(L:AB_OVH_ELECBAT2,number)", 1)})),
};

// Runs after AirbusSteps and replaces what that table left in BATTERY, IGNITION, GALLEY and HEAT.
// The rules differ: IGNITION takes position 2 alone, not any non-zero one, and GALLEY is read from
// an OFF variable, so 0 means on.
const AdapterStep A330Steps[] = {
    AnyOf(F::BATTERY,
          {Eq("(L:AB_VC_OVH_ELEC_BAT1_OFF_PB,number)", 1), Eq("(L:AB_VC_OVH_ELEC_BAT2_OFF_PB,number)", 1)}),
    Switch(F::LGTNAV, On("(L:AB_VC_OVH_ExtLight_NavLogo_Sw,number)")),
    Switch(F::LGTLL, On("(L:AB_VC_OVH_ExtLight_Landing_Sw,number)")),
    Switch(F::IGNITION, Eq("(L:AB_PDS_ignition,number)", 2)),
    Switch(F::GALLEY, Off("(L:AB_VC_OVH_ELEC_GALLEY_OFF,number)")),
    Switch(F::HEAT, On("(L:AB_OVH_ANTIICE_PROBEWINDOW,number)")),
};

// The sign switches use 1 for off and 2 for on, unlike the 0-based switches of most tables here.
// One leg with a non-zero position is enough for GEAR, and the two taxi lights count towards LGTLL
// as much as the landing lights do.
const AdapterStep CrjSteps[] = {
    Signs(1, 2, "(L:ASCRJ_OVHD_NO_SMOKING,number)", "(L:ASCRJ_OVHD_SEAT_BELTS,number)"),
    Switch(F::LGTBEAC, On("(L:ASCRJ_EXTL_BEACON,number)")),
    AnyOf(F::LGTNAV, {On("(L:ASCRJ_NAV_LIGHTS,number)"), On("(L:ASCRJ_NAV_LIGHTS_DAY,number)"),
                      On("(L:ASCRJ_NAV_LIGHTS_NIGHT,number)")}),
    AnyOf(F::LGTLL, {On("(L:ASCRJ_OVHD_LDG_LEFT,number)"), On("(L:ASCRJ_OVHD_LDG_NOSE,number)"),
                     On("(L:ASCRJ_LDG_LIGHT_RIGHT,number)"), On("(L:ASCRJ_TAXI_LIGHT_LEFT,number)"),
                     On("(L:ASCRJ_TAXI_LIGHT_RIGHT,number)")}),
    AnyOf(F::GEAR, {On("(L:ASCRJ_GEAR_LEFT_POS,number)"), On("(L:ASCRJ_GEAR_NOSE_POS,number)"),
                    On("(L:ASCRJ_GEAR_RIGHT_POS,number)")}),
};

// The temperature comes in Fahrenheit: 70 gives (70 - 32) × 0.5556, about 21.1 °C, and Clamped
// keeps a cold cabin from going below zero. Each engine ice switch serves two engines, so one
// variable carries bits 0 and 3 and the other bits 1 and 2. STRUC counts as on at every timer
// position except 1.
const AdapterStep Dc8Steps[] = {
    Run([] {
        // Reads the flag without setting it, so the message is repeated on each run until
        // SignSyncDone is set elsewhere.
        if (!Adapters.SignSyncDone) LogMessage("The DC8 cabin is initialized.");
    }),
    Signs(0, 1, "(L:DC8_Smoke,number)", "(L:DC8_Belt,number)"),
    Switch(F::BATTERY, On("(L:Batt_Bus_Pwr,number)")),
    Value(F::CABINALT, Int("(L:DC8_Cabin_Altitude,feet)")),
    Value(F::CABINROC, Int("(L:DC8_Cabin_VS, feet per minute)")),
    Switch(F::GALLEY, Gt("(L:DC8_ice_galley_sw,number)", 0)),
    Switch(F::IGNITION, On("(L:DC8_cont_ign_sw,number)")),
    Switch(F::HEAT, Gt("(L:DC8_WS_heat,number)", 0)),
    Switch(F::LGTNAV, On("(L:DC8_nav_lights_sw,number)")),
    Switch(F::LGTBEAC, On("(L:DC8_Strobe_sw,number)")),
    Switch(F::LGTLL, Gt("(L:DC8_Land_Lights,number)", 0)),
    Clamped(Value(F::CABINTEMP, Raw("(L:DC8_cabin_temp,fahrenheit)"), 0.5556, 0, -32)),
    Switch(F::STRUC, Ne("(L:DC8_ice_timer_sw,number)", 1)),
    EngIce({On("(L:DC8_OE_ice_sw,number)", 0), On("(L:DC8_OE_ice_sw,number)", 3),
            On("(L:DC8_IE_ice_sw,number)", 1), On("(L:DC8_IE_ice_sw,number)", 2)}),
};

// A later match overwrites an earlier one: with engine 1 on fire (801) and the left engine failed
// (701), FAULT ends as 701. When none of the four holds, FAULT keeps the value it had before the
// call.
void TwotterFault() {
    // Taken in order; the last that holds stands.
    if (ReadAdapterInt("(L:Twot_Enge1_Fire,number)") == 1) InterfaceState.FAULT = 801;
    if (ReadAdapterInt("(L:Twot_Enge2_Fire,number)") == 1) InterfaceState.FAULT = 802;
    if (ReadAdapterInt("(L:Engine_Failure_L,number)") == 1) InterfaceState.FAULT = 701;
    if (ReadAdapterInt("(L:Engine_Failure_R,number)") == 1) InterfaceState.FAULT = 702;
}

// In the EngIceAll step three checks share each bit: the propeller deice, the side's deflector and
// the side's intake deice. The propeller switch serves both engines and is therefore listed twice,
// once per bit. With it on but only the left deflector and intake set, bit 0 is met and bit 1 is
// not. STRUC likewise needs the switch away from 0 and the low pressure light out.
const AdapterStep TwotterSteps[] = {
    Signs(0, 100, "(L:No_Smoking_sw,number)", "(L:Seatbelts_sw,number)"),
    Switch(F::HEAT, On("(L:FDR_Windowheat_Sw,number)")),
    Switch(F::IGNITION, Eq("(L:Ign_Mode_Guard,number)", 1)),
    EngIceAll({Eq("(L:FDR_PropDeice,number)", 1, 0), Eq("(L:FDR_Intake_DeflectorL_val,number)", 1, 0),
               Eq("(L:FDR_EngL_Intake_De_ice,number)", 1, 0), Eq("(L:FDR_PropDeice,number)", 1, 1),
               Eq("(L:FDR_Intake_DeflectorR_val,number)", 1, 1),
               Eq("(L:FDR_EngR_Intake_De_ice,number)", 1, 1)}),
    AllOf(F::STRUC, {Ne("(L:AI_ManAuto_sw,number)", 0), Off("(L:Twot_Ann_Pneu_lowPress,number)")}),
    Run(TwotterFault),
    Autopilot({Eq("(L:FDR_AP_Master,number)", 1)}),
};

// ---------------------------------------------------------------- A2A

const AdapterStep ConnieSteps[] = {
    PlusOne(F::GALLEY, "(A:ELECTRICAL MASTER BATTERY,bool)"),
    Value(F::CABINALT, Raw("(L:CabinAlt,feet)")),
    Value(F::CABINROC, Raw("(L:CabinAltRate,fpm)")),
    Clamped(Value(F::CABINTEMP, Int("(L:CabinTemp,celsius)"))),
};

// ---------------------------------------------------------------- CLS

// Writes the command into the doors of each targeted exit; `doors` lists,
// per exit number, up to four door variables (nullptr ends a list).
using DoorList = const char* const[4];
// targets must not exceed the number of entries in Exits.ExitTargets, since the loop does not
// check that itself. All doors of an exit get the same command value.
void WriteExitDoors(int targets, const DoorList* doors, int exitCount) {
    for (int t = 0; t < targets; ++t) {
        const int exit = Exits.ExitTargets[t];
        // Skips negative entries and exit numbers beyond the table, so that the row index below
        // stays within exitCount.
        if (exit < 0 || exit >= exitCount) continue;
        // The limit of four has to be tested before the pointer: a full row, such as the third
        // passenger row of the DC10, has no nullptr to stop at.
        for (int d = 0; d < 4 && doors[exit][d]; ++d)
            WriteAdapterVar(doors[exit][d], Exits.TheCommandForExits);
    }
}

// The interface exit command, then the door-reading gate: false ends the run.
bool InterfaceExitGate(int targets, const DoorList* doors, int exitCount) {
    // A pending command is carried out and ends the run, so the ExitGroups step behind the gate
    // does not read the doors in the same pass in which they were told to move. Without a command,
    // DoorReadingAllowed decides whether the run goes on.
    if (Exits.UseInterfaceForExitCommands == 1) {
        WriteExitDoors(targets, doors, exitCount);
        // Marks the command as taken. Left at 1, it would be written again on every run and the
        // doors would never be read.
        Exits.UseInterfaceForExitCommands = -1;
        return false;
    }
    return DoorReadingAllowed();
}

// The values are matched to the members by position, so a change in the order of ExitMapSetup must
// be followed here. The first two lists name exits 0 and 1, which are the two rows of the door
// table in Ba146ExitGate.
const ExitMapSetup Ba146Exits = {
    {0, ExitNone, ExitNone, ExitNone},
    {1, ExitNone, ExitNone, ExitNone},
    {ExitNone, ExitNone, ExitNone, ExitNone},
    1,
    1,
    0,
    3,
    3,
    0,
    1,
    ExitUseIdleUnlessWaiting,
    0,
    0,
    "CLS BAe146 exit maps set for processing.  PC exits valid.  Exit open and close control possible.",
    false,
    false,
    false,
};

bool Ba146ExitGate() {
    // The row number is the exit number. The grouping must agree with the bits of the ExitGroups
    // step in Ba146Steps, where doors 1 and 2 carry bit 0 and doors 3 and 4 bit 1; otherwise a
    // command would move other doors than those read back for that exit.
    static const DoorList doors[2] = {
        {"(L:BAe146_GH_DOOR1,enum)", "(L:BAe146_GH_DOOR2,enum)", nullptr, nullptr},
        {"(L:BAe146_GH_DOOR3,enum)", "(L:BAe146_GH_DOOR4,enum)", nullptr, nullptr}};
    return InterfaceExitGate(2, doors, 2);
}

// The two signs need separate steps because their on positions differ, 2 for belts and 1 for
// smoking. GALLEY adds 1 to the switch, turning 0 and 1 into the field's 1 and 2. The exit steps
// come last, as the gate can end the run: a step placed behind it would be skipped whenever a door
// command is carried out or door reading is not allowed.
const AdapterStep Ba146Steps[] = {
    BeltsSign(0, 2, "(L:CLSB146_SEATBELTS,enum)"),
    SmokingSign(0, 1, "(L:CLSB146_NO_SMOKING,enum)"),
    Value(F::GALLEY, Int("(L:CLSB146_GALLEY_SW,enum)"), 1, 1),
    Value(F::CABINTEMP, Int("(L:CLSB146_CABIN_TEMP,celsius)")),
    Run([] { LinkInputs.BRAKE_TEMP_WARNING = 749.99; }),
    Mean(F::BRAKETEMP,
         {Raw("(L:CLSB146_BRAKE_TEMP_LEFT,celsius)"), Raw("(L:CLSB146_BRAKE_TEMP_RIGHT,celsius)")}),
    AllOf(F::HEAT, {On("(L:CLSB146_HEAT_SCREEN_L,enum)"), On("(L:CLSB146_HEAT_SCREEN_R,enum)")}),
    AllOf(F::IGNITION, {On("(L:CLSB146_CONT_IGN_A_MODE,enum)"), On("(L:CLSB146_CONT_IGN_B_MODE,enum)")}),
    AllOf(F::STRUC, {On("(L:CLSB146_ICE_HEAT_TAIL,enum)"), On("(L:CLSB146_ICE_WING_INNER,enum)"),
                     On("(L:CLSB146_ICE_WING_OUTER,enum)")}),
    EngIce({On("(L:CLSB146_ICE_ENG_1,enum)", 0), On("(L:CLSB146_ICE_ENG_2,enum)", 1),
            On("(L:CLSB146_ICE_ENG_3,enum)", 2), On("(L:CLSB146_ICE_ENG_4,enum)", 3)}),
    Engines({On("(L:CLSB146_PUMP_ENG_1_ACTIVE,enum)", 0), On("(L:CLSB146_PUMP_ENG_2_ACTIVE,enum)", 1),
             On("(L:CLSB146_PUMP_ENG_3_ACTIVE,enum)", 2), On("(L:CLSB146_PUMP_ENG_4_ACTIVE,enum)", 3)}),
    EngineCount(4),
    AllOf(F::BATTERY, {On("(L:CLSB146_BATT_1_MODE,enum)"), On("(L:CLSB146_BATT_2_MODE,enum)")}),
    Run([] {
        // Compared on each run but applied only on a difference, so maps that already match are
        // not set again.
        if (ExitMapsDiffer(Ba146Exits)) ApplyExitMaps(Ba146Exits);
    }),
    Gate(Ba146ExitGate),
    ExitGroups({On("(L:BAe146_GH_DOOR1,enum)", 0), On("(L:BAe146_GH_DOOR2,enum)", 0),
                On("(L:BAe146_GH_DOOR3,enum)", 1), On("(L:BAe146_GH_DOOR4,enum)", 1)}),
};

// Built anew on each call because one value depends on the loaded aircraft: 24 for a freighter, 12
// for a passenger version. The members after the message text are not given and take their
// defaults.
void Dc10ExitMaps() {
    ExitMapSetup m = {
        {0, ExitNone, ExitNone, ExitNone},
        {1, ExitNone, ExitNone, ExitNone},
        {2, ExitNone, ExitNone, ExitNone},
        1,
        2,
        4,
        3,
        3,
        3,
        1,
        1,
        IsFreighter() ? 24 : 12,
        0,
        "CLS DC10 exit maps set for processing.  PCO exits valid.  Exit open and close control possible.  "
        "Exit "
        "response timing set to %d seconds.",
    };
    if (ExitMapsDiffer(m)) ApplyExitMaps(m);
}

// Door 1 stands in the rows of exits 0 and 2, so a command to either one moves it, while the
// ExitGroups step in Dc10Steps reads it for exit 0 alone. For a freighter a command to exit 1
// moves doors 7, 8 and FB; for a passenger version it moves 7 and 8.
bool Dc10ExitGate() {
    // Freighters have no doors 3 to 6 but a cargo door FB.
    static const DoorList pax[3] = {
        {"(L:D10DOOR1,enum)", "(L:D10DOOR3,enum)", "(L:D10DOOR5,enum)", nullptr},
        {"(L:D10DOOR7,enum)", "(L:D10DOOR8,enum)", nullptr, nullptr},
        {"(L:D10DOOR1,enum)", "(L:D10DOOR2,enum)", "(L:D10DOOR4,enum)", "(L:D10DOOR6,enum)"},
    };
    static const DoorList freighter[3] = {
        {"(L:D10DOOR1,enum)", nullptr, nullptr, nullptr},
        {"(L:D10DOOR7,enum)", "(L:D10DOOR8,enum)", "(L:D10DOORFB,enum)", nullptr},
        {"(L:D10DOOR1,enum)", "(L:D10DOOR2,enum)", nullptr, nullptr},
    };
    return InterfaceExitGate(3, IsFreighter() ? freighter : pax, 3);
}

// The speed variables count from 70: a V1 reading of 65 becomes 135. The When checks matter
// because a reading of 0 would otherwise be published as 70. IGNITION is on at positions 0 and 4,
// so zero is not off here. Dc10ExitMaps has to precede the gate, which may end the run and acts on
// the exits.
const AdapterStep Dc10Steps[] = {
    Signs(0, 1, "(L:SMOKING SIGN,number)", "(L:SEATBELT SIGN,number)"),
    When(On("(L:V1,number)"), Value(F::V1, Raw("(L:V1,number)"), 1, 70)),
    When(On("(L:VR,number)"), Value(F::VR, Raw("(L:VR,number)"), 1, 70)),
    When(On("(L:V2,number)"), Value(F::V2, Raw("(L:V2,number)"), 1, 70)),
    When(On("(L:VFR,number)"), Value(F::VREF, Raw("(L:VFR,number)"), 1, 70)),
    Run([] { LinkInputs.GPWS = ReadAdapterInt("(L:GPWS_SWITCH,bool)"); }),
    AllOf(F::GALLEY,
          {On("(L:GLY_BUS_TIE_1,number)"), On("(L:GLY_BUS_TIE_2,number)"), On("(L:GLY_BUS_TIE_3,number)")}),
    AnyOf(F::IGNITION, {Eq("(L:IGN_MODE_SET,number)", 0), Eq("(L:IGN_MODE_SET,number)", 4)}),
    AllOf(F::HEAT, {On("(L:WINDSHLD_HEAT_L,number)"), On("(L:WINDSHLD_HEAT_R,number)")}),
    Switch(F::STRUC, On("(L:WING_ANTI_ICE_SW,number)")),
    Run(Dc10ExitMaps),
    Gate(Dc10ExitGate),
    ExitGroups({On("(L:D10DOOR1,enum)", 0), On("(L:D10DOOR3,enum)", 0), On("(L:D10DOOR5,enum)", 0),
                On("(L:D10DOOR7,enum)", 1), On("(L:D10DOOR8,enum)", 1), On("(L:D10DOORFB,enum)", 1),
                On("(L:D10DOOR2,enum)", 2), On("(L:D10DOOR4,enum)", 2), On("(L:D10DOOR6,enum)", 2)}),
    ReadOnly({Raw("(L:D10DOOR9,enum)")}),
};

// ---------------------------------------------------------------- CaptainSim

const GaugeWrite Cs707Gauges = {
    "(L:U11_015_NDL,number)", 1, 1, 0, "(L:U11_010_NDL,number)", 1, 1, 0, true, false};

// Speeds are stored as half the amount above 70, so a flag value of 30 gives 30 × 2 + 70 = 130;
// the When checks keep an unset flag from being published as 70. HEAT and IGNITION are on unless
// one of their switches is at 1, which makes 0 an on position.
const AdapterStep Cs707Steps[] = {
    Const(F::CABINTEMP, 22),
    Run([] {
        constexpr const char* sw = "(L:DUMMY_SMOKE_SWITCH,position)";
        // Must stay ahead of the Signs step, which reads this same variable with 1 as on. Raising
        // it from 0 makes the smoking sign read as on in the same run.
        if (ReadAdapterVar(sw) == 0) WriteAdapterVar(sw, 1);
    }),
    Signs(0, 1, "(L:DUMMY_SMOKE_SWITCH,position)", "(L:O13_001_SW2, number)"),
    PlusOne(F::GALLEY, "(L:bus_battery,enum)"),
    Failure(Cs707Gauges),
    If(CabinReadAllowed, Value(F::CABINROC, Raw("(L:U11_015_NDL,number)"))),
    If(CabinReadAllowed, Value(F::CABINALT, Raw("(L:U11_010_NDL,number)"))),
    AnyOf(F::LGTLL, {Gt("(L:O17_001_state, number)", 0), Gt("(L:O17_002_state, number)", 0),
                     Gt("(L:O17_005_state, number)", 0), Gt("(L:O17_006_state, number)", 0)}),
    AllOf(F::IGNITION, {Ne("(L:O06_001_GL5,number)", 1), Ne("(L:O06_002_GL5,number)", 1),
                        Ne("(L:O06_004_GL5,number)", 1), Ne("(L:O06_005_GL5,number)", 1)}),
    AllOf(F::HEAT, {Ne("(L:O22_001_SW3,number)", 1), Ne("(L:O22_004_SW3,number)", 1)}),
    When(Gt("(L:L04_003_FLAG1,enum)", 0), Value(F::V1, Raw("(L:L04_003_FLAG1,enum)"), 2, 70)),
    When(Gt("(L:L04_003_FLAG2,enum)", 0), Value(F::VR, Raw("(L:L04_003_FLAG2,enum)"), 2, 70)),
    When(Gt("(L:L04_003_FLAG3,enum)", 0), Value(F::V2, Raw("(L:L04_003_FLAG3,enum)"), 2, 70)),
};

void Cs727Pressure() {
    const double height = ReadAdapterVar("(L:Cabin_height,number)");
    // A variable that has not been set reads as 0, so 0 is taken to mean that this source is
    // absent and the needle is tried next. Height and rate are taken from the same source, never
    // mixed. An exact height of 0 therefore also moves on to the needle.
    if (height != 0) {
        PublishValue(F::CABINALT, height);
        PublishValue(F::CABINROC, ReadAdapterVar("(L:Cabin_roc,number)"));
        return;
    }
    const double needle = ReadAdapterVar("(L:PRESS_U11_010_NDL2_POS,enum)");
    if (needle != 0) {
        PublishValue(F::CABINALT, needle);
        PublishValue(F::CABINROC, ReadAdapterVar("(L:PRESS_U11_015_NDL_POS,enum)"));
        return;
    }
    // Neither source: not published, the getters use the simulator.
    InterfaceState.CABINALT = 0;
    InterfaceState.CABINROC = 0;
}

// The two GALLEY switches are on at 0, and one of them is enough. HEAT works the other way round:
// all four of its switches must be non-zero.
const AdapterStep Cs727Steps[] = {
    Signs(0, 100, "(L:CABCALL_O14_001_SW2_POS,position)", "(L:CABCALL_O14_002_SW2_POS,position)"),
    AnyOf(F::GALLEY, {Off("(L:ELEC_U02_010_SW2_POS,enum)"), Off("(L:ELEC_U02_011_SW2_POS,enum)")}),
    Run(Cs727Pressure),
    Value(F::CABINTEMP, Int("(L:PRESS_U11_004_NDL_POS,position)")),
    Switch(F::IGNITION, On("(L:ENG_O12_002_SW2_POS,position)")),
    AllOf(F::HEAT, {On("(L:ANTIICE_O17_001_SW2_POS,position)"), On("(L:ANTIICE_O17_002_SW2_POS,position)"),
                    On("(L:ANTIICE_O17_011_SW2_POS,position)"), On("(L:ANTIICE_O17_013_SW2_POS,position)")}),
    Switch(F::LGTNAV, Gt("(L:LIGHT_NAV_ON,enum)", 0)),
    AnyOf(F::LGTLL, {Gt("(L:LIGHT_LLIB_RIGHT_ON,enum)", 0), Gt("(L:LIGHT_LLIB_LEFT_ON,enum)", 0),
                     Gt("(L:LIGHT_LLOB_RIGHT_ON,enum)", 0), Gt("(L:LIGHT_LLOB_LEFT_ON,enum)", 0)}),
    When(Gt("(L:L04_003_MARKER2_POS,enum)", 0), Value(F::V1, Raw("(L:L04_003_MARKER2_POS,enum)"), 2, 70)),
    When(Gt("(L:L04_003_MARKER2_POS,enum)", 0), Value(F::VR, Raw("(L:L04_003_MARKER2_POS,enum)"), 2, 70)),
    When(Gt("(L:L04_003_MARKER3_POS,enum)", 0), Value(F::V2, Raw("(L:L04_003_MARKER3_POS,enum)"), 2, 70)),
};

// The sign switches run from -1 to 1, so the middle position 0 equals neither the off nor the on
// value. The altitude needle counts in thousands: 6.5 becomes 6500. GALLEY adds 1 to turn a 0 or 1
// switch into the field's 1 or 2.
const AdapterStep Cs737Steps[] = {
    Signs(-1, 1, "(L:O14_003_SW3,position)", "(L:O14_004_SW3,position)"),
    Value(F::GALLEY, Int("(L:O07_008_SW2,position)"), 1, 1),
    Value(F::CABINTEMP, Int("(L:O26_005_NDL,number)")),
    Switch(F::LGTNAV, Gt("(L:light_nav,bool)", 0)),
    AllOf(F::LGTLL, {Gt("(L:O06_003_SW2,position)", 0), Gt("(L:O06_004_SW2,position)", 0)}),
    AllOf(F::HEAT, {Eq("(L:O19_005_LT,position)", 1), Eq("(L:O19_006_LT,position)", 1),
                    Eq("(L:O19_007_LT,position)", 1), Eq("(L:O19_008_LT,position)", 1)}),
    Value(F::CABINALT, Raw("(L:O25_001_NDL2,number)"), 1000),
    Value(F::CABINROC, Raw("(L:O25_003_NDL1,feet per minute)")),
    AllOf(F::IGNITION, {Ge("(L:O18_001_GL4,position)", 2), Ge("(L:O18_002_GL4,position)", 2)}),
};

// Publishes the mean of the three zones while they are all between 19 and 27 °C, and otherwise the
// first zone outside that range on its own. Zones at 293.15, 295.15 and 297.15 K are 20, 22 and 24
// °C and give 22.
void Cs757CabinTemp() {
    static const char* const zones[3] = {"(L:AirTemp_HH001,position)", "(L:AirTemp_HH002,position)",
                                         "(L:AirTemp_HH003,position)"};
    double sum = 0;
    for (const char* z : zones) {
        const double t = ReadAdapterVar(z) - 273.15;
        // The limits themselves count as outside. The order of the zones matters: with 22 °C in
        // the first and 28 °C in the second, 28 is published and the third is not read.
        if (t <= 19 || t >= 27) {
            PublishValue(F::CABINTEMP, t);
            return;
        }
        sum += t;
    }
    PublishValue(F::CABINTEMP, sum / 3);
}

// The altitude arrow is divided by 2 and held to at most 8292; the -1e9 leaves the lower side open
// in practice. HEAT is on when its variable is 0. For STRUC and for each engine bit a selected
// switch is not enough, the light belonging to it must also be out.
const AdapterStep Cs757Steps[] = {
    Signs(0, 100, "(L:HB001KN3POS,enum)", "(L:HB002KN3POS,enum)"),
    AnyOf(F::LGTLL,
          {Eq("(L:LL01POS,position)", 1), Eq("(L:LL02POS,position)", 1), Eq("(L:LL03POS,position)", 1)}),
    Limit(-1e9, 8292, Value(F::CABINALT, Raw("(L:HD002_ARROWALT,number)"), 1, 0, 0, 2)),
    Value(F::CABINROC, Int("(L:HD003_ARROWRATE,fpm)")),
    Run(Cs757CabinTemp),
    AllOf(F::GALLEY, {Eq("(L:LUtilityBus,position)", 1), Eq("(L:RUtilityBus,position)", 1)}),
    AllOf(F::IGNITION, {Gt("(L:OR006kn5Pos,number)", 50), Gt("(L:OR007kn5Pos,number)", 50)}),
    Switch(F::HEAT, Off("(L:EI_WINDOW_HEAT,number)")),
    AllOf(F::STRUC, {Gt("(L:AIceSw_OU001,number)", 0), Off("(L:AIceLt_OU001,number)")}),
    EngIceAll({Gt("(L:AIceLSw_OU004,number)", 0, 0), Off("(L:AIceLLt_OU004,number)", 0),
               Gt("(L:AIceRSw_OU005,number)", 0, 1), Off("(L:AIceRLt_OU005,number)", 1)}),
};

// HEAT adds up eight light values and is on at a sum of exactly 4, so neither more nor fewer will
// do; with lights that read 0 or 1 that means four of the eight lit. IGNITION needs both selectors
// at position 2, while one landing light switch is enough for LGTLL.
const AdapterStep Cs777Steps[] = {
    Signs(0, 100, "(L:O08_001_GL3,position)", "(L:O08_007_GL3,position)"),
    AnyOf(F::LGTLL, {Eq("(L:O08_012_SW2,number)", 1), Eq("(L:O08_013_SW2,number)", 1),
                     Eq("(L:O08_014_SW2,number)", 1)}),
    Switch(F::LGTNAV, Gt("(L:O14_002_BUT,number)", 0)),
    Switch(F::LGTBEAC, Gt("(L:O14_001_BUT,number)", 0)),
    AnyOf(F::GALLEY, {Eq("(L:O03_005_BUT,number)", 1), Eq("(L:O03_006_BUT,number)", 1)}),
    AllOf(F::IGNITION, {Eq("(L:O10_003_GL3,number)", 2), Eq("(L:O10_005_GL3,number)", 2)}),
    SumSwitch(F::HEAT, VarTest::Eq, 4,
              {Raw("(L:O06_001_LT1,number)"), Raw("(L:O06_001_LT2,number)"), Raw("(L:O06_002_LT1,number)"),
               Raw("(L:O06_002_LT2,number)"), Raw("(L:O06_003_LT1,number)"), Raw("(L:O06_003_LT2,number)"),
               Raw("(L:O06_004_LT1,number)"), Raw("(L:O06_004_LT2,number)")}),
    Switch(F::STRUC, Gt("(L:O13_001_GL3,number)", 0)),
    EngIce({Gt("(L:O13_002_GL3,number)", 0, 0), Gt("(L:O13_003_GL3,number)", 0, 1)}),
};

// The scales mirror the two cabin steps in L1011Steps and must be changed together with them. The
// rate is read as (needle - 20) × 100, so a needle at 25 stands for 500 and 500 ÷ 100 + 20 leads
// back to 25. The altitude needle counts in thousands.
const GaugeWrite L1011Gauges = {
    "(L:U09_004_NDL,number)", 1, 100, 20, "(L:U09_006_NDL,number)", 1, 1000, 0, true, false};

void L1011Switches() {
    // GALLEY, LGTNAV and LGTBEAC are on when their variable is 0. Without the battery test a panel
    // that reads 0 for want of power would be published as switched on. IGNITION is on above 0 and
    // does not depend on the battery.
    const bool b = BatteryOn();
    SetSwitch(F::GALLEY, b && ReadAdapterVar("(L:S01_007_LT0,position)") == 0);
    SetSwitch(F::LGTNAV, b && ReadAdapterVar("(L:O05_007_LT0,bool)") == 0);
    SetSwitch(F::LGTBEAC, b && ReadAdapterVar("(L:O05_009_LT0,bool)") == 0);
    SetSwitch(F::IGNITION, ReadAdapterVar("(L:O15_001_LT0,bool)") > 0);
    // Written as the off case: no battery, or either of the two lights at 1, is enough to turn
    // HEAT off.
    const bool heatOff =
        !b || ReadAdapterVar("(L:O21_001_LT1,bool)") == 1 || ReadAdapterVar("(L:O21_002_LT1,bool)") == 1;
    SetSwitch(F::HEAT, !heatOff);
}

void L1011StructuralDeice() {
    // Each pair must be on together, but one pair is enough. The result is not published from
    // here; it goes to the simulator's own deice switch through FollowSimSwitch.
    const bool wanted = (Lvar("(L:O22_003_LT1,bool)", VarTest::NonZero, 0) &&
                         Lvar("(L:O22_004_LT1,bool)", VarTest::NonZero, 0)) ||
                        (Lvar("(L:O22_005_LT1,bool)", VarTest::NonZero, 0) &&
                         Lvar("(L:O22_006_LT1,bool)", VarTest::NonZero, 0));
    FollowSimSwitch(wanted, StructDeiceSwitch, StructDeiceToggle);
}

const AdapterStep L1011Steps[] = {
    Signs(0, 1, "(L:O25_005_BUT,bool)", "(L:O25_002_BUT,bool)"),
    Run(L1011Switches),
    Failure(L1011Gauges),
    If(CabinReadAllowed, Value(F::CABINROC, Raw("(L:U09_004_NDL,number)"), 100, 0, -20)),
    If(CabinReadAllowed, Value(F::CABINALT, Raw("(L:U09_006_NDL,number)"), 1000)),
    Value(F::CABINTEMP, Raw("(L:U10_012_NDL,position)"), 5, 0, -32, 9),
    Run(L1011StructuralDeice),
};

// The 200 mirrors the scale of the rate step in C130Steps: a reading of 2.5 stands for 500. Change
// both together.
const GaugeWrite C130Gauges = {
    "(L:iCabinVertical,position)", 1, 200, 0, "(L:iCabinAlt,feet)", 1, 1, 0, true, false};

void C130Switches() {
    // The battery gates all four fields set here, and GALLEY follows it alone. The nav and beacon
    // variables count as on at exactly 2, so a value of 1 is published as off. HEAT needs both of
    // its switches away from 0.
    const bool b = BatteryOn();
    SetSwitch(F::GALLEY, b);
    SetSwitch(F::LGTNAV, b && ReadAdapterVar("(L:tr122light,enum)") == 2);
    SetSwitch(F::LGTBEAC, b && ReadAdapterVar("(L:tr124light,enum)") == 2);
    SetSwitch(F::LGTLL, b && ReadAdapterVar("(L:tr069Light,bool)") != 0);
    const bool heatOff =
        !b || ReadAdapterVar("(L:b202SwVar,number)") == 0 || ReadAdapterVar("(L:b204SwVar,number)") == 0;
    SetSwitch(F::HEAT, !heatOff);
}

const AdapterStep C130Steps[] = {
    Run(C130Switches),
    Failure(C130Gauges),
    If(CabinReadAllowed, Value(F::CABINROC, Raw("(L:iCabinVertical,position)"), 200)),
    If(CabinReadAllowed, Value(F::CABINALT, Raw("(L:iCabinAlt,feet)"))),
};

// ---------------------------------------------------------------- Carenado

void C208Systems() {
    constexpr const char* cosas = "(L:COSASBOOL,number)";
    const int c = ReadAdapterInt(cosas);
    // The zeros are the result for a stopped engine, when none of these switches is read: ENGICE
    // becomes 16, and STRUC and HEAT become 1 whatever the cockpit shows.
    int e = 0, f = 0, p = 0, s = 0, t = 0, d = 0;
    // Stages 3 to 5 keep the variable below from being set to 1 when the engine stops, even at a
    // standstill.
    const bool moving = LinkInputs.ActualStage >= 3 && LinkInputs.ActualStage <= 5;
    if (Getters.EngineRunning[1] == 1) {
        e = ReadAdapterInt("(A:ENG ANTI ICE:1,bool)");
        f = ReadAdapterInt("(L:ASD_SWITCH_FLUID_CONTROL_PRIMARY_CE208EX,number)");
        p = ReadAdapterInt("(L:ASD_SWITCH_PROP_HEAT_C208,number)");
        s = ReadAdapterInt("(L:ASD_SWITCH_STALL_HEAT_CE208EX,number)");
        t = ReadAdapterInt("(A:PITOT HEAT,number)");
        d = ReadAdapterInt("(L:ASD_SWITCH_DEFROST,number)");
        // Testing c first means the variable is written once, when it still holds 1, and not on
        // every run. The branch for a stopped engine tests for 0 for the same reason. Between them
        // the two branches switch it to 0 with the engine running and back to 1 when parked.
        if (Monitor.OnGround == 1 && LinkInputs.GroundSpeed < 1.0 && c == 1) SetLvarInt(0, cosas);
    } else if (LinkInputs.GroundSpeed < 0.5 && !LinkInputs.PushbackRunning && !IsGSXPushing() && !moving &&
               !LinkInputs.EmergencyFlags[0] && !LinkInputs.EmergencyFlags[1] && c == 0) {
        SetLvarInt(1, cosas);
    }
    // With a switch reading of 0 or 1 the field is 16 or 17; the aircraft has one engine, so no
    // further bits are added.
    InterfaceState.ENGICE = 16 + e;
    // Needs the fluid control, stall heat and pitot heat all on and the propeller heat not at 1.
    // The next line passes the result on to the simulator, so it must come after this one.
    InterfaceState.STRUC = f != 0 && p != 1 && s != 0 && t != 0 ? 2 : 1;
    FollowSimSwitch(InterfaceState.STRUC == 2, StructDeiceSwitch, StructDeiceToggle);
    InterfaceState.HEAT = d > 0 ? 2 : 1;
}

const ExitMapSetup C208Exits = {
    {3, ExitNone, ExitNone, ExitNone},
    {2, ExitNone, ExitNone, ExitNone},
    {0, 1, ExitNone, ExitNone},
    1,
    1,
    2,
    3,
    3,
    3,
    -1,
    0,
    0,
    0,
    "Carenado 208EX exit maps set for processing.  PCO exits valid.  Exit open and close control possible.",
    true,
    true,
    true,
};

// Sets the exit maps but has neither a gate nor an ExitGroups step, so this adapter itself does
// not read or move any doors.
const AdapterStep C208Steps[] = {
    Signs(0, 1, "(L:ASD_SWITCH_NOSMOKE,enum)", "(L:ASD_SWITCH_BELT,enum)"),
    Switch(F::GALLEY, Gt("(L:ASD_SWITCH_POWER_OUTLET,enum)", 0)),
    Run(C208Systems),
    Run([] {
        if (ExitMapsDiffer(C208Exits)) ApplyExitMaps(C208Exits);
    }),
};

// The compartment temperature knob is read but does not affect the result: CABINTEMP is fixed at
// 22.
const AdapterStep At45Steps[] = {
    Signs(0, 1, "(L:ASD_ATR42_SWITCH_NO_SMOKING,number)", "(L:ASD_ATR42_SWITCH_SEAT_BELT,number)"),
    Switch(F::STRUC, On("(L:ASD_ATR42_BTN_DE_ICING_AIR_FRAME,number)")),
    EngIce({On("(L:ASD_ATR42_BTN_ANTI_ICING_PROP1,number)", 0),
            On("(L:ASD_ATR42_BTN_ANTI_ICING_PROP2,number)", 1)}),
    ReadOnly({Raw("(L:ASD_ATR42_BTN_COMPT_TEMP_CABIN,number)")}),
    Const(F::CABINTEMP, 22),
};

// The two When checks are opposites, so one temperature step applies per run. With the mode knob
// away from 0 the knob is in Fahrenheit, and 77 gives (77 - 32) ÷ 1.8 = 25 °C; at 0 the outside
// temperature stands in for the cabin. GALLEY has no switch of its own here and follows the
// battery.
const AdapterStep B1900Steps[] = {
    AllOf(F::HEAT, {On("(L:ASD_SWITCH_WSHLD_ANTIICE_PILOT,number)"),
                    On("(L:ASD_SWITCH_WSHLD_ANTIICE_COPILOT,number)")}),
    Run([] { SetSwitch(F::GALLEY, BatteryOn()); }),
    When(On("(L:ASD_KNOB_CABIN_TEMP_MODE,number)"),
         Value(F::CABINTEMP, Raw("(L:ASD_KNOB_CABIN_TEMP,number)"), 1, 0, -32, 1.8)),
    When(Off("(L:ASD_KNOB_CABIN_TEMP_MODE,number)"),
         Value(F::CABINTEMP, Int("(A:AMBIENT TEMPERATURE,Celsius)"))),
    Switch(F::STRUC, On("(L:ASD_SWITCH_SURFACE_DEICE,number)")),
    EngIce({On("(A:ENG ANTI ICE:1,number)", 0), On("(A:ENG ANTI ICE:2,number)", 1)}),
};

// One switch for both signs, published without writing back.
void B200Signs() {
    switch (ReadAdapterInt("(L:ASD_SWITCH_NO_SMOKING,enum)")) {
    case 0:
        InterfaceState.BELTS = 1, InterfaceState.SMOKE = 1;
        break;
    case 1:
        InterfaceState.BELTS = 2, InterfaceState.SMOKE = 2;
        break;
    case -1:
        InterfaceState.BELTS = 2, InterfaceState.SMOKE = 1;
        break;
    // An unknown position leaves both signs as they were last published.
    default:
        break;
    }
}

// Works in the stored form throughout and writes the field directly, whereas PublishValue is given
// plain °C elsewhere in these adapters. The base is 121, or 21 °C, in any mode but 0; mode 0
// starts from the outside temperature plus one degree.
void B200CabinTemp() {
    const int m = ReadAdapterInt("(L:ASD_KNOB_CABIN_TEMP_MODE,enum)");
    const int k = ReadAdapterInt("(L:ASD_KNOB_CABIN_TEMP,enum)");
    const double ambient = ReadAdapterVar("(A:AMBIENT TEMPERATURE,celsius)");
    int v; // the stored value, °C + 100
    if (m != 0) {
        v = 121;
    } else {
        int a = SaturateInt(ambient);
        // Frost outside counts as 0: at -5 °C the base is 101, a cabin of 1 °C, and at 15 °C it is
        // 116.
        if (a < 0) a = 0;
        v = a + 101;
    }
    // These two corrections hold for modes other than -1 and -2. In mode 1 a knob at 90 gives 121
    // - 4 = 117, or 17 °C.
    if (k == 90) v -= 4;
    if (k == 100) v += 4;
    // Modes -1 and -2 assign v afresh and so discard the corrections above; these lines must stay
    // below them. A knob at 50 gives 126 in mode -1 and 116 in mode -2, or 26 and 16 °C.
    if (m == -1) v = 121 + k / 10;
    if (m == -2) v = 121 - k / 10;
    InterfaceState.CABINTEMP = v;
    Getters.CabinTempReached = 1;
}

const AdapterStep B200Steps[] = {
    Run(B200Signs),
    Switch(F::GALLEY, Gt("(L:ASD_SWITCH_COFFEE_ON,enum)", 0)),
    AllOf(F::HEAT, {Ge("(L:ASD_SWITCH_WSHLD_ANTIICE_PILOT,enum)", 1),
                    Ge("(L:ASD_SWITCH_WSHLD_ANTIICE_COPILOT,enum)", 1)}),
    Run(B200CabinTemp),
};

const AdapterStep C406Steps[] = {
    Signs(0, 1, "(L:ASD_SWITCH_F406_NO_SMOKING,number)", "(L:ASD_SWITCH_F406_SEAT_BELT,number)"),
    Run([] {
        // Integer division, so the temperature moves in whole degrees: a knob at 45 gives 17 + 4 =
        // 21.
        PublishValue(F::CABINTEMP, 17 + ReadAdapterInt("(L:ASD_F406_KNOB_CABIN_HEAT_AUTO,number)") / 10);
    }),
};

// One passenger safety switch drives the belts sign; this table has no step for the smoking sign.
const AdapterStep CitationSteps[] = {
    BeltsSign(0, 1, "(L:ASD_SWITCH_PASS_SAFETY,number)"),
    Switch(F::HEAT, On("(L:ASD_SWITCH_C2_WS_BLEED,number)")),
    EngIce({On("(L:ASD_SWITCH_C2_ANTIICE_L,number)", 0), On("(L:ASD_SWITCH_C2_ANTIICE_R,number)", 1)}),
    Switch(F::STRUC, Eq("(L:ASD_SWITCH_C2_SURFACE,number)", 1)),
};

const AdapterStep Do228Steps[] = {
    Signs(0, 1, "(L:ASD_SWITCH_F406_NO_SMOKING,number)", "(L:ASD_SWITCH_F406_SEAT_BELT,number)"),
    Switch(F::HEAT, On("(L:ASD_DO228_SWITCH_SHIELD_METALIC,number)")),
};

const AdapterStep F50Steps[] = {
    Run([] {
        // Does its work once, until SignSyncDone is cleared. It sets the flag itself, unlike the
        // DC8 and DC9 steps, and does so before the SmokingSign step, which therefore finds the
        // flag already set on the first run.
        if (Adapters.SignSyncDone) return;
        LinkInputs.Inop.IGNITION_INOP = 1;
        Adapters.SignSyncDone = 1;
        LogMessage("The F50 cabin is initialized.");
    }),
    SmokingSign(0, 2, "(L:ASD_F50_KNOB_NOSMOKE,number)"),
    Switch(F::STRUC, On("(L:STRUCTURAL_DEICE_SWITCH,number)")),
    Switch(F::HEAT, On("(L:ASD_F50_KNOB_PROBEHEAT_VANE,number)")),
};

// The two temperature steps have opposite checks, so position 1 gives 22 and every other position
// 18. With a single engine, bit 0 is the one engine ice bit used.
const AdapterStep Pa46Steps[] = {
    EngIce({On("(L:ASD_PA46500TP_SWITCH_PROP_HEAT,number)", 0)}),
    Switch(F::HEAT, On("(L:ASD_PA46500TP_SWITCH_WINDSHIELD,number)")),
    When(Eq("(L:ASD_PA46500TP_KNOB_ECS_TEMP,number)", 1), Const(F::CABINTEMP, 22)),
    When(Ne("(L:ASD_PA46500TP_KNOB_ECS_TEMP,number)", 1), Const(F::CABINTEMP, 18)),
    Run(CosasControl),
};

const AdapterStep Pc12Steps[] = {
    Signs(0, 1, "(L:ASD_BTN_PC12_NOSMOKE,number)", "(L:ASD_BTN_PC12_SEATBELT,number)"),
    AllOf(F::HEAT, {On("(L:ASD_BTN_PC12_LH_WSH,number)"), On("(L:ASD_BTN_PC12_RH_WSH,number)")}),
    Switch(F::IGNITION, On("(L:ASD_BTN_PC12_IGNITION,number)")),
    Switch(F::LGTLL, On("(L:ASD_BTN_PC12_LANDING,number)")),
    Run(CosasControl),
};

void P300CabinTemp() {
    const double knob = ReadAdapterVar("(L:ASD_KNOB_CABIN_TEMP_EBM100,number)");
    const int k = SaturateInt(knob);
    // Accepts only the knob's exact steps: a whole multiple of ten from 0 to 100. Comparing with
    // the integer form rejects fractions, so 50.5 does not pass as 50.
    const bool step = knob == k && k >= 0 && k <= 100 && k % 10 == 0;
    // The steps run from 11 °C at 0 through 21 at 50 to 31 at 100. Any other reading, such as 55,
    // gives 22.
    PublishValue(F::CABINTEMP, step ? 11 + k / 5 : 22);
}

// One switch feeds both signs, so the same variable is passed twice and position 2 turns both on.
const AdapterStep P300Steps[] = {
    Signs(0, 2, "(L:ASD_SWITCH_SIGNS_OUTLET_EMB100,number)", "(L:ASD_SWITCH_SIGNS_OUTLET_EMB100,number)"),
    Run([] { LinkInputs.Inop.BEACONLIGHT_INOP = 1; }),
    AllOf(F::HEAT, {On("(L:WindshieldHeatersLeft,number)"), On("(L:WindshieldHeatersRight,number)")}),
    Switch(F::LGTLL, On("(L:ASD_SWITCH_LANDING_TAXI_EMB500,number)")),
    Switch(F::STRUC, On("(L:ASD_SWITCH_WINGSTAB_EMB100,number)")),
    Run(P300CabinTemp),
    Run(CosasControl),
};

// HEAT needs all four windshield switches and IGNITION both start switches at position 2, so a
// single one left off publishes 1.
const AdapterStep Sf340Steps[] = {
    Signs(0, 1, "(L:ASD_SAAB340B_SWITCH_NO_SMOKING,number)", "(L:ASD_SAAB340B_SWITCH_SEAT_BELT,number)"),
    AllOf(F::IGNITION, {Eq("(L:ASD_SAAB340B_TAPADO_SWITCH_IGN_START_L,number)", 2),
                        Eq("(L:ASD_SAAB340B_TAPADO_SWITCH_IGN_START_R,number)", 2)}),
    AllOf(F::HEAT,
          {On("(L:ASD_SAAB340B_SWITCH_L_SIDE,number)"), On("(L:ASD_SAAB340B_SWITCH_R_SIDE,number)"),
           On("(L:ASD_SAAB340B_SWITCH_L_FRONT,number)"), On("(L:ASD_SAAB340B_SWITCH_R_FRONT,number)")}),
    Clamped(Value(F::CABINTEMP, Int("(L:SAAB340B_NEEDLE_CABIN_TEMP,number)"))),
    Switch(F::STRUC, On("(L:ASD_SAAB340B_SWITCH_AUTO_CYCLING,number)")),
};

// ---------------------------------------------------------------- Coolsky

const AdapterStep Dc9Steps[] = {
    Run([] {
        // Leaves SignSyncDone as it is, so the Signs step that follows still sees it unset on the
        // first run. Setting it here would change what that step finds.
        if (Adapters.SignSyncDone) return;
        LinkInputs.Inop.AUTOPILOT_INOP = 1;
        LogMessage("The DC9 cabin is initialized.");
    }),
    Signs(0, 2, "(L:dc9_no_smoking,number)", "(L:dc9_seatbelt,number)"),
    Run([] {
        const double press = ReadAdapterVar("(L:dc9_aircond_press_left,number)") +
                             ReadAdapterVar("(L:dc9_aircond_press_right,number)");
        // The two sides are added, so 9 and 9 pass while a single side at 17 does not. Below the
        // limit nothing is published and CABINTEMP keeps its last value. A reading of 77 °F
        // becomes 25 °C.
        if (press > 17)
            PublishValue(F::CABINTEMP, (ReadAdapterVar("(L:dc9_aircond_temperature,number)") - 32) * 5 / 9);
    }),
    If(CabinReadAllowed, Value(F::CABINROC, Raw("(L:dc9_cabin_press_cabin_climb,number)"), 1, -100)),
    If(CabinReadAllowed, Value(F::CABINALT, Raw("(L:dc9_cabin_press_needle_2,number)"), 100)),
    Switch(F::GALLEY, Gt("(L:dc9_elec_galley_pwr,bool)", 0)),
    Switch(F::HEAT, Eq("(L:dc9_antiice_ws_anti_ice,bool)", 1)),
    Switch(F::IGNITION, Ne("(L:dc9_ignition,number)", 2)),
    Switch(F::LGTLL, On("(A:Light landing,bool)")),
    Switch(F::LGTBEAC, On("(L:dc9_anti_collision_lights,number)")),
    EngIce({On("(L:dc9_antiice_engine_left,bool)", 0), On("(L:dc9_antiice_engine_right,bool)", 1)}),
    AllOf(F::STRUC, {On("(L:dc9_antiice_air_foil_1,bool)"), On("(L:dc9_antiice_air_foil_2,bool)")}),
};

} // namespace

// The functions from here on are the way in to the tables, which are private to this source file.
// Each passes over its table once per call, and whatever must last between calls is kept in shared
// state such as Adapters, Exits and InterfaceState.
void InterfaceAerosoftAirbus() {
    RunAdapterSteps(AirbusSteps);
}
void InterfaceAerosoftA330() {
    // The common Airbus table has to come first. In the reverse order it would overwrite the
    // A330's own battery, ignition, galley and heat values.
    RunAdapterSteps(AirbusSteps);
    RunAdapterSteps(A330Steps);
}
void InterfaceAerosoftCRJ() {
    RunAdapterSteps(CrjSteps);
}
void InterfaceAerosoftDC8() {
    RunAdapterSteps(Dc8Steps);
}
void InterfaceAerosoftTwotter() {
    RunAdapterSteps(TwotterSteps);
}
void InterfaceA2AConnie() {
    RunAdapterSteps(ConnieSteps);
}
void InterfaceCLSBA146() {
    RunAdapterSteps(Ba146Steps);
}
void InterfaceCLSDC10() {
    RunAdapterSteps(Dc10Steps);
}
void InterfaceCaptainSim707() {
    RunAdapterSteps(Cs707Steps);
}
void InterfaceCaptainSim727() {
    RunAdapterSteps(Cs727Steps);
}
void InterfaceCaptainSim737() {
    RunAdapterSteps(Cs737Steps);
}
void InterfaceCaptainSim757() {
    RunAdapterSteps(Cs757Steps);
}
void InterfaceCaptainSim777() {
    RunAdapterSteps(Cs777Steps);
}
void InterfaceCaptainSimL1011() {
    RunAdapterSteps(L1011Steps);
}
void InterfaceCaptainSimC130() {
    RunAdapterSteps(C130Steps);
}
void InterfaceCarenadoC208EX() {
    RunAdapterSteps(C208Steps);
}
void InterfaceCarenadoAT45() {
    RunAdapterSteps(At45Steps);
}
void InterfaceCarenadoB1900() {
    RunAdapterSteps(B1900Steps);
}
void InterfaceCarenadoB200() {
    RunAdapterSteps(B200Steps);
}
void InterfaceCarenadoC406() {
    RunAdapterSteps(C406Steps);
}
void InterfaceCarenadoCitation() {
    RunAdapterSteps(CitationSteps);
}
void InterfaceCarenadoDO228() {
    RunAdapterSteps(Do228Steps);
}
void InterfaceCarenadoF50() {
    RunAdapterSteps(F50Steps);
}
void InterfaceCarenadoPA46() {
    RunAdapterSteps(Pa46Steps);
}
void InterfaceCarenadoPC12() {
    RunAdapterSteps(Pc12Steps);
}
void InterfaceCarenadoP300() {
    RunAdapterSteps(P300Steps);
}
void InterfaceCarenadoSF340() {
    RunAdapterSteps(Sf340Steps);
}
void InterfaceCoolskyDC9() {
    RunAdapterSteps(Dc9Steps);
}
