// The METAR parser: one report, group by group, into MetarReport, then the
// destination and current-airport summaries and the rebuilt text.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/monitor/monitor.h"
#include "engine/state/airports.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/weather.h"
#include "engine/world/geodesy.h"
#include "platform/win/saturate.h"

namespace {

// Turns the text in Weather.CurrentMetar into the fields of MetarReport and the state that depends
// on them. ParseMetar picks the reader; ParseMetarPlain resets the report, then offers each group
// to a fixed series of rules. The first rule to take a group ends its turn, so their order settles
// ambiguous groups. Helpers decode wind, visibility, cloud, weather and runway state straight into
// global state. Defaults, station summaries, the rebuilt text and the log follow the last group.
// Reader and MetarReport are shared, so one parse must finish before another starts.
struct WeatherCode {
    char Code[3];
    int Class;      // 0 proximity, 1 descriptor, 2 precipitation, 3 obscuration, 4 other
    char Kind;
    // Rate for a group without a sign; a leading '+' replaces it with 'H' and a leading '-' with
    // 'L'.
    char Rate;
    char Obscuration;
};

// In search order.
constexpr WeatherCode WeatherCodeTable[] = {
    {"VC", 0, ' ', ' ', ' '}, {"MI", 1, ' ', ' ', ' '}, {"PR", 1, ' ', ' ', ' '}, {"BC", 1, ' ', ' ', ' '},
    {"DR", 1, ' ', ' ', ' '}, {"BL", 1, ' ', 'H', ' '}, {"SH", 1, 'R', 'L', ' '}, {"TS", 1, ' ', 'H', ' '},
    {"FZ", 1, ' ', ' ', ' '}, {"DZ", 2, 'R', 'V', ' '}, {"RA", 2, 'R', 'M', ' '}, {"SN", 2, 'S', 'M', ' '},
    {"SG", 2, 'S', 'L', ' '}, {"IC", 2, 'F', 'M', ' '}, {"PL", 2, 'H', 'M', ' '}, {"GR", 2, 'H', 'M', ' '},
    {"GS", 2, 'H', 'V', ' '}, {"UP", 2, ' ', ' ', ' '}, {"BR", 3, 'R', 'V', 'M'}, {"FG", 3, ' ', ' ', 'F'},
    {"FU", 3, ' ', ' ', 'S'}, {"VA", 3, ' ', ' ', 'V'}, {"DU", 3, ' ', ' ', 'D'}, {"SA", 3, ' ', ' ', 'N'},
    {"HZ", 3, ' ', ' ', 'H'}, {"PY", 3, ' ', ' ', ' '}, {"PO", 4, ' ', ' ', 'D'}, {"SQ", 4, ' ', ' ', ' '},
    {"FC", 4, ' ', ' ', ' '}, {"SS", 4, ' ', 'H', 'N'}, {"DS", 4, ' ', 'H', 'D'},
};
static_assert(sizeof WeatherCodeTable / sizeof WeatherCodeTable[0] == 31);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length test comes first because a group shorter than the tail would make memcmp read before
// its start.
bool Ends(const char* g, int len, const char* tail, int n) { return len >= n && std::memcmp(g + len - n, tail, n) == 0; }
bool Starts(const char* g, const char* head, int n) { return std::strncmp(g, head, n) == 0; }

// Leading digits (after an optional '-') as an int, saturating instead of
// overflowing on a long run.
int LeadingInt(const char* s) {
    bool negative = false;
    if (*s == '-') {
        negative = true;
        ++s;
    }
    long long v = 0;
    while (IsDigit(*s)) {
        // Further digits are consumed but no longer added once v reaches 100000000000, so v cannot
        // overflow; the clamp below then brings it into int range. A run of twenty nines gives
        // 2147483647.
        if (v < 100000000000LL) v = v * 10 + (*s - '0');
        ++s;
    }
    if (v > 2147483647LL) v = 2147483647LL;
    return static_cast<int>(negative ? -v : v);
}

// The number of n characters from s (leading digits only).
int FieldInt(const char* s, int n) {
    // Nothing here guards against overflow, so n must stay small; the callers pass at most 4. A
    // non-digit ends the number early, and a field without leading digits gives 0.
    int v = 0;
    for (int i = 0; i < n && IsDigit(s[i]); ++i) v = v * 10 + (s[i] - '0');
    return v;
}

// An empty layer is "CLR" with a base of 60000 and 0 octas. CloudCount is left alone, so the slot
// for the next layer does not change.
void ClearLayers() {
    MetarReportState& r = MetarReport;
    for (int i = 0; i < CloudLayerMax; ++i) {
        std::memcpy(r.CloudKind[i], "CLR", 4);
        r.CloudBase[i] = 60000;
        r.CloudOctas[i] = 0;
    }
}

// These values stand for every group the report does not contain, so they must be set before the
// first group is read. ObsDay is not among them; ParseMetarPlain assigns it from the time group.
void ResetReport() {
    MetarReportState& r = MetarReport;
    r.Station[0] = '\0';
    r.ObsTime = 0;
    r.WindDir = r.WindSpeed = r.WindGust = r.WindVarFrom = r.WindVarTo = 0;
    // Visibility is held in hundredths of a statute mile, so 5000 is 50 miles.
    r.Visibility = 5000;
    r.VisibilityMetres = 9999;
    r.VisibilityMetric = 0;
    r.CloudCount = 0;
    ClearLayers();
    r.Temperature = 0;
    r.DewPoint = 0;
    // Hundredths of an inch of mercury: 2992 is 29.92, the standard setting that goes with 1013
    // hPa.
    r.Altimeter = 2992;
    r.QnhHpa = 1013;
    r.QnhMetric = 0;
    r.Turbulence[0] = r.WindShear[0] = r.PrecipKind[0] = r.PrecipRate[0] = r.Icing[0] = ' ';
    Weather.ObscurationCode = ' ';
    Weather.RunwayStateBraking = 0;
    DestinationWeather.RunwayState = 0;
    Weather.BrakingClass = 0;
}

// Reads the next group into Reader.Token and steps over its delimiter.
int NextGroup(int textLength) {
    const int kept = ReadMetarTokenIn(0, textLength);
    ++Reader.Position;
    return kept;
}

// The group holds one of the words that end the body: RMK, BECMG, INTER,
// TEMPO.
bool EndsBody(const char* g, int len) {
    // The words are looked for at any position in the group, not just at its start. The length
    // tests keep each comparison inside the group.
    for (int i = 0; i + 2 < len; ++i) {
        switch (g[i]) {
        case 'R':
            if (g[i + 1] == 'M' && g[i + 2] == 'K') return true;
            break;
        case 'B':
            if (i + 4 < len && std::memcmp(g + i, "BECMG", 5) == 0) return true;
            break;
        case 'I':
            if (i + 4 < len && std::memcmp(g + i, "INTER", 5) == 0) return true;
            break;
        case 'T':
            if (i + 4 < len && std::memcmp(g + i, "TEMPO", 5) == 0) return true;
            break;
        default:
            break;
        }
    }
    return false;
}

// An "FM" followed by a digit, '.' or '-': a forecast time group.
bool ForecastTime(const char* g, int len) {
    for (int i = 0; i + 1 < len; ++i) {
        if (g[i] != 'F' || g[i + 1] != 'M') continue;
        // The loop bound puts this index no further than the terminator, which counts as no match.
        // The first "FM" in the group decides; later ones are not looked at.
        const char after = g[i + 2];
        return after && (IsDigit(after) || after == '.' || after == '-');
    }
    return false;
}

bool Is(const char* g, int len, const char* word, int n) { return len == n && std::memcmp(g, word, n) == 0; }

// The words rule 5 passes over.
bool PassedOver(const char* g, int len) {
    switch (len) {
    case 3:
        return Is(g, len, "COR", 3) || (g[0] == 'C' && g[1] == 'C' && (g[2] == 'A' || g[2] == 'B' || g[2] == 'C'));
    case 4:
        return Is(g, len, "AUTO", 4);
    case 5:
        return Is(g, len, "NOSIG", 5) || Is(g, len, "METAR", 5) || Is(g, len, "SPECI", 5);
    default:
        return false;
    }
}

// A military colour state (BLU, WHT, GRN, YLO, YLO1, YLO2, AMB, RED, each
// also after "BLACK" and with a trailing '+'): an airfield state, no weather.
bool ColourState(const char* g, int len) {
    if (len >= 5 && std::memcmp(g, "BLACK", 5) == 0) {
        g += 5;
        len -= 5;
    }
    // The '+' goes after the "BLACK" prefix is cut, so "BLACKBLU+" shrinks from nine characters to
    // four and then to the three of "BLU".
    if (len > 0 && g[len - 1] == '+') --len;
    if (len == 4) return std::memcmp(g, "YLO1", 4) == 0 || std::memcmp(g, "YLO2", 4) == 0;
    if (len != 3) return false;
    for (const char* word : {"BLU", "WHT", "GRN", "YLO", "AMB", "RED"})
        if (std::memcmp(g, word, 3) == 0) return true;
    return false;
}

// Knots from a number of a metric wind group.
int Converted(const char* g, int pos, double factor) { return SaturateInt(LeadingInt(g + pos) * factor); }

// The metric wind forms (MPS, KMH): direction, speed from position 4, gust
// after a 'G' at position 6 or 7.
void MetricWind(const char* g, int len, double factor) {
    MetarReportState& r = MetarReport;
    // A direction of -1 marks a variable wind.
    r.WindDir = Starts(g, "VRB", 3) ? -1 : FieldInt(g, 3);
    r.WindSpeed = Converted(g, 3, factor);
    // The speed starts at index 3. Two digits put the 'G' at index 5, as in "24008G14MPS", where
    // the gust is read from index 6; three digits move both by one.
    if (len > 6 && g[5] == 'G') r.WindGust = Converted(g, 6, factor);
    else if (len > 7 && g[6] == 'G') r.WindGust = Converted(g, 7, factor);
}

void KnotsWind(const char* g) {
    MetarReportState& r = MetarReport;
    int speedEnd;
    if (Starts(g, "VRB", 3)) {
        r.WindDir = -1;
        int n = 0;
        const int count = ReadNumber(g, 3, &n, nullptr);
        r.WindSpeed = n;
        speedEnd = 3 + count;
    } else {
        int n = 0;
        const int count = ReadNumber(g, 0, &n, nullptr);
        // The number of characters read tells how direction and speed are packed. "2710G25KT"
        // gives 2710, four characters: 2710 / 100 * 10 is 270 and the remainder 10 is the speed.
        // "27015KT" splits into 270 and 15, "270105KT" into 270 and 105. With another count the
        // direction stays at its reset value.
        switch (count) {
        case 4:
            r.WindDir = n / 100 * 10;
            r.WindSpeed = n % 100;
            break;
        case 5:
            r.WindDir = n / 100;
            r.WindSpeed = n % 100;
            break;
        case 6:
            r.WindDir = n / 1000;
            r.WindSpeed = n % 1000;
            break;
        default:
            r.WindSpeed = n;
            break;
        }
        speedEnd = count;
    }
    // speedEnd is the index just past the speed, for both forms: in "VRB03G15KT" it is 3 + 2 = 5,
    // where the 'G' stands.
    if (g[speedEnd] == 'G') {
        int gust = 0;
        ReadNumber(g, speedEnd + 1, &gust, nullptr);
        r.WindGust = gust;
    }
}

// A group ending in "SM"; w are the whole miles of a preceding one-digit
// group.
void StatuteVisibility(const char* g, int len, int w) {
    MetarReportState& r = MetarReport;
    const int n = len - 2;  // characters before "SM"
    // Skips the "less than" mark so that the numerator can be read: "M1/4SM" gives lead 1 and a
    // visibility of 25.
    const char* s = g[0] == 'M' ? g + 1 : g;
    const int lead = LeadingInt(s);
    bool fraction = true;
    // Fractions become hundredths of a mile and are added to the whole miles: "3/4SM" gives 75,
    // and "1" followed by "1/2SM" gives 1 * 100 + 50 = 150.
    if (Ends(g, n, "/16", 3)) r.Visibility = SaturateInt(w * 100 + lead * 6.25);
    else if (Ends(g, n, "/2", 2)) r.Visibility = w * 100 + 50;
    else if (Ends(g, n, "/4", 2)) r.Visibility = SaturateInt(w * 100 + lead * 25.0);
    else if (Ends(g, n, "/8", 2)) r.Visibility = SaturateInt(w * 100 + lead * 12.5);
    else fraction = false;
    if (fraction) {
        r.VisibilityMetres = SaturateInt(r.Visibility * 16.09344);
    } else {
        // A mangled group can carry any number of either sign.
        const int whole = LeadingInt(g);
        // 21474836 is the largest count of miles whose hundredfold still fits an int, so anything
        // beyond it is clamped before the multiplication could overflow.
        r.Visibility = whole > 21474836 ? 2147483600 : whole < -21474836 ? -2147483600 : whole * 100;
        r.VisibilityMetres = SaturateInt((r.Visibility / 100) * 1609.344);
    }
}

void CopyStation(const char* g) {
    // A negative result from scpy is only logged; the parse goes on.
    if (scpy(MetarReport.Station, sizeof MetarReport.Station, g) < 0) LogMessage("SSF J102");
}

// Compares with Weather.CurrentStation, not with the station read from the report, so the caller
// must have set it before the parse. An empty code matches nothing.
bool IsStation(const char* icao) { return icao[0] && std::strcmp(Weather.CurrentStation, icao) == 0; }

void DestinationSummary() {
    MetarReportState& r = MetarReport;
    DestinationWeatherState& d = DestinationWeather;
    // A mangled group can leave a negative visibility in the report; the summary shows 0 for it.
    d.VisibilityMetres = r.VisibilityMetres < 0 ? 0 : r.VisibilityMetres;
    d.WindSpeed = r.WindSpeed;
    d.Ceiling = LowestCeiling();
    d.VolcanicAsh = Weather.ObscurationCode == 'V' ? 1 : 0;
    d.PrecipKind = r.PrecipKind[0];
    d.PrecipRate = r.PrecipRate[0];
    d.Temperature = r.Temperature;
    scpy(d.Station, sizeof d.Station, Weather.CurrentStation);
    // Day and time form one number, computed as a double so that an extreme day cannot overflow:
    // day 12 at 1350 gives 121350.
    d.MetarIdentity = SaturateInt(r.ObsDay * 10000.0 + r.ObsTime);
    UpdateRunwayCondition();
    const int i = CurrentFlight.DestinationIndex;
    // An index outside the airport table leaves the previous Distance in place.
    if (i >= 0 && i < AirportTable.Count)
        d.Distance = GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i],
                                 AirportTable.Lon[i], GetMagVar());
    // The tests run in rising priority and the last that holds wins: 2 by default, 3 for a CB
    // layer, 4 for RunwayState above 2, 5 for volcanic ash. HazardLevel depends on the CB layers
    // alone, so it stays 1 when a higher class takes over.
    d.WxClass = 2;
    d.HazardLevel = 0;
    for (int k = 0; k < CloudLayerMax; ++k) {
        if (std::strcmp(r.CloudKind[k], "CB") == 0) {
            d.HazardLevel = 1;
            d.WxClass = 3;
        }
    }
    if (d.RunwayState > 2) d.WxClass = 4;
    if (d.VolcanicAsh) d.WxClass = 5;
}

