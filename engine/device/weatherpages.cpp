/*
 * Draws five linked weather pages and handles their keys: request (37), report (38), cloud layers
 * (43), winds aloft (44) and significant weather (71). Each drawing assigns the codes its keys
 * send, and the matching action turns a code into a change of shared state before going to a page,
 * which is how the change becomes visible. A request on page 37 refreshes a stale report and moves
 * to 38, from where clouds and winds are reached. The winds page stores its marked level while
 * drawing, and its action later takes the wind adjustment from those stored values.
 */
#include "engine/device/weatherpages.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/device/display.h"
#include "engine/device/pages.h"
#include "engine/missions/monitoring.h"
#include "engine/simlink/vars.h"
#include "engine/state/airports.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/weather.h"
#include "engine/state/weatherpages.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/checks.h"
#include "engine/weather/metarcache.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "engine/world/alternates.h"
#include "engine/world/vprofile.h"
#include "platform/win/saturate.h"

namespace {

constexpr int TextWidth = 32;
constexpr int TextRowsShown = 6;

void Centre(int row, const char* text, int colour = ColourGreen, int font = 1) { CentreText(row, text, colour, font); }

void Go(int page) { GoToPage(page); }

double ReadA(const char* name) {
    // Starts at zero, so a variable that GetAVar does not write reads as 0.
    double v = 0;
    GetAVar(name, &v, nullptr, nullptr);
    return v;
}

// A station's report, fetched only when the one held is not fresh enough.
void RefreshWhenStale(int code, const char* station) {
    // A null or empty station asks for nothing, so callers may pass a flight's airport field as it
    // stands.
    if (!station || !station[0]) return;
    // The age is taken in a statement of its own because the call also sets the limit compared
    // next; inside one expression the limit could be read before it is set. An age equal to the
    // limit still counts as fresh.
    const int age = MetarAge("metar", station);  // sets the limit
    if (age > Weather.AgeLimit) FetchMetar(code, station);
}

// Up to six word-wrapped lines of a text on rows 3 to 8.
void TextRows(const char* text) {
    const int n = SliceText(text, TextWidth, 1);
    // Three bounds hold at once: the returned count, the rows of the page and the lines really
    // held. Text beyond the sixth line is not shown.
    for (int i = 0; i < n && i < TextRowsShown && i < SliceLines.SliceCount; ++i) {
        char line[DisplayTextSize];
        // The line is copied first, so stripping its line ends changes the copy and leaves the
        // shared slices as they were.
        scpy(line, sizeof line, SliceLines.Lines[i]);
        StripCrLf(line);
        AddDisplayItem(3 + i, 1, 1, line, ColourGreen);
    }
}

const char* ShownStation() { return Weather.CurrentStation; }

// The status row of a shown report: where the weather came from.
void SourceRow() {
    char text[DisplayTextSize];
    // The first match wins, so the order matters. An absent station hides any source, the
    // alternative source comes before FSUIPC weather, and the simulator's own name is used when
    // none of these applies.
    if (!ShownStation()[0]) {
        scpy(text, sizeof text, "No WX");
    } else if (WeatherPages.AltWeatherSource) {
        std::snprintf(text, sizeof text, "%s ", WeatherPages.SourceName);
    } else if (Options.FsuipcWx && SimLink.FsuipcOpen) {
        scpy(text, sizeof text, "FSUIPC");
    } else if (Sim.P3dVersion) {
        scpy(text, sizeof text, SimLink.FsuipcOpen ? "Prepar3d/FSUIPC" : "Prepar3d");
    } else if (Sim.Msfs) {
        scpy(text, sizeof text, "MSFS");
    } else {
        scpy(text, sizeof text, SimLink.FsuipcOpen ? "FSX/FSUIPC" : "FSX");
    }
    Centre(1, text, ColourGreen, 1);
}

void SourceKey() {
    char text[DisplayTextSize];
    // Draws the label alone; the caller must also give key 12 code 4, or the key would show and do
    // nothing.
    std::snprintf(text, sizeof text, "%s>", WeatherPages.SourceKeyLabel);
    AddLskText(12, 0, text, ColourGreen);
}

// ---------------------------------------------------------------- winds aloft

struct ShownLevel {
    // Kept because rows without a positive altitude are skipped: if row 0 is skipped, the first
    // shown level points to row 1.
    int index;          // row of WindsAloft
    int component;      // knots, negative a headwind
};

int Component(int direction, int speed, double heading) {
    // Wind is named by where it blows from, so the cosine is negated to make a headwind negative.
    // A wind from 090 at 50 knots gives about -25 on heading 030, and +50 on heading 270. A wind
    // straight across gives about 0.
    return SaturateInt(-(std::cos((direction - heading) * 3.14159265358979323846 / 180.0) * speed));
}

// Keeps the factors and the divisor of the shear figure from being zero.
int AtLeastOne(int v) { return v < 1 ? 1 : v; }

// The colour of level k of the shown levels against its neighbour.
int LevelColour(const ShownLevel* shown, int n, int k) {
    const WindsAloftTable& w = WindsAloft;
    const int i = shown[k].index;
    const int altitude = Monitor.Altitude;
    // True when the level lies above the aircraft; a level at the aircraft's own altitude counts
    // as not above.
    const bool above = altitude < w.AloftAltitude[i];
    // In flight, levels already left behind turn grey, which relies on the levels being listed
    // from low to high. In phases below 2, with levels at 6000 and 9000 and the aircraft at 10000,
    // 6000 is grey and 9000 is not, as it has no passed level after it. From phase 3 the test runs
    // the other way: at 5000 feet the 9000 level is grey. Phase 2 greys nothing.
    if (!Monitor.OnGround) {
        const int phase = LinkInputs.AirPhase;
        if (phase < 2 && k + 1 < n && w.AloftAltitude[shown[k + 1].index] < altitude) return ColourGrey;
        if (phase >= 3 && k > 0 && altitude < w.AloftAltitude[shown[k - 1].index]) return ColourGrey;
    }
    if (k == 0) return ColourGreen;
    // The neighbour is the next level towards the aircraft: the one below for a level above it,
    // otherwise the one higher up.
    const int m = above ? k - 1 : k + 1;
    // The highest level has no upper neighbour when the aircraft is at or above it, so it stays
    // green without a comparison.
    if (m < 0 || m >= n) return ColourGreen;
    const int j = shown[m].index;
    const int d = AtLeastOne(CalcHeadingDiff(w.AloftDirection[i], w.AloftDirection[j]));
    const int s = AtLeastOne(std::abs(w.AloftSpeed[i] - w.AloftSpeed[j]));
    // The spacing counts in whole thousands of feet and at least 1, so levels 500 feet apart are
    // treated as 1000 apart and the division cannot fail.
    const int a = AtLeastOne(std::abs(w.AloftAltitude[i] - w.AloftAltitude[j]) / 1000);
    // Speed change times direction change, scaled by ten and spread over the spacing: 20 knots and
    // 30 degrees over 3000 feet give 2000. A pure speed change still counts, as no turn is taken
    // as one degree.
    const double shear = static_cast<double>(s) * d * 10 / a;
    const int c = std::abs(shown[m].component - shown[k].component);
    const int limit = Options.WaloftCautionLevels[0], shearLimit = Options.WaloftCautionLevels[1];
    // Either figure alone is enough for a colour, and red is tested first because what passes it
    // would pass yellow too. With a limit of 20, a component change of 41 is red, 40 is yellow and
    // 20 stays green.
    if (c > 2 * limit || shear > 2.0 * shearLimit) return ColourRed;
    if (c > limit || shear > shearLimit) return ColourYellow;
    return ColourGreen;
}

// The shown levels (positive altitude, at most twelve) and their components.
int ShownLevels(ShownLevel* out, double heading) {
    const WindsAloftTable& w = WindsAloft;
    int n = 0;
    // The count is capped at the table size, and the loop also stops at WindLevelsShown, so the
    // caller's array needs that many entries.
    const int rows = w.WindsCount < WindsRowMax ? w.WindsCount : WindsRowMax;
    for (int i = 0; i < rows && n < WindLevelsShown; ++i) {
        if (w.AloftAltitude[i] <= 0) continue;
        out[n].index = i;
        out[n].component = Component(w.AloftDirection[i], w.AloftSpeed[i], heading);
        ++n;
    }
    return n;
}

}  // namespace

