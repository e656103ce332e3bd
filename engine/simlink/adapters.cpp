/*
 * Finds out which add-on aircraft is loaded and translates its private variables into one common
 * record, InterfaceState. DetectSimulation settles Adapters.InterfaceNumber from an override, the
 * .AIR path, probe variables or an XML interface, in that order of trial, and RunAircraftInterface
 * then calls the adapter of that number. An adapter can be a table of steps, which RunAdapterSteps
 * walks from top to bottom, as the 737NGX one at the end does. Cabin signs are kept in step both
 * ways, while other readings mostly flow from the aircraft to the record.
 */
#include "engine/simlink/adapters.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/groundservice.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/win/saturate.h"

namespace {

using AdapterFn = void (*)();
using ExtrasFn = void (*)(const char* upperPath);

// The marks are upper case, so the path must be too. The flag is cleared first so that a passenger
// variant does not inherit it from a freighter matched earlier.
void FreighterIf(const char* path, const char* const* marks, int n) {
    Adapters.FreighterVariant = 0;
    for (int i = 0; i < n; ++i)
        if (std::strstr(path, marks[i])) Adapters.FreighterVariant = 1;
}
// Replaces the general limit of 260, which DetectSimulation sets just before matching; run any
// earlier, this value would be lost.
void HeavyJet(const char*) { Adapters.LowLevelSpeedLimit = 265; }
void ExtrasDC10(const char* p) {
    static const char* const m[] = {"-10F", "-30F", "-40F"};
    FreighterIf(p, m, 3);
}
void ExtrasPhenom100(const char*) {
    InterfaceValues& s = InterfaceState;
    s.SMOKE = 2;
    s.LGTLL = 1;
    s.LGTNAV = 1;
    s.HEAT = 1;
    s.IGNITION = 1;
    // Raw 0 and 1 become 1 and 2, the off and on states SyncSign uses. Setting all three fields
    // together marks the sign as agreed, so there is no change to send back.
    const int v = SaturateInt(ReadAdapterVar("(L:EmbFstnLt,number)", true));
    s.BeltsRaw = v;
    s.BELTS = v + 1;
    s.BeltsSynced = v + 1;
}
void ExtrasQ400(const char*) {
    // 51 is the engine base 48 with bits 0 and 1 set, the same form BitsValue builds. VSPEED 10000
    // stands for zero, since that field is stored with an offset of 10000.
    InterfaceState.ENGINES = 51;
    InterfaceState.GEAR = 3;
    InterfaceState.GFORCE = 10000;
    InterfaceState.VSPEED = 10000;
    Adapters.OrvoEngineCount = 2;
}
void Extras747V2(const char* p) {
    HeavyJet(p);
    static const char* const m[] = {"747-400M", "747-400F", "747-400ERF", "747-400BCF"};
    FreighterIf(p, m, 4);
}
void Extras777(const char* p) {
    HeavyJet(p);
    // This tests the end of the file name: a path ending in "F.AIR" sets the flag, one ending in
    // "R.AIR" leaves it at 0.
    static const char* const m[] = {"F.AIR"};
    FreighterIf(p, m, 1);
}
void ExtrasDC6(const char* p) {
    // The row's pattern accepts both the DC-6A and the DC-6B; only the A counts as a freighter.
    static const char* const m[] = {"PMDG DC-6A"};
    FreighterIf(p, m, 1);
}
void ExtrasQW757(const char* p) {
    static const char* const m[] = {" FREIGHTER"};
    FreighterIf(p, m, 1);
}
void ExtrasJF757(const char* p) {
    static const char* const m[] = {"\\_CARGO"};
    FreighterIf(p, m, 1);
}

// One interface: its number, label, adapter (nullptr until built), the
// .AIR pattern (";" alternatives, "+" parts that must all be present),
// whether the pattern holds only in SimConnect simulators, and extras.
struct CatalogueRow {
    // Overrides, AirOrder and Probes all refer to this number and FindRow searches for it, so the
    // position in the table carries no meaning and gaps such as 68 are allowed.
    int Number;
    const char* Label;
    AdapterFn Adapter;
    // MatchAirPath passes over a row with nullptr here; such rows are found through Probes or an
    // override instead.
    const char* AirPattern;
    bool SimConnectOnly;
    // MatchAirPath runs this with the upper-case path. After a probe match only HeavyJet is run,
    // as it needs nothing from the path.
    ExtrasFn Extras;
};

// Patterns must be in upper case, because the path is converted before the comparison, and each
// "+" part must stay under 128 characters. A new row is detected only if its number is also in
// AirOrder or Probes.
constexpr CatalogueRow Catalogue[] = {
    {2, "AEROS/Airbus", InterfaceAerosoftAirbus,
     "\\AEROSOFT AIRBUS A318;\\AEROSOFT AIRBUS A319;\\AEROSOFT A318-A319 PROFESSIONAL;\\AEROSOFT AIRBUS X A320;"
     "\\AEROSOFT AIRBUS X A321",
     false, nullptr},
    {3, "AEROSOFT/CRJ", InterfaceAerosoftCRJ, "\\AEROSOFT CRJ-700\\;\\AEROSOFT CRJ-900\\;\\AEROSOFT CRJ PROFESSIONAL\\", false,
     nullptr},
    {4, "AEROS/TwotterX", InterfaceAerosoftTwotter, nullptr, false, nullptr},
    {5, "CAPTAINSIM/707", InterfaceCaptainSim707, nullptr, false, nullptr},
    {6, "CAPTAINSIM/727", InterfaceCaptainSim727, "\\CS_B727-100;\\CS_B727-100F;\\CS_B727-200;\\CS_B727-200F", false, nullptr},
    {7, "CAPTAINSIM/737", InterfaceCaptainSim737, nullptr, false, nullptr},
    {8, "CS/757-767", InterfaceCaptainSim757, nullptr, false, nullptr},
    {9, "CAPTAINSIM/777", InterfaceCaptainSim777, nullptr, false, nullptr},
    {10, "CAPTAINSM/L1011", InterfaceCaptainSimL1011, nullptr, false, nullptr},
    {11, "CARENADO/B1900", InterfaceCarenadoB1900, "\\CARENADO B1900D+\\B1900D.AIR", false, nullptr},
    {12, "CARENADO/B200", InterfaceCarenadoB200, nullptr, false, nullptr},
    {13, "CARENADO/C208EX", InterfaceCarenadoC208EX, "\\CARENADO C208B_GRAND_CARAVAN_EX\\+C208EX.AIR", false, nullptr},
    {14, "CARENADO/C406", InterfaceCarenadoC406, "\\CARENADO F406_CARAVAN_II\\F406.AIR", false, nullptr},
    {15, "CARENA/Citation", InterfaceCarenadoCitation, "\\CARENADO S550_CITATION II\\+S550.AIR", false, nullptr},
    {16, "CARENADO/DO228", InterfaceCarenadoDO228, "\\CARENADO DO228_100\\DO228.AIR", false, nullptr},
    {17, "CARENADO/P300", InterfaceCarenadoP300, "\\CARENADO EMB505_PHENOM 300\\P300.AIR", false, nullptr},
    {18, "CARENADO/PC12", InterfaceCarenadoPC12, "\\CARENADO PC12+\\PC12.AIR", false, nullptr},
    {19, "CLS/BA146", InterfaceCLSBA146, "\\CLS_BAE146_200\\;\\CLS_BAE146_300\\", false, nullptr},
    {20, "CLS/DC10", InterfaceCLSDC10, "\\CLS_DX_DC10-", false, ExtrasDC10},
    {21, "COOLSKY/DC9", InterfaceCoolskyDC9, "\\F1 DC-9\\", false, nullptr},
    {22, "DA/Fokker", InterfaceDAFokker, "\\DIGITAL AVIATION FOKKER\\", false, nullptr},
    {23, "DM/BAC 1-11", InterfaceDMBAC111,
     "\\BAC 1-11+111200.AIR;\\BAC 1-11+111200HK.AIR;\\BAC 1-11+111400.AIR;\\BAC 1-11+111400HK.AIR;"
     "\\BAC 1-11+111475.AIR;\\BAC 1-11+111500.AIR;\\BAC 1-11+111500HK.AIR;\\BAC 1-11+111510.AIR;"
     "\\BAC 1-11+111510HK.AIR",
     false, nullptr},
    {24, "FT/EMB1xx", InterfaceFTEMB1xx,
     "FEELTHERE+EMB175.AIR;FEELTHERE+EMB195.AIR;FEELTHERE+EMB170.AIR;FEELTHERE+EMB190.AIR", false, nullptr},
    {25, "FT/ERJ1x5", InterfaceFTERJ1x5, "ERJ135FRT.AIR;ERJ145FRT.AIR;ERJ145FRTXR.AIR", false, nullptr},
    {26, "FT/Phenom100", InterfaceFTPhenom100, "\\FEELTHERE PHENOM+EMB500.AIR", false, ExtrasPhenom100},
    {27, "FLIGHTONE/ATR72", InterfaceFlightOneATR72, "\\FLIGHT ONE ATR 72\\", false, nullptr},
    {28, "FLYSIM/C441", InterfaceFlysimC441, "\\FLYSIM CESSNA 441;\\CESSNA441.AIR", false, nullptr},
    {29, "FLYSIM/Lear35", InterfaceFlysimLear35, "\\FLYSIM LEARJET 35A+\\LEARJET35A.AIR", false, nullptr},
    {30, "FSDS/HS.748", InterfaceFSDSHS748, "\\FSDS3 HS.748+HS748.AIR", false, nullptr},
    {31, "FSLABS/A3xx", InterfaceFSLabsA3xx, "\\FSLABS A320;\\FSLABS A319;\\FSLABS A321", false, nullptr},
    {32, "IFLY/737NG", InterfaceIFly737NG, "\\IFLY 737", false, nullptr},
    {33, "IFLY/747 V2", InterfaceIFly747V2, "\\IFLY 744\\", false, HeavyJet},
    {34, "LSH/MADDOG", InterfaceLSHMaddog, nullptr, false, nullptr},
    {35, "LH/Kodiak", InterfaceLHKodiak, "\\KODIAK\\KODIAK.AIR;\\KODIAK_FLOATPLANE\\KODIAK_FLOATPLANE.AIR", false, nullptr},
    {36, "MJ/Q-400", InterfaceMJQ400, "\\MJC8Q400\\", false, ExtrasQ400},
    {37, "MILVIZ/737-200", InterfaceMilviz737200, nullptr, false, nullptr},
    {38, "PMDG/737NGX", InterfacePMDG737NGX, nullptr, false, nullptr},
    {39, "PMDG/747", InterfacePMDG747, nullptr, false, HeavyJet},
    {40, "PMDG/747 V2", InterfacePMDG747V2, "\\PMDG 747-400", true, Extras747V2},
    {41, "PMDG/777", InterfacePMDG777, "\\PMDG 777", false, Extras777},
    {42, "PMDG/DC6", InterfacePMDGDC6, "\\PMDG DC-6A\\;\\PMDG DC-6B\\", false, ExtrasDC6},
    {43, "PMDG/JS41", InterfacePMDGJS41, nullptr, false, nullptr},
    {44, "PMDG/MD11", InterfacePMDGMD11, nullptr, false, nullptr},
    {45, "QW/B757", InterfaceQWB757, "\\QUALITYWINGS 75;\\QUALITYWINGS C-32A", false, ExtrasQW757},
    {46, "QW/B787", InterfaceQWB787, "\\QUALITYWINGS 787-", false, nullptr},
    {47, "QW/BA46", InterfaceQWBA46, "\\QUALITYWINGS AVRO;\\QUALITYWINGS BAE146", false, nullptr},
    {48, "RAZ/Metroliner", InterfaceRAZMetroliner, "\\RAZBAM_METROLINERIII\\+FS_METROLINER_III.AIR", false, nullptr},
    {49, "RA/DukeTurbine", InterfaceRADukeTurbine, "\\REALAIR DUKE TURBINE\\+REALAIR_DUKE_TURBINE.AIR", false, nullptr},
    {50, "TFDi/717", InterfaceTFDi717, "\\TFDI_DESIGN_717\\AERODYNAMICS.AIR", false, nullptr},
    {51, "VCOL/ATR Series", InterfaceVCOLATR,
     "\\VCOL_ATR423+\\VCAT42_TBP.AIR;\\VCOL_ATR425+\\VCAT45_TBP.AIR;\\VCOL_ATR426+\\VCAT46_TBP.AIR;"
     "\\VCOL_ATR722+\\VCAT72_TBP.AIR;\\VCOL_ATR725+\\VCAT72_TBP.AIR",
     false, nullptr},
    {52, "VCOL/CRJ Series", InterfaceVCOLCRJ, "\\VCOL_CRJ200\\;\\VCOL_CRJ700\\;\\VCOL_CRJ900\\;\\VCOL_CRJ1000\\", false,
     nullptr},
    {53, "VCOL/Embraer", InterfaceVCOLEmbraer,
     "\\VCOL_EMB170_3\\EMBRAER170.AIR;\\VCOL_EMB175_3\\EMBRAER175.AIR;\\VCOL_EMB190_3\\EMBRAER190.AIR;"
     "\\VCOL_EMB195_3\\EMBRAER195.AIR",
     false, nullptr},
    {54, "VCOL/SAAB", InterfaceVCOLSAAB, "\\VCOL_SAAB340+\\VCOL_S340.AIR;\\VCOL_SAAB2000+\\VCOL_S2000.AIR", false, nullptr},
    {55, "CARENADO/F50", InterfaceCarenadoF50, "\\CARENADO F50\\", false, nullptr},
    {56, "AEROSOFT/DC8", InterfaceAerosoftDC8, "\\DC-8_50\\DC-8_50.AIR", false, nullptr},
    {57, "CAPTAINSIM/C130", InterfaceCaptainSimC130,
     "\\C-130\\C130.AIR;\\C-130H\\C130.AIR;\\C-130J\\C130J.AIR;\\C-130J-30\\C130J.AIR;\\AC-130\\C130.AIR;"
     "\\KC-130\\C130.AIR",
     false, nullptr},
    {58, "CARENADO/SF340", InterfaceCarenadoSF340, "\\CARENADO SF34+\\S340.AIR", false, nullptr},
    {59, "VERTX/DA62", InterfaceVertxDA62, "\\VERTX DA62", false, nullptr},
    {60, "A2A/CONNIE", InterfaceA2AConnie, "\\WOS_L049", false, nullptr},
    {61, "JUSTFLIGHT/B757", InterfaceJustFlightB757, "\\JF_B757-", false, ExtrasJF757},
    {62, "CARENADO/AT45", InterfaceCarenadoAT45, "\\CARENADO AT45", false, nullptr},
    {63, "CARENADO/PA46", InterfaceCarenadoPA46, "\\CARENADO PA46_500TP_MALIBU_MERIDIAN", false, nullptr},
    {64, "PMDG/737NGXu", InterfacePMDG737NGXu, "\\PMDG 737-800NGXU;\\PMDG 737-900ERNGXU;\\PMDG 737-900NGXU", false, nullptr},
    {65, "VCOL/A220", InterfaceVCOLA220, "\\VCOL_AB220_100;\\VCOL_AB220_300", false, nullptr},
    {66, "SIMCHECK/A300", InterfaceSimcheckA300, "\\SIMCHECK A300B4-200", false, nullptr},
    {67, "VCOL/EmbraerV4", InterfaceVCOLEmbraerV4, "\\VCOL_EMB170_4;\\VCOL_EMB175_4;\\VCOL_EMB190_4;\\VCOL_EMB195_4", false,
     nullptr},
    {69, "AEROSOFT/A330", InterfaceAerosoftA330, "\\AEROSOFT A330 PROFESSIONAL", false, nullptr},
    {70, "MILVIZ/B350", InterfaceMilvizB350, "\\MVKA350I", false, nullptr},
};

// Gives nullptr for numbers without a row, such as 0, 1 and 68, so callers must check before using
// the result.
const CatalogueRow* FindRow(int number) {
    for (const CatalogueRow& r : Catalogue)
        if (r.Number == number) return &r;
    return nullptr;
}

// The order in which the .AIR patterns are tried.
constexpr int AirOrder[] = {25, 24, 26, 49, 48, 13, 41, 15, 27, 22, 2,  36, 28, 30, 23, 6,  29, 18, 11,
                            54, 14, 51, 35, 31, 19, 17, 53, 20, 50, 40, 16, 33, 32, 3,  42, 52, 45, 47,
                            46, 55, 21, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 69, 70};

// Probe groups in reading order; in a group a later non-zero variable wins.
struct ProbeVar {
    // The number belongs to the variable and not to the group, since one group can tell two
    // aircraft apart: the second group holds both 70 and 2, and 2 wins when variables of both are
    // non-zero.
    int Number;
    const char* Var;
};
struct ProbeGroup {
    // Slots left out are zero-filled, and the first null Var ends the group in RunProbes.
    ProbeVar Vars[5];
    bool SimConnectOnly;
};
constexpr ProbeGroup Probes[] = {
    {{{38, "(L:NGX_Switch_184_a,enum)"}, {38, "(L:NGX_Switch_181_a,enum)"}, {38, "(L:NGX_Switch_312_a,enum)"}}, false},
    {{{70, "(L:KA350i_AbsoluteTimeSecs,number)"}, {2, "(L:Cab_climrate,number)"}, {2, "(L:AB_OVH_ZONETEMP2_disp,number)"}},
     false},
    {{{37, "(L:B737_Gen1_OilTemp,number)"}, {37, "(L:Cabin_Alt_Ind,number)"}}, false},
    {{{44, "(L:OXYGEN_R_Needle_var,enum)"}, {44, "(L:CVR_Needle_var,enum)"}}, false},
    {{{39, "(L:EmergencyExitLightsSwitch_var,enum)"}, {39, "(L:EquipmentCoolingKnob_var,enum)"},
      {39, "(L:RightBodyGear_var,enum)"}},
     true},
    {{{43, "(L:CabRateNeedle,number)"}, {43, "(L:CabAltNeedle,number)"}, {43, "(L:CabinTempAdjusted,number)"}}, false},
    {{{34, "(L:Ovhd_Cabin_Climb_Needle1,enum)"}, {34, "(L:Ovhd_Cab_Alt_Needle1,enum)"}, {34, "(L:Ovhd_temp_needle1,enum)"}},
     false},
    {{{5, "(L:U11_015_NDL,number)"}, {5, "(L:U11_010_NDL,number)"}, {5, "(L:U12_004_NDL,number)"}}, false},
    {{{6, "(L:PRESS_U11_004_NDL_POS,position)"}}, false},
    {{{7, "(L:O25_003_NDL1,feet per minute)"}, {7, "(L:O25_001_NDL2,number)"}, {7, "(L:O26_005_NDL,celsius)"}}, false},
    {{{10, "(L:S01_004_NDL,number)"}, {10, "(L:R07_005_BUG,number)"}, {10, "(L:R07_006_BUG,number)"}}, false},
    {{{21, "(L:dc9_cabin_press_cabin_climb,number)"}, {21, "(L:dc9_cabin_press_needle_2,number)"}}, false},
    {{{12, "(L:ASD_SWITCH_EFIS_POWER_TIMER,number)"}, {12, "(L:Time_Cont_car,number)"}}, false},
    {{{32, "(L:VC_Oxygen_needle_val,number)"}, {32, "(L:rudder_trim_sw_val,number)"}}, false},
    {{{4, "(L:Wackel_ratio,number)"}, {4, "(L:Twot_ADI_Bank ,number)"}}, false},
    {{{49, "(L:dukeCorrectedIttL,number)"}, {49, "(L:dukeCorrectedNgL,number)"}}, false},
    {{{9, "(L:A02_007_BUG,number)"}, {9, "(L:A02_008_BUG,number)"}, {9, "(L:e7_r_ailerons,number)"}}, false},
    {{{8, "(L:LP_S010_ANALOG_ALTIMETER_POS,number)"}, {8, "(L:FOChairForeAftPos,number)"}}, false},
};

// The B200's second probe is read only while its first reads 0.
constexpr const char* B200FirstProbe = "(L:ASD_SWITCH_EFIS_POWER_TIMER,number)";
// RunProbes recognises this probe by comparing the text, so it must stay identical to the entry in
// Probes.
constexpr const char* B200SecondProbe = "(L:Time_Cont_car,number)";

bool SimConnectSim() { return Sim.SimVersion == 10; }

int ReadLvarInt(const char* text) {
    int v = 0;
    GetLVar(text, nullptr, &v, nullptr);
    return v;
}

void SetLabel(const char* label) { scpy(Adapters.InterfaceLabel, InterfaceLabelSize, label ? label : ""); }

// One alternative: every "+" part must occur in the path.
bool MatchAlternative(const char* path, const char* alt, size_t len) {
    // Parts may occur anywhere and in any order. For "\CARENADO PC12+\PC12.AIR" the path needs
    // both the folder start and the file name.
    const char* end = alt + len;
    while (alt < end) {
        const char* plus = static_cast<const char*>(std::memchr(alt, '+', static_cast<size_t>(end - alt)));
        const char* partEnd = plus ? plus : end;
        char part[128];
        const size_t n = static_cast<size_t>(partEnd - alt);
        // An empty or overlong part fails the whole alternative; cutting it short instead would
        // match more paths than intended.
        if (n == 0 || n >= sizeof part) return false;
        std::memcpy(part, alt, n);
        part[n] = '\0';
        if (!std::strstr(path, part)) return false;
        alt = plus ? plus + 1 : end;
    }
    return true;
}

// Alternatives are tried from left to right until one matches. A pattern must not contain ";;",
// because an empty alternative has no part that could fail and so counts as matched.
bool MatchPattern(const char* path, const char* pattern) {
    const char* p = pattern;
    while (*p) {
        const char* semi = std::strchr(p, ';');
        const size_t len = semi ? static_cast<size_t>(semi - p) : std::strlen(p);
        if (MatchAlternative(path, p, len)) return true;
        if (!semi) break;
        p = semi + 1;
    }
    return false;
}

// Used when an override of 0 switches a running interface off. No adapter renews the record after
// that, so its last values would otherwise stay published.
void ClearPublishedForOverride() {
    // The signs and the gear stay, and so do the ground services.
    const int32_t smoke = InterfaceState.SMOKE;
    const int32_t gear = InterfaceState.GEAR;
    const GroundServiceState ground = InterfaceState.Ground;
    std::memset(&InterfaceState, 0, sizeof InterfaceState);
    InterfaceState.SMOKE = smoke;
    InterfaceState.GEAR = gear;
    InterfaceState.Ground = ground;
}

void RunProbes() {
    for (const ProbeGroup& g : Probes) {
        if (g.SimConnectOnly && !SimConnectSim()) continue;
        int found = 0;
        for (const ProbeVar& v : g.Vars) {
            if (!v.Var) break;
            // A non-zero first probe has already set the number to 12, so skipping this one does
            // not change the outcome.
            if (std::strcmp(v.Var, B200SecondProbe) == 0 && ReadLvarInt(B200FirstProbe) != 0) continue;
            if (ReadLvarInt(v.Var) != 0) found = v.Number;
        }
        // The first group with a hit ends the search, so the order of the groups ranks the
        // aircraft when variables of several are non-zero.
        if (found) {
            Adapters.InterfaceNumber = found;
            SetLabel(InterfaceLabelOf(found));
            return;
        }
    }
}

// Runs after the path and probe searches because its choice depends on InterfaceNumber. With
// interface 38 found, a value of 183 switches to XML, while 182 keeps 38.
void DetectXmlInterface() {
    const int v = ReadLvarInt("(L:Cabin_Init,number)");
    if (v == 0) return;
    if (Adapters.InterfaceNumber == 0) {
        LogMessage("An XML Interface was detected");
        SetLabel("XML");
        Adapters.XmlInterface = 1;
    } else if (v >= 183) {
        LogF("The %d XML Interface overrides the Internal Aircraft Interface", v);
        // Number 0 keeps RunAircraftInterface from calling an adapter that would write over the
        // values the XML interface supplies.
        Adapters.InterfaceNumber = 0;
        SetLabel("XML");
        Adapters.XmlInterface = 1;
    } else {
        Adapters.XmlInterface = 0;
        LogF("The %d XML Interface does not override the Internal Aircraft Interface, so we suggest the XML "
             "Interface be removed from the aircraft's panel.cfg",
             v);
    }
}

// Clears InterfaceState once per run, at the first synchroniser call.
void ClearRecordOnce() {
    if (Adapters.RecordClearedOnce) return;
    Adapters.RecordClearedOnce = 1;
    std::memset(&InterfaceState, 0, sizeof InterfaceState);
}

// Points at the three fields of one sign. State is 1 for off and 2 for on, Raw is the last known
// value of the aircraft's variable, and Synced is the state on which both sides last agreed; a
// difference from Raw or Synced shows which side has changed.
struct SignChannel {
    int32_t* State;
    int32_t* Raw;
    int32_t* Synced;
};
SignChannel SmokingChannel() {
    return {&InterfaceState.SMOKE, &InterfaceState.SmokingRaw, &InterfaceState.SmokingSynced};
}
SignChannel BeltsChannel() { return {&InterfaceState.BELTS, &InterfaceState.BeltsRaw, &InterfaceState.BeltsSynced}; }

// Only the two off values read as off. With off 0 and on 100, a switch caught at 50 is taken as
// on.
void TakeOver(const SignChannel& c, int value, int off, int otherOff) {
    *c.Raw = value;
    *c.State = value == off || value == otherOff ? 1 : 2;
    *c.Synced = *c.State;
}

void SyncSign(const SignChannel& c, int off, int on, const char* var, int otherOff) {
    const int v = ReadLvarInt(var);
    // On the first pass the aircraft's switch position wins, whatever the record holds.
    if (!Adapters.SignSyncDone) {
        TakeOver(c, v, off, otherOff);
        return;
    }
    // The aircraft is checked before the record: if both changed since the last pass, TakeOver
    // overwrites State and the test below finds nothing to send.
    if (v != *c.Raw) TakeOver(c, v, off, otherOff);
    if (*c.State != *c.Synced && (*c.State == 1 || *c.State == 2)) {
        const int value = *c.State == 1 ? off : on;
        // With off 0 and on 100, a State set to 2 by other code writes 100. Raw takes the written
        // value too, or the next pass would mistake it for a change made in the aircraft.
        SetLvarInt(value, var);
        *c.Raw = value;
        *c.Synced = *c.State;
    }
}

} // namespace

