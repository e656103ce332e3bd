// The simulator's weather: the extended METAR text of a SimConnect
// observation and the FSUIPC weather record, decoded into MetarReport and
// the winds-aloft rows.
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/simlink/vars.h"
#include "engine/state/airports.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/monitor/monitor.h"
#include "engine/weather/fsuipcweather.h"
#include "engine/weather/weather.h"
#include "engine/world/geodesy.h"
#include "platform/fsuipc/weatherrecord.h"
#include "platform/win/saturate.h"

// Decodes simulator weather from two sources into the shared MetarReport and WindsAloft. PFSXM
// walks the SimConnect text token by token through the shared Reader, while ParseFsuipcWeather
// unpacks the binary record held in this buffer. Both clear the old report with ResetForSimulator,
// fill in the new one and end in Summaries, which hands it to the destination and airport states
// and the stored texts when Weather.CurrentStation matches. A text that PFSXM gives up on leaves a
// partly filled report and never reaches Summaries.
uint8_t FsuipcWeatherRecord[FsuipcRecordSize];

namespace {

constexpr double FeetPerMetre = 3.280839895013123;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Number(const char* s) {
    int v = 0;
    ReadNumber(s, 0, &v, nullptr);
    return v;
}

// Rounds to the nearest hundred: 1234 gives 1200 and 1250 gives 1300. The sum is done in long long
// so that adding 50 to a saturated value can't overflow.
int RoundHundred(double feet) {
    const long long f = SaturateInt(feet);
    return SaturateInt(static_cast<double>((f + 50) / 100 * 100));
}

// keepSome is for the FSUIPC path, which has stored the station before calling; a full reset would
// wipe it.
void ResetForSimulator(bool keepSome) {
    MetarReportState& r = MetarReport;
    if (!keepSome) {
        r.Station[0] = '\0';
        r.WindVarFrom = r.WindVarTo = 0;
        r.VisibilityMetric = 0;
        r.QnhMetric = 0;
        r.CloudBase[0] = 0;
        r.CloudOctas[0] = 0;
    }
    r.ObsTime = 0;
    r.WindDir = r.WindSpeed = r.WindGust = 0;
    r.Visibility = r.VisibilityMetres = 0;
    r.Temperature = r.DewPoint = r.Altimeter = 0;
    r.CloudKind[0][0] = '\0';
    Weather.ObscurationCode = ' ';
    r.Turbulence[0] = r.WindShear[0] = r.PrecipKind[0] = r.PrecipRate[0] = r.Icing[0] = ' ';
    // Only layer slot 0 is cleared above; a count of 0 is what retires the higher slots.
    r.CloudCount = 0;
    WindsAloft.WindsCount = 0;
}

// An empty code never matches, so an unset alternate is not taken for an unset current station.
bool IsStation(const char* icao) { return icao[0] && std::strcmp(Weather.CurrentStation, icao) == 0; }

void SimDestination(int ceiling) {
    MetarReportState& r = MetarReport;
    DestinationWeatherState& d = DestinationWeather;
    d.VisibilityMetres = r.VisibilityMetres < 0 ? 0 : r.VisibilityMetres;
    d.WindSpeed = r.WindSpeed;
    d.Ceiling = ceiling;
    d.VolcanicAsh = Weather.ObscurationCode == 'V' ? 1 : 0;
    d.PrecipKind = r.PrecipKind[0];
    d.PrecipRate = r.PrecipRate[0];
    d.Temperature = r.Temperature;
    scpy(d.Station, sizeof d.Station, Weather.CurrentStation);
    // Day and time are packed into one number, so day 15 at 1230 gives 151230. The product is a
    // double and is saturated, so a large day can't overflow the int.
    d.MetarIdentity = SaturateInt(r.ObsDay * 10000.0 + r.ObsTime);
    // Called once precipitation, temperature and station are stored, and before RunwayState is
    // read for the class below.
    UpdateRunwayCondition();
    const int i = CurrentFlight.DestinationIndex;
    // Without a valid destination index the earlier distance is kept.
    if (i >= 0 && i < AirportTable.Count)
        d.Distance = GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i],
                                 AirportTable.Lon[i], GetMagVar());
    // Later tests win: a CB first layer gives 3, a runway state above 2 gives 4 and volcanic ash
    // gives 5. The hazard level of a CB stays 1 even when the class is raised further.
    d.WxClass = 2;
    d.HazardLevel = 0;
    if (std::strcmp(r.CloudKind[0], "CB") == 0) {
        d.HazardLevel = 1;
        d.WxClass = 3;
    }
    if (d.RunwayState > 2) d.WxClass = 4;
    if (d.VolcanicAsh) d.WxClass = 5;
}

