// The weather pages: the request menu, the report (decoded or raw), the
// cloud layers and the winds aloft.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/device/actions.h"
#include "engine/simlink/vars.h"
#include "engine/state/airports.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/weather.h"
#include "engine/state/weatherpages.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/weather.h"
#include "gauges/qorm/pages_own.h"
#include "platform/win/saturate.h"

using namespace qorm;

namespace {

// A metric visibility of 9991 or more reads "Unlimited", so the usual METAR 9999 does, while 9990
// still prints as "9990M".
constexpr int UnlimitedMetres = 9991;
// The two limits below work together on non-metric visibility: 2499 and up reads "Unlimited", and
// 2001 to 2498 is held at 2000 before formatting.
constexpr int UnlimitedHundredths = 2499;
constexpr int ShownHundredthsMax = 2000;
// A ceiling base at or above this height is left blank, but the cloud text after it is still
// printed.
constexpr int CeilingNotShownFeet = 30000;
// Report lines start at column 1, so the wrap width has to leave that column out.
constexpr int WrapColumns = 38;

// True when the report comes from a weather file rather than from the simulator or FSUIPC. The
// labels, the raw text, the error wording and the F5 key depend on it, so they must all ask here
// to agree.
bool FileSource() {
    return WeatherPages.AltWeatherSource != 0;
}
// Returns a pointer into the shared weather state, not a copy, so the text changes when the
// current station does.
const char* Station() {
    return Weather.CurrentStation;
}

// Looks the letter up in a small table. An unknown letter gives an empty string, never null, so
// callers can pass the result straight to "%s".
const char* ObscurationWord(char letter) {
    static const struct {
        char letter;
        const char* word;
    } words[] = {{'D', "Dust"}, {'F', "Fog"},   {'H', "Haze"},        {'M', "Mist"},
                 {'N', "Sand"}, {'S', "Smoke"}, {'V', "Volcanic Ash"}};
    for (const auto& w : words)
        if (w.letter == letter) return w.word;
    return "";
}

// Names the origin of the report for the heading row. The file source is tested first because it
// overrides whichever simulator link is open; after that a closed SimConnect link leaves FSUIPC as
// the origin.
void SourceLabel(char* out, int size) {
    if (FileSource()) {
        FormatCut(out, size, "%s %s", WeatherPages.SourceName, WeatherPages.TafView ? "TAF" : "METAR");
    } else if (!SimLink.SimConnectOpen) {
        // Without the simulator's own interface the weather came through FSUIPC.
        FormatCut(out, size, "%s", "FSUIPC");
    } else {
        // FSUIPC counts as the weather's origin only when its link is open and the option is on.
        // RawRows tests the same pair before decoding the simulator's own text, so the two
        // conditions should change together.
        const bool fsuipcWeather = SimLink.FsuipcOpen && Options.FsuipcWx;
        if (Sim.P3dVersion)
            FormatCut(out, size, "%s", fsuipcWeather ? "P3D/FSUIPC" : "Prepar3d");
        else
            FormatCut(out, size, "%s", fsuipcWeather ? "FSX/FSUIPC" : "FSX");
    }
}

// Prints the parsed report on rows 4 to 9, one subject per row. A missing value still gets its row
// with a "none" wording, so the rows keep their places whatever the report holds.
void DecodedRows() {
    const MetarReportState& r = MetarReport;
    // Below 1 knot the direction, gusts and variation are not looked at.
    if (r.WindSpeed < 1) {
        Text(4, 1, ColourGreen, "Wind: Calm");
    } else {
        char direction[16];
        // A negative direction stands for a variable wind; 0 or more is printed as degrees.
        if (r.WindDir < 0)
            FormatCut(direction, sizeof direction, "%s", "Variable");
        else
            FormatCut(direction, sizeof direction, "%d", r.WindDir);
        char tail[32];
        // The tail has room for one remark, and gusts win over a varying direction: a gust of 25
        // with a range of 240 to 300 prints only "(gusts to 25KT)". Equal range ends mean that no
        // range was given.
        if (r.WindGust > 0)
            FormatCut(tail, sizeof tail, " (gusts to %dKT)", r.WindGust);
        else if (r.WindVarFrom != r.WindVarTo)
            FormatCut(tail, sizeof tail, " (VRB %d to %d)", r.WindVarFrom, r.WindVarTo);
        else
            FormatCut(tail, sizeof tail, "%s", " (steady)");
        Text(4, 1, ColourGreen, "Wind: %s at %dKT%s", direction, r.WindSpeed, tail);
    }
    // QnhMetric picks which stored pressure is printed. No unit follows it, so the number alone
    // tells the pilot which one it is.
    Text(5, 1, ColourGreen, "Temp: %dC Dewp: %d Pres: %d", r.Temperature, r.DewPoint,
         r.QnhMetric ? r.QnhHpa : r.Altimeter);
    // Fetched once for both the metric and the other visibility branch; the "Unlimited" rows leave
    // it out.
    const char* word = ObscurationWord(Weather.ObscurationCode);
    if (r.VisibilityMetric) {
        if (r.VisibilityMetres >= UnlimitedMetres)
            Text(6, 1, ColourGreen, "Visibility: Unlimited");
        else
            Text(6, 1, ColourGreen, "Visibility: %dM %s", r.VisibilityMetres, word);
    } else if (r.Visibility >= UnlimitedHundredths) {
        Text(6, 1, ColourGreen, "Visibility: Unlimited");
    } else {
        char value[32];
        // The cap applies only to the value shown: 2300 is formatted as 2000, and the stored
        // report is not changed.
        DisplayVisibility(r.Visibility > ShownHundredthsMax ? ShownHundredthsMax : r.Visibility, 0, 0, value,
                          sizeof value);
        Text(6, 1, ColourGreen, "Visibility: %s %s", value, word);
    }
    // The ceiling is the first layer covering at least 4/8 of the sky: octas of 2, 5 and 7 stop
    // the loop at index 1. If no layer is that thick, layer keeps its starting value 0.
    int layer = 0;
    // Limits the reported count to the array's bounds, so a negative or oversized count cannot
    // lead the loop outside the layers.
    int layers = r.CloudCount < 0 ? 0 : r.CloudCount > CloudLayerMax ? CloudLayerMax : r.CloudCount;
    for (int i = 0; i < layers; ++i)
        if (r.CloudOctas[i] >= 4) {
            layer = i;
            break;
        }
    // The empty case is tested first, so a base left over in slot 0 is not read when there are no
    // layers. A base below 1 counts as not reported.
    if (layers == 0 || r.CloudBase[layer] < 1) {
        Text(7, 1, ColourGreen, "Ceiling: None/Not Reported");
    } else {
        char base[32] = "";
        if (r.CloudBase[layer] < CeilingNotShownFeet)
            DisplayAltitude(r.CloudBase[layer], Profile.Altitude, 0, base, sizeof base);
        char cloud[64] = "";
        CloudText(cloud, layer);
        Text(7, 1, ColourGreen, "Ceiling: %s %s", base, cloud);
    }
    // Precipitation and hazards are asked for layer 0 here; the Cloud Layers page asks for them
    // layer by layer.
    char precipitation[64] = "";
    PrecipText(precipitation, 0);
    if (precipitation[0])
        Text(8, 1, ColourGreen, "Precipitation: %s", precipitation);
    else
        Text(8, 1, ColourGreen, "Precipitation: None");
    char pireps[64] = "";
    PirepHazardText(pireps, 0);
    if (pireps[0])
        Text(9, 1, ColourGreen, "Pireps: %s", pireps);
    else
        Text(9, 1, ColourGreen, "Pireps: No Reports");
}

// Chooses the raw text, wraps it and prints it from row 4 down to row 10 at most. Text beyond
// seven lines is not shown.
void RawRows() {
    const char* text;
    if (!FileSource()) {
        // The simulator's own observation (its extended text, marked by
        // "&") is decoded afresh before the report is rebuilt from it; a
        // plain report there has no observation to read.
        if (SimLink.SimConnectOpen && !(SimLink.FsuipcOpen && Options.FsuipcWx) &&
            std::strchr(Weather.CurrentMetar, '&'))
            PFSXM();
        BuildMetarText();
        text = Weather.ParsedMetarText;
    } else {
        // A file source keeps both texts, and TafView says which one the pilot is looking at; F5
        // offers the other.
        text = WeatherPages.TafView ? Weather.CurrentTaf : Weather.CurrentMetar;
    }
    // An empty text ends here with a message in place of the report, before anything is sliced.
    if (!text[0]) {
        Text(4, 1, ColourGreen,
             WeatherPages.TafView ? "(TAF for %s was not found)" : "(METAR for %s was not found)", Station());
        return;
    }
    // SliceText leaves its lines in the shared SliceLines, so they have to be used before the next
    // slicing. The loop is bounded by the returned count, by the lines stored and by row 10, the
    // last one above the key labels.
    const int n = SliceText(text, WrapColumns, 1);
    for (int i = 0; i < n && i < SliceLines.SliceCount && 4 + i <= 10; ++i) {
        // Works on a copy, so stripping the line breaks leaves the shared slices as they were.
        char line[DisplayTextSize];
        scpy(line, sizeof line, SliceLines.Lines[i]);
        StripCrLf(line);
        Text(4 + i, 1, ColourGreen, "%s", line);
    }
}

} // namespace

