// Combat damage: a hit on the user aircraft, by its level, becomes a bang
// and a number of failed systems.
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/simaction.h"
#include "engine/simlink/vars.h"
#include "engine/state/loadmap.h"
#include "platform/win/saturate.h"

namespace {

constexpr int DamageChance = 50;

// Each item takes a draw of its own, so one hit can damage several systems or none. If Random(100)
// is even over 0 to 99, each draw succeeds half the time.
bool Draw() { return Random(100) < DamageChance; }

struct Hit {
    int level;
    int items = 0;
    // Logging and counting go together here because CombatDamage returns the count; an item
    // applied without this call would be missing from the result.
    void Apply(const char* line) {
        LogMessage(line);
        ++items;
    }
};

// Vacuum, pitot, brakes; level 2 stops at the first. True when the call
// ends here.
bool LightSet(Hit& h) {
    static const struct { int code; const char* line; } Items[] = {
        {SA_VACUUM, "MISSION: Vacuum System Damaged"},
        {SA_PITOT, "MISSION: Pitot System Damaged"},
        {SA_BRAKES, "MISSION: Brake System Damaged"}};
    for (const auto& it : Items) {
        if (!Draw()) continue;
        SimAction(it.code, 0, 0);
        h.Apply(it.line);
        if (h.level == 2) return true;
    }
    // Level 2 ends here even when no draw succeeded. Level 3 and above go on to the heavy items
    // whatever was damaged here.
    return h.level < 3;
}

// The heavy items in their order; level 3 stops at the first applied.
bool HeavySet(Hit& h, int engines) {
    const bool once = h.level == 3;
    if (Draw()) {
        // The first mapped tank to win a draw leaks, and 0 means none did. With two mapped tanks
        // and even draws the chance of a leak is 1/2 times 3/4, or 3/8.
        int tank = 0;
        for (int t = 1; t <= FuelTankCount && tank == 0; ++t)
            if (FuelTanks.Tanks[t - 1].TankMap.MapFlag == 1 && Draw()) tank = t;
        if (tank != 0) {
            SimAction(SA_FUEL_TANK, tank, 0);
            char line[64];
            FormatCut(line, sizeof line, "MISSION: Fuel Leak in Tank #%d", tank);
            h.Apply(line);
            if (once) return true;
        }
    }
    if (Draw()) {
        const int count = GetEngineCount();
        int e = Random(count) + 1;
        if (e < 1) e = 1;
        if (e > count) e = count;
        SimAction(SA_OIL_LEAK, e, 0);
        h.Apply("MISSION: Hydraulics Damaged");
        if (once) return true;
    }
    if (Draw()) {
        SimAction(SA_HYDRAULICS, 0, 0);
        h.Apply("MISSION: Hydraulics Damaged");
        if (once) return true;
    }
    if (Draw()) {
        SimAction(SA_ELECTRICS, 0, 0);
        h.Apply("MISSION: Electrics Damaged");
        if (once) return true;
    }
    for (int k = 1; k <= 4; ++k) {
        // Engines that are not fitted are passed over, and a single-engine aircraft is spared
        // altogether. With two engines, k of 1 and 2 are tried.
        if (engines <= k - 1 || engines <= 1) continue;
        char line[48];
        // Level 5 sets each engine tried here on fire. Below that, even draws give a fire half the
        // time, a failure a quarter and no damage a quarter.
        if (Draw() || h.level == 5) {
            SimConnectAction(SA_ENGINE_FIRE, k, 0);
            FormatCut(line, sizeof line, "MISSION: Engine #%d On Fire", k);
        } else if (Draw()) {
            SimAction(SA_ENGINE_FAILURE, k, 0);
            FormatCut(line, sizeof line, "MISSION: Engine #%d Damaged", k);
        } else {
            continue;
        }
        h.Apply(line);
        if (once) return true;
    }
    // Level 3 ends here even with nothing applied, so the control jams in CombatDamage need level
    // 4 or more.
    return once;
}

}  // namespace

int CombatDamage(int level) {
    double number = 0;
    GetAVar("(A:NUMBER OF ENGINES,number)", &number, nullptr, nullptr);
    const int engines = SaturateInt(number);
    LogF("MISSION: Combat Damage (level %d)", level);
    // Level 1 is a near miss in effect: a soft bang, no draws and a count of 0.
    if (level == 1) {
        PAS("bang_soft.wav", "", 0);
        return 0;
    }
    PAS("bang_loud.wav", "", 0);
    if (level == 3) PAS("Loading\\CAR1LD7.wav", "", 0);
    Hit h{level};
    // The sets run in this order and the first that returns true ends the hit; HeavySet is not
    // entered after LightSet has ended it.
    if (LightSet(h) || HeavySet(h, engines)) return h.items;
    if (Draw()) {
        Crew.AileronJam = 1;
        h.Apply("MISSION: Aileron Control System Failure");
    }
    if (Draw()) {
        Crew.ElevatorJam = 1;
        h.Apply("MISSION: Elevator Control System Failure");
    }
    return h.items;
}
