// How the aircraft is flown and handled, checked every cycle from the
// out-stage on: on the ground the autothrottle on the landing roll, the
// parking brake set while moving and leaving the hard surface; in the air G
// loads, stalls, bank, cabin altitude and the minimum safe distance near
// the airports; and the lift-off snapshot that shows refuelling in flight.
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/penalty.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/loadmap.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/rules.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/exceptions.h"
#include "engine/world/geodesy.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

constexpr int AutothrottleOffEvent = 66094;
constexpr int StallWarningCycles = 5;
constexpr int HypoxiaFloor = 11000;     // feet of cabin altitude
// This is counted in runs of Hypoxia, so a minute here means 18 cycles a second. The test there
// asks for more than this count, so exposure is added on the 1081st run in a row.
constexpr int MinuteCycles = 1080;
constexpr int MsdCeiling = 1400;        // feet above the ground

int ReadSurface() { return SaturateInt(ReadFixedA(FixedA<"(A:SURFACE TYPE,enum)">)); }

// A type missing from the list, including one the table does not know, counts as soft and goes on
// to the airport checks in SurfaceDeparture.
bool HardSurface(int type) {
    static const int hard[] = {0, 4, 13, 14, 15, 16, 17, 19, 23};
    for (int t : hard)
        if (t == type) return true;
    return false;
}

// One wheel brake above 0.3 is enough; the return needs both at or below it. Nothing marks the
// event as sent, so it goes out again on each cycle in which airspeed hold still reads 1.
void Autothrottle() {
    const MonitorState& m = Monitor;
    if (ActualStage <= 4 || (m.BrakeLeft <= 0.3 && m.BrakeRight <= 0.3)) return;
    if (ReadFixedA(FixedA<"(A:AUTOPILOT AIRSPEED HOLD,bool)">) != 1) return;
    LogMessage("Auto Disengage of autothrottle begins.");
    SendKeyEvent(AutothrottleOffEvent, 0);
    LogMessage("Auto Disengage of autothrottle completed.");
}

void ParkingBrakeWhileMoving() {
    MonitorState& m = Monitor;
    // GearDamaged is tested here and also handed to GivePenalty as its flag, so gear already
    // marked damaged is not penalised again. The caller lets anything above 10 through; the damage
    // needs more than 20.
    if (!Profile.HazardBrakes || Plane.PlaneParkingBrakeInop || m.GearDamaged || !GetParkingBrake() ||
        GroundSpeed <= 20 || EmergencyDeclared)
        return;
    if (!GivePenalty(&m.GearDamaged, 1,
                     "Gear & brakes damaged due to applying parking brakes while moving @ Lat %f Long %f Speed %f",
                     m.AircraftLatitude, m.AircraftLongitude, GroundSpeed))
        return;
    PlayFO("SYSBRA", "", 0, 8);
    // SurfaceDeparture reads the same flag, so once the brakes have caused damage, leaving the
    // hard surface at speed no longer counts as a runway excursion.
    FlightRules.GroundDamageSounds = 1;
    InspectLevel(3, 1);
}

const char* ReferenceAirport(bool destination) {
    return destination ? CurrentFlight.Destination : CurrentFlight.Departure;
}