const char* InterfaceLabelOf(int number) {
    const CatalogueRow* r = FindRow(number);
    return r ? r->Label : "";
}

int MatchAirPath(const char* path) {
    static char upper[2048 + 1];
    scpy(upper, sizeof upper, path ? path : "");
    MakeUpper(upper);
    // The first match ends the search, so where patterns overlap the more specific row must come
    // earlier in AirOrder.
    for (int number : AirOrder) {
        const CatalogueRow* r = FindRow(number);
        if (!r || !r->AirPattern) continue;
        if (r->SimConnectOnly && !SimConnectSim()) continue;
        if (!MatchPattern(upper, r->AirPattern)) continue;
        Adapters.InterfaceNumber = number;
        SetLabel(r->Label);
        // Number and label are already set at this point, and the extras receive the upper-case
        // path their marks rely on.
        if (r->Extras) r->Extras(upper);
        return 1;
    }
    return 0;
}

void SetUseThisInterface(int number) {
    // -1 means no override and 0 forces no interface. Numbers within the range that have no row,
    // such as 68, are accepted, but give an empty label and run no adapter.
    Adapters.UseThisInterface = number < -1 || number > 70 ? -1 : number;
}

void ResetAdapterFirstRun() { Adapters.AdapterFirstRunDone = 0; }

