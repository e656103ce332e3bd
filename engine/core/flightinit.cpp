/*
 * Prepares the engine for a flight: it loads options, configuration, catalogues and crews, clears
 * the previous flight, places the aircraft at an airport and picks the page the device opens on.
 * IA runs the numbered steps in order, and SetUpAtAirport does the logbook, aircraft and airport
 * work in the middle. The outcome travels through shared state, mainly FlightInit and
 * Pages.PageId: page 10 is the normal result, later steps test for it, and a problem replaces it
 * with another page. The clearing must stay ahead of the resume of an open flight. An engine state
 * mismatch or an unidentified aircraft ends the run early, without Finish.
 */
#include "engine/core/flightinit.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/core/options.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/device/pages.h"
#include "engine/device/waiver.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/loading.h"
#include "engine/missions/offers.h"
#include "engine/monitor/career.h"
#include "engine/monitor/monitor.h"
#include "engine/persistence/logbook.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/flightinit.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/notices.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airline.h"
#include "engine/world/airports.h"
#include "engine/world/currentflight.h"
#include "engine/world/flightplan.h"
#include "engine/world/runways.h"
#include "engine/world/schedule.h"
#include "engine/state/emergency.h"
#include "platform/win/clock.h"
#include "platform/win/random.h"
#include "platform/win/saturate.h"

