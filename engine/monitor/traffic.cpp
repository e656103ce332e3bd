// The AI traffic watch: AI aircraft and vehicles that face the aircraft on
// the ground are frozen and released when the conflict is over, collisions
// with AI aircraft are detected and their consequences applied, and the
// object list around the aircraft is kept fresh.
#include "engine/monitor/traffic.h"

#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/groundops/sounds.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/missions.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/reports.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/watch.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/win/byteorder.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

// Holds back AI traffic near the aircraft and turns contact with it into sound, damage and
// inspections. TrafficStep chooses one of two paths per cycle, and each does its work on every
// 18th counted cycle: the FSUIPC path decodes a slot table and remembers held slots in
// TrafficWatch, the SimConnect path works from ScgiList and keeps the FrozenAI list. Both publish
// their held count in Pages.FrozenCount. Collisions are detected on the SimConnect path alone,
// which sets Monitor.CollisionMark for CollisionStep to act on.
constexpr int ListEvery = 18;
constexpr double MetresPerNm = 1852.0;
constexpr int ScanRadius = 200;             // metres
constexpr int LongRangeNm = 30;
constexpr int LongRangeEvery = 32;          // requests
constexpr int SecondTableOffset = 0xD040;
constexpr int SecondTableSize = 1920;
constexpr int FreezeOffset = 0x2900;

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool Fs2004() { return Sim.SimVersion == 9 || Sim.InterfaceKind == 9; }

// Lights that cannot be switched on do not keep the traffic moving.
bool LightsAllow() {
    return Options.UseLightsToFreezeAi == 0 || Plane.PlaneLandingLightInop != 0 || Monitor.LandingLights != 0;
}

// The aircraft may hold AI traffic: on the ground, or a helicopter still
// near its parked height.
bool Candidate() {
    const MonitorState& m = Monitor;
    if (!LightsAllow()) return false;
    return m.OnGround || (Aircraft.Helicopter && m.AGL - m.AAO <= Options.ProtectionHeight);
}

// Returns metres and writes the course from the object towards the aircraft. Holds compares that
// course with the object's own heading, and DetectCollisions turns it round to get the bearing of
// the object.
double MetresTo(double lat, double lon, double* courseToAircraft) {
    const MonitorState& m = Monitor;
    return Haversine(courseToAircraft, m.AircraftLatitude, m.AircraftLongitude, lat, lon) * MetresPerNm;
}

bool InZone(double metres) { return metres <= Options.ProtectionZone; }

// An object inside the zone is held when it faces the aircraft, or when it
// is very close to an aircraft that moves.
bool Holds(double metres, double course, double heading) {
    if (!InZone(metres)) return false;
    // An object heading 90 with the aircraft on course 100 is 10 degrees off, so a protection
    // angle of 30 holds it. A difference equal to the angle does not.
    if (CalcHeadingDiff(SaturateInt(heading), SaturateInt(course)) < Options.ProtectionAngle) return true;
    // The close range grows with the size class: class 2 gives (2 + 1) * 11 = 33 metres. The zone
    // test above still applies, so a smaller zone cuts this range short.
    return GroundSpeed > 0.5 && metres < (Aircraft.SizeClass + 1) * 11.0;
}

bool Dumping() { return Reports.TrafficDumpRequested != 0; }

// The watch's settings ahead of a pass made while a dump is asked for.
void DumpHeader() {
    if (!Dumping()) return;
    const MonitorState& m = Monitor;
    LogF("FSUIPC Interface = %d, SimConnect Interface = %d, Disable Protection = %d, On Ground = %d, "
         "Landing/Taxi Lights = %d, Protection Distance = %d, Protection Angle = %d, Protection Height = %d, "
         "Current Height = %d, Current Heading = %d.",
         SimLink.FsuipcOpen, SimLink.SimConnectOpen, Options.DisableProtect, m.OnGround, m.LandingLights,
         Options.ProtectionZone, Options.ProtectionAngle, Options.ProtectionHeight, m.AGL,
         SaturateInt(m.AircraftHeadingTrue));
}