void SurfaceDeparture() {
    MonitorState& m = Monitor;
    FlightRulesState& r = FlightRules;
    // A negative timer climbs by one per call towards zero, and until it gets there a push with a
    // recorded start position still counts as under way. This stands ahead of the returns so that
    // the count advances even when the surface is not checked.
    if (Push.PushTimer < 0) ++Push.PushTimer;
    const bool pushing = (Push.PushStartLatitude != 0 || Push.PushStartLongitude != 0) &&
                         (Push.PushTimer < 0 || Push.PushbackActive || PushbackState != 0);
    // The wait is strict: after a check noted at minute 10, minutes 11 and 12 return here and 13
    // goes on. The minute is noted only at the end of this function, so readings of a hard surface
    // do not start a wait.
    if (m.OffHardSurface || m.UnpavedAllowed || Options.DisableSurface || Airline.PolicyGrass != 1 || OfflineMode ||
        m.FlightMinutes <= r.SurfaceCheckMinute + 2 || pushing)
        return;
    const char* icao = ReferenceAirport(ActualStage >= 4);
    const int surface = ReadSurface();
    if (HardSurface(surface)) return;
    const int index = FindIcao(icao);
    // An unknown airport, or one whose table entry has no hard surface, gives nothing to depart
    // from, so a soft reading there has no consequence.
    if (index < 0 || index >= AirportTable.Count || !AirportTable.Hard[index]) return;
    const int exception = FindIcaoException(icao);
    r.SurfaceException = exception;
    r.SurfaceType = surface;
    // Bit 1 of the exception excuses the airport from the mark, the damage and the voice. The
    // minute and the log line below still follow, so an excused airport is also looked at again
    // only after the wait.
    if (!(exception & 1)) {
        // While this is set, the guard above ends the later calls, so one departure is judged
        // once, by the speed it had at this moment.
        m.OffHardSurface = 1;
        if (GroundSpeed >= 40) {
            if (!r.GroundDamageSounds) {
                r.RunwayExcursion = 1;
                r.GroundDamageSounds = 1;
                InspectLevel(3, 2);
                PlayFO("RUNWRN", "", 0, 8);
                Crew.Scream = 1;
            }
        } else if (!r.SurfaceVoiceGiven) {
            r.SurfaceVoiceGiven = 1;
            PlayFO("VIOGRS", "", 0, 8);
        }
    }
    r.SurfaceCheckMinute = m.FlightMinutes;
    LogF("Departed hard surface at LON %f / LAT %f. Exception: %d, ST: %d, GS: %3.1f", m.AircraftLongitude,
         m.AircraftLatitude, exception, surface, GroundSpeed);
}

// The first match wins: a complainer aboard gives 3 even on a flight without passengers, and the
// Special bits count only when there are no passengers. The result picks the limits in
// ComfortThresholds.
int LoadClass() {
    if (Monitor.ComplainerAboard) return 3;
    if (OpenFlight.PAX > 0) return 2;
    if (OpenFlight.Special & (2 | 4)) return 1;
    return 0;
}

// The speed above which G loads are logged: the phase's planned speed,
// held to the barber pole, 80 percent of it by hand and 90 on autopilot.
int GCheckSpeed() {
    int speed = AirPhase == 1 ? Plane.PlaneClimbSpeed : AirPhase == 3 ? Plane.PlaneDescentSpeed : Plane.PlaneCruiseSpeed;
    double pole = ReadFixedA(FixedA<"(A:AIRSPEED BARBER POLE,knots)">);
    // A barber pole under 50 knots is taken as no usable reading, and the cruise speed stands in
    // as the cap.
    if (pole < 50) pole = Plane.PlaneCruiseSpeed;
    if (speed > pole) speed = SaturateInt(pole);
    // Multiplying first matters, because 80 / 100 alone would be 0 in integers. With 300 planned
    // and a pole of 280, the result is 224 by hand and 252 on autopilot.
    return speed * (Monitor.Autopilot ? 90 : 80) / 100;
}

