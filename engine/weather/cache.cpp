// The weather cache and the one fetch through which the engine gets a METAR
// or TAF: the 128-slot ring, the configured sources (weather files, the
// simulator through SimConnect, FSUIPC) and the nearby-station fallback.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/ids.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/geodesy.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simlink.h"
#include "engine/state/timeinfo.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/fsuipcweather.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/sim/simconnect.h"
#include "platform/win/clock.h"
#include "platform/win/saturate.h"

namespace {

// Both limits are in minutes and inclusive: a file entry stored exactly 15 minutes ago still
// counts as fresh.
constexpr int FileAgeLimit = 15;
constexpr int SimAgeLimit = 5;
constexpr int32_t FsuipcWeatherAsk = 1407;

// The FSUIPC path decoded the record itself: the rebuilt text it leaves
// in CurrentMetar is stored, not decoded again.
bool LastAnswerDecoded = false;
// The requester of the fetch now asking the source; 0 outside FetchMetar.
int FetchRequester = 0;
// Requester ids in this range, both ends included, mark a fetch made for the device.
constexpr int DeviceRequesterFirst = 700, DeviceRequesterLast = 799;

bool LogWx() { return !Options.DisableLogWx; }

int Now() {
    int hour = 0, minute = 0;
    GetZuluTime(nullptr, nullptr, &hour, &minute);
    return hour * 60 + minute;
}

int Limit(int source) { return source == 1 ? FileAgeLimit : SimAgeLimit; }

// Minutes since a slot was stored, each slot aged on its own (a slot
// stored before midnight counts across the day).
int SlotAge(int now, int stored) {
    // Both values are minutes of the day. Stored at 23:55 (1435) and read at 00:05 (5) gives
    // -1430, and adding 1440 makes it 10.
    int age = now - stored;
    if (age < 0) age += 1440;
    return age;
}

// A slot belongs to an ICAO when its station contains it anywhere ("JFK"
// finds "KJFK"). An empty ICAO names no station: it would match every slot.
bool SameStation(const char* slotStation, const char* icao) {
    // strstr finds an empty needle in every string, so without this test a purge with an empty
    // name would clear all slots of that source.
    if (!icao[0]) return false;
    return std::strstr(slotStation, icao) != nullptr;
}

// Records the source along with the time, because MetarAge treats text from another source as out
// of date.
void RefreshFetchTime() {
    RefreshZuluTime();
    Times.WeatherFetchSource = MetarSourceInUse();
}

// An '&' in the text marks the simulator's own observation format, which PFSXM decodes instead of
// ParseMetar.
bool IsSimObservation(const char* text) { return std::strchr(text, '&') != nullptr; }

// Decodes what a store or a fresh hit left in CurrentMetar.
void Decode(int requesterId, int source) {
    if (source == 1) ParseMetar(requesterId);
    else if (source == 2) {
        if (IsSimObservation(Weather.CurrentMetar) || MetarSourceInUse() > 0) PFSXM();
        else ParseMetar(requesterId);
    }
}

// The destination may be Weather.CurrentMetar itself, as in MetarLookup, and is then left alone.
// Any other destination must hold MetarTextSize characters. A null source gives an empty text.
void CopyText(char* dest, const char* src) {
    if (dest != src) scpy(dest, MetarTextSize, src ? src : "");
}

// FSUIPC weather: the record of the global area, the area at the aircraft,
// or a station. 1 when a record was decoded.
int FsuipcRequest() {
    WeatherRequestState& q = WeatherRequest;
    static uint8_t buffer[4096];
    std::memset(buffer, 0, sizeof buffer);
    // Both names for the aircraft's own position become "****", so the branch below has one
    // spelling to test.
    if (std::strcmp(q.RequestStation, "USER") == 0) std::strcpy(q.RequestStation, "****");
    const int32_t ask = FsuipcWeatherAsk;
    if (std::strcmp(q.RequestStation, "GLOB") == 0 || std::strcmp(q.RequestStation, "****") == 0) {
        const uint32_t offset = q.RequestStation[0] == 'G' ? 0xC400 : 0xC000;
        fsuipc::Read(offset, FsuipcRecordSize, buffer);
        fsuipc::Process();
        win::Sleep(1);
    } else if (std::strcmp(q.RequestStation, "    ") == 0) {
        // Four blanks ask for the weather at a position. Station and coordinates are written ahead
        // of the ask value, and the answer is read in a second Process after a short wait.
        fsuipc::Write(0xCC08, 4, q.RequestStation);
        fsuipc::Write(0xCC10, 8, &q.RequestLatitude);
        fsuipc::Write(0xCC18, 8, &q.RequestLongitude);
        fsuipc::Write(0xCC04, 4, &ask);
        fsuipc::Process();
        win::Sleep(1);
        fsuipc::Read(0xCC00, FsuipcRecordSize, buffer);
        fsuipc::Process();
    } else {
        scpy(Weather.CurrentStation, sizeof Weather.CurrentStation, q.RequestStation);
        const double zero = 0.0;
        // The station goes out as exactly four characters padded with blanks, with no closing
        // zero: "JFK" is sent as "JFK ". The same four bytes are compared with the answer.
        char code[4] = {' ', ' ', ' ', ' '};
        for (int i = 0; i < 4 && q.RequestStation[i]; ++i) code[i] = q.RequestStation[i];
        fsuipc::Write(0xCC08, 4, code);
        fsuipc::Write(0xCC10, 8, &zero);
        fsuipc::Write(0xCC18, 8, &zero);
        fsuipc::Write(0xCC04, 4, &ask);
        fsuipc::Process();
        win::Sleep(5);
        fsuipc::Read(0xCC00, FsuipcRecordSize, buffer);
        fsuipc::Process();
        // The record carries its station at offset 8. If that is not the one asked for, the
        // request ends with error 15 and the answer is dropped before it reaches
        // FsuipcWeatherRecord, so the last decoded record survives.
        if (std::memcmp(buffer + 8, code, 4) != 0) {
            q.RequestDone = 1;
            q.RequestPending = 0;
            q.RequestTimer = 0;
            q.Spare = 0;
            q.RequestError = 15;
            q.RequestErrorFlag = 1;
            return 0;
        }
    }
    std::memcpy(FsuipcWeatherRecord, buffer, FsuipcRecordSize);
    ParseFsuipcWeather();
    ResetWeatherRequest(1, 0);
    // The rebuilt text counts as the fetched METAR, so the fetch reports it
    // and the cache keeps it.
    scpy(Weather.CurrentMetar, MetarTextSize, Weather.ParsedMetarText);
    // Tells FetchMetar to store this text with ACM alone, since decoding it again would replace
    // what ParseFsuipcWeather set.
    LastAnswerDecoded = true;
    return 1;
}

// Sends the request without waiting for the answer. The return value carries nothing: the caller
// looks at the length of CurrentMetar, and a late answer shows as RequestPending.
int SimConnectRequest() {
    WeatherRequestState& q = WeatherRequest;
    Weather.CurrentMetar[0] = '\0';
    // Each request gets its own time before the monitor gives up on it.
    q.RequestTimer = 0;
    sim::Result rc;
    if (std::strcmp(q.RequestStation, "****") == 0) {
        rc = sim::WeatherRequestObservationAtNearestStation(SimLink.Handle, SimConnectIds::ReqWeather,
                                                            static_cast<float>(q.RequestLatitude),
                                                            static_cast<float>(q.RequestLongitude));
        TrackSimRequest(static_cast<int>(SimConnectIds::ReqWeather), "WWeatherRequestObservationAtNearestStation");
    } else {
        scpy(Weather.CurrentStation, sizeof Weather.CurrentStation, q.RequestStation);
        rc = sim::WeatherRequestObservationAtStation(SimLink.Handle, SimConnectIds::ReqWeather, Weather.CurrentStation);
        TrackSimRequest(static_cast<int>(SimConnectIds::ReqWeather), "WeatherRequestObservationAtStation");
    }
    if (rc == sim::kOk) {
        q.RequestDone = 1;
        q.RequestPending = 0;
        // The request is marked done before PFSXM is tried. A result below 1 means there is no
        // report yet, so it goes back to pending and WeatherRequestTimeout starts counting.
        if (PFSXM() < 1) {
            q.RequestDone = 0;
            q.RequestPending = 1;
        }
    } else {
        // A request the simulator refused is left pending too, so it also ends through the
        // timeout.
        q.RequestDone = 0;
        q.RequestPending = 1;
    }
    return 0;
}

} // namespace

