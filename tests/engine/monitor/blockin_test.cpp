// The IN processing's judgement of a flight, the end-of-flight write and
// the judgement helpers.
#include <gtest/gtest.h>

#include "engine/persistence/autosave.h"
#include "engine/state/dumpstate.h"
#include "engine/state/simlink.h"
#include "engine/device/messages.h"
#include "engine/state/device.h"
#include "engine/state/airline.h"
#include "engine/state/ramp.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/worldinputs.h"
#include "engine/state/options.h"
#include "engine/monitor/monitor.h"
#include <cstring>
#include "monitor_env.h"

// Checks how a finished flight is judged: which comment and violation bits it earns, what is
// logged, and what the end-of-flight write resets. The fixture prepares a passenger flight that
// has touched down and stands at the ramp, a test changes a few of the global Monitor, Options or
// OpenFlight fields, and SIT(0) does the IN processing. SIT needs Monitor.OnText filled and
// Monitor.InText empty, and fills InText itself, so a test that judges several flights must empty
// InText before each further call. The plain TEST cases call the helper functions directly and
// have no fixture to prepare the globals for them.
int CheckSaveTime() { return Ground.saveTime; }

class BlockInTest : public MonitorEnv {
protected:
    void SetUp() override {
        MonitorEnv::SetUp();
        // Touched down, at the ramp, a passenger flight.
        SetStages(5, 6);
        // The OUT and ON times stand an hour apart, matching the ETE of 60. Without the ON text
        // SIT stops early and judges nothing.
        std::strcpy(Monitor.OutText, "03-MAR-22 14:05Z");
        std::strcpy(Monitor.OnText, "03-MAR-22 15:05Z");
        OpenFlight.PAX = 100;
        OpenFlight.Type = 2;
        OpenFlight.ETE = 60;
        Monitor.GTrackers[0] = Monitor.GTrackers[1] = 9000;
        Monitor.GTrackers[2] = Monitor.GTrackers[3] = 12000;
        Monitor.TakeoffAlertGiven = Monitor.LandingAlertGiven = 1;
        // A gentle rate that earns the nice-landing bit 0x40 by itself, so a test that expects no
        // such bit has to bring its own reason.
        Monitor.TouchdownVS = -150;
        Options.LandingMaxBank = 500;
        Options.LandingMaxPitch = 700;
        Aircraft.SizeClass = 2;  // hard landing from 800 ft/min
    }
    std::string CommentsLine() const {
        const std::string log = LogText();
        // Searches from the end because a test may call SIT several times and the log keeps the
        // earlier lines; the result runs up to the line break, or is empty if no comments were
        // logged.
        const size_t p = log.rfind("Comments:");
        return p == std::string::npos ? "" : log.substr(p, log.find('\n', p) - p);
    }
};

TEST_F(BlockInTest, EmergencyWithAGoodLandingIsASuccessfulEmergencyLanding) {
    DeviceShell.EmergencyDeclared = 1;
    Monitor.GearDamaged = 1;
    Monitor.LongStopInStage5 = 1;
    Monitor.NoBeltOnSign = 1;
    Monitor.HasBeltSign = 1;
    SIT(0);
    // The exact comparison matters. 0x3000 is 0x1000 plus 0x2000, so the nice-landing bit 0x40 and
    // the smooth-flight bit 0x400 must be absent even at -150 ft/min, and the gear damage and the
    // long stop must leave no violation.
    EXPECT_EQ(OpenFlight.Comment, 0x3000);
    EXPECT_EQ(OpenFlight.Violations, 0);
    EXPECT_TRUE(Logged(" Successful Emergency Landing!"));
}

TEST_F(BlockInTest, ACabinEmergencyLeftWithoutAResponseIsNoDeclaredEmergency) {
    Monitor.CabinEmergencyKind = 2;   // the medical event got worse
    // No response to the cabin event and no EmergencyDeclared flag: the flight is judged as an
    // ordinary one, so bit 0x2000 stays clear and the gear damage counts.
    OpenFlight.CabinResponse = 0;
    Monitor.GearDamaged = 1;
    SIT(0);
    EXPECT_EQ(OpenFlight.Comment & 0x2000, 0);
    EXPECT_NE(OpenFlight.Violations, 0);
    EXPECT_FALSE(Logged(" Emergency declared!"));
}

