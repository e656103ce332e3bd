// The simulator's payload stations and fuel tanks, and the weight figures
// built on them and on the load map.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/groundops/loadmap.h"
#include "engine/simlink/simaction.h"
#include "engine/simlink/simwrites.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/departure.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"

namespace {

constexpr int StationErrorLineLimit = 200;

// The order is the tank index used throughout FuelTanks.Tanks, and the words go straight into the
// simulator's variable names, so both spelling and position matter.
const char* const TankVarNames[FuelTankCount] = {"CENTER",    "CENTER2",   "CENTER3",  "LEFT MAIN",
                                                 "LEFT AUX",  "LEFT TIP",  "RIGHT MAIN", "RIGHT AUX",
                                                 "RIGHT TIP", "EXTERNAL1", "EXTERNAL2"};

// The three readings of a tank the monitor takes every cycle.
enum TankReading { TankCapacity, TankQuantity, TankLevel, TankReadings };

// "(A:FUEL TANK <name> <what>,<unit>)", formatted once for every tank.
const char* TankText(int tank, int reading) {
    // In static storage: a module unloaded by the simulator leaves no
    // allocation behind.
    static char t[FuelTankCount][TankReadings][96];
    // The initializer runs on the first call alone; later calls just index the finished table.
    // TankText(3, TankQuantity) gives "(A:FUEL TANK LEFT MAIN QUANTITY,gallons)". The returned
    // text stays valid and unchanged afterwards.
    static const auto* texts = [] {
        const char* what[TankReadings] = {"CAPACITY", "QUANTITY", "LEVEL"};
        const char* unit[TankReadings] = {"gallons", "gallons", "percent over 100"};
        for (int k = 0; k < FuelTankCount; ++k)
            for (int r = 0; r < TankReadings; ++r)
                std::snprintf(t[k][r], sizeof t[k][r], "(A:FUEL TANK %s %s,%s)", TankVarNames[k], what[r], unit[r]);
        return t;
    }();
    return texts[tank][reading];
}

double TankVar(int tank, int reading) {
    // Starts at 0 so that a reading which stores nothing counts as an empty tank.
    double v = 0;
    GetFixedAVar(TankText(tank, reading), &v, nullptr, nullptr);
    return v;
}

int StationCountFromSim() {
    double v = 0;
    GetAVar("(A:PAYLOAD STATION COUNT,number)", &v, nullptr, nullptr);
    return static_cast<int>(v);
}

// The line count lives in LoadState and is shared by the weight and name checks, so a station
// asked for wrongly every cycle cannot flood the log.
void StationError(const char* what, int station) {
    if (LoadState.StationErrorLines >= StationErrorLineLimit) return;
    ++LoadState.StationErrorLines;
    LogF("ERROR: %s sought for station: %d", what, station);
}

// The simulator link writes the stations from its own copy.
void MirrorStationsToLink() {
    // Has to run after SimStations changes and before an action that writes the stations, or the
    // link would send the old weights. All slots are copied, not just those within the count.
    LinkInputs.StationCount = LoadState.SimStationCount;
    for (int i = 0; i < StationSlotCount; ++i) LinkInputs.Stations[i].WeightLbs = SimStations[i].Weight;
}

}  // namespace

