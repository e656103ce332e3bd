// The flight state dump: which lines each event writes, and the
// touchdown-zone verdict at "ON".
#include <cmath>
#include <sstream>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/dump.h"
#include "engine/core/units.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/dumpstate.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/parking.h"
#include "engine/state/planning.h"
#include "engine/state/ramp.h"
#include "engine/state/watch.h"
#include "engine/world/runways.h"
#include "tests/engine/world/airport_fixture.h"

namespace {

// Runway 27 of KTDZ: threshold at the east end, 10000 ft with 600 ft
// displaced; runway 36: 4000 ft, no displacement.
const char TdzRunways[] = "KTDZ,270,40.0,-99.982129,0,270,10000,0,150,0,40.0,-100.0,600,,\n"
                          "KTDZ,360,39.991786,-100.03,0,360,4000,0,100,0,39.997272,-100.03,0,,\n";

// Tests set the global records, call DumpFlightState and then judge it by the lines found in the
// log. The helpers here cut those lines out and put the aircraft into a given phase of flight.
class DumpTest : public AirportFixture {
  protected:
    void SetUp() override {
        AirportFixture::SetUp();
        ResetDumpState();
        ResetMonitorState();
        ResetInterfaceState();
        ResetParkingState();
        ResetPlanningState();
        ResetLogbookState();
        Sim.SimVersion = 10;
        Sim.InterfaceKind = 10;
        Profile.Altitude = 1;
        SetStandInVar("(E:ZULU YEAR,number)", 2022);
        SetStandInVar("(E:ZULU DAY OF YEAR,number)", 62);
        SetStandInVar("(E:ZULU TIME,number)", 14 * 3600 + 5 * 60);
        // Local time differs from zulu in the hour, so the two cannot be confused in the event
        // line. The extra 30 seconds must not carry into the minutes: 9:05:30 is expected as hour
        // 9, minute 5.
        SetStandInVar("(E:LOCAL TIME,seconds)", 9 * 3600 + 5 * 60 + 30);
        // The destination, with a hard runway.
        const int i = AirportTable.Count++;
        // The touchdown-zone test changes this row as slot 0, so no airport may be added before
        // it.
        std::strcpy(AirportTable.Icao[i], "KTDZ");
        std::strcpy(AirportTable.ListedIcao[i], "KTDZ");
        AirportTable.Lat[i] = 40.0;
        AirportTable.Lon[i] = -100.0;
        AirportTable.Rwy[i] = AirportTable.HardRwy[i] = 10000;
        std::strcpy(CurrentFlight.Destination, "KTDZ");
    }

    // The other suites of this program expect the records as a run starts.
    void TearDown() override {
        // Resets more than SetUp does, since the tests also change options, the aircraft, the
        // watch records and other globals. The base TearDown comes last.
        ResetDumpState();
        ResetMonitorState();
        ResetInterfaceState();
        ResetParkingState();
        ResetPlanningState();
        ResetLogbookState();
        ResetAircraftState();
        ResetCareerState();
        ResetRampState();
        ResetWatchState();
        ResetAirportState();
        ResetRunwayState();
        ResetWorldInputs();
        ResetOptions();
        ResetProfileState();
        ResetSimKind();
        ResetTimeState();
        AirportFixture::TearDown();
    }

    // The dump's lines of the log, in order.
    std::vector<std::string> DumpLines() const {
        // Log lines carry text in front of the dump's own, so a line is cut at the mark found in
        // it. The break keeps a line with two marks from being listed twice, and lines without a
        // mark are dropped.
        std::vector<std::string> lines;
        std::istringstream in(LogText());
        std::string line;
        while (std::getline(in, line))
            for (const char* mark :
                 {"##! ", "GFTs:", "Parking details", "Nearest parking", "TDZ Not Applied"}) {
                const size_t at = line.find(mark);
                if (at != std::string::npos) {
                    lines.push_back(line.substr(at));
                    break;
                }
            }
        return lines;
    }
    std::vector<std::string> DumpHeads() const {
        // The head ends before the first colon, so the parking line gives "Parking details for
        // KTDZ.  GNo". A line without a colon is its own head.
        std::vector<std::string> heads;
        for (const std::string& l : DumpLines())
            heads.push_back(l.substr(0, l.find(':')));
        return heads;
    }
    // Returns the first line that starts with head, or an empty string. A check that some text is
    // absent also passes on the empty string, so the presence of a line has to be tested
    // separately, as through DumpHeads.
    std::string Line(const std::string& head) const {
        for (const std::string& l : DumpLines())
            if (l.rfind(head, 0) == 0) return l;
        return "";
    }

