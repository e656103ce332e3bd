/*
 * Carries the gauge's changes to the simulator and brings back its replies. CheckSimInterface
 * opens the links and has to run first; after that SimAction plays sounds and key events itself
 * and hands other codes to SimConnect if it is open, otherwise to FSUIPC. Station weights and tank
 * amounts travel through Link: the LinkStation, LinkStationCount and LinkTank setters fill it, and
 * actions 11 and 20 then write it out. Replies from SimConnect arrive later in SimConnectReceive,
 * while FSUIPC exchanges finish inside the call. The remaining functions compare the loading with
 * the plan, check the station and tank mapping, and average the G force.
 */
#include "legacy/gauge/simlink.h"

#include <cstdio>
#include <cstring>

#include "legacy/common/planning.h"
#include "legacy/common/airline.h"
#include "legacy/common/planning.h"
#include "legacy/common/loading.h"
#include "legacy/common/weather.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/screen/sim.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/shell.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/panel/gauge.h"

namespace legacy {

LinkState Link;
LoadTargets Loading;

namespace {

// The position is the tank number less one, and TankOffsets, TankGallons and TankLevel share this
// order. Tank 4, left main, is index 3 here and offset 0x0B7C below. Change the order in one and
// the others must follow.
const char* const TankNames[TankCount] = {
    "FUEL TANK CENTER QUANTITY",     "FUEL TANK CENTER2 QUANTITY",   "FUEL TANK CENTER3 QUANTITY",
    "FUEL TANK LEFT MAIN QUANTITY",  "FUEL TANK LEFT AUX QUANTITY",  "FUEL TANK LEFT TIP QUANTITY",
    "FUEL TANK RIGHT MAIN QUANTITY", "FUEL TANK RIGHT AUX QUANTITY", "FUEL TANK RIGHT TIP QUANTITY",
    "FUEL TANK EXTERNAL1 QUANTITY",  "FUEL TANK EXTERNAL2 QUANTITY",
};

const uint32_t TankOffsets[TankCount] = {0x0B74, 0x1244, 0x124C, 0x0B7C, 0x0B84, 0x0B8C,
                                         0x0B94, 0x0B9C, 0x0BA4, 0x1254, 0x125C};

// One failure of a panel instrument, with what each link needs for it: datum and definition for
// SimConnect, offset for FSUIPC.
struct PanelAction {
    int code;
    const char* datum;
    int definition;
    uint32_t offset;   // FSUIPC byte; 0 for "process only"
};
// Codes 101 and 102 share definition 325. DefineOnce gives it its datum only once, so either code
// can come first.
const PanelAction PartialPanel[] = {
    {100, "PARTIAL PANEL COMPASS", 317, 0x3BDC},          {101, "PARTIAL PANEL NAV", 325, 0},
    {102, "PARTIAL PANEL NAV", 325, 0x3BE2},              {103, "PARTIAL PANEL COMM", 316, 0x3BDA},
    {104, "PARTIAL PANEL COMM", 316, 0x3BDB},             {105, "PARTIAL PANEL ADF", 312, 0x3BD6},
    {106, "PARTIAL PANEL HEADING", 322, 0x3BE0},          {107, "PARTIAL PANEL TRANSPONDER", 324, 0x3BE4},
    {108, "PARTIAL PANEL VERTICAL VELOCITY", 323, 0x3BE7}, {109, "PARTIAL PANEL TURN COORDINATOR", 327, 0x3BE5},
    {110, "PARTIAL PANEL FUEL INDICATOR", 321, 0x3BDF},   {200, "PARTIAL PANEL PITOT", 326, 0x3BE3},
    {201, "PARTIAL PANEL ALTIMETER", 314, 0x3BD8},        {202, "PARTIAL PANEL ATTITUDE", 315, 0x3BD9},
    {203, "PARTIAL PANEL AVIONICS", 319, 0x3BDB},         {204, "PARTIAL PANEL AIRSPEED", 313, 0x3BD7},
};

const PanelAction* FindPanelAction(int code) {
    for (const PanelAction& a : PartialPanel)
        if (a.code == code) return &a;
    // Null means the code is no panel failure, and both action functions then do nothing with it.
    return nullptr;
}

#ifndef LEGACY_QORM9
void AddDatum(int def, const char* name, const char* unit, sim::DataType type = sim::DataType::Float64) {
    if (def < 0 || def >= DefinitionCount) return;
    // Only an accepted datum is counted, so a refused one leaves the count at 0 and DefineOnce
    // tries again on the next action.
    if (sim::AddToDataDefinition(Link.Handle, static_cast<uint32_t>(def), name, unit, type) == sim::kOk)
        ++Link.DatumCount[def];
}

// The one-datum definitions get their datum the first time an action uses
// them; later calls only set it.
void DefineOnce(int def, const char* name, const char* unit, sim::DataType type = sim::DataType::Float64) {
    if (def < 0 || def >= DefinitionCount || Link.DatumCount[def] > 0) return;
    AddDatum(def, name, unit, type);
}

// Sends exactly eight bytes, so the definition must hold a single Float64 datum. This is why
// definitions are never allowed to gather a second one.
void SetDouble(int def, double value) {
    sim::SetDataOnSimObject(Link.Handle, static_cast<uint32_t>(def), sim::kObjectIdUser, 0, 0, sizeof value, &value);
}

// Needs Link.Handle to be set. Tank i gets definition i and station s gets 10 + s, so station 1 is
// definition 11, right after the last tank's 10.
void MakeStartDefinitions() {
    for (int i = 0; i < TankCount; ++i) AddDatum(DefTankFirst + i, TankNames[i], "gallons");
    char name[64];
    for (int s = 1; s <= StationCapacity; ++s) {
        std::snprintf(name, sizeof name, "PAYLOAD STATION WEIGHT:%d", s);
        AddDatum(DefStationBase + s, name, "pounds");
    }
}

#endif

// Limits the station count to the array, to the link's own cap and to zero or more. With 80
// stations and a cap of 60 it gives 60.
int StationsToWrite(int cap) {
    int n = Link.SimStationCount;
    if (n > StationCapacity) n = StationCapacity;
    if (n > cap) n = cap;
    return n < 0 ? 0 : n;
}

// Only queues the write; nothing reaches the simulator until FsProcess runs. Several writes may be
// queued and sent together, as action 11 does.
bool FsWrite(uint32_t offset, uint32_t size, const void* src) {
    return fsuipc::Write(offset, size, src, &Link.FsuipcResult) != 0;
}
void FsProcess() { fsuipc::Process(&Link.FsuipcResult); }
void FsByte(uint32_t offset, uint8_t value) {
    FsWrite(offset, 1, &value);
    FsProcess();
}

// One bit for each engine: engine 3 gives 4. Numbers outside 1 to 4 give 0, which means no engine.
uint8_t EngineBit(int value) {
    switch (value) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 8;
    default: return 0;
    }
}

void WeightGroup() {
    // Fuel and payload are read afresh first, so that the total below includes what the loading
    // has just changed.
    GetFuelTanks();
    GetSimPayload();
    const int total = EmptyWeightPounds() + Load.SimPayload + FuelWeightPounds();
    double t = total;
    FsWrite(0x30C0, 8, &t);
    FsProcess();
    double m = t * 32.174049;
    FsWrite(0x30C8, 8, &m);
    FsProcess();
    FsWrite(0x3BFC, 4, &m);
    FsProcess();
}

} // namespace