void DetectSimulation() {
    LogMessage("DetectSimulation()");
    if (Sim.Msfs) return;
    AdapterFrameState& a = Adapters;
    a.Scratch[0] = a.Scratch[1] = 0;
    DetectGroundService();

    if (a.UseThisInterface > -1) {
        // Returning when the override is already in force keeps repeated calls from logging it
        // again.
        if (a.UseThisInterface == a.InterfaceNumber) return;
        LogF("Override Interface %d in use, replacing %d.", a.UseThisInterface, a.InterfaceNumber);
        if (a.UseThisInterface == 0 && a.InterfaceNumber != 0) ClearPublishedForOverride();
        a.InterfaceNumber = a.UseThisInterface;
        // The pages show the forced interface's own name, not the replaced one.
        SetLabel(InterfaceLabelOf(a.InterfaceNumber));
        return;
    }
    // Once an interface is known, later calls stop here; while none is found, each call searches
    // again.
    if (a.InterfaceNumber != 0 || a.XmlInterface == 1) return;
    SetLabel("");

    static char path[2048 + 1];
    scpy(path, sizeof path, SimLink.AirPath);
    // A path under two characters counts as not yet known. SimConnect is pumped first so that a
    // waiting answer can arrive, and an open FSUIPC link then replaces whatever that gave.
    if (std::strlen(path) < 2) {
        LogMessage("Looking for .air file");
        if (SimLink.SimConnectOpen) PumpSimConnect();
        scpy(path, sizeof path, SimLink.AirPath);
        if (SimLink.FsuipcOpen) {
            std::memset(path, 0, sizeof path);
            fsuipc::Read(0x3C00, 2048, path);
            // FSUIPC queues the read and transfers the data only in Process, so the terminator has
            // to be set afterwards. The buffer has one byte more than the 2048 requested, which
            // leaves room for it.
            fsuipc::Process();
            path[2048] = '\0';
            scpy(SimLink.AirPath, sizeof SimLink.AirPath, path);
        }
    }

    a.LowLevelSpeedLimit = 260;
    if (path[0] != '\0' && MatchAirPath(path)) LogF("Using .AIR file to determine interface: %s", path);

    // Probes are a fallback: they run only when the path gave no number, so a path match is never
    // replaced by a probe.
    if (a.InterfaceNumber == 0) {
        a.Scratch[0] = a.Scratch[1] = 0;
        RunProbes();
        if (a.InterfaceNumber != 0) {
            const CatalogueRow* r = FindRow(a.InterfaceNumber);
            // Of the rows reachable by a probe only 39 has extras, and those are HeavyJet, so the
            // path may be passed without upper-casing.
            if (r && r->Extras == HeavyJet) HeavyJet(path);
        }
    }

    DetectXmlInterface();
    // Fills the record at once, so that the XML values are there before the next regular reading.
    if (a.XmlInterface) ReadInterfaceLvars();

    if (a.InterfaceLabel[0]) LogF("Aircraft interface in use: %s", a.InterfaceLabel);
    else LogMessage("No aircraft interface detected.");
    if (a.GroundServiceLabel[0]) LogF("Ground Service interface in use: %s", a.GroundServiceLabel);
    else LogMessage("No ground service interface detected.");
    LogMessage("DetectSimulation() Exited");
}