void AirportSummary() {
    MetarReportState& r = MetarReport;
    AirportWeatherState& a = AirportWeather;
    a.Valid = 1;
    a.WindSpeed = r.WindSpeed;
    // This is the base of the first layer, whereas the destination summary takes LowestCeiling.
    a.Ceiling = r.CloudBase[0];
    a.VisibilityMetres = r.VisibilityMetres;
    for (int k = 0; k < CloudLayerMax; ++k)
        if (std::strcmp(r.CloudKind[k], "CB") == 0) SetDepWxLevel(1);
    a.PrecipKind = r.PrecipKind[0];
    a.PrecipRate = r.PrecipRate[0];
    a.Temperature = r.Temperature;
    a.DewPoint = r.DewPoint;
    scpy(a.Station, sizeof a.Station, Weather.CurrentStation);
    MetarRunwayCondition();
    // Replaces the class that RunwayStateGroup may have stored during the parse. The group's value
    // counts only when the option is 1 and the value is nonzero; otherwise the airport's own
    // Braking applies.
    Weather.BrakingClass = (Options.SnowtarInfluencesBraking == 1 && Weather.RunwayStateBraking != 0)
                               ? Weather.RunwayStateBraking
                               : a.Braking;
}

// Only a text shorter than five characters is filled in, so the first report stored for a station
// stays when later ones are parsed. The buffer passed in must hold WeatherTextSize characters.
void KeepReleaseText(char* text) {
    if (std::strlen(text) < 5) scpy(text, WeatherTextSize, Weather.ParsedMetarText);
}

} // namespace

