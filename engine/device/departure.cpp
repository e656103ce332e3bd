/*
 * Draws the device pages that take a flight from the preflight menu through offers, loading and
 * reconciliation to clearance, and acts on their keys. Each page has a draw function that places
 * text and binds keys to action codes, and an action function that takes such a code, changes
 * state and picks the next page. The pages share structs such as DeparturePages, Plan,
 * CurrentFlight, OpenFlight and Monitor. A usual path is 10, 11, 13, then 42 or 20, then 21 and
 * 22, with 64 when load and plan differ. Some draws also commit or change pages, so a redraw can
 * alter state.
 */
#include "engine/device/departure.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/core/units.h"
#include "engine/device/actions.h"
#include "engine/device/display.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/loadmap.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/releaseparts.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/core/dump.h"
#include "engine/simlink/groundservice.h"
#include "engine/world/geodesy.h"
#include "engine/world/runways.h"
#include "engine/missions/offers.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/steps.h"
#include "engine/persistence/logentries.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/departure.h"
#include "engine/state/revisions.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/notices.h"
#include "engine/state/weatherpages.h"
#include "engine/state/airportselect.h"
#include "engine/state/reports.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/stagedload.h"
#include "engine/state/worldinputs.h"
#include "engine/persistence/tracklog.h"
#include "engine/state/weather.h"
#include "engine/weather/metarcache.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "engine/world/alternates.h"
#include "engine/world/schedule.h"
#include "engine/world/vprofile.h"

// Display texts are cut to their field: a bounded format, without the
// compiler's warnings about the cut.
// Tenths of a pound per gallon of the loaded fuel.
int FuelWeight() {
    // A positive Monitor figure wins, then the aircraft's own, then 67, which stands for 6.7
    // pounds per gallon. The result is therefore above zero whatever the state holds, and callers
    // can scale by it without a test.
    if (Monitor.FuelWeight10 > 0) return Monitor.FuelWeight10;
    return Plane.PlaneFuelType > 0 ? Plane.PlaneFuelType : 67;
}

namespace {

DeparturePagesState& DP() { return DeparturePages; }

// The value starts at 0, so a read that stores nothing gives 0. The caller cannot tell that from a
// real 0.
double ReadE(const char* text) {
    double v = 0;
    GetEVar(text, &v, nullptr, nullptr);
    return v;
}

// As with ReadE, a read that stores nothing comes back as 0. Load Progress relies on this: it
// skips its overload test when the maximum gross weight is not above 0.
double ReadA(const char* text) {
    double v = 0;
    GetAVar(text, &v, nullptr, nullptr);
    return v;
}

// This labels a time and converts nothing. The time printed beside it must already be in the clock
// that the option selects, as SearchClock is.
const char* ZoneLetter() { return Options.UseZuluTime ? "Z" : "L"; }

// The slot of the current leg in the manifest counts and in the releases. It is fixed at 0 here,
// so these pages work on the first slot.
int LegSlot() { return 0; }

// Colour and font are both ints, so swapped arguments still compile. The helpers take colour and
// then font, while AddLskText and AddDisplayItem want the font before the text.
void Lsk(int key, const char* text, int colour = ColourGreen, int font = 0) { AddLskText(key, font, text, colour); }

void Centre(int row, const char* text, int colour = ColourGreen, int font = 0) { CentreText(row, text, colour, font); }

void Left(int row, const char* text, int colour = ColourGreen, int font = 0) {
    AddDisplayItem(row, 1, font, text, colour);
}

void Right(int row, const char* text, int colour = ColourGreen, int font = 0) {
    AddDisplayItem(row, -2, font, text, colour);
}

void Go(int page) { GoToPage(page); }

// The readiness checks leave their lines in the loading checklist.
void DrawReadiness(int firstRow, int count) { DrawChecklist(firstRow, count); }

// One variable carries both bypasses: 1 skips the loading checks and 2 skips the departure checks.
// Setting one therefore ends the other. While a bypass is on the check is not run at all, so the
// checklist lines it would leave are not renewed.
int ReadyToLoadNow() { return ReadyChecks.ReadyCheckBypass == 1 ? 0 : ReadyToLoad(); }
int ReadyToFlyNow() { return ReadyChecks.ReadyCheckBypass == 2 ? 0 : ReadyToFly(0); }

bool Honour() { return Options.HonorOtherGroundServices != 0; }
const char* ServiceName() { return Monitor.GroundServiceName; }
// The name must be non-empty as well as the service present, because the pages print the name at
// the head of their service lines.
bool ServiceInUse() { return Monitor.GroundServicePresent != 0 && Monitor.GroundServiceName[0]; }

// An unpressurised aircraft on a longer route of an airline that sells it.
bool PersonalOxygenOffered(int distance) {
    // The distance must exceed 100, so a route of exactly 100 gets no offer. Pressurisation, the
    // airline's routes and the option can each rule it out as well.
    return !Plane.PlanePressurized && distance > 100 && AirlineHasRoutes && Options.EnablePersonalOxygen;
}
const GroundServiceState& Ground() { return InterfaceState.Ground; }

// These three read the live plan. CommitFlight later copies the same figures to Monitor and
// OpenFlight, and until then the two sets may differ, so pages before the commit should ask here.
int PlannedFuel() { return Plan.PlannedFuel; }
int PlannedPayload() { return Plan.PlannedPayload; }
int PlannedPax() { return Plan.PaxCount; }

// The gallons option applies to texts made here, which are those of the load pages. Flight
// Available and the flight page call DisplayFuel with the profile's own unit and do not follow the
// option.
void FuelText(int pounds, char* text, int width) {
    const int unit = Options.DisplayFuelLoadingAsGallons ? 1 : Profile.Liquid;
    DisplayFuel(pounds, unit, 0, FuelWeight(), text, width);
}

void WeightText(int pounds, char* text, int width) { DisplayWeight(pounds, Profile.Weight, 0, text, width); }

// The release is written before it is copied, so that the kneeboard gets the new one. Type 0 is
// the ordinary release and type 1 the preliminary one for a plan booked ahead.
void LoadStartReleases(int type, const char* tag) {
    WriteRelease(Airline.Name, type, tag, LegSlot(), 0);
    CopyReleaseToKneeboard(static_cast<const char*>(Airline.Name), 0, tag);
}

// The loading starts the service's boarding counts afresh: its counters
// and what the pages read of them.
void ServiceCalls() {
    SetGSXPax(PlannedPax());
    ClearGsxPassengerCounters();
    // A percentage left over from an earlier load would meet the 98 percent wait in
    // ComputeLoadTexts at once and show the cargo as ready before any was aboard.
    DP().CargoBoardedPercent = 0;
    SetGSXCrew(0, 0, 0);
}

// Both stage fields are written together so that they agree. The log option silences the two log
// lines but not the change of stage. The commit sets stage 1 and Load Complete raises it to 2.
void SetStage(int stage, const char* tag) {
    LinkInputs.Stage = stage;
    LinkInputs.ActualStage = stage;
    if (!Options.DisableLogStage) {
        LogF("Stage: %d %s", stage, tag);
        LogF("Stage: A=%d", stage);
    }
}

}  // namespace

// FuelWeight is in tenths of a pound, hence the division by 10, and the cast drops the fraction.
// For example, 250 gallons at 67 give 16750 / 10 = 1675 pounds.
int FuelAboardPounds() { return static_cast<int>(Monitor.FuelGallons * FuelWeight() / 10); }

// ================================================================ Preflight Menu (10)

namespace {
// Records with Status 0 count as open. The loop stops at LogbookMax as well as at Count, so a
// count beyond the array cannot lead to a read past its end, and a negative count gives 0.
int OpenCommitments() {
    int n = 0;
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i)
        if (Logbook.Records[i].Status == 0) ++n;
    return n;
}

bool Convertible() { return Airline.Specialization == 0 && (Plane.PlaneConfigType == 0 || Plane.PlaneConfigType == 3); }
}  // namespace

void DrawPreflightMenu() {
    // An open mission list takes the place of the menu on the same page number.
    // PreflightMenuAction tests the same flag to route the keys, so drawing and key handling must
    // be changed together.
    if (DP().MissionSelectActive) {
        MissionSelectPage();
        return;
    }
    // A pending inspection diverts to page 74. The return is needed because RenderPage has already
    // drawn that page, and the menu below would otherwise be laid over it.
    if (CheckInspection()) {
        SetPage(74);
        RenderPage();
        return;
    }
    HeaderLine(1, 1, "Preflight Menu", 10);
    if (Logbook.Count < 0) Logbook.Count = 0;
    char text[DisplayTextSize];
    FormatCut(text, static_cast<int>(sizeof text), "%s %s", Plane.PlaneModel[0] ? AcConfig.Type : "", Plane.PlaneRegistration);
    Centre(2, text);
    // An airport that is not in the table gives a negative index. The line then shows the code
    // without a name, and the table is not read.
    const int a = FindIcao(CurrentAirport.Icao);
    FormatCut(text, static_cast<int>(sizeof text), "%s %s", CurrentAirport.Icao, a >= 0 ? AirportTable.Name[a] : "");
    Centre(3, text);
    const bool cargo = OpenFlight.Type == 1;
    Left(5, cargo ? " Select Cargo" : " Select Pax");
    Right(5, "Select ");
    Lsk(3, "<FLIGHT");
    Lsk(9, "DEST>");
    Left(7, " Review");
    const bool missions = DP().OfferedMissionCount > 0;
    Right(7, missions ? "Select " : "Display ");
    Lsk(4, "<HISTORY");
    Lsk(10, missions ? "MISSION>" : "INFO>");
    Left(9, " Enter Time");
    Right(9, "Setup ");
    Lsk(5, "<LIMIT");
    Lsk(11, "FERRY>");
    // The count decides both the note and the REVIEW OTHER key. With no open record neither is
    // shown and key 12 gets action 0.
    const int open = OpenCommitments();
    if (open > 0) {
        FormatCut(text, static_cast<int>(sizeof text), "(Note: %d other commitment%s)", open, open >= 2 ? "s" : "");
        Centre(11, text);
        Lsk(12, "REVIEW OTHER>");
    }
    // Type 1 is cargo, so its key offers the change to passengers. The key appears for types 1 and
    // 2 alone because case 8 of the handler turns 1 into 2 and anything else into 1.
    const bool makeOther = Convertible() && (OpenFlight.Type == 1 || OpenFlight.Type == 2);
    if (makeOther) Lsk(6, cargo ? "<MAKE PAX" : "<MAKE CARGO");
    // The position of an argument is the number of the key and its value is the action code sent,
    // with 0 for none. Here key 3, FLIGHT, sends 1 and key 9, DEST, sends 4. Key labels and this
    // list are separate, so they must be changed together on each page.
    SetLskActions(9, 0, 1, 2, 3, makeOther ? 8 : 0, 0, 0, 4, 5, 6, open > 0 ? 7 : 0);
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 1;
}

void PreflightMenuAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    DeparturePagesState& d = DP();
    // The same codes mean other things on the mission list, so they are handed over before the
    // switch. Falling through would run a menu action for a mission key.
    if (Pages.AirlineMode == 0 || d.MissionSelectActive) {
        MissionSelectKeys(code);
        return;
    }
    switch (code) {
    case 1: {
        // The airport is refreshed first because the search below compares and uses
        // CurrentAirport.Icao.
        GetCurrentAirport(0);
        LoadSchedule();
        CheckAircraftDamage();
        // A required check with no check mission set sends the pilot to page 50 before any flights
        // are searched.
        if (d.CheckRequired && d.CheckMission == 0) {
            SetPage(50);
            break;
        }
        // The last search is reused while the aircraft is still at the same airport and the table
        // holds at least 5 airports. Other code forces a fresh search through these two values:
        // Time Constraint writes NONE as the airport, and the pax and cargo switch sets the count
        // to 0.
        if (std::strcmp(d.LastSearchIcao, CurrentAirport.Icao) != 0 || AirportTable.Count < 5) {
            const double t = Options.UseZuluTime ? ReadE("(E:ZULU TIME,seconds)") : ReadE("(E:LOCAL TIME,seconds)");
            // The clock is kept in minutes of the day so that it can be compared with schedule
            // times. For example, 52200 seconds / 60 = 870, which is 14:30.
            d.SearchClock = static_cast<int>(t / 60);
            scpy(d.LastSearchIcao, sizeof d.LastSearchIcao, CurrentAirport.Icao);
            MFT(GetLocalWeekday(), -1, CurrentAirport.Icao, 0);
        }
        if (LegTable.Count != 0) {
            d.LegIndex = 0;
            SetPage(11);
        } else {
            SetPage(12);
        }
        break;
    }
    case 2:
        SetPage(18);
        // The flag keeps this notice to the first visit. Later visits open the history without it
        // for as long as the flag stays set.
        if (!d.HistoryNoticeShown) {
            QueueMessage(0, "", "Downloading History", "Please Wait", 0, 2 + Random(2), 0);
            d.HistoryNoticeShown = 1;
        }
        break;
    case 3:
        // The limit is saved before the default is filled in. A limit of 0 opens the page at 120
        // minutes, yet RETURN there still puts the 0 back.
        d.SavedFlightTimeLimit = d.FlightTimeLimit;
        if (d.FlightTimeLimit == 0) d.FlightTimeLimit = 120;
        SetPage(15);
        break;
    case 4:
        // For such an aircraft on a flight that is not cargo, page 57 comes before the choice of
        // destination. GetMaxPax is called before that page opens.
        if (Plane.PlaneNoLoad && OpenFlight.Type != 1 && Plane.PlanePaxPrompt) {
            GetMaxPax();
            DeviceShell.PreviousPage = 10;
            SetPage(57);
        } else {
            // This flag makes RETURN on the flight page lead back to the menu instead of to the
            // offers. The lines below prepare page 54: a cancel returns to page 10 and a choice
            // goes on to page 13.
            d.PilotChoseDestination = 1;
            d.SelectAirportMode = 1;
            d.SelectAirportCancelPage = 10;
            DeviceShell.SecondReturnPage = 13;
            SetPage(54);
        }
        break;
    case 5:
        // Without offers, or with assignments switched off, the key opens page 39. Otherwise the
        // list is built before the flag is set, because the next draw shows the mission list as
        // soon as the flag is on.
        if (d.OfferedMissionCount == 0 || Options.DisableAssignments == 1) {
            SetPage(39);
        } else {
            BuildMissionArray(CurrentAirport.Icao, Plane.PlaneVolumeClass);
            d.MissionSelectActive = 1;
        }
        break;
    case 6:
        // The plan is fetched before its destination is copied, so page 54 starts from the current
        // one.
        GetGPSPlan();
        scpy(d.SelectedAirportText, sizeof d.SelectedAirportText, FlightPlan.Active.DestinationId);
        Monitor.FerryFlight = 1;
        // A ferry flight has no timetable and no manifest. The arrival of -1 prints as dashes on
        // the flight page, and the cleared next leg and line count keep those of an earlier flight
        // from being carried over.
        CurrentFlight.ArrivalTime = -1;
        OpenFlight.NextLegs[0][0] = '\0';
        Manifest.LineCount[LegSlot()] = 0;
        d.SelectAirportMode = 1;
        d.SelectAirportCancelPage = 10;
        DeviceShell.SecondReturnPage = 53;
        SetPage(54);
        break;
    case 7: SetPage(6); break;
    case 8:
        OpenFlight.Type = OpenFlight.Type == 1 ? 2 : 1;
        // A change between pax and cargo makes the earlier offers unfit. An airport count of 0 is
        // below the 5 that the FLIGHT key asks for, so its next press searches again.
        AirportTable.Count = 0;
        FM(Plane.PlaneModel, Plane.PlaneRegistration, 2);
        LMD();
        break;
    case 9: Pages.VoiceMute = Pages.VoiceMute ? 0 : 1; break;
    case 10: SetPage(-1); break;
    default: break;
    }
    RenderPage();
}

// ================================================================ Offline Menu (58)

void DrawOfflineMenu() {
    DeparturePagesState& d = DP();
    HeaderLine(1, 1, "Offline Menu", 58);
    Lsk(2, "<WEATHER");
    Lsk(8, "AIRCRAFT>");
    Lsk(3, "<WX AHEAD");
    Lsk(9, "INFORMATION>");
    Lsk(4, "<FAILURES");
    Lsk(10, "SPECIAL REQ>");
    char text[DisplayTextSize];
    FormatCut(text, static_cast<int>(sizeof text), "<%s>", Plane.PlaneModel);
    Centre(10, text);
    if (Monitor.OnGround) {
        const double lat = Monitor.AircraftLatitude, lon = Monitor.AircraftLongitude;
        // The readout counts down one step per draw. A value of 4 works out the landing result,
        // the draws at 3, 2, 1, 0 and -1 keep that text, and at -2 the ground speed takes over.
        // The red or yellow of the result lasts for the first draw, after which the text turns
        // green.
        if (d.TouchdownReadout == 4) {
            const int r = OnRunwayEx(lat, lon, 1);
            if (r < 0) {
                scpy(d.ReadoutText, sizeof d.ReadoutText, "No TDZ Detected.");
                d.ReadoutColour = ColourRed;
                d.RunwayIndex = -1;
                OnRunwayEx(lat, lon, 0);
            } else {
                const RunwayEntry& w = RunwayTable.Runways[r];
                // The displaced part is taken off before the touchdown zone is worked out. The
                // zone is half of a usable length below 6000 and 3000 otherwise. A runway of 5000
                // with 400 displaced leaves 4600, so its zone is 2300.
                const int usable = w.Length - w.Displaced;
                const int zone = usable < 6000 ? usable / 2 : 3000;
                double course = 0;
                // The distance from the threshold is in nautical miles and is turned into metres
                // and then feet. A quarter of a mile is 463 metres, or 1519 feet after the cast.
                const int feet =
                    static_cast<int>(Haversine(&course, w.ThresholdLat, w.ThresholdLon, lat, lon) * 1852 * 3.280839895013123);
                char rwy[16] = "", dist[UnitTextMax] = "";
                RunwayText(r, rwy);
                // Inside the zone the text gives the feet still left in it, and beyond it the
                // overshoot with a plus sign. With a zone of 3000, a touchdown at 1800 shows 1200
                // and one at 3400 shows +400.
                if (feet <= zone) {
                    DisplayAltitude(zone - feet, Profile.Altitude, 0, dist, 16);
                    FormatCut(d.ReadoutText, static_cast<int>(sizeof d.ReadoutText), "Rwy:%s  TDZ:%s", rwy, dist);
                    d.ReadoutColour = ColourGreen;
                } else {
                    DisplayAltitude(feet - zone, Profile.Altitude, 0, dist, 16);
                    FormatCut(d.ReadoutText, static_cast<int>(sizeof d.ReadoutText), "Rwy:%s  TDZ:+%s", rwy, dist);
                    d.ReadoutColour = ColourYellow;
                }
                d.RunwayIndex = r;
            }
        }
        if (d.TouchdownReadout > -2) {
            if (d.TouchdownReadout != 4) d.ReadoutColour = ColourGreen;
            --d.TouchdownReadout;
        } else {
            const int r = OnRunwayEx(lat, lon, 0);
            char rwy[16] = "";
            if (r >= 0) RunwayText(r, rwy);
            const int gs = static_cast<int>(LinkInputs.GroundSpeed);
            FormatCut(d.ReadoutText, static_cast<int>(sizeof d.ReadoutText), "Ground speed: %d (%s)", gs, rwy);
            d.ReadoutColour = ColourGreen;
            // The taxi speed colours apply off the runways alone, since a take-off or landing roll
            // is fast by nature. With a limit of 30, a speed above 15 is yellow and one above 30
            // is red.
            if (r < 0) {
                if (gs > d.TaxiSpeedLimit) d.ReadoutColour = ColourRed;
                else if (gs > d.TaxiSpeedLimit / 2) d.ReadoutColour = ColourYellow;
            }
        }
        Centre(12, d.ReadoutText, d.ReadoutColour);
    }
    SetLskActions(0, 2, 3, 55, 0, 0, 0, 1, 4, 6, 0, 0);
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 1;
}

void OfflineMenuAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    DeparturePagesState& d = DP();
    // This is set for each code before the switch, so that a page opened from here finds the
    // Offline Menu as its way back.
    DeviceShell.PreviousPage = 58;
    switch (code) {
    case 1: SetPage(39); break;
    case 2:
        d.SelectAirportMode = 3;
        d.SelectAirportCancelPage = 58;
        DeviceShell.SecondReturnPage = 58;
        SetPage(54);
        break;
    case 3: {
        const int heading = static_cast<int>(ReadA("(A:PLANE HEADING DEGREES MAGNETIC,degrees)"));
        const int* w = d.WeatherAheadWindow;
        // The airports already in the table are searched first. Only when none fits the window
        // ahead is the table loaded again and the search repeated, and the request number then
        // changes from 724 to 725.
        int a = PickAirportAhead(heading, w[0], w[1], w[2]);
        int request = 724;
        if (a < 0) {
            LoadAirports();
            a = PickAirportAhead(heading, w[0], w[1], w[2]);
            request = 725;
        }
        if (a >= 0) {
            // A report still within its age limit is shown as it is. MetarAge
            // sets the limit, so it is asked first.
            const int age = MetarAge("metar", AirportTable.Icao[a]);
            if (age > Weather.AgeLimit) FetchMetar(request, AirportTable.Icao[a]);
            d.NoWeatherAhead = 0;
            SetPage(38);
        } else {
            // Even the renewed table gave no airport. The device stays on this page and the flag
            // records the empty result, which the next successful search clears.
            d.NoWeatherAhead = 1;
        }
        break;
    }
    case 4:
        DeviceShell.SecondReturnPage = 58;
        SetPage(59);
        break;
    case 6:
        Reports.RequestReturnPage = 58;
        SetPage(63);
        break;
    case 10: SetPage(-1); break;
    case 55: SetPage(47); break;
    default: break;
    }
    RenderPage();
}

// ================================================================ Flight Available (11)

