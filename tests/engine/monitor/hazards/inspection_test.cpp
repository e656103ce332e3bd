// Why an aircraft must be inspected, and the gear and flap damage by speed.
#include <gtest/gtest.h>

#include "engine/monitor/inspection.h"
#include "engine/monitor/steps.h"
#include "engine/state/emergency.h"
#include "hazard_env.h"

namespace {

// Starts from a flight that gives no reason for an inspection, with the check switched on and the
// aircraft at the ramp. Each test then raises only the reasons it is about, so a bit that turns up
// unasked points to a change in this baseline.
class InspectionTest : public HazardEnv {
protected:
    void SetUp() override {
        HazardEnv::SetUp();
        Options.EnforceInspections = 1;
        Options.DisableGear = Options.DisableFlap = 0;
        OpenFlight.LandSpeed = -200;
        Monitor.BirdStrikeHappened = 0;
        Emergencies.BirdStrikeAge = 0;
        Monitor.CollisionWords[0] = Monitor.CollisionWords[1] = 0;
        // The systems failure cases measure against these 60 minutes: a failure at minute 20 is
        // past, one at minute 60 is not.
        Monitor.FlightMinutes = 60;
        LinkInputs.ActualStage = 6;
        LinkInputs.RETRACTGEAR = 1;
        LinkInputs.RetractableGear = 1;
    }
    // Moves both main legs together, so the gear damage cases do not cover one leg down and the
    // other up.
    static void GearDown(bool down) {
        Set("(A:GEAR LEFT POSITION,percent over 100)", down ? 1 : 0);
        Set("(A:GEAR RIGHT POSITION,percent over 100)", down ? 1 : 0);
    }
};

// Flap damage answers 102 and wins over gear damage, 101. With both reported but the flap option
// disabled, the answer falls back to 101. Gear damage also needs the gear down.
TEST_F(InspectionTest, DamageBySpeed) {
    struct Case {
        bool gearDamage, flapDamage, gearDown;
        int disableGear, disableFlap;
        int result;
    } cases[] = {
        {true, true, true, 0, 0, 102},   // flaps replace gear
        {true, false, true, 0, 0, 101},
        {true, false, false, 0, 0, 0},   // gear up
        {true, false, true, 1, 0, 0},
        {true, true, true, 0, 1, 101},
        {false, false, true, 0, 0, 0},
    };
    // Each row writes all of its inputs, so nothing carries over from the row before.
    for (const Case& c : cases) {
        Set("(A:GEAR DAMAGE BY SPEED,bool)", c.gearDamage);
        Set("(A:FLAP DAMAGE BY SPEED,bool)", c.flapDamage);
        GearDown(c.gearDown);
        Options.DisableGear = c.disableGear;
        Options.DisableFlap = c.disableFlap;
        EXPECT_EQ(GetDamageBySpeed(), c.result) << c.gearDamage << c.flapDamage << c.gearDown << c.disableGear
                                                << c.disableFlap;
    }
}

TEST_F(InspectionTest, OffAnswersNoAndLogsNothing) {
    Options.EnforceInspections = 0;
    // A real reason is raised here, so the zeros below come from the option and not from an
    // uneventful flight.
    Monitor.TyreBlown = 1;
    EXPECT_EQ(CheckInspection(), 0);
    EXPECT_FALSE(Logged("calls for inspection"));
    EXPECT_EQ(InspectionReasons(), 0u);
}

TEST_F(InspectionTest, ABirdStrikeReportedEarlierInTheFlightStillCallsForInspection) {
    Monitor.BirdStrikeHappened = 5;
    BirdStrikeAftermathStep();   // the first officer reports it, the mark is cleared
    ASSERT_EQ(Monitor.BirdStrikeHappened, 0);
    // The mark is already 0 here, so the reason has to come from other state that outlives the
    // report.
    EXPECT_EQ(InspectionReasons() & InspectBirdStrike, InspectBirdStrike);
}

TEST_F(InspectionTest, EachReasonIsLoggedInOrder) {
    OpenFlight.LandSpeed = -1200;
    Monitor.CaptainDamage = 2;
    Emergencies.SmokeAssessed = 1;
    Monitor.BirdStrikeHappened = 1;
    Monitor.TyreBlown = 1;
    Monitor.CollisionWords[1] = 1;
    Pages.FlightFailure = 306;
    Monitor.FailureMinute = 20;
    // Seven reasons give seven low bits, 0x7f, and one log line each below.
    EXPECT_EQ(InspectionReasons(), 0x7fu);
    EXPECT_EQ(CheckInspection(), 1);
    const std::string log = LogText();
    const char* lines[] = {"Landing at too great of a vertical speed calls for inspection",
                           "Damage due to Captain's actions (2) calls for inspection",
                           "Reports of possible cabin smoke call for inspection",
                           "Bird strikes call for inspection",
                           "Blown tires call for inspection",
                           "A collision - no matter how minor - calls for inspection",
                           "Systems failure (306) calls for inspection"};
    size_t at = 0;
    for (const char* line : lines) {
        const size_t p = log.find(line, at);
        // Stops at the first missing line, because npos would otherwise become the start of the
        // next search.
        ASSERT_NE(p, std::string::npos) << line;
        // The next search begins at this match, so a line that was logged too early is not found
        // and the order is checked too.
        at = p;
    }
}

TEST_F(InspectionTest, SmokeUnderWayCalls) {
    Environment.SmokeInProgress = 1;
    // Compares the whole mask, which also proves that the baseline adds no reason of its own.
    EXPECT_EQ(InspectionReasons(), static_cast<unsigned>(InspectCabinSmoke));
}

// The first row meets each condition. The next three each break one of them: the code, the minute
// (60 is not before 60) and the stage. The last shows that stage 7 counts as well as 6.
TEST_F(InspectionTest, SystemsFailureOnlyWhenTrippedSevereAndAtTheRamp) {
    struct Case {
        int code, failureMinute, stage;
        bool inspect;
    } cases[] = {
        {306, 20, 6, true},
        {104, 20, 6, false},   // an instrument failure
        {306, 60, 6, false},   // its minute not yet past at block-in
        {306, 20, 5, false},   // still taxiing in
        {199, 20, 7, true},
    };
    for (const Case& c : cases) {
        Pages.FlightFailure = c.code;
        Monitor.FailureMinute = c.failureMinute;
        LinkInputs.ActualStage = c.stage;
        EXPECT_EQ(CheckInspection(), c.inspect ? 1 : 0) << c.code << " " << c.failureMinute << " " << c.stage;
    }
}

TEST(InspectionReasonText, BoundedAndOnlyForOneReason) {
    char text[16];
    EXPECT_EQ(InspectionReasonText(InspectBirdStrike, text, sizeof text), 1);
    // Sixteen bytes hold 15 characters and the terminator, so the text is cut after "ca".
    EXPECT_STREQ(text, "Bird strikes ca");
    EXPECT_EQ(InspectionReasonText(InspectBirdStrike | InspectBlownTyre, text, sizeof text), 0);
    // A refused call empties the buffer, so the text of the earlier call cannot be taken for an
    // answer.
    EXPECT_STREQ(text, "");
}

}  // namespace
