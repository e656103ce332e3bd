/*
 * Sends commands to the in-simulator module and keeps the table of registered L: variables. A
 * variable's text is cut to a key by LvarKey, FindLvar looks for the key's row, and AddLvar
 * appends one when the caller found none and has checked for room. RegisterLvars runs fixed lists
 * through GetLVar ahead of their first real use. SendModuleCommand also marks the voice channel
 * busy in the state shared through ModuleLink.
 */
#include "engine/simlink/modulelink.h"
#include "platform/win/text_util.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/ids.h"
#include "engine/simlink/linkrecords.h"
#include "engine/simlink/vars.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "platform/sim/simconnect.h"

namespace {

// Probe variables by which aircraft detection recognises supported add-on
// aircraft before their adapters run; registered early so their values are
// live by the time detection looks.
constexpr const char* ProbeLvars[] = {
    "(L:NGX_Switch_181_a,enum)", "(L:NGX_Switch_312_a,enum)", "(L:OXYGEN_R_Needle_var,enum)",
    "(L:CVR_Needle_var,enum)", "(L:CabRateNeedle,number)", "(L:CabinTempAdjusted,number)",
    "(L:Ovhd_Cabin_Climb_Needle1,enum)", "(L:Ovhd_temp_needle1,enum)", "(L:U11_015_NDL,number)",
    "(L:U12_004_NDL,number)", "(L:PRESS_U11_004_NDL_POS,position)", "(L:O25_001_NDL2,number)",
    "(L:O26_005_NDL,celsius)", "(L:S01_004_NDL,number)", "(L:R07_006_BUG,celsius)",
    "(L:Cab_climrate,number)", "(L:AB_OVH_ZONETEMP2_disp,number)", "(L:dc9_cabin_press_cabin_climb,number)",
    "(L:dc9_cabin_press_needle_2,number)", "(L:VC_Oxygen_needle_val,number)", "(L:rudder_trim_sw_val,number)",
    "(L:B737_Gen1_OilTemp,number)", "(L:Cabin_Alt_Ind,number)", "(L:ASD_SWITCH_EFIS_POWER_TIMER,number)",
    "(L:Time_Cont_car,number)", "(L:Wackel_ratio,number)", "(L:Twot_ADI_Bank ,number)",
    "(L:dukeCorrectedIttL,number)", "(L:dukeCorrectedNgL,number)", "(L:A02_007_BUG,number)",
    "(L:e7_r_ailerons,number)", "(L:LP_S010_ANALOG_ALTIMETER_POS,number)", "(L:FOChairForeAftPos,number)",
};
static_assert(sizeof ProbeLvars / sizeof ProbeLvars[0] == 33);

constexpr const char* EveryRunLvars[] = {
    "(L:Cabin_Init,number)", "(L:KORIV_UP,bool)", "(L:VRSTP TACPACK PRESENT,number)",
    "(L:KORIV_HIT,number)", "(L:KORIV_DAMAGED,number)", "(L:KORIV_DESTROYED,number)",
};

// Asks for no value in any form; the call is made for the registration alone.
void Register(const char* text) { GetLVar(text, nullptr, nullptr, nullptr); }

} // namespace

void LvarKey(const char* text, char* key, int size) {
    key[0] = '\0';
    const char* colon = text ? std::strchr(text, ':') : nullptr;
    // Text without a colon, or a null text, leaves an empty key.
    if (!colon) return;
    char cut[256];
    scpy(cut, sizeof cut, colon + 1);
    const size_t n = std::strlen(cut);
    // Drops the closing bracket. Blanks inside are kept: "(L:Twot_ADI_Bank ,number)" gives
    // "Twot_ADI_Bank ,number", and lookups compare exactly.
    if (n > 0) cut[n - 1] = '\0';
    scpy(key, size, cut);
}