// Stores one answer in the next ring slot. The station comes from icao, or from the first word of
// Weather.CurrentMetar when icao is null or shorter than two characters, so in that case the
// answer must already be there.
void ACM(int source, const char* icao, const char* metar, const char* taf) {
    char station[8] = "";
    if (!icao || std::strlen(icao) < 2) {
        MetarTextSource = Weather.CurrentMetar;
        Reader.Position = 0;
        ReadMetarToken(0);
        Reader.Token[4] = '\0';
        scpy(station, sizeof station, Reader.Token);
        // A name read from the text has to be a known airport. Otherwise nothing is purged or
        // stored and the ring does not move.
        if (FindIcao(station) < 0) {
            if (LogWx()) LogF("Failed ACM for unknown station %s.", station);
            return;
        }
    } else {
        scpy(station, sizeof station, icao);
    }
    // Removing the older entries first matters because CFCM scans in slot order, where an old copy
    // in a lower slot would be found before the new one.
    PurgeCachedMetar(source, station);

    MetarCacheState& c = MetarCache;
    ++c.RingIndex;
    // Wraps to slot 0 after the last slot. A hit in CFCM also moves RingIndex, so the slot
    // overwritten here is the one after the last store or hit, not necessarily the oldest.
    if (c.RingIndex >= MetarCacheSlots || c.RingIndex < 0) c.RingIndex = 0;
    MetarCacheSlot& s = c.Slots[c.RingIndex];
    scpy(s.Station, sizeof s.Station, station);
    const int cut = scpy(s.CachedMetar, MetarTextSize, metar ? metar : "") < 0 ? 1 : 0;
    scpy(s.CachedTaf, MetarTextSize, taf ? taf : "");
    if (WindsAloft.WindsCount > 0) s.Winds = WindsAloft;
    s.Source = source;
    s.StoredMinute = Now();
    // Lets CFCM notice that the weather file has changed since this entry was stored, even if the
    // entry is still young enough.
    if (source == 1) s.FileTime = Weather.WeatherFileTime;
    if (LogWx()) {
        LogF("ACM for %s %d targets %d", station, source, c.RingIndex);
        if (Options.EnableMbwhsc == 1 && metar) LogF("Metar: (%d) %s", cut ? 0 : 1, metar);
    }
}

