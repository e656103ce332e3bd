// The confirmed stage on the draw and the stage handlers.
#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/planning.h"
#include "legacy/common/config.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/logbook.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/stages.h"
#include "legacy_env.h"

#include "legacy/common/simreads.h"

namespace {

// These tests set the confirmed stage (Mon.Stage) and the observed one (Mon.ActualStage), call
// FollowStage or a handler directly, and check what the change left in the flight, the page
// request, the log and the logbook. When the two stages differ, FollowStage runs the matching
// handler and, if the change is accepted, brings the confirmed stage into line. SetUp opens the
// link and gives the monitor flight 101 from KSEA to KPDX, which many expected values rest on. The
// state is global, so tests that fill the logbook or the airline clear them again.
class StagesTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        legacy::GaugeModuleInit();
        legacy::CheckSimInterface();
        legacy::Mon.Flight.Number = 101;
        std::snprintf(legacy::Mon.Flight.Departure, sizeof legacy::Mon.Flight.Departure, "KSEA");
        std::snprintf(legacy::Mon.Flight.Destination, sizeof legacy::Mon.Flight.Destination, "KPDX");
    }
    void TearDown() override {
        LegacyEnv::TearDown();
    }
};

TEST_F(StagesTest, BlockOutIsConfirmedByTransitOnTheDraw) {
    legacy::Mon.Stage = legacy::StageLoading;
    legacy::Mon.ActualStage = legacy::StageTaxiOut;
    legacy::Mon.PushbackState = 1;   // not while the pushback runs
    // With the pushback running the difference between the stages is left standing, so the same
    // call succeeds once PushbackState is 0.
    legacy::FollowStage();
    EXPECT_EQ(legacy::Mon.Stage, legacy::StageLoading);
    legacy::Mon.PushbackState = 0;
    legacy::Mon.Flight.Passengers = 40;
    legacy::FollowStage();
    EXPECT_EQ(legacy::Mon.Stage, legacy::StageTaxiOut);
    EXPECT_EQ(legacy::Mon.RequestedPage, legacy::PageFlightStatus);
    EXPECT_EQ(legacy::Mon.UninformedPassengers, 1);
    // G values are kept times 10000, so the minimum starts the flight at 1 g.
    EXPECT_EQ(legacy::Mon.Flight.MinG, 10000);
    EXPECT_NE(legacy::Mon.Flight.Out.Time[0], '\0');
    // The flight's number went to the simulator, and the weight group ran.
    sim::HostFrame(16);
    // LastActionCode keeps only the latest action. Code 13 here means it was sent after the flight
    // number, whose code is 10.
    EXPECT_EQ(legacy::Link.LastActionCode, 13);
}

TEST_F(StagesTest, PerFlightResetSetsTheAbortSpeedByEngineType) {
    legacy::Mon.Flight.Passengers = 88;
    const struct {
        int engineType, speed;
    } cases[] = {{1, 80}, {5, 80}, {0, 50}, {2, 50}};
    for (const auto& k : cases) {
        legacy::Aircraft.EngineType = k.engineType;
        // Both averages are zeroed on each pass, so the 9999 checked below can only come from this
        // reset. That value is far outside normal readings and marks an average not yet taken.
        legacy::Mon.AvgCabinRate = legacy::Mon.AvgVerticalSpeed = 0;
        legacy::ResetMonitorFlags();
        EXPECT_EQ(legacy::Mon.TakeoffAbortSpeed, k.speed) << k.engineType;
        EXPECT_EQ(legacy::Mon.AvgCabinRate, 9999);
        EXPECT_EQ(legacy::Mon.AvgVerticalSpeed, 9999);
        // The passengers to be served start from the number on board.
        EXPECT_EQ(legacy::Mon.ServicePassengers, 88);
    }
}

