// Parking spots, helipads, de-icing facilities and the gate choice.
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/missions/objects.h"
#include "engine/simlink/simdata.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/folders.h"
#include "engine/state/geodesy.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/world/parking.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/paths.h"
#include "platform/win/random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// AI aircraft the missions were asked to move away, in order.
std::vector<int> ZappedObjects;
} // namespace

// Stands outside the unnamed namespace so that it has external linkage and the gate code's calls
// end here. It records the object id instead of removing anything, which lets tests check who was
// moved and in what order.
void SimObjectZap(int objectId) { ZappedObjects.push_back(objectId); }

namespace {

// The path starts at the source folder given by the build, so the tests do not depend on the
// working directory.
std::string Fixture(const char* name) {
    return std::string(SKH_SOURCE_DIR) + "/tests/fixtures/world/" + name;
}

// A product folder on drive C in a temporary host folder, the tables folder
// in C:\MR\, the log in C:\test.log, and one airport KTST in the table.
class ParkingTest : public ::testing::Test {
protected:
    // The host side of drive C: a file written to root / "MR" is read by the engine as C:\MR\.
    fs::path root;

    void SetUp() override {
        // mkdtemp writes the unique name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/skh_parking_XXXXXX";
        root = mkdtemp(tmpl);
        fs::create_directories(root / "Skyhollow" / "Config");
        fs::create_directories(root / "MR");
        win::SetDriveMap('C', root.string());
        ResetFolderState();
        std::strcpy(Folders.RootFolder, "C:\\");
        Folders.ConfigLoaded = 1;
        ResetProfileState();
        std::strcpy(Profile.MrRoot, "C:\\MR\\");
        ResetOptions();
        ResetLogState();
        std::strcpy(Log.LogPath, "C:\\test.log");
        ResetParkingState();
        ResetSimLinkState();
        ZappedObjects.clear();
        ResetAirportState();
        ResetAirlineState();
        ResetWorldInputs();
        // Draws scripted by one test but not used up would otherwise be handed to the next test.
        win::ClearRandScript();

        AirportTable.Count = 1;
        std::strcpy(AirportTable.Icao[0], "KTST");
        std::strcpy(AirportTable.ListedIcao[0], "KTST");
        // 0 makes this a ground airport, where a type 11 spot can be a de-icing pad. With 2,
        // water, the same line is a dock.
        AirportTable.Surface[0] = 0;
        std::strcpy(AirportTable.Scenery[0], "TEST SCENERY FOLDER");
        std::strcpy(AirportTable.Bgl[0], "TST.BGL");
    }
    void TearDown() override {
        fsuipc::ResetFsuipc();
        // Only a test that started the simulator host needs this part. The host is stopped before
        // its world is reset, and the socket variable goes last so later tests do not inherit it.
        if (sim::HostRunning()) {
            sim::StopHost();
            sim::ResetWorld();
            ::unsetenv("SKH_SIM_SOCKET");
        }
        ResetSimLinkState();
        win::ClearDriveMaps();
        win::ClearRandScript();
        fs::remove_all(root);
    }

