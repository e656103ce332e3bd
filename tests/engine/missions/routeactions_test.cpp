// The route-action parser.
#include "mission_env.h"

#include "engine/missions/routeactions.h"

using missiontest::MissionEnv;

TEST_F(MissionEnv, RouteActionsParseByTheirKeyword) {
    struct Case {
        const char* entry;
        int result;
        const char* keyword;
        const char* text;
        double v1, v2, v3, v4;
    };
    const Case cases[] = {
        {"[WAIT,30]", 1, "WAIT", "", 30, 0, 0, 0},
        {"[WAIT,30", -1, "", "", 0, 0, 0, 0},
        {"[]", -2, "", "", 0, 0, 0, 0},
        {"[FLY,3]", -3, "", "", 0, 0, 0, 0},
        {"", -1, "", "", 0, 0, 0, 0},
        {"[BOMB,TANK1,500,3,10]", 1, "BOMB", "TANK1", 0, 500, 3, 10},
        {"[HUU]", 1, "HUU", "", 0, 0, 0, 0},
        {"[JUMP,2]", 1, "JUMP", "", 2, 0, 0, 0},
        {"[OBJUP,TRUCK2]", 1, "OBJUP", "TRUCK2", 0, 0, 0, 0},
        {"[TOD,063000,181500]", 1, "TOD", "", 63000, 181500, 0, 0},
        {"[HUOC,TRUCK2,250]", 1, "HUOC", "TRUCK2", 0, 250, 0, 0},
        {"[-NONE-,X,1,2]", 1, "-NONE-", "X", 0, 1, 2, 0},
        {"[*******,4,5]", 1, "*******", "", 4, 5, 0, 0},
        {"[HUC]", 1, "HUC", "", 0, 0, 0, 0},              // a missing number reads 0
        {"[WAIT,12,99,99]", 1, "WAIT", "", 12, 0, 0, 0},  // extra parameters are ignored
        {"[ROLE,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456,5]", -4, "", "", 0, 0, 0, 0},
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
