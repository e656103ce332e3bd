// The communicator's page engine: power, the 40-column grid, the item
// limit, unknown pages, the header and the message pop-up.
#include <string>

#include "comm_env.h"
#include "engine/device/actions.h"
#include "engine/device/messages.h"

namespace {

// Exercises the page engine through its item list, without drawing a pixel. Render sets a page and
// builds its items, D presses a key by its F number, and Items, Texts and Find read the resulting
// list back. The engine's state is global, so the tests lean on the reset in CommEnv::SetUp and
// clear the dirty flag themselves before checking that a step raises it.
class CommEngineTest : public CommEnv {};

TEST_F(CommEngineTest, PowerOffLeavesAnEmptyListWithoutANumber) {
    Render(10);
    ASSERT_GT(qorm::CommScreen.count, 0);
    qorm::CommPower = 0;
    // Cleared so that the 1 below can come from the blanking alone; the gauge needs that flag to
    // redraw the screen as empty.
    qorm::ScreenDirtyFlag = 0;
    qorm::RenderPage();
    EXPECT_EQ(qorm::CommScreen.count, 0);
    EXPECT_EQ(qorm::ScreenNumber, -1);
    EXPECT_EQ(qorm::ScreenDirtyFlag, 1);
}

TEST_F(CommEngineTest, CentredTextsStartByTheirLengthAndLongTextsAreCut) {
    struct Case {
        int length;
        // Half of the free columns, rounded down: 4 characters leave 36, so column 18, and 1
        // leaves 39, so column 19. From 39 characters on the text starts at 0 and keeps 39.
        int column;
        int kept;
    } cases[] = {{1, 19, 1}, {4, 18, 4}, {38, 1, 38}, {39, 0, 39}, {40, 0, 39}, {60, 0, 39}};
    for (const Case& c : cases) {
        ClearScreen(10);
        const std::string text(static_cast<size_t>(c.length), 'x');
        AddDisplayText(5, -1, text.c_str(), ColourGreen);
        const DisplayItem& it = qorm::CommScreen.items[0];
        EXPECT_EQ(it.column, c.column) << c.length;
        EXPECT_EQ(it.mode, -1) << "the requested column is kept";
        EXPECT_EQ(std::strlen(it.text), static_cast<size_t>(c.kept)) << c.length;
    }
    // A formatted text is cut the same way.
    ClearScreen(10);
    qorm::Text(1, 2, ColourWhite, "%s%s", std::string(30, 'a').c_str(), std::string(30, 'b').c_str());
    // The cut applies to the finished text: 30 a's leave room for 9 of the b's.
    EXPECT_EQ(std::string(qorm::CommScreen.items[0].text), std::string(30, 'a') + std::string(9, 'b'));
}

TEST_F(CommEngineTest, TheSixtyFifthItemIsDropped) {
    ClearScreen(10);
    // The remainder keeps the rows between 0 and 11, so the item count is the one limit this loop
    // meets.
    for (int i = 0; i < 65; ++i) AddDisplayText(i % 12, 0, std::to_string(i).c_str(), ColourGreen);
    EXPECT_EQ(qorm::CommScreen.count, 64);
    // The last place still holds the 64th text; the extra item neither replaces it nor raises the
    // count.
    EXPECT_STREQ(qorm::CommScreen.items[63].text, "63");
}

TEST_F(CommEngineTest, PagesWithoutABuilderLeaveTheScreenStanding) {
    const std::string before = Render(10);
    for (int page : {16, 17, 69, 70, 98, -4}) {
        qorm::ScreenDirtyFlag = 0;
        // An unknown page keeps the items of page 10 but still raises the dirty flag, so the
        // standing screen is drawn again.
        EXPECT_EQ(Render(page), before) << page;
        EXPECT_EQ(qorm::ScreenDirtyFlag, 1) << page;
    }
}

TEST_F(CommEngineTest, EveryRegisteredPageIsRegisteredOnce) {
    // Two rows for one page number would make the lookup depend on their order, so duplicates are
    // counted and must be none.
    EXPECT_EQ(qorm::DuplicatePageRows, 0);
    for (int page : {-3, -2, -1, 0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 33, 39, 46, 47, 53, 54, 67, 68}) {
        const qorm::PageRow* row = qorm::FindPage(page);
        // Stops at a missing row, since the next checks read through the pointer.
        ASSERT_NE(row, nullptr) << page;
        EXPECT_EQ(row->page, page);
        EXPECT_NE(row->draw, nullptr) << page;
    }
    EXPECT_EQ(qorm::FindPage(16), nullptr);
    EXPECT_EQ(qorm::FindPage(69), nullptr);
}

TEST_F(CommEngineTest, HeaderCarriesTitleDateAndTimeAndTheFaultLineWhenAsked) {
    qorm::DrawPageHeader("Flight Review", 13);
    EXPECT_EQ(qorm::ScreenNumber, 13);
    EXPECT_EQ(Items(), " 0 14  1 |Flight Review|\n"
                       " 0  1  0 |03-JUN-24|\n"
                       " 0 31  0 |14:20Z|\n");
    struct Case {
        int showFault;
        // 200 and 201 sit on either side of a colour change: 200 is still yellow (6), 201 is red
        // (3).
        int code;
        const char* line;   // "" none
    } cases[] = {{1, 200, " 1 12  6 |Type 2 Fault 200|\n"}, {1, 201, " 1 12  3 |Type 2 Fault 201|\n"}, {0, 201, ""}};
    for (const Case& c : cases) {
        Profile.ShowFault = c.showFault;
        Pages.FailureTripped = 2;
        Pages.FlightFailure = c.code;
        qorm::DrawPageHeader("Flight Review", 13);
        const std::string all = Items();
        // The time item ends the plain header, and "14:20Z|\n" is 8 characters long, so the rest
        // is the fault line or nothing. It also shows that the header starts a new list, as items
        // of the case before would turn up here.
        EXPECT_EQ(all.substr(all.find("14:20Z|\n") + 8), c.line) << c.code;
    }
}

TEST_F(CommEngineTest, ClearLineColoursHidesOnlyThatRow) {
    ClearScreen(23);
    AddDisplayText(4, 1, "Awaiting Reply", ColourGreen);
    AddDisplayText(4, 20, "x", ColourWhite);
    AddDisplayText(5, 1, "kept", ColourGreen);
    // Texts skips items with a negative colour. Both texts of row 4 disappear from it, while a
    // text added to that row afterwards is visible.
    qorm::ClearLineColours(4);
    AddDisplayText(4, -1, "(Reply Pending)", ColourGreen);
    EXPECT_EQ(Texts(), "kept\n(Reply Pending)\n");
}

TEST_F(CommEngineTest, PowerKeyTurnsTheScreenAndTheLampsOnAndOff) {
    qorm::CommPower = 0;
    // Sets the login page while the power is off; the key press that follows has to draw it.
    SetPage(-1);
    D(11);
    EXPECT_EQ(qorm::CommPower, 1);
    EXPECT_EQ(qorm::KeyEnableFlags[11], 1);
    EXPECT_NE(Find("F1 to login or F2 for Offline Mode"), nullptr);
    D(11);
    EXPECT_EQ(qorm::CommPower, 0);
    // The lamp of F11 goes out with the others, yet F11 must keep working, as it is the way back
    // on.
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(qorm::KeyEnableFlags[k], 0) << k;
    EXPECT_EQ(qorm::CommScreen.count, 0);
    // Off, only F11 acts.
    D(2);
    EXPECT_EQ(Pages.PageId, -1);
}

TEST_F(CommEngineTest, PopupAnswersOnlyItsKeyAndReturnsToThePageBefore) {
    struct Case {
        int code;
        int answer;
        const char* menu;
    } cases[] = {{30, 9, "F9=Cancel"}, {9999, 1, "F1=Acknowledge"}};
    for (const Case& c : cases) {
        Render(10);
        QueueMessage(0, "Line one", "Line two", "Line three", 0, c.code, 0);
        // Brings the queued message to the screen: the page becomes 99 and the page before is kept
        // for the return.
        PopupTimingStep();
        ASSERT_EQ(Pages.PageId, 99) << c.code;
        EXPECT_EQ(PopupMessage.shown, 1);
        // Code 9999 shows the page's own number, other codes the one in PopupScreen.
        EXPECT_EQ(qorm::ScreenNumber, c.code == 9999 ? 99 : qorm::PopupScreen);
        const DisplayItem* menu = Find(c.menu);
        ASSERT_NE(menu, nullptr) << c.code;
        EXPECT_EQ(menu->row, 11);
        EXPECT_EQ(menu->colour, ColourBlue);
        const DisplayItem* line = Find("Line two");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->row, 5);
        EXPECT_EQ(EnabledKeys(), std::to_string(c.answer));
        // Taken before any key is pressed, to prove below that the wrong keys change neither text,
        // place nor colour.
        const std::string popup = Items();
        // Renders and the other keys leave the pop-up as it is.
        qorm::ScreenDirtyFlag = 0;
        qorm::RenderPage();
        EXPECT_EQ(qorm::ScreenDirtyFlag, 0);
        // Stops at 10 because F11 is the power key and would blank the screen.
        for (int k = 1; k <= 10; ++k)
            if (k != c.answer) D(k);
        EXPECT_EQ(Pages.PageId, 99) << c.code;
        EXPECT_EQ(Items(), popup);
        D(c.answer);
        EXPECT_EQ(Pages.PageId, 10) << c.code;
        EXPECT_EQ(PopupMessage.shown, 0);
        // Finding a text of page 10 shows that it was drawn again, not just set as the current
        // page.
        EXPECT_NE(Find("Dispatch Online"), nullptr);
    }
}

