// The Route Builder (page 72): a contract author names a route, picks the
// object it is for on the Choose Object page, records points by flying or
// driving it, and closes it into ready-made statements in Routes.cfg.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "engine/device/pages.h"
#include "engine/missions/contracts.h"
#include "engine/missions/missionpages.h"
#include "engine/missions/reading.h"
#include "engine/state/device.h"
#include "engine/state/missionpages.h"
#include "engine/state/missions.h"
#include "engine/state/monitor.h"
#include "engine/state/worldinputs.h"
#include "platform/win/files.h"

namespace {

// WriteRoute leaves the speed out of its Point statements; ProcessPointStmt then fills in its own
// default, which is also 20.
constexpr double RecordedSpeed = 20;
// The contract reader reads 511 characters of a line, its end included.
constexpr int ReadableLine = 511;

bool Recording() { return ObjectPageInfo.RouteRecording != 0; }

// Points a route of this name may hold: the route statement lists every
// point after the first, and both it and the entry count must stay within
// what the contract reader takes.
int PointLimit(const char* name) {
    const int length = static_cast<int>(std::strlen(name));
    const int fixed = 6 + length + 8 + 1;   // "Route=" N ",Points=" ... "\n"
    // An entry is the name, two digits and a comma. For MYROUTE, 7 letters, the fixed part is 22
    // characters and (511 - 22) / 10 gives 48 entries.
    const int entries = (ReadableLine - fixed) / (length + 3);
    // The first point is where the object starts and is not listed in the route, so 48 entries
    // allow 49 points, unless RouteBuilderPointMax is lower.
    const int limit = entries + 1;
    return limit < RouteBuilderPointMax ? limit : RouteBuilderPointMax;
}

void AddPoint() {
    MissionRoutePath& r = RoutePath;
    // A count outside the array adds nothing. PointCount is refreshed only after a point was
    // really stored.
    if (r.Count < 0 || r.Count >= MissionRoutePointMax) return;
    const MonitorState& m = Monitor;
    RoutePathPoint& p = r.Points[r.Count++];
    p.Lat = m.AircraftLatitude;
    p.Long = m.AircraftLongitude;
    p.Altitude = m.Altitude;
    p.Heading = m.AircraftHeadingTrue;
    p.Speed = RecordedSpeed;
    RouteBuilder.PointCount = r.Count;
}

void ClearScratchpad() {
    Scratchpad.ScratchpadText[0] = '\0';
    Scratchpad.Length = 0;
}

// Takes the route name from the scratchpad, or MYROUTE when it is empty, then restarts the path
// and moves on to page 73. A name that is too long leaves the old route, the scratchpad text and
// the page as they were, apart from the message.
void Create() {
    char name[ScratchpadSize];
    scpy(name, sizeof name, Scratchpad.ScratchpadText[0] ? Scratchpad.ScratchpadText : "MYROUTE");
    if (std::strlen(name) > static_cast<size_t>(RouteNameMax)) {
        ScratchpadMessage("ROUTE NAME TOO LONG");
        return;
    }
    scpy(RouteBuilder.Name, sizeof RouteBuilder.Name, name);
    ClearScratchpad();
    // The lists are read once, when no object is known yet. The order matters: a name found again
    // in the second file overwrites the entry from the first.
    if (SimObjects.Count == 0) {
        LoadSimObjects("SimObjects_STD.cfg");
        LoadSimObjects("SimObjects_USER.cfg");
    }
    RoutePath.Count = 0;
    // The position at creation becomes point 01, which WriteRoute uses as the object's starting
    // point.
    AddPoint();
    GoToPage(73);
}

void Record() {
    if (!Recording()) {
        ScratchpadMessage("MUST CREATE FIRST");
        return;
    }
    // The limit depends on the length of the name, so it is worked out from the name saved by
    // Create and not from the present scratchpad.
    if (RoutePath.Count >= PointLimit(RouteBuilder.Name)) {
        ScratchpadMessage("NO MORE WAYPOINTS THIS ROUTE");
        return;
    }
    AddPoint();
    RouteBuilder.RecordedRedraws = 2;
}

void Line(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Appends one formatted line and its line end. The text is cut at 1023 characters, well above the
// 511 that PointLimit allows for a route statement.
void Line(std::string& out, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    out += text;
    out += '\n';
}

}  // namespace

// Appends the recorded route to Routes.cfg as Point, Route and Object statements, in that order,
// because the statement processors accept only references to names already defined. Returns 1, or
// -1 when the path does not fit or the file cannot be written.
int WriteRoute() {
    const char* n = RouteBuilder.Name;
    char path[2400];
    if (!ContractsPath(path, sizeof path, "Routes.cfg")) return -1;
    std::string text;
    // The present content is read first because the whole file is written anew below; binary mode
    // keeps its bytes unchanged. With no file yet, the text starts empty.
    if (FILE* old = win::OpenFile(path, "rb")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, old)) > 0) text.append(buffer, got);
        std::fclose(old);
    }
    const int k = RoutePath.Count < MissionRoutePointMax ? RoutePath.Count : MissionRoutePointMax;
    // The object's name is the route's and the short name's, cut to what a
    // contract name holds.
    char object[MissionNameMax + 1];
    FormatCut(object, sizeof object, "%s-%s", n, ObjectPageInfo.SelectedShortName);
    Line(text, "; ---- Route '%s' by RouteBuilder ----", n);
    for (int i = 0; i < k; ++i) {
        const RoutePathPoint& p = RoutePath.Points[i];
        // Numbering starts at 01, so Points[0] of route R becomes R01. The altitude is written as
        // 0 whatever was recorded, and the heading loses its fraction: 359.7 becomes 359.
        Line(text, "Point=%s%02d,Lat=%f,Long=%f,Altitude=0,Heading=%d", n, i + 1, p.Lat, p.Long,
             static_cast<int>(p.Heading));
    }
    // With a single point there is nowhere to go: the object is placed there and gets no route.
    if (k < 2) {
        Line(text, "Object=%s,Title=%s,Type=GROUND,Point=%s01,Odds=100,Role=0", object, ObjectPageInfo.SelectedTitle,
             n);
    } else {
        std::string points;
        // Starts at 2 because the object already stands on point 01. Three points of route R give
        // "R02,R03,".
        for (int i = 2; i <= k; ++i) {
            char entry[32];
            std::snprintf(entry, sizeof entry, "%s%02d,", n, i);
            points += entry;
        }
        Line(text, "Route=%s,Points=%s", n, points.c_str());
        Line(text, "Object=%s,Title=%s,Type=GROUND,Point=%s01,Odds=100,Role=0,Route=%s", object,
             ObjectPageInfo.SelectedTitle, n, n);
    }
    Line(text, "; ----------- End of Route -----------");
    if (!win::WriteFileAtomic(path, text)) {
        LogF("Route Builder: %s could not be written", path);
        return -1;
    }
    return 1;
}

