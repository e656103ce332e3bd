// The route-action parser.
#include "mission_env.h"

#include "engine/missions/routeactions.h"

using missiontest::MissionEnv;

// Each row parses one bracketed entry into the shared RouteAction record and checks the return
// code and all six fields. The negative codes tell the failures apart: no closing bracket, which
// includes an empty entry (-1), nothing between the brackets (-2), an unknown keyword (-3) and a
// text that is too long (-4).
TEST_F(MissionEnv, RouteActionsParseByTheirKeyword) {
    struct Case {
        const char* entry;
        int result;
        const char* keyword;
        const char* text;
        // Which slot a number lands in depends on the keyword, not on its position: BOMB puts its
        // first number, 500, in Value2 and leaves Value1 at 7. The ROLE row fails on its
        // 33-character text, yet its 5 has already reached Value2.
        double v1, v2, v3, v4;
    };
    // Fields a group does not read keep the earlier action's values (7,
    // "OLDOBJECT"); a failed parse leaves the keyword empty.
    const Case cases[] = {
        {"[WAIT,30]", 1, "WAIT", "OLDOBJECT", 30, 7, 7, 7},
        {"[WAIT,30", -1, "", "OLDOBJECT", 7, 7, 7, 7},
        {"[]", -2, "", "OLDOBJECT", 7, 7, 7, 7},
        {"[FLY,3]", -3, "", "OLDOBJECT", 7, 7, 7, 7},
        {"", -1, "", "OLDOBJECT", 7, 7, 7, 7},
        {"[BOMB,TANK1,500,3,10]", 1, "BOMB", "TANK1", 7, 500, 3, 10},
        {"[HUU]", 1, "HUU", "OLDOBJECT", 7, 7, 7, 7},
        {"[JUMP,2]", 1, "JUMP", "OLDOBJECT", 2, 7, 7, 7},
        {"[OBJUP,TRUCK2]", 1, "OBJUP", "TRUCK2", 7, 7, 7, 7},
        {"[TOD,063000,181500]", 1, "TOD", "OLDOBJECT", 63000, 181500, 7, 7},
        {"[HUOC,TRUCK2,250]", 1, "HUOC", "TRUCK2", 7, 250, 7, 7},
        {"[-NONE-,X,1,2]", 1, "-NONE-", "X", 7, 1, 2, 7},
        {"[*******,4,5]", 1, "*******", "OLDOBJECT", 4, 5, 7, 7},
        {"[HUC]", 1, "HUC", "OLDOBJECT", 0, 7, 7, 7},              // a missing number reads 0
        {"[WAIT,12,99,99]", 1, "WAIT", "OLDOBJECT", 12, 7, 7, 7},  // extra parameters are ignored
        {"[ROLE,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456,5]", -4, "", "OLDOBJECT", 7, 5, 7, 7},
    };
    for (const Case& c : cases) {
        // Every parse starts from a record full of an earlier action.
        RouteAction = {"OBJDN", "OLDOBJECT", 7, 7, 7, 7};
        EXPECT_EQ(ParseRouteAction(c.entry), c.result) << c.entry;
        EXPECT_STREQ(RouteAction.Keyword, c.keyword) << c.entry;
        EXPECT_STREQ(RouteAction.Text, c.text) << c.entry;
        EXPECT_EQ(RouteAction.Value1, c.v1) << c.entry;
        EXPECT_EQ(RouteAction.Value2, c.v2) << c.entry;
        EXPECT_EQ(RouteAction.Value3, c.v3) << c.entry;
        EXPECT_EQ(RouteAction.Value4, c.v4) << c.entry;
    }
    EXPECT_TRUE(MissionLogged("Mission Parameter is too long: 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456'"));
}

// Nothing is reset between these parses, so a field can hold a value from an earlier action: the
// 30 of WAIT outlives HUOC. Read only the fields that belong to the current keyword.
TEST_F(MissionEnv, RouteActionsKeepWhatTheirGroupDoesNotRead) {
    ASSERT_EQ(ParseRouteAction("[WAIT,30]"), 1);
    ASSERT_EQ(ParseRouteAction("[HUOC,TRUCK1,250]"), 1);
    EXPECT_EQ(RouteAction.Value1, 30);
    EXPECT_EQ(RouteAction.Value2, 250);
    EXPECT_STREQ(RouteAction.Text, "TRUCK1");
    ASSERT_EQ(ParseRouteAction("[JUMP,2]"), 1);
    EXPECT_STREQ(RouteAction.Text, "TRUCK1");
    EXPECT_EQ(RouteAction.Value2, 250);
}