// Power off blanks the screen and clears every lamp; back on, the pop-up is
// still waiting for its answer and must be shown with its key again.
TEST_F(CommEngineTest, PopupComesBackWithItsKeyAfterAPowerCycle) {
    struct Case {
        int code;
        int answer;
        const char* menu;
    } cases[] = {{30, 9, "F9=Cancel"}, {9999, 1, "F1=Acknowledge"}};
    for (const Case& c : cases) {
        Render(10);
        QueueMessage(0, "Line one", "Line two", "Line three", 0, c.code, 1);
        PopupTimingStep();
        ASSERT_EQ(PopupMessage.shown, 1) << c.code;
        // The whole list is kept, since the power cycle has to restore rows, columns and colours
        // as well as the texts.
        const std::string popup = Items();
        D(11);
        EXPECT_EQ(qorm::CommScreen.count, 0);
        D(11);
        EXPECT_EQ(Items(), popup) << c.code;
        EXPECT_EQ(EnabledKeys(), std::to_string(c.answer)) << c.code;
        D(c.answer);
        // The page to return to must survive the power cycle too, or the answer would leave the
        // user on the pop-up page.
        EXPECT_EQ(Pages.PageId, 10) << c.code;
        EXPECT_EQ(PopupMessage.shown, 0);
        EXPECT_NE(Find("Dispatch Online"), nullptr) << c.code;
    }
}

} // namespace