    // Flying on a plan towards waypoint 1 of 3, in stage 4.
    static void Airborne() {
        // The waypoint's name goes into slot 1, the same number as NextWaypoint, and is printed as
        // "1 of 3".
        Monitor.OnGround = 0;
        Monitor.OffMinute = 12;
        LinkInputs.Stage = 4;
        FlightPlan.Count = 3;
        FlightPlan.NextWaypoint = 1;
        std::strcpy(FlightPlan.Wp.Ident[1], "SEA");
    }

    // On the ground at distance feet past the threshold (the displaced one,
    // as the runways are loaded in the air), lined up with the runway.
    void TouchDown(bool on36, double feet) {
        UseRunways(TdzRunways);
        // Has to be set before LoadR5, because the threshold taken depends on whether the aircraft
        // is in the air.
        Monitor.OnGround = 0;
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // the aircraft not placed.
        ASSERT_EQ(LoadR5("KTDZ"), 1);
        const int index = FindRunwayByNumber(on36 ? 360 : 270);
        ASSERT_GE(index, 0);
        const RunwayEntry& rw = RunwayTable.Runways[index];
        // Feet to metres to nautical miles: 4000.5 ft is about 1219.35 m, or 0.6584 nm.
        const double nm = feet / FeetPerMetre / 1852.0;
        double lat = rw.ThresholdLat, lon = rw.ThresholdLon;
        if (on36) {
            // Runway 36 is flown northwards, so distance past the threshold adds latitude, one
            // degree for 60 nm.
            lat += nm / 60.0;
            Monitor.AircraftHeadingTrue = 0;
        } else {
            // Runway 27 is flown westwards, so longitude falls. A degree of longitude shrinks with
            // the cosine of the latitude, to about 46 nm at 40 degrees north; 0.6584 nm is then
            // about 0.0143 degrees.
            lon -= nm / (60.0 * std::cos(lat * M_PI / 180.0));
            Monitor.AircraftHeadingTrue = 270;
        }
        PlaceAircraft(lat, lon);
        LinkInputs.Stage = 5;
        // The value counts ten-thousandths of a g: 14500 is printed as 1.4500.
        Monitor.TouchdownG = 14500;
    }
};

TEST_F(DumpTest, TopOfClimbWritesItsSectionsOnly) {
    Airborne();
    SetStandInVar("(A:MAGVAR,degrees)", 10);
    // Less than the variation, so the difference is -6 and has to wrap round to 354.
    SetStandInVar("(A:AMBIENT WIND DIRECTION,degrees)", 4);
    SetStandInVar("(A:AMBIENT WIND VELOCITY,knots)", 20);
    SetStandInVar("(A:AMBIENT PRECIP STATE,enum)", 8);
    SetStandInVar("(A:KOHLSMAN SETTING HG,inHG)", 29.92);
    // The GForce figure and the GFTs line are expected even with this option set.
    Options.DisableGforce = 1;

    EXPECT_EQ(DumpFlightState("TOC", EVENT_TOC), 0);

    // The comparison covers order and number, so an extra parking or passenger line would fail it
    // too.
    const std::vector<std::string> heads = {"##! Flight Event", "##! Next Waypoint", "##! Aircraft Data",
                                            "##! WX Data",      "##! Flight Data",   "GFTs"};
    EXPECT_EQ(DumpHeads(), heads);
    const std::string event = Line("##! Flight Event");
    EXPECT_EQ(event.find("Year:"), std::string::npos);
    EXPECT_NE(event.find("Flight Event: TOC. Std Time: 14:05Z. Local Hour: 9. Local Minutes: 5."),
              std::string::npos);
    EXPECT_NE(Line("##! Next Waypoint").find("Next Waypoint: SEA (1 of 3)."), std::string::npos);
    const std::string aircraft = Line("##! Aircraft Data");
    EXPECT_NE(aircraft.find("GForce:1.0000 "), std::string::npos);
    EXPECT_NE(aircraft.find(" Altimeter: 29.92 inHg."), std::string::npos);
    const std::string wx = Line("##! WX Data");
    EXPECT_NE(wx.find("Wind: 354 at 20."), std::string::npos); // 4 true less 10 of variation
    EXPECT_NE(wx.find(" Precip: Snow."), std::string::npos);
    EXPECT_EQ(wx.find("Surface:"), std::string::npos);
    const std::string flight = Line("##! Flight Data");
    EXPECT_NE(flight.find(" Remaining Direct Distance: "), std::string::npos);
    EXPECT_EQ(flight.find("Complainer"), std::string::npos);
    const std::string ring = Line("GFTs");
    EXPECT_EQ(ring.rfind("GFTs: 0: 10000 1: 10000 ", 0), 0u) << ring;
    // The last ten characters are the entry numbered 17, so the line runs from 0 to 17, eighteen
    // entries, and ends without a trailing space.
    EXPECT_EQ(ring.substr(ring.size() - 10), " 17: 10000") << ring;
}

// Runs several events against the same state, so differences between the lines come from the event
// code. The three flags name optional parts within lines: the date, the surface and the
// complainer.
TEST_F(DumpTest, LinesFollowTheEventCode) {
    struct Case {
        int code;
        std::vector<std::string> heads;
        bool year, surface, complainer;
    };
    // On the ground at the gate area, stage 1: no waypoint, no g-force ring.
    const std::vector<std::string> base = {"##! Flight Event", "##! Aircraft Data", "##! WX Data"};
    // Works on a copy of base, so the heads added for one case do not reach the next; they follow
    // the common ones in log order.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> v = base;
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    const Case cases[] = {
        {EVENT_INIT, base, true, false, false},
        {EVENT_LOADING_COMPLETE, base, true, true, false},
        {EVENT_OUT, base, true, true, false},
        {EVENT_OFF, with({"##! Flight Data"}), false, true, true},
        {EVENT_POSITION_REPORT, with({"##! Flight Data"}), false, false, false},
        {EVENT_UNLOADED, base, false, false, false},
    };
    LinkInputs.Stage = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Starts the log afresh, or DumpHeads would also return the lines of the earlier cases.
        std::filesystem::remove(win::HostPath(Log.LogPath));
        DumpFlightState("event", c.code);
        EXPECT_EQ(DumpHeads(), c.heads);
        // Comparing the search result with the flag tests both ways: the date must be there for
        // the first three events and absent for the others.
        EXPECT_EQ(Line("##! Flight Event").find("Year: 2022. DOY: 62. SV: 10. WS: 10. ") != std::string::npos,
                  c.year);
        EXPECT_EQ(Line("##! WX Data").find(" Surface: ") != std::string::npos, c.surface);
        // Events without a Flight Data line give an empty string here, which agrees with their
        // false flag.
        EXPECT_EQ(Line("##! Flight Data").find(" Complainer: 0.") != std::string::npos, c.complainer);
    }
}

