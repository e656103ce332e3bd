// De-icing: the timed sequence of calls on the stand, at a pad or by the
// ground-service add-on, the readiness check, the trucks and spray objects
// placed in the simulator, and the holdover time at the end.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/pages.h"
#include "engine/groundops/deice.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/rampvars.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/missions/objects.h"
#include "engine/monitor/names.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/ids.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/icing.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/world/parking.h"

namespace {

// SimObjectRemove(objectId, type) updates the truck table just for this type; other removals leave
// the table alone.
constexpr int RemoveType = static_cast<int>(SimConnectIds::ReqRemoveObject);
// The table index is added to this base for each create request, so the request number tells which
// entry the new object belongs to.
constexpr int DeIcerRequestBase = static_cast<int>(SimConnectIds::ReqDeIcerFirst);

bool Progress() { return Options.DisableLogGroundServices == 0; }
void Mark(const char* text) {
    if (Progress()) LogMessage(text);
}

// Used for timers: DeIce() takes one off the running timer per call, so R18(4, 6) waits about (4 +
// Random(6)) * 18 calls.
int R18(int a, int b) { return (a + Random(b)) * 18; }
int TimesDeIceTime(int t) { return Profile.DeIceTime > 1 ? t * Profile.DeIceTime : t; }
bool CopilotAndPax() { return Plane.PlaneCopilot > 0 && Plan.PaxCount > 0; }
bool Remote() { return Icing.RemoteDeIce == 1; }
int FacilityClass() { return Icing.DeIceFacilityClass; }
const char* ServiceName() { return Adapters.GroundServiceShortLabel; }

// Spray objects are placed just for this truck, which is also what an empty TruckName stands for.
bool OwnTruck() {
    return Options.TruckName[0] == '\0' || strcasecmp(Options.TruckName, "VEH_ORVO_deicer") == 0;
}
const char* TruckTitle() { return Options.TruckName[0] ? Options.TruckName : "VEH_ORVO_deicer"; }

// The once-per-sequence calls.
bool Once(int call) {
    // Asking also marks the call as made, so callers test their other conditions first: in
    // CopilotAndPax() && Once(...) the call is not used up while the first test fails.
    if (DeIcing.DeIceCallMade[call]) return false;
    DeIcing.DeIceCallMade[call] = 1;
    return true;
}

void SprayOff() {
    if (DeIcing.SpraySoundOn) SS("ss_pushback");
    DeIcing.SpraySoundOn = 0;
}

void NowStamp(int32_t* out) {
    ZuluStamp z;
    TakeZulu(z);
    out[0] = z.Year;
    out[1] = z.Day;
    out[2] = z.Hour;
    out[3] = z.Minute;
}


// Places one spray object per host truck.
void PlaceSprays(const char* title, const char* what) {
    DeIceStateRecord& d = DeIcing;
    for (int k = 0; k < 2; ++k) {
        const int h = d.SprayHost[k];
        // DeIcerCount is the index of the last entry, not a count: -1 means an empty table and 0
        // means one vehicle. That is why h may equal it.
        if (h < 0 || h > DeIcers.DeIcerCount) continue;
        if (DeIcers.DeIcerCount + 1 >= DeIcerMax) {
            LogF("De-icing vehicle table full: no %s sprayer placed.", what);
            break;
        }
        const DeIcerEntry host = DeIcers.Entries[h];
        const int n = ++DeIcers.DeIcerCount;
        DeIcerEntry& e = DeIcers.Entries[n];
        // ObjectId stays 0 until StoreDeIcerObject fills it in; RemoveAt reads 0 as an object the
        // simulator has not answered for.
        std::memset(&e, 0, sizeof e);
        e.Latitude = host.Latitude;
        e.Longitude = host.Longitude;
        e.Heading = host.Heading;
        e.Value = host.Value;
        scpy(e.Name, sizeof e.Name, "Spray");
        SimObjectCreate(title, e.Latitude, e.Longitude, 0, e.Heading, 1, 0, DeIcerRequestBase + n);
        d.SprayObject[k] = n;
        LogF("Spawned %s Sprayer%d at Lat:%f, Lon%f, Alt:%5d, TH:%3.1f, DTN:%d", what, k + 1, e.Latitude, e.Longitude,
             0, e.Heading, n);
    }
    // Set even when no spray could be placed, so the attempt and its log line are not repeated on
    // the next count.
    d.SpraySpawned = 1;
}

void RemoveAt(int index) {
    if (index < 0 || index > DeIcers.DeIcerCount) return;
    const int id = DeIcers.Entries[index].ObjectId;
    if (id > 0) {
        // On success SimObjectRemove closes the gap in the table itself; shifting here as well
        // would drop a second entry. If the removal fails, the entry stays.
        SimObjectRemove(id, RemoveType);
        return;
    }
    // Never answered by the simulator: only the entry goes.
    for (int i = index; i < DeIcers.DeIcerCount; ++i) DeIcers.Entries[i] = DeIcers.Entries[i + 1];
    --DeIcers.DeIcerCount;
}

void RemoveSprays(const char* what) {
    DeIceStateRecord& d = DeIcing;
    // The later one first, so the earlier index still holds.
    for (int k = 1; k >= 0; --k) {
        const int i = d.SprayObject[k];
        if (i < 0) continue;
        const int id = i <= DeIcers.DeIcerCount ? DeIcers.Entries[i].ObjectId : 0;
        RemoveAt(i);
        d.SprayObject[k] = -1;
        LogF("Removed %s Sprayer %d -  DTID: %ld, DTN: %d", what, k + 1, static_cast<long>(id), i);
    }
    d.SpraySpawned = 0;
}

void Leave(int next) {
    // ReadinessCheck uses the previous state to see that it was entered from state 4.
    DeIcing.DeIcePrevState = DeIcing.DeIceState;
    DeIcing.DeIceState = next;
}

void ReadinessCheck(bool brake, bool engines, bool flaps) {
    DeIceStateRecord& d = DeIcing;
    if (d.DeIcePrevState == 4 && !d.StandTrucksPlaced) {
        // StandTrucksPlaced is 0 before the attempt, 1 after an attempt that placed none, and 1 +
        // n after n trucks. Setting it first also makes the "No Deicer Spawning" line appear once
        // per sequence.
        d.StandTrucksPlaced = 1;
        const int e = Options.EnableDeicersOnStand;
        if (!Remote() && e > 0 && !d.SpraySpawned && !Sim.Msfs) {
            const int before = DeIcers.DeIcerCount;
            double span = ramp::A("(A:WING SPAN,feet)") / 3.28084;
            if (span <= 0) span = SizeClassSpan();
            const int idx = FindIcao(Icing.AssessedAirport);
            const double alt = idx >= 0 ? AirportTable.Alt[idx] : 0;
            // Placement 12 is 4 + 8, which SpawnDeicers turns into trucks at 135 and 215 degrees
            // from the nose. A span of 36 with e = 3 puts them 36 * 1.2 = 43.2 away. The value
            // DdfTable.Count + 1 lies beyond every facility index, so these trucks cannot be
            // mistaken for those of a pad.
            SpawnDeicers(Monitor.AircraftLatitude, Monitor.AircraftLongitude, Monitor.AircraftHeadingTrue, 12, alt,
                         span * (1 + (e - 1) / 10.0), DdfTable.Count + 1, "On-stand");
            d.StandTrucksPlaced = 1 + DeIcers.DeIcerCount - before;
        } else {
            LogF("No Deicer Spawning - DDC-%d EDOS-%d MIU-%d.", Icing.RemoteDeIce, e, Sim.Msfs);
        }
    }
    --d.DeIceTimer;
    d.DeIceHold = 0;
    const double gs = LinkInputs.GroundSpeed;
    if (d.DeIceTimer == d.DeIceCheckPoint) {
        d.DeIceCheckPoint = -99;
        int span = SizeClassSpan();
        if (span < 10) span = 10;
        // PadDistance is in metres and fresh, as DeIce() calls GetDeIcePad before each state step
        // at a pad.
        if (Remote() && DdfTable.Count > 0 && d.PadDistance > 50) d.DeIceHold = 6;
        const int gate = CurrentSpot.GateIndex;
        if (!Remote() && ParkingTable.HighestIndex >= 0 && LinkInputs.ActualStage >= 3 && gate >= 0 &&
            gate < ParkingSpotMax && CurrentSpot.Distance > ParkingTable.Spots[gate].Radius)
            d.DeIceHold = 4;
        if (d.DeIceHold == 0) {
            // Facility class 1 asks for engines off, the others for flaps. DeIce() passes flaps as
            // true on a stand, so the FLAPCK call can come up at a pad alone.
            if (FacilityClass() == 1) {
                if (brake && gs < 1 && !engines) {
                    PlayFO("ICRDYM", "", 0, 0);
                    Mark("DI6.1");
                    // A span of 36 gives 36 * 18 * 4 / 10 = 259 counts; multiplying before the
                    // whole-number division loses less than one count.
                    d.SprayTimer = TimesDeIceTime(span * 18 * 4 / 10);
                    PlayICE("ICEBMA", "", 0, 0);
                    d.SprayReference = d.SprayTimer;
                } else if (!brake) {
                    d.DeIceHold = 1;
                    if (Once(CALL_ICEWNM)) PlayICE("ICEWNM", "", 0, 0);
                } else if (gs > 0) {
                    if (Once(CALL_ICEWNH)) PlayICE("ICEWNH", "", 0, 0);
                    d.DeIceHold = 2;
                } else {
                    d.DeIceHold = 3;
                    if (Once(CALL_ICEWNC)) PlayICE("ICEWNC", "", 0, 0);
                }
            } else {
                if (brake && gs < 1 && flaps) {
                    PlayFO("ICRDYF", "", 0, 0);
                    Mark("DI6.2");
                    d.SprayTimer = TimesDeIceTime(span * 18 * 3 / 10);
                    // DeIceSpray starts the spray once the timer falls below SprayReference - 200.
                    // With a span of 36 and DeIceTime 1 the timer is 194 and the reference 388, so
                    // the spray starts below 188, almost at once. In class 1 both are 259 and it
                    // starts below 59.
                    d.SprayReference = 2 * d.SprayTimer;
                    PlayICE("ICEBA2", "", 0, 0);
                } else if (!brake) {
                    d.DeIceHold = 1;
                    if (Once(CALL_ICEWNA)) PlayICE("ICEWNA", "", 0, 0);
                } else if (gs != 0) {
                    d.DeIceHold = 2;
                    if (Once(CALL_ICEWNH)) PlayICE("ICEWNH", "", 0, 0);
                } else {
                    d.DeIceHold = 5;
                    if (Once(CALL_FLAPCK)) PlayFO("FLAPCK", "", 0, 0);
                }
            }
        }
    }
    if (d.DeIceTimer < 0 && d.DeIceHold == 0) {
        d.DeIceTimer = d.SprayTimer;
        d.SprayHost[0] = d.SprayHost[1] = -1;
        if (!Remote()) {
            // Only trucks placed on the stand for this sequence carry the spray.
            const int placed = d.StandTrucksPlaced - 1;
            // The stand trucks were the last ones added, so they sit at the end of the table: the
            // last entry hosts the first sprayer and the one before it the second.
            if (placed >= 1 && DeIcers.DeIcerCount >= 0) {
                d.SprayHost[0] = DeIcers.DeIcerCount;
                if (placed >= 2 && DeIcers.DeIcerCount >= 1) d.SprayHost[1] = DeIcers.DeIcerCount - 1;
            }
        } else {
            // SpawnDeicers adds the trucks of one pad in a row, two at most, with the pad's index
            // as their value. The first match and the entry after it are therefore enough.
            for (int i = 0; i <= DeIcers.DeIcerCount && i < DeIcerMax; ++i)
                if (DeIcers.Entries[i].Value == d.SelectedPad) {
                    d.SprayHost[0] = i;
                    if (i + 1 <= DeIcers.DeIcerCount && DeIcers.Entries[i + 1].Value == d.SelectedPad)
                        d.SprayHost[1] = i + 1;
                    break;
                }
        }
        // With both fluids set, de-icing goes first and DeIceSpray moves on to state 7 itself;
        // with neither, spraying is skipped.
        Leave(Icing.DeIceFluid ? 6 : Icing.AntiIceFluid ? 7 : 8);
    }
}

int SprayTime() {
    int span = SizeClassSpan();
    if (span < 10) span = 10;
    int t = span * 18 * 3 / 10;
    if (FacilityClass() == 1) t *= 2;
    return TimesDeIceTime(t);
}

void DeIceSpray() {
    DeIceStateRecord& d = DeIcing;
    --d.DeIceTimer;
    // In class 2 with Background off no sound starts and SpraySoundOn stays 0, so this block is
    // entered on every later count; SpraySpawned is what keeps placed sprays from being placed
    // again.
    if (d.DeIceTimer < d.SprayReference - 200 && !d.SpraySoundOn) {
        if (OwnTruck() && !d.SpraySpawned) PlaceSprays("ORVO_deice_spray", "Deice");
        if (FacilityClass() == 2 && Profile.Background) {
            PAS("spray1.wav", "ss_pushback", 1);
            d.SpraySoundOn = 1;
        } else if (FacilityClass() == 1) {
            PAS("scrape1.wav", "ss_pushback", 1);
            d.SpraySoundOn = 1;
        }
    }
    if (d.DeIceTimer < 0) {
        // Sets the length of the anti-ice step that may follow; without anti-ice fluid, state 8
        // does not wait for it.
        d.DeIceTimer = SprayTime();
        RemoveSprays("Deice");
        Mark("DI7");
        Leave(Icing.AntiIceFluid ? 7 : 8);
        // State 4 may have loaded the parking table of the assessed airport and kept the former
        // airport's code here. Emptying the code afterwards keeps the reload from happening twice.
        if (d.SavedParkingAirport[0]) {
            LoadG5(d.SavedParkingAirport);
            d.SavedParkingAirport[0] = '\0';
        }
    }
}

void AntiIceSpray() {
    DeIceStateRecord& d = DeIcing;
    --d.DeIceTimer;
    if (OwnTruck() && !d.SpraySpawned) PlaceSprays("ORVO_antiice_spray", "Anti-ice");
    if (FacilityClass() == 2 && Profile.Background && !d.SpraySoundOn) {
        PAS("spray1.wav", "ss_pushback", 1);
        d.SpraySoundOn = 1;
    }
    // The step lasts until the timer runs out, unless the anti-ice fluid has become 0, which ends
    // it on this count.
    if (d.DeIceTimer >= 0 && Icing.AntiIceFluid != 0) return;
    int t = R18(1, 3);
    if (FacilityClass() == 1) t *= 2;
    t = TimesDeIceTime(t);
    if (Remote()) t /= 3;
    d.DeIceTimer = t;
    Mark("DI8");
    if (FacilityClass() == 1) {
        const int c = GetIcingClass();
        static const int basic[4] = {20, 16, 12, 8};
        static const int other[4] = {12, 8, 6, 4};
        // Icing class 1 to 4 picks the minutes: class 3 gives 12 with fluid 5 and 6 with any
        // other. A class outside that range gives 20 or 10.
        if (Icing.AntiIceFluid == 5)
            Icing.HoldoverMinutes = c >= 1 && c <= 4 ? basic[c - 1] : 20;
        else
            Icing.HoldoverMinutes = c >= 1 && c <= 4 ? other[c - 1] : 10;
    } else {
        Icing.HoldoverMinutes = FindHoldover(ramp::ConditionText(), Icing.DeIceFluid, Icing.AntiIceFluid, Icing.FluidMix,
                                         ramp::AInt("(A:TOTAL AIR TEMPERATURE,celsius)"), ramp::Intensity());
    }
    RemoveSprays("Anti-ice");
    NowStamp(Icing.HoldoverStart);
    Icing.DeIcedMark = 1;
    Leave(8);
}

// The row is the fluid, 2 to 4, and the column the mix: 50, 75 or anything else. Fluid 4 with a 75
// mix gives calls[2][1], "ICEC47"; other fluids fall back to "ICECAA".
const char* CompletionCall() {
    if (FacilityClass() == 1) return "ICECMM";
    const int a = Icing.AntiIceFluid;
    if (a == 0) return "ICECAA";
    static const char* const calls[3][3] = {
        {"ICEC25", "ICEC27", "ICEC21"}, {"ICEC35", "ICEC37", "ICEC31"}, {"ICEC45", "ICEC47", "ICEC41"}};
    const int m = Icing.FluidMix == 50 ? 0 : Icing.FluidMix == 75 ? 1 : 2;
    return a >= 2 && a <= 4 ? calls[a - 2][m] : "ICECAA";
}

}  // namespace