void ACMParse(int requesterId, int source, const char* icao, const char* metar, const char* taf) {
    // A weather file path shorter than nine characters counts as no file, and then nothing is
    // stored or decoded.
    if (source == 1 && std::strlen(WeatherDataFile()) < 9) return;
    ACM(source, icao, metar, taf);
    // An answer that names its station in the text (the simulator's, which
    // may come after a request for another station went out) is decoded as
    // that station's report, not as the last station asked for.
    if ((!icao || std::strlen(icao) < 2) && metar) {
        char station[8] = "";
        size_t n = 0;
        // The name ends at a blank, '&' or ';', or after four characters, so "KJFK&..." gives
        // "KJFK".
        while (n < 4 && metar[n] && metar[n] != ' ' && metar[n] != '&' && metar[n] != ';') {
            station[n] = metar[n];
            ++n;
        }
        station[n] = '\0';
        // Short or unknown names leave CurrentStation as it was.
        if (n >= 3 && FindIcao(station) >= 0) scpy(Weather.CurrentStation, sizeof Weather.CurrentStation, station);
    }
    Decode(requesterId, source);
}

// Looks for a usable entry and loads it into the current weather. Returns 2 for a fresh report, -2
// for a fresh entry without a real report, 1 when the last match was too old, -3 when the weather
// file has changed and 0 when no slot matches. Only 2 loads a METAR.
int CFCM(int source, const char* icao) {
    const int now = Now();
    int result = 0, found = 0;
    for (int i = 0; i < MetarCacheSlots; ++i) {
        MetarCacheSlot& s = MetarCache.Slots[i];
        if (s.Source != source || !SameStation(s.Station, icao)) continue;
        // One entry from an earlier file ends the search, since the file has to be read again
        // anyway.
        if (source == 1 && s.FileTime != Weather.WeatherFileTime) {
            LogF("METAR file timestamp updated to %d from %d.", Weather.WeatherFileTime, s.FileTime);
            result = -3;
            break;
        }
        found = i;
        result = 1;
        if (SlotAge(now, s.StoredMinute) > Limit(source)) continue;
        // A real report is longer than five characters. The placeholder FetchMetar stores is just
        // the station name, such as "KJFK" with four, and ends up as -2.
        if (std::strlen(s.CachedMetar) > 5) {
            result = 2;
            // The station becomes the name asked for, which may be shorter than the one in the
            // slot.
            scpy(Weather.CurrentStation, sizeof Weather.CurrentStation, icao);
            MetarCache.RingIndex = i;
            scpy(Weather.CurrentMetar, MetarTextSize, s.CachedMetar);
            scpy(Weather.CurrentTaf, MetarTextSize, s.CachedTaf);
            if (s.Winds.WindsCount != 0) WindsAloft = s.Winds;
            break;
        }
        result = -2;
    }
    // The TAF is searched separately for file weather, as it may sit in another slot than the
    // METAR. The first fresh one longer than five characters is taken.
    if (result > 0 && source == 1 && Weather.LastFileResult > 0) {
        bool taf = false;
        for (int i = 0; i < MetarCacheSlots && !taf; ++i) {
            const MetarCacheSlot& s = MetarCache.Slots[i];
            if (s.Source != 1 || !SameStation(s.Station, icao)) continue;
            if (SlotAge(now, s.StoredMinute) > FileAgeLimit || std::strlen(s.CachedTaf) <= 5) continue;
            scpy(Weather.CurrentTaf, MetarTextSize, s.CachedTaf);
            taf = true;
        }
        if (!taf) LogMessage("SRA card!");
    }
    if (LogWx()) LogF("CFCM for %s %d returns %d", icao, source, found);
    return result;
}