TEST_F(StagesTest, AtcFlightTextOnlyWhenTheAirlineDiffers) {
    sim::SetVarString('A', "ATC AIRLINE", 0, "Cascadia");
    // The two names differ in case alone, and the flight number is still expected to be sent.
    std::snprintf(legacy::Airline.AtcName, sizeof legacy::Airline.AtcName, "CASCADIA");
    legacy::SetAtcFlight(101);
    // Sending the ATC id is action 12 and would have replaced this code. Seeing 10 therefore shows
    // that no id followed the flight number.
    EXPECT_EQ(legacy::Link.LastActionCode, 10);   // no call-sign prefix: no ATC id
    EXPECT_EQ(legacy::Link.LastActionValue, 101);
}

TEST_F(StagesTest, BlockInKeepsTheAverageSpeedsAndTheFuelBurnt) {
    // The sums are divided by the number of samples and cut to whole knots: 4505 / 10 gives 450
    // and 4000 / 10 gives 400.
    legacy::Mon.Flight.TasSum = 4505;
    legacy::Mon.Flight.GsSum = 4000;
    legacy::Mon.Flight.SpeedSamples = 10;
    legacy::Plan.PlannedFuel = 10000;
    legacy::Aircraft.FuelType = 67;
    // 1000 gallons at 6.7 lb are 6700 lb, so 10000 lb planned less 6700 left makes 3300 burnt.
    sim::SetVar('A', "FUEL TOTAL QUANTITY", 0, 1000.0, "gallons");
    legacy::SIT(101, 0);
    EXPECT_EQ(legacy::Mon.Flight.AvgTas, 450);
    EXPECT_EQ(legacy::Mon.Flight.AvgGs, 400);
    EXPECT_EQ(legacy::Mon.Flight.FuelBurn, 3300);
    EXPECT_EQ(legacy::Mon.ServiceInterval, 30);
    // The sums are still filled, so without a guard this would divide by zero; the averages must
    // come out as 0.
    legacy::Mon.Flight.SpeedSamples = 0;   // no samples: no average
    legacy::SIT(101, 0);
    EXPECT_EQ(legacy::Mon.Flight.AvgTas, 0);
    EXPECT_EQ(legacy::Mon.Flight.AvgGs, 0);
}

// With no airport table around the aircraft, the current airport is the
// one the panel's named variables spell.
void SpellAirport(const char* icao) {
    // One variable holds one character code. The cast to unsigned char keeps a character above 127
    // from becoming a negative number.
    for (int k = 0; k < 4; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "ORVOICAO%d", k);
        panel::SetNamedVariableValue(panel::RegisterNamedVariable(name), static_cast<unsigned char>(icao[k]));
    }
}

TEST_F(StagesTest, BlockInAtTheDestinationOpensTheArrivalPageOnce) {
    // This must match the flight's destination, or the stop is treated as a fuel stop instead of a
    // block-in.
    SpellAirport("KPDX");
    legacy::Mon.Stage = legacy::StageTaxiIn;
    legacy::Mon.ActualStage = legacy::StageAtRamp;
    // Blocked out 235 minutes ago on a 200-minute plan.
    legacy::Mon.Flight.PlannedEte = 200;
    int year = 0, day = 0, hour = 0, minute = 0, fifth = 0;
    legacy::GetDateTime(&year, &day, &hour, &minute, &fifth);
    // The block-out time is worked out in minutes since midnight. Year and day are taken from
    // today, so it must not be negative, meaning the test's clock has to stand at 03:55 or later.
    const int out = hour * 60 + minute - 235;
    ASSERT_GE(out, 0);
    legacy::Mon.Flight.Out.Year = year;
    legacy::Mon.Flight.Out.Day = day;
    legacy::Mon.Flight.Out.Hour = out / 60;
    legacy::Mon.Flight.Out.Minute = out % 60;
    legacy::FollowStage();
    EXPECT_EQ(legacy::Mon.Stage, legacy::StageAtRamp);
    EXPECT_EQ(legacy::Mon.RequestedPage, legacy::PageArrival);
    EXPECT_NE(legacy::Mon.Flight.In.Time[0], '\0');
    // The arrival page's margin and tolerances, kept at block-in.
    EXPECT_NEAR(legacy::Mon.ElapsedMinutes, 235, 1);   // the clock may pass a minute
    // The margin is planned less elapsed time, so a late flight has a negative one: 200 - 235 =
    // -35. Using the stored minutes keeps this exact even if the clock moved on by one.
    EXPECT_EQ(legacy::Mon.Flight.ArrivalMargin, 200 - legacy::Mon.ElapsedMinutes);
    EXPECT_EQ(legacy::Mon.Flight.LateTolerance, 11);
    EXPECT_EQ(legacy::Mon.Flight.EarlyTolerance, 31);
    // The next draws leave the block-in as it was.
    legacy::Mon.Flight.In.Time[0] = '\0';
    legacy::Mon.RequestedPage = 0;
    // The stages now agree, so this call has nothing to follow.
    legacy::FollowStage();
    EXPECT_EQ(legacy::Mon.Flight.In.Time[0], '\0');
    EXPECT_EQ(legacy::Mon.RequestedPage, 0);
}