TEST_F(BlockInTest, EmergencyFlightFromCruiseToTheGate) {
    // Goes through whole monitor cycles instead of calling SIT, so the stage changes themselves
    // must lead to the judgement: cruise, rollout in stage 5, parked in stage 6.
    FlyToCruise();
    DeviceShell.EmergencyDeclared = 1;
    Monitor.GearOverspeed = 1;
    Set("(A:PLANE LATITUDE,degrees)", 45.5860);
    Set("(A:PLANE LONGITUDE,degrees)", -122.5650);
    // Cleared before the rollout so that page 23 could come from nowhere but the cycle under test.
    Pages.PageId = 0;
    Roll(120);
    Cycle();
    ASSERT_EQ(LinkInputs.ActualStage, 5);
    EXPECT_NE(Pages.PageId, 23) << "no Flight Menu during an emergency";
    Park(45.5905, -122.5930);
    Ground.readyToUnloadOpenItems = 0;
    Cycle();
    ASSERT_EQ(LinkInputs.Stage, 6);
    EXPECT_EQ(OpenFlight.Comment, 0x3000);
    EXPECT_EQ(OpenFlight.Violations, 0);
}

TEST_F(BlockInTest, ViolationsCollectTheirBits) {
    Monitor.GearDamaged = 1;
    Monitor.FlapOverspeed = 1;
    Monitor.LongStopInStage5 = 1;
    Monitor.RunwayOverrun = 1;
    SIT(0);
    // Four flags give five bits, 0x5848 together, though the log names four violations. 0x0800 is
    // also the bit that the touchdown zone test reads for a missed zone.
    EXPECT_EQ(OpenFlight.Violations, 0x0008 | 0x0040 | 0x4000 | 0x0800 | 0x1000);
    EXPECT_TRUE(Logged("Violations: Gear damage. Flap overspeed. Runway overrun. Too slow to unload."));
}

TEST_F(BlockInTest, LandingRateDecidesNiceAndHard) {
    struct Case {
        int vs;
        int weight;
        int mlw;
        bool nice;
        const char* hard;  // nullptr none
    } cases[] = {
        {-150, 100000, 120000, true, nullptr},
        {-350, 100000, 120000, false, nullptr},
        {-820, 100000, 120000, false, " HARD Landing!"},
        {-820, 130000, 120000, false, " VERY HARD Landing!"},
        {-820, 130000, 400, false, " HARD Landing!"},
    };
    for (const Case& c : cases) {
        Monitor.InText[0] = 0;
        Monitor.TouchdownVS = c.vs;
        Monitor.TouchdownWeight = c.weight;
        Aircraft.MaxLandingWeight = c.mlw;
        SIT(0);
        const std::string line = CommentsLine();
        EXPECT_EQ((OpenFlight.Comment & 0x40) != 0, c.nice) << c.vs << " " << line;
        if (c.hard) {
            EXPECT_NE(line.find(c.hard), std::string::npos) << line;
            // " HARD Landing!" is also found inside " VERY HARD Landing!", so the search above
            // cannot tell the two apart and this comparison has to.
            EXPECT_EQ(line.find(" VERY HARD") != std::string::npos, std::string(c.hard) == " VERY HARD Landing!");
        } else {
            EXPECT_EQ(line.find("HARD Landing!"), std::string::npos) << line;
        }
    }
}

TEST_F(BlockInTest, GoAroundSpoilsASmoothFlight) {
    struct Case {
        int goArounds;
        bool smooth;
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        Monitor.InText[0] = 0;
        Monitor.GoAroundCount = c.goArounds;
        SIT(0);
        // 0x400 is the smooth-flight bit; a single go-around is enough to lose it.
        EXPECT_EQ((OpenFlight.Comment & 0x400) != 0, c.smooth) << c.goArounds << " " << CommentsLine();
        EXPECT_EQ(OpenFlight.GoArounds, c.goArounds);
    }
}

TEST_F(BlockInTest, TouchdownZoneVerdictOfTheDumpShapesTheLanding) {
    struct Case {
        int verdict;
        int vs;
        bool nice;
        bool missed;
    } cases[] = {
        {TDZ_INSIDE, -350, true, false},           // the window widens to 500 ft/min
        {TDZ_MISSED, -150, false, true},           // no nice landing, and a violation
        {TDZ_NO_RUNWAY, -150, false, true},
        {TDZ_NOT_APPLICABLE, -150, true, false},   // the rate alone decides
    };
    // The verdict in TdzResult is tested with this option on. -350 inside the zone is nice here,
    // while the landing rate test finds the same rate not nice.
    Options.EnableTdzNiceLanding = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        Monitor.InText[0] = 0;
        Monitor.TouchdownVS = c.vs;
        TdzResult = c.verdict;
        SIT(0);
        EXPECT_EQ((OpenFlight.Comment & 0x40) != 0, c.nice) << CommentsLine();
        EXPECT_EQ((OpenFlight.Violations & 0x0800) != 0, c.missed);
    }
    // Both are globals that would otherwise keep the values of the last case.
    Options.EnableTdzNiceLanding = 0;
    TdzResult = TDZ_NOT_APPLICABLE;
}

