// The flight track log: files, header, flight and route lines, rows and
// their callers' rules.
#include "engine/persistence/tracklog.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "platform/win/clock.h"
#include "platform/win/files.h"
#include "save_env.h"

namespace {

// Fixture for one flight whose figures reappear in the expected lines below, so changing a value
// in SetUp means changing those strings too.
class TrackLogTest : public SaveEnv {
protected:
    // The stamp in this name follows the virtual clock, not the zulu time variable: when the
    // two-flight test advances the clock alone, the name moves from 140509 to 150509.
    static constexpr const char* Track = "C:\\FSX\\Skyhollow\\Data\\Logs\\DR_20220303_140509.log";
    static constexpr const char* Active = "C:\\FSX\\Skyhollow\\Data\\Logs\\DR_active.log";

    void SetUp() override {
        SaveEnv::SetUp();
        // Sets the row interval that the expected minutes 5, 10, 15 and 20 depend on.
        Monitor.DeadReckoningMinutes = 5;
        Pages.AirlineMode = 1;
        scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, "KSEA");
        scpy(CurrentFlight.Destination, sizeof CurrentFlight.Destination, "KPDX");
        AddAirport(0, "KSEA", 47.449, -122.309);
        AddAirport(1, "KPDX", 45.589, -122.597);
        AddAirport(2, "KBFI", 47.53, -122.302);
        AirportTable.Count = 3;
        // With no plan loaded the route line falls back to the departure and destination, whose
        // coordinates come from the airport table.
        FlightPlan.Count = -1;
        Plane.PlaneCopilot = 1;
        // Tenths of a pound per gallon, so the row's fuel is 1000 x 67 / 10 = 6700.
        Monitor.FuelWeight10 = 67;
        Monitor.FuelGallons = 1000;
        Monitor.AircraftLatitude = 47.0;
        Monitor.AircraftLongitude = -122.4;
        Monitor.Altitude = 9000;
        // The fraction shows that the row cuts the heading, since 181.7 is written as 181 and not
        // 182.
        Monitor.HeadingMagnetic = 181.7;
        SetStandInVar("(E:ZULU TIME,seconds)", 14 * 3600 + 5 * 60 + 9);
        SetStandInVar("(A:INDICATED ALTITUDE,feet)", 9050);
        SetStandInVar("(A:AIRSPEED INDICATED,knots)", 250);
        SetStandInVar("(A:GROUND VELOCITY,knots)", 280);
        SetStandInVar("(A:AMBIENT WIND DIRECTION,degrees)", 270);
        SetStandInVar("(A:AMBIENT WIND VELOCITY,knots)", 30);
        SetStandInVar("(A:MAGVAR,degrees)", -15.5);
    }
    // Fills one slot and leaves AirportTable.Count alone, so the caller sets the count after the
    // last airport.
    static void AddAirport(int k, const char* icao, double lat, double lon) {
        scpy(AirportTable.Icao[k], 8, icao);
        AirportTable.Lat[k] = lat;
        AirportTable.Lon[k] = lon;
        scpy(AirportTable.Country[k], 64, "United States");
    }
    std::vector<std::string> Lines(const char* file) const { return SplitLines(ReadText(file)); }

    // A flight from Load Complete through minutes 1..16 in the air.
    void FlyMinutes(int from, int to) {
        // The flag stays at 0 after the loop, so later calls in the same test also count as
        // airborne.
        Monitor.OnGround = 0;
        for (int m = from; m <= to; ++m) {
            // The minute has to be stored before the call, because TrackLogMinute takes no
            // argument and reads it from Monitor.
            Monitor.FlightMinutes = m;
            TrackLogMinute();
        }
    }
};

