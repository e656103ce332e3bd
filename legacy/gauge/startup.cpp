// The start-up of a login, one log line a step: the log is its trace.
#include "legacy/gauge/startup.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/geometry.h"
#include "legacy/common/loading.h"
#include "legacy/common/log.h"
#include "legacy/common/logbook.h"
#include "legacy/common/paperwork.h"
#include "legacy/common/planning.h"
#include "legacy/common/simreads.h"
#include "legacy/common/timetext.h"
#include "legacy/gauge/aircraftsetup.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/gatecheck.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screenlink.h"
#include "legacy/gauge/shell.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/sounds.h"
#include "platform/win/files.h"
#include "platform/win/textfile.h"

namespace legacy {

// Zeroed at load and replaced whole by each InitializeOrvo run that gets past the monitor check,
// so nothing of an earlier login's airport or resumed flight carries over.
StartupState StartupRun;

namespace {

// Cuts text to fit and always ends it with a zero, given a size above zero; a null text becomes an
// empty one. The source must not overlap the target.
void CopyCode(char* out, size_t size, const char* text) { std::snprintf(out, size, "%s", text ? text : ""); }

}  // namespace

// Stops after the first refusal, so later ones are not named on the page. Only the part after the
// last slash is shown: "a/b/x.cfg" gives "x.cfg unreadable". With no refusals the notice is left
// alone.
void NoteRefusedFiles() {
    for (const win::FileRefusal& r : win::StandingRefusals()) {
        const char* slash = std::strrchr(r.HostPath, '/');
        const std::string notice = std::string(slash ? slash + 1 : r.HostPath) + " unreadable";
        CopyCode(Startup.LogNotice, sizeof Startup.LogNotice, notice.c_str());
        return;
    }
}

namespace {

void FindDispatchAirport() {
    GetCurrentAirport(0);
    CopyCode(Keys.DispatchAirport, sizeof Keys.DispatchAirport, CurrentAirport());
    StartupRun.AirportIndex = FindIcao(Keys.DispatchAirport);
    LogF("Current Airport: %s ptr %d", Keys.DispatchAirport, StartupRun.AirportIndex);
}

// The page of an unknown airport names an open flight of this pilot and
// aircraft that waits elsewhere.
void NoteOpenFlightElsewhere() {
    // The scan does not stop at a match: with several open flights the last one in the logbook
    // gives the departure shown.
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Status != 0 || r.PilotNo != Pilots.CurrentNumber || std::strcmp(r.ACType, Aircraft.Model) != 0)
            continue;
        Startup.OpenFlight = 1;
        CopyCode(Startup.OpenDeparture, sizeof Startup.OpenDeparture, r.SRC);
    }
}

