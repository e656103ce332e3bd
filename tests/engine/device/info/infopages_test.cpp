// The pages about the flight and the aircraft: what they show from the
// records, and what their keys change.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/infopages.h"
#include "engine/device/keys.h"
#include "engine/device/pages.h"
#include "engine/groundops/dispatch.h"
#include "engine/persistence/autosave.h"
#include "engine/monitor/crew.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/parking.h"
#include "engine/state/persistence.h"
#include "engine/state/simlink.h"
#include "engine/state/planning.h"
#include "engine/state/reports.h"
#include "engine/state/sounds.h"
#include "engine/state/watch.h"
#include "engine/state/worldinputs.h"

namespace {

// Base fixture for the page tests below. It clears the global records the pages read and fixes the
// simulator clock, so that expected hours and texts are constants. Tests fill the records, draw
// with Show and then read rows, colours and key codes from the shared display list and key map.
class InfoPagesTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        ResetMonitorState();
        ResetLogbookState();
        ResetCareerState();
        ResetParkingState();
        ResetWatchState();
        ResetAircraftState();
        ResetDumpState();
        ResetPlanningState();
        ResetDispatchState();
        ResetReportState();
        ResetSoundState();
        ResetCrewFlight();
        ClearStandInVars();
        Pages.DeviceOn = 1;
        Pages.AirlineMode = 1;
        // 2024, day 155, 14:20Z.
        SetStandInVar("(E:ZULU YEAR,number)", 2024);
        SetStandInVar("(E:ZULU DAY OF YEAR,number)", 155);
        // The time variable counts seconds since midnight: 14 x 3600 + 20 x 60 = 51600.
        SetStandInVar("(E:ZULU TIME,number)", 14 * 3600 + 20 * 60);
    }
    void TearDown() override {
        ClearStandInVars();
        DeviceEnv::TearDown();
    }
    static void Show(int page) { GoToPage(page); }
    // The index counts from 0: 0 to 5 are the left keys and 6 to 11 the right ones, so 5 is the
    // bottom left key and 11 the bottom right. A code of 0 means the key does nothing.
    static int Lsk(int index) { return Pages.LskActionMap.lsk[index]; }
    // Slots are numbered from 1 here but stored from 0, so Slot(4) reads slots[3]; n must be at
    // least 1.
    static int Slot(int n) { return Pages.LskActionMap.slots[n - 1]; }
    // The whole text must match, not a part of it, and the first match in drawing order wins. A
    // text that was not drawn gives -99, so the colour checks fail instead of reading a stale
    // item.
    static int ColourOf(const char* text) {
        for (int i = 0; i < DisplayList.count; ++i)
            if (std::string(DisplayList.items[i].text) == text) return DisplayList.items[i].colour;
        return -99;
    }
    // Gives the colour of the item drawn first in the row; a highlight drawn over it later is not
    // seen here.
    static int RowColour(int row) {
        for (int i = 0; i < DisplayList.count; ++i)
            if (DisplayList.items[i].row == row) return DisplayList.items[i].colour;
        return -99;
    }
};

// ---------------------------------------------------------------- commitments

class CommitmentsTest : public InfoPagesTest {
protected:
    void SetUp() override {
        InfoPagesTest::SetUp();
        // The hours left on a commitment are this limit minus the hours since its out time. Out at
        // 12:20 with the clock at 14:20 leaves 12 - 2 = 10.
        Airline.DropHours = 12;
        std::strcpy(Pilots.CurrentName, "Jane");
        Logbook.Count = 0;
    }
    // An open flight out of KSEA at the given zulu hour of today.
    static FlightRecord& Add(int logno, const char* dst, int outHour, int status = 0) {
        // Appends at the end and raises the count, with no check against the size of the array.
        // SetUp sets the count to 0, so record order equals the order of the calls.
        FlightRecord& r = Logbook.Records[Logbook.Count++];
        // The slot may hold an earlier test's record; zeroing it leaves the fields not set below
        // at 0.
        std::memset(&r, 0, sizeof r);
        r.Logno = logno;
        r.Seq = static_cast<uint16_t>(logno % 7);
        r.Status = static_cast<int8_t>(status);
        std::strcpy(r.SRC, "KSEA");
        std::strcpy(r.DST, dst);
        std::strcpy(r.ACType, "B738");
        std::strcpy(r.ACID, "N1");
        r.OutYear = 2024;
        r.OutDay = 155;
        r.OutHour = static_cast<int16_t>(outHour);
        // Matches the minute of the fixture clock, so the age of a record comes out in whole
        // hours.
        r.LogOutMin = 20;
        // Returned by reference so that a test can alter one field of the stored record in the
        // same statement.
        return r;
    }
    // Writes the file that marks a record as having a preflight. Its name is built from the
    // pilot's name, the log number and the destination, as in Jane_preflight_301_KBOI.txt, so it
    // has to agree with CurrentName from SetUp and with the record added by the test.
    void WritePreflight(int logno, const char* dst) {
        char folder[512];
        DispatchDataFolder(folder, sizeof folder);
        const std::string dir = win::HostPath((std::string(folder) + "Manifests").c_str());
        std::filesystem::create_directories(dir);
        // The stream is a temporary: it is closed at the end of this statement, so the file is
        // complete before the page is drawn.
        std::ofstream(dir + "/Jane_preflight_" + std::to_string(logno) + "_" + dst + ".txt") << "; planned\n";
    }
};