// The nine ground minutes give no row, so the first regular row is due at once at minute 10,
// followed by 15, 20 and 25.
TEST_F(TrackLogTest, AFlightWritesHeaderRouteAndAirborneRowsAtItsInterval) {
    Monitor.OnGround = 1;
    TrackLogLoadComplete();
    TrackLogLoadComplete();       // once per flight
    for (int m = 1; m <= 9; ++m) {
        Monitor.FlightMinutes = m;
        TrackLogMinute();         // no rows on the ground
    }
    FlyMinutes(10, 26);
    Monitor.FlightMinutes = 27;
    TrackLogPositionReport();

    const std::vector<std::string> lines = Lines(Track);
    // Three heading lines, the CONFIRMED row, four regular rows and the position report make nine
    // lines.
    ASSERT_EQ(lines.size(), 3u + 1 + 4 + 1);
    EXPECT_EQ(lines[0], "ZuluTime,Type,Lat,Long,IAlt,Alt,Bearing(M),IAS,GS,WDir,WSpd,Fuel,MagVar,HomeBearing(T),HomeDistance");
    EXPECT_EQ(lines[1], "Flight,4711,From,KSEA,To,KPDX,,,,,Crew,2,");
    EXPECT_EQ(lines[2], "PLN-ID/Lat/Long,KSEA,47.44900,-122.30900,KPDX,45.58900,-122.59700");
    // The last two columns are -1 because no home base is set.
    EXPECT_EQ(lines[3], "14:05:09,CONFIRMED,47.000000,-122.400000,9050,9000,181,250,280,270,30,6700,-15.50,-1,-1");
    EXPECT_EQ(lines[4].substr(0, 17), "14:05:09,REGULAR,");
    EXPECT_EQ(lines.size() - 5, 4u);
    EXPECT_EQ(lines[8].substr(0, 29), "14:05:09,CONFIRM COORDINATES,");
    EXPECT_EQ(ReadText(Active), ReadText(Track));
    // A position report also moves the mark of the last row, although minute 27 is off the
    // five-minute grid.
    EXPECT_EQ(TrackLog.LastRowMinute, 27);
}

TEST_F(TrackLogTest, RegularRowsComeFiveMinutesApart) {
    TrackLogLoadComplete();
    std::vector<int> rowsAt;
    Monitor.OnGround = 0;
    for (int m = 1; m <= 21; ++m) {
        Monitor.FlightMinutes = m;
        // Counting the file's lines around each call catches the exact minute a row was added.
        const size_t before = Lines(Track).size();
        TrackLogMinute();
        if (Lines(Track).size() > before) rowsAt.push_back(m);
    }
    EXPECT_EQ(rowsAt, (std::vector<int>{5, 10, 15, 20}));
}

// Zero and a negative interval both switch the log off entirely: neither the load, the minutes nor
// a position report may create a file.
TEST_F(TrackLogTest, NoIntervalNoFiles) {
    for (int minutes : {0, -1}) {
        Monitor.DeadReckoningMinutes = minutes;
        TrackLogLoadComplete();
        FlyMinutes(1, 20);
        TrackLogPositionReport();
        EXPECT_FALSE(win::FileExists(Track));
        EXPECT_FALSE(win::FileExists(Active));
    }
}

TEST_F(TrackLogTest, ALongPlanListsEveryWaypointAndAHomeBaseAddsItsPart) {
    FlightPlan.Count = 10;
    for (int k = 0; k < 10; ++k) {
        std::snprintf(FlightPlan.Wp.Ident[k], 32, "WP%d", k);
        FlightPlan.Wp.Lat[k] = 47 - k * 0.1;
        FlightPlan.Wp.Lon[k] = -122.3;
    }
    scpy(Airline.HomeBase, sizeof Airline.HomeBase, "KBFI");
    // Called directly with 1, it writes the three heading lines and one row, hence the four lines
    // expected.
    ASSERT_EQ(WriteFlightTrack(1), 0);
    const std::vector<std::string> lines = Lines(Track);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "Flight,4711,From,KSEA,To,KPDX,Hub,KBFI,47.530000,-122.302000,Crew,2,");
    std::string route = "PLN-ID/Lat/Long,";
    for (int k = 0; k < 10; ++k) {
        char w[64];
        std::snprintf(w, sizeof w, "WP%d,%3.5f,%3.5f,", k, 47 - k * 0.1, -122.3);
        route += w;
    }
    // The waypoint form keeps a comma after its last entry, unlike the two-airport form.
    EXPECT_EQ(lines[2], route);
    // Bearing and distance run from the home base to the aircraft: 0.53 degrees south is 31.8 nm
    // and 0.098 degrees west about 4 nm, which gives 187.2 degrees and 32 nm.
    EXPECT_EQ(lines[3].substr(lines[3].size() - 9), ",187.2,32") << lines[3];
    EXPECT_TRUE(LoggedPrefix("DR Hub: KBFI, Long: -122.302000, Lat: 47.530000, Country: United States"));
    // KBFI sits in slot 2 of the table filled by SetUp.
    EXPECT_EQ(TrackLog.HomeIndex, 2);
}