// ---------------------------------------------------------------- page 37

void DrawWxRequest() {
    HeaderLine(1, 1, "Wx Request", 37);
    const FlightInputs& f = CurrentFlight;
    char text[DisplayTextSize];
    FormatCut(text, sizeof text, "<DESTINATION %s", f.Destination);
    AddLskText(2, 0, text, ColourGreen);
    // Decides both the label and the code of key 8, so the key is dead while there are no
    // warnings.
    const bool warnings = CautionList.CautionCount >= 1;
    if (warnings) AddLskText(8, 0, "WARNINGS>", ColourGreen);
    if (std::strlen(f.Alternate) >= 2 && !Pages.OfflineMode) {
        FormatCut(text, sizeof text, "<ALTERNATE %s", f.Alternate);
        AddLskText(3, 0, text, ColourGreen);
    }
    FormatCut(text, sizeof text, "<DEPARTURE %s", f.Departure);
    AddLskText(4, 0, text, Pages.OfflineMode ? ColourGrey : ColourGreen);
    AddLskText(5, 0, "<WX AHEAD", ColourGreen);
    AddLskText(11, 0, "SELECT>", ColourGreen);
    // Set when the search ahead found no airport and cleared by the next search that finds one, so
    // the notice survives redraws in between.
    if (DeparturePages.NoWeatherAhead) Centre(11, "No Reports Available");
    AddLskText(6, 0, "<RETURN", ColourGreen);
    // Keys 2 to 5 send codes 1 to 4, one less than their position; key 6 returns with 9, and key
    // 11 opens the airport choice with 5.
    SetLskActions(0, 1, 2, 3, 4, 9, 0, warnings ? 6 : 0, 0, 0, 5, 1);
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 0;
}