TEST_F(CommitmentsTest, ShowsTheFirstFourOpenCommitmentsOnly) {
    Add(100, "KPDX", 12);
    Add(101, "KSFO", 12, 1);   // closed: not a commitment
    // Together with flight 100 this makes six open records for four rows, 3 to 6, so 105 and 106
    // are left out and row 7 stays empty.
    for (int n = 102; n <= 106; ++n) Add(n, "KLAX", 12);
    Show(6);
    EXPECT_EQ(Row(2), "Flt   From  To  Expr  Aircraft");
    EXPECT_EQ(Row(3), "  100 KSEA KPDX   10  B738:N1");
    EXPECT_EQ(Row(4), "  102 KSEA KLAX   10  B738:N1");
    EXPECT_EQ(Row(6), "  104 KSEA KLAX   10  B738:N1");
    EXPECT_EQ(Row(7), "");
    EXPECT_EQ(Lsk(5), 9);
    EXPECT_EQ(Slot(15), 1);
}

TEST_F(CommitmentsTest, HoursLeftCountFromTheZuluOutStampAndLowOnesAreHighlighted) {
    Add(200, "KPDX", 1);                // 13 hours ago: lapsed an hour ago
    // The negative year marks the zulu-times flight. The hours still come out as 12 - 6 = 6, as
    // they would for a positive year.
    Add(201, "KPDX", 8).OutYear = -2024;  // zulu-times flight, 6 hours ago
    std::strcpy(Add(202, "KPDX", 14).ACType, "LONGTYPENAME");  // just out
    Show(6);
    // The part after the bar is a second item in the same row: the hours are drawn again in yellow
    // on top of the line. It appears for -1 and 6, but not for 10 or 12.
    EXPECT_EQ(Row(3), "  200 KSEA KPDX   -1  B738:N1|-1");
    EXPECT_EQ(Row(4), "  201 KSEA KPDX    6  B738:N1|6");
    EXPECT_EQ(ColourOf("-1"), ColourYellow);
    // A long aircraft text is cut to 13 characters; 12 hours left is no highlight.
    EXPECT_EQ(Row(5), "  202 KSEA KPDX   12  LONGTYPENAME:");
}

TEST_F(CommitmentsTest, PreflightIsReadUnderEachRecordAndTheOpenFlightKeepsItsIdentity) {
    Add(300, "KPDX", 12);
    Add(301, "KBOI", 12);
    WritePreflight(301, "KBOI");
    // These values differ from those of both records, so an identity or plan field left
    // overwritten by the preflight lookup would show up in the checks below.
    CurrentFlight.FlightNumber = 4711;
    CurrentFlight.Sequence = 3;
    CurrentFlight.CruiseAltitude = 31000;
    CurrentFlight.DepartureTime = 1405;
    Show(6);
    // Flight 300 has no preflight file and is red; 301 has one and is green.
    EXPECT_EQ(RowColour(3), ColourRed);
    EXPECT_EQ(RowColour(4), ColourGreen);
    EXPECT_EQ(CurrentFlight.FlightNumber, 4711);
    EXPECT_EQ(CurrentFlight.Sequence, 3);
    // Only looked at: the open flight's plan is not replaced by the record's.
    EXPECT_EQ(CurrentFlight.CruiseAltitude, 31000);
    EXPECT_EQ(CurrentFlight.DepartureTime, 1405);
}

TEST_F(CommitmentsTest, ReturnGoesToThePreflightMenu) {
    Show(6);
    D(9);
    EXPECT_EQ(Pages.PageId, 10);
}

// ---------------------------------------------------------------- statistics

class StatisticsTest : public InfoPagesTest {
protected:
    void SetUp() override {
        InfoPagesTest::SetUp();
        Profile.Speed = 1;
        Profile.Liquid = 3;
        OpenFlight.AvgGS = 420;
        OpenFlight.Minutes = 90;
        OpenFlight.Fault = 0;
        Monitor.TouchdownVS = -180;
        Monitor.TouchdownPitch = 250;
        Monitor.TouchdownBank = -120;
        // G values are stored in ten-thousandths. The first pair feeds the minimum and the second
        // the maximum: the lower of 9000 and 9500 shows as 0.90, the higher of 12000 and 11000 as
        // 1.20.
        Monitor.GTrackers[0] = 9000;
        Monitor.GTrackers[1] = 9500;
        Monitor.GTrackers[2] = 12000;
        Monitor.GTrackers[3] = 11000;
        Monitor.MaxTurb = 2;
        // Tenths of a pound per gallon: 67 x 1000 / 10 = 6700 lb aboard, and 10000 - 6700 = 3300
        // lb burnt.
        Monitor.FuelWeight10 = 67;
        Monitor.FuelGallons = 1000;   // 6700 lb now
        Monitor.DepartureFuel = 10000;
    }
};

