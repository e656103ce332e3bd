// The Prepar3D information: marker files, P3dInfo.cfg and its writer.
#include <string>
#include <vector>

#include "engine/core/options.h"
#include "options_env.h"

namespace {

// Runs the Prepar3D version loader and the P3dInfo.cfg writer over files put in a temporary Config
// folder, then checks the return value, the shared Sim and Folders state and the log texts.
class P3dInfo : public OptionsEnv {};

// The texts in both lists are compared with whole log lines, tag and time cut off, so a mere part
// of a line does not match.
struct MarkerCase {
    std::vector<std::string> markers;
    int version;
    std::vector<std::string> logged;
    std::vector<std::string> notLogged;
};

TEST_F(P3dInfo, MarkerFilesGiveTheHighestVersion) {
    // The search goes from the highest version down and ends at the first hit: with P3D4.ini
    // there, P3D3.ini gets no line. A missing P3D5.ini is passed over silently. Version 2 counts
    // as 1, and p3d2.INI shows that letter case does not matter.
    const MarkerCase cases[] = {
        {{"P3D4.ini", "P3D3.ini"}, 4, {"P3D4.ini found"}, {"P3D5.ini not found", "P3D4.ini not found", "P3D3.ini not found"}},
        {{"P3D5.ini"}, 5, {"P3D5.ini found"}, {"P3D5.ini not found"}},
        {{"p3d2.INI"}, 1, {"P3D4.ini not found", "P3D3.ini not found", "P3D2.ini found"}, {"P3D5.ini not found"}},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.markers[0]);
        // Without this the P3D5.ini of the second case would still be there and the third would
        // give 5 instead of 1.
        ResetAll();
        // The files are empty: their presence alone decides.
        for (const auto& m : c.markers) WriteConfig(m, "");
        EXPECT_EQ(LoadP3dVersion(), c.version);
        EXPECT_EQ(Sim.P3dVersion, c.version);
        EXPECT_EQ(Sim.SimVersion, 10);
        EXPECT_EQ(Sim.InterfaceKind, 10);
        for (const auto& l : c.logged) EXPECT_TRUE(Logged(l)) << l;
        for (const auto& l : c.notLogged) EXPECT_FALSE(Logged(l)) << l;
    }
}

struct InfoCase {
    const char* file;
    int version;
    int interfaceKind;
    const char* root;
    const char* logged;
};

TEST_F(P3dInfo, InfoFileVersionsAndRoot) {
    // VERSION=2 is taken as 1, and 7 is refused and gives 0. A root alone sets the interface kind
    // to 10 with the version still 0. Text after a semicolon and outer blanks are dropped, and a
    // missing final backslash is added to the root.
    const InfoCase cases[] = {
        {"VERSION=2\n", 1, 10, "C:\\FSX\\", "VERSION=1"},
        {"VERSION=7\n", 0, 0, "C:\\FSX\\", "VERSION=7 -- Improper Value, resetting."},
        {"; note\nVERSION=4 ; v4\nP3DROOT= D:\\Lockheed P3D v4 \n", 4, 10, "D:\\Lockheed P3D v4\\",
         "P3DROOT: D:\\Lockheed P3D v4\\"},
        {"P3DROOT=D:\\P3D\\\n", 0, 10, "D:\\P3D\\", "P3DROOT: D:\\P3D\\"},
    };
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.file);
        ResetAll();
        WriteConfig("P3dInfo.cfg", c.file);
        EXPECT_EQ(LoadP3dVersion(), c.version);
        EXPECT_EQ(Sim.InterfaceKind, c.interfaceKind);
        // Unlike a marker file, the info file leaves SimVersion at 0.
        EXPECT_EQ(Sim.SimVersion, 0);
        EXPECT_STREQ(Folders.RootFolder, c.root);
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_TRUE(Logged("Reading P3dInfo.cfg"));
        EXPECT_TRUE(Logged("P3dInfo.cfg loaded"));
    }

    ResetAll();
    EXPECT_EQ(LoadP3dVersion(), 0);
    EXPECT_TRUE(Logged("P3dInfo.cfg not found"));
}

TEST_F(P3dInfo, WriterWritesOnceForKnownVersions) {
    Sim.P3dVersion = 4;
    ASSERT_EQ(WriteP3dInfo(), 1);
    EXPECT_EQ(ReadConfig("P3dInfo.cfg"), std::string(OptionsFileHeader) +
                                             ";\nVERSION=4\t\t\t; Current version of Prepar3D (1 = V2, 3 = V3, 4 = V4, 5 = V5).\n"
                                             "; Current install location of the designated flight simulator.\n"
                                             "P3DROOT=C:\\FSX\\\n");
    EXPECT_TRUE(Logged("P3dInfo.cfg written"));

    // What it wrote reads back.
    Sim.P3dVersion = 0;
    EXPECT_EQ(LoadP3dVersion(), 4);
    EXPECT_STREQ(Folders.RootFolder, "C:\\FSX\\");

    // An existing file is never overwritten, even when the version has changed from 4 to 5.
    Sim.P3dVersion = 5;
    EXPECT_EQ(WriteP3dInfo(), 0);
    EXPECT_TRUE(Logged("P3dInfo.cfg already exists in C:\\FSX\\Skyhollow\\Config\\P3dInfo.cfg"));

    // The file must go first, or the last check would find the one written above.
    fs::remove(config / "P3dInfo.cfg");
    // 2 is no known version here, as V2 is held as 1.
    Sim.P3dVersion = 2;
    EXPECT_EQ(WriteP3dInfo(), 0);
    EXPECT_TRUE(Logged("ERROR: P3dInfo.cfg not written - version indicated as: 2"));
    EXPECT_FALSE(ConfigHas("P3dInfo.cfg"));
}

}  // namespace