int SimulatorKind() { return Link.SimKind; }
int FsuipcConnected() { return Link.FsuipcOpen; }
// SimAction writes the stations through whichever link is up.
int PayloadWritable() { return Link.LinkUp ? 1 : 0; }
int LastActionCode() { return Link.LastActionCode; }
int LastActionValue() { return Link.LastActionValue; }
int LastEngineBits() { return Link.LastEngineBits; }

// Forgets the SimConnect handle without closing it, so an open session has to be closed before
// this. The cleared datum counts make the next actions define their data anew.
void ResetLink() {
    std::memset(&Link, 0, sizeof Link);
    std::memset(&Loading, 0, sizeof Loading);
}

// Can be called again: a link that is already open is left alone, and one that failed is tried
// once more.
void CheckSimInterface() {
    Link.SimKind = HasSimConnect ? SimKindFsx : SimKindFs2004;
#ifndef LEGACY_QORM9
    if (!Link.SimConnectOpen) {
        sim::Handle h = nullptr;
        if (sim::Open(&h, "QORM") < 0 || !h) {
            Link.Handle = nullptr;
            // The kind also steers the rest of this call, which then asks FSUIPC for FS2004, and
            // later the choice of crash test in the shell.
            Link.SimKind = SimKindFs2004;
            LogMessage("SimConnect Initialization Failed");
            Link.SimConnectOpen = 0;
            Link.LinkUp = 0;
        } else {
            // The handle must be stored before MakeStartDefinitions, which adds its data through
            // it.
            Link.Handle = h;
            LogMessage("SimConnect Initialized Successfully");
            MakeStartDefinitions();
            Link.SimConnectOpen = 1;
            Link.LinkUp = 1;
        }
    }
#endif
    if (Link.FsuipcOpen) return;
    // An earlier try may have opened FSUIPC and then failed the test read, leaving FsuipcOpen at
    // 0. Closing first lets the new open start fresh.
    fsuipc::Close();
    const uint32_t version = Link.SimKind == SimKindFs2004 ? fsuipc::SIM_FS2004 : fsuipc::SIM_FSX;
    if (!fsuipc::Open(version, &Link.FsuipcResult, Link.FsuipcBuffer, sizeof Link.FsuipcBuffer)) return;
    uint8_t time[3] = {0, 0, 0};
    // The three bytes are not used. The read only proves that the simulator answers, and the link
    // counts as open only after that.
    if (!fsuipc::Read(0x0238, 3, time, &Link.FsuipcResult) || !fsuipc::Process(&Link.FsuipcResult)) return;
    LogMessage(Link.SimKind == SimKindFs2004 ? "FS9 FSUIPC Initialized Successfully"
                                            : "FSX FSUIPC Initialized Successfully");
    Link.LinkUp = 1;
    Link.FsuipcOpen = 1;
}