namespace {

// A logbook of another version is not replaced by a new one.
constexpr int LogbookVersionMismatch = -6;

// A random pick is made only when no crew member is preferred. The name is tested again afterwards
// because the pick may find nothing, and then no pack is loaded. The first officer and the flight
// attendant are handled independently, so one can be missing without the other.
void LoadCrewPacks() {
    AirlineRecord& a = Airline;
    if (a.PreferredFo[0] == '\0') {
        PickRandomFO();
        LogF("Random FO selected: %s", a.PreferredFo);
    }
    if (a.PreferredFo[0] != '\0') {
        LoadFO(a.PreferredFo);
        LogF("FO Loaded: %s", a.PreferredFo);
    } else {
        LogMessage("No valid FO was specified or selected.");
    }
    if (a.PreferredFa[0] == '\0') {
        PickRandomFA();
        LogF("Random FA selected: %s", a.PreferredFa);
    }
    if (a.PreferredFa[0] != '\0') {
        LoadFA(a.PreferredFa);
        LogF("FA Loaded: %s", a.PreferredFa);
    } else {
        LogMessage("No valid FA was specified or selected.");
    }
}

// GetCurrentAirport must run first, as its Icao is the lookup key. A negative Index means the
// airport is not in the table, and SetUpAtAirport tests for that before using the row. The flag
// changes only the log line.
void FindAirport(bool withOthers) {
    GetCurrentAirport(0);
    CurrentAirport.Index = FindIcao(CurrentAirport.Icao);
    if (withOthers)
        LogF("Current Airport: %s ptr %d (others: %d)", CurrentAirport.Icao, CurrentAirport.Index,
             CurrentAirport.NearbyCount);
    else
        LogF("Current Airport: %s ptr %d", CurrentAirport.Icao, CurrentAirport.Index);
}

// Step 10: logbook, aircraft, airport. False when the aircraft is unknown
// and IA must return at once.
bool SetUpAtAirport() {
    FlightInitState& f = FlightInit;
    int result = LoadLog();
    if (result == -1) Logbook.Count = 0;
    LogF("Log Processed: %d Count: %d", result, Logbook.Count);

    // The mark is raised here but not lowered, so one set by an earlier run stays.
    if (result == 0 || Logbook.Loaded) f.LogbookExists = 1;

    // Cleared so that a title left from an earlier run cannot pass the test after SA(1).
    f.AircraftTitle[0] = '\0';
    SA(1);
    if (f.AircraftTitle[0] == '\0') {
        // Dropping the mark makes the next IA load the configuration again.
        f.ConfigLoaded = 0;
        SetPage(9);
        return false;
    }
    SetCheckAltitudes();
    LogMessage("Aircraft Configured");

    FindAirport(true);
    LoadR5(CurrentAirport.Icao);

    if (!f.LogbookExists) {
        // Here LogbookExists stays 0, so the function returns below with page -3 showing and
        // neither the aircraft's position nor the stage set. The existing logbook is left as it
        // is.
        if (result == LogbookVersionMismatch) {
            SetPage(-3);
        } else {
            LogMessage("Writelog(0) Location 04");
            // The log says what happened: a refused write created nothing
            // (the refusal itself reaches the pilot through the logbook fault).
            if (Writelog(0) == 0) LogMessage("New Log Created");
            else LogMessage("ERROR: New Log not created, the logbook could not be written");
            FindAirport(false);
            // Set after a refused write too, so that the setup continues to the airport.
            f.LogbookExists = 1;
        }
    }
    if (!f.LogbookExists) return true;

    // An airport missing from the table does not stop IA: true is returned with page 8 showing.
    // The stage stays at the -1 that IA gave it, because the reset to 0 lies further down.
    if (CurrentAirport.Index < 0) {
        double lat = 0.0, lon = 0.0;
        GetAVar("(A:PLANE LATITUDE,degrees)", &lat, nullptr, nullptr);
        GetAVar("(A:PLANE LONGITUDE,degrees)", &lon, nullptr, nullptr);
        // No table row to place the aircraft: the simulator's position is it.
        Monitor.AircraftLatitude = lat;
        Monitor.AircraftLongitude = lon;
        Pages.SubPageIndex = 0;
        SetPage(8);
        // The nearby list may be empty, so its first entry is read only when the count is above 0.
        const char* nearest = CurrentAirport.NearbyCount > 0 ? CurrentAirport.Nearby[0].Icao : "";
        LogF("ERROR, Airport Unknown.  Base: %s Nearest: %s NodeNext=%d Lat %f Long %f", CurrentAirport.Icao, nearest,
             f.NodeNext, lat, lon);
        return true;
    }
    // For a known airport the position is the table's, not the simulator's, so distances start
    // from the airport's own reference.
    Monitor.AircraftLatitude = AirportTable.Lat[CurrentAirport.Index];
    Monitor.AircraftLongitude = AirportTable.Lon[CurrentAirport.Index];
    LinkInputs.Stage = 0;
    LinkInputs.ActualStage = 0;
    if (!Options.DisableLogStage) {
        LogF("Stage: %d IA()", LinkInputs.Stage);
        LogF("Stage: A=%d", LinkInputs.ActualStage);
    }
    // The normal page is set first and the checks below may replace it. The mapping check requires
    // page 10, so a configuration mismatch takes precedence over a mapping mismatch.
    SetPage(10);
    // The identification leaves its notice (a configuration file written) in
    // the aircraft's record; the notice page reads it there.
    const int notice = Plane.AircraftConfigNotice;
    if (f.ConfigMismatch == 1 || f.ConfigMismatch == 10 || f.ConfigMismatchFlag || notice == 1 || notice == 10) {
        LogMessage("Config Mismatch Issued");
        SetPage(9);
    }
    if (Pages.PageId == 10 && f.MappingMismatches && !f.MappingAcknowledged) {
        LogMessage("Mapping Mismatch Issued");
        SetPage(4);
    }
    return true;
}

// All watches are cleared first, so a second run does not keep one for a value that is no longer
// published. In ENGINES the bits 16, 32, 64 and 128 each stand for one engine: a value of 48 is 16
// + 32 and gives two.
void ArmInterfaceWatches() {
    AdapterFrameState& a = Adapters;
    a.OrvoEngineCount = 0;
    a.WatchOrvoGForce = a.WatchOrvoVSpeed = a.WatchOrvoGears = 0;
    const int engines = InterfaceState.ENGINES;
    if (engines > 0) {
        for (int bit : {16, 32, 64, 128})
            if (engines & bit) ++a.OrvoEngineCount;
        LogF("Watching %d ORVO Engines", a.OrvoEngineCount);
    }
    if (InterfaceState.GFORCE > 0) {
        a.WatchOrvoGForce = 1;
        LogMessage("Watching ORVO GForce");
    }
    if (InterfaceState.VSPEED > 0) {
        a.WatchOrvoVSpeed = 1;
        LogMessage("Watching ORVO VSpeed");
    }
    if (InterfaceState.GEAR > 0) {
        a.WatchOrvoGears = 1;
        LogMessage("Watching ORVO Gears");
    }
}

// Ran is set on this path only; the early returns of IA draw their page without it.
int Finish() {
    FlightInit.Ran = 1;
    LogMessage("IA(99)");
    RenderPage();
    return 0;
}

} // namespace

