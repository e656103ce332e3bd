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
        fs::remove_all(root);
        fs::create_directories(root / "SIM" / "Skyhollow" / "KORIV" / "Config");
        win::SetDriveMap('C', root.string());
        std::snprintf(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\SIM\\");
    }
    void TearDown() override {
        win::ClearRandScript();
        win::ClearDriveMaps();
        fs::remove_all(root);
    }
    fs::path Config(const char* file) { return root / "SIM" / "Skyhollow" / "KORIV" / "Config" / file; }
    void Write(const char* file, const std::string& text) { std::ofstream(Config(file)) << text; }

    // A weapon line: name, kind, class, range, heights, potency, projectile.
    static std::string WeaponLine(const std::string& name, const char* kind = "gun", int cls = 1,
                                  int range = 4000, int potency = 50, const char* projectile = "*") {
        char line[400];
        std::snprintf(line, sizeof line, "1,C1,%s,0,%s,ag,%d,0,20000,0,0,3,100,10,2,0,900,%d,0,0,%d,50,2,0,%s,\n",
                      name.c_str(), kind, range, potency, cls, projectile);
        return line;
    }
    void UserAt(double lat, double lon, double agl) {
        fake::SetUser("SIM ON GROUND", 0);
        fake::SetUser("PLANE LATITUDE", lat);
        fake::SetUser("PLANE LONGITUDE", lon);
        fake::SetUser("PLANE ALTITUDE", agl);
        fake::SetUser("PLANE ALT ABOVE GROUND", agl);
    }
    int AddAi(int id, const char* title, double lat, double lon, const char* category = "GroundVehicle") {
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
    ASSERT_EQ(CombatObjects.Count, 2);
    EXPECT_EQ(CombatObjects.Entries[0].Mode, 2);
    EXPECT_EQ(CombatObjects.Entries[0].Slots[0].Rounds, 100);
    EXPECT_EQ(CombatObjects.Entries[0].Slots[1].Rounds, 0);
    EXPECT_EQ(fake::Count("Warning: Loading object 7 unable to find weapon 'NOPE'"), 1);
    EXPECT_EQ(CombatObjects.Entries[1].Mode, 1);
}

TEST_F(CombatTest, FriendsFileTagsMatchingObjectsAndIsGone) {
    UserAt(47.0, -122.0, 2000);
    AddAi(501, "Jeep", 47.01, -122.0);
    AddAi(502, "Tank", 47.01, -122.0);
    SyncCombatObjects();
    Write("FOL.txt", "; friends\n501,JEEP\n502,Jeep\n9\n999,Nothing\n");
    ASSERT_EQ(LoadFriends(), 1);
    EXPECT_EQ(CombatObjects.Entries[FindCombatObject(501)].Friendly, 1);
    EXPECT_EQ(CombatObjects.Entries[FindCombatObject(502)].Friendly, 0);
    EXPECT_EQ(fake::Count("Processing FOL.txt"), 1);
    EXPECT_EQ(fake::Count("Entries in file: 3 Friends tagged: 1"), 1);
    EXPECT_FALSE(fs::exists(Config("FOL.txt")));
    EXPECT_EQ(LoadFriends(), -1);
}

TEST_F(CombatTest, HelpersReadTheBlockMeasureAndSplitFields) {
    double v = 5;
    int n = 5;
    char text[256] = "x";
    GetAVar("(A:PLANE LATITUDE,degrees)", &v, &n, text);
    EXPECT_EQ(v, 0) << "no block yet";
    GetAVar("(L:X,bool)", &v, &n, text);
    EXPECT_EQ(fake::Count("ERROR: Misformatted Avar: (L:X,bool)"), 1);
    UserAt(47.5, -122.25, 1200);
    fake::SetUser("PAYLOAD STATION WEIGHT:3", 170);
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
    DestinationPoint(0, 179.99, 5000, 90, &lat, &lon);
    EXPECT_LT(lon, -179.9) << "folded into -180..180";

    SetFieldLine("ab:cd");
    NextField(0, 64);
    EXPECT_STREQ(Fields.Field, "ab");
    EXPECT_EQ(Fields.Line[Fields.Position], ':');
    char cut[4];
    EXPECT_EQ(BoundedCopy(cut, sizeof cut, "abcdef"), 0);
    EXPECT_STREQ(cut, "abc");
    EXPECT_EQ(BoundedCopy(cut, 0, "a"), -1);
    EXPECT_EQ(TitleClass("Bunker_dam"), 2);
}