// ------------------------------------------------------------ 38 Weather

void CommWeather() {
    // The page goes through its states in order: no weather possible, request pending, request
    // failed, report present. Each of the first three draws its own text, sets its own keys and
    // returns, so a new state must do the same or the report's keys would apply to it.
    DrawPageHeader("Weather", 38);
    // Called before the early returns so that it holds for each state of the page.
    Live(1);
    const WeatherRequestState& q = WeatherRequest;
    // Tested before the request's progress, because without FSUIPC there is no weather to wait for
    // in this simulator.
    if (Sim.SimVersion == 9 && !SimLink.FsuipcOpen) {
        Centre(5, ColourGreen, "(FS2004 without the FSUIPC addon)");
        Centre(7, ColourGreen, "Weather is not available in FS9,");
        Centre(8, ColourGreen, "unless you have the FSUIPC program.");
        Centre(11, ColourBlue, "F9=Return");
        KeysOf(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
        return;
    }
    // While the request runs the pilot can still change the source or leave; the report's other
    // keys stay off.
    if (q.RequestDone == 0) {
        Centre(6, ColourGreen, "Requesting Wx data...");
        Centre(11, ColourBlue, "F4=Source  F9=Return");
        KeysOf(0, 0, 0, 1, 0, 0, 0, 0, 1, 0);
        return;
    }
    if (q.RequestErrorFlag != 0) {
        const char* s = Station();
        // For the simulator source, code 15 is explained as a station without data and other codes
        // are shown by number. Code 16 gets nothing here because its text is written further down
        // on the same rows 5 and 6.
        if (!FileSource()) {
            Centre(3, ColourGreen, "Report for %s not available", s);
            if (q.RequestError == 15) {
                Centre(5, ColourGreen, "(Station %s not set in FS)", s);
                Centre(7, ColourGreen, "The specific weather station has");
                Centre(8, ColourGreen, "not had its data set in the sim.");
            } else if (q.RequestError != 16) {
                Centre(5, ColourGreen, "(Exception %d)", q.RequestError);
                Centre(6, ColourGreen, "The unexpected error code above was");
                Centre(7, ColourGreen, "returned from the Weather interface.");
            }
        }
        if (FileSource() && q.RequestError == 15) {
            // The result -2 means that the file was read but has no entry for the station; other
            // results are reported as missing files.
            if (Weather.LastFileResult == -2) {
                Centre(5, ColourGreen, "A METAR for %s was not found", s);
                Centre(6, ColourGreen, "in the %s database.", WeatherPages.SourceName);
            } else {
                Centre(5, ColourGreen, "No METAR for %s available because", s);
                Centre(6, ColourGreen, "the %s file(s) were not found.", WeatherPages.SourceName);
            }
        } else if (FileSource() || q.RequestError == 16) {
            // Reached by the file source with a code other than 15, and by the simulator source
            // with code 16.
            Centre(5, ColourGreen, "No METAR for %s available because", s);
            Centre(6, ColourGreen, "it is not in the Skyhollow database.");
        }
        // F6 is offered only if a station was found near the aircraft and its name is not empty.
        // Label and key mask are set in the same branch so that they cannot disagree.
        char nearest[8] = "";
        if (FindStation(Monitor.AircraftLatitude, Monitor.AircraftLongitude, nearest) >= 0 && nearest[0]) {
            Centre(11, ColourBlue, "F4=Source  F6=Wx @%s  F9=Return", nearest);
            KeysOf(0, 0, 0, 1, 0, 1, 0, 0, 1, 0);
        } else {
            Centre(11, ColourBlue, "F4=Source  F9=Return");
            KeysOf(0, 0, 0, 1, 0, 0, 0, 0, 1, 0);
        }
        return;
    }
    // Only the heading row depends on the station; the report rows and keys below are drawn in
    // both cases.
    if (!Station()[0]) {
        Text(2, 1, ColourGreen, "No WX Data is Available at this time");
    } else {
        char label[48];
        SourceLabel(label, sizeof label);
        // The time is padded to four digits, so an observation at 55 prints as "0055Z".
        Text(2, 1, ColourGreen, "%s %04dZ data from %s:", Station(), MetarReport.ObsTime, label);
    }
    // WeatherKeys flips this setting on F3 and redraws the page.
    const bool raw = Profile.MetarShow != 0;
    if (raw)
        RawRows();
    else
        DecodedRows();
    // The second wording shortens the other labels so that F4 fits on the row.
    if (Profile.MetarFormat < 1)
        Text(11, 1, ColourBlue, "F1=Clouds F2=Winds F3=Format F9=Return");
    else
        Text(11, 1, ColourBlue, "F1=Clouds F2=Wnds F3=Form F4=Src F9=Rtn");
    // F5 appears only in the raw view of a file source, and only when the other text is not empty,
    // so it does not lead to a blank report. It is drawn after the report because row 10 may
    // already hold the seventh line of text.
    bool f5 = false;
    if (raw && FileSource()) {
        if (!WeatherPages.TafView && Weather.CurrentTaf[0]) {
            Text(10, 27, ColourBlue, "F5=TAF");
            f5 = true;
        } else if (WeatherPages.TafView && Weather.CurrentMetar[0]) {
            Text(10, 27, ColourBlue, "F5=METAR");
            f5 = true;
        }
    }
    KeysOf(1, 1, 1, 1, f5, 0, 0, 0, 1, 0);
}

// ------------------------------------------------------------ 37 Wx Request

void CommWxRequest() {
    // Offline the named airports turn grey and their keys go off, F9 included, which leaves only
    // F4 and F5. The mask at the end repeats the conditions used for the labels.
    DrawPageHeader("Wx Request", 37);
    const FlightInputs& f = CurrentFlight;
    const bool offline = Pages.OfflineMode != 0;
    const int colour = offline ? ColourGrey : ColourGreen;
    // An alternate shorter than two characters is treated as none: its row is skipped and F2 stays
    // off.
    const bool alternate = std::strlen(f.Alternate) >= 2 && !offline;
    Text(4, 8, colour, "F1=Destination %s", f.Destination);
    if (alternate) Text(5, 8, colour, "F2=Alternate %s", f.Alternate);
    Text(6, 8, colour, "F3=Departure %s", f.Departure);
    Text(7, 8, colour, "F4=Weather Ahead");
    Text(8, 8, colour, "F5=Select Station");
    if (DeparturePages.NoWeatherAhead) Centre(10, ColourWhite, "No Reports Available");
    Centre(11, ColourBlue, "%s", offline ? "Press F4 or F5" : "Press F1-F5 or F9=Return");
    KeysOf(!offline, alternate, !offline, 1, 1, 0, 0, 0, !offline, 0);
    Live(0);
}

// ------------------------------------------------------------ 43 Cloud Layers

void CommCloudLayers() {
    DrawPageHeader("Cloud Layers", 43);
    const MetarReportState& r = MetarReport;
    // Bounds the count for the arrays; each layer takes the row 2 + i.
    const int count = r.CloudCount < 0 ? 0 : r.CloudCount > CloudLayerMax ? CloudLayerMax : r.CloudCount;
    for (int i = 0; i < count; ++i) {
        char precipitation[64] = "", pirep[64] = "", words[64];
        PrecipText(precipitation, i);
        PirepHazardText(pirep, i);
        // Both lists are shown if together they fit in 31 characters. Otherwise the precipitation
        // is dropped and the hazards kept: 20 and 12 characters make 32, so only the 12 appear.
        if (std::strlen(precipitation) + std::strlen(pirep) <= 31)
            FormatCut(words, sizeof words, "%s%s", precipitation, pirep);
        else
            FormatCut(words, sizeof words, "%s", pirep);
        // The precision stops reading at the field's size, so a kind that fills its field without
        // a terminator is still read correctly. The extra character in the buffer is for the
        // terminator.
        char kind[sizeof r.CloudKind[0] + 1];
        FormatCut(kind, sizeof kind, "%.*s", static_cast<int>(sizeof r.CloudKind[0]), r.CloudKind[i]);
        char layer[96];
        FormatCut(layer, sizeof layer, "%d/8 %s %s", r.CloudOctas[i], kind, words);
        // The width 31 pads a short layer text but does not cut a long one.
        Text(2 + i, 1, ColourGreen, "%5d %-31s", r.CloudBase[i], layer);
    }
    Centre(11, ColourBlue, "F9=Return");
    KeysOf(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    Live(0);
}

// ------------------------------------------------------------ 44 Winds Aloft

int WindAdjustment(int direction, int speed, int heading) {
    // Takes the part of the wind along the heading, with the division turning degrees into
    // radians. The direction is where the wind comes from, hence the minus: 270 at 40 knots gives
    // -40 on heading 270 and +40 on heading 90. Differences across north need no correction, since
    // the cosine repeats after 360 degrees.
    return SaturateInt(-(std::cos((direction - heading) / 57.29577951308232) * speed));
}

void CommWindsAloft() {
    // Lists the levels that have an altitude, marks the chosen one and works out its effect on
    // speed. The array shown maps a place on the page to a table row: altitudes 3000, 0 and 9000
    // give rows 0 and 2, so choice 1 means row 2.
    DrawPageHeader("Winds Aloft", 44);
    Live(0);
    WeatherPagesState& p = WeatherPages;
    const WindsAloftTable& w = WindsAloft;
    constexpr int LevelsShown = 12;
    int shown[LevelsShown];
    int n = 0;
    const int rows = w.WindsCount < WindsRowMax ? w.WindsCount : WindsRowMax;
    for (int i = 0; i < rows && n < LevelsShown; ++i)
        if (w.AloftAltitude[i] > 0) shown[n++] = i;
    // The engine's Next steps over every row; levels without an altitude
    // are not shown, so a choice past the last shown one stays on it.
    if (n > 0 && p.SelectedWindLevel >= n) p.SelectedWindLevel = n - 1;
    // Also catches a negative choice, which would otherwise index before the start of shown.
    if (n == 0 || p.SelectedWindLevel < 0) {
        Centre(6, ColourGreen, "Winds Aloft Data not Available");
        Centre(11, ColourBlue, "F9=Return");
        KeysOf(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
        return;
    }
    // Levels fill two columns from left to right: k = 5 lands on row 4, column 21, and twelve
    // levels end on row 7.
    for (int k = 0; k < n; ++k) {
        const int i = shown[k];
        Text(2 + k / 2, k % 2 == 0 ? 5 : 21, ColourGreen, "%s%5d %03d/%02d",
             k == p.SelectedWindLevel ? ">" : " ", w.AloftAltitude[i], w.AloftDirection[i], w.AloftSpeed[i]);
    }
    // On the ground the planned course stands in for the heading; in the air the gyro heading is
    // asked for instead.
    double heading = CurrentFlight.Course;
    if (!Monitor.OnGround) GetAVar("(A:PLANE HEADING DEGREES GYRO,degrees)", &heading, nullptr, nullptr);
    p.WindHeading = SaturateInt(heading);
    const int i = shown[p.SelectedWindLevel];
    const int adjust = WindAdjustment(w.AloftDirection[i], w.AloftSpeed[i], p.WindHeading);
    // The chosen level becomes the flight's cruise wind.
    p.MarkedAltitude = w.AloftAltitude[i];
    // Both marks are rewritten on each draw, so they follow the selection and the heading even
    // before F3 is pressed.
    p.MarkedComponent = adjust;
    // The sign is printed apart from the amount, so no wind effect reads "+0".
    Centre(9, ColourGreen, "Heading: %d Speed Adjust: %s%d", p.WindHeading, adjust >= 0 ? "+" : "-",
           std::abs(adjust));
    Centre(11, ColourBlue, "F1=Next  F2=Prev  F3=Accept  F9=Return");
    KeysOf(1, 1, 1, 0, 0, 0, 0, 0, 1, 0);
}

// F3 switches between the decoded and the raw report, which the device
// has no key for; the other keys are the engine's.
void WeatherKeys(int code) {
    // Redraws at once and returns, so F3 does not reach the engine's page action.
    if (code == 3) {
        Profile.MetarShow = Profile.MetarShow ? 0 : 1;
        qorm::RenderPage();
        return;
    }
    ::PageAction(38, code);
}

namespace {
// The numbers must match those given to DrawPageHeader. Page 38 alone has its own key handler
// here.
const qorm::PageRow Rows[] = {{37, CommWxRequest, nullptr},
                              {38, CommWeather, WeatherKeys},
                              {43, CommCloudLayers, nullptr},
                              {44, CommWindsAloft, nullptr}};
// Constructed during static initialisation, so no call to it appears; the table must stay above
// it.
const qorm::PageRegistration Registered(Rows);
} // namespace
