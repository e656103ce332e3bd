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
#include "platform/win/gdi.h"
#include "platform/win/paths.h"
#include "simhost/deviceinput.h"
#include "simhost/runner.h"
#include "hostsim.h"

namespace {

class QormHostTest : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
        root = hostsim::ProductRoot("skh_qorm_host");
        ASSERT_FALSE(root.empty());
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
        ASSERT_EQ(panel::LoadAddons("C:\\SIM\\"), 2);
        Frames(3);
    }
    void TearDown() override { hostsim::Stop(root); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            sim::HostFrame(16);
            panel::PanelFrame();
        }
    }
    std::string GaugeLog(std::string* name = nullptr) const {
        return hostsim::LogText(root / "SIM/Skyhollow/Data/Logs", "QORM_", name);
    }
};

TEST_F(QormHostTest, LoadsWithItsTwoGaugesAndLogsUnderItsOwnName) {
    const panel::LoadedModule& m = panel::LoadedModules().back();
    ASSERT_NE(m.linkage, nullptr);
    EXPECT_EQ(m.linkage->moduleId, 0x13u);
    EXPECT_EQ(m.linkage->version, 0x0900u);
    ASSERT_EQ(m.gauges.size(), 2u);
    EXPECT_STREQ(m.gauges[0]->name, "ACARS");
    EXPECT_STREQ(m.gauges[1]->name, "FDR");
    std::string name;
    const std::string log = GaugeLog(&name);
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
    Frames(2);
    const std::string base = (root / "start").string();
    std::string grid;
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
    EXPECT_EQ(devinput::CommZoneOfLabel("F12"), 0);
    EXPECT_EQ(devinput::CommZoneOfLabel("KBD"), 12);
}

} // namespace
