// The Flight Menu's block, speed and stage lines, the Request Delay page,
// and where Flight Complete goes next.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/strings.h"
#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/enroute.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/monitor/career.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"

namespace {

class EnRouteTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        ClearStandInVars();
        ResetLogbookState();
        ResetCareerState();
        std::memset(&Monitor, 0, sizeof Monitor);
        Pages.DeviceOn = 1;
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        AirportTable.Count = 0;
        Add("KSEA", 47.4436, -122.3016);
        Add("KPDX", 45.5905, -122.5930);
        CurrentFlight.DepartureIndex = CurrentFlight.DestinationIndex = -1;
        std::strcpy(Monitor.OutText, "03-JUN-24 14:00Z");
        Monitor.PlannedBlockMinutes = 60;
        LinkInputs.Stage = LinkInputs.ActualStage = 4;
        LinkInputs.AirPhase = 2;
    }
    void TearDown() override {
        ClearStandInVars();
        DeviceEnv::TearDown();
    }
    static void Add(const char* icao, double lat, double lon) {
        const int i = AirportTable.Count++;
        std::strcpy(AirportTable.Icao[i], icao);
        AirportTable.Lat[i] = lat;
        AirportTable.Lon[i] = lon;
    }
    static void Show(int page) {
        SetPage(page);
        RenderPage();
    }
    static const DisplayItem* Item(int row, const std::string& prefix) {
        for (int i = 0; i < DisplayList.count; ++i) {
            const DisplayItem& it = DisplayList.items[i];
            if (it.row == row && std::string(it.text).rfind(prefix, 0) == 0) return &it;
        }
        return nullptr;
    }
    static void Taxi(double knots) {
        Monitor.OnGround = 1;
        LinkInputs.GroundSpeed = knots;
        Phase.RunwayIndex = -1;
    }
};

TEST_F(EnRouteTest, BlockTimeLineByTheMargin) {
    char text[64];
    int colour = -1;
    struct Case {
        int elapsed;
        const char* text;
        int colour;
    };
    // 60 scheduled minutes: late tolerance 5, early tolerance 10.
    for (const Case c : {Case{60, "Block Time 0:00 ", ColourWhite}, Case{65, "Block Time 0:05-", ColourWhite},
                         Case{66, "Block Time 0:06-", ColourRed}, Case{40, "Block Time 0:20 ", ColourGreen},
                         Case{50, "Block Time 0:10 ", ColourWhite}}) {
        Monitor.FlightMinutes = c.elapsed;
        int late = 0, early = 0;
        const int r = GetBlockMargins(60, c.elapsed, &late, &early);
        const int a = r < 0 ? -r : r;
        std::snprintf(text, sizeof text, "Block Time %d:%02d%s", a / 60, a % 60, r < 0 ? "-" : " ");
        EXPECT_STREQ(text, c.text);
        colour = r >= 0 ? (r > early ? ColourGreen : ColourWhite) : (-r <= late ? ColourWhite : ColourRed);
        EXPECT_EQ(colour, c.colour) << c.text;
    }
    // The page itself, at R = 0.
    Monitor.PlannedBlockMinutes = 0;
    Show(23);
    const DisplayItem* block = Item(4, "Block Time");
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block->text, "Block Time 0:00 ");
    EXPECT_EQ(block->colour, ColourWhite);
}

TEST_F(EnRouteTest, GroundSpeedColourOffTheRunways) {
    LinkInputs.Stage = LinkInputs.ActualStage = 3;
    struct Case {
        double knots;
        int colour;
    };
    for (const Case c : {Case{10, ColourGreen}, Case{18.5, ColourYellow}, Case{37.5, ColourRed}}) {
        Taxi(c.knots);
        Show(23);
        const DisplayItem* gs = Item(5, "Ground speed:");
        ASSERT_NE(gs, nullptr) << c.knots;
        EXPECT_EQ(gs->colour, c.colour) << c.knots;
    }
    Phase.RunwayIndex = 0;
    AirportTable.Count = 2;
    Show(23);
    const DisplayItem* gs = Item(5, "Ground speed:");
    ASSERT_NE(gs, nullptr);
    EXPECT_EQ(gs->colour, ColourGreen) << "on a runway";
}