int SizeClassSpan() { return TypicalSpan(Plane.PlaneVolumeClass); }

void StoreDeIcerObject(int truck, int simObjectId) {
    // An index past the end of the table, for instance because entries were removed before the
    // simulator answered, is dropped.
    if (truck < 0 || truck > DeIcers.DeIcerCount || truck >= DeIcerMax) return;
    DeIcers.Entries[truck].ObjectId = simObjectId;
    DeIcers.Entries[truck].Created = 1;
}

int SimObjectRemove(int objectId, int type) {
    if (SimObjectRemove(objectId) != 1) {
        LogF("Removal of SimObject %d (type %d) failed.", objectId, type);
        return 0;
    }
    if (type == RemoveType && DeIcers.DeIcerCount >= 0) {
        int at = -1;
        for (int i = 0; i <= DeIcers.DeIcerCount && i < DeIcerMax; ++i)
            if (DeIcers.Entries[i].ObjectId == objectId) {
                at = i;
                break;
            }
        if (at >= 0) {
            // Close the gap; indexes held for the spray follow their entries.
            for (int i = at; i < DeIcers.DeIcerCount; ++i) DeIcers.Entries[i] = DeIcers.Entries[i + 1];
            std::memset(&DeIcers.Entries[DeIcers.DeIcerCount], 0, sizeof(DeIcerEntry));
            --DeIcers.DeIcerCount;
            // Removing index 3 turns a stored 3 into -1 and a stored 5 into 4, so the spray
            // indexes keep pointing at the same vehicles.
            for (int32_t* ref : {&DeIcing.SprayHost[0], &DeIcing.SprayHost[1], &DeIcing.SprayObject[0],
                                 &DeIcing.SprayObject[1]}) {
                if (*ref == at)
                    *ref = -1;
                else if (*ref > at)
                    --*ref;
            }
        }
    }
    return 1;
}