// Rereads every tank and returns how many have a capacity. logFlag affects the log alone; the
// figures are refreshed either way.
int GetFuelTanks(int logFlag) {
    FuelTankTable& f = FuelTanks;
    for (FuelTank& t : f.Tanks) {
        t.Quantity = t.Capacity = 0;
        t.Level = 0;
    }
    f.TotalCapacity = 0;
    for (int t = 0; t < FuelTankCount; ++t) {
        const double cap = TankVar(t, TankCapacity);
        f.Tanks[t].Capacity = static_cast<int>(cap);
        // The total adds the reading before its fraction is dropped. A tank of less than one
        // gallon is stored as 0 and is not counted as a tank with capacity below.
        f.TotalCapacity += cap;
    }
    for (int t = 0; t < FuelTankCount; ++t) f.Tanks[t].Quantity = static_cast<int>(TankVar(t, TankQuantity));
    for (int t = 0; t < FuelTankCount; ++t) f.Tanks[t].Level = TankVar(t, TankLevel);
    // The weight comes from the monitor's total gallons, not from the tank quantities just read.
    // PlaneFuelType is in tenths of a weight unit per gallon: 67 with 1005 gallons gives 67335,
    // and the integer division by 10 makes it 6733.
    f.FuelWeight = static_cast<int>(Plane.PlaneFuelType * Monitor.FuelGallons) / 10;
    LinkInputs.FuelWeight = f.FuelWeight;

    int withCapacity = 0;
    for (int t = 0; t < FuelTankCount; ++t)
        if (f.Tanks[t].Capacity != 0) ++withCapacity;
    // The monitor asks every cycle; the capacities line is built only for the
    // log, and only until the load is complete: the departure checks read
    // the tanks on every page after that.
    if (logFlag == 1 && DeparturePages.LoadCompleteTime == 0) {
        char text[256] = "";
        for (int t = 0; t < FuelTankCount; ++t) {
            char one[24];
            std::snprintf(one, sizeof one, "%s%d GAL", t ? ", " : "", f.Tanks[t].Capacity);
            BoundedCat(text, sizeof text, one);
        }
        char fuel[32];
        DisplayFuel(f.FuelWeight, Profile.Liquid, 0, Plane.PlaneFuelType, fuel, sizeof fuel);
        LogF("A/C reports %s of fuel is loaded into %d tanks with the following capacities...", fuel, withCapacity);
        LogMessage(text);
    }
    return withCapacity;
}

double GetSimStationWeight(int station) {
    // Stations are numbered from 1, while SimStations is indexed from 0. The number must lie
    // within both the link's count and the slot table; otherwise the error is logged and the
    // weight is 0.
    if (station < 1 || station > SimLink.StationCount || station > StationSlotCount) {
        StationError("Weight", station);
        return 0;
    }
    double v = 0;
    GetFixedAVar(PayloadWeightText(station), &v, nullptr, nullptr);
    return v;
}

const char* GetSimStationName(int station, char* text) {
    // Emptied first, so a refused station gives an empty name instead of what the buffer held
    // before.
    text[0] = '\0';
    if (station < 1 || station > SimLink.StationCount || station > StationSlotCount) {
        StationError("Name", station);
        return text;
    }
    char var[64];
    std::snprintf(var, sizeof var, "(A:PAYLOAD STATION NAME:%d,string)", station);
    GetAVar(var, nullptr, nullptr, text);
    return text;
}

void GetSimPayload() {
    LoadState.SimPayload = 0;
    int n = StationCountFromSim();
    if (n > StationSlotCount) n = StationSlotCount;
    for (int i = 1; i <= n; ++i) {
        SimStations[i - 1].Weight = GetSimStationWeight(i);
        // Each weight loses its fraction before it is added: two stations of 170.9 make 340, not
        // 341. The stored station weight is not cut here.
        LoadState.SimPayload += static_cast<int>(SimStations[i - 1].Weight);
    }
    LinkInputs.PayloadWeight = LoadState.SimPayload;
}

// Rebuilds the station table from the simulator, in one of two ways by simulator version, then
// passes it on to the link's copy. Names are filled in for version 10 only; elsewhere they stay
// empty after the wipe.
void ReadSimStations() {
    for (SimStation& s : SimStations) {
        s.Weight = 0;
        s.Name[0] = '\0';
    }
    int count = StationCountFromSim();
    const bool discovery = Options.EnableDiscoveryLogging && Options.DisableLogLoading < 3;
    LogBuffer[0] = '\0';
    // Logged before the count is limited, so the line shows what the simulator really reported.
    if (discovery) std::snprintf(LogBuffer, sizeof LogBuffer, "Sim reported station count: %d.", count);
    if (count > StationSlotCount) count = StationSlotCount;
    if (count < 0) count = 0;
    LoadState.SimStationCount = count;
    if (Sim.SimVersion == 10) {
        for (int i = 0; i < count; ++i) {
            SimStations[i].Weight = GetSimStationWeight(i + 1);
            // Pieces are added only while the text is under 470 characters; the remaining stations
            // are still read, just not listed.
            if (discovery && std::strlen(LogBuffer) < 470) {
                char piece[32];
                std::snprintf(piece, sizeof piece, " [%d]=%d ", i + 1, static_cast<int>(SimStations[i].Weight));
                BoundedCat(LogBuffer, sizeof LogBuffer, piece);
            }
            char name[256];
            GetSimStationName(i + 1, name);
            // A name over 15 characters is replaced by a numbered one instead of being cut short.
            if (std::strlen(name) > 15) std::snprintf(name, sizeof name, "Station %d", i);
            scpy(SimStations[i].Name, sizeof SimStations[i].Name, name);
        }
    } else {
        // The count is set before the action, and the weights are picked up from the link's table
        // straight after it returns.
        LinkInputs.StationCount = count;
        SimAction(SA_READ_STATIONS, 0, 0);
        for (int i = 0; i < count; ++i) SimStations[i].Weight = LinkInputs.Stations[i].WeightLbs;
    }
    FlushLogBuf();
    MirrorStationsToLink();
}

