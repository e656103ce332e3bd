// The configuration and aircraft notice pages, the resolution of the
// committed flight against the aircraft in the simulator, and the Aircraft
// Load Aborted page.
#include "engine/device/noticepages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/flightinit.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/display.h"
#include "engine/device/pages.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/dispatch.h"
#include "engine/monitor/career.h"
#include "engine/persistence/logentries.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightinit.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/notices.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/flightplan.h"
#include "engine/world/schedule.h"

namespace {

constexpr int FontByRow = 0;
constexpr int FontSmall = 1;
constexpr int FontLarge = 2;

// These three helpers fix the column and supply the usual colour and font, so that page code names
// just what differs. Line-select labels default to FontByRow, the text rows to FontSmall.
void Centre(int row, const char* text, int colour = ColourGreen, int font = FontSmall) {
    CentreText(row, text, colour, font);
}
void Left(int row, const char* text, int colour = ColourGreen, int font = FontSmall) {
    AddDisplayItem(row, 1, font, text, colour);
}
void Lsk(int key, const char* text, int colour = ColourGreen, int font = FontByRow) {
    AddLskText(key, font, text, colour);
}

// "* <file>: <why>" when the row holds it (the page's widest line), else
// "* <file> cannot be read": the whole reason is on the terminal and in the
// log.
void RefusedFileRow(int row, const char* file, const char* why) {
    char line[96];
    std::snprintf(line, sizeof line, "* %s: %s", file, why);
    // The measuring string has 36 characters. "* Profile.cfg: " takes 15 of them, so a reason of
    // up to 21 characters is shown in full. A line that was cut to the buffer is still longer than
    // 36 and takes the short form too.
    if (std::strlen(line) > std::strlen("Installation not configured properly"))
        std::snprintf(line, sizeof line, "* %s cannot be read", file);
    Left(row, line);
}

void LogAction(int code) { LogF("ACARS %d: F%d", Pages.PageId, code); }

// The key maps of a notice: one line-select code on L6 and R6 each (0 none),
// no other keys, function keys allowed.
void NoticeKeys(int l6, int r6) {
    // The first six places are L1..L6 and the last six R1..R6, so these are the sixth and the
    // twelfth.
    SetLskActions(0, 0, 0, 0, 0, l6, 0, 0, 0, 0, 0, r6);
    SetOnlyFunctionKeys(1);
}

void BackToSelfTest() { GoToPage(-1); }

// The code is built from two parts: the tens choose the folder (0 Config, 1 Logs, 2 Airlines, 3
// Aircraft) and the units the operation that failed. For example -23 is Airlines with (r).
// DrawConfigurationError asks for a text when the result is negative; a value outside the table
// gets the general line.
const char* PermissionText(int result) {
    switch (result) {
    case -1: return "* Permissions Config folder (w)";
    case -2: return "* Permissions Config folder (rn)";
    case -3: return "* Permissions Config folder (r)";
    case -4: return "* Permissions Config folder (d)";
    case -11: return "* Permissions/Logs (w)";
    case -12: return "* Permissions/Logs (rn)";
    case -13: return "* Permissions/Logs (r)";
    case -14: return "* Permissions/Logs (d)";
    case -21: return "* Permissions/Airlines (w)";
    case -22: return "* Permissions/Airlines (rn)";
    case -23: return "* Permissions/Airlines folder (r)";
    case -24: return "* Permissions/Airlines (d)";
    case -31: return "* Permissions/Aircraft (w)";
    case -32: return "* Permissions/Aircraft (rn)";
    case -33: return "* Permissions/Aircraft (r)";
    case -34: return "* Permissions/Aircraft (d)";
    default: return "* Permissions/Skyhollow";
    }
}

// Either sign is enough: a load reported as done, or airports already in the table.
bool AirportTableLoaded() { return AirportTable.LoadStatus == 1 || AirportTable.Count > 0; }

// The committed flight's record, or nullptr when none is known.
const FlightRecord* Committed() {
    // The index is checked against the array size as well as the count, so a wrong count cannot
    // lead outside Records. The result points into the logbook and is not a copy.
    const int i = Notices.CommittedIndex;
    if (i < 0 || i >= Logbook.Count || i >= LogbookMax) return nullptr;
    return &Logbook.Records[i];
}
// Shares the range checks of Committed. ResolveModelAction changes the type through this pointer,
// and the change lands directly in the logbook record.
FlightRecord* CommittedForWrite() { return const_cast<FlightRecord*>(Committed()); }

// These three give an empty string when no flight is committed, so the page code can format them
// without a check.
const char* CommittedSource() { const FlightRecord* r = Committed(); return r ? r->SRC : ""; }
const char* CommittedType() { const FlightRecord* r = Committed(); return r ? r->ACType : ""; }
const char* CommittedDestination() { const FlightRecord* r = Committed(); return r ? r->DST : ""; }

// The committed flight's source becomes the location and the current airport.
void TakeCommittedLocation() {
    // Call this with a committed flight known; without one the current airport would become an
    // empty code. ResolutionAction checks the record first.
    NoticePagesState& n = Notices;
    n.LocationResolved = 1;
    // The old airport code is saved before the next line overwrites it.
    scpy(n.ResolvedAirport, sizeof n.ResolvedAirport, CurrentAirport.Icao);
    scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, CommittedSource());
    // The index is looked up again from the new code, because code and index must name the same
    // airport.
    CurrentAirport.Index = FindIcao(CurrentAirport.Icao);
}