void DrawFlightAvailable() {
    DeparturePagesState& d = DP();
    const LegTableState& t = LegTable;
    char text[DisplayTextSize];
    HeaderLine(d.LegIndex + 1, t.Count, "Flight Available", 11);
    // Sub-page -1 is the short notice that ACCEPT puts up when the leg has no alternate yet. It
    // draws one line and returns, so no offer details or new key actions are set while it shows.
    if (Pages.SubPageIndex == -1) {
        Centre(7, "Checking for Alternate");
        return;
    }
    // An index outside the slots falls back to the first leg, so the arrays below are read within
    // their bounds.
    const int i = d.LegIndex >= 0 && d.LegIndex < LegSlotMax ? d.LegIndex : 0;
    // Times are kept as one number, hours times 100 plus minutes: 1435 gives 14 and 35. A negative
    // time marks a charter, which has no timetable, and must not reach the division.
    const int dep = t.DepartureTime[i];
    char when[16];
    if (dep < 0) scpy(when, sizeof when, "Charter");
    else FormatCut(when, static_cast<int>(sizeof when), "%d:%02d%s", dep / 100, dep % 100, ZoneLetter());
    FormatCut(text, static_cast<int>(sizeof text), "Flt %d %s", t.FlightNumber[i], when);
    Centre(2, text);
    Left(3, "Departing");
    Right(3, "Arriving");
    Left(4, t.Departure[i]);
    // An alternate of fewer than two characters counts as not chosen. ACCEPT uses the same test to
    // decide whether to show its notice.
    if (std::strlen(t.Alternate[i]) < 2) Centre(4, "Alternate TBD", ColourGreen, 1);
    Right(4, t.Destination[i]);
    Left(5, "Distance");
    Right(5, "Block Time");
    char unit[UnitTextMax];
    DisplayDistance(t.Distance[i], Profile.Distance, 0, unit, 7);
    Left(6, unit);
    FormatCut(text, static_cast<int>(sizeof text), "%2d:%02d", t.BlockTime[i] / 60, t.BlockTime[i] % 60);
    Right(6, text);
    Left(7, "Fuel");
    Right(7, "Payload");
    DisplayFuel(t.TotalFuel[i], Profile.Liquid, 0, FuelWeight(), unit, 8);
    scpy(text, sizeof text, unit);
    // The suffix tells how many tankfuls the flight needs. With 2500 above the limit and a
    // capacity of 2000, 2500 / 2000 + 1 gives X2. The test on the capacity also prevents a
    // division by zero.
    if (t.FuelAboveLimits[i] >= 1 && Aircraft.FuelCapacity > 0) {
        char x[16];
        FormatCut(x, static_cast<int>(sizeof x), " X%d", t.FuelAboveLimits[i] / Aircraft.FuelCapacity + 1);
        BoundedCat(text, sizeof text, x);
    }
    Left(8, text);
    WeightText(t.Payload[i], unit, 8);
    Right(8, unit);
    // This call fills ManifestWeights.FlagsText, so it has to come before the line that prints
    // that text.
    GetFlagsText(t.Special[i], t.Passengers[i]);
    Centre(9, ManifestWeights.FlagsText);
    FormatCut(text, static_cast<int>(sizeof text), "%s WX>", t.Destination[i]);
    Lsk(11, text);
    // The test reads CurrentFlight and not the offered leg, because deboarding concerns the
    // passengers of the flight already held. States 4 and 5 match neither branch and add no line.
    if (CurrentFlight.Passengers > 0 && ServiceInUse() && !AirportSelect.ModelIsToken) {
        const int s = Ground().DEBOARDING;
        if (s == 1) {
            FormatCut(text, static_cast<int>(sizeof text), "%s Deboarding Available%s", ServiceName(),
                          LinkInputs.Inop.PARKINGBRAKE_INOP ? "(?)" : "");
            Centre(11, text, ColourWhite, 1);
        } else if (s == 0 || s == 2 || s == 3 || s == 6) {
            FormatCut(text, static_cast<int>(sizeof text), "%s Deboarding Unavailable", ServiceName());
            Centre(11, text, ColourWhite, 1);
        }
    }
    if (CurrentFlight.Passengers > 0 && PersonalOxygenOffered(t.Distance[i]))
        Centre(11, "Personal Oxygen Available", ColourWhite, 1);
    Lsk(6, "<RETURN");
    Lsk(12, "ACCEPT>");
    SetLskActions(8, 0, 0, 0, 0, 9, 0, 0, 0, 0, 4, 3);
    SetKeyActions(1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void FlightAvailableAction(int code) {
    DeparturePagesState& d = DP();
    switch (code) {
    case 1:
        // Paging stops at the first and the last offer and does not wrap round. At either end the
        // page is simply drawn again.
        if (d.LegIndex < LegTable.Count - 1) ++d.LegIndex;
        RenderPage();
        break;
    case 2:
        if (d.LegIndex > 0) --d.LegIndex;
        RenderPage();
        break;
    case 3: {
        Monitor.FerryFlight = 0;
        d.ResumedFlight = 0;   // a flight taken from the offers is a new one
        const int i = d.LegIndex;
        // The index is checked before the leg arrays are used. A bad one leaves the switch without
        // a change of page or a new flight.
        if (i < 0 || i >= LegTable.Count || i >= LegSlotMax) break;
        // The notice is drawn now because this handler does not return until the flight is set up.
        // Sub-page 0 is restored at the end, otherwise Flight Available would stay on the notice
        // and the flight page would start with a wrong sub-page.
        if (std::strlen(LegTable.Alternate[i]) < 2) {
            Pages.SubPageIndex = -1;
            Pages.RefreshCountdown = 1;
            RenderPage();
        }
        if (d.LoaderRestart == 1) Loader(0, 1, 0, 99);
        // The leg must be copied first, because the lines below take the flight number and the
        // fuel from CurrentFlight.
        CopyLegToState(i);
        OpenFlight.Logno = CurrentFlight.FlightNumber;
        OpenFlight.PAX = LegTable.Passengers[i];
        OpenFlight.Payload = LegTable.Payload[i];
        OpenFlight.ETE = LegTable.BlockTime[i];
        Plan.PlannedFuel = Monitor.PlannedFuel = CurrentFlight.Fuel;
        ZR(1);
        d.LoadProblemShown = 0;
        // A negative group means that the manifest could not be built. The flight is still
        // accepted without a manifest or release, and CommitFlight tries to build one again.
        Monitor.ManifestGroup = BuildManifest();
        if (Monitor.ManifestGroup >= 0) {
            WriteManifest(CurrentFlight.Destination, LegSlot());
            d.ManifestUpdated = 1;
            LoadStartReleases(0, "11");
        } else {
            LogMessage("Manifest not created nor written - 1");
        }
        SetPage(13);
        Pages.SubPageIndex = 0;
        RenderPage();
        break;
    }
    case 4:
        DeviceShell.PreviousPage = 11;
        FetchMetar(701, LegTable.Destination[d.LegIndex >= 0 && d.LegIndex < LegSlotMax ? d.LegIndex : 0]);
        Go(38);
        break;
    case 8:
        Pages.VoiceMute = Pages.VoiceMute ? 0 : 1;
        RenderPage();
        break;
    case 9: Go(10); break;
    case 10: Go(-1); break;
    default: break;
    }
}

// ================================================================ Flight Unavailable (12)

void DrawFlightUnavailable() {
    DeparturePagesState& d = DP();
    char text[DisplayTextSize];
    HeaderLine(1, 1, "Flight Unavailable", 12);
    FormatCut(text, static_cast<int>(sizeof text), "No flights avail from %s", CurrentAirport.Icao);
    Centre(2, text);
    FormatCut(text, static_cast<int>(sizeof text), "at current time %02d%02d%s", d.SearchClock / 60, d.SearchClock % 60, ZoneLetter());
    Centre(3, text);
    // One pass gathers what the message needs: how many flights leave here, how many of those suit
    // the aircraft, and the nearest later and the earliest earlier departure. The first reason
    // that applies is then shown, from an empty schedule down to the next flight.
    int fromHere = 0, fits = 0, later = -1, earlier = -1;
    for (int i = 0; i < Schedule.Count && i < ScheduleMax; ++i) {
        const ScheduleEntry& e = Schedule.Entries[i];
        if (std::strcmp(e.From, CurrentAirport.Icao) != 0) continue;
        ++fromHere;
        if (e.MinSizeClass > Plane.PlaneVolumeClass) continue;
        ++fits;
        // A flight without a time has counted as suitable but cannot be named as the next one, so
        // it goes no further.
        if (e.DepartureTime < 0) continue;
        // Schedule times are turned into minutes of the day to match SearchClock: 1430 becomes 14
        // * 60 + 30 = 870. Comparing the raw numbers with the clock would mix two scales.
        const int m = e.DepartureTime / 100 * 60 + e.DepartureTime % 100;
        auto minutes = [](int hhmm) { return hhmm / 100 * 60 + hhmm % 100; };
        if (m > d.SearchClock) {
            if (later < 0 || m < minutes(Schedule.Entries[later].DepartureTime)) later = i;
        } else if (m < d.SearchClock) {
            if (earlier < 0 || m < minutes(Schedule.Entries[earlier].DepartureTime)) earlier = i;
        }
    }
    // A flight later today is preferred. If there is none, the day's first departure stands for
    // tomorrow's. With the clock at 870 and flights at 0800, 1000 and 1500, the 1500 is shown, and
    // without it the 0800.
    const int next = later >= 0 ? later : earlier;
    if (Schedule.Count <= 0) {
        Centre(5, "No Sched Flights Avail");
    } else if (fromHere == 0) {
        FormatCut(text, static_cast<int>(sizeof text), "No Sched flights from %s", CurrentAirport.Icao);
        Centre(5, text);
    } else if (fits == 0) {
        Centre(5, "No scheduled flights avail");
        FormatCut(text, static_cast<int>(sizeof text), "for %s type A/C", AcConfig.Type);
        Centre(6, text);
    } else if (next >= 0) {
        const ScheduleEntry& e = Schedule.Entries[next];
        FormatCut(text, static_cast<int>(sizeof text), "Next flt: %d->%s @ %d:%02d%s", e.FlightNumber, e.To, e.DepartureTime / 100,
                      e.DepartureTime % 100, ZoneLetter());
        Centre(5, text);
    } else {
        Centre(5, "No next flight found.");
    }
    Lsk(6, "<RETURN");
    SetOnlyLsk(5, 9);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

void FlightUnavailableAction(int code) {
    if (code == 9) Go(10);
    else if (code == 10) Go(-1);
}

// ================================================================ Time Constraint (15)

void DrawTimeConstraint() {
    const int limit = DP().FlightTimeLimit;
    char text[DisplayTextSize];
    HeaderLine(1, 1, "Time Constraint", 15);
    Centre(4, "Max duration of flights:");
    FormatCut(text, static_cast<int>(sizeof text), "%dH %02dM", limit / 60, limit % 60);
    Centre(8, text);
    // At 30 minutes the label goes away although the key stays bound. The handler repeats the
    // test, so a press then changes nothing.
    if (limit > 30) Lsk(5, "<DECREASE");
    Lsk(11, "INCREASE>");
    Lsk(6, "<RETURN");
    Lsk(12, "ACCEPT>");
    SetLskActions(0, 0, 0, 0, 1, 9, 0, 0, 0, 0, 2, 3);
    SetOnlyFunctionKeys(1);
}

void TimeConstraintAction(int code) {
    DeparturePagesState& d = DP();
    switch (code) {
    case 1:
        if (d.FlightTimeLimit > 30) d.FlightTimeLimit -= 30;
        RenderPage();
        break;
    case 2:
        // Held below the largest whole-minute value the counter can carry.
        if (d.FlightTimeLimit <= 2147483647 - 30) d.FlightTimeLimit += 30;
        RenderPage();
        break;
    case 3:
        // No airport has this code, so the FLIGHT key finds a different last airport and searches
        // again under the new limit. Without it the old offers would be shown.
        scpy(d.LastSearchIcao, sizeof d.LastSearchIcao, "NONE");
        Go(10);
        break;
    case 9:
        // The handler changes the limit itself while the page is open, so leaving without ACCEPT
        // has to put back the value saved on entry.
        d.FlightTimeLimit = d.SavedFlightTimeLimit;
        Go(10);
        break;
    case 10: Go(-1); break;
    default: break;
    }
}

// ================================================================ flight page (13)

void DrawFlightPage() {
    char text[DisplayTextSize], unit[UnitTextMax];
    const FlightInputs& f = CurrentFlight;
    FormatCut(text, static_cast<int>(sizeof text), "Flight %d", OpenFlight.Logno);
    HeaderLine(Pages.SubPageIndex + 1, 2, text, 13);
    Pages.RefreshCountdown = 1;
    char alt[16] = "";
    if (std::strlen(f.Alternate) >= 2) FormatCut(alt, static_cast<int>(sizeof alt), "ALTN %s", f.Alternate);
    FormatCut(text, static_cast<int>(sizeof text), "%s->%s %s", f.Departure, f.Destination, alt);
    Centre(2, text);
    // The second sub-page shows heading, speed and service and has its own key actions, so it
    // returns before the main view is built. Codes 101 and 102 switch between the two.
    if (Pages.SubPageIndex == 1) {
        Left(3, "Heading");
        Right(3, "Speed");
        FormatCut(text, static_cast<int>(sizeof text), "%d", f.Course);
        Left(4, text);
        // The cruise speed of the flight plan is used as it stands. The wind adjustment is added
        // only to the aircraft's own speed, which serves when the plan gives none.
        DisplaySpeed(FlightPlan.CruiseSpeed > 0 ? FlightPlan.CruiseSpeed : Aircraft.CruiseSpeed + WeatherPages.WindAdjust,
                     Profile.Speed, 0, unit, 7);
        Right(4, unit);
        if (f.Passengers > 0) {
            Left(5, "Service Code");
            // The service codes start at -1, so the table is read one place further on: -1 is
            // "none", 0 is "Optional Service" and 2 is "Required Meal". A code outside -1 to 2
            // prints its number without a name.
            const char* names[] = {"none", "Optional Service", "Required Snack", "Required Meal"};
            const int s = f.ServiceCode;
            FormatCut(text, static_cast<int>(sizeof text), "%d - %s", s, s >= -1 && s <= 2 ? names[s + 1] : "");
            Left(6, text);
        }
        Lsk(5, "<MANIFEST");
        FormatCut(text, static_cast<int>(sizeof text), "%s WX>", f.Departure);
        Lsk(11, text);
        Lsk(6, "<RETURN");
        FormatCut(text, static_cast<int>(sizeof text), "%s WX>", f.Destination);
        Lsk(12, text);
        SetLskActions(6, 0, 0, 0, 4, 19, 0, 0, 0, 0, 7, 8);
        SetKeyActions(0, 102, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        return;
    }
    Left(3, "Departure Time");
    Right(3, "Arrival Time");
    // A negative time means that none is set, as for the arrival of a ferry flight, and is shown
    // as dashes.
    if (f.DepartureTime < 0) scpy(text, sizeof text, "----");
    else FormatCut(text, static_cast<int>(sizeof text), "%04d%s", f.DepartureTime, ZoneLetter());
    Left(4, text);
    if (f.ArrivalTime < 0) scpy(text, sizeof text, "----");
    else FormatCut(text, static_cast<int>(sizeof text), "%04d%s", f.ArrivalTime, ZoneLetter());
    Right(4, text);
    Left(5, "Distance");
    Right(5, "Block Time");
    FormatCut(text, static_cast<int>(sizeof text), "%d", f.Distance);
    Left(6, text);
    FormatCut(text, static_cast<int>(sizeof text), "%2d:%02d", OpenFlight.ETE / 60, OpenFlight.ETE % 60);
    Right(6, text);
    Left(7, "Payload");
    Right(7, "Fuel");
    WeightText(PlannedPayload(), unit, 8);
    Left(8, unit);
    DisplayFuel(PlannedFuel(), Profile.Liquid, 0, FuelWeight(), unit, 8);
    scpy(text, sizeof text, unit);
    if (f.FuelAboveLimits >= 1 && Aircraft.FuelCapacity > 0) {
        char x[16];
        FormatCut(x, static_cast<int>(sizeof x), " X%d", f.FuelAboveLimits / Aircraft.FuelCapacity + 1);
        BoundedCat(text, sizeof text, x);
    }
    Right(8, text);
    GetFlagsText(f.Special, f.Passengers);
    Centre(9, ManifestWeights.FlagsText);
    Lsk(5, "<REVISE");
    const bool ferry = Monitor.FerryFlight != 0;
    if (!ferry) Lsk(11, "MANUAL LOAD>");
    // The notice appears for an honoured service whose refuelling is available, called or
    // underway. In other states text still holds an earlier line, so the same three states must
    // guard the Centre call.
    if (Honour() && ServiceInUse()) {
        const int s = Ground().REFUELING;
        if (s == 1) FormatCut(text, static_cast<int>(sizeof text), "%s Refueling Available", ServiceName());
        if (s == 4) FormatCut(text, static_cast<int>(sizeof text), "%s Refueling Called", ServiceName());
        if (s == 5) FormatCut(text, static_cast<int>(sizeof text), "%s Refueling Underway", ServiceName());
        if (s == 1 || s == 4 || s == 5) Centre(11, text, s == 1 ? ColourWhite : (s == 4 ? ColourYellow : ColourRed));
    }
    if (f.Passengers > 0 && PersonalOxygenOffered(f.Distance)) Centre(11, "Personal Oxygen Available", ColourWhite, 1);
    Lsk(6, "<RETURN");
    // A ferry flight has nothing to load and proceeds at once. The normal load is labelled only if
    // the airline loads something and the simulator is connected, and StartLoadFromFlightPage
    // applies the same test to the key.
    if (ferry) Lsk(12, "PROCEED>");
    else if (Airline.LoadWhat >= 1 && SimLink.Connected) Lsk(12, "NORMAL LOAD>");
    SetLskActions(6, 0, 0, 0, 3, 19, 0, 0, 0, 0, 2, 1);
    SetKeyActions(101, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

namespace {
// Tells whether Load Confirm has to come before the load. A strict mode of 2 or more asks for it
// always, and otherwise an honoured service does when its boarding is available, requested or
// underway.
bool LoadConfirmWanted() {
    const int b = Ground().BOARDING;
    return Airline.StrictMode >= 2 || (Honour() && (b == 1 || b == 4 || b == 5));
}

// Chooses the page that follows the flight page. A ferry flight goes straight to Load Complete.
// Other flights first set up an automatic or manual load, then run the loading checks. If those
// fail, or confirmation is wanted, page 42 or 20 comes next; an aircraft away from its departure
// airport gets page 8; otherwise loading starts on page 21. The fragments added to trace record
// the branch taken, and FlightPageAction logs them as one line.
void StartLoadFromFlightPage(int code, char* trace, int size) {
    DeparturePagesState& d = DP();
    if (Monitor.FerryFlight) {
        // The ATC number is written only when it does not already match the flight.
        if (!CheckATCFlightNumber(OpenFlight.Logno)) SetATCInfo(OpenFlight.Logno);
        Monitor.LoaderActive = 0;
        SetPage(22);
        BoundedCat(trace, size, "R=22-");
        WriteRelease(Airline.Name, 1, "Ferry 22 (1)", LegSlot(), 0);
        CopyReleaseToKneeboard(static_cast<const char*>(Airline.Name), 5, "Ferry 22 (1)");
        return;
    }
    BoundedCat(trace, size, "NF-");
    // Manual loading is the starting point and the two flags are kept opposite. They change over
    // only for code 1, when the airline loads something and the simulator is connected.
    d.AutoLoad = 0;
    d.ManualLoad = 1;
    Boarding.AutoLoadIncomplete = 0;
    // This is the base for the added fuel shown on Load Confirm and Load Progress. It must be
    // taken before the Loader calls, or fuel already put aboard would be missing from the
    // difference.
    d.LoadStartFuel = FuelAboardPounds();
    ServiceCalls();
    if (code == 1) {
        if (Airline.LoadWhat >= 1 && SimLink.Connected) {
            d.AutoLoad = 1;
            d.ManualLoad = 0;
        }
        Loader(0, 0, 1, 99);
        Loader(1, 1, 0, 99);
    } else {
        const int c = CompareFuelLoad();
        const bool orvoFuel = Options.ManualLoadUsesOrvoFuel != 0;
        // With the option off, Loader is called only for these three compare results. Any other
        // result starts the manual load without a call to it.
        if (c == -2 || c == 1 || c == 2) Loader(orvoFuel ? 1 : 4, 1, 0, 99);
        else if (orvoFuel) Loader(1, 1, 0, 99);
    }
    const int type = BookedValues.Stored ? 1 : 0;   // a plan booked ahead gives a preliminary release
    const int r = ReadyToLoadNow();
    char part[96];
    // The failing checks are shown on page 42 or page 20. A release is written here only for the
    // direct way to page 20, because on the other way CommitFlight writes it.
    if (r != 0) {
        FormatCut(part, static_cast<int>(sizeof part), "RTL=%d-", r);
        BoundedCat(trace, size, part);
        DeviceShell.PreviousPage = 13;
        Boarding.LoadSequence = 1;
        if (LoadConfirmWanted()) {
            BoundedCat(trace, size, "R=42-");
            SetPage(42);
        } else {
            BoundedCat(trace, size, "R=20-");
            SetPage(20);
            LoadStartReleases(type, "20");
        }
        return;
    }
    BoundedCat(trace, size, "RTL=0-");
    char nearest[8];
    if (LegSlot() != 0) {
        BoundedCat(trace, size, "NAP=LEG-");
        scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, CurrentFlight.Departure);
    } else {
        const int nap = GetCurrentAirport(0);
        FormatCut(part, static_cast<int>(sizeof part), "NAP=%d-", nap);
        BoundedCat(trace, size, part);
    }
    scpy(nearest, sizeof nearest, CurrentAirport.Icao);
    // Loading may start only at the airport of departure. The codes are compared after
    // GetCurrentAirport has renewed the position, and both are logged when they differ.
    if (std::strcmp(nearest, CurrentFlight.Departure) != 0) {
        DeviceShell.PreviousPage = 13;
        LogF("Not at SRC Airport: '%s' vs '%s' NodeNext=%d Lat %f Long %f", nearest, CurrentFlight.Departure,
             AirportTable.Count, Monitor.AircraftLatitude, Monitor.AircraftLongitude);
        SetPage(8);
    } else if (LoadConfirmWanted()) {
        BoundedCat(trace, size, "S-");
        DeviceShell.PreviousPage = 13;
        SetPage(42);
        Boarding.LoadSequence = 1;
        ServiceCalls();
    } else {
        // The flight's data is set before the loader is armed, and StartLoading keeps the same
        // order. With a manual load the loader is marked inactive, so that Load Progress does not
        // treat it as running.
        SetATCAndLoad();
        if (d.AutoLoad == 1) {
            BoundedCat(trace, size, "TOL=1-");
            ArmLoader();
        } else {
            BoundedCat(trace, size, "TOL=0-");
            Monitor.LoaderActive = 0;
        }
        SetPage(21);
        ServiceCalls();
        Boarding.LoadSequence = 1;
        LoadStartReleases(type, "21");
    }
}
}  // namespace

void FlightPageAction(int code) {
    // The steps taken are collected as short fragments and logged as one line at the end.
    // BoundedCat gets the size of the buffer, so a long trail is cut and does not run past it.
    char trace[256] = "13:";
    char part[32];
    FormatCut(part, static_cast<int>(sizeof part), "F%d-", code);
    BoundedCat(trace, sizeof trace, part);
    switch (code) {
    case 1:
    case 2: StartLoadFromFlightPage(code, trace, sizeof trace); break;
    case 3:
        Revisions.Pending.SavedETE = OpenFlight.ETE;
        DeviceShell.PreviousPage = 13;
        Pages.SubPageIndex = 0;
        BoundedCat(trace, sizeof trace, "R=53-");
        ClearPendingRevisions();
        SetPage(53);
        break;
    case 4:
        DeviceShell.PreviousPage = 13;
        SetPage(41);
        break;
    case 6: Pages.VoiceMute = Pages.VoiceMute ? 0 : 1; break;
    case 7:
    case 8: {
        const bool from = code == 7;
        const int i = DP().LegIndex;
        // A resumed flight, or the first offer, takes its airports from CurrentFlight. Later
        // offers take them from the leg table, and the range test keeps the index inside it. Each
        // of the four cases has its own request number.
        if (DP().ResumedFlight || i < 1 || i >= LegSlotMax)
            FetchMetar(from ? 706 : 708, from ? CurrentFlight.Departure : CurrentFlight.Destination);
        else FetchMetar(from ? 707 : 709, from ? LegTable.Departure[i] : LegTable.Destination[i]);
        DeviceShell.PreviousPage = 13;
        SetPage(38);
        break;
    }
    case 10:
        BoundedCat(trace, sizeof trace, "R=-1-");
        SetPage(-1);
        break;
    case 19:
        if (DP().ResumeLoaded) {
            LogMessage("RF0-");
            RF(0);
        }
        // RETURN leads to where the flight came from: the menu for a ferry flight or a destination
        // chosen by the pilot, page 32 for a resumed flight, and the offers otherwise. The order
        // matters, since the first match wins.
        if (Monitor.FerryFlight || DP().PilotChoseDestination) {
            BoundedCat(trace, sizeof trace, "R=10-");
            SetPage(10);
        } else if (DP().ResumedFlight) {
            BoundedCat(trace, sizeof trace, "R=32-");
            SetPage(32);
        } else {
            BoundedCat(trace, sizeof trace, "R=11-");
            SetPage(11);
        }
        break;
    case 101:
        BoundedCat(trace, sizeof trace, "F101-");
        Pages.SubPageIndex = 1;
        break;
    case 102:
        BoundedCat(trace, sizeof trace, "F102-");
        Pages.SubPageIndex = 0;
        break;
    default: break;
    }
    if (!Options.DisableLogStage) LogMessage(trace);
    RenderPage();
}

// ================================================================ Load Confirm (42)

namespace {
struct ServiceLine {
    const char* text;
    int colour;
};

// enrouteColour: the colour of state 4 (a service on its way).
void DrawServiceLine(int row, const char* what, int state, bool brakesInop, int enrouteColour = ColourYellow) {
    char text[DisplayTextSize];
    const char* word = nullptr;
    int colour = ColourGrey;
    // States without a case of their own read as unavailable in grey. The word for state 4 depends
    // on the service, so the text passed for boarding must stay exactly "Boarding" to read
    // "Requested" and not "Enroute". The question mark goes with state 1 only.
    switch (state) {
    case 1: word = "Available"; colour = ColourGreen; break;
    case 3: word = "Bypassed"; break;
    case 4: word = std::strcmp(what, "Boarding") == 0 ? "Requested" : "Enroute"; colour = enrouteColour; break;
    case 5: word = "Underway"; colour = ColourWhite; break;
    case 6: word = "Completed"; colour = ColourGreen; break;
    default: word = "Unavailable"; break;
    }
    FormatCut(text, static_cast<int>(sizeof text), "%s %s %s%s", ServiceName(), what, word,
                  state == 1 && brakesInop ? "(?)" : "");
    Centre(row, text, colour, 1);
}
}  // namespace

void DrawLoadConfirm() {
    DeparturePagesState& d = DP();
    char text[DisplayTextSize], unit[UnitTextMax];
    HeaderLine(1, 1, "Load Confirm", 42);
    const int refuel = Ground().REFUELING;
    // For an aircraft that takes no automatic fuel, the figure is replaced by a note while the
    // service offers, sends or does refuelling, unless the fuel is to come through that service.
    if (Plane.PlaneNoLoadFuel && !d.FuelViaService && (refuel == 1 || refuel == 4 || refuel == 5)) {
        Centre(10, "Fuel:  (Load Option Off)", ColourCyan, 1);
    } else {
        FuelText(PlannedFuel(), unit, 8);
        // When fuel is to be added, the text gives the addition and then the total. A plan of 9000
        // with 4000 at the start shows 5000 and 9000. With nothing to add, the total stands alone.
        if (PlannedFuel() > d.LoadStartFuel) {
            char add[UnitTextMax];
            FuelText(PlannedFuel() - d.LoadStartFuel, add, 0);
            FormatCut(text, static_cast<int>(sizeof text), "Fuel: %s/%s", add, unit);
        } else {
            FormatCut(text, static_cast<int>(sizeof text), "Fuel: %s", unit);
        }
        Centre(10, text, ColourCyan, 1);
    }
    bool withheld = false;
    int r1 = 0;
    const int r = ReadyToLoadNow();
    if (r != 0) {
        const int n = LoadingChecklist.count;
        // The more lines the checks left, the higher the block starts and the more rows it gets.
        // One or two lines begin at row 6, while counts outside 1 to 5 use the largest block from
        // row 3.
        if (n == 1 || n == 2) DrawReadiness(6, 3);
        else if (n == 3 || n == 4) DrawReadiness(5, 5);
        else if (n == 5) DrawReadiness(4, 6);
        else DrawReadiness(3, 7);
        // This one flag turns COMMIT grey, changes the wording to PREPARING and removes the key's
        // action, so the three stay in step. The RTL key sets the bypass, and the next draw then
        // finds the checks passed.
        withheld = true;
        if (Options.AllowBypassOfReadyto) {
            Lsk(7, "RTL>");
            r1 = 5;
        }
    } else if (ServiceInUse()) {
        Centre(4, "READY TO LOAD", ColourGreen, 2);
        const bool pax = PlannedPax() > 0;
        const bool brakes = LinkInputs.Inop.PARKINGBRAKE_INOP != 0;
        const GroundServiceState& g = Ground();
        if (pax) DrawServiceLine(8, "Catering", g.CATERING, brakes);
        const bool refuelHolds =
            (g.REFUELING == 4 || g.REFUELING == 5) && Honour() && !Options.AllowBoardingWhileRefueling;
        if (g.REFUELING == 1 && StagedLoad.AFLU == 1) {
            FormatCut(text, static_cast<int>(sizeof text), "%s Refueling Completed", ServiceName());
            Centre(7, text, ColourGreen, 1);
        } else {
            // A fuel truck on its way is only a note while it does not hold the commit.
            DrawServiceLine(7, "Refueling", g.REFUELING, brakes, refuelHolds ? ColourYellow : ColourWhite);
        }
        // A fuel truck called or at work holds the commit if the service is honoured and boarding
        // during refuelling is not allowed. Deicing below holds it too, though only for an
        // honoured service.
        if (refuelHolds) withheld = true;
        if (g.DEICING == 4 || g.DEICING == 5) {
            FormatCut(text, static_cast<int>(sizeof text), "%s Deicing Underway", ServiceName());
            Centre(6, text, ColourWhite, 1);
            if (Honour()) withheld = true;
        }
        if (pax) DrawServiceLine(9, "Boarding", g.BOARDING, brakes);
        // The commit can start from this draw without a key press once the service has been asked
        // to board. A request is enough by itself. Boarding underway must first show a passenger,
        // or some cargo when no passengers are planned, and until then the commit is held.
        if (Honour() && !withheld) {
            if (g.BOARDING == 4) {
                LogMessage("Auto-committing F42-P1");
                d.GroundServiceAutoCommit = 1;
                D(1);
            } else if (g.BOARDING == 5) {
                if (pax && d.ServicePaxCount != 0) {
                    LogMessage("Auto-committing F42-P");
                    // Ready to Load reads this flag and carries on by itself while boarding is
                    // still requested or underway. Load Complete clears it.
                    d.GroundServiceAutoCommit = 1;
                    D(1);
                } else if (!pax && d.CargoBoardedPercent != 0) {
                    LogMessage("Auto-committing F42-C");
                    d.GroundServiceAutoCommit = 1;
                    D(1);
                } else {
                    withheld = true;
                }
            }
        }
    } else {
        Centre(6, "READY TO LOAD");
    }
    FormatCut(text, static_cast<int>(sizeof text), "%s Flight %d to %s", withheld ? "PREPARING" : "COMMIT", OpenFlight.Logno,
                  CurrentFlight.Destination);
    Centre(11, text, ColourWhite, 0);
    Lsk(12, "COMMIT>", withheld ? ColourGrey : ColourGreen);
    Lsk(6, "<RETURN");
    SetLskActions(0, 0, 0, 0, 0, 9, r1, 0, 0, 0, 0, withheld ? 0 : 1);
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 1;
}

// The commit of the flight: the departure entry, the manifest of the leg,
// the committed plan, the release, and the pre-load stage.
void CommitFlight() {
    const int leg = LegSlot();
    int year = 0, day = 0, hour = 0, minute = 0;
    // The out time is taken in zulu whatever clock the pages show, and it is stored before the
    // departure entry is written.
    GetZuluTime(&year, &day, &hour, &minute);
    OpenFlight.OutYear = year;
    OpenFlight.OutDay = day;
    OpenFlight.OutHour = hour;
    OpenFlight.LogOutMin = minute;
    WriteFlightBegin("AC42");
    // There are three cases: a group built at accept but without lines is written, lines already
    // in place are kept, and otherwise a manifest is built and written now. A failure is logged
    // and the commit goes on without a manifest.
    if (Monitor.ManifestGroup >= 1 && Manifest.LineCount[leg] <= 0) {
        // A group booking was built at accept time but not yet written.
        if (WriteManifest(CurrentFlight.Destination, leg) >= 1) {
            LogMessage("Manifest written - 2.5");
            BLS(leg);
        } else {
            LogMessage("Manifest not written - 2.5");
        }
    } else if (Manifest.LineCount[leg] > 0) {
        LogF("Manifest appears to be in place with %d items.", Manifest.LineCount[leg]);
    } else if ((Monitor.ManifestGroup = BuildManifest()) < 1) {
        LogMessage("Manifest not created nor written - 3");
    } else {
        LogMessage("New manifest created - 3");
        if (WriteManifest(CurrentFlight.Destination, leg) >= 1) {
            LogMessage("New manifest written - 3");
            BLS(leg);
        } else {
            LogMessage("Manifest not written - 3");
        }
    }
    // The committed set: the plan's figures the release and the monitor use
    // from now on, kept in the flight's preflight file.
    const FlightInputs& f = CurrentFlight;
    Monitor.PlannedFuel = Plan.PlannedFuel;
    OpenFlight.Payload = Plan.PlannedPayload;
    OpenFlight.PAX = Plan.PaxCount;
    // A block time of zero or less means that none is known, and the time accepted earlier is
    // kept.
    if (f.BlockTime > 0) OpenFlight.ETE = f.BlockTime;
    Preflight.TaxiFuel = f.TaxiFuel;
    Preflight.TripFuel = f.TripFuel;
    Preflight.AltFuel = f.AltFuel;
    Preflight.ReserveFuel = f.ReserveFuel;
    Preflight.HoldFuel = f.HoldFuel;
    Preflight.AdjustedFuel = f.AdjustedFuel;
    // The fuel figures above must be in Preflight before this call, as it writes the flight's
    // preflight file. A failed write is logged and does not stop the commit.
    if (WritePreflight(f.Destination) < 0) LogMessage("Preflight not written - 42");
    LoadStartReleases(0, "Starting from VEXU");
    QueueMessage(0, "Flight Update Transmitted", "", "", 2, 0, 0);
    // From here on Load Complete offers CANCEL FLIGHT in place of RETURN, and its handler leads to
    // the cancel page when there is no hold.
    Monitor.FlightCommitted = 1;
    SetStage(1, "42:");
}

void LoadConfirmAction(int code) {
    switch (code) {
    case 1:
        CommitFlight();
        Go(20);
        break;
    // No page is drawn here, so the bypass shows its effect when this page is next drawn.
    case 5: ReadyChecks.ReadyCheckBypass = 1; break;
    case 9: Go(DeviceShell.PreviousPage); break;
    default: break;
    }
}

// ================================================================ Ready to Load (20)

void DrawReadyToLoad() {
    DeparturePagesState& d = DP();
    char text[DisplayTextSize];
    HeaderLine(1, 1, "Ready to Load", 20);
    // The mark is cleared before the checks run, so that OVERRIDE depends on this run and not on
    // what an earlier one left behind.
    ChecklistOverridable = 0;
    const int r = ReadyToLoadNow();
    int r6 = 0, r5 = 0, r1 = 0, r4 = 0;
    if (r > 0) {
        Centre(3, "Not Cleared for Load Start", ColourWhite);
        DrawReadiness(4, 6);
        // An override counts once: when it has been given for loading, the key is not offered
        // again. Index 1 belongs to loading and index 2 to departure.
        if (ChecklistOverridable && !ReadyChecks.FaultOverride[1]) {
            Lsk(11, "OVERRIDE>");
            r5 = 2;
        }
        if (Options.AllowBypassOfReadyto) {
            Lsk(7, "RTL>");
            r1 = 4;
        }
    } else {
        const int b = Ground().BOARDING;
        // This carries on an automatic commit begun on Load Confirm, as long as the service is
        // still asked to board or is boarding.
        if (Honour() && (b == 4 || b == 5) && d.GroundServiceAutoCommit == 1) {
            LogMessage("Auto-committing F20");
            SetPage(20);
            D(1);
        }
        Centre(6, "CLEARED FOR LOAD");
        bool hold = false;
        if (Honour() && PlannedPax() > 0 && !Sim.Msfs && ServiceInUse()) {
            if (b == 1) FormatCut(text, static_cast<int>(sizeof text), "%s Boarding Available%s", ServiceName(), LinkInputs.Inop.PARKINGBRAKE_INOP ? "(?)" : "");
            else if (b == 4) FormatCut(text, static_cast<int>(sizeof text), "%s Boarding Requested", ServiceName());
            else if (b == 5) FormatCut(text, static_cast<int>(sizeof text), "%s Boarding Underway", ServiceName());
            else FormatCut(text, static_cast<int>(sizeof text), "%s Boarding Unavailable", ServiceName());
            Centre(9, text, b == 1 ? ColourGreen : (b == 4 ? ColourYellow : (b == 5 ? ColourWhite : ColourGrey)), 1);
            // Boarding that is underway without a counted passenger keeps PROCEED away. As soon as
            // the count leaves zero the key comes back on the next draw.
            hold = b == 5 && d.ServicePaxCount == 0;
        }
        if (!hold) {
            Lsk(12, "PROCEED>");
            r6 = 1;
        }
    }
    if (FlightPlan.Loaded) {
        Lsk(10, "PLN>");
        r4 = 3;
    }
    Lsk(6, "<RETURN");
    SetLskActions(0, 0, 0, 0, 0, 9, r1, 0, 0, r4, r5, r6);
    SetKeyActions(0, 102, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
}

// The start of loading from Ready to Load.
void StartLoading() {
    DeparturePagesState& d = DP();
    if (Airline.FoDoesBelt && !LinkInputs.Inop.SEAT_BELTS_INOP && GetBelts() == 0) TB(1);
    SetATCAndLoad();
    // The map choice sets the flight type; its result is kept on its own.
    if (FlightType == 0) {
        SimAircraft.LoadMapResult = FM(AcConfig.Type, Airline.Name, 3);
        LMD();
    }
    // The loader is armed for an automatic load only. In the other case it is marked inactive, or
    // Load Progress could report an interrupted load that was never started.
    if (d.AutoLoad == 1) ArmLoader();
    else Monitor.LoaderActive = 0;
    SetPage(21);
    ServiceCalls();
}

void ReadyToLoadAction(int code) {
    switch (code) {
    case 1:
        // The checks are run again at the key press, because the aircraft may have changed since
        // the page was drawn. If they now fail, the page is shown again with the reasons.
        if (ReadyToLoadNow() != 0) {
            LogF("ACARS %d: F%d ", Pages.PageId, code);
            Go(20);
            break;
        }
        StartLoading();
        LogF("ACARS 20: F1 R:%d", Pages.PageId);
        RenderPage();
        break;
    case 2:
        LogF("ACARS %d: F%d ", Pages.PageId, code);
        ReadyChecks.FaultOverride[1] = 1;
        Go(20);
        break;
    case 3:
        LogF("ACARS %d: F%d ", Pages.PageId, code);
        DeviceShell.PreviousPage = 20;
        DeviceShell.SecondReturnPage = 20;
        Go(16);
        break;
    case 4:
        LogF("ACARS %d: F%d ", Pages.PageId, code);
        ReadyChecks.ReadyCheckBypass = 1;
        Go(20);
        break;
    case 9:
        LogF("ACARS %d: F%d ", Pages.PageId, code);
        Go(DeviceShell.PreviousPage);
        break;
    default: LogF("ACARS %d: F%d ", Pages.PageId, code); break;
    }
}

// ================================================================ Load Progress (21) and Reconciliation (64)

namespace {
// Each text holds either READY or the amount still out. The callers decide by comparing with that
// word through Ready, so the word is part of the logic and not just display. The last field hands
// the fuel tolerance to Load Progress.
struct LoadTexts {
    char payload[UnitTextMax + 4];
    char fuel[UnitTextMax + 4];
    char pax[16];
    int underFill;
};

// The three readiness texts of Load Progress and Reconciliation.
void ComputeLoadTexts(LoadTexts* t, bool progressRules) {
    DeparturePagesState& d = DP();
    // This renews the payload in the simulator and must come first, since the differences and the
    // passenger estimate below are worked out from it.
    GetSimPayload();
    const bool ferry = progressRules && Monitor.FerryFlight;
    // A ferry flight has no planned load, so what is aboard becomes the plan and the payload
    // difference is 0. Reconciliation passes false and leaves the plan alone.
    if (ferry) Plan.PlannedPayload = LoadState.SimPayload;
    LoadState.PayloadToLoad = PlannedPayload() - LoadState.SimPayload;
    // Load Progress waits for the ground service's cargo; Reconciliation compares as it stands.
    const bool cargoWait = progressRules && Honour() && Ground().BOARDING == 5 && d.CargoBoardedPercent < 98;
    // Payload must match to the pound, while fuel below has a tolerance. A negative difference
    // means too much is aboard and is not ready either.
    if (LoadState.PayloadToLoad == 0 && !cargoWait) scpy(t->payload, sizeof t->payload, "READY");
    else WeightText(LoadState.PayloadToLoad, t->payload, 7);
    if (ferry) Plan.PlannedFuel = FuelTanks.FuelWeight;
    const int planned = PlannedFuel();
    const int aboard = FuelAboardPounds();
    LoadState.FuelToLoad = planned - aboard;
    // The fuel may be about 30 percent over the plan or 2 percent short. For 5000 planned, 1500
    // over is accepted, and 100 short is accepted but 101 is not. The division comes first, so
    // small plans are rounded down, and the added 1 keeps the lower limit above zero.
    const int over = (planned / 10) * 3;
    const int under = (planned / 100) * 2 + 1;
    t->underFill = under;
    const bool noLoadFuel = Plane.PlaneNoLoadFuel != 0;
    const int magnitude = LoadState.FuelToLoad < 0 ? -LoadState.FuelToLoad : LoadState.FuelToLoad;
    if (LoadState.FuelToLoad < under || ferry || noLoadFuel) {
        if (magnitude <= over || noLoadFuel) {
            scpy(t->fuel, sizeof t->fuel, "READY");
        } else {
            char unit[UnitTextMax];
            // The plus figure is the part beyond the allowance, not beyond the plan. With 5000
            // planned and 7000 aboard, the surplus is 2000, the allowance 1500, and the text shows
            // +500.
            const int excess = over - magnitude;
            FuelText(excess < 0 ? -excess : excess, unit, 8);
            FormatCut(t->fuel, static_cast<int>(sizeof t->fuel), "+%s", unit);
        }
    } else {
        FuelText(magnitude, t->fuel, 7);
    }
    if (d.ManualLoad) {
        // A manual load has no loader to count passengers, so they are estimated from the payload:
        // 17000 pounds at 170 each give 100. The estimate is held to the planned number, and a
        // count from the ground service replaces it when it is not zero.
        const int perPax = Mapping.Pounds_Per_PAX >= 1 ? Mapping.Pounds_Per_PAX : 170;
        int boarded = LoadState.SimPayload / perPax;
        if (boarded > PlannedPax()) boarded = PlannedPax();
        if (d.ServicePaxCount != 0) boarded = d.ServicePaxCount;
        StagedLoad.PaxBoarded = boarded;
    }
    // With no passengers planned, 0 meets 0 and the text is READY, so a cargo flight is not held
    // up on Reconciliation.
    if (StagedLoad.PaxBoarded >= PlannedPax()) scpy(t->pax, sizeof t->pax, "READY");
    else FormatCut(t->pax, static_cast<int>(sizeof t->pax), "%7d", PlannedPax() - StagedLoad.PaxBoarded);
}

bool Ready(const char* s) { return std::strcmp(s, "READY") == 0; }
}  // namespace

void DrawLoadProgress() {
    DeparturePagesState& d = DP();
    char text[DisplayTextSize];
    HeaderLine(1, 1, "Load Progress", 21);
    const int dep = Ground().DEPARTURE;
    // LoadReady still holds the result of the previous draw here, as it is worked out further
    // down. A service that has begun its departure thus moves a finished load on without a key
    // press.
    if (Honour() && d.LoadReady == 1 && (dep == 4 || dep == 5 || dep == 6)) {
        LogMessage("Auto-committing F21");
        SetPage(21);
        D(1);
    }
    // A running loader with failing checks gets this shorter view, which returns before any
    // figures are computed. Key 6 leads to Suspend Load, and RTL bypasses the checks if the option
    // allows it.
    if (Monitor.LoaderActive == 1 && ReadyToLoadNow() != 0) {
        Centre(3, "Load Interrupted", ColourWhite);
        DrawReadiness(4, 6);
        Lsk(6, "<CANCEL");
        int r1 = 0;
        if (Options.AllowBypassOfReadyto) {
            Lsk(7, "RTL>");
            r1 = 5;
        }
        SetLskActions(8, 0, 0, 0, 0, 9, r1, 0, 0, 0, 0, 0);
        SetOnlyFunctionKeys(1);
        Pages.RefreshCountdown = 1;
        return;
    }
    LoadTexts t{};
    ComputeLoadTexts(&t, true);
    const bool paxPlanned = PlannedPax() > 0;
    d.LoadReady = Ready(t.payload) && Ready(t.fuel) && (Ready(t.pax) || !paxPlanned) ? 1 : 0;
    // Showing this page again means that loading goes on, so a suspend request made by key 6 is
    // withdrawn at each full draw.
    Boarding.LoadSuspendRequested = 0;

    FormatCut(text, static_cast<int>(sizeof text), "%s %d %s to %s", Airline.ShortName, OpenFlight.Logno, CurrentFlight.Departure,
                  CurrentFlight.Destination);
    Centre(2, text, ColourGreen, 0);
    if (paxPlanned) {
        if (StagedLoad.PaxBoarded < PlannedPax())
            FormatCut(text, static_cast<int>(sizeof text), "PAX %d/%d", StagedLoad.PaxBoarded, PlannedPax());
        else FormatCut(text, static_cast<int>(sizeof text), "%d PAX Loaded", PlannedPax());
        Centre(5, text, ColourGreen, 2);
    }
    char a[UnitTextMax], b[UnitTextMax];
    WeightText(LoadState.SimPayload, a, 8);
    WeightText(PlannedPayload(), b, 8);
    int payloadColour = ColourGreen;
    // Payload still to come is green. The last branch covers too much payload, or cargo the
    // service has not finished, and is red unless boarding is underway.
    if (LoadState.PayloadToLoad >= 1) {
        FormatCut(text, static_cast<int>(sizeof text), "PAYLOAD %s/%s", a, b);
    } else if (Ready(t.payload)) {
        FormatCut(text, static_cast<int>(sizeof text), "%s Loaded", b);
    } else {
        FormatCut(text, static_cast<int>(sizeof text), "PAYLOAD %s/%s", a, b);
        payloadColour = Ground().BOARDING == 5 ? ColourWhite : ColourRed;
    }
    Centre(6, text, payloadColour, 2);
    char figure[48];
    // The left figure is the fuel this load adds, not the fuel added so far. If the plan asks for
    // no more than was there at the start, the fuel aboard is shown instead.
    if (PlannedFuel() > d.LoadStartFuel) FuelText(PlannedFuel() - d.LoadStartFuel, a, 8);
    else FuelText(FuelAboardPounds(), a, 8);
    FuelText(PlannedFuel(), b, 8);
    FormatCut(figure, static_cast<int>(sizeof figure), "%s/%s", a, b);
    bool held = false;
    // The order of the tests matters. Fuel short beyond the tolerance comes first, then an
    // aircraft without automatic fuel, then a surplus in red. Fuel that is ready but with
    // refuelling still underway holds the page if the service is honoured.
    if (LoadState.FuelToLoad > t.underFill && !Plane.PlaneNoLoadFuel) {
        FormatCut(text, static_cast<int>(sizeof text), "FUEL %s", figure);
        Centre(7, text, ColourGreen, 2);
    } else if (Plane.PlaneNoLoadFuel) {
        if (d.FuelViaService) FormatCut(text, static_cast<int>(sizeof text), "Fuel Was Loaded Via %s", ServiceName());
        else scpy(text, sizeof text, "No Auto Fuel Load");
        Centre(7, text, payloadColour, 2);
    } else if (!Ready(t.fuel)) {
        FormatCut(text, static_cast<int>(sizeof text), "Fuel %s", figure);
        Centre(7, text, ColourRed, 2);
    } else if (Ground().REFUELING == 5) {
        FormatCut(text, static_cast<int>(sizeof text), "%s Fuel Loading", figure);
        Centre(7, text, ColourYellow, 2);
        if (Honour()) held = true;
    } else {
        FormatCut(text, static_cast<int>(sizeof text), "%s Fuel Loaded", figure);
        Centre(7, text, ColourGreen, 2);
    }
    // In a manual load the pilot has to close the gap, so PROCEED is held back until neither
    // payload nor fuel is short.
    if ((LoadState.PayloadToLoad >= 1 || LoadState.FuelToLoad >= 1) && d.AutoLoad == 0) {
        Centre(9, "(Manually Adjust Payload/Fuel)", ColourWhite, 0);
        held = true;
    } else if (LoadState.PayloadToLoad < 1 && LoadState.FuelToLoad < 1) {
        const int total = GetTotalWeight();
        const int maxGross = static_cast<int>(ReadA("(A:MAX GROSS WEIGHT,pounds)"));
        // The weight is tested once nothing is left to load. A maximum of 0 counts as unknown and
        // skips the test, while a total above it holds the page and shows the excess.
        if (maxGross > 0 && total > maxGross) {
            WeightText(total - maxGross, a, 7);
            FormatCut(text, static_cast<int>(sizeof text), "(Overloaded by %s)", a);
            Centre(10, text, ColourWhite, 0);
            held = true;
        }
    }
    const char* l6 = "<RETURN";
    int r6 = 0, r5 = 0;
    const bool exitsInop = LinkInputs.Inop.EXITS_INOP != 0;
    const bool exitOpen = Getters.ORVO_PaxExitOpen != 0;
    if (!held) {
        // The ready view needs exits that can be read and are closed, and either a complete load
        // or an idle loader. The branches below explain what is still in the way.
        if ((d.LoadReady || !Monitor.LoaderActive) && !exitsInop && !exitOpen) {
            Centre(10, "Ready To Proceed", ColourWhite, 0);
            Lsk(12, "        PROCEED>");
            r6 = 1;
        } else if (Monitor.LoaderActive) {
            Centre(9, "Auto-Load in Progress", ColourWhite);
            const int bs = Ground().BOARDING;
            if (bs == 4 || bs == 5) {
                FormatCut(text, static_cast<int>(sizeof text), "%s Boarding is %s", ServiceName(), bs == 4 ? "Requested" : "Underway");
                Centre(8, text, ColourWhite, 0);
            }
        } else if (Boarding.AutoLoadIncomplete) {
            Centre(9, "AutoLoad Incomplete", ColourRed);
            l6 = "<CHECK";
        } else {
            l6 = "<CANCEL";
            const bool honor = Options.HonorOtherGroundServices != 0;
            const int bs = Ground().BOARDING, cs = Ground().CATERING;
            const bool serviceBusy = honor && (bs == 4 || bs == 5 || cs == 4 || cs == 5);
            const ExitControlState& x = Exits;
            // The lowest bit of both values must be set, so closing is tried only if the passenger
            // exit and the cargo exit can both be controlled.
            const bool closable = (x.ORVO_PaxExitControllable & 1) && (x.ORVO_CargoExitControllable & 1);
            const bool crewDoors = Options.CrewOperatesDoors && Airline.CrewDoExits && closable &&
                                   (Plane.PlaneAttendants > 0 || Plane.PlaneCopilot > 0);
            // With no fuel aboard the exits close whatever the service does,
            // once its count says the passengers are aboard; the crew's own
            // door duty waits until the service has finished.
            if (Monitor.FuelGallons == 0 || (crewDoors && !serviceBusy)) {
                if (!d.ManualLoad && !exitsInop && closable) {
                    bool aboard = true;
                    // Boarding that is underway must be judged by its count. It is enough that all
                    // planned passengers are counted, or that the count has stood still over four
                    // earlier readings and exceeds 90 percent. For 150 planned, a steady 136 will
                    // do and 135 will not.
                    if (honor && bs == 5) {
                        const GsxCounterState& g = GsxCounters;
                        const bool steady = g.Before[0] == g.Last && g.Before[1] == g.Last && g.Before[2] == g.Last &&
                                            g.Before[3] == g.Last;
                        aboard = d.ServicePaxCount >= PlannedPax() ||
                                 (steady && d.ServicePaxCount > 0.9 * PlannedPax());
                    }
                    if (aboard) {
                        Centre(9, "Exit(s) Closing", ColourWhite);
                        // The page is drawn again and again while the exits move. The flag,
                        // together with the test that no exit command is pending, makes sure the
                        // request goes out once.
                        if (x.TheCommandForExits == -1 && !d.CrewClosedExits) {
                            d.CrewClosedExits = 1;
                            CAE(1, 1, 1, x.ExitCloseValue, 12);
                        }
                    }
                } else {
                    Lsk(12, "PROCEED W/READY>");
                    r6 = 1;
                }
            } else if (bs == 4 || bs == 5) {
                FormatCut(text, static_cast<int>(sizeof text), "%s Boarding is %s", ServiceName(), bs == 4 ? "Requested" : "Underway");
                Centre(8, text, ColourWhite, 0);
            } else if (cs == 4 || cs == 5) {
                FormatCut(text, static_cast<int>(sizeof text), "%s Catering is %s", ServiceName(), cs == 4 ? "Requested" : "Underway");
                Centre(8, text, ColourWhite, 0);
            } else if (exitsInop) {
                Lsk(12, "PROCEED W/READY>");
                r6 = 1;
            } else {
                Centre(9, "Close Exit(s) to Proceed", ColourWhite);
            }
        }
        // A manual load replaces what the branches above chose: PROCEED is offered, key 11 opens
        // the passenger count, and key 6 reads RETURN.
        if (d.ManualLoad) {
            Lsk(12, "PROCEED>");
            r6 = 1;
            l6 = "<RETURN";
            r5 = 2;
        }
    }
    // The label of key 6 varies, but its code is 9 each time and leads to Suspend Load.
    if (Monitor.LoaderActive) l6 = "<INTERRUPT";
    Lsk(6, l6);
    SetLskActions(8, 0, 0, 0, 0, 9, 0, 0, 0, 0, r5, r6);
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 1;
}

void LoadProgressAction(int code) {
    LogF("ACARS %d: F%d ", Pages.PageId, code);
    DeparturePagesState& d = DP();
    switch (code) {
    case 1:
        // A load that agrees goes to Load Complete and any other to Reconciliation. The flag is
        // cleared first, so that the update message there reports only a change made during this
        // visit.
        if (IsLoadComplete(0) == 1) {
            DeviceShell.PreviousPage = 21;
            Go(22);
        } else {
            d.ManifestUpdated = 0;
            Go(64);
        }
        break;
    case 2:
        GetMaxPax();
        DeviceShell.PaxReturnPage = 21;
        Go(65);
        break;
    case 3:
        if (SimLink.Connected) {
            d.AutoLoad = 1;
            // The loader is marked as not initialised before it is armed, so that it sets itself
            // up afresh for the automatic load.
            Boarding.LoaderInitialised = 0;
            ArmLoader();
        }
        RenderPage();
        break;
    case 5: ReadyChecks.ReadyCheckBypass = 1; break;
    case 8:
        Pages.VoiceMute = Pages.VoiceMute ? 0 : 1;
        RenderPage();
        break;
    case 9:
        // The request is set before the page changes. RESUME withdraws it, and so does the next
        // full draw of Load Progress.
        Boarding.LoadSuspendRequested = 1;
        Go(62);
        break;
    default: break;
    }
}

void DrawSuspendLoad() {
    HeaderLine(1, 1, "Suspend Load", 62);
    Centre(2, "Loading Suspended");
    Lsk(2, "<RESUME");
    Left(5, " the load process.");
    Lsk(3, "<STOP");
    Left(7, " and reconcile the load.");
    Lsk(4, "<CANCEL");
    Left(9, " and return to start page.");
    SetLskActions(0, 1, 2, 9, 0, 0, 0, 0, 0, 0, 0, 0);
    SetOnlyFunctionKeys(1);
    SetLskEnables(1, 1, 0, 0, 0, 0, 0, 0, 1, 1, -1);
}

void SuspendLoadAction(int code) {
    LogF("ACARS:%d: F%d ", Pages.PageId, code);
    DeparturePagesState& d = DP();
    switch (code) {
    case 1:
        Boarding.LoadSuspendRequested = 0;
        Go(21);
        break;
    case 2:
        d.ManifestUpdated = 0;
        Go(64);
        break;
    case 9:
        // The resume mark depends on whether the loader was running, so the test must come before
        // the next line clears that state.
        if (Monitor.LoaderActive) d.LoaderResume = 1;
        Monitor.LoaderActive = 0;
        d.LoaderRefuelComplete = 0;
        Boarding.LoaderInitialised = 0;
        d.AutoLoad = 0;
        Go(d.ResumedFlight ? 32 : 13);
        break;
    default: break;
    }
}

void DrawReconciliation() {
    DeparturePagesState& d = DP();
    char text[64], a[UnitTextMax], b[UnitTextMax];
    HeaderLine(1, 1, "Reconciliation", 64);
    LoadTexts t{};
    // With false, the figures are compared as they stand: no wait for the service's cargo, and no
    // taking over of the actual load as the plan of a ferry flight.
    ComputeLoadTexts(&t, false);
    d.LoadReady = Ready(t.payload) && Ready(t.fuel) && Ready(t.pax) ? 1 : 0;
    Left(2, "      Manifest Aircraft   Differ", ColourGreen, 1);
    FormatCut(text, static_cast<int>(sizeof text), "PAX : %8d %8d %8s", PlannedPax(), StagedLoad.PaxBoarded, t.pax);
    Left(3, text, ColourWhite, 1);
    WeightText(PlannedPayload(), a, 8);
    WeightText(LoadState.SimPayload, b, 8);
    FormatCut(text, static_cast<int>(sizeof text), "Load: %8s %8s %8s", a, b, t.payload);
    Left(4, text, ColourWhite, 1);
    FuelText(PlannedFuel(), a, 8);
    FuelText(FuelAboardPounds(), b, 8);
    FormatCut(text, static_cast<int>(sizeof text), "Fuel: %8s %8s %8s", a, b, t.fuel);
    Left(5, text, ColourWhite, 1);
    Lsk(6, "<RETURN");
    if (d.LoadReady) {
        Centre(9, "Aircraft and Manifest Agree", ColourWhite);
        Lsk(12, "PROCEED>");
    } else {
        Centre(7, "Select which set is correct", ColourWhite);
        Centre(8, "You may adjust A/C manually", ColourWhite, 1);
        const bool nl = Plane.PlaneNoLoad != 0, nf = Plane.PlaneNoLoadFuel != 0;
        if (nl && nf) Centre(9, "Payload/Fuel Autoload Suppressed", ColourRed);
        else if (nl) Centre(9, "Payload Autoload Suppressed", ColourRed);
        else if (nf) Centre(9, "Fuel Autoload Suppressed", ColourRed);
        Lsk(12, "AIRCRAFT>");
        Lsk(11, "MANIFEST>");
        Lsk(5, "<PAX COUNT");
    }
    // Key 12 sends code 1 both as PROCEED and as AIRCRAFT, since in either case the load aboard is
    // accepted. MANIFEST sends code 2, which loads the aircraft to the plan instead.
    SetLskActions(8, 0, 0, 0, 3, 9, 0, 0, 0, 0, 2, 1);
    SetKeyActions(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
}

void ReconciliationAction(int code) {
    DeparturePagesState& d = DP();
    LogF("A64 CC=%d, CC2=%d, F=%d", d.SecureCallDone, d.SecureCallArmed, code);
    // Whatever key is pressed here arms the secure call, unless it has already been made.
    if (!d.SecureCallDone) d.SecureCallArmed = 1;
    char more[96] = "";
    switch (code) {
    case 1:
        // The flag is tested after this call, so an update made by it is reported too. Clearing
        // the flag afterwards keeps the message from being sent twice.
        IsLoadComplete(1);
        BoundedCat(more, sizeof more, ", LC(1)");
        if (d.ManifestUpdated) {
            QueueMessage(0, "Manifest Update Transmitted", "", "", 2, 0, 0);
            d.ManifestUpdated = 0;
            BoundedCat(more, sizeof more, ", MUT");
        }
        SetPage(22);
        break;
    case 2:
        // The planned fuel and payload are handed to the loader and the passengers set to the
        // planned number. The page stays on Reconciliation, so the next draw compares again and
        // shows whether the two now agree.
        Loader(0, 1, 1, 1);
        Loader(2, PlannedFuel(), PlannedPayload(), 1);
        StagedLoad.PaxBoarded = PlannedPax();
        SetPage(64);
        break;
    case 3: {
        GetMaxPax();
        // The passenger page starts from the planned number and, through PaxReturnPage, comes back
        // here.
        Plan.RequestedPax = PlannedPax();
        char pp[24];
        FormatCut(pp, static_cast<int>(sizeof pp), ", PP=%d", PlannedPax());
        BoundedCat(more, sizeof more, pp);
        DeviceShell.PaxReturnPage = 64;
        SetPage(65);
        break;
    }
    case 8: Pages.VoiceMute = Pages.VoiceMute ? 0 : 1; break;
    case 9: SetPage(21); break;
    default: break;
    }
    if (more[0]) LogMessage(more);
    RenderPage();
}

void DrawLoadSuspended() {
    HeaderLine(1, 1, "Load Suspended", 34);
    Centre(2, "Aircraft not properly configured:", ColourGreen, 2);
    // The way out opens once the loading checks pass. PROCEED leads to Ready to Load, which runs
    // the checks again, so a change in between is still caught.
    if (ReadyToLoadNow() != 0) {
        DrawReadiness(4, 8);
    } else {
        Lsk(6, "<CANCEL FLT");
        Lsk(12, "PROCEED>");
    }
    SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 1);
    SetOnlyFunctionKeys(0);
    Pages.RefreshCountdown = 1;
    DP().LoadSuspendedShown = 1;
}

void LoadSuspendedAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    if (code == 1) {
        Go(20);
    } else if (code == 9) {
        DeviceShell.PreviousPage = 32;
        Go(28);
    }
}

// ================================================================ Load Complete (22)

void HoldReasonText(int reason, int wind, char* text, int size) {
    // The table is read at reason - 1, so the order of the texts is part of the meaning: reason 7
    // is "Winds (%d KTs) too strong". HoldReleasePossible depends on 15 being volcanic ash, so new
    // reasons belong at the end.
    static const char* const reasons[] = {"Turbulence / TX Likely",
                                          "Turbulence Reported",
                                          "Convection Reported",
                                          "Visibility below minimums",
                                          "Ceiling below minimums",
                                          "Runway(s) contaminated",
                                          "Winds (%d KTs) too strong",
                                          "Gale force gusts (%d KTs) reported",
                                          "Thunderstorms in Area",
                                          "Gale force winds (%d KTs) reported",
                                          "Storm force gusts (%d KTs) reported",
                                          "Storm force winds (%d KTs) reported",
                                          "Cyclone force gusts (%d KTs) reported",
                                          "Cyclone force winds (%d KTs) reported",
                                          "Volcanic Ash Reported"};
    // An unknown reason gives an empty text, for which Load Complete shows its hold line instead.
    // The size is tested before the terminator is written.
    if (reason < 1 || reason > 15) {
        if (size > 0) text[0] = '\0';
        return;
    }
    const char* f = reasons[reason - 1];
    // Only the texts with a place for a number go through the formatter. The others are copied as
    // they are.
    if (std::strstr(f, "%d")) FormatCut(text, static_cast<int>(size), f, wind);
    else scpy(text, size, f);
}

// Ash is the one reason for which the captain cannot ask for a release. Load Complete then offers
// to cancel or to wait.
bool HoldReleasePossible(int reason) { return reason != 15; }

namespace {
bool OnStandDeIceAllowed() {
    // Mode 0 allows deicing on the stand, mode 1 depends on the engine type and mode 5 on the
    // ground ice. Any other mode refuses it.
    const int mode = Icing.StandDeIceRestriction;
    if (mode == 0) return true;
    if (mode == 1) return SimAircraft.SimEngineType != 1;
    if (mode == 5) return Icing.GroundIce == 1;
    return false;
}
}  // namespace

void DrawLoadComplete() {
    DeparturePagesState& d = DP();
    char text[DisplayTextSize];
    HeaderLine(1, 1, "Load Complete", 22);
    TrackLogLoadComplete();
    // The load is done, so the automatic commit ends here and cannot carry over to the next
    // flight's load pages.
    d.GroundServiceAutoCommit = 0;
    // Under strict procedures the icing hold ends when the airframe ice falls below 10. Otherwise
    // the limit is 9999, which lets the hold go for any ice below that figure.
    const int threshold = Options.StrictDeiceProcs ? 10 : 9999;
    if (Environment.AirframeIce < threshold && d.IcingHold) d.IcingHold = 0;
    // The page is drawn many times, so the stage is raised only from below 2. A later stage is not
    // set back and the log gets one entry.
    if (LinkInputs.Stage < 2) SetStage(2, "22:");
    StopMusic(8);
    // The call is made once per flag, and only with attendants, planned passengers and
    // announcements in use. The flag is set before the sound is played.
    if (!d.AboardCallDone && Plane.PlaneAttendants > 0 && PlannedPax() > 0 && PreflightAnnouncements()) {
        d.AboardCallDone = 1;
        PlayFA("ABOARD", "", 0, 1);
    }
    if ((LinkInputs.Inop.EXITS_INOP || Plane.PlaneExitsInop > 0) && Plane.PlaneCopilot > 0 && !d.ExitsInopCallDone && d.ExitsInopCountdown <= 0)
        d.ExitsInopCountdown = 5;
    d.SecureCallArmed = 1;
    if (DeviceShell.SoundOk != 99) SoundClose("ss_pax");
    d.LoadCompleteShown = 1;
    ChecklistOverridable = 0;
    int l5 = 0, r1 = 0, r5 = 0, r6 = 0;
    const int r = ReadyToFlyNow();
    if (r != 0) {
        Centre(2, "Not Cleared for Departure");
        DrawReadiness(4, 6);
        if (Options.AllowBypassOfReadyto) {
            Lsk(7, "RTF>");
            r1 = 7;
        }
        if (ChecklistOverridable && !ReadyChecks.FaultOverride[2]) {
            Lsk(5, "<OVERRIDE");
            l5 = 2;
        }
    } else {
        // A time of 0 marks the first cleared draw. The time and fuel recorded now are the base
        // for what follows, and the stations and the dump are taken at the same moment, so later
        // draws must not repeat this.
        if (d.LoadCompleteTime == 0) {
            d.LoadCompleteTime = ReadE("(E:ABSOLUTE TIME,seconds)");
            d.MinutesSinceLoadComplete = 0;
            d.LoadCompleteFuel = FuelAboardPounds();
            ReadSimStations();
            DumpFlightState("Loading complete", 2);
        }
        GetParkingBrake();
        if (d.HoldoverSeconds) DrawHOTRemaining(4, 1);
        // A weather hold lasts until it is approved, not merely until a release has been asked
        // for. An icing hold counts while DeIceState is 0, so choosing either kind of deicing ends
        // it.
        const bool weatherHold = d.HoldCode != 0 && !d.WeatherHoldApproved;
        const bool icingHold = d.IcingHold != 0 && DeIcing.DeIceState == 0;
        if (weatherHold || icingHold) {
            Centre(4, "WEATHER HOLD");
            const int reason = d.HoldCode < 0 ? -d.HoldCode : d.HoldCode;
            bool releasable = true;
            if (d.HoldCode != 0) {
                // The sign of the hold code tells the place: positive is a hold at the departure
                // airport and negative a stop for the destination. The size of the code is the
                // reason, so -7 means strong winds at the destination.
                FormatCut(text, static_cast<int>(sizeof text), d.HoldCode > 0 ? "%s GROUND HOLD" : "%s GROUND STOP",
                              d.HoldCode > 0 ? CurrentFlight.Departure : CurrentFlight.Destination);
                Centre(4, text, ColourGreen, 0);
                char why[DisplayTextSize];
                // A hold for a reported wind shows the larger of the snapshot
                // and the hold airport's latest report.
                const int reported = d.HoldCode > 0 ? (AirportWeather.Valid ? AirportWeather.WindSpeed : 0)
                                                    : DestinationWeather.WindSpeed;
                HoldReasonText(reason, OpenFlight.SnapWind > reported ? OpenFlight.SnapWind : reported, why,
                               sizeof why);
                Centre(5, why[0] ? why : text, ColourGreen, 1);
                releasable = HoldReleasePossible(reason);
            }
            if (d.ReleaseRequestSent) Centre(7, "Release Request sent", ColourYellow, 1);
            // A release can be asked for once, for a weather hold whose reason allows it. In the
            // other cases the label turns grey and code 3 is not bound.
            const bool release = !d.ReleaseRequestSent && releasable && weatherHold;
            if (weatherHold) {
                Lsk(12, "RELEASE>", release ? ColourGreen : ColourGrey);
                if (release) r6 = 3;
            }
            if (!releasable) {
                Centre(7, "Per company policy, no release can", ColourWhite, 1);
                Centre(8, "be granted for this flight.  You", ColourWhite, 1);
                Centre(9, "may either Cancel the flight,", ColourWhite, 1);
                Centre(10, "or Wait for conditions to improve.", ColourWhite, 1);
            }
            // The deicing keys go away once remote deicing has been chosen, which sets the state
            // to -1. Without a weather hold they stay grey and without their codes until the icing
            // advice has begun.
            if (d.IcingHold && DeIcing.DeIceState >= 0) {
                Centre(6, d.HoldCode ? "(Airframe Icing Detected)" : "(Airframe Icing Reported)", ColourGreen, 1);
                const int called = Icing.IcingAdviceStage > 0;
                const int colour = d.HoldCode ? ColourGreen : (called ? ColourYellow : ColourGrey);
                if (Icing.DeIceFacilityClass > 0) {
                    Lsk(11, "DEICE AT DDF>", colour);
                    if (colour != ColourGrey) r5 = 6;
                }
                if (OnStandDeIceAllowed()) {
                    Lsk(12, "DEICE HERE>", colour);
                    if (colour != ColourGrey) r6 = 5;
                }
            }
        } else {
            Centre(6, "CLEARED FOR DEPARTURE");
            Icing.DepartureCleared = 1;
            FormatCut(text, static_cast<int>(sizeof text), "Flight %d to %s", OpenFlight.Logno, CurrentFlight.Destination);
            Centre(5, text);
            const int push = Ground().DEPARTURE, ice = Ground().DEICING;
            // While the service has been called for pushback or deicing, or is doing either, its
            // state is shown and START FLIGHT is not offered.
            if (IsGSXPushRequested() || ice == 4) {
                FormatCut(text, static_cast<int>(sizeof text), ice == 4 ? "(%s Deicing Called)" : "(%s Pushback Called)", ServiceName());
                Centre(7, text, ColourWhite, 0);
            } else if (IsGSXPushing() || ice == 5) {
                FormatCut(text, static_cast<int>(sizeof text), ice == 5 ? "(%s Deicing Underway)" : "(%s Pushback Underway)",
                              ServiceName());
                Centre(7, text, ColourWhite, 0);
            } else {
                // Pushback from this page needs the parking brake set and is left out for
                // helicopters and when Sim.Msfs is set. The label then stays blank.
                if (GetParkingBrake() == 0 || Aircraft.Helicopter || Sim.Msfs) {
                    Lsk(11, "", ColourGrey, 2);
                } else {
                    r5 = 4;
                    if (ServiceInUse() && IsServiceOpen(push)) {
                        Lsk(11, "ORVO PUSHBACK>", ColourGreen, 2);
                        FormatCut(text, static_cast<int>(sizeof text), "%s Pushback is Available", ServiceName());
                        Centre(7, text, ColourWhite);
                    } else {
                        Lsk(11, "PUSHBACK>", ColourGreen, 2);
                    }
                }
                Lsk(12, Airline.StrictMode == 1 ? "COMMIT>" : "START FLIGHT>");
                r6 = 1;
            }
            const bool pushing = IsGSXPushing() != 0;
            const bool pushDone = push == 6;
            // Moving faster than the set speed counts as leaving, even without START FLIGHT. If
            // the option says so, movement during the service's pushback does not count until that
            // push is completed. The page moves on to 23 and returns at once.
            if (LinkInputs.GroundSpeed > Options.VelocityToGoOut &&
                (!Options.PushbackPreventsOut || pushDone || !pushing)) {
                SetLskActions(8, 0, 0, 0, l5, 9, r1, 0, 0, 0, r5, r6 ? r6 : 4);
                Transit(5);
                SetPage(23);
                RenderPage();
                return;
            }
        }
    }
    // The key sends code 9 under both labels. LoadCompleteAction decides between going back and
    // cancelling from the same commit flag, together with the hold code.
    Lsk(6, Monitor.FlightCommitted ? "<CANCEL FLIGHT" : "<RETURN");
    // Deicing by the ground service has its own page, so page 70 is opened even if the pilot did
    // not ask for it here.
    if (Ground().DEICING == 4 || Ground().DEICING == 5) {
        DeviceShell.PreviousPage = 22;
        LogF("%s Trigger: #70 forced from #22", ServiceName());
        SetPage(70);
        RenderPage();
    }
    Pages.RefreshCountdown = 1;
    SetLskActions(8, 0, 0, 0, l5, 9, r1, 0, 0, 0, r5, r6 ? r6 : 4);
    SetOnlyFunctionKeys(1);
}

void LoadCompleteAction(int code) {
    DeparturePagesState& d = DP();
    char line[96];
    FormatCut(line, static_cast<int>(sizeof line), "ACARS %d: F%d ", Pages.PageId, code);
    if (code == 3) {
        char more[32];
        FormatCut(more, static_cast<int>(sizeof more), "AH:%d IH:%d ", d.HoldCode, d.IcingHold);
        BoundedCat(line, sizeof line, more);
    }
    LogMessage(line);
    switch (code) {
    case 1:
        if (!d.SecureCallDone) d.SecureCallArmed = 1;
        Transit(2);
        SetPage(23);
        break;
    case 2:
        ReadyChecks.FaultOverride[2] = 1;
        DeviceShell.PreviousPage = 22;
        SetPage(22);
        break;
    case 3:
        DeviceShell.PreviousPage = 22;
        SetPage(22);
        QueueMessage(0, "Request Transmitted", "", "", 2, 0, 0);
        // This stops a second request and turns the key grey. It does not lift the hold: that
        // takes WeatherHoldApproved, while the reply itself arrives after a random delay.
        d.ReleaseRequestSent = 1;
        ReplyDelayed(2, 6, "WEATHER RELEASE APPROVED", "AT CAPTAIN'S REQUEST", 25 + Random(24), 0);
        break;
    case 4:
        if (!d.SecureCallDone) d.SecureCallArmed = 1;
        // The push distance starts at 30 feet per volume class, so class 4 gives 120 feet. The
        // units flag is set to match, and a stop request left from an earlier push is cleared.
        d.PushDistanceFeet = Plane.PlaneVolumeClass * 30;
        d.PushUnitsMeters = 0;
        DeviceShell.PreviousPage = 56;
        SetPage(56);
        d.PushStopRequested = 0;
        break;
    case 5:
        if (!d.SecureCallDone) d.SecureCallArmed = 1;
        // State 1 means deicing on the stand and opens page 70. The remote choice below uses -1
        // and stays on this page. Both leave 0, and with it the icing hold.
        DeIcing.DeIceState = 1;
        Icing.RemoteDeIce = 0;
        DeviceShell.PreviousPage = 70;
        SetPage(70);
        QueueMessage(0, "Request Transmitted", "", "", 2, 0, 0);
        d.ReleaseRequestSent = 1;
        ReplyDelayed(2, 6, "PROCEED WITH STAND DEICING", "AS NECESSARY", 10 + Random(10), 0);
        break;
    case 6:
        if (!d.SecureCallDone) d.SecureCallArmed = 1;
        DeIcing.DeIceState = -1;
        Icing.RemoteDeIce = 1;
        DeviceShell.PreviousPage = 22;
        SetPage(22);
        QueueMessage(0, "Request Transmitted", "", "", 2, 0, 0);
        d.ReleaseRequestSent = 1;
        ReplyDelayed(2, 6, "PROCEED WITH REMOTE DEICING", "AS NECESSARY", 10 + Random(10), 0);
        break;
    // This returns without drawing, unlike the other codes, so the bypass takes effect at the next
    // draw.
    case 7: ReadyChecks.ReadyCheckBypass = 2; return;
    case 8: Pages.VoiceMute = Pages.VoiceMute ? 0 : 1; break;
    case 9:
        // Leaving drops any deicing choice. A flight that is not committed, or is under a hold,
        // goes back to Load Progress, and a committed one without a hold goes to the cancel page.
        DeIcing.DeIceState = 0;
        if (!Monitor.FlightCommitted || d.HoldCode != 0) {
            SetPage(21);
        } else {
            DeviceShell.PreviousPage = 22;
            SetPage(28);
        }
        break;
    default: break;
    }
    RenderPage();
}
