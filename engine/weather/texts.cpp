// The weather texts made from the decoded report: the rebuilt METAR, the
// pilot-report, cloud and precipitation words, the compass point, and the
// placeholder times of forecast texts.
#include <cstdio>
#include <cstring>

#include "engine/core/timeutil.h"
#include "engine/state/weather.h"
#include "engine/weather/textout.h"
#include "engine/weather/weather.h"

namespace {

// PrecipText checks its slot with this too, so cloud layers and precipitation slots share one
// upper bound.
bool ValidLayer(int i) { return i >= 0 && i < CloudLayerMax; }

// The fraction of a remainder of hundredths. Each exact tenth or fifth
// prints its own fraction, so the ranges leave no gaps at 20, 30, ... 90.
const char* Fraction(int r) {
    // BuildMetarText calls this only for a remainder above 0. The leading blank separates the
    // fraction from the whole miles: a visibility of 175 leaves 75 and prints "1 3/4".
    if (r <= 10) return " 1/10";
    if (r <= 20) return " 1/5";
    if (r <= 30) return " 1/4";
    if (r <= 40) return " 2/5";
    if (r <= 50) return " 1/2";
    if (r <= 60) return " 3/5";
    if (r <= 70) return " 7/10";
    if (r <= 79) return " 3/4";
    if (r <= 89) return " 4/5";
    return " 9/10";
}

// Below zero the sign becomes the METAR prefix "M" and the magnitude is printed with two digits,
// so -5 gives "M05" and 7 gives "07".
void PutTemperature(TextOut& t, int v) {
    if (v < 0) t.Put("M");
    t.Int(v < 0 ? -v : v, 2);
}

} // namespace

// The caller's buffer must hold 64 characters. It is emptied before the layer check, so an invalid
// layer or one without hazards yields an empty text, which BuildMetarText tests for. Each phrase
// ends in a blank so that they can follow one another: turbulence 'M' with icing 'L' gives "MOD
// TURB LGHT ICING ".
void PirepHazardText(char* out, int layer) {
    out[0] = '\0';
    if (!ValidLayer(layer)) return;
    TextOut t(out, 64);
    switch (MetarReport.Turbulence[layer]) {
    case 'H': t.Put("HVY TURB "); break;
    case 'M': t.Put("MOD TURB "); break;
    case 'S': t.Put("SEV TURB "); break;
    default: break;
    }
    switch (MetarReport.WindShear[layer]) {
    case 'I': t.Put("WINDSHEAR "); break;
    case 'M': t.Put("MOD WNDSHR "); break;
    case 'S': t.Put("SEV WNDSHR "); break;
    default: break;
    }
    switch (MetarReport.Icing[layer]) {
    case 'L': t.Put("LGHT ICING "); break;
    case 'M': t.Put("MOD ICING "); break;
    case 'S': t.Put("SEV ICING "); break;
    default: break;
    }
}