// One runway has to serve both uses, so the longer need counts: 6000 for takeoff and 5000 for
// landing give 6000.
int RequiredRunway(const AircraftConfig& c) {
    return c.Min_Runway_Takeoff > c.Min_Runway_Landing ? c.Min_Runway_Takeoff : c.Min_Runway_Landing;
}
// An aircraft without a ceiling figure counts as 10000, which is just low enough to skip the
// ceiling check in CheckAircraftFit.
int ServiceCeiling(const AircraftConfig& c) { return c.ServiceAGL > 0 ? c.ServiceAGL : 10000; }

// The checks of the committed flight against the current aircraft; the last
// failing check gives the reason. The log marks go onto the line.
int CheckAircraftFit(const FlightRecord& r, const AircraftConfig& current, const AircraftConfig& committed,
                     int destination, char* line, int size) {
    NoticePagesState& n = Notices;
    char mark[48];
    // All checks run even after one has failed. With a short runway and too much payload the log
    // line gets both the TS and the NPa mark, while the reason ends as 3 and F1 and F2 hold the
    // payload figures.
    int reason = 0;
    // Reason and figures are set together, so F1 and F2 belong to the reason that is returned.
    auto fail = [&](int code, int f1, int f2) {
        reason = code;
        n.F1 = f1;
        n.F2 = f2;
    };
    // The configuration matters when the committed aircraft has 1 or 2; with other values this
    // check is passed over.
    if ((committed.Config == 1 || committed.Config == 2) && current.Config != committed.Config) {
        fail(1, committed.Config, current.Config);
        FormatCut(mark, static_cast<int>(sizeof mark), "WT-%d", current.Config);
        BoundedCat(line, size, mark);
    }
    // An unknown destination counts as a runway of 0, which fails for an aircraft that needs a
    // runway length above 0.
    const int runway = destination >= 0 ? AirportTable.Rwy[destination] : 0;
    const int required = RequiredRunway(current);
    if (runway < required) {
        fail(2, runway, required);
        FormatCut(mark, static_cast<int>(sizeof mark), "TS-%d, ", runway);
        BoundedCat(line, size, mark);
        FormatCut(mark, static_cast<int>(sizeof mark), "DST-%s.", r.DST);
        BoundedCat(line, size, mark);
    }
    // A payload equal to the maximum still passes.
    if (r.Payload > current.MaxPayload) {
        fail(3, r.Payload, current.MaxPayload);
        FormatCut(mark, static_cast<int>(sizeof mark), "NPa-%d", r.Payload);
        BoundedCat(line, size, mark);
    }
    if (ServiceCeiling(current) > 10000 && committed.Pressurized != 1) {
        fail(4, ServiceCeiling(current), committed.Pressurized);
        FormatCut(mark, static_cast<int>(sizeof mark), "NPr-%d", ServiceCeiling(current));
        BoundedCat(line, size, mark);
    }
    // Seats are compared for flight type 2, or for other types when the combi option is on. A
    // count equal to the seats passes.
    if ((r.Type == 2 || Options.EnableCombi) && r.PAX > current.PAXSeats) {
        fail(5, r.PAX, current.PAXSeats);
        FormatCut(mark, static_cast<int>(sizeof mark), "NS-%d", r.PAX);
        BoundedCat(line, size, mark);
    }
    // An engine mismatch has no numbers to show, so the two figures become 0 even if an earlier
    // check had set them. This check and the next add no mark to the log line.
    if (std::strcmp(current.EngineType, committed.EngineType) != 0) fail(6, 0, 0);
    if (current.VolumeClass != committed.VolumeClass) fail(7, committed.VolumeClass, current.VolumeClass);
    return reason;
}

}  // namespace