namespace {

// Every interface variable is looked up by name each cycle: the slot a name
// was found at is remembered and checked against the table before use, so
// the table stays the one truth (a reset or a rewrite just misses).
std::unordered_map<std::string, int, win::TextHash, std::equal_to<>> LvarSlots;

} // namespace

int FindLvar(const char* key) {
    const std::string_view name(key);
    const auto known = LvarSlots.find(name);
    if (known != LvarSlots.end()) {
        const int i = known->second;
        // A remembered row may be stale after the table was reset or refilled, so both its range
        // and its name are checked before it is trusted.
        if (i >= 0 && i < LvarTable.Count && std::strcmp(LvarTable.Names[i], key) == 0) return i;
    }
    for (int i = 0; i < LvarTable.Count; ++i)
        if (std::strcmp(LvarTable.Names[i], key) == 0) {
            // Names from earlier table contents can pile up in the map. Emptying it loses nothing
            // but speed, since the scan finds the rows again.
            if (LvarSlots.size() >= 4 * static_cast<size_t>(LvarMax)) LvarSlots.clear();
            LvarSlots.insert_or_assign(std::string(name), i);
            return i;
        }
    // A miss is not remembered, so an unregistered key costs a full scan each time.
    return -1;
}

int AddLvar(const char* key) {
    const int n = LvarTable.Count++;
    scpy(LvarTable.Names[n], LvarNameSize, key);
    // A new row starts with the value slot of its own number: the sixth key gets row 5 and slot 5.
    LvarTable.ValueSlot[n] = n;
    return n;
}

int SendModuleCommand(int command, int index, double value, const char* text) {
    if (command == MC_PLAY_SOUND && index == 1) {
        // The voice channel counts as playing from the moment the play is
        // sent, so nothing else starts on it before the module reports.
        ModuleLink.Words[6] |= MR_VOICE_PLAYING;
        ModuleLink.VoicePlayPending = 1;
    }
    uint8_t bytes[ModuleCommandSize];
    EncodeNewModuleCommand(command, index, value, text, bytes);
    if (sim::SetClientData(SimLink.Handle, ModuleOutputId, ModuleOutputDefinition, 0, 0, ModuleCommandSize,
                           bytes) != sim::kOk)
        return -1;
    // Means that SimConnect took the write, not that the module has carried out the command.
    return 1;
}

void RegisterLvars() {
    if (Sim.Msfs) return;
    for (const char* t : EveryRunLvars) Register(t);
    // These are the two variables DetectGroundService reads to find the add-on.
    if (Sim.SimVersion == 10 || Sim.InterfaceKind == 10) {
        Register("(L:FSDT_GSX_DEPARTURE_STATE,enum)");
        Register("(L:FSDT_GSX_OPERATEJETWAYS_STATE,enum)");
    }
    // The option drops the aircraft probes only; the lists above are registered regardless.
    if (Options.DontRegisterLvars != 1)
        for (const char* t : ProbeLvars) Register(t);
    LogMessage("RegisterLvars() has been executed\n");
}

void LvarTableFull() {
    // The flag keeps the table dump from being logged again at each further registration that
    // fails.
    if (LvarTable.FullReported) return;
    LvarTable.FullReported = 1;
    LogMessage("ERROR: Max Lvar Registration Table Size Exceeded");
    for (int i = 0; i < LvarTable.Count; ++i) LogF("LVAR: %s", LvarTable.Names[i]);
}

int SimRateStep(int counter) {
    double rate = 0.0;
    GetPVar("(P:SIMULATION RATE,number)", &rate, nullptr, nullptr);
    // Slow motion and NaN count as 1, and a fraction is dropped: 0.5 adds 1 and 2.7 adds 2. The
    // upper limit comes before the cast because converting a double beyond int's range is
    // undefined.
    int r = std::isnan(rate) || rate < 1.0 ? 1 : (rate > 1e6 ? 1000000 : static_cast<int>(rate));
    if (r < 1) r = 1;
    return counter + r;
}
