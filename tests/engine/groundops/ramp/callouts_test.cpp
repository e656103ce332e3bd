/*
 * Drives the ramp code through global state: each test sets the plane, plan, options and simulator
 * variables by hand, calls a routine and reads back globals, log lines, callouts or keys. Several
 * tests make calls in sequence, where a result depends on what the call before left behind, so the
 * order of lines inside a test matters. Fields are often filled with an odd value first, which
 * shows whether a routine wrote them or left them alone.
 */
#include <algorithm>
#include <iterator>
// Callout groups, the greeting, the signs, the service texts and estimate
// and the ground-service counters.
#include <gtest/gtest.h>

#include "engine/groundops/arrival.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/sounds.h"
#include "engine/state/savework.h"
#include "ramp_env.h"

namespace {

// Greet() does nothing without a copilot and the service estimate depends on the attendant count,
// so the fixture supplies both.
class CalloutsTest : public RampEnv {
protected:
    void SetUp() override {
        RampEnv::SetUp();
        Plane.PlaneCopilot = 1;
        Plane.PlaneAttendants = 2;
    }
};

TEST_F(CalloutsTest, GreetingPeriodByLocalHour) {
    const struct {
        // Two boundaries are tried from both sides: 18:59 gives period 3 and 19:00 gives 4, while
        // 2:59 gives 5 and 3:00 gives 1. The time-of-day value counts too: 15:00 with value 3
        // gives 4, although the later 18:59 with value 1 gives 3.
        int h, m, tod, period;
    } cases[] = {{18, 59, 1, 3}, {19, 0, 1, 4}, {2, 59, 3, 5}, {3, 0, 3, 1}, {15, 0, 3, 4}, {8, 0, 1, 2}};
    for (const auto& c : cases) {
        Callouts.Greeted = 0;
        SetSim("(E:LOCAL TIME,seconds)", c.h * 3600 + c.m * 60);
        SetSim("(E:TIME OF DAY,enum)", c.tod);
        Greet();
        EXPECT_EQ(Callouts.GreetingPeriod, c.period) << c.h << ":" << c.m;
        EXPECT_EQ(Callouts.Greeted, 1);
    }
    // Greeted once: a later hour changes nothing.
    SetSim("(E:LOCAL TIME,seconds)", 8 * 3600);
    Greet();
    EXPECT_EQ(Callouts.GreetingPeriod, 2);
    // With the mark cleared only the missing copilot can stop the greeting. 20:00 lies past the
    // 19:00 boundary, so the 2 left from 8:00 shows that nothing was written.
    Callouts.Greeted = 0;
    Plane.PlaneCopilot = 0;
    SetSim("(E:LOCAL TIME,seconds)", 20 * 3600);
    Greet();
    EXPECT_EQ(Callouts.GreetingPeriod, 2) << "no greeting without a copilot";
}

TEST_F(CalloutsTest, GroupsTakeTheValueAndTheGoAroundCount) {
    // A count of 2 tells the groups apart: SFOCT(1) copies the go-around count into the shared
    // field, while SFACT(1) leaves 1 there.
    Monitor.GoAroundCount = 2;
    SFOCT(1);
    EXPECT_EQ(Callouts.GoAroundsAnnounced, 2);
    EXPECT_EQ(Callouts.Fo[FO_LGTNAV], 1);
    EXPECT_TRUE(Logged("SFOCT(1)"));
    SFACT(1);
    EXPECT_EQ(Callouts.GoAroundsAnnounced, 1);
    EXPECT_EQ(Callouts.Fa[FA_WELCOM], 1);
    SFOCT(0);
    EXPECT_EQ(Callouts.FoStamp, 0);
    EXPECT_EQ(Callouts.GoAroundsAnnounced, 0);
    // The per-flight clearing leaves the boarding calls and the reminders.
    SFACT(1);
    SFOCT(1);
    ResetCalloutFlags();
    EXPECT_EQ(Callouts.Fa[FA_WELCOM], 1);
    EXPECT_EQ(Callouts.Fa[FA_SAFETY], 1);
    EXPECT_EQ(Callouts.Fa[FA_TAKEOF], 0);
    EXPECT_EQ(Callouts.Fo[FO_APWARN], 0);
    EXPECT_EQ(Callouts.Fo[FO_LGTNAV], 1);
    EXPECT_EQ(Callouts.Fo[FO_GEARUP], 0);
}

TEST_F(CalloutsTest, GroupsSetTheirSaveOnlyFlags) {
    // Neighbours belong to other routines and must survive.
    SaveWork.R35[2] = SaveWork.R35[4] = SaveWork.R733[12] = SaveWork.R733[14] = 7;
    SaveWork.R756[3] = SaveWork.R756[11] = SaveWork.R756[14] = SaveWork.R761[1] = SaveWork.R761[3] =
        SaveWork.R761[9] = 7;
    int* const fo[] = {&SaveWork.R35[3],  &SaveWork.R733[13], &SaveWork.R756[0], &SaveWork.R756[1],
                       &SaveWork.R756[2], &SaveWork.R756[12], &SaveWork.R756[13], &SaveWork.R761[2]};
    int* const fa[] = {&SaveWork.R761[4], &SaveWork.R761[5], &SaveWork.R761[6], &SaveWork.R761[7],
                       &SaveWork.R761[8]};
    // The filler 5 is neither argument, so a word that a group fails to write is caught in both
    // passes. It is put back each time because the first pass leaves 1 behind.
    for (int v : {1, 0}) {
        for (int* w : fo) *w = 5;
        for (int* w : fa) *w = 5;
        SFOCT(v);
        for (size_t i = 0; i < std::size(fo); ++i) EXPECT_EQ(*fo[i], v) << "first officer save word " << i;
        for (int* w : fa) EXPECT_EQ(*w, 5) << "an attendant word is not the first officer's";
        SFACT(v);
        for (size_t i = 0; i < std::size(fa); ++i) EXPECT_EQ(*fa[i], v) << "attendant save word " << i;
    }
    // SFACT leaves the first officer's words alone.
    SFOCT(1);
    SFACT(0);
    for (int* w : fo) EXPECT_EQ(*w, 1);
    EXPECT_EQ(SaveWork.R35[2] + SaveWork.R35[4] + SaveWork.R733[12] + SaveWork.R733[14] + SaveWork.R756[3] +
                  SaveWork.R756[11] + SaveWork.R756[14] + SaveWork.R761[1] + SaveWork.R761[3] + SaveWork.R761[9],
              70);
}

TEST_F(CalloutsTest, PerFlightResetFlagByFlag) {
    SFACT(1);
    SFOCT(1);
    Icing.IcingAdviceStage = 2;
    SaveWork.R35[4] = SaveWork.R733[13] = SaveWork.R756[15] = SaveWork.R761[13] = SaveWork.R790 = 7;
    // Neighbours of the per-flight save words are someone else's.
    SaveWork.R35[3] = SaveWork.R733[12] = SaveWork.R756[14] = SaveWork.R761[12] = 7;
    // Set after SFOCT(1) because the group call can write the stamp itself: SFOCT(0) sets it to 0.
    Callouts.FoStamp = 1234;
    ResetCalloutFlags();
    // Both groups were raised to 1 first, so a 0 afterwards comes from the reset. A new flag
    // between FA_ABOARD and FA_SAFETY must either be listed here or raise the count of 20 below.
    const int faKept[] = {FA_WELCOM, FA_AREADY, FA_ABOARD, FA_SAFETY, FA_SERVICE1,
                          FA_SERVICE2, FA_SERVICE3, FA_SERVICE4, FA_SERVICE5};
    int faCleared = 0;
    for (int i = FA_ABOARD; i <= FA_SAFETY; ++i) {
        const bool kept = std::find(std::begin(faKept), std::end(faKept), i) != std::end(faKept);
        EXPECT_EQ(Callouts.Fa[i], kept ? 1 : 0) << "flight attendant flag " << i;
        faCleared += Callouts.Fa[i] == 0;
    }
    EXPECT_EQ(faCleared, 20);
    for (int i : {FO_LGTNAV, FO_LGTBEA, FO_PAXBLT, FO_PAXGAL, FO_PAXDOR, FO_HAZICE, FO_HAZION, FO_HAZOUT, FO_SYSBRT,
                  FO_SYSCBA, FO_SYSCBR})
        EXPECT_EQ(Callouts.Fo[i], 1) << "first officer flag " << i;
    int foCleared = 0;
    for (int i = 0; i < FoCalloutCount; ++i) foCleared += Callouts.Fo[i] == 0;
    EXPECT_EQ(foCleared, 22);
    EXPECT_EQ(Callouts.Fo[FO_APWARN], 0);
    EXPECT_EQ(Callouts.GoAroundsAnnounced, 0);
    EXPECT_EQ(Callouts.FoStamp, 1234);
    EXPECT_EQ(Icing.IcingAdviceStage, 0);
    // The monitor's per-flight words the flight save carries.
    EXPECT_EQ(SaveWork.R35[4], 0);
    EXPECT_EQ(SaveWork.R733[13], 0);
    EXPECT_EQ(SaveWork.R756[15], 0);
    EXPECT_EQ(SaveWork.R761[13], 0);
    EXPECT_EQ(SaveWork.R790, 0);
    EXPECT_EQ(SaveWork.R35[3] + SaveWork.R733[12] + SaveWork.R756[14] + SaveWork.R761[12], 28);
}

TEST_F(CalloutsTest, ServiceEstimate) {
    Plan.PaxCount = 100;
    EstimateServiceTime();
    // Two attendants share 100 passengers, 50 each, for an estimate of 20. The next case does not
    // follow that ratio: 3 passengers for one attendant would come to 1.2, but the estimate is 2.
    EXPECT_DOUBLE_EQ(CabinMore.ASL, 20.0);
    Plan.PaxCount = 3;
    Plane.PlaneAttendants = 1;
    EstimateServiceTime();
    EXPECT_DOUBLE_EQ(CabinMore.ASL, 2.0);
    Plane.PlaneAttendants = 0;
    EstimateServiceTime();
    EXPECT_DOUBLE_EQ(CabinMore.ASL, 0.0);
    EXPECT_DOUBLE_EQ(CabinMore.MSFT, 99999.0);
}

TEST_F(CalloutsTest, ServiceTexts) {
    Plan.PaxCount = 120;
    DumpIn.CabinService.Code = 2;
    DumpIn.CabinService.Type = 2;
    DumpIn.CabinService.Status = 2;
    DumpIn.CabinService.Served = 40;
    std::strcpy(CabinMore.SuspendReason, "Turbulence");
    char t[64] = "unchanged";
    GetServiceStatus(t, sizeof t);
    EXPECT_STREQ(t, "Meal: Suspend-Turbulence 40/120 PAX");
    // The name follows Type: Code stays 2 while the text changes from Meal to Drink. With the
    // passenger count disabled the 40/120 part is dropped too.
    DumpIn.CabinService.Status = 1;
    DumpIn.CabinService.Type = 0;
    Options.DisablePaxServiceCount = 1;
    GetServiceStatus(t, sizeof t);
    EXPECT_STREQ(t, "Drink Service Underway");
    DumpIn.CabinService.Status = 0;
    GetServiceStatus(t, sizeof t);
    EXPECT_STREQ(t, "Drink Service Underway") << "no status leaves the text";
    Monitor.OnGround = 0;
    DumpIn.CabinService.Completed = 1;
    DumpIn.CabinService.Nsc = 12;
    GetLastService(t, sizeof t);
    EXPECT_STREQ(t, "Last Service: Drink - 12M");
}

TEST_F(CalloutsTest, GroundServicePassengerCounterRestarts) {
    // A reading that falls from 55 to 12 means that a new count has begun, so the 55 reached
    // before goes into Total. Before holds the earlier readings, newest first: 55, then 40.
    for (int v : {40, 55, 12}) {
        SetL("(L:FSDT_GSX_NUMPASSENGERS_BOARDING,enum)", v);
        GSP(1);
    }
    EXPECT_EQ(GsxCounters.Total, 55);
    EXPECT_EQ(GsxCounters.Last, 12);
    EXPECT_EQ(GsxCounters.Before[0], 55);
    EXPECT_EQ(GsxCounters.Before[1], 40);
    EXPECT_TRUE(Logged("GSP() Was: 55, is: 12, total: 55."));
    SetL("(L:FSDT_GSX_NUMPASSENGERS_BOARDING,enum)", 95);
    GSP(1);
    EXPECT_EQ(GsxCounters.Total, 0);
    // The variable still reads 95, so Last at 0 shows that GSP does not keep the reading when Msfs
    // is set.
    Sim.Msfs = 1;
    GSP(1);
    EXPECT_EQ(GsxCounters.Last, 0);
    EXPECT_EQ(GetGSXCargoPercent(1), 0);
}

TEST_F(CalloutsTest, SignTogglesAndTheirInoperativeSigns) {
    Connect();
    LinkInputs.EngineBelts = 0;
    TB(5);
    EXPECT_EQ(LinkInputs.EngineBelts, 1);
    EXPECT_EQ(Keys(), std::vector<int>{66719});
    // Emptied so that the final list covers the later presses only. Its single no-smoking key
    // shows that neither inoperative sign sent one.
    module.commands.clear();
    Plane.PlaneSeatBeltsInop = 1;
    TB(5);
    EXPECT_EQ(LinkInputs.EngineBelts, 0) << "the engine's own state still toggles";
    EXPECT_TRUE(Keys().empty());
    Plane.PlaneNoSmokingInop = 1;
    TS(2);
    EXPECT_EQ(LinkInputs.EngineNoSmoking, 0);
    Plane.PlaneNoSmokingInop = 0;
    TS(2);
    EXPECT_EQ(LinkInputs.EngineNoSmoking, 1);
    EXPECT_EQ(Keys(), std::vector<int>{66718});
}

TEST_F(CalloutsTest, CargoFlightWithoutCabinCrewTellsTheGroundService) {
    Connect();
    Adapters.GroundServiceKind = 1;
    Plan.PaxCount = 0;
    Plane.PlaneVolumeClass = 0;
    // The fixture's two attendants do not appear in the report: on this flight without passengers
    // NUMCREW is 0, while the cockpit crew is 2.
    Plane.PlaneCopilot = 1;
    LinkInputs.ActualStage = 2;
    GsxCounters.FirstLeg = 1;
    SetGSXCrew(0, 0, 0);
    const std::vector<std::string> w = LvarWrites();
    auto has = [&w](const std::string& s) { return std::find(w.begin(), w.end(), s) != w.end(); };
    EXPECT_TRUE(has("FSDT_GSX_NUMCREW,number=0"));
    EXPECT_TRUE(has("FSDT_GSX_NUMPILOTS,number=2"));
    EXPECT_TRUE(has("FSDT_GSX_CREW_NOT_BOARDING,number=1"));
    EXPECT_TRUE(Logged("2 Cockpit Crew, and 0 Load Crew communicated to GSX. PNB=0, PNDB=0, CNB=1 CNDB=1 CNB=1 CNDB=1."));
    Plane.PlaneNoCrewPaxReport = 1;
    SetGSXCrew(0, 0, 0);
    EXPECT_TRUE(Logged("No crew count reported to GSX for this aircraft."));
}

TEST_F(CalloutsTest, LightsReminderOnceAndTheOutCheck) {
    Plan.PaxCount = 50;
    SetSim("(A:LIGHT NAV,bool)", 0);
    SetSim("(A:LIGHT BEACON,bool)", 1);
    CheckLightsAndSigns();
    CheckLightsAndSigns();
    int nav = 0;
    for (const std::string& c : Calls()) nav += c == "LGTNAV";
    EXPECT_EQ(nav, 1);
    EXPECT_FALSE(Called("LGTBEA"));
    // Pushing back does not take the flight out of the gate.
    Options.PushbackPreventsOut = 1;
    Options.VelocityToGoOut = 1;
    // Ground speed 3 is above the limit of 1, so speed alone would count as going out; the option
    // together with the running pushback holds it back.
    LinkInputs.PushbackRunning = 3;
    LinkInputs.GroundSpeed = 3;
    EXPECT_EQ(CheckLightsAndSigns(), 0);
    EXPECT_EQ(Monitor.BlockOutRecorded, 0);
}

}  // namespace