// Returns 0 on every path, so callers learn the outcome from the page and the FlightInit fields.
// It can run more than once: several loads are skipped when their result is already held, while
// options, voices, sounds, music and crews are loaded on each full run.
int IA() {
    FlightInitState& f = FlightInit;

    // 1. Random seed, version lines, options.
    win::Srand(static_cast<unsigned>(win::GetTickCount()));
    LogF("Sim Version %d", Sim.SimVersion);
    LogF("Running TELIX-32 version %d.%d.%d.%d (%s %s)\n", 1, 8, 3, 0, BuildDate, BuildTime);
    LogMessage("LoadOptions-2");
    LoadOptions();

    // 2. Music, stage, loading marks, SCT.
    if (f.MusicOpen) {
        SoundClose("music");
        f.MusicOpen = 0;
    }
    // The stage is -1 until SetUpAtAirport has found a known airport and sets it to 0.
    LinkInputs.Stage = -1;
    // Cleared here so that a mark found in step 14 was set during this run.
    f.LoadingMarks[0] = f.LoadingMarks[1] = 0;
    f.Sct = 30;
    LogF("SCT=%d", f.Sct);

    // 3. A state from another engine version is not used.
    if (f.EngineStateVersion != EngineStateVersionExpected) {
        LogF("ERROR: Version mismatch found %d expected %d", f.EngineStateVersion, EngineStateVersionExpected);
        SetPage(46);
        RenderPage();
        return 0;
    }

    // 4. Configuration and folder access.
    if (!f.ConfigLoaded) {
        // Options or a profile refused are not loaded: the Configuration
        // Error page says why.
        f.ConfigLoaded = LoadCfg() == 1 && !Options.OptionsFileUnreadable && !Folders.ProfileFileUnreadable ? 1 : 0;
        LogMessage("Configuration Loaded");
    }
    f.FolderAccessResult = f.FolderAccessConfirmed ? 1 : TestFolderAccess();

    // 5. Catalogues.
    LoadVoices();
    LogMessage("Voices Loaded");
    LoadCAR();
    LogMessage("Load Sounds Configured");
    LoadMusic();
    LogMessage("Music Loaded");
    if (Sim.Msfs) {
        LogMessage("Can't yet handle external SimObjects in MSFS");
    } else {
        LoadSimObjects("SimObjects_STD.cfg");
        LogMessage("SimObjects Master List Loaded");
        LoadSimObjects("SimObjects_USER.cfg");
        LogMessage("SimObjects User List Loaded");
    }

    // 6. An aircraft that publishes its own failures gets none drawn.
    int flag = 0;
    // flag stays 0 when the read leaves it untouched, and the failure rate is then kept. This has
    // to come before MakeFailure in step 16.
    GetLVar("(L:ORVOFLAG,enum)", nullptr, &flag, nullptr);
    f.OrvoFlag = flag;
    if (flag != 0) Profile.FailurePct = 0;

    // 7. Airline and crews.
    if (f.ConfigLoaded) {
        LogMessage("Configuration Valid");
        if (!Airline.Loaded) {
            // LoadAirline works from Airline.Name, so the profile's airline is copied in and put
            // in upper case first.
            scpy(Airline.Name, sizeof Airline.Name, Profile.CurrentAirline);
            MakeUpper(Airline.Name);
            LoadAirline();
            LogF("Airline Loaded: %s", Airline.Name);
        }
        LoadCrewPacks();
        // An empty table is loaded once only; the mark prevents another try even if the load
        // brought no nodes. The ground crew clips below differ, being tried on each run until
        // their count is above 0.
        if (NodeTable.Count == 0 && !DeviceShell.NodesLoadTried) {
            LoadNodes();
            DeviceShell.NodesLoadTried = 1;
        }
        if (f.GroundCrewClips <= 0) {
            f.GroundCrewClips = LoadGC();
            LogF("GC Loaded: %d", f.GroundCrewClips);
        }
    }

    // 8. Items.
    if (f.ItemsLoaded <= 0) {
        f.ItemsLoaded = LoadItems();
        LogF("Items Loaded: %d", f.ItemsLoaded);
    }

    // 9. The previous flight is cleared.
    LogMessage("IA(0)");
    // Clearing comes before steps 10 to 13 because ResumeFlight fills this state again; moved
    // later, it would wipe a resumed flight. A CommittedIndex of -1 stands for no committed
    // flight.
    ClearPlan();
    ClearChangedPlan();
    ClearFlight();
    Notices.CommittedIndex = -1;
    RFD(3);
    RFT(3);
    ZR(5);
    ResetFACallouts();
    ResetFOCallouts();
    LogMessage("IA(0.5)");

    // 10, 11. Logbook, aircraft and airport.
    if (f.ConfigLoaded && f.FolderAccessResult == 1) {
        if (!SetUpAtAirport()) {
            RenderPage();
            return 0;
        }
    } else {
        LogF("IA(-99) CV %d, PE %d.", f.ConfigLoaded, f.FolderAccessResult);
        SetPage(0);
    }

    // 12.
    LogMessage("IA(1)");
    LogMessage("IA(2)");
    LogMessage("IA(3)");
    std::memset(f.FlightResetValues, 0, sizeof f.FlightResetValues);

    // 13. The pilot's open flight.
    if (!f.ReinitRequested && Pages.PageId == 10) {
        f.ZuluDisplay = Options.UseZuluTime ? 1 : 0;
        f.FlightFoundMark = 0;
        LogMessage("IA(4)");
        const int open = FindOpenFlight();
        if (open == -1) {
            LogMessage("IA(6)");
            Notices.CommittedIndex = FindNearbyFlight();
            if (Notices.CommittedIndex >= 0) SetPage(8);
        } else {
            LogMessage("IA(5)");
            ResumeFlight(open);
        }
    }

    // 14. A resumed flight that was loading.
    if (f.LoadingMarks[0]) {
        LogMessage("IA(7)");
        Loader(1, 1, 0, 98);
    }

    // 15.
    SetFlightType();
    // Depends on SetFlightType just above, which in turn follows the resume. Type 1 takes the jump
    // seats, type 2 the passenger seats, and other types have 0.
    f.SeatCount = f.FlightType == 1 ? f.JumpSeats : f.FlightType == 2 ? f.PassengerSeats : 0;
    LogMessage("IA(8)");

    // 16. Failures and events, crew and paperwork.
    if (f.ConfigLoaded) {
        MakeFailure();
        // Runs ahead of the three event calls below, so what they set is not reset again.
        ResetEmergencyState();
        BirdStrike();
        TireBlow();
        CabinEmer();
        LogMessage("IA(9)");
        scpy(f.FaultText, sizeof f.FaultText, "NONE");
        f.PerFlightMark = 1;
        std::memset(f.PerFlightValues, 0, sizeof f.PerFlightValues);
        // Both names are put in upper case, so only spelling counts: "Delta" and "DELTA" match.
        // The wanted name is copied first to leave the airline record's own spelling alone. A
        // difference shows page 7.
        if (Airline.RequiredAc) {
            char atc[256] = "";
            GetAVar("(A:ATC AIRLINE, string)", nullptr, nullptr, atc);
            char wanted[64];
            scpy(wanted, sizeof wanted, Airline.AtcName);
            MakeUpper(atc);
            MakeUpper(wanted);
            if (std::strcmp(atc, wanted) != 0) SetPage(7);
        }
        ResetCalloutFlags();
        Greet();
        DeleteTempRelease();
        LogMessage("IA(10)");
    }

    // 17. Watches of the values the aircraft interface publishes.
    LogMessage("IA(11)");
    ArmInterfaceWatches();

    // 18.
    LogMessage("IA(12)");
    SubscribeObjectEvents();
    f.SpeedWaiver = CheckSpeedWaiver();
    EnsureTimeStamp();
    LogMessage("IA(13)");

    // 19. Height above ground and the ignition watch.
    double agl = 0.0;
    GetAVar("(A:PLANE ALT ABOVE GROUND,feet)", &agl, nullptr, nullptr);
    // A height outside 0 to 100000 ft is treated as implausible and the earlier value is kept.
    if (agl >= 0.0 && agl < 100000.0) f.Aao = SaturateInt(agl);
    const bool engineType = Aircraft.EngineType == 1 || Aircraft.EngineType == 5;
    // The watch is on when the interface publishes an ignition value. Failing that, it takes
    // simulator version 10, a working ignition, the default ignition option and engine type 1 or
    // 5, all together.
    f.Isp = InterfaceState.IGNITION != 0 ||
                    (Sim.SimVersion == 10 && !LinkInputs.Inop.IGNITION_INOP && Options.EnableDefaultIgnition &&
                     engineType)
                ? 1
                : 0;
    LogF("Initialization Complete, Request = %d, ATC250 = %d, AAO = %d, ISP=%d.", Pages.PageId, f.SpeedWaiver, f.Aao,
         f.Isp);

    // 20.
    if (f.ReinitRequested && f.ConfigLoaded) SetPage(58);

    // 21. Missions.
    if (!Options.DisableAssignments && !Sim.Msfs) {
        // Without the Zir features the list of offers is built for the current airport and size
        // class. With them, a mission is searched for only while page 10 still stands, so a notice
        // shown earlier is not disturbed.
        if (!Options.ZirFeaturesOn) {
            LogMessage("IA(15)");
            BuildMissionArray(CurrentAirport.Icao, Aircraft.SizeClass);
            f.MissionOffersBuilt = 1;
            DeparturePages.MissionSelectActive = 1;
            SetPage(10);
        } else if (Pages.PageId == 10) {
            LogMessage("IA(14)");
            FindMission(CurrentAirport.Icao, Aircraft.SizeClass);
        }
    }
    return Finish();
}
