// The kneeboard placeholder page the module writes at its start.
#include "dispatch_env.h"

#include <filesystem>

#include "engine/groundops/sounds.h"

namespace {

// Runs WriteNoBrief and judges it by the page left on disk as well as by its result. SetUp makes
// the UIres folder and turns the Kneeboard option on, so a test reaches the writing path unless it
// changes one of these or the simulator. A skipped page still returns 1, the same as a written
// one, so PageThere has to tell the two apart.
class NoBriefTest : public DispatchEnv {
protected:
    const std::string Page = "C:\\FSX\\UIres\\nobrief.htm";
    void SetUp() override {
        DispatchEnv::SetUp();
        MakeDir("C:\\FSX\\UIres");
        Options.Kneeboard = 1;
    }
    bool PageThere() const { return std::filesystem::exists(Host(Page)); }
};

} // namespace

TEST_F(NoBriefTest, ThePageTellsThePilotWhereTheDocumentsAre) {
    // The old text must be gone afterwards: the comparison covers the whole file, so appending
    // would fail it.
    WriteText(Page, "an old release\n");
    EXPECT_EQ(WriteNoBrief(), 1);
    EXPECT_EQ(ReadText(Page),
              "<HTML><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\"><BODY>\n<PRE>\n\n"
              "After you login via your VEXU device you may press\n'Briefing' above to view your Dispatch documents.\n"
              "</PRE>\n</BODY>\n</HTML>\n");
}

TEST_F(NoBriefTest, NoPageWhereTheSimulatorHasNoKneeboardOrTheOptionIsOff) {
    const struct {
        int p3d, msfs, kneeboard;
        bool logged;
    } cases[] = {{4, 0, 1, true}, {5, 0, 1, true}, {0, 1, 1, true}, {3, 0, 0, false}};
    for (const auto& c : cases) {
        // The last row uses version 3, which does get a page, so there the option alone stops it.
        Sim.P3dVersion = c.p3d;
        Sim.Msfs = c.msfs;
        Options.Kneeboard = c.kneeboard;
        EXPECT_EQ(WriteNoBrief(), 1);
        EXPECT_FALSE(PageThere()) << c.p3d << " " << c.msfs;
    }
    EXPECT_TRUE(Logged("No Kneeboard available for default release."));
    Sim.P3dVersion = 3;
    Sim.Msfs = 0;
    Options.Kneeboard = 1;
    // A simulator folder without UIres: the page cannot be created.
    std::filesystem::remove_all(Host("C:\\FSX\\UIres"));
    EXPECT_EQ(WriteNoBrief(), -1);
}