void GLoad() {
    MonitorState& m = Monitor;
    FlightRulesState& r = FlightRules;
    CrewFlightState& c = Crew;
    r.FastFlight = 0;
    const int g = m.GForceSample;
    // A sample of zero or less is treated as no sample: it touches neither the reactions nor the
    // trackers, and FastFlight stays 0 for the cycle.
    if (g <= 0) {
        m.GForceSample = 0;
        return;
    }
    // The passengers react only while NoBeltOnSign is set. Samples are in ten-thousandths of a G,
    // so 27000 is 2.7 G. The strongest reaction is tested first, so each direction sets at most
    // one.
    if (m.NoBeltOnSign) {
        if (g > 27000) c.Scream = 1;
        else if (g > 23000) c.Yelp = 1;
        else if (g > 19000) c.Gasp = 1;
        if (g < 1700) c.Scream = 1;
        else if (g < 2000) c.Yelp = 1;
    }
    // Trackers 0 and 1 hold the lowest sample, 2 and 3 the highest, and exactly 10000 goes to the
    // low side. The limit tests below use the more extreme value of each pair.
    if (g > 10000) {
        if (g > m.GTrackers[2]) m.GTrackers[2] = g;
        if (g > m.GTrackers[3]) m.GTrackers[3] = g;
    } else {
        if (g < m.GTrackers[0]) m.GTrackers[0] = g;
        if (g < m.GTrackers[1]) m.GTrackers[1] = g;
    }
    // The trackers are already updated here, so an extreme met at low speed or in an emergency is
    // kept and can still be logged on a later cycle that gets past this test.
    if (EmergencyDeclared || m.IAS <= GCheckSpeed()) return;
    r.FastFlight = 1;
    const int j = LoadClass();
    int minLimit = 0, maxLimit = 0;
    ComfortThresholds(j, &minLimit, &maxLimit);
    const int lowest = m.GTrackers[0] < m.GTrackers[1] ? m.GTrackers[0] : m.GTrackers[1];
    const int highest = m.GTrackers[2] > m.GTrackers[3] ? m.GTrackers[2] : m.GTrackers[3];
    // Each log moves its floor 100 beyond the logged value, so a lasting extreme does not fill the
    // log. With a limit of 5000, a low of 4000 is logged and sets the floor to 3900; 3950 then
    // stays silent and 3850 is logged. The maximum below mirrors this upwards.
    if (lowest < minLimit && lowest < r.GLogFloors[0]) {
        LogF("FLTBAD - Minimum G level exceeded: %d. Thresh: %d. J: %d.  @ Lat %f Long %f AGL %d IAS %3.2f", lowest,
             minLimit, j, m.AircraftLatitude, m.AircraftLongitude, m.AGL, m.IAS);
        LogGFTs();
        r.GLogFloors[0] = lowest - 100;
    }
    if (highest > maxLimit && highest > r.GLogFloors[1]) {
        LogF("FLTBAD - Maximum G level exceeded: %d. Thresh: %d. J: %d. @ Lat %f Long %f AGL %d IAS %3.2f", highest,
             maxLimit, j, m.AircraftLatitude, m.AircraftLongitude, m.AGL, m.IAS);
        LogGFTs();
        r.GLogFloors[1] = highest + 100;
    }
}

void Stall() {
    MonitorState& m = Monitor;
    FlightRulesState& r = FlightRules;
    if (ReadFixedA(FixedA<"(A:STALL WARNING,bool)">) == 0) {
        r.StallCycles = 0;
        return;
    }
    // The count is raised before the other tests, so it also runs during an emergency. The fifth
    // warning cycle in a row is the first to pass, one cycle without the warning starts the count
    // over, and Stalled limits the log and the scream to one stall.
    if (++r.StallCycles < StallWarningCycles || EmergencyDeclared || m.Stalled) return;
    LogF("FLTBAD - Aircraft stalled @ Lat %f Long %f AGL %d", m.AircraftLatitude, m.AircraftLongitude, m.AGL);
    LogGFTs();
    m.Stalled = 1;
    Crew.Scream = 1;
}

// The reactions follow the bank as sampled, sign and all; the record keeps
// its size.
void Bank() {
    MonitorState& m = Monitor;
    FlightRulesState& r = FlightRules;
    if (m.Bank > 65) Crew.Scream = 1;
    else if (m.Bank > 60) Crew.Yelp = 1;
    else if (m.Bank > 55) Crew.Gasp = 1;
    const int size = std::abs(m.Bank);
    if (size > m.MaxBank) m.MaxBank = size;
    if (m.Pitch > r.MaxPitch) r.MaxPitch = m.Pitch;
}