void SpawnDeicers(double latitude, double longitude, double heading, int placement, double altitude,
                  double distance, int value, const char* name) {
    if (placement == 0) {
        LogMessage("No positions reported for spawning.");
        return;
    }
    static const int bits[7] = {1, 2, 4, 8, 16, 32, 64};
    // Bearings are relative to the heading passed in, one for each bit. With heading 90, bit 4
    // gives 90 + 135 = 225, and the truck is turned to 45, facing back to the centre.
    static const int bearings[7] = {45, 90, 135, 215, 270, 315, 0};
    int chosen[2];
    int n = 0;
    for (int i = 0; i < 7 && n < 2; ++i)
        if (placement & bits[i]) chosen[n++] = i;
    for (int k = 0; k < n; ++k) {
        if (DeIcers.DeIcerCount + 1 >= DeIcerMax) {
            LogF("De-icing vehicle table full (%d): no truck placed at %s.", DeIcerMax, name ? name : "");
            return;
        }
        const int i = chosen[k];
        // Adding 720 keeps the argument of fmod from going negative for headings below zero, as
        // the remainder would then be negative too.
        const double bearing = std::fmod(heading + bearings[i] + 720.0, 360.0);
        const double truckHeading = std::fmod(bearing + 180.0, 360.0);
        const double d = bits[i] == 64 ? 0.0 : distance;
        double la = latitude, lo = longitude;
        if (d > 0) CalcDestPoint(latitude, longitude, d, bearing, &la, &lo);
        const int count = ++DeIcers.DeIcerCount;
        SimObjectCreate(TruckTitle(), la, lo, altitude, truckHeading, 1, 0, DeIcerRequestBase + count);
        DeIcerEntry& e = DeIcers.Entries[count];
        std::memset(&e, 0, sizeof e);
        e.Latitude = la;
        e.Longitude = lo;
        e.Heading = truckHeading;
        e.Value = value;
        scpy(e.Name, sizeof e.Name, name ? name : "");
        LogF("Spawned Deicer %d at %s - Lat:%f, Lon:%f, Alt:%5.2f, TH:%3.1f, DTN:%d", k + 1, name ? name : "", la, lo,
             altitude + 4, truckHeading, count);
    }
}

