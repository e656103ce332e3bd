/*
 * Draws device pages into the global DisplayList and reads back the items, key codes and flags
 * they leave behind. The first fixture covers page changes, key enables, deferred drawing and the
 * header's own marks. The second builds on it for the status items that HeaderLine adds to row 1
 * from monitor, aircraft, environment and option values. All of that state lives on between the
 * cases of a test, so each case has to set what it depends on or build on what the case before it
 * left. Most status checks compare text, colour and order together, so an extra item fails them
 * just as a missing one does.
 */
#include <vector>

#include "device_env.h"
#include "engine/device/actions.h"
#include "engine/device/pages.h"
#include "engine/state/departure.h"
#include "engine/state/dumpstate.h"
#include "engine/state/monitor.h"
#include "engine/state/rules.h"

namespace {

class PagesTest : public DeviceEnv {
protected:
    // The base set-up runs first, then the monitor and dump values are reset, because the header
    // reads both and a left-over value could add an item.
    void SetUp() override {
        DeviceEnv::SetUp();
        ResetMonitorState();
        ResetDumpState();
    }
};

TEST_F(PagesTest, SetPageKeepsTheSubPageOnlyForTheSamePage) {
    SetPage(20);
    // The sub-page survives a second SetPage(20), so a page can be set again without losing its
    // place. Going to page 21 puts it back to 0.
    Pages.SubPageIndex = 3;
    SetPage(20);
    EXPECT_EQ(Pages.SubPageIndex, 3);
    SetPage(21);
    EXPECT_EQ(Pages.SubPageIndex, 0);
}

// The device is left off here. Rendering then empties the list and sets its page to -1, but the
// key codes stay as they were, so whoever handles a key cannot take an empty screen to mean that
// no code is assigned.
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
    // For these pages the list keeps its old content and also its old page number, 42, so
    // DisplayList.page can differ from Pages.PageId.
    for (int page : {68, 80, 99, -2}) {
        ClearScreen(42);
        AddDisplayLine(2, 1, "KEPT");
        SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0);
        // Cleared first so that the 1 found below can come only from this page change and
        // rendering.
        Pages.DisplayChanged = 0;
        SetPage(page);
        RenderPage();
        EXPECT_EQ(DisplayList.page, 42) << page;
        EXPECT_TRUE(Shows("KEPT")) << page;
        EXPECT_EQ(Pages.LskActionMap.lsk[5], 9) << page;
        EXPECT_EQ(Pages.DisplayChanged, 1) << page;
    }
}

// Page 14 is drawn and served by the time-constraint routine it shares
// with page 15.
TEST_F(PagesTest, PageFourteenSharesTheTimeConstraintPage) {
    Pages.DeviceOn = 1;
    DeparturePages.FlightTimeLimit = 120;
    ClearScreen(42);
    SetPage(14);
    RenderPage();
    EXPECT_TRUE(Shows("Time Constraint"));
    EXPECT_TRUE(Shows("2H 00M"));
    EXPECT_EQ(Pages.LskActionMap.lsk[4], 1);    // L5 <DECREASE
    EXPECT_EQ(Pages.LskActionMap.lsk[10], 2);   // R5 INCREASE>
    // The limit is held in minutes and INCREASE adds 30, so 120 becomes 150. The action redraws
    // the page itself, which is why no RenderPage follows before the new text is checked.
    D(2);
    EXPECT_EQ(DeparturePages.FlightTimeLimit, 150);
    EXPECT_TRUE(Shows("2H 30M"));
}

TEST_F(PagesTest, EnableFlagsKeepClearOrSet) {
    SetLskEnables(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // In this call -1 leaves a flag as it is, 0 clears it and 1 sets it. The flags were all
    // cleared just before, so the first ten must still read 0 and only the eleventh changes.
    SetLskEnables(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1);
    for (int f = 1; f <= 10; ++f) EXPECT_EQ(Pages.ActionEnable[f], 0) << f;
    EXPECT_EQ(Pages.ActionEnable[11], 1);
    // Assigning key codes also switches codes 1 to 10 back on, even when every code given is 0. A
    // page that wants one of them off has to call SetLskEnables after this.
    SetLskActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int f = 1; f <= 10; ++f) EXPECT_EQ(Pages.ActionEnable[f], 1) << f;
    EXPECT_EQ(Pages.ActionEnable[11], 1);
}