void BuildMetarText() {
    const MetarReportState& r = MetarReport;
    TextOut t(Weather.ParsedMetarText, WeatherTextSize);
    t.Put(Weather.CurrentStation);
    t.Char(' ');
    // Day and time are padded and joined without a gap: day 5 at 930 becomes "050930".
    t.Int(r.ObsDay, 2);
    t.Int(r.ObsTime, 4);
    t.Char(' ');
    if (r.WindDir == -1) t.Put("VRB");
    else t.Int(r.WindDir, 3);
    t.Int(r.WindSpeed, 2);
    if (r.WindGust > 0) {
        t.Char('G');
        t.Int(r.WindGust, 2);
    }
    t.Put("KT ");
    // Visibility is held in hundredths of a mile, so 1000 prints "10". At 9 or less no whole
    // number is printed and the text consists of the fraction alone.
    if (r.Visibility > 9) t.Int(r.Visibility / 100);
    const int w = r.Visibility > 9 ? r.Visibility / 100 : 0;
    const int rest = r.Visibility - w * 100;
    // From 5 miles up the fraction is dropped: 650 prints "6SM", while 250 prints "2 1/2SM".
    if (rest > 0 && w < 5) t.Put(Fraction(rest));
    t.Put("SM ");

    const char kind = r.PrecipKind[0];
    // Only the first precipitation slot goes into the rebuilt text, and kind 'N' leaves the whole
    // group out.
    if (kind != 'N') {
        t.Char(' ');
        switch (r.PrecipRate[0]) {
        case 'H': case 'S': t.Char('+'); break;
        case 'L': case 'V': t.Char('-'); break;
        default: break;
        }
        switch (kind) {
        case 'F': t.Put("IC "); break;
        case 'H': t.Put("GR "); break;
        case 'R': t.Put("RA "); break;
        case 'S': t.Put("SN "); break;
        default: break;
        }
    }

    char pirep[64] = "";
    int pirepBase = 0;
    // The count is limited to the array size, so the loop index stays valid for the layer arrays
    // and for PirepHazardText.
    const int count = r.CloudCount < CloudLayerMax ? r.CloudCount : CloudLayerMax;
    for (int i = 0; i < count; ++i) {
        const char* kind = r.CloudKind[i];
        if (kind[0] == 'C' && kind[1] == 'L' && kind[2] == 'R' && !kind[3]) {
            t.Put("CLR ");
        } else {
            const int o = r.CloudOctas[i];
            // Octas up to 2 are FEW, 3 and 4 SCT, 5 to 7 BKN, and 8 or more OVC.
            t.Put(o <= 2 ? "FEW" : o <= 4 ? "SCT" : o <= 7 ? "BKN" : "OVC");
            // The base is written in hundreds with three digits: 2500 becomes "025". The cloud
            // type follows directly, as in "BKN025CB"; "NN" stands for no type and is not printed.
            t.Int(r.CloudBase[i] / 100, 3);
            if (!(kind[0] == 'N' && kind[1] == 'N' && !kind[2])) t.Put(kind);
            t.Char(' ');
        }
        char words[64];
        PirepHazardText(words, i);
        if (words[0]) {
            // Both buffers are 64 bytes, so the whole copy includes the terminator. A later layer
            // with hazards replaces an earlier one, which leaves one remark with the matching
            // base.
            std::memcpy(pirep, words, sizeof pirep);
            pirepBase = r.CloudBase[i];
        }
    }
    PutTemperature(t, r.Temperature);
    t.Char('/');
    PutTemperature(t, r.DewPoint);
    t.Put(" A");
    t.Int(r.Altimeter);
    if (pirep[0]) {
        t.Put(" RMK @");
        t.Int(pirepBase);
        t.Char(':');
        t.Put(pirep);
    }
}

// The buffer must hold 64 characters. A clear layer returns before the octas are printed;
// otherwise 6 octas of "CU" give "6/8 CU (Cumulus)". A kind not listed below leaves just the
// octas.
void CloudText(char* out, int layer) {
    out[0] = '\0';
    if (!ValidLayer(layer)) return;
    const char* kind = MetarReport.CloudKind[layer];
    if (std::strcmp(kind, "CLR") == 0) {
        std::strcpy(out, "Clear");
        return;
    }
    TextOut t(out, 64);
    t.Int(MetarReport.CloudOctas[layer]);
    t.Put("/8 ");
    if (std::strcmp(kind, "NN") == 0) t.Put("Coverage");
    else if (std::strcmp(kind, "CU") == 0) t.Put("CU (Cumulus)");
    else if (std::strcmp(kind, "ST") == 0) t.Put("ST (Stratus)");
    else if (std::strcmp(kind, "CI") == 0) t.Put("CI (Cirrus)");
    else if (std::strcmp(kind, "CB") == 0) t.Put("CB (Cumulonimbus)");
}

void PrecipText(char* out, int slot) {
    out[0] = '\0';
    if (!ValidLayer(slot)) return;
    TextOut t(out, 64);
    switch (MetarReport.PrecipRate[slot]) {
    case 'H': t.Put("Heavy "); break;
    case 'L': case 'V': t.Put("Light "); break;
    case 'M': t.Put("Mod. "); break;
    case 'S': t.Put("Severe "); break;
    default: break;
    }
    switch (MetarReport.PrecipKind[slot]) {
    case 'F': t.Put("Frz. Rain"); break;
    case 'H': t.Put("Hail"); break;
    case 'R': t.Put("Rain"); break;
    case 'S': t.Put("Snow"); break;
    // The rate word may already be in the buffer, so kind 'N' has to empty it again.
    case 'N': out[0] = '\0'; break;
    default: break;
    }
}