TEST_F(EnRouteTest, StageTexts) {
    Monitor.OnGround = 1;
    LinkInputs.Stage = LinkInputs.ActualStage = 5;
    Monitor.AircraftLatitude = 47.0;   // far from KPDX
    Monitor.AircraftLongitude = -122.3;
    Show(23);
    EXPECT_EQ(Row(6), "Taxi to Fuel");
    Monitor.AircraftLatitude = 45.5905;
    Monitor.AircraftLongitude = -122.5930;
    OpenFlight.Type = 2;
    Show(23);
    EXPECT_EQ(Row(6), "Taxi to Gate");
    LinkInputs.Alp = 2;
    Show(23);
    EXPECT_EQ(Row(6), "Rollout");
    LinkInputs.Alp = 0;
    LinkInputs.Stage = LinkInputs.ActualStage = -2;
    Show(23);
    EXPECT_EQ(Row(6), "Unknown!");
}

TEST_F(EnRouteTest, RequestDelayTransmitsAndSchedulesTheReply) {
    Show(27);
    EXPECT_TRUE(Shows("Current: None Selected"));
    Pages.PageId = 27;
    PageAction(27, 2);
    EXPECT_STREQ(Requests.PendingCode, "DW");
    EXPECT_TRUE(Shows("Current: Weather"));
    PageAction(27, 4);
    EXPECT_EQ(DelayedReply.pending, 1);
    EXPECT_EQ(DelayedReply.action, 1);
    EXPECT_STREQ(DelayedReply.line1, "DELAY NOTIFICATION RECEIVED");
    EXPECT_EQ(Pages.PageId, 23);
}

class FlightCompleteTest : public EnRouteTest {
protected:
    void SetUp() override {
        EnRouteTest::SetUp();
        LinkInputs.Stage = LinkInputs.ActualStage = 7;
        Monitor.OnGround = 1;
        Monitor.Status = 1;
        Monitor.OutText[0] = '\0';
        Pilots.CurrentId = 7;
        OpenFlight.Logno = 101;
        OpenFlight.Arrival = -1;
    }
    // Logs a closed flight of the current pilot.
    static void Logged(const char* code, int minutes) {
        FlightRecord& r = Logbook.Records[Logbook.Count < 0 ? 0 : Logbook.Count];
        if (Logbook.Count < 0) Logbook.Count = 0;
        r = FlightRecord{};
        r.Status = 1;
        r.PilotNo = 7;
        r.Logno = 101;
        r.Type = 2;
        std::strcpy(r.SRC, "KSEA");
        std::strcpy(r.DST, "KPDX");
        scpy(r.Code, sizeof r.Code, code);
        r.ETE = static_cast<int16_t>(minutes);
        r.Minutes = minutes;
        r.MinG = 9000;
        r.MaxG = 12000;
        r.LandSpeed = -150;
        r.ComplainerCode = 10;
        r.Arrival = -1;
        ++Logbook.Count;
    }
    static void Proceed() {
        Show(30);
        Pages.PageId = 30;
        PageAction(30, 1);
    }
};

TEST_F(FlightCompleteTest, ALevelRiseOpensTheCongratulations) {
    Logged("--", 600);   // 10 hours at 90: level 1
    Monitor.LevelAtDeparture = 0;
    Proceed();
    EXPECT_EQ(PilotTotals.Level, 1);
    EXPECT_EQ(Pages.PageId, 49);
    EXPECT_EQ(LinkInputs.Stage, 0);
    EXPECT_EQ(LinkInputs.ActualStage, 0);
}

TEST_F(FlightCompleteTest, NoRiseOrALastCancelOrCrashGoesToThePreflightMenu) {
    for (const char* code : {"--", "CP", "XX"}) {
        ResetLogbookState();
        Logged("--", 600);
        Logged(code, 60);
        LinkInputs.Stage = LinkInputs.ActualStage = 7;
        Monitor.OnGround = 1;
        Monitor.Status = 1;
        Monitor.LevelAtDeparture = std::strcmp(code, "--") == 0 ? 1 : 0;
        Proceed();
        EXPECT_EQ(Pages.PageId, 10) << code;
    }
}