void SimAirport(int ceiling) {
    MetarReportState& r = MetarReport;
    AirportWeatherState& a = AirportWeather;
    a.Valid = 1;
    a.WindSpeed = r.WindSpeed;
    a.Ceiling = ceiling;
    a.VisibilityMetres = r.VisibilityMetres;
    a.PrecipKind = r.PrecipKind[0];
    a.PrecipRate = r.PrecipRate[0];
    a.Temperature = r.Temperature;
    a.DewPoint = r.DewPoint;
    scpy(a.Station, sizeof a.Station, Weather.CurrentStation);
    if (std::strcmp(r.CloudKind[0], "CB") == 0) SetDepWxLevel(1);
    // Comes last because it reads the precipitation, temperature and station just stored in
    // AirportWeather.
    MetarRunwayCondition();
}

// The departure's release text follows the flight's departure for the
// SimConnect text and the current airport for the FSUIPC record.
void Summaries(int destinationCeiling, int airportCeiling, const char* departure) {
    // A flight code starting with 'C' leaves the destination state alone, but its METAR text is
    // still copied below.
    if (IsStation(CurrentFlight.Destination) && OpenFlight.Code[0] != 'C') SimDestination(destinationCeiling);
    if (IsStation(CurrentAirport.Icao)) SimAirport(airportCeiling);
    // The text has to be rebuilt before the copies. One station may fill several of them, for
    // instance when a flight returns to its departure.
    BuildMetarText();
    if (IsStation(departure))
        scpy(Weather.DepartureMetarText, WeatherTextSize, Weather.ParsedMetarText);
    if (IsStation(CurrentFlight.Destination))
        scpy(Weather.DestinationMetarText, WeatherTextSize, Weather.ParsedMetarText);
    if (IsStation(CurrentFlight.Alternate))
        scpy(Weather.AlternateMetarText, WeatherTextSize, Weather.ParsedMetarText);
}

// A cloud layer token of the simulator text: "CLR", or octas, kind and base
// in hundreds of feet ("6ST012").
bool IsCloudToken(const char* t) {
    if (std::strcmp(t, "CLR") == 0) return true;
    // Guards the reads of the second and third character, since this is also run on tokens that
    // are not cloud layers.
    if (std::strlen(t) < 3) return false;
    const char a = t[1], b = t[2];
    return (a == 'C' && (b == 'U' || b == 'I' || b == 'B')) || (a == 'S' && b == 'T');
}

// "6ST012" gives 6 octas, kind ST and a base of 1200 feet. A clear sky gets a base of 60000, the
// same value PFSXM passes on when there is no ceiling.
void StoreLayer(int slot, const char* t) {
    MetarReportState& r = MetarReport;
    if (std::strcmp(t, "CLR") == 0) {
        r.CloudOctas[slot] = 0;
        r.CloudBase[slot] = 60000;
        std::memcpy(r.CloudKind[slot], "CLR", 4);
        return;
    }
    r.CloudOctas[slot] = IsDigit(t[0]) ? t[0] - '0' : 0;
    r.CloudKind[slot][0] = t[1];
    r.CloudKind[slot][1] = t[2];
    r.CloudKind[slot][2] = '\0';
    r.CloudBase[slot] = SaturateInt(Number(t + 3) * 100.0);
}