TEST_F(DumpTest, BlockInReportsTheMarginAndTheNearestSpot) {
    Monitor.BlockOutRecorded = 1;
    LinkInputs.Stage = 6;
    Times.BlockMinutesStored = 135;
    // The margin is planned less actual: 60 - 135 = -75 minutes, printed as -1:15. A minus sign
    // means late.
    Monitor.PlannedBlockMinutes = 60; // 75 minutes late
    PlaceAircraft(40.0, -100.0);
    std::strcpy(ParkingTable.Icao, "KTDZ");
    // This is an index and not a count, so 0 means one spot, the one filled in below.
    ParkingTable.HighestIndex = 0;
    ParkingTable.Spots[0].Number = 5;
    ParkingTable.Spots[0].Kind = 10;
    ParkingTable.Spots[0].Latitude = 40.0;
    // 0.001 degrees of longitude west of the aircraft, about 85 m at this latitude. The test
    // checks that a distance in metres is printed, not its value.
    ParkingTable.Spots[0].Longitude = -100.001;
    CurrentSpot.GateIndex = 0;
    OpenFlight.GateNumber = 5;

    DumpFlightState("IN at KTDZ", EVENT_IN);

    const std::vector<std::string> heads = {"##! Flight Event",
                                            "##! Aircraft Data",
                                            "##! WX Data",
                                            "##! Flight Data",
                                            "GFTs",
                                            "Parking details for KTDZ.  GNo",
                                            "Nearest parking"};
    EXPECT_EQ(DumpHeads(), heads);
    EXPECT_NE(Line("##! Flight Event").find("Year: 2022. DOY: 62. "), std::string::npos);
    EXPECT_NE(Line("##! WX Data").find(" Surface: 0."), std::string::npos);
    const std::string flight = Line("##! Flight Data");
    EXPECT_EQ(flight.rfind("##! Flight Data: Block Time -1:15. AAP:0.", 0), 0u);
    // After block-in the flight line no longer carries the distance and the minutes still to go.
    EXPECT_EQ(flight.find("Remaining Direct Distance"), std::string::npos);
    EXPECT_EQ(flight.find("Minutes to IN"), std::string::npos);
    EXPECT_EQ(Line("Parking details"), "Parking details for KTDZ.  GNo:5, GNa:-1, GNe:0, GI:0.");
    EXPECT_EQ(Line("Nearest parking").rfind("Nearest parking: GATE 5 (", 0), 0u);
    EXPECT_NE(Line("Nearest parking").find("M)"), std::string::npos);
}

