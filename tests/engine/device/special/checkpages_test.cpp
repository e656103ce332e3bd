// The check ride, practice and mission pages: what each offers, the
// exercises they arm, and the mission offer and its confirmations.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/device/checkpages.h"
#include "engine/missions/missionpages.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/state/airline.h"
#include "engine/state/departure.h"
#include "engine/state/flightrecord.h"
#include "engine/state/missions.h"
#include "engine/state/practice.h"
#include "engine/state/worldinputs.h"
#include "platform/win/paths.h"
#include "special_env.h"

namespace {

class CheckPagesTest : public SpecialEnv {
protected:
    // Departure pages, practice, missions and logbook are global state that one test would
    // otherwise hand to the next. The airline name and aircraft type are set after the resets
    // because the pages print them.
    void SetUp() override {
        SpecialEnv::SetUp();
        ResetDeparturePages();
        ResetPracticeState();
        ResetMissionState();
        ResetLogbookState();
        std::strcpy(Airline.ShortName, "SKY");
        std::strcpy(Aircraft.Type, "B738");
    }

    // A contract file every airport falls back to, with mission 5's briefing.
    void Briefing(const std::string& text) const {
        // Needs the fixture's root folder. Opening the file anew replaces its contents, so a test
        // can call this twice with different texts.
        std::filesystem::create_directories(root / "Skyhollow" / "Contracts");
        std::ofstream out(root / "Skyhollow" / "Contracts" / "Default.asl");
        out << "MISSION=5,OFFERED=*,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=TEST RUN\n";
        out << "TEXT=" << text << "\n";
    }