TEST_F(StatisticsTest, ShowsTheFlightsFigures) {
    Show(5);
    EXPECT_EQ(Row(2), "Ground Speed : 420KT");
    // The sink rate of -180 is shown without its sign, whereas the bank below keeps its minus.
    // Pitch and bank are stored in hundredths of a degree, so 250 reads 2.50.
    EXPECT_EQ(Row(3), "Landing Speed: 180 FPM");
    EXPECT_EQ(Row(4), "Landing Pitch: 2.50");
    EXPECT_EQ(Row(5), "Landing Bank : -1.20");
    EXPECT_EQ(Row(6), "Minimum Gs   : 0.90");
    EXPECT_EQ(Row(7), "Maximum Gs   : 1.20");
    EXPECT_EQ(Row(8), "Maximum Turb : Moderate");
    EXPECT_EQ(Row(9), "Fuel Burn    : 3300LB");
    EXPECT_EQ(RowColour(9), ColourGreen);
    // The division by minutes comes first and drops its fraction, which is why this is 2160 and
    // not the 2200 that 3300 x 60 / 90 would give.
    EXPECT_EQ(Row(10), "Fuel Burn PPH: 2160LB");   // 3300 / 90 = 36, x 60
    EXPECT_EQ(Row(11), "Fault Code   : 0");
}

TEST_F(StatisticsTest, UnrecordedPitchAndBankLeaveNoGap) {
    // A value of 90 in both fields stands for a touchdown that was not recorded. Their two lines
    // are left out and the later ones move up by two, so the minimum G goes from row 6 to row 4.
    Monitor.TouchdownPitch = Monitor.TouchdownBank = 90;
    Show(5);
    EXPECT_EQ(Row(4), "Minimum Gs   : 0.90");
    EXPECT_EQ(Row(7), "Fuel Burn    : 3300LB");
    EXPECT_EQ(Row(10), "");
}

TEST_F(StatisticsTest, ImpossibleStartValuesAreCorrectedAndTheBurnGreyed) {
    Monitor.DepartureFuel = 5000;   // below the 6700 lb still aboard
    OpenFlight.Minutes = 0;
    Show(5);
    // The start fuel becomes twice what is aboard, 2 x 6700 = 13400, which makes the burn 6700 lb.
    // Grey marks that figure as an assumed one.
    EXPECT_EQ(Monitor.DepartureFuel, 13400);
    // One minute in place of zero keeps the hourly burn from dividing by zero.
    EXPECT_EQ(OpenFlight.Minutes, 1);
    EXPECT_EQ(Row(9), "Fuel Burn    : 6700LB");
    EXPECT_EQ(RowColour(9), ColourGrey);
    const std::string log = LogText();
    // The log carries the values as they were before the correction, so the original 5000 can
    // still be traced.
    EXPECT_NE(log.find("Stats Error - Initial Fuel value incorrect = 5000 / 6700"), std::string::npos);
    EXPECT_NE(log.find("Stats Error - Initial Minutes value incorrect = 0"), std::string::npos);
}

TEST_F(StatisticsTest, TurbulenceNames) {
    const struct {
        int level;
        // Levels 0 to 4 have names, with 2 (Moderate) covered by the figures test above; values on
        // either side of that range give N/A.
        const char* text;
    } cases[] = {{0, "None"}, {1, "Light"}, {3, "Heavy"}, {4, "Severe"}, {5, "N/A"}, {-1, "N/A"}};
    for (const auto& c : cases) {
        Monitor.MaxTurb = c.level;
        Show(5);
        EXPECT_EQ(Row(8), std::string("Maximum Turb : ") + c.text) << c.level;
    }
}

TEST_F(StatisticsTest, ReturnGoesToThePreviousPage) {
    DeviceShell.PreviousPage = 30;
    Show(5);
    D(9);
    EXPECT_EQ(Pages.PageId, 30);
}

// ---------------------------------------------------------------- cockpit

class CockpitTest : public InfoPagesTest {
protected:
    // Starts with the conditions the guard key asks for: a first officer, autopilot on, phase 2
    // and enough height. The shown phase equals the live one, so no change is pending, and page 26
    // is where RETURN leads.
    void SetUp() override {
        InfoPagesTest::SetUp();
        Plane.PlaneCopilot = 1;
        Monitor.OnGround = 0;
        Monitor.AGL = 30000;
        Monitor.Autopilot = 1;
        Monitor.FlightMinutes = 100;
        LinkInputs.AirPhase = 2;
        Monitor.AirPhaseShown = 2;
        Options.SimAutosaveFiles = 1;
        Options.SimAutosaveOnGround = 0;
        DeviceShell.MenuReturnPage = 26;
    }
    static std::string Label(int key) { return Row(key > 6 ? (key - 6) * 2 : key * 2); }
};