void RouteBuilderPage() {
    const bool recording = Recording();
    HeaderLine(1, 1, "Route Builder", 72);
    AddLskText(1, 0, recording ? "<CLOSE" : "<CREATE", ColourGreen);
    AddDisplayItem(2, -1, 0, CurrentFlight.Departure, ColourGreen);
    AddLskText(7, 0, "RECORD>", recording ? ColourGreen : ColourGrey);
    if (recording) {
        CentreText(6, "Recording Route for:", ColourGreen, 1);
        char title[36];
        scpy(title, sizeof title, ObjectPageInfo.SelectedTitle);
        CentreText(7, title, ColourGreen, 1);
    }
    // Record sets this to 2, so the word shows for two drawings of the page and then disappears.
    if (RouteBuilder.RecordedRedraws > 0) {
        CentreText(8, "RECORDED", ColourGreen, 1);
        --RouteBuilder.RecordedRedraws;
    }
    const MonitorState& m = Monitor;
    char pos[DisplayTextSize];
    FormatCut(pos, sizeof pos, "POS=%f/%f/%d/%d", m.AircraftLatitude, m.AircraftLongitude, m.Altitude,
              static_cast<int>(m.AircraftHeadingTrue));
    AddDisplayItem(11, -1, 1, pos, ColourGreen);
    AddLskText(6, 0, "<RETURN", ColourGreen);
    // The numbers are the codes RouteBuilderKeys receives: 1 for create or close, 9 for return and
    // 2 for record, in the places of the labels above.
    SetLskActions(1, 0, 0, 0, 0, 9, 2, 0, 0, 0, 0, 0);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
}

void RouteBuilderKeys(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    switch (code) {
    case 1:
        if (!Recording()) {
            Create();
            // Create has already changed the page, so the refresh below is left out. When the name
            // was refused the page is still 72 and is refreshed.
            if (Pages.PageId == 73) return;
        } else {
            WriteRoute();
            ObjectPageInfo.RouteRecording = 0;
        }
        break;
    case 2: Record(); break;
    case 9: Pages.MenuOverlay = 1; break;
    default: return;
    }
    RefreshPage();
}