void SpawnFacilityDeicers() {
    // Facility trucks go into an empty table alone (last index -1); any vehicle already there
    // stops a second set.
    if (DeIcers.DeIcerCount >= 0) return;
    const int idx = FindIcao(DdfTable.Icao);
    const double alt = idx >= 0 ? AirportTable.Alt[idx] : 0;
    for (int i = 0; i < DdfTable.Count && i < DdfMax; ++i) {
        const DdfFacility& f = DdfTable.Facilities[i];
        if (!f.TruckPlacement) continue;
        SpawnDeicers(f.Latitude, f.Longitude, f.Heading, f.TruckPlacement, alt, f.Size * 1.2, i, f.Name);
    }
}

// Returns 0 when the pad is wide enough and the shortfall as a negative number when it is not:
// size 30 for a span of 36 gives -6. With no facilities at all the answer is -1.
int GetDeIcePad(int pad) {
    if (DdfTable.Count <= 0) return -1;
    const int span = SizeClassSpan();
    DeIceStateRecord& d = DeIcing;
    auto measure = [&](int i) {
        const DdfFacility& f = DdfTable.Facilities[i];
        double course = 0;
        // From the pad back to the aircraft gives the course to the pad.
        const double nm = Haversine(&course, f.Latitude, f.Longitude, Monitor.AircraftLatitude,
                                    Monitor.AircraftLongitude);
        const double m = nm * 1852.0;
        // Converting a value outside the int range, or one that is not finite, is undefined in
        // C++, so such distances become 999999.
        d.PadDistance = std::isfinite(m) && m < 2e9 ? static_cast<int>(m) : 999999;
        if (Options.UseMagHeading) course -= GetMagDegrees();
        course = std::fmod(course + 720.0, 360.0);
        d.PadBearing = std::isfinite(course) ? static_cast<int>(course) : -1;
    };
    const int count = DdfTable.Count < DdfMax ? DdfTable.Count : DdfMax;
    // A pad already chosen is kept and just measured again, which is how DeIce() refreshes
    // distance and bearing on each run. An argument such as -1 starts a new search.
    if (pad >= 0 && pad < count && d.SelectedPad >= 0) {
        measure(pad);
        const int size = DdfTable.Facilities[pad].Size;
        return size < span ? size - span : 0;
    }
    d.SelectedPad = -1;
    d.PadDistance = 999999;
    d.PadBearing = -1;
    double best = 1e300;
    for (int i = 0; i < count; ++i) {
        const DdfFacility& f = DdfTable.Facilities[i];
        if (f.Size < span) continue;
        double course = 0;
        const double nm = Haversine(&course, Monitor.AircraftLatitude, Monitor.AircraftLongitude, f.Latitude,
                                    f.Longitude);
        if (nm < best) {
            best = nm;
            d.SelectedPad = i;
        }
    }
    int result = 0;
    // No pad is wide enough: the largest is taken, the first one if several are equal, and the
    // result says how much it falls short.
    if (d.SelectedPad < 0) {
        int largest = 0;
        for (int i = 1; i < count; ++i)
            if (DdfTable.Facilities[i].Size > DdfTable.Facilities[largest].Size) largest = i;
        d.SelectedPad = largest;
        result = DdfTable.Facilities[largest].Size - span;
    }
    measure(d.SelectedPad);
    scpy(d.SelectedPadName, sizeof d.SelectedPadName, DdfTable.Facilities[d.SelectedPad].Name);
    return result;
}