TEST_F(TrackLogTest, TwoFlightsGiveTwoTrackFilesAndTheActiveFileHoldsTheSecond) {
    TrackLogLoadComplete();
    FlyMinutes(1, 6);
    const std::string first = ReadText(Track);
    // Without this the second load would count as a repeat for the same flight and start no new
    // file.
    ClearTrackLogNames();
    win::AdvanceVirtualClock(60 * 60 * 1000);
    CurrentFlight.FlightNumber = 4712;
    Monitor.FlightMinutes = 0;
    TrackLogLoadComplete();
    const char* second = "C:\\FSX\\Skyhollow\\Data\\Logs\\DR_20220303_150509.log";
    ASSERT_TRUE(win::FileExists(second));
    EXPECT_EQ(ReadText(Track), first);
    EXPECT_EQ(ReadText(Active), ReadText(second));
    EXPECT_EQ(Lines(Active)[1], "Flight,4712,From,KSEA,To,KPDX,,,,,Crew,2,");
    // The first nine characters are the time and its comma, so the comparison starts at the row
    // type.
    EXPECT_EQ(Lines(Active)[3].substr(9, 10), "CONFIRMED,");
}

TEST_F(TrackLogTest, FaultsAreRaisedAndAGoodRowClearsThemButTheLogbooks) {
    Folders.ConfigLoaded = 0;
    // Bit 1 stands for folders that are not configured.
    EXPECT_EQ(WriteFlightTrack(0), -1);
    EXPECT_EQ(Log.Status & 1, 1);
    const int count = Log.FailureCount;
    EXPECT_EQ(WriteFlightTrack(0), -1);
    EXPECT_EQ(Log.FailureCount, count) << "a bit already set is not counted again";
    Folders.ConfigLoaded = 1;

    std::filesystem::remove_all(Host("C:\\FSX\\Skyhollow\\Data\\Logs"));
    // A plain file in the folder's place makes it impossible to create the track file, which
    // raises bit 2 and leaves the track name empty.
    WriteText("C:\\FSX\\Skyhollow\\Data\\Logs", "not a folder");
    EXPECT_EQ(WriteFlightTrack(0), -1);
    EXPECT_EQ(Log.Status & 2, 2);
    EXPECT_STREQ(TrackLog.TrackFile, "");
    std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Data\\Logs"));
    MakeDir("C:\\FSX\\Skyhollow\\Data\\Logs");

    // Bit 8 belongs to the logbook, so a good row clears bits 1 and 2 but must leave it standing,
    // and the failure count drops to 1 instead of 0.
    Log.Status |= 8;
    ASSERT_EQ(WriteFlightTrack(0), 0);
    EXPECT_EQ(Log.Status, 8);
    EXPECT_EQ(Log.FailureCount, 1);
    Log.Status = 4;
    ASSERT_EQ(WriteFlightTrack(0), 0);
    EXPECT_EQ(Log.Status, 0);
    EXPECT_EQ(Log.FailureCount, 0);
}

TEST_F(TrackLogTest, ARowThatCannotBeWrittenIsAFailure) {
    // The track file opens but takes no byte.
    std::filesystem::create_directories(Host(Track).parent_path());
    // On Linux this device can be opened, but a write to it fails for lack of space, so the fault
    // shows up at the write as bit 4 and not at the open.
    std::filesystem::create_symlink("/dev/full", Host(Track));
    EXPECT_EQ(WriteFlightTrack(1), -1);
    EXPECT_EQ(Log.Status & 4, 4);
    EXPECT_EQ(Log.FailureCount, 1);
}

} // namespace