TEST_F(FlightCompleteTest, AMultiLegFlightOffersTheNextLeg) {
    Logged("--", 60);
    std::strcpy(OpenFlight.NextLegs[0], "KBOI");
    Show(30);
    EXPECT_TRUE(Shows("NEXT LEG>"));
    EXPECT_FALSE(Shows("PROCEED>"));
    EXPECT_TRUE(Shows("FLIGHT CONTINUES TO KBOI"));
    EXPECT_TRUE(Shows("Flight Score: 90"));
    Pages.PageId = 30;
    PageAction(30, 1);
    EXPECT_EQ(Monitor.ContinuingLeg, 1);
    EXPECT_EQ(Pages.PageId, 32);
}

} // namespace

namespace {

class ResumeTest : public EnRouteTest {
protected:
    int Open(int v0, int v1, int special) {
        ResetLogbookState();
        Logbook.Count = 1;
        FlightRecord& r = Logbook.Records[0];
        r = FlightRecord{};
        r.Logno = 321;
        r.PilotNo = 7;
        std::strcpy(r.SRC, "KSEA");
        std::strcpy(r.DST, "KPDX");
        std::strcpy(r.Code, "--");
        r.Version[0] = static_cast<uint8_t>(v0);
        r.Version[1] = static_cast<uint8_t>(v1);
        OpenFlight.Special = special;
        CurrentFlight.BlockTime = 55;   // preflight data at hand
        LinkInputs.Stage = LinkInputs.ActualStage = 0;
        return 0;
    }
};

TEST_F(ResumeTest, AnOtherVersionsRecordShowsTheNoticeWithoutKeys) {
    ResumeFlight(Open(1, 7, 0));
    EXPECT_EQ(Pages.PageId, 32);
    EXPECT_EQ(Resume.OtherVersion, 1);
    EXPECT_EQ(Resume.RecordIndex, 0);
    EXPECT_TRUE(Shows("Booked in Administrator 1.7"));
    EXPECT_TRUE(Shows("Not compatible with this 1.8 VEXU"));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Pages.LskActionMap.lsk[i], 0) << i;
}

TEST_F(ResumeTest, StrictModeTwoEntersStageOneAndLessLeavesTheStages) {
    Airline.StrictMode = 1;
    ResumeFlight(Open(1, 8, 0));
    EXPECT_EQ(Pages.PageId, 32);
    EXPECT_EQ(LinkInputs.Stage, 0);
    EXPECT_TRUE(Shows("PROCEED>"));
    Airline.StrictMode = 2;
    ResumeFlight(Open(1, 8, 0));
    EXPECT_EQ(LinkInputs.Stage, 1);
    EXPECT_EQ(LinkInputs.ActualStage, 1);
}

TEST_F(ResumeTest, AFerryRecordDropsTheNextLegs) {
    Open(1, 8, 8);
    std::strcpy(OpenFlight.NextLegs[0], "KBOI");
    ResumeFlight(0);
    EXPECT_EQ(OpenFlight.Special, 9);
    EXPECT_EQ(Monitor.FerryFlight, 1);
    EXPECT_EQ(OpenFlight.NextLegs[0][0], '\0');
}

} // namespace

namespace {

TEST_F(FlightCompleteTest, ProceedOnArrivalNeverLogsTheClosedFlightTwice) {
    Logged("--", 60);                 // closed at block-in
    Monitor.EndOfFlightWritten = 1;
    Monitor.InMinute = 5;
    std::strcpy(Monitor.OnText, "03-JUN-24 15:00Z");
    Show(29);
    Pages.PageId = 29;
    PageAction(29, 1);
    EXPECT_EQ(Logbook.Count, 1);
    EXPECT_EQ(Pages.PageId, 30);
    EXPECT_EQ(LinkInputs.ActualStage, 7);
}

} // namespace