// ------------------------------------------------------------ page 0

void DrawConfigurationError() {
    ClearScreen(0);
    Centre(0, "Configuration Error", ColourGreen, FontByRow);
    Centre(1, "Installation not configured properly", ColourGreen, FontByRow);
    Centre(2, "The problem(s) is/are:", ColourGreen, FontByRow);
    // Each problem has its own row from 5 to 8, and the count chooses the closing text. More than
    // one problem can show at once.
    int count = 0;
    const int permission = FlightInit.FolderAccessResult;
    // A file that is there but cannot be read is not "not found".
    if (Folders.ProfileFileUnreadable) {
        RefusedFileRow(5, "Profile.cfg", Folders.ProfileFileError);
        ++count;
    }
    // An unreadable profile is already reported above, so a configuration that did not load is not
    // also blamed on a missing Options.cfg. An unreadable Options.cfg is still named in its own
    // row.
    if (!FlightInit.ConfigLoaded && (Options.OptionsFileUnreadable || !Folders.ProfileFileUnreadable)) {
        if (Options.OptionsFileUnreadable) RefusedFileRow(6, "Options.cfg", Options.OptionsFileError);
        else Left(6, "* Options.cfg file not found");
        ++count;
    }
    if (!AirportTableLoaded()) {
        // A permission problem takes the row when both apply.
        if (permission >= 0) Left(7, "* Airports.cfg file not found");
        ++count;
    } else if (!CurrentAirport.Icao[0]) {
        // An empty airport code is blamed on the gauge just when the airport table is present;
        // without the table the row above is the cause to report.
        Left(8, "* The FDR gauge is not installed");
        ++count;
    }
    // Shares row 7 with the airport file but is counted separately: a permission problem together
    // with a missing table gives 2, and the closing text speaks of "these problems".
    if (permission < 0) {
        ++count;
        Left(7, PermissionText(permission));
    }
    // The page can be drawn with none of the checks failing; the keys still offer both ways on.
    if (count == 0) {
        Left(4, "Unknown configuration");
    } else {
        Left(9, "Consult the documentation, correct");
        Left(10, count == 1 ? "this problem and Retry, or Bypass." : "these problems and Retry, or Bypass.");
    }
    Lsk(6, "<RETRY");
    Lsk(12, "BYPASS>", ColourYellow);
    NoticeKeys(1, 2);
    Pages.RefreshCountdown = 1;
}

void ConfigurationErrorAction(int code) {
    LogAction(code);
    switch (code) {
    case 1: IA(); break;
    case 2:
        // Bypass runs the same start as Retry, with the confirmation set beforehand so that it is
        // in place when IA runs.
        FlightInit.FolderAccessConfirmed = 1;
        IA();
        break;
    case 10: BackToSelfTest(); break;
    default: break;
    }
}

// ------------------------------------------------------------ pages 46 and 33