TEST_F(BlockInTest, FreightAndCancelledFlightsGetNoComments) {
    OpenFlight.PAX = 0;
    SIT(0);
    EXPECT_EQ(OpenFlight.Comment, 0);
    EXPECT_NE(CommentsLine().find("Comments: None."), std::string::npos);

    Monitor.InText[0] = 0;
    // Passengers are put back so that the code "CM" alone explains the missing comments.
    OpenFlight.PAX = 100;
    std::strcpy(OpenFlight.Code, "CM");
    Monitor.GearDamaged = 1;
    SIT(0);
    EXPECT_EQ(OpenFlight.Comment, 0);
    EXPECT_EQ(OpenFlight.Violations, 0x0008) << "a cancelled flight keeps its violations";
}

TEST_F(BlockInTest, InProcessingRunsOncePerFlightAndNeedsTheTouchdown) {
    // Without a touchdown time SIT logs "SIT(On)" and leaves InText empty, so the flight can still
    // be processed later.
    Monitor.OnText[0] = 0;
    SIT(0);
    EXPECT_TRUE(Logged("SIT(On)"));
    EXPECT_EQ(Monitor.InText[0], 0);
    std::strcpy(Monitor.OnText, "03-MAR-22 15:05Z");
    // With no speed samples the average has nothing to divide by and must come out as 0.
    Monitor.SpeedSamples = 0;
    SIT(0);
    EXPECT_NE(Monitor.InText[0], 0);
    EXPECT_EQ(OpenFlight.AvgTAS, 0);
    // InText is now filled, so this repeated call is turned away with "SIT(In)".
    SIT(0);
    EXPECT_TRUE(Logged("SIT(In)"));
}

TEST_F(BlockInTest, InProcessingTakesTheBlockMinutesNow) {
    // Out at 14:05Z; the minute step last ran at 15:08Z, IN is at 15:10Z.
    Monitor.BlockOutRecorded = 1;
    // Day 62 of 2022 is 3 March. From 14:05 to 15:10 is 65 minutes; the 63 stored below is the
    // stale count that SIT must replace.
    Monitor.BlockOutStamp = ZuluStamp{2022, 62, 14, 5};
    Set("(E:ZULU YEAR,number)", 2022);
    Set("(E:ZULU DAY OF YEAR,number)", 62);
    Set("(E:ZULU TIME,number)", 15 * 3600 + 10 * 60);
    Monitor.FlightMinutes = 63;
    SIT(0);
    EXPECT_EQ(OpenFlight.Minutes, 65);
    EXPECT_EQ(Monitor.InMinute, 65);
}

TEST_F(BlockInTest, AutosaveAtInKeepsTheAircraftPosition) {
    Options.SimAutosaveFiles = 1;
    Ground.saveTime = 1;
    Monitor.AircraftLatitude = 45.5905;
    Monitor.AircraftLongitude = -122.5930;
    Monitor.Altitude = 20;
    // The two altitudes differ on purpose: the saved one must be the indicated 31, not 20.
    Monitor.IndicatedAltitude = 31;
    SIT(0);
    EXPECT_DOUBLE_EQ(SimLink.SavedLatitude, 45.5905);
    EXPECT_DOUBLE_EQ(SimLink.SavedLongitude, -122.5930);
    EXPECT_EQ(SimLink.SavedAltitude, 31);
    EXPECT_EQ(SimLink.AutosaveCountdown, 18);
}

TEST_F(BlockInTest, TheEndOfFlightWriteEmptiesTheQueueAndDropsTheUnloadBypass) {
    QueueMessage(0, "GATE CHANGE", "", "", 0, 9999, 0);
    ReadyChecks.ReadyCheckBypass = 3;
    Pages.AirlineMode = 1;
    std::strcpy(Airline.Name, "SKY");
    std::strcpy(Airline.ShortName, "SKY");
    std::strcpy(CurrentFlight.Destination, "KPDX");
    CurrentFlight.FlightNumber = 42;
    CurrentFlight.Sequence = 0;
    // Marks the write as still to be done.
    Monitor.EndOfFlightWritten = 0;
    TAGI("Writelog(0) Location test", 1);
    // An empty queue has count -1, not 0, and viewed follows it.
    EXPECT_EQ(MessageQueue.count, -1);
    EXPECT_EQ(MessageQueue.viewed, -1);
    EXPECT_EQ(ReadyChecks.ReadyCheckBypass, 0);
}

TEST_F(BlockInTest, LogWithoutTouchdownOrEmergencyReportsTheMissingWrite) {
    // The fixture fills both OnText and OutText, so the touchdown has to be taken away here.
    Monitor.OnText[0] = 0;
    Monitor.OffText[0] = 0;
    L();
    EXPECT_EQ(LinkInputs.Stage, 0);
    EXPECT_EQ(LinkInputs.ActualStage, 0);
    EXPECT_TRUE(Logged("ERROR - Writelog() Location 13 not called!"));
}