// ------------------------------------------------------------ FSUIPC path

int StoppedSlots() {
    int n = 0;
    for (int i = 0; i < TrafficSlotMax; ++i) n += TrafficWatch.SlotStopped[i] ? 1 : 0;
    return n;
}

// Counted in candidate cycles; while slots are held the count goes on, so
// that they are released once the aircraft is no longer a candidate.
void FsuipcPath() {
    TrafficWatchState& t = TrafficWatch;
    const bool candidate = Candidate();
    // The increment sits behind the first test, so the count stands still while the aircraft is no
    // candidate and no slot is held.
    if ((!candidate && StoppedSlots() == 0) || ++t.CandidateCycles < ListEvery) return;
    t.CandidateCycles = 0;
    DumpHeader();
    static unsigned char second[SecondTableSize];
    unsigned long result = 0;
    // The reads are only queued until Process carries them out, so the table is not valid before
    // all three calls succeed. The cycle count is already back at 0, so a failed exchange is tried
    // again 18 counted cycles later.
    if (!fsuipc::Read(0xE000, FsuipcTrafficSize, FsuipcTrafficTable, &result) ||
        !fsuipc::Read(SecondTableOffset, SecondTableSize, second, &result) || !fsuipc::Process(&result))
        return;
    if (Dumping())
        LogF("AISlots = %d, AIUsed = %d, AIChanges = %d.", win::GetU16(FsuipcTrafficTable + 4),
             win::GetU16(FsuipcTrafficTable), win::GetU16(FsuipcTrafficTable + FsuipcTrafficChanges));
    if (!Options.DisableProtect) {
        TrafficSlotView slots[TrafficSlotMax];
        const int n = DecodeTrafficSlots(FsuipcTrafficTable, FsuipcTrafficSize, slots, TrafficSlotMax);
        // The flag's sense is reversed for simulator version 9: there 0 freezes and 1 releases,
        // elsewhere 1 freezes and 0 releases. The release below is therefore always 1 -
        // freezeFlag.
        const int freezeFlag = Fs2004() ? 0 : 1;
        for (int i = 0; i < n; ++i) {
            const TrafficSlotView& s = slots[i];
            // Slot is the row in the FSUIPC table, not the position in slots. Decoding leaves out
            // empty rows, so this number can run past SlotStopped even though i cannot.
            if (s.Slot >= TrafficSlotMax) continue;
            double course = 0;
            const double metres = MetresTo(s.Latitude, s.Longitude, &course);
            // Once the aircraft is no longer a candidate this is false for every slot, which
            // releases those still held.
            const bool hold = candidate && Holds(metres, course, s.Heading);
            int& stopped = t.SlotStopped[s.Slot];
            // A command goes out only when the wanted state differs from the remembered one.
            if (hold == (stopped != 0)) continue;
            unsigned char command[FreezeCommandSize];
            EncodeFreezeCommand(s.Id, hold ? freezeFlag : 1 - freezeFlag, command);
            // A write that is refused leaves the remembered state alone, so the next pass sees the
            // same difference and tries again.
            if (!fsuipc::Write(FreezeOffset, FreezeCommandSize, command, &result)) continue;
            stopped = hold ? 1 : 0;
        }
        // Sends the queued freeze and release commands together.
        fsuipc::Process(&result);
    }
    const int frozen = StoppedSlots();
    Pages.FrozenCount = frozen;
    if (Dumping()) LogF("Active Frozen Aircraft = %d", frozen);
}

// ------------------------------------------------------------ SimConnect path

bool OwnAircraft(const AIObject& o) {
    // The empty check matters: without it, an object with no ATC id would match an aircraft that
    // has none either.
    return o.ObjectId == 1 || (o.AtcId[0] && Is(o.AtcId, Monitor.AtcId));
}