// North is the default, which covers 331 to 360 and 0 to 30 without a test across the wrap. A
// value outside the circle also yields "N". The buffer needs at least three characters.
void CompassPoint(int d, char* out) {
    const char* p = "N";
    if (d >= 31 && d <= 70) p = "NE";
    else if (d >= 71 && d <= 110) p = "E";
    else if (d >= 111 && d <= 150) p = "SE";
    else if (d >= 151 && d <= 200) p = "S";
    else if (d >= 201 && d <= 240) p = "SW";
    else if (d >= 241 && d <= 280) p = "W";
    else if (d >= 281 && d <= 330) p = "NW";
    std::strcpy(out, p);
}

int DigitSum(int value) {
    // Widening before the negation keeps the smallest int from overflowing.
    long long v = value < 0 ? -static_cast<long long>(value) : value;
    int s = 0;
    // Of a number of ten digits the two leading digits count as one term.
    if (v >= 1000000000LL) {
        // For 1234567890 this adds 12 and leaves 34567890, whose digits add 42, for a sum of 54.
        s += static_cast<int>(v / 100000000LL);
        v %= 100000000LL;
    }
    while (v) {
        s += static_cast<int>(v % 10);
        v /= 10;
    }
    // The sum is reduced once more: 54 gives 5 + 4 = 9. If that still exceeds 9, the last digit of
    // the sum is used, so 19 gives 9. The result therefore stays within 0 to 9.
    const int t = s / 10 + s % 10;
    return t <= 9 ? t : s % 10;
}

// Derives an issue time from the current Zulu time, the station's letters and the weekday, so
// repeated calls for one station vary only with the clock. The validity starts at the current day
// and hour and ends on the next day, which becomes 1 when the month has no such day.
int TafTimes(const char* s, int* day, int* hour, int* minute, int* validFromDay, int* validToDay, int* validHour) {
    int year = 0, dayOfYear = 0, h = 0, m = 0, month = 0, d = 0;
    GetZuluDate(&year, &dayOfYear, &h, &m, &month, &d);
    *validFromDay = d;
    *validToDay = IsValidDate(year, month, d + 1) ? d + 1 : 1;
    *validHour = h;

    int codes = 0;
    // A null station adds nothing, and a short one stops at its terminator.
    for (int i = 0; i < 4 && s && s[i]; ++i) codes += static_cast<unsigned char>(s[i]);
    const int k = DigitSum(codes);
    const int w = DayOfWeek(month, d, year);

    int issueDay = d, issueHour = h, issueMinute;
    if (m >= 55) {
        issueMinute = 59 - k;
    } else {
        --issueHour;
        // The issue falls in the previous hour. The minute stays below 60 as long as the weekday
        // number is at most 6: 9 + 6 + 44 = 59.
        issueMinute = k + w + 44;
    }
    if (issueHour < 0) {
        issueHour = 23;
        if (d != 1) {
            --issueDay;
        } else {
            // The 1st of a month: the previous day is the last of the month
            // before.
            int pm = month - 1, py = year;
            if (pm < 1) {
                pm = 12;
                --py;
            }
            // Tries 31 downward until the date is valid. The year matters for February: from 1
            // March of a leap year the search stops at 29.
            int last = 31;
            while (last > 28 && !IsValidDate(py, pm, last)) --last;
            issueDay = last;
        }
    }
    *day = issueDay;
    *hour = issueHour;
    *minute = issueMinute;
    return 0;
}

void StampTafTimes(char* text, int size) {
    if (!text || size <= 0) return;
    // The placeholders are searched only within the buffer.
    text[size - 1] = '\0';
    int day = 0, hour = 0, minute = 0, from = 0, to = 0, vh = 0;
    if (char* p = std::strstr(text, "012345Z")) {
        TafTimes(MetarReport.Station, &day, &hour, &minute, &from, &to, &vh);
        char stamp[16];
        // The remainders by 100 hold each part to two digits, so the stamp has exactly the
        // placeholder's seven characters.
        std::snprintf(stamp, sizeof stamp, "%02d%02d%02dZ", day % 100, hour % 100, minute % 100);
        // Copied without the terminator, so the text behind the placeholder stays attached.
        std::memcpy(p, stamp, 7);
    }
    if (char* p = std::strstr(text, "0200/0300")) {
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "%02d%02d/%02d%02d", from % 100, vh % 100, to % 100, vh % 100);
        std::memcpy(p, stamp, 9);
    }
}