void RunAircraftInterface() {
    if (Sim.Msfs) return;
    if (std::strcmp(Adapters.GroundServiceLabel, "FSDT/GSX") == 0 ||
        std::strcmp(Adapters.GroundServiceLabel, "FSDT/GSX L2") == 0)
        InterfaceGSX();
    std::memset(Adapters.Scratch, 0, sizeof Adapters.Scratch);
    // Emptied before every adapter run, so that door states from an earlier pass or another
    // aircraft do not carry over.
    std::memset(Adapters.Doors, 0, sizeof Adapters.Doors);
    const int n = Adapters.InterfaceNumber;
    // These numbers have no row in the catalogue: 0 is no interface, and 1 and 68 are unused.
    if (n < 2 || n > 70 || n == 68) return;
    const CatalogueRow* r = FindRow(n);
    if (r && r->Adapter) r->Adapter();
}

void ReadInterfaceLvars() {
    if (Sim.Msfs) return;
    InterfaceValues& s = InterfaceState;
    struct Row {
        FixedLText Var;
        int32_t* Field;
    };
    // Made once: the fields are those of one record for good, and each
    // text keeps its row.
    static Row rows[] = {
        {{"(L:ORVOFLAG,enum)"}, &s.FLAG},           {{"(L:ORVOFAULT,enum)"}, &s.FAULT},
        {{"(L:ORVONOFO,enum)"}, &s.NOFO},           {{"(L:ORVONOFA,enum)"}, &s.NOFA},
        {{"(L:ORVOSMOKE,enum)"}, &s.SMOKE},         {{"(L:ORVOBELTS,enum)"}, &s.BELTS},
        {{"(L:ORVOCABINTEMP,enum)"}, &s.CABINTEMP}, {{"(L:ORVOCABINROC,enum)"}, &s.CABINROC},
        {{"(L:ORVOCABINALT,enum)"}, &s.CABINALT},   {{"(L:ORVOGALLEY,enum)"}, &s.GALLEY},
        {{"(L:ORVOHEAT,enum)"}, &s.HEAT},           {{"(L:ORVOIGNITION,enum)"}, &s.IGNITION},
        {{"(L:ORVOLGTNAV,enum)"}, &s.LGTNAV},       {{"(L:ORVOLGTLL,enum)"}, &s.LGTLL},
        {{"(L:ORVOSTRUC,enum)"}, &s.STRUC},         {{"(L:ORVOV1,enum)"}, &s.V1},
        {{"(L:ORVOVR,enum)"}, &s.VR},               {{"(L:ORVOV2,enum)"}, &s.V2},
        {{"(L:ORVOVREF,enum)"}, &s.VREF},           {{"(L:ORVOENGINES,enum)"}, &s.ENGINES},
        {{"(L:ORVOGFORCE,enum)"}, &s.GFORCE},       {{"(L:ORVOVSPEED,enum)"}, &s.VSPEED},
        {{"(L:ORVOBANK,enum)"}, &s.BANK},           {{"(L:ORVOGEAR,enum)"}, &s.GEAR},
        {{"(L:ORVOBRAKETEMP,enum)"}, &s.BRAKETEMP}, {{"(L:ORVOENGICE,enum)"}, &s.ENGICE},
        {{"(L:ORVOFLAP_L,enum)"}, &s.FLAP_L},       {{"(L:ORVOFLAP_R,enum)"}, &s.FLAP_R},
        {{"(L:ORVOLGTBEAC,enum)"}, &s.LGTBEAC},     {{"(L:ORVOPBRAKE,enum)"}, &s.PBRAKE},
        {{"(L:ORVOEXITS,enum)"}, &s.EXITS},         {{"(L:ORVOBATTERY,enum)"}, &s.BATTERY},
        {{"(L:ORVO_AUTOPILOT,enum)"}, &s.AUTOPILOT},
    };
    // Each pass overwrites all the listed fields, the two signs included, without touching their
    // Raw and Synced values.
    for (Row& r : rows) *r.Field = ReadFixedLInt(r.Var);
    s.ALTIMETER = ReadFixedL(FixedL<"(L:ORVO_ALTIMETER,enum)">);
}