void WxRequestAction(int code) {
    // Stored for any code before the choice is made, so that return on the weather page leads back
    // here.
    DeviceShell.PreviousPage = 37;
    const FlightInputs& f = CurrentFlight;
    switch (code) {
    case 1: RefreshWhenStale(715, f.Destination); Go(38); break;
    case 2: RefreshWhenStale(716, f.Alternate); Go(38); break;
    case 3: RefreshWhenStale(717, CurrentAirport.Icao); Go(38); break;
    case 4: {
        const int heading = SaturateInt(ReadA("(A:PLANE HEADING DEGREES TRUE,degrees)"));
        const int* w = DeparturePages.WeatherAheadWindow;
        int found = PickAirportAhead(heading, w[0], w[1], w[2]);
        int request = 718;
        // No airport ahead may mean the table is out of date, so it is loaded again and searched
        // once more. The request number tells a report found at once from one found after the
        // reload.
        if (found < 0) {
            LoadAirports();
            found = PickAirportAhead(heading, w[0], w[1], w[2]);
            request = 719;
        }
        // The second search may fail as well, and the index must lie inside the present table
        // before a code is read from it.
        if (found < 0 || found >= AirportTable.Count) {
            DeparturePages.NoWeatherAhead = 1;
            CheckIcingReports();
            Go(37);
            break;
        }
        char icao[8];
        // The code is copied out of the table, so the fetch works on its own text even if the
        // table changes meanwhile.
        scpy(icao, sizeof icao, AirportTable.Icao[found]);
        RefreshWhenStale(request, icao);
        DeparturePages.NoWeatherAhead = 0;
        Go(38);
        break;
    }
    case 5:
        // The airport choice is a page shared with others: the mode and the two return pages must
        // be set before going there, so that it leads back to 37.
        DeparturePages.SelectAirportMode = 3;
        DeparturePages.SelectAirportCancelPage = 37;
        DeviceShell.SecondReturnPage = 37;
        Go(54);
        break;
    case 6:
        // The reports are checked before the page opens, and the index starts at zero so that the
        // first caution is shown.
        CheckIcingReports();
        WeatherPages.CautionIndex = 0;
        Go(71);
        break;
    case 9: Go(MissionRunning() ? 51 : 26); break;
    default: break;
    }
}

// ---------------------------------------------------------------- page 38