// The line needs a passenger flight (type 2, or type 1 with combi enabled), at least one attendant
// and a service code other than -1. The last three rows each break one of these conditions.
TEST_F(DumpTest, PassengerServiceLineNeedsAPassengerFlightWithService) {
    struct Case {
        int flightType, combi, attendants, serviceCode, status;
        const char* expected; // nullptr: no line
    };
    const Case cases[] = {
        {2, 0, 2, 3, 0,
         "##! PAX Service: Code: 3. Type: 1. Prohibit: 0. Status: 0. Limit: 9. PAX: 40. NSP: 0. NSC: 0. "
         "Completed: 0."},
        {2, 0, 2, 3, 1,
         "##! PAX Service: Code: 3. Type: 1. Prohibit: 0. Status: 1. Limit: 9. PAX: 40. NSP: 0. NSC: 0. "
         "Completed: 0. Counter: 7. Limit: 20."},
        {1, 1, 2, 3, 0, "##! PAX Service: Code: 3."}, // a combi flight counts
        {1, 0, 2, 3, 0, nullptr},
        {2, 0, 0, 3, 0, nullptr},  // no attendants
        {2, 0, 2, -1, 0, nullptr}, // no service running
    };
    // Differs from the 40 in the service record, so the PAX figure is seen to come from that
    // record and not from the flight.
    CurrentFlight.Passengers = 120;
    for (const Case& c : cases) {
        // A null pointer cannot serve as the trace text, so the rows that expect no line are
        // traced as "none".
        SCOPED_TRACE(c.expected ? c.expected : "none");
        std::filesystem::remove(win::HostPath(Log.LogPath));
        ParkingIn.FlightType = c.flightType;
        Options.EnableCombi = c.combi;
        Plane.PlaneAttendants = c.attendants;
        // The values stand in the order in which the line prints them, from Code to the second
        // Limit: with status 1 the final 7 and 20 appear as "Counter: 7. Limit: 20."
        DumpIn.CabinService = {c.serviceCode, 1, 0, c.status, 9, 40, 0, 0, 0, 7, 20};
        DumpFlightState("Position Report", EVENT_POSITION_REPORT);
        const std::string line = Line("##! PAX Service");
        if (c.expected)
            EXPECT_EQ(line.rfind(c.expected, 0), 0u) << line;
        else
            EXPECT_EQ(line, "");
    }
}