void SyncCabinSigns(int off, int on, const char* smokingVar, const char* beltsVar) {
    ClearRecordOnce();
    // The flag is raised only after both signs have been handled. Raised between them, it would
    // make the belts skip their first takeover and compare against a Raw value that was never
    // read.
    const bool first = !Adapters.SignSyncDone;
    SyncSign(SmokingChannel(), off, on, smokingVar, off);
    SyncSign(BeltsChannel(), off, on, beltsVar, off);
    if (first) Adapters.SignSyncDone = 1;
}

// otherOff serves a variable with two off values: both read as off, but only the first is ever
// written. SignSyncDone is left as it is.
void SyncSmokingSign(int off, int on, const char* var, int otherOff) {
    ClearRecordOnce();
    SyncSign(SmokingChannel(), off, on, var, otherOff);
}

void SyncBeltsSign(int off, int on, const char* var, int otherOff) {
    ClearRecordOnce();
    SyncSign(BeltsChannel(), off, on, var, otherOff);
}

void CosasControl() {
    constexpr const char* var = "(L:COSASBOOL,number)";
    const bool taxiStage = LinkInputs.ActualStage >= 2 && LinkInputs.ActualStage <= 5;
    // The two branches use different speeds on purpose of stability: the variable is cleared above
    // 1.0 and set only below 0.5, so at 0.8 it keeps its value instead of flipping with small
    // changes.
    if (ReadLvarInt(var) == 1) {
        if (LinkInputs.GroundSpeed > 1.0 || taxiStage) SetLvarInt(0, var);
        return;
    }
    // Every condition must hold to set the variable; a running pushback, an emergency flag or a
    // stage from 2 to 5 is enough to prevent it.
    if (Monitor.OnGround && LinkInputs.GroundSpeed < 0.5 && !LinkInputs.PushbackRunning && !IsGSXPushing() &&
        !taxiStage && !LinkInputs.EmergencyFlags[0] && !LinkInputs.EmergencyFlags[1])
        SetLvarInt(1, var);
}

// ---------------------------------------------------------------- mapping forms

int32_t* InterfaceField(IfField field) {
    InterfaceValues& s = InterfaceState;
    switch (field) {
    case IfField::FAULT: return &s.FAULT;
    case IfField::ENGICE: return &s.ENGICE;
    case IfField::STRUC: return &s.STRUC;
    case IfField::SMOKE: return &s.SMOKE;
    case IfField::BELTS: return &s.BELTS;
    case IfField::CABINTEMP: return &s.CABINTEMP;
    case IfField::CABINROC: return &s.CABINROC;
    case IfField::CABINALT: return &s.CABINALT;
    case IfField::HEAT: return &s.HEAT;
    case IfField::IGNITION: return &s.IGNITION;
    case IfField::LGTBEAC: return &s.LGTBEAC;
    case IfField::LGTLL: return &s.LGTLL;
    case IfField::LGTNAV: return &s.LGTNAV;
    case IfField::BATTERY: return &s.BATTERY;
    case IfField::GALLEY: return &s.GALLEY;
    case IfField::V1: return &s.V1;
    case IfField::VR: return &s.VR;
    case IfField::V2: return &s.V2;
    case IfField::VREF: return &s.VREF;
    case IfField::ENGINES: return &s.ENGINES;
    case IfField::GFORCE: return &s.GFORCE;
    case IfField::VSPEED: return &s.VSPEED;
    case IfField::GEAR: return &s.GEAR;
    case IfField::BRAKETEMP: return &s.BRAKETEMP;
    case IfField::FLAP_L: return &s.FLAP_L;
    case IfField::FLAP_R: return &s.FLAP_R;
    case IfField::PBRAKE: return &s.PBRAKE;
    case IfField::EXITS: return &s.EXITS;
    case IfField::AUTOPILOT: return &s.AUTOPILOT;
    case IfField::None: break;
    }
    // None has no place in the record. PublishValue and RunAdapterSteps test for nullptr and drop
    // the value.
    return nullptr;
}