// The logbook, aircraft and airport of a configured airline (step 8).
void LoadPilotWorld() {
    // Settles the state from two facts, the read result and whether the file exists. A result of 0
    // means ready; any other result means unreadable when the file is there and missing when it is
    // not. A null path counts as not there.
    const char* path = LogbookPath();
    const bool there = path && win::FileExists(path) == 1;
    const int read = LoadLog();
    LogF("Log Processed: %d Count: %d", read, Logbook.Count);
    if (read == -1) Logbook.Count = 0;
    // Only a missing file makes a new logbook; one that is there but could
    // not be read is never written over.
    if (read == 0) StartupRun.LogbookState = LogbookReady;
    else StartupRun.LogbookState = there ? LogbookUnreadable : LogbookMissing;

    SA();
    LogMessage("Aircraft Configured");
    FindDispatchAirport();

    // Must come before the state checks below: an existing file that reads as -6 is also marked
    // unreadable and would otherwise end on the start page with a notice.
    if (read == -6) {
        // A logbook of an older format: the pilot converts it first.
        Pages.CurrentPage = -3;
        return;
    }
    if (StartupRun.LogbookState == LogbookMissing) {
        LogMessage("Writelog(0) Location 04");
        // A nonzero result is a failure. The state then turns negative although no file exists,
        // and the page stays away from 10, so no flight is resumed.
        if (Writelog(0) != 0) {
            // Nothing to fly into: say so on the start page.
            LogMessage("New Log could not be written");
            CopyCode(Startup.LogNotice, sizeof Startup.LogNotice, "Logbook not written");
            StartupRun.LogbookState = LogbookUnreadable;
            Pages.CurrentPage = -1;
            return;
        }
        LogMessage("New Log Created");
        FindDispatchAirport();
        StartupRun.LogbookState = LogbookReady;
    }
    if (StartupRun.LogbookState < 0) {
        LogF("Logbook %s could not be read (%d); it is left as it is", path ? path : "", read);
        // A result of -5 gives "Logbook unreadable (-5)". Results -2 to -4 show LogbookStatus
        // instead, provided it holds text. Either one replaces a notice left by NoteRefusedFiles.
        char notice[sizeof Startup.LogNotice];
        std::snprintf(notice, sizeof notice, "Logbook unreadable (%d)", read);
        // The text reader's own notice of a bad first line comes first.
        const bool firstLine = read <= -2 && read >= -4 && LogbookStatus[0];
        CopyCode(Startup.LogNotice, sizeof Startup.LogNotice, firstLine ? LogbookStatus : notice);
        // The start page is where the notice shows, whichever page logged in.
        Pages.CurrentPage = -1;
        return;
    }
    // Without a known airport the departure position is the aircraft's own, read from the
    // simulator. The nearest airport is looked up for the log line only, and its index is
    // range-checked because the search may find none.
    if (StartupRun.AirportIndex < 0) {
        StartupRun.DepartureLat = CalcNumber("(A:PLANE LATITUDE,degrees)");
        StartupRun.DepartureLon = CalcNumber("(A:PLANE LONGITUDE,degrees)");
        const int nearest = NearestAirport(StartupRun.DepartureLat, StartupRun.DepartureLon, 0);
        const char* nearestCode = nearest >= 0 && nearest < Airports.Count ? Airports.Icao[nearest] : "";
        Keys.ReturnPage = -1;
        Pages.CurrentPage = 8;
        NoteOpenFlightElsewhere();
        LogF("Airport Unknown: Base: %s Nearest: %s NodeNext=%d Lat %f Long %f", Keys.DispatchAirport, nearestCode,
             Airports.Count, StartupRun.DepartureLat, StartupRun.DepartureLon);
        return;
    }
    // Reached only with a usable logbook and a known airport; the earlier returns leave the stage
    // at the -1 set by InitializeOrvo.
    Mon.Stage = 0;
    Mon.ActualStage = 0;
    StartupRun.DepartureLat = Airports.Lat[StartupRun.AirportIndex];
    StartupRun.DepartureLon = Airports.Lon[StartupRun.AirportIndex];
    // Page 10 is also the signal to InitializeOrvo that an open flight may be resumed. The two
    // warnings below replace it and so hold the resume back; a missing or new aircraft takes
    // precedence over unmapped stations.
    Pages.CurrentPage = 10;
    if (!Aircraft.Model[0] || Aircraft.NewAircraft) {
        LogMessage("Config Warning Issued");
        Pages.CurrentPage = 9;
    } else if (!Aircraft.StationsGood) {
        LogMessage("Mapping Warning Issued");
        Pages.CurrentPage = 4;
    }
}