// The counts and weights the lines print are the ones the flight monitor, the
// unattended-flight watch and the de-icing code keep.
TEST_F(DumpTest, LinesPrintTheValuesTheirKeepersHold) {
    Airborne();
    // Printed as 42: the fraction is cut off, not rounded.
    Monitor.WaypointDistance = 42.6;
    NavWatch.WaypointBearing = 275;
    Monitor.NPWDC = 2;
    NavWatch.MissedMessages = 1;
    Requests.RevisionCount = 3;
    // A stored total is printed as it is, under the mark (1).
    Guard.TotalMinutes = 14;

    DumpFlightState("TOC", EVENT_TOC);
    EXPECT_NE(Line("##! Next Waypoint").find("Distance (from Last Waypoint): 42. "), std::string::npos)
        << Line("##! Next Waypoint");
    EXPECT_NE(Line("##! Next Waypoint").find(" Bearing: 275. DeviateCount: 2. MessagesFromDispatch: 1."),
              std::string::npos)
        << Line("##! Next Waypoint");
    EXPECT_NE(Line("##! Flight Event").find(" Block Minutes: 0. Captain Away (1): 14. Lat: "), std::string::npos)
        << Line("##! Flight Event");
    EXPECT_NE(Line("##! Flight Data").find(" Block Time Revisions: 3."), std::string::npos)
        << Line("##! Flight Data");

    // Out at 13:20 zulu, now 14:05: 45 block minutes; away since minute 30.
    std::filesystem::remove(win::HostPath(Log.LogPath));
    Monitor.BlockOutRecorded = 1;
    // Year, day of year, hour and minute. From 13:20 to 14:05 is 60 + 5 - 20 = 45 minutes.
    Monitor.BlockOutStamp = {2022, 62, 13, 20};
    // With no stored total the absence is worked out from its starting minute, 45 - 30 = 15, and
    // printed under the mark (2). Left at 14, the total would hide that path.
    Guard.TotalMinutes = 0;
    Guard.IBB = 30;
    Icing.GroundIce = 5000;
    Monitor.ComplainerAboard = 1;
    DumpFlightState("OFF", EVENT_OFF);
    EXPECT_NE(Line("##! Flight Event").find(" Block Minutes: 45. Captain Away (2): 15. Lat: "), std::string::npos)
        << Line("##! Flight Event");
    EXPECT_NE(Line("##! Aircraft Data").find(" GroundIce (Extra weight): 5000."), std::string::npos)
        << Line("##! Aircraft Data");
    EXPECT_NE(Line("##! Flight Data").find(" Complainer: 1."), std::string::npos) << Line("##! Flight Data");
}

// ---------------------------------------------------------------- touchdown zone

struct TdzCase {
    // A landing and the verdict it must give. The first fields place the aircraft and set the
    // conditions; the last three hold the stored result, the short text and the log message.
    const char* name;
    bool on36;
    double feet; // past the threshold
    int helicopter, emergency, surface, destinationHardRwy;
    int result;
    const char* text;    // TdzText
    const char* message; // the start of the logged verdict, nullptr none
};