// The letters sit at fixed places in the extension token. Each length check protects one read, so
// a nine-character token sets turbulence, rate and kind but leaves icing as it was.
void StoreLayerLetters(int slot, const char* e) {
    const size_t n = std::strlen(e);
    MetarReportState& r = MetarReport;
    if (n >= 7) r.Turbulence[slot] = e[6];
    if (n >= 8) r.PrecipRate[slot] = e[7];
    if (n >= 9) r.PrecipKind[slot] = e[8];
    if (n >= 13) r.Icing[slot] = e[12];
}

// Tokens of the simulator text: each ends at a blank, "&", ";" or the end;
// the reader steps over one character after each.
struct SimTokens {
    int Length;
    bool Next() {
        // A position equal to Length still counts, so a read at the end of the text can succeed
        // with an empty token; the call after that fails.
        if (Reader.Position > Length) return false;
        ReadMetarToken(0);
        ++Reader.Position;
        return true;
    }
    // Points into the shared Reader, so the next call to Next overwrites it. A token needed for
    // longer has to be copied, as PFSXM does.
    const char* Text() const { return Reader.Token; }
};

} // namespace

// Returns 1 when the text was decoded, 0 when SimConnect is closed or the request is not done, -2
// for a text under five characters and -1 when a needed token is missing or the station has the
// wrong length. With a METAR source in use the result is that of ParseMetarPlain.
int PFSXM() {
    // With a METAR source set the text is read as a plain report; handing it
    // back to ParseMetar would bounce a long text with an "@" between the
    // two decoders for ever.
    if (MetarSourceInUse() > 0) return ParseMetarPlain(7);
    if (!SimLink.SimConnectOpen) return 0;
    ResetForSimulator(false);
    MetarReportState& r = MetarReport;
    // Tested after the reset, so a request still pending leaves an empty report and not the
    // previous one.
    if (WeatherRequest.RequestDone == 0) return 0;
    char* text = Weather.CurrentMetar;
    int length = static_cast<int>(std::strlen(text));
    if (length < 5) return -2;
    if (const char* m = std::strstr(text, "Metar")) {
        const int p = static_cast<int>(m - text) + 1;
        if (p != length) {
            LogF("MBWHSC Smashed @ %d of %d.", p, length);
            // The cut is made in CurrentMetar itself, and length shrinks with it so that the token
            // reader stops at the new end.
            text[p] = '\0';
            length = p;
        }
    }
    MetarTextSource = text;
    Reader.Position = 0;
    SimTokens tok{length};

    if (!tok.Next()) return -1;
    const int stationLength = static_cast<int>(std::strlen(tok.Text()));
    if (stationLength != 3 && stationLength != 4) return -1;
    if (scpy(r.Station, sizeof r.Station, tok.Text()) < 0) LogMessage("SSF A107");
    if (!Options.DisableLogWx)
        LogF("Parsing SimConnect METAR station %s received %s", WeatherRequest.RequestStation, r.Station);
    if (!tok.Next()) return -1;  // the station's elevation, not used

    if (!tok.Next()) return -1;
    {
        // 151230 splits into day 15 and time 1230.
        const int n = Number(tok.Text());
        r.ObsDay = n / 10000;
        r.ObsTime = n % 10000;
    }

    // The surface wind, split by the length of its digit run as the METAR
    // parser's own wind rule does: dddss, dddsss, or ddss.
    if (!tok.Next()) return -1;
    {
        const char* w = tok.Text();
        int n = 0;
        const int digits = ReadNumber(w, 0, &n, nullptr);
        // "2710" gives 270 degrees at 10, "27015" gives 270 at 15 and "270110" gives 270 at 110.
        switch (digits) {
        case 4: r.WindDir = n / 100 * 10; r.WindSpeed = n % 100; break;
        case 6: r.WindDir = n / 1000; r.WindSpeed = n % 1000; break;
        default: r.WindDir = n / 100; r.WindSpeed = n % 100; break;
        }
        if (digits >= 0 && w[digits] == 'G') {
            int gust = 0;
            ReadNumber(w, digits + 1, &gust, nullptr);
            r.WindGust = gust;
        }
    }
    if (!tok.Next()) return -1;
    if (tok.Text()[0] == 'D' && std::strlen(tok.Text()) >= 6) {
        r.Turbulence[0] = tok.Text()[4];
        r.WindShear[0] = tok.Text()[5];
    }

    // Winds aloft until the visibility.
    char a[65];   // a whole group and its end
    // A wind group is recognised only by the token after it, which starts with 'A'. So one token
    // is held in a while the next is read; when that is no altitude, a holds the visibility and
    // the loop ends. Groups such as 240V300 are skipped.
    for (;;) {
        if (!tok.Next()) return -1;
        if (std::strlen(tok.Text()) >= 4 && tok.Text()[3] == 'V') continue;
        std::memcpy(a, tok.Text(), sizeof a);
        if (!tok.Next()) return -1;
        if (tok.Text()[0] != 'A') break;
        const int metres = Number(tok.Text() + 1);
        int n = 0;
        ReadNumber(a, 0, &n, nullptr);
        // Rows beyond WindsRowMax are still read, to keep the token position right, but are
        // dropped.
        if (WindsAloft.WindsCount < WindsRowMax) {
            const int row = WindsAloft.WindsCount++;
            // Five digits are dddss and six are dddsss: 27045 is 270 at 45, 270120 is 270 at 120.
            WindsAloft.AloftDirection[row] = n < 99999 ? n / 100 : n / 1000;
            WindsAloft.AloftSpeed[row] = n < 99999 ? n % 100 : n % 1000;
            WindsAloft.AloftAltitude[row] = RoundHundred(metres * FeetPerMetre);
            WindsAloft.AloftTemperature[row] = 0;
        }
    }
    {
        const size_t n = std::strlen(a);
        double metres = Number(a);
        // "16KM" becomes 16000 metres; a value without the unit is taken as metres.
        if (n >= 2 && std::strcmp(a + n - 2, "KM") == 0) metres *= 1000;
        r.VisibilityMetres = SaturateInt(metres);
        // Stored in hundredths of a statute mile: 16000 metres gives 994.
        r.Visibility = SaturateInt(metres * FeetPerMetre / 5280.0 * 100.0);
    }
    if (!tok.Next()) return -1;  // the token after the visibility's extension

    // The first cloud layer.
    do {
        // Tokens that are not a cloud layer are passed over; running out of text here ends the
        // decode.
        if (!tok.Next()) return -1;
    } while (!IsCloudToken(tok.Text()));
    const bool clear = std::strcmp(tok.Text(), "CLR") == 0;
    StoreLayer(0, tok.Text());
    if (!clear) {
        if (!tok.Next()) return -1;
        StoreLayerLetters(0, tok.Text());
    }
    r.CloudCount = 1;

    // Further layers up to the temperature. A text that ends first keeps
    // the count within the layer slots, as the temperature token does.
    auto endedEarly = [&]() {
        if (r.CloudCount >= CloudLayerMax) r.CloudCount = 7;
        return -1;
    };
    for (;;) {
        if (!tok.Next()) return endedEarly();
        // The slash marks the temperature group, which ends the layers and stays in the reader for
        // the code below.
        if (std::strchr(tok.Text(), '/')) break;
        char layer[65];
        std::memcpy(layer, tok.Text(), sizeof layer);
        if (!tok.Next()) return endedEarly();
        if (r.CloudCount < CloudLayerMax) {
            StoreLayer(r.CloudCount, layer);
            // A clear layer's extension token carries no letters of its own.
            if (std::strcmp(layer, "CLR") != 0) StoreLayerLetters(r.CloudCount, tok.Text());
        }
        // Counts layers that found no slot too, so the log below can show the real number before
        // it is cut to 7.
        ++r.CloudCount;
    }
    if (r.CloudCount >= CloudLayerMax) {
        LogF("PFSXM() WL=%d/%d", r.CloudCount, 7);
        r.CloudCount = 7;
    }
    {
        const char* t = tok.Text();
        auto temperature = [](const char* s) { return s[0] == 'M' ? -Number(s + 1) : Number(s); };
        // "15/M02" gives 15 and -2. The slash is sure to be found, as the layer loop ends only on
        // a token that has one.
        r.Temperature = temperature(t);
        const char* slash = std::strchr(t, '/');
        r.DewPoint = temperature(slash + 1);
    }
    // The pressure: the first "Q" token, else the last token of the text.
    char last[65] = "";
    while (tok.Next()) {
        // Empty tokens are skipped so that the last one with text is the one kept.
        if (!tok.Text()[0]) continue;
        std::memcpy(last, tok.Text(), sizeof last);
        if (last[0] == 'Q') break;
    }
    // Turns hectopascals into hundredths of an inch of mercury: Q1013 gives 2991. The first
    // character is skipped whether or not it is a 'Q'.
    r.Altimeter = last[0] ? SaturateInt(static_cast<float>(Number(last + 1) * 0.0295301f) * 100.0f) : 0;

    // The destination gets a ceiling only from a first layer of more than 4 octas, the airport
    // gets the base as it is: 3 octas at 1200 feet gives 60000 and 1200.
    Summaries(r.CloudOctas[0] > 4 ? r.CloudBase[0] : 60000, r.CloudBase[0], CurrentFlight.Departure);
    if (!Options.DisableLogWx && Options.EnableMbwhsc == 1) {
        LogMessage("Parsed this (SIM) METAR :");
        LogMessage(Weather.CurrentMetar);
    }
    return 1;
}