void DeIce() {
    DeIceStateRecord& d = DeIcing;
    if (d.DeIceState == 0) return;
    // The timers count calls, so a paused simulator or an airborne aircraft freezes the sequence
    // where it stands.
    if (Monitor.SimPaused || !Monitor.OnGround) return;
    const bool brake = GetParkingBrake() != 0;
    bool engines = EnginesRunning() > 0;
    bool flaps = Plane.PlaneFlapsInop != 0 || GetFlapsHandle() > 1;
    if (Remote()) {
        GetDeIcePad(d.SelectedPad);
        // At a pad, engine type 1 may keep running: the engines-off test in ReadinessCheck then
        // passes.
        if (SimAircraft.SimEngineType == 1) engines = false;
    } else {
        flaps = true;
        GetNearestSpot(0);
    }
    GroundServiceState& gs = InterfaceState.Ground;
    // A report of -1 cuts a running sequence short. The switch below then runs state 14 in this
    // same call, with whatever DeIceTimer holds.
    if (gs.DEICING == -1 && d.DeIceState != 14) Leave(14);
    const double speed = LinkInputs.GroundSpeed;
    switch (d.DeIceState) {
    // State 1 waits: it clears the once-only flags on each call and moves on by itself just when
    // the add-on reports 4.
    case 1:
        for (int& c : d.DeIceCallMade) c = 0;
        d.StandTrucksPlaced = 0;
        if (gs.DEICING == 4) {
            if (Progress()) LogF("%s Trigger: DeIceState=11 called in DeIce()", ServiceName());
            Leave(11);
        }
        break;
    case 2:
        if (--d.DeIceTimer < 0) {
            const bool anti = GetIcingClass() > 0 && Icing.AntiIceFluid > 0;
            PlayFO(anti ? "ICRDYA" : "ICRDYD", "", 0, 0);
            d.DeIceTimer = R18(5, 5);
            Mark("DI3");
            if (Remote()) {
                d.DeIceTimer /= 2;
                Leave(4);
            } else {
                Leave(3);
            }
        }
        break;
    case 3:
        if (--d.DeIceTimer < 0) {
            // The wait is 54 + 36 = 90 counts, or 144 with the ANICEM or ANICEF call, before
            // DeIceTime is applied.
            int t = 54;
            if (FacilityClass() == 1) {
                PlayICE("ICESTM", "", 0, 0);
                t += 36;
                if (!Options.DisableLogAudio)
                    LogF("DeIce-M PlaneCopilot:%d PAX:%d", Plane.PlaneCopilot, Plan.PaxCount);
                if (CopilotAndPax() && Once(CALL_ANICE)) {
                    PlayFO("ANICEM", "", 0, 7);
                    t += 54;
                }
            } else {
                PlayICE("ICESTA", "", 0, 0);
                t += 36;
                if (!Options.DisableLogAudio)
                    LogF("DeIce-F PlaneCopilot:%d PAX:%d", Plane.PlaneCopilot, Plan.PaxCount);
                if (!Remote() && CopilotAndPax() && Once(CALL_ANICE)) {
                    PlayFO("ANICEF", "", 0, 7);
                    t += 54;
                }
            }
            d.DeIceTimer = TimesDeIceTime(t);
            Mark("DI4");
            Leave(4);
        }
        break;
    case 4:
        if (--d.DeIceTimer < 0) {
            int t = R18(5, 10);
            if (Remote() && CopilotAndPax() && Once(CALL_ANICE)) {
                PlayFO("ANICEF", "", 0, 7);
                t += 54;
            }
            if (FacilityClass() == 1) {
                PlayICE("ICEMGR", "", 0, 0);
                t += R18(5, 10);
            } else {
                PlayICE("ICEAGR", "", 0, 0);
                t += R18(15, 10);
            }
            if (Plane.PlaneCopilot > 0) {
                PlayFO("ICAPCK", "", 0, 7);
                t += R18(8, 7);
            }
            d.DeIceTimer = t;
            Mark("DI5");
            // The current airport code is saved before LoadG5 runs, so that DeIceSpray can load
            // that airport again. Differences in letter case do not count as another airport.
            if (Icing.AssessedAirport[0] && strcasecmp(ParkingTable.Icao, Icing.AssessedAirport) != 0) {
                scpy(d.SavedParkingAirport, sizeof d.SavedParkingAirport, ParkingTable.Icao);
                LoadG5(Icing.AssessedAirport);
            }
            // The check falls halfway through the wait, but at most 180 counts before its end: t =
            // 300 gives 150 and t = 500 gives 180.
            d.DeIceCheckPoint = t / 2 > 180 ? 180 : t / 2;
            Leave(5);
        }
        break;
    case 5:
        ReadinessCheck(brake, engines, flaps);
        break;
    case 6:
        DeIceSpray();
        break;
    case 7:
        AntiIceSpray();
        break;
    case 8:
        SprayOff();
        if (--d.DeIceTimer < 0 || Icing.AntiIceFluid == 0) {
            d.DeIceTimer = R18(4, 6);
            Mark("DI9");
            PlayICE(CompletionCall(), "", 0, 0);
            Leave(9);
        }
        break;
    case 9:
        // No timer runs here: the step waits for the parking brake and a speed below 1, whether
        // the timed sequence or the add-on's path led to it.
        if (brake && speed < 1) {
            SprayOff();
            PlayFO("ICETHX", "", 0, 0);
            Mark("DI10");
            if (!Remote() && Options.EnableDeicersOnStand && !Sim.Msfs) {
                for (int k = 0; k < 2 && DeIcers.DeIcerCount > -1; ++k) {
                    const int i = DeIcers.DeIcerCount;
                    const long id = DeIcers.Entries[i].ObjectId;
                    LogF("Removing Sprayer - DTID: %ld, DTN: %d", id, i);
                    RemoveAt(i);
                    LogF("Removed Sprayer - DTID: %ld, DTN: %d", id, i);
                }
            } else {
                LogF("No Deicer Despawning - DDC-%d EDOS-%d MD-%d.", Icing.RemoteDeIce, Options.EnableDeicersOnStand,
                     Sim.Msfs);
            }
            d.DeIceTimer = R18(4, 6);
            d.DeIceHold = 0;
            Leave(10);
        } else {
            d.DeIceHold = !brake ? 1 : speed > 0.1 ? 2 : d.DeIceHold;
        }
        break;
    case 10:
        if (--d.DeIceTimer < 0) {
            SprayOff();
            d.DeIceTimer = 0;
            Icing.GroundIce = 0;
            Mark("DID");
            if (Icing.GroundIceHold) {
                LogF("Ground ice hold released due to successful deicing procedure.  HOT: %d",
                     Icing.HoldoverMinutes);
                Icing.GroundIceHold = 0;
            }
            Icing.IcingHoldStage = 0;
            Leave(0);
        }
        break;
    case 11:
        // States 11 to 13 follow the add-on's reports: 5 leads to 12, whose timer leads to 13, and
        // there 6 leads to 14.
        if (gs.DEICING == 5) {
            Mark("DI12");
            PlayFO("ICRDYM", "", 0, 0);
            d.DeIceTimer = R18(15, 7);
            Leave(12);
        }
        break;
    case 12:
        if (--d.DeIceTimer < 1) {
            if (CopilotAndPax() && Once(CALL_ANICE)) PlayFO("ANICEF", "", 0, 7);
            Mark("DI13");
            Leave(13);
        }
        break;
    case 13:
        if (gs.DEICING == 6) {
            Mark("DI14");
            d.DeIceTimer = R18(3, 3);
            Leave(14);
        }
        break;
    case 14:
        Icing.GroundIce = 0;
        if (--d.DeIceTimer < 1) {
            const char* airport = Icing.ArrivalIcing ? CurrentAirport.Icao : CurrentFlight.Departure;
            // Airport class 2 gives (2 + 1) * 5 + 5 = 20 minutes; for the one service named below
            // a looked-up time replaces this.
            Icing.HoldoverMinutes = (AirportClassByIcao(airport) + 1) * 5 + 5;
            if (std::strcmp(ServiceName(), "GSX") == 0) {
                GetIcingCondition();
                const int t = ramp::LInt("(L:FSDT_GSX_DEICING_TYPE,enum)");
                SetFluidMix();
                Icing.HoldoverMinutes = FindHoldover(ramp::ConditionText(), t + 1, t + 1, Icing.FluidMix,
                                                 ramp::AInt("(A:TOTAL AIR TEMPERATURE,celsius)"), ramp::Intensity());
            }
            LogF("Checking HOT at %s: %d", airport, Icing.HoldoverMinutes);
            NowStamp(Icing.HoldoverStart);
            Icing.DeIcedMark = 1;
            Mark("DI9");
            if (ramp::A("(A:TRAILING EDGE FLAPS LEFT ANGLE,percent)") != 0) PlayFO("FLAPUP", "", 0, 7);
            // Left at -1, the test above the switch would send the sequence back to state 14 on
            // the next call, and state 9 would not get its turn.
            if (gs.DEICING == -1) gs.DEICING = 6;
            Leave(9);
        }
        break;
    default:
        break;
    }
    // Placed after the switch so that a state change made in this call is shared at once; the
    // early returns at the top skip it.
    Environment.DeIceState = d.DeIceState;
    ramp::ShareIcing(Icing.ArrivalIcing, Icing.HoldoverMinutes);
}