TEST(BlockMargins, TolerancesAndSign) {
    struct Case {
        int scheduled, actual, margin, late, early;
    } cases[] = {{60, 70, -10, 5, 10},
                 {200, 190, 10, 11, 31},
                 {0, 0, 0, 5, 10},
                 // A restored save may hold any number: worked without overflow.
                 {-671080234, 0, -671080234, 5, 10},
                 {2147483647, -10, 2147483647, 107374183, 322122548}};
    for (const Case& c : cases) {
        int late = 0, early = 0;
        EXPECT_EQ(GetBlockMargins(c.scheduled, c.actual, &late, &early), c.margin);
        EXPECT_EQ(late, c.late) << c.scheduled;
        EXPECT_EQ(early, c.early) << c.scheduled;
    }
}

TEST(PaxComplaints, LimitsByComplainer) {
    struct Case {
        int complainer, minG, maxG, rate, altMins, turb, bank, ete, minutes, bits;
    } cases[] = {
        {1, 9000, 12000, -520, 0, 0, 10, 60, 60, 1},
        {0, 9000, 12000, -520, 0, 0, 10, 60, 60, 0},
        {0, 500, 25000, 0, 0, 2, 10, 60, 60, 0},    // G excursions in turbulence do not count
        {0, 9000, 12000, 0, 0, 3, 46, 60, 60, 2},   // a steep bank always does
        {0, 9000, 12000, 0, 31, 0, 10, 60, 60, 4},
        {1, 9000, 12000, 0, 0, 0, 10, 60, 85, 8},
        {0, 9000, 12000, 0, 0, 0, 10, 60, 85, 0},
        {0, 9000, 12000, 0, 0, 0, 10, 60, 100, 8},
    };
    for (const Case& c : cases) {
        Monitor.ComplainerAboard = c.complainer;
        EXPECT_EQ(PaxComplaintFlags(c.minG, c.maxG, c.rate, c.altMins, c.turb, c.bank, c.ete, c.minutes, "A2"), c.bits)
            << c.rate << " " << c.bank << " " << c.minutes;
    }
    // No fixture cleans up here, so the flag is put back by hand.
    Monitor.ComplainerAboard = 0;
}

TEST(FaultPointsTest, ClassesTableAndKinds) {
    ResetMonitorState();
    ActiveFaultList.Count = 0;
    struct Case {
        int code, altitude, version, kind, points;
    } cases[] = {
        {308, 0, 17, 0, 20},   // 20 for the class; the table has no row 300
        {200, 0, 17, 0, 15},   // the row's own points
        {701, 0, 17, 0, 30},   // 20 for the class plus the table's 10 of 700
        {450, 0, 17, 0, 40},   // the fuel-leak class and its row
        {104, 5000, 16, 0, 1},
        {104, 0, 17, 1, 25},
        {104, 0, 17, 2, 35},
    };
    for (const Case& c : cases) EXPECT_EQ(FaultPoints(c.code, c.altitude, c.version, c.kind), c.points) << c.code;
    ResetMonitorState();
}

TEST(InspectLevelTest, NeverLowersTheLevel) {
    ResetMonitorState();
    LinkInputs.ActualStage = 4;
    // Raising the level returns 4 although the stored level is 3, as the checks below show; the
    // return value is not simply the stored level.
    EXPECT_EQ(InspectLevel(3, 1), 4);
    EXPECT_EQ(Monitor.InspectionPhase, 2);
    LinkInputs.ActualStage = 5;
    EXPECT_EQ(InspectLevel(2, 2), 3) << "a lower level returns the stored one";
    EXPECT_EQ(Monitor.InspectionLevel, 3);
    EXPECT_EQ(Monitor.InspectionPhase, 2) << "and leaves the phase class";
    // The second argument still counts when the level is refused: the damage is now 2, from this
    // call.
    EXPECT_EQ(Monitor.CaptainDamage, 2);
    ResetMonitorState();
}

TEST_F(BlockInTest, TheCrewDeboardsUnlessTheFlightKeepsAnotherLeg) {
    Adapters.GroundServiceKind = 1;
    Monitor.OnGround = 1;
    Options.CrewTransferState = 1;
    // The arrival dropped the trip's further legs (an emergency landing),
    // while the working flight still lists the planned next leg.
    std::strcpy(CurrentFlight.RouteIcaos[0], "KBOI");
    OpenFlight.NextLegs[0][0] = '\0';
    SIT(0);
    EXPECT_TRUE(Logged("PNDB=0,")) << "the pilots leave the aircraft";

    Monitor.InText[0] = '\0';
    // RouteIcaos lists KBOI in both halves, so NextLegs alone decides whether the pilots stay.
    std::strcpy(OpenFlight.NextLegs[0], "KBOI");
    SIT(0);
    EXPECT_TRUE(Logged("PNDB=1,")) << "the pilots stay for the next leg";
}
