// The Choose Object page: the category filter and its numbering, the
// uplinked selection and its errors, spawning ahead of the aircraft and
// removing again; and the mission status report's lines.
#include "mission_env.h"

#include <cstring>
#include <string>

#include "engine/missions/monitoring.h"
#include "engine/missions/objectpage.h"
#include "engine/missions/objects.h"
#include "engine/simlink/connect.h"
#include "engine/state/device.h"
#include "engine/state/monitor.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "platform/sim/world.h"

namespace {

// The primary target the tests place, as the target finder reports it.
struct FacAnswer {
    // Zero stands for no target; the status report then ends in "NO FAC AVAIL".
    int role = 0;
    double lat = 0, lon = 0;
    int range = 0;
} Fac;

// Tests work the page as a pilot would: ObjectPage draws it into DisplayList, Entry types into the
// scratchpad, and ObjectPageKeys acts on that text. Results are read back from ObjectPageInfo, the
// scratchpad's messages and the simulator's object list.
class ObjectPageTest : public missiontest::MissionEnv {
protected:
    void SetUp() override {
        MissionEnv::SetUp();
        // Fac is a global, so an answer placed by one test would otherwise reach the next.
        Fac = {};
        std::memset(&Scratchpad, 0, sizeof Scratchpad);
        std::memset(&DelayedReply, 0, sizeof DelayedReply);
        // The two classes alternate on purpose, so a number on the filtered page differs from the
        // position in SimObjects: Tow Truck is the third entry but number 2 under TRUCK.
        Add("Fire Truck", "TRUCK", "FIRE1");
        Add("Ferry Boat", "SHIP", "FERRY1");
        Add("Tow Truck", "TRUCK", "TOW1");
        Add("Patrol Boat", "SHIP", "PATROL1");
    }
    static void Add(const char* title, const char* cls, const char* name) {
        SimObjectEntry& e = SimObjects.Entries[SimObjects.Count++];
        scpy(e.SimObjectTitle, sizeof e.SimObjectTitle, title);
        scpy(e.Class, sizeof e.Class, cls);
        scpy(e.Name, sizeof e.Name, name);
        scpy(e.Type, sizeof e.Type, "GROUND");
    }
    static void Entry(const char* text) {
        scpy(Scratchpad.ScratchpadText, sizeof Scratchpad.ScratchpadText, text);
        // The length is stored apart from the text and has to be kept in step with it.
        Scratchpad.Length = static_cast<int32_t>(std::strlen(text));
    }
    static std::string LastNote() {
        // The index counts the messages written, so the latest is at n - 1 and zero means there is
        // none.
        const int n = Scratchpad.ScratchpadMessageIndex;
        return n > 0 ? Scratchpad.Messages[n - 1] : "";
    }
    // Joins the items of one row with "|" in list order, so the left and right labels read as
    // "<TRUCK|SPAWN>".
    static std::string Row(int row) {
        std::string out;
        for (int i = 0; i < DisplayList.count; ++i) {
            if (DisplayList.items[i].row != row) continue;
            if (!out.empty()) out += "|";
            out += DisplayList.items[i].text;
        }
        return out;
    }
    // The reply's first line with the bearing's number left out.
    static std::string Line1() {
        std::string t = DelayedReply.line1;
        const size_t b = t.find("BEARING ");
        if (b == std::string::npos) return t;
        // Skips the eight characters of "BEARING " and then the digits, so "BEARING 181 NO FAC
        // AVAIL" becomes "BEARING # NO FAC AVAIL".
        size_t e = b + 8;
        while (e < t.size() && t[e] >= '0' && t[e] <= '9') ++e;
        return t.substr(0, b + 8) + "#" + t.substr(e);
    }
    // Finds the test object by its request id, passing over the user's aircraft. Returns 0 if
    // there is none.
    static uint32_t Spawned() {
        for (uint32_t id : sim::AllObjects()) {
            const sim::ObjectInfo* o = sim::FindObject(id);
            if (o && id != sim::kUserObjectId && o->requestId == 55507) return id;
        }
        return 0;
    }
};

} // namespace

