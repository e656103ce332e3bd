// The runway condition (a braking class from the METAR with its persistence
// timer and the crew notice) and the ground icing condition at the aircraft.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/simlink/vars.h"
#include "engine/state/airports.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"

namespace {

// Derives a braking class from 0 to 5 out of the current METAR, keeps it with a timer in
// AirportWeather, and words the crew notice about it. MetarRunwayCondition asks BrakingFromMetar
// for a class, lets StepRunwayState merge it once the timer is at 0, and publishes
// Weather.BrakingClass, which RunwayNoticeText then reports. The text tests read
// Weather.CurrentMetar while the precipitation and temperature come from AirportWeather, so both
// have to describe the same report.
bool Has(const char* text) { return std::strstr(Weather.CurrentMetar, text) != nullptr; }

int Capped(int v, int cap) { return v > cap ? cap : v; }

bool ValidIndex(int i) { return i >= 0 && i < AirportTable.Count; }

double AVar(const char* name) {
    double v = 0;
    GetAVar(name, &v, nullptr, nullptr);
    return v;
}

int DistanceTo(int i) {
    return GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i], AirportTable.Lon[i],
                       0.0);
}

} // namespace

// The rules run from mild to severe and a later match overwrites an earlier one, so their order
// decides the result. Snow with rate 'D' at -3 degrees starts at 1, is redrawn by the snow rule
// with a cap of 4, and again by the last snow rule with a cap of 5.
int BrakingFromMetar(int t, char r, char k) {
    bool noRemarks = false;
    // A text this short is emptied, so the later text tests fail as well and only the decoded
    // arguments count.
    if (std::strlen(Weather.CurrentMetar) < 4) {
        Weather.CurrentMetar[0] = '\0';
        noRemarks = true;
    }
    const bool wet = k == 'R' || k == 'S';
    int b = wet ? 1 : 0;
    if (!noRemarks) {
        // These match the start of a group, so " RAB" also finds " RAB15"; the leading blank stops
        // a hit in the middle of another group.
        if (Has(" RAB") || Has(" UPB")) b = wet ? 2 : 1;
        if (Has(" RAE") || Has(" UPE")) b = Capped(Random(3) + 1, 2);
    }
    if ((t > 0 && k != 'N' && r == 'M') || Has(" RETS") || Has(" RERA") || Has(" RESHRA") || Has(" RESHGS"))
        b = Capped(Random(3) + 2, 3);
    if (Has(" UP")) b = t > 0 ? Capped(Random(3) + 2, 3) : Capped(Random(4) + 2, 4);
    if (t > 0 && r == 'H') b = Capped(Random(4) + 2, 4);
    if (t > 0 && r == 'D') b = Capped(Random(4) + 3, 5);
    if (Has(" SNE")) b = Capped(Random(4) + 2, 3);
    if (k == 'S' || Has(" SNB") || Has(" REFZRA") || Has(" REFZDZ") || Has(" RESHSN") || Has(" REBLSN") ||
        Has(" RESHGS"))
        b = Capped(Random(4) + 2, 4);
    if (t < 1 && k == 'S' && r == 'H') b = Capped(Random(5) + 2, 5);
    if (t < 1 && k == 'S' && r == 'D') b = Capped(Random(4) + 3, 5);
    // A closure for snow overrides whatever was drawn before.
    if (Has(" SNOCLO")) b = 5;
    return Capped(b, 5);
}

// A state of 0 takes the reported class. Above 1 the report is ignored and the state eases: 5 goes
// to 3, 4 to 2, 3 to 2 and 2 to 1. A state of 1 stays.
void StepRunwayState(int& state, int reported) {
    if (state <= 0) {
        state = reported;
    } else if (state > 1) {
        --state;
        if (state > 2) --state;
    }
}

