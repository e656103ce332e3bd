// The module list and the module loader, with a real shared library.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/panel/loader.h"
#include "platform/panel/services.h"
#include "platform/sim/world.h"
#include "platform/win/paths.h"

namespace {

namespace fs = std::filesystem;

// Parses an add-on list held in a string, then drives the loader with a real shared library listed
// in a temporary folder. Each LoaderTest case writes its own dll.xml there, loads it, and learns
// what the module did from TESTADDON_ variables it leaves in the simulated world. The steps of
// starting and stopping hold a running number, so their order shows as well as their occurrence.
// World, panel services and loaded modules outlive a single case, so SetUp resets the first two
// and TearDown unloads the modules.
TEST(AddonList, ParsesEntries) {
    const char* xml =
        "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n"
        "<SimBase.Document Type=\"Launch\" version=\"1,0\">\n"
        "  <Descr>Launch</Descr>\n"
        "  <!-- <Launch.Addon><Name>Commented</Name><Path>x.dll</Path></Launch.Addon> -->\n"
        "  <Launch.Addon>\n"
        "    <Name>Skyhollow</Name>\n"
        "    <Disabled>False</Disabled>\n"
        "    <Path>Skyhollow\\Skyhollow.dll</Path>\n"
        "  </Launch.Addon>\n"
        "  <Launch.Addon>\n"
        "    <Name>KORIV &amp; friends</Name>\n"
        "    <Disabled>TRUE</Disabled>\n"
        "    <Path> C:\\FSX\\Skyhollow\\bin\\Koriv.dll </Path>\n"
        "  </Launch.Addon>\n"
        "  <Launch.Addon><Name>NoPath</Name></Launch.Addon>\n"
        "  <Launch.Addon><Name>NoFlag</Name><Path>other.dll</Path></Launch.Addon>\n"
        "</SimBase.Document>\n";
    std::vector<panel::AddonEntry> list;
    // Five entries stand in the text, but the commented one and the one without a path do not
    // count. The disabled one does, since skipping it is left to the loading.
    ASSERT_EQ(panel::ParseAddonList(xml, &list), 3);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "Skyhollow");
    EXPECT_EQ(list[0].path, "Skyhollow\\Skyhollow.dll");
    EXPECT_FALSE(list[0].disabled);
    EXPECT_EQ(list[1].name, "KORIV & friends");
    // The spaces around the path in the list are trimmed, the backslashes kept.
    EXPECT_EQ(list[1].path, "C:\\FSX\\Skyhollow\\bin\\Koriv.dll");
    EXPECT_TRUE(list[1].disabled);
    EXPECT_EQ(list[2].name, "NoFlag");
    // An entry without a Disabled element counts as enabled.
    EXPECT_FALSE(list[2].disabled);
}

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::ResetWorld();
        panel::ResetPanelServices();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = fs::temp_directory_path() / ("skh_loader_" + std::to_string(::getpid()));
        fs::create_directories(root);
        addonHost = TEST_ADDON_FILE;
    }
    void TearDown() override {
        // Also runs after a case that has unloaded by itself, so unloading with nothing loaded has
        // to work.
        panel::UnloadAddons();
        fs::remove_all(root);
    }
    void WriteList(const std::string& body) {
        // The stream is a temporary, closed at the end of this statement, so the list is complete
        // on disk before LoadAddons reads it.
        std::ofstream(root / "dll.xml") << "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n"
                                           "<SimBase.Document Type=\"Launch\" version=\"1,0\">\n"
                                        << body << "</SimBase.Document>\n";
    }
    // The add-on's Windows path, written as the simulator's list would: a .dll.
    std::string AddonWinPath() {
        // Cuts exactly three characters, so the library's name must end in an extension of that
        // length: "addon.so" becomes "addon.dll". The loader has to find the real library from the
        // .dll name.
        std::string p = addonHost.substr(0, addonHost.size() - 3) + ".dll";
        return win::WinPath(p);
    }
    // Name and path go in unescaped, so they must not hold characters special to XML, such as & or
    // <.
    static std::string Entry(const std::string& name, bool disabled, const std::string& path) {
        return "  <Launch.Addon>\n    <Name>" + name + "</Name>\n    <Disabled>" +
               (disabled ? "True" : "False") + "</Disabled>\n    <Path>" + path + "</Path>\n  </Launch.Addon>\n";
    }
    static double L(const char* name) { return sim::GetLVar(name); }

    fs::path root;
    std::string addonHost;
};

TEST_F(LoaderTest, LoadsTheEnabledModuleAndStartsIt) {
    // Both entries name the same library, so a disabled entry run by mistake would show in the
    // start count.
    WriteList(Entry("Disabled one", true, AddonWinPath()) + Entry("TestAddon", false, AddonWinPath()));
    ASSERT_EQ(panel::LoadAddons(root.c_str()), 1);
    ASSERT_EQ(panel::LoadedModules().size(), 1u);
    EXPECT_EQ(panel::LoadedModules()[0].name, "TestAddon");
    EXPECT_EQ(L("TESTADDON_STARTS"), 1);   // started once: the disabled entry was skipped

    // Init, start and the gauge's pre-initialize, in that order.
    EXPECT_EQ(L("TESTADDON_INIT"), 1);
    EXPECT_EQ(L("TESTADDON_START"), 2);
    EXPECT_EQ(L("TESTADDON_PREINIT"), 3);
    EXPECT_EQ(L("TESTADDON_STOP"), 0);

    // The module's writes carry its name.
    bool byModule = false;
    for (const sim::Record& r : sim::Records())
        if (r.kind == "lvar" && r.client == "TestAddon") byModule = true;
    EXPECT_TRUE(byModule);

    // The variables belong to the world, not the module, so its last steps can still be read once
    // it is gone.
    panel::UnloadAddons();
    EXPECT_TRUE(panel::LoadedModules().empty());
    // Gauge disconnect and kill first, then DLLStop, then the module deinit.
    EXPECT_EQ(L("TESTADDON_DISCONNECT"), 4);
    EXPECT_EQ(L("TESTADDON_KILL"), 5);
    EXPECT_EQ(L("TESTADDON_STOP"), 6);
    EXPECT_EQ(L("TESTADDON_DEINIT"), 7);
}