// An open flight of this pilot and aircraft here (step 9).
void ResumeOpenFlight() {
    StartupRun.AtcAssigned = 0;
    const int t = FindOpenFlight();
    if (t == -1) return;
    RF(t);
    // The pages name the flight being resumed, not the last one offered.
    Generated.Flight = CurrentFlight.Logno;
    Generated.Leg = CurrentFlight.Seq;
    CopyCode(Generated.SRC, sizeof Generated.SRC, CurrentFlight.SRC);
    CopyCode(Generated.DST, sizeof Generated.DST, CurrentFlight.DST);
    CopyCode(Generated.ALT, sizeof Generated.ALT, CurrentFlight.ALT);
    // A flight without an aircraft id takes the simulator's ATC id. AtcAssigned remembers this, as
    // only such a flight may have a manifest made for it below.
    if (!CurrentFlight.ACID[0]) {
        CalcText("(A:ATC ID, string)", CurrentFlight.ACID, sizeof CurrentFlight.ACID);
        LogF("Open Flight Assigned to %s A/C %s", Pilots.CurrentName, CurrentFlight.ACID);
        StartupRun.AtcAssigned = 1;
    }
    Keys.RouteFlight = 0;
    // Cleared before the read so that a failed one cannot leave the previous flight's time and
    // fuel in place.
    Manifest.Count = 0;
    Preflight.Ete = 0;
    Preflight.Fuel = 0;
    if (ReadPreflight() >= 0) {
        Plan.PlannedFuel = Preflight.Fuel;
        Plan.Ete = Preflight.Ete;
        LogF("Preflight Read with ETE=%d Fuel=%d", Preflight.Ete, Preflight.Fuel);
    }
    if (Preflight.FlightPlan[0]) {
        LoadFlightPlan(Preflight.FlightPlan);
        LogF("FlightPlan Loaded: %s", Preflight.FlightPlan);
    }
    // Bit 8 marks a route flight, which skips the manifest altogether.
    if (CurrentFlight.Special & 8) {
        Keys.RouteFlight = 1;
    } else {
        LoadManifest();
        if (StartupRun.AtcAssigned && Manifest.Count == 0) {
            int baggage = 0;
            // Each passenger adds 10 plus a draw of their own: two passengers with draws of 5 and
            // 20 give 45, and no passengers give 0.
            for (int i = 0; i < CurrentFlight.PAX; ++i) baggage += 10 + Random(50);
            Manifest.BaggageAdded = baggage;
            // The manifest is written only when making it succeeded and left at least one entry,
            // so an empty one never reaches the file from here.
            if (MakeSM() >= 0 && Manifest.Count > 0) WriteManifest();
        }
    }
    Keys.Resumed = 1;
    GateCheck.DoorRequested = 0;   // the door may open for this flight
    LogF("Flight %d-%d being started/resumed", CurrentFlight.Logno, CurrentFlight.Seq);
    StartupRun.ResumedRecord = t;
    Pages.CurrentPage = 32;
    // Strict modes above 1 start the resumed flight at the pre-load stage; in the others it stays
    // at the login stage.
    if (Airline.StrictMode > 1) {
        Mon.Stage = 1;
        Mon.ActualStage = 1;
    }
}

} // namespace

