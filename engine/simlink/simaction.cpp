/*
 * Carries out numbered actions on the simulator: ATC identity, weights, fuel and failures.
 * SimAction is the entry and tries the routes in a fixed order: module key events, object removal
 * over FSUIPC, then SimConnect when it is open, and FSUIPC otherwise. The values to write come
 * from LinkInputs and Airline, which must be filled before the call, while SimWrites keeps what
 * was last done and a planned engine restart. FSUIPC reads and writes are queued, and take effect
 * when FsProcess runs.
 */
#include "engine/simlink/simaction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loading.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/ids.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/sim/simconnect.h"
#include "platform/win/byteorder.h"
#include "platform/win/saturate.h"

namespace {

// FSUIPC offsets the writes use.
constexpr uint32_t FsAtcFlightNumber = 0x3130;
constexpr uint32_t FsAtcFlightNumberSize = 12;
constexpr uint32_t FsStationCount = 0x13FC;
constexpr uint32_t FsStations = 0x1400;
constexpr uint32_t FsRemoveObject = 0x2900;
constexpr uint32_t FsTotalWeight = 0x30C0;
constexpr uint32_t FsTotalMass = 0x30C8;
constexpr uint32_t FsZeroFuelWeight = 0x3BFC;
constexpr uint32_t FsAirPath = 0x3C00;
constexpr uint32_t FsFailureBits = 0x32F8;
constexpr uint32_t FsEngineFire = 0x3366;
constexpr double SlugsPerPoundFactor = 32.174049;

// Indexed by tank number less 1, in the same tank order as LinkInputs.Tanks.
constexpr uint32_t FsFuelTank[FuelTankCount] = {0x0B74, 0x1244, 0x124C, 0x0B7C, 0x0B84, 0x0B8C,
                                                0x0B94, 0x0B9C, 0x0BA4, 0x1254, 0x125C};
constexpr uint32_t FsOilLeak[4] = {0x3B68, 0x3AA8, 0x39E8, 0x3928};

// One instrument failure as both routes need it: the SimConnect route uses Variable and
// Definition, the FSUIPC route FsOffset.
struct InstrumentFailure {
    int Code;
    const char* Variable;
    uint32_t Definition;
    uint32_t FsOffset;   // 0: nothing is written on FSUIPC
};
// Codes may share a variable: 101 and 102 both fail NAV through definition 352, but on FSUIPC only
// 102 writes anything.
constexpr InstrumentFailure Instruments[] = {
    {100, "PARTIAL PANEL COMPASS", 344, 0x3BDC},
    {101, "PARTIAL PANEL NAV", 352, 0},
    {102, "PARTIAL PANEL NAV", 352, 0x3BE2},
    {103, "PARTIAL PANEL COMM", 343, 0x3BDA},
    {104, "PARTIAL PANEL COMM", 343, 0x3BDB},
    {105, "PARTIAL PANEL ADF", 339, 0x3BD6},
    {106, "PARTIAL PANEL HEADING", 349, 0x3BE0},
    {107, "PARTIAL PANEL TRANSPONDER", 351, 0x3BE4},
    {108, "PARTIAL PANEL VERTICAL VELOCITY", 350, 0x3BE7},
    {109, "PARTIAL PANEL TURN COORDINATOR", 354, 0x3BE5},
    {110, "PARTIAL PANEL FUEL INDICATOR", 348, 0x3BDF},
    {200, "PARTIAL PANEL PITOT", 353, 0x3BE3},
    {201, "PARTIAL PANEL ALTIMETER", 341, 0x3BD8},
    {202, "PARTIAL PANEL ATTITUDE", 342, 0x3BD9},
    {203, "PARTIAL PANEL AVIONICS", 346, 0x3BDB},
    {204, "PARTIAL PANEL AIRSPEED", 340, 0x3BD7},
};

const InstrumentFailure* FindInstrument(int code) {
    for (const InstrumentFailure& f : Instruments)
        if (f.Code == code) return &f;
    return nullptr;
}

// Engines 1 to 4 give 1, 2, 4 and 8; any other number gives 0, so no engine is picked.
int EngineBit(int engine) { return engine >= 1 && engine <= 4 ? 1 << (engine - 1) : 0; }

using win::GetF64;
using win::GetI32;
using win::PutF64;
using win::PutI32;

// Only queues the write. Several can be gathered before one FsProcess sends them together.
int FsWrite(uint32_t offset, uint32_t size, const void* src) {
    unsigned long result = 0;
    return fsuipc::Write(offset, size, src, &result);
}
int FsProcess() {
    unsigned long result = 0;
    return fsuipc::Process(&result);
}
void FsWriteByte(uint32_t offset, int value) {
    const uint8_t b = static_cast<uint8_t>(value);
    FsWrite(offset, 1, &b);
}
void FsWriteF64(uint32_t offset, double value) {
    uint8_t b[8];
    PutF64(b, value);
    FsWrite(offset, 8, b);
}
void FsWriteFlightNumber(int number) {
    char text[FsAtcFlightNumberSize] = {};
    std::snprintf(text, sizeof text, "%d", number);
    // All 12 bytes go out, zero-filled after the digits, so a shorter number leaves no digits of a
    // longer one behind.
    FsWrite(FsAtcFlightNumber, FsAtcFlightNumberSize, text);
    FsProcess();
}

// The smallest of the aircraft's station count, the link's own limit and the caller's limit, and
// never below 0. With 40 stations, a link limit of 61 and a caller limit of 20, it gives 20.
int StationsToWrite(int limit) {
    int n = LinkInputs.StationCount;
    if (n > SimLink.StationLimit) n = SimLink.StationLimit;
    if (n > limit) n = limit;
    return n < 0 ? 0 : n;
}

// Sets one float64 definition on the user aircraft.
sim::Result SetNumber(uint32_t definition, double value) {
    // Sends exactly 8 bytes, so the definition must hold a single float64.
    return sim::SetDataOnSimObject(SimLink.Handle, definition, sim::kObjectIdUser, 0, 1, 8, &value);
}

// A write definition that takes a single datum: cleared first, so applying
// the same code twice in one connection still sends one 8-byte value.
sim::Result SetSingleDatum(uint32_t definition, const char* variable, const char* unit, double value) {
    // AddToDataDefinition appends to what a definition already holds; without the clearing, a
    // second use would describe 16 bytes while SetNumber sends 8.
    sim::ClearDataDefinition(SimLink.Handle, definition);
    sim::AddToDataDefinition(SimLink.Handle, definition, variable, unit, sim::DataType::Float64);
    return SetNumber(definition, value);
}

void SimConnectAtcIdentity(int number) {
    using namespace SimConnectIds;
    sim::Handle h = SimLink.Handle;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", number);
    uint8_t flight[8] = {};
    // The field is a fixed 8 bytes with no terminator required. 417 is sent as its three digits
    // and five zeroes, while 123456789 is cut to "12345678".
    std::memcpy(flight, digits, std::min<size_t>(std::strlen(digits), sizeof flight));
    sim::ClearDataDefinition(h, DefAtcFlightNumber);
    TrackSimRequest(0, "ClearDataDefinition[ATCFLT]");
    sim::AddToDataDefinition(h, DefAtcFlightNumber, "ATC FLIGHT NUMBER", nullptr, sim::DataType::String8);
    TrackSimRequest(0, "AddToDataDefinition[ATCFLT]");
    const sim::Result r1 = sim::SetDataOnSimObject(h, DefAtcFlightNumber, sim::kObjectIdUser, 0, 1, 8, flight);
    TrackSimRequest(0, "SetDataOnSimObject[ATCFLT]");
    LogF(r1 == sim::kOk ? "Flight Number %d set." : "Flight Number %d not set.", number);

    char airline[64] = {};
    // Leaves at most 50 characters, and the rest of the 64 bytes stays zero. The whole 64 are sent
    // because String64 has a fixed size.
    scpy(airline, 51, Airline.AtcName);
    sim::ClearDataDefinition(h, DefAtcAirline);
    TrackSimRequest(0, "ClearDataDefinition[ATCAIRLINE]");
    sim::AddToDataDefinition(h, DefAtcAirline, "ATC AIRLINE", nullptr, sim::DataType::String64);
    TrackSimRequest(0, "AddToDataDefinition[ATCAIRLINE]");
    const sim::Result r2 = sim::SetDataOnSimObject(h, DefAtcAirline, sim::kObjectIdUser, 0, 1, 64, airline);
    TrackSimRequest(0, "SetDataOnSimObject[ATCAIRLINE]");
    LogF(r2 == sim::kOk ? "Airline name %s set." : "Airline name %s not set.", airline);
}

void SimConnectFuelTank(int tank) {
    double quantity = 0.0;
    // Starts as a failure, so a tank number outside the range writes nothing and ends at the error
    // line.
    long result = 1;
    if (tank >= 1 && tank <= FuelTankCount) {
        // Whole gallons only: a plan of 1234.9 is written as 1234.
        quantity = std::trunc(LinkInputs.Tanks[tank - 1].PlannedGallons);
        // Tank 3 uses definition 5 + 3 - 1 = 7.
        result = SetNumber(SimConnectIds::DefFuelTankFirst + static_cast<uint32_t>(tank) - 1, quantity);
        char name[40];
        std::snprintf(name, sizeof name, "SetDataOnSimObject[FUELQTY%d]", tank);
        TrackSimRequest(SaturateInt(quantity), name);
    }
    if (result == 0) {
        LogF("SimConnect Fuel Write Tank=%d Wgt=%f", tank, quantity);
        // Adds up only writes that SimConnect accepted.
        SimWrites.FuelWrittenTotal += quantity;
        return;
    }
    LogF("ERROR: SimConnect Fuel Write Error=%ld Tank=%d Wgt=%f", result, tank, quantity);
}

// Reads or writes the FSUIPC station block, depending on the code. Both directions work on
// LinkInputs.Stations and the same station count.
void FsuipcStations(int code) {
    const int n = StationsToWrite(FsuipcStationMax);
    if (code == SA_READ_STATIONS) {
        uint8_t count[4] = {};
        fsuipc::Read(FsStationCount, 4, count);
        // The count is filled in by this call, so it has to run before the comparison below.
        FsProcess();
        // When the simulator's count differs, its records can't be matched to ours by position, so
        // the stations keep their values.
        if (GetI32(count) != n) return;
        static uint8_t bytes[FsuipcStationMax * PayloadStationRecordSize];
        fsuipc::Read(FsStations, static_cast<uint32_t>(n * PayloadStationRecordSize), bytes);
        FsProcess();
        for (int i = 0; i < n; ++i)
            DecodePayloadStation(bytes + i * PayloadStationRecordSize, &LinkInputs.Stations[i]);
        return;
    }
    uint8_t count[4];
    PutI32(count, n);
    FsWrite(FsStationCount, 4, count);
    static uint8_t bytes[FsuipcStationMax * PayloadStationRecordSize];
    for (int i = 0; i < n; ++i) EncodePayloadStation(LinkInputs.Stations[i], bytes + i * PayloadStationRecordSize);
    // The count above is still sent when there are no stations; only the records are left out.
    if (n > 0) FsWrite(FsStations, static_cast<uint32_t>(n * PayloadStationRecordSize), bytes);
    const int r = FsProcess();
    if (Options.EnableDiscoveryLogging) LogF("Load result = %d", r);
}

void FsuipcWeights() {
    // Both calls come before the sum, which uses the fuel and payload weights in LinkInputs.
    GetFuelTanks(0);
    GetSimPayload();
    const double w = LinkInputs.EmptyWeight + LinkInputs.FuelWeight + LinkInputs.PayloadWeight;
    FsWriteF64(FsTotalWeight, w);
    FsProcess();
    FsWriteF64(FsTotalMass, w * SlugsPerPoundFactor);
    FsProcess();
    // The zero-fuel weight in whole pounds, the value computed beside it.
    uint8_t zfw[4];
    // Built on the planned payload, while the total above uses PayloadWeight. The cast drops the
    // fraction: 91000.8 becomes 91000.
    PutI32(zfw, static_cast<int32_t>(LinkInputs.EmptyWeight + LinkInputs.PlannedPayload));
    FsWrite(FsZeroFuelWeight, 4, zfw);
    FsProcess();
}

// The FSUIPC route. Codes with no case of their own fall through to the instrument table, and a
// code found in neither place does nothing.
void FsuipcAction(int code, int number, int value) {
    switch (code) {
    case SA_ATC_IDENTITY:
        FsWriteFlightNumber(number);
        return;
    case SA_PAYLOAD_STATIONS:
        FsuipcStations(code);
        // Version or interface kind 9 also gets the total weights once the stations are written;
        // the others stop at the stations.
        if (Sim.SimVersion == 9 || Sim.InterfaceKind == 9) FsuipcWeights();
        return;
    case SA_AIRCRAFT_WEIGHTS:
        FsuipcWeights();
        return;
    case SA_READ_STATIONS:
        FsuipcStations(code);
        return;
    case SA_FUEL_TANK: {
        if (number < 1 || number > FuelTankCount) return;
        const double level = LinkInputs.Tanks[number - 1].PlannedLevel;
        // Written as a negated test so that NaN is refused together with zero and negative levels.
        // A tank planned at 0 is therefore not written.
        if (!(level > 0.0)) return;
        // The level is a fraction of a full tank, which is 8388608 in FSUIPC's units: 0.5 gives
        // 4194304. The saturating cast keeps an oversized level from overflowing the 32-bit field.
        const int32_t raw = SaturateCast<int32_t>(level * 128.0 * 65536.0);
        uint8_t b[4];
        PutI32(b, raw);
        FsWrite(FsFuelTank[number - 1], 4, b);
        const int r = FsProcess();
        if (Options.EnableDiscoveryLogging)
            LogF("Fuel Addr = %d, Pct = %d / 8388608, FSUIPC Result = %d", static_cast<int>(FsFuelTank[number - 1]),
                 raw, r);
        return;
    }
    case SA_FETCH_AIR_PATH: {
        std::memset(SimLink.AirPath, 0, sizeof SimLink.AirPath);
        // One byte more than is read, and zeroed, so the path is terminated even if all 256 bytes
        // are used.
        char path[257] = {};
        fsuipc::Read(FsAirPath, 256, path);
        FsProcess();
        scpy(SimLink.AirPath, sizeof SimLink.AirPath, path);
        LogF("AirFile from FSUIPC: %s", SimLink.AirPath);
        return;
    }
    case SA_OIL_LEAK:
        if (number < 1 || number > 4) return;
        // The value comes in ten-thousandths: 2500 is written as 0.25.
        FsWriteF64(FsOilLeak[number - 1], value / 10000.0);
        FsProcess();
        return;
    case SA_FLAPS:
    case SA_SPOILERS:
    case SA_GEAR:
        FsWriteByte(FsFailureBits, code == SA_FLAPS ? 1 : code == SA_SPOILERS ? 2 : 4);
        FsProcess();
        return;
    case SA_ENGINE_FIRE:
        // A nonzero value from the aircraft interface ends the action before the sound, so nothing
        // is heard for a fire that isn't set.
        if (InterfaceEnginesValue() != 0) return;
        PlayFailureSound(1);
        SimWrites.LastEngineBits = EngineBit(number);
        FsWriteByte(FsEngineFire, SimWrites.LastEngineBits);
        FsProcess();
        return;
    case SA_REVERSERS:
        if (InterfaceEnginesValue() != 0) return;
        // Reverser bits sit four places above the engine bits: engine 1 gives 16 and engine 4
        // gives 128, still within the one byte written.
        SimWrites.LastEngineBits = EngineBit(number) * 16;
        FsWriteByte(FsFailureBits, SimWrites.LastEngineBits);
        FsProcess();
        return;
    default:
        break;
    }
    if (const InstrumentFailure* f = FindInstrument(code)) {
        if (f->FsOffset == 0) return;
        FsWriteByte(f->FsOffset, 1);
        FsProcess();
    }
}

// Fails one engine by key event and may plan its restart. The sound plays even when the engine has
// already failed, but the event and the restart plan are then skipped.
void EngineFailure(int engine) {
    if (engine < 1 || engine > 4) return;
    PlayFailureSound(1);
    char text[64];
    std::snprintf(text, sizeof text, "(A:GENERAL ENG FAILED:%d,bool)", engine);
    int failed = 0;
    GetAVar(text, nullptr, &failed, nullptr);
    if (failed == 0) {
        // Engines 1 to 4 map to events 66313 to 66316. The range check above matters here, because
        // number 0 would give 66312, the right brake's event.
        SendKeyEvent(66312 + engine, 0);
        // No restart is planned after a collision or during a bird strike.
        if (ObjectOfInterest.CollisionCounter == 0 && !LinkInputs.BirdStrikeActive) {
            SimWrites.RestartEngine = engine;
            SimWrites.RestartDelay = Random(5) + 10;
        }
    }
    // Tests the stored delay, so a restart planned by an earlier call is logged again, with the
    // engine kept then and not necessarily the one passed now.
    if (SimWrites.RestartDelay != 0)
        LogF("Engine %d will be allowed to restart in %d seconds.", SimWrites.RestartEngine, SimWrites.RestartDelay);
}

// Failures that go to the simulator as key events through the module,
// whatever the simulator. False for every other code.
bool KeyEventFailure(int code, int number) {
    switch (code) {
    case SA_HYDRAULICS: SendKeyEvent(66309, 0); return true;
    case SA_VACUUM: SendKeyEvent(66305, 0); return true;
    case SA_PITOT: SendKeyEvent(66307, 0); return true;
    case SA_LEFT_BRAKE: SendKeyEvent(66311, 0); return true;
    case SA_RIGHT_BRAKE: SendKeyEvent(66312, 0); return true;
    case SA_ELECTRICS:
        PlayFailureSound(2);
        SendKeyEvent(66306, 0);
        return true;
    case SA_BRAKES:
        // Sent once until the flag is cleared. A repeat still returns true below, so SimAction
        // doesn't try the code on another route.
        if (!SimWrites.TotalBrakeFailureSent) {
            SendKeyEvent(66310, 0);
            SimWrites.TotalBrakeFailureSent = 1;
        }
        return true;
    case SA_PRESSURISATION:
        PlayFailureSound(3);
        SendKeyEvent(66841, 0);
        SetLvarInt(1, "(L:ORVOPRESSFAIL,bool)");
        SimWrites.PressurisationFailed = 1;
        return true;
    case SA_ENGINE_FAILURE:
        EngineFailure(number);
        return true;
    default:
        return false;
    }
}

} // namespace