void ParseFsuipcWeather() {
    fsuipc::WeatherRecord rec;
    fsuipc::DecodeWeather(FsuipcWeatherRecord, &rec);
    MetarReportState& r = MetarReport;
    std::memcpy(r.Station, rec.Icao, 4);
    // The four copied bytes carry no terminator of their own.
    r.Station[4] = '\0';
    if (!Options.DisableLogWx)
        LogF("Parsing FSUIPC Weather station %s received %s", Weather.CurrentStation,
             std::strcmp(r.Station, "    ") == 0 ? Weather.CurrentStation : r.Station);
    ResetForSimulator(true);

    int year = 0, dayOfYear = 0, hour = 0, minute = 0, seconds = 0;
    GetDateTime(&year, &dayOfYear, &hour, &minute, &seconds);
    // The observation time is taken from GetDateTime, not from the weather record.
    r.ObsDay = DayOfYearToDate(year, dayOfYear, nullptr);
    r.ObsTime = hour * 100 + minute;

    // The record holds sixteenths of a hectopascal: 16208 is 1013 hPa and gives 2991.
    r.Altimeter = static_cast<int>(static_cast<float>(rec.PressureX16 / 16.0f * 0.0295301f) * 100.0f);
    r.Temperature = rec.Temperature;
    r.DewPoint = rec.DewPoint;
    r.Visibility = rec.Visibility;
    // One unit of visibility is a hundredth of a mile, or 52.8 feet, so 100 gives 1609 metres.
    r.VisibilityMetres = static_cast<int>(rec.Visibility * 52.8 / FeetPerMetre);

    int variation = 0;
    GetAVar("(A:MAGVAR,degrees)", nullptr, &variation, nullptr);
    // The count is bounded before it indexes the record's wind layers.
    const int winds = rec.WindCount < 0 ? 0 : rec.WindCount > fsuipc::kWeatherWindMax ? fsuipc::kWeatherWindMax
                                                                                        : rec.WindCount;
    if (winds >= 1) {
        const fsuipc::WeatherWindLayer& w = rec.Winds[0];
        // A full circle is 65536, so 16384 is 90 degrees; less a variation of 100 that is -10,
        // which the next line turns into 350.
        int dir = static_cast<int>(w.Direction * 360.0 / 65536.0) - variation;
        if (dir < 0) dir += 360;
        r.WindDir = dir;
        r.WindSpeed = w.Speed;
        // The record gives the gust as an excess over the wind speed: 15 with a gust of 10 is
        // stored as 25. Without one the 0 from the reset stands.
        if (w.Gust != 0) r.WindGust = w.Gust + w.Speed;
    }
    for (int i = 0; i < winds; ++i) {
        const fsuipc::WeatherWindLayer& w = rec.Winds[i];
        WindsAloft.AloftDirection[i] = static_cast<int>(w.Direction * 360.0 / 65536.0) - variation;
        WindsAloft.AloftSpeed[i] = w.Speed;
        WindsAloft.AloftAltitude[i] = RoundHundred(w.Altitude * FeetPerMetre);
        WindsAloft.AloftTemperature[i] = 0;
    }
    WindsAloft.WindsCount = winds;

    // The tables below are indexed by the record's own codes, so the order of their entries must
    // not change.
    static const char* const Kinds[11] = {"", "CI", "02", "03", "04", "05", "06", "07", "ST", "CU", "CB"};
    static const char Turbulence[] = {'N', 'L', 'M', 'H', 'S'};
    static const char Icing[] = {'N', 'T', 'L', 'M', 'S'};
    static const char PrecipKinds[] = {'N', 'R', 'S'};
    static const char PrecipRates[] = {'N', 'V', 'L', 'M', 'H', 'D'};
    const int clouds = rec.CloudCount < 0 ? 0 : rec.CloudCount > CloudLayerMax ? CloudLayerMax : rec.CloudCount;
    for (int i = 0; i < clouds; ++i) {
        const fsuipc::WeatherCloudLayer& c = rec.Clouds[i];
        r.CloudOctas[i] = c.Cover;
        // Cut down to a whole hundred and then raised by 300: 1000 metres is 3280 feet, which
        // gives 3500.
        r.CloudBase[i] = static_cast<int>(static_cast<float>(c.Base * FeetPerMetre)) / 100 * 100 + 300;
        // The elements are single bytes, so sizeof is also the number of entries. A code outside
        // the table leaves the slot unchanged.
        if (c.Turbulence < sizeof Turbulence) r.Turbulence[i] = Turbulence[c.Turbulence];
        if (c.Icing < sizeof Icing) r.Icing[i] = Icing[c.Icing];
        if (c.PrecipKind < sizeof PrecipKinds) r.PrecipKind[i] = PrecipKinds[c.PrecipKind];
        if (c.PrecipRate < sizeof PrecipRates) r.PrecipRate[i] = PrecipRates[c.PrecipRate];
        scpy(r.CloudKind[i], sizeof r.CloudKind[i], c.Kind <= 10 ? Kinds[c.Kind] : "");
        // Only the kind changes to CLR for a high first layer; its octas and base are kept.
        if (i == 0 && r.CloudBase[0] >= 20000) std::memcpy(r.CloudKind[0], "CLR", 4);
    }
    r.CloudCount = clouds;
    // With no layers a single clear one is made up, so a decoded report has at least one layer.
    if (clouds == 0) {
        std::memcpy(r.CloudKind[0], "CLR", 4);
        r.CloudOctas[0] = 0;
        r.CloudBase[0] = 60000;
        r.CloudCount = 1;
    }
    // Worked out after the layers are in place; both summaries get the same value here, unlike in
    // PFSXM.
    const int ceiling = LowestCeiling();
    Summaries(ceiling, ceiling, CurrentAirport.Icao);
}
