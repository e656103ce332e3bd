// The gauge module's exported tables, the standard routines, the module's
// init and deinit.
#include <regex>

#include "gauge_env.h"
#include "gauges/vexub/acars.h"

namespace {

using FrameTest = GaugeEnv;

TEST_F(FrameTest, ExportedTablesNameTheTwoGauges) {
    EXPECT_EQ(Linkage.moduleId, 0x13u);
    EXPECT_EQ(Linkage.version, 0x0900u);
    EXPECT_EQ(Linkage.flags, 0u);
    EXPECT_EQ(Linkage.priority, 0u);
    EXPECT_EQ(Linkage.init, &GaugeModuleInit);
    EXPECT_EQ(Linkage.deinit, &GaugeModuleDeinit);
    ASSERT_NE(Linkage.gauges[0], nullptr);
    ASSERT_NE(Linkage.gauges[1], nullptr);
    EXPECT_STREQ(Linkage.gauges[0]->name, "ACARS");
    EXPECT_STREQ(Linkage.gauges[1]->name, "FDR");
    // The null entry ends the gauge list, as the entry with id 0 and no pointer ends the import
    // table.
    EXPECT_EQ(Linkage.gauges[2], nullptr);
    // This entry's pointer is the one that GaugeEnv directs to its recording table.
    EXPECT_EQ(ImportTable[0].id, 0x0Fu);
    EXPECT_EQ(ImportTable[1].id, 0u);
    EXPECT_EQ(ImportTable[1].pointer, nullptr);

    const panel::GaugeHeader& acars = *Linkage.gauges[0];
    const panel::GaugeHeader& fdr = *Linkage.gauges[1];
    // Both headers share the seven standard routines; they are told apart by name, width,
    // callback, elements and mouse areas.
    for (const panel::GaugeHeader* g : {&acars, &fdr}) {
        EXPECT_EQ(g->version, 800);
        EXPECT_EQ(g->query, &GaugeQuery);
        EXPECT_EQ(g->install, &GaugeInstall);
        EXPECT_EQ(g->initialize, &GaugeInitialize);
        EXPECT_EQ(g->update, &GaugeUpdate);
        EXPECT_EQ(g->generate, &GaugeGenerate);
        EXPECT_EQ(g->draw, &GaugeDraw);
        EXPECT_EQ(g->kill, &GaugeKill);
    }
    EXPECT_EQ(acars.defaultWidthMm, 318);
    EXPECT_EQ(fdr.defaultWidthMm, 100);
    EXPECT_EQ(acars.callback, &ACARS_g_c);
    EXPECT_EQ(fdr.callback, &FDR_g_c);

    // FDR: one image, 2613 of 11 by 10 at (0, 0), no flags; a parent zone
    // and its end only.
    ASSERT_NE(fdr.elements, nullptr);
    EXPECT_EQ(fdr.elements->resourceId, 2613);
    EXPECT_EQ(fdr.elements->width, 11);
    EXPECT_EQ(fdr.elements->height, 10);
    EXPECT_EQ(fdr.elements->imageFlags, 0u);
    EXPECT_EQ(fdr.elements->next, nullptr);
    ASSERT_NE(fdr.mouseRects, nullptr);
    EXPECT_EQ(fdr.mouseRects[0].kind, panel::CLICK_PARENT);
    EXPECT_EQ(fdr.mouseRects[1].kind, panel::CLICK_END_PARENT);
    EXPECT_EQ(fdr.mouseRects[2].kind, panel::CLICK_END);
}

// Compares the linked list with a table in drawing order. Each row holds resource, width, height,
// x, y and image flags; the first, for example, is 2615, 368 by 572 at (0, 0) with flags 5.
TEST_F(FrameTest, AcarsElementListChainsSeventeenImagesInOrder) {
    const struct {
        int resource, w, h, x, y;
        uint32_t flags;
    } want[] = {{2615, 368, 572, 0, 0, 0x05}, {2616, 264, 210, 51, 33, 0x26}, {2602, 32, 30, 252, 215, 7},
                {2603, 28, 28, 43, 216, 7},   {2604, 28, 27, 43, 246, 7},     {2605, 28, 27, 73, 216, 7},
                {2606, 28, 27, 73, 246, 7},   {2607, 28, 27, 103, 216, 7},    {2608, 28, 27, 103, 246, 7},
                {2609, 28, 27, 133, 216, 7},  {2610, 28, 27, 133, 246, 7},    {2611, 28, 27, 163, 216, 7},
                {2612, 28, 27, 163, 246, 7},  {2614, 32, 30, 251, 246, 7},    {2617, 36, 25, 286, 305, 7},
                {2619, 279, 5, 47, 238, 7},   {2620, 11, 31, 338, 393, 7}};
    const panel::ElementHeader* e = Linkage.gauges[0]->elements;
    int i = 0;
    for (; e; ++i) {
        // Has to be fatal and come before want[i] is read: a chain longer than the table would
        // otherwise index past its end.
        ASSERT_LT(i, 17);
        SCOPED_TRACE(i);
        EXPECT_EQ(e->resourceId, want[i].resource);
        EXPECT_EQ(e->width, want[i].w);
        EXPECT_EQ(e->height, want[i].h);
        EXPECT_EQ(e->x, want[i].x);
        EXPECT_EQ(e->y, want[i].y);
        EXPECT_EQ(e->imageFlags, want[i].flags);
        // next is a list of followers, and the walk takes its first entry. Either a null list or a
        // null first entry ends the chain.
        e = e->next ? e->next[0] : nullptr;
    }
    // Catches a chain that is too short, which the loop alone would let pass.
    EXPECT_EQ(i, 17);
}

// Whichever gauge the simulator calls a standard routine for, it acts on
// the ACARS list.
TEST_F(FrameTest, StandardRoutinesOfEitherGaugeActOnTheAcarsList) {
    const panel::GaugeHeader& fdr = *Linkage.gauges[1];
    // All seven routines are called through the FDR's header; the eighth call, a query, goes
    // through the ACARS header for comparison.
    fdr.query();
    fdr.install(nullptr);
    fdr.initialize();
    fdr.update();
    fdr.generate(3);
    fdr.draw();
    fdr.kill();
    Linkage.gauges[0]->query();
    // Draw shows up as "plot" because the recorder keeps the name of the element routine and not
    // that of the gauge routine.
    const std::vector<std::string> routines = {"query",    "install", "initialize", "update",
                                               "generate", "plot",    "kill",       "query"};
    std::vector<std::string> seen;
    for (const panel::ElementCall& call : panel::ElementCalls()) {
        // 2615 is the first image of the ACARS list. Had a routine used the FDR's own list, 2613
        // would be recorded.
        EXPECT_EQ(call.resourceId, 2615) << call.routine;
        seen.push_back(call.routine);
        if (call.routine == "generate") {
            EXPECT_EQ(call.arg, 3);
        }
    }
    // Comparing whole lists checks order and number together, so a call passed on twice would
    // show.
    EXPECT_EQ(seen, routines);
}

TEST_F(FrameTest, InitOpensTheGaugeLogUnderItsPrefixAndTag) {
    OpenLog();
    const std::string path = Log.LogPath;
    // The name is VEXU_, eight digits, an underscore and six digits; the closing $ rules out
    // anything after .log.
    EXPECT_TRUE(std::regex_search(path, std::regex(R"(\\Logs\\VEXU_\d{8}_\d{6}\.log$)"))) << path;
    EXPECT_EQ(path.rfind("C:\\SIM\\Skyhollow\\Data\\Logs\\", 0), 0u) << path;
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    // A result of 0 from rfind with start 0 means that the line begins with the tag; any other
    // place would not do.
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("VEXU.GAU:: ", 0), 0u) << l;
}