// Decodes only on a fresh hit. Any other result leaves the decoded report as it was.
int CFCMParse(int requesterId, int source, const char* icao) {
    const int rc = CFCM(source, icao);
    if (rc == 2) Decode(requesterId, source);
    return rc;
}

int PurgeCachedMetar(int source, const char* icao) {
    int n = 0;
    for (MetarCacheSlot& s : MetarCache.Slots) {
        if (s.Source != source || !SameStation(s.Station, icao)) continue;
        // Cleared slots stay in place in the ring. With an empty station they match no later
        // search, and ACM reuses them when the index comes round.
        s.Station[0] = s.CachedMetar[0] = s.CachedTaf[0] = '\0';
        s.StoredMinute = s.Source = s.FileTime = 0;
        std::memset(&s.Winds, 0, sizeof s.Winds);
        ++n;
    }
    return n;
}

// Depends on RequestStationWeather copying FetchRequester. Requests made outside FetchMetar carry
// 0 and so do not count as the device's.
bool DeviceWeatherRequestOutstanding() {
    const WeatherRequestState& q = WeatherRequest;
    return q.RequestPending != 0 && q.RequesterId >= DeviceRequesterFirst && q.RequesterId <= DeviceRequesterLast;
}

// Closes a request whatever its state. In this code error 15 stands for no usable answer, 16 for
// an unknown station and 255 for no simulator connection; 0 also clears the error flag.
void ResetWeatherRequest(int done, int error) {
    WeatherRequestState& q = WeatherRequest;
    q.RequestDone = done;
    q.RequestPending = 0;
    q.RequestTimer = 0;
    q.Spare = 0;
    q.RequestError = error;
    q.RequestErrorFlag = error != 0 ? 1 : 0;
}

