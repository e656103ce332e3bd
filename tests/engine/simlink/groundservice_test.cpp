// The ground-service adapter: detection from its variables, resets the
// engine asks for, the water case and the predicates.
#include "engine/simlink/adapters.h"
#include "engine/simlink/aircraft_env.h"
#include "engine/simlink/groundservice.h"
#include "engine/state/device.h"
#include "engine/state/monitor.h"
#include "engine/state/ramp.h"

namespace linktest {
namespace {

using GroundServiceTest = AircraftEnv;

// Detection runs first with nothing published and then with both variables present. The departure
// variable alone gives kind 1, as the next test shows, so kind 2 means that the jetways variable
// takes precedence.
TEST_F(GroundServiceTest, JetwaysVariantWinsAndNoServiceIsLoggedEachRun) {
    DetectGroundService();
    // The log drops a line that repeats one of the last two.
    LogMessage("next run");
    LogMessage("another line");
    DetectGroundService();
    EXPECT_EQ(Adapters.GroundServiceKind, 0);
    EXPECT_EQ(CountLogged("No supported Ground Service is detected as in use."), 2);

    Publish("FSDT_GSX_OPERATEJETWAYS_STATE", 1);
    Publish("FSDT_GSX_DEPARTURE_STATE", 1);
    Poll();
    DetectGroundService();
    EXPECT_EQ(Adapters.GroundServiceKind, 2);
    EXPECT_STREQ(Adapters.GroundServiceLabel, "FSDT/GSX L2");
    EXPECT_STREQ(Adapters.GroundServiceShortLabel, "GSX");
    EXPECT_TRUE(Logged("FSDT/GSX L2 detected as in use."));
}

// The detection names the add-on for the monitor and the pages.
TEST_F(GroundServiceTest, DetectionNamesTheAddOnForTheMonitorAndThePages) {
    // Both fields are emptied first, so the checks below cannot pass on values left by an earlier
    // detection.
    Monitor.GroundServiceName[0] = '\0';
    Monitor.GroundServicePresent = 0;
    Publish("FSDT_GSX_DEPARTURE_STATE", 1);
    Poll();
    DetectGroundService();
    ASSERT_EQ(Adapters.GroundServiceKind, 1);
    EXPECT_STREQ(Monitor.GroundServiceName, "GSX");
    EXPECT_EQ(Monitor.GroundServicePresent, 1);
}

TEST_F(GroundServiceTest, TwoResetsInOneCycleAreAnsweredTogether) {
    Publish("FSDT_GSX_BOARDING_STATE", 5);
    InterfaceGSX();
    Poll();
    // -1 is how the engine asks for a service to be reset. The adapter answers by setting the
    // field to 1 and writing 1 to the service's variable.
    InterfaceState.Ground.CATERING = -1;
    InterfaceState.Ground.REFUELING = -1;
    InterfaceState.Ground.FUELHOSE = 1;
    InterfaceGSX();
    EXPECT_EQ(InterfaceState.Ground.CATERING, 1);
    EXPECT_EQ(InterfaceState.Ground.REFUELING, 1);
    EXPECT_EQ(InterfaceState.Ground.FUELHOSE, 0);
    // Boarding has 5 published, but a cycle that answers a reset leaves the fields it was not
    // asked about alone.
    EXPECT_EQ(InterfaceState.Ground.BOARDING, 0);   // nothing read in a reset cycle
    EXPECT_EQ(CountLogged("The Ground Service Reset has been processed and services have reinitialized."), 1);
    const auto writes = LvarWrites();
    // Catering and refueling have no passenger or crew counters, so each reset costs a single
    // write.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0], std::make_pair(1, std::string("FSDT_GSX_CATERING_STATE,enum")));
    EXPECT_EQ(writes[1], std::make_pair(1, std::string("FSDT_GSX_REFUELING_STATE,enum")));

    InterfaceGSX();   // the next cycle reads the services again
    EXPECT_EQ(InterfaceState.Ground.BOARDING, 5);
}

TEST_F(GroundServiceTest, ResetsZeroTheirServiceCountersInServiceOrder) {
    GroundServiceState& g = InterfaceState.Ground;
    // All six services ask for a reset at once, with the fuel hose flag set as well.
    g = {-1, -1, -1, -1, -1, -1, 1};
    // The nonzero starting values make sure that the zeros checked below were written by the
    // reset.
    GsxCounters.Last = GsxCounters.Total = GsxCounters.Current = 7;
    for (int32_t& c : GsxCounters.Before) c = 7;
    GsxCounters.CargoPercent = 40;
    DeIcing.DeIceTimer = 300;
    Pages.DeIceCountdown = 9;
    InterfaceGSX();
    for (int v : {g.BOARDING, g.CATERING, g.DEBOARDING, g.REFUELING, g.DEPARTURE, g.DEICING}) EXPECT_EQ(v, 1);
    EXPECT_EQ(g.FUELHOSE, 0);
    // The counters boarding follows start again from 0; the cargo percent is not one of them.
    EXPECT_EQ(GsxCounters.Last + GsxCounters.Total + GsxCounters.Current, 0);
    for (int32_t c : GsxCounters.Before) EXPECT_EQ(c, 0);
    EXPECT_EQ(GsxCounters.CargoPercent, 40);
    // Resetting de-icing also ends its running time: the 300 on the timer and the 9 on the page
    // countdown both go to 0.
    EXPECT_EQ(DeIcing.DeIceTimer, 0);
    EXPECT_EQ(Pages.DeIceCountdown, 0);
    // There are sixteen writes: a 1 for each of the six services, and five zeroed counters each
    // for boarding and deboarding. NUMPILOTS and NUMCREW appear twice because both of those
    // services clear them. The comparison is exact, so a changed order fails too.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "FSDT_GSX_BOARDING_STATE,enum"},       {0, "FSDT_GSX_NUMPASSENGERS_BOARDING,enum"},
        {0, "FSDT_GSX_PILOTS_NOT_BOARDING,number"}, {0, "FSDT_GSX_CREW_NOT_BOARDING,number"},
        {0, "FSDT_GSX_NUMPILOTS,number"},          {0, "FSDT_GSX_NUMCREW,number"},
        {1, "FSDT_GSX_CATERING_STATE,enum"},       {1, "FSDT_GSX_DEBOARDING_STATE,enum"},
        {0, "FSDT_GSX_NUMPASSENGERS_DEBOARDING,enum"}, {0, "FSDT_GSX_PILOTS_NOT_DEBOARDING,number"},
        {0, "FSDT_GSX_CREW_NOT_DEBOARDING,number"}, {0, "FSDT_GSX_NUMPILOTS,number"},
        {0, "FSDT_GSX_NUMCREW,number"},            {1, "FSDT_GSX_REFUELING_STATE,enum"},
        {1, "FSDT_GSX_DEICING_STATE,enum"},        {1, "FSDT_GSX_DEPARTURE_STATE,enum"},
    };
    EXPECT_EQ(LvarWrites(), expected);
}

TEST_F(GroundServiceTest, OnWaterEveryServiceReadsClosed) {
    SetStandInVar("(A:SURFACE TYPE,enum)", 2);
    // The hose flag is set beforehand to show that water clears it along with the services.
    InterfaceState.Ground.FUELHOSE = 1;
    InterfaceGSX();
    const GroundServiceState& g = InterfaceState.Ground;
    for (int v : {g.BOARDING, g.CATERING, g.DEBOARDING, g.REFUELING, g.DEPARTURE, g.DEICING}) {
        // Every service reads 2 here, a state that IsServiceOpen does not count as open.
        EXPECT_EQ(v, 2);
        EXPECT_EQ(IsServiceOpen(v), 0);
    }
    EXPECT_EQ(g.FUELHOSE, 0);
}

TEST_F(GroundServiceTest, Predicates) {
    // States 1, 4 and 5 count as open. The second list holds the neighbouring values, and the -1
    // of a pending reset, which must not.
    for (int s : {1, 4, 5}) EXPECT_EQ(IsServiceOpen(s), 1) << s;
    for (int s : {0, 2, 3, 6, -1}) EXPECT_EQ(IsServiceOpen(s), 0) << s;
    for (int departure = 0; departure <= 7; ++departure) {
        InterfaceState.Ground.DEPARTURE = departure;
        // Each predicate returns 0 or 1, so a sum of at most 1 means that no departure state from
        // 0 to 7 is in two push phases at once.
        EXPECT_LE(GSXPushDone() + IsGSXPushRequested() + IsGSXPushing(), 1);
    }
    InterfaceState.Ground.DEPARTURE = 5;
    EXPECT_EQ(IsGSXPushing(), 1);
    InterfaceState.Ground.DEICING = 5;
    EXPECT_EQ(IsGSXDeicing(), 1);
    // State 4 was open above; with Msfs set it no longer is.
    Sim.Msfs = 1;
    EXPECT_EQ(IsServiceOpen(4), 0);
}

TEST_F(GroundServiceTest, FrameRunsTheServiceAdapterWhenDetected) {
    // Setting the label is enough for the frame to run the adapter; no detection takes place in
    // this test.
    scpy(Adapters.GroundServiceLabel, InterfaceLabelSize, "FSDT/GSX");
    // A pending reset serves as the probe, because it is answered without any published variable.
    // The change from -1 to 1 shows that the adapter ran.
    InterfaceState.Ground.DEICING = -1;
    RunAircraftInterface();
    EXPECT_EQ(InterfaceState.Ground.DEICING, 1);
}

} // namespace
} // namespace linktest