void EncodePayloadStation(const FsuipcStation& in, unsigned char out[PayloadStationRecordSize]) {
    PutF64(out, in.WeightLbs);
    // Only the weight is interpreted. The other bytes travel unchanged, so stations read and then
    // written back keep them.
    std::memcpy(out + 8, in.Rest, sizeof in.Rest);
}

void DecodePayloadStation(const unsigned char in[PayloadStationRecordSize], FsuipcStation* out) {
    out->WeightLbs = GetF64(in);
    std::memcpy(out->Rest, in + 8, sizeof out->Rest);
}

// The SimConnect route. As in FsuipcAction, a code without a case is looked up among the
// instruments, and one found in neither place does nothing.
void SimConnectAction(int code, int number, int value) {
    if (!SimLink.Handle) return;
    using namespace SimConnectIds;
    switch (code) {
    case SA_ATC_IDENTITY:
        SimConnectAtcIdentity(number);
        return;
    case SA_PAYLOAD_STATIONS: {
        const int n = StationsToWrite(PayloadStationMax);
        for (int i = 1; i <= n; ++i) {
            const double w = LinkInputs.Stations[i - 1].WeightLbs;
            // Station numbers start at 1: station 1 takes its weight from Stations[0] and uses
            // definition 16. A refused write is logged and the loop goes on with the remaining
            // stations.
            const sim::Result r = SetNumber(DefStationWeightFirst + static_cast<uint32_t>(i) - 1, w);
            if (r != sim::kOk)
                LogF("ERROR: SimConnect Payload Write Error=%ld Stn=%d Wgt=%d stncnt=%d", static_cast<long>(r), i,
                     SaturateInt(w), n);
        }
        return;
    }
    case SA_FUEL_TANK:
        SimConnectFuelTank(number);
        return;
    case SA_FETCH_AIR_PATH:
        // Only asks for the path; the answer comes later as a message, whereas the FSUIPC route
        // has filled SimLink.AirPath by the time it returns.
        sim::RequestSystemState(SimLink.Handle, ReqPayloadWeights, "AircraftLoaded");
        return;
    case SA_OIL_LEAK: {
        char name[64];
        std::snprintf(name, sizeof name, "GENERAL ENG OIL LEAKED PERCENT:%d", number);
        SetSingleDatum(DefOilLeak, name, "percent", value / 10000.0);
        return;
    }
    case SA_ENGINE_FIRE: {
        // The range check keeps a wrong engine number out of the variable name built below.
        if (InterfaceEnginesValue() != 0 || number < 1 || number > 4) return;
        char name[32];
        std::snprintf(name, sizeof name, "ENG ON FIRE:%d", number);
        SetSingleDatum(DefEngineFire, name, "bool", 1.0);
        return;
    }
    default:
        break;
    }
    if (const InstrumentFailure* f = FindInstrument(code)) SetSingleDatum(f->Definition, f->Variable, "enum", 1.0);
}