void DrawMissingLink(int page) {
    // One drawing serves both page numbers; the caller passes the one to clear for. The seven text
    // lines fill rows 3 to 9.
    ClearScreen(page);
    Centre(2, "Configuration Error", ColourRed, FontLarge);
    const char* rows[] = {"This VEXU cannot get a link", "with the Flight Data Recorder",
                          "gauge which must be installed in the", "aircraft's panel.cfg file. Consult",
                          "your installation instructions to", "fix this problem then re-load this", "aircraft."};
    int row = 3;
    for (const char* text : rows) Left(row++, text, ColourWhite);
}

void MissingLinkAction(int page, int code) {
    // Page 33 answers code 10. On page 46 nothing happens for any code.
    if (page == 33 && code == 10) BackToSelfTest();
}

// ------------------------------------------------------------ page 7

void DrawWrongAircraft() {
    HeaderLine(1, 1, "Wrong Aircraft", 7);
    char text[DisplayTextSize];
    FormatCut(text, static_cast<int>(sizeof text), "Aircraft %s %s", Plane.PlaneModel, Plane.PlaneRegistration);
    Centre(2, text);
    Centre(3, "Has the following in atc_airline");
    // Starts empty so that the row shows '' if the simulator supplies no text.
    char atc[256] = "";
    // The value is read from the simulator at each drawing, so a redraw picks up a changed
    // aircraft.
    GetAVar("(A:ATC AIRLINE, string)", nullptr, nullptr, atc);
    // The quotes on both texts make leading or trailing blanks visible, which matters when the
    // user has to match one to the other.
    FormatCut(text, static_cast<int>(sizeof text), "'%s'", atc);
    Centre(4, text);
    FormatCut(text, static_cast<int>(sizeof text), "To be flown for %s it must be:", Airline.ShortName);
    Centre(5, text);
    FormatCut(text, static_cast<int>(sizeof text), "'%s'", Airline.AtcName);
    Centre(6, text);
    Left(7, "You must select another airplane or");
    Left(8, "change the atc_airline on this one or");
    Left(9, "remove the restriction on the airline.");
    Lsk(6, "<RETURN");
    NoticeKeys(9, 0);
}

void WrongAircraftAction(int code) {
    LogAction(code);
    // The label at L6 sends 9; both codes lead to the same place.
    if (code == 9 || code == 10) BackToSelfTest();
}

// ------------------------------------------------------------ page 4

void DrawMapNotice() {
    HeaderLine(1, 1, "Notice", 4);
    Centre(2, "Invalid configuration for");
    char text[DisplayTextSize];
    FormatCut(text, static_cast<int>(sizeof text), "'%s.cfg'", Aircraft.Type);
    Centre(3, text, ColourWhite);
    const char* rows[] = {"The load or fuel map does not match ", "the fuel or payload defined in the  ",
                          "aircraft.cfg file.  Default mapping ", "will be used.  We suggest you should",
                          "review its load maps located in the ", "Skyhollow\\Aircraft\\Maps folders,",
                          "and email us the VEXU logs from",      "the Skyhollow\\Data\\Logs folder."};
    // The eight lines take rows 4 to 11.
    int row = 4;
    for (const char* r : rows) Centre(row++, r);
    Lsk(12, "PROCEED>");
    NoticeKeys(0, 1);
    Pages.RefreshCountdown = 0;
}

void MapNoticeAction(int code) {
    LogAction(code);
    if (code == 1) {
        // Both ways out clear the notice, so the mismatch counts as seen whether the user proceeds
        // or goes back.
        Plane.AircraftConfigNotice = 0;
        GoToPage(10);
    } else if (code == 10) {
        Plane.AircraftConfigNotice = 0;
        BackToSelfTest();
    }
}

// ------------------------------------------------------------ page 9

