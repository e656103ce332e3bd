// Arrival (29) and Flight Complete (30): the flight against its schedule at
// the gate, the arrival record and the unloading, the score and the close of
// the flight with the pilot's new totals.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/display.h"
#include "engine/device/enroute.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/loadmap.h"
#include "engine/groundops/planning.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/career.h"
#include "engine/monitor/monitor.h"
#include "engine/persistence/logentries.h"
#include "engine/persistence/savecheck.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/ramp.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/worldinputs.h"
#include "engine/world/currentflight.h"
#include "engine/world/flightplan.h"
#include "engine/world/parking.h"
#include "engine/world/airports.h"
#include "engine/state/airports.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/airportconditions.h"
#include "engine/state/worldinputs.h"
#include "engine/simlink/getters.h"
#include "engine/persistence/autosave.h"

namespace {

void Centre(int row, const char* text, int colour = ColourGreen, int font = 0) { CentreText(row, text, colour, font); }

void Go(int page) { GoToPage(page); }

// An empty first entry means no further leg. ArrivalAction zeroes the whole list after an
// emergency or diversion, and that is what makes this false on the Flight Complete page.
bool HasNextLeg() { return OpenFlight.NextLegs[0][0] != '\0'; }

// Both callers run this after WriteArrivalOnce, so the save is deleted only once the arrival
// record has been dealt with. Autosaves go only when both options are on, and TB is called only if
// the first officer handles the belts, the switch works and GetBelts reports them on. beltReason
// just passes through: 2 for a diversion, 3 for a normal arrival.
void UnloadingSteps(int beltReason) {
    ClearPayload();
    DeleteSave();
    if (Options.SimAutosaveCleanup && Options.SimAutosaveFiles) DeleteAutosaves();
    if (Airline.FoDoesBelt && !LinkInputs.Inop.SEAT_BELTS_INOP && GetBelts()) TB(beltReason);
    const bool sound = DeviceShell.SoundOk != 99;
    // The flag is cleared even when the sound is skipped, so one secure call gives at most one
    // door-opening sound.
    if (DeparturePages.SecureCallDone) {
        if (Pages.AirlineMode == 1 && sound) PAS("dooropen.wav", "", 0);
        DeparturePages.SecureCallDone = 0;
    }
    if (GoodFlightCheck() >= 1 && sound && Plane.PlaneCopilot > 0) PlayFO("PAXGOD", "", 0, 1);
}

// The end-of-flight write at block-in closes the flight's record; writing
// again would find no open record and log the flight twice.
void WriteArrivalOnce(const char* tag) {
    // Two flags guard the write. ArrivalWritten is set before the monitor's flag is looked at, so
    // a repeated call returns at once without logging again; the first call still writes nothing
    // if EndOfFlightWritten is already 1.
    if (Requests.ArrivalWritten) return;
    Requests.ArrivalWritten = 1;
    if (Monitor.EndOfFlightWritten == 1) {
        LogF("%s: the flight's record is closed already", tag);
        return;
    }
    WriteFlightEnd(tag);
    Monitor.EndOfFlightWritten = 1;
}

// The passengers leave: the monitor's staged unloading takes them off.
void StartDeboarding() {
    // This only raises the request. DeboardingStarted is what later makes DrawFlightComplete show
    // the passenger count and wait for an open exit.
    Requests.DeboardingStarted = 1;
    Boarding.UnloadStarted = 0;
    Boarding.UnloadRequested = 1;
}

// The passengers applaud a landing that ended an emergency or a diversion,
// unless they already did or were evacuated.
void ArmApplause() {
    if (!WeatherHolds.ApplausePlayed && !Boarding.Evacuation) WeatherHolds.ApplausePending = 1;
}

void ClearAssignedSpot() {
    // With -1 here GateGuidance no longer measures to an assigned spot and falls back to the
    // nearest one.
    OpenFlight.GateNumber = OpenFlight.GateName = -1;
    Preflight.GateNumber = -1;
}

// Turns a clock reading into minutes of the day: 1435 gives 14 * 60 + 35 = 875. Readings must be
// converted before they are subtracted, since hhmm values jump by 41 at each full hour.
int ScheduledMinute(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

// Rows 7 and 8 of Arrival: the way to the gate while the aircraft is not
// yet at it. The requirement is dropped for this drawing only when a
// helicopter lands where there are no parking entries (require tells the
// rest of the page); the pilot's setting stays as it is.
bool GateGuidance(bool& require) {
    const char* destination = CurrentFlight.Destination;
    require = Profile.RequireGate != 0;
    // LoadG5 is called only when a gate is required and the parking table belongs to another
    // airport. Otherwise the index is reset, so that a spot left from an earlier drawing cannot be
    // taken for this one.
    if (!require || std::strcmp(ParkingTable.Icao, destination) == 0) CurrentSpot.GateIndex = -1;
    else LoadG5(destination);
    if (Aircraft.Helicopter && ParkingTable.HighestIndex < 0 && HelipadTable.HighestIndex < 0) require = false;
    if (require) {
        // An assigned gate takes precedence; numbers below 1, including the -1 set by
        // ClearAssignedSpot, mean none is assigned.
        if (OpenFlight.GateNumber >= 1) GetSpotDistance(OpenFlight.GateNumber, OpenFlight.GateName);
        else GetNearestSpot(1);
    }
    // Dropping the spot here suppresses the gate lines but leaves require as it was, so the caller
    // still sees the pilot's requirement.
    if (OpenFlight.Type == 1 && Airline.RampOptional == 1) CurrentSpot.GateIndex = -1;
    const int spot = CurrentSpot.GateIndex;
    if (spot < 0 || !require || Requests.ParkingWaived) return false;
    // Keeps the index inside Spots for the radius lookup below. HelipadGateIndex is let through
    // because it is a marker, not a position in that table, and takes the fixed size of 50
    // instead.
    if (spot != HelipadGateIndex && spot > ParkingTable.HighestIndex) return false;
    const int size = spot >= HelipadGateIndex ? 50 : ParkingTable.Spots[spot].Radius;
    // Within twice the spot's size the aircraft counts as being there. For a radius of 30 the
    // lines show at 61 as "(30/61M)" and are gone at 60.
    if (CurrentSpot.Distance <= 2 * size) return false;
    char where[32];
    std::snprintf(where, sizeof where, " (%d/%dM)", size, CurrentSpot.Distance);
    if (Aircraft.Helicopter) {
        Centre(7, "Proceed to Helipad:", ColourWhite, 1);
        Centre(8, where, ColourWhite, 1);
    } else {
        char name[40] = "";
        ParkingName(spot, name, 0);
        char text[80];
        std::snprintf(text, sizeof text, "%s%s", name, where);
        Centre(7, "Taxi to Nearest Gate:", ColourWhite, 1);
        Centre(8, text, ColourWhite, 1);
    }
    return true;
}

} // namespace

void DrawArrival() {
    MonitorState& m = Monitor;
    HeaderLine(1, 1, "Arrival", 29);
    if (!m.OnText[0]) SOnT(1);
    if (m.InMinute == 0) {
        SIT(OpenFlight.Logno);
        TAGI("Writelog(0) Location 29", 1);
    }
    char text[64];
    std::snprintf(text, sizeof text, "Flt %d arrived %s", OpenFlight.Logno, CurrentFlight.Destination);
    Centre(2, text);
    // A positive margin is early and a negative one late; each side has its own tolerance, and the
    // limit itself still counts as on time. With an early tolerance of 5, a margin of 12 prints
    // "0:12 EARLY"; with a late tolerance of 14, -75 prints "1:15 LATE". The absolute value keeps
    // a minus sign out of the minutes.
    const int margin = m.BlockMargin;
    const int a = std::abs(margin);
    const char* word = margin >= 0 ? (margin <= m.EarlyTolerance ? "ON-TIME" : "EARLY")
                                   : (a <= m.LateTolerance ? "ON-TIME" : "LATE");
    std::snprintf(text, sizeof text, "%d:%02d %s", a / 60, a % 60, word);
    Centre(4, text);
    if (m.FerryFlight) scpy(text, sizeof text, "Ferry Flight Complete");
    else std::snprintf(text, sizeof text, "Flight %d Complete", OpenFlight.Logno);
    Centre(5, text);
    // These become the codes of the top and bottom right keys, and match the cases of
    // ArrivalAction. A key left at 0 has no action on this page.
    int r1 = 0, r6 = 0;
    bool requireGate = false;
    // This call has to come first in the chain because it also fills requireGate, which the
    // unloading branch below reads.
    if (GateGuidance(requireGate)) {
        // The gate lines take the place of the keys until the aircraft is there.
    } else if (m.FerryFlight) {
        AddLskText(12, 0, "END FLIGHT>", ColourGreen);
        r6 = 1;
    } else if (ReadyToUnload() > 0) {
        // The intended-parking question appears only when the aircraft has practically stopped and
        // neither a gate requirement nor a waiver settles the matter. The checklist belongs to the
        // same condition, so it stays hidden while taxiing.
        if (LinkInputs.GroundSpeed < 0.5 && !requireGate && !Requests.ParkingWaived) {
            Centre(6, "If this is your intended", ColourWhite, 1);
            Centre(7, "parking location, please", ColourWhite, 1);
            DrawChecklist(9, LoadingChecklist.count);
        }
        if (Options.AllowBypassOfReadyto) {
            AddLskText(7, 0, "RTU>", ColourGreen);
            r1 = 2;
        }
    } else {
        AddLskText(12, 0, "PROCEED>", ColourGreen);
        r6 = 1;
    }
    SetLskActions(0, 0, 0, 0, 0, 0, r1, 0, 0, 0, 0, r6);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Pages.RefreshCountdown = DeviceShell.EmergencyDeclared ? 0 : 1;
    const int deboarding = InterfaceState.Ground.DEBOARDING;
    // Ground states 4 and 5 commit the arrival without a key press. This stays at the end of the
    // drawing because ArrivalAction changes the page, and anything drawn afterwards would land on
    // the new one.
    if (deboarding == 4 || deboarding == 5) {
        LogMessage("Auto-committing F29");
        ArrivalAction(1);
    }
}

void ArrivalAction(int code) {
    MonitorState& m = Monitor;
    LogF("ACARS %d: F%d", Pages.PageId, code);
    if (Options.DisableLogStage == 0) LogF("Stage: %d A=%d", LinkInputs.Stage, LinkInputs.ActualStage);
    // The emergency test comes before the diversion test and before the code is looked at, so any
    // key ends the flight this way. The remaining legs are wiped, which stops FlightCompleteAction
    // from continuing. Unlike the other endings, this one neither starts deboarding nor writes the
    // arrival here.
    if (DeviceShell.EmergencyDeclared) {
        m.ServiceExcused = 1;
        m.SuccessfulLanding = 1;
        std::memset(OpenFlight.NextLegs, 0, sizeof OpenFlight.NextLegs);
        LogMessage("EL-SL");
        ArmApplause();
        L();
        Go(10);
        return;
    }
    // A diversion also ignores the code. It closes the flight much as code 1 does, but wipes the
    // remaining legs, arms the applause and goes to page 10 instead of Flight Complete.
    if (Requests.DiversionLanding) {
        m.SuccessfulLanding = 1;
        std::memset(OpenFlight.NextLegs, 0, sizeof OpenFlight.NextLegs);
        LogMessage("DIV-SL");
        ArmApplause();
        ClearAssignedSpot();
        StartDeboarding();
        m.Status = 1;
        WriteArrivalOnce("WCLABAF(1)");
        L();
        m.FlightCommitted = 0;
        LinkInputs.ActualStage = 7;
        UnloadingSteps(2);
        Go(10);
        return;
    }
    switch (code) {
    case 1:
        ClearAssignedSpot();
        StartDeboarding();
        // Status 1 is what FlightCompleteAction later requires before it will set up a next leg.
        m.Status = 1;
        WriteArrivalOnce("WCLABAF(2)");
        QueueMessage(2, "Flight Update Transmitted", "", "", 0, 2, 0);
        LinkInputs.Stage = 7;
        m.FlightCommitted = 0;
        LinkInputs.ActualStage = 7;
        UnloadingSteps(3);
        Go(30);
        return;
    // The bypass only changes the ready check; the RenderPage call after the switch then draws the
    // page again with the new result.
    case 2: ReadyChecks.ReadyCheckBypass = 3; break;
    case 9:
        m.ReportedStage = LinkInputs.ActualStage = 5;
        Go(23);
        return;
    default: break;
    }
    RenderPage();
}

void DrawFlightComplete() {
    MonitorState& m = Monitor;
    HeaderLine(1, 1, "Flight Complete", 30);
    char text[64];
    // Only a record the logbook took is "logged"; else the page says where
    // the record is (the terminal has the whole path).
    if (Logbook.LastWriteFailed) {
        std::snprintf(text, sizeof text, "Flight %d was NOT logged.", OpenFlight.Logno);
        Centre(2, text);
        Centre(3, Logbook.RecordKeptAt[0] ? "Record kept in the Backup folder" : "The record was not kept",
               ColourYellow, 1);
    } else {
        std::snprintf(text, sizeof text, "Flight %d has been logged.", OpenFlight.Logno);
        Centre(2, text);
    }
    // A resumed flight is scored from its own stored record index, which need not be the newest
    // one. While a leg is being continued, or without a valid index, the last log entry is scored.
    const bool resumed = Resume.ReleaseWritten && Resume.RecordIndex >= 0 && !m.ContinuingLeg;
    const int score = ScoreFlight(resumed ? Resume.RecordIndex : LastLogIndex());
    std::snprintf(text, sizeof text, "Flight Score: %d", score);
    Centre(4, text);
    int l5 = 0, l6 = 0, r6 = 0;
    // Statistics and details are offered only once no leg follows, or after a diversion. Codes 3
    // and 2 match the cases in FlightCompleteAction.
    if (!HasNextLeg() || Requests.DiversionLanding) {
        AddLskText(5, 0, "<STATS", ColourGreen);
        AddLskText(6, 0, "<DETAILS", ColourGreen);
        l5 = 3;
        l6 = 2;
    }
    bool exitsToOpen = false;
    // With 120 passengers and 45 unloaded the page shows 75. While no exit is open, and exits are
    // not marked inoperative, exitsToOpen also withholds the key that leaves the page.
    if (Requests.DeboardingStarted && OpenFlight.PAX > 0) {
        std::snprintf(text, sizeof text, "Passengers Onboard: %d", OpenFlight.PAX - Boarding.Unloaded);
        Centre(6, text);
        if (Getters.ORVO_AnyExitOpen <= 0 && !LinkInputs.Inop.EXITS_INOP) {
            exitsToOpen = true;
            const ExitControlState& x = Exits;
            // The crew message needs the bit of value 2 in both masks as well as the airline
            // option; if either mask lacks it, the pilot is asked to open the exits.
            const bool openable = (x.ORVO_PaxExitControllable & 2) && (x.ORVO_CargoExitControllable & 2);
            Centre(7, Airline.CrewDoExits && openable ? "Crew Will Open Exit(s)" : "Open Exit(s) to Proceed");
        }
    }
    if (!exitsToOpen && !Requests.DiversionLanding) {
        AddLskText(12, 0, HasNextLeg() ? "NEXT LEG>" : "PROCEED>", ColourGreen);
        r6 = 1;
    }
    if (HasNextLeg()) {
        std::snprintf(text, sizeof text, "FLIGHT CONTINUES TO %s", OpenFlight.NextLegs[0]);
        Centre(8, text, ColourWhite, 1);
    }
    if (OpenFlight.Arrival >= 0) {
        const bool zulu = m.ZuluTimes != 0;
        const int hour = zulu ? m.InStamp.Hour : m.InLocalStamp.Hour;
        const int minute = zulu ? m.InStamp.Minute : m.InLocalStamp.Minute;
        const int scheduled = ScheduledMinute(OpenFlight.Arrival);
        int actual = hour * 60 + minute;
        // An arrival more than 12 hours before the schedule is taken to be after midnight.
        // Scheduled 2350 is 1430 minutes and arrival at 0010 is 10; since 10 is below 710 it
        // becomes 1450, and DIFF shows -20, meaning 20 minutes late. The printed time uses hour
        // and minute, so it still reads 0010.
        if (actual < scheduled - 720) actual += 1440;
        const char* suffix = zulu ? "Z" : "L";
        std::snprintf(text, sizeof text, "SCHED %04d%s ARRV %04d%s DIFF %d", OpenFlight.Arrival, suffix,
                      hour * 100 + minute, suffix, scheduled - actual);
        Centre(9, text, ColourGreen, 1);
    }
    Pages.RefreshCountdown = 1;
    if (m.FlightMinutes || m.OffMinute || m.OnMinute || m.InMinute || m.OffFlag) {
        LogMessage("QORM 30 - non-zero time detected after flight completed - resetting and zeroing-out timers");
        RFT(4);
    }
    // Code 4 sits on the fifth right key only while music plays, and stops the sounds.
    SetLskActions(0, 0, 0, 0, l5, l6, 0, 0, 0, 0, m.MusicPlaying ? 4 : 0, r6);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    SetLskEnables(r6 ? 1 : 0, -1, -1, m.MusicPlaying ? 1 : 0, -1, -1, -1, -1, -1, -1, -1);
}

void FlightCompleteAction(int code) {
    MonitorState& m = Monitor;
    char line[160];
    std::snprintf(line, sizeof line, "ACARS %d: F%d-", Pages.PageId, code);
    switch (code) {
    case 1: {
        // The dump comes before the clearing calls so that it still records the finished flight.
        DumpFlightState("Unloaded", 14);
        ClearPlan();
        ClearChangedPlan();
        bool inspection = false;
        // An inspection picks page 74 at once, but the clearing below still runs. The local flag
        // then keeps the next leg from being set up and the later page choices from replacing page
        // 74.
        if (CheckInspection()) {
            inspection = true;
            Go(74);
        }
        ClearFlight();
        RFD(2);
        RFT(2);
        ZR(3);
        // In the air there is no gate to continue from: the page is set to -1, the sounds stop,
        // and the next-leg, stage and totals steps are skipped.
        if (!m.OnGround) {
            LogMessage("Reset in flight.");
            SetPage(-1);
            StopAllSounds();
            m.MusicStopped = 1;
            RenderPage();
            break;
        }
        // Both leg flags are lowered first and raised again only if a next leg is found, so
        // nothing carries over from the leg just flown.
        m.ContinuingLeg = 0;
        Resume.ReleaseWritten = 0;
        DeparturePages.ResumedFlight = 0;
        if (m.Status == 1 && !inspection) {
            if (HasNextLeg()) {
                // The continuation depends on NextLegs still holding its first entry after
                // ClearFlight has run.
                ReadPreflight(OpenFlight.NextLegs[0]);
                // The next leg's destination is the first point to fly to.
                const int next = FindIcao(OpenFlight.NextLegs[0]);
                // An airport that is not found leaves the waypoint unchanged, but the leg still
                // continues.
                if (next >= 0) {
                    m.NextWaypointLatitude = AirportTable.Lat[next];
                    m.NextWaypointLongitude = AirportTable.Lon[next];
                }
                m.ContinuingLeg = 1;
                Resume.ReleaseWritten = 1;
                LogF("LF is set with a DST of %s.", OpenFlight.NextLegs[0]);
                BoundedCat(line, sizeof line, "NextICAO:");
                BoundedCat(line, sizeof line, OpenFlight.NextLegs[0]);
            } else {
                LogF("LF is not set with a DST of %s.", CurrentFlight.Destination);
            }
        }
        LogF("LF=%d, WR=%d, FS=%d, R=%d.", m.ContinuingLeg, Resume.ReleaseWritten, m.Status, Pages.PageId);
        LinkInputs.Stage = LinkInputs.ActualStage = 0;
        // The totals are read before the level comparison below, which needs PilotTotals.Level to
        // include this flight.
        GetPilotTotals(LastLogIndex());
        if (inspection) break;
        const int last = LastLogIndex();
        // An empty logbook gives '-', which matches neither of the codes tested below.
        const char lastCode = last >= 0 ? Logbook.Records[last].Code[0] : '-';
        if (m.ContinuingLeg) {
            CopyReleaseToKneeboard(static_cast<const char*>(Airline.Name), 0, "32 (1)");
            DeparturePages.ResumedFlight = 1;   // the next leg starts from the Resume Flight page too
            // Page 49 is reached only when the level has risen: leaving at level 3 and now at 4
            // goes there, while 3 and 3 goes to page 10. A negative departure level, or a last
            // record coded C or X, also goes to page 10.
            Go(32);
        } else if (m.LevelAtDeparture >= PilotTotals.Level || m.LevelAtDeparture < 0 || lastCode == 'C' ||
                   lastCode == 'X') {
            Go(10);
        } else {
            Go(49);
        }
        if (m.MusicPlaying) {
            m.MusicStopped = 1;
            StopMusic(8);
            LogMessage("StopMusic(9) FIN 1");
        }
        break;
    }
    case 2: {
        int show = LastLogIndex();
        // Searches from the newest record down, so the latest entry wins if a flight number occurs
        // twice. Without a match the last record is shown.
        for (int k = LastLogIndex(); k >= 0; --k)
            if (Logbook.Records[k].Logno == OpenFlight.Logno) {
                show = k;
                break;
            }
        Requests.RecordToShow = show;
        DeviceShell.PreviousPage = 30;
        Go(19);
        break;
    }
    case 3:
        DeviceShell.PreviousPage = 30;
        Go(5);
        break;
    case 4:
        StopAllSounds();
        Go(30);
        break;
    default: break;
    }
    if (Options.DisableLogStage == 0) LogMessage(line);
}