void SimConnectReceive(const sim::Recv* msg, uint32_t size, void*) {
    // Each message is checked against the size of its own type before it is cast, so a short one
    // is dropped and not read past its end.
    if (!msg || size < sizeof(sim::Recv)) return;
    switch (msg->kind) {
    case sim::RecvKind::Exception:
        if (size < sizeof(sim::RecvException)) return;
        Link.LastException = static_cast<int>(static_cast<const sim::RecvException*>(msg)->exception);
        // Error and ready are set together, so code waiting for the weather stops waiting and can
        // tell that it failed.
        Link.WeatherError = 1;
        Link.WeatherPending = 0;
        Link.WeatherReady = 1;
        // The station has no observation: the request ends without a METAR.
        if (Link.LastException == sim::kExceptionWeatherUnableToGetObservation && WeatherRequest.Pending) {
            WeatherRequest.Pending = 0;
            WeatherRequest.Received = 1;
            WeatherRequest.Error = WeatherNoMetar;
        }
        break;
    case sim::RecvKind::WeatherObservation: {
        if (size < sizeof(sim::RecvWeatherObservation)) return;
        const auto* w = static_cast<const sim::RecvWeatherObservation*>(msg);
        // Only the answer to request 1 is taken as the weather report; other observations change
        // nothing.
        if (w->requestId != 1) return;
        // The precision stops the copy at the end of the message's field, even if the text there
        // has no terminator.
        std::snprintf(Link.ObservedMetar, sizeof Link.ObservedMetar, "%.*s", static_cast<int>(sizeof w->metar),
                      w->metar);
        Link.WeatherError = 0;
        Link.WeatherPending = 0;
        Link.WeatherReady = 1;
        // The text has to be in WeatherText before GetMetar is called below, whose result decides
        // between WeatherOk and WeatherNoMetar.
        std::snprintf(WeatherText, WeatherTextSize, "%s", Link.ObservedMetar);
        WeatherRequest.Pending = 0;
        WeatherRequest.Received = 1;
        WeatherRequest.Error = GetMetar() == 1 ? WeatherOk : WeatherNoMetar;
        break;
    }
    case sim::RecvKind::SystemState: {
        if (size < sizeof(sim::RecvSystemState)) return;
        const auto* s = static_cast<const sim::RecvSystemState*>(msg);
        // Takes at most 255 characters, which leaves room for the terminator in the 256 bytes of
        // AirFile.
        std::snprintf(Link.AirFile, sizeof Link.AirFile, "%.255s", s->text);
        char line[320];
        std::snprintf(line, sizeof line, "AirFile from SimConnect: %s", Link.AirFile);
        LogMessage(line);
        break;
    }
    default: break;
    }
}

