// The notice pages before a flight: the configuration problems counted on
// page 0, the aircraft notices of page 9, the resolution of the committed
// flight, the load-aborted notice, and the booked values put back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/noticepages.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightinit.h"
#include "engine/state/flightrecord.h"
#include "engine/state/notices.h"
#include "engine/state/worldinputs.h"
#include "special_env.h"

namespace {

class NoticePagesTest : public SpecialEnv {
protected:
    // Leaves a configuration without problems: options loaded, folder access 1 and one airport
    // that is also the current one. A problem on page 0 therefore comes from what the test itself
    // changes.
    void SetUp() override {
        SpecialEnv::SetUp();
        ResetFlightInitState();
        ResetNoticePagesState();
        ResetLogbookState();
        FlightInit.ConfigLoaded = 1;
        FlightInit.FolderAccessResult = 1;
        AirportTable.Count = 1;
        std::strcpy(AirportTable.Icao[0], "KSEA");
        std::strcpy(CurrentAirport.Icao, "KSEA");
    }
};

TEST_F(NoticePagesTest, ConfigurationErrorCountsTheProblems) {
    // Row 6 is for the options file, and row 7 is shared by the permission and the airports lines.
    // Row 10 shows the count through its wording: "this problem" for one, "these problems" for
    // more.
    struct Case {
        const char* name;
        int options, airports, permission;
        const char* row6;
        const char* row7;
        const char* row10;
    };
    const Case cases[] = {
        {"options and logs permission", 0, 1, -12, "* Options.cfg file not found", "* Permissions/Logs (rn)",
         "these problems and Retry, or Bypass."},
        {"permission over the airports line", 1, 0, -23, "", "* Permissions/Airlines folder (r)",
         "these problems and Retry, or Bypass."},
        {"airports alone", 1, 0, 1, "", "* Airports.cfg file not found", "this problem and Retry, or Bypass."},
        {"unknown permission code", 1, 1, -7, "", "* Permissions/Skyhollow", "this problem and Retry, or Bypass."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightInit.ConfigLoaded = c.options;
        // In the second case airports and permission both fail. Row 7 has room for one, so the
        // permission line wins, yet row 10 still counts two.
        AirportTable.Count = c.airports;
        FlightInit.FolderAccessResult = c.permission;
        Show(0);
        EXPECT_EQ(Row(6), c.row6);
        EXPECT_EQ(Row(7), c.row7);
        EXPECT_EQ(Row(10), c.row10);
        EXPECT_EQ(ColourOf("BYPASS>"), ColourYellow);
        EXPECT_EQ(Key(5), 1);
        EXPECT_EQ(Key(11), 2);
        EXPECT_EQ(Slot(14), 1);
    }
    // Options that are there but cannot be read say why.
    FlightInit.ConfigLoaded = 0;
    AirportTable.Count = 1;
    FlightInit.FolderAccessResult = 1;
    // The reason replaces the "not found" wording. ConfigLoaded must be 0 as well, since the
    // options line belongs to options that were not loaded.
    Options.OptionsFileUnreadable = 1;
    std::strcpy(Options.OptionsFileError, "Permission denied");
    Show(0);
    EXPECT_EQ(Row(6), "* Options.cfg: Permission denied");
    // Cleared by hand, because the next part needs a page without any options problem.
    Options.OptionsFileUnreadable = 0;
    // Nothing counted: an unknown configuration, the keys still there.
    FlightInit.ConfigLoaded = 1;
    AirportTable.Count = 1;
    FlightInit.FolderAccessResult = 1;
    Show(0);
    EXPECT_EQ(Row(4), "Unknown configuration");
    EXPECT_EQ(Row(9), "");
    EXPECT_EQ(Key(5), 1);
    EXPECT_EQ(Key(11), 2);
    D(10);
    EXPECT_EQ(Pages.PageId, -1);
}

TEST_F(NoticePagesTest, ConfigNoticeThenLoadMapNoticeThenTheMenu) {
    std::strcpy(SimAircraft.AtcModel, "B738");
    // The value is the step of the notice: 1 shows the configuration notice, NEXT makes it 2 for
    // the load map notice, and PROCEED sets it to 0, clears the mismatch flag and opens the menu.
    Plane.AircraftConfigNotice = 1;
    FlightInit.ConfigMismatchFlag = 1;
    Show(9);
    EXPECT_TRUE(Shows("Aircraft Config Notice"));
    EXPECT_EQ(ColourOf("\\Skyhollow\\Aircraft\\Overrides\\"), ColourWhite);
    EXPECT_TRUE(Shows("NEXT>"));
    D(2);
    EXPECT_EQ(Plane.AircraftConfigNotice, 2);
    EXPECT_TRUE(Shows("Load Map Notice"));
    EXPECT_TRUE(Shows("PROCEED>"));
    D(1);
    EXPECT_EQ(Plane.AircraftConfigNotice, 0);
    EXPECT_EQ(FlightInit.ConfigMismatchFlag, 0);
    EXPECT_EQ(Pages.PageId, 10);
    // Without a type code the aircraft cannot be used: no keys.
    SimAircraft.AtcModel[0] = '\0';
    Show(9);
    EXPECT_TRUE(Shows("with an aircraft type code."));
    EXPECT_EQ(Key(11), 0);
}

TEST_F(NoticePagesTest, ResolutionShowsTheCrewsTimingInItsColour) {
    Logbook.Count = 1;
    FlightRecord& r = Logbook.Records[0];
    std::strcpy(r.SRC, "KSEA");
    std::strcpy(r.DST, "KPDX");
    std::strcpy(r.ACType, "B738");
    Notices.CommittedIndex = 0;
    // The crew's window is counted back from the departure: 600 - 60 = 540 opens it and 600 - 20 =
    // 580 closes it. 539 is thus 1 minute early, 560 on time and 581 1 minute late; 530 checks the
    // plural.
    Airline.ArrivalMax = 60;
    Airline.ArrivalMin = 20;
    OpenFlight.CommitTime = 1000;   // 600 minutes; the crew is due from 540 to 580
    struct Case {
        int now;
        const char* text;
        int colour;
    };
    for (const Case c : {Case{539, "1 minute early for Crew", ColourYellow}, Case{530, "10 minutes early for Crew", ColourYellow},
                         Case{560, "On-time for Crew", ColourGreen}, Case{581, "1 minute late for Crew", ColourRed}}) {
        SCOPED_TRACE(c.text);
        // The simulator's clock counts seconds, so the minutes of the case are multiplied by 60:
        // 539 becomes 32340.
        SetStandInVar("(E:LOCAL TIME,seconds)", c.now * 60);
        Show(8);
        EXPECT_EQ(Row(9), "Scheduled Departure 1000L");
        EXPECT_EQ(ColourOf(c.text), c.colour);
        EXPECT_EQ(ColourOf("YES>"), c.colour);
        EXPECT_EQ(Row(5), "Commitment at 'KSEA'");
    }
    // Without a scheduled departure the answer is green.
    OpenFlight.CommitTime = -1;
    // With -1 the departure row stays empty, and no leftover timing colour from the late case may
    // remain on YES.
    Show(8);
    EXPECT_EQ(Row(9), "");
    EXPECT_EQ(ColourOf("YES>"), ColourGreen);
    D(9);
    EXPECT_EQ(Pages.PageId, 10);
}

TEST_F(NoticePagesTest, CommittedAircraftThatDoesNotFitEndsOnTheNoticeWithTheLastReason) {
    // The committed flight's aircraft: the same kind and class, another engine.
    std::filesystem::create_directories(root / "Skyhollow" / "Aircraft");
    std::ofstream(root / "Skyhollow" / "Aircraft" / "A320.cfg")
        << "Config=Passenger\nVolumeClass=Medium\nPressurized=Yes\nEngineType=Piston\nMaxPayload=30000\n";
    AirportTable.Count = 2;
    std::strcpy(AirportTable.Icao[1], "KPDX");
    // 9000 exceeds both the takeoff minimum of 5000 and the landing minimum of 4000 set below, so
    // the destination's runway does not stand in the way.
    AirportTable.Rwy[1] = 9000;
    Logbook.Count = 1;
    FlightRecord& r = Logbook.Records[0];
    std::strcpy(r.SRC, "KSEA");
    std::strcpy(r.DST, "KPDX");
    std::strcpy(r.ACType, "A320");
    r.Type = 2;
    // 25000 is above the current aircraft's 20000 but within the 30000 of the A320 file. The 100
    // passengers fit the 150 seats, which leaves engine type and payload as the differences set up
    // here.
    r.Payload = 25000;   // heavier than the current aircraft takes
    r.PAX = 100;
    Notices.CommittedIndex = 0;
    OpenFlight.CommitTime = -1;
    std::strcpy(Aircraft.Type, "B738");
    std::strcpy(Plane.PlaneModel, "B738");
    AircraftConfig& c = AcConfig;
    c.Config = 2;
    c.VolumeClass = 2;
    c.Pressurized = 1;
    std::strcpy(c.EngineType, "Jet");
    c.MaxPayload = 20000;
    c.PAXSeats = 150;
    c.ServiceAGL = 10000;
    c.Min_Runway_Takeoff = 5000;
    c.Min_Runway_Landing = 4000;
    Show(8);
    // Accepting the commitment makes the page compare the two aircraft. On a mismatch it goes to
    // the notice, page 3, which names the aircraft to use and a single reason number.
    D(1);
    EXPECT_EQ(Pages.PageId, 3);
    EXPECT_EQ(Notices.ResolutionReason, 6);
    EXPECT_EQ(Row(10), "Reason 6 F1=0 F2=0");
    EXPECT_EQ(Row(9), "Use a 'A320' for this flight");
    EXPECT_NE(LogText().find("ACARS 8: F 1 NPtr 0 T-"), std::string::npos);
    EXPECT_NE(LogText().find("NPa-25000"), std::string::npos);
    // The current aircraft's definition is what it was.
    EXPECT_STREQ(AcConfig.EngineType, "Jet");
    EXPECT_EQ(AcConfig.MaxPayload, 20000);
    D(10);
    EXPECT_EQ(Pages.PageId, -1);
}

TEST_F(NoticePagesTest, LoadAbortedIsAcknowledgedToTheMenu) {
    Show(45);
    EXPECT_EQ(ColourOf("Aircraft Load Aborted!"), ColourRed);
    EXPECT_EQ(Row(8), "Flight Canceled due to Pilot Error");
    // Drawing the page sets this flag itself; nothing in the test does.
    EXPECT_EQ(Notices.LoadAborted, 1);
    EXPECT_EQ(Key(11), 1);
    EXPECT_EQ(Slot(14), 1);
    D(1);
    EXPECT_EQ(Pages.PageId, 10);
}

TEST_F(NoticePagesTest, BookedValuesComeBackButNotTheCruiseAltitude) {
    Plan.PlannedFuel = 9000;
    Plan.PlannedPayload = 21000;
    Plan.PaxCount = 96;
    CurrentFlight.BlockTime = 55;
    CurrentFlight.CruiseAltitude = 33000;
    CurrentFlight.DepartureTime = 1405;
    CurrentFlight.ArrivalTime = 1510;
    Preflight.TripFuel = 5000;
    Preflight.AdjustedFuel = 120;
    Preflight.GateNumber = 14;
    Preflight.GateArea = 10;
    // Takes the snapshot, so the values above must be in place before this call.
    StoreBookedValues();
    // The flight is changed after the booking.
    Plan.PlannedFuel = 1;
    // Small distinct numbers and -1 make a value that was not restored easy to recognise.
    Plan.PlannedPayload = 2;
    Plan.PaxCount = 3;
    CurrentFlight.BlockTime = 4;
    CurrentFlight.CruiseAltitude = 21000;
    CurrentFlight.DepartureTime = -1;
    Preflight.TripFuel = 6;
    Preflight.GateNumber = -1;
    // Restoring goes further than the fields the values came from: planned fuel also reaches the
    // monitor, and payload, passengers, times and gate reach the open flight.
    CopyBookedValues();
    EXPECT_EQ(Plan.PlannedFuel, 9000);
    EXPECT_EQ(Monitor.PlannedFuel, 9000);
    EXPECT_EQ(Plan.PlannedPayload, 21000);
    EXPECT_EQ(OpenFlight.Payload, 21000);
    EXPECT_EQ(OpenFlight.PAX, 96);
    EXPECT_EQ(OpenFlight.ETE, 55);
    EXPECT_EQ(Monitor.PlannedBlockMinutes, 55);
    EXPECT_EQ(CurrentFlight.TripFuel, 5000);
    EXPECT_EQ(CurrentFlight.AdjustedFuel, 120);
    EXPECT_EQ(OpenFlight.CommitTime, 1405);
    EXPECT_EQ(OpenFlight.Arrival, 1510);
    EXPECT_EQ(OpenFlight.GateNumber, 14);
    // The gate area is kept under another name in the open flight: GateArea 10 arrives as
    // GateName.
    EXPECT_EQ(OpenFlight.GateName, 10);
    // The altitude changed after the booking stays at 21000; the 33000 from before is not brought
    // back.
    EXPECT_EQ(CurrentFlight.CruiseAltitude, 21000);
}

}  // namespace