TEST_F(CombatTest, FormatWritesWhatPrintfWrites) {
    const std::string longName(600, 'n');
    char expect[512];
    std::snprintf(expect, sizeof expect, "%s (object %d) shooting %s at user (chance of hit=%d)", "ZSU", -2147483647 - 1,
                  "GUN7", 100);
    EXPECT_STREQ(Format("%s (object %d) shooting %s at user (chance of hit=%d)", "ZSU", -2147483647 - 1, "GUN7", 100),
                 expect);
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
        const int i = AddAi(id++, c.title, c.nm / 60.0, 0);
        const int before = CombatObjects.Count;
        AddCombatObject(i, -1, 0, 0, 0);
        EXPECT_EQ(CombatObjects.Count - before, c.added ? 1 : 0) << c.title;
    }
    kvx::KorivOptions.difficulty = 3;
    win::Srand(7);
    const int i = AddAi(99, "ANY", 0.1, 0);
    for (int k = 0; k < 200; ++k) {
        CombatObjects.Count = 0;
        AddCombatObject(i, -1, 0, 0, 0);
        const int skill = CombatObjects.Entries[0].Skill;
        EXPECT_GE(skill, 5);
        EXPECT_LE(skill, 8);
    }
}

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
    AiObjectList.Entries[0].Filled = 0;
    AddAi(20, "ZSU_Model", 1000 * 0.0005399568034557236 / 60.0, 0);
    AddAi(21, "ZSU_Model", 3000 * 0.0005399568034557236 / 60.0, 0);
    SyncCombatObjects();
    ASSERT_EQ(CombatObjects.Count, 2);
    for (int i = 0; i < 2; ++i) {
        CombatObjects.Entries[i].Skill = 5;
        CombatObjects.Entries[i].Target = -1;
    }
    win::ScriptRand({0, 0});  // both rolls hit
    FireAtUser();
    // Chance = formula x skill / 10, the user at 2000 ft of a 20000 ft ceiling
    // (x 0.9): 75 x 0.9 / 2 = 33.75 -> 34; 25 x 0.9 / 2 = 11.25 -> 11.
    EXPECT_EQ(fake::Count("ZSU (object 20) shooting ZU23 at user (chance of hit=34)"), 1);
    EXPECT_EQ(fake::Count("ZSU (object 21) shooting ZU23 at user (chance of hit=11)"), 1);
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
    win::ScriptRand(std::vector<int>(36, 99));
    EXPECT_EQ(ApplyDamage(0), 2);
    EXPECT_TRUE(fake::Packets.empty());
    EXPECT_EQ(fake::CountPrefix("Aircraft Damage"), 0);
    kvx::KorivOptions.invulnerable = 1;
    EXPECT_EQ(ApplyDamage(0), 0);
}

TEST_F(CombatTest, InAnEngineMissionDamageIsOnlyLoggedWhileTheLevelIsWritten) {
    Write("Weapons.cfg", WeaponLine("SA7", "MISSILE", 1, 4000, 100));
    LoadWeapons();
    Cycle.MissionNumber = 7;
    // Hit roll 0; rows 35 and 34 fail (99), row 33 "Engine Failure" (chance 5) takes roll 0.
    win::ScriptRand({0, 99, 99, 0});
    EXPECT_EQ(ApplyHit(-1, 0, -1), 4);
    EXPECT_EQ(fake::Count("Damage Trigger (Code=700 Para1=1 Para2=0) skipped because of Skyhollow Mission 7"), 1);
    EXPECT_EQ(fake::Count("Aircraft Damage (potency 100) Transmitted to Skyhollow"), 1);
    EXPECT_TRUE(fake::Packets.empty()) << "nothing reaches the simulator";
    EXPECT_EQ(fake::LVarWrites["(L:KORIV_HIT, number)"], 4);
    EXPECT_EQ(Damage.MajorHits, 1);
    // A roll at or above the potency on the user is a minor hit.
    WeaponTable.Entries[0].Potency = 50;
    win::ScriptRand({99});
    EXPECT_EQ(ApplyHit(-1, 0, -1), 1);
    EXPECT_EQ(fake::Count("Aircraft Hit by SA7 (Minor Damage)"), 1);
    EXPECT_EQ(fake::LVarWrites["(L:KORIV_HIT, number)"], 1);
}

TEST_F(CombatTest, FailureCodesDefineTheirDataOnce) {
    UserAt(0, 0, 2000);
    EXPECT_EQ(DamageTrigger(800, 2, 0), 1);
    EXPECT_EQ(DamageTrigger(800, 2, 0), 1);
    EXPECT_EQ(DamageTrigger(800, 3, 0), 1);
    EXPECT_EQ(DamageTrigger(500, 1, 5000), 1);
    EXPECT_EQ(DamageTrigger(500, 1, 5000), 1);
    int fires = 0, leaks = 0;
    for (const auto& p : fake::Packets) {
        fires += p.rfind("AddToDataDefinition (ENG", 0) == 0;
        leaks += p == "AddToDataDefinition (OILLEAKPCT)";
    }
    EXPECT_EQ(fires, 2) << "engines 2 and 3, once each";
    EXPECT_EQ(leaks, 1);
    EXPECT_EQ(DamageTrigger(201, 1, 0), 1);
    EXPECT_TRUE(fake::Packet("SetDataOnSimObject (PPF_ALTIMETER)"));
    EXPECT_EQ(DamageTrigger(313, 1, 0), 0);
    EXPECT_EQ(Damage.PendingControl, 313);
    EXPECT_EQ(DamageTrigger(999, 1, 0), -1);
    fake::SetUser("GENERAL ENG FAILED:2", 1);
    fake::Packets.clear();
    DamageTrigger(700, 2, 0);
    EXPECT_FALSE(fake::Packet("TransmitClientEvent (ENG2 Fail)")) << "already failed";
}