// Returns how many characters the number takes, so a caller can find what follows it; -1 means a
// null text and 0 no number. The int stops at a '.', so "12.5" returns 4 with value 12 and real
// 12.5.
int ReadNumber(const char* text, int start, int* value, double* real) {
    if (!text) return -1;
    if (start < 0) start = 0;
    const char* s = text + start;
    int n = 0;
    // Copying the run keeps strtod away from the letters that follow the number in the group. It
    // holds 31 characters and the terminator.
    char run[32];
    while (n < 31) {
        const char c = s[n];
        if (!(IsDigit(c) || c == '.' || c == '-')) break;
        run[n] = c;
        ++n;
    }
    run[n] = '\0';
    if (value) *value = LeadingInt(run);
    if (real) {
        char* end = nullptr;
        *real = n ? std::strtod(run, &end) : 0.0;
    }
    return n;
}

// Both answers are nonzero, so callers must compare with 1 instead of testing for truth. An empty
// text returns 1.
int LacksDigits(const char* text) {
    for (const char* p = text; *p; ++p)
        if (IsDigit(*p)) return -1;
    return 1;
}

// Answers 1 or -1 like LacksDigits, and also 1 for an empty text; the parser calls it only on four
// characters.
int AllDigits(const char* text) {
    for (const char* p = text; *p; ++p)
        if (!IsDigit(*p)) return -1;
    return 1;
}