// Weak: the target finder, where it is built, answers the same for the
// objects these tests place.
[[gnu::weak]] int FindFacTarget(double* lat, double* lon, int* targetId, int* threatId, int* unarmedId,
                                int* range) {
    *lat = Fac.lat;
    *lon = Fac.lon;
    *targetId = *threatId = *unarmedId = 0;
    *range = Fac.range;
    return Fac.role;
}

TEST_F(ObjectPageTest, CategoriesFilterAndNumberTheList) {
    ObjectPage();
    EXPECT_EQ(Row(2), "<TRUCK|SPAWN>");
    EXPECT_EQ(Row(3), " 1 Fire Truck");
    EXPECT_EQ(Row(4), " 2 Tow Truck");
    EXPECT_EQ(Row(5), "");
    EXPECT_EQ(Row(12), "<RETURN|UPLINK SELECTION>");
    EXPECT_EQ(Pages.LskActionMap.lsk[0], 2);
    EXPECT_EQ(Pages.LskActionMap.lsk[11], 1);
    EXPECT_EQ(Pages.LskActionMap.slots[0], 6);
    for (int i = 0; i < 4; ++i) ObjectPageKeys(2);   // CAR, BUS, PLANE, SHIP
    ObjectPage();
    EXPECT_EQ(Row(2), "<SHIP|SPAWN>");
    // Numbering starts again at 1 for each category.
    EXPECT_EQ(Row(3), " 1 Ferry Boat");
    EXPECT_EQ(Row(4), " 2 Patrol Boat");
}

TEST_F(ObjectPageTest, UplinkTakesAListedNumberOnly) {
    ObjectPage();
    // Only two trucks are listed, so 3 is out of range although four objects are loaded.
    for (const char* bad : {"0", "3", "", "X"}) {
        Entry(bad);
        ObjectPageKeys(1);
        EXPECT_EQ(LastNote(), "INVALID SELECTION") << "'" << bad << "'";
        EXPECT_EQ(ObjectPageInfo.RouteRecording, 0);
        // A refused entry is also cleared from the scratchpad.
        EXPECT_EQ(Scratchpad.ScratchpadText[0], '\0');
    }
    Entry("2");
    ObjectPageKeys(1);
    // The number counts within the category shown: 2 is the second truck, not the second object
    // added.
    EXPECT_STREQ(ObjectPageInfo.SelectedTitle, "Tow Truck");
    EXPECT_STREQ(ObjectPageInfo.SelectedShortName, "TOW1");
    EXPECT_EQ(ObjectPageInfo.RouteRecording, 1);
    EXPECT_EQ(Pages.PageId, 72);
    ObjectPageKeys(9);
    EXPECT_EQ(ObjectPageInfo.RouteRecording, 0);
}

TEST_F(ObjectPageTest, SpawnAheadFacingAcrossAndRemoveAgain) {
    ASSERT_TRUE(StartHost());
    PlaceUser(47.25, 8.5);
    // The link must be open before anything can be spawned.
    CheckSimInterface(1);
    ASSERT_EQ(SimLink.SimConnectOpen, 1);
    Monitor.AircraftLatitude = 47.25;
    Monitor.AircraftLongitude = 8.5;
    // The heading is given to Monitor only, while the position goes to both the simulator and
    // Monitor.
    Monitor.AircraftHeadingTrue = 300;
    ObjectPage();
    Entry("0");
    ObjectPageKeys(3);
    EXPECT_EQ(LastNote(), "INVALID SELECTION");
    EXPECT_EQ(ObjectPageInfo.Spawned, 0);

    Entry("1");
    ObjectPageKeys(3);
    // The new object is looked for only after the simulator's messages have been pumped; the same
    // holds for the removal below.
    PumpSimConnect();
    const uint32_t id = Spawned();
    ASSERT_NE(id, 0u);
    EXPECT_EQ(sim::FindObject(id)->title, "Fire Truck");
    // Facing across is the aircraft's heading plus 90, here 300 + 90 = 390, and a sum past 359 is
    // set to 0.
    EXPECT_EQ(sim::GetObjectVar(id, "PLANE HEADING DEGREES TRUE", 0, "degrees"), 0);   // 390 is above 359
    // A heading of 300 points northwest, so 20 m ahead is about 10 m north and 17 m west: latitude
    // grows and longitude shrinks.
    EXPECT_GT(sim::GetObjectVar(id, "PLANE LATITUDE", 0, "degrees"), 47.25);            // 20 m ahead on 300
    EXPECT_LT(sim::GetObjectVar(id, "PLANE LONGITUDE", 0, "degrees"), 8.5);
    EXPECT_EQ(MissionSim.TestObjectId, static_cast<int>(id));
    ObjectPage();
    EXPECT_EQ(Row(2), "<TRUCK|DESPAWN>");

    // The same key removes the object while one is out, and it needs no number in the scratchpad.
    ObjectPageKeys(3);
    PumpSimConnect();
    EXPECT_FALSE(sim::ObjectExists(id));
    EXPECT_EQ(ObjectPageInfo.Spawned, 0);
    ObjectPage();
    EXPECT_EQ(Row(2), "<TRUCK|SPAWN>");
}