// The offset keeps ordinary negative readings above zero in the record: a cabin rate of -500 is
// stored as 9500 and a temperature of 21 as 121. Readers must subtract the same amount, and fields
// not listed are stored as they are.
int FieldOffset(IfField field) {
    switch (field) {
    case IfField::CABINALT: return 1000;
    case IfField::CABINROC: return 10000;
    case IfField::CABINTEMP: return 100;
    case IfField::BRAKETEMP: return 1000;
    case IfField::FLAP_L:
    case IfField::FLAP_R: return 100;
    case IfField::VSPEED: return 10000;
    default: return 0;
    }
}

// NonZero and Zero ignore k. A NaN passes NonZero and Ne and fails all the other tests.
bool PassesTest(double v, VarTest test, double k) {
    switch (test) {
    case VarTest::NonZero: return v != 0.0;
    case VarTest::Zero: return v == 0.0;
    case VarTest::Eq: return v == k;
    case VarTest::Ne: return v != k;
    case VarTest::Gt: return v > k;
    case VarTest::Ge: return v >= k;
    case VarTest::Lt: return v < k;
    case VarTest::Le: return v <= k;
    }
    return false;
}

double ReadAdapterVar(const char* text, bool integer) {
    double number = 0.0;
    int whole = 0;
    // The second character tells the two kinds apart: "(A:" is a simulator variable, anything else
    // is read as a local one.
    if (text && text[1] == 'A') GetAVar(text, &number, &whole, nullptr);
    else GetLVar(text, &number, &whole, nullptr);
    return integer ? static_cast<double>(whole) : number;
}

void WriteAdapterVar(const char* text, double value) {
    double t = std::trunc(value);
    // Written as a negated test so that NaN is caught as well; converting NaN or an out-of-range
    // value to int is undefined.
    if (!(t > -2147483648.0)) t = -2147483648.0;
    if (t > 2147483647.0) t = 2147483647.0;
    SetLvarInt(static_cast<int>(t), text);
}

namespace {

bool Check(const VarCheck& c) { return PassesTest(ReadAdapterVar(c.Var, c.Integer), c.Test, c.K); }

// Truncates, limits, then adds the field's offset: 21.7 as CABINTEMP gives 121. The limit of 1e9
// leaves room for the offset within int, and NaN ends at the lower limit. The clamp acts after the
// offset, so a rate of -12000 becomes -2000 and then 0.
int StoreValue(double quantity, IfField field, bool clamp) {
    double t = std::trunc(quantity);
    if (!(t > -1e9)) t = -1e9;
    if (t > 1e9) t = 1e9;
    int v = static_cast<int>(t) + FieldOffset(field);
    if (clamp && v < 0) v = 0;
    return v;
}

double Formula(const AdapterStep& s, double v) {
    // For example 750 with Pre -500, Scale 5, Div 1 and Add 0 gives 1250. A Div of 0 counts as 1,
    // so a step may leave it out.
    double q = (v + s.Pre) * s.Scale / (s.Div != 0 ? s.Div : 1) + s.Add;
    if (q < s.Lo) q = s.Lo;
    if (q > s.Hi) q = s.Hi;
    return q;
}

int CheckCount(const AdapterStep& s) {
    // The first check without a variable ends the list, so checks must be filled without gaps.
    int n = 0;
    while (n < StepCheckMax && s.Checks[n].Var) ++n;
    return n;
}

int BitsValue(const AdapterStep& s, int base) {
    const int n = CheckCount(s);
    // In this mode one passing check is enough for its bit: base 4096 with bits 0 and 2 passing
    // gives 4101.
    if (!s.BitsNeedAll) {
        int value = base;
        for (int i = 0; i < n; ++i)
            if (Check(s.Checks[i])) value |= 1 << s.Checks[i].Bit;
        return value;
    }
    // Every check of a bit must pass; a bit without checks stays clear.
    int seen = 0, failed = 0;
    // With two checks on bit 0 of which one fails, seen and failed both hold 1 and the bit stays
    // clear.
    for (int i = 0; i < n; ++i) {
        const int bit = 1 << s.Checks[i].Bit;
        seen |= bit;
        if (!Check(s.Checks[i])) failed |= bit;
    }
    return base | (seen & ~failed);
}

// While the pressurisation has failed, the data flow is reversed: the cabin model's rate and
// altitude are written to the aircraft's gauges through the inverse of their scales.
// CabinReadAllowed is the opposite condition, meant for the steps that read those gauges.
void FailureWriteStep(const GaugeWrite& g) {
    if (!SimWrites.PressurisationFailed) return;
    const double rate = LinkInputs.CabinRateModel;
    const double alt = LinkInputs.CabinAltModel;
    if (g.RateVar) WriteAdapterVar(g.RateVar, rate * g.RateScale / (g.RateDiv != 0 ? g.RateDiv : 1) + g.RateAdd);
    // The 10000 here and the 1000 for the altitude below must equal the offsets in FieldOffset,
    // since both routes feed the same readings.
    if (g.OwnVars) WriteAdapterVar("(L:ORVOCABINROC,number)", rate + 10000);
    if (g.AltVar)
        WriteAdapterVar(g.AltVar, (alt + g.AltPre) * g.AltScale / (g.AltDiv != 0 ? g.AltDiv : 1) + g.AltAdd);
    if (g.OwnVars) WriteAdapterVar("(L:ORVOCABINALT,number)", alt + 1000);
    if (g.SetFields) {
        InterfaceState.CABINROC = StoreValue(rate, IfField::CABINROC, false);
        InterfaceState.CABINALT = StoreValue(alt, IfField::CABINALT, false);
    }
}

} // namespace

void PublishValue(IfField field, double quantity, bool clampAtZero) {
    if (int32_t* f = InterfaceField(field)) *f = StoreValue(quantity, field, clampAtZero);
}

int ReadAdapterInt(const char* text) { return SaturateInt(ReadAdapterVar(text, true)); }

bool CabinReadAllowed() { return !SimWrites.PressurisationFailed; }
bool IsFreighter() { return Adapters.FreighterVariant != 0; }
bool NotFreighter() { return Adapters.FreighterVariant == 0; }
bool IsP3dV4() { return Sim.P3dVersion == 4; }
bool NotP3dV4() { return Sim.P3dVersion != 4; }
bool BatteryOn() { return GetBattery() != 0; }