TEST_F(StagesTest, APageRequestedUnderAMessageIsShownWhenTheMessageGoes) {
    using namespace legacy;
    Pages.DeviceOn = 1;
    Pages.CurrentPage = PageFlightStatus;
    // The message can go in two ways: by acknowledgement, or by running out its hold time. The
    // requested page has to appear after both.
    for (int acknowledged : {1, 0}) {
        // An uplink waits for its acknowledgement over the flight status...
        QueueMessage("Message from Dispatch:", "CLRD APCH KPDX", "", 0, acknowledged ? HoldUntilAcknowledged : 1);
        // A queued message comes up during the steps, not at once. The limit of three makes one
        // that never shows fail the test instead of looping for ever.
        for (int i = 0; i < 3 && !Message.Shown; ++i) DispatchMessageStep();
        ASSERT_EQ(Message.Shown, 1);
        // ...when the block-in asks for the arrival page.
        RequestPage(PageArrival);
        EXPECT_EQ(Pages.CurrentPage, MessageAckPage);   // the message keeps the screen
        if (acknowledged) {
            for (int i = 0; i < KeyCount; ++i) Screen.KeyEnable[i] = 1;
            D(1);
        } else {
            // The message is queued with a hold of 1, and twice FramesPerSecond leaves ample room
            // for it to expire while still ending the loop.
            for (int i = 0; i < 2 * FramesPerSecond && Message.Shown; ++i) DispatchMessageStep();
        }
        EXPECT_EQ(Message.Shown, 0);
        EXPECT_EQ(Pages.CurrentPage, PageArrival) << acknowledged;
        // Back to the starting page, or the second pass would find the arrival page already there
        // and prove nothing.
        Pages.CurrentPage = PageFlightStatus;
    }
}

TEST_F(StagesTest, AStopElsewhereAsksForFuelOnceAndIsNoBlockIn) {
    // KEUG is not the flight's destination, so stopping there must not complete the flight.
    SpellAirport("KEUG");
    legacy::Mon.Stage = legacy::StageTaxiIn;
    legacy::Mon.ActualStage = legacy::StageAtRamp;
    // The phase and the fuel at block-out are given values so that clearing them can be seen.
    legacy::Mon.FlightPhase = 3;
    legacy::Mon.Flight.OutFuelGallons = 900;
    legacy::FollowStage();
    EXPECT_EQ(legacy::Mon.RequestedPage, legacy::PageRefuel);
    EXPECT_EQ(legacy::Mon.FuelStop, 1);
    EXPECT_EQ(legacy::Mon.FlightPhase, 0);
    EXPECT_EQ(legacy::Mon.Flight.OutFuelGallons, 0);
    EXPECT_EQ(legacy::Mon.Flight.In.Time[0], '\0');
    // The confirmed stage stays at taxi-in, so the stages still differ and each further draw comes
    // back to this case. Something other than the stage has to stop a second request, which is why
    // the page is cleared and FollowStage called again.
    EXPECT_EQ(legacy::Mon.Stage, legacy::StageTaxiIn);
    legacy::Mon.RequestedPage = 0;
    legacy::FollowStage();
    EXPECT_EQ(legacy::Mon.RequestedPage, 0);
    // Not after an emergency return.
    legacy::Mon.FuelStopDone = 0;
    legacy::Mon.EmergencyReturn = 1;
    legacy::FollowStage();
    EXPECT_EQ(legacy::Mon.RequestedPage, 0);
}