TEST_F(ObjectPageTest, StatusReportLines) {
    // One minute of latitude is one nautical mile, so 25/60 of a degree is 25 nm.
    MissionRun.TargetLat = 47.449 + 25.0 / 60;   // 25 nm north of KSEA
    MissionRun.TargetLon = -122.309;
    scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, "KSEA");
    Monitor.AircraftLatitude = MissionRun.TargetLat;
    Monitor.AircraftLongitude = MissionRun.TargetLon;
    MissionRun.MissionState = MissionInbound;
    MissionStatusReport();
    EXPECT_EQ(Line1(), "TARGET 0NM BEARING #");
    EXPECT_STREQ(DelayedReply.line2, " BASE OBJ PENDING");
    EXPECT_EQ(DelayedReply.action, 11);

    // Inbound and far from the target: the departure airport instead.
    Monitor.AircraftLatitude = MissionRun.TargetLat + 0.5;
    MissionStatusReport();
    EXPECT_EQ(Line1(), "KSEA 55NM BEARING #");

    // A combat mission: what is seen around the primary target.
    Monitor.AircraftLatitude = MissionRun.TargetLat;
    MissionRun.MissionState = MissionEngaged;
    ContractState.CombatMission = 1;
    // The three counters get different values so that a mix-up between RED, BLUE and US would
    // show.
    MissionRun.CombatPoints = 3;
    MissionRun.FriendlyKillCount = 1;
    MissionRun.HostileHits = 2;
    MissionStatusReport();
    EXPECT_EQ(Line1(), "TARGET 0NM BEARING # NO FAC AVAIL");
    EXPECT_STREQ(DelayedReply.line2, " HITS: RED 3 BLUE 1 US 2");

    Fac = {12, MissionRun.TargetLat, MissionRun.TargetLon, 5000};
    const int roles[] = {12, 15, 21, 24, 5, 22};
    // The list is restarted so that indexes 4 and 5 below match the places in roles.
    MissionObjects.Count = 0;
    for (int role : roles) {
        MissionObject& o = MissionObjects.Entries[MissionObjects.Count++];
        std::memset(&o, 0, sizeof o);
        o.Role = static_cast<int16_t>(role);
        o.Lat = MissionRun.TargetLat;
        o.Long = MissionRun.TargetLon;
    }
    // With this object beyond the range of 5000 and the next one destroyed, roles 12, 15, 21 and
    // 24 remain. They make up the two red and two blue vehicles, one gun and one SAM in the
    // report.
    MissionObjects.Entries[5].Lat += 0.1;   // 11 km away: not seen
    MissionObjects.Entries[4].Destroyed = 1;
    MissionStatusReport();
    EXPECT_EQ(Line1(), "TARGET 0NM BEARING # VEH OBSRVD: RED 2 BLU 2 NEU 0 THREAT: GUN 1 AA 0 FLK 0 SAM 1 ");
}