void DrawConfigNotice() {
    // The notice state chooses the text: 10 for a file made from a Type configuration, 1 for a
    // default file, 0 or 2 for the load map when the map flag is set.
    const int state = Plane.AircraftConfigNotice;
    const bool newMap = FlightInit.ConfigMismatchFlag != 0;
    if (!SimAircraft.AtcModel[0]) {
        // A missing atc_model comes before the other notices, whatever the state.
        HeaderLine(1, 1, "Notice", 9);
        const char* rows[] = {"This aircraft cannot be used with", "the VEXU because it does not",
                              "have an atc_model defined in its", "configuration (the aircraft.cfg file)"};
        const char* more[] = {"To fly in this aircraft with the VEXU", "you must supply the 'atc_model='",
                              "parameter in the aircraft.cfg file", "with an aircraft type code."};
        for (int i = 0; i < 4; ++i) Centre(2 + i, rows[i]);
        for (int i = 0; i < 4; ++i) Centre(7 + i, more[i]);
        // Index -1 selects no line-select key. There is nothing to confirm, so the page offers no
        // way to proceed with this aircraft.
        SetOnlyLsk(-1, 0);
        SetOnlyFunctionKeys(1);
        Pages.RefreshCountdown = 0;
        return;
    }
    static const char* const fromType[] = {"A new configuration file", "has been created in the folder",
                                           "\\Skyhollow\\Aircraft\\Overrides\\", "This file uses data taken from an",
                                           "existing Type configuration file.", "Please check the data in this file",
                                           "and update it to match the needs", "of your aircraft."};
    static const char* const byDefault[] = {
        "This aircraft is not present in", "the Skyhollow aircraft database.", "A default configuration file",
        "has been created in the folder",  "\\Skyhollow\\Aircraft\\Overrides\\", "It is recommended that you review",
        "and edit this configuration using", "the Skyhollow Administrator",     "before making any flights."};
    static const char* const loadMap[] = {
        "This aircraft did not have a",       "Load Map in the Skyhollow",     "aircraft database. A default",
        "Load Map was created in the folder", "\\Skyhollow\\Aircraft\\Maps\\", "It is recommended that you review",
        "and edit this Load Map using",       "the Skyhollow Administrator",   "before making any flights."};
    // In a state with no text of its own rows stays null and count stays 0, so the loop below does
    // not touch the pointer; the title and PROCEED> are still drawn.
    const char* const* rows = nullptr;
    int count = 0;
    const char* title = "Aircraft Config Notice";
    if (state == 10) {
        rows = fromType;
        count = 8;
    } else if (state == 1) {
        rows = byDefault;
        count = 9;
    } else if (newMap && (state == 0 || state == 2)) {
        rows = loadMap;
        count = 9;
        title = "Load Map Notice";
    }
    HeaderLine(1, 1, title, 9);
    for (int i = 0; i < count; ++i) {
        // A line that begins with a backslash is a folder path and is set off in white.
        const bool folder = rows[i][0] == '\\';
        Centre(2 + i, rows[i], folder ? ColourWhite : ColourGreen);
    }
    // Two notices can be due together. NEXT> sends 2, ConfigNoticeAction changes the state to 2,
    // and the same page then shows the load map text with PROCEED>.
    if ((state == 1 || state == 10) && newMap) {
        Lsk(12, "NEXT>");
        NoticeKeys(0, 2);
    } else {
        Lsk(12, "PROCEED>");
        NoticeKeys(0, 1);
    }
    Pages.RefreshCountdown = 0;
}

void ConfigNoticeAction(int code) {
    LogAction(code);
    switch (code) {
    case 1:
        // Proceeding settles both notices, so the state and the map flag are cleared together.
        Plane.AircraftConfigNotice = 0;
        FlightInit.ConfigMismatchFlag = 0;
        GoToPage(10);
        break;
    case 2:
        Plane.AircraftConfigNotice = 2;
        GoToPage(9);
        break;
    case 10:
        // Going back clears the state but leaves the map flag, so a later drawing of this page can
        // still show the load map notice.
        Plane.AircraftConfigNotice = 0;
        BackToSelfTest();
        break;
    default: break;
    }
}

// ------------------------------------------------------------ page 8

