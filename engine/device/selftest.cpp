// Page -1, the self-test page, and the start states -2 (pilot choice) and
// -3 (logbook unreadable), which have no drawing of their own.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/flightinit.h"
#include "engine/core/profile.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/device/actions.h"
#include "engine/device/display.h"
#include "engine/device/pages.h"
#include "engine/device/selftest.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/monitor.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/checks.h"
#include "engine/world/airline.h"
#include "engine/world/airports.h"
#include "engine/world/runways.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"

namespace {

// A key count of zero means the options are still to be read. Both the drawing and code 1 ask this
// before calling LoadCfg, so options already held are not read again.
bool OptionsLoaded() { return Options.OptionKeyCount != 0; }

// Puts the profile's airline into Airline.Name in upper case, converted in place so the profile
// keeps its own spelling. It has to come before LoadAirline, or the name in force would still be
// the earlier one.
void TakeProfileAirline() {
    scpy(Airline.Name, sizeof Airline.Name, Profile.CurrentAirline);
    MakeUpper(Airline.Name);
}

void NoKeys() {
    SetLskActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    SetOnlyFunctionKeys(1);
}

// Shared by code 10 of all three handlers below. EngineStarted is cleared before the page is set
// and drawn, so the drawing already sees the cleared flag.
void ReloadFromScratch() {
    DeviceShell.EngineStarted = 0;
    SetPage(-1);
    RenderPage();
}

} // namespace

// Loads as well as draws: options and airline are read here when they are not yet held, and the
// verdict on row 6 follows from the result. The title is placed before that loading, so it shows
// the airline name held on entry. The keys offered at the end depend on the simulator link and on
// the lock.
void DrawSelfTestPage() {
    ClearScreen(-1);
    AddDisplayItem(0, -1, 0, Airline.DisplayName[0] ? Airline.DisplayName : Airline.Name, ColourGreen);
    char text[64];
    std::snprintf(text, sizeof text, "S/W Rev. %02d.%02d.%02d", SoftwareRevision[0], SoftwareRevision[1],
                  SoftwareRevision[2]);
    AddDisplayItem(2, -1, 0, text, ColourGreen);

    const char* simName = "";
    if (Sim.Msfs) simName = "MSFS";
    else if (Sim.SimVersion == 10) simName = Sim.P3dVersion ? "Prepar3d" : "FSX";
    scpy(text, sizeof text, simName);
    if (Adapters.InterfaceNumber != 0 && Adapters.InterfaceLabel[0]) {
        BoundedCat(text, sizeof text, " ");
        BoundedCat(text, sizeof text, Adapters.InterfaceLabel);
    }
    AddDisplayItem(3, -1, 0, text, ColourGreen);
    if (Adapters.GroundServiceLabel[0]) AddDisplayItem(4, -1, 0, Adapters.GroundServiceLabel, ColourGreen);

    if (!OptionsLoaded()) {
        LoadCfg();
        LogMessage("Configuration Loaded");
        TakeProfileAirline();
    }
    // Tested apart from the options, since either can be loaded without the other. When both are
    // missing, the profile's name is already in place from the block above.
    if (!Airline.Loaded) {
        LoadAirline();
        LogF("Airline Loaded: %s", Airline.Name);
    }
    // The verdict needs all three: options read, airline loaded and no lock held elsewhere. With
    // both loaded but held at 1 the row reads FAIL and DebugMode becomes 1; a later draw that
    // passes sets it back to 0.
    const int held = ModuleLink.LockedByOther;
    const bool ok = OptionsLoaded() && Airline.Loaded && held == 0;
    AddDisplayItem(6, -1, 0, ok ? "SELF-TEST OK" : "SELF-TEST FAIL", ColourWhite);
    Profile.DebugMode = ok ? 0 : 1;

    if (DeviceShell.InterfaceOverridden && held == 0 && std::strlen(Adapters.InterfaceLabel) > 3) {
        // The fixed words take 21 characters, 10 before the label and 11 after it, so the 24 extra
        // leave room for the terminator too.
        char line[InterfaceLabelSize + 24];
        std::snprintf(line, sizeof line, "Interface %s overridden", Adapters.InterfaceLabel);
        AddDisplayItem(10, -1, 1, line, ColourWhite);
        AddDisplayItem(11, -1, 1, "by custom panel code", ColourWhite);
    }

    if (SimLink.SimRunning && SimLink.StateBlockArrived && held == 0) {
        // A table with fewer than four airports is reloaded once. The flag is set before the call,
        // so later draws do not load again even if the table stays that short.
        if (AirportTable.Count < 4 && !DeviceShell.AirportsReloaded) {
            DeviceShell.AirportsReloaded = 1;
            LoadAirports();
        }
        if (Monitor.OnGround) {
            AddLskText(12, 0, "LOGIN>", ColourGreen);
            DeviceShell.LoadingPageState = 0;
        }
        AddLskText(6, 0, "<OFFLINE", ColourGreen);
        // This call comes before CurrentAirport is read below. Its result is kept because the
        // airport choice is labelled only when it exceeds 1.
        const int n = GetCurrentAirport(0);
        if (std::strlen(CurrentAirport.Icao) > 2) {
            std::snprintf(text, sizeof text, "Location: %s", CurrentAirport.Icao);
            AddDisplayItem(11, -1, 0, text, ColourWhite);
        }
        if (n > 1) AddLskText(5, 0, "<SELECT AIRPORT", ColourGreen);
        // Keys 5, 6 and 12 send codes 3, 2 and 1, the cases of SelfTestAction for airport choice,
        // offline and login. Labels and codes are set separately and must be changed together.
        SetLskActions(0, 0, 0, 0, 3, 2, 0, 0, 0, 0, 0, 1);
        SetOnlyFunctionKeys(1);
    } else {
        if (!SimLink.SimRunning) {
            LogMessage("Simulator not detected as running.");
            AddDisplayItem(8, -1, 0, "Waiting for Simulator", ColourWhite);
            win::MessageBox(nullptr,
                            "No simulator is detected.\n\nThe VEXU will shut down now.\n\n"
                            "Do not start the VEXU until your simulator has completed loading\n"
                            "and you are in the cockpit of your aircraft.",
                            "VEXU Exit", win::MB_OK);
            // Posting the quit message does not leave this function: the rows and keys below are
            // still set before the message loop sees it.
            win::PostQuitMessage(1);
        }
        if (held) AddDisplayItem(8, -1, 1, "Another VEXU in use", ColourWhite);
        else AddDisplayItem(8, -1, 0, "Waiting for Aircraft", ColourWhite);
        AddDisplayItem(6, -1, 0, "SELF-TEST FAIL", ColourWhite);
        NoKeys();
    }
    Pages.RefreshCountdown = 1;
    if (!DeviceShell.GlobalWeatherChecked) {
        DeviceShell.GlobalWeatherChecked = 1;
        CheckGlobalWeather();
    }
}

void SelfTestAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    switch (code) {
    case 1:
        // While the airline is not loaded, code 1 just loads what is missing, and logging in takes
        // another press. With the airline loaded, it goes online and, on the ground, settles the
        // pilot.
        if (!OptionsLoaded()) {
            LoadCfg();
            LogMessage("Configuration Loaded");
        }
        if (!Airline.Loaded) {
            TakeProfileAirline();
            LoadAirline();
            LogF("Airline Loaded: %s", Airline.Name);
        } else {
            Pages.OfflineMode = 0;
            if (Monitor.OnGround) {
                // An empty pilot list gets one default entry with Id 1, cleared first so no field
                // keeps old content. The count of 1 then lets the next test select it.
                if (Pilots.Count <= 0) {
                    PilotEntry& p = Pilots.Pilots[0];
                    std::memset(&p, 0, sizeof p);
                    p.Id = 1;
                    scpy(p.Name, sizeof p.Name, DefaultPilotName);
                    Pilots.Count = 1;
                }
                // A sole pilot is taken without asking. With several, a CurrentId of zero or more
                // is kept and the flight starts anew; a negative one leads to the choice page -2.
                if (Pilots.Count == 1) Pilots.CurrentId = Pilots.Pilots[0].Id;
                if (Pilots.CurrentId >= 0) {
                    ReinitFlight();
                } else {
                    SetPage(-2);
                    RenderPage();
                }
            }
        }
        GetActiveRunways(1, CurrentAirport.Icao, 0, 0, 0);
        break;
    case 2:
        Pages.OfflineMode = 1;
        IA();
        // Set after IA, whatever Stage holds; the log lines print both values so that they can be
        // compared.
        LinkInputs.ActualStage = 3;
        if (!Options.DisableLogStage) {
            LogF("Stage: %d D(-1)F2", LinkInputs.Stage);
            LogF("Stage: A=%d", LinkInputs.ActualStage);
        }
        // The callouts are prepared here just for a start in the air; on the ground this step is
        // passed over.
        if (Monitor.OnGround == 0) {
            SetFOCallouts();
            SetFACallouts();
        }
        break;
    case 3:
        SetPage(67);
        RenderPage();
        break;
    case 10: ReloadFromScratch(); break;
    default: break;
    }
}

void PilotChoiceAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    if (code >= 1 && code <= 8) {
        // Codes count from one and the list from zero, so code 3 takes Pilots[2]. A code beyond
        // the pilots present or beyond PilotMax is ignored, which keeps the index inside the
        // array.
        if (Pilots.Count >= code && code <= PilotMax) {
            Pilots.CurrentId = Pilots.Pilots[code - 1].Id;
            ReinitFlight();
        }
    } else if (code == 9) {
        SetPage(-1);
        RenderPage();
    } else if (code == 10) {
        ReloadFromScratch();
    }
}

void LogbookStateAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    if (code == 10) ReloadFromScratch();
}