void DetectCollisions() {
    MonitorState& m = Monitor;
    ObjectOfInterestState& w = ObjectOfInterest;
    // A mark already set blocks detection, so a contact that lasts over several passes is not
    // reported again. Standing still, pushback and held traffic rule it out as well, and the
    // tracked object is then left as it was.
    if (!Profile.CollisionDetect || m.CollisionMark != 0 || GroundSpeed == 0 || PushbackState != 0 ||
        Pages.FrozenCount != 0)
        return;
    const int count = ScgiList.Count < AIObjectMax ? ScgiList.Count : AIObjectMax;
    int nearest = -1;
    double nearestMetres = 0, nearestCourse = 0;
    for (int i = 0; i < count; ++i) {
        const AIObject& o = ScgiList.Entries[i];
        if (!Is(o.Category, "Airplane") || Is(o.AtcId, m.AtcId) || Is(o.Title, "Bullet") || Is(o.Title, "Effect") ||
            Is(o.AtcId, "SKHICE") || Is(o.AtcId, "KRVCTL") || Is(o.AtcId, "SKH001"))
            continue;
        double course = 0;
        const double metres = MetresTo(o.Latitude, o.Longitude, &course);
        // The radius is cut to three quarters on the ground, where aircraft pass closely: a model
        // radius of 20 counts as 15 there and as 20 in the air.
        const double radius = o.VisualModelRadius * (m.OnGround ? 0.75 : 1.0);
        const double vertical = std::fabs(m.Altitude - o.Altitude);
        // The object has to be moving, so running into a parked aircraft does not count. The same
        // radius limits the height difference.
        if (radius > metres && o.GroundVelocity >= 1.0 && vertical <= radius) {
            LogF("COLLISION DETECTED (F) with %s/%s/%s at %f/%f/%d (Hrad %d, Vrad %d) versus our %f/%f/%d", o.AtcType,
                 o.AtcModel, o.AtcId, o.Latitude, o.Longitude, SaturateInt(o.Altitude), SaturateInt(radius),
                 SaturateInt(vertical), m.AircraftLatitude, m.AircraftLongitude, m.Altitude);
            m.CollisionMark = 60;
        }
        // Only an airborne aircraft tracks a nearest object, within 400 metres; -1 stands for none
        // found yet.
        if (!m.OnGround && metres <= 2.0 * ScanRadius && (nearest < 0 || metres < nearestMetres)) {
            nearest = i;
            nearestMetres = metres;
            nearestCourse = course;
        }
    }
    if (nearest >= 0) {
        const AIObject& o = ScgiList.Entries[nearest];
        w.Id = o.ObjectId;
        w.Latitude = o.Latitude;
        w.Longitude = o.Longitude;
        w.Altitude = o.Altitude;
        w.Heading = o.Heading;
        w.Radius = SaturateInt(o.VisualModelRadius);
        w.Distance = SaturateInt(nearestMetres);
        scpy(TrafficWatch.TrackedTitle, sizeof TrafficWatch.TrackedTitle, o.Title);
        // Reverses the course and wraps it: 270 + 180 = 450 becomes 90.
        TrafficWatch.TrackedBearing = SaturateInt(std::fmod(nearestCourse + 180.0, 360.0));
    } else if (w.Id != 0 && w.Distance > ScanRadius) {
        // With nothing in range, the tracked object is dropped only if it was last recorded beyond
        // 200 metres; one last recorded closer stays.
        w.Id = 0;
    }
}

bool NeverFrozen(const AIObject& o) {
    const bool vehicle = Is(o.Category, "GroundVehicle");
    return OwnAircraft(o) || Is(o.Category, "Avatar") || Is(o.Category, "Viewer") || Is(o.TrafficState, "Sleep") ||
           Is(o.TrafficState, "takeoff 2") || (vehicle && Is(o.TrafficState, "<unknown>")) ||
           (vehicle && o.GroundVelocity < 0.1) || Is(o.Title, "SKHICE") || FindObjectSim(o.ObjectId) >= 0;
}

