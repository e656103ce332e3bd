// The panel goes away on the ground: a belly landing or a crash closes the
// open flight as "XX"; anything else leaves it open.
#include "engine/state/airline.h"
#include "engine/state/flightinit.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"
#include "gauge_env.h"
#include "gauges/vexub/acars.h"
#include "gauges/frame/crashcheck.h"

namespace {

// Sets up a flight that meets the conditions of a belly landing. The tests then change what they
// need and send the ACARS gauge a disconnect, which is where the judgement is made.
class CrashCheckTest : public GaugeEnv {
protected:
    void SetUp() override {
        // The base set-up builds the scratch folder that OpenLog writes into, so it has to run
        // before the rest.
        GaugeEnv::SetUp();
        OpenLog();
        ResetLogbookState();
        ResetMonitorState();
        ResetFlightInitState();
        ResetWorldInputs();
        ResetInterfaceState();
        ResetAirlineState();
        ResetTimeState();
        Sim.SimVersion = Sim.InterfaceKind = 10;
        // Flight 123 to KPDX, open in the loaded logbook behind a closed one.
        std::strcpy(Aircraft.Type, "B738");
        Record(0, 77, 0, "KPDX", 1);
        // Status 0 marks the open record, 1 a closed one. This record agrees with OpenFlight and
        // CurrentFlight below in number 123, sequence 2 and destination KPDX, which is how the
        // disconnect finds it.
        Record(1, 123, 2, "KPDX", 0);
        // Has to match the number of records filled in, as the searches report it as LP in their
        // log lines.
        Logbook.Count = 2;
        OpenFlight.Logno = 123;
        OpenFlight.Seq = 2;
        std::strcpy(OpenFlight.Code, "--");
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        FlightInit.Ran = 1;
        // On the ground with a retractable gear up.
        Monitor.OnGround = 1;
        // The gear state is given twice, in LinkInputs and as simulator variables, and both have
        // to tell the same story.
        LinkInputs.RETRACTGEAR = LinkInputs.RetractableGear = 1;
        Var("SIM ON GROUND", 1, "bool");
        Var("IS GEAR RETRACTABLE", 1, "bool");
        // 0 is up and 1 is down; the tests that rule out a belly landing set both legs to 1.
        Var("GEAR RIGHT POSITION", 0, "percent over 100");
        Var("GEAR LEFT POSITION", 0, "percent over 100");
    }
    void TearDown() override {
        ResetLogbookState();
        ResetMonitorState();
        ResetFlightInitState();
        ResetWorldInputs();
        ResetInterfaceState();
        ResetAirlineState();
        GaugeEnv::TearDown();
    }
    static void Record(int i, int logno, int seq, const char* dst, int status) {
        FlightRecord& r = Logbook.Records[i];
        // Clearing the whole record ends its text fields and leaves LogDamage and Minutes at 0, so
        // values found there later were written by the code under test.
        std::memset(&r, 0, sizeof r);
        r.Logno = logno;
        r.Seq = static_cast<uint16_t>(seq);
        r.Status = static_cast<int8_t>(status);
        std::strcpy(r.ACType, "B738");
        std::strcpy(r.SRC, "KSEA");
        std::strcpy(r.DST, dst);
        std::strcpy(r.Code, "--");
    }
    static void Var(const char* name, double value, const char* unit) { sim::SetVar('A', name, 0, value, unit); }
    void Disconnect() { ACARS_g_c(&AcarsGaugeHeader, panel::PANEL_SERVICE_DISCONNECT, 0); }
};

TEST_F(CrashCheckTest, GearUpOnTheGroundClosesTheFlightAsABellyLanding) {
    // Landed: the arrival report runs.
    std::strcpy(Monitor.OutText, "03-MAR-22 14:05Z");
    std::strcpy(Monitor.OffText, "03-MAR-22 14:15Z");
    std::strcpy(Monitor.OnText, "03-MAR-22 15:05Z");
    Disconnect();
    const FlightRecord& r = Logbook.Records[1];
    EXPECT_EQ(r.Status, 1);
    EXPECT_STREQ(r.Code, "XX");
    // A belly landing is logged with the fixed damage 999, whereas a crash carries the value of
    // the crash flag.
    EXPECT_EQ(r.LogDamage, 999);
    EXPECT_EQ(Monitor.BellyLanding, 1);
    // Tested as a single bit, since other violations may be set in the same word.
    EXPECT_NE(OpenFlight.Violations & 0x200, 0);
    EXPECT_TRUE(Logged(" Belly landing."));
    EXPECT_TRUE(Logged("Writelog(0) Location 01"));
    // TRV is the index that was found, here Records[1], and LP is Logbook.Count, here 2.
    EXPECT_TRUE(Logged("LFS(fN:123, dst:KPDX, fS:2) = TRV:1 - LP:2"));
    EXPECT_STREQ(Logbook.Records[0].Code, "--") << "another flight's record is untouched";
}

// Each case changes one thing in a set-up that would otherwise close the flight, so it shows that
// this one condition is enough to leave it open. With the destination changed to KBOI, for
// example, no record has 123, KBOI and 2 together.
TEST_F(CrashCheckTest, TheFlightStaysOpenWhenNothingSaysItWasWrecked) {
    const struct {
        const char* what;
        void (*set)();
    } cases[] = {
        {"airborne", [] { sim::SetVar('A', "SIM ON GROUND", 0, 0, "bool"); }},
        {"a floatplane", [] { Aircraft.GearKind = 2; }},
        {"an amphibian", [] { Aircraft.GearKind = 1; }},
        {"Prepar3D", [] { Sim.P3dVersion = 4; }},
        {"the gear failure", [] { Pages.FlightFailure = 312; }},
        {"the gear down", [] {
             sim::SetVar('A', "GEAR RIGHT POSITION", 0, 1, "percent over 100");
             sim::SetVar('A', "GEAR LEFT POSITION", 0, 1, "percent over 100");
         }},
        {"crashes not judged", [] { Options.DisableCrash = 1; }},
        {"no logbook loaded", [] { Logbook.Count = -1; }},
        {"no open flight", [] { OpenFlight.Logno = 0; }},
        {"the flight not in the logbook", [] { std::strcpy(CurrentFlight.Destination, "KBOI"); }},
        {"no flight initialisation yet", [] { FlightInit.Ran = 0; }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The framework runs the fixture's pair once per test, so each case rebuilds it by hand.
        // The calls stay balanced: this tear-down answers the previous set-up, and the framework's
        // own answers the last one.
        TearDown();
        SetUp();
        // Must follow SetUp, which would overwrite the changed condition.
        k.set();
        Disconnect();
        EXPECT_EQ(Logbook.Records[1].Status, 0);
        EXPECT_STREQ(Logbook.Records[1].Code, "--");
        EXPECT_STREQ(OpenFlight.Code, "--");
        EXPECT_EQ(Monitor.BellyLanding, 0);
    }
}

TEST_F(CrashCheckTest, ACrashSequenceClosesTheFlightWithTheCrashFlagAsDamage) {
    // With both legs down the belly landing is out of the question, and what closes the flight has
    // to be the crash variables.
    Var("GEAR RIGHT POSITION", 1, "percent over 100");
    Var("GEAR LEFT POSITION", 1, "percent over 100");
    Var("CRASH SEQUENCE", 3, "enum");
    Var("CRASH FLAG", 2, "enum");
    OpenFlight.Minutes = 40;
    Airline.StrictMode = 0;
    Disconnect();
    EXPECT_EQ(Logbook.Records[1].Status, 0) << "only a strict airline writes a crash off";

    // The first disconnect left the record open, so the same flight can be judged again with this
    // one setting changed.
    Airline.StrictMode = 1;
    Disconnect();
    const FlightRecord& r = Logbook.Records[1];
    EXPECT_EQ(r.Status, 1);
    EXPECT_STREQ(r.Code, "XX");
    // The damage is the crash flag, 2, and not the crash sequence, 3.
    EXPECT_EQ(r.LogDamage, 2);
    // The 40 minutes flown are not credited: the record is closed with none.
    EXPECT_EQ(r.Minutes, 0);
    EXPECT_EQ(Monitor.BellyLanding, 0);
    // The location number tells which branch wrote the record: 01 the belly landing, 02 this
    // crash, 03 the FS2004 one.
    EXPECT_TRUE(Logged("Writelog(0) Location 02"));
}

TEST_F(CrashCheckTest, Fs2004TakesTheCrashFlagTheMonitorReads) {
    Var("GEAR RIGHT POSITION", 1, "percent over 100");
    Var("GEAR LEFT POSITION", 1, "percent over 100");
    Sim.SimVersion = Sim.InterfaceKind = 9;
    Airline.StrictMode = 1;
    // This test sets no CRASH FLAG variable; the damage of 1 expected below comes from this field.
    Monitor.Fs9Offset0840 = 1;
    Disconnect();
    EXPECT_TRUE(Logged("Panel Shutdown"));
    EXPECT_STREQ(Logbook.Records[1].Code, "XX");
    EXPECT_EQ(Logbook.Records[1].LogDamage, 1);
    EXPECT_TRUE(Logged("Writelog(0) Location 03"));
}

TEST_F(CrashCheckTest, LfTakesTheLastRecordOfTheTypeAndLfsTheLastOfTheDestination) {
    Record(2, 123, 2, "KBOI", 1);
    // Record fills in B738, so the type is changed afterwards. Records 1 and 2 now share number
    // and sequence, and differ in type and destination.
    std::strcpy(Logbook.Records[2].ACType, "A320");
    Logbook.Count = 3;
    // Both records match 123 and 2; the type in Aircraft.Type, B738, leaves index 1.
    EXPECT_EQ(LF(123, 2), 1) << "the A320's record is another type's";
    // LFS goes by destination and does not mind the type: the A320's record is found at index 2.
    EXPECT_EQ(LFS(123, "KBOI", 2), 2);
    // No record has sequence 3, and -1 says so; 0 could not, being a valid index.
    EXPECT_EQ(LFS(123, "KPDX", 3), -1);
    EXPECT_TRUE(Logged("LF(fN:123, fS:2) = TRV:1 - LP:3"));
    EXPECT_TRUE(Logged("LFS(fN:123, dst:KBOI, fS:2) = TRV:2 - LP:3"));
}

} // namespace