// Steps run strictly in table order, because a later one may depend on what an earlier one set up.
// A step writes at most one field itself; forms that do their own storing turn store off.
void RunAdapterSteps(const AdapterStep* steps, int count) {
    for (int i = 0; i < count; ++i) {
        const AdapterStep& s = steps[i];
        // A skipped step leaves its field at the previous value and does not reset it. The
        // function is tested first, which spares the variable read of When.
        if (s.If && !s.If()) continue;
        if (s.When.Var && !Check(s.When)) continue;
        int32_t* field = InterfaceField(s.Field);
        int value = 0;
        bool store = true;
        switch (s.Form) {
        case StepForm::Signs:
            SyncCabinSigns(s.Off, s.On, s.Checks[0].Var, s.Checks[1].Var);
            store = false;
            break;
        case StepForm::SmokingSign:
            SyncSmokingSign(s.Off, s.On, s.Checks[0].Var, s.OtherOff);
            store = false;
            break;
        case StepForm::BeltsSign:
            SyncBeltsSign(s.Off, s.On, s.Checks[0].Var, s.OtherOff);
            store = false;
            break;
        case StepForm::Switch:
            // Two-state fields use 1 for off and 2 for on, like the signs, which leaves 0 to mean
            // that nothing was published.
            value = Check(s.Checks[0]) ? 2 : 1;
            break;
        case StepForm::AllOf:
        case StepForm::AnyOf: {
            const bool all = s.Form == StepForm::AllOf;
            // Starting from the neutral value means that AllOf without checks gives 2 and AnyOf
            // without checks gives 1.
            bool result = all;
            for (const VarCheck& c : s.Checks) {
                if (!c.Var) break;
                const bool pass = Check(c);
                result = all ? result && pass : result || pass;
            }
            value = result ? 2 : 1;
            break;
        }
        case StepForm::PlusOne:
            // Any non-zero reading counts as 1, so a variable at 7 still gives 2.
            value = (ReadAdapterVar(s.Checks[0].Var, true) != 0.0 ? 1 : 0) + 1;
            break;
        case StepForm::Value:
            value = StoreValue(Formula(s, ReadAdapterVar(s.Checks[0].Var, s.Checks[0].Integer)), s.Field,
                               s.ClampAtZero);
            break;
        case StepForm::Mean:
        case StepForm::Max: {
            const int n = CheckCount(s);
            double acc = 0;
            for (int k = 0; k < n; ++k) {
                const double v = ReadAdapterVar(s.Checks[k].Var, s.Checks[k].Integer);
                if (s.Form == StepForm::Mean) acc += v;
                else if (k == 0 || v > acc) acc = v;
            }
            if (s.Form == StepForm::Mean && n > 0) acc /= n;
            value = StoreValue(Formula(s, acc), s.Field, s.ClampAtZero);
            break;
        }
        case StepForm::SumSwitch: {
            const int n = CheckCount(s);
            double sum = 0;
            for (int k = 0; k < n; ++k) sum += ReadAdapterVar(s.Checks[k].Var, s.Checks[k].Integer);
            // The test applies to the total, so with Ge and SumK 2 two readings of 1 give 2,
            // though neither would pass alone.
            value = PassesTest(sum, s.SumTest, s.SumK) ? 2 : 1;
            break;
        }
        case StepForm::FailureWrite:
            if (s.Gauges) FailureWriteStep(*s.Gauges);
            store = false;
            break;
        case StepForm::ReadOnly:
            for (int k = 0; k < CheckCount(s); ++k) ReadAdapterVar(s.Checks[k].Var, s.Checks[k].Integer);
            store = false;
            break;
        case StepForm::Constant:
            // Goes through StoreValue like a reading, so the table holds the plain quantity: 21
            // for CABINTEMP is stored as 121.
            value = StoreValue(s.Add, s.Field, s.ClampAtZero);
            break;
        case StepForm::EngIce:
        case StepForm::Engines:
        case StepForm::Exits:
            // The base bits are always set, which tells a record with nothing on from one never
            // written. Check bits must stay below them: two running engines give 48 + 3 = 51.
            value = BitsValue(s, s.Form == StepForm::EngIce ? 16 : s.Form == StepForm::Engines ? 48 : 4096);
            break;
        case StepForm::EngineCount:
            Adapters.OrvoEngineCount = static_cast<int>(s.Add);
            store = false;
            break;
        case StepForm::Autopilot: {
            bool engaged = false;
            for (const VarCheck& c : s.Checks) {
                if (!c.Var) break;
                engaged = engaged || Check(c);
            }
            // Gives 32769 when any check passes and 32768 when none does.
            value = 32768 + (engaged ? 1 : 0);
            break;
        }
        case StepForm::Custom:
            if (s.Run) s.Run();
            store = false;
            // A false Continue ends the whole table and not just this step, so everything listed
            // after it keeps its old value.
            if (s.Continue && !s.Continue()) return;
            break;
        }
        if (store && field) *field = value;
    }
}

void FollowSimSwitch(int wanted, const char* simVar, const char* toggleEvent) {
    int current = 0;
    GetAVar(simVar, nullptr, &current, nullptr);
    // The event toggles, so it may be sent only when the states differ; sent while they agree, it
    // would turn the switch the wrong way.
    if ((current != 0) != (wanted != 0)) ExecCalcCode(toggleEvent, 0);
}

void FollowEngineAntiIce(int engine, int wanted) {
    if (engine < 1 || engine > 4) return;
    char var[40], event[40];
    std::snprintf(var, sizeof var, "(A:ENG ANTI ICE:%d,bool)", engine);
    std::snprintf(event, sizeof event, "(>K:ANTI_ICE_SET_ENG%d)", engine);
    int current = 0;
    GetAVar(var, nullptr, &current, nullptr);
    // Unlike a toggle, this event carries the wanted state. Any non-zero request is sent as 1, and
    // only when the simulator's state differs.
    if ((current != 0) != (wanted != 0)) ExecCalcCode(event, wanted ? 1 : 0);
}

// The event expects sixteenths of a millibar: 1013.25 is sent as 16212.
void SetKohlsmanMb(double millibars) { ExecCalcCode("(>K:KOHLSMAN_SET)", SaturateInt(millibars * 16.0)); }

// Only the leading entries are compared, and those of the other exits just when the setup asks for
// it. Setups that differ in later entries alone count as the same.
bool ExitMapsDiffer(const ExitMapSetup& m) {
    return Exits.pax_exitmap[0] != m.Pax[0] || Exits.cargo_exitmap[0] != m.Cargo[0] ||
           (m.CompareOther && Exits.other_exitmap[0] != m.Other[0]) ||
           (m.CompareOtherSecond && Exits.other_exitmap[1] != m.Other[1]);
}

void ApplyExitMaps(const ExitMapSetup& m) {
    ExitControlState& x = Exits;
    for (int i = 0; i < 4; ++i) {
        x.pax_exitmap[i] = m.Pax[i];
        x.cargo_exitmap[i] = m.Cargo[i];
        x.other_exitmap[i] = m.Other[i];
    }
    x.ORVO_PaxExitValid = m.PaxValid;
    x.ORVO_CargoExitValid = m.CargoValid;
    x.ORVO_OtherExitValid = m.OtherValid;
    x.AreExitmapsValid = 1;
    x.ORVO_PaxExitControllable = m.PaxControllable;
    x.ORVO_CargoExitControllable = m.CargoControllable;
    x.ORVO_OtherExitControllable = m.OtherControllable;
    x.AdapterRunsExitCommands = 1;
    for (int i = 0; i < 4; ++i) x.ExitTargets[i] = ExitNone;
    // From here on a setup can leave settings untouched: a negative OpenValue or a MaxSeconds of 0
    // keeps the present value, while an OpenValue of 0 is stored.
    if (!m.KeepCloseValue) x.ExitCloseValue = 0;
    if (m.OpenValue >= 0) x.ExitOpenValue = m.OpenValue;
    if (m.UseInterface == ExitUseIdleUnlessWaiting) {
        // A value of 1 is left standing so that a command under way is not cancelled; any other
        // value becomes -1.
        if (x.UseInterfaceForExitCommands != 1) x.UseInterfaceForExitCommands = -1;
    } else if (m.UseInterface != ExitUseKeep) {
        x.UseInterfaceForExitCommands = m.UseInterface;
    }
    if (m.MaxSeconds > 0) x.MaxSecondsForExitProcessing = m.MaxSeconds;
    if (m.CrewDoorsOff) Options.CrewOperatesDoors = 0;
    // The text serves as the format string and is given one int, so it may hold a single %d and no
    // other conversion.
    if (m.LogLine) LogF(m.LogLine, x.MaxSecondsForExitProcessing);
}

