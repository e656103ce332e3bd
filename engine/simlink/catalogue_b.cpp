// Adapters of the Digital Aviation, DM, FeelThere, Flight One, Flysim,
// FSDS, FSLabs, iFly, JustFlight, LSH, LH, MJ and Milviz aircraft.
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/simlink/catalogue.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/interface.h"
#include "engine/state/worldinputs.h"
#include "platform/win/saturate.h"

using namespace cat;
using F = IfField;

namespace {

// Phases 0 and 1 count as climb and DescentPhase takes 3, so phase 2 satisfies neither test.
// Take-off and approach speeds guarded by the pair are therefore left alone in that phase.
bool ClimbPhase() {
    return LinkInputs.AirPhase == 0 || LinkInputs.AirPhase == 1;
}
bool DescentPhase() {
    return LinkInputs.AirPhase == 3;
}

// ---------------------------------------------------------------- Digital Aviation, DM

void FokkerAltimeter() {
    // Standard pressure in millibars, kept as the setting when BARO1_Std reads 1. Otherwise the
    // four display digits are joined by their decimal weight: 1, 0, 0 and 9 give 1000 + 0 + 0 + 9
    // = 1009.
    double setting = 1013;
    if (ReadAdapterInt("(L:BARO1_Std,number)") != 1)
        setting = ReadAdapterInt("(L:BARO_DispL_0,number)") * 1000 +
                  ReadAdapterInt("(L:BARO_DispL_1,number)") * 100 +
                  ReadAdapterInt("(L:BARO_DispL_2,number)") * 10 + ReadAdapterInt("(L:BARO_DispL_3,number)");
    // Digits not yet read would set the altimeter to nothing.
    if (setting > 0) SetKohlsmanMb(setting);
}

// The brake warning limit is set in the row just ahead of the brake temperature, which is the
// higher of the left and right readings. Ignition counts as on at switch positions 0 and 2, so
// position 1 is the off position here. The last argument of each anti-ice test is the engine
// index, counted from 0.
const AdapterStep FokkerSteps[] = {
    Signs(0, 1, "(L:XML_PAX_NOSMKNG,number)", "(L:XML_PAX_SEATBELT,number)"),
    PlusOne(F::GALLEY, "(L:ELEC_XML_Switch_GALLEY,bool)"),
    AllOf(F::LGTLL,
          {Eq("(L:XML_LIGHT_LandLeft_Switch,number)", 2), Eq("(L:XML_LIGHT_LandRight_Switch,number)", 2)}),
    PlusOne(F::LGTNAV, "(L:XML_LIGHT_Nav_Switch,bool)"),
    Value(F::CABINROC, Int("(L:PRESS_XML_CabVS,number)")),
    Value(F::CABINALT, Int("(L:PRESS_XML_CabAlt,number)")),
    Run([] { LinkInputs.BRAKE_TEMP_WARNING = 384.99; }),
    Max(F::BRAKETEMP, {Int("(L:XML_BRAKE_TEMP_L,number)"), Int("(L:XML_BRAKE_TEMP_R,number)")}),
    Run(FokkerAltimeter),
    EngIce({Eq("(L:XML_Switch_ANTIICE_ENG1,enum)", 1, 0), Eq("(L:XML_Switch_ANTIICE_ENG2,enum)", 1, 1)}),
    AllOf(F::STRUC,
          {Eq("(L:XML_Switch_ANTIICE_TAIL,number)", 1), Eq("(L:XML_Switch_ANTIICE_WING,number)", 1)}),
    AnyOf(F::IGNITION,
          {Eq("(L:XML_Switch_ENG_IGNITION,number)", 0), Eq("(L:XML_Switch_ENG_IGNITION,number)", 2)}),
    AllOf(F::HEAT,
          {Eq("(L:XML_Switch_HEAT_WindowL,number)", 1), Eq("(L:XML_Switch_HEAT_WindowR,number)", 1)}),
};

// No combustion flag is used here: an engine counts as running once its EGT passes 150, with index
// 0 for the first engine. V1, V2 and VR are taken in the climb phases only and VREF in phase 3
// only, so the two sets are never refreshed in the same pass.
const AdapterStep Bac111Steps[] = {
    Signs(0, 1, "(L:DM NO SMOKING,number)", "(L:DM SEATBELTS,number)"),
    Engines({Gt("(L:DM EGT1,number)", 150, 0), Gt("(L:DM EGT2,number)", 150, 1)}),
    EngineCount(2),
    If(ClimbPhase, Value(F::V1, Raw("(L:DM REF V1,enum)"))),
    If(ClimbPhase, Value(F::V2, Raw("(L:DM REF V2,enum)"))),
    If(ClimbPhase, Value(F::VR, Raw("(L:DM REF VR,enum)"))),
    If(DescentPhase, Value(F::VREF, Raw("(L:DM REF VAT,enum)"))),
    Value(F::CABINALT, Raw("(L:DM CABIN ALT CURRENT,feet)")),
};

// ---------------------------------------------------------------- FeelThere

const AdapterStep Emb1xxSteps[] = {
    Signs(0, 1, "(L:EmbSmokeLt,number)", "(L:EmbFstnLt,number)"),
    AllOf(F::GALLEY,
          {Eq("(L:EmbBatt1,number)", 1), Eq("(L:EmbBatt2,number)", 1), Eq("(L:EmbDcBusTies,number)", 1)}),
    Switch(F::LGTLL, Eq("(L:EmbLandLt,number)", 1)),
    Switch(F::LGTNAV, Eq("(L:EmbNavLt,number)", 1)),
    Switch(F::LGTBEAC, Eq("(L:EmbBcnLt,number)", 1)),
    AllOf(F::IGNITION, {Eq("(L:EmbIgnitionL,number)", 1), Eq("(L:EmbIgnitionR,number)", 1)}),
};

// The shed bus position decides which power source must be present before the galley counts as
// powered. A position other than 1 or 2 leaves it off.
void Erj1x5Galley() {
    bool on = false;
    switch (ReadAdapterInt("(L:ErjShedBus,number)")) {
    case 2:
        // Position 2 needs both batteries at 1; one battery alone does not power the galley.
        on = ReadAdapterVar("(L:ErjBatt1,number)") == 1 && ReadAdapterVar("(L:ErjBatt2,number)") == 1;
        break;
    case 1:
        // Position 1 accepts any one source: the APU, or either engine turning at all. The test is
        // on RPM above 0, not on combustion, so an engine that is merely being cranked also
        // counts.
        on = ReadAdapterVar("(L:EmbApu,number)") == 1 || ReadAdapterVar("(A:GENERAL ENG RPM:1,Rpm)") > 0 ||
             ReadAdapterVar("(A:GENERAL ENG RPM:2,Rpm)") > 0;
        break;
    default:
        break;
    }
    // Reached from every case, so the galley is also switched off again when the bus position or
    // its source goes away.
    SetSwitch(F::GALLEY, on);
}

const AdapterStep Erj1x5Steps[] = {
    Signs(0, 1, "(L:ErjSmokeLt,number)", "(L:ErjFstnLt,number)"),
    Run(Erj1x5Galley),
    Switch(F::LGTLL, Eq("(L:ErjLandLt,number)", 1)),
    Switch(F::LGTNAV, Eq("(L:ErjNavLt,number)", 1)),
    Switch(F::LGTBEAC, Eq("(L:ErjBcnLt,number)", 1)),
};

// The belts lamp is read, and a click flips the aircraft's switch.
void Phenom100Belts() {
    // BeltsRaw holds the last lamp reading and BeltsSynced the last BELTS value that both sides
    // agreed on. Comparing each with its current value shows which side moved since the previous
    // pass.
    InterfaceValues& s = InterfaceState;
    const int v = ReadAdapterInt("(L:EmbFstnLt,number)");
    // The lamp is handled first and wins if both sides changed in the same pass. Lamp 0 becomes
    // BELTS 1 and lamp 1 becomes BELTS 2. BeltsSynced is updated with it, otherwise the next test
    // would take this change for a request and click the switch straight back.
    if (v != s.BeltsRaw) {
        s.BeltsRaw = v;
        s.BELTS = v + 1;
        s.BeltsSynced = s.BELTS;
    }
    // Only a BELTS change made outside this function gets here. With lamp 0 and BELTS moved from 1
    // to 2, one click is sent and BeltsSynced becomes 2. When the lamp then reads 1, the block
    // above sets BELTS to 2 again, which is already the synced value, so no second click follows.
    if (s.BELTS != s.BeltsSynced) {
        // Recorded before the aircraft has reacted, so that a lamp that is slow to change does not
        // draw another click on the next pass. As the click flips the switch, a second one would
        // undo the first.
        s.BeltsSynced = s.BELTS;
        s.BeltsRaw = v;
        SetLvarInt(1, "(L:EmbFstnLtClick,number)");
    }
}

// The beacon has no switch reading here and simply follows whether an engine is running. Ignition
// is on when neither switch is at 2, so every other position counts as on.
const AdapterStep Phenom100Steps[] = {
    Run(Phenom100Belts),
    AllOf(F::HEAT, {On("(L:PhWshld1,number)"), On("(L:PhWshld2,number)")}),
    AllOf(F::IGNITION, {Ne("(L:EmbIgnitionL,number)", 2), Ne("(L:EmbIgnitionR,number)", 2)}),
    Switch(F::LGTLL, Eq("(L:EmbLandLt,number)", 1)),
    Run([] { SetSwitch(F::LGTBEAC, AnyEngineRunning() != 0); }),
    Switch(F::LGTNAV, Eq("(L:EmbNavLt,number)", 1)),
};

// ---------------------------------------------------------------- Flight One, Flysim, FSDS

const AdapterStep Atr72Steps[] = {
    Signs(0, 1, "(L:ATRNoSmoking,number)", "(L:ATRSeatbelts,number)"),
    AllOf(F::LGTLL, {Eq("(L:ATRLdgLeft,number)", 1), Eq("(L:ATRLdgRight,number)", 1)}),
    Switch(F::LGTNAV, Eq("(L:ATRNav,number)", 1)),
    Value(F::CABINTEMP, Int("(L:ATRCabinTemp,number)")),
    Switch(F::IGNITION, Eq("(L:ATREngStart,number)", 4)),
    // Engine 2 turning against the propeller brake does not count.
    EnginesAll({Eq("(A:GENERAL ENG COMBUSTION:1,bool)", 1, 0), Eq("(A:GENERAL ENG COMBUSTION:2,bool)", 1, 1),
                Off("(L:ATRPropBrake,number)", 1)}),
    EngineCount(2),
};

const AdapterStep C441Steps[] = {
    Run([] {
        // This step only tests SignSyncDone and never sets it. It has to stay ahead of the Signs
        // row so that it still sees the flag as it was before the signs are handled in this pass.
        if (Adapters.SignSyncDone) return;
        // The beacon is marked in both the file setting and the active Inop record, and the table
        // has no row that supplies LGTBEAC.
        LinkInputs.FileBEACONLIGHT_INOP = 1;
        LinkInputs.Inop.BEACONLIGHT_INOP = 1;
        LogMessage("The C441 cabin is initialized.");
    }),
    Signs(0, 1, "(L:NOSMOKING402,number)", "(L:SEATBELTS402,number)"),
    Switch(F::HEAT, Eq("(L:WSHIELDHEATER,number)", 1)),
    AllOf(F::IGNITION,
          {On("(L:IGNITION_OVERRIDE1_LIGHT,number)"), On("(L:IGNITION_OVERRIDE2_LIGHT,number)")}),
};

const AdapterStep Lear35Steps[] = {
    Switch(F::LGTLL, Eq("(L:TAXI_LAND,number)", 1)),
    Switch(F::HEAT, Eq("(L:WSHLD_HEAT,number)", 1)),
    AllOf(F::IGNITION, {Eq("(L:LTS_IGN1,number)", 1), Eq("(L:LTS_IGN2,number)", 1)}),
    Autopilot({Eq("(L:AUTOPILOT,number)", 1)}),
};

// Picks the reference speeds by flight phase and flap setting. In a phase that is neither climb
// nor descent nothing is published, and the fields are not touched from here.
void Hs748Speeds() {
    // The unit asked for is percent, so the limits below are percentages of flap travel and not
    // degrees.
    const int flaps = ReadAdapterInt("(A:TRAILING EDGE FLAPS LEFT ANGLE,percent)");
    if (ClimbPhase()) {
        // From 15 percent up the flap 15 figure is used: flaps at 20 read V2_FLAP15, flaps at 14
        // read V2. VR has a single source whatever the flaps.
        PublishValue(F::V2, ReadAdapterVar(flaps >= 15 ? "(L:V2_FLAP15,enum)" : "(L:V2,enum)"));
        PublishValue(F::VR, ReadAdapterVar("(L:VR,enum)"));
    } else if (DescentPhase()) {
        // At exactly 40 neither reference holds.
        if (flaps > 30 && flaps < 40)
            PublishValue(F::VREF, ReadAdapterVar("(L:Vat22,enum)"));
        else if (flaps > 40)
            PublishValue(F::VREF, ReadAdapterVar("(L:Vat27,enum)"));
    }
}

// The two sign values are 1 and 0, the reverse of the 0 and 1 used by the ATR and C441 tables.
// Engines are again judged by temperature above 150, one gauge for each engine.
const AdapterStep Hs748Steps[] = {
    Signs(1, 0, "(L:NO_SMOKING,number)", "(L:FASTEN_BELTS,number)"),
    AllOf(F::HEAT, {On("(L:PORT_WS_HEAT,number)"), On("(L:STBD_WS_HEAT,number)")}),
    EngIce({On("(L:NO1_PUD,number)", 0), On("(L:NO2_PUD,number)", 1)}),
    Switch(F::STRUC, On("(L:Pneumatic_Deicer,number)")),
    Engines({Gt("(L:No1_TGT,number)", 150, 0), Gt("(L:No2_TGT,number)", 150, 1)}),
    EngineCount(2),
    Run(Hs748Speeds),
    Value(F::CABINROC, Int("(L:Cabin_ROC,number)")),
    Value(F::CABINALT, Int("(L:Cabin_Altimeter,feet)")),
    AllOf(F::IGNITION, {On("(L:No1_Relight,number)"), On("(L:No2_Relight,number)")}),
};

// ---------------------------------------------------------------- FSLabs

const ExitMapSetup FslExits = {
    {0, ExitNone, ExitNone, ExitNone},
    {1, ExitNone, ExitNone, ExitNone},
    {2, ExitNone, ExitNone, ExitNone},
    1,
    2,
    4,
    0,
    0,
    0,
    -1,
    ExitUseKeep,
    0,
    0,
    "FSLabs A3xx exit maps set to allow interface processing.  PCO exits valid.  No exit control possible.",
    true,
    true,
    false,
};

// Writes one door report to the log for each time ExitLoggingArmed is set. It builds its own copy
// of the exit mask for the log and changes no exit; the live groups come from the ExitGroups row
// in FslSteps, so a door added there has to be added here as well.
void FslExitLogging() {
    if (!Exits.ExitLoggingArmed) return;
    // Adds the A320 and A319 variables of the same door, so one figure serves whichever of the two
    // models is loaded.
    auto v = [](const char* a, const char* b) { return ReadAdapterInt(a) + ReadAdapterInt(b); };
    const int p1 = v("(L:FSLA320_pax_door1,number)", "(L:FSLA319_pax_door1,number)");
    const int p3 = v("(L:FSLA320_pax_door3,number)", "(L:FSLA319_pax_door3,number)");
    const int up = v("(L:FSLA320_upper_cargo_door,number)", "(L:FSLA319_upper_cargo_door,number)");
    const int lo = v("(L:FSLA320_lower_cargo_door,number)", "(L:FSLA319_lower_cargo_door,number)");
    const int bu = v("(L:FSLA320_bulk_cargo_door,number)", "(L:FSLA319_bulk_cargo_door,number)");
    const int o2 = v("(L:FSLA320_pax_door2,number)", "(L:FSLA319_pax_door2,number)");
    const int o4 = v("(L:FSLA320_pax_door4,number)", "(L:FSLA319_pax_door4,number)");
    // The mask starts at 4096, and the groups add bit 1 for passenger doors 1 and 3, bit 2 for
    // cargo and bit 4 for passenger doors 2 and 4. With door 1 and the bulk door open the logged
    // values run 4096, 4097, 4099, 4099.
    int exits = 4096;
    LogMessage("======== INTERFACE LOGGING STARTS =======");
    LogF("Orvo.Exits will be set to=%d", exits);
    LogF("PAX EXITS=For:%d, Aft:%d", p1, p3);
    if (p1 || p3) exits |= 1;
    LogF("Orvo.Exits will be set to=%d", exits);
    LogF("Cargo EXITS=For:%d, Aft:%d, Bul:%d", up, lo, bu);
    if (up || lo || bu) exits |= 2;
    LogF("Orvo.Exits will be set to=%d", exits);
    LogF("OTHER EXITS=For:%d, Aft:%d", o2, o4);
    if (o2 || o4) exits |= 4;
    LogF("Orvo.Exits will be set to=%d", exits);
    LogMessage("========= INTERFACE LOGGING ENDS ========");
    // Disarms the report; without this the whole block would be logged again on every pass.
    Exits.ExitLoggingArmed = 0;
}

// Two alternative pairs of battery variables are accepted. Both batteries of the same pair must be
// on, so battery 1 from one pair and battery 2 from the other do not count.
void FslBattery() {
    const bool on = (Lvar("(L:VC_OVHD_ELEC_BAT_1_Button,number)", VarTest::NonZero, 0) &&
                     Lvar("(L:VC_OVHD_ELEC_BAT_2_Button,number)", VarTest::NonZero, 0)) ||
                    (Lvar("(L:AB_OVH_ELECBAT1,number)", VarTest::NonZero, 0) &&
                     Lvar("(L:AB_OVH_ELECBAT2,number)", VarTest::NonZero, 0));
    SetSwitch(F::BATTERY, on);
    // The galley has no switch of its own here and follows the batteries.
    SetSwitch(F::GALLEY, on);
}

// The exit maps are put in place before the ExitGroups row reads the doors. Its group numbers 0, 1
// and 2 stand for the same passenger, cargo and other doors as bits 1, 2 and 4 in FslExitLogging.
// The landing light switches count only at 20, so any lower position reads as off.
const AdapterStep FslSteps[] = {
    BeltsSign(0, 20, "(L:VC_OVHD_SIGNS_SeatBelts_Switch,number)"),
    SmokingSign(0, 10, "(L:VC_OVHD_SIGNS_NoSmoking_Switch,number)"),
    Run([] {
        // The maps are compared on each pass but applied only when they differ, so they are
        // restored if something else replaces them without being rewritten each time.
        if (ExitMapsDiffer(FslExits)) ApplyExitMaps(FslExits);
    }),
    ExitGroups({On("(L:FSLA320_pax_door1,number)", 0), On("(L:FSLA320_pax_door3,number)", 0),
                On("(L:FSLA319_pax_door1,number)", 0), On("(L:FSLA319_pax_door3,number)", 0),
                On("(L:FSLA320_upper_cargo_door,number)", 1), On("(L:FSLA320_lower_cargo_door,number)", 1),
                On("(L:FSLA320_bulk_cargo_door,number)", 1), On("(L:FSLA319_upper_cargo_door,number)", 1),
                On("(L:FSLA319_lower_cargo_door,number)", 1), On("(L:FSLA319_bulk_cargo_door,number)", 1),
                On("(L:FSLA320_pax_door2,number)", 2), On("(L:FSLA320_pax_door4,number)", 2),
                On("(L:FSLA319_pax_door2,number)", 2), On("(L:FSLA319_pax_door4,number)", 2)}),
    Run(FslExitLogging),
    Switch(F::PBRAKE, On("(L:VC_PED_PARK_BRAKE_Switch,number)")),
    Run([] {
        // Window heat counts as on with the button pressed or with any engine running, so it can
        // be on while the button is off.
        SetSwitch(F::HEAT,
                  ReadAdapterVar("(L:VC_OVHD_Probe_Window_Heat_Button,number)") != 0 || AnyEngineRunning());
    }),
    Switch(F::LGTBEAC, On("(L:VC_OVHD_EXTLT_Beacon_Switch,number)")),
    Switch(F::LGTNAV, On("(L:VC_OVHD_EXTLT_NavLogo_Switch,number)")),
    AllOf(F::LGTLL, {Eq("(L:VC_OVHD_EXTLT_Land_L_Switch,number)", 20),
                     Eq("(L:VC_OVHD_EXTLT_Land_R_Switch,number)", 20)}),
    Run(FslBattery),
    EngIce({On("(L:VC_OVHD_AI_Eng_1_Anti_Ice_Button,number)", 0),
            On("(L:VC_OVHD_AI_Eng_2_Anti_Ice_Button,number)", 1)}),
    Switch(F::STRUC, On("(L:VC_OVHD_AI_Wing_Anti_Ice_Button,number)")),
    Autopilot({On("(L:VC_GSLD_FCU_AP1_Brt_Lt,bool)"), On("(L:VC_GSLD_FCU_AP2_Brt_Lt,bool)")}),
};

// ---------------------------------------------------------------- iFly, JustFlight

const AdapterStep IFly737Steps[] = {
    Run([] {
        if (Adapters.SignSyncDone) return;
        // The autopilot is marked inoperative because this table has no Autopilot row to report
        // its state.
        LinkInputs.Inop.AUTOPILOT_INOP = 1;
        LogMessage("The i737 cabin is initialized.");
    }),
    Signs(0, 2, "(L:VC_No_Smoking_SW_VAL,enum)", "(L:VC_Fasten_Belts_SW_VAL,enum)"),
    If(CabinReadAllowed,
       Value(F::CABINROC, Raw("(L:VC_Cabin_Rate_Indicator_neddle_val,enum)"), 100, -12, -50)),
    If(CabinReadAllowed,
       Value(F::CABINALT, Raw("(L:VC_Cabin_Alt_Indicator_neddle_val,enum)"), 1000, 0, 0, 2)),
    Switch(F::GALLEY, Gt("(L:VC_CAB_UTIL_SW_VAL,enum)", 0)),
    AllOf(F::HEAT, {Ge("(L:VC_Window_Heat_Switch_1_SW_VAL,number)", 1),
                    Ge("(L:VC_Window_Heat_Switch_2_SW_VAL,number)", 1),
                    Ge("(L:VC_Window_Heat_Switch_3_SW_VAL,number)", 1),
                    Ge("(L:VC_Window_Heat_Switch_4_SW_VAL,number)", 1)}),
    AllOf(F::IGNITION,
          {Eq("(L:VC_Engine_1_Start_SW_VAL,number)", 2), Eq("(L:VC_Engine_2_Start_SW_VAL,number)", 2)}),
};

// Most of these switches use 2 as their on position, unlike the 737 table, where window heat
// counts from 1 upwards. One landing light out of four is enough for LGTLL.
const AdapterStep IFly747Steps[] = {
    Signs(0, 2, "(L:VC_744_Smoking_Signs_SW_VAL,enum)", "(L:VC_744_Seatbelts_Signs_SW_VAL,enum)"),
    AnyOf(F::LGTLL, {On("(L:VC_744_Landing_light_OUTBD_L_SW_VAL,bool)"),
                     On("(L:VC_744_Landing_light_INBD_L_SW_VAL,bool)"),
                     On("(L:VC_744_Landing_light_INBD_R_SW_VAL,bool)"),
                     On("(L:VC_744_Landing_light_OUTBD_R_SW_VAL,bool)")}),
    Switch(F::LGTNAV, Eq("(L:iFly_744_Animation_Nav_Light_Display_VAL,number)", 1)),
    Switch(F::STRUC, Eq("(L:VC_744_Wing_AntiIce_SW_VAL,enum)", 2)),
    EngIce({Eq("(L:VC_744_Engine_AntiIce_1_SW_VAL,enum)", 2, 0),
            Eq("(L:VC_744_Engine_AntiIce_2_SW_VAL,enum)", 2, 1),
            Eq("(L:VC_744_Engine_AntiIce_3_SW_VAL,enum)", 2, 2),
            Eq("(L:VC_744_Engine_AntiIce_4_SW_VAL,enum)", 2, 3)}),
    AllOf(F::HEAT,
          {Eq("(L:VC_744_Window_Heat_1_SW_VAL,number)", 2), Eq("(L:VC_744_Window_Heat_2_SW_VAL,number)", 2)}),
    Switch(F::IGNITION, Eq("(L:VC_744_Continuous_Ignition_SW_VAL,number)", 1)),
    AnyOf(F::GALLEY,
          {Eq("(L:VC_744_Utlity_L_SW_VAL,number)", 2), Eq("(L:VC_744_Utlity_R_SW_VAL,number)", 2)}),
};

// Derives a cabin temperature from the mean of two selectors, provided that conditioned air is
// available from one of three sources.
void Jf757CabinTemp() {
    // The mean of the middle and aft selectors becomes a whole number because it is used as a
    // table index: 3 and 5 give zone 4.
    const int zone = SaturateInt(
        (ReadAdapterVar("(L:CAB_TEMP_MID,number)") + ReadAdapterVar("(L:CAB_TEMP_AFT,number)")) / 2);
    const double trim = ReadAdapterVar("(L:Trim_Air_AC,number)");
    // The left and right groups are read only when needed.
    bool air = trim == 1 && ReadAdapterVar("(L:APU_BLEED_AIR,number)") == 80 &&
               ReadAdapterVar("(L:APU_Eng_bleed,number)") == 1;
    // The sum reaches 4 when trim air, left fan, left pack and left engine bleed each read 1. The
    // right side below is tested the same way and shares the trim air reading.
    if (!air)
        air = trim + ReadAdapterVar("(L:L_FAN_AC,number)") + ReadAdapterVar("(L:L_PACK_RESET,number)") +
                  ReadAdapterVar("(L:L_Eng_bleed,number)") >=
              4;
    if (!air)
        air = trim + ReadAdapterVar("(L:R_FAN_AC,number)") + ReadAdapterVar("(L:R_PACK_RESET,number)") +
                  ReadAdapterVar("(L:R_Eng_bleed,number)") >=
              4;
    // Indexed by zone. Only 1 to 7 are looked up, and the range test below keeps a selector value
    // outside the table from reading past its end.
    static const int byZone[8] = {0, 4, 9, 13, 17, 22, 25, 30};
    // Without air the result is 10 whatever the selectors say. With air, zone 4 gives 17 and zone
    // 7 gives 30, while a zone outside 1 to 7 gives 0.
    const int t = !air ? 10 : zone >= 1 && zone <= 7 ? byZone[zone] : 0;
    PublishValue(F::CABINTEMP, t);
}

// The galley needs both utility buttons and both bus ties. The gear field is derived from an
// average position, with 50 as the point where it changes over.
const AdapterStep Jf757Steps[] = {
    Signs(0, 2, "(L:No_smoking_sign,number)", "(L:Seatbelt_sign,number)"),
    AllOf(F::IGNITION, {Ge("(L:eng_1_start_knob,number)", 3), Ge("(L:eng_2_start_knob,number)", 3)}),
    AllOf(F::HEAT, {On("(L:Heat_4,number)"), On("(L:Heat_5,number)"), On("(L:Heat_6,number)"),
                    On("(L:Heat_7,number)")}),
    Switch(F::STRUC, On("(L:General_wing_anti_ice_position,number)")),
    AllOf(F::GALLEY, {On("(L:L_bus_Utility_button,number)"), On("(L:R_bus_Utility_button,number)"),
                      On("(L:L_bus_tie_button,number)"), On("(L:R_bus_tie_button,number)")}),
    Switch(F::GEAR, Ge("(L:GearAverage,number)", 50)),
    Run(Jf757CabinTemp),
};

// ---------------------------------------------------------------- LSH, LH

constexpr const char* LshSmoke = "(L:Ovhd_No_Smoke_Switch1,enum)";
// Both Maddog variants use the same needle variables but with different scales, which is why the
// gauge records and the reading steps exist twice.
constexpr const char* LshRate = "(L:Ovhd_Cabin_Climb_Needle1,enum)";
constexpr const char* LshAlt = "(L:Ovhd_Cab_Alt_Needle1,enum)";

// The factors 100 and 1000 are the ones LshXPressure uses to read the same needles. A scale
// changed on one side only would make written and read values disagree.
const GaugeWrite LshXGauges = {LshRate, 1, 100, 0, LshAlt, 1, 1000, 0, true, false};
// Mirrors the reading rows in LshOldMiddle: 12.5 and 58 are repeated there, and the 180 appears
// with the opposite sign.
const GaugeWrite LshOldGauges = {LshRate, 1, 12.5, 180, LshAlt, 1, 58, 0, true, false};

// Turns the needle positions into cabin rate and altitude: a rate needle at 5 gives 500 and an
// altitude needle at 6.5 gives 6500.
void LshXPressure() {
    // The rate is forced to 0 on the ground and while no aircraft name is known. The altitude is
    // still published in both cases.
    const bool noRate = Monitor.OnGround || LinkInputs.AircraftDefinitionName[0] == '\0';
    PublishValue(F::CABINROC, noRate ? 0 : ReadAdapterVar(LshRate) * 100);
    PublishValue(F::CABINALT, ReadAdapterVar(LshAlt) * 1000);
}

const AdapterStep LshXSteps[] = {
    Signs(1, 2, LshSmoke, "(L:Ovhd_Seat_Belt_Switch1,enum)"),
    Switch(F::LGTNAV, Gt("(L:CM2_strobe_switch1,enum)", 0)),
    Switch(F::LGTBEAC, Gt("(L:CM2_anticollision_switch1,enum)", 0)),
};
const AdapterStep LshOldSteps[] = {
    Signs(50, 0, LshSmoke, "(L:Ovhd_Seat_Belts_Switch1,enum)"),
};

// The two conditions are opposites on one knob, so only one row applies in a pass. At 100 the
// needle is read; at any other position the cabin is given a fixed 21.
const AdapterStep LshCabinTemp[] = {
    When(Ne("(L:Ovhd_Tempsel_Knob1,enum)", 100), Const(F::CABINTEMP, 21)),
    When(Eq("(L:Ovhd_Tempsel_Knob1,enum)", 100),
         Value(F::CABINTEMP, Raw("(L:Ovhd_temp_needle1,enum)"), 5, 0, 0, 30)),
};
const AdapterStep LshXMiddle[] = {
    Failure(LshXGauges),
    If(CabinReadAllowed, Run(LshXPressure)),
    Switch(F::GALLEY, Eq("(L:Ovhd_Galley_Switch1,enum)", 1)),
};
// The galley switch works the other way round from LshXMiddle: here 0 is on, there 1 is on.
const AdapterStep LshOldMiddle[] = {
    Failure(LshOldGauges),
    If(CabinReadAllowed, Value(F::CABINROC, Raw(LshRate), 12.5, 0, -180)),
    If(CabinReadAllowed, Value(F::CABINALT, Raw(LshAlt), 58)),
    Switch(F::GALLEY, Eq("(L:Ovhd_Galley_Switch1,enum)", 0)),
};
// Rows that are the same for both variants. The two ignition tests look at one switch, so ignition
// is on at every position except 1 and 25.
const AdapterStep LshCommon[] = {
    Run([] { LinkInputs.BRAKE_TEMP_WARNING = 349.99; }),
    Value(F::BRAKETEMP, Raw("(L:CM2_braketemp_needle1,enum)"), 100, 0, 0, 70),
    AnyOf(F::LGTLL, {Gt("(L:CM1_Winglightl_switch1,enum)", 1), Gt("(L:CM1_Winglightr_switch1,enum)", 1)}),
    Switch(F::HEAT, Gt("(L:OVHD_WIND_ANTI_ICE_SWITCH1,enum)", 0)),
    AllOf(F::IGNITION, {Ne("(L:OVHD_IGN_SWITCH1,enum)", 25), Ne("(L:OVHD_IGN_SWITCH1,enum)", 1)}),
};
const AdapterStep LshTail[] = {
    Run([] {
        // Takes its wanted state from STRUC, where 2 means on, so LshTail has to run after
        // LshMaddog has set that field; earlier it would pass on the state of the previous pass.
        // The event can only toggle, which is why the simulator's current state is named beside
        // the wanted one.
        FollowSimSwitch(InterfaceState.STRUC == 2, "(A:STRUCTURAL DEICE SWITCH,bool)",
                        "(>K:TOGGLE_STRUCTURAL_DEICE)");
    }),
    Autopilot({On("(L:FGCP_AUTOPILOT_SWITCH1,BOOL)")}),
};

// Chooses between the two variants on every pass and runs the shared tables in between, so that
// both keep the same order of work.
void LshMaddog() {
    const int sw = ReadAdapterInt(LshSmoke);
    // Besides the exact name, a sign switch at 1 or 2 marks the X variant, as those are its two
    // sign values in LshXSteps. The older one uses 50 and 0, so the positions do not overlap.
    const bool x = std::strcmp(LinkInputs.AircraftDefinitionName, "MaddogX") == 0 || sw == 1 || sw == 2;
    if (x)
        RunAdapterSteps(LshXSteps);
    else
        RunAdapterSteps(LshOldSteps);
    RunAdapterSteps(LshCabinTemp);
    if (x)
        RunAdapterSteps(LshXMiddle);
    else
        RunAdapterSteps(LshOldMiddle);
    RunAdapterSteps(LshCommon);
    // The variants use different variables with opposite meaning: 1 is on for the X, 0 is on for
    // the older one.
    if (x)
        SetSwitch(F::STRUC, ReadAdapterVar("(L:OVHD_L_AIRFOIL_SWITCH1,enum)") == 1);
    else
        SetSwitch(F::STRUC, ReadAdapterVar("(L:OVHD_L_AIRFOLI_SWITCH1,enum)") == 0);
    RunAdapterSteps(LshTail);
}

const AdapterStep KodiakSteps[] = {
    Switch(F::IGNITION, On("(L:LHC JET IGNITER,number)")),
    Switch(F::HEAT, On("(L:Windscreen Deicer Switch,number)")),
};

// ---------------------------------------------------------------- MJ

const GaugeWrite Q400Gauges = {
    nullptr, 1, 1, 0, "(L:OHD_PRESSCOMP_CABALT_IND_ANGLE,number)", 1, 240, 0, false, false, 1000};

// Gives the fields and the altitude record their starting values once, guarded by
// AdapterFirstRunDone.
void Q400FirstRun() {
    if (Adapters.AdapterFirstRunDone) return;
    Adapters.AdapterFirstRunDone = 1;
    PublishValue(F::CABINTEMP, 22);
    // Stands for 1 g, as Q400Systems stores the load factor times 10000.
    InterfaceState.GFORCE = 10000;
    InterfaceState.VSPEED = 10000;
    // Baseline for the first climb rate in Q400Systems. If the record held 0 with the aircraft at
    // 5000 feet, the first sample would come out as 5000 * 48 = 240000.
    Adapters.Q400LastAltitude = SaturateInt(ReadAdapterVar("(A:PLANE ALTITUDE,feet)"));
}

// The galley is powered when at least one of the five sources is on and the bus tie is at 1.
void Q400Galley() {
    static const char* const buses[5] = {
        "(L:OHD_DC_CNTRL_PNL_MASTER_SW,number)", "(L:OHD_DC_CNTRL_PNL_STB_SW,number)",
        "(L:OHD_DC_CNTRL_PNL_AUX_SW,number)", "(L:OHD_DC_CNTRL_PNL_MAIN_SW,number)",
        "(L:OHD_DC_CNTRL_PNL_EXTPWR_SW,number)"};
    bool on = false;
    // The reading stands to the left of the ||, so all five variables are read on each pass, even
    // after one was found on.
    for (const char* b : buses)
        on = ReadAdapterVar(b) != 0 || on;
    if (ReadAdapterVar("(L:OHD_DC_CNTRL_PNL_TIE_SW,number)") != 1) on = false;
    SetSwitch(F::GALLEY, on);
}

int Q400Ambient() {
    return ReadAdapterInt("(A:AMBIENT TEMPERATURE,celsius)");
}

// Fills the fields that need more than one table row. It uses ENGINES for the anti-ice value, so
// it must run after the Engines row, and it stores most results directly in InterfaceState instead
// of going through PublishValue.
void Q400Systems() {
    InterfaceValues& s = InterfaceState;
    // Engine anti-ice counts as on for every running engine in the cold.
    s.ENGICE = Q400Ambient() < 15 ? s.ENGINES : 16;
    if (Monitor.OnGround == 1) {
        s.GFORCE = 10000;
    } else {
        const double g = ReadAdapterVar("(L:Q400_GFORCE_FPS,number)");
        // Converts feet per second squared to g and scales by 10000: -32.174 gives about 10000 and
        // -48.26 about 15000. A reading of exactly 0 is skipped and the last value stays.
        if (g != 0) s.GFORCE = SaturateInt(g / -32.174048556 * 10000);
    }
    int b1 = ReadAdapterInt("(L:OHD_AIR_COND_BLEED1_SW,number)");
    int b2 = ReadAdapterInt("(L:OHD_AIR_COND_BLEED2_SW,number)");
    const int p1 = ReadAdapterInt("(L:OHD_AIR_COND_PACKS1_SW,number)");
    const int p2 = ReadAdapterInt("(L:OHD_AIR_COND_PACKS2_SW,number)");
    const int apu = ReadAdapterInt("(L:OHD_APU_PUSHBUTTONS,number)");
    // At these two pushbutton values both bleeds are treated as open, whatever their own switches
    // say. This has to come before the pack test, which relies on b1 and b2.
    if (apu == 9 || apu == 13) b1 = b2 = 1;
    // Each bleed counts only together with the pack on its own side. The sum is in whole numbers
    // and multiplies before dividing: a knob at 50 gives 55 * 12 = 660, then 6, then 121. Without
    // air from either side the field is 0.
    if ((b1 == 1 && p1 != 2) || (b2 == 1 && p2 != 2))
        s.CABINTEMP = (ReadAdapterInt("(L:OHD_AIR_COND_TEMP_CABIN_KNOB,number)") + 5) * 12 / 100 + 115;
    else
        s.CABINTEMP = 0;
    // Climb rate and brake temperature are refreshed on every 18th pass only, so that the altitude
    // difference covers a longer stretch than a single pass.
    if (++Adapters.Q400SampleCount >= 18) {
        Adapters.Q400SampleCount = 0;
        const double alt = ReadAdapterVar("(A:PLANE ALTITUDE,feet)");
        // The two factors make 48, so a gain of 20 feet since the last sample is published as 960.
        // The record is replaced only afterwards, or the difference would be nearly 0.
        PublishValue(F::VSPEED, (alt - Adapters.Q400LastAltitude) * 60 * 0.8);
        Adapters.Q400LastAltitude = SaturateInt(alt);
        // The brake temperature is simply the outside air temperature.
        PublishValue(F::BRAKETEMP, Q400Ambient());
    }
    // One main leg below 91 is enough for state 2, which covers every position short of that and
    // not just travel. State 3 needs both at 91 or more.
    const bool moving = ReadAdapterVar("(L:FC_GEAR_POS_LEFT,number)") < 91 ||
                        ReadAdapterVar("(L:FC_GEAR_POS_RIGHT,number)") < 91;
    s.GEAR = moving ? 2 : 3;
    // Sorts the raw position into the settings 0, 5, 10, 15 and 35. A limit belongs to the higher
    // step: 29 gives 5, 30 gives 10 and 70 gives 35.
    auto flap = [](double v) { return v < 10 ? 0 : v < 30 ? 5 : v < 50 ? 10 : v < 70 ? 15 : 35; };
    PublishValue(F::FLAP_L, flap(ReadAdapterVar("(L:FC_FLAPS_LEFT,number)")));
    PublishValue(F::FLAP_R, flap(ReadAdapterVar("(L:FC_FLAPS_RIGHT,number)")));
}

// Uses the same 240 and 1000 as Q400Gauges, so the two must change together. An indicator value of
// 25 gives 25 * 240 - 1000 = 5000.
void Q400CabinAlt() {
    // The field value itself, without the offset.
    const double v = ReadAdapterVar("(L:OHD_PRESSCOMP_CABALT_IND_ANGLE,number)") * 240 - 1000;
    InterfaceState.CABINALT = SaturateInt(v);
}

// The order matters in two places: the first run follows the signs, and Q400Systems comes last
// because it copies the ENGINES value set by the Engines row.
const AdapterStep Q400Steps[] = {
    Signs(0, 1, "(L:OHD_EMER_LT_NO_SMOKING_SW,number)", "(L:OHD_EMER_LT_FASTEN_BELTS_SW,number)"),
    // After the signs, whose first run clears the record.
    Run(Q400FirstRun),
    AnyOf(F::LGTLL, {On("(L:Q400_FLARELIGHT,number)"), On("(L:Q400_LANDLIGHT,number)")}),
    Switch(F::LGTNAV, On("(L:Q400_NAV_LIGHTS,number)")),
    Switch(F::LGTBEAC, On("(L:OHD_EXT_LT_ACOL_SW,number)")),
    Run(Q400Galley),
    Failure(Q400Gauges),
    If(CabinReadAllowed, Run(Q400CabinAlt)),
    If(CabinReadAllowed,
       Value(F::CABINROC, Raw("(L:OHD_PRESSCOMP_RATE_IND_ANGLE,number)"), 3000, 0, -50, 50)),
    Switch(F::HEAT, On("(L:OHD_WSHIELD_HEAT_KNOB_ANGLE,number)")),
    Switch(F::IGNITION, Gt("(L:OHD_ENGSTART_IGN1_KNOB_SW,number)", 0)),
    Engines({Gt("(L:PROP_LEFT_RPM,number)", 60, 0), Gt("(L:PROP_RIGHT_RPM,number)", 60, 1)}),
    EngineCount(2),
    Switch(F::STRUC, Ge("(L:OHD_AICE_AFRAME_MODE_KNOB_ANGLE,number)", 1)),
    Run(Q400Systems),
};

// ---------------------------------------------------------------- Milviz

void Milviz737CabinTemp() {
    // Fahrenheit to Celsius: 70 gives about 21.1. A reading of 0 gives about -17.8 and so cannot
    // pass as the first plausible value.
    const double t = (ReadAdapterVar("(L:B737_PressCabinTemperature,number)") - 32) * 5 / 9;
    // A temperature outside 15 to 25 °C before the first plausible one is
    // a panel still starting up.
    if (!Adapters.AdapterFirstRunDone && t > 15 && t < 25) Adapters.AdapterFirstRunDone = 1;
    // The range applies only until the flag is set. After that every temperature is published,
    // also one below 15 or above 25.
    if (Adapters.AdapterFirstRunDone) PublishValue(F::CABINTEMP, t);
}

const GaugeWrite Milviz737Gauges = {
    "(L:Cabin_Vertical_Speed,number)", 1, 1, 0, "(L:Cabin_Alt_Ind,number)", 1, 1, 0, true, false};

// The speeds come from numbered references that run backwards: 4 is V1, 3 is VR and 2 is V2, with
// no flight phase condition. The SumSwitch rows compare the total of their switches, so window
// heat needs the four readings to add up to exactly 4.
const AdapterStep Milviz737Steps[] = {
    Signs(0, 1, "(L:B737_SmokingSign,enum)", "(L:B737_SeatBeltsSign,enum)"),
    Run(Milviz737CabinTemp),
    PlusOne(F::GALLEY, "(L:B737_GalleyPower,enum)"),
    Failure(Milviz737Gauges),
    If(CabinReadAllowed,
       Limit(-975, 975, Value(F::CABINROC, Raw("(L:Cabin_Vertical_Speed,number)"), 1000, 0, 0, 2))),
    If(CabinReadAllowed, Limit(-1e9, 9500, Value(F::CABINALT, Raw("(L:Cabin_Alt_Ind,number)")))),
    SumSwitch(F::LGTLL, VarTest::Gt, 0,
              {Raw("(L:B737_LL_Left_InboardSwitch,enum)"), Raw("(L:B737_LL_Right_InboardSwitch,enum)")}),
    SumSwitch(F::IGNITION, VarTest::Eq, 2,
              {Raw("(L:B737_L_EngineSwitch,enum)"), Raw("(L:B737_R_EngineSwitch,enum)")}),
    SumSwitch(F::HEAT, VarTest::Eq, 4,
              {Raw("(L:B737_WinHeat_LFWD_Switch,enum)"), Raw("(L:B737_WinHeat_RFWD_Switch,enum)"),
               Raw("(L:B737_WinHeat_LSide_Switch,enum)"), Raw("(L:B737_WinHeat_RSide_Switch,enum)")}),
    EngIce({On("(L:B737_Eng1AntiIce_Switch,enum)", 0), On("(L:B737_Eng2AntiIce_Switch,enum)", 1)}),
    Switch(F::STRUC, On("(L:B737_WingAntiIce_Switch,enum)")),
    Run([] {
        FollowSimSwitch(ReadAdapterVar("(L:B737_PitotStatic_A_Switch,enum)") != 0, "(A:PITOT HEAT,bool)",
                        "(>K:PITOT_HEAT_TOGGLE)");
    }),
    Value(F::V1, Raw("(L:B737_Vref4,enum)")),
    Value(F::VR, Raw("(L:B737_Vref3,enum)")),
    Value(F::V2, Raw("(L:B737_Vref2,enum)")),
};

// One three-position switch: 1 both signs, -1 seat belts only, 0 off.
constexpr const char* B350Signs = "(L:0x11115, enum)";

// Both signs are decoded from the single B350Signs variable, each with its own set of values.
// Either ignition switch is enough here, while windshield heat needs both sides.
const AdapterStep B350Steps[] = {
    SmokingSign(0, 1, B350Signs, -1),
    BeltsSign(0, -1, B350Signs, 0),
    PlusOne(F::BATTERY, "(L:B350i_BatterySwitch,bool)"),
    AnyOf(F::LGTLL,
          {On("(L:B350i_switch_landing_light_left,bool)"), On("(L:B350i_switch_landing_light_right,bool)"),
           On("(L:B350i_RecognitionLights,bool)")}),
    PlusOne(F::LGTNAV, "(L:B350i_NavigationLights,bool)"),
    PlusOne(F::LGTBEAC, "(L:B350i_BeaconLights,bool)"),
    AllOf(F::HEAT, {On("(L:B350i_WindshieldHeatPilot,bool)"), On("(L:B350i_WindshieldHeatCoPilot,bool)")}),
    AnyOf(F::IGNITION, {On("(L:B350i_EngIgnition:1,bool)"), On("(L:B350i_EngIgnition:2,bool)")}),
    Value(F::CABINTEMP, Raw("(L:KA350i_CabinAirTemp,celsius)")),
    Value(F::CABINROC, Raw("(L:KA350i_CabinClimbVS,number)"), 100),
    Value(F::CABINALT, Raw("(L:KA350i_CabinPressAltitude,number)"), 100),
    Autopilot({On("(L:B350i_APMaster,bool)")}),
    EngIce({On("(L:B350i_EngineAntiIceLeft,bool)", 0), On("(L:B350i_EngineAntiIceRight,bool)", 1)}),
    AnyOf(F::STRUC, {On("(L:B350i_SurfaceDeice,bool)"), On("(L:B350i_WingDeice,bool)"),
                     On("(L:B350i_TailDeice,bool)")}),
};

} // namespace