TEST_F(StagesTest, TaxiInFromUnloadingGoesBackToFive) {
    // The observed stage may also go backwards. Rolling again while unloading is accepted and
    // returns the display to the flight status.
    legacy::Mon.Stage = legacy::StageUnloading;
    legacy::Mon.ActualStage = legacy::StageTaxiIn;
    legacy::FollowStage();
    EXPECT_EQ(legacy::Mon.Stage, legacy::StageTaxiIn);
    EXPECT_EQ(legacy::Mon.RequestedPage, legacy::PageFlightStatus);
}

TEST_F(StagesTest, LogAndRevoltEndAtLogin) {
    legacy::Mon.Stage = legacy::Mon.ActualStage = legacy::StageAtRamp;
    legacy::Mon.Flight.Leg = 2;
    legacy::L();
    EXPECT_EQ(legacy::Mon.Stage, 0);
    EXPECT_EQ(legacy::Mon.ActualStage, 0);
    EXPECT_EQ(legacy::Mon.Flight.Leg, 0);
    EXPECT_TRUE(Logged("Writelog(0) Location 13"));
    EXPECT_EQ(legacy::Message.Pending, 1);
    EXPECT_STREQ(legacy::Message.Line1, "Flight Update Transmitted");
    // The first half left both stages at 0, so the flight is put back in the air for the revolt.
    legacy::Mon.Stage = legacy::Mon.ActualStage = legacy::StageAirborne;
    legacy::PaxRevoltAbort();
    // The flight gets its status before the monitor returns to the login stage.
    EXPECT_STREQ(legacy::Mon.Flight.Status, "CP");
    EXPECT_EQ(legacy::Mon.ActualStage, 0);
    const std::vector<std::string> lines = LogLines();
    // The revolt logs two writes, with arguments 1 and 0. Logged looks for each line anywhere, so
    // these checks do not fix their order.
    EXPECT_TRUE(Logged("Writelog(1) Location 11"));
    EXPECT_TRUE(Logged("Writelog(0) Location 12"));
}

TEST_F(StagesTest, BlockInStoresTheMonitorsFlightInTheLogbook) {
    legacy::ResetLogbook();
    // The folder for the logbook file is made first, since the test later reads the saved file
    // back.
    std::filesystem::create_directories(c / "SIM/Skyhollow/Data");
    // The airline code is part of the log file names, so it must be set before anything is saved
    // and stay the same until LoadLog.
    std::snprintf(legacy::Airline.Code, sizeof legacy::Airline.Code, "SKY");
    std::snprintf(legacy::Aircraft.Model, sizeof legacy::Aircraft.Model, "B738");
    legacy::Pilots.CurrentNumber = 7;
    legacy::FlightNow& f = legacy::Mon.Flight;
    // A leg other than 0 is used because the monitor's leg is reset to 0 at the end. A record
    // filled in after that reset would carry the wrong Seq.
    f.Leg = 1;
    f.Passengers = 40;
    f.PlannedEte = 55;
    f.TakeoffWeight = 150123;
    f.TouchdownRate = -180;
    f.MaxG = 14000;
    f.DamageCode = 101;
    f.Out.Year = 2026;
    f.Out.Day = 98;
    f.Out.Hour = 11;
    f.Out.Minute = 5;
    legacy::Aircraft.MaxHeadwind = 45;
    legacy::Plan.PlannedFuel = 10000;
    legacy::Aircraft.FuelType = 67;
    sim::SetVar('A', "FUEL TOTAL QUANTITY", 0, 1000.0, "gallons");
    legacy::Mon.Stage = legacy::Mon.ActualStage = legacy::StageAtRamp;
    legacy::L();
    ASSERT_EQ(legacy::Logbook.Count, 1);
    const legacy::FlightRecord& r = legacy::Logbook.Records[0];
    EXPECT_EQ(r.Logno, 101);
    EXPECT_EQ(r.Seq, 1);   // the leg it was flown as
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.PilotNo, 7);
    EXPECT_STREQ(r.ACType, "B738");
    EXPECT_STREQ(r.SRC, "KSEA");
    EXPECT_STREQ(r.DST, "KPDX");
    EXPECT_EQ(r.PAX, 40);
    EXPECT_EQ(r.ETE, 55);
    EXPECT_EQ(r.OutWeight, 150123);
    EXPECT_EQ(r.LandSpeed, -180);
    EXPECT_EQ(r.MaxG, 14000);
    EXPECT_EQ(r.LogDamage, 101);
    EXPECT_EQ(r.OutDay, 98);
    EXPECT_EQ(r.LogOutMin, 5);
    EXPECT_EQ(r.MaxHead, 45);
    EXPECT_EQ(r.FuelBurn, 3300);   // 10000 lb planned, 1000 gal of 6.7 lb left
    // Written: the file reads back with the record.
    legacy::ResetLogbook();
    ASSERT_EQ(legacy::LoadLog(), 0);
    ASSERT_EQ(legacy::Logbook.Count, 1);
    EXPECT_EQ(legacy::Logbook.Records[0].OutWeight, 150123);
    legacy::ResetLogbook();
    // The airline is global too; a code left behind would change the file names used by later
    // tests.
    legacy::Airline = legacy::LegacyAirline{};
}