void SetVisibilityMetres(int metres) {
    // Metres become feet, then hundredths of a statute mile: 1600 m is about 5249 feet, or 99.4
    // hundredths before SaturateInt.
    MetarReport.Visibility = SaturateInt(metres * 3.280839895013123 / 5280.0 * 100.0);
    MetarReport.VisibilityMetres = metres;
    MetarReport.VisibilityMetric = 1;
}

void ParseCloudLayer(const char* g) {
    MetarReportState& r = MetarReport;
    int slot = r.CloudCount;
    if (slot < 0) slot = 0;
    // Once the slots are used up, each further layer overwrites the last one instead of writing
    // past the arrays.
    if (slot > CloudLayerMax - 1) slot = CloudLayerMax - 1;
    const int len = static_cast<int>(std::strlen(g));
    if (len == 5 && g[0] == 'V' && g[1] == 'V') {
        r.CloudOctas[slot] = 8;
        std::memcpy(r.CloudKind[slot], "NN", 3);
        // Heights are coded in hundreds of feet: "VV003" gives a base of 300.
        r.CloudBase[slot] = FieldInt(g + 2, 3) * 100;
        return;
    }
    // One figure stands for each cover word's range of octas. A group starting with "SKC" matches
    // none of them and keeps 0.
    int octas = 0;
    if (Starts(g, "FEW", 3)) octas = 2;
    else if (Starts(g, "SCT", 3)) octas = 4;
    else if (Starts(g, "BKN", 3)) octas = 6;
    else if (Starts(g, "OVC", 3)) octas = 8;
    r.CloudOctas[slot] = octas;
    r.CloudBase[slot] = len > 3 ? FieldInt(g + 3, 3) * 100 : 0;
    const char* kind = "NN";
    if (len > 6) {
        // The suffix starts after the three-letter cover and three-digit height, at index 6.
        // Towering cumulus ("TCU") is stored as "CB" as well, so the summaries treat both alike.
        if (Starts(g + 6, "CB", 2) || Starts(g + 6, "TC", 2)) kind = "CB";
        else if (Starts(g + 6, "ST", 2)) kind = "ST";
    }
    std::memcpy(r.CloudKind[slot], kind, 3);
}

