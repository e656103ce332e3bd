/*
 * Binds the flight model's state to the simulator's named variables and carries values both ways.
 * One table pairs a name, index and unit with a getter and, where writes are accepted, a setter;
 * the lookup, the read-back and the write-out all work from it. WriteVariables publishes the model
 * and remembers each value in VarSync, and ReadBackVariables hands a setter only those values that
 * differ from the remembered ones, so a client's write is told apart from the model's own. Nothing
 * is read into table rows until the first WriteVariables has primed the sync. Aircraft figures the
 * model does not hold are filled in separately, where they are still absent.
 */
#include "simhost/simvars.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/sim/world.h"
#include "simhost/geo.h"
#include "platform/win/saturate.h"

namespace simhost {

namespace {

using M = FlightModel;

double B(bool v) { return v ? 1.0 : 0.0; }

// Builds the rows in an order that matters: ReadBackVariables calls setters in this order, so a
// row whose setter depends on another's result has to come after it. A null setter makes the row
// read-only for clients and for SetModelVariable.
std::vector<VarBinding> BuildTable() {
    std::vector<VarBinding> t;
    // The getters and setters are plain function pointers, so the lambdas passed here cannot
    // capture anything. An engine or tank number therefore reaches them through slot, which is
    // handed back as their int argument.
    auto add = [&](const std::string& name, int index, const char* unit, int slot,
                   double (*get)(const M&, int), void (*set)(M&, int, double)) {
        VarBinding b;
        b.name = name;
        b.index = index;
        b.unit = unit;
        b.slot = slot;
        b.get = get;
        b.set = set;
        t.push_back(b);
    };

    add("SIM ON GROUND", 0, "bool", 0, [](const M& m, int) { return B(m.ac.onGround); }, nullptr);
    add("PLANE LATITUDE", 0, "degrees", 0, [](const M& m, int) { return m.ac.latDeg; },
        [](M& m, int, double v) { m.ac.latDeg = v; });
    add("PLANE LONGITUDE", 0, "degrees", 0, [](const M& m, int) { return m.ac.lonDeg; },
        [](M& m, int, double v) { m.ac.lonDeg = v; });
    add("PLANE ALTITUDE", 0, "feet", 0, [](const M& m, int) { return m.ac.altFt; },
        [](M& m, int, double v) {
            m.ac.altFt = v;
            if (m.ac.onGround) m.ac.groundElevFt = v;   // on the ground the two go together
        });
    // Mirrors the PLANE ALTITUDE setter, so a write to either one keeps the height above ground at
    // zero while the aircraft stands on the ground. In the air only the terrain moves and the
    // aircraft keeps its altitude.
    add("GROUND ALTITUDE", 0, "feet", 0, [](const M& m, int) { return m.ac.groundElevFt; },
        [](M& m, int, double v) {
            m.ac.groundElevFt = v;
            if (m.ac.onGround) m.ac.altFt = v;
        });
    add("PLANE ALT ABOVE GROUND", 0, "feet", 0, [](const M& m, int) { return m.ac.altFt - m.ac.groundElevFt; }, nullptr);
    add("RADIO HEIGHT", 0, "feet", 0, [](const M& m, int) { return m.ac.altFt - m.ac.groundElevFt; }, nullptr);
    add("INDICATED ALTITUDE", 0, "feet", 0, [](const M& m, int) { return m.ac.altFt; }, nullptr);
    add("PLANE HEADING DEGREES TRUE", 0, "degrees", 0, [](const M& m, int) { return m.ac.headingTrue; },
        [](M& m, int, double v) { m.ac.headingTrue = Wrap360(v); });
    // The model stores only the true heading. The getter subtracts the variation and the setter
    // adds it back: with a variation of 15, writing 350 gives 365, which wraps to a true heading
    // of 5, and reading it gives 350 again.
    add("PLANE HEADING DEGREES MAGNETIC", 0, "degrees", 0,
        [](const M& m, int) { return Wrap360(m.ac.headingTrue - m.ac.magVarDeg); },
        [](M& m, int, double v) { m.ac.headingTrue = Wrap360(v + m.ac.magVarDeg); });
    add("PLANE HEADING DEGREES GYRO", 0, "degrees", 0,
        [](const M& m, int) { return Wrap360(m.ac.headingTrue - m.ac.magVarDeg); }, nullptr);
    add("MAGVAR", 0, "degrees", 0, [](const M& m, int) { return m.ac.magVarDeg; },
        [](M& m, int, double v) { m.ac.magVarDeg = v; });
    add("GROUND VELOCITY", 0, "knots", 0, [](const M& m, int) { return m.ac.gsKt; }, nullptr);
    add("AIRSPEED INDICATED", 0, "knots", 0, [](const M& m, int) { return m.ac.iasKt; }, nullptr);
    add("AIRSPEED TRUE", 0, "knots", 0, [](const M& m, int) { return m.ac.tasKt; }, nullptr);
    add("VERTICAL SPEED", 0, "feet per minute", 0, [](const M& m, int) { return m.ac.vsFpm; }, nullptr);
    add("PLANE PITCH DEGREES", 0, "degrees", 0, [](const M& m, int) { return m.ac.pitchDeg; }, nullptr);
    add("PLANE BANK DEGREES", 0, "degrees", 0, [](const M& m, int) { return m.ac.bankDeg; }, nullptr);
    add("G FORCE", 0, "Gforce", 0, [](const M& m, int) { return m.ac.gForce; }, nullptr);

    add("GEAR HANDLE POSITION", 0, "bool", 0, [](const M& m, int) { return B(m.ac.gearDown); },
        [](M& m, int, double v) { m.ac.gearDown = v != 0; });
    for (const char* g : {"GEAR LEFT POSITION", "GEAR RIGHT POSITION", "GEAR CENTER POSITION"})
        add(g, 0, "percent over 100", 0, [](const M& m, int) { return m.ac.gearPos; }, nullptr);
    add("FLAPS HANDLE INDEX", 0, "number", 0, [](const M& m, int) { return double(m.ac.flapsIndex); },
        [](M& m, int, double v) {
            // Rounds to the nearest detent and then clamps to 0..kFlapsMax, so 1.6 selects 2 and
            // -3 selects 0. SaturateInt comes first because converting an out-of-range double
            // straight to int is undefined.
            int i = SaturateInt(std::round(v));
            m.ac.flapsIndex = i < 0 ? 0 : (i > kFlapsMax ? kFlapsMax : i);
        });
    add("FLAPS NUM HANDLE POSITIONS", 0, "number", 0, [](const M&, int) { return double(kFlapsMax); }, nullptr);
    add("FLAPS HANDLE PERCENT", 0, "percent", 0, [](const M& m, int) { return FlapsHandlePercent(m.ac.flapsIndex); }, nullptr);
    for (const char* f : {"TRAILING EDGE FLAPS LEFT ANGLE", "TRAILING EDGE FLAPS RIGHT ANGLE",
                          "TRAILING EDGE FLAPS LEFT PERCENT", "TRAILING EDGE FLAPS RIGHT PERCENT"})
        add(f, 0, "percent", 0, [](const M& m, int) { return TrailingEdgeFlapsPercent(m.ac.flapsIndex); }, nullptr);
    // The leading edge has two states only: 0 with the handle at index 0, and 100 at every other
    // index.
    for (const char* f : {"LEADING EDGE FLAPS LEFT ANGLE", "LEADING EDGE FLAPS RIGHT ANGLE"})
        add(f, 0, "percent", 0, [](const M& m, int) { return m.ac.flapsIndex > 0 ? 100.0 : 0.0; }, nullptr);

    add("NUMBER OF ENGINES", 0, "number", 0, [](const M& m, int) { return double(m.ac.engineCount); },
        [](M& m, int, double v) {
            // Unlike the flaps index, a count outside 1..kMaxEngines is ignored, not clamped, and
            // the old count stays. The engine rows below use the count as their bound, so it must
            // not exceed the arrays' size.
            int n = SaturateInt(std::round(v));
            if (n >= 1 && n <= kMaxEngines) m.ac.engineCount = n;
        });
    // Rows exist for every possible engine, not just the fitted ones, because the table is built
    // once and the engine count can change later. The variable index n counts from 1 and the slot
    // e from 0, so engine 2 is index 2 and slot 1.
    for (int e = 0; e < kMaxEngines; ++e) {
        int n = e + 1;
        std::string s = std::to_string(n);
        // Both directions check the engine count. With two engines, writing 1 to index 3 (slot 2)
        // stores false, and a flag left set from a time with more engines reads as 0.
        add("GENERAL ENG COMBUSTION", n, "bool", e,
            [](const M& m, int i) { return B(i < m.ac.engineCount && m.ac.combustion[i]); },
            [](M& m, int i, double v) { m.ac.combustion[i] = v != 0 && i < m.ac.engineCount; });
        add("ENG" + s + " N1 RPM", 0, "percent", e, [](const M& m, int i) { return m.ac.n1Pct[i]; }, nullptr);
        add("ENG N1 RPM", n, "percent", e, [](const M& m, int i) { return m.ac.n1Pct[i]; }, nullptr);
        add("TURB ENG N1", n, "percent", e, [](const M& m, int i) { return m.ac.n1Pct[i]; }, nullptr);
        // Turbine RPM in the simulator's sense: N1 as a share of a nominal 5000 rpm.
        add("GENERAL ENG RPM", n, "Rpm", e, [](const M& m, int i) { return m.ac.n1Pct[i] * 50.0; }, nullptr);
        // The model has one throttle value for all engines, so each fitted engine reports the same
        // lever position and the others report 0.
        add("GENERAL ENG THROTTLE LEVER POSITION", n, "percent", e,
            [](const M& m, int i) { return i < m.ac.engineCount ? m.ac.throttlePct : 0.0; }, nullptr);
        add("TURB ENG" + s + " FUEL FLOW PPH", 0, "pounds per hour", e,
            [](const M& m, int i) { return m.ac.fuelFlowPph[i]; }, nullptr);
        add("ENG FUEL FLOW PPH", n, "pounds per hour", e, [](const M& m, int i) { return m.ac.fuelFlowPph[i]; }, nullptr);
        add("TURB ENG REVERSE NOZZLE PERCENT", n, "percent", e,
            [](const M& m, int i) { return i < m.ac.engineCount ? m.ac.reverserPct : 0.0; }, nullptr);
    }
    add("ESTIMATED FUEL FLOW", 0, "pounds per hour", 0,
        [](const M& m, int) {
            double t = 0;
            for (double f : m.ac.fuelFlowPph) t += f;
            return t;
        }, nullptr);

    add("FUEL TOTAL QUANTITY", 0, "gallons", 0, [](const M& m, int) { return TotalFuelGal(m.ac); },
        [](M& m, int, double v) { SetTotalFuelGal(&m.ac, v); });
    add("FUEL TOTAL CAPACITY", 0, "gallons", 0, [](const M& m, int) { return TotalCapacityGal(m.ac); }, nullptr);
    add("FUEL TOTAL QUANTITY WEIGHT", 0, "pounds", 0,
        [](const M& m, int) { return TotalFuelGal(m.ac) * kJetFuelLbPerGal; }, nullptr);
    add("FUEL WEIGHT PER GALLON", 0, "pounds", 0, [](const M&, int) { return kJetFuelLbPerGal; }, nullptr);
    for (int k = 0; k < kTankCount; ++k) {
        std::string base = std::string("FUEL TANK ") + kTankNames[k];
        // Capacity comes before quantity and level because their setters clamp or scale by it. If
        // a client raises a tank from 100 to 500 gallons and fills it to 300 between two reads,
        // this order keeps 300; the reverse would cut it to 100.
        add(base + " CAPACITY", 0, "gallons", k, [](const M& m, int i) { return m.ac.tankCapGal[i]; },
            [](M& m, int i, double v) {
                // A negative capacity becomes 0, and fuel above the new capacity is cut off: a
                // tank holding 800 gallons that shrinks to 600 ends with 600.
                m.ac.tankCapGal[i] = v > 0 ? v : 0;
                if (m.ac.tankGal[i] > m.ac.tankCapGal[i]) m.ac.tankGal[i] = m.ac.tankCapGal[i];
            });
        add(base + " QUANTITY", 0, "gallons", k, [](const M& m, int i) { return m.ac.tankGal[i]; },
            [](M& m, int i, double v) {
                double c = m.ac.tankCapGal[i];
                m.ac.tankGal[i] = v < 0 ? 0 : (v > c ? c : v);
            });
        // Level is a fraction, not a percentage: 150 of 600 gallons reads 0.25. A tank with no
        // capacity reads 0, which avoids dividing by zero.
        add(base + " LEVEL", 0, "percent over 100", k,
            [](const M& m, int i) { return m.ac.tankCapGal[i] > 0 ? m.ac.tankGal[i] / m.ac.tankCapGal[i] : 0.0; },
            [](M& m, int i, double v) {
                double f = v < 0 ? 0 : (v > 1 ? 1 : v);
                m.ac.tankGal[i] = f * m.ac.tankCapGal[i];
            });
    }

    add("BRAKE PARKING POSITION", 0, "bool", 0, [](const M& m, int) { return B(m.ac.parkingBrake); },
        [](M& m, int, double v) { m.ac.parkingBrake = v != 0; });
    for (const char* b : {"BRAKE LEFT POSITION", "BRAKE RIGHT POSITION"})
        add(b, 0, "position", 0, [](const M& m, int) { return m.ac.wheelBrake; }, nullptr);

    // Lights are read as "LIGHT X" and "LIGHT X ON"; both are taken back.
    add("LIGHT NAV", 0, "bool", 0, [](const M& m, int) { return B(m.ac.lightNav); }, [](M& m, int, double v) { m.ac.lightNav = v != 0; });
    add("LIGHT NAV ON", 0, "bool", 0, [](const M& m, int) { return B(m.ac.lightNav); }, [](M& m, int, double v) { m.ac.lightNav = v != 0; });
    add("LIGHT BEACON", 0, "bool", 0, [](const M& m, int) { return B(m.ac.lightBeacon); }, [](M& m, int, double v) { m.ac.lightBeacon = v != 0; });
    add("LIGHT BEACON ON", 0, "bool", 0, [](const M& m, int) { return B(m.ac.lightBeacon); }, [](M& m, int, double v) { m.ac.lightBeacon = v != 0; });
    add("LIGHT TAXI", 0, "bool", 0, [](const M& m, int) { return B(m.ac.lightTaxi); }, [](M& m, int, double v) { m.ac.lightTaxi = v != 0; });
    add("LIGHT TAXI ON", 0, "bool", 0, [](const M& m, int) { return B(m.ac.lightTaxi); }, [](M& m, int, double v) { m.ac.lightTaxi = v != 0; });
    add("LIGHT LANDING", 0, "bool", 0, [](const M& m, int) { return B(m.ac.lightLanding); }, [](M& m, int, double v) { m.ac.lightLanding = v != 0; });
    add("LIGHT LANDING ON", 0, "bool", 0, [](const M& m, int) { return B(m.ac.lightLanding); }, [](M& m, int, double v) { m.ac.lightLanding = v != 0; });
    return t;
}

// A starting value for a variable outside the model's table. It is written once where absent and
// not refreshed from the model, so clients may change it freely.
struct DefaultRow {
    const char* name;
    const char* unit;
    double value;
};
// A twin jet of the 737-800 class.
const DefaultRow kDefaults[] = {
    {"ENGINE TYPE", "enum", 1},            // jet
    {"IS GEAR RETRACTABLE", "bool", 1},
    {"IS GEAR WHEELS", "bool", 1},
    {"IS GEAR FLOATS", "bool", 0},
    {"MAX GROSS WEIGHT", "pounds", 174200},
    {"EMPTY WEIGHT", "pounds", 91300},
    {"WING SPAN", "feet", 117.4},
    {"DESIGN SPEED VC", "feet per second", 510},
    {"AIRSPEED BARBER POLE", "knots", 340},
    {"ATC SUGGESTED MIN RWY TAKEOFF", "feet", 7000},
    {"ATC SUGGESTED MIN RWY LANDING", "feet", 5500},
    {"KOHLSMAN SETTING HG", "inHg", 29.92},
    {"SEA LEVEL PRESSURE", "millibars", 1013.25},
    {"AMBIENT TEMPERATURE", "celsius", 15},
    {"TOTAL AIR TEMPERATURE", "celsius", 15},
    {"AMBIENT VISIBILITY", "meters", 20000},
    {"ELECTRICAL MASTER BATTERY", "bool", 1},
    {"AVIONICS MASTER SWITCH", "bool", 1},
    {"CG PERCENT", "percent over 100", 0.25},
    {"CG FWD LIMIT", "percent over 100", 0.09},
    {"CG AFT LIMIT", "percent over 100", 0.36},
    {"PAYLOAD STATION COUNT", "number", 5},
};

// The default aircraft's payload stations, as its aircraft file names them.
const char* const kStationNames[] = {"Flight Deck", "Forward Cabin", "Aft Cabin", "Forward Cargo", "Aft Cargo"};

} // namespace

// Built on first use and unchanged afterwards. Other code here relies on that: FindModelVariable
// hands out pointers into the vector, and VarSync's lastWritten and writers are indexed by a row's
// position in it.
const std::vector<VarBinding>& ModelVariables() {
    static const std::vector<VarBinding> table = BuildTable();
    return table;
}

namespace {
// The aircraft's variables the host keeps for its clients beside the model's
// and the figures above: what the scenario, the object scans, the pushback,
// the cabin and the airline aircraft's identity give them.
const char* const kKeptForClients[] = {
    "ATC AIRLINE", "ATC FLIGHT NUMBER", "ATC ID", "ATC MODEL", "ATC TYPE", "TITLE",
    "EXIT OPEN", "CABIN SEATBELTS ALERT SWITCH", "PUSHBACK STATE", "TOTAL WEIGHT",
    "PAYLOAD STATION NAME", "PAYLOAD STATION WEIGHT", "AI WAYPOINT COUNT", "SIMULATION RATE",
    "KOHLSMAN SETTING MB", "AUTOPILOT MASTER", "PITOT HEAT", "ENG ANTI ICE", "TAILHOOK POSITION",
    "FOLDING WING LEFT PERCENT", "FOLDING WING RIGHT PERCENT", "IS ALTITUDE FREEZE ON",
    "IS ATTITUDE FREEZE ON", "IS LATITUDE LONGITUDE FREEZE ON", "AIRSPEED TRUE",
};
} // namespace

// Tests the name alone. The index that FoldName hands back is dropped, so a known name passes even
// with an index for which FindModelVariable has no row.
bool IsKnownVariable(const std::string& name) {
    // Names that occur more than once, such as the per-engine rows or AIRSPEED TRUE, collapse into
    // one entry, because emplace leaves an existing key alone.
    static const std::unordered_map<std::string, bool> known = [] {
        std::unordered_map<std::string, bool> m;
        for (const VarBinding& b : ModelVariables()) m.emplace(sim::FoldName(b.name.c_str()), true);
        for (const DefaultRow& r : kDefaults) m.emplace(sim::FoldName(r.name), true);
        for (const char* n : kKeptForClients) m.emplace(sim::FoldName(n), true);
        return m;
    }();
    int index = 0;
    return known.count(sim::FoldName(name.c_str(), &index)) != 0;
}

// Returns null when no row has both this name and this index. The pointer stays valid for the life
// of the program, so callers may keep it.
const VarBinding* FindModelVariable(const std::string& name, int index) {
    // Ramps look their variable up every frame: fold the table's names once.
    static const std::unordered_map<std::string, const VarBinding*> byName = [] {
        std::unordered_map<std::string, const VarBinding*> m;
        for (const VarBinding& b : ModelVariables())
            m.emplace(sim::FoldName(b.name.c_str()) + "#" + std::to_string(b.index), &b);
        return m;
    }();
    // Starts from the caller's index and lets FoldName update it from the name, so the key must be
    // built after that call. Engine 2's combustion row has a key ending in "#2".
    int idx = index;
    std::string folded = sim::FoldName(name.c_str(), &idx);
    auto it = byName.find(folded + "#" + std::to_string(idx));
    return it == byName.end() ? nullptr : it->second;
}

// Fills gaps only: a variable that already exists keeps its value, so figures set earlier by a
// scenario or a client survive and a repeated call does not reset them.
void WriteAircraftDefaults() {
    for (const DefaultRow& r : kDefaults) {
        bool found = false;
        sim::GetVar('A', r.name, 0, r.unit, &found);
        if (!found) sim::SetVar('A', r.name, 0, r.value, r.unit);
    }
    // The number of names should agree with the PAYLOAD STATION COUNT default of 5. DryWeight sums
    // stations up to that variable, so a station added here alone would have a weight that does
    // not reach the total.
    const int stations = static_cast<int>(sizeof kStationNames / sizeof kStationNames[0]);
    for (int s = 1; s <= stations; ++s) {
        bool found = false;
        sim::GetVarString('A', "PAYLOAD STATION NAME", s, &found);
        if (!found) sim::SetVarString('A', "PAYLOAD STATION NAME", s, kStationNames[s - 1]);
        sim::GetVar('A', "PAYLOAD STATION WEIGHT", s, "pounds", &found);
        if (!found) sim::SetVar('A', "PAYLOAD STATION WEIGHT", s, 0, "pounds");
    }
}

namespace {
// The longest run of calls without a full read once the sync is primed: with no change counted
// elsewhere, the 18th call after a read reads again.
constexpr int kFullReadFrames = 18;

// Bounds both the reader array and the loop in DryWeight, since clients can write any station
// count.
constexpr int kMaxStations = 160;

// Read back nearly every frame: through readers resolved once, the same
// values GetVar gives.
double DryWeight(VarSync* sync) {
    // Slot 0 reads the empty weight, slot 1 the station count, and slot 1 + s station s. That is
    // why the array has 2 + kMaxStations entries: the last station, 160, lands in slot 161.
    std::vector<sim::VarReader>& r = sync->weightReaders;
    if (r.empty()) {
        r.resize(2 + kMaxStations);
        sim::ResolveVarReader(&r[0], "EMPTY WEIGHT", 0, "pounds");
        sim::ResolveVarReader(&r[1], "PAYLOAD STATION COUNT", 0, "number");
    }
    double weight = sim::ReadObjectVar(&r[0], sim::kUserObjectId);
    // Saturated before it is capped, so a huge count is still a valid int. A zero or negative
    // count skips the loop and leaves the empty weight alone.
    int stations = SaturateInt(sim::ReadObjectVar(&r[1], sim::kUserObjectId));
    if (stations > kMaxStations) stations = kMaxStations;
    for (int s = 1; s <= stations; ++s) {
        sim::VarReader& w = r[1 + s];
        // Station readers are resolved when the count first reaches them, so an aircraft with 5
        // stations does not pay for all 160.
        if (!w.resolved) sim::ResolveVarReader(&w, "PAYLOAD STATION WEIGHT", s, "pounds");
        weight += sim::ReadObjectVar(&w, sim::kUserObjectId);
    }
    return weight;
}
} // namespace

// Takes clients' writes into the model, then refreshes the tug state and the dry weight. Most
// quiet frames return early; those two then keep the values of the last read.
void ReadBackVariables(VarSync* sync, FlightModel* m) {
    const std::vector<VarBinding>& t = ModelVariables();
    // What others wrote since the last look: the module's replies and the
    // device's calls add records every frame without touching a variable.
    const uint64_t changes = sim::VarChangesElsewhere();
    // The order of the tests matters: the counter is incremented only when the sync is primed and
    // no change was counted, so it measures quiet frames in a row.
    bool due = !sync->primed || changes != sync->varChanges || ++sync->framesSinceRead >= kFullReadFrames;
    if (!due) return;
    sync->varChanges = changes;
    sync->framesSinceRead = 0;
    // Before the first WriteVariables, lastWritten is empty and there is nothing to compare with,
    // so the table rows are skipped.
    if (sync->primed) {
        // The batch is built once and holds only rows with a setter. Entry k of the batch is
        // therefore not row k of the table; readBackBinding keeps the row number for each entry.
        if (sync->readBackBinding.empty()) {
            for (size_t i = 0; i < t.size(); ++i) {
                if (!t[i].set) continue;
                sim::AddToVarBatch(&sync->readBack, t[i].name.c_str(), t[i].index, t[i].unit);
                sync->readBackBinding.push_back(i);
            }
            sync->readBackValues.resize(sync->readBackBinding.size());
        }
        // All values are read before any setter runs, so each comparison below sees what clients
        // left, not the effect of an earlier setter.
        sim::ReadVarBatch(&sync->readBack, sim::kUserObjectId, sync->readBackValues.data());
        // In table order: a later setter may adjust what an earlier one set.
        for (size_t k = 0; k < sync->readBackBinding.size(); ++k) {
            const size_t i = sync->readBackBinding[k];
            const double v = sync->readBackValues[k];
            // An unchanged variable must not reach its setter, or it would drag the model back. If
            // 5000 ft was written, the model has since climbed to 5010 and the variable still says
            // 5000, the climb stands; if a client wrote 8000, the model takes 8000. It also lets
            // paired names work: a change to LIGHT NAV is not undone by the old value in LIGHT NAV
            // ON.
            if (v != sync->lastWritten[i]) t[i].set(*m, t[i].slot, v);
        }
    }
    if (!sync->pushback.resolved) sim::ResolveVarReader(&sync->pushback, "PUSHBACK STATE", 0, "enum");
    bool found = false;
    double tug = sim::ReadObjectVar(&sync->pushback, sim::kUserObjectId, &found);
    // A variable that is not found gives 3, so its absence is not mistaken for a state of 0.
    m->ac.tugState = found ? SaturateInt(tug) : 3;
    // Kept for WriteVariables, which adds the fuel to it every frame. A payload change thus shows
    // in TOTAL WEIGHT after the next read that is due.
    sync->dryWeightLb = DryWeight(sync);
}

// Publishes the model's current values. The first call writes every row, replacing whatever those
// variables held before; later calls write only rows whose value has changed.
void WriteVariables(VarSync* sync, const FlightModel& m) {
    const std::vector<VarBinding>& t = ModelVariables();
    if (sync->lastWritten.size() != t.size()) sync->lastWritten.assign(t.size(), 0.0);
    // Covers a first write with no read before it; without this the total weight could lack the
    // aircraft and its payload.
    if (!sync->primed) sync->dryWeightLb = DryWeight(sync);
    if (sync->writers.size() != t.size()) {
        sync->writers.assign(t.size(), sim::VarWriter{});
        for (size_t i = 0; i < t.size(); ++i)
            sim::ResolveVarWriter(&sync->writers[i], t[i].name.c_str(), t[i].index, t[i].unit);
        sim::ResolveVarWriter(&sync->totalWeight, "TOTAL WEIGHT", 0, "pounds");
    }
    for (size_t i = 0; i < t.size(); ++i) {
        const VarBinding& b = t[i];
        double v = b.get(m, b.slot);
        // The primed test is needed because lastWritten starts as zeros: a value that is 0 at the
        // start would otherwise look unchanged and not be written.
        if (!sync->primed || v != sync->lastWritten[i]) sim::WriteObjectVar(&sync->writers[i], sim::kUserObjectId, v);
        sync->lastWritten[i] = v;
    }
    sync->primed = true;
    // Total weight: empty aircraft, payload stations as clients loaded them, fuel.
    sim::WriteObjectVar(&sync->totalWeight, sim::kUserObjectId,
                        sync->dryWeightLb + TotalFuelGal(m.ac) * kJetFuelLbPerGal);
}

// Sets the model directly, with the value converted from the caller's unit to the row's: 1000
// meters for PLANE ALTITUDE arrives as about 3281 feet. Returns false, changing nothing, for an
// unknown or read-only variable. The variable itself follows at the next WriteVariables; a
// read-back in between still finds it equal to lastWritten and leaves the new model value alone.
bool SetModelVariable(FlightModel* m, const std::string& name, int index, const std::string& unit,
                      double value) {
    const VarBinding* b = FindModelVariable(name, index);
    if (!b || !b->set) return false;
    b->set(*m, b->slot, sim::ConvertUnits(value, unit.c_str(), b->unit));
    return true;
}

} // namespace simhost