// Codes 301 to 308, and 700 with an engine from 1 to 4, are key events and return without needing
// either link. Others go to one link only, and are dropped if neither is open. The code and value
// are remembered in every case.
void SimAction(int code, int value, int extra) {
    Link.LastActionCode = code;
    Link.LastActionValue = value;
    switch (code) {
    case 301: KeyEvent(66309); return;
    case 302: KeyEvent(66305); return;
    case 303: FailureSound(2); KeyEvent(66306); return;
    case 304: KeyEvent(66307); return;
    case 305: KeyEvent(66310); return;
    case 306: KeyEvent(66311); return;
    case 307: KeyEvent(66312); return;
    case 308: FailureSound(3); KeyEvent(66841); return;
    case 700:
        if (value >= 1 && value <= 4) {
            FailureSound(1);
            // The four key events are consecutive: engine 1 gives 66313 and engine 4 gives 66316.
            KeyEvent(static_cast<uint32_t>(66312 + value));
            return;
        }
        break;
    default: break;
    }
    // FSUIPC gets the action only while SimConnect is closed, so one action is never written
    // twice.
    if (HasSimConnect && Link.SimConnectOpen) SimConnectAction(code, value, extra);
    else if (Link.FsuipcOpen) FsuipcAction(code, value, extra);
}

#ifdef LEGACY_QORM9
int SimConnectAction(int, int, int) { return 0; }
#else
// Returns 0 without a handle and otherwise 1. The 1 does not mean that the simulator accepted the
// data, nor that the code was known.
int SimConnectAction(int code, int value, int extra) {
    if (!Link.Handle) return 0;
    switch (code) {
    case 10: {
        char number[8];
        // The datum is eight bytes long, so at most seven characters of the number fit before the
        // terminator.
        std::snprintf(number, sizeof number, "%d", value);
        DefineOnce(DefAtcFlightNumber, "ATC FLIGHT NUMBER", "", sim::DataType::String8);
        sim::SetDataOnSimObject(Link.Handle, DefAtcFlightNumber, sim::kObjectIdUser, 0, 0, sizeof number, number);
        char airline[64] = {};
        std::snprintf(airline, sizeof airline, "%s", Airline.AtcName);
        DefineOnce(DefAtcAirline, "ATC AIRLINE", "", sim::DataType::String64);
        sim::SetDataOnSimObject(Link.Handle, DefAtcAirline, sim::kObjectIdUser, 0, 0, sizeof airline, airline);
        break;
    }
    case 11: {
        const int n = StationsToWrite(StationCapacity);
        for (int s = 1; s <= n; ++s) SetDouble(DefStationBase + s, Link.Stations[s - 1].weight);
        break;
    }
    case 20:
        // Definition numbers for tanks start at 0, so value - 1 serves as both the definition and
        // the index.
        if (value >= 1 && value <= TankCount) SetDouble(value - 1, Link.TankGallons[value - 1]);
        break;
    // The reply comes as a SystemState message, and SimConnectReceive stores it in Link.AirFile.
    case 32: sim::RequestSystemState(Link.Handle, 1, "AircraftLoaded"); break;
    case 50: {
        // The definition names one engine; another engine's leak replaces it.
        if (Link.OilEngineDefined != value) {
            // Without this clearing, the new engine's datum would join the old one and SetDouble's
            // eight bytes would no longer match the definition.
            sim::ClearDataDefinition(Link.Handle, DefOilLeak);
            Link.DatumCount[DefOilLeak] = 0;
            char name[64];
            std::snprintf(name, sizeof name, "GENERAL ENG OIL LEAKED PERCENT:%d", value);
            AddDatum(DefOilLeak, name, "percent");
            Link.OilEngineDefined = value;
        }
        // The extra argument counts ten-thousandths: 2500 is sent as 0.25. The FSUIPC side scales
        // it the same way.
        SetDouble(DefOilLeak, extra / 10000.0);
        break;
    }
    case 800:
        if (value >= 1 && value <= 4 && Link.FireEngineDefined != value) {
            sim::ClearDataDefinition(Link.Handle, DefEngineFire);
            Link.DatumCount[DefEngineFire] = 0;
            char name[32];
            // The index in this name is counted from 0, so engine 2 becomes "ENG ON FIRE:1".
            std::snprintf(name, sizeof name, "ENG ON FIRE:%d", value - 1);
            AddDatum(DefEngineFire, name, "bool");
            Link.FireEngineDefined = value;
        }
        SetDouble(DefEngineFire, 1.0);
        break;
    default:
        if (const PanelAction* a = FindPanelAction(code)) {
            DefineOnce(a->definition, a->datum, "enum");
            SetDouble(a->definition, 1.0);
        }
        break;
    }
    return 1;
}
#endif