void DrawResolution() {
    HeaderLine(1, 1, "Resolution", 8);
    char text[64];
    FormatCut(text, static_cast<int>(sizeof text), "Current location '%s'", CurrentAirport.Icao);
    Centre(2, text);
    FormatCut(text, static_cast<int>(sizeof text), "Aircraft type '%s'", Aircraft.Type);
    Centre(3, text);
    FormatCut(text, static_cast<int>(sizeof text), "Commitment at '%s'", CommittedSource());
    Centre(5, text);
    FormatCut(text, static_cast<int>(sizeof text), "Aircraft type '%s'", CommittedType());
    Centre(6, text);
    FormatCut(text, static_cast<int>(sizeof text), "Destination '%s'", CommittedDestination());
    Centre(7, text);
    int colour = ColourGreen;
    const FlightRecord* r = Committed();
    // A negative commit time means there is no schedule to show; the crew line is left out too and
    // YES> stays green.
    if (OpenFlight.CommitTime >= 0) {
        // The record decides the clock when there is one: a negative OutYear marks Zulu time.
        // Without a record the user's option is used. A time of 905 prints as 0905Z or 0905L.
        const bool zulu = r ? r->OutYear < 0 : Options.UseZuluTime != 0;
        FormatCut(text, static_cast<int>(sizeof text), "Scheduled Departure %04d%s", OpenFlight.CommitTime, zulu ? "Z" : "L");
        Centre(9, text, ColourWhite);
        // Minutes are negative before crew time and positive after it. The sign picks the wording
        // and a holds the plain number, so -1 reads "1 minute early for Crew".
        const int m = CommitMinutes(Notices.CommittedIndex);
        const int a = m < 0 ? -m : m;
        const char* unit = a == 1 ? "minute" : "minutes";
        if (m == 0) {
            scpy(text, sizeof text, "On-time for Crew");
            Pages.RefreshCountdown = 25;
        } else if (m < 0) {
            FormatCut(text, static_cast<int>(sizeof text), "%d %s early for Crew", a, unit);
            colour = ColourYellow;
            Pages.RefreshCountdown = 14;
        } else {
            FormatCut(text, static_cast<int>(sizeof text), "%d %s late for Crew", a, unit);
            colour = ColourRed;
            Pages.RefreshCountdown = 19;
        }
        Centre(10, text, colour);
    }
    Centre(11, "Is this your intended flight?");
    // YES> takes the colour of the crew line: yellow when early, red when late.
    Lsk(12, "YES>", colour, FontLarge);
    Lsk(6, "<NO");
    NoticeKeys(9, 1);
}

void ResolutionAction(int code) {
    NoticePagesState& n = Notices;
    if (code == 9) {
        GoToPage(10);
        return;
    }
    if (code == 10) {
        BackToSelfTest();
        return;
    }
    if (code != 1) return;
    char line[256];
    // The log line is collected piece by piece and written once on each path below, so the marks
    // of one decision stay in one entry.
    FormatCut(line, static_cast<int>(sizeof line), "ACARS %d: F %d NPtr %d ", Pages.PageId, code, n.CommittedIndex);
    // With no flight known yet, a nearby one is looked for. If that finds none either, there is no
    // record and the page gives way to 10.
    if (n.CommittedIndex < 0) n.CommittedIndex = FindNearbyFlight();
    FlightRecord* r = CommittedForWrite();
    if (!r) {
        LogMessage(line);
        GoToPage(10);
        return;
    }
    const int match = CompareTypes(Aircraft.Type, r->ACType);
    char mark[48];
    if (match >= 0) {
        // A result of 0 or more accepts the type. The location is moved to the committed source
        // before the flight is resumed, so that both agree.
        TakeCommittedLocation();
        LogMessage(line);
        ResumeFlight(n.CommittedIndex);
        RenderPage();
        return;
    }
    // The location is taken here just when it differs. With a result of -1 the line then ends in
    // "MT--1T--1"; at the same airport it ends in "T--1".
    if (std::strcmp(CurrentAirport.Icao, r->SRC) != 0) {
        TakeCommittedLocation();
        FormatCut(mark, static_cast<int>(sizeof mark), "MT-%d", match);
        BoundedCat(line, sizeof line, mark);
    }
    FormatCut(mark, static_cast<int>(sizeof mark), "T-%d", match);
    BoundedCat(line, sizeof line, mark);
    // The current aircraft's definition, kept while the committed one is read.
    static AircraftConfig current;
    // Loading the committed type replaces the contents of AcConfig, so the current definition has
    // to be copied out first.
    current = AcConfig;
    char model[sizeof Plane.PlaneModel];
    char registration[sizeof Plane.PlaneRegistration];
    // Model and registration are copied as well, because the second LoadAC needs the values from
    // before the first one ran.
    scpy(model, sizeof model, Plane.PlaneModel);
    scpy(registration, sizeof registration, Plane.PlaneRegistration);
    char type[32];
    // A local copy of the type gives LoadAC an argument that does not point into the record.
    scpy(type, sizeof type, r->ACType);
    LoadAC(type, r->ACID, "", "");
    static AircraftConfig committed;
    // This second snapshot lets both definitions be compared after AcConfig moves on. Both copies
    // are static, so this function must not be entered twice at the same time.
    committed = AcConfig;
    const int destination = FindIcao(r->DST);
    // CheckAircraftFit sets the figures when a check fails, so old ones are cleared here.
    n.F1 = n.F2 = 0;
    n.ResolutionReason = CheckAircraftFit(*r, current, committed, destination, line, sizeof line);
    // Any failing check leads to the refusal on page 3. With none, page 2 asks whether the flight
    // should be made with the current type. The page is just selected here and drawn at the end.
    SetPage(n.ResolutionReason != 0 ? 3 : 2);
    LogMessage(line);
    // Brings the current aircraft back after the comparison.
    LoadAC(model, registration, "", "");
    // A reload that fails must not leave the committed aircraft's values.
    AcConfig = current;
    // Drawing waits until the current aircraft is restored, since both pages print its type.
    RenderPage();
}