TEST_F(PagesTest, HeaderCounterColours) {
    struct Case {
        // A single page is green, the last of several white, and a page with more to follow cyan.
        // 1/1 is also a last page, so the single page has to be tested first.
        int n, m, colour;
    } cases[] = {{1, 1, ColourGreen}, {3, 3, ColourWhite}, {2, 3, ColourCyan}};
    for (const Case& c : cases) {
        HeaderLine(c.n, c.m, "TITLE", 23);
        const std::string want = std::to_string(c.n) + "/" + std::to_string(c.m);
        bool found = false;
        for (int i = 0; i < DisplayList.count; ++i) {
            const DisplayItem& it = DisplayList.items[i];
            // Only the counter is of interest, and items with other text are skipped. The found
            // flag catches the case where no counter was drawn at all.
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
    // The fixed cuts below rely on nine characters: positions 2 and 6 are the dashes, so
    // "05-MAR-22" becomes "05MAR22".
    ASSERT_EQ(d.size(), 9u);
    EXPECT_EQ(Row(1), d.substr(0, 2) + d.substr(3, 3) + d.substr(7, 2) + "|" + Times.TimeText);
}

TEST_F(PagesTest, HeaderShowsMuteAndFaultMarks) {
    Pages.VoiceMute = 1;
    // The fault text is put together from two fields: FailureTripped gives the type, 2, and
    // FlightFailure the number, 210.
    Pages.FailureTripped = 2;
    Pages.FlightFailure = 210;
    Profile.ShowFault = 1;
    HeaderLine(1, 1, "T", 26);
    EXPECT_TRUE(Shows("26!"));
    EXPECT_TRUE(Shows("Type 2 Fault 210"));
}

// A track or log write that failed shows on row 1 until a good write
// clears the status word and the count.
TEST_F(PagesTest, HeaderShowsAFailedWrite) {
    struct Case {
        int status, count;
        const char* text;
    } cases[] = {
        {4, 1, "WRITE FAIL  4/  1"},
        {0, 2, "WRITE FAIL  0/  2"},
        {10, 12, "WRITE FAIL 10/ 12"},
        {0, 1, nullptr},
        {0, 0, nullptr},
    };
    // The status is padded to two places and the count to three. A single failure with status 0
    // shows nothing, but a second one does, and so does a single failure with a status other than
    // 0.
    for (const Case& c : cases) {
        Log.Status = c.status;
        Log.FailureCount = c.count;
        HeaderLine(1, 1, "T", 26);
        bool found = false;
        for (int i = 0; i < DisplayList.count; ++i) {
            const DisplayItem& it = DisplayList.items[i];
            if (std::string(it.text).rfind("WRITE FAIL", 0) != 0) continue;
            found = true;
            // Where no text is expected the comparison falls back to "", so an unwanted item is
            // reported without a null pointer reaching std::string or the output.
            EXPECT_STREQ(it.text, c.text ? c.text : "") << c.status << "/" << c.count;
            EXPECT_EQ(it.row, 1);
            EXPECT_EQ(it.mode, -1);
            EXPECT_EQ(it.font, 2);
            EXPECT_EQ(it.colour, ColourRed);
        }
        EXPECT_EQ(found, c.text != nullptr) << c.status << "/" << c.count;
    }
    // Log is global, and a count left at 12 would put the red text into later headers.
    Log.Status = 0;
    Log.FailureCount = 0;
}

TEST_F(PagesTest, ARedrawAskedDuringDrawingIsDeferredOnce) {
    Pages.DeviceOn = 1;
    SetPage(80);
    Pages.RenderDepth = 1;   // as if a page were being drawn
    // While a page is being drawn both calls only set RenderAgain, so two requests end in one
    // redraw, not a nested one.
    RenderPage();
    RenderPage();
    EXPECT_EQ(Pages.RenderAgain, 1);
    // The code is enabled first so that D has an allowed action to keep.
    Pages.ActionEnable[5] = 1;
    D(5);
    EXPECT_EQ(Pages.DeferredActionSet, 1);
    EXPECT_EQ(Pages.DeferredAction, 5);
    // No outer RenderPage is really running that could finish and lower the depth, so the test
    // does it by hand. With the depth left at 1 the next call would be put off as well.
    Pages.RenderDepth = 0;
    Pages.RenderAgain = 0;
    RenderPage();   // runs the kept action afterwards
    EXPECT_EQ(Pages.DeferredActionSet, 0);
    EXPECT_EQ(Pages.RenderDepth, 0);
}

// The header's status items read the monitor's and the aircraft's values.
class HeaderItemsTest : public PagesTest {
protected:
    struct Item {
        std::string text;
        int colour;
        // The defaulted comparison lets EXPECT_EQ compare whole vectors of items, including their
        // order.
        bool operator==(const Item&) const = default;
    };

    void SetUp() override {
        PagesTest::SetUp();
        Options.Showenvironment = 1;
        // Page 23 is one of the pages that show environment items. On page 10, for example, they
        // would all be missing.
        Pages.PageId = 23;
        // 20 degrees adds nothing to the header. In the ice cases below the temperature appears
        // from 25.
        DumpIn.CabinTemperature = 20;
    }

    // The large centred items of row 1, in list order (the last is on top).
    static std::vector<Item> EnvItems() {
        // The filter looks at place and font, not at the text. A WRITE FAIL item has the same row,
        // mode and font, so it would turn up in this list too.
        std::vector<Item> out;
        for (int i = 0; i < DisplayList.count; ++i) {
            const DisplayItem& it = DisplayList.items[i];
            if (it.row == 1 && it.mode == -1 && it.font == 2 && it.colour != ColourHidden)
                out.push_back({it.text, it.colour});
        }
        return out;
    }
    // Calling this is not free of effects: a header drawn in the air with ice on the airframe
    // moves DeIceCountdown on and can shed ice. The number of calls is therefore part of a test.
    static std::vector<Item> Header() {
        HeaderLine(1, 1, "T", Pages.PageId);
        return EnvItems();
    }
    static int ColourOf(const char* text) {
        for (int i = 0; i < DisplayList.count; ++i)
            if (std::string(DisplayList.items[i].text) == text) return DisplayList.items[i].colour;
        // -99 means that no item has this exact text. It lets a test check that an item is absent
        // with the same call.
        return -99;
    }
    // The engine count is set to 1 in both cases, so "off" means an engine that is there but
    // stopped, with ENGINES one lower than when it runs.
    static void EngineRuns(bool on) {
        Adapters.OrvoEngineCount = 1;
        InterfaceState.ENGINES = 48 + (on ? 1 : 0);
    }
};

TEST_F(HeaderItemsTest, PageNumberColourTellsFrozenTrafficAndFreezingLights) {
    struct Case {
        const char* name;
        int frozen, onGround, inop, option, lights, colour;
    } cases[] = {
        {"frozen objects", 2, 0, 0, 0, 0, ColourRed},
        {"frozen wins over lights", 1, 1, 0, 1, 1, ColourRed},
        {"lights on, on the ground", 0, 1, 0, 1, 1, ColourYellow},
        {"lights off", 0, 1, 0, 1, 0, ColourGreen},
        {"airborne", 0, 0, 0, 1, 1, ColourGreen},
        {"option off", 0, 1, 0, 0, 1, ColourGreen},
        // An inoperative landing light reads as on; it must not count.
        {"lights inoperative", 0, 1, 1, 1, 0, ColourGreen},
    };
    for (const Case& c : cases) {
        Pages.FrozenCount = c.frozen;
        Monitor.OnGround = c.onGround;
        LinkInputs.Inop.LANDINGLIGHT_INOP = c.inop;
        Options.UseLightsToFreezeAi = c.option;
        // The light value is stored one higher: 1 is off and 2 is on. Yellow needs the option, the
        // ground, and a working light that is on. Any frozen object turns the number red before
        // these are looked at.
        InterfaceState.LGTLL = c.lights + 1;
        HeaderLine(1, 1, "T", 23);
        EXPECT_EQ(ColourOf("23"), c.colour) << c.name;
    }
}

TEST_F(HeaderItemsTest, NoEnvironmentItemWithEveryValueAtZero) {
    // Even at 2, the setting that also lets green items through, nothing may appear.
    Options.Showenvironment = 2;
    DumpIn.CabinTemperature = 0;
    EXPECT_TRUE(Header().empty());
    // Row 1 holds the date and the time only.
    EXPECT_EQ(Row(1).find('|'), Row(1).rfind('|'));
    EXPECT_EQ(ColourOf("23"), ColourGreen);
}

TEST_F(HeaderItemsTest, EnvironmentItemsOnlyOnFlightPagesWithTheOptionOn) {
    // The skid item needs no engine, airline mode or flight phase, so page and option alone decide
    // whether the one item is there.
    Environment.SkidActive = 1;
    struct Case {
        int page, option;
        bool shown;
    } cases[] = {{20, 1, true}, {23, 2, true}, {99, 1, true}, {19, 1, false}, {-1, 1, false}, {38, 1, false},
                 {54, 1, false}, {67, 1, false}, {72, 1, false}, {73, 1, false}, {23, 0, false}};
    for (const Case& c : cases) {
        Options.Showenvironment = c.option;
        Pages.PageId = c.page;
        EXPECT_EQ(Header().size(), c.shown ? 1u : 0u) << c.page << " option " << c.option;
    }
    // The page given to the header does not decide it, PageId does.
    Options.Showenvironment = 1;
    Pages.PageId = 10;
    HeaderLine(1, 1, "T", 23);
    EXPECT_TRUE(EnvItems().empty());
}

TEST_F(HeaderItemsTest, SeveralItemsAreAddedInOrderAndTheLastLiesOnTop) {
    Pages.AirlineMode = 1;
    EngineRuns(true);
    FlightRules.MsdBelow = 1;
    FlightRules.MsdScore = 7;
    FlightRules.MsdWarned = 1;
    // The interface values carry a fixed offset, 10000 for the rate and 1000 for the altitude.
    // 11600 is therefore read as 1600 and 13000 as 12000.
    InterfaceState.CABINROC = 10000 + 1600;
    InterfaceState.CABINALT = 1000 + 12000;
    Environment.SmokeInProgress = 1;
    Environment.IntakeIce[1] = 2160 * 3;
    // The fraction is cut off, so 420 is shown. The colour is yellow because 420.7 lies above the
    // default warning of 399.9 but below 1.1 times it, 439.89.
    LinkInputs.BrakeTempRight = 420.7;
    Environment.SkidActive = 1;
    LinkInputs.RetractableGear = 1;
    LinkInputs.AirPhase = 2;
    Monitor.AGL = 500;
    Monitor.GCA = 1000;
    Adapters.WatchOrvoGears = 1;
    InterfaceState.GEAR = 1;   // up
    const std::vector<Item> want = {
        {"Below MSD 7", ColourYellow},    {"Cabin ROC 1600", ColourYellow}, {"Cabin Alt 12000", ColourCyan},
        {"Cabin Emergency", ColourYellow}, {"ENGINE PRECIP", ColourCyan},   {"BRAKE TEMP 420 ", ColourYellow},
        {"SKID", ColourRed},               {"CHECK LANDING GEAR", ColourRed},
    };
    EXPECT_EQ(Header(), want);
    // A violation outranks the warning, so the same text goes from yellow to red and keeps its
    // place at the front.
    Monitor.MsdViolation = 1;
    EXPECT_EQ(Header().front(), (Item{"Below MSD 7", ColourRed}));
}

TEST_F(HeaderItemsTest, MsdAndCabinRateNeedAirlineModeAndARunningEngine) {
    // Neither MsdWarned nor MsdScore is set, so the item is cyan and shows 0. Being on the ground
    // removes only this item, and inoperative pressurization only the cabin rate. A stopped engine
    // or no airline mode removes both.
    FlightRules.MsdBelow = 1;
    InterfaceState.CABINROC = 10000 + 1200;
    struct Case {
        int airline, engine, onGround, inop;
        std::vector<Item> want;
    } cases[] = {
        {1, 1, 0, 0, {{"Below MSD 0", ColourCyan}, {"Cabin ROC 1200", ColourCyan}}},
        {1, 1, 1, 0, {{"Cabin ROC 1200", ColourCyan}}},
        {1, 1, 0, 1, {{"Below MSD 0", ColourCyan}}},
        {0, 1, 0, 0, {}},
        {1, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        Pages.AirlineMode = c.airline;
        EngineRuns(c.engine != 0);
        Monitor.OnGround = c.onGround;
        LinkInputs.Inop.PRESSURIZED_INOP = c.inop;
        EXPECT_EQ(Header(), c.want) << c.airline << c.engine << c.onGround << c.inop;
    }
}

TEST_F(HeaderItemsTest, CabinRateAndAltitudeThresholds) {
    Pages.AirlineMode = 1;
    EngineRuns(true);
    struct Case {
        int rate, alt;
        int rateColour, altColour;   // -1 no item
    } cases[] = {
        {1100, 11500, -1, -1},
        {1101, 11501, ColourCyan, ColourCyan},
        {-1501, 12501, ColourYellow, ColourYellow},
        {2001, -13001, ColourRed, ColourRed},
    };
    for (const Case& c : cases) {
        InterfaceState.CABINROC = 10000 + c.rate;
        InterfaceState.CABINALT = 1000 + c.alt;
        std::vector<Item> want;
        if (c.rateColour >= 0) want.push_back({"Cabin ROC " + std::to_string(c.rate), c.rateColour});
        if (c.altColour >= 0) want.push_back({"Cabin Alt " + std::to_string(c.alt), c.altColour});
        EXPECT_EQ(Header(), want) << c.rate << " " << c.alt;
    }
    // With personal oxygen in an airline with routes the altitude is only a note.
    InterfaceState.CABINROC = 0;
    // The raw rate of 0 counts as no reading and not as a rate of -10000, which would be red. An
    // altitude of 13500 would be red too, but under this option it is white.
    InterfaceState.CABINALT = 1000 + 13500;
    AirlineHasRoutes = 1;
    Options.EnablePersonalOxygen = 1;
    EXPECT_EQ(Header(), (std::vector<Item>{{"Cabin Alt 13500", ColourWhite}}));
}

TEST_F(HeaderItemsTest, IceOnTheGroundAndInTheAir) {
    Profile.Weight = 1;
    Aircraft.EmptyWeight = 50000;
    Environment.AirframeIce = 1000;   // ppm
    Monitor.OnGround = 1;
    // On the ground: f(1000) = 50000 x 1000 / 1000000.
    EXPECT_EQ(Header(), (std::vector<Item>{{"Ice 50LB", ColourCyan}}));
    // Headers drawn on the ground do not move the countdown, so the 17 calls below start from 0.
    EXPECT_EQ(Pages.DeIceCountdown, 0);

    // In the air every 18th header sheds 10 ppm; the amount is A (taken
    // before the shedding) + f(ice): 1000 + 50000 x 990 / 1000000 = 1049.
    Monitor.OnGround = 0;
    for (int i = 0; i < 17; ++i) Header();
    EXPECT_EQ(Environment.AirframeIce, 1000);
    // At 17 nothing has been shed yet. The next header is the eighteenth: it takes off 10 ppm and
    // starts the countdown again.
    EXPECT_EQ(Pages.DeIceCountdown, 17);
    EXPECT_EQ(Header(), (std::vector<Item>{{"Ice 1049LB", ColourCyan}}));
    EXPECT_EQ(Environment.AirframeIce, 990);
    EXPECT_EQ(Pages.DeIceCountdown, 0);

    // Small amounts shed to 0, never below.
    Environment.AirframeIce = 4;
    // Setting the countdown to 17 makes the very next header shed, without drawing 17 others
    // first. 4 - 10 would be negative and is held at 0.
    Pages.DeIceCountdown = 17;
    Header();
    EXPECT_EQ(Environment.AirframeIce, 0);

    // De-iced: nothing, and nothing is shed.
    Environment.AirframeIce = 1000;
    Environment.DeIceState = 7;
    Pages.DeIceCountdown = 17;
    EXPECT_TRUE(Header().empty());
    EXPECT_EQ(Environment.AirframeIce, 1000);
    EXPECT_EQ(Pages.DeIceCountdown, 17);
}

TEST_F(HeaderItemsTest, IceColourThresholdAndCabinTemperature) {
    Profile.Weight = 1;
    // With an empty weight of 1000 the pounds are the ppm divided by 1000: 4000 ppm is 4 lb, and
    // 1500000 ppm is 1500 lb, one and a half times the aircraft. The cases stay on the ground,
    // where no ice is shed between them.
    Aircraft.EmptyWeight = 1000;
    Monitor.OnGround = 1;
    struct Case {
        int ppm, cabin, option;
        std::vector<Item> want;
    } cases[] = {
        {3000, 20, 1, {}},                                  // 3 lb: not above IGNORE_ICE 3
        {4000, 20, 1, {{"Ice 4LB", ColourCyan}}},
        {4000, 25, 1, {{"Ice 4LB 20C", ColourCyan}}},       // the current cabin value is appended
        {4000, 30, 1, {{"Ice 4LB 20C", ColourYellow}}},
        {4000, 33, 1, {{"Ice 4LB 20C", ColourRed}}},
        {1500000, 20, 1, {{"Ice 1500LB", ColourYellow}}},   // more than the empty weight
        {2500000, 20, 1, {{"Ice 2500LB", ColourRed}}},      // more than twice
    };
    for (const Case& c : cases) {
        Environment.AirframeIce = c.ppm;
        DumpIn.CabinTemperature = c.cabin;
        // Two temperatures are at work. DumpIn.CabinTemperature decides whether the temperature is
        // shown and in which colour, while the number comes from CABINTEMP less 100, so 20C
        // appears even in the cases at 25, 30 and 33.
        InterfaceState.CABINTEMP = 100 + 20;
        Options.Showenvironment = c.option;
        EXPECT_EQ(Header(), c.want) << c.ppm << " " << c.cabin;
    }
    // An amount of 1 is green: shown only with SHOWENVIRONMENT above 1.
    Options.IgnoreIce = 0;
    // IgnoreIce is lowered to 0 because 1 lb would otherwise be dropped by the limit of 3 before
    // its colour counts.
    Environment.AirframeIce = 1000;
    DumpIn.CabinTemperature = 20;
    Options.Showenvironment = 1;
    EXPECT_TRUE(Header().empty());
    Options.Showenvironment = 2;
    EXPECT_EQ(Header(), (std::vector<Item>{{"Ice 1LB", ColourGreen}}));
}

TEST_F(HeaderItemsTest, IceWithoutAKnownEmptyWeightIsJudgedByTheCabinOnly) {
    // The amount is 10 for the ice plus 40 of extra weight. Measured against an empty weight of 0,
    // 50 lb would be more than twice it and so red. Cyan shows that the weight comparison is
    // passed over.
    Aircraft.EmptyWeight = 0;
    DumpIn.ExtraWeight = 40;   // the monitor's unexplained weight
    Environment.AirframeIce = 10;
    Monitor.OnGround = 0;
    Profile.Weight = 1;
    EXPECT_EQ(Header(), (std::vector<Item>{{"Ice 50LB", ColourCyan}}));
}

TEST_F(HeaderItemsTest, CabinEmergencyTexts) {
    struct Case {
        int smoke, medical, response, outcome;
        std::vector<Item> want;
    } cases[] = {
        {1, 0, 0, 0, {{"Cabin Emergency", ColourYellow}}},
        {0, 1, 0, 1, {{"Medical Emergency", ColourYellow}}},
        {1, 1, 0, 0, {{"Cabin and Medical Emergency", ColourYellow}}},
        {1, 0, 0, 2, {{"Cabin and Medical Emergency", ColourRed}}},
        {0, 1, 0, 3, {{"Cabin Medical Emergency", ColourRed}}},
        {1, 1, 2, 0, {}},   // declared
        {0, 0, 0, 3, {}},
    };
    // Outcome 2 brings the combined text in red even without a medical case, whereas outcome 1
    // leaves the text yellow. Outcome 3 alone shows nothing, since smoke or a medical case must be
    // in progress. Response 2 silences them all.
    for (const Case& c : cases) {
        Environment.SmokeInProgress = c.smoke;
        Environment.MedicalInProgress = c.medical;
        Environment.CabinResponse = c.response;
        Environment.CabinOutcome = c.outcome;
        EXPECT_EQ(Header(), c.want) << c.smoke << c.medical << c.response << c.outcome;
    }
}

TEST_F(HeaderItemsTest, EnginePrecipitationAndBrakeTemperatureLevels) {
    EngineRuns(true);
    struct Precip {
        int ice;
        std::vector<Item> want;
    } precip[] = {
        {2160 * 6 - 1, {{"ENGINE PRECIP", ColourCyan}}},
        {2160 * 6, {{"ENGINE PRECIP", ColourYellow}}},
        {2160 * 13, {{"ENGINE PRECIP", ColourYellow}, {"ENGINE PRECIP", ColourRed}}},
    };
    for (const Precip& c : precip) {
        // The steps lie at 6 x 2160 = 12960 and 13 x 2160 = 28080. One unit below the first is
        // cyan and the exact value already yellow. From the second a red item is added after the
        // yellow one, which stays in the list beneath it.
        Environment.IntakeIce[3] = c.ice;
        EXPECT_EQ(Header(), c.want) << c.ice;
    }
    EngineRuns(false);
    EXPECT_TRUE(Header().empty());
    // The ice was still at its highest value while the stopped engine hid it. It is cleared so
    // that the brake cases can show brake items only.
    Environment.IntakeIce[3] = 0;

    // Default warning 399.9: above 0.9, 1.0 and 1.1 times it.
    struct Brake {
        double left, right, warning;
        std::vector<Item> want;
    } brakes[] = {
        {359.9, 0, 0, {}},
        {0, 360.2, 0, {{"BRAKE TEMP 360 ", ColourCyan}}},
        {400.0, 10, 0, {{"BRAKE TEMP 400 ", ColourYellow}}},
        {440.0, 439, 0, {{"BRAKE TEMP 440 ", ColourRed}}},
        {300.0, 0, 299.99, {{"BRAKE TEMP 300 ", ColourYellow}}},   // the aircraft's own warning
    };
    for (const Brake& c : brakes) {
        LinkInputs.BrakeTempLeft = c.left;
        LinkInputs.BrakeTempRight = c.right;
        // A warning of 0 selects the default 399.9, whose limits are 359.91, 399.9 and 439.89, so
        // 359.9 just misses the first. The hotter side is the one shown, and a warning of the
        // aircraft's own, such as 299.99, moves all three limits.
        LinkInputs.BRAKE_TEMP_WARNING = c.warning;
        EXPECT_EQ(Header(), c.want) << c.left << " " << c.right;
    }
}

TEST_F(HeaderItemsTest, GearCheckOnlyForRetractableLandGearBelowTheCheckAltitude) {
    // Sets every condition for the gear check. It runs again before each case, because a case
    // changes global values and the next one must differ from the full set in one point only.
    auto due = [] {
        Options.DisableCrash = 0;
        Aircraft.Helicopter = 0;
        Aircraft.GearKind = 0;
        LinkInputs.RetractableGear = 1;
        LinkInputs.AirPhase = 2;
        Monitor.AGL = 900;
        Monitor.GCA = 1000;
        Adapters.WatchOrvoGears = 1;
        InterfaceState.GEAR = 1;   // up
    };
    due();
    EXPECT_EQ(Header(), (std::vector<Item>{{"CHECK LANDING GEAR", ColourRed}}));
    struct Case {
        const char* name;
        // A lambda without captures converts to a plain function pointer, so each case can carry
        // its own change in the table.
        void (*change)();
    } cases[] = {
        {"crash disabled", [] { Options.DisableCrash = 1; }},
        {"helicopter", [] { Aircraft.Helicopter = 1; }},
        {"amphibian", [] { Aircraft.GearKind = 1; }},
        {"floats", [] { Aircraft.GearKind = 2; }},
        {"fixed gear", [] { LinkInputs.RetractableGear = 0; }},
        {"before the approach phase", [] { LinkInputs.AirPhase = 1; }},
        {"at the check altitude", [] { Monitor.AGL = 1000; }},
        {"gear down", [] { InterfaceState.GEAR = 2; }},
    };
    for (const Case& c : cases) {
        due();
        c.change();
        EXPECT_TRUE(Header().empty()) << c.name;
    }
}

// Each header that shows the collision mark lowers it by one, down to 1.
TEST_F(HeaderItemsTest, EachHeaderShowingTheCollisionLowersTheMark) {
    // A mark of 3 is shown twice. At 1 it is neither shown nor lowered any more, so a mark of n
    // lasts for n - 1 headers.
    Monitor.CollisionMark = 3;
    HeaderLine(1, 1, "T", 23);
    EXPECT_EQ(ColourOf("COLLISION"), ColourRed);
    EXPECT_EQ(Monitor.CollisionMark, 2);
    HeaderLine(1, 1, "T", 23);
    EXPECT_EQ(ColourOf("COLLISION"), ColourRed);
    EXPECT_EQ(Monitor.CollisionMark, 1);
    HeaderLine(1, 1, "T", 23);
    EXPECT_EQ(ColourOf("COLLISION"), -99);
    EXPECT_EQ(Monitor.CollisionMark, 1);
}

} // namespace
