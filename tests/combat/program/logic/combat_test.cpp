// The combat program's tables, cycle, targeting, damage and effects.
#include <gtest/gtest.h>

#include <vector>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "combat/program/combat.h"
#include "combat/program/helpers.h"
#include "combat/program/services.h"
#include "combat/program/statuslist.h"
#include "combat/program/tables.h"
#include "engine/state/folders.h"
#include "fakes.h"
#include "platform/win/controls.h"
#include "platform/win/paths.h"
#include "platform/win/random.h"

namespace korivx {
namespace {

namespace fs = std::filesystem;

// Each test drives the combat code's global tables directly, so the fixture empties them together
// with the fakes, the variable reader's state and the random script before the body runs. The
// working directory carries the process id and the test's name, which keeps tests running at the
// same time out of each other's configuration files.
class CombatTest : public ::testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        fake::Reset();
        ResetCombatState();
        ResetAVarState();
        win::ClearRandScript();
        root = fs::temp_directory_path() / ("korivx_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left behind by an earlier process with the same id would bring stale
        // configuration files into the test, so it is removed before the tree is made.
        fs::remove_all(root);
        fs::create_directories(root / "SIM" / "Skyhollow" / "KORIV" / "Config");
        win::SetDriveMap('C', root.string());
        std::snprintf(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\SIM\\");
    }
    void TearDown() override {
        // Scripted rolls a test did not use up would otherwise be drawn by the next test. The
        // drive map goes before the directory it points to.
        win::ClearRandScript();
        win::ClearDriveMaps();
        fs::remove_all(root);
    }
    fs::path Config(const char* file) { return root / "SIM" / "Skyhollow" / "KORIV" / "Config" / file; }
    // Writing a file again replaces its text, which lets one test load several versions. The
    // temporary stream closes at the end of the statement, so the text is on disk before a loader
    // opens the file.
    void Write(const char* file, const std::string& text) { std::ofstream(Config(file)) << text; }

    // A weapon line: name, kind, class, range, heights, potency, projectile.
    static std::string WeaponLine(const std::string& name, const char* kind = "gun", int cls = 1,
                                  int range = 4000, int potency = 50, const char* projectile = "*") {
        // The line has 25 columns, and the projectile is the last one required. The arguments
        // below follow the column order, not the parameter order: range, then potency in column
        // 18, then class in column 21. The fixed columns give a ceiling of 20000, 100 rounds, a
        // reload of 10 cycles and 2 reloads, numbers that the expectations of many tests rest on.
        char line[400];
        std::snprintf(line, sizeof line, "1,C1,%s,0,%s,ag,%d,0,20000,0,0,3,100,10,2,0,900,%d,0,0,%d,50,2,0,%s,\n",
                      name.c_str(), kind, range, potency, cls, projectile);
        return line;
    }
    void UserAt(double lat, double lon, double agl) {
        // The user is put in the air over ground at sea level, since altitude and height above
        // ground get the same value. A test that wants the user on the ground must set the flag
        // after this call, because the call clears it. A flag of 0 or 1 is also what makes the
        // variable block valid.
        fake::SetUser("SIM ON GROUND", 0);
        fake::SetUser("PLANE LATITUDE", lat);
        fake::SetUser("PLANE LONGITUDE", lon);
        fake::SetUser("PLANE ALTITUDE", agl);
        fake::SetUser("PLANE ALT ABOVE GROUND", agl);
    }
    int AddAi(int id, const char* title, double lat, double lon, const char* category = "GroundVehicle") {
        // The result is the index in the object list, not the object id. Only the list is filled
        // here: a combat record appears after SyncCombatObjects. Entries start on the ground, so
        // tests that need a flying aircraft clear OnGround themselves.
        const int i = AiObjectList.Count++;
        AiObject& a = AiObjectList.Entries[i];
        a = AiObject{};
        a.ObjectId = id;
        std::snprintf(a.Title, sizeof a.Title, "%s", title);
        std::snprintf(a.Category, sizeof a.Category, "%s", category);
        a.Latitude = lat;
        a.Longitude = lon;
        a.OnGround = 1;
        a.Filled = 1;
        return i;
    }
};

// The short line has 24 columns and takes no place, so W0 is the first entry. Of the 257 full
// lines, W0 to W255 fill the table and W256 is refused with a single log line. The kind and the
// capability letters are written in lower case and must be read back in upper case.
TEST_F(CombatTest, WeaponTableHoldsTwoHundredFiftySixAndDropsIncompleteLines) {
    std::string text = "; weapons\n";
    text += "1,C1,SHORT,0,GUN,A,100,0,100,0,0,1,1,1,1,0,1,1,1,1,1,1,1,1\n";  // no column 25
    for (int i = 0; i < 257; ++i) text += WeaponLine("W" + std::to_string(i));
    Write("Weapons.cfg", text);
    ASSERT_EQ(LoadWeapons(), 1);
    EXPECT_EQ(WeaponTable.Count, 256);
    EXPECT_EQ(fake::Count("==> WeaponNext Reached! (A)"), 1);
    EXPECT_EQ(FindWeapon("SHORT"), -1);
    const Weapon& w = WeaponTable.Entries[0];
    EXPECT_STREQ(w.Name, "W0");
    EXPECT_STREQ(w.Kind, "GUN");
    EXPECT_STREQ(w.Caps, "AG");
    EXPECT_EQ(w.Range, 4000);
    EXPECT_EQ(w.Potency, 50);
    EXPECT_STREQ(w.Projectile, "*");
    // A missing file reports -1 and also empties the table, so weapons of an earlier load do not
    // stay in use.
    fs::remove(Config("Weapons.cfg"));
    EXPECT_EQ(LoadWeapons(), -1);
    EXPECT_EQ(WeaponTable.Count, 0);
}

TEST_F(CombatTest, VehiclesKeepUnknownWeaponsAndDropTitlesWithBlanks) {
    Write("Weapons.cfg", WeaponLine("ZU23"));
    Write("Vehicles.cfg",
          "ZSU,text,type,1,0,0,ZSU_Model,ZU23,NOPE\n"
          "TRUCK,text,type,0,0,0,Has Blank,ZU23\n"
          "BARE,text,type,0,0,0,Bare_Model\n");
    // The weapons are loaded first because the vehicle loader looks each weapon name up in that
    // table. In the other order ZU23 would be reported as undefined too.
    ASSERT_EQ(LoadWeapons(), 1);
    ASSERT_EQ(LoadVehicles(), 1);
    ASSERT_EQ(VehicleTable.Count, 2);
    EXPECT_STREQ(VehicleTable.Entries[0].Title, "ZSU_Model");
    EXPECT_EQ(VehicleTable.Entries[0].FixedChance, 1);
    EXPECT_STREQ(VehicleTable.Entries[0].Weapons[1], "NOPE");
    EXPECT_EQ(FindVehicle("Has Blank"), -1);
    EXPECT_EQ(fake::Count("Vehicle ZSU - Undefined Weapon NOPE"), 1);
    ASSERT_EQ(LoadVehicles(), 1);
    EXPECT_EQ(fake::Count("Vehicle ZSU - Undefined Weapon NOPE"), 2) << "once per load";

    // The unknown weapon gives its slot no ammunition.
    UserAt(47.0, -122.0, 2000);
    AddAi(7, "ZSU_Model", 47.01, -122.0);
    AddAi(8, "Bare_Model", 47.01, -122.0);
    SyncCombatObjects();
    // The object whose vehicle lists weapons gets mode 2, and the one listing none gets mode 1.
    // The unknown name NOPE still occupies slot 1, so slot numbers go on matching the places in
    // the vehicle's list.
    ASSERT_EQ(CombatObjects.Count, 2);
    EXPECT_EQ(CombatObjects.Entries[0].Mode, 2);
    EXPECT_EQ(CombatObjects.Entries[0].Slots[0].Rounds, 100);
    EXPECT_EQ(CombatObjects.Entries[0].Slots[1].Rounds, 0);
    EXPECT_EQ(fake::Count("Warning: Loading object 7 unable to find weapon 'NOPE'"), 1);
    EXPECT_EQ(CombatObjects.Entries[1].Mode, 1);
}

TEST_F(CombatTest, VehicleTextsHoldingABlankCountAsEmpty) {
    Write("Weapons.cfg", WeaponLine("ZU23") + WeaponLine("SA13"));
    Write("Vehicles.cfg",
          "Two Words,text,type,0,0,0,Model_A,ZU23\n"
          "NAME,two words,type,0,0,0,Model_B,ZU23\n"
          "NAME,text,ty pe,0,0,0,Model_C,ZU23\n"
          "KEPT,text,type,0,0,0,Model_D,ZU23,AK 47,SA13\n");
    ASSERT_EQ(LoadWeapons(), 1);
    ASSERT_EQ(LoadVehicles(), 1);
    ASSERT_EQ(VehicleTable.Count, 1) << "a required text holding a blank drops its line";
    const Vehicle& v = VehicleTable.Entries[0];
    // SA13 is a defined weapon, yet it is not read because "AK 47" before it ended the list. No
    // undefined weapon is logged either, as the text with the blank counts as the end and not as a
    // name. Unused places keep the index -1.
    EXPECT_STREQ(v.Title, "Model_D");
    EXPECT_STREQ(v.Weapons[0], "ZU23");
    EXPECT_STREQ(v.Weapons[1], "") << "a weapon name holding a blank ends the list";
    EXPECT_STREQ(v.Weapons[2], "");
    EXPECT_EQ(v.WeaponIndex[2], -1);
    EXPECT_EQ(fake::CountPrefix("Vehicle KEPT - Undefined Weapon"), 0);
}

// The program reads Vehicles.cfg itself: only kept lines take places, the
// full table says so in the program's log, every column up to the title
// is required, and a line is read to its 255th character.
TEST_F(CombatTest, VehicleTableCountsKeptLinesAndNeedsEveryColumnToTheTitle) {
    Write("Weapons.cfg", WeaponLine("ZU23"));
    // The dropped line stands first on purpose: if it took a place, only V0 to V254 would fit and
    // the table would report itself full. With 256 good lines after it, V255 must land in entry
    // 255 without that report.
    std::string text = "BAD,text,type,0,0,0,Has Blank,ZU23\n";
    for (int i = 0; i < 256; ++i) text += "V" + std::to_string(i) + ",t,t,0,0,0,Model_" + std::to_string(i) + ",ZU23\n";
    Write("Vehicles.cfg", text);
    ASSERT_EQ(LoadWeapons(), 1);
    ASSERT_EQ(LoadVehicles(), 1);
    EXPECT_EQ(VehicleTable.Count, 256);
    EXPECT_STREQ(VehicleTable.Entries[255].Name, "V255");
    EXPECT_EQ(fake::Count("==> VehicleNext Reached! (B)"), 0);
    Write("Vehicles.cfg", text + "LAST,t,t,0,0,0,Model_Last,ZU23\n");
    ASSERT_EQ(LoadVehicles(), 1);
    EXPECT_EQ(VehicleTable.Count, 256);
    EXPECT_EQ(fake::Count("==> VehicleNext Reached! (B)"), 1);
    EXPECT_EQ(FindVehicle("Model_Last"), -1);

    // Each of the first three lines leaves one of columns 4, 5 and 6 empty, and the fourth stops
    // before the title in column 7. The last line shows where the requirement ends: a vehicle
    // without any weapon is kept.
    Write("Vehicles.cfg",
          "NO4,t,t,,0,0,Model_A,ZU23\n"
          "NO5,t,t,0,,0,Model_B,ZU23\n"
          "NO6,t,t,0,0,,Model_C,ZU23\n"
          "NO7,t,t,0,0,0\n"
          "ALL,t,t,0,0,0,Model_E\n");
    ASSERT_EQ(LoadVehicles(), 1);
    ASSERT_EQ(VehicleTable.Count, 1);
    EXPECT_STREQ(VehicleTable.Entries[0].Name, "ALL");

    // The 256th character of a line is not read: the weapon is ZU23.
    const std::string head = "LONG,t,t,0,0,0,";
    // The head has 15 characters and the tail ",ZU23X" has 6, so 256 - 15 - 6 = 235 letters make
    // the line exactly 256 long, with the X as its last character. One more character read would
    // give ZU23X, which is no weapon, and would show up as an undefined one.
    const std::string title(256 - head.size() - std::strlen(",ZU23X"), 'T');
    Write("Vehicles.cfg", head + title + ",ZU23X\n");
    ASSERT_EQ(LoadVehicles(), 1);
    ASSERT_EQ(VehicleTable.Count, 1);
    EXPECT_STREQ(VehicleTable.Entries[0].Weapons[0], "ZU23");
    EXPECT_EQ(VehicleTable.Entries[0].WeaponIndex[0], 0);
    EXPECT_EQ(fake::CountPrefix("Vehicle LONG - Undefined Weapon"), 0);
}

TEST_F(CombatTest, ASlotWithoutReloadsIsResuppliedAfterItsTime) {
    Write("Weapons.cfg", WeaponLine("ZU23"));  // 100 rounds, reload 10 cycles, 2 reloads
    Write("Vehicles.cfg", "ZSU,text,type,0,0,0,ZSU_Model,ZU23\n");
    ASSERT_EQ(LoadWeapons(), 1);
    ASSERT_EQ(LoadVehicles(), 1);
    // With resupply 1 the wait is 1 x 60 cycles. The expectations below pin it from both sides:
    // after 59 cycles there are still no reloads, and the 60th brings the weapon's 2 reloads back.
    kvx::KorivOptions.resupply = 1;
    UserAt(47.0, -122.0, 2000);
    AddAi(7, "ZSU_Model", 47.01, -122.0);
    SyncCombatObjects();
    ASSERT_EQ(CombatObjects.Count, 1);
    WeaponSlot& slot = CombatObjects.Entries[0].Slots[0];
    slot.Rounds = 5;  // the last load, partly spent
    slot.Reloads = 0;
    for (int k = 0; k < 59; ++k) ReloadCycle();
    EXPECT_EQ(slot.Reloads, 0);
    ReloadCycle();
    EXPECT_EQ(slot.Reloads, 2) << "RESUPPLY x 60 cycles after the reloads ran out";
    // The resupply also starts a normal reload although 5 rounds are left in the slot. Ten more
    // cycles count it down to 0, and the slot then holds the full 100.
    EXPECT_EQ(slot.ReloadCountdown, 10);
    for (int k = 0; k < 10; ++k) ReloadCycle();
    EXPECT_EQ(slot.Rounds, 100);
    EXPECT_EQ(slot.ReloadCountdown, 0);
}

TEST_F(CombatTest, FriendsFileTagsMatchingObjectsAndIsGone) {
    UserAt(47.0, -122.0, 2000);
    AddAi(501, "Jeep", 47.01, -122.0);
    AddAi(502, "Tank", 47.01, -122.0);
    SyncCombatObjects();
    // An entry must match in both id and title. 501 matches because letter case is ignored, 502
    // fails because that object is titled Tank, and 999 has no object. The line holding only 9 has
    // no title and is not counted, which leaves 3 entries and 1 tag.
    Write("FOL.txt", "; friends\n501,JEEP\n502,Jeep\n9\n999,Nothing\n");
    ASSERT_EQ(LoadFriends(), 1);
    EXPECT_EQ(CombatObjects.Entries[FindCombatObject(501)].Friendly, 1);
    EXPECT_EQ(CombatObjects.Entries[FindCombatObject(502)].Friendly, 0);
    EXPECT_EQ(fake::Count("Processing FOL.txt"), 1);
    EXPECT_EQ(fake::Count("Entries in file: 3 Friends tagged: 1"), 1);
    // The file is used up by reading it, so a second load reports -1 and does not tag again.
    EXPECT_FALSE(fs::exists(Config("FOL.txt")));
    EXPECT_EQ(LoadFriends(), -1);
}

// The title is matched with its blanks trimmed and its tabs dropped.
TEST_F(CombatTest, FriendsTitlesAreTrimmedAndFreeOfTabs) {
    UserAt(47.0, -122.0, 2000);
    AddAi(7, "Truck_A", 47.01, -122.0);
    AddAi(8, "Truck_B", 47.01, -122.0);
    AddAi(9, "Truck_C", 47.01, -122.0);
    SyncCombatObjects();
    // The three titles have a blank in front, a tab in front with blanks behind, and a tab in the
    // middle. The last one matches Truck_C only because inner tabs are taken out and not turned
    // into blanks.
    Write("FOL.txt", "7, Truck_A\n8,\tTruck_B  \n9,Truck\t_C\n");
    ASSERT_EQ(LoadFriends(), 1);
    EXPECT_EQ(CombatObjects.Entries[FindCombatObject(7)].Friendly, 1);
    EXPECT_EQ(CombatObjects.Entries[FindCombatObject(8)].Friendly, 1);
    EXPECT_EQ(CombatObjects.Entries[FindCombatObject(9)].Friendly, 1);
    EXPECT_EQ(fake::Count("Entries in file: 3 Friends tagged: 3"), 1);
}

TEST_F(CombatTest, HelpersReadTheBlockMeasureAndSplitFields) {
    // The outputs start with values other than zero, so a read that left them untouched would not
    // pass for one that returned 0.
    double v = 5;
    int n = 5;
    char text[256] = "x";
    GetAVar("(A:PLANE LATITUDE,degrees)", &v, &n, text);
    EXPECT_EQ(v, 0) << "no block yet";
    GetAVar("(L:X,bool)", &v, &n, text);
    EXPECT_EQ(fake::Count("ERROR: Misformatted Avar: (L:X,bool)"), 1);
    // The argument lies in the buffer that Format returns, and an error message built there would
    // overwrite the name while it is still being read. The log must therefore name Y, which
    // requires the reader to take its own copy first.
    GetAVar(Format("(L:%s,bool)", "Y"), &v, &n, text);
    EXPECT_EQ(fake::Count("ERROR: Misformatted Avar: (L:Y,bool)"), 1) << "a text in Format's own buffer";
    UserAt(47.5, -122.25, 1200);
    fake::SetUser("PAYLOAD STATION WEIGHT:3", 170);
    // Variable names match whatever their letter case, and an index such as ":3" belongs to the
    // name.
    GetAVar("(A:plane latitude,degrees)", &v, &n, text);
    EXPECT_EQ(v, 47.5);
    GetAVar("(A:PAYLOAD STATION WEIGHT:3,pounds)", &v, &n, text);
    EXPECT_EQ(n, 170);
    GetAVar("(A:NO SUCH THING,bool)", &v, &n, text);
    EXPECT_EQ(fake::Count("ERROR: Unimplemented Avar: NO SUCH THING"), 1);

    double bearing = -1;
    EXPECT_EQ(GreatCircle(&bearing, 47, -122, 47, -122), 0);
    EXPECT_NEAR(GreatCircle(&bearing, 0, 0, 1, 0), 60.0, 0.01);
    EXPECT_EQ(bearing, 180) << "from point 2 (north) to point 1";
    EXPECT_NEAR(CourseTo(0, 0, 0, 1), 90, 1e-6);
    double lat = 0, lon = 0;
    // Course 90 from 179.99 crosses the 180 degree meridian. Without the folding the longitude
    // would come out just above 180 and fail the comparison.
    DestinationPoint(0, 179.99, 5000, 90, &lat, &lon);
    EXPECT_LT(lon, -179.9) << "folded into -180..180";

    SetFieldLine("ab:cd");
    // A colon ends a field as well, and the position stays on the delimiter instead of moving past
    // it, so a caller can see what ended the field.
    NextField(0, 64);
    EXPECT_STREQ(Fields.Field, "ab");
    EXPECT_EQ(Fields.Line[Fields.Position], ':');
    char cut[4];
    // A copy that has to be cut still reports 0: four bytes take "abc" and the terminator. Only a
    // size of 0, where not even the terminator fits, reports -1.
    EXPECT_EQ(BoundedCopy(cut, sizeof cut, "abcdef"), 0);
    EXPECT_STREQ(cut, "abc");
    EXPECT_EQ(BoundedCopy(cut, 0, "a"), -1);
    EXPECT_EQ(TitleClass("Bunker_dam"), 2);
}

TEST_F(CombatTest, CoursesDistancesAndTheBlocksValidity) {
    // GreatCircle's course runs from point 2 to point 1.
    const struct {
        double lat1, lon1, lat2, lon2, nm, course;
    } cases[] = {
        {0, 0, 0, 1, 60.0, 270},   // point 1 west of point 2
        {0, 1, 0, 0, 60.0, 90},    // point 1 east of point 2
        {1, 0, 0, 0, 60.0, 0},     // point 1 north: on one meridian
        {0, 0, 1, 0, 60.0, 180},   // point 1 south
        {0, 0, 0, 180, 10800, -1}, // antipodal
    };
    // An expected course of -1 marks the antipodal pair, whose course is not checked because great
    // circles leave such a point in all directions. Its distance is still fixed: 180 degrees x 60
    // = 10800 nm.
    for (const auto& c : cases) {
        double course = -1;
        EXPECT_NEAR(GreatCircle(&course, c.lat1, c.lon1, c.lat2, c.lon2), c.nm, 0.01) << c.lat1 << "," << c.lon1;
        if (c.course >= 0) {
            EXPECT_NEAR(course, c.course, 1e-6) << c.lat1 << "," << c.lon1;
        }
    }
    double b = 0;
    // One degree is 60 nm, and 60 x 1852 = 111120 metres. RangeBearing returns the distance in
    // nautical miles and leaves the magnetic bearing in a global, which has to be read before the
    // next call replaces it. A variation of 20 gives 90 - 20 = 70, and 100 gives -10, folded to
    // 350.
    EXPECT_EQ(DistanceMetres(&b, 0, 0, 0, 1), 111120);
    EXPECT_EQ(RangeBearing(0, 0, 0, 1, 20), 60);
    EXPECT_NEAR(LastMagneticBearing, 70, 1e-6) << "true 90 less the variation, from point 1 to 2";
    RangeBearing(0, 0, 0, 1, 100);
    EXPECT_NEAR(LastMagneticBearing, 350, 1e-6) << "folded into 0..360";

    double v = 0;
    int n = 0;
    char text[256];
    fake::SetUser("PLANE LATITUDE", 47.5);
    fake::SetUser("SIM ON GROUND", 2);
    GetAVar("(A:PLANE LATITUDE,degrees)", &v, &n, text);
    EXPECT_EQ(v, 0) << "a block whose ground flag is neither 0 nor 1 is not valid";
    fake::SetUser("SIM ON GROUND", 1);
    // The brake indicator is answered from the left brake's position, so the name asked for and
    // the value set differ here.
    fake::SetUser("BRAKE LEFT POSITION", 0.75);
    GetAVar("(A:BRAKE INDICATOR,position)", &v, &n, text);
    EXPECT_EQ(v, 0.75);
    for (int k = 0; k < 250; ++k) GetAVar("(A:NOT THERE,bool)", &v, &n, text);
    EXPECT_EQ(fake::Count("ERROR: Unimplemented Avar: NOT THERE"), 200);

    // TrimTrailing does more than its name says: after the trailing blanks are gone, a text with a
    // blank inside is emptied altogether. "a b " becomes "a b" and then the empty string, while
    // "ab" is kept.
    char trimmed[16] = " \tab \t";
    TrimLeading(trimmed);
    TrimTrailing(trimmed);
    EXPECT_STREQ(trimmed, "ab");
    char blank[16] = "a b ";
    TrimTrailing(blank);
    EXPECT_STREQ(blank, "") << "a text still holding a blank is emptied";
}

TEST_F(CombatTest, ALongUnknownAVarNameIsLoggedByNameAtMost200Times) {
    double v = 5;
    int n = 5;
    char text[256] = "x";
    const std::string name(150, 'q');
    for (int k = 0; k < 250; ++k) GetAVar(("(A:" + name + ",bool)").c_str(), &v, &n, text);
    EXPECT_EQ(fake::CountPrefix("ERROR: Unimplemented Avar: "), 200);
    EXPECT_EQ(fake::Count("ERROR: Unimplemented Avar: " + std::string(150, 'Q')), 200) << "the name, upper-cased";
    // These values come from the 250th call, made long after logging stopped at 200. The outputs
    // must be cleared whether or not the error is still written to the log.
    EXPECT_EQ(v, 0);
    EXPECT_EQ(n, 0);
    EXPECT_STREQ(text, "");
}

TEST_F(CombatTest, FormatWritesWhatPrintfWrites) {
    const std::string longName(600, 'n');
    char expect[512];
    // The lowest int is written as a subtraction because the literal 2147483648 does not fit an
    // int. It checks that Format handles the one value whose sign cannot simply be flipped.
    std::snprintf(expect, sizeof expect, "%s (object %d) shooting %s at user (chance of hit=%d)", "ZSU", -2147483647 - 1,
                  "GUN7", 100);
    EXPECT_STREQ(Format("%s (object %d) shooting %s at user (chance of hit=%d)", "ZSU", -2147483647 - 1, "GUN7", 100),
                 expect);
    // The text before the name, "50% of ", takes 7 characters, so 504 of the 600 letters fit into
    // the 511. In the next case the letters fill the buffer alone and the number after them must
    // vanish without a trace.
    std::snprintf(expect, sizeof expect, "%d%% of %s", 50, longName.c_str());
    EXPECT_STREQ(Format("%d%% of %s", 50, longName.c_str()), expect) << "cut to 511 characters";
    std::snprintf(expect, sizeof expect, "%s%d", longName.c_str(), 7);
    EXPECT_STREQ(Format("%s%d", longName.c_str(), 7), expect);
    std::snprintf(expect, sizeof expect, "Alt=%fFT at %d", 1234.5, 3);
    EXPECT_STREQ(Format("Alt=%fFT at %d", 1234.5, 3), expect) << "other conversions as before";
    EXPECT_STREQ(Format("plain"), "plain");
    EXPECT_STREQ(Format("%s", ""), "");
}

TEST_F(CombatTest, NewObjectsByDistanceTitleAndDifficulty) {
    UserAt(0, 0, 2000);
    // A degree of latitude is 60 nm on this sphere.
    const struct {
        const char* title;
        double nm;
        bool added;
    } cases[] = {{"SAM_A", 100.5, true}, {"SAM_B", 101.0, false}, {"AAW_Tracer", 1.0, false},
                 {"VRS_Thing", 1.0, false}, {"CSW_Gun", 1.0, false}};
    int id = 10;
    for (const auto& c : cases) {
        // Dividing by 60 turns nautical miles into degrees of latitude, as 100.5 / 60 = 1.675. The
        // first two titles bracket the distance limit, between 100.5 and 101 nm. The other three
        // are only 1 nm away, so it is their title prefix that keeps them out.
        const int i = AddAi(id++, c.title, c.nm / 60.0, 0);
        const int before = CombatObjects.Count;
        AddCombatObject(i, -1, 0, 0, 0);
        EXPECT_EQ(CombatObjects.Count - before, c.added ? 1 : 0) << c.title;
    }
    kvx::KorivOptions.difficulty = 3;
    win::Srand(7);
    const int i = AddAi(99, "ANY", 0.1, 0);
    // The skill is drawn at random, so 200 draws with a fixed seed check its bounds and a failure
    // can be repeated. Each draw appends a record, and the count is set back so that entry 0 is
    // the one just made.
    for (int k = 0; k < 200; ++k) {
        CombatObjects.Count = 0;
        AddCombatObject(i, -1, 0, 0, 0);
        const int skill = CombatObjects.Entries[0].Skill;
        EXPECT_GE(skill, 5);
        EXPECT_LE(skill, 8);
    }
}

// Most rows change one factor from a base of 50, which is 100 x (1 - 2000 / 4000). Speed takes off
// 300 / 600, giving 25, and a crossing angle of 45 halves that to 12.5. At 90 degrees the angle
// factor stops at 0.25, giving 6.25, and beyond 90 it rises again, so 135 equals 45. A light would
// double 50 to 100, but the cap holds it at 95.
TEST_F(CombatTest, HitChanceFormulaCases) {
    const struct {
        HitChanceInputs in;
        double expected;
    } cases[] = {
        // range, ceiling, distance, height, speed, angle, lights, time, bank, bonus
        {{4000, 20000, 4000, 500, 0, 0, 0, 1, 0, 0}, 0.0},       // at the range's end
        {{4000, 20000, 4000, 500, 0, 0, 0, 1, 0, 50}, 10.0},     // only the bonus
        {{4000, 20000, 2000, 500, 0, 0, 0, 1, 0, 0}, 50.0},      // half range
        {{4000, 20000, 2000, 500, 0, 0, 1, 1, 0, 0}, 95.0},      // a light doubles, capped
        {{4000, 20000, 2000, 500, 0, 0, 0, 3, 0, 0}, 25.0},      // night, dark: halved
        {{4000, 20000, 2000, 500, 0, 0, 0, 1, 360, 0}, 25.0},    // banked 360: half
        {{4000, 20000, 2000, 10000, 0, 0, 0, 1, 0, 0}, 25.0},    // half the ceiling
        {{4000, 20000, 2000, 500, 300, 0, 0, 1, 0, 0}, 25.0},    // 300 kt: half
        {{4000, 20000, 2000, 500, 300, 45, 0, 1, 0, 0}, 12.5},   // crossing at 45 degrees
        {{4000, 20000, 2000, 500, 300, 90, 0, 1, 0, 0}, 6.25},   // broadside: floor 0.25
        {{4000, 20000, 2000, 500, 300, 135, 0, 1, 0, 0}, 12.5},  // receding like approaching
        {{4000, 20000, 2000, 500, 900, 0, 0, 1, 0, 0}, 2.5},     // 600 kt and up: 0.05
    };
    for (const auto& c : cases) EXPECT_NEAR(HitChanceFormula(c.in), c.expected, 1e-9) << c.in.Distance;
}

TEST_F(CombatTest, EachShotOfAnAimedGunIsRatedOnItsOwnRange) {
    Write("Weapons.cfg", WeaponLine("ZU23", "GUN", 1, 4000, 50));
    Write("Vehicles.cfg", "ZSU,text,type,0,0,0,ZSU_Model,ZU23\n");
    ASSERT_EQ(LoadWeapons(), 1);
    ASSERT_EQ(LoadVehicles(), 1);
    UserAt(0, 0, 2000);
    kvx::KorivOptions.friendlyIp = 0;
    // Two guns, one at 1000 m and one at 3000 m from the user.
    AddAi(1, "user", 0, 0);  // the list's first place
    // The entry only keeps the first place of the list occupied. Marked as not filled, it gets no
    // combat record, so the two guns become records 0 and 1.
    AiObjectList.Entries[0].Filled = 0;
    AddAi(20, "ZSU_Model", 1000 * 0.0005399568034557236 / 60.0, 0);
    AddAi(21, "ZSU_Model", 3000 * 0.0005399568034557236 / 60.0, 0);
    SyncCombatObjects();
    ASSERT_EQ(CombatObjects.Count, 2);
    for (int i = 0; i < 2; ++i) {
        // The skill would otherwise be a random draw and make the chances below unpredictable. A
        // target of -1 means the user's aircraft.
        CombatObjects.Entries[i].Skill = 5;
        CombatObjects.Entries[i].Target = -1;
    }
    win::ScriptRand({0, 0});  // both rolls hit
    FireAtUser();
    // Chance = formula x skill / 10, the user at 2000 ft of a 20000 ft ceiling
    // (x 0.9): 75 x 0.9 / 2 = 33.75 -> 34; 25 x 0.9 / 2 = 11.25 -> 11.
    EXPECT_EQ(fake::Count("ZSU (object 20) shooting ZU23 at user (chance of hit=34)"), 1);
    EXPECT_EQ(fake::Count("ZSU (object 21) shooting ZU23 at user (chance of hit=11)"), 1);
    // A shot costs one round and leaves a mark in Fired, which the status list later shows once.
    EXPECT_EQ(CombatObjects.Entries[0].Slots[0].Rounds, 99);
    EXPECT_EQ(CombatObjects.Entries[0].Fired, 1);
}

TEST_F(CombatTest, GunsNeedTheLetterAAndTheirArc) {
    UserAt(0, 0, 2000);
    kvx::KorivOptions.friendlyIp = 0;
    const struct {
        const char* caps;
        int arc;
        double heading;
        bool fires;
    } cases[] = {{"G", 0, 0, false}, {"A", 90, 0, true}, {"A", 90, 40, true}, {"A", 90, 50, false},
                 {"A", 0, 180, true}};
    // An arc of 90 reaches 45 degrees to either side of the heading, so with the user at course 0
    // a heading of 40 fires and one of 50 does not. An arc of 0 sets no limit, which is why the
    // gun facing directly away still fires. The caps letter G alone does not allow fire at an
    // aircraft.
    for (const auto& c : cases) {
        ResetCombatState();
        fake::Log.clear();
        char line[400];
        std::snprintf(line, sizeof line, "1,C1,ZU23,0,GUN,%s,4000,0,20000,0,0,3,100,10,2,%d,900,50,0,0,1,50,2,0,*,\n",
                      c.caps, c.arc);
        Write("Weapons.cfg", line);
        Write("Vehicles.cfg", "ZSU,text,type,1,0,0,ZSU_Model,ZU23\n");
        LoadWeapons();
        LoadVehicles();
        // The gun stands south of the user, so the user lies at course 0.
        AddAi(20, "ZSU_Model", -0.01, 0);
        SyncCombatObjects();
        CombatObjects.Entries[0].Target = -1;
        CombatObjects.Entries[0].Heading = c.heading;
        win::ScriptRand({0, 0, 0});
        FireAtUser();
        EXPECT_EQ(fake::CountPrefix("ZSU (object 20) shooting"), c.fires ? 1 : 0) << c.caps << " " << c.heading;
    }
}

TEST_F(CombatTest, DamageWithEveryRollFailingTriggersNothing) {
    Write("Weapons.cfg", WeaponLine("SA7", "MISSILE", 1, 4000, 50));
    LoadWeapons();
    // The damage table has 36 rows, walked from 35 down to 0 with one roll each, so the script
    // holds exactly 36 rolls. ApplyDamage returns 2 when no row is picked and 3 when a failure is
    // triggered.
    win::ScriptRand(std::vector<int>(36, 99));
    EXPECT_EQ(ApplyDamage(0), 2);
    EXPECT_TRUE(fake::Packets.empty());
    EXPECT_EQ(fake::CountPrefix("Aircraft Damage"), 0);

    // Rows 0 to 12 and 14 are never picked, even by a roll of 0; row 13 is.
    std::vector<int> rolls(21, 99);  // rows 35 down to 15
    rolls.push_back(0);              // row 14
    rolls.push_back(99);             // row 13
    rolls.insert(rolls.end(), 13, 0);
    win::ScriptRand(rolls);
    EXPECT_EQ(ApplyDamage(0), 2);
    // The walk starts at row 35, so index 22 belongs to row 35 - 22 = 13. Changing this single
    // roll from 99 to 0 is what turns the result from 2 into 3.
    rolls[22] = 0;
    win::ScriptRand(rolls);
    EXPECT_EQ(ApplyDamage(0), 3);
    EXPECT_EQ(fake::Count("Aircraft Damage (potency 50) - Attitude Indicator INOP"), 1);
    EXPECT_TRUE(fake::Packet("SetDataOnSimObject (PPF_ATTITUDE)"));

    // Potency 99: every row passed over fails and fires engine 1.
    WeaponTable.Entries[0].Potency = 99;
    fake::Packets.clear();
    std::vector<int> catastrophic;
    // At this potency a row passed over draws a second roll, so the script needs a pair for each
    // row, 72 in all. A script with one roll per row would shift after the first row and feed row
    // rolls to the wrong question.
    for (int row = 0; row < 36; ++row) catastrophic.insert(catastrophic.end(), {99, 1});  // no control code
    // ScriptRand adds to the rolls already waiting, so any that the previous call did not draw
    // would come before the new ones and shift the whole sequence.
    win::ClearRandScript();
    win::ScriptRand(catastrophic);
    EXPECT_EQ(ApplyDamage(0), 2);
    EXPECT_EQ(fake::Count("Catastrophic damage (engine failure/fire)"), 36);
    EXPECT_TRUE(fake::Packet("TransmitClientEvent (ENG1 Fail)"));
    EXPECT_TRUE(fake::Packet("SetDataOnSimObject (ENGFIRE)"));
    EXPECT_EQ(Damage.PendingControl, 0);

    kvx::KorivOptions.invulnerable = 1;
    EXPECT_EQ(ApplyDamage(0), 0);
}

TEST_F(CombatTest, InAnEngineMissionDamageIsOnlyLoggedWhileTheLevelIsWritten) {
    Write("Weapons.cfg", WeaponLine("SA7", "MISSILE", 1, 4000, 100));
    LoadWeapons();
    Cycle.MissionNumber = 7;
    // Hit roll 0; rows 35 and 34 fail (99), row 33 "Engine Failure" (chance 5) takes roll 0.
    win::ScriptRand({0, 99, 99, 0});
    // Shooter -1 stands for no record and target -1 for the user. The hit is rated and counted as
    // usual and the level is written to the variable, but the trigger stops at the log, so the
    // fake receives no packet.
    EXPECT_EQ(ApplyHit(-1, 0, -1), 4);
    EXPECT_EQ(fake::Count("Damage Trigger (Code=700 Para1=1 Para2=0) skipped because of Skyhollow Mission 7"), 1);
    EXPECT_EQ(fake::Count("Aircraft Damage (potency 100) Transmitted to Skyhollow"), 1);
    EXPECT_TRUE(fake::Packets.empty()) << "nothing reaches the simulator";
    EXPECT_EQ(fake::LVarWrites["(L:KORIV_HIT, number)"], 4);
    EXPECT_EQ(Damage.MajorHits, 1);
    // A roll at or above the potency on the user is a minor hit.
    WeaponTable.Entries[0].Potency = 50;
    // Potency 50 and a roll of 99 make the hit minor, so level 1 replaces the 4 written before. No
    // rolls for damage rows are scripted because a minor hit is not expected to need them.
    win::ScriptRand({99});
    EXPECT_EQ(ApplyHit(-1, 0, -1), 1);
    EXPECT_EQ(fake::Count("Aircraft Hit by SA7 (Minor Damage)"), 1);
    EXPECT_EQ(fake::LVarWrites["(L:KORIV_HIT, number)"], 1);
}

TEST_F(CombatTest, FailureCodesDefineTheirDataOnce) {
    UserAt(0, 0, 2000);
    // Failures are repeated to show that the data definition is made on first use only.
    // AddToDataDefinition appends to a definition, so adding the same variable again would make
    // later writes expect the value twice. Engines 2 and 3 have a definition each, while the oil
    // leak has a single one.
    EXPECT_EQ(DamageTrigger(800, 2, 0), 1);
    EXPECT_EQ(DamageTrigger(800, 2, 0), 1);
    EXPECT_EQ(DamageTrigger(800, 3, 0), 1);
    EXPECT_EQ(DamageTrigger(500, 1, 5000), 1);
    EXPECT_EQ(DamageTrigger(500, 1, 5000), 1);
    int fires = 0, leaks = 0;
    for (const auto& p : fake::Packets) {
        // Searching backwards from position 0 makes this a test for the start of the text, and the
        // result adds 0 or 1 to the count.
        fires += p.rfind("AddToDataDefinition (ENG", 0) == 0;
        leaks += p == "AddToDataDefinition (OILLEAKPCT)";
    }
    EXPECT_EQ(fires, 2) << "engines 2 and 3, once each";
    EXPECT_EQ(leaks, 1);
    EXPECT_EQ(DamageTrigger(201, 1, 0), 1);
    EXPECT_TRUE(fake::Packet("SetDataOnSimObject (PPF_ALTIMETER)"));
    // Control failures return 0 and send nothing themselves: they only store their code, and
    // LoseControl does the work on later ticks.
    EXPECT_EQ(DamageTrigger(313, 1, 0), 0);
    EXPECT_EQ(Damage.PendingControl, 313);
    // The pending control failure acts on every tick.
    const struct {
        int code;
        std::vector<std::string> labels;
    } controls[] = {
        {312, {"TransmitClientEvent (Gear Lock Up)"}},
        {313, {"TransmitClientEvent (Aileron Lock)"}},
        {314, {"TransmitClientEvent (A/C out of control - aileron)",
               "TransmitClientEvent (A/C out of control - elevator)"}},
        {315, {"TransmitClientEvent (Elevator Lock)"}},
        {400, {}},
    };
    // LoseControl runs twice to show that acting does not clear the pending code, so twice the
    // labels are expected: 4 packets for 314. Code 400 comes last, after 315, and sends nothing,
    // which shows that a new code replaces the one before it.
    for (const auto& c : controls) {
        EXPECT_EQ(DamageTrigger(c.code, 1, 0), 0);
        fake::Packets.clear();
        LoseControl();
        LoseControl();
        EXPECT_EQ(fake::Packets.size(), 2 * c.labels.size()) << c.code;
        for (const auto& l : c.labels) EXPECT_TRUE(fake::Packet(l)) << l;
    }
    EXPECT_EQ(DamageTrigger(999, 1, 0), -1);
    // The engine's state is read before the event is sent, so a second failure of the same engine
    // sends no event. An unknown code, as in the line above, reports -1.
    fake::SetUser("GENERAL ENG FAILED:2", 1);
    fake::Packets.clear();
    DamageTrigger(700, 2, 0);
    EXPECT_FALSE(fake::Packet("TransmitClientEvent (ENG2 Fail)")) << "already failed";
}

TEST_F(CombatTest, EffectsLastTheirDurationAndEndByTheTimer) {
    UserAt(0, 0, 2000);
    // QueueEffect returns a request number and creates nothing yet. SpawnNextEffect takes one
    // request at a time into the effect table, and the object id arrives later through
    // AssignedObjectId, which finds the entry by that number.
    const int a = QueueEffect("DEZ_Exp_Air_Burst", 0, 0, 100, 0, 1, 0, 3, 1);
    const int b = QueueEffect("DEZ_Exp_Air_Flak", 0, 0, 100, 0, 1, 0, 3, 0);
    EXPECT_EQ(b, a + 1);
    SpawnNextEffect();
    EXPECT_EQ(EffectTable.Count, 1);
    EXPECT_GE(EffectTable.Entries[0].Altitude, 200) << "raised above the ground";
    SpawnNextEffect();
    EXPECT_EQ(EffectTable.Count, 2);
    AssignedObjectId(a, 300);
    EXPECT_EQ(EffectTable.Entries[0].Alive, 1);
    // The sweep finds the object in the list while its time runs: it stays.
    const int i = AddAi(300, "DEZ_Exp_Air_Burst", 0, 0);
    std::strcpy(AiObjectList.Entries[i].AtcId, "SKH001");
    std::strcpy(AiObjectList.Entries[i].AtcType, "Effect");
    RunEffectTimers();
    SweepEffects();
    ASSERT_EQ(FindEffectObject(300), 0);
    EXPECT_FALSE(fake::Packet("Effect Object Deleted"));
    // The duration is 3, so the third timer tick ends the effect. Ending only marks the entry and
    // sends the message: the entry keeps its place until the next sweep, which is why Ended can
    // still be read from it.
    RunEffectTimers();
    RunEffectTimers();
    EXPECT_TRUE(fake::Packet("Effect Ended"));
    EXPECT_EQ(EffectTable.Entries[0].Ended, 1);
    SweepEffects();
    EXPECT_EQ(FindEffectObject(300), -1);
    RemoveAllEffects();
    EXPECT_EQ(EffectTable.Count, 0);

    // Paused while an effect was being made: its object, once known, goes too.
    const int late = QueueEffect("DEZ_Exp_Air_Flak", 0, 0, 100, 0, 1, 0, 15, 0);
    SpawnNextEffect();
    RemoveAllEffects();
    // Clearing the packets here makes sure the removal found below was caused by the late answer
    // and not by RemoveAllEffects. For this to work the request must be remembered after its table
    // entry is gone.
    fake::Packets.clear();
    AssignedObjectId(late, 301);
    EXPECT_TRUE(fake::Packet("Effect Object Removed"));
    EXPECT_EQ(EffectTable.Count, 0);
}

TEST_F(CombatTest, EffectRequestsSpawnInTheirOrderAndAFullQueueRefuses) {
    UserAt(0, 0, 2000);
    std::vector<int> numbers;
    // The running number k is passed along to make the requests distinct, and the returned numbers
    // record the order in which they must come out.
    for (int k = 0; k < EffectQueueMax; ++k) numbers.push_back(QueueEffect("DEZ_Muzzle_Flash", 0, 0, 10, k, 0, 0, 3, 0));
    EXPECT_EQ(QueueEffect("DEZ_Muzzle_Flash", 0, 0, 10, 0, 0, 0, 3, 0), -1) << "the queue is full";
    // Taken one by one while new ones come in: the order holds past the
    // queue's end.
    for (int k = 0; k < 100; ++k) {
        SpawnNextEffect();
        numbers.push_back(QueueEffect("DEZ_Exp_Air_Flak", 0, 0, 10, k, 0, 0, 3, 0));
        ASSERT_NE(numbers.back(), -1);
    }
    // Each earlier step took one request and added one, so the queue stayed full while its head
    // moved 100 places on. Exactly EffectQueueMax requests remain, and the first Flak follows
    // directly after the last muzzle flash.
    for (int k = 100; k < EffectQueueMax + 100; ++k) SpawnNextEffect();
    ASSERT_EQ(EffectQueue.Count, 0);
    ASSERT_EQ(EffectTable.Count, EffectQueueMax + 100);
    for (int k = 0; k < EffectTable.Count; ++k) EXPECT_EQ(EffectTable.Entries[k].RequestId, numbers[k]) << k;
    EXPECT_STREQ(EffectTable.Entries[EffectQueueMax].Title, "DEZ_Exp_Air_Flak");
}

TEST_F(CombatTest, AMissileThatPassesAndOpensSelfDestructs) {
    // Guidance 0: no steering roll ever succeeds.
    Write("Weapons.cfg", "2,SAM,SA7,0,MISSILE,A,8000,0,15000,0,0,1,4,60,1,0,1200,60,40,0,1,0,1,0,AAW_Missile,\n1,C,ZU23,0,GUN,A,4000,0,20000,0,0,3,100,10,2,0,900,50,0,0,1,50,2,0,*,\n");
    Write("Vehicles.cfg", "SAM,t,t,0,0,0,SAM_Model,SA7\n");
    LoadWeapons();
    LoadVehicles();
    UserAt(0, 0, 3000);
    AddAi(20, "SAM_Model", -0.02, 0);
    SyncCombatObjects();
    ASSERT_EQ(CombatObjects.Count, 1);
    // The projectile name "*" means none, so nothing is added and the result is 0. The entry added
    // next is therefore the first in the track table and carries the first request number,
    // ProjectileRequestBase.
    EXPECT_EQ(AddProjectile(0, 1, -1), 0) << "a weapon without a projectile flies nothing";
    ASSERT_EQ(AddProjectile(0, 0, -1), 1);
    UpdateProjectiles();  // launch
    EXPECT_TRUE(fake::Packet("AICreateSimulatedObject (Spawn Air: AAW_MISSILE)"));
    AssignedObjectId(ProjectileRequestBase, 900);
    ASSERT_EQ(TrackTable.Entries[0].ObjectId, 900);
    // This plays the simulator's position answer for the missile, at the user's height and a given
    // distance north of the user. UpdateProjectiles works with the last answer, so a test moves
    // the missile by sending another.
    auto at = [](double metresNorth) {
        ObjectData d{};
        d.ObjectId = 900;
        d.Latitude = metresNorth * 0.0005399568034557236 / 60.0;
        d.Longitude = 0.0001;
        d.Altitude = 3000;
        d.AltAboveGround = 3000;
        ObjectUpdate(d);
    };
    at(150);
    // Coming within 150 m is only remembered as a near pass, and repeated updates at that distance
    // do not end the missile. It takes the next answer, 450 m away, to show that the distance is
    // opening, and only then is it given up as missed.
    for (int i = 0; i < 8; ++i) UpdateProjectiles();
    EXPECT_EQ(TrackTable.Entries[0].NearPass, 1);
    EXPECT_EQ(TrackTable.Entries[0].Gone, 0);
    at(450);
    UpdateProjectiles();
    EXPECT_EQ(TrackTable.Entries[0].Gone, 1);
    EXPECT_TRUE(fake::Packet("Missile Missed"));
    EXPECT_EQ(fake::CountPrefix("Missile SA7 self-destructed (missed) at MFT="), 1);
    EXPECT_GE(fake::CountPrefix("Time="), 1) << "the track log follows";
    // UpdateProjectiles ran nine times after the object was assigned, yet only two position
    // answers came in. The count shows that the track follows the answers and not the cycles.
    int updates = 0;
    for (const auto& l : fake::Log) updates += l.find(" UPDATE Pos=(") != std::string::npos;
    EXPECT_EQ(updates, 2) << "one line for each position answer";
    PurgeProjectiles();
    EXPECT_EQ(TrackTable.Count, 0);
}

TEST_F(CombatTest, AnEmptyObjectListIsNotAskedForAgain) {
    UserAt(0, 0, 3000);
    // One pass of 129 cycles is long enough for the list request to come round once, so the number
    // of requests can be compared from pass to pass.
    auto pass = [] {
        for (int i = 0; i < 129; ++i) CombatCycle();
    };
    pass();
    EXPECT_EQ(Cycle.ListRequests, 1);
    AiObject a{};
    a.ObjectId = 5;
    std::strcpy(a.Title, "Thing");
    AiListIntake(&a, 1, 2);
    pass();
    EXPECT_EQ(Cycle.ListRequests, 2) << "a filled answer asks again";
    // An answer with no objects leaves nothing pending. Two passes follow, so a request that was
    // merely late would still be noticed.
    AiListIntake(nullptr, 0, 0);
    pass();
    pass();
    EXPECT_EQ(Cycle.ListRequests, 2) << "an answer without objects does not";
}

TEST_F(CombatTest, OtherCombatAddOnsAreDetectedAfterTheThirdListRequest) {
    UserAt(0, 0, 3000);
    fake::LVars["(L:VRSTP TACPACK PRESENT,number)"] = 1;
    AddAi(5, "Bunker_ops", 0.1, 0);
    AddAi(6, "CSW_Gun_des", 0.1, 0);  // the suffix decides first
    auto pass = [] {
        for (int i = 0; i < 129; ++i) CombatCycle();
    };
    // This refers to the live options, so values changed by the cycle can be read through it
    // without fetching it again.
    const kvx::CombatOptions& o = KorivOptions();
    for (int request = 1; request <= 2; ++request) {
        pass();
        // No answer arrives in this test, so the flag is set by hand. Otherwise the cycle would
        // not ask again and the third request, where the detection runs, would not be reached.
        Cycle.ListPending = 1;
    }
    EXPECT_EQ(o.fsxAtWar, 0);
    EXPECT_EQ(o.tacPack, 0);
    pass();
    EXPECT_EQ(Cycle.ListRequests, 3);
    EXPECT_EQ(o.fsxAtWar, 2);
    EXPECT_EQ(o.tacPack, 2) << "the other add-on's variable";
    EXPECT_EQ(o.csWeapon, 0) << "a class suffix is not read as a prefix too";

    kvx::KorivOptions.tacPack = 0;
    kvx::KorivOptions.fsxAtWar = 0;
    fake::LVars.clear();
    AiObjectList.Count = 0;
    AddAi(7, "CSW_Gun", 0.1, 0);
    AddAi(8, "VRS_Thing", 0.1, 0);
    // Starting from 2 makes the next pass the third request. The variable is gone this time, so
    // the title prefixes alone must decide: CSW_ for one option and VRS_ for the other. Neither
    // title has a class suffix, so fsxAtWar stays 0.
    Cycle.ListRequests = 2;
    Cycle.ListPending = 1;
    pass();
    EXPECT_EQ(o.csWeapon, 2);
    EXPECT_EQ(o.tacPack, 2);
    EXPECT_EQ(o.fsxAtWar, 0);
}

TEST_F(CombatTest, SlewTruceStopsTargetingButNotReloads) {
    Write("Weapons.cfg", WeaponLine("ZU23"));
    Write("Vehicles.cfg", "ZSU,text,type,0,0,0,ZSU_Model,ZU23\n");
    UserAt(0, 0, 2000);
    fake::SetUser("IS SLEW ACTIVE", 1);
    kvx::KorivOptions.slewTruce = 2;
    kvx::KorivOptions.friendlyIp = 0;
    AddAi(20, "ZSU_Model", 0.01, 0);
    auto pass = [] {
        for (int i = 0; i < 129; ++i) CombatCycle();
    };
    ASSERT_EQ(LoadWeapons(), 1);
    ASSERT_EQ(LoadVehicles(), 1);
    Cycle.Started = 1;
    Cycle.ListRequests = 4;
    pass();
    ASSERT_EQ(CombatObjects.Count, 1);
    CombatObject& c = CombatObjects.Entries[0];
    // One pass runs the reload step once, so 5 must become 4 even though targeting is held back.
    // The reference stays good because no object joins or leaves while it is in use.
    c.Slots[0].ReloadCountdown = 5;
    pass();
    EXPECT_EQ(c.Target, 0) << "no target while the user slews";
    EXPECT_EQ(fake::CountPrefix("Object 20 (ZSU) targetting the user aircraft"), 0);
    EXPECT_EQ(c.Slots[0].ReloadCountdown, 4) << "reloads go on";
    // Ending the slew is the only change before the last pass, so the target chosen now proves
    // that the truce alone had held the gun back.
    fake::SetUser("IS SLEW ACTIVE", 0);
    pass();
    EXPECT_EQ(fake::CountPrefix("Object 20 (ZSU) targetting the user aircraft"), 1) << "the user aircraft in range";
}

TEST_F(CombatTest, FriendZoneThreatsAndVanishedObjects) {
    Write("Weapons.cfg", WeaponLine("ZU23"));
    Write("Vehicles.cfg", "ZSU,text,type,0,0,0,ZSU_Model,ZU23\nJET,text,type,0,0,0,Jet_Model,ZU23\n");
    ASSERT_EQ(LoadWeapons(), 1);
    ASSERT_EQ(LoadVehicles(), 1);
    UserAt(0, 0, 2000);
    kvx::KorivOptions.friendlyIp = 5;
    // The zone is 5 nm around the user, so 4.5 nm lies inside and 6 nm outside. The two airplanes
    // bracket the 40 nm threat limit in the same way, at 30 and 41 nm, and must be off the ground
    // to count.
    AddAi(20, "ZSU_Model", 4.5 / 60.0, 0);  // inside the zone
    AddAi(21, "ZSU_Model", 6.0 / 60.0, 0);  // outside
    const int jet = AddAi(30, "Jet_Model", 30.0 / 60.0, 0, "Airplane");
    AiObjectList.Entries[jet].OnGround = 0;
    const int far = AddAi(31, "Jet_Model", 41.0 / 60.0, 0, "Airplane");
    AiObjectList.Entries[far].OnGround = 0;
    SyncCombatObjects();
    ASSERT_EQ(CombatObjects.Count, 4);
    CheckFriends();
    EXPECT_EQ(CombatObjects.Entries[0].Friendly, 1);
    EXPECT_EQ(CombatObjects.Entries[1].Friendly, 0);
    UserAt(1, 1, 2000);
    // The gun is moved right next to the user's new position. If the zone travelled with the user,
    // it would now turn friendly.
    CombatObjects.Entries[1].Latitude = 1;  // the zone is set once, where the user first flew
    CombatObjects.Entries[1].Longitude = 1;
    CheckFriends();
    EXPECT_EQ(CombatObjects.Entries[1].Friendly, 0);

    UserAt(0, 0, 2000);
    UpdateThreats();
    ASSERT_EQ(ThreatTable.Count, 1) << "an airborne armed airplane within 40 nm";
    EXPECT_EQ(ThreatTable.Entries[0].ObjectId, 30);
    UpdateThreats();
    EXPECT_EQ(ThreatTable.Count, 1) << "listed once";

    AiObjectList.Entries[jet].Filled = 0;  // gone from the simulator's list
    ++AiObjectList.Generation;
    UpdateThreats();
    EXPECT_EQ(ThreatTable.Count, 0);
    // A vanished object is cleared in two places: UpdateThreats drops the threat entry, and this
    // sweep drops the combat record, taking the count from 4 to 3.
    VanishedSweep();
    EXPECT_EQ(CombatObjects.Count, 3);
    EXPECT_EQ(FindCombatObject(30), -1);
}

TEST_F(CombatTest, StatusListRowsAndTheirStates) {
    Write("Weapons.cfg", WeaponLine("ZU23"));
    Write("Vehicles.cfg", "ZSU,text,type,0,0,0,ZSU_Model,ZU23\n");
    LoadWeapons();
    LoadVehicles();
    UserAt(0, 0, 2000);
    AddAi(20, "ZSU_Model", 0.1, 0);
    AddAi(21, "Nothing_Known", 0.1, 0);
    AddAi(22, "ZSU_Model", 0.1, 0);
    SyncCombatObjects();
    ASSERT_EQ(CombatObjects.Count, 3);
    CombatObject& gun = CombatObjects.Entries[0];
    CombatObject& other = CombatObjects.Entries[2];
    other.Friendly = 1;
    // An empty slot has no rounds, which would normally decide the status text. Being friendly
    // must come first.
    other.Slots[0] = WeaponSlot{};
    gun.BurstDelay = 0;
    gun.Fired = 1;

    win::HWND list = win::CreateWindowEx(0, win::WC_LISTVIEW, "", win::LVS_REPORT, 3, 63, 733, 550, nullptr,
                                         nullptr, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    // RefreshStatusList finds its window through this global, so it is set before the first
    // refresh. At the end it is cleared before the window is destroyed, which leaves no stale
    // handle behind.
    StatusListWindow = list;
    RefreshStatusList();
    EXPECT_EQ(win::SendMessage(list, win::LVM_GETITEMCOUNT, 0, 0), 2) << "the unknown title gets no row";
    // Rows are not record indices: the unknown title in record 1 gets no row, so row 1 shows
    // record 2. The list control copies the text into the buffer given in the item, with the row
    // in the first parameter and the column in the item.
    auto cell = [&](int row, int column) {
        char text[512] = "";
        win::LVITEM item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        win::SendMessage(list, win::LVM_GETITEMTEXT, static_cast<win::WPARAM>(row),
                         reinterpret_cast<win::LPARAM>(&item));
        return std::string(text);
    };
    const int widths[7] = {128, 100, 60, 60, 80, 50, 400};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(win::SendMessage(list, win::LVM_GETCOLUMNWIDTH, static_cast<win::WPARAM>(k), 0), widths[k]) << k;
    EXPECT_EQ(cell(0, 0), "ZSU");
    EXPECT_EQ(cell(0, 2), "0") << "the bearing from the user (south of it) to the object";
    // The object lies 0.1 degree north, and 0.1 x 60 = 6 nm.
    EXPECT_EQ(cell(0, 3), "6");
    EXPECT_EQ(cell(0, 4), "ZU23");
    EXPECT_EQ(cell(0, 5), "100");
    EXPECT_EQ(cell(0, 6), "Firing ZU23");
    EXPECT_EQ(cell(1, 6), "Friendly") << "friendly and out of ammunition";
    RefreshStatusList();
    // The first refresh used up the Fired mark, so the second one falls back to the plain state.
    EXPECT_EQ(cell(0, 6), "Ready") << "one shot shows once";
    gun.BurstDelay = 10;
    gun.Target = 777;  // left the list
    // StatusText is not a pure query: finding that target 777 is no longer in the list, it also
    // sets the target to 0. Pausing the program outranks even a target on the user, as the last
    // case shows.
    EXPECT_STREQ(StatusText(0), "Searching");
    EXPECT_EQ(gun.Target, 0);
    gun.Target = -1;
    EXPECT_STREQ(StatusText(0), "Targeted User Aircraft");
    Cycle.ProgramPaused = 1;
    EXPECT_STREQ(StatusText(0), "Paused");
    StatusListWindow = nullptr;
    win::DestroyWindow(list);
}


TEST_F(CombatTest, ProjectilesAgeOutWithoutTheirObjectOrTheirTarget) {
    Write("Weapons.cfg", "1,G,ZU23,0,GUN,A,4000,0,20000,0,0,3,100,10,2,0,900,50,0,0,1,50,2,0,AAW_Tracer,\n"
                         "2,M,SA7,0,MISSILE,A,8000,0,15000,0,0,1,4,60,1,0,1200,60,40,0,1,0,1,0,AAW_Missile,\n"
                         "3,R,S5,0,ROCKET,A,4000,0,15000,0,0,1,4,60,1,0,900,60,40,0,1,0,1,0,AAW_Rocket,\n"
                         "4,B,FAB,0,BOMB,A,4000,0,15000,0,0,1,4,60,1,0,300,60,40,0,1,0,1,0,AAW_Bomb,\n");
    Write("Vehicles.cfg", "SAM,t,t,0,0,0,SAM_Model,SA7\n");
    LoadWeapons();
    LoadVehicles();
    UserAt(0, 0, 3000);
    AddAi(20, "SAM_Model", -0.02, 0);
    SyncCombatObjects();
    ASSERT_EQ(CombatObjects.Count, 1);
    // The limits grow by kind: 640 updates for a gun round, 1280 for a missile, 1920 for a rocket
    // or a bomb. The last two cases repeat bomb and gun with an object assigned, because only then
    // is a timeout message sent for it.
    const struct {
        int weapon, limit;
        bool withObject;
        const char* label;
    } cases[] = {{0, 640, false, nullptr},           {1, 1280, false, nullptr},
                 {2, 1920, false, nullptr},          {3, 1920, false, nullptr},
                 {3, 1920, true, "Bomb Timeout"},    {0, 640, true, "Bullet Timeout"}};
    for (const auto& c : cases) {
        TrackTable.Count = 0;
        fake::Packets.clear();
        ASSERT_EQ(AddProjectile(0, c.weapon, -1), 1);
        const int request = TrackTable.Entries[0].RequestId;
        UpdateProjectiles();  // launch
        if (c.withObject) AssignedObjectId(request, 900);
        // The launching update does not count towards the age. After exactly the limit the
        // projectile is still there, and the next update ends it, so an error of one in the
        // comparison would be caught.
        for (int k = 0; k < c.limit; ++k) UpdateProjectiles();
        EXPECT_EQ(TrackTable.Entries[0].Gone, 0) << c.weapon;
        UpdateProjectiles();
        EXPECT_EQ(TrackTable.Entries[0].Gone, 1) << c.weapon << " ages out";
        if (c.label) {
            EXPECT_TRUE(fake::Packet(c.label)) << c.label;
        }
        if (!c.withObject) {
            // The simulator makes it after all: it is removed at once.
            AssignedObjectId(request, 901);
            EXPECT_TRUE(fake::Packet("Projectile Ended"));
            EXPECT_EQ(TrackTable.Entries[0].ObjectId, 0);
        }
    }

    // A missile whose aircraft target left the list still times out.
    TrackTable.Count = 0;
    const int target = AddAi(30, "Cessna", 0.01, 0, "Airplane");
    AiObjectList.Entries[target].OnGround = 0;
    // With an aircraft as target the launch takes two updates: the first asks for the target's
    // data, and the second launches once the answer has come. Against the user one update was
    // enough.
    ASSERT_EQ(AddProjectile(0, 1, 30), 1);
    UpdateProjectiles();  // asks for the target's data
    EXPECT_TRUE(fake::Packet("RequestDataOnSimObject (AI Object - once)"));
    ObjectData d{};
    d.ObjectId = 30;
    d.Latitude = 0.01;
    d.Longitude = 0.001;
    d.Altitude = 3000;
    d.AltAboveGround = 3000;
    ObjectUpdate(d);
    UpdateProjectiles();  // launch
    ASSERT_EQ(TrackTable.Entries[0].Created, 1);
    AssignedObjectId(TrackTable.Entries[0].RequestId, 902);
    AiObjectList.Entries[target].Filled = 0;
    ++AiObjectList.Generation;
    // The target is gone from the list, so the missile can no longer hit or miss it. Only its age
    // can end it, at 1280 + 1 updates, the same limit as before.
    for (int k = 0; k < 1281; ++k) UpdateProjectiles();
    EXPECT_EQ(TrackTable.Entries[0].Gone, 1);
    EXPECT_TRUE(fake::Packet("Missile Timeout"));
    EXPECT_EQ(fake::CountPrefix("Missile SA7 self-destructed (timeout) at MFT=1281"), 1);
}

TEST_F(CombatTest, AnAircraftGoingDownIsShotDownOnce) {
    Write("Weapons.cfg", WeaponLine("ZU23", "GUN", 1, 4000, 100));
    Write("Vehicles.cfg", "ZSU,t,t,0,0,0,ZSU_Model,ZU23\n");
    LoadWeapons();
    LoadVehicles();
    UserAt(0, 0, 3000);
    AddAi(20, "ZSU_Model", -0.02, 0);
    const int plane = AddAi(30, "Cessna", 0.01, 0, "Airplane");
    AiObjectList.Entries[plane].OnGround = 0;
    AiObjectList.Entries[plane].AltAboveGround = 2000;
    SyncCombatObjects();
    const int victim = FindCombatObject(30);
    ASSERT_GE(victim, 0);
    // The height is kept both in the object list and in the combat record. ShootDown goes by the
    // record, so that copy is set directly here and again further down.
    CombatObjects.Entries[victim].AltAboveGround = 2000;
    const int gun = FindCombatObject(20);
    CombatObjects.Entries[gun].Target = 30;
    win::ScriptRand({0, 0});  // both rounds hit
    EXPECT_EQ(ApplyHit(gun, 0, 30), 2);
    EXPECT_EQ(EffectQueue.Count, 1) << "an air burst at the aircraft";
    ShootDown(victim);
    EXPECT_TRUE(fake::Packet("AIReleaseControl (Projectile)"));
    // ShootDown works in stages, one step per call. The first call releases the aircraft from its
    // AI control, and while it is still high, further calls leave it in stage 3.
    ShootDown(victim);
    EXPECT_EQ(CombatObjects.Entries[victim].ShootDown, 3);
    EXPECT_EQ(CombatObjects.Entries[gun].Target, 0) << "nobody aims at a falling aircraft";
    // Hitting the falling aircraft again must not start the sequence over, so the log still holds
    // a single shoot-down line after two more calls.
    EXPECT_EQ(ApplyHit(FindCombatObject(20), 0, 30), 2);
    ShootDown(victim);
    ShootDown(victim);
    EXPECT_EQ(fake::Count("Aircraft 'Cessna' shot down by ZSU"), 1);
    EXPECT_EQ(CombatObjects.Entries[victim].ShootDown, 3) << "still falling";
    EXPECT_EQ(CombatObjects.Entries[victim].Removed, 0);

    // Near the ground it is frozen, moved away and leaves a ground blast.
    CombatObjects.Entries[victim].AltAboveGround = 20;
    const int queued = EffectQueue.Count;
    ShootDown(victim);
    EXPECT_TRUE(fake::Packet("TransmitClientEvent (Freeze LL)"));
    EXPECT_TRUE(fake::Packet("TransmitClientEvent (Slew On)"));
    EXPECT_TRUE(fake::Packet("SetDataOnSimObject (Move Away)"));
    EXPECT_EQ(EffectQueue.Count, queued + 1);
    // The queue is a ring, so the newest request lies at the head plus the count before it was
    // added, wrapped at the maximum.
    EXPECT_STREQ(EffectQueue.Entries[(EffectQueue.Head + queued) % EffectQueueMax].Title, "DEZ_Exp_Grd_HG");
    EXPECT_EQ(CombatObjects.Entries[victim].ShootDown, 0);
    // The record is only marked as removed and keeps its place, so it can still be read by index.
    // FindCombatObject passes over marked records and reports -1.
    EXPECT_EQ(CombatObjects.Entries[victim].Removed, 1);
    EXPECT_EQ(FindCombatObject(30), -1);
}


TEST_F(CombatTest, ShotsAtTheUserPassTheirGates) {
    Write("Weapons.cfg", WeaponLine("ZU23", "GUN", 1, 4000, 50));
    // The chances follow from range and skill 5. At 3990 m the formula gives 0.25, and half of it
    // rounds to 0. At 3760 m it gives 6, halved to 3. At 800 m it gives 80, halved to 40. The low
    // heights take nothing off. A skip roll below 70 or below 50 holds the shot back, so each
    // limit is tried from both sides.
    const struct {
        double metres, agl;
        int onGround, fixedChance, zone;  // zone: 1 set by this shot, 2 set before
        int skipRoll;                      // -1: no skip roll is drawn
        int chance;                        // -1: no shot
    } cases[] = {
        {3990, 500, 0, 0, 0, 69, -1},  // chance 0: 70 of 100 skipped
        {3990, 500, 0, 0, 0, 70, 0},   // the rest fire
        {3760, 500, 0, 0, 0, 49, -1},  // chance 3: 50 of 100 skipped
        {3760, 500, 0, 0, 0, 50, 3},
        {1000, 90, 0, 0, 0, -1, -1},   // low user beyond 900 m
        {800, 90, 0, 0, 0, -1, 40},    // low user within 900 m
        {800, 500, 0, 1, 0, -1, 100},  // fixed chance 5 x 100 x 5 / 10, capped
        {800, 500, 0, 0, 1, -1, -1},   // the zone starts at the airborne user
        {800, 5, 1, 0, 2, -1, -1},     // and shields the user on the ground
    };
    for (const auto& c : cases) {
        ResetCombatState();
        fake::Log.clear();
        win::ClearRandScript();
        Write("Vehicles.cfg", std::string("ZSU,text,type,") + (c.fixedChance ? "1" : "0") + ",0,0,ZSU_Model,ZU23\n");
        LoadWeapons();
        LoadVehicles();
        UserAt(0, 0, c.agl);
        // This must follow UserAt, which sets the flag to 0. The zone of 1 nm, or 1852 m, covers
        // the gun at 800 m in both zone cases.
        fake::SetUser("SIM ON GROUND", c.onGround);
        kvx::KorivOptions.friendlyIp = c.zone ? 1 : 0;
        if (c.zone == 2) Cycle.FriendZoneSet = 1;  // centre 0, 0: the user's place
        AddAi(20, "ZSU_Model", -c.metres * 0.0005399568034557236 / 60.0, 0);
        SyncCombatObjects();
        ASSERT_EQ(CombatObjects.Count, 1);
        CombatObjects.Entries[0].Target = -1;
        CombatObjects.Entries[0].Skill = 5;
        // The roll for skipping is drawn before the rolls for hitting, so it goes into the script
        // first. Where no skip roll is expected none is added, as it would be taken for a hit
        // roll.
        if (c.skipRoll >= 0) win::ScriptRand({c.skipRoll});
        win::ScriptRand({99, 99, 99});  // the shot misses
        FireAtUser();
        const std::string line = "ZSU (object 20) shooting ZU23 at user (chance of hit=" + std::to_string(c.chance) + ")";
        // The prefix count notices a shot whatever its chance, so a case that should stay silent
        // cannot pass merely because the number differs.
        EXPECT_EQ(fake::CountPrefix("ZSU (object 20) shooting"), c.chance < 0 ? 0 : 1) << c.metres << " " << c.agl;
        if (c.chance >= 0) {
            EXPECT_EQ(fake::Count(line), 1) << line;
        }
    }
}


TEST_F(CombatTest, TargetsAreChosenAndDropped) {
    Write("Weapons.cfg", WeaponLine("ZU23", "GUN", 1, 4000, 50));
    Write("Vehicles.cfg", "ZSU,text,type,0,0,0,ZSU_Model,ZU23\n");
    const double perMetre = 0.0005399568034557236 / 60.0;  // degrees of latitude
    // The gun stands at 0, 0 with a range of 4000 m and a ceiling of 20000. A target of 0 means
    // none, -1 the user and 30 the aircraft. Many rows put the user at 5000 m, out of range, so
    // the row's one odd property of the aircraft decides the result alone.
    const struct {
        double userMetres, planeMetres, planeAlt;
        const char* title;
        const char* model;
        int planeFirst, planeOnGround, preload, shootDown, slewTruce, before;
        int expected;
    } cases[] = {
        {3000, 2000, 3000, "Cessna", "C172", 0, 0, 0, 0, 0, 0, 30},  // the nearer AI aircraft
        {1000, 2000, 3000, "Cessna", "C172", 0, 0, 0, 0, 0, 0, -1},  // the user, nearer
        {5000, 4500, 3000, "Cessna", "C172", 0, 0, 0, 0, 0, 0, 0},   // both out of range
        {5000, 2000, 30000, "Cessna", "C172", 0, 0, 0, 0, 0, 0, 0},  // above the ceiling
        {5000, 2000, 3000, "Cessna", "Bullet", 0, 0, 0, 0, 0, 0, 0},
        {5000, 2000, 3000, "VRS_Cessna", "C172", 0, 0, 0, 0, 0, 0, 0},
        {5000, 2000, 3000, "Cessna", "C172", 1, 0, 0, 0, 0, 0, 0},   // the list's first place
        {5000, 2000, 3000, "Cessna", "C172", 0, 1, 0, 0, 0, 0, 0},   // on the ground
        {5000, 2000, 3000, "Cessna", "C172", 0, 0, 2, 0, 0, 0, 0},   // another program's preload
        {5000, 2000, 3000, "Cessna", "C172", 0, 0, 0, 1, 0, 0, 0},   // already going down
        {1000, 5000, 3000, "Cessna", "C172", 0, 0, 0, 0, 1, 0, 0},   // the user slews, truce
        // Kept or dropped.
        {5000, 2000, 3000, "Cessna", "C172", 0, 0, 0, 0, 0, 30, 30},
        {5000, 2000, 3000, "Cessna", "C172", 0, 1, 0, 0, 0, 30, 0},  // landed
        {5000, 4500, 3000, "Cessna", "C172", 0, 0, 0, 0, 0, 30, 0},  // out of range
        {1000, 5000, 3000, "Cessna", "C172", 0, 0, 0, 0, 0, -1, -1},
        {4500, 5000, 3000, "Cessna", "C172", 0, 0, 0, 0, 0, -1, 0},
    };
    for (const auto& c : cases) {
        ResetCombatState();
        fake::Log.clear();
        // The reset empties the tables but not the files, so the files are written once and loaded
        // again for each case.
        LoadWeapons();
        LoadVehicles();
        UserAt(c.userMetres * perMetre, 0, 2000);
        fake::SetUser("IS SLEW ACTIVE", c.slewTruce);
        kvx::KorivOptions.slewTruce = c.slewTruce;
        Cycle.PreloadState = c.preload;
        // The first place of the list is not taken as a target, so a filler holds it unless the
        // case is about that very rule.
        if (!c.planeFirst) AddAi(2, "user", 0, 0);  // the first place
        const int plane = AddAi(30, c.title, c.planeMetres * perMetre, 0, "Airplane");
        AddAi(20, "ZSU_Model", 0, 0);
        AiObject& a = AiObjectList.Entries[plane];
        a.OnGround = c.planeOnGround;
        a.Altitude = c.planeAlt;
        a.AltAboveGround = c.planeAlt;
        std::snprintf(a.AtcModel, sizeof a.AtcModel, "%s", c.model);
        SyncCombatObjects();
        const int gun = FindCombatObject(20);
        ASSERT_GE(gun, 0);
        // The aircraft may have no combat record, as titles starting with VRS_ are not taken in,
        // so the index is checked before use.
        const int victim = FindCombatObject(30);
        if (victim >= 0) CombatObjects.Entries[victim].ShootDown = c.shootDown;
        CombatObjects.Entries[gun].Target = c.before;
        ChooseTargets();
        EXPECT_EQ(CombatObjects.Entries[gun].Target, c.expected)
            << c.userMetres << " " << c.planeMetres << " " << c.title << " " << c.model << " before " << c.before;
        // The targeting line belongs to a new choice, so the log is compared only for cases that
        // started without a target.
        if (c.before == 0) {
            EXPECT_EQ(fake::CountPrefix("Object 20 (ZSU) targetting AI object 30 (Cessna) with ZU23 at range "),
                      c.expected == 30 ? 1 : 0);
            EXPECT_EQ(fake::CountPrefix("Object 20 (ZSU) targetting the user aircraft with ZU23 at range "),
                      c.expected == -1 ? 1 : 0);
        }
    }
}


// A friendly record chooses no target, but the one it has is dropped on
// the same tests as any record's: a user on the ground is no target.
TEST_F(CombatTest, AFriendlyRecordDropsItsTargetButChoosesNone) {
    Write("Weapons.cfg", WeaponLine("ZU23", "GUN", 1, 4000, 50));
    Write("Vehicles.cfg", "ZSU,text,type,0,0,0,ZSU_Model,ZU23\n");
    const double perMetre = 0.0005399568034557236 / 60.0;
    // The user is 1000 m away, well within range. In the first case being on the ground costs the
    // user its place as target, in the second the target is kept, and in the third the same user
    // in the air is not newly chosen.
    const struct {
        int onGround, before, expected;
    } cases[] = {{1, -1, 0}, {0, -1, -1}, {0, 0, 0}};
    for (const auto& c : cases) {
        ResetCombatState();
        LoadWeapons();
        LoadVehicles();
        UserAt(1000 * perMetre, 0, 2000);
        fake::SetUser("SIM ON GROUND", c.onGround);
        AddAi(2, "user", 0, 0);
        AddAi(20, "ZSU_Model", 0, 0);
        SyncCombatObjects();
        const int gun = FindCombatObject(20);
        ASSERT_GE(gun, 0);
        CombatObjects.Entries[gun].Friendly = 1;
        CombatObjects.Entries[gun].Target = c.before;
        ChooseTargets();
        EXPECT_EQ(CombatObjects.Entries[gun].Target, c.expected) << "on ground " << c.onGround << " before " << c.before;
    }
}

TEST_F(CombatTest, ARoundHitsWhereItsTargetIsNotWhereItWasAimed) {
    Write("Weapons.cfg", "1,G,ZU23,0,GUN,A,4000,0,20000,0,0,3,100,10,2,0,900,50,0,0,1,50,2,0,AAW_Tracer,\n");
    Write("Vehicles.cfg", "ZSU,t,t,0,0,0,ZSU_Model,ZU23\n");
    LoadWeapons();
    LoadVehicles();
    // The user is 0.5 degree, or 30 nm, away, so the round cannot strike the user's aircraft by
    // accident.
    UserAt(0.5, 0, 3000);
    const double perMetre = 0.0005399568034557236 / 60.0;
    AddAi(20, "ZSU_Model", 0, 0);
    const int plane = AddAi(30, "Cessna", 1000 * perMetre, 0, "Airplane");
    AiObjectList.Entries[plane].OnGround = 0;
    SyncCombatObjects();
    ASSERT_EQ(AddProjectile(FindCombatObject(20), 0, 30), 1);
    UpdateProjectiles();  // asks for the target's data
    auto answer = [](int id, double metresNorth, double alt) {
        ObjectData d{};
        d.ObjectId = id;
        d.Latitude = metresNorth * 0.0005399568034557236 / 60.0;
        d.Longitude = 1e-9;
        d.Altitude = alt;
        d.AltAboveGround = alt;
        ObjectUpdate(d);
    };
    answer(30, 1000, 3000);  // standing still: aimed at its place
    win::ScriptRand({0, 0, 0});
    UpdateProjectiles();  // launch
    ASSERT_EQ(TrackTable.Entries[0].Created, 1);
    AssignedObjectId(TrackTable.Entries[0].RequestId, 900);
    // The list moves the aircraft on; the round reaches the aim point.
    AiObjectList.Entries[plane].Latitude = 1500 * perMetre;
    // The round arrives where it was aimed, but the list now has the aircraft 500 m further north.
    // The hit is judged against the aircraft's present place, so nothing happens until the round
    // is reported at 1500 m.
    answer(900, 1000, 2998);
    for (int k = 0; k < 3; ++k) UpdateProjectiles();
    EXPECT_EQ(TrackTable.Entries[0].Gone, 0) << "nothing is there any more";
    answer(900, 1500, 3000);
    win::ScriptRand({0});
    UpdateProjectiles();
    EXPECT_EQ(TrackTable.Entries[0].Gone, 1);
    EXPECT_EQ(fake::Count("Aircraft Hit by ZU23 (Damage level 2)"), 1);
}


TEST_F(CombatTest, GroundTargetsThatChangeModelsAreReported) {
    UserAt(0, 0, 3000);
    // This plays the way a ground target changes its model: one object disappears and another
    // appears at the same place. An id of 0 leaves out that half. The removal is reported while
    // the list entry is still filled, so its title and place can still be looked up.
    auto swap = [&](int oldId, int newId, const char* title, double lat) {
        if (oldId) {
            const int i = FindAiObject(oldId);
            // A failed assertion inside the lambda only leaves the lambda, and the test goes on
            // after it.
            ASSERT_GE(i, 0);
            ObjectRemoved(oldId);
            AiObjectList.Entries[i].Filled = 0;
            ++AiObjectList.Generation;
        }
        if (newId) {
            AddAi(newId, title, lat, 0.001);
            SyncCombatObjects();
        }
    };
    // The three sites lie 0.01 degree, or 0.6 nm, apart in latitude, which keeps them separate,
    // since a new model is matched to a removed one by its place. The reports go on naming the
    // first object, 40, although the model destroyed last replaced object 41.
    swap(0, 40, "Bunker_ops", 0.01);
    swap(40, 41, "Bunker_dam", 0.01);
    EXPECT_EQ(fake::Count("FSX@War TARGET DAMAGED: 40"), 1);
    EXPECT_EQ(fake::LVarWrites["(L:KORIV_DAMAGED, number)"], 1);
    swap(41, 42, "Bunker_des", 0.01);
    EXPECT_EQ(fake::Count("FSX@War TARGET DESTROYED: 40"), 1);
    EXPECT_EQ(fake::LVarWrites["(L:KORIV_DESTROYED, number)"], 1);
    EXPECT_EQ(Damage.TargetCount, 1) << "the damaged model lay where the entry is";

    swap(0, 50, "Depot_ops", 0.02);
    // Going straight from _ops to _des, without a damaged model in between, gets a report of its
    // own but raises the same destroyed count, now 2.
    swap(50, 51, "Depot_des", 0.02);
    EXPECT_EQ(fake::Count("FSX@War TARGET DEVASTATED: 50"), 1);
    EXPECT_EQ(fake::LVarWrites["(L:KORIV_DESTROYED, number)"], 2);

    // Removed while the user is on the ground: nothing is registered.
    swap(0, 60, "Hut_ops", 0.03);
    fake::SetUser("SIM ON GROUND", 1);
    swap(60, 0, "", 0);
    fake::SetUser("SIM ON GROUND", 0);
    // The damaged hut has no registered predecessor, so it counts as an ordinary new object and
    // the totals stay at 1 damaged and 2 destroyed.
    swap(0, 61, "Hut_dam", 0.03);
    EXPECT_EQ(fake::CountPrefix("FSX@War TARGET DAMAGED: "), 1);
    EXPECT_EQ(Damage.TargetsDamaged, 1);
    EXPECT_EQ(Damage.TargetsDestroyed, 2);
}

}  // namespace
}  // namespace korivx
