// The ground icing condition at the aircraft: the simulator's ambient state
// compared with the nearest METAR.
#include <cmath>
#include <cstring>

#include "engine/core/strings.h"
#include "engine/simlink/vars.h"
#include "engine/state/airports.h"
#include "engine/state/monitor.h"
#include "engine/state/simkind.h"
#include "engine/state/weather.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "platform/win/saturate.h"

namespace {

// Must be asked before AirportTable is indexed; DistanceTo does no check of its own.
bool ValidIndex(int i) { return i >= 0 && i < AirportTable.Count; }

// Every caller passes a literal.
double AVar(const char* name) {
    double v = 0;
    GetFixedAVar(name, &v, nullptr, nullptr);
    return v;
}

int DistanceTo(int i) {
    return GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i], AirportTable.Lon[i],
                       0.0);
}

bool Has(const char* text) { return std::strstr(Weather.CurrentMetar, text) != nullptr; }

// The simulator's precipitation (2 none, 4 rain, 8 snow) and the current
// airport's METAR say the same.
bool Agrees(int precip) {
    // Rain in the simulator with 'S' in the METAR disagrees, for example. Blank, 'N' and an empty
    // kind all count as no precipitation, and a state other than 2, 4 or 8 agrees with anything.
    const char k = AirportWeather.PrecipKind;
    if (precip == 8 && k != 'S') return false;
    if (precip == 4 && k != 'R') return false;
    if (precip == 2 && k != 'N' && k != ' ' && k != '\0') return false;
    return true;
}

// Sets code and text together so they cannot drift apart. The code is also the index into
// IcingConditionNames.
void SetIcing(int code) {
    Weather.IcingConditionCode = code;
    Weather.IcingConditionText = IcingConditionNames[code];
}

} // namespace

// Starts from code 0 and lets later SetIcing calls replace earlier ones, so the order of the tests
// ranks the conditions. A precipitation state other than 2, 4 or 8 leaves the code at 0.
int GetIcingCondition() {
    SetIcing(0);
    Weather.IcingPrecipKind = 'N';
    Weather.IcingIntensity = 'M';
    Weather.OutsideAirTemp = SaturateInt(AVar("(A:AMBIENT TEMPERATURE,celsius)"));
    const int p = SaturateInt(AVar("(A:AMBIENT PRECIP STATE,enum)"));
    const double w = AVar("(A:AMBIENT WIND VELOCITY,knots)");
    double v = AVar("(A:AMBIENT VISIBILITY,meters)");
    // For this version the visibility read is replaced by one that can never pass the 2600 m test
    // below.
    if (Sim.SimVersion == 9) v = 99999;

    AirportWeatherState& a = AirportWeather;
    // Becomes 1 when the airport's METAR may be used beside the simulator's values.
    int m = 0;
    if (a.Station[0]) {
        const int i = FindIcao(a.Station);
        if (ValidIndex(i) && DistanceTo(i) < 11) m = 1;
    } else {
        GetCurrentAirport(0);
        const int i = CurrentAirport.Index;
        if (ValidIndex(i)) {
            // CurrentAirport is shared, so its ICAO and index are put back after the fetch.
            char saved[8];
            scpy(saved, sizeof saved, CurrentAirport.Icao);
            const int savedIndex = CurrentAirport.Index;
            scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, AirportTable.Icao[i]);
            const int age = MetarAge("metar", CurrentAirport.Icao);  // sets the limit
            if (age > Weather.AgeLimit) FetchMetar(201, CurrentAirport.Icao);
            scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, saved);
            CurrentAirport.Index = savedIndex;
            if (a.Valid) {
                m = 1;
                Weather.IcingRefetchArmed = 1;
            }
        }
    }
    if (!Agrees(p) && Weather.IcingRefetchArmed && a.Station[0]) {
        // Disarmed before the fetch, so a lasting disagreement does not fetch again on each call.
        Weather.IcingRefetchArmed = 0;
        const int age = MetarAge("metar", a.Station);  // sets the limit
        if (age > Weather.AgeLimit) {
            // Copied so that the argument does not point into AirportWeather, which the fetch may
            // rewrite.
            char station[8];
            scpy(station, sizeof station, a.Station);
            FetchMetar(202, station);
        }
        if (a.Valid) m = 1;
    }
    // Asked again because the fetch above may have changed the METAR's kind.
    if (Agrees(p)) {
        Weather.PrecipConfirmed = 1;
        m = 1;
    } else {
        Weather.PrecipConfirmed = 0;
    }

    if (p == 2) {
        const double t = m == 1 ? a.Temperature : Weather.OutsideAirTemp;
        if (m == 1) {
            const double td = a.DewPoint;
            // Relative humidity by the Magnus formula, in percent. At 10 degrees with a dew point
            // of 5 it is about 71 and passes the 59 limit; with a dew point of 2 it is about 58
            // and does not.
            const double rh = 100.0 * std::exp(17.625 * td / (243.04 + td)) / std::exp(17.625 * t / (243.04 + t));
            double local = 0;
            GetEVar("(E:LOCAL TIME,seconds)", &local, nullptr, nullptr);
            // Local time is in seconds, so this holds before 09:00 (32400) and after 18:00
            // (64800).
            if (w <= 5 && rh >= 59 && (local < 32400 || local > 64800)) SetIcing(1);
        }
        if ((w <= 9 && v <= 2600 && t <= 2) || Has("FZFG")) SetIcing(2);
        if (WxInputs.ArrivalIcing && t <= 15) SetIcing(3);
    } else if (p == 4) {
        SetIcing(6);
        Weather.IcingPrecipKind = 'R';
        if (WxInputs.ArrivalIcing) SetIcing(4);
        if (m == 1) {
            // The METAR's rate has the last word: with ArrivalIcing set, code 4 becomes 8 for 'H'
            // or 'D' and 5 for 'V'. Other rates keep the code already set.
            if (a.PrecipRate == 'H' || a.PrecipRate == 'D') SetIcing(8);
            else if (a.PrecipRate == 'V') SetIcing(5);
            Weather.IcingIntensity = a.PrecipRate;
        }
    } else if (p == 8) {
        SetIcing(7);
        Weather.IcingPrecipKind = 'S';
        if (m == 1) {
            if (a.PrecipRate == 'H' || a.PrecipRate == 'D' || WxInputs.ArrivalIcing) SetIcing(9);
            Weather.IcingIntensity = a.PrecipRate;
        }
    }
    return Weather.IcingConditionCode;
}

