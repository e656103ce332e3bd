// Qorm loaded from a module list beside Skyhollow: its log, its keys
// pressed by label, and its frames saved as PNG and text grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/state/device.h"
#include "platform/panel/frames.h"
#include "platform/panel/loader.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/frame.h"
#include "platform/win/gdi.h"
#include "platform/win/paths.h"
#include "simhost/deviceinput.h"
#include "simhost/runner.h"
#include "hostsim.h"
#include "keylabels.h"

namespace {

// Each test starts from its own product root and a fresh load of both modules. The modules are
// real binaries reached through mapped drive letters, so the load goes through dll.xml and the
// panel loader instead of a direct call into the gauge code. TearDown hands the same root back to
// the host helper, which is why it is kept as a member.
class QormHostTest : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
        root = hostsim::ProductRoot("skh_qorm_host");
        ASSERT_FALSE(root.empty());
        // Earlier mappings are dropped first, so no drive letter from another test stays in force.
        // C is the temporary root, while D and E lead to the two module directories that the
        // entries in dll.xml name.
        win::ClearDriveMaps();
        win::SetDriveMap('C', root.string());
        win::SetDriveMap('D', SKYHOLLOW_DIR);
        win::SetDriveMap('E', QORM_DIR);
        ASSERT_TRUE(hostsim::Start(nullptr));
        std::ofstream(root / "SIM/dll.xml") << "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n"
                                               "<SimBase.Document Type=\"Launch\" version=\"1,0\">\n"
                                            << hostsim::AddonEntry("Skyhollow", "D:\\Skyhollow.dll")
                                            << hostsim::AddonEntry("Qorm", "E:\\Qorm.gau")
                                            << "</SimBase.Document>\n";
        // The result is the number of modules loaded. Fewer than two means a path or a module
        // failed, and every later check would then be about the wrong module.
        ASSERT_EQ(panel::LoadAddons("C:\\SIM\\"), 2);
        // Three frames run before any test body, so the log and the gauges are looked at only
        // after the modules have been stepped.
        Frames(3);
    }
    void TearDown() override { hostsim::Stop(root); }

    // One round steps the simulated host first and the panel second, so the panel draws from the
    // world as that step left it.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            sim::HostFrame(16);
            panel::PanelFrame();
        }
    }
    // Finds the log by its file name prefix. When a pointer is passed, it receives the name of the
    // file found, which lets a test check the name as well as the text.
    std::string GaugeLog(std::string* name = nullptr) const {
        return hostsim::LogText(root / "SIM/Skyhollow/Data/Logs", "QORM_", name);
    }
};

TEST_F(QormHostTest, LoadsWithItsTwoGaugesAndLogsUnderItsOwnName) {
    // Qorm is the last entry in dll.xml, so it is the last loaded module. Changing the order of
    // the entries would make this test look at Skyhollow.
    const panel::LoadedModule& m = panel::LoadedModules().back();
    ASSERT_NE(m.linkage, nullptr);
    EXPECT_EQ(m.linkage->moduleId, 0x13u);
    EXPECT_EQ(m.linkage->version, 0x0900u);
    ASSERT_EQ(m.gauges.size(), 2u);
    EXPECT_STREQ(m.gauges[0]->name, "ACARS");
    EXPECT_STREQ(m.gauges[1]->name, "FDR");
    std::string name;
    const std::string log = GaugeLog(&name);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(name.rfind("QORM_", 0), 0u) << name;
    EXPECT_NE(log.find("QORM.GAU:: "), std::string::npos);
    EXPECT_NE(log.find("ACARS reset - 1"), std::string::npos) << log;
    EXPECT_NE(log.find("Font Created (Courier New)"), std::string::npos) << log;
}