void InitializeOrvo() {
    SeedRandom(static_cast<unsigned>(std::time(nullptr)));
    LogF("Sim Version %d", Link.SimKind);
    if (Mon.MusicPlaying) {
        SoundClose("music");
        Mon.MusicPlaying = 0;
    }
    // Returns before StartupRun is reset, so after a mismatch StartupComplete still gives the
    // answer of the previous start-up.
    if (Mon.SwitchBlock[1] != MonitorPresent) {
        LogF("Version mismatch found %d expected %d", Mon.SwitchBlock[1], MonitorPresent);
        Pages.CurrentPage = 46;
        RenderPage();
        return;
    }
    Mon.Stage = -1;
    Keys.TypedDestination = 0;
    Keys.RouteFlight = 0;
    // The time limit starts anew from the airline of this login.
    Keys.TimeLimitSet = 0;
    StartupRun = StartupState{};
    // Zero is a valid airport index, so the cleared struct needs -1 to mean unknown.
    StartupRun.AirportIndex = -1;
    // The notice is emptied before the configuration is loaded, because NoteRefusedFiles and the
    // logbook steps may fill it afterwards.
    Startup.LogNotice[0] = '\0';
    Startup.OpenFlight = 0;
    Startup.OpenDeparture[0] = '\0';

    const int config = LoadCfg();
    Startup.ConfigRead = config == 1;
    LogMessage("Configuration Loaded");
    NoteRefusedFiles();
    const int folders = TestFolderAccess();
    Startup.FolderAccess = folders;
    LoadVoices();
    LogMessage("Voices Loaded");
    LoadCAR();
    LogMessage("Load Sounds Configured");
    LoadMusic();
    LogMessage("Music Loaded");
    Shell.OrvoFlagId = RegisterNamed("ORVOFLAG");
    Shell.OrvoFlagValue = NamedValue(Shell.OrvoFlagId);
    Shell.OrvoFlag = static_cast<int>(Shell.OrvoFlagValue);
    if (Shell.OrvoFlag != 0) Profile.FailurePct = 0;

    const bool airline = Profile.CurrentAirline[0] != '\0';
    if (airline) {
        LogMessage("Configuration Valid");
        // The upper-case form is made in a copy, leaving the profile's own spelling as it was
        // read.
        char code[AirlineCodeSize];
        CopyCode(code, sizeof code, Profile.CurrentAirline);
        MakeUpper(code);
        Startup.AirlineRead = LoadAirline(code) == 1;
        LogF("Airline Loaded: %s", code);
        const char* fo = FirstOfficerSet();
        if (fo && fo[0]) {
            LoadFO(fo);
            LogF("FO Loaded: %s", fo);
        }
        const char* fa = AttendantSet();
        if (fa && fa[0]) {
            LoadFA(fa);
            LogF("FA Loaded: %s", fa);
        }
    }
    LoadItems();
    LogF("Items Loaded: %d", Items.Count);

    // Logbook, aircraft and airport are touched only with an airline configured and a folder test
    // result of exactly 1; otherwise page 0 is chosen.
    const bool world = airline && folders == 1;
    if (world) LoadPilotWorld();
    else Pages.CurrentPage = 0;

    Geometry.LastWindComponent = 0;
    Preflight.WindDirDest = 0;
    Preflight.WindSpeedDest = 0;
    // These must be cleared before ResumeOpenFlight, which sets Resumed to 1; clearing them later
    // would lose the resumed flight.
    Keys.Resumed = 0;
    Keys.LegStored = 0;
    if (Pages.CurrentPage == 10) ResumeOpenFlight();
    // A resumed cargo flight carries no cabin crew, whatever the aircraft
    // seats; without a resumed flight there is no flight type to go by.
    if (Keys.Resumed && CurrentFlight.Type == 1) Aircraft.Attendants = 0;

    // The condition is the airline and folder test alone, so this block also runs, and Completed
    // is set, when LoadPilotWorld stopped early at an unknown airport.
    if (world) {
        MakeFailure();
        BirdStrike();
        TireBlow();
        CabinEmer();
        CopyCode(FlightTable.Airport, sizeof FlightTable.Airport, "NONE");
        StartupRun.Completed = 1;
        Msg.WxDeparture = 0;
        Msg.WxDestination = 0;
        Msg.WxAlternate = 0;
        // Both names are compared in upper case and must match in full. A mismatch replaces the
        // page chosen so far with 7; the greeting is given only when no particular airline is
        // required.
        if (Airline.RequiredAc) {
            char atc[64];
            CalcText("(A:ATC AIRLINE, string)", atc, sizeof atc);
            MakeUpper(atc);
            char want[sizeof Airline.AtcName];
            CopyCode(want, sizeof want, Airline.AtcName);
            MakeUpper(want);
            if (std::strcmp(atc, want) != 0) Pages.CurrentPage = 7;
        } else {
            Greet();
        }
        ResetCalloutFlags();
    }
    LogF("Qorm Initialization Complete, Request = %d", Pages.CurrentPage);
    // Comes last so that offline mode overrides the pages chosen above, though only with an
    // airline configured.
    if (Mon.Offline && airline) Pages.CurrentPage = 58;
    RenderPage();
}

void InitializeOrvoEntry() { InitializeOrvo(); }

// Stays 0 after a start-up without an airline or without folder access.
int StartupComplete() { return StartupRun.Completed; }

} // namespace legacy