void DrawWeather() {
    HeaderLine(1, 1, "Weather", 38);
    WeatherPagesState& p = WeatherPages;
    const WeatherRequestState& q = WeatherRequest;
    const char* station = ShownStation();
    const bool fileMissing = p.AltWeatherSource && Weather.FileSourceFailed;
    // The code for key 12. It stays 0, and the key inert, in the branches that draw no source key,
    // and becomes 4 wherever SourceKey is called.
    int r6 = 0;
    // Wider than a row: the display list cuts each text to its room.
    char text[128];
    char second[128];
    Pages.RefreshCountdown = 1;
    // The branches run from no weather at all, through a missing file, a pending request and a
    // failed one, to a report. The order matters: the error flag is looked at only once the
    // request is done.
    if (Sim.SimVersion == 9 && !SimLink.FsuipcOpen) {
        Centre(5, "(FS2004 w/o FSUIPC addon)");
        Centre(7, "Weather not avail in FS9");
        Centre(8, "without the FSUIPC program");
    } else if (fileMissing) {
        char name[16];
        std::snprintf(name, sizeof name, "%.10s", p.SourceName);
        std::snprintf(text, sizeof text, "%s weather file not found.", name);
        Centre(5, text);
    } else if (q.RequestDone == 0) {
        Centre(6, "Requesting Wx data...");
        SourceKey();
        r6 = 4;
    } else if (q.RequestErrorFlag != 0) {
        if (p.AltWeatherSource) {
            // For an alternative source, any error but 15 is put down to the source itself. With
            // 15, a last file result of -1 means its data was not found, and other results mean
            // the station is absent from it.
            if (q.RequestError != 15) {
                std::snprintf(text, sizeof text, "No METAR for %s avail -", station);
                std::snprintf(second, sizeof second, "%s not defined in Skyhollow", p.SourceName);
            } else if (Weather.LastFileResult == -1) {
                std::snprintf(text, sizeof text, "METAR for %s unavailable", station);
                std::snprintf(second, sizeof second, "%s data not found", p.SourceName);
            } else {
                std::snprintf(text, sizeof text, "METAR for %s not found", station);
                std::snprintf(second, sizeof second, "in %s database", p.SourceName);
            }
        } else {
            std::snprintf(text, sizeof text, "%s not available", station);
            Centre(3, text);
            if (q.RequestError == 15) {
                std::snprintf(text, sizeof text, "(Stn %s not set in FS)", station);
                // Emptied on purpose: the test before row 6 would otherwise read a buffer that was
                // never filled.
                second[0] = '\0';
            } else if (q.RequestError == 16) {
                std::snprintf(text, sizeof text, "METAR for %s not avail -", station);
                std::snprintf(second, sizeof second, "%s not defined in Skyhollow", station);
            } else {
                std::snprintf(text, sizeof text, "(Exception %d)", q.RequestError);
                scpy(second, sizeof second, "Unexpected error code");
            }
        }
        Centre(5, text);
        if (second[0]) Centre(6, second);
        SourceKey();
        r6 = 4;
    } else {
        SourceRow();
        const char* shown;
        if (p.TafView) {
            shown = Weather.CurrentTaf;
        } else if (p.AltWeatherSource) {
            shown = Weather.CurrentMetar;
        } else {
            // Builds the text that the next line reads, so the two must stay in this order. The
            // TAF and the alternative source bring their own text and need no building.
            BuildMetarText();
            shown = Weather.ParsedMetarText;
        }
        if (shown[0]) {
            TextRows(shown);
        } else {
            // Both formats take exactly one string; a changed wording must keep that, as one
            // argument serves either.
            std::snprintf(text, sizeof text, p.TafView ? "(No TAF for %s)" : "(No METAR for %s)", station);
            AddDisplayItem(3, 1, 1, text, ColourGreen);
        }
        AddLskText(5, 0, "<WINDS", ColourGreen);
        AddLskText(11, 0, "CLOUDS>", ColourGreen);
        SourceKey();
        r6 = 4;
        // The key to switch between TAF and METAR needs a METAR in hand and the profile set to
        // show it. The TAF label also needs a TAF, so the pilot is not offered an empty view.
        if (Profile.MetarFormat >= 1 && Weather.CurrentMetar[0] && Profile.MetarShow == 1) {
            if (!p.TafView && Weather.CurrentTaf[0]) AddLskText(10, 0, " TAF>", ColourGreen);
            if (p.TafView && Weather.CurrentMetar[0]) AddLskText(10, 0, " METAR>", ColourGreen);
        }
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    SetLskActions(0, 0, 0, 0, 2, 9, 0, 0, 0, 5, 1, r6);
    SetOnlyFunctionKeys(1);
}

void WeatherAction(int code) {
    WeatherPagesState& p = WeatherPages;
    switch (code) {
    case 1: Go(43); break;
    case 2:
        // A new visit starts at the lowest shown level and allows one more decoding attempt;
        // redraws of page 44 do not come through here, so the pilot's choice survives them.
        p.SelectedWindLevel = 0;
        p.WindsDecodeTried = 0;
        Go(44);
        break;
    case 4: {
        // The source is switched before the fetch, so both the fetch and the redraw work with the
        // new one. TAF view is dropped because it belonged to the former report.
        p.AltWeatherSource = p.AltWeatherSource ? 0 : 1;
        p.TafView = 0;
        char station[8];
        // ShownStation points into the shared weather state, so the name is copied; otherwise a
        // change to that field during the fetch would also change its argument.
        scpy(station, sizeof station, ShownStation());
        if (station[0]) FetchMetar(720, station);
        Go(38);
        break;
    }
    case 5:
        p.TafView = p.TafView ? 0 : 1;
        Go(38);
        break;
    case 9: Go(DeviceShell.PreviousPage); break;
    default: break;
    }
}

// ---------------------------------------------------------------- page 43

void DrawCloudLayers() {
    HeaderLine(1, 1, "Cloud Layers", 43);
    const MetarReportState& r = MetarReport;
    int count = r.CloudCount;
    // A negative count becomes zero and a large one is cut to the rows shown, which bounds the
    // index used on the cloud arrays.
    if (count < 0) count = 0;
    if (count > CloudRowsShown) count = CloudRowsShown;
    for (int i = 0; i < count; ++i) {
        char precip[64], hazard[64], words[128];
        PrecipText(precip, i);
        PirepHazardText(hazard, i);
        // When both texts are too long together, the hazard wins and the precipitation is dropped.
        // With 20 and 11 characters both fit, making 32 with the space; with 20 and 12 the hazard
        // stands alone, cut to 42 characters.
        if (std::strlen(precip) + std::strlen(hazard) >= 32) {
            char limited[43];
            scpy(limited, sizeof limited, hazard);
            scpy(words, sizeof words, limited);
        } else {
            scpy(words, sizeof words, precip);
            if (precip[0] && hazard[0]) BoundedCat(words, sizeof words, " ");
            BoundedCat(words, sizeof words, hazard);
        }
        char kind[sizeof r.CloudKind[0] + 1];
        // The precision stops the read at the field's size, so a kind that fills its field without
        // a terminator is still read within bounds. The buffer has one byte more for the
        // terminator.
        std::snprintf(kind, sizeof kind, "%.*s", static_cast<int>(sizeof r.CloudKind[0]), r.CloudKind[i]);
        char layer[192];
        std::snprintf(layer, sizeof layer, "%d/8 %s %s", r.CloudOctas[i], kind, words);
        char text[224];
        std::snprintf(text, sizeof text, "%5d %-25s", r.CloudBase[i], layer);
        char row[DisplayTextSize];
        // The width of 25 pads a short layer but does not cut a long one; this copy cuts the row
        // to the display's size.
        scpy(row, sizeof row, text);
        AddDisplayItem(3 + i, 1, 1, row, ColourGreen);
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    SetOnlyLsk(5, 9);
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 0;
}

void CloudLayersAction(int code) {
    if (code == 9) Go(38);
}

// ---------------------------------------------------------------- page 44

void DrawWindsAloft() {
    HeaderLine(1, 1, "Winds Aloft", 44);
    WeatherPagesState& p = WeatherPages;
    if (WindsAloft.WindsCount < 1 && !p.WindsDecodeTried) {
        // Decoded once more for this visit, then asked of the source again.
        p.WindsDecodeTried = 1;
        ParseMetar(8);
        if (WindsAloft.WindsCount < 1 && ShownStation()[0]) {
            char station[8];
            scpy(station, sizeof station, ShownStation());
            // The cached report goes first, so that the new request cannot be met with the copy
            // that just gave no winds.
            PurgeCachedMetar(MetarSourceInUse() + 1, station);
            GetMetar(7998, station);
        }
    }
    // On the ground the planned course stands in for the heading, since the parked aircraft may
    // point anywhere.
    const double heading = Monitor.OnGround ? CurrentFlight.Course : ReadA("(A:PLANE HEADING DEGREES GYRO,degrees)");
    p.WindHeading = SaturateInt(heading);
    ShownLevel shown[WindLevelsShown];
    const int n = ShownLevels(shown, heading);
    // The number of levels can shrink between draws, so the selection is pulled back to the last
    // one, or to zero when none is left.
    if (p.SelectedWindLevel >= n) p.SelectedWindLevel = n > 0 ? n - 1 : 0;
    if (p.SelectedWindLevel < 0) p.SelectedWindLevel = 0;
    const WindsAloftTable& w = WindsAloft;
    for (int k = 0; k < n; ++k) {
        const int i = shown[k].index;
        const bool left = k % 2 == 0;
        const int speed = w.AloftSpeed[i];
        char text[DisplayTextSize];
        // The right column ends in padding that makes up for the speed's width: 45 gets two spaces
        // and 120 gets one, four characters either way, so the altitudes stay aligned.
        std::snprintf(text, sizeof text, "%s%s%5d %03d/%02d%s", left ? "  " : "", k == p.SelectedWindLevel ? ">" : " ",
                      w.AloftAltitude[i], w.AloftDirection[i], speed, left ? "" : (speed < 100 ? "  " : " "));
        // Levels fill the page in pairs, even ones left and odd ones right: level 5 stands at the
        // right of row 5.
        AddDisplayItem(3 + k / 2, left ? 1 : -2, 1, text, LevelColour(shown, n, k));
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    if (n > 0) {
        const ShownLevel& m = shown[p.SelectedWindLevel];
        // Stored for PROCEED, so the action uses the level the pilot saw marked and not one worked
        // out afresh.
        p.MarkedComponent = m.component;
        p.MarkedAltitude = w.AloftAltitude[m.index];
        char text[DisplayTextSize];
        // The sign is written apart and the number without it, so -25 is not given two signs and a
        // zero shows as +0.
        std::snprintf(text, sizeof text, "Heading: %d Speed Adjust: %s%d", p.WindHeading, m.component >= 0 ? "+" : "-",
                      std::abs(m.component));
        Centre(9, text);
        AddLskText(5, 0, "<BACK", ColourGreen);
        AddLskText(11, 0, "FORWARD>", ColourGreen);
        AddLskText(12, 0, "PROCEED>", ColourGreen);
        SetLskActions(0, 0, 0, 0, 2, 9, 0, 0, 0, 0, 1, 3);
    } else {
        Centre(6, "Winds Aloft Data not Available");
        SetOnlyLsk(5, 9);
    }
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 10;
}

void WindsAloftAction(int code) {
    WeatherPagesState& p = WeatherPages;
    // Skipped rows count here, so this can exceed the levels shown; the redraw then pulls the
    // selection back into range.
    const int rows = WindsAloft.WindsCount < WindLevelsShown ? WindsAloft.WindsCount : WindLevelsShown;
    switch (code) {
    case 1:
        if (p.SelectedWindLevel < rows - 1) ++p.SelectedWindLevel;
        Go(44);
        break;
    case 2:
        if (p.SelectedWindLevel >= 1) --p.SelectedWindLevel;
        Go(44);
        break;
    case 3: {
        p.WindAdjust = p.MarkedComponent;
        // With a flight plan the marked wind is carried over to the cruise altitude, and
        // WindIncrease supplies the difference. Without one the marked altitude itself is used. An
        // altitude below 1 adds nothing and leaves the plain component.
        const int altitude = FlightPlan.Count > 0 ? CurrentFlight.CruiseAltitude : p.MarkedAltitude;
        if (altitude >= 1) p.WindAdjust += WindIncrease(p.MarkedAltitude, Aircraft.CruiseSpeed, altitude);
        p.WindRecalc = 0;
        LogF("Winds aloft adjustment %d kt at %d ft", p.WindAdjust, altitude);
        Go(38);
        break;
    }
    case 9: Go(38); break;
    default: break;
    }
}

// ---------------------------------------------------------------- page 71

void DrawSignificantWx() {
    HeaderLine(1, 1, "Significant Wx", 71);
    WeatherPagesState& p = WeatherPages;
    const int count = CautionList.CautionCount < CautionLineMax ? CautionList.CautionCount : CautionLineMax;
    // The list may have become shorter since the last draw, so the index is brought back to the
    // last caution. With an empty list it is zero and no text is read.
    if (p.CautionIndex >= count) p.CautionIndex = count > 0 ? count - 1 : 0;
    if (p.CautionIndex < 0) p.CautionIndex = 0;
    if (count > 0) TextRows(CautionList.CautionLines[p.CautionIndex]);
    AddLskText(6, 0, "<RETURN", ColourGreen);
    SetOnlyLsk(5, 9);
    // The first two keys send codes 1 and 2, which step forward and back through the cautions.
    SetKeyActions(1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
}

void SignificantWxAction(int code) {
    WeatherPagesState& p = WeatherPages;
    const int count = CautionList.CautionCount < CautionLineMax ? CautionList.CautionCount : CautionLineMax;
    switch (code) {
    case 1:
        // Stepping stops at either end and does not wrap round; the page is drawn again even when
        // the index stays.
        if (p.CautionIndex < count - 1) ++p.CautionIndex;
        Go(71);
        break;
    case 2:
        if (p.CautionIndex >= 1) --p.CautionIndex;
        Go(71);
        break;
    case 9: Go(37); break;
    default: break;
    }
}