void FsuipcAction(int code, int value, int extra) {
    if (!Link.FsuipcOpen) return;
    switch (code) {
    case 10: {
        char number[12] = {};
        std::snprintf(number, sizeof number, "%d", value);
        FsWrite(0x3130, 12, number);
        FsProcess();
        break;
    }
    case 11: {
        // The FSUIPC limit of 60 stations applies here, not the 300 of SimConnect. Whole 48-byte
        // records are written, so the positions in Link.Stations go out along with the weights.
        const int32_t n = StationsToWrite(FsuipcStationMax);
        FsWrite(0x13FC, 4, &n);
        if (n > 0) FsWrite(0x1400, static_cast<uint32_t>(n * sizeof(SimStation)), Link.Stations);
        FsProcess();
        if (Link.SimKind == SimKindFs2004) WeightGroup();
        break;
    }
    case 12: {
        // The field has 12 bytes including the terminator. A longer id is not written at all,
        // rather than cut short.
        if (std::strlen(Link.AtcId) > 11) break;
        char id[12] = {};
        std::memcpy(id, Link.AtcId, std::strlen(Link.AtcId));
        FsWrite(0x313C, 12, id);
        FsProcess();
        char line[64];
        std::snprintf(line, sizeof line, "FSUIPC ACID: %s", id);
        LogMessage(line);
        break;
    }
    case 13: WeightGroup(); break;
    case 20:
        if (value >= 1 && value <= TankCount && Link.TankLevel[value - 1] > 0) {
            // A full tank is 128 * 65536 = 8388608 in this fixed-point form, so a level of 0.5 is
            // written as 4194304.
            const int32_t level = static_cast<int32_t>(Link.TankLevel[value - 1] * 128.0 * 65536.0);
            FsWrite(TankOffsets[value - 1], 4, &level);
            FsProcess();
        }
        break;
    case 32: {
        std::memset(Link.AirFile, 0, sizeof Link.AirFile);
        fsuipc::Read(0x3C00, sizeof Link.AirFile, Link.AirFile, &Link.FsuipcResult);
        // The buffer is filled here, not by the Read above, so the terminator and the log line
        // must come after it.
        FsProcess();
        Link.AirFile[sizeof Link.AirFile - 1] = '\0';
        char line[320];
        std::snprintf(line, sizeof line, "AirFile from FSUIPC: %s", Link.AirFile);
        LogMessage(line);
        break;
    }
    case 50: {
        // Indexed by engine, with engine 1 first; the offsets go down by 0xC0 from one engine to
        // the next.
        static const uint32_t offsets[4] = {0x3B68, 0x3AA8, 0x39E8, 0x3928};
        if (value < 1 || value > 4) break;
        const double leak = extra / 10000.0;
        FsWrite(offsets[value - 1], 8, &leak);
        FsProcess();
        break;
    }
    case 310: FsByte(0x32F8, 1); break;
    case 311: FsByte(0x32F8, 2); break;
    case 312: FsByte(0x32F8, 4); break;
    case 800: {
        const uint8_t bit = EngineBit(value);
        FailureSound(1);
        FsWrite(0x3366, 1, &bit);
        Link.LastEngineBits = bit;
        FsProcess();
        break;
    }
    case 900: {
        // The engine bits sit in the upper half of the byte: engine 3 gives 4, shifted to 0x40.
        // Actions 310 to 312 use the lower bits of the same byte.
        const uint8_t bit = static_cast<uint8_t>(EngineBit(value) << 4);
        FsWrite(0x32F8, 1, &bit);
        Link.LastEngineBits = bit;
        FsProcess();
        break;
    }
    default:
        if (const PanelAction* a = FindPanelAction(code)) {
            // Code 101 has no offset, so for it the link is only processed and nothing is written.
            if (a->offset) FsByte(a->offset, 1);
            else FsProcess();
        }
        break;
    }
}

void ReadRouteIdents() {
    Execute("1 (>L:NUMBER,number)");
    // The value is read back first, and FPACTIVE is set only if the 1 really arrived.
    if (CalcInt("(L:NUMBER,number)") == 1) Execute("1 (>L:FPACTIVE,bool)");
    char name[16];
    // Each ident comes as four named values, one character code apiece: ORVOFROM0 holding 75 gives
    // 'K' as the first letter. The fifth byte is the terminator.
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof name, "ORVOFROM%d", i);
        Link.RouteFrom[i] = static_cast<char>(static_cast<int>(NamedValue(RegisterNamed(name))));
        std::snprintf(name, sizeof name, "ORVODEST%d", i);
        Link.RouteTo[i] = static_cast<char>(static_cast<int>(NamedValue(RegisterNamed(name))));
    }
    Link.RouteFrom[4] = Link.RouteTo[4] = '\0';
}