// Returns 1 when every pair of letters is in the table, else -1, which lets the caller try the
// group as something else. Pairs before an unknown one have already been stored by then.
int ParseWeatherGroup(const char* group, int slot) {
    char sign = 0;
    const char* g = group;
    if (*g == '+' || *g == '-') sign = *g++;
    const int len = static_cast<int>(std::strlen(g));
    if (len != 2 && len != 4 && len != 6 && len != 8) return -1;
    // A slot outside the arrays stops only the storing of kind and rate; the group is still
    // checked and its other effects still apply.
    const bool stored = slot >= 0 && slot < CloudLayerMax;
    const WeatherCode* classes[5] = {};
    for (int i = 0; i < len; i += 2) {
        const WeatherCode* code = nullptr;
        for (const WeatherCode& c : WeatherCodeTable) {
            if (c.Code[0] == g[i] && c.Code[1] == g[i + 1]) {
                code = &c;
                break;
            }
        }
        if (!code) return -1;
        // One code is kept per class, and a later one replaces an earlier one: after "RASN" the
        // precipitation entry is SN.
        classes[code->Class] = code;
        char rate = code->Rate;
        if (sign == '+') rate = 'H';
        else if (sign == '-') rate = 'L';
        // Each pair overwrites the one before, so the last decides: "SHRA" first stores 'R' and
        // 'L' for SH, then 'R' and 'M' for RA.
        if (stored) {
            MetarReport.PrecipKind[slot] = code->Kind;
            MetarReport.PrecipRate[slot] = rate;
        }
        Weather.ObscurationCode = code->Obscuration;
    }
    const WeatherCode* descriptor = classes[1];
    const WeatherCode* precipitation = classes[2];
    // Must follow the loop, because a thunderstorm counts as heavy rain whatever the pairs stored:
    // "-TSRA" ends as 'R' with 'H' despite its minus sign.
    if (descriptor && std::strcmp(descriptor->Code, "TS") == 0) {
        if (stored) {
            MetarReport.PrecipKind[slot] = 'R';
            MetarReport.PrecipRate[slot] = 'H';
        }
        std::memcpy(MetarReport.CloudKind[0], "CB", 3);
    }
    // Freezing rain gets its own kind 'F' and keeps the rate from the loop, so "FZRA" ends as 'F'
    // with 'M'.
    if (stored && precipitation && descriptor && std::strcmp(precipitation->Code, "RA") == 0 &&
        std::strcmp(descriptor->Code, "FZ") == 0)
        MetarReport.PrecipKind[slot] = 'F';
    return 1;
}