void Freeze(const AIObject& o) {
    // An entry that is thawed but still listed also returns here, so it has to be purged before
    // the object can be frozen again.
    if (FindFrozenAI(o.ObjectId) >= 0) return;
    if (FrozenAI.Count < 0) FrozenAI.Count = 0;
    // An object that cannot be listed could never be released: leave it.
    if (FrozenAI.Count >= FrozenAIMax) {
        LogF("Frozen AI list full (%d): #%d not frozen", FrozenAIMax, o.ObjectId);
        return;
    }
    SimObjectFreeze(o.ObjectId);
    FrozenAIEntry& e = FrozenAI.Entries[FrozenAI.Count++];
    e.ObjectId = o.ObjectId;
    e.Lat = o.Latitude;
    e.Long = o.Longitude;
    e.Thawed = 0;
    LogF(" : Freezing #%d", o.ObjectId);
}

void Release(const AIObject& o) {
    const int f = FindFrozenAI(o.ObjectId);
    // The Thawed mark keeps the thaw from being sent twice. The entry itself stays in the list
    // until FrozenListUpkeep purges it.
    if (f < 0 || FrozenAI.Entries[f].Thawed) return;
    if (FindScgi(o.ObjectId) < 0) {
        LogMessage(" : Not in SCGI");
        return;
    }
    FrozenAI.Entries[f].Thawed = 1;
    SimObjectThaw(o.ObjectId);
    LogF(" : Thawing #%d", o.ObjectId);
}

void FreezeTraffic() {
    if (Options.DisableProtect) return;
    const bool candidate = Candidate();
    const int count = ScgiList.Count < AIObjectMax ? ScgiList.Count : AIObjectMax;
    for (int i = 0; i < count; ++i) {
        const AIObject& o = ScgiList.Entries[i];
        if (NeverFrozen(o)) continue;
        double course = 0;
        const double metres = MetresTo(o.Latitude, o.Longitude, &course);
        // Objects in the air are not held.
        bool hold = candidate && o.SimOnGround != 0 && Holds(metres, course, o.Heading);
        // With collision detection on, an object already frozen stays held as long as it is inside
        // the zone, even if it no longer faces the aircraft. Without this, small changes of course
        // at the edge of the angle would freeze and thaw it in turn.
        if (!hold && candidate && Profile.CollisionDetect && FindFrozenAI(o.ObjectId) >= 0 && InZone(metres))
            hold = true;
        if (hold) Freeze(o);
        else Release(o);
    }
}

void FrozenListUpkeep() {
    if (FrozenAI.Count > 0) {
        if (Options.ProtectionHeight >= Monitor.AGL) {
            // Runs backwards so that taking out an entry cannot move one not yet visited to an
            // index already passed.
            for (int i = FrozenAI.Count - 1; i >= 0; --i)
                if (FrozenAI.Entries[i].Thawed) PurgeFrozenAI(FrozenAI.Entries[i].ObjectId);
        } else {
            PurgeFrozenAI(-99);
        }
    }
    // Holding needs stage 3 or 5 and the light condition. When either is lost the published count
    // goes to 0 at once, which also lets DetectCollisions run again.
    if (FrozenAI.Count <= 0 || (Stage != 3 && Stage != 5) || !LightsAllow()) {
        Pages.FrozenCount = 0;
        PurgeFrozenAI(-99);
    } else {
        Pages.FrozenCount = FrozenAI.Count;
    }
}

