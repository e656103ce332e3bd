// The Autoload Controls dialog over the definition's own load map: what it
// shows, paging, OK and Cancel.
#include "aircraft_pages_env.h"

namespace {

using namespace legacy;

class OlderAutoload : public AircraftPagesEnv {
protected:
    void SetUp() override {
        AircraftPagesEnv::SetUp();
        Put("Aircraft/B738.cfg", Fixture("aircraftpage/B738.cfg"));
        ASSERT_EQ(LoadAircraft("B738", "", ""), 1);
        AutoloadChanged = 0;
        Open(135, AutoloadControlsProc);
    }
    void Press(int id) { win::SendMessage(page, win::WM_COMMAND, static_cast<win::WPARAM>(id), 0); }
};

TEST_F(OlderAutoload, OpeningShowsStationsTanksAndExclusions) {
    EXPECT_EQ(Text(1276), "1");
    EXPECT_TRUE(Checked(1067));
    EXPECT_EQ(Text(1018), "1");
    EXPECT_EQ(Text(1010), "200");
    EXPECT_FALSE(Checked(1068));   // station 2 is not mapped
    // Center 2, Right Main 1, Left Main 1; Center 2 unchecked and empty.
    EXPECT_TRUE(Checked(1080));
    EXPECT_EQ(Text(1050), "2");
    EXPECT_TRUE(Checked(1088));
    EXPECT_TRUE(Checked(1089));
    EXPECT_FALSE(Checked(1090));
    EXPECT_EQ(Text(1053), "");
    EXPECT_TRUE(Checked(1100));    // NoLoadFuel
    EXPECT_FALSE(Checked(1098));
    EXPECT_FALSE(Enabled(1275));
    EXPECT_TRUE(Enabled(1274));
}

TEST_F(OlderAutoload, PagingReachesStation300AndNoFurther) {
    for (int i = 0; i < 20; ++i) Click(1274);
    EXPECT_EQ(AutoloadOffset, 280);
    EXPECT_EQ(Text(1276), "281");
    EXPECT_EQ(Text(1295), "300");
    EXPECT_FALSE(Enabled(1274));
    EXPECT_TRUE(Enabled(1275));
    for (int i = 0; i < 20; ++i) Click(1275);
    EXPECT_EQ(AutoloadOffset, 0);
    EXPECT_EQ(Text(1276), "1");
}

TEST_F(OlderAutoload, OkStoresEveryScreenTanksAndExclusions) {
    Click(1274);
    EXPECT_EQ(Text(1284), "29");
    EXPECT_TRUE(Checked(1075));
    Type(1026, "4");
    Type(1038, "650");
    SetCheck(1089, false);   // Left Main
    Type(1051, "9");         // Right Main's priority
    SetCheck(1098, true);
    SetCheck(1100, false);
    Press(win::IDOK);
    EXPECT_EQ(AutoloadChanged, 1);
    EXPECT_EQ(Aircraft.Stations[29].Kind, 4);
    EXPECT_EQ(Aircraft.Stations[29].Limit, 650);
    EXPECT_EQ(Aircraft.Stations[29].Mapped, 1);
    EXPECT_EQ(Aircraft.Stations[1].Limit, 200);
    EXPECT_EQ(Aircraft.Tanks[3].Mapped, 0);   // unchecked: the flag goes, the priority stays
    EXPECT_EQ(Aircraft.Tanks[3].Value, 1);
    EXPECT_EQ(Aircraft.Tanks[6].Value, 9);
    EXPECT_EQ(Aircraft.Def.NoLoad, 1);
    EXPECT_EQ(Aircraft.Def.NoLoadFuel, 0);
}

TEST_F(OlderAutoload, CancelKeepsOnlyWhatPagingReadBack) {
    Type(1018, "5");       // station 1, read back by the paging
    Click(1274);
    Type(1018, "7");       // station 21, still on screen
    SetCheck(1098, true);
    Press(win::IDCANCEL);
    EXPECT_EQ(AutoloadChanged, 0);
    EXPECT_EQ(Aircraft.Stations[1].Kind, 5);
    EXPECT_EQ(Aircraft.Stations[21].Kind, 0);
    EXPECT_EQ(Aircraft.Def.NoLoad, 0);
}

} // namespace