// A later leg is closed in its own open record: the first leg's record
// is left as it was and no further record appears.
TEST_F(StagesTest, LoggingALaterLegClosesThatLegsRecord) {
    struct Case {
        const char* name;
        void (*end)();
    } cases[] = {{"log", legacy::L}, {"revolt", legacy::PaxRevoltAbort}};
    // Both ways of ending a flight must keep to the same rule, so each runs on a freshly built
    // logbook.
    for (const Case& k : cases) {
        legacy::ResetLogbook();
        std::filesystem::create_directories(c / "SIM/Skyhollow/Data");
        std::snprintf(legacy::Airline.Code, sizeof legacy::Airline.Code, "SKY");
        std::snprintf(legacy::Aircraft.Model, sizeof legacy::Aircraft.Model, "B738");
        for (int leg = 0; leg < 2; ++leg) {
            // Two records share flight number 101 and differ in Seq. Leg 0 is closed with 11
            // passengers and leg 1 is still open with 22.
            legacy::FlightRecord& r = legacy::Logbook.Records[leg];
            r.Logno = 101;
            r.Seq = leg;
            r.Status = leg == 0 ? 1 : 0;
            r.PAX = leg == 0 ? 11 : 22;
            std::snprintf(r.ACType, sizeof r.ACType, "B738");
        }
        legacy::Logbook.Count = 2;
        // The monitor's leg has to select the record with Seq 1; going by flight number alone
        // would hit leg 0 first.
        legacy::Mon.Flight.Leg = 1;
        // 33 is in neither record, so finding it in the second shows that the record was rewritten
        // and not merely marked closed.
        legacy::Mon.Flight.Passengers = 33;
        legacy::Mon.Stage = legacy::Mon.ActualStage = legacy::StageAtRamp;
        k.end();
        // A count of 3 would mean that the leg was appended as a new record instead of closing its
        // own.
        ASSERT_EQ(legacy::Logbook.Count, 2) << k.name;
        EXPECT_EQ(legacy::Logbook.Records[0].Seq, 0) << k.name;
        EXPECT_EQ(legacy::Logbook.Records[0].PAX, 11) << k.name;
        EXPECT_EQ(legacy::Logbook.Records[1].Seq, 1) << k.name;
        EXPECT_EQ(legacy::Logbook.Records[1].Status, 1) << k.name;
        EXPECT_EQ(legacy::Logbook.Records[1].PAX, 33) << k.name;
        EXPECT_EQ(legacy::Mon.Flight.Leg, 0) << k.name;
    }
    legacy::ResetLogbook();
    legacy::Airline = legacy::LegacyAirline{};
}