void Hypoxia() {
    MonitorState& m = Monitor;
    FlightRulesState& r = FlightRules;
    r.LastCabinAltitude = GetCabinAlt();
    if (r.LastCabinAltitude >= HypoxiaFloor) {
        // Exposure grows by the thousands of feet above the floor: a cabin held at 14000 adds 3
        // each time. The call needs more than 15, so it comes with the sixth such step, at 18.
        // Dropping below the floor clears the running count but keeps the exposure.
        if (++r.HypoxiaCycles > MinuteCycles) {
            r.HypoxiaCycles = 0;
            m.HypoxiaExposure += (r.LastCabinAltitude - HypoxiaFloor) / 1000;
        }
    } else {
        r.HypoxiaCycles = 0;
    }
    if (m.HypoxiaExposure <= 15 || r.HypoxiaCalled) return;
    // With the airline's route and ticket data read the cabin carries
    // personal oxygen where the option allows it.
    if (!(AirlineHasRoutes && Options.EnablePersonalOxygen)) {
        Crew.AttentionCallMark = 1;
        PlayFO("HYPOXI", "", 0, 8);
    }
    // This is set even when personal oxygen kept the call silent, so the question is settled once.
    r.HypoxiaCalled = 1;
}

// The safe height over the reference airport's surroundings: class 0 over
// water, snow, ice and sand, class 1 over the types below, class 2 over
// everything else.
void SurfaceClass(int type, int* floor, int* weight, int* divisor) {
    static const int soft[] = {2, 8, 9, 21};
    static const int rough[] = {3, 5, 6, 7, 11};
    for (int t : soft)
        if (t == type) {
            *floor += 500, *weight = 10, *divisor = 40;
            return;
        }
    for (int t : rough)
        if (t == type) {
            *floor += 900, *weight = 20, *divisor = 20;
            return;
        }
    *floor += 1400, *weight = 40, *divisor = 15;
}

void MinimumSafeDistance() {
    MonitorState& m = Monitor;
    FlightRulesState& r = FlightRules;
    if (!Options.EnableMsd || OpenFlight.Logno <= 0 || Aircraft.Helicopter || m.AGL >= MsdCeiling ||
        EmergencyDeclared) {
        // MsdBelow describes the current cycle, so every early return clears it. MsdScore is left
        // alone and goes on adding up from where it stood.
        r.MsdBelow = 0;
        return;
    }
    const char* icao = ReferenceAirport(Phase.DescentStarted != 0);
    scpy(r.MsdAirport, sizeof r.MsdAirport, icao);
    const int index = FindIcao(icao);
    if (index < 0 || index >= AirportTable.Count) {
        r.MsdBelow = 0;
        return;
    }
    r.FlightDistance = GetDistance(m.AircraftLatitude, m.AircraftLongitude, AirportTable.Lat[index],
                                   AirportTable.Lon[index], 0.0);
    // IsHighAirport marks a high airport in the current airport's words;
    // only its verdict is wanted here.
    const int low = CurrentAirport.LowAltitude;
    // Clearing the field first makes sure the value read below is a verdict on this airport and
    // not one left from before. The saved value must go back afterwards, since it belongs to the
    // current airport.
    CurrentAirport.LowAltitude = 0;
    IsHighAirport(index);
    r.MsdFloor = CurrentAirport.LowAltitude >= 1000 ? 1000 : 0;
    CurrentAirport.LowAltitude = low;
    if (r.MsdFloor) r.MsdExclusionRadius = 9;
    if (r.FlightDistance < r.MsdExclusionRadius) {
        r.MsdBelow = 0;
        return;
    }
    int weight = 0, divisor = 1;
    // SurfaceClass adds to the floor already chosen, but overwrites the weight and divisor. A high
    // airport therefore gives 1000 + 900 = 1900 feet over rough ground, and any other gives 900.
    SurfaceClass(ReadSurface(), &r.MsdFloor, &weight, &divisor);
    // At night one divisor serves all surfaces, and a smaller divisor scores faster. A deficit of
    // 200 over water is 200 * 10 / 100 = 20, which adds 20 / 40 = 0 by day but 20 / 10 = 2 at
    // night.
    if (m.TimeOfDay == 3) divisor = 10;
    const int deficit = r.MsdFloor - m.AGL;
    if (deficit > 0) {
        r.MsdBelow = 1;
        r.MsdScore += deficit * weight / 100 / divisor;
    } else {
        r.MsdBelow = 0;
    }
    const int warnLevel = Options.MsdHalfThreshold;
    if (r.MsdWarned == 0 && r.MsdScore > warnLevel) {
        Crew.AttentionCallMark = 1;
        PlayFO("MSDWRN", "", 0, 8);
        r.MsdWarned = 1;
        LogF("MSD warning given - %d nm from %s @ %d AGL.", r.FlightDistance, icao, m.AGL);
    }
    // Past the midpoint between the two levels a passenger flight moves on to 2: with levels of
    // 400 and 1000 that is from 700. The voice above asks for 0, so neither 1 nor 2 lets it
    // repeat.
    if (OpenFlight.PAX > 0 && r.MsdScore >= (warnLevel + Options.MsdThreshold) / 2) r.MsdWarned = 2;
    // MsdViolation is both the guard here and the flag given to GivePenalty. The message is queued
    // first and does not depend on the penalty's result.
    if (!m.MsdViolation && r.MsdScore >= Options.MsdThreshold) {
        char line1[40];
        std::snprintf(line1, sizeof line1, "AUTHORITIES RPT FLT #%d", OpenFlight.Logno);
        QueueMessage(2, line1, "VIOLATING MIN-SAFE-DST REGS", "RESUME SAFE DISTANCE NOW", Random(50) + 20, 2, 0);
        GivePenalty(&m.MsdViolation, 1, "Violation of %s Minimum Safe Distance Regulations @ Lat %f Long %f AGL %d",
                    icao, m.AircraftLatitude, m.AircraftLongitude, m.AGL);
    }
}