void SimAction(int code, int number, int value) {
    // Recorded before any route is chosen, so the last action shows here even if no link was open
    // to carry it out.
    SimWrites.LastActionCode = code;
    SimWrites.LastActionNumber = number;

    if (KeyEventFailure(code, number)) return;

    if (code == SA_REMOVE_OBJECT) {
        // Removal goes through FSUIPC even when SimConnect is open, and without FSUIPC nothing
        // happens.
        if (!SimLink.FsuipcOpen) return;
        uint8_t zap[12];
        PutI32(zap, number);
        PutI32(zap + 4, 0xFFFF);
        PutI32(zap + 8, 0);
        FsWrite(FsRemoveObject, sizeof zap, zap);
        const int r = FsProcess();
        if (Options.EnableDiscoveryLogging) LogF("Zap result = %d", r);
        return;
    }

    if (SimLink.SimConnectOpen) {
        SimConnectAction(code, number, value);
        // The flight number is the one action that may use both links: if the simulator still
        // doesn't show the number after the SimConnect write, it is written through FSUIPC too.
        if (code == SA_ATC_IDENTITY && SimLink.FsuipcOpen && !CheckATCFlightNumber(number))
            FsWriteFlightNumber(number);
        // With SimConnect open, the other codes never reach FsuipcAction, even when
        // SimConnectAction has nothing to do for them.
        return;
    }
    if (SimLink.FsuipcOpen) FsuipcAction(code, number, value);
}