void ClearPayload() {
    if (LoadState.ACLU <= 0) return;
    // Stations without a priority above 0 keep their weight.
    for (int i = 0; i < LoadState.SimStationCount; ++i)
        if (PayloadStations[i].Priority > 0) SimStations[i].Weight = 0;
    // With PlaneNoLoad set, only SimStations has been changed: nothing reaches the simulator and
    // ACLU stays as it was. Otherwise ACLU drops to 0 after the write, so a repeated call does
    // nothing until it is raised again.
    if (Plane.PlaneNoLoad) return;
    MirrorStationsToLink();
    SimAction(SA_PAYLOAD_STATIONS, 0, 0);
    LoadState.ACLU = 0;
}

namespace {

// Marks the end of the station list: the loops below stop at the first slot with no load class in
// either table, so slots after a gap are not counted.
bool SlotInUse(int i) { return PayloadStations[i].LoadClass != 0 || Mapping.Slots[i].LoadClass != 0; }

}  // namespace

int GetMapPayload() {
    int sum = 0;
    for (int i = 0; i < StationSlotCount && SlotInUse(i); ++i) {
        const StationSlot& s = Mapping.Slots[i];
        if (!s.Declared) continue;
        // Class 'C' is left to GetConstantLoad, and priority 0 is not counted. Ten units of 170
        // and five of 30 make 1850; a Max_Payload of 1800 cuts that to 1800, while 0 means no
        // limit.
        if (s.LoadClass != 'C' && s.Priority != 0) sum += s.Units * s.UnitWeight;
    }
    if (Mapping.Max_Payload > 0 && Mapping.Max_Payload < sum) return Mapping.Max_Payload;
    return sum;
}

int GetConstantLoad() {
    if (Options.Nodetailload) return 0;
    int sum = 0;
    // Either table may mark the slot as 'C', but the weight is taken from Mapping. Declared,
    // priority and Max_Payload play no part here.
    for (int i = 0; i < StationSlotCount && SlotInUse(i); ++i)
        if (PayloadStations[i].LoadClass == 'C' || Mapping.Slots[i].LoadClass == 'C')
            sum += Mapping.Slots[i].Units * Mapping.Slots[i].UnitWeight;
    return sum;
}

// Compares totals, so fuel moved between tanks counts as unchanged and gives 0. From 500 at the
// start, 300 now gives 1, 0 gives -2 and 700 gives 2; any fuel after an empty start gives -1.
int CompareFuelLoad() {
    int now = 0, start = 0;
    for (const FuelTank& t : FuelTanks.Tanks) {
        now += t.Quantity;
        start += t.StartQuantity;
    }
    if (now == start) return 0;
    if (now < start) return now == 0 ? -2 : 1;
    return start == 0 ? -1 : 2;
}

void GetLoadDeltas() {
    // Both readings are refreshed before their subtraction. A positive result is still to be
    // loaded, a negative one is too much on board: 50000 planned with 42000 aboard leaves 8000.
    GetSimPayload();
    LoadState.PayloadToLoad = static_cast<int>(LinkInputs.PlannedPayload) - LoadState.SimPayload;
    GetFuelTanks(1);
    LoadState.FuelToLoad = Monitor.PlannedFuel - FuelTanks.FuelWeight;
}

void GetMaxPax() {
    LoadState.MaxPax = FlightType == FLIGHT_TYPE_CARGO ? Plane.PlaneJumpseats : Plane.PlaneSeats;
    GetSimPayload();
    // Each passenger counts as Pounds_Per_PAX plus 30, rounded down to whole people. At 170
    // pounds, a payload of 20000 allows 20000 / 200 = 100, which replaces a seat count of 150 but
    // not one of 90.
    const int byWeight = LoadState.SimPayload / (Mapping.Pounds_Per_PAX + 30);
    if (byWeight < LoadState.MaxPax) LoadState.MaxPax = byWeight;
}