TEST_F(CockpitTest, AGuardHoldingTheSimulatorListsItsReasonsAndLocksReturn) {
    // A nonzero IBB means the guard is armed, and Reasons is a bit set of what made it stop the
    // simulator. With a reason set, RETURN loses its code and the bottom right key becomes I'M
    // BACK>.
    Guard.IBB = 40;
    Guard.Reasons = 1;   // autopilot off
    Show(75);
    EXPECT_EQ(Row(3), "Autopilot disengaged");
    EXPECT_EQ(ColourOf("Autopilot disengaged"), ColourYellow);
    EXPECT_EQ(ColourOf("<RETURN"), ColourGrey);
    EXPECT_EQ(Lsk(5), 0);
    EXPECT_TRUE(Shows("I'M BACK>"));
    EXPECT_EQ(Lsk(11), 6);
    DoKeyPress(HitTestKey(5, 210));   // L6 carries no code
    EXPECT_EQ(Pages.PageId, 75);
}

TEST_F(CockpitTest, ReasonsAreListedInBitOrderWithTheirVariants) {
    Guard.IBB = 40;
    Options.IgnoreIce = 100;
    Options.WaypointMinsCount = 3;
    // Two bits have a second wording. Bit 64 reads as ice buildup when the ice weight of 500
    // exceeds IgnoreIce at 100, otherwise as engine intake; bit 256 reads as a missed waypoint
    // when the count of 4 exceeds the limit of 3, otherwise as a newly loaded plan.
    const struct {
        int reasons, ice, missed;
        const char* rows[3];
    } cases[] = {
        {2 | 4 | 512, 0, 0, {"A/C speed change", "A/C altitude change", "Low Fuel"}},
        {8 | 16 | 32, 0, 0, {"A/C system failure", "A/C emergency", "Turbulence"}},
        {64 | 128 | 256, 0, 0, {"Engine precipitation intake", "FO warning(s)", "New PLN was loaded"}},
        {64 | 256, 500, 4, {"Ice buildup", "Missed waypoint", ""}},
    };
    for (const auto& c : cases) {
        Guard.Reasons = c.reasons;
        DumpIn.ExtraWeight = c.ice;
        Monitor.NPWDC = c.missed;
        Show(75);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Row(3 + i), c.rows[i]) << c.reasons;
    }
}

TEST_F(CockpitTest, AnArmedGuardWithoutReasonsShowsWhatItWatches) {
    Guard.IBB = 40;
    Guard.ReferenceGroundSpeed = 450;
    Guard.ReferenceAltitude = 35000;
    Guard.FuelThreshold = 0.15;
    Show(75);
    // The time away is the flight minute less IBB less one: 100 - 40 - 1 = 59.
    EXPECT_EQ(Row(6), "Captain has been away for 59 minutes.");
    EXPECT_EQ(Row(8), "Monitoring groundspeed of 450 kts.");
    EXPECT_EQ(Row(9), "Monitoring altitude of 35000 ft.");
    EXPECT_EQ(Row(10), "Minimum fuel of 15.0%.");
    // While no reason is set, RETURN keeps its code 1 and the captain can still leave the page.
    EXPECT_EQ(Lsk(5), 1);
}

TEST_F(CockpitTest, TheGuardKeyNamesWhatKeepsItFromArming) {
    // The letters name what is missing: A for autopilot off, E for a phase other than 2, K for too
    // little height, which 4999 ft still is. With a letter shown the key carries 7 instead of 6.
    const struct {
        int autopilot, phase, agl;
        const char* label;
        int code;
    } cases[] = {
        {1, 2, 30000, "I'LL BE BACK>", 6},
        {1, 1, 3000, "I'LL BE BACK-EK>", 7},
        {0, 2, 30000, "I'LL BE BACK-A>", 7},
        {0, 3, 4999, "I'LL BE BACK-AEK>", 7},
    };
    for (const auto& c : cases) {
        Monitor.Autopilot = c.autopilot;
        LinkInputs.AirPhase = c.phase;
        Monitor.AGL = c.agl;
        Show(75);
        EXPECT_EQ(Row(12), std::string("<RETURN|") + c.label) << c.label;
        EXPECT_EQ(ColourOf(c.label), ColourGrey);
        EXPECT_EQ(Lsk(11), c.code) << c.label;
    }
    // Code 7 writes the unmet conditions to the log.
    D(7);
    EXPECT_NE(LogText().find("ACARS:75 7  No IBB - Autopilot:"), std::string::npos);
    // No first officer, no guard key.
    Plane.PlaneCopilot = 0;
    Show(75);
    EXPECT_EQ(Lsk(11), 0);
    EXPECT_EQ(Row(12), "<RETURN");
}