TEST_F(StagesTest, TheBackupBeforeAFlightEventIsNamedByThatFlight) {
    legacy::ResetLogbook();
    std::filesystem::create_directories(c / "SIM/Skyhollow/Data");
    std::snprintf(legacy::Airline.Code, sizeof legacy::Airline.Code, "SKY");
    // CurrentFlight still describes an earlier flight at this point. The backup must take its
    // number from the monitor, 101, because a name taken from here would be SKY_Flt_77.log.
    legacy::CurrentFlight.Logno = 77;   // the flight stored before this one
    legacy::Mon.Stage = legacy::Mon.ActualStage = legacy::StageAirborne;
    legacy::PaxRevoltAbort();
    EXPECT_TRUE(std::filesystem::exists(c / "SIM/Skyhollow/Backup/SKY_Flt_101.log"));
    EXPECT_FALSE(std::filesystem::exists(c / "SIM/Skyhollow/Backup/SKY_Flt_77.log"));
    legacy::ResetLogbook();
    legacy::Airline = legacy::LegacyAirline{};
}

// The random source is a plain function. Always drawing 0 makes the flight number below
// predictable.
int Zero() { return 0; }

TEST_F(StagesTest, CheckrideStartsAFreshFlightAtTheCurrentAirport) {
    legacy::SetRandomSource(Zero);
    // Left from an earlier flight; the checkride has to start with it cleared.
    legacy::Mon.Flight.BlockMinutes = 55;
    legacy::StartCheckride();
    // The source is put back before the checks, so a failure cannot leave it in place.
    legacy::SetRandomSource(nullptr);
    EXPECT_EQ(legacy::Mon.Stage, -2);
    EXPECT_EQ(legacy::Mon.ActualStage, -2);
    // With the logbook and the flight table empty, a draw of 0 gives number 100.
    EXPECT_EQ(legacy::Mon.Flight.Number, 100);
    EXPECT_STREQ(legacy::Mon.Flight.Status, "--");
    EXPECT_EQ(legacy::Mon.Flight.BlockMinutes, 0);
    // With flights in the logbook or the flight table: one past the
    // highest of both; the schedule does not count.
    legacy::Schedule.Count = 1;
    // The schedule holds the highest number of all, so using it by mistake would give 9001. The
    // right answer is the larger of 4700 and 4711, plus one.
    legacy::Schedule.Flights[0].Number = 9000;
    legacy::Logbook.Count = 1;
    legacy::Logbook.Records[0].Logno = 4700;
    legacy::FlightTable.Count = 2;
    legacy::FlightTable.Rows[0].Flight = 12;
    legacy::FlightTable.Rows[1].Flight = 4711;
    legacy::SetRandomSource(Zero);
    legacy::StartCheckride();
    legacy::SetRandomSource(nullptr);
    // The counts go back to 0 because the three tables outlive this test.
    legacy::Schedule.Count = legacy::Logbook.Count = legacy::FlightTable.Count = 0;
    EXPECT_EQ(legacy::Mon.Flight.Number, 4712);
}

// A fixed draw that lies within the 90 planned minutes, so it can be recognised as the fault
// minute.
int Draw37() { return 37; }