    // The missions' own log beside the contract files.
    std::string MissionMessages() const {
        std::ifstream in(root / "Skyhollow" / "Contracts" / "Messages.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Builds a text of exactly the given length from five-letter words, with a space at every
    // sixth position. Words(215) is 36 words with 35 spaces between them; Words(216) adds one
    // closing space.
    static std::string Words(size_t length) {
        std::string s;
        while (s.size() < length) s += s.size() % 6 == 5 ? ' ' : 'a';
        return s;
    }
};

TEST_F(CheckPagesTest, CheckRequiredOffersTheWaiverOnlyBelowSettingTwo) {
    struct Case {
        int checkride, wrecked;
        bool waive;
    };
    // Settings 0 and 1 allow the waiver and 2 does not. The last case repeats setting 1 with a
    // wrecked aircraft, which takes the waiver away and changes the wording of row 3.
    for (const Case c : {Case{0, 0, true}, Case{1, 0, true}, Case{2, 0, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.checkride << "/" << c.wrecked);
        Airline.Checkride = c.checkride;
        CheckRide.Wrecked = c.wrecked;
        Show(50);
        EXPECT_EQ(Shows("WAIVE>"), c.waive);
        EXPECT_EQ(Key(10), c.waive ? 2 : 0);
        EXPECT_EQ(Key(11), 1);
        EXPECT_EQ(Key(5), 9);
        EXPECT_EQ(Slot(14), 0);   // no function keys on the announcement
        EXPECT_EQ(Row(3), c.wrecked ? "last flight in the B738," : "in B738 aircraft you must complete");
    }
    CheckRide.Wrecked = 0;
    Airline.Checkride = 0;
    Show(50);
    // Waiving marks the check as waived and goes on to the menu, page 10, without passing through
    // the status page 51.
    D(2);
    EXPECT_EQ(CheckRide.CheckWaived, 1);
    EXPECT_EQ(Pages.PageId, 10);
}

TEST_F(CheckPagesTest, ProceedStartsTheSpecialFlightAsBlockedOut) {
    // The same page 50 serves several purposes by this number: 1 announces practice mode here,
    // while 5 in the tests below brings up a mission offer.
    DeparturePages.CheckMission = 1;
    // Any value other than zero would do; it makes the reset by PROCEED visible.
    Monitor.FlightMinutes = 44;
    Show(50);
    EXPECT_TRUE(Shows("Ready to Begin Practice Mode"));
    D(1);
    EXPECT_EQ(Pages.PageId, 51);
    EXPECT_EQ(Monitor.FlightMinutes, 0);
    EXPECT_NE(Monitor.OutText[0], '\0');
    EXPECT_TRUE(Shows("Status : N/A"));
    EXPECT_TRUE(Shows("<END MODE"));
    EXPECT_EQ(Key(5), 9);
}

TEST_F(CheckPagesTest, BriefingOfTwoHundredSixteenCharactersDoesNotFit) {
    DeparturePages.CheckMission = 5;
    // The longest text that fits: 215 characters wrap into rows 3 to 8. One character more
    // replaces the whole text with the notice.
    Briefing(Words(215));
    Show(50);
    EXPECT_FALSE(Shows("Text Exceeds Display Size"));
    EXPECT_TRUE(Shows("5"));   // the mission number
    EXPECT_FALSE(Row(3).empty());
    EXPECT_FALSE(Row(8).empty());   // six wrapped rows
    EXPECT_EQ(Key(11), 2);
    EXPECT_EQ(Key(5), 8);

    Briefing(Words(216));
    Show(50);
    EXPECT_TRUE(Shows("Text Exceeds Display Size"));
    // The text is not cut off at the limit; none of it is drawn under the notice.
    EXPECT_TRUE(Row(4).empty());
}

TEST_F(CheckPagesTest, MissionNotSetUpGoesBackToTheMenu) {
    DeparturePages.CheckMission = 5;
    Briefing("Fly there.");
    Show(50);
    // Action 2 accepts the offer. The set-up does not succeed with this state, so both the active
    // flag and the mission number must end at 0, or later pages would treat the mission as
    // running.
    D(2);
    // A mission that could not be set up does not count as running.
    EXPECT_EQ(MissionRun.MissionActive, 0);
    EXPECT_EQ(MissionRun.MissionNumber, 0);
    EXPECT_EQ(Pages.PageId, 10);
}

TEST_F(CheckPagesTest, DecliningAnOfferGoesBackToTheRunningMission) {
    Briefing("Fly there.");
    // No mission runs: the menu follows.
    DeparturePages.CheckMission = 5;
    Show(50);
    D(8);
    EXPECT_EQ(DeparturePages.CheckMission, 0);
    EXPECT_EQ(Pages.PageId, 10);
    // Mission 5 runs while mission 6 is offered.
    MissionRun.MissionActive = 1;
    MissionRun.MissionNumber = 5;
    MissionRun.MissionState = MissionOutbound;
    // CheckMission names the offered mission while MissionRun keeps the running one. Declining
    // must copy the running number back, so 6 becomes 5 again and page 51 shows the right mission.
    DeparturePages.CheckMission = 6;
    Show(50);
    D(8);
    EXPECT_EQ(DeparturePages.CheckMission, 5);
    EXPECT_EQ(Pages.PageId, 51);
    // The text state follows the running mission's state as well, so page 51 does not describe the
    // declined offer.
    EXPECT_EQ(SpecialPages.MissionTextState, MissionOutbound);
}

TEST_F(CheckPagesTest, CheckStatusOffersTheExercisesNotPassedHighEnough) {
    Practice.CheckStage = 2;
    // One passed exercise takes away its label and its key, while the stall recovery stays on key
    // 11 and is listed as pending.
    CheckRide.Exercise[TurnExercisePassed] = 1;
    // Exactly 3000 is high enough; 2999 below is not, and the page then asks for a climb in place
    // of the exercises.
    Monitor.AGL = 3000;
    Show(51);
    EXPECT_TRUE(Shows("Status: Flight"));
    EXPECT_TRUE(Shows("<EMERGENCY LNDG"));
    EXPECT_FALSE(Shows("STEEP TURN>"));
    EXPECT_TRUE(Shows("STALL RECOV>"));
    EXPECT_EQ(Key(4), 1);
    EXPECT_EQ(Key(10), 0);
    EXPECT_EQ(Key(11), 3);
    EXPECT_EQ(ColourOf("Steep Turn Complete"), ColourGreen);
    EXPECT_EQ(ColourOf("Stall Recovery Pending"), ColourWhite);
    // Lower down the climb is asked for instead.
    Monitor.AGL = 2999;
    Show(51);
    EXPECT_FALSE(Shows("<EMERGENCY LNDG"));
    EXPECT_EQ(Row(8).find("(Climb to > "), 0u) << Row(8);
    // Everything done.
    CheckRide.Landings = 7;
    CheckRide.Exercise[0] = CheckRide.Exercise[1] = CheckRide.Exercise[2] = 1;
    Show(51);
    EXPECT_TRUE(Shows("Congratulations! Check Ride Passed!"));
    EXPECT_EQ(ColourOf("Landings: 7"), ColourGreen);
}

TEST_F(CheckPagesTest, ArmedTurnIsExplainedStartedAndItsResultOverwritesThePrompt) {
    Practice.CheckStage = 2;
    Monitor.AGL = 5000;
    // Left over from another exercise on purpose: arming the turn must clear it, so that two
    // exercises are never under way together in this test.
    Practice.StallExercise.Started = 1;
    Show(51);
    D(2);
    EXPECT_EQ(Pages.PageId, 52);
    EXPECT_EQ(Practice.TurnExercise.Armed, 1);
    EXPECT_EQ(Practice.StallExercise.Started, 0);
    EXPECT_TRUE(Shows("Steep Turn Check"));
    EXPECT_EQ(Key(11), 1);
    // The exercise takes two steps. Action 2 on page 51 arms it and shows the explanation; action
    // 1 on page 52 starts it and removes its own key.
    D(1);
    EXPECT_EQ(Practice.TurnExercise.Started, 1);
    RenderPage();
    EXPECT_EQ(Row(10), "Start Turn When Ready");
    EXPECT_EQ(Key(11), 0);   // only CANCEL once started
    EXPECT_EQ(Key(5), 9);
    std::strcpy(Practice.PracticeResult, "Bank angle not maintained");
    RenderPage();
    // Row joins the texts of one row with a bar, so both items are still in the display list. The
    // result must be the last item, as it is drawn over the prompt, and it is red.
    EXPECT_EQ(Row(10), "Start Turn When Ready|Bank angle not maintained");
    EXPECT_EQ(DisplayList.items[DisplayList.count - 1].colour, ColourRed);
    // CANCEL disarms everything.
    D(9);
    EXPECT_EQ(Practice.TurnExercise.Armed, 0);
    EXPECT_EQ(Practice.TurnExercise.Started, 0);
    EXPECT_EQ(Pages.PageId, 51);
}

TEST_F(CheckPagesTest, EndingACheckRideRecordsOnlyAChangedOneOnTheGround) {
    Monitor.OnGround = 1;
    Show(51);
    EXPECT_TRUE(Shows("<END CHECKRIDE"));
    // Nothing has changed in this check ride, so ending it leaves an error line in the log and
    // returns to the menu. Once PracticeChanged is set, the label offers to record instead.
    D(9);
    EXPECT_NE(LogText().find("ERROR - Writelog() Location 10 not called!"), std::string::npos);
    EXPECT_EQ(Pages.PageId, 10);
    Practice.PracticeChanged = 1;
    Show(51);
    EXPECT_TRUE(Shows("<END AND RECORD"));
}

TEST_F(CheckPagesTest, MissionAbortAndEndWaitForConfirmation) {
    DeparturePages.CheckMission = 5;
    Briefing("Fly there.");
    MissionRun.MissionActive = 1;
    MissionRun.MissionNumber = 5;
    MissionRun.MissionState = MissionEngaged;
    // Load step 1 offers DROP for this stage; pressing it moves to step 2, where the label is gone
    // and cannot be pressed a second time.
    MissionRun.LoadStep = 1;
    MissionRun.StageTargetLand = 1;
    Show(51);
    EXPECT_TRUE(Shows("DROP>"));
    EXPECT_EQ(Key(11), 7);
    D(7);
    EXPECT_EQ(MissionRun.LoadStep, 2);
    EXPECT_FALSE(Shows("DROP>"));
    // The first press ends nothing. It sets PendingConfirm to 1 for an abort, or 2 for an end
    // further down, and swaps the keys to RETURN (5) and CONFIRM (6).
    D(9);
    EXPECT_EQ(Row(10), "Confirm Abort Mission");
    EXPECT_EQ(MissionRun.PendingConfirm, 1);
    EXPECT_TRUE(Shows("CONFIRM>"));
    EXPECT_EQ(Key(5), 5);
    EXPECT_EQ(Key(11), 6);
    // RETURN clears it and the mission goes on.
    D(5);
    EXPECT_EQ(MissionRun.PendingConfirm, 0);
    EXPECT_STREQ(MissionRun.MissionPrompt, "");
    EXPECT_EQ(Pages.PageId, 51);
    EXPECT_TRUE(Shows("<ABORT"));
    // The abort has to be asked for again, since RETURN cleared the pending question.
    D(9);
    D(6);
    EXPECT_EQ(MissionRun.PendingConfirm, 0);
    EXPECT_EQ(Pages.PageId, 10);
    EXPECT_NE(MissionMessages().find("FLT 0 ABORTED"), std::string::npos) << MissionMessages();
    // The confirmed abort finished the mission, so it is set running again for the second half.
    MissionRun.MissionActive = 1;
    MissionRun.MissionNumber = 5;
    MissionRun.MissionState = MissionEngaged;
    // Stopped on the ground: END asks first while the mission is not complete,
    // COMPLETE ends it at once.
    MissionRun.LoadStep = 0;
    Monitor.OnGround = 1;
    Show(51);
    EXPECT_TRUE(Shows("END>"));
    D(8);
    EXPECT_EQ(Row(10), "Confirm End Mission");
    EXPECT_EQ(MissionRun.PendingConfirm, 2);
    D(5);
    MissionRun.MissionState = MissionComplete;
    Show(51);
    EXPECT_TRUE(Shows("COMPLETE>"));
    D(8);
    EXPECT_EQ(MissionRun.PendingConfirm, 0);
    EXPECT_EQ(Pages.PageId, 10);
}

TEST_F(CheckPagesTest, MissionStageActionsByStateAndKind) {
    DeparturePages.CheckMission = 5;
    Briefing("Fly there.");
    MissionRun.MissionActive = 1;
    MissionRun.MissionNumber = 5;
    MissionRun.LoadStep = 1;
    struct Case {
        int state, kind, combat;
        const char* label;
    };
    // The label depends on state, kind and combat together. Kind 2 loads when started and unloads
    // when engaged; kind 3 does the same one stage later, loading when engaged and unloading when
    // inbound. The combat case shows PROCEED where a plain stage would load.
    const Case cases[] = {
        {MissionStarted, 2, 0, "LOAD>"},    {MissionStarted, 0, 1, "PROCEED>"}, {MissionEngaged, 2, 0, "UNLOAD>"},
        {MissionEngaged, 3, 0, "LOAD>"},    {MissionInbound, 3, 0, "UNLOAD>"},  {MissionInbound, 2, 0, ""},
        {MissionOutbound, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.kind);
        MissionRun.MissionState = c.state;
        MissionRun.StageTargetLand = c.kind;
        ContractState.CombatMission = c.combat;
        Show(51);
        // Without a stage action the row holds ABORT alone, with no bar, and key 11 is dead.
        EXPECT_EQ(Row(12), std::string("<ABORT") + (c.label[0] ? "|" : "") + c.label);
        EXPECT_EQ(Key(11), c.label[0] ? 7 : 0);
        EXPECT_EQ(Slot(14), 1);
    }
}

TEST_F(CheckPagesTest, MissionClockTurnsRedAtTheLimitAndTheMessageFades) {
    DeparturePages.CheckMission = 5;
    Briefing("Fly there.");
    MissionRun.MissionActive = 1;
    MissionRun.MissionNumber = 5;
    MissionRun.MissionState = MissionOutbound;
    // The clock shown comes from these fields, while its colour comes from EngagedSeconds; the two
    // are set independently here.
    MissionLogInfo.ClockHours = 1;
    MissionLogInfo.ClockMinutes = 2;
    MissionLogInfo.ClockSeconds = 3;
    ContractState.TimedMode = 2;
    ContractState.TimedLimit = 30;
    // The limit is in minutes and the elapsed time in seconds: 30 minutes are 1800, so 1799 is
    // still green and 1800 is already red.
    ContractState.EngagedSeconds = 30 * 60 - 1;
    std::strcpy(MissionRun.MissionNote, "Drop HIT");
    // One redraw is left, so the note appears on the first drawing and row 11 is empty on the
    // second.
    MissionRun.MissionNoteRedraws = 1;
    Show(51);
    EXPECT_EQ(ColourOf("01:02:03"), ColourGreen);
    EXPECT_EQ(Row(11), "Drop HIT");
    EXPECT_TRUE(Shows("FLT 0 OUTBOUND"));
    ContractState.EngagedSeconds = 30 * 60;
    Show(51);
    EXPECT_EQ(ColourOf("01:02:03"), ColourRed);
    EXPECT_EQ(Row(11), "");
}

}  // namespace