// The phase key steps only the shown phase; the live one in LinkInputs changes when EXEC is
// pressed. Until then the autosave key has no code, so two changes cannot be pending at once. EXEC
// sits in slot 4, with code 12 for a phase and 13 for an autosave choice.
TEST_F(CockpitTest, AirPhaseChangeWaitsForExecAndBlocksTheAutosaveKey) {
    Show(75);
    EXPECT_EQ(Row(6), "Phase ENROUTE>");
    EXPECT_EQ(Lsk(8), 8);
    EXPECT_EQ(Lsk(10), 5);
    D(8);
    EXPECT_EQ(Monitor.AirPhaseShown, 3);
    EXPECT_EQ(DeviceShell.ExecLamp, 1);
    EXPECT_EQ(LinkInputs.AirPhase, 2);
    Show(75);
    EXPECT_EQ(Row(6), "Phase DESCENT>");
    EXPECT_EQ(ColourOf("Phase DESCENT>"), ColourYellow);
    EXPECT_EQ(ColourOf("A/S: AIR ONLY>"), ColourGrey);
    EXPECT_EQ(Lsk(10), 0);
    EXPECT_EQ(Slot(4), 12);
    D(12);
    EXPECT_EQ(LinkInputs.AirPhase, 3);
    EXPECT_EQ(DeviceShell.ExecLamp, 0);
    EXPECT_EQ(DeviceShell.PendingCockpitChange, 0);
    EXPECT_NE(LogText().find("ACARS:75 12  - AirPhase changed to 3"), std::string::npos);
}

// The lamp compares the shown phase with the live one, while the EXEC code in slot 4 follows the
// pending change. Stepping from 1 to 2 with 2 live leaves the lamp dark but EXEC ready, and EXEC
// then writes 2 even though the live phase has gone back to 1.
TEST_F(CockpitTest, ChoosingTheLivePhaseLeavesTheLampOffYetExecApplies) {
    Monitor.AirPhaseShown = 1;
    LinkInputs.AirPhase = 2;
    Show(75);
    D(8);   // 1 -> 2, the live phase
    EXPECT_EQ(DeviceShell.ExecLamp, 0);
    Show(75);
    EXPECT_EQ(Slot(4), 12);
    LinkInputs.AirPhase = 1;   // the monitor moved on meanwhile
    D(12);
    EXPECT_EQ(LinkInputs.AirPhase, 2);
}

TEST_F(CockpitTest, AutosaveChoiceWrapsAndExecStoresIt) {
    // Choices run from 0 to 5, with 5 as NEVER, so one more press goes round to 0. The option
    // itself is stored by EXEC alone.
    Options.SimAutosaveOnGround = 5;
    DeviceShell.CockpitAutosaveChoice = 5;
    Show(75);
    EXPECT_TRUE(Shows("A/S NEVER>"));
    D(5);
    EXPECT_EQ(DeviceShell.CockpitAutosaveChoice, 0);
    EXPECT_EQ(DeviceShell.ExecLamp, 1);
    Show(75);
    EXPECT_EQ(Lsk(8), 0);   // the phase key waits
    EXPECT_EQ(Slot(4), 13);
    D(13);
    EXPECT_EQ(Options.SimAutosaveOnGround, 0);
    EXPECT_EQ(DeviceShell.PendingCockpitChange, 0);
}

TEST_F(CockpitTest, AnAutosaveModeSetOnThePageGovernsTheNextSave) {
    // Taxiing out with "air only": the autosave leaves the ground alone.
    Options.SimAutosaveOnGround = Options.AutosaveGroundMode = 0;
    DeviceShell.CockpitAutosaveChoice = 0;
    Monitor.OnGround = 1;
    LinkInputs.ActualStage = LinkInputs.Stage = 3;
    // Both inhibits and the countdown are cleared so that the ground mode is what decides whether
    // a save is tried.
    AutosaveRing.MonitorInhibit = AutosaveRing.DeviceInhibit = 0;
    SimLink.AutosaveCountdown = 0;
    EXPECT_EQ(CheckSaveTime(), 0);
    EXPECT_EQ(LogText().find("Autosave via SimConnect failed."), std::string::npos);
    // "A/S: AIR+PREFLT>" and EXEC: a save is now tried while taxiing out.
    Show(75);
    D(5);
    D(13);
    EXPECT_EQ(Options.SimAutosaveOnGround, 1);
    CheckSaveTime();
    // The failure line serves as proof of the attempt: it was absent while the mode was 0 and
    // appears once the mode is 1.
    EXPECT_NE(LogText().find("Autosave via SimConnect failed."), std::string::npos);
}

TEST_F(CockpitTest, ReturnDropsAPendingChange) {
    Options.SimAutosaveOnGround = 2;
    DeviceShell.CockpitAutosaveChoice = 2;
    Show(75);
    D(8);
    D(1);
    EXPECT_EQ(Pages.PageId, 26);
    // RETURN sets the shown phase, which D(8) had moved to 3, back to the live 2, so the next
    // visit does not start with a half-made choice.
    EXPECT_EQ(Monitor.AirPhaseShown, 2);
    EXPECT_EQ(DeviceShell.PendingCockpitChange, 0);
    EXPECT_EQ(DeviceShell.ExecLamp, 0);
}