void RequestObjects() {
    TrafficWatchState& t = TrafficWatch;
    --t.LongRangeCountdown;
    const MonitorState& m = Monitor;
    const int row = FindIcao(CurrentFlight.Destination);
    // An unknown destination counts as 9999 nm, which is beyond the long-range limit and so never
    // starts such a scan.
    const int nm = row >= 0 ? GetDistance(m.AircraftLatitude, m.AircraftLongitude, AirportTable.Lat[row],
                                          AirportTable.Lon[row], 0)
                            : 9999;
    const bool spot = m.GateText[0] != 0;
    const bool approaching = spot && ActualStage >= 4 && !Is(CurrentFlight.Destination, CurrentAirport.Icao) &&
                             nm < LongRangeNm;
    // The countdown keeps falling below 0 while no approach is under way. Lifting it to 0 makes
    // the first request of an approach a long-range one; after that it is one request in 32.
    if (approaching && t.LongRangeCountdown < 0) t.LongRangeCountdown = 0;
    if (approaching && t.LongRangeCountdown == 0) {
        // Reaches 2 nm past the destination, up to 30 nm: at 12 nm out the radius is 14 * 1852 =
        // 25928 metres.
        const int far = nm + 2 < LongRangeNm ? nm + 2 : LongRangeNm;
        t.ScanRadius = SaturateInt(far * MetresPerNm);
        LogF("Preparing for a long-range scan of %d meters.", t.ScanRadius);
        t.LongRangeCountdown = LongRangeEvery;
    } else if (Options.ProtectionZone > 100) {
        // A zone of 150 asks for 300 metres, so objects are listed before they enter it. Zones up
        // to 100 use 200 metres on the ground and 400 in the air, the latter matching the tracking
        // range in DetectCollisions.
        t.ScanRadius = 2 * Options.ProtectionZone;
    } else {
        t.ScanRadius = m.OnGround ? ScanRadius : 2 * ScanRadius;
    }
    // A mission asks for everything around it, whatever the scan radius.
    if (MissionRunning()) SimObjectList(100000, 1);
    else SimObjectList(t.ScanRadius, m.OnGround ? 1 : 0);
}

void SimConnectPath() {
    TrafficWatchState& t = TrafficWatch;
    if (++t.ListCycles < ListEvery) return;
    t.ListCycles = 0;
    DumpHeader();
    // The order matters. Detection still sees the held count of the previous pass, the upkeep
    // purges what FreezeTraffic has just thawed, and the request comes last because its answer
    // serves later passes.
    DetectCollisions();
    FreezeTraffic();
    FrozenListUpkeep();
    RequestObjects();
}

void DumpObjectList() {
    TrafficWatchState& t = TrafficWatch;
    // A request that cannot be served yet stays pending: during stages 3 and 4, with an empty list
    // or without SimConnect nothing is written and nothing cleared.
    if (!Dumping() || (Stage >= 3 && Stage < 5) || ScgiList.Count <= 0 || !SimLink.SimConnectOpen) return;
    if (++t.DumpCycles < ListEvery) return;
    t.DumpCycles = 0;
    LogF("SCGI in play = %d.", ScgiList.Count);
    LogMessage("==========================================================================");
    LogMessage("SCGIID,AtcID,OnGround,Speed,Model,Airline,FlightNumber,State,From,To");
    const int count = ScgiList.Count < AIObjectMax ? ScgiList.Count : AIObjectMax;
    for (int i = 0; i < count; ++i) {
        const AIObject& o = ScgiList.Entries[i];
        LogF("%d, %s, %d, %d, %s, %s, %s, %s, %s, %s", o.ObjectId, o.AtcId, SaturateInt(o.SimOnGround),
             SaturateInt(o.GroundVelocity), o.AtcModel, o.AtcAirline, o.AtcFlightNumber, o.TrafficState,
             o.FromAirport, o.ToAirport);
    }
    LogMessage("==========================================================================");
    // Ends the request, and with it the header lines that DumpHeader adds to each pass.
    Reports.TrafficDumpRequested = 0;
}

}  // namespace