int RunwayStateGroup(const char* g) {
    const int len = static_cast<int>(std::strlen(g));
    // Starting from the current value means a group without a usable ending changes nothing. A
    // runway range such as "R06/2000FT" can get here once visibility is done, and its "FT" matches
    // no case.
    int result = Weather.RunwayStateBraking;
    if (len >= 2) {
        // Positions are counted from the end so that the bare eight-digit form and the "R24/" form
        // share this code: "88290535" and "R24/290535" both give "35" for braking and '2' for the
        // deposit.
        const char b0 = g[len - 2], b1 = g[len - 1];
        const char d = len >= 6 ? g[len - 6] : '\0';
        // An ending of 91 to 95 is a braking action, from poor to good, and the result falls as
        // braking improves: 92 gives 4, 95 gives 1, or 0 when the deposit digit is '0'. Other
        // endings after the '9', such as 99, give 5.
        if (b0 == '9') {
            switch (b1) {
            case '2': result = 4; break;
            case '3': result = 3; break;
            case '4': result = 2; break;
            case '5': result = d != '0' ? 1 : 0; break;
            default: result = 5; break;
            }
        } else if (IsDigit(b1)) {
            // Here the two digits are a friction coefficient in hundredths, put on the same scale:
            // 25 gives 5, 28 gives 4, 35 gives 3, 38 gives 2, and 40 or more gives 1 or 0 by the
            // deposit digit.
            if (b0 == '0' || b0 == '1') result = 5;
            else if (b0 == '2') result = b1 >= '6' ? 4 : 5;
            else if (b0 == '3') result = b1 >= '6' ? 2 : 3;
            else result = d != '0' ? 1 : 0;
        }
    }
    Weather.RunwayStateBraking = result;
    Weather.BrakingClass = result;
    return result;
}

int ParseMetar(int requestCode) {
    const char* text = Weather.CurrentMetar;
    // Both conditions are needed: a text of 200 characters or fewer is parsed here even if it
    // contains an '@'. The result of PFSXM is passed on unchanged.
    if (std::strlen(text) > 200 && std::strchr(text, '@')) return PFSXM();
    return ParseMetarPlain(requestCode);
}