// Code 3 works both ways. The first press stops the music and zeroes the type, but the track
// number is kept elsewhere, so the second press can bring back 4 and ask the crew code for a
// restart.
TEST_F(CockpitTest, VoicesAndMusic) {
    Monitor.OnGround = 1;
    Monitor.MusicPlaying = 1;
    SoundRun.MusicType = 4;
    Show(75);
    EXPECT_EQ(Row(6), "");   // no phase key on the ground
    EXPECT_EQ(Row(8), "<MUTE VOICES|STOP MUSIC>");
    D(2);
    EXPECT_EQ(Pages.VoiceMute, 1);
    EXPECT_EQ(Row(8), "<UNMUTE VOICES|STOP MUSIC>");
    D(3);
    EXPECT_EQ(Monitor.MusicPlaying, 0);
    EXPECT_EQ(Monitor.MusicStopped, 1);
    EXPECT_EQ(SoundRun.StopRequested, 1);
    EXPECT_EQ(SoundRun.MusicType, 0);
    D(3);   // restart: the saved track comes back and the stop marks clear
    EXPECT_EQ(SoundRun.MusicType, 4);
    EXPECT_EQ(Monitor.MusicStopped, 0);
    EXPECT_EQ(SoundRun.StopRequested, 0);
    EXPECT_EQ(Crew.MusicRestartPending, 1);
    EXPECT_NE(LogText().find("ACARS:75 3  Music:4"), std::string::npos);
}

TEST_F(CockpitTest, CabinServiceUnfulfilledInDescent) {
    Plan.PaxCount = 80;
    // The warning needs services still owed in phase 3: one given out of two shows it, two out of
    // two removes it.
    Monitor.CabinCrewAboard = 2;
    Monitor.RequiredServices = 2;
    Monitor.ServicesGiven = 1;
    Monitor.AirPhaseShown = 3;
    Show(75);
    EXPECT_TRUE(Shows("Cabin Service Unfulfilled"));
    Monitor.ServicesGiven = 2;
    Show(75);
    EXPECT_FALSE(Shows("Cabin Service Unfulfilled"));
}

TEST_F(CockpitTest, RestrictionsContinueToThePreflightMenu) {
    Show(76);
    EXPECT_EQ(Row(6), "* Audio plays through VEXU.");
    EXPECT_EQ(Lsk(11), 1);
    D(1);
    EXPECT_EQ(Pages.PageId, 10);
}

// ---------------------------------------------------------------- parking

