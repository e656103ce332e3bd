// Vexub loaded from a module list beside Skyhollow, as the simulator loads
// a panel that names its gauges.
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
#include "platform/win/clock.h"
#include "platform/win/frame.h"
#include "platform/win/gdi.h"
#include "platform/win/paths.h"
#include "platform/win/window.h"
#include "simhost/deviceinput.h"
#include "hostsim.h"

namespace {

class VexubHostTest : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
        root = hostsim::ProductRoot("skh_vexub_host");
        ASSERT_FALSE(root.empty());
        win::ClearDriveMaps();
        win::SetDriveMap('C', root.string());
        win::SetDriveMap('D', SKYHOLLOW_DIR);
        win::SetDriveMap('E', VEXUB_DIR);
        ASSERT_TRUE(hostsim::Start(nullptr));
    }

    void TearDown() override {
        hostsim::Stop(root);
    }

    int Load(bool withSkyhollow) {
        std::ofstream(root / "SIM/dll.xml") << "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n"
                                               "<SimBase.Document Type=\"Launch\" version=\"1,0\">\n"
                                            << (withSkyhollow ? hostsim::AddonEntry("Skyhollow", "D:\\Skyhollow.dll") : "")
                                            << hostsim::AddonEntry("Vexub", "E:\\Vexub.gau") << "</SimBase.Document>\n";
        return panel::LoadAddons("C:\\SIM\\");
    }

    std::string GaugeLog(std::string* name = nullptr) const {
        return hostsim::LogText(root / "SIM/Skyhollow/Data/Logs", "VEXU_", name);
    }
};

TEST_F(VexubHostTest, LoadsWithItsTwoGaugesAndLinksToTheModule) {
    ASSERT_EQ(Load(true), 2);
    const panel::LoadedModule& m = panel::LoadedModules().back();
    ASSERT_NE(m.linkage, nullptr);
    EXPECT_EQ(m.linkage->moduleId, 0x13u);
    EXPECT_EQ(m.linkage->version, 0x0900u);
    ASSERT_EQ(m.gauges.size(), 2u);
    EXPECT_STREQ(m.gauges[0]->name, "ACARS");
    EXPECT_STREQ(m.gauges[1]->name, "FDR");
    EXPECT_NE(panel::FindGauge("ACARS"), nullptr);
    // The module asks the gauge module whether it holds the keyboard.
    EXPECT_NE(panel::FindModuleExport(m.handle, "GetData"), nullptr);

    std::string name;
    const std::string log = GaugeLog(&name);
    EXPECT_TRUE(name.size() == std::string("VEXU_20240610_061320.log").size()) << name;
    EXPECT_NE(log.find("VEXU.GAU:: "), std::string::npos);
    EXPECT_NE(log.find("Link to Skyhollow.dll established"), std::string::npos) << log;
    std::istringstream lines(log);
    for (std::string l; std::getline(lines, l);)
        if (!l.empty()) {
            EXPECT_EQ(l.rfind("VEXU.GAU:: ", 0), 0u) << l;
        }

    // A few simulator frames with the monitor running in the FDR gauge.
    for (int i = 0; i < 20; ++i) {
        sim::HostFrame(16);
        panel::PanelFrame();
    }
    panel::UnloadAddons();
    EXPECT_NE(GaugeLog().find("Shutdown Complete"), std::string::npos);
}

TEST_F(VexubHostTest, WithoutTheModuleTheGaugeRunsUnlinked) {
    ASSERT_EQ(Load(false), 1);
    EXPECT_NE(GaugeLog().find("Skyhollow.dll was not found"), std::string::npos);
    for (int i = 0; i < 5; ++i) {
        sim::HostFrame(16);
        panel::PanelFrame();
    }
}