// From here on are the entry points, the only functions in this source with external linkage. The
// tables and helpers above sit in the unnamed namespace and are reached through them.
void InterfaceDAFokker() {
    RunAdapterSteps(FokkerSteps);
}
void InterfaceDMBAC111() {
    RunAdapterSteps(Bac111Steps);
}
void InterfaceFTEMB1xx() {
    RunAdapterSteps(Emb1xxSteps);
}
void InterfaceFTERJ1x5() {
    RunAdapterSteps(Erj1x5Steps);
}
void InterfaceFTPhenom100() {
    RunAdapterSteps(Phenom100Steps);
}
void InterfaceFlightOneATR72() {
    RunAdapterSteps(Atr72Steps);
}
void InterfaceFlysimC441() {
    RunAdapterSteps(C441Steps);
}
void InterfaceFlysimLear35() {
    RunAdapterSteps(Lear35Steps);
}
void InterfaceFSDSHS748() {
    RunAdapterSteps(Hs748Steps);
}
void InterfaceFSLabsA3xx() {
    RunAdapterSteps(FslSteps);
}
void InterfaceIFly737NG() {
    RunAdapterSteps(IFly737Steps);
}
void InterfaceIFly747V2() {
    RunAdapterSteps(IFly747Steps);
}
void InterfaceJustFlightB757() {
    RunAdapterSteps(Jf757Steps);
}
// Goes through LshMaddog and not a single table, because the variant has to be determined first.
void InterfaceLSHMaddog() {
    LshMaddog();
}
void InterfaceLHKodiak() {
    RunAdapterSteps(KodiakSteps);
}
void InterfaceMJQ400() {
    RunAdapterSteps(Q400Steps);
}
void InterfaceMilviz737200() {
    RunAdapterSteps(Milviz737Steps);
}
void InterfaceMilvizB350() {
    RunAdapterSteps(B350Steps);
}