// More than a query: a 0 is turned into -1 on the way. With 1, or any other value, doors are not
// read.
bool DoorReadingAllowed() {
    int& u = Exits.UseInterfaceForExitCommands;
    if (u != -1 && u != 0) return false;
    if (u == 0) u = -1;
    return true;
}

// ---------------------------------------------------------------- PMDG 737NGX

namespace {

void Ngx737CabinTemp() {
    const int mode = SaturateInt(ReadAdapterVar("(L:NGX_Switch_313_a,enum)", true));
    double t = 21.0;
    // The readout is in tenths of a degree: 235 gives 23.5 and is stored as 123. In the other
    // modes a fixed 21 is published, stored as 121.
    if (mode == 30 || mode == 40) t = ReadAdapterVar("(L:NGX_Switch_312_a,enum)") / 10.0;
    InterfaceState.CABINTEMP = StoreValue(t, IfField::CABINTEMP, false);
}

void Ngx737CabinPressure() {
    constexpr const char* rateVar = "(L:NGX_Switch_184_a,enum)";
    constexpr const char* altVar = "(L:NGX_Switch_181_a,enum)";
    if (SimWrites.PressurisationFailed) {
        // The inverse of the reading below: a rate of -1000 is written as 300, which reads back as
        // (300 - 500) * 5, and an altitude of 8000 is written as 160, which reads back as 160 *
        // 50.
        WriteAdapterVar(rateVar, LinkInputs.CabinRateModel / 5 + 500);
        WriteAdapterVar(altVar, LinkInputs.CabinAltModel / 10 / 5);
        return;
    }
    const double r = ReadAdapterVar(rateVar);
    // This needle value is treated as a special case: the rate is published as zero and the
    // altitude is taken from the aircraft. The normal formula would turn it into -15000 and store
    // -5000.
    if (r == -2500.0) {
        InterfaceState.CABINROC = StoreValue(0, IfField::CABINROC, false);
        InterfaceState.CABINALT = StoreValue(ReadAdapterVar("(A:INDICATED ALTITUDE,FEET)"), IfField::CABINALT, false);
        return;
    }
    InterfaceState.CABINROC = StoreValue((ReadAdapterVar(rateVar, true) - 500) * 5, IfField::CABINROC, false);
    InterfaceState.CABINALT = StoreValue(ReadAdapterVar(altVar) * 5 * 10, IfField::CABINALT, false);
}

// Values are given by position and must follow the member order of ExitMapSetup. The maps lead
// with 0, 1 and 2, the same numbers as the bits used for left cabin, cargo and right cabin doors
// in the Exits step.
const ExitMapSetup Ngx737Exits = {
    {0, ExitNone, ExitNone, ExitNone}, {1, ExitNone, ExitNone, ExitNone}, {2, ExitNone, ExitNone, ExitNone},
    1, 2, 4, 0, 0, 0, 100, 0, 6, 1,
    "PMDG 737 exit maps set for processing.  PCO exits valid.  Exit control manually.  Exit response timing set "
    "to %d seconds.",
};

void Ngx737ExitMaps() {
    // Applied only on a difference, because ApplyExitMaps also resets the exit targets and would
    // do so on every pass.
    if (ExitMapsDiffer(Ngx737Exits)) ApplyExitMaps(Ngx737Exits);
}
// Used as the Continue of the exit map step: when it refuses, the door bits and the logging after
// it are skipped and EXITS keeps its value.
bool Ngx737DoorGate() { return DoorReadingAllowed(); }

void Ngx737ExitLogging() {
    // Its step comes last in the table because it prints EXITS, which the step before it has just
    // renewed. The doors are read again so the raw positions can be compared with the bits.
    if (!Exits.ExitLoggingArmed) return;
    static const char* const doors[6] = {"(L:NGXFwdLeftCabinDoor,number)", "(L:NGXAftLeftCabinDoor,number)",
                                         "(L:NGXFwdCargoDoor,number)",     "(L:NGXAftCargoDoor,number)",
                                         "(L:NGXFwdRightCabinDoor,number)", "(L:NGXAftRightCabinDoor,number)"};
    int l[6];
    for (int i = 0; i < 6; ++i) l[i] = SaturateInt(ReadAdapterVar(doors[i], true));
    LogMessage("======== INTERFACE LOGGING STARTS =======");
    LogF("Orvo.Exits are in this state=%d because of the following exit positions....", InterfaceState.EXITS);
    LogF("l1=%d l2=%d l3=%d l4=%d l5=%d l6=%d", l[0], l[1], l[2], l[3], l[4], l[5]);
    LogMessage("======== INTERFACE LOGGING ENDS =======");
}

// The exit maps and the door gate have to stay ahead of the Exits step, and the logging after it.
// Two doors share each exit bit and either one sets it: a left cabin door and a cargo door
// together give 4096 + 1 + 2 = 4099.
const AdapterStep Ngx737Steps[] = {
    {.Form = StepForm::Signs,
     .Checks = {{.Var = "(L:Ngx_Switch_103_a,enum)"}, {.Var = "(L:Ngx_Switch_104_a,enum)"}},
     .Off = 0,
     .On = 100},
    {.Form = StepForm::Custom, .Run = Ngx737CabinTemp},
    {.Form = StepForm::Custom, .Run = Ngx737CabinPressure},
    {.Form = StepForm::AnyOf,
     .Field = IfField::GALLEY,
     .Checks = {{.Var = "(L:NGX_Switch_05_a,enum)", .Test = VarTest::Eq, .K = 100},
                {.Var = "(L:NGX_Switch_974_a,enum)", .Test = VarTest::Eq, .K = 100}}},
    {.Form = StepForm::AllOf,
     .Field = IfField::HEAT,
     .Checks = {{.Var = "(L:NGX_Switch_135_a,enum)"},
                {.Var = "(L:NGX_Switch_136_a,enum)"},
                {.Var = "(L:NGX_Switch_138_a,enum)"},
                {.Var = "(L:NGX_Switch_139_a,enum)"}}},
    {.Form = StepForm::AllOf,
     .Field = IfField::IGNITION,
     .Checks = {{.Var = "(L:NGX_Switch_119_a,enum)", .Test = VarTest::Ge, .K = 20},
                {.Var = "(L:NGX_Switch_121_a,enum)", .Test = VarTest::Ge, .K = 20}}},
    {.Form = StepForm::Autopilot,
     .Field = IfField::AUTOPILOT,
     .Checks = {{.Var = "(L:NGX_MCP_CMDA,bool)"}, {.Var = "(L:NGX_MCP_CMDB,bool)"}}},
    {.Form = StepForm::Custom, .Run = Ngx737ExitMaps, .Continue = Ngx737DoorGate},
    {.Form = StepForm::Exits,
     .Field = IfField::EXITS,
     .Checks = {{.Var = "(L:NGXFwdLeftCabinDoor,number)", .Bit = 0},
                {.Var = "(L:NGXAftLeftCabinDoor,number)", .Bit = 0},
                {.Var = "(L:NGXFwdCargoDoor,number)", .Bit = 1},
                {.Var = "(L:NGXAftCargoDoor,number)", .Bit = 1},
                {.Var = "(L:NGXFwdRightCabinDoor,number)", .Bit = 2},
                {.Var = "(L:NGXAftRightCabinDoor,number)", .Bit = 2}}},
    {.Form = StepForm::Custom, .Run = Ngx737ExitLogging},
};

} // namespace

// Reached through catalogue row 38 from RunAircraftInterface; each call walks the table once.
void InterfacePMDG737NGX() { RunAdapterSteps(Ngx737Steps); }
