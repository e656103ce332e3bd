// The weather pages: the station choice, the report decoded or raw, its
// cloud layers and the winds aloft with the cruise's speed adjustment.
// They show what the weather code requested and decoded; the keys change
// what is asked.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/linereader.h"
#include "legacy/common/planning.h"
#include "legacy/common/timetext.h"
#include "legacy/common/weather.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/screen/pagekit.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/screen/sim.h"

namespace legacy {

// Draws the weather pages from state filled elsewhere: the request's progress, the decoded Metar
// and the raw texts. PageWeather passes through a series of checks, for no link, a pending request
// and an error, and each one that applies sets its own keys and returns. Only then does it show
// the report, raw or decoded. The cloud and winds pages show more of the same Metar, and the winds
// page leaves the selected wind and its speed adjustment in CruiseWind.
CruiseWindChoice CruiseWind;

namespace {

using namespace pagekit;

constexpr int RawWidth = 38;
constexpr int RawFirstRow = 4;
// Rows 4 to 10 give seven lines of 38 characters, and row 11 stays free for the key prompt.
constexpr int RawLastRow = 10;
constexpr int WindsListed = 12;

// An unknown letter gives an empty string, never null, so callers can format the result without a
// test.
const char* ObscurationWord(char letter) {
    switch (letter) {
    case 'D': return "Dust";
    case 'F': return "Fog";
    case 'H': return "Haze";
    case 'M': return "Mist";
    case 'N': return "Sand";
    case 'S': return "Smoke";
    case 'V': return "Volcanic Ash";
    default: return "";
    }
}

// Tells reports read from the database files from those given by the simulator; the raw text, the
// error wording, the source label and the F5 choice all depend on it.
bool FileSource() { return Profile.MetarSource == 1; }

// The text on rows 4..10 at column 1, broken at blanks into lines of at
// most 38 characters (a longer word is split); what does not fit is cut.
void ShowWrapped(const char* text) {
    int row = RawFirstRow;
    const char* p = text;
    while (*p && row <= RawLastRow) {
        while (*p == ' ' || *p == '\n' || *p == '\r') ++p;
        if (!*p) break;
        // n counts the characters that fit and cut remembers the last blank among them, with -1
        // meaning none yet.
        int n = 0, cut = -1;
        while (p[n] && p[n] != '\n' && p[n] != '\r' && n < RawWidth) {
            if (p[n] == ' ') cut = n;
            ++n;
        }
        int take = n;
        // Steps back to the blank only when the width ran out inside a word. With a blank at 35
        // and a word running past 38, it takes 35 characters and the next pass skips the blank. If
        // the text ends or a blank follows at exactly 38, all 38 are kept.
        if (p[n] && p[n] != ' ' && p[n] != '\n' && p[n] != '\r' && n == RawWidth && cut > 0) take = cut;
        // At most RawWidth characters are copied, so the buffer needs room for 39 with the null.
        char line[ScreenTextSize];
        std::memcpy(line, p, static_cast<size_t>(take));
        line[take] = '\0';
        AddPlainText(row++, 1, line);
        // Leading blanks were skipped, so at least one character is taken each time and the loop
        // must end.
        p += take;
    }
}

void RawReport(const char* station) {
    if (!FileSource()) {
        // The report was decoded when it came in; decoding it again here
        // would save and log it at every render.
        BuildMetarText();
        return ShowWrapped(WxText.Rebuilt);
    }
    // A missing forecast gets its own message and does not fall back to the METAR, so the text
    // always matches the kind chosen.
    if (Keys.ForecastShown) {
        if (WxText.Taf[0]) return ShowWrapped(WxText.Taf);
        return AddPlainText(RawFirstRow, 1, Line("(TAF for %s was not found)", station));
    }
    if (WeatherText[0]) return ShowWrapped(WeatherText);
    AddPlainText(RawFirstRow, 1, Line("(METAR for %s was not found)", station));
}

void VisibilityLine() {
    const char* word = ObscurationWord(Metar.Obscuration);
    // Setting 1 shows metres straight from the report; other settings use the second visibility
    // field, which has its own limits and is formatted by DisplayVisibility.
    if (Profile.Visibility == 1) {
        if (Metar.VisibilityMetres >= 9991) return AddPlainText(6, 1, "Visibility: Unlimited");
        return AddPlainText(6, 1, Line("Visibility: %dM %s", Metar.VisibilityMetres, word));
    }
    int v = Metar.Visibility;
    if (v >= 2499) return AddPlainText(6, 1, "Visibility: Unlimited");
    // Values from 2001 to 2498 show as 2000, and from 2499 up the line reads Unlimited.
    if (v > 2000) v = 2000;
    char text[32];
    DisplayVisibility(v, 0, 0, text, sizeof text);
    AddPlainText(6, 1, Line("Visibility: %s %s", text, word));
}

void CeilingLine() {
    const int count = Metar.LayerCount < CloudLayerMax ? Metar.LayerCount : CloudLayerMax;
    int layer = 0;
    for (int i = 0; i < count; ++i) {
        // The first layer covering at least 4/8 is taken as the ceiling. With coverages 2, 5 and 7
        // that is the second layer; if none reaches 4, the first layer stays selected.
        if (Metar.Layers[i].Coverage >= 4) {
            layer = i;
            break;
        }
    }
    const int base = count > 0 ? Metar.Layers[layer].Base : 0;
    // Covers both an empty layer list, where base was set to 0, and a layer without a usable base.
    if (base < 1) return AddPlainText(7, 1, "Ceiling: None/Not Reported");
    char altitude[32] = {};
    // From 30000 up the altitude stays the empty string it was initialised to, and only the cloud
    // text shows.
    if (base < 30000) DisplayAltitude(base, Profile.Altitude, 0, altitude, sizeof altitude);
    char cloud[64];
    CloudText(cloud, layer);
    AddPlainText(7, 1, Line("Ceiling: %s %s", altitude, cloud));
}

void DecodedReport() {
    if (Metar.WindSpeed < 1) {
        AddPlainText(4, 1, "Wind: Calm");
    } else {
        char direction[16];
        // A negative direction marks a variable wind and must not be printed as a number.
        if (Metar.WindDirection < 0) std::snprintf(direction, sizeof direction, "Variable");
        else std::snprintf(direction, sizeof direction, "%d", Metar.WindDirection);
        char extra[32];
        // Only one note fits after the speed, so gusts come before the variable range, and
        // "(steady)" appears when neither is given.
        if (Metar.Gust > 0) std::snprintf(extra, sizeof extra, " (gusts to %dKT)", Metar.Gust);
        else if (Metar.VariableFrom || Metar.VariableTo)
            std::snprintf(extra, sizeof extra, " (VRB %d to %d)", Metar.VariableFrom, Metar.VariableTo);
        else std::snprintf(extra, sizeof extra, " (steady)");
        AddPlainText(4, 1, Line("Wind: %s at %dKT%s", direction, Metar.WindSpeed, extra));
    }
    AddPlainText(5, 1, Line("Temp: %dC Dewp: %d Pres: %d", Metar.Temperature, Metar.DewPoint,
                            Metar.QnhGiven ? Metar.Qnh : Metar.Altimeter));
    VisibilityLine();
    CeilingLine();
    char words[64];
    // Index 0 asks for the first layer's words. The buffer is reused for the pilot reports below,
    // so this line has to be added before the second call.
    PrecipText(words, 0);
    AddPlainText(8, 1, words[0] ? Line("Precipitation: %s", words) : Line("Precipitation: None"));
    PirepHazardText(words, 0);
    AddPlainText(9, 1, words[0] ? Line("Pireps: %s", words) : Line("Pireps: No Reports"));
}

// The wording depends on the source first and the error code second, because WeatherNoMetar means
// a station or file not found for the files but a station without data for the simulator.
void FailedReport(const char* station) {
    const int code = WeatherRequest.Error;
    if (FileSource()) {
        if (code != WeatherNoMetar) {
            Centre(5, Line("No METAR for %s available because", station));
            Centre(6, "it is not in the Skyhollow database.");
        } else if (WeatherRequest.FileResult == -2) {
            Centre(5, Line("A METAR for %s was not found", station));
            Centre(6, Line("in the %s database.", Profile.MetarType));
        } else {
            Centre(5, Line("No METAR for %s available because", station));
            Centre(6, Line("the %s file(s) were not found.", Profile.MetarType));
        }
    } else {
        Centre(3, Line("Report for %s not available", station));
        if (code == WeatherNoMetar) {
            Centre(5, Line("(Station %s not set in FS)", station));
            Centre(7, "The specific weather station has");
            Centre(8, "not had its data set in the sim.");
        } else if (code == WeatherNoStation) {
            Centre(5, Line("No METAR for %s available because", station));
            Centre(6, "it is not in the Skyhollow database.");
        } else {
            Centre(5, Line("(Exception %d)", code));
            Centre(6, "The unexpected error code above was");
            Centre(7, "returned from the Weather interface.");
        }
    }
    // The station nearest the current airport: the one key 6 asks for.
    char nearest[WeatherStationSize + 8] = {};
    const int found = StationNearAirport(CurrentAirport(), nearest);
    // Both a successful search and a name are needed. The same flag drives the F6 prompt and key
    // 6, so the key is never on without its station being shown.
    const bool offer = found >= 0 && nearest[0];
    if (offer) Centre(11, Line("F4=Source  F6=Wx @%s  F9=Return", nearest));
    else Centre(11, "F4=Source  F9=Return");
    KeysOn(0, 0, 0, 1, 0, offer, 0, 0, 1, 0);
}

} // namespace

// Offline, the stations of the plan are greyed and only F4 and F5 work, F9 being off as well.
// Online, F2 also needs an alternate in the plan.
void PageWxRequest() {
    DrawHeader(0, PageTitle(37), 37);
    const bool online = !Mon.Offline;
    const int cls = online ? ClassGreen : ClassGrey;
    const bool alternate = online && Plan.Alternate[0];
    Text(4, 8, Line("F1=Destination %s", Plan.Destination), cls);
    if (alternate) Text(5, 8, Line("F2=Alternate %s", Plan.Alternate));
    Text(6, 8, Line("F3=Departure %s", Plan.Departure), cls);
    Text(7, 8, "F4=Weather Ahead");
    Text(8, 8, "F5=Select Station");
    if (Keys.WeatherMissing) Centre(10, "No Reports Available", ClassWhite);
    Centre(11, online ? "Press F1-F5 or F9=Cancel" : "Press F4 or F5", ClassBlue);
    Screen.Live = 0;
    KeysOn(online, alternate, online, 1, 1, 0, 0, 0, online, 0);
}

void PageWeather() {
    DrawHeader(0, PageTitle(38), 38);
    Screen.Live = 1;
    const bool simConnect = SimulatorKind() == 10;
    // Only a simulator other than SimConnect needs FSUIPC for weather, so this check comes before
    // any request state is looked at.
    if (!simConnect && !FsuipcConnected()) {
        Centre(5, "(FS2004 without the FSUIPC addon)");
        Centre(7, "Weather is not available in FS9,");
        Centre(8, "unless you have the FSUIPC program.");
        Centre(11, "F9=Return");
        return KeysOn(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    }
    const char* station = WeatherRequest.Requested;
    // A request still pending but already received goes on to the error check instead of waiting
    // here.
    if (WeatherRequest.Pending && !WeatherRequest.Received) {
        Centre(6, "Requesting Wx data...");
        Centre(11, "F4=Source  F9=Return");
        return KeysOn(0, 0, 0, 1, 0, 0, 0, 0, 1, 0);
    }
    if (WeatherRequest.Error != WeatherOk) return FailedReport(station);

    if (!station[0]) {
        AddPlainText(2, 1, "No WX Data is Available at this time");
    } else {
        char source[ProfileTextSize + 16];
        if (FileSource()) {
            std::snprintf(source, sizeof source, "%s %s", Profile.MetarType, Keys.ForecastShown ? "TAF" : "METAR");
        } else {
            std::snprintf(source, sizeof source, "%s",
                          simConnect ? (Options.FsuipcWx ? "FSX/FSUIPC" : "FSX") : "FSUIPC");
        }
        // The time is padded to four digits, so 530 shows as 0530Z.
        AddPlainText(2, 1, Line("%s %04dZ data from %s:", station, Metar.Time, source));
    }
    if (Profile.MetarShow) RawReport(station);
    else DecodedReport();

    // Sets the keys for a plain report; the F5 cases below call KeysOn again with the full list to
    // add key 5.
    KeysOn(1, 1, 1, 1, 0, 0, 0, 0, 1, 0);
    if (Profile.MetarFormat < 1 || !Profile.MetarType[0]) {
        AddPlainText(11, 1, "F1=Clouds F2=Winds F3=Format F9=Return");
        return;
    }
    AddPlainText(11, 1, "F1=Clouds F2=Wnds F3=Form F4=Src F9=Rtn");
    // F5 switches between METAR and TAF, and is offered only for raw file reports when the other
    // text is there to switch to.
    if (Profile.MetarShow && FileSource()) {
        if (!Keys.ForecastShown && WxText.Taf[0]) {
            AddPlainText(10, 27, "F5=TAF");
            KeysOn(1, 1, 1, 1, 1, 0, 0, 0, 1, 0);
        } else if (Keys.ForecastShown && WeatherText[0]) {
            AddPlainText(10, 27, "F5=METAR");
            KeysOn(1, 1, 1, 1, 1, 0, 0, 0, 1, 0);
        }
    }
}

void PageCloudLayers() {
    DrawHeader(0, PageTitle(43), 43);
    const int count = Metar.LayerCount < CloudLayerMax ? Metar.LayerCount : CloudLayerMax;
    for (int i = 0; i < count; ++i) {
        const CloudLayerFields& l = Metar.Layers[i];
        char precip[64], pireps[64], words[128];
        PrecipText(precip, i);
        // Uses the same layer index as the precipitation call, so both word groups belong to the
        // row being drawn.
        PirepHazardText(pireps, i);
        // Both word groups when they fit the line, else the hazards only.
        if (std::strlen(precip) + std::strlen(pireps) + 1 < 32) std::snprintf(words, sizeof words, "%s %s", precip, pireps);
        else std::snprintf(words, sizeof words, "%s", pireps);
        char text[160];
        std::snprintf(text, sizeof text, "%d/8 %s %s", l.Coverage, l.Type, words);
        AddPlainText(2 + i, 1, Line("%5d %-31s", l.Base, text));
    }
    Centre(11, "F9=Return");
    Screen.Live = 0;
    KeysOn(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
}

void PageWindsAloft() {
    DrawHeader(0, PageTitle(44), 44);
    Screen.Live = 0;
    const int count = Metar.WindsCount < WindsListed ? Metar.WindsCount : WindsListed;
    const int selected = Keys.WindsScroll;
    int shown = 0;
    for (int i = 0; i < count; ++i) {
        const WindsAloftRow& w = Metar.Winds[i];
        // Entries without an altitude take up no place on the screen, which is why shown is
        // counted apart from i. The selection still refers to the index in Metar.Winds.
        if (w.Altitude < 1) continue;
        // Fills two columns from left to right: the first entry lands on row 2 at column 5, the
        // fourth on row 3 at column 21. Twelve entries end on row 7.
        AddPlainText(2 + shown / 2, shown % 2 ? 21 : 5,
                     Line("%s%5d %03d/%02d", i == selected ? ">" : " ", w.Altitude, w.Direction, w.Speed));
        ++shown;
    }
    // The selection is checked here before it is used as an index below. On this path CruiseWind
    // keeps its earlier value, and F3 is not enabled.
    if (shown == 0 || selected < 0 || selected >= count || Metar.Winds[selected].Altitude < 1) {
        Centre(6, "Winds Aloft Data not Available");
        Centre(11, "F9=Return");
        return KeysOn(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    }
    const WindsAloftRow& w = Metar.Winds[selected];
    // On the ground the nose may point anywhere, so the planned course stands in for the heading;
    // in the air the gyro heading is used, cut to whole degrees.
    const int heading = OnGround() ? Plan.Course : static_cast<int>(CalcNumber("(A:PLANE HEADING DEGREES GYRO,degrees)"));
    // The divisor turns degrees into radians. A wind from dead ahead subtracts its full speed:
    // heading 90 with wind 270 at 40 gives +40, and wind 90 at 40 gives -40. At 45 degrees off the
    // nose, 50 knots gives -35.36, cut to -35.
    const int adjust = static_cast<int>(-(std::cos((w.Direction - heading) / 57.29577951308232) * w.Speed));
    // The same values every render: the page keeps the wind it shows.
    CruiseWind = {adjust, w.Altitude, w.Speed, w.Direction};
    // The sign is printed apart from the absolute value so that gains and zero carry a plus: 0
    // shows as +0.
    Centre(9, Line("Heading: %d Speed Adjust: %s%d", heading, adjust >= 0 ? "+" : "-", std::abs(adjust)));
    Centre(11, "F1=Next  F2=Prev  F3=Accept  F9=Return");
    KeysOn(1, 1, 1, 0, 0, 0, 0, 0, 1, 0);
}

} // namespace legacy