void MetarRunwayCondition() {
    AirportWeatherState& a = AirportWeather;
    Weather.BrakingClass = 0;
    const char kind = a.PrecipKind;
    // Clearing the timer as well lets the next report with precipitation set a class at once.
    if (kind == '\0' || kind == ' ' || kind == 'N' || Options.Nohazards == 1 || Profile.HazardRwy != 1) {
        a.Braking = 0;
        a.BrakingTimer = 0;
    } else {
        const int b = BrakingFromMetar(a.Temperature, a.PrecipRate, a.PrecipKind);
        // While the timer runs the stored class is kept, although a new one has been computed.
        if (a.BrakingTimer == 0) {
            StepRunwayState(a.Braking, b);
            int timer = 21600;
            if (a.PrecipRate == 'H' || a.PrecipRate == 'D') timer += 10800;
            if (a.PrecipRate == 'D') timer += 10800;
            const int i = FindIcao(a.Station);
            if (ValidIndex(i)) {
                const int longest = AirportTable.Rwy[i];
                // Rate 'D' gives 43200. A runway of 5500 triples that to 129600, one over 10000
                // halves it to 21600. An unknown station keeps the plain value.
                if (longest < 6000) timer *= 3;
                else if (longest > 10000 || (AirportTable.Hard[i] == 1 && AirportTable.Ils[i] > 3 && longest > 7000))
                    timer /= 2;
            }
            a.BrakingTimer = timer;
        }
    }
    Weather.RunwayConditionAirport[0] = '\0';
    const int c = CurrentAirport.Index;
    // Without a current airport the published class stays 0 and the airport name empty.
    if (!ValidIndex(c)) return;
    if (DistanceTo(c) <= 10) {
        // The lowered class is written back to AirportWeather, so later steps start from 1.
        if (AVar("(A:AMBIENT PRECIP STATE,enum)") < 4 && a.Braking > 1) a.Braking = 1;
        Weather.BrakingClass = (Options.SnowtarInfluencesBraking == 1 && Weather.RunwayStateBraking != 0)
                                   ? Weather.RunwayStateBraking
                                   : a.Braking;
        scpy(Weather.RunwayConditionAirport, sizeof Weather.RunwayConditionAirport, CurrentFlight.Departure);
    } else if (Options.SnowtarInfluencesBraking == 1) {
        Weather.BrakingClass = Weather.RunwayStateBraking;
        scpy(Weather.RunwayConditionAirport, sizeof Weather.RunwayConditionAirport, CurrentFlight.Departure);
        // A running timer holds off the next step of the METAR class while the snowtar class is in
        // use.
        if (Weather.BrakingClass > 0) a.BrakingTimer = 21600;
    }
}

// Differs from StepRunwayState: any class below 2 takes the new one, 2 holds until the
// precipitation kind is 'N', and 5 eases to 3 but 4 only to 3.
void RunwayConditionTimer(int* braking, int* timer, int i, int n, char r, char k) {
    int c = *braking;
    if (c < 2) {
        c = n;
    } else if (c > 2 || k == 'N') {
        --c;
        if (c > 3) --c;
    }
    int t = 21600;
    if (r == 'H') t = 43200;
    if (r == 'D') t = 43200;
    if (ValidIndex(i)) {
        const int longest = AirportTable.Rwy[i];
        if (longest < 6000) t = 999999;
        else if (longest > 10000 || (AirportTable.Hard[i] == 1 && AirportTable.Ils[i] != 0 && longest > 7000))
            t /= 2;
    }
    *braking = c;
    *timer = t;
}

void RunwayNoticeText() {
    const bool taxiOut = WxInputs.GroundPhase == 1;
    const char* phase = taxiOut ? "TAXI OUT/TAKEOFF" : "LANDING/TAXI IN";
    Weather.RunwayHazardKind = taxiOut ? 1 : 2;
    const char* instruction = nullptr;
    const char* report = nullptr;
    const char* code = "";
    switch (Weather.BrakingClass) {
    case 0:
    case 1:
        // Good braking is announced only after a worse class, so the all-clear comes once and not
        // on every call.
        if (Weather.LastNoticedBraking > 1) {
            instruction = "PROCEED NORMALLY WITH %s";
            report = "TAXI/RUNWAYS RPTED BRKING GOOD";
        }
        break;
    case 2: instruction = "USE CAUTION ON %s"; report = "TAXI/RUNWAYS RPTED BRKING FAIR"; code = "HAZTXA"; break;
    case 3: instruction = "USE CAUTION ON %s"; report = "TAXI/RUNWAYS RPTED BRKING MEDIUM"; code = "HAZTXA"; break;
    case 4: instruction = "USE CAUTION ON %s"; report = "TAXI/RUNWAYS RPTED BRKING *POOR*"; code = "HAZTXB"; break;
    case 5: instruction = "EXTREME CAUTION ON %s"; report = "TAXI/RUNWAYS RPTED *NIL BRAKING*"; code = "HAZTXC"; break;
    // Computed classes end at 5, but a class copied from RunwayStateBraking is not bounded here
    // and can land in this case.
    default:
        instruction = "USE CAUTION ON %s";
        report = "RUNWAY CONTAMINATION RPTED";
        code = "HAZTXA";
        break;
    }
    scpy(Weather.RunwayHazardCode, sizeof Weather.RunwayHazardCode, code);
    if (instruction) {
        char line[64];
        std::snprintf(line, sizeof line, instruction, phase);
        ReplyDelayed(2, 0, report, line, Random(14) + 12, 0);
    }
    // Stored even when no notice went out, since the next call compares against it.
    Weather.LastNoticedBraking = Weather.BrakingClass;
}

int CloudPrecip(int s) {
    // Only state 2 is changed, to 3 while the aircraft is in cloud; other states pass through.
    if (Options.EnablePrecipFromClouds && s == 2) return AVar("(A:AMBIENT IN CLOUD,bool)") != 0 ? 3 : 2;
    return s;
}