// The scenario's key steps press the gauge's keys: each label's zone gets a
// click in its middle.
TEST_F(VexubHostTest, KeyLabelsClickTheirZonesOnTheGauge) {
    ASSERT_EQ(Load(true), 2);
    for (int i = 0; i < 3; ++i) {
        sim::HostFrame(16);
        panel::PanelFrame();
    }
    auto* pages = static_cast<PageEngineState*>(panel::FindModuleExport(panel::LoadedModules().back().handle, "Pages"));
    ASSERT_NE(pages, nullptr);
    const panel::GaugeHeader* g = panel::FindGauge("ACARS");
    ASSERT_NE(g, nullptr);
    auto click = [g](const char* label) {
        const int zone = devinput::GaugeZoneOfLabel(label);
        EXPECT_GT(zone, 0) << label;
        const panel::ClickZone& z = g->mouseRects[zone];
        return panel::PanelMouse("ACARS", z.x + z.width / 2, z.y + z.height / 2, panel::MOUSE_LEFTSINGLE);
    };
    const int before = pages->DeviceOn;
    EXPECT_EQ(click("ON"), 0);
    EXPECT_NE(pages->DeviceOn, before);

    // Every label a key step takes has a zone, and the zones are those of
    // the face: a few by position.
    const struct {
        const char* label;
        int x, y;
    } rows[] = {{"1", 46, 416}, {"0", 83, 522}, {"L1", 5, 65}, {"R6", 341, 210}, {"EXEC", 289, 302},
                {"A", 154, 345}, {"Z", 154, 524}, {"SP", 189, 524}, {"CLR", 298, 524}, {"+/-", 117, 524}};
    for (const auto& r : rows) {
        const panel::ClickZone& z = g->mouseRects[devinput::GaugeZoneOfLabel(r.label)];
        EXPECT_EQ(z.x, r.x) << r.label;
        EXPECT_EQ(z.y, r.y) << r.label;
    }
    EXPECT_EQ(devinput::GaugeZoneOfLabel("F1"), 0);
}

// The gauge's saved frame shows the module's face around the screen: its
// pixels are the face bitmap's wherever no other element is drawn, and
// the hidden lamps leave the face's wells.
TEST_F(VexubHostTest, SavedFrameShowsTheFaceAroundTheScreen) {
    ASSERT_EQ(Load(true), 2);
    for (int i = 0; i < 3; ++i) {
        sim::HostFrame(16);
        panel::PanelFrame();
    }
    const panel::GaugeHeader* g = panel::FindGauge("ACARS");
    ASSERT_NE(g, nullptr);
    const std::string base = (root / "acars").string();
    ASSERT_EQ(panel::SaveGaugeFrame(g, base), 1);
    win::Surface frame;
    ASSERT_EQ(win::LoadPngFile(base + ".png", &frame), 1);
    win::Surface face;
    const std::string faceFile = std::string(SKH_SOURCE_DIR) + "/resources/vexub/2615.bmp";
    win::HBITMAP bmp = win::LoadBitmapFile(faceFile);
    ASSERT_NE(bmp, nullptr) << faceFile;
    face = *win::SurfaceOfBitmap(bmp);
    win::DeleteObject(bmp);
    ASSERT_EQ(frame.width, 368);
    ASSERT_EQ(frame.height, 572);
    // Case, keys, screws, the title, the lamp wells: outside the screen.
    const win::POINT points[] = {{30, 428}, {58, 428}, {8, 8}, {184, 16}, {300, 323}, {343, 430}, {200, 560}};
    int lit = 0;
    for (const win::POINT pt : points) {
        const win::COLORREF want = win::SurfacePixel(face, pt.x, pt.y);
        EXPECT_EQ(win::SurfacePixel(frame, pt.x, pt.y), want) << pt.x << "," << pt.y;
        lit += want != win::RGB(0, 0, 0);
    }
    EXPECT_GE(lit, 4);
    // The face is drawn whole, not only at the points: most of the frame
    // outside the screen is the face's.
    int same = 0, all = 0;
    for (int y = 0; y < 572; y += 7)
        for (int x = 0; x < 368; x += 7) {
            if (x >= 51 && x < 315 && y >= 33 && y < 243) continue;
            ++all;
            same += win::SurfacePixel(frame, x, y) == win::SurfacePixel(face, x, y);
        }
    EXPECT_GT(same, all * 95 / 100) << same << " of " << all;
}

} // namespace
