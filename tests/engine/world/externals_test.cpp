// The external weather program list and the scenery library readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/state/scenery.h"
#include "engine/world/airport_fixture.h"
#include "engine/world/externals.h"

namespace {

// Runs LoadExternals and ReadSceneryCfg on small files written under the scratch root. Both
// readers fill a global table, which Entries and Areas flatten to one string per row, so a single
// comparison covers row count, order and fields. A return of 1 means a list was read and -1 that
// none was found.
class ExternalsTest : public SimRootFixture {
protected:
    void SetUp() override {
        SimRootFixture::SetUp();
        ResetSceneryState();
        LogMessage("externals test");
    }
    // Reads rows below Count only, so whatever an earlier, longer list left behind it does not
    // show.
    static std::vector<std::string> Entries() {
        std::vector<std::string> out;
        const ExternalWeatherTable& t = ExternalWeatherList;
        for (int i = 0; i < t.Count; ++i)
            out.push_back(std::string(t.Name[i]) + "|" + t.Path[i] + "|" + t.Kind[i] + "|" + std::to_string(t.Number[i]));
        return out;
    }
    static std::vector<std::string> Areas() {
        std::vector<std::string> out;
        const SceneryAreaTable& t = SceneryAreaList;
        for (int i = 0; i < t.Count; ++i)
            out.push_back(std::string(t.Local[i]) + "|" + std::to_string(t.Layer[i]) + "|" + std::to_string(t.Active[i]));
        return out;
    }
};

} // namespace

TEST_F(ExternalsTest, ProgramsAreListedAndTheIsoFileAddedOnce) {
    EXPECT_EQ(LoadExternals(), -1);
    WriteHost("SIM/Skyhollow/Config/iso_wx.dat", "x");
    EXPECT_EQ(LoadExternals(), -1);   // no list, no iso entry either
    EXPECT_EQ(ExternalWeatherList.Count, 0);

    // The comment, the blank line and the row with two fields must give no entry, and the carriage
    // return after the last row must not spoil its number.
    WriteHost("SIM/Skyhollow/Config/Externals.cfg",
              "; external weather programs\n"
              "Active Sky,C:\\AS\\current_wx_snapshot.txt,ASN,3\n"
              "\n"
              "Missing kind,C:\\x.txt\n"
              "REX,C:\\REX\\metars.xml,REX,1\r\n");
    EXPECT_EQ(LoadExternals(), 1);
    // The ISO entry comes after the listed programs, with number 0 and its %fs% left unexpanded.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Active Sky|C:\\AS\\current_wx_snapshot.txt|ASN|3",
                                                   "REX|C:\\REX\\metars.xml|REX|1",
                                                   "ORVO ISO|%fs%Skyhollow\\Config\\iso_wx.dat|ISO|0"}));

    // iso_wx.dat still exists here, so a second ISO row would appear if the loader did not notice
    // the listed one.
    WriteHost("SIM/Skyhollow/Config/Externals.cfg", "ORVO ISO,%fs%Skyhollow\\Config\\iso_wx.dat,ISO,0\n");
    EXPECT_EQ(LoadExternals(), 1);
    EXPECT_EQ(Entries(), std::vector<std::string>{"ORVO ISO|%fs%Skyhollow\\Config\\iso_wx.dat|ISO|0"});
}

TEST_F(ExternalsTest, AFullListTakesNoMore) {
    std::string text;
    // More rows than the table holds, plus an ISO file that would add another. Name[63] being P63
    // shows that the first rows are kept in file order.
    for (int i = 0; i < 70; ++i) text += "P" + std::to_string(i) + ",C:\\p.txt,K,1\n";
    WriteHost("SIM/Skyhollow/Config/Externals.cfg", text);
    WriteHost("SIM/Skyhollow/Config/iso_wx.dat", "x");
    EXPECT_EQ(LoadExternals(), 1);
    EXPECT_EQ(ExternalWeatherList.Count, ExternalWeatherMax);
    EXPECT_STREQ(ExternalWeatherList.Name[63], "P63");
}

TEST_F(ExternalsTest, SceneryAreasWithAFolderAreCounted) {
    EXPECT_EQ(ReadSceneryCfg("C:\\PD", 10), -1);
    // Area.002 has no Local line and gives no row. Area.004 has no Layer, which reads as 0, its
    // lower-case "true" still counts as active, and it must be stored although no further section
    // header follows it.
    const char library[] =
        "[General]\nTitle=FS Scenery\n"
        "[Area.001]\nTitle=Default Terrain\nLocal=Scenery\\World\nLayer=1\nActive=TRUE\n"
        "[Area.002]\nTitle=No folder\nLayer=2\nActive=FALSE\n"
        "; a comment\n"
        "[Area.003]\nLocal=C:\\Addon Scenery\\KSEA\nLayer=3\nActive=FALSE\n"
        "[Area.004]\nLocal=Last Area\nActive=true\n";
    WriteHost("PD/MICROSOFT/FSX/SCENERY.CFG", library);
    EXPECT_EQ(ReadSceneryCfg("C:\\PD", 10), 1);
    EXPECT_EQ(Areas(), (std::vector<std::string>{"Scenery\\World|1|1", "C:\\Addon Scenery\\KSEA|3|0", "Last Area|0|1"}));
    EXPECT_TRUE(Logged("Reading Scenery.cfg"));
    EXPECT_TRUE(Logged("Scenery Location: C:\\Addon Scenery\\KSEA"));

    // FS2004's library, else the one in the root folder.
    WriteHost("SIM/Scenery.cfg", "[Area.001]\nLocal=Root Copy\n");
    // The single row shows that a new read replaces the three areas of the one before.
    EXPECT_EQ(ReadSceneryCfg("C:\\PD", 9), 1);
    EXPECT_EQ(Areas(), std::vector<std::string>{"Root Copy|0|0"});
}