class ParkingTest : public InfoPagesTest {
protected:
    void SetUp() override {
        InfoPagesTest::SetUp();
        // Makes a gate compulsory at the destination. The current airport, the destination and the
        // parking table name the same field, and HighestIndex 0 means the table holds one spot, at
        // index 0.
        Profile.RequireGate = 1;
        std::strcpy(CurrentAirport.Icao, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KSEA");
        std::strcpy(ParkingTable.Icao, "KSEA");
        ParkingTable.HighestIndex = 0;
        ParkingSpot& s = ParkingTable.Spots[0];
        s.Number = 10;
        s.Kind = 10;   // GATE
        s.Radius = 40;
        s.Latitude = 47.0;
        s.Longitude = -122.0;
        Monitor.OnGround = 1;
        // -1 in both fields means that no spot has been assigned.
        OpenFlight.GateNumber = OpenFlight.GateName = -1;
    }
    // The aircraft due south of the spot, metres away.
    static void Away(double metres) {
        // One minute of latitude is one nautical mile, so metres / 1852 / 60 gives degrees: 1999 m
        // is about 0.018. The longitude stays that of the spot, which makes the bearing exactly 0.
        Monitor.AircraftLatitude = 47.0 - metres / 1852.0 / 60.0;
        Monitor.AircraftLongitude = -122.0;
    }
};

TEST_F(ParkingTest, NearestSpotWithDirectionsOnlyWithin2000Metres) {
    Away(1999);
    Show(61);
    EXPECT_EQ(Row(3), "Park at any gate, ramp or dock,");
    EXPECT_EQ(Row(4), "the nearest location is:");
    // The brackets hold bearing and distance. They disappear from 2000 m outwards, and also close
    // in: at 50 m the aircraft is inside twice the radius, 2 x 40 = 80 m.
    EXPECT_EQ(Row(6), "KSEA GATE 10 (0/1999M)");
    EXPECT_EQ(Row(8), "Information not available.");   // no traffic table to judge by
    Away(2000);
    Show(61);
    EXPECT_EQ(Row(6), "KSEA GATE 10 ");
    Away(50);   // within twice the radius
    Show(61);
    EXPECT_EQ(Row(6), "KSEA GATE 10 ");
    EXPECT_EQ(Lsk(6), 8);
    EXPECT_EQ(Lsk(11), 1);
    EXPECT_EQ(Lsk(10), 2);
    EXPECT_EQ(Lsk(4), 0);   // no <ZAP without an occupied spot
}

TEST_F(ParkingTest, AssignedSpotAndClear) {
    // The assignment is matched by number and kind, both of which are 10 for the spot in SetUp.
    OpenFlight.GateNumber = 10;
    OpenFlight.GateName = 10;
    Away(50);
    Show(61);
    EXPECT_EQ(Row(3), "Parking location is assigned");
    EXPECT_EQ(Row(4), "You must unload there -");
    EXPECT_EQ(Row(6), "KSEA GATE 10 ");
    // Clearing resets both fields and redraws the page at once, so row 3 can be checked without
    // another Show.
    D(2);
    EXPECT_EQ(OpenFlight.GateNumber, -1);
    EXPECT_EQ(OpenFlight.GateName, -1);
    EXPECT_EQ(Row(3), "Park at any gate, ramp or dock,");
}

TEST_F(ParkingTest, NoSpotAndNoGates) {
    ParkingTable.Spots[0].Kind = 1;   // a PARK ramp, no gate
    ParkingTable.Spots[0].Radius = 1; // too small for any aircraft: the nearest free one is none
    Show(61);
    EXPECT_EQ(Row(3), "Park anywhere on the airport -");
}

// CMP records a waiver in Requests rather than changing the profile, so RequireGate stays set.
// Once waived, the key is gone and the text ends in a full stop, unlike the dash shown when no
// spot was found.
TEST_F(ParkingTest, CmpWaivesTheRequirementForThisFlight) {
    Show(61);
    EXPECT_TRUE(Shows("CMP>"));
    D(8);
    EXPECT_EQ(Requests.ParkingWaived, 1);
    EXPECT_NE(LogText().find("CMP Called."), std::string::npos);
    Show(61);
    EXPECT_EQ(Row(3), "Park anywhere on the airport.");
    EXPECT_FALSE(Shows("CMP>"));
    EXPECT_EQ(Lsk(5), 9);
    D(9);
    EXPECT_EQ(Pages.PageId, 23);
}

// ---------------------------------------------------------------- aircraft pages

class AircraftPagesTest : public InfoPagesTest {
protected:
    void SetUp() override {
        InfoPagesTest::SetUp();
        Monitor.OnGround = 0;
        Monitor.AircraftLatitude = 47.0;
        Monitor.AircraftLongitude = -122.0;
    }
};

TEST_F(AircraftPagesTest, InformationShowsTheNextWaypointCutToSixCharacters) {
    FlightPlan.Count = 4;
    std::strcpy(Monitor.NextWaypointName, "ABCDEFG");
    // Half a degree due north of the aircraft, hence heading 0 and a distance close to 30 nm.
    Monitor.NextWaypointLatitude = 47.5;
    Monitor.NextWaypointLongitude = -122.0;
    Show(59);
    EXPECT_TRUE(Shows("NEXT WP: ABCDEF%"));
    EXPECT_TRUE(Shows("HDG    :       0")) << Row(4);
    EXPECT_TRUE(Shows("DIST   :      29")) << Row(5);   // whole nm, truncated
    std::strcpy(Monitor.NextWaypointName, "ABCDEF");
    Show(59);
    // The name is right-aligned in eight places. A longer one is cut to six characters and a
    // percent sign, while exactly six characters fit without the mark.
    EXPECT_TRUE(Shows("NEXT WP:  ABCDEF"));
}

TEST_F(AircraftPagesTest, GExtremesAndBankResetFromTheirKeys) {
    Monitor.GTrackers[0] = 8000;
    Monitor.GTrackers[2] = 15000;
    Monitor.MaxBank = 33;
    Show(59);
    EXPECT_TRUE(Shows("MAX G  :  1.5000"));
    EXPECT_TRUE(Shows("MIN G  :  0.8000"));
    EXPECT_EQ(Lsk(9), 5);
    // Between them the two keys put the trackers back to 1 G, the value of level flight, and the
    // largest bank to 0.
    D(5);
    D(6);
    Show(59);
    EXPECT_TRUE(Shows("MAX G  :  1.0000"));
    EXPECT_TRUE(Shows("MIN G  :  1.0000"));
    EXPECT_TRUE(Shows("MAX BNK:       0"));
}

TEST_F(AircraftPagesTest, HoldingAndGroundDelayLines) {
    // An ATC delay wins over the hold state; otherwise -1 is None, 0 No, 1 the heading and 2
    // Maybe. On the ground line a reported delay gives Yes; without one, a stop below 60 seconds
    // is Maybe, and from 60 on it shows whole minutes, so 150 gives 2.
    const struct {
        int atc, state, heading, ground, stopped;
        const char* holding;
        const char* groundText;
    } cases[] = {
        {1, 0, 0, 1, 0, "HOLDING: Yes", "GROUND : Yes"},
        {0, -1, 0, 0, 0, "HOLDING: None", "GROUND : No"},
        {0, 0, 0, 0, 30, "HOLDING: No", "GROUND : Maybe"},
        {0, 1, 270, 0, 150, "HOLDING: HDG 270", "GROUND : MIN 2"},
        {0, 2, 0, 0, 60, "HOLDING: Maybe", "GROUND : MIN 1"},
    };
    for (const auto& c : cases) {
        NavWatch.ATCDelay = c.atc;
        NavWatch.HoldState = c.state;
        NavWatch.HoldHeading = c.heading;
        Requests.GroundDelay = c.ground;
        NavWatch.StoppedSeconds = c.stopped;
        Show(59);
        // Other columns share these rows, so only the start of each is compared.
        EXPECT_EQ(Row(8).substr(0, std::strlen(c.holding)), c.holding);
        EXPECT_EQ(Row(9).substr(0, std::strlen(c.groundText)), c.groundText);
    }
}

TEST_F(AircraftPagesTest, InformationTrafficDumpAndSystems) {
    Guard.IBB = 50;
    Guard.ReferenceGroundSpeed = 440;
    Monitor.FlightMinutes = 80;
    Show(59);
    // The same sum as on the cockpit page: 80 - 50 - 1 = 29 minutes.
    EXPECT_EQ(Row(11), "Captain Away: 29 m (440 kt)");
    D(47);
    EXPECT_EQ(Reports.TrafficDumpRequested, 1);
    D(2);
    EXPECT_EQ(Pages.PageId, 60);
    EXPECT_EQ(DeviceShell.PreviousPage, 59);
    D(9);
    EXPECT_EQ(Pages.PageId, 59);
}

TEST_F(AircraftPagesTest, SystemsSubPagesStayWithinOneToFour) {
    LinkInputs.ActualStage = 2;
    Show(60);
    EXPECT_EQ(Row(2), "Internal Signs and Systems");
    EXPECT_EQ(Slot(1), 101);
    EXPECT_EQ(Slot(2), 0);
    // Five presses for three steps: the index stops at 3 instead of wrapping, and the slot for
    // going on loses its code there, just as the one for going back has none on the first
    // sub-page.
    for (int i = 0; i < 5; ++i) D(101);
    EXPECT_EQ(Pages.SubPageIndex, 3);
    EXPECT_EQ(Row(2), "Anti-ice, Engines and Exits");
    EXPECT_EQ(Slot(1), 0);
    EXPECT_EQ(Slot(2), 102);
    // SIGNALS> waits until the aircraft has left the gate.
    EXPECT_EQ(ColourOf("SIGNALS>"), ColourGrey);
    EXPECT_EQ(Lsk(11), 0);
    LinkInputs.ActualStage = 3;
    // Redraws the page in place, so the sub-page index stays at 3 while the new stage takes
    // effect.
    RefreshPage();
    EXPECT_EQ(ColourOf("SIGNALS>"), ColourGreen);
    D(1);
    EXPECT_EQ(Pages.PageId, 66);
    D(9);   // back to the fourth sub-page
    EXPECT_EQ(Pages.PageId, 60);
    EXPECT_EQ(Pages.SubPageIndex, 3);
    D(102);
    D(102);
    EXPECT_EQ(Pages.SubPageIndex, 1);
    EXPECT_EQ(Row(2), "Cabin Conditions");
}

TEST_F(AircraftPagesTest, SingleEngineShowsOneEngineField) {
    Adapters.OrvoEngineCount = 1;
    Pages.SubPageIndex = 0;
    Show(60);
    Pages.SubPageIndex = 3;
    InterfaceState.ENGINES = 0;
    RefreshPage();
    // With one engine a single field stands in the middle of the row; a dot means off and 1 means
    // running.
    EXPECT_EQ(Row(5).substr(0, 26), "        ENGINES  .        ");
    InterfaceState.ENGINES = 1;
    RefreshPage();
    EXPECT_EQ(Row(5).substr(0, 26), "        ENGINES  1        ");
}

TEST_F(AircraftPagesTest, DefinitionPageResetsTheWorkingSeatsAndReturns) {
    std::strcpy(AcConfig.Type, "DHC6");
    // The configured seats and attendants differ from the working ones, so the checks below show
    // that opening the page copies 19 over 12 and 0 over 1.
    AcConfig.PAXSeats = 19;
    AcConfig.Attendants = 0;
    Plane.PlanePaxSeats = 12;
    Plane.PlaneAttendants = 1;
    Plane.PlaneVolumeClass = 7;
    Plane.PlaneFuelType = 60;
    Plane.PlaneCruiseBurn = 5;
    Show(39);
    EXPECT_EQ(Row(0), "DHC6 Aircraft");
    EXPECT_EQ(Plane.PlanePaxSeats, 19);
    EXPECT_EQ(Plane.PlaneAttendants, 0);
    EXPECT_EQ(Row(3), "Volume Class.. Medium");
    EXPECT_EQ(Row(4), "Seats......... 19");
    EXPECT_TRUE(Shows("Type...   Avgas"));
    // The cruise burn is held per minute and shown per hour: 5 x 60 = 300.
    EXPECT_TRUE(Shows("PPH....     300"));
    Pages.OfflineMode = 1;
    D(9);
    EXPECT_EQ(Pages.PageId, 58);
}

} // namespace
