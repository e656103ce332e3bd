// Hits, damage to the user aircraft, shoot-downs of AI aircraft and the
// target reports of ground objects that change to damaged models.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "combat/program/combat.h"
#include "combat/program/helpers.h"
#include "combat/program/services.h"

namespace korivx {

// Turns hits into failures, shoot-downs and target reports. ApplyHit rolls the weapon's potency: a
// hit on the user goes to ApplyDamage, which draws a row of the damage table and passes its code
// to DamageTrigger, while a hit on an AI aircraft sets a state that ShootDown works through over
// later calls. Control failures wait in Damage.PendingControl until LoseControl is called.
// Separately, RegisterRemovedTarget remembers where ground targets stood, so that
// ReportTargetDamage can recognise a damaged model appearing in the same place.
const DamageRow DamageTable[36] = {
    {100, 0, "Magnetic Compass INOP", 0}, {101, 0, "NAV1 INOP", 0},
    {102, 0, "NAV2 INOP", 0},             {103, 0, "COM1 INOP", 0},
    {104, 0, "COM2 INOP", 0},             {105, 0, "ADF INOP", 0},
    {106, 0, "RMI INOP", 0},              {107, 0, "Transponder INOP", 0},
    {108, 0, "VSI INOP", 0},              {109, 0, "Turn Coordinator INOP", 0},
    {110, 0, "Fuel Gauge INOP", 0},       {200, 0, "Pitot Static Line INOP", 0},
    {201, 0, "Altimiter INOP", 0},        {202, 3, "Attitude Indicator INOP", 0},
    {203, 0, "Avionics INOP", 1},         {204, 2, "Airspeed Gauge INOP", 0},
    {301, 10, "Hydraulics INOP", 1},      {302, 5, "Vacuum INOP", 0},
    {303, 10, "Electrics INOP", 1},       {304, 0, "Pitot Blockage", 0},
    {305, 5, "Brakes INOP", 1},           {306, 5, "Left Brake INOP", 1},
    {307, 5, "Right Brake INOP", 1},      {308, 10, "Pressurization INOP", 1},
    {310, 2, "Flaps INOP", 1},            {311, 2, "Spoilers INOP", 0},
    {312, 2, "Gear INOP", 1},             {313, 2, "Ailerons IOP", 1},
    {314, 2, "Rudder INOP", 1},           {315, 2, "Elevator INOP", 1},
    {400, 5, "Fuel Leak", 0},             {500, 2, "Oil Leak", 0},
    {600, 5, "Hydraulic Leak", 0},        {700, 5, "Engine Failure", 1},
    {800, 5, "Engine Fire", 1},           {900, 5, "Thrust Reversers INOP", 0},
};

namespace {

// Sends exactly one double, so a definition passed here must hold a single value of that type.
void SetUserValue(int define, double value, const char* label) {
    sim::SetDataOnSimObject(SimHandle(), static_cast<uint32_t>(define), sim::kObjectIdUser, 0, 1, sizeof value, &value);
    RecordPacket(0, label);
}

// The flag makes SimConnect read the group argument as a priority, so no notification group is
// needed. Negative data passes through the unsigned cast with its bits unchanged.
void SendUserEvent(int event, int data, const char* label) {
    sim::TransmitClientEvent(SimHandle(), sim::kObjectIdUser, static_cast<uint32_t>(event), static_cast<uint32_t>(data),
                             sim::kGroupPriorityHighest, sim::kEventFlagGroupIdIsPriority);
    RecordPacket(0, label);
}

// Ties a damage code to the data definition that fails the instrument. NAV1 and NAV2 share
// definition 41, and COM1 and COM2 share 32. Code 201 is absent because DamageTrigger makes its
// definition on first use.
struct PanelFailure {
    int Code, Define;
    const char* Label;
};
const PanelFailure PanelFailures[] = {
    {100, 33, "SetDataOnSimObject (PPF_COMPASS)"},
    {101, 41, "SetDataOnSimObject (PPF_NAV)"},
    {102, 41, "SetDataOnSimObject (PPF_NAV)"},
    {103, 32, "SetDataOnSimObject (PPF_COMM)"},
    {104, 32, "SetDataOnSimObject (PPF_COMM)"},
    {105, 28, "SetDataOnSimObject (PPF_ADF)"},
    {106, 38, "SetDataOnSimObject (PPF_HEADING)"},
    {107, 40, "SetDataOnSimObject (PPF_TRANSPONDER)"},
    {108, 39, "SetDataOnSimObject (PPF_VERTICAL_VELOCITY)"},
    {109, 43, "SetDataOnSimObject (PPF_TURN_COORDINATOR)"},
    {110, 37, "SetDataOnSimObject (PPF_FUEL_INDICATOR)"},
    {200, 42, "SetDataOnSimObject (PPF_PPF_PITOT)"},
    {202, 31, "SetDataOnSimObject (PPF_ATTITUDE)"},
    {203, 35, "SetDataOnSimObject (PPF_PPF_AVIONICS)"},
    {204, 29, "SetDataOnSimObject (PPF_AIRSPEED)"},
};

// Indexed by code minus 301, so the order must follow codes 301 to 308.
const char* const SystemLabels[8] = {
    "TransmitClientEvent (Hyd Fail)",         "TransmitClientEvent (Vac Fail)",
    "TransmitClientEvent (Elec Fail)",        "TransmitClientEvent (Pitot Fail)",
    "TransmitClientEvent (Brake Fail)",       "TransmitClientEvent (Left Brake Fail)",
    "TransmitClientEvent (Right Brake Fail)", "TransmitClientEvent (Pressure Fail)",
};

// A number outside 1 to 4 becomes engine 1, which keeps it a valid index into the five-entry
// OilLeakDefined and FireDefined arrays.
int EngineNumber(int para) { return para >= 1 && para <= 4 ? para : 1; }

void WriteUserLevel(int level) { SetLvarInt(level, "(L:KORIV_HIT, number)"); }

const char* WeaponName(int weapon) {
    return weapon >= 0 && weapon < WeaponTable.Count ? WeaponTable.Entries[weapon].Name : "";
}

}  // namespace

// The shooter is an index into the combat records, while the target is an object id, or -1 for the
// user. The level returned is 0 for no effect, 1 for minor, 2 for a hit on an AI target or a hit
// on the user that drew no row, 3 for medium and 4 for major damage.
int ApplyHit(int shooter, int weapon, int target) {
    (void)shooter;
    // An unknown weapon has potency 0, so a roll of 0 or more cannot succeed for it.
    const int potency = weapon >= 0 && weapon < WeaponTable.Count ? WeaponTable.Entries[weapon].Potency : 0;
    int level = 0;
    if (Roll(100) < potency) {
        if (target == -1) {
            level = ApplyDamage(weapon);
        } else {
            const int r = FindCombatObject(target);
            if (r >= 0) {
                CombatObject& c = CombatObjects.Entries[r];
                // An aircraft already going down keeps its sequence: a
                // second round does not shoot it down twice.
                if (c.ShootDown == 0) {
                    c.ShootDown = 1;
                    // The attacker is kept as an object id, because record indexes shift when
                    // records are removed before ShootDown looks it up.
                    if (shooter >= 0 && shooter < CombatObjects.Count)
                        c.Attacker = CombatObjects.Entries[shooter].ObjectId;
                }
                // The burst is queued for each hit, also on an aircraft that is already going
                // down.
                QueueEffect("DEZ_Exp_Air_Burst", c.Latitude, c.Longitude, c.Altitude, c.Heading, 1, 0, 30, 1);
            }
            level = 2;
        }
        LogMessage(Format("Aircraft Hit by %s (Damage level %d)", WeaponName(weapon), level));
    } else if (target == -1 && !KorivOptions().invulnerable) {
        // For the user a failed roll still counts as a minor hit unless invulnerable; an AI target
        // gets nothing from it.
        LogMessage(Format("Aircraft Hit by %s (Minor Damage)", WeaponName(weapon)));
        ++Damage.MinorHits;
        ++kvx::PilotRow.damageMinor;
        level = 1;
    }
    // Barrage guns burst at the target whether or not the roll succeeded.
    if (weapon >= 0 && weapon < WeaponTable.Count && WeaponTable.Entries[weapon].Class == 2 &&
        std::strcmp(WeaponTable.Entries[weapon].Kind, "GUN") == 0)
        FlakBurst(target);
    // Written even at level 0, so the variable shows this round's result and not that of an
    // earlier hit.
    if (target == -1) WriteUserLevel(level);
    return level;
}

// Returns 0 for an invulnerable user before anything is rolled, otherwise the level from 2 to 4
// that ApplyHit passes on.
int ApplyDamage(int weapon) {
    if (KorivOptions().invulnerable) return 0;
    const int potency = weapon >= 0 && weapon < WeaponTable.Count ? WeaponTable.Entries[weapon].Potency : 0;
    int picked = -1;
    // The rows are tried from the last to the first and the first success ends the search, so the
    // order of the table matters: engine fire in row 34 gets its chance before engine failure in
    // row 33.
    for (int row = 35; row >= 0; --row) {
        const int roll = Roll(100);
        // A chance of 5 wins on rolls 0 to 4, and a chance of 0 cannot win on a roll of 0 or more.
        if (DamageTable[row].Chance > roll) {
            picked = row;
            break;
        }
        if (potency == 99) {
            DamageTrigger(700, 1, 0);
            DamageTrigger(800, 1, 0);
            if (Roll(2) == 0) DamageTrigger(Roll(2) == 0 ? 315 : 313, 1, 0);
            if (Cycle.MissionNumber != 1) LogMessage("Catastrophic damage (engine failure/fire)");
        }
    }
    // No row drawn still gives level 2, but none of the hit counters moves.
    if (picked < 0) return 2;
    const DamageRow& row = DamageTable[picked];
    DamageTrigger(row.Code, 1, 0);
    // During a mission DamageTrigger sends no failure, so the log line leaves out the name of the
    // damage.
    if (Cycle.MissionNumber != 0)
        LogMessage(Format("Aircraft Damage (potency %d) Transmitted to Skyhollow", potency));
    else
        LogMessage(Format("Aircraft Damage (potency %d) - %s", potency, row.Text));
    // The row's Major mark decides both the counter and the level, 4 here and 3 below.
    if (row.Major) {
        ++Damage.MajorHits;
        ++kvx::PilotRow.damageMajor;
        return 4;
    }
    ++Damage.MediumHits;
    ++kvx::PilotRow.damageMedium;
    return 3;
}

// Returns 1 when the failure was handled or a mission made it skip, 0 when nothing was sent to the
// simulator yet, and -1 for a code that has no branch. The first parameter is the engine for codes
// 500, 700 and 800; the second is used by 500 alone.
int DamageTrigger(int code, int para1, int para2) {
    if (Cycle.MissionNumber != 0) {
        LogMessage(Format("Damage Trigger (Code=%d Para1=%d Para2=%d) skipped because of Skyhollow Mission %d", code,
                          para1, para2, Cycle.MissionNumber));
        return 1;
    }
    for (const PanelFailure& p : PanelFailures)
        if (p.Code == code) {
            // The instrument definitions take 1.0 as the failed state, whichever code matched.
            SetUserValue(p.Define, 1.0, p.Label);
            return 1;
        }
    sim::Handle h = SimHandle();
    if (code == 201) {
        // The altimeter's own definition, made once.
        if (!Damage.AltimeterDefined) {
            // AddToDataDefinition appends to a definition, so a second call would leave it with
            // two values, and the single double written below would no longer fit.
            Damage.AltimeterDefined = 1;
            sim::AddToDataDefinition(h, DefineAltimeter, "PARTIAL PANEL ALTIMETER", "enum");
            RecordPacket(0, "AddToDataDefinition (PPF_ALTIMETER)");
        }
        SetUserValue(DefineAltimeter, 1.0, "SetDataOnSimObject (PPF_ALTIMETER)");
        return 1;
    }
    if (code >= 301 && code <= 308) {
        // The events are numbered in the order of the codes: code 305 sends event 12 with the
        // label at index 4, the brake failure.
        SendUserEvent(EventHydFail + (code - 301), 1, SystemLabels[code - 301]);
        return 1;
    }
    if (code == 310 || (code >= 312 && code <= 315) || code == 400) {
        // One control failure is held at a time, so a later one replaces it. LoseControl sends its
        // events.
        Damage.PendingControl = code;
        return 0;
    }
    if (code == 311) return 0;
    if (code == 500) {
        // One definition per engine, each holding its engine's datum once.
        const int engine = EngineNumber(para1);
        // Engine 1 has the named definition, and engines 2 to 4 use 152 to 154.
        const int define = engine == 1 ? DefineOilLeak : 150 + engine;
        if (!Damage.OilLeakDefined[engine]) {
            Damage.OilLeakDefined[engine] = 1;
            sim::AddToDataDefinition(h, static_cast<uint32_t>(define), Format("GENERAL ENG OIL LEAKED PERCENT:%d", engine),
                                     "percent");
            RecordPacket(0, "AddToDataDefinition (OILLEAKPCT)");
        }
        // Dividing by a double keeps the fraction, so a parameter of 2500 is written as 0.25.
        SetUserValue(define, para2 / 10000.0, "SetDataOnSimObject (OILLEAKPCT)");
        return 1;
    }
    if (code == 700) {
        const int engine = EngineNumber(para1);
        double failed = 0;
        int failedInt = 0;
        char text[256];
        GetAVar(Format("(A:GENERAL ENG FAILED:%d,bool)", engine), &failed, &failedInt, text);
        // An engine that already reads as failed gets no second event. For engine 3 the event
        // number is 21 + 3 - 1 = 23.
        if (failedInt == 0)
            SendUserEvent(EventEngine1Fail + engine - 1, 1, Format("TransmitClientEvent (ENG%d Fail)", engine));
        return 1;
    }
    if (code == 800) {
        const int engine = EngineNumber(para1);
        // Engine 1 has the named definition, and engines 2 to 4 use 162 to 164, apart from the oil
        // leak numbers.
        const int define = engine == 1 ? DefineFire : 160 + engine;
        if (!Damage.FireDefined[engine]) {
            Damage.FireDefined[engine] = 1;
            sim::AddToDataDefinition(h, static_cast<uint32_t>(define), Format("ENG ON FIRE:%d", engine), "bool");
            RecordPacket(0, Format("AddToDataDefinition (ENG%d Fire)", engine));
        }
        SetUserValue(define, 1.0, "SetDataOnSimObject (ENGFIRE)");
        return 1;
    }
    return -1;
}

// Sends the events of the stored failure on each call and leaves it stored, so the control stays
// locked for as long as the calls go on. Values without a case, such as 0, 310 and 400, send
// nothing.
void LoseControl() {
    switch (Damage.PendingControl) {
    case 312: SendUserEvent(EventGearSet, 0, "TransmitClientEvent (Gear Lock Up)"); break;
    case 313: SendUserEvent(EventAileronSet, 0, "TransmitClientEvent (Aileron Lock)"); break;
    case 314:
        // The side of the roll is drawn anew on each call, while the elevator value stays the
        // same.
        SendUserEvent(EventAileronSet, Roll(2) == 0 ? 8192 : static_cast<int>(-8192),
                      "TransmitClientEvent (A/C out of control - aileron)");
        SendUserEvent(EventElevatorSet, -8192, "TransmitClientEvent (A/C out of control - elevator)");
        break;
    case 315: SendUserEvent(EventElevatorSet, 0, "TransmitClientEvent (Elevator Lock)"); break;
    default: break;
    }
}

// Moves one record through its fall. State 1 releases the aircraft and becomes 2; the next call
// does the work of state 2 and goes straight on into state 3, which repeats until the aircraft is
// near the ground.
void ShootDown(int record) {
    if (record < 0 || record >= CombatObjects.Count) return;
    CombatObject& c = CombatObjects.Entries[record];
    sim::Handle h = SimHandle();
    const uint32_t id = static_cast<uint32_t>(c.ObjectId);
    if (c.ShootDown == 1) {
        // The simulator's AI has to let go of the aircraft first, or it would keep flying it
        // against the attitude set below.
        sim::AIReleaseControl(h, id, 0);
        RecordPacket(0, "AIReleaseControl (Projectile)");
        c.Target = 0;
        c.ShootDown = 2;
    } else if (c.ShootDown == 2) {
        c.ShootDown = 3;
        const int ai = FindAiObject(c.ObjectId);
        // The attacker may have lost its record since the hit; then the log line is left out and
        // the fall goes on.
        const int attacker = c.Attacker ? FindCombatObject(c.Attacker) : -1;
        if (ai >= 0 && attacker >= 0) {
            const int v = CombatObjects.Entries[attacker].VehicleIndex;
            LogMessage(Format("Aircraft '%s' shot down by %s", AiObjectList.Entries[ai].Title,
                              v >= 0 && v < VehicleTable.Count ? VehicleTable.Entries[v].Name : ""));
        }
        // Records aiming at this aircraft drop it here, once, as it starts to fall.
        for (int i = 0; i < CombatObjects.Count; ++i)
            if (CombatObjects.Entries[i].Target == c.ObjectId) CombatObjects.Entries[i].Target = 0;
        c.Attacker = 0;
    }
    if (c.ShootDown == 3) {
        const double off = 0;
        sim::SetDataOnSimObject(h, DefineCombustion, id, 0, 1, sizeof off, &off);
        RecordPacket(0, "SetDataOnSimObject (Engine Off)");
        // The angles are in radians, about -65 degrees of bank and 30 degrees of pitch. In the
        // simulator a positive pitch is nose down. Both are set again on each call of the fall.
        SetAttitude(c.ObjectId, DefineBank, -1.1344640125, "SetDataOnSimObject (Set Bank)");
        SetAttitude(c.ObjectId, DefinePitch, 0.523598775, "SetDataOnSimObject (Set Pitch)");
        // This height comes from the answers that ObjectUpdate stores, so it is as fresh as the
        // last one received.
        if (c.AltAboveGround < 25.0) {
            FreezeObject(c.ObjectId);
            sim::TransmitClientEvent(h, id, EventSlewOn, 1, sim::kGroupPriorityHighestMaskable,
                                     sim::kEventFlagGroupIdIsPriority);
            RecordPacket(0, "TransmitClientEvent (Slew On)");
            double lat = 0, lon = 0;
            DestinationPoint(c.Latitude, c.Longitude, 40000, 359, &lat, &lon);
            // The object is not deleted but placed far away at altitude -500. The order of the
            // values is altitude, latitude, longitude.
            const double where[3] = {-500.0, lat, lon};
            sim::SetDataOnSimObject(h, DefineMove, id, 0, 1, sizeof where, where);
            RecordPacket(0, "SetDataOnSimObject (Move Away)");
            // The explosion uses the position in the record, which the move above has not changed.
            QueueEffect("DEZ_Exp_Grd_HG", c.Latitude, c.Longitude, c.Altitude, c.Heading, 0, 1, 30, 0);
            // State 0 ends the calls from CombatCycle for this record.
            c.ShootDown = 0;
            c.Removed = 1;
        }
    }
    // Each step asks for one new answer, which brings the height that the ground test of a later
    // call reads.
    sim::RequestDataOnSimObject(h, RequestObject, DefineObject, id, sim::Period::Once);
    if (KorivOptions().logSimConnect == 2) RecordPacket(0, "RequestDataOnSimObject (AI Object - once)");
}

void RegisterRemovedTarget(int record) {
    // Models that change while the user is on the ground are not taken as combat results.
    if (record < 0 || record >= CombatObjects.Count || !UserAirborne()) return;
    const CombatObject& c = CombatObjects.Entries[record];
    // Operational and damaged models are registered; a destroyed one has no worse state left to be
    // reported.
    if (c.TitleClass != 1 && c.TitleClass != 2) return;
    // The record's last known position stands for the object's; an object
    // never placed anywhere is not registered.
    if (c.Latitude == 0.0 && c.Longitude == 0.0) return;
    for (int i = 0; i < Damage.TargetCount; ++i) {
        const RegisteredTarget& t = Damage.Targets[i];
        if (t.ObjectId == c.ObjectId) return;
        // The same state within 2 metres counts as the same target even under another id, so one
        // place is not entered twice.
        if (t.State == c.TitleClass && DistanceMetres(nullptr, t.Latitude, t.Longitude, c.Latitude, c.Longitude) <= 2)
            return;
    }
    if (Damage.TargetCount >= TargetRegistryMax) return;
    RegisteredTarget& t = Damage.Targets[Damage.TargetCount++];
    t.ObjectId = c.ObjectId;
    t.Latitude = c.Latitude;
    t.Longitude = c.Longitude;
    t.State = c.TitleClass;
}

// Compares a new record with the registered targets by place, since the replacing model is a new
// object with its own id. A match lies within 2 metres.
void ReportTargetDamage(int record) {
    if (record < 0 || record >= CombatObjects.Count || !UserAirborne()) return;
    const CombatObject& c = CombatObjects.Entries[record];
    if (c.TitleClass != 2 && c.TitleClass != 3) return;
    for (int i = 0; i < Damage.TargetCount; ++i) {
        RegisteredTarget& t = Damage.Targets[i];
        // State 3 is final, so a destroyed target is not reported again.
        if (t.State != 1 && t.State != 2) continue;
        if (DistanceMetres(nullptr, t.Latitude, t.Longitude, c.Latitude, c.Longitude) > 2) continue;
        if (t.State == 1 && c.TitleClass == 2) {
            LogMessage(Format("FSX@War TARGET DAMAGED: %d", t.ObjectId));
            // The new state also lets RegisterRemovedTarget recognise the damaged model when it is
            // removed later, so the place keeps its one entry.
            t.State = 2;
            ++kvx::PilotRow.targetsDamaged;
            SetLvarInt(++Damage.TargetsDamaged, "(L:KORIV_DAMAGED, number)");
        } else if (c.TitleClass == 3) {
            // The text depends on the old state, so it is chosen before the state changes: from 2
            // the target is destroyed, straight from 1 it is devastated. Both add to the same
            // destroyed count.
            LogMessage(Format(t.State == 2 ? "FSX@War TARGET DESTROYED: %d" : "FSX@War TARGET DEVASTATED: %d",
                              t.ObjectId));
            t.State = 3;
            ++kvx::PilotRow.targetsDestroyed;
            SetLvarInt(++Damage.TargetsDestroyed, "(L:KORIV_DESTROYED, number)");
        }
    }
}

}  // namespace korivx