// ------------------------------------------------------------ page 2

void DrawResolveModel() {
    // ResolutionAction leads here when the types differ but no check in CheckAircraftFit failed.
    HeaderLine(1, 1, "Resolve Model", 2);
    char text[64];
    FormatCut(text, static_cast<int>(sizeof text), "Current type '%s'", Aircraft.Type);
    Centre(2, text);
    FormatCut(text, static_cast<int>(sizeof text), "Committed type '%s'", CommittedType());
    Centre(3, text);
    FormatCut(text, static_cast<int>(sizeof text), "Is '%s' correct?", Aircraft.Type);
    Centre(9, text);
    Lsk(12, "YES>");
    Lsk(6, "<NO");
    NoticeKeys(9, 1);
}

void ResolveModelAction(int code) {
    LogAction(code);
    if (code == 9) {
        // Answering NO also ends on page 3. The checks had passed, so the reason line there reads
        // "Reason 0 F1=0 F2=0".
        GoToPage(3);
        return;
    }
    if (code == 10) {
        BackToSelfTest();
        return;
    }
    if (code != 1) return;
    FlightRecord* r = CommittedForWrite();
    char type[32];
    // The type is passed as a copy, because LoadAC may write Aircraft.Type while it still reads
    // its argument.
    scpy(type, sizeof type, Aircraft.Type);
    LoadAC(type, Aircraft.Registration, "", "");
    if (r) {
        // The booked flight takes over the type now in use, and does so before it is resumed.
        scpy(r->ACType, sizeof r->ACType, Aircraft.Type);
        ResumeFlight(Notices.CommittedIndex);
    }
    FlightInputs& f = CurrentFlight;
    // Plans the flight again for this aircraft, with the payload and altitude it already had.
    const int minutes = NewDes(7, OpenFlight.Payload, OpenFlight.ETE, f.CruiseAltitude, CurrentAirport.Icao,
                               f.Destination);
    // A result of 0 or less keeps the earlier block time and planned fuel.
    if (minutes > 0) {
        f.BlockTime = minutes;
        Plan.PlannedFuel = f.BlockFuel;
    }
    // The plan for this aircraft is booked; the schedule and the gate stay.
    BookedValuesRecord& b = BookedValues;
    // StoreBookedValues below writes these four fields too, so they are held here and put back
    // afterwards; without this the new plan would replace the schedule and gate already given.
    const int departure = b.DepartureTime, arrival = b.ArrivalTime, gate = b.GateNumber, gateName = b.GateName;
    StoreBookedValues();
    b.DepartureTime = departure;
    b.ArrivalTime = arrival;
    b.GateNumber = gate;
    b.GateName = gateName;
    WritePreflight(f.Destination);
    b.Stored = 1;
    RenderPage();
}