// Returns how many entries were written to out, at most max. Rows with id 0 or a position that is
// not finite are left out, and each entry keeps its table row in Slot.
int DecodeTrafficSlots(const unsigned char* table, int size, TrafficSlotView* out, int max) {
    if (!table || !out || size < FsuipcTrafficFirstSlot) return 0;
    const int room = (size - FsuipcTrafficFirstSlot) / FsuipcTrafficSlotSize;
    int slots = win::GetU16(table + 4);
    // The count comes from the table itself, so it is cut to the rows that fit into size;
    // otherwise the loop could read past the buffer.
    if (slots > room) slots = room;
    int n = 0;
    for (int i = 0; i < slots && n < max; ++i) {
        const unsigned char* s = table + FsuipcTrafficFirstSlot + i * FsuipcTrafficSlotSize;
        const int id = win::GetI32(s);
        if (id == 0) continue;
        const double lat = win::GetF32(s + 4), lon = win::GetF32(s + 8);
        if (!std::isfinite(lat) || !std::isfinite(lon)) continue;
        TrafficSlotView& v = out[n++];
        v.Slot = i;
        v.Id = id;
        v.Latitude = lat;
        v.Longitude = lon;
        // A full circle is 65536 units, so 16384 becomes 90 degrees.
        v.Heading = win::GetU16(s + FsuipcTrafficSlotHeading) * 360.0 / 65536.0;
    }
    return n;
}

// Three 32-bit values in a row: the id at 0, the command word at 4 and the flag at 8.
void EncodeFreezeCommand(int id, int flag, unsigned char out[FreezeCommandSize]) {
    win::PutI32(out, id);
    win::PutI32(out + 4, FreezeCommandWord);
    win::PutI32(out + 8, flag);
}

void TrafficStep() {
    // Comes before the stage test, so the object list can also be dumped in stages where no
    // traffic is watched.
    DumpObjectList();
    if (Stage != 3 && Stage != 4 && Stage != 5 && !MissionRunning()) {
        Pages.FrozenCount = 0;
        return;
    }
    // FSUIPC is used when it is the only link open, or when FsuipcAi is 1 and it is open. In other
    // cases SimConnect does the work, and with neither link nothing happens.
    if ((SimLink.FsuipcOpen && !SimLink.SimConnectOpen) || (Options.FsuipcAi == 1 && SimLink.FsuipcOpen))
        FsuipcPath();
    else if (SimLink.SimConnectOpen)
        SimConnectPath();
}

void CollisionStep() {
    MonitorState& m = Monitor;
    TrafficWatchState& t = TrafficWatch;
    if (m.CollisionMark == 0) return;
    // State 0 carries out the consequences once, 1 is the resting state, and higher values count
    // down to it one per call, so 4 rests after three more cycles.
    switch (t.CollisionState) {
    case 0: {
        t.CollisionState = 1;
        PAS("bang_loud.wav", "", 0);
        const int consequence = Profile.CollisionConsequence;
        int items = 0;
        if (consequence > 0) {
            // The result decides the inspection level below, and items stays 0 when no consequence
            // is set.
            items = TakeDamage(consequence);
            if (consequence == 2) PAS("Loading\\CAR1LD7.wav", "", 0);
            if (items > 0 && m.OnGround) {
                const int count = ScgiList.Count < AIObjectMax ? ScgiList.Count : AIObjectMax;
                for (int i = 0; i < count; ++i)
                    if (Is(ScgiList.Entries[i].Category, "Airplane") && Is(ScgiList.Entries[i].AtcId, m.AtcId))
                        t.CollisionState = 4;
            }
        }
        const int setting = Options.CollisionsNeedInspection;
        // Setting 2 always inspects, setting 1 only when a consequence is set. Damaged items raise
        // the level from 3 to 4.
        if (setting == 2 || (setting == 1 && consequence > 0)) InspectLevel(items > 0 ? 4 : 3, 0);
        break;
    }
    case 1: break;
    default: --t.CollisionState; break;
    }
}