int StartLoading() {
    Mon.Stage = Mon.ActualStage = 2;
    // Read once, so that the three start times are exactly equal.
    const int start = TokenInt(panel::TOKEN_ELAPSED_SECONDS);
    for (int& s : Loading.LoadingStart) s = start;
    for (int& c : Loading.LoadingCounters) c = 0;
    return ReadSimStations();
}

// Returns 1 only when fuel, payload and passengers have all reached the plan. Without autoload the
// passenger count is worked out from the payload and stored back; with autoload the stored count
// is used as it stands.
int LoadingComplete() {
    GetSimPayload();
    const int payload = Load.SimPayload;
    const double gallons = CalcNumber("(A:FUEL TOTAL QUANTITY,gallons)");
    int count = Loading.LoadedPassengers;
    // The targets are the plan's; the loading page judges by the same.
    const int planned = Plan.Passengers;
    if (!Loading.Autoload) {
        // At 200 pounds a head or more, everyone planned counts as aboard. Below that the payload
        // is divided by the load weight of one passenger, and the result never exceeds the plan.
        const bool full = payload >= planned * 200;
        if (!full) count = payload / PassengerLoadWeight();
        if (full || count > planned) count = planned;
        Loading.LoadedPassengers = count;
    }
    // The density is in tenths, so a value of 67 makes 1000 gallons count as 6700.
    const double fuel = gallons * FuelDensityTenths() / 10.0;
    // Allows about two percent less than planned, in whole numbers: for 10050 it is 10050 - 200 -
    // 1 = 9849.
    const int fuelFloor = Plan.PlannedFuel - (Plan.PlannedFuel / 100) * 2 - 1;
    if (fuel < fuelFloor || payload < Plan.Payload || count < planned) return 0;
    return 1;
}

// Gives the average once in every 20 calls and 0 in between, so callers must take 0 as "not ready
// yet".
int AverageGForce() {
    const double g = CalcNumber("(A:G FORCE,Gforce)");
    // Summed as whole ten-thousandths: 1.25 G adds 12500, and the average comes back in that same
    // scale.
    Link.GSum += static_cast<int>(g * 10000.0);
    if (++Link.GCount < 20) return 0;
    Link.GAverage = Link.GSum / 20;
    Link.GSum = Link.GCount = 0;
    return Link.GAverage;
}

// Returns 1 when the mapping fits, -1 for a station, -2 for a tank in use without a mapping and -3
// for a mapped tank not in use. Later findings replace earlier ones, so only the last is reported.
int CheckMapping() {
    int result = 1;
    const int n = Link.SimStationCount;
    // A count of 0 gives nothing to compare with, so the station test is skipped.
    if (n > 0) {
        // A mapped station the simulator does not have: stations 1..n exist,
        // so entry i + 1 is missing from i = n on.
        for (int i = 0; i < StationCapacity; ++i)
            if (Loading.StationMapped[i + 1] == 1 && i >= n) result = -1;
    }
    // The aircraft's own tank count may exceed the arrays, which hold 11.
    const int tanks = Loading.AircraftTankCount > TankCount ? TankCount : Loading.AircraftTankCount;
    for (int i = 0; i < tanks; ++i) {
        if (Loading.TankInUse[i] == 1 && Loading.TankMapping[i] == 0) result = -2;
        if (Loading.TankInUse[i] != 1 && Loading.TankMapping[i] > 0) result = -3;
    }
    return result;
}

} // namespace legacy

namespace legacy {

// The loading's stations and tanks, as actions 11 and 20 write them.
void LinkStation(int station, const char* name, double pounds) {
    // Stations are numbered from 1, and others are ignored. Only weight and name change; the
    // position of the station stays as it was.
    if (station < 1 || station > StationCapacity) return;
    SimStation& s = Link.Stations[station - 1];
    s.weight = pounds;
    std::snprintf(s.name, sizeof s.name, "%s", name ? name : "");
}

void LinkStationCount(int count) {
    // Kept within 0 to 300, so loops over Link.Stations stay inside the array.
    Link.SimStationCount = count < 0 ? 0 : count > StationCapacity ? StationCapacity : count;
}

void LinkTank(int tank, double gallons, double level) {
    if (tank < 1 || tank > TankCount) return;
    // Both forms are kept because the links differ: SimConnect writes the gallons, FSUIPC the
    // level.
    Link.TankGallons[tank - 1] = gallons;
    Link.TankLevel[tank - 1] = level;
}

} // namespace legacy
