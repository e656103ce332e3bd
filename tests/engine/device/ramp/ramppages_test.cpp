// The ramp pages: what the captain types and toggles reaches the records the
// ground-operation machines read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/keys.h"
#include "engine/device/pages.h"
#include "engine/device/ramppages.h"
#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/departure.h"
#include "engine/state/monitor.h"
#include "engine/state/ramp.h"

namespace {

class RampPagesTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        std::memset(&Monitor, 0, sizeof Monitor);
        ResetRampState();
        ResetDeparturePages();
        Pages.DeviceOn = 1;
        Pages.AirlineMode = 1;
        LinkInputs.Stage = LinkInputs.ActualStage = 2;
        LinkInputs.TotalAirTemp = 20;
    }
    static void Show(int page) { GoToPage(page); }
    static int Key(int index) { return Pages.LskActionMap.lsk[index]; }
    static void Type(const char* text) {
        Scratchpad.ScratchpadMessageIndex = 0;
        std::strcpy(Scratchpad.ScratchpadText, text);
        Scratchpad.Length = static_cast<int>(std::strlen(text));
    }
    static void PressFunctionKey(int code) {
        for (int i = 0; i < DeviceKeyCount; ++i)
            if (DeviceKeys[i].type == KeyFunction && DeviceKeys[i].code == code) return DoKeyPress(i);
        FAIL() << "no function key " << code;
    }
    static std::string Note() {
        const int n = Scratchpad.ScratchpadMessageIndex;
        return n > 0 ? Scratchpad.Messages[n - 1] : "";
    }
};