TEST_F(StagesTest, DepartureStartsTheFailureStateAfreshAndGivesAnUnsetMinuteOne) {
    // An unset minute is drawn from the planned time, while one already set, 12, is kept. A
    // planned time of 0 leaves no range to draw from and gives 0, and so does having no fault
    // code.
    const struct {
        int code, minute, ete, want;
    } cases[] = {{100, legacy::FaultMinuteUnset, 90, 37}, {100, 12, 90, 12}, {100, legacy::FaultMinuteUnset, 0, 0},
                 {0, 0, 90, 0}};
    legacy::SetRandomSource(Draw37);
    for (const auto& k : cases) {
        legacy::FaultLine.ActiveCode = k.code;
        legacy::FaultLine.FaultMinute = k.minute;
        legacy::Mon.Flight.PlannedEte = k.ete;
        // What the last flight left, and what this flight's set-up drew.
        legacy::Faults.Fired = 1;
        legacy::Faults.OilLeak = 1;
        legacy::Faults.Said[15] = 1;
        legacy::Faults.CabinOutcome = 3;
        legacy::Faults.BirdArmed = 1;
        legacy::Faults.CabinArmed = legacy::CabinSmoke;
        // Departure clears what has happened (fired, leaking, said, outcome) but keeps what was
        // armed. The set-up for this flight drew those before departure, and wiping them here
        // would cancel its failures.
        legacy::Transit();
        EXPECT_EQ(legacy::FaultLine.FaultMinute, k.want) << k.minute << " " << k.ete;
        EXPECT_EQ(legacy::FaultLine.ActiveCode, k.code);
        EXPECT_EQ(legacy::Faults.Fired, 0);
        EXPECT_EQ(legacy::Faults.OilLeak, 0);
        EXPECT_EQ(legacy::Faults.Said[15], 0);
        EXPECT_EQ(legacy::Faults.CabinOutcome, 0);
        EXPECT_EQ(legacy::Faults.BirdArmed, 1);
        EXPECT_EQ(legacy::Faults.CabinArmed, legacy::CabinSmoke);
    }
    legacy::SetRandomSource(nullptr);
}

TEST_F(StagesTest, BlockInRecordsTheFaultItsHeightAndTheCabinOutcome) {
    // A scheduled fault is recorded only if it fired: 702 with Fired set gives 702. If it did not
    // fire, the detected fault 303 is taken, and with neither the code is 0.
    const struct {
        int scheduled, fired, detected, code;
    } cases[] = {{702, 1, 303, 702}, {702, 0, 303, 303}, {0, 0, 0, 0}};
    for (const auto& k : cases) {
        // Each case starts from a cleared failure state, so nothing from the one before can supply
        // the expected code.
        legacy::ResetFailures();
        legacy::FaultLine.ActiveCode = k.scheduled;
        legacy::Faults.Fired = k.fired;
        legacy::Faults.Detected = k.detected;
        legacy::Faults.FailureAltitude = 4200;
        legacy::Faults.CabinOutcome = 3;
        legacy::Faults.CabinResponse = 1;
        legacy::SIT(101, 0);
        EXPECT_EQ(legacy::Mon.Flight.FaultCode, k.code);
        // The data travels in two steps: SIT settles the fault code in the monitor's flight, then
        // FlightToRecord copies it to the record with the altitude and the cabin results.
        legacy::FlightToRecord();
        EXPECT_EQ(legacy::CurrentFlight.Fault, k.code);
        EXPECT_EQ(legacy::CurrentFlight.FaultAlt, 4200);
        EXPECT_EQ(legacy::CurrentFlight.CabinOutcome, 3);
        EXPECT_EQ(legacy::CurrentFlight.CabinResponse, 1);
    }
    legacy::ResetFailures();
}

TEST_F(StagesTest, FirstDrawLoadsAndBuildsTheFontAndAResizeRebuildsIt) {
    // The panel's pre-draw service is what triggers the loading, so the gauge callback is called
    // as the panel would call it.
    legacy::ACARS_g_c(&legacy::AcarsHeader, panel::PANEL_SERVICE_PRE_DRAW, 0);
    EXPECT_TRUE(Logged("InitFlag = 0"));
    bool loadCfg = false, created = false;
    // The ends of these log lines vary, so only their beginnings are compared. The flags collect
    // over the whole log, which leaves the order of the lines open.
    for (const std::string& l : LogLines()) {
        loadCfg |= l.rfind("LoadCfg() = ", 0) == 0;
        created |= l.rfind("Font Created (Courier New)", 0) == 0;
    }
    EXPECT_TRUE(loadCfg);
    EXPECT_TRUE(created);
    EXPECT_EQ(legacy::Pages.CurrentPage, -1);
    // The log shows the flag at 0 when the draw began; 1 marks the set-up as done.
    EXPECT_EQ(legacy::Shell.InitFlag, 1);
}

} // namespace