// The first airborne cycle keeps the fuel and the payload; fuel that grows
// later was taken on in flight.
void LiftoffSnapshot() {
    FlightRulesState& r = FlightRules;
    const int gallons = SaturateInt(Monitor.FuelGallons);
    // Zero means that no snapshot has been taken. If the fuel itself comes out as 0, the whole
    // snapshot is simply taken again on the next cycle.
    if (r.SnapshotFuel == 0) {
        r.SnapshotFuel = gallons;
        // The simulator numbers the payload stations from 1, the array from 0.
        for (int i = 0; i < PayloadStationCount; ++i) r.SnapshotStations[i] = ReadFixedA(PayloadWeightText(i + 1));
        GetSimPayload();
        r.SnapshotPayload = LoadState.SimPayload;
    } else if (!EmergencyDeclared && gallons > r.SnapshotFuel) {
        r.RefuelledInFlight = 1;
    }
}

}  // namespace

// Each cycle takes either the ground path or the air path. The peak altitudes and the lift-off
// snapshot are kept in every mode, while the G, stall, bank, cabin and distance checks need
// AirlineMode 1; without it MsdBelow is cleared so that no old mark stands.
void EnvelopeCheckStep() {
    MonitorState& m = Monitor;
    if (m.OnGround) {
        if (GroundSpeed > 10) {
            Autothrottle();
            ParkingBrakeWhileMoving();
        }
        SurfaceDeparture();
        return;
    }
    if (m.IndicatedAltitude > m.MaxIndicatedAltitude) m.MaxIndicatedAltitude = m.IndicatedAltitude;
    if (m.AGL > m.MaxAGL) {
        m.MaxAGL = m.AGL;
        m.GMA = m.AGL;
    }
    if (AirlineMode == 1) {
        GLoad();
        Stall();
        Bank();
        Hypoxia();
        MinimumSafeDistance();
    } else {
        FlightRules.MsdBelow = 0;
    }
    LiftoffSnapshot();
}