TEST_F(RampPagesTest, DigitsOnlyEntry) {
    int n = -7;
    EXPECT_TRUE(ScratchpadDigits("0", &n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(ScratchpadDigits("999", &n));
    EXPECT_EQ(n, 999);
    for (const char* bad : {"", "-30", "+30", "3 0", "30A", "1234567890", "3.5"}) {
        n = -7;
        EXPECT_FALSE(ScratchpadDigits(bad, &n)) << bad;
        EXPECT_EQ(n, -7) << bad;
    }
}

TEST_F(RampPagesTest, PushDistanceInMetresIsStoredInFeetAndShownTruncated) {
    DeparturePages.PushDistanceFeet = 60;
    Show(56);
    ASSERT_EQ(Key(1), 31);
    D(34);   // metres
    EXPECT_EQ(DeparturePages.PushUnitsMeters, 1);
    Type("30");
    D(31);
    EXPECT_EQ(DeparturePages.PushDistanceFeet, 98);
    EXPECT_EQ(Push.PushDistance, 98);
    EXPECT_EQ(Push.PushDistanceInMetres, 0);   // the tug gets feet
    EXPECT_EQ(Scratchpad.Length, 0);
    EXPECT_TRUE(Shows("29"));
    EXPECT_TRUE(Shows("Meters"));
    // An empty scratchpad takes the distance as shown.
    D(31);
    EXPECT_STREQ(Scratchpad.ScratchpadText, "29");
}

TEST_F(RampPagesTest, PushDistanceOutOfBoundsOrSignedIsRefused) {
    DeparturePages.PushDistanceFeet = 60;
    Show(56);
    Type("1000");
    D(31);
    EXPECT_EQ(Note(), "MAX IS 999");
    EXPECT_EQ(DeparturePages.PushDistanceFeet, 60);
    Type("-30");
    D(31);
    EXPECT_NE(Note(), "");
    EXPECT_EQ(DeparturePages.PushDistanceFeet, 60);
    Type("999");
    D(31);
    EXPECT_EQ(DeparturePages.PushDistanceFeet, 999);
}

TEST_F(RampPagesTest, AngleCyclesAndDirectionToggles) {
    Push.PushAngle = 0;
    Show(56);
    D(33);
    EXPECT_EQ(Push.PushAngle, 90);
    D(33);
    EXPECT_EQ(Push.PushAngle, 45);
    D(33);
    EXPECT_EQ(Push.PushAngle, 0);
    Push.PushDirection = 0;
    D(32);
    EXPECT_EQ(Push.PushDirection, 1);
    EXPECT_TRUE(Shows("Tail Right"));
}

TEST_F(RampPagesTest, StartThenStopAndReturn) {
    DeparturePages.PushDistanceFeet = 90;
    Show(56);
    EXPECT_TRUE(Shows("START>"));
    EXPECT_TRUE(Shows("DEICING>") == false);   // warm day
    D(8);
    EXPECT_EQ(LinkInputs.PushbackRunning, 1);
    EXPECT_EQ(Push.PushDistance, 90);
    RenderPage();
    EXPECT_TRUE(Shows("STOP>"));
    D(8);
    EXPECT_EQ(Push.PushStopRequested, 1);
    EXPECT_EQ(LinkInputs.PushbackRunning, 1);
    D(9);
    EXPECT_EQ(Pages.PageId, 22);
    EXPECT_EQ(LinkInputs.PushbackRunning, 0);
}

TEST_F(RampPagesTest, GroundServiceRequestStartsTheSequenceAndKeepsItOnReturn) {
    Monitor.GroundServicePresent = 1;
    std::strcpy(Monitor.GroundServiceName, "GSX");
    InterfaceState.Ground.DEPARTURE = 4;
    Show(56);
    EXPECT_EQ(LinkInputs.PushbackRunning, 1);
    EXPECT_TRUE(Shows("PUSHBACK BY GSX"));
    EXPECT_TRUE(Shows("Requested"));
    EXPECT_EQ(Key(11), 0);
    D(9);
    EXPECT_EQ(LinkInputs.PushbackRunning, 1);
}

TEST_F(RampPagesTest, ColdDayOffersDeicing) {
    LinkInputs.TotalAirTemp = 2;
    Show(56);
    EXPECT_EQ(Key(10), 35);
    D(35);
    EXPECT_EQ(Pages.PageId, 70);
    EXPECT_EQ(DeviceShell.PreviousPage, 56);
}

static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(RampPagesTest, CancelStagesByGroundAndTheReplyEndsTheFlightOnce) {
    struct Case {
        int onGround;
        int stage;
    } cases[] = {{0, -2}, {1, -1}};
    for (const Case& c : cases) {
        ResetCareerState();
        Monitor.EndOfFlightWritten = 0;
        OpenFlight.Logno = 41;
        Monitor.OnGround = c.onGround;
        LinkInputs.Stage = LinkInputs.ActualStage = c.onGround ? 5 : 4;
        Show(28);
        EXPECT_TRUE(Shows("Current: None Selected"));
        D(3);
        EXPECT_STREQ(Requests.PendingCode, "CM");
        EXPECT_TRUE(Shows("Current: Mechanical"));
        PressFunctionKey(FkExec);
        EXPECT_EQ(LinkInputs.Stage, c.stage);
        EXPECT_EQ(LinkInputs.ActualStage, c.stage);
        EXPECT_EQ(Requests.CancelledInFlight, c.onGround ? 0 : 1);
        EXPECT_EQ(Pages.PageId, 23);
        EXPECT_EQ(DelayedReply.action, 4);
        EXPECT_STREQ(DelayedReply.line1, "FLIGHT CANCELLATION RECEIVED");
        EXPECT_STREQ(DelayedReply.line2, "FLIGHT 41 CLOSED");
        const std::string before = LogText();
        CarryOutReply(DelayedReply.action);
        CarryOutReply(DelayedReply.action);
        EXPECT_EQ(Count(LogText(), "WCLABAF(5)") - Count(before, "WCLABAF(5)"), 1);
        EXPECT_STREQ(OpenFlight.Code, "CM");
        EXPECT_EQ(Pages.PageId, 30);
    }
}

TEST_F(RampPagesTest, CancelWeatherLineOnlyWhileAirborne) {
    std::strcpy(CurrentFlight.Destination, "KPDX");
    LinkInputs.Stage = 3;
    Show(28);
    EXPECT_FALSE(Shows("(No Wx for KPDX)"));
    LinkInputs.Stage = 4;
    OpenFlight.SnapFlag = 0;
    RenderPage();
    EXPECT_TRUE(Shows("(No Wx for KPDX)"));
}

TEST_F(RampPagesTest, DeicingStatusReadsClearBelowOneHundred) {
    Icing.RemoteDeIce = 0;
    DeIcing.DeIceState = 0;
    struct Case {
        int ice;
        const char* text;
    } cases[] = {{99, "Clear of Ice"}, {150, "Slight Accumulation"}, {25000, "Moderate Accumulation"},
                 {60000, "Extreme Accumulation"}};
    for (const Case& c : cases) {
        Environment.AirframeIce = c.ice;
        Show(70);
        EXPECT_TRUE(Shows("Deicing Status")) << c.ice;
        EXPECT_TRUE(Shows(c.text)) << c.ice;
    }
}

TEST_F(RampPagesTest, AntiIceKeyNeverSelectsTypeOne) {
    for (int& a : Icing.FluidAvailable) a = 1;
    Icing.JetFluidChoice = 1;
    Icing.AntiIceFluid = 0;
    int seen[6] = {};
    for (int i = 0; i < 6; ++i) {
        DeIcingAction(3);
        ++seen[Icing.AntiIceFluid];
    }
    EXPECT_EQ(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[4], 0);
    // Without the assessment's leave only Type III and the alcohol mix.
    Icing.JetFluidChoice = 0;
    Icing.AntiIceFluid = 0;
    DeIcingAction(3);
    EXPECT_EQ(Icing.AntiIceFluid, 3);
    DeIcingAction(3);
    EXPECT_EQ(Icing.AntiIceFluid, 5);
    DeIcingAction(3);
    EXPECT_EQ(Icing.AntiIceFluid, 0);
    DeIcingAction(2);
    EXPECT_EQ(Icing.DeIceFluid, 1);
}

TEST_F(RampPagesTest, DeicingProceedRequestsThenStopReturns) {
    DeviceShell.PreviousPage = 22;
    Options.StrictDeiceProcs = 1;
    Environment.AirframeIce = 500;
    DeIcing.DeIceState = 0;
    Show(70);
    EXPECT_TRUE(Shows("DEICING REQUIRED"));
    ASSERT_EQ(Key(11), 1);
    D(1);
    EXPECT_EQ(DeIcing.DeIceState, 1);
    EXPECT_GE(DeIcing.DeIceTimer, 5 * 18);
    EXPECT_LE(DeIcing.DeIceTimer, 9 * 18);
    D(9);
    EXPECT_EQ(DeIcing.DeIceState, 0);
    EXPECT_EQ(Pages.PageId, 22);
}

TEST_F(RampPagesTest, RefuelingKeepsTheFlightsPlanningAndProceedResumesTaxi) {
    std::strcpy(CurrentFlight.Destination, "KPDX");
    CurrentFlight.Distance = 120;
    CurrentFlight.TaxiMinutes = 14;
    CurrentFlight.BlockFuel = 5000;
    Show(31);
    EXPECT_TRUE(Shows("Proceed when Refueling complete"));
    EXPECT_EQ(CurrentFlight.Distance, 120);
    EXPECT_EQ(CurrentFlight.TaxiMinutes, 14);
    EXPECT_EQ(CurrentFlight.BlockFuel, 5000);
    EXPECT_EQ(Key(5), 9);
    EXPECT_EQ(Key(11), 1);
    std::strcpy(Monitor.OutText, "1200");
    std::strcpy(Monitor.OnText, "1300");
    Monitor.OnMinute = 60;
    LinkInputs.Stage = LinkInputs.ActualStage = 6;
    D(1);
    EXPECT_EQ(LinkInputs.ActualStage, 3);
    EXPECT_STREQ(Monitor.OnText, "");
    EXPECT_EQ(Monitor.OnMinute, 0);
    EXPECT_STREQ(Monitor.OutText, "1200");
    EXPECT_EQ(Pages.PageId, 23);
}

}  // namespace