// Asks the source in use once, without looking at nearby stations. Returns 1 when a text is in
// CurrentMetar. A 0 can mean failure or a SimConnect answer still to come; RequestPending tells
// them apart.
int RequestStationWeather(const char* station) {
    if (!station || !station[0]) return 0;
    WeatherRequestState& q = WeatherRequest;
    // Must be cleared for each request, or a file or SimConnect answer after an FSUIPC one would
    // be stored without being decoded.
    LastAnswerDecoded = false;
    scpy(Weather.CurrentStation, sizeof Weather.CurrentStation, station);
    Weather.CurrentMetar[0] = '\0';
    if (LogWx()) LogF("Weather Request: %s", station);

    if (MetarSourceInUse() == 1) {
        const int r = GetMetar(7997, station);
        Weather.LastFileResult = r;
        // A fresh cache entry (2) is an answer as good as the file's.
        ResetWeatherRequest(1, r >= 1 ? 0 : 15);
        return std::strlen(Weather.CurrentMetar) > 2 ? 1 : 0;
    }
    // Weather files work without a simulator, which is why this test comes after the file branch.
    if (!SimLink.Connected) {
        ResetWeatherRequest(0, 255);
        return 0;
    }
    // These names stand for areas or a position, not airports, so they skip the airport lookup
    // that would reject them with error 16.
    const bool special = std::strcmp(station, "GLOB") == 0 || std::strcmp(station, "USER") == 0 ||
                         std::strcmp(station, "    ") == 0;
    if (!special && FindIcao(station) < 0) {
        ResetWeatherRequest(1, 16);
        return 0;
    }
    scpy(q.RequestStation, sizeof q.RequestStation, station);
    q.RequestPending = q.RequestDone = 0;
    q.RequesterId = FetchRequester;

    // FSUIPC is used when it is the only link open, or when FsuipcWx prefers it. With both links
    // open and the option off, SimConnect is asked.
    if (SimLink.FsuipcOpen && (!SimLink.SimConnectOpen || Options.FsuipcWx)) {
        if (FsuipcRequest() == 0) return 0;
    } else if (SimLink.SimConnectOpen && SimLink.Handle) {
        SimConnectRequest();
    }
    return std::strlen(Weather.CurrentMetar) > 5 ? 1 : 0;
}

// Gets the weather for a station from the cache, the source or a neighbour, and leaves it decoded.
// Returns -99 for a cache hit, -98 for a cached placeholder, 1 for a direct answer, the distance
// in nautical miles for a neighbour's report, and -1 when refused or nothing was found.
int FetchMetar(int requesterId, const char* icao) {
    if (!icao || std::strlen(icao) < 3) return -1;
    FindWeatherDataFile();
    const int setting = MetarSourceInUse();
    if (setting == 1 && std::strlen(WeatherDataFile()) < 9) return -1;
    char station[8];
    scpy(station, sizeof station, icao);
    Weather.CurrentMetar[0] = Weather.CurrentTaf[0] = '\0';
    // The cache tells just two sources apart: 1 for weather files and 2 for whichever simulator
    // link answered.
    const int source = setting == 1 ? 1 : 2;

    const int rc = CFCMParse(requesterId, source, station);
    // In offline mode a cache hit is still decoded, but the fetch goes on and asks the source
    // again.
    if (!Pages.OfflineMode) {
        if (rc == 2) {
            Times.WeatherFetchSource = setting;
            return -99;
        }
        if (rc == -2) {
            RefreshFetchTime();
            return -98;
        }
    }

    // Set around this one call, so that the requests NearbyMetar makes below are not credited to
    // the requester.
    FetchRequester = requesterId;
    const int r = RequestStationWeather(station);
    FetchRequester = 0;
    if (std::strlen(Weather.CurrentMetar) > 4) {
        if (r == 1) {
            if (LastAnswerDecoded) ACM(source, station, Weather.CurrentMetar, Weather.CurrentTaf);
            else ACMParse(requesterId, source, station, Weather.CurrentMetar, Weather.CurrentTaf);
        }
        // A simulator answer ends here. The nearby search is for weather files, and NearbyMetar
        // refuses other sources.
        if (source == 2) return r;
        if (r == 1 && WeatherRequest.RequestError == 0) {
            RefreshFetchTime();
            return 1;
        }
    }

    const int n = NearbyMetar(station);
    if (n >= 0) {
        RefreshFetchTime();
        // The neighbour's report is cached under the station asked for, so the next fetch finds it
        // without a new search.
        ACMParse(requesterId, source, station, Weather.CurrentMetar, Weather.CurrentTaf);
        return n;
    }
    // A placeholder: later fetches within the freshness limit answer -98
    // without asking the source again.
    scpy(Weather.CurrentMetar, MetarTextSize, station);
    // A SimConnect request still waiting for its answer also comes through here. The placeholder
    // does not block that answer, since ACM purges the station before storing.
    ACMParse(requesterId, source, station, Weather.CurrentMetar, nullptr);
    if (Options.EnableDiscoveryLogging) LogF("Faux ACM(%d) for %s", requesterId, station);
    return n;
}

