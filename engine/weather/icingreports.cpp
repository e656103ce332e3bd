// The icing reported in the weather at hand for the flight's airports, for
// the device's weather pages: each layer with icing in the newest cached
// report of the departure, the destination and the alternate becomes a
// caution line in the words the cautions use, unless the list has it.
// Nothing is fetched; decoding a report leaves the current weather as it was.
#include <cstdio>
#include <cstring>

#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/state/airportconditions.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/checks.h"
#include "engine/weather/weather.h"

namespace {

constexpr int AirportsOfFlight = 3;
constexpr int LinesPerReport = CloudLayerMax;

// What decoding a report changes, kept aside while the reports are read.
struct Saved {
    WeatherGlobals weather;
    MetarReportState report;
    DestinationWeatherState destination;
    AirportWeatherState airport;
    RunwayBrakingState braking;
    WindsAloftTable winds;
    WeatherRequestState request;
};

void Keep(Saved& s) {
    s.weather = Weather;
    s.report = MetarReport;
    s.destination = DestinationWeather;
    s.airport = AirportWeather;
    s.braking = RunwayBraking;
    s.winds = WindsAloft;
    s.request = WeatherRequest;
}

void PutBack(const Saved& s) {
    Weather = s.weather;
    MetarReport = s.report;
    DestinationWeather = s.destination;
    AirportWeather = s.airport;
    RunwayBraking = s.braking;
    WindsAloft = s.winds;
    WeatherRequest = s.request;
}

const char* IcingWord(char c) {
    switch (c) {
    case 'L': return "Light";
    case 'M': return "Moderate";
    case 'H': return "Heavy";
    case 'S': return "SEVERE";
    default: return nullptr;
    }
}

// The newest cached report of a station, null when none is usable. Slots
// keep the zulu minute of the day, so ages count back across midnight.
const MetarCacheSlot* NewestReport(const char* icao) {
    int hour = 0, minute = 0;
    GetZuluTime(nullptr, nullptr, &hour, &minute);
    const int now = hour * 60 + minute;
    const auto age = [now](const MetarCacheSlot& s) { return ((now - s.StoredMinute) % 1440 + 1440) % 1440; };
    const MetarCacheSlot* best = nullptr;
    for (const MetarCacheSlot& s : MetarCache.Slots) {
        if (s.Source == 0 || std::strcmp(s.Station, icao) != 0 || std::strlen(s.CachedMetar) <= 5) continue;
        if (!best || age(s) < age(*best)) best = &s;
    }
    return best;
}

bool Listed(const char* line) {
    for (int i = 0; i < CautionList.CautionCount && i < CautionLineMax; ++i)
        if (std::strcmp(CautionList.CautionLines[i], line) == 0) return true;
    return false;
}

// The icing lines of one report into lines; their count.
int IcingLines(const char* icao, const MetarCacheSlot& slot, char (*lines)[CautionLineSize]) {
    scpy(Weather.CurrentMetar, MetarTextSize, slot.CachedMetar);
    // Decoded as the cache decodes it; the report was answered when stored.
    WeatherRequest.RequestDone = 1;
    const bool observation = slot.Source == 2 && std::strchr(slot.CachedMetar, '&') != nullptr;
    if ((observation ? PFSXM() : ParseMetar(0)) < 1) return 0;
    const MetarReportState& r = MetarReport;
    int n = 0;
    const int layers = r.CloudCount < CloudLayerMax ? r.CloudCount : CloudLayerMax;
    for (int k = 0; k < layers && n < LinesPerReport; ++k) {
        const char* word = IcingWord(r.Icing[k]);
        if (!word) continue;
        std::snprintf(lines[n++], CautionLineSize, "%s - %s Icing reported at %d - %d feet.", icao, word,
                      r.LayerBottom[k], r.CloudBase[k]);
    }
    return n;
}

} // namespace

void CheckIcingReports() {
    const char* airports[AirportsOfFlight] = {CurrentFlight.Departure, CurrentFlight.Destination,
                                              CurrentFlight.Alternate};
    static char lines[AirportsOfFlight * LinesPerReport][CautionLineSize];
    int count = 0;
    static Saved saved;
    Keep(saved);
    for (int a = 0; a < AirportsOfFlight; ++a) {
        const char* icao = airports[a];
        if (!icao[0]) continue;
        bool seen = false;
        for (int b = 0; b < a; ++b) seen = seen || std::strcmp(airports[b], icao) == 0;
        if (seen) continue;
        char station[8];
        scpy(station, sizeof station, icao);
        const MetarCacheSlot* slot = NewestReport(station);
        if (!slot) continue;
        static MetarCacheSlot copy;
        copy = *slot;
        count += IcingLines(station, copy, lines + count);
        PutBack(saved);
    }
    PutBack(saved);
    CautionListState& c = CautionList;
    if (c.CautionCount < 0) c.CautionCount = 0;
    for (int i = 0; i < count && c.CautionCount < CautionLineMax; ++i) {
        if (Listed(lines[i])) continue;
        scpy(c.CautionLines[c.CautionCount++], CautionLineSize, lines[i]);
    }
}
