/*
 * Drives the device's start pages through the display and key map: a test sets the shared state
 * structs, draws with RenderPage or presses an action with D, then reads back rows, key
 * assignments, page number and log text. The flight initialisation is replaced by a counter, so a
 * login is judged by whether it reached that call. The state is global, so each test relies on
 * SetUp having put it back to page -1 first.
 */
#include <cstring>
#include <string>

#include "device_env.h"
#include "engine/device/actions.h"
#include "engine/device/pages.h"

namespace {

int ReinitCalls = 0;

} // namespace

// The flight initialisation is the monitor's; here it only counts.
int ReinitFlight() {
    // Linked in place of the real function, so a count of 1 after an action means the login went
    // all the way through, and 0 means it stopped earlier.
    ++ReinitCalls;
    return 0;
}

namespace {

class SelfTestTest : public DeviceEnv {
protected:
    // The base set-up runs first and the values here go on top of it. With the device on, the
    // simulator running and actions 1 to 3 enabled, a test changes just the condition it is about.
    void SetUp() override {
        DeviceEnv::SetUp();
        ReinitCalls = 0;
        Pages.DeviceOn = 1;
        SimLink.SimRunning = 1;
        Pages.ActionEnable[1] = Pages.ActionEnable[2] = Pages.ActionEnable[3] = 1;
        SetPage(-1);
    }
};

TEST_F(SelfTestTest, WithoutAStateBlockItWaitsForTheAircraft) {
    RenderPage();
    EXPECT_TRUE(Shows("Waiting for Aircraft"));
    EXPECT_TRUE(Shows("SELF-TEST FAIL"));
    EXPECT_TRUE(Shows("S/W Rev. 01.08.03"));
    // While it waits, no line select key carries an action, so neither login nor offline can be
    // chosen.
    for (int k = 0; k < LskCount; ++k) EXPECT_EQ(Pages.LskActionMap.lsk[k], 0) << k;
    EXPECT_EQ(Pages.LskActionMap.slots[14], 1);
    EXPECT_EQ(Pages.RefreshCountdown, 1);
}

TEST_F(SelfTestTest, AnotherClientHoldingTheLinkFails) {
    // The state block has arrived here, so the failure comes from the lock and not from waiting
    // for the aircraft.
    SimLink.StateBlockArrived = 1;
    ModuleLink.LockedByOther = 1;
    RenderPage();
    EXPECT_TRUE(Shows("Another VEXU in use"));
    EXPECT_FALSE(Shows("SELF-TEST OK"));
    EXPECT_EQ(Profile.DebugMode, 1);
}

TEST_F(SelfTestTest, OnTheGroundItOffersLogin) {
    SimLink.StateBlockArrived = 1;
    Monitor.OnGround = 1;
    RenderPage();
    EXPECT_EQ(Row(12), "LOGIN>|<OFFLINE");
    EXPECT_TRUE(Shows("SELF-TEST OK"));
    EXPECT_EQ(Profile.DebugMode, 0);
    EXPECT_FALSE(Shows("<SELECT AIRPORT"));
    // The map holds action numbers: key 4 sends 3, key 5 sends 2 for OFFLINE and key 11 sends 1
    // for LOGIN. These are the numbers the other tests pass to D.
    EXPECT_EQ(Pages.LskActionMap.lsk[4], 3);
    EXPECT_EQ(Pages.LskActionMap.lsk[5], 2);
    EXPECT_EQ(Pages.LskActionMap.lsk[11], 1);
    // Off the ground the same page drops LOGIN and keeps OFFLINE.
    Monitor.OnGround = 0;
    RenderPage();
    EXPECT_EQ(Row(12), "<OFFLINE");
}

TEST_F(SelfTestTest, NoSimulatorShutsTheProgramDown) {
    SimLink.SimRunning = 0;
    RenderPage();
    EXPECT_TRUE(Shows("Waiting for Simulator"));
    ASSERT_FALSE(win::DialogLog().empty());
    EXPECT_EQ(win::DialogLog().back().caption, "VEXU Exit");
    EXPECT_TRUE(win::QuitPosted());
}

TEST_F(SelfTestTest, LoginWithAnEmptyPilotTableCreatesTheDefaultPilot) {
    Monitor.OnGround = 1;
    D(1);
    EXPECT_EQ(Pilots.Count, 1);
    EXPECT_EQ(Pilots.Pilots[0].Id, 1);
    EXPECT_EQ(Pilots.CurrentId, 1);
    EXPECT_EQ(ReinitCalls, 1);
    EXPECT_EQ(Pages.OfflineMode, 0);
}

TEST_F(SelfTestTest, LoginWithoutAChosenPilotAsksForOne) {
    Monitor.OnGround = 1;
    // Two pilots and a current id of -1 leave the login undecided, so action 1 leads to page -2
    // and the flight is not initialised yet.
    Pilots.Count = 2;
    Pilots.Pilots[0].Id = 11;
    Pilots.Pilots[1].Id = 22;
    Pilots.CurrentId = -1;
    D(1);
    EXPECT_EQ(Pages.PageId, -2);
    EXPECT_EQ(ReinitCalls, 0);
    D(3);   // only two pilots
    EXPECT_EQ(ReinitCalls, 0);
    // The action number picks the pilot by position: 2 takes the second entry, id 22, and the
    // interrupted login then completes.
    D(2);
    EXPECT_EQ(Pilots.CurrentId, 22);
    EXPECT_EQ(ReinitCalls, 1);
}

TEST_F(SelfTestTest, LoginFirstLoadsAMissingAirline) {
    Airline.Loaded = 0;
    Monitor.OnGround = 1;
    D(1);
    // With the airline not loaded, the press is spent on loading it, which the log shows, and the
    // flight is not initialised by that press.
    EXPECT_EQ(ReinitCalls, 0);
    EXPECT_NE(LogText().find("Airline Loaded:"), std::string::npos);
}

TEST_F(SelfTestTest, OfflineStartsAnOfflineFlight) {
    D(2);
    EXPECT_EQ(Pages.OfflineMode, 1);
    EXPECT_EQ(LinkInputs.ActualStage, 3);
    EXPECT_NE(LogText().find("Stage: A=3"), std::string::npos);
}

TEST_F(SelfTestTest, NearbyAirportsOfferTheirSelection) {
    SimLink.StateBlockArrived = 1;
    Monitor.OnGround = 1;
    Monitor.AircraftLatitude = 47.45;
    Monitor.AircraftLongitude = -122.31;
    DeviceShell.AirportsReloaded = 1;   // no airport files here
    const char* icaos[] = {"KSEA", "KBFI", "KLAX"};
    const double lats[] = {47.45, 47.50, 33.94};
    const double lons[] = {-122.31, -122.30, -118.41};
    for (int i = 0; i < 3; ++i) {
        std::strcpy(AirportTable.Icao[i], icaos[i]);
        AirportTable.Lat[i] = lats[i];
        AirportTable.Lon[i] = lons[i];
    }
    DeviceShell.InterfaceOverridden = 1;
    std::strcpy(Adapters.InterfaceLabel, "PMDG/777");
    Adapters.InterfaceNumber = 5;
    // Count decides how much of the table is seen. With 2, KSEA and KBFI are both near the
    // aircraft and a selection is offered; with 1, KSEA stands alone and there is nothing to
    // choose, though its location is still shown. KLAX lies beyond both counts.
    struct Case {
        int airports;
        bool select;
    } cases[] = {{2, true}, {1, false}};
    for (const Case& c : cases) {
        AirportTable.Count = c.airports;
        RenderPage();
        EXPECT_EQ(Row(10).find("<SELECT AIRPORT") != std::string::npos, c.select) << Row(10);
        EXPECT_NE(Row(11).find("Location: KSEA"), std::string::npos) << Row(11);
        EXPECT_EQ(Pages.LskActionMap.lsk[4], 3);
    }
    // These rows come from the last case's drawing, where row 10 is free of the selection prompt.
    EXPECT_NE(Row(10).find("Interface PMDG/777 overridden"), std::string::npos) << Row(10);
    EXPECT_NE(Row(11).find("by custom panel code"), std::string::npos) << Row(11);
    D(3);
    EXPECT_EQ(Pages.PageId, 67);
}

TEST_F(SelfTestTest, InitResetFromEveryStartStateReloads) {
    // SetUp enables three actions; this test presses 4, 9 and 10, so all ten are enabled and a
    // press without effect cannot be blamed on a disabled action.
    for (int f = 1; f <= 10; ++f) Pages.ActionEnable[f] = 1;
    for (int page : {-1, -2, -3}) {
        // EngineStarted serves as the marker: action 4 must leave it at 1, and action 10 must
        // bring it to 0 and return to page -1.
        DeviceShell.EngineStarted = 1;
        SetPage(page);
        D(4);   // no action on any start state
        EXPECT_EQ(Pages.PageId, page);
        EXPECT_EQ(DeviceShell.EngineStarted, 1);
        D(10);
        EXPECT_EQ(DeviceShell.EngineStarted, 0) << page;
        EXPECT_EQ(Pages.PageId, -1) << page;
    }
    SetPage(-2);
    D(9);
    EXPECT_EQ(Pages.PageId, -1);
}

} // namespace