int ParseMetarPlain(int requestCode) {
    const char* text = Weather.CurrentMetar;
    const int textLength = static_cast<int>(std::strlen(text));
    // Returning before ResetReport leaves the previous report intact, unlike the -1 below, which
    // comes after the reset.
    if (textLength < 5) return -2;

    ResetReport();
    MetarReportState& r = MetarReport;
    MetarTextSource = text;
    // Reader keeps its position between calls, so it must go back to the start before the first
    // group is read.
    Reader.Position = 0;

    int len = NextGroup(textLength);
    if (Is(Reader.Token, len, "METAR", 5) || Is(Reader.Token, len, "SPECI", 5)) len = NextGroup(textLength);
    if (len != 3 && len != 4) return -1;
    CopyStation(Reader.Token);
    NextGroup(textLength);
    {
        // A time group such as "121350Z" splits into day 12 and time 1350. One starting with '-'
        // is read as empty, so day and time are never negative.
        const int n = LeadingInt(Reader.Token[0] == '-' ? "" : Reader.Token);
        r.ObsDay = n / 10000;
        r.ObsTime = n % 10000;
    }

    // Each flag closes its rule once the value has been found, so a later lookalike cannot replace
    // it. body turns false at a trend, remark or forecast group and never turns true again, which
    // shuts off the rules that decode values.
    bool body = true, windDone = false, visDone = false, tempDone = false, dewDone = false, altDone = false;
    // metricCandidate is -1 until a four-digit group is seen: 0000 is a
    // visibility of 0 m.
    int weatherSlot = 0, metricCandidate = -1, wholeMiles = 0;
    bool terminated = false;
    char lastUnclassified[256];
    lastUnclassified[0] = '\0';

    while (!terminated && Reader.Position < textLength) {
        len = NextGroup(textLength);
        char* g = Reader.Token;
        // A closing '=' ends the report after the group it closes.
        if (const void* end = std::memchr(g, '=', static_cast<size_t>(len))) {
            // The group is cut at the '=' and still goes through the rules, so "Q1013=" is read as
            // "Q1013" before the loop ends.
            len = static_cast<int>(static_cast<const char*>(end) - g);
            g[len] = '\0';
            terminated = true;
        }
        if (len == 0) continue;                                                     // rule 1
        if (EndsBody(g, len) || ForecastTime(g, len)) {                            // rules 2, 3
            body = false;
            continue;
        }
        if (g[0] == '/') continue;                                                  // rule 4
        if (PassedOver(g, len) || ColourState(g, len)) continue;                   // rule 5
        if (body && !windDone && len >= 7 && Ends(g, len, "KT", 2)) {               // rule 6
            KnotsWind(g);
            windDone = true;
            continue;
        }
        if (body && len >= 8) {                                                     // rule 7
            // Metric winds must be tested before the runway state below, because "24008MPS" also
            // starts with a digit and has eight characters.
            if (!windDone && Ends(g, len, "MPS", 3)) {
                MetricWind(g, len, 1.94384449);
                windDone = true;
                continue;
            }
            if (!windDone && Ends(g, len, "KMH", 3)) {
                MetricWind(g, len, 0.539956803);
                windDone = true;
                continue;
            }
            // Excluding "KT" keeps a second knots wind, which rule 6 no longer takes, from being
            // read as a runway state.
            if (IsDigit(g[0]) && !Ends(g, len, "KT", 2)) {
                RunwayStateGroup(g);
                continue;
            }
        }
        if (body && len >= 7 && g[3] == 'V') {                                      // rule 8
            // "240V300" gives a range from 240 to 300; each side is stored only if its three
            // characters are digits.
            if (IsDigit(g[0]) && IsDigit(g[1]) && IsDigit(g[2])) r.WindVarFrom = FieldInt(g, 3);
            if (IsDigit(g[4]) && IsDigit(g[5]) && IsDigit(g[6])) r.WindVarTo = FieldInt(g + 4, 3);
            continue;
        }
        if (body && !visDone) {                                                     // rule 9
            if (g[0] == 'R' && IsDigit(g[1]) && (g[2] == '/' || (len > 3 && g[3] == '/') || (len > 4 && g[4] == '/')) &&
                (Ends(g, len, "FT", 2) || g[len - 1] == 'N')) {
                visDone = true;
                continue;
            }
            if (Is(g, len, "CAVOK", 5)) {
                r.Visibility = 2000;
                r.VisibilityMetres = 9999;
                ClearLayers();
                visDone = true;
                continue;
            }
            // Before the wind group, "0000" is a calm wind without its unit.
            if (len == 4 && AllDigits(g) == 1 && (windDone || std::memcmp(g, "0000", 4) != 0))
                metricCandidate = FieldInt(g, 4);
            else if (len == 1 && IsDigit(g[0])) wholeMiles = g[0] - '0';
            // "1 1/2SM" arrives as two groups, so the "1" was remembered on the previous pass and
            // is added here, then cleared.
            if (Ends(g, len, "SM", 2)) {
                StatuteVisibility(g, len, wholeMiles);
                wholeMiles = 0;
                visDone = true;
                continue;
            }
            if (Ends(g, len, "NE", 2) || Ends(g, len, "NDV", 3)) {
                SetVisibilityMetres(LeadingInt(g));
                visDone = true;
                continue;
            }
        }
        if (body && ((len >= 3 && (g[0] == '-' || g[0] == '+')) ||
                     ((len == 2 || len == 4 || len == 6 || len == 8) && LacksDigits(g) == 1))) {  // rule 10
            const int accepted = ParseWeatherGroup(g, weatherSlot);
            if (weatherSlot < CloudLayerMax) ++weatherSlot;
            // A rejected group goes on to the later rules. "BKN///" has six characters and no
            // digits, so it is tried as weather, fails at "BK" and is then read as cloud by rule
            // 12.
            if (accepted == 1) continue;
        }
        if (g[0] == 'R' && g[1] == 'F') continue;                                   // rule 11
        if (body) {                                                                 // rule 12
            if (Is(g, len, "VV///", 5) || Is(g, len, "NSC", 3)) continue;
            if (len == 5 && g[0] == 'V' && g[1] == 'V') {
                ParseCloudLayer(g);
                if (r.CloudCount < 7) ++r.CloudCount;
                continue;
            }
            if (Is(g, len, "SKC", 3) || Is(g, len, "CLR", 3) || Is(g, len, "NCD", 3)) {
                ClearLayers();
                continue;
            }
            // Short runway groups such as "R24/1200N" are dropped here, so that the test for 'R'
            // below sees only longer ones; "R24/290535" has ten characters.
            if (len >= 6 && len <= 9 && g[0] == 'R' && (g[3] == '/' || g[4] == '/')) continue;
            if (len >= 6) {
                if (Starts(g, "SKC", 3) || Starts(g, "FEW", 3) || Starts(g, "BKN", 3) || Starts(g, "SCT", 3) ||
                    Starts(g, "OVC", 3)) {
                    ParseCloudLayer(g);
                    if (r.CloudCount < 7) ++r.CloudCount;
                    continue;
                }
                if (g[0] == 'R') {
                    RunwayStateGroup(g);
                    continue;
                }
            }
        }
        if (body && !tempDone && len >= 5 && len <= 7 &&
            ((g[0] == 'M' && g[3] == '/') || (IsDigit(g[0]) && g[2] == '/'))) {     // rule 13
            const char* dew;
            // The 'M' for minus shifts the rest by one: "M05/M10" gives -5 with the dew point read
            // from index 4 as -10, while "15/07" reads it from index 3.
            if (g[0] == 'M') {
                r.Temperature = -FieldInt(g + 1, 2);
                dew = g + 4;
            } else {
                r.Temperature = FieldInt(g, 2);
                dew = g + 3;
            }
            r.DewPoint = dew[0] == 'M' ? -FieldInt(dew + 1, 2) : FieldInt(dew, 3);
            tempDone = dewDone = true;
            continue;
        }
        if (body && !altDone) {                                                     // rule 14
            if (len == 5 && (g[0] == 'A' || g[0] == 'Q') && AllDigits(g + 1) == 1) {
                const int n = FieldInt(g + 1, 4);
                if (g[0] == 'A') {
                    r.Altimeter = n;
                } else {
                    // Converts hPa to hundredths of an inch of mercury: 1013 gives about 2991.3
                    // before SaturateInt.
                    r.Altimeter = SaturateInt(n * 29.92 / 1013.25 * 100.0);
                    r.QnhMetric = 1;
                    r.QnhHpa = n;
                }
                // Without a full temperature group, the last group that no rule took is tried as
                // the temperature. The paths that continue from inside this block leave altDone
                // false, so a later altimeter group is still read.
                if ((!tempDone || !dewDone) && lastUnclassified[0] && lastUnclassified[1] && lastUnclassified[0] != '/') {
                    const int c = CountDigits(lastUnclassified, 1);
                    if (c == 0) continue;
                    if (c > 0) {
                        if (lastUnclassified[c] == '/') {
                            r.Temperature = LeadingInt(lastUnclassified);
                            tempDone = true;
                        }
                        continue;
                    }
                    r.Temperature = -LeadingInt(lastUnclassified + 1);
                    tempDone = true;
                }
                altDone = true;
                continue;
            }
            // A four-digit visibility gets here in the same pass that noted it, because no rule in
            // between takes it. The test is against -1 and not for truth, since 0 m is a valid
            // value.
            if (metricCandidate >= 0) {
                SetVisibilityMetres(metricCandidate);
                visDone = true;
            }
        }
        // Kept for rule 14, which may look for a temperature in it; the extra byte copies the
        // terminator.
        std::memcpy(lastUnclassified, g, static_cast<size_t>(len) + 1);            // rule 15 (a group fits)
    }

    if (!tempDone) r.Temperature = 15;
    // This must come after the temperature default, which it may halve: with neither value
    // reported the result is 15 and 7.
    if (!dewDone) r.DewPoint = r.Temperature / 2;

    if (IsStation(CurrentFlight.Destination) && OpenFlight.Code[0] != 'C') DestinationSummary();
    if (IsStation(CurrentAirport.Icao)) AirportSummary();

    // Has to run before the release texts and the log below, which read Weather.ParsedMetarText.
    BuildMetarText();
    if (IsStation(CurrentFlight.Departure)) KeepReleaseText(Weather.DepartureMetarText);
    if (IsStation(CurrentFlight.Destination)) KeepReleaseText(Weather.DestinationMetarText);
    if (IsStation(CurrentFlight.Alternate)) KeepReleaseText(Weather.AlternateMetarText);

    if (!Options.DisableLogWx) {
        // Later matches replace earlier ones, so a station that is both departure and alternate is
        // logged as "ALT".
        const char* label = Weather.CurrentStation;
        if (IsStation(CurrentFlight.Departure)) label = "SRC";
        if (IsStation(CurrentFlight.Destination)) label = "DST";
        if (IsStation(CurrentFlight.Alternate)) label = "ALT";
        LogF("METAR (%d, %s): [%s]", requestCode, label, Weather.CurrentMetar);
        LogF("Parsed as: [%s]", Weather.ParsedMetarText);
    }
    return 1;
}
