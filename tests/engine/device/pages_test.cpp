#include "device_env.h"
#include "engine/device/actions.h"
#include "engine/device/pages.h"

namespace {

class PagesTest : public DeviceEnv {};

TEST_F(PagesTest, SetPageKeepsTheSubPageOnlyForTheSamePage) {
    SetPage(20);
    Pages.SubPageIndex = 3;
    SetPage(20);
    EXPECT_EQ(Pages.SubPageIndex, 3);
    SetPage(21);
    EXPECT_EQ(Pages.SubPageIndex, 0);
}

TEST_F(PagesTest, DeviceOffRendersAnEmptyListAndKeepsTheKeys) {
    SetLskActions(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    ClearScreen(7);
    AddDisplayLine(2, 1, "OLD");
    RenderPage();
    EXPECT_EQ(DisplayList.count, 0);
    EXPECT_EQ(DisplayList.page, -1);
    EXPECT_EQ(Pages.LskActionMap.lsk[11], 12);
    EXPECT_EQ(Pages.DisplayChanged, 1);
}

TEST_F(PagesTest, PagesWithoutADrawingKeepTheListButMarkTheScreen) {
    Pages.DeviceOn = 1;
    for (int page : {68, 80, 99, -2}) {
        ClearScreen(42);
        AddDisplayLine(2, 1, "KEPT");
        SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0);
        Pages.DisplayChanged = 0;
        SetPage(page);
        RenderPage();
        EXPECT_EQ(DisplayList.page, 42) << page;
        EXPECT_TRUE(Shows("KEPT")) << page;
        EXPECT_EQ(Pages.LskActionMap.lsk[5], 9) << page;
        EXPECT_EQ(Pages.DisplayChanged, 1) << page;
    }
}

TEST_F(PagesTest, EnableFlagsKeepClearOrSet) {
    SetLskEnables(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    SetLskEnables(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1);
    for (int f = 1; f <= 10; ++f) EXPECT_EQ(Pages.ActionEnable[f], 0) << f;
    EXPECT_EQ(Pages.ActionEnable[11], 1);
    SetLskActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int f = 1; f <= 10; ++f) EXPECT_EQ(Pages.ActionEnable[f], 1) << f;
    EXPECT_EQ(Pages.ActionEnable[11], 1);
}

TEST_F(PagesTest, HeaderCounterColours) {
    struct Case {
        int n, m, colour;
    } cases[] = {{1, 1, ColourGreen}, {3, 3, ColourWhite}, {2, 3, ColourCyan}};
    for (const Case& c : cases) {
        HeaderLine(c.n, c.m, "TITLE", 23);
        const std::string want = std::to_string(c.n) + "/" + std::to_string(c.m);
        bool found = false;
        for (int i = 0; i < DisplayList.count; ++i) {
            const DisplayItem& it = DisplayList.items[i];
            if (want != it.text) continue;
            found = true;
            EXPECT_EQ(it.row, 0);
            EXPECT_EQ(it.mode, -2);
            EXPECT_EQ(it.colour, c.colour) << want;
        }
        EXPECT_TRUE(found) << want;
    }
    EXPECT_EQ(DisplayList.page, 23);
    // "05-MAR-22" is shown without its dashes.
    const std::string d = Times.DateText;
    ASSERT_EQ(d.size(), 9u);
    EXPECT_EQ(Row(1), d.substr(0, 2) + d.substr(3, 3) + d.substr(7, 2) + "|" + Times.TimeText);
}

TEST_F(PagesTest, HeaderShowsMuteAndFaultMarks) {
    Pages.VoiceMute = 1;
    Pages.FailureTripped = 2;
    Pages.FlightFailure = 210;
    Profile.ShowFault = 1;
    HeaderLine(1, 1, "T", 26);
    EXPECT_TRUE(Shows("26!"));
    EXPECT_TRUE(Shows("Type 2 Fault 210"));
}

TEST_F(PagesTest, ARedrawAskedDuringDrawingIsDeferredOnce) {
    Pages.DeviceOn = 1;
    SetPage(80);
    Pages.RenderDepth = 1;   // as if a page were being drawn
    RenderPage();
    RenderPage();
    EXPECT_EQ(Pages.RenderAgain, 1);
    Pages.ActionEnable[5] = 1;
    D(5);
    EXPECT_EQ(Pages.DeferredActionSet, 1);
    EXPECT_EQ(Pages.DeferredAction, 5);
    Pages.RenderDepth = 0;
    Pages.RenderAgain = 0;
    RenderPage();   // runs the kept action afterwards
    EXPECT_EQ(Pages.DeferredActionSet, 0);
    EXPECT_EQ(Pages.RenderDepth, 0);
}

} // namespace