TEST_F(QormHostTest, PowerKeyByLabelAndTheSavedFrame) {
    // Off: the screen is blank.
    const panel::GaugeHeader* g = panel::FindGauge("ACARS");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(panel::GaugeTextGrid(g).find("S/W Rev."), std::string::npos);
    EXPECT_EQ(simhost::ClickGaugeKeys("F11"), 1);
    // The key press is followed by two frames before the picture is taken, so that the powered
    // screen has been drawn.
    Frames(2);
    const std::string base = (root / "start").string();
    std::string grid;
    // The base path has no extension; the call adds .png and .txt to it and also returns the text
    // grid, which is then compared with the file.
    ASSERT_EQ(panel::SaveGaugeFrame(g, base, &grid), 1);
    EXPECT_TRUE(std::filesystem::exists(base + ".png"));
    std::ifstream in(base + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), grid + "\n");
    EXPECT_NE(grid.find("S/W Rev. 01.08.03"), std::string::npos) << grid;
    EXPECT_NE(grid.find("SELF-TEST"), std::string::npos) << grid;
    // The device's labels are not the communicator's.
    EXPECT_EQ(simhost::ClickGaugeKeys("L1 ON"), 0);
    // Zone 0 is the answer for a label the communicator does not have, while its last key, KBD, is
    // zone 12.
    EXPECT_EQ(devinput::CommZoneOfLabel("F12"), 0);
    EXPECT_EQ(devinput::CommZoneOfLabel("KBD"), 12);
}

// Each key shows its label where the key is, lit or not, and the frame is
// the gauge's size: the 318 by 292 face.
TEST_F(QormHostTest, EachKeyShowsItsLabelLitOrDarkAndTheFrameIsTheGaugesSize) {
    const panel::GaugeHeader* g = panel::FindGauge("ACARS");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(simhost::ClickGaugeKeys("F11"), 1);
    Frames(2);
    // The lamps of F11, F1 .. F10 and KBD, elements 2 to 13, at their places.
    struct Key {
        const char* label;
        win::RECT lamp;
    };
    const Key keys[] = {
        {"F11", {252, 215, 284, 245}}, {"F1", {43, 216, 71, 244}},   {"F2", {43, 246, 71, 273}},
        {"F3", {73, 216, 101, 243}},   {"F4", {73, 246, 101, 273}},  {"F5", {103, 216, 131, 243}},
        {"F6", {103, 246, 131, 273}},  {"F7", {133, 216, 161, 243}}, {"F8", {133, 246, 161, 273}},
        {"F9", {163, 216, 191, 243}},  {"F10", {163, 246, 191, 273}}, {"KBD", {251, 246, 283, 276}},
    };
    std::vector<panel::ElementHeader*> lamps;
    int i = 0;
    // Follows the first child of each element and stops at the end of the chain or after 14
    // elements. Indexes 0 and 1 are skipped, which leaves indexes 2 to 13, the twelve lamps in the
    // order of the table above.
    for (panel::ElementHeader* e = g->elements; e && i < 14; e = e->next ? e->next[0] : nullptr, ++i)
        if (i >= 2) lamps.push_back(e);
    ASSERT_EQ(lamps.size(), 12u);
    // Powered on, the gauge lights F11 itself.
    EXPECT_EQ(lamps[0]->imageFlags & panel::IMAGE_HIDDEN, 0u);
    // The hidden bit is set on all lamps in the first pass and cleared in the second. The lit pass
    // must stay last, because the frame saved below takes the lamps as this loop leaves them.
    for (bool lit : {false, true}) {
        for (panel::ElementHeader* e : lamps) e->imageFlags = lit ? e->imageFlags & ~panel::IMAGE_HIDDEN
                                                                   : e->imageFlags | panel::IMAGE_HIDDEN;
        win::Surface s;
        ASSERT_EQ(panel::ComposeGauge(g, &s), 1);
        EXPECT_EQ(s.width, 318);
        EXPECT_EQ(s.height, 292);
        // The list found in a lamp's rectangle must hold exactly that key's label. A missing label
        // fails, and so does a neighbour's label reaching into the rectangle.
        for (const Key& k : keys)
            EXPECT_EQ(keylabels::LabelsShown(s, k.lamp, keylabels::CommLabels()), std::vector<std::string>{k.label})
                << k.label << (lit ? " lit" : " dark");
    }
    const std::string base = (root / "lit").string();
    ASSERT_EQ(panel::SaveGaugeFrame(g, base), 1);
    win::Surface png;
    ASSERT_EQ(win::LoadPngFile(base + ".png", &png), 1);
    EXPECT_EQ(png.width, 318);
    EXPECT_EQ(png.height, 292);
}

} // namespace