// A landing that misses the zone is measured the same way in an emergency, but the result stays
// TDZ_INSIDE and the log message ends without details. Helicopters get no verdict. A soft surface
// rules the zone out where the destination has a hard runway; with none there, the landing is
// measured as usual.
TEST_F(DumpTest, TouchdownZoneVerdicts) {
    // Runway 27 offers 10000 - 600 = 9400 ft, hence 3000: a landing at 1199.5 ft leaves 1800.5,
    // shown as 1800, and one at 4000.5 ft is 1000.5 too far, shown as +1000. Runway 36 with 4000
    // ft is below the limit and gets 2000: 2000 - 499.5 = 1500.5, shown as 1500. The half feet
    // keep small errors in the computed position from changing the whole number.
    const TdzCase cases[] = {
        // 9400 ft available is not below 6000: a 3000 ft zone.
        {"inside", false, 1199.5, 0, 0, 0, 10000, TDZ_INSIDE, "Rwy:27  TDZ:1800FT",
         "##! Landed in TDZ, Runway 27, 1800FT remaining from 3000."},
        {"short runway", true, 499.5, 0, 0, 0, 10000, TDZ_INSIDE, "Rwy:36  TDZ:1500FT",
         "##! Landed in TDZ, Runway 36, 1500FT remaining from 2000."},
        {"missed", false, 4000.5, 0, 0, 0, 10000, TDZ_MISSED, "Rwy:27  TDZ:+1000FT",
         "##! Missed TDZ, Runway 27, by 1000FT from 3000.  Details: "},
        {"missed in an emergency", false, 4000.5, 0, 1, 0, 10000, TDZ_INSIDE, "Rwy:27  TDZ:+1000FT",
         "##! Missed TDZ, Runway 27, by 1000FT from 3000."},
        {"helicopter", false, 4000.5, 1, 0, 0, 10000, TDZ_NOT_APPLICABLE, "", nullptr},
        {"grass at a hard destination", false, 1199.5, 0, 0, 1, 10000, TDZ_NOT_APPLICABLE, "Rwy:27  TDZ:N/A",
         "TDZ Not Applied on soft or water surfaces."},
        {"grass where the destination has none", false, 1199.5, 0, 0, 1, 0, TDZ_INSIDE, "Rwy:27  TDZ:1800FT",
         "##! Landed in TDZ, Runway 27, 1800FT remaining from 3000."},
        {"mats count as hard", false, 1199.5, 0, 0, 16, 10000, TDZ_INSIDE, "Rwy:27  TDZ:1800FT",
         "##! Landed in TDZ, Runway 27, 1800FT remaining from 3000."},
    };
    for (const TdzCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(win::HostPath(Log.LogPath));
        // The result and its text are globals; without this the helicopter case, which must leave
        // the text empty, would still show the text of the case before it.
        ResetDumpState();
        TouchDown(c.on36, c.feet);
        // Written for each case, zeros included, so a condition from the previous case does not
        // carry over.
        Aircraft.Helicopter = c.helicopter;
        LinkInputs.EmergencyFlags[1] = c.emergency;
        SetStandInVar("(A:SURFACE TYPE,enum)", c.surface);
        // Slot 0 is the destination added in SetUp. A value of 0 means it has no hard runway.
        AirportTable.HardRwy[0] = static_cast<uint16_t>(c.destinationHardRwy);

        DumpFlightState("ON", EVENT_ON);

        EXPECT_EQ(TdzResult, c.result);
        EXPECT_STREQ(TdzText, c.text);
        const std::string log = LogText();
        if (c.message) {
            EXPECT_NE(log.find(c.message), std::string::npos) << log;
        } else {
            // No message expected means that none of the verdict wordings may appear, including
            // the one for a landing beside the runways.
            for (const char* verdict : {"Landed in TDZ", "Missed TDZ", "TDZ Not Applied", "no TDZ"})
                EXPECT_EQ(log.find(verdict), std::string::npos) << verdict;
        }
        // The touchdown figure is expected in all cases, with or without a verdict on the zone.
        EXPECT_NE(Line("##! Aircraft Data").find("GForce:1.4500 "), std::string::npos);
    }
}

TEST_F(DumpTest, LandingBesideTheRunwaysHasNoZone) {
    UseRunways(TdzRunways);
    ASSERT_EQ(LoadR5("KTDZ"), 1);
    Monitor.AircraftHeadingTrue = 270;
    // 0.02 degrees, or 1.2 nm, north of runway 27 and also beyond the north end of runway 36,
    // while the heading still fits runway 27. Position alone has to rule the runway out.
    PlaceAircraft(40.02, -100.0);

    DumpFlightState("ON", EVENT_ON);
    EXPECT_EQ(TdzResult, TDZ_NO_RUNWAY);
    EXPECT_STREQ(TdzText, "Rwy:N/A  TDZ:N/A");
    EXPECT_TRUE(
        Logged("##! You do not appear to have landed on a simulator runway, so there is no TDZ to measure "
               "against.  Oops."));

    // During an emergency the earlier verdict stays.
    ResetDumpState();
    // The aircraft has not moved, so the emergency flag and the reset state are what differ from
    // the first dump.
    LinkInputs.EmergencyFlags[1] = 1;
    DumpFlightState("ON", EVENT_ON);
    // These are the values left by ResetDumpState, not a measured landing: the dump has written
    // neither of them.
    EXPECT_EQ(TdzResult, TDZ_INSIDE);
    EXPECT_STREQ(TdzText, "");
}

} // namespace