TEST_F(CombatTest, EffectsLastTheirDurationAndEndByTheTimer) {
    UserAt(0, 0, 2000);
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
    RunEffectTimers();
    RunEffectTimers();
    EXPECT_TRUE(fake::Packet("Effect Ended"));
    EXPECT_EQ(EffectTable.Entries[0].Ended, 1);
    SweepEffects();
    EXPECT_EQ(FindEffectObject(300), -1);
    RemoveAllEffects();
    EXPECT_EQ(EffectTable.Count, 0);
}

TEST_F(CombatTest, EffectRequestsSpawnInTheirOrderAndAFullQueueRefuses) {
    UserAt(0, 0, 2000);
    std::vector<int> numbers;
    for (int k = 0; k < EffectQueueMax; ++k) numbers.push_back(QueueEffect("DEZ_Muzzle_Flash", 0, 0, 10, k, 0, 0, 3, 0));
    EXPECT_EQ(QueueEffect("DEZ_Muzzle_Flash", 0, 0, 10, 0, 0, 0, 3, 0), -1) << "the queue is full";
    // Taken one by one while new ones come in: the order holds past the
    // queue's end.
    for (int k = 0; k < 100; ++k) {
        SpawnNextEffect();
        numbers.push_back(QueueEffect("DEZ_Exp_Air_Flak", 0, 0, 10, k, 0, 0, 3, 0));
        ASSERT_NE(numbers.back(), -1);
    }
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
    EXPECT_EQ(AddProjectile(0, 1, -1), 0) << "a weapon without a projectile flies nothing";
    ASSERT_EQ(AddProjectile(0, 0, -1), 1);
    UpdateProjectiles();  // launch
    EXPECT_TRUE(fake::Packet("AICreateSimulatedObject (Spawn Air: AAW_MISSILE)"));
    AssignedObjectId(ProjectileRequestBase, 900);
    ASSERT_EQ(TrackTable.Entries[0].ObjectId, 900);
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
    for (int i = 0; i < 8; ++i) UpdateProjectiles();
    EXPECT_EQ(TrackTable.Entries[0].NearPass, 1);
    EXPECT_EQ(TrackTable.Entries[0].Gone, 0);
    at(450);
    UpdateProjectiles();
    EXPECT_EQ(TrackTable.Entries[0].Gone, 1);
    EXPECT_TRUE(fake::Packet("Missile Missed"));
    EXPECT_EQ(fake::CountPrefix("Missile SA7 self-destructed (missed) at MFT="), 1);
    EXPECT_GE(fake::CountPrefix("Time="), 1) << "the track log follows";
    PurgeProjectiles();
    EXPECT_EQ(TrackTable.Count, 0);
}

TEST_F(CombatTest, AnEmptyObjectListIsNotAskedForAgain) {
    UserAt(0, 0, 3000);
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
    AiListIntake(nullptr, 0, 0);
    pass();
    pass();
    EXPECT_EQ(Cycle.ListRequests, 2) << "an answer without objects does not";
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
    other.Slots[0] = WeaponSlot{};
    gun.BurstDelay = 0;
    gun.Fired = 1;

    win::HWND list = win::CreateWindowEx(0, win::WC_LISTVIEW, "", win::LVS_REPORT, 3, 63, 733, 550, nullptr,
                                         nullptr, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    StatusListWindow = list;
    RefreshStatusList();
    EXPECT_EQ(win::SendMessage(list, win::LVM_GETITEMCOUNT, 0, 0), 2) << "the unknown title gets no row";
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
    EXPECT_EQ(cell(0, 0), "ZSU");
    EXPECT_EQ(cell(0, 3), "6");
    EXPECT_EQ(cell(0, 4), "ZU23");
    EXPECT_EQ(cell(0, 5), "100");
    EXPECT_EQ(cell(0, 6), "Firing ZU23");
    EXPECT_EQ(cell(1, 6), "Friendly") << "friendly and out of ammunition";
    RefreshStatusList();
    EXPECT_EQ(cell(0, 6), "Ready") << "one shot shows once";
    gun.BurstDelay = 10;
    gun.Target = 777;  // left the list
    EXPECT_STREQ(StatusText(0), "Searching");
    EXPECT_EQ(gun.Target, 0);
    gun.Target = -1;
    EXPECT_STREQ(StatusText(0), "Targeted User Aircraft");
    Cycle.ProgramPaused = 1;
    EXPECT_STREQ(StatusText(0), "Paused");
    StatusListWindow = nullptr;
    win::DestroyWindow(list);
}

}  // namespace
}  // namespace korivx
