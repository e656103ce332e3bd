// The mission object interpreter, once per engine cycle: the objects are
// created when their odds allow, each steps along its route (points to
// drive or fly to, bracketed actions that hold, act and jump), then the
// effects run their lifetimes and, once a second, the bombardments fire.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/groundops/rampvars.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/effects.h"
#include "engine/missions/objects.h"
#include "engine/missions/programs.h"
#include "engine/missions/reading.h"
#include "engine/missions/routeactions.h"
#include "engine/missions/statements.h"
#include "engine/simlink/getters.h"
#include "engine/state/interface.h"
#include "engine/state/missions.h"
#include "engine/state/monitor.h"
#include "engine/state/simlink.h"
#include "engine/world/geodesy.h"

namespace {

MissionInterpreterState& I = MissionInterpreter;

int Metres(double lat1, double lon1, double lat2, double lon2) {
    return static_cast<int>(Haversine(nullptr, lat1, lon1, lat2, lon2) * 1852.0);
}

int MetresFromAircraft(const MissionObject& o) {
    return Metres(Monitor.AircraftLatitude, Monitor.AircraftLongitude, o.Lat, o.Long);
}

bool IsType(const MissionObject& o, const char* type) { return std::strcmp(o.Type, type) == 0; }

// A route action's number as a whole value of the field it goes to.
int Whole(double v) {
    // Only a NaN differs from itself. The limits below matter because converting a double outside
    // the int range is undefined.
    if (!(v == v)) return 0;
    if (v > 2e9) return 2000000000;
    if (v < -2e9) return -2000000000;
    return static_cast<int>(v);
}
// Holds the value within the 16-bit fields instead of letting it wrap: -5 gives 0 and 70000 gives
// 65535.
uint16_t Unsigned16(double v) {
    const int n = Whole(v);
    return static_cast<uint16_t>(n < 0 ? 0 : n > 65535 ? 65535 : n);
}

// Moving to another entry starts its hold afresh; a new pass over the route
// (a jump, a transfer, a revival) sends every movement again.
void ToEntry(MissionObject& o, int step) {
    o.HoldLogged = 0;
    o.WaitCount = 0;
    o.RouteStep = static_cast<int16_t>(step);
}
void NewPass(MissionObject& o, int step) {
    ToEntry(o, step);
    // The flags are kept per entry number, so without this a point visited in an earlier pass, or
    // the same number in another route, would count as already sent.
    std::memset(o.StepStarted, 0, sizeof o.StepStarted);
}

void Advance(MissionObject& o, const MissionRoute& route) {
    // The step may reach EntryCount but not pass it; that value means the route is finished, and
    // RunObject then leaves the object alone.
    if (o.RouteStep < route.EntryCount) ToEntry(o, o.RouteStep + 1);
}

// The hold's line, once per entry.
void HoldLog(MissionObject& o, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void HoldLog(MissionObject& o, const char* fmt, ...) {
    // ToEntry clears the flag, so an entry reached again by a jump is logged again.
    if (o.HoldLogged) return;
    o.HoldLogged = 1;
    char line[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    MissionLog(line);
}

// An object destroyed whether or not its simulator object exists yet.
void DestroyObject(MissionObject& o) {
    // KillObject marks the entry itself when it finds the id. With no id yet, or an id not in the
    // table, the mark is set here.
    if (o.SimObjectId == 0 || KillObject(o.SimObjectId) < 0) o.Destroyed = 1;
}

bool ExitOpen() {
    ReadExits();
    return Getters.ORVO_AnyExitOpen > 0;
}

// The local time as hhmmss.
int LocalTimeOfDay() {
    const double v = ramp::E("(E:LOCAL TIME,seconds)");
    // The range is tested before the conversion; a negative, huge or NaN reading counts as
    // midnight.
    int s = v > 0 && v < 1e9 ? static_cast<int>(v) % 86400 : 0;
    // 52530 seconds give 14 hours, 35 minutes and 30 seconds, packed as 143530.
    return s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60;
}

bool TimeBetween(int a, int b, int t) {
    // Both ends belong to the window. When the start is later than the end, the window runs over
    // midnight: 220000 to 060000 takes in 233000 and 053000 but not 120000.
    if (a <= b) return a <= t && t <= b;
    return (a <= t && t <= 240000) || (0 <= t && t <= b);
}

void AddBombardment(const MissionObject& o) {
    if (I.BombardmentCount < 0 || I.BombardmentCount >= BombardmentMax) {
        MissionLogF("Mission: %s Too Many Bombardments Active", o.Name);
        return;
    }
    Bombardment& b = I.Bombardments[I.BombardmentCount++];
    // Zeroing leaves ShotCountdown at 0, so the first shot falls in the next bombardment pass. The
    // values come from the shared RouteAction record and must be taken before another entry is
    // parsed.
    std::memset(&b, 0, sizeof b);
    scpy(b.Shooter, sizeof b.Shooter, o.Name);
    scpy(b.Target, sizeof b.Target, RouteAction.Text);
    b.Radius = Unsigned16(RouteAction.Value2);
    b.Count = Unsigned16(RouteAction.Value3);
    b.Interval = Unsigned16(RouteAction.Value4);
}

// One action entry of an object's route.
void RunAction(MissionObject& o, const MissionRoute& route) {
    // Runs every cycle on the same entry until a branch moves the object on. A hold is simply a
    // branch that returns without Advance.
    const char* entry = route.Entries[o.RouteStep];
    if (ParseRouteAction(entry) != 1) {
        // An entry that cannot be parsed holds the object here, with a single log line.
        HoldLog(o, "Mission ERROR: Route '%s': Action #%d can't be Parsed: '%s'", route.Name, o.RouteStep, entry);
        return;
    }
    const RouteActionRecord& a = RouteAction;
    const char* k = a.Keyword;
    // Used by the actions whose first value is a number; those that begin with a name keep their
    // numbers in Value2 and up.
    const int n = Whole(a.Value1);
    auto is = [k](const char* name) { return std::strcmp(k, name) == 0; };

    if (is("HUC") || is("HUF")) {
        const bool close = is("HUC");
        HoldLog(o, close ? "Mission Object %s Holding Until Close (%dm)" : "Mission Object %s Holding Until Far (%dm)",
                o.Name, n);
        const int d = MetresFromAircraft(o);
        // The limit itself counts as close: with 500, HUC passes at 500 m and HUF from 501 m.
        if (close ? d <= n : d > n) Advance(o, route);
    } else if (is("HUU")) {
        HoldLog(o, "Mission Object %s Holding Until Unload Complete", o.Name);
        // The flag is read, not cleared, so a later HUU passes at once while it is still set. HUL
        // and HUD work the same way.
        if (MissionRun.UnloadDone) Advance(o, route);
    } else if (is("HUL")) {
        HoldLog(o, "Mission Object %s Holding Until Load Complete", o.Name);
        if (MissionRun.LoadDone) Advance(o, route);
    } else if (is("HUD")) {
        HoldLog(o, "Mission Object %s Holding Until Airdrop Done", o.Name);
        if (MissionRun.DropDone) Advance(o, route);
    } else if (is("HUEO")) {
        HoldLog(o, "Mission Object %s Holding Until Exit(s) Open", o.Name);
        if (ExitOpen()) Advance(o, route);
    } else if (is("HUEC")) {
        HoldLog(o, "Mission Object %s Holding Until Exit(s) Closed", o.Name);
        if (!ExitOpen()) Advance(o, route);
    } else if (is("HUOD") || is("HUOA")) {
        const bool destroyed = is("HUOD");
        HoldLog(o,
                destroyed ? "Mission Object %s Holding Until Object %s is destroyed"
                          : "Mission Object %s Holding Until Object %s is active",
                o.Name, a.Text);
        const MissionObject* other = MissionObjectAt(FindObjectName(a.Text));
        // An object not yet created counts as active, and one ruled out by its odds counts as
        // destroyed. An unknown name meets neither test and holds.
        if (other && (other->Destroyed != 0) == destroyed) Advance(o, route);
    } else if (is("HUOC") || is("HUOF")) {
        const bool close = is("HUOC");
        const int d = Whole(a.Value2);
        HoldLog(o,
                close ? "Mission Object %s Holding Until Object %s within %d meters"
                      : "Mission Object %s Holding Until Object %s at least %d meters away",
                o.Name, a.Text, d);
        const MissionObject* other = MissionObjectAt(FindObjectName(a.Text));
        if (other) {
            const int apart = Metres(o.Lat, o.Long, other->Lat, other->Long);
            if (close ? apart <= d : apart > d) Advance(o, route);
        }
    } else if (is("HUR")) {
        HoldLog(o, "Mission Object %s Holding For Input #%d", o.Name, n);
        // An input that cannot exist holds nothing.
        if (n < 1 || n > MissionInputMax || MissionInputs.Slots[n - 1][0] == '\0') Advance(o, route);
    } else if (is("ROLE")) {
        const int r = Whole(a.Value2);
        HoldLog(o, "Mission Object %s Set %s Role to %d", o.Name, a.Text, r);
        MissionObject* other = MissionObjectAt(FindObjectName(a.Text));
        // Limited to 16 bits so that a large number cannot wrap into another role; FindFriendly
        // goes by roles 10 to 19.
        if (other) other->Role = static_cast<int16_t>(r < -32768 ? -32768 : r > 32767 ? 32767 : r);
        Advance(o, route);
    } else if (is("SET")) {
        const int slot = Whole(a.Value2);
        HoldLog(o, "Mission Object %s Prompting %s as #%d", o.Name, a.Text, slot);
        if (slot >= 1 && slot <= MissionInputMax) {
            char* s = MissionInputs.Slots[slot - 1];
            // The prompt is stored behind a "<", so "GATE" becomes "<GATE" and one character less
            // is left for the text.
            s[0] = '<';
            scpy(s + 1, MissionInputSize - 1, a.Text);  // a full slot keeps the prompt's start
        }
        Advance(o, route);
    } else if (is("MSG")) {
        const int m = FindMessage(a.Text);
        if (m >= 0) {
            const MissionMessage& msg = MissionMessages.Entries[m];
            HoldLog(o, "Mission Message: %s='%s'", msg.Name, msg.Text);
            ReplyDelayed(1, 1, msg.Text, "", 1, 0);
        }
        Advance(o, route);
    } else if (is("IFHIT")) {
        HoldLog(o, "Mission Object %s Holding Until Airdrop Hit Flag", o.Name);
        if (DropHits() > 0) Advance(o, route);
    } else if (is("TOD")) {
        const int from = Whole(a.Value1), to = Whole(a.Value2);
        HoldLog(o, "Mission Object %s Holding Time of Day is NOT between %06d and %06d", o.Name, from, to);
        // Holds outside the window and passes inside it, ends included.
        if (TimeBetween(from, to, LocalTimeOfDay())) Advance(o, route);
    } else if (is("PTADJ")) {
        // Added in 64 bits so that a huge adjustment cannot overflow. The total is held within -15
        // to 15 at each step: 12 plus 10 gives 15, and a later -5 gives 10.
        long long p = static_cast<long long>(MissionRun.ActionPoints) + n;
        MissionRun.ActionPoints = static_cast<int>(p > 15 ? 15 : p < -15 ? -15 : p);
        MissionLogF("Mission Score adjusted by %d points", n);
        Advance(o, route);
    } else if (is("BOMB")) {
        MissionLogF("Mission Object %s Shooting at %s Radius %d Count %d Interval %d", o.Name, a.Text,
                    Whole(a.Value2), Whole(a.Value3), Whole(a.Value4));
        AddBombardment(o);
        Advance(o, route);
    } else if (is("WAIT")) {
        HoldLog(o, "Mission Object %s Holding for %d seconds", o.Name, n);
        // A count of 0 means the wait has not begun, which is why ToEntry resets it. Five seconds
        // give 90, counted down from this same cycle; the object moves on when it finds 1, in the
        // 90th cycle. The 16-bit count limits a wait to about 3640 seconds.
        if (o.WaitCount == 0) {
            const double cycles = a.Value1 * 18.0;
            o.WaitCount = static_cast<uint16_t>(cycles >= 65535.0 ? 65535 : cycles > 0 ? cycles : 0);
        }
        if (o.WaitCount > 1) {
            --o.WaitCount;
        } else if (o.WaitCount == 1) {
            o.WaitCount = 0;
            Advance(o, route);
        }
    } else if (is("JUMP")) {
        // Entries count from 1; a number at or above the route's length holds.
        if (n >= 1 && n < route.EntryCount) NewPass(o, n - 1);
    } else if (is("XFR")) {
        HoldLog(o, "Mission Object %s Transferring to Route %s", o.Name, a.Text);
        const int r = FindRoute(a.Text);
        if (r >= 0) {
            // RunObject looks the route up by name every cycle, so the new name takes effect on
            // the next one. An unknown route leaves the object holding here.
            scpy(o.Route, sizeof o.Route, MissionRoutes.Entries[r].Name);
            NewPass(o, 0);
        }
    } else if (is("KILL")) {
        MissionLogF("Mission Object %s Destroyed Itself", o.Name);
        // No Advance is needed, as RunObject passes over destroyed objects.
        DestroyObject(o);
    } else if (is("OBJDN")) {
        HoldLog(o, "Mission Object %s Destroyed Object %s", o.Name, a.Text);
        MissionObject* other = MissionObjectAt(FindObjectName(a.Text));
        // An object burning after an explosion is already marked destroyed, so it is left for the
        // end of its fire to remove.
        if (other && !other->Destroyed) DestroyObject(*other);
        Advance(o, route);
    } else if (is("EFFDN")) {
        HoldLog(o, "Mission Object %s Shutoff Effect %s", o.Name, a.Text);
        const int e = FindEffectName(a.Text);
        if (e >= 0 && !MissionEffects.Entries[e].Dormant) {
            MissionEffect& fx = MissionEffects.Entries[e];
            // Shutting an effect off drops its object link without destroying the object; only an
            // effect that runs out its time does that.
            if (fx.SimObjectId == 0 || RemoveEffect(fx.SimObjectId) < 0) {
                // Not created yet: it simply stays off.
                fx.Started = 0;
                fx.Countdown = 0;
                fx.SpawnRequestId = 0;
                fx.LinkedObject = 0;
                fx.Dormant = 1;
            }
        }
        Advance(o, route);
    } else if (is("OBJUP")) {
        MissionObject* other = MissionObjectAt(FindObjectName(a.Text));
        if (!other) {
            MissionLogF("Mission Object %s Undefined Object Name in OBJUP: %s", o.Name, a.Text);
        } else if (other->Destroyed) {
            MissionLogF("Mission Object %s is Spawning Object %s", o.Name, a.Text);
            // A new simulator object: taken under control and sent along
            // its route afresh.
            other->Destroyed = 0;
            // A request id of 0 sends the object back through the creation step in RunObject.
            other->SpawnRequestId = 0;
            other->SimObjectId = 0;
            other->Present = 0;
            other->SpawnFailed = 0;
            NewPass(*other, 0);
            // The odds are drawn again at creation, and the old ones could rule the object out
            // once more.
            other->Odds = 100;
        }
        Advance(o, route);
    } else if (is("EFFUP")) {
        const int e = FindEffectName(a.Text);
        if (e < 0) {
            MissionLogF("Mission Object %s Undefined Effect Name in EFFUP: %s", o.Name, a.Text);
        } else if (MissionEffects.Entries[e].Dormant) {
            MissionEffect& fx = MissionEffects.Entries[e];
            const int d = Whole(a.Value2);
            MissionLogF("Mission Object %s is Spawning Effect %s Duration %d", o.Name, a.Text, d);
            // Awake and without a request id, the effect is spawned by RunEffects later in this
            // same cycle. One already running is not touched and keeps its duration.
            fx.Dormant = 0;
            fx.SpawnRequestId = 0;
            fx.SimObjectId = 0;
            fx.LinkedObject = 0;
            fx.Countdown = 0;
            fx.Started = 0;
            // RunEffects turns this into a countdown once the simulator object exists; 0 or less
            // burns until an EFFDN.
            fx.Duration = d;
        }
        Advance(o, route);
    }
    // "-NONE-" and "*******" hold the object.
}

// One point entry of an object's route.
void RunPoint(MissionObject& o, const MissionRoute& route, int routeIndex) {
    // The first visit sends the movement and sets StepStarted; later visits only watch for the
    // arrival. Without the flag the order would go out again every cycle.
    const char* entry = route.Entries[o.RouteStep];
    if (IsType(o, "CONTROL")) return;
    const int p = FindPoint(entry);
    if (p < 0) return;
    const MissionPoint& pt = MissionPoints.Entries[p];
    const bool air = IsType(o, "AIR");
    if (!o.StepStarted[o.RouteStep]) {
        if (air) {
            // An aircraft gets all the points of its route at once, so its step stays on this
            // entry from now on.
            FlyRoute(o.SimObjectId, routeIndex);
            MissionLogF("Mission Object %s Flying Route", o.Name);
            o.StepStarted[o.RouteStep] = 1;
            SimObjectLightsOff(o.SimObjectId);
        } else {
            // RoutePath is shared with FlyRoute and is not passed as an argument, so it must be
            // filled right before the order is given.
            RoutePath.Count = 1;
            RoutePathPoint& w = RoutePath.Points[0];
            std::memset(&w, 0, sizeof w);
            w.Lat = pt.Lat;
            w.Long = pt.Long;
            w.Altitude = 0;
            w.Speed = pt.Speed;
            SimObjectDrive(o.SimObjectId, 1);
            MissionLogF("Mission Object %s Driving to Point %s", o.Name, pt.Name);
            o.StepStarted[o.RouteStep] = 1;
        }
        return;
    }
    if (air) {
        SimObjectLightsOff(o.SimObjectId);
        return;
    }
    // The arrival is judged by the listed simulator position: less than 10 m from the point. An
    // object missing from the list keeps waiting.
    const int s = FindScgi(o.SimObjectId);
    if (s >= 0 && Metres(ScgiList.Entries[s].Latitude, ScgiList.Entries[s].Longitude, pt.Lat, pt.Long) < 10)
        Advance(o, route);
}

void RunObject(int index) {
    MissionObject& o = MissionObjects.Entries[index];
    if (o.Destroyed || o.SpawnRequestId == 1) return;
    const bool control = IsType(o, "CONTROL");
    if (!control && !IsType(o, "DROP") && o.SpawnRequestId == 0) {
        // Drawn once per creation: with odds of 30, a draw of 29 creates the object and a draw of
        // 30 rules it out. Either result keeps this block from running again, unless OBJUP resets
        // the object.
        if (Random(100) < o.Odds) {
            o.SpawnRequestId = NextObjectRequestId();
            SpawnMissionObject(index);
        } else {
            o.Destroyed = 1;  // not in this mission
        }
        return;
    }
    if (IsType(o, "DROP")) {
        // Released by the airdrop, never driven: nothing to wait for before
        // the friendly list.
        o.Present = 1;
        return;
    }
    // The request is out but the simulator object is not known yet. A CONTROL object never gets
    // one and runs its route at once.
    if (o.SimObjectId == 0 && !control) return;
    if (!control && !o.Present) {
        o.Present = 1;
        // Done once, in the first cycle the simulator object is known and before any movement is
        // sent to it.
        if (o.SimObjectId > 1) SimObjectRelease(o.SimObjectId);
    }
    const int r = FindRoute(o.Route);
    if (r < 0) return;
    const MissionRoute& route = MissionRoutes.Entries[r];
    const int count = route.EntryCount < 0 ? 0 : route.EntryCount > RouteEntryMax ? RouteEntryMax : route.EntryCount;
    // Also true for a finished route, whose step equals the count: the object stays where it is.
    if (o.RouteStep < 0 || o.RouteStep >= count) return;
    if (route.Entries[o.RouteStep][0] == '[') RunAction(o, route);
    else RunPoint(o, route, r);
}

// The control object tells a second program run apart: one found in the
// simulator that this run did not create means another run drives the
// mission objects. False while the objects must not run.
bool ControlObjectReady() {
    // State 2 stops the objects for good and state 1 lets them run. The test for 1 must come
    // before the search below, or this run would take its own control object for another's.
    if (I.ControlState == 2) return false;
    if (I.ControlState == 1) return true;
    // An empty list cannot show whether another run's object is there, so the decision waits and
    // the state stays open.
    if (ScgiList.Count <= 0) return false;
    if (FindScgiByAtcId("KRVCTL") >= 0) {
        I.ControlState = 2;
        return false;
    }
    double lat = 0, lon = 0;
    CalcDestPoint(Monitor.AircraftLatitude, Monitor.AircraftLongitude, 5000, 0, &lat, &lon);
    SpawnByTitle("DEZ_CTL", lat, lon, 0);
    I.ControlState = 1;
    return true;
}

}  // namespace

// The watchdog and the drops run even while the objects are held back. Objects go before effects,
// so an effect started by a route action is spawned in the same cycle.
void RunMissionObjects() {
    CombatWatchdog();
    JudgeDrops();
    if (!ControlObjectReady()) return;
    for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax; ++i) RunObject(i);
    RunEffects();
    // Eighteen cycles make a second here, the same figure WAIT and the effect durations multiply
    // by; they have to agree.
    if (++I.CycleCounter >= 18) {
        I.CycleCounter = 0;
        RunBombardments();
        DropSpentExplosions();
    }
}

// The caller sets SpawnRequestId first, since it goes out with the creation.
void SpawnMissionObject(int index) {
    MissionObject* m = MissionObjectAt(index);
    if (!m) return;
    MissionObject& o = *m;
    const bool air = IsType(o, "AIR");
    double altitude = 0, speed = 0;
    if (air) {
        altitude = o.Altitude;
        const int r = FindRoute(o.Route);
        // An aircraft starts at the speed of its route's first point. When the first entry is not
        // a known point, the speed stays 0.
        if (r >= 0 && MissionRoutes.Entries[r].EntryCount > 0) {
            const int p = FindPoint(MissionRoutes.Entries[r].Entries[0]);
            if (p >= 0) speed = MissionPoints.Entries[p].Speed;
        }
    }
    double heading = o.Heading;
    // These two are not headings but codes: 361 takes the course from the aircraft to the object,
    // 362 the course from the object to the aircraft.
    if (o.Heading == 361 || o.Heading == 362) {
        double course = 0;
        if (o.Heading == 361)
            Haversine(&course, Monitor.AircraftLatitude, Monitor.AircraftLongitude, o.Lat, o.Long);
        else
            Haversine(&course, o.Lat, o.Long, Monitor.AircraftLatitude, Monitor.AircraftLongitude);
        heading = course;
    } else if (o.Heading > 362 || o.Heading < 0) {
        // The remainder of a negative number is negative in C++, hence the added 360: -90 gives
        // 270 and 370 gives 10.
        heading = ((o.Heading % 360) + 360) % 360;
    }
    // Kind 0 is airborne unless the altitude is 0; kind 1 stands on the ground.
    SimObjectCreate(o.Title, o.Lat, o.Long, altitude, heading, air ? 0 : 1, speed, o.SpawnRequestId);
    MissionLogF("Mission Object %s '%s' Spawned at %f/%f REQID=%d", o.Name, o.Title, o.Lat, o.Long,
                o.SpawnRequestId);
}

void FlyRoute(int simObjectId, int routeIndex) {
    const int i = FindObjectSim(simObjectId);
    if (i < 0 || routeIndex < 0 || routeIndex >= MissionRoutes.Count || routeIndex >= MissionRouteMax) return;
    const MissionObject& o = MissionObjects.Entries[i];
    const MissionRoute& route = MissionRoutes.Entries[routeIndex];
    RoutePath.Count = 0;
    // Goes through the whole route from its first entry, whatever step the object is on.
    for (int k = 0; k < route.EntryCount && k < RouteEntryMax; ++k) {
        const int p = FindPoint(route.Entries[k]);
        if (p < 0) {
            // Bracketed actions in the route are no points either, so they are logged and passed
            // over here as well.
            MissionLogF("Mission Object %s Invalid Flight Point: '%s' -- skipped", o.Name, route.Entries[k]);
            continue;
        }
        if (RoutePath.Count >= MissionRoutePointMax) break;
        const MissionPoint& pt = MissionPoints.Entries[p];
        RoutePathPoint& w = RoutePath.Points[RoutePath.Count++];
        std::memset(&w, 0, sizeof w);
        w.Lat = pt.Lat;
        w.Long = pt.Long;
        w.Altitude = pt.Altitude;
        w.Speed = pt.Speed;
    }
    SimObjectFly(simObjectId, 1);
}

// The entry stays in the table, marked destroyed, so that OBJUP can bring the object back by name.
// An id that belongs to no mission object gives -1 and nothing is removed.
int KillObject(int simObjectId) {
    const int i = FindObjectSim(simObjectId);
    if (i < 0) return -1;
    MissionObjects.Entries[i].Destroyed = 1;
    SimObjectRemove(simObjectId);
    return 1;
}

int FindScgiByAtcId(const char* atcId) {
    if (!atcId) return -1;
    // The count is held within the array, so a bad value cannot lead the search outside it.
    const int count = ScgiList.Count < 0 ? 0 : ScgiList.Count < AIObjectMax ? ScgiList.Count : AIObjectMax;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(ScgiList.Entries[i].AtcId, atcId) == 0) return i;
    return -1;
}

// Returns an index into the mission objects, not a simulator id, or -1 when none is in range. The
// searching object never finds itself.
int FindFriendly(int simObjectId, int rangeMetres) {
    const int from = FindObjectSim(simObjectId);
    if (from < 0) return -1;
    const MissionObject& f = MissionObjects.Entries[from];
    int best = -1, bestMetres = 0;
    for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax; ++i) {
        const MissionObject& o = MissionObjects.Entries[i];
        if (i == from || o.Role < 10 || o.Role > 19) continue;
        const int d = Metres(f.Lat, f.Long, o.Lat, o.Long);
        if (d > rangeMetres) continue;
        // bestMetres means nothing until best is set, so that is tested first. At equal distances
        // the earlier entry is kept.
        if (best < 0 || d < bestMetres) {
            best = i;
            bestMetres = d;
        }
    }
    return best;
}