TEST_F(FrameTest, DeinitWithoutConnectionOrCombatProgramLogsOnlyShutdown) {
    OpenLog();
    const size_t before = LogLines().size();
    GaugeModuleDeinit();
    const std::vector<std::string> lines = LogLines();
    // Exactly one new line is allowed, so a message about a connection or a combat program that
    // was not there would fail the test.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find("Shutdown Complete"), std::string::npos);
}

TEST_F(FrameTest, DeinitEndsOnlyACombatProgramThisModuleStartedAndClosesTheConnection) {
    OpenLog();
    sim::HostOptions o;
    // The host serves the Open below within this process, without listening for outside
    // connections.
    o.listen = false;
    ASSERT_TRUE(sim::StartHost(o));
    // A real handle is opened, so that the deinit has a connection to close and to set back to
    // null.
    ASSERT_EQ(sim::Open(&SimLink.Handle, "QORM"), sim::kOk);
    SimLink.SimConnectOpen = 1;
    CombatProgram.StartedByUs = 1;
    GaugeModuleDeinit();
    EXPECT_EQ(SimLink.SimConnectOpen, 0);
    EXPECT_EQ(SimLink.Handle, nullptr);
    const std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    // The line before the last: the end of the process is logged ahead of the shutdown message.
    EXPECT_NE(lines[lines.size() - 2].find("MISSION: KORIVX Process Terminated"), std::string::npos);
    EXPECT_NE(lines.back().find("Shutdown Complete"), std::string::npos);

    // Started by another deliverable: this module's flag is down.
    auto korivxLines = [this] {
        int n = 0;
        // The first deinit's line is still in the log, so a plain search would find it; the lines
        // are counted before and after instead.
        for (const std::string& l : LogLines()) n += l.find("KORIVX") != std::string::npos;
        return n;
    };
    const int before = korivxLines();
    CombatProgram.StartedByUs = 0;
    GaugeModuleDeinit();
    EXPECT_EQ(korivxLines(), before);
}

// Each gauge's pre-draw asks once for the data of the object the monitor
// tracks, and only while it tracks one.
TEST_F(FrameTest, PreDrawOfEitherGaugeAsksForTheTrackedObject) {
    // Emptied so that Position starts at 0 and the slots below it hold the requests of this test
    // alone.
    std::memset(&RequestRing, 0, sizeof RequestRing);
    DeviceShell.TrackedObjectId = 0;
    ACARS_g_c(&AcarsGaugeHeader, panel::PANEL_SERVICE_PRE_DRAW, 0);
    FDR_g_c(&FdrGaugeHeader, panel::PANEL_SERVICE_PRE_DRAW, 0);
    EXPECT_EQ(RequestRing.Position, 0);
    DeviceShell.TrackedObjectId = 7;
    ACARS_g_c(&AcarsGaugeHeader, panel::PANEL_SERVICE_PRE_DRAW, 0);
    FDR_g_c(&FdrGaugeHeader, panel::PANEL_SERVICE_PRE_DRAW, 0);
    int asked = 0;
    for (int i = 0; i < RequestRing.Position; ++i) {
        // A pre-draw may put other requests in the ring, so slots with another name are passed
        // over.
        if (std::strcmp(RequestRing.Slots[i].Name, "SimConnectRequestObjectData-ID") != 0) continue;
        ++asked;
        EXPECT_EQ(RequestRing.Slots[i].Value, 7);
    }
    // One request from each gauge's pre-draw; the two calls made while the tracked id was 0 added
    // none.
    EXPECT_EQ(asked, 2);
    // These two are put back by hand because the fixture's tear-down does not name them.
    DeviceShell.TrackedObjectId = 0;
    std::memset(&RequestRing, 0, sizeof RequestRing);
}

} // namespace