    void Put(const char* fixture, const fs::path& dest) { fs::copy_file(Fixture(fixture), root / dest); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // code under test opens the file. An existing file is replaced.
    void Write(const fs::path& dest, const std::string& text) { std::ofstream(root / dest) << text; }
    std::string LogText() {
        // The log is read afresh on each call. A log that was not written gives an empty string,
        // so Logged is then false rather than an error.
        std::ifstream in(root / "test.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Logged(const std::string& text) { return LogText().find(text) != std::string::npos; }

    std::string Name(int spot, int withType) {
        char out[40];
        ParkingName(spot, out, withType);
        return out;
    }
    // A spot of the current table, for cases that do not need a file.
    ParkingSpot& AddSpot(int type, int radius, double lat, double lon, const char* code = "") {
        // The index starts at -1, so the first spot lands in slot 0. Its number is one higher than
        // its index, and kind 10 names it GATE: slot 0 is "GATE 1".
        ParkingSpot& s = ParkingTable.Spots[++ParkingTable.HighestIndex];
        std::memset(&s, 0, sizeof s);
        s.Kind = 10;
        s.Number = static_cast<uint16_t>(ParkingTable.HighestIndex + 1);
        s.Type = static_cast<uint16_t>(type);
        s.Radius = static_cast<uint16_t>(radius);
        s.Latitude = lat;
        s.Longitude = lon;
        if (code[0]) std::strcpy(s.Codes[0], code);
        return s;
    }
    void AddAirplane(double lat, double lon, const char* atcId = "N123", const char* category = "Airplane",
                     double onGround = 1.0) {
        AIObject& o = ScgiList.Entries[ScgiList.Count++];
        std::memset(&o, 0, sizeof o);
        // Count has already gone up, so the first airplane gets id 501 and no id is 0.
        o.ObjectId = 500 + ScgiList.Count;
        std::strcpy(o.Category, category);
        std::strcpy(o.AtcId, atcId);
        o.Latitude = lat;
        o.Longitude = lon;
        o.SimOnGround = onGround;
    }
    // The user aircraft's ATC id as the simulator's state block carries it.
    static void SetOwnAtcId(const char* id) {
        // The field is found through the datum table, so the helper keeps working when datums are
        // added or moved in the state block.
        for (int i = 0; i < SimStateDatumCount; ++i) {
            if (StateDatums[i].Kind != 'T' || std::strcmp(StateDatums[i].Name, "ATC ID") != 0) continue;
            uint8_t* field = StateBlock.Bytes + StateDatumOffset(i);
            // Clearing the whole field first ends a short id with zeros and leaves nothing of a
            // longer one behind it.
            std::memset(field, 0, static_cast<size_t>(StateDatums[i].Size));
            std::memcpy(field, id, std::strlen(id));
            return;
        }
        FAIL() << "no ATC ID datum";
    }
};

TEST_F(ParkingTest, ReadsTheAirportsSpotsAndStopsAtTheNextAirport) {
    Put("parking_g5_spots.csv", "MR/G5.csv");
    ASSERT_EQ(LoadG5Spots("KTST", 0), 1);

    ASSERT_EQ(ParkingTable.HighestIndex, 6);  // GATE 9 comes after another airport's line
    EXPECT_STREQ(ParkingTable.Icao, "KTST");
    const ParkingSpot& q = ParkingTable.Spots[0];
    EXPECT_EQ(q.Kind, 28);
    EXPECT_EQ(q.Number, 12);
    // The radius is rounded to the nearest metre, not cut: 20.4 and 19.6 both give 20.
    EXPECT_EQ(q.Radius, 20);  // 20.4 m
    EXPECT_EQ(ParkingTable.Spots[1].Radius, 20);  // 19.6 m
    // Codes upper-cased and cut to 7; one-character fields stepped over; an
    // empty field after one ends the line.
    EXPECT_STREQ(q.Codes[0], "DLH");
    EXPECT_STREQ(q.Codes[1], "DLHX");
    EXPECT_STREQ(q.Codes[2], "LONGCOD");
    EXPECT_STREQ(q.Codes[3], "AB");
    EXPECT_STREQ(q.Codes[4], "");
    // An empty radius ends the line; the spot stays with what was read.
    const ParkingSpot& cut = ParkingTable.Spots[2];
    EXPECT_EQ(cut.Number, 7);
    EXPECT_EQ(cut.Radius, 0);
    EXPECT_EQ(cut.Type, 0);
    EXPECT_STREQ(cut.Codes[0], "");
    EXPECT_STREQ(ParkingTable.Spots[3].Codes[1], "UPS");
    // A two-character code as the line's last field is not read.
    EXPECT_STREQ(ParkingTable.Spots[6].Codes[0], "CCX");
    EXPECT_STREQ(ParkingTable.Spots[6].Codes[1], "");

    EXPECT_EQ(FuelSpots.Count, 1);
    EXPECT_TRUE(Logged("Loaded 7 parking spots for KTST, file closed. Loaded 1 fuel spots."));
}

// A spot whose radius or position is no size or place drops its line; the
// spots around it stay.
TEST_F(ParkingTest, SpotsWithImpossibleValuesAreSkipped) {
    // Only the first and last lines can be used. The others have a radius of -2, an infinite
    // longitude, a latitude above 90, a radius that is no number and one of 1e9. Skipped lines
    // take no slot, so GATE 6 follows GATE 1 at index 1.
    Write("MR/G5.csv",
          "KTST,GATE,1,47.0000,-122.0000,20,90,10\n"
          "KTST,,1,0,3,-2\n"
          "KTST,PARK,2,47.0010,inf,20,90,10\n"
          "KTST,PARK,3,95.0,-122.0000,20,90,10\n"
          "KTST,PARK,4,47.0020,-122.0000,nan,90,10\n"
          "KTST,PARK,5,47.0030,-122.0000,1e9,90,10\n"
          "KTST,GATE,6,47.0040,-122.0000,30.6,180,10\n");
    ASSERT_EQ(LoadG5Spots("KTST", 0), 1);
    ASSERT_EQ(ParkingTable.HighestIndex, 1);
    EXPECT_EQ(ParkingTable.Spots[0].Number, 1);
    EXPECT_EQ(ParkingTable.Spots[1].Number, 6);
    EXPECT_EQ(ParkingTable.Spots[1].Radius, 31);
    EXPECT_TRUE(Logged("G5 spot KTST 1 skipped: position 0.000000, 3.000000 or radius -2.000000 out of range"));
    EXPECT_TRUE(Logged("G5 spot KTST 2 skipped: position 47.001000, inf or radius 20.000000 out of range"));
    EXPECT_TRUE(Logged("Loaded 2 parking spots for KTST, file closed."));

    Write("MR/Helipads.csv", "KTST,nan,-122.0,1,2,40,40,7,8\nKTST,47.0,-122.0,1,2,40,40,7,8\n");
    ASSERT_EQ(LoadHelipads("KTST"), 1);
    EXPECT_EQ(HelipadTable.HighestIndex, 0);
    EXPECT_TRUE(Logged("Helipad of KTST skipped: position nan, -122.000000 out of range"));

    // The second line has an empty heading and is still taken: a missing heading does not drop a
    // facility, an infinite longitude does.
    Write("Skyhollow/Config/DDF_user.txt", "KTST,,,47.1,inf,0,30,1,BAD,\nKTST,,,47.2,-122.2,,40,5,EAST PAD,\n");
    LoadDdfFiles("KTST");
    ASSERT_EQ(DdfTable.Count, 1);
    EXPECT_STREQ(DdfTable.Facilities[0].Name, "EAST PAD");
    EXPECT_TRUE(Logged("DDF skipped: position 47.100000, inf or heading 0.000000 out of range"));
}

TEST_F(ParkingTest, NamesSpotsByKindNumberAndType) {
    Put("parking_g5_spots.csv", "MR/G5.csv");
    ASSERT_EQ(LoadG5Spots("KTST", 0), 1);
    struct Case {
        int spot, withType;
        const char* name;
    } cases[] = {
        {0, 0, "GATE Q12"}, {0, 1, "GATE Q12 GTHV"}, {1, 0, "RAMP 5"},     {1, 1, "RAMP 5 GTMD"},
        {2, 1, "GATE 7 UNK"}, {3, 1, "NE RAMP 3 CRGO"}, {4, 1, "DOCK 2 DOCK"}, {5, 1, "GATE 1 UNK"},
    };
    for (const Case& c : cases) EXPECT_EQ(Name(c.spot, c.withType), c.name) << c.spot;
    // Kind 38 has no word here, so the name falls back to UNK but keeps the spot's number.
    ParkingTable.Spots[0].Kind = 38;
    EXPECT_EQ(Name(0, 0), "UNK 12");
    // Name hands over an uninitialised buffer, so ParkingName has to end the text even for an
    // index past the last spot.
    EXPECT_EQ(Name(99, 0), "");
}

TEST_F(ParkingTest, AirportWithoutSpotsIsListedAndNotReadAgain) {
    Put("parking_g5_spots.csv", "MR/G5.csv");
    EXPECT_EQ(LoadG5Spots("KZZZ", 0), 0);
    EXPECT_TRUE(Logged("KZZZ (0) added to list of airports with no defined parking."));
    EXPECT_STREQ(NoParkingList.Icao[0], "KZZZ");
    fs::remove(root / "MR" / "G5.csv");  // a second read would now fail
    EXPECT_EQ(LoadG5Spots("KZZZ", 0), 0);
    // The state would be 0 had the second call tried to open the removed file, as
    // MissingParkingFileIsTriedOnce shows. The 0 result therefore came from the list alone.
    EXPECT_EQ(ParkingFileState, 1);

    // The list is filled in turn: slot 24 is followed by slot 0.
    NoParkingList.Index = 24;
    Put("parking_g5_spots.csv", "MR/G5.csv");
    EXPECT_EQ(LoadG5Spots("KYYY", 0), 0);
    EXPECT_EQ(NoParkingList.Index, 0);
    EXPECT_STREQ(NoParkingList.Icao[0], "KYYY");
}

TEST_F(ParkingTest, MissingParkingFileIsTriedOnce) {
    EXPECT_EQ(LoadG5Spots("KTST", 0), -1);
    EXPECT_EQ(ParkingFileState, 0);
    EXPECT_TRUE(Logged("ERROR: Open of G5 pathname (C:\\MR\\G5.csv) failed"));
    // The file is there now, but the failed open was remembered, so the second call gives -1 again
    // and loads nothing.
    Put("parking_g5_spots.csv", "MR/G5.csv");
    EXPECT_EQ(LoadG5Spots("KTST", 0), -1);
    EXPECT_EQ(ParkingTable.HighestIndex, -1);
}

TEST_F(ParkingTest, LoadG5NeedsRequiredGatesAndAddsAirlineCodes) {
    Put("parking_g5_spots.csv", "MR/G5.csv");
    // RequireGate is still unset, so LoadG5 refuses although the file is present.
    EXPECT_EQ(LoadG5("KTST"), -1);
    Profile.RequireGate = 1;
    std::strcpy(Profile.CurrentAirline, "Test Air");
    fs::create_directories(root / "Skyhollow" / "Airlines");
    // The file name carries the airline's name in capitals. PARK and 5 pick the spot that
    // ParkingName calls RAMP 5, at index 1, and TSA becomes its first code.
    Write("Skyhollow/Airlines/TEST AIR_Parking.txt", "KTST PARK 5 TSA\n");
    EXPECT_EQ(LoadG5("KTST"), 1);
    EXPECT_STREQ(ParkingTable.Spots[1].Codes[0], "TSA");
    EXPECT_TRUE(Logged("Checking for airline gates at KTST"));
}

TEST_F(ParkingTest, DeicingPadLinesBecomeFacilities) {
    Put("parking_g5_pads.csv", "MR/G5.csv");
    // Pads need both this option and the second argument 1 below. With the option off, the same
    // call keeps the pad lines as parking spots.
    Options.EnableDesignatedDeicing = 1;
    ASSERT_EQ(LoadG5Spots("KTST", 1), 1);

    // The file gives five entries: two spots (indexes 0 and 1) and three facilities. The next test
    // divides the same five differently, 3 + 2 on water and 5 + 0 with the option off.
    EXPECT_EQ(ParkingTable.HighestIndex, 1);
    EXPECT_EQ(ParkingTable.Spots[1].Number, 2);
    ASSERT_EQ(DdfTable.Count, 3);
    EXPECT_STREQ(DdfTable.Icao, "KTST");
    const DdfFacility& a = DdfTable.Facilities[0];
    EXPECT_EQ(a.Size, 45);  // 0.45 read as hundreds of metres
    EXPECT_EQ(a.TruckPlacement, 33);
    EXPECT_STREQ(a.Name, "");
    EXPECT_DOUBLE_EQ(a.Latitude, 47.1);
    const DdfFacility& b = DdfTable.Facilities[1];
    EXPECT_EQ(b.Size, 52);
    EXPECT_EQ(b.Heading, 170);
    EXPECT_EQ(b.TruckPlacement, 48);
    EXPECT_STREQ(b.Runways, " 16L 16C ");
    EXPECT_STREQ(b.Name, "McDonald Pad");
    EXPECT_STREQ(DdfTable.Facilities[2].Name, "Water");  // type 11 at a ground airport
    EXPECT_TRUE(Logged(" DDF(1):1 detected. Truck placement = 48. Runways supported = 16L 16C . DDF name = McDonald Pad."));
    EXPECT_TRUE(Logged(" DDF(1):0 detected. Default truck placement = 33."));
}

TEST_F(ParkingTest, PadLinesStaySpotsWhenPadsAreNotAsked) {
    Put("parking_g5_pads.csv", "MR/G5.csv");
    Options.EnableDesignatedDeicing = 1;
    AirportTable.Surface[0] = 2;  // water: type 11 is a dock there
    ASSERT_EQ(LoadG5Spots("KTST", 1), 1);
    EXPECT_EQ(DdfTable.Count, 2);
    EXPECT_EQ(ParkingTable.HighestIndex, 2);

    // Clears the two facilities of the first load, so the count of 0 below belongs to the second
    // load.
    ResetParkingState();
    Options.EnableDesignatedDeicing = 0;
    ASSERT_EQ(LoadG5Spots("KTST", 1), 1);
    EXPECT_EQ(DdfTable.Count, 0);
    EXPECT_EQ(ParkingTable.HighestIndex, 4);
}

TEST_F(ParkingTest, FacilityFilesFillTheTable) {
    Put("parking_ddf_user.txt", "Skyhollow/Config/DDF_user.txt");
    Put("parking_ddf_skh.txt", "Skyhollow/Config/DDF_skh.txt");
    LoadDdfFiles("KTST");
    ASSERT_EQ(DdfTable.Count, 2);
    const DdfFacility& a = DdfTable.Facilities[0];
    EXPECT_DOUBLE_EQ(a.Heading, 90.5);
    EXPECT_EQ(a.Size, 36);
    EXPECT_EQ(a.TruckPlacement, 0);
    EXPECT_STREQ(a.Name, "PA01");
    EXPECT_STREQ(a.Runways, "16L 16R");
    const DdfFacility& b = DdfTable.Facilities[1];
    EXPECT_EQ(b.Size, 40);
    EXPECT_EQ(b.TruckPlacement, 5);
    EXPECT_STREQ(b.Name, "EAST PAD");
    for (const char* line : {"ICAO no match", "DDF fail a", "DDF fail b", "DDF fail c", "DDF Processed",
                             "Loaded 2 designated deicing facilities."})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_FALSE(Logged("PRODUCT PAD"));  // the product file is not read after the user file took lines
    EXPECT_STREQ(DdfTable.Icao, "KTST");
}

TEST_F(ParkingTest, ZeroPositionLineEndsTheSearchWithoutFacilities) {
    Put("parking_ddf_none.txt", "Skyhollow/Config/DDF_user.txt");
    // The product file is present, and the count still stays 0: the zero-position line in the user
    // file ends the search before the fallback is reached.
    Put("parking_ddf_skh.txt", "Skyhollow/Config/DDF_skh.txt");
    // Needed for the switch to on-stand de-icing: with this hazard on and no facility found,
    // EnableDeicersOnStand becomes 4.
    Profile.HazardDeIce = 1;
    LoadDdfFiles("KTST");
    EXPECT_EQ(DdfTable.Count, 0);
    EXPECT_TRUE(Logged("No designated deicing facilities found."));
    EXPECT_EQ(Options.EnableDeicersOnStand, 4);
    EXPECT_TRUE(Logged("On-stand deicing enabled due to lack of DDFs here."));
}

TEST_F(ParkingTest, ProductFacilityFileIsTheFallback) {
    Put("parking_ddf_skh.txt", "Skyhollow/Config/DDF_skh.txt");
    LoadDdfFiles("KTST");
    ASSERT_EQ(DdfTable.Count, 1);
    EXPECT_STREQ(DdfTable.Facilities[0].Name, "PRODUCT PAD");
    EXPECT_TRUE(Logged("ERROR: Open of DDF pathname (C:\\Skyhollow\\Config\\DDF_user.txt) failed"));
    EXPECT_FALSE(Logged("KTST,,,47.5"));  // the product file's lines are not logged
}

TEST_F(ParkingTest, FacilityFilesStopAtThirtyOne) {
    std::string text;
    // Forty lines are offered for 31 places, so the last nine must be left out and not written
    // past the limit. They have no name field, which makes the loader name them by place: index 30
    // becomes PA31.
    for (int i = 0; i < 40; ++i) text += "KTST,,,47." + std::to_string(i + 1) + ",-122.1\n";
    Write("Skyhollow/Config/DDF_user.txt", text);
    LoadDdfFiles("KTST");
    EXPECT_EQ(DdfTable.Count, 31);
    EXPECT_STREQ(DdfTable.Facilities[30].Name, "PA31");
    EXPECT_TRUE(Logged("too many DDFs"));
}

TEST_F(ParkingTest, UnknownAirportTurnsOnStandDeicingOn) {
    // KNOP has no row in the table SetUp fills. With the hazard on, that ends in the same setting,
    // 4, as an airport whose files list no facility.
    Profile.HazardDeIce = 1;
    LoadDdfFiles("KNOP");
    EXPECT_EQ(Options.EnableDeicersOnStand, 4);
    // Two log lines, not one joined line.
    EXPECT_TRUE(Logged("KNOP not found in airport database.\n"));
    EXPECT_TRUE(Logged("On-stand deicing enabled because DDFs could not be found at KNOP"));
}

TEST_F(ParkingTest, GateOkChecksDataSizeFuelAndTraffic) {
    AddSpot(10, 40, 47.0, -122.0);               // 0
    AddSpot(10, 10, 47.001, -122.0);             // 1: too small for a 34 m span
    AddSpot(10, 40, 47.002, -122.0);             // 2: a fuel spot 56 m away
    AddSpot(10, 40, 47.010, -122.0);             // 3: an AI airplane 20 m away
    FuelSpots.Latitude[0] = 47.0025;
    FuelSpots.Longitude[0] = -122.0;
    FuelSpots.Count = 1;
    Aircraft.SizeClass = 4;

    // With SimConnect open, the AI aircraft come from ScgiList. When it is closed, as in the next
    // test, they come from the FSUIPC traffic table.
    SimLink.SimConnectOpen = 1;
    EXPECT_EQ(GateOK(0, 0), -4);  // no AI data yet
    AddAirplane(47.01018, -122.0);
    AddAirplane(47.0, -122.0, "N123", "Helicopter");   // not an airplane
    AddAirplane(47.0, -122.0, "N123", "Airplane", 0.0); // not on the ground
    // The user's aircraft stands right on spot 0. Unless it is recognised by its id, spot 0 would
    // count as taken and give -3 instead of 1.
    SetOwnAtcId("OWN1");
    AddAirplane(47.0, -122.0, "OWN1");                  // the user's own aircraft
    // A span of 0 means the span of size class 4, which is 34 m. Spot 1 with radius 10 fails that
    // but passes when a span of 10 is given. Spot 3 is also taken, yet a span of 45 gives -1 and
    // not -3, so size is tested before traffic.
    struct Case {
        int spot, span, result;
    } cases[] = {{0, 0, 1}, {1, 0, -1}, {1, 10, 1}, {2, 0, -2}, {3, 0, -3}, {3, 45, -1}};
    for (const Case& c : cases) EXPECT_EQ(GateOK(c.spot, c.span), c.result) << c.spot << "/" << c.span;
}

TEST_F(ParkingTest, GateOkReadsTheFsuipcTrafficTable) {
    AddSpot(10, 40, 47.0, -122.0);
    Aircraft.SizeClass = 4;
    EXPECT_EQ(GateOK(0, 0), -4);
    FsuipcTrafficTable[0] = 1;  // in use
    FsuipcTrafficTable[4] = 2;  // two slots
    // The second slot is filled and the first left at zero, so the search has to step over an
    // empty slot to find the aircraft.
    const int slot = FsuipcTrafficFirstSlot + FsuipcTrafficSlotSize;
    // Four different bytes, so an id read from the wrong place or in the wrong byte order would
    // not compare equal below.
    const int32_t id = 0x01020304;
    // 0.0001 degrees of latitude is about 11 m, well within the spot's 40 m radius.
    const float lat = 47.0001f, lon = -122.0f;
    std::memcpy(&FsuipcTrafficTable[slot], &id, 4);
    std::memcpy(&FsuipcTrafficTable[slot + 4], &lat, 4);
    std::memcpy(&FsuipcTrafficTable[slot + 8], &lon, 4);
    EXPECT_EQ(GateOK(0, 0), 1);  // in the air: traffic not checked
    Monitor.OnGround = 1;
    EXPECT_EQ(GateOK(0, 0), -3);

    // The removal goes to the simulator as an FSUIPC write.
    ::setenv("SKH_SIM_SOCKET", ("/tmp/skh-parking-test-" + std::to_string(::getpid()) + ".sock").c_str(), 1);
    sim::ResetWorld();
    fsuipc::ResetFsuipc();
    sim::HostOptions host;
    host.listen = false;
    ASSERT_TRUE(sim::StartHost(host));
    unsigned long result = 0;
    ASSERT_EQ(fsuipc::Open(fsuipc::SIM_ANY, &result), 1);

    // fsuipc::Open succeeded above, but GateZap goes by SimLink.FsuipcOpen, which is still 0, and
    // so writes nothing.
    EXPECT_EQ(GateZap(0), 0);  // the link has not opened FSUIPC
    EXPECT_TRUE(fsuipc::Writes().empty());
    SimLink.FsuipcOpen = 1;
    EXPECT_EQ(GateZap(0), 1);
    EXPECT_EQ(ParkingIn.GateCheckCountdown, 36);
    std::vector<fsuipc::WriteRecord> zaps;
    for (const fsuipc::WriteRecord& w : fsuipc::Writes())
        if (w.offset == 0x2900) zaps.push_back(w);
    ASSERT_EQ(zaps.size(), 1u);
    // The removal is one write of three 32-bit values: the aircraft's id, 0xFFFF and 0. They go
    // out together, as the count of one record shows.
    ASSERT_EQ(zaps[0].bytes.size(), 12u);
    int32_t written[3];
    std::memcpy(written, zaps[0].bytes.data(), sizeof written);
    EXPECT_EQ(written[0], id);
    EXPECT_EQ(written[1], 0xFFFF);
    EXPECT_EQ(written[2], 0);
    // The SimConnect way of removing aircraft must not run as well when the traffic came from
    // FSUIPC.
    EXPECT_TRUE(ZappedObjects.empty());
}

TEST_F(ParkingTest, FindParkingSpotMatchesCodesAndTheirAlternative) {
    AddSpot(10, 40, 47.0, -122.0, "DLHX");
    AddSpot(10, 40, 47.1, -122.0, "BAW");
    AddSpot(12, 40, 47.2, -122.0, "DLH");  // a fuel spot is never assigned by class
    win::ScriptRand({0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(FindParkingSpot(SPOT_CLASS_GATE, "DLH", 100, 0, 0), 0);
    // Cuts DLHX to DLH, so the extra X is now on the wanted code and not on the spot. The match
    // has to work in both directions.
    ParkingTable.Spots[0].Codes[0][3] = '\0';  // now DLH
    EXPECT_EQ(FindParkingSpot(SPOT_CLASS_GATE, "DLHX", 100, 0, 0), 0);
    EXPECT_EQ(FindParkingSpot(SPOT_CLASS_GATE, "SAS", 100, 0, 0), -1);
    EXPECT_EQ(FindParkingSpot(SPOT_CLASS_CARGO, "", 100, 0, 0), -1);
    EXPECT_EQ(FindParkingSpot(SPOT_CLASS_ANY, "", 100, 0, 0) >= 0, true);
}

TEST_F(ParkingTest, ChanceAppliesOnlyWithEnoughCandidates) {
    // 40 spots (highest index 39): 8 gates are fewer than 39 / 4, 12 are not.
    for (int gates : {8, 12}) {
        ResetParkingState();
        for (int i = 0; i < 40; ++i) AddSpot(i < gates ? 10 : 5, 40, 47.0 + i * 0.01, -122.0);
        win::ClearRandScript();
        // A shuffle of n candidates takes n - 1 draws, so 7 or 11 zeros are used up by it and the
        // first 99 meets the first chance draw. A change in the number of draws would shift the
        // script and break this test.
        std::vector<int> script(gates - 1, 0);  // the shuffle keeps its order
        script.insert(script.end(), 40, 99);    // every chance draw fails
        win::ScriptRand(script);
        // The third argument is the chance, 10 in 100. With 8 gates it is ignored and a gate is
        // given; with 12 it applies, and a draw of 99 fails for each of them.
        const int r = FindParkingSpot(SPOT_CLASS_GATE, "", 10, 0, 0);
        if (gates == 8)
            EXPECT_GE(r, 0);
        else
            EXPECT_EQ(r, -1);
    }
}

TEST_F(ParkingTest, MilitarySpotsAreTheLastResort) {
    AddSpot(6, 40, 47.0, -122.0);  // military cargo
    AddSpot(7, 40, 47.1, -122.0);  // military combat
    EXPECT_EQ(FindParkingSpot(SPOT_CLASS_CARGO, "", 100, 0, 0), 0);
    win::ScriptRand({0});
    EXPECT_GE(FindParkingSpot(SPOT_CLASS_GATE, "", 100, 0, 0), 0);
    EXPECT_GE(FindParkingSpot(SPOT_CLASS_DOCK, "", 100, 0, 0), 0);  // classes above 3 take both
    // Drops the second spot and leaves one of type 7. Cargo takes military cargo spots but not
    // combat ones, so it finds nothing, while general aviation does.
    ParkingTable.HighestIndex = 0;
    ParkingTable.Spots[0].Type = 7;
    EXPECT_EQ(FindParkingSpot(SPOT_CLASS_CARGO, "", 100, 0, 0), -1);
    EXPECT_EQ(FindParkingSpot(SPOT_CLASS_GA, "", 100, 0, 0), 0);
}

TEST_F(ParkingTest, AssignGatePicksTheAirlinesSpotForTheFlight) {
    Airline.AssignGates = 1;
    Profile.RequireGate = 1;
    std::strcpy(Airline.Code, "CCX");
    Aircraft.SizeClass = 4;
    ParkingIn.AircraftWeight = 150000;
    AddSpot(10, 40, 47.00, -122.0, "ASA");  // 0 gate
    AddSpot(10, 40, 47.01, -122.0, "CCX");  // 1 gate of the airline
    AddSpot(10, 20, 47.02, -122.0, "CCX");  // 2 too small
    AddSpot(5, 60, 47.03, -122.0, "FDX");   // 3 cargo ramp
    AddSpot(2, 20, 47.04, -122.0);          // 4 small GA ramp
    AddSpot(10, 40, 47.05, -122.0, "CCS");  // 5 codeshare partner

    // The span for size class 4 is 34 m, which rules out spot 2 and leaves spot 1 for CCX. A
    // partner's code goes before the airline's own, so CCS gives spot 5. In the last case the low
    // weight and size class lead to the small ramp although the flight type is still 2.
    struct Case {
        const char* what;
        int flightType, sizeClass, weight;
        const char* codeshare;
        int spot;
    } cases[] = {
        {"passenger jet at the airline's gate", 2, 4, 150000, "", 1},
        {"codeshare partner's gate", 2, 4, 150000, "CCS", 5},
        {"cargo flight at the cargo ramp", 1, 4, 150000, "FDX", 3},
        {"light aircraft at the GA ramp", 2, 1, 3000, "NONE", 4},
    };
    for (const Case& c : cases) {
        ParkingIn.FlightType = c.flightType;
        Aircraft.SizeClass = c.sizeClass;
        ParkingIn.AircraftWeight = c.weight;
        std::strcpy(ParkingIn.Codeshare, c.codeshare);
        // Cases use different numbers of draws, so the remaining ones are dropped before the next
        // script is set.
        win::ClearRandScript();
        win::ScriptRand(std::vector<int>(64, 0));
        EXPECT_EQ(AssignGate(0), c.spot) << c.what;
    }
    Aircraft.Rotorcraft = 1;
    EXPECT_EQ(AssignGate(0), -1);
}

TEST_F(ParkingTest, CargoFlightAtAGatesOnlyAirportTakesAnySpot) {
    Airline.AssignGates = 1;
    Profile.RequireGate = 1;
    std::strcpy(Airline.Code, "CCX");
    Aircraft.SizeClass = 4;
    ParkingIn.AircraftWeight = 150000;
    ParkingIn.FlightType = 1;
    for (int i = 0; i < 3; ++i) AddSpot(8 + i, 40, 47.0 + i * 0.01, -122.0);
    win::ScriptRand(std::vector<int>(64, 0));
    // The types are 8, 9 and 10, all gates, so the cargo class alone finds nothing. The spot that
    // AssignGate gives next must come from one of its later, wider passes.
    EXPECT_EQ(FindParkingSpot(SPOT_CLASS_CARGO, "", 100, 34, 0), -1);
    EXPECT_GE(AssignGate(0), 0);
}

// The flight type is the class asked first: type 0 (the airline's ROLE left
// unset) takes any typed spot, not only gates.
TEST_F(ParkingTest, FlightTypeIsTheFirstSpotClass) {
    Airline.AssignGates = 1;
    Profile.RequireGate = 1;
    std::strcpy(Airline.Code, "CCX");
    Aircraft.SizeClass = 4;
    ParkingIn.AircraftWeight = 150000;
    ParkingIn.FlightType = 0;
    // This spot comes first in the table and would fit, so the expected result of 1 shows that
    // untyped spots are passed over while a typed one is free.
    AddSpot(0, 40, 47.00, -122.0);  // untyped: only a last-resort choice
    AddSpot(5, 40, 47.01, -122.0);  // cargo ramp
    win::ScriptRand(std::vector<int>(64, 1));  // a shuffle of two keeps its order
    EXPECT_EQ(AssignGate(0), 1);
}

TEST_F(ParkingTest, CheckToZapDecidesByChance) {
    AddSpot(10, 40, 47.0, -122.0);
    Aircraft.SizeClass = 4;
    SimLink.SimConnectOpen = 1;
    AddAirplane(47.0, -122.0);

    EXPECT_EQ(CheckToZap(), 0);  // no current gate
    // Without a gate index there is nothing to check, which is why the call above gave 0. From
    // here on the airplane stands on the assigned gate.
    CurrentSpot.GateIndex = 0;

    Options.Percentzap = 0;
    EXPECT_EQ(CheckToZap(), -3);
    EXPECT_TRUE(Logged("ZapTraffic not enabled. Good luck in parking!"));
    EXPECT_EQ(ParkingIn.GateCheckCountdown, 32400);

    Options.Percentzap = 30;
    // The airplane is removed unless the draw is above the chance: 50 > 30 leaves it in place.
    win::ScriptRand({50});
    EXPECT_EQ(CheckToZap(), -3);
    EXPECT_TRUE(Logged("Did not zap AI aircraft at GATE 1 because random=50 > percent=30"));
    EXPECT_TRUE(ZappedObjects.empty());

    ParkingIn.SpecialFlags = 8;  // ferry flight
    // The same draw of 50 now removes it, because the ferry flight raised the chance to 100 and 50
    // is not above that.
    win::ScriptRand({50});
    EXPECT_EQ(CheckToZap(), 1);
    EXPECT_TRUE(Logged("Ferry Flight; Zap Chance set to 100!"));
    EXPECT_TRUE(Logged("Zapped AI Traffic at assigned gate GATE 1"));
    EXPECT_EQ(ZappedObjects, std::vector<int>{ScgiList.Entries[0].ObjectId});
    EXPECT_EQ(ParkingIn.GateCheckCountdown, 3240);
    // The raised chance is written back to the option itself, so it stays at 100 after this check.
    EXPECT_EQ(Options.Percentzap, 100);  // every later check zaps

    // One degree north is about 111 km away. The return value is again 1, so the countdown of
    // 5400, not 3240, tells a free gate from a cleared one.
    ScgiList.Entries[0].Latitude = 48.0;  // the gate is free now
    EXPECT_EQ(CheckToZap(), 1);
    EXPECT_TRUE(Logged("GateOK(0) returned 1 for CTZ()."));
    EXPECT_EQ(ParkingIn.GateCheckCountdown, 5400);
}

// The gate check's outcome lines belong to discovery logging; the chance
// raised for a ferry flight is logged whatever it is set to.
TEST_F(ParkingTest, CheckToZapOutcomesAreLoggedOnlyWithDiscoveryLogging) {
    AddSpot(10, 40, 47.0, -122.0);
    Aircraft.SizeClass = 4;
    SimLink.SimConnectOpen = 1;
    AddAirplane(47.0, -122.0);
    CurrentSpot.GateIndex = 0;
    // The steps repeat the previous test with logging off. Return values and countdowns must stay
    // the same, since the option may hide text but not change what is done.
    Options.EnableDiscoveryLogging = 0;

    Options.Percentzap = 0;
    EXPECT_EQ(CheckToZap(), -3);
    EXPECT_EQ(ParkingIn.GateCheckCountdown, 32400);

    Options.Percentzap = 30;
    win::ScriptRand({50});
    EXPECT_EQ(CheckToZap(), -3);
    EXPECT_EQ(ParkingIn.GateCheckCountdown, 32400);

    ParkingIn.SpecialFlags = 8;  // ferry flight
    win::ScriptRand({50});
    EXPECT_EQ(CheckToZap(), 1);
    EXPECT_EQ(ParkingIn.GateCheckCountdown, 3240);
    EXPECT_TRUE(Logged("Ferry Flight; Zap Chance set to 100!"));

    ScgiList.Entries[0].Latitude = 48.0;
    EXPECT_EQ(CheckToZap(), 1);
    EXPECT_EQ(ParkingIn.GateCheckCountdown, 5400);

    for (const char* line : {"CheckToZap() for GI", "ZapTraffic not enabled", "Did not zap AI aircraft",
                             "Zapped AI Traffic", "GateOK(0) returned"})
        EXPECT_FALSE(Logged(line)) << line;
}

TEST_F(ParkingTest, GroupManifestRaisesTheZapChance) {
    AddSpot(10, 40, 47.0, -122.0);
    Aircraft.SizeClass = 4;
    SimLink.SimConnectOpen = 1;
    AddAirplane(47.0, -122.0);
    CurrentSpot.GateIndex = 0;
    Options.Percentzap = 10;
    // The word is put in the second entry of row 3, and the count of 2 makes that entry valid.
    // Looking only at the first row or first entry would miss it.
    std::strcpy(ParkingIn.Manifest[3][1], "GROUP");
    ParkingIn.ManifestCount[3] = 2;
    // 99 is above the set chance of 10, so the removal can only come from the chance raised to
    // 100.
    win::ScriptRand({99});
    EXPECT_EQ(CheckToZap(), 1);
    EXPECT_TRUE(Logged("GROUP found; Zap Chance set to 100!"));
}

TEST_F(ParkingTest, SpotDistanceAndMagneticCourse) {
    AddSpot(10, 40, 47.0, -122.0);
    ParkingTable.Spots[0].Kind = 12;
    ParkingTable.Spots[0].Number = 10;
    Monitor.AircraftLatitude = 46.99;  // 1112 m south of the spot
    Monitor.AircraftLongitude = -122.0;

    EXPECT_EQ(GetSpotDistance(11, 12), 1);  // not found: the number of spots
    EXPECT_EQ(CurrentSpot.GateIndex, -1);
    EXPECT_EQ(GetSpotDistance(10, 12), 0);  // due north, true
    EXPECT_EQ(CurrentSpot.GateIndex, 0);
    // The distance is in metres: 0.01 degrees of latitude is 0.6 nautical miles, or 1111 m.
    EXPECT_NEAR(CurrentSpot.Distance, 1111, 2);

    Options.UseMagHeading = 1;
    EXPECT_EQ(GetSpotDistance(10, 12), 0);  // in the air the variation reads as 0
    Geo.GroundMagVar = 16.5;                // read earlier on the ground
    // The course is true course minus variation, 0 - 16.5 = -16.5. The cut toward zero gives -16,
    // so a caller can get a negative course and not 344.
    EXPECT_EQ(GetSpotDistance(10, 12), -16);  // truncated, not normalised
    EXPECT_EQ(GetSpotIndex(10, 12), 0);
    // Number 10 exists but with kind 12; both must match.
    EXPECT_EQ(GetSpotIndex(10, 13), -1);
}

TEST_F(ParkingTest, NearestSpotSkipsTakenSpotsWhenAsked) {
    AddSpot(10, 40, 47.000, -122.0);
    AddSpot(10, 40, 47.010, -122.0);
    Aircraft.SizeClass = 4;
    Monitor.AircraftLatitude = 46.999;
    Monitor.AircraftLongitude = -122.0;
    SimLink.SimConnectOpen = 1;
    AddAirplane(47.0, -122.0);
    GetNearestSpot(0);
    EXPECT_EQ(CurrentSpot.GateIndex, 0);
    EXPECT_EQ(CurrentSpot.Course, 0);
    // Spot 0 is nearer but taken by the airplane, so with 1 the search moves on to spot 1, 0.011
    // degrees or about 1222 m away.
    GetNearestSpot(1);
    EXPECT_EQ(CurrentSpot.GateIndex, 1);
    EXPECT_NEAR(CurrentSpot.Distance, 1223, 2);
}

TEST_F(ParkingTest, RotorcraftUsesHelipadsBigEnough) {
    Write("MR/Helipads.csv",
          "; pads\nKAAA,1,1,0,0,100,100,0,0\nKTST,47.0,-122.0,1,2,40,40,7,8\nKTST,47.5,-122.0,1,2,200,200,7,8\n"
          "KTST,47.6,-122.0,1,2\n");
    // The comment line and the other airport's line are stepped over, so KTST's three pads are at
    // indexes 0 to 2. The short third line still becomes a pad, with zeros for the fields it
    // lacks.
    ASSERT_EQ(LoadHelipads("KTST"), 1);
    EXPECT_EQ(HelipadTable.HighestIndex, 2);
    EXPECT_EQ(HelipadTable.Pads[0].Values[2], 40);
    EXPECT_EQ(HelipadTable.Pads[0].Extra[1], 8);
    EXPECT_EQ(HelipadTable.Pads[2].Values[2], 0);  // fields after an empty one are not read
    EXPECT_TRUE(Logged("Loaded 3 helipads for KTST, file closed"));

    // This parking spot lies exactly under the aircraft, yet a rotorcraft has to be sent to a
    // helipad.
    AddSpot(10, 40, 47.0, -122.0);
    Aircraft.Rotorcraft = 1;
    Aircraft.SizeClass = 3;  // 18 m span: 59 ft
    Monitor.AircraftLatitude = 47.0;
    Monitor.AircraftLongitude = -122.0;
    GetNearestSpot(1);
    // The index is a marker for "at a helipad" and must not be used to look into
    // ParkingTable.Spots. The pad found is the one at 47.5, half a degree or about 55.6 km away;
    // the pad at 47.6 has no size.
    EXPECT_EQ(CurrentSpot.GateIndex, HelipadGateIndex);
    EXPECT_NEAR(CurrentSpot.Distance, 55559, 2);  // the 40 ft pad is too small
}

TEST_F(ParkingTest, MissingHelipadFileIsTriedOnce) {
    EXPECT_EQ(LoadHelipads("KTST"), -1);
    EXPECT_EQ(HelipadTable.LoadState, -2);
    EXPECT_TRUE(Logged("ERROR: Open of Helipads.csv pathname (C:\\MR\\Helipads.csv) failed"));
    // As with G5.csv, the failure is remembered, so a file that appears later is not opened.
    Write("MR/Helipads.csv", "KTST,47.0,-122.0,1,2,40,40,7,8\n");
    EXPECT_EQ(LoadHelipads("KTST"), -1);
}

TEST_F(ParkingTest, DemoParkingHasTheDemoGates) {
    // Reads the demo's own file and not a fixture, so a change to these gates in demo/G5.csv has
    // to be matched here.
    fs::copy_file(std::string(SKH_SOURCE_DIR) + "/demo/G5.csv", root / "MR" / "G5.csv");
    std::strcpy(AirportTable.Icao[0], "KSEA");
    std::strcpy(AirportTable.ListedIcao[0], "KSEA");
    ASSERT_EQ(LoadG5Spots("KSEA", 0), 1);
    const int a10 = GetSpotIndex(10, SpotKindOfWord("A"));
    ASSERT_GE(a10, 0);
    EXPECT_EQ(Name(a10, 0), "GATE A10");
    EXPECT_DOUBLE_EQ(ParkingTable.Spots[a10].Latitude, 47.4436);
    EXPECT_DOUBLE_EQ(ParkingTable.Spots[a10].Longitude, -122.3016);
    EXPECT_EQ(ParkingTable.Spots[a10].Heading, 270);
    // KPDX has no row in AirportTable, so the spots load without one. This load also replaces
    // KSEA's spots, and an index such as a10 no longer means the same spot afterwards.
    ASSERT_EQ(LoadG5Spots("KPDX", 0), 1);
    const int c5 = GetSpotIndex(5, SpotKindOfWord("C"));
    ASSERT_GE(c5, 0);
    EXPECT_DOUBLE_EQ(ParkingTable.Spots[c5].Latitude, 45.5905);
    EXPECT_DOUBLE_EQ(ParkingTable.Spots[c5].Longitude, -122.5930);
    EXPECT_EQ(ParkingTable.Spots[c5].Heading, 180);
}

} // namespace