int FetchMetarText(int requesterId, const char* kind, const char* icao, char* out) {
    const int rc = FetchMetar(requesterId, icao);
    // After -1 or -98 there is no report to hand over, so nothing is copied. Any kind other than
    // "metar" gets the TAF.
    if (rc != -1 && rc != -98 && out) {
        if (kind && std::strcmp(kind, "metar") == 0) CopyText(out, Weather.CurrentMetar);
        else CopyText(out, Weather.CurrentTaf);
    }
    return rc;
}

int FetchReleaseMetar(const char* kind, const char* icao, char* out) { return FetchMetarText(401, kind, icao, out); }

// Gives the minutes since the last fetch, not since the observation. Also sets Weather.AgeLimit,
// which MetarLookup reads straight afterwards.
int MetarAge(const char* kind, const char* icao) {
    const int setting = MetarSourceInUse();
    Weather.AgeLimit = setting == 1 ? FileAgeLimit : SimAgeLimit;
    // Text from another source gets twice the limit, 30 for files or 10 for the simulator, so a
    // caller comparing it with the limit fetches again. A recorded source of -1 skips this test.
    if (Times.WeatherFetchSource != -1 && Times.WeatherFetchSource != setting) {
        Weather.LastMetarAge = 2 * Weather.AgeLimit;
        return Weather.LastMetarAge;
    }
    const bool current = icao && icao[0] &&
                         ((kind && std::strstr(kind, "metar") && std::strstr(Weather.CurrentMetar, icao)) ||
                          (kind && std::strstr(kind, "taf") && std::strstr(Weather.CurrentTaf, icao)));
    // 999 means the current text does not mention the station, or the kind or station is missing.
    if (!current) return 999;
    int year = 0, day = 0, hour = 0, minute = 0;
    GetZuluTime(&year, &day, &hour, &minute);
    const ZuluStamp& f = Times.WeatherFetch;
    Weather.LastMetarAge = SubtractStamps(year, day, hour, minute, f.Year, f.Day, f.Hour, f.Minute);
    return Weather.LastMetarAge;
}

int MetarAgeFor(const char* icao) { return MetarAge("metar", icao); }

// Finds out whether FSUIPC delivers weather for the aircraft's position (3) or the global area
// (2), or neither (0). The result is negative when weather files are the source in use, and
// CurrentMetar is then put back.
int CheckGlobalWeather() {
    static char saved[MetarTextSize];
    std::memcpy(saved, Weather.CurrentMetar, sizeof saved);
    int result = 0;
    bool fileSetAside = false;
    if (SimLink.FsuipcOpen) {
        const int source = Profile.MetarSource, failed = Weather.FileSourceFailed;
        const int fsuipcWx = Options.FsuipcWx, connected = SimLink.Connected;
        if (MetarSourceInUse() == 1) {
            Profile.MetarSource = 0;
            fileSetAside = true;
        }
        // With both values forced to 1, RequestStationWeather passes its connection test and takes
        // the FSUIPC branch. All four changed settings must be restored below.
        Options.FsuipcWx = 1;
        SimLink.Connected = 1;
        if (RequestStationWeather("USER") == 1) result = 3;
        else if (RequestStationWeather("GLOB") == 1) result = 2;
        Profile.MetarSource = source;
        Weather.FileSourceFailed = failed;
        Options.FsuipcWx = fsuipcWx;
        SimLink.Connected = connected;
    }
    WeatherRequest.GlobalWeatherChecked = 1;
    if (fileSetAside) {
        result = -result;
        std::memcpy(Weather.CurrentMetar, saved, sizeof saved);
    }
    LogF("Check for Global/User weather returns: %d", result);
    return result;
}

// Returns 0 when no report for this station could be decoded, otherwise 1 plus the result of
// CautionsFromMetar. A report without cautions therefore gives 1, not 0.
int MetarLookup(const char* icao, int airportIndex) {
    if (!icao) return 0;
    char station[8];
    scpy(station, sizeof station, icao);
    scpy(Weather.CurrentStation, sizeof Weather.CurrentStation, station);
    const int age = MetarAge("metar", station);  // sets the limit
    if (age > Weather.AgeLimit) {
        // The lookup always refreshes from the weather files.
        const int source = Profile.MetarSource, failed = Weather.FileSourceFailed;
        Profile.MetarSource = 1;
        Weather.FileSourceFailed = 0;
        // The output is CurrentMetar itself, which CopyText recognises and does not copy onto
        // itself.
        FetchMetarText(1001, "metar", station, Weather.CurrentMetar);
        Profile.MetarSource = source;
        Weather.FileSourceFailed = failed;
    }
    // Parsed even when no fetch was needed, so that the cautions come from a decode of the text
    // now in CurrentMetar.
    ParseMetar(3);
    if (std::strcmp(MetarReport.Station, station) != 0) return 0;
    return 1 + CautionsFromMetar(station, airportIndex);
}