TEST_F(LoaderTest, FramesReachTheGauge) {
    WriteList(Entry("TestAddon", false, AddonWinPath()));
    ASSERT_EQ(panel::LoadAddons(root.c_str()), 1);
    // The lookup ignores case: the mouse test reaches the same gauge as TESTG.
    panel::GaugeHeader* g = panel::FindGauge("testg");
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->elements, nullptr);
    ASSERT_NE(g->elements->surface, nullptr);   // installed with a drawing surface
    EXPECT_EQ(g->elements->surface->width, 8);
    // One panel frame gives the gauge one update and one draw, hence three of both below.
    for (int i = 0; i < 3; ++i) panel::PanelFrame();
    EXPECT_EQ(L("TESTADDON_UPDATES"), 3);
    EXPECT_EQ(L("TESTADDON_DRAWS"), 3);
}

TEST_F(LoaderTest, MouseClicksLandInTheirZone) {
    WriteList(Entry("TestAddon", false, AddonWinPath()));
    ASSERT_EQ(panel::LoadAddons(root.c_str()), 1);
    EXPECT_EQ(panel::PanelMouse("TESTG", 15, 22, panel::MOUSE_LEFTSINGLE), 7);
    // The click at 15,22 arrives as 5,12, packed as x * 1000 + y = 5012, which puts the zone's
    // corner at 10,10.
    EXPECT_EQ(L("TESTADDON_CLICK"), 5 * 1000 + 12);   // relative to the zone
    EXPECT_EQ(panel::PanelMouse("TESTG", 15, 22, panel::MOUSE_RIGHTSINGLE), -1);  // flags differ
    EXPECT_EQ(panel::PanelMouse("TESTG", 30, 30, panel::MOUSE_LEFTSINGLE), -1);   // just outside
    // An unknown gauge gives the same -1 as a click no zone takes.
    EXPECT_EQ(panel::PanelMouse("NOGAUGE", 15, 22, panel::MOUSE_LEFTSINGLE), -1);
}

TEST_F(LoaderTest, ModuleHandleLookup) {
    WriteList(Entry("TestAddon", false, AddonWinPath()));
    EXPECT_EQ(panel::FindLoadedModule("TestAddon.dll"), nullptr);   // nothing loaded yet
    ASSERT_EQ(panel::LoadAddons(root.c_str()), 1);
    void* h = panel::FindLoadedModule("TESTADDON.DLL");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(panel::FindLoadedModule("testaddon.gau"), h);   // another extension, same module
    EXPECT_EQ(panel::FindLoadedModule("Skyhollow.dll"), nullptr);
    EXPECT_NE(panel::FindModuleExport(h, "DLLStart"), nullptr);
    EXPECT_EQ(panel::FindModuleExport(h, "GetData"), nullptr);
}

TEST_F(LoaderTest, ExportsByOrdinal) {
    WriteList(Entry("TestAddon", false, AddonWinPath()));
    int dummy = 0;
    EXPECT_EQ(panel::FindModuleExportByOrdinal(&dummy, 3), nullptr);   // not a loaded module
    ASSERT_EQ(panel::LoadAddons(root.c_str()), 1);
    void* h = panel::FindLoadedModule("TestAddon.dll");
    ASSERT_NE(h, nullptr);
    // The cast must match the export's real signature, because the lookup returns an untyped
    // pointer and nothing checks the call.
    auto nine = reinterpret_cast<int (*)(int, int)>(panel::FindModuleExportByOrdinal(h, 9));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine(4, 5), 9);
    auto three = reinterpret_cast<int (*)()>(panel::FindModuleExportByOrdinal(h, 3));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three(), 3);
    EXPECT_EQ(L("TESTADDON_ORDINAL3"), 1);
    // 65539 is 65536 + 3: cut to 16 bits it would wrongly find ordinal 3.
    for (uint32_t missing : {0u, 1u, 7u, 65539u}) EXPECT_EQ(panel::FindModuleExportByOrdinal(h, missing), nullptr);
}

TEST_F(LoaderTest, MissingListAndMissingModule) {
    // No dll.xml has been written yet. A missing list gives -1, while a list that is read but
    // loads nothing gives 0.
    EXPECT_EQ(panel::LoadAddons(root.c_str()), -1);
    WriteList(Entry("Ghost", false, "Skyhollow\\Ghost.dll"));
    EXPECT_EQ(panel::LoadAddons(root.c_str()), 0);
    EXPECT_TRUE(panel::LoadedModules().empty());
    ASSERT_FALSE(panel::LoaderLog().empty());
    EXPECT_NE(panel::LoaderLog().back().find("Ghost not found"), std::string::npos);
}

} // namespace
