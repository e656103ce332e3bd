// The runway choice and the braking class as the Administrator's release
// and METAR decoding need them: the wind comes from the Administrator's
// weather sources, and there is no aircraft near the airport to ask the
// braking determination about.
#include "engine/admin/forms/runwaywind.h"

#include <cstring>

#include "engine/admin/weatherfetch.h"
#include "engine/core/strings.h"
#include "engine/state/airportconditions.h"
#include "engine/state/airports.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/weather.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "engine/world/runways.h"

namespace {

constexpr int PersistBase = 21600;     // seconds
constexpr int PersistHeavy = 32400;    // heavy or drizzle intensity
constexpr int PersistShortRunway = 999999;

// The runway-state group's class when braking reports are on and one came.
int BrakingReport() {
    return Options.SnowtarInfluencesBraking == 1 ? Weather.RunwayStateBraking : 0;
}

} // namespace

int GetActiveRunways(int mode, const char* icao, int windDirection, int windSpeed, int gust) {
    return ActiveRunwaysFetching(mode, icao, windDirection, windSpeed, gust, [](const char* station) {
        char text[StationWeatherSize];
        // The weather files decode what they find; a web answer is decoded
        // here, so its wind is the one used. The decoded station is cleared
        // first so that a report of this same station decoded earlier does
        // not pass for the answer's decoding.
        char last[sizeof MetarReport.Station];
        scpy(last, sizeof last, MetarReport.Station);
        MetarReport.Station[0] = '\0';
        const int found = FetchStationWeather(WxRunwayWind, "metar", station, text);
        if (MetarReport.Station[0]) return;
        if (found > 5) ParseMetar(WxRunwayWind);
        if (!MetarReport.Station[0]) scpy(MetarReport.Station, sizeof MetarReport.Station, last);
    });
}

void UpdateRunwayCondition() {
    DestinationWeatherState& d = DestinationWeather;
    RunwayBrakingState& r = RunwayBraking;
    const char* station = MetarReport.Station;
    const char kind = MetarReport.PrecipKind[0];
    const char rate = MetarReport.PrecipRate[0];
    if (kind == '\0' || kind == ' ' || kind == 'N' || Options.Nohazards == 1 || Profile.HazardRwy != 1) {
        d.RunwayState = 0;
        r.RunwayConditionDelay = 0;
    } else {
        const int b = BrakingFromMetar(MetarReport.Temperature, rate, kind);
        if (r.RunwayConditionDelay == 0) {
            StepRunwayState(d.RunwayState, b);
            int delay = rate == 'H' || rate == 'D' ? PersistHeavy : PersistBase;
            const int i = station[0] ? FindIcao(station) : -1;
            if (i >= 0 && i < AirportTable.Count) {
                const int longest = AirportTable.Rwy[i];
                if (longest < 6000)
                    delay = PersistShortRunway;
                else if (longest > 10000 || (AirportTable.Tower[i] && AirportTable.Ils[i] && longest > 7000))
                    delay /= 2;
            }
            r.RunwayConditionDelay = delay;
        }
    }
    if (LinkInputs.ActualStage >= 4) r.BrakingAction = BrakingReport() != 0 ? BrakingReport() : d.RunwayState;
    scpy(r.LastCheckAirport, sizeof r.LastCheckAirport, station);
}