int CheckIcaoWeather(int airportIndex) {
    if (airportIndex < 0 || airportIndex >= AirportTable.Count) return 0;
    // Starts a new list, because MetarLookup appends to whatever is there.
    CautionList.CautionCount = 0;
    return MetarLookup(AirportTable.Icao[airportIndex], airportIndex);
}

// Looks for the closest airport with a report in the weather files and rewrites that report for
// the station asked for. Returns its distance, or -1 when none within Weatherrange has one; the
// range itself is excluded.
int NearbyMetar(const char* icao) {
    if (MetarSourceInUse() != 1 || !icao) return -1;
    char asked[8];
    scpy(asked, sizeof asked, icao);
    const int range = Options.Weatherrange;
    if (AirportTable.Count < 20) LSA(asked, 0, range, Aircraft.SimLandingLength);
    int self = FindIcao(asked);
    if (self < 0) {
        LoadAirports();
        self = FindIcao(asked);
        if (self < 0) return -1;
    }

    struct Candidate {
        char Icao[8];
        int Distance;
        int Bearing;
    };
    static Candidate nearby[NearbyMax];
    int count = 0;
    // The asked airport is in the table too, so it is a candidate at distance 0. Collecting stops
    // at NearbyMax in table order.
    for (int i = 0; i < AirportTable.Count && count < NearbyMax; ++i) {
        const int d = GetDistance(AirportTable.Lat[self], AirportTable.Lon[self], AirportTable.Lat[i],
                                  AirportTable.Lon[i], 0.0);
        if (d >= range) continue;
        Candidate& c = nearby[count++];
        scpy(c.Icao, sizeof c.Icao, AirportTable.Icao[i]);
        c.Distance = d;
        // GetDistance leaves the course of its last call in Geo, so it has to be read before the
        // next airport is measured.
        c.Bearing = SaturateInt(Geo.LastMagneticCourse);
    }
    // Stepping through whole miles visits the candidates nearest first without sorting them. Equal
    // distances keep their table order.
    for (int d = 0; d < range; ++d) {
        for (int k = 0; k < count; ++k) {
            const Candidate& c = nearby[k];
            if (c.Distance != d) continue;
            RequestStationWeather(c.Icao);
            if (WeatherRequest.RequestError != 0 || std::strlen(Weather.CurrentMetar) <= 5) continue;
            char* m = Weather.CurrentMetar;
            // The asked name replaces the first four characters: a KLGA report 9 miles away, used
            // for KJFK, begins with "KJFK" and ends with " [FROM KLGA 9NM" and the compass point.
            m[0] = asked[0];
            m[1] = asked[1];
            m[2] = asked[2];
            // After a three-letter station the fourth character is the blank before the next
            // group, so it must stay a blank.
            m[3] = std::strlen(c.Icao) == 3 ? ' ' : (asked[3] ? asked[3] : ' ');
            char point[4];
            CompassPoint(c.Bearing, point);
            char label[64];
            std::snprintf(label, sizeof label, " [FROM %s %dNM %s]", c.Icao, d, point);
            BoundedCat(m, MetarTextSize, label);
            // RequestStationWeather set CurrentStation to the neighbour, so the asked name has to
            // be put back.
            scpy(Weather.CurrentStation, sizeof Weather.CurrentStation, asked);
            return d;
        }
    }
    return -1;
}

// Counts calls, not seconds: a pending request is given up on the 101st call after it was sent,
// and ends as done with error 15.
void WeatherRequestTimeout() {
    WeatherRequestState& q = WeatherRequest;
    if (q.RequestPending != 1) return;
    if (++q.RequestTimer <= 100) return;
    LogF("Sim Weather Timeout for %s", Weather.CurrentStation);
    q.RequestPending = 0;
    q.RequestDone = 1;
    q.RequestErrorFlag = 1;
    q.RequestError = 15;
    q.Spare = 0;
}