// ------------------------------------------------------------ page 3

void DrawNotUsable() {
    HeaderLine(1, 1, "Notice", 3);
    char text[64];
    FormatCut(text, static_cast<int>(sizeof text), "Current type '%s'", Aircraft.Type);
    Centre(2, text);
    FormatCut(text, static_cast<int>(sizeof text), "Committed type '%s'", CommittedType());
    Centre(3, text);
    FormatCut(text, static_cast<int>(sizeof text), "Use a '%s' for this flight", CommittedType());
    Centre(9, text);
    const NoticePagesState& n = Notices;
    // What F1 and F2 mean depends on the reason. A runway of 5000 where 6000 is needed shows
    // "Reason 2 F1=5000 F2=6000".
    FormatCut(text, static_cast<int>(sizeof text), "Reason %d F1=%d F2=%d", n.ResolutionReason, n.F1, n.F2);
    Centre(10, text);
    // Neither line-select key does anything here; NotUsableAction answers code 10 alone.
    NoticeKeys(0, 0);
}

void NotUsableAction(int code) {
    if (code == 10) BackToSelfTest();
}

// ------------------------------------------------------------ page 45

void DrawLoadAborted() {
    ClearScreen(45);
    Centre(4, "Aircraft Load Aborted!", ColourRed, FontByRow);
    Centre(6, "Aircraft moved during load", ColourWhite, FontByRow);
    Centre(8, "Flight Canceled due to Pilot Error", ColourGreen, FontSmall);
    Lsk(12, "ACKNOWLEDGE>");
    Pages.RefreshCountdown = 0;
    // Drawing the page is what sets this flag, so the page should be drawn just when a load was
    // really aborted.
    Notices.LoadAborted = 1;
    SetLskActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    SetOnlyFunctionKeys(1);
}

void LoadAbortedAction(int code) {
    LogAction(code);
    // Acknowledging changes the page and leaves LoadAborted set.
    if (code == 1) GoToPage(10);
}

// ------------------------------------------------------------ booked values

void CopyBookedValues() {
    // Several state records keep their own copy of the same figure, and this brings them into line
    // from the booked record. It does not look at Stored, so the caller must know that the record
    // is filled.
    const BookedValuesRecord& b = BookedValues;
    FlightInputs& f = CurrentFlight;
    OpenFlightValues& o = OpenFlight;
    // A chained assignment runs from right to left: the plan gets the value first, then the
    // monitor, then the flight inputs.
    f.Fuel = Monitor.PlannedFuel = Plan.PlannedFuel = b.Fuel;
    f.BlockTime = o.ETE = Monitor.PlannedBlockMinutes = b.Ete;
    o.Payload = f.Payload = Plan.PlannedPayload = b.Payload;
    o.PAX = Plan.PaxCount = b.Pax;
    // The places in LoadFigures are fixed: 0 taxi, 1 trip, 2 alternate, 3 reserve, 4 hold, 5
    // adjusted. Code that fills the array must keep this order.
    f.TaxiFuel = Preflight.TaxiFuel = b.LoadFigures[0];
    f.TripFuel = Preflight.TripFuel = b.LoadFigures[1];
    f.AltFuel = Preflight.AltFuel = b.LoadFigures[2];
    f.ReserveFuel = Preflight.ReserveFuel = b.LoadFigures[3];
    f.HoldFuel = Preflight.HoldFuel = b.LoadFigures[4];
    f.AdjustedFuel = Preflight.AdjustedFuel = b.LoadFigures[5];
    // DrawResolution shows this commit time as the scheduled departure.
    o.CommitTime = f.DepartureTime = b.DepartureTime;
    o.Arrival = f.ArrivalTime = b.ArrivalTime;
    // The gate number goes to the preflight record as well, the gate name just to the open flight.
    o.GateNumber = Preflight.GateNumber = b.GateNumber;
    o.GateName = b.GateName;
}
