// The check ride and practice pages: the offer, the status with the three
// exercises, and the instructions of one exercise.
#include <cstring>

#include "engine/core/units.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/departure.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/practice.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "gauges/qorm/pages_own.h"

using namespace qorm;

namespace {

// Used for the "Climb to" text. The status page compares the height with the literal 2999, so a
// change here has to be made there too.
constexpr int TestHeightFeet = 3000;
// The offer page spells this number out in its list of requirements; keep the two the same.
constexpr int LandingsNeeded = 7;

bool PracticeMode() {
    return DeparturePages.CheckMission == 1;
}
// Takes one of the ExercisePassed indices. A value above zero counts as passed, so zero is a
// pending exercise.
bool Passed(int exercise) {
    return CheckRide.Exercise[exercise] > 0;
}
bool AllPassed() {
    return Passed(EngineExercisePassed) && Passed(TurnExercisePassed) && Passed(StallExercisePassed);
}
bool OnGround() {
    return Monitor.OnGround == 1;
}
// The flight may be recorded once a landing or an exercise counted.
bool Recordable() {
    return Practice.PracticeChanged != 0;
}

// The stage names follow one circuit. Stage 2 is also the one in which the status page offers the
// exercises; a stage outside 1 to 3 reads N/A.
const char* CircuitWord() {
    switch (Practice.CheckStage) {
    case 1:
        return "Taxi";
    case 2:
        return "Flight";
    case 3:
        return "Landed";
    default:
        return "N/A";
    }
}

int RadioHeight() {
    // Starting from zero means that a read which leaves the variable alone counts as being on the
    // ground, and no exercise is offered. The cast drops the fraction, so 2999.9 feet still counts
    // as 2999.
    double feet = 0;
    GetAVar("(A:RADIO HEIGHT,feet)", &feet, nullptr, nullptr);
    return static_cast<int>(feet);
}

} // namespace

// ------------------------------------------------------------ 50

void CommSpecialFlight() {
    Live(0);
    // Practice has nothing to require or waive, so it returns before the list of requirements that
    // the two check ride cases share at the end.
    if (PracticeMode()) {
        DrawPageHeader("Practice Mode", 50);
        Centre(5, ColourGreen, "Press F1 to Begin Practice Mode");
        Centre(11, ColourBlue, "F1=Begin      F9=Return");
        KeysOf(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
        return;
    }
    DrawPageHeader("Check Required", 50);
    // After an accident the check cannot be waived: F2 is neither shown nor enabled in this case.
    if (CheckRide.Wrecked) {
        Text(2, 1, ColourGreen, "Because of the accident on your");
        Text(3, 1, ColourGreen, "last flight in the %s aircraft,", Aircraft.Type);
        Text(4, 1, ColourGreen, "you must complete a Check Flight.");
        Centre(11, ColourBlue, "F1=Start Checkride   F9=Return");
        KeysOf(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    } else {
        Text(2, 1, ColourGreen, "Before you can conduct %s flights", Airline.ShortName);
        Text(3, 1, ColourGreen, "in %s aircraft you must complete", Aircraft.Type);
        Text(4, 1, ColourGreen, "a standard %s Check Flight.", Airline.ShortName);
        // An airline setting below 2 lets the pilot skip the check. The same flag picks the menu
        // text and enables F2, so the label and the key agree.
        const bool waive = Airline.Checkride < 2;
        Centre(11, ColourBlue, "%s", waive ? "F1=Checkride  F2=Waive  F9=Return" : "F1=Checkride  F9=Return");
        KeysOf(1, waive, 0, 0, 0, 0, 0, 0, 1, 0);
    }
    Text(6, 1, ColourGreen, "Requires: 7 total landings. ");
    Text(7, 1, ColourGreen, "          1 emergency landing.");
    Text(8, 1, ColourGreen, "          1 stall recovery.");
    Text(9, 1, ColourGreen, "          1 360 steep turn.");
}

// ------------------------------------------------------------ 51

void CommSpecialStatus() {
    const PracticeState& p = Practice;
    Live(1);
    // Null unless there is something to record and the aircraft is on the ground; each mode then
    // falls back to its own F9 text. In the air F9 is therefore always labelled as a plain end.
    const char* end = Recordable() && OnGround() ? "F9=End and Record" : nullptr;
    if (PracticeMode()) {
        DrawPageHeader("Practice Status", 51);
        Centre(5, ColourGreen, "Status : %s", CircuitWord());
        Centre(7, ColourGreen, "Elapsed: %d", Monitor.FlightMinutes);
        Centre(11, ColourBlue, "%s", end ? end : "F9=End Practice Mode");
        KeysOf(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
        return;
    }
    DrawPageHeader("Check Status", 51);
    char status[40];
    // The circuit word is the default and a running exercise overwrites it. If several were marked
    // as started, the last test would win: stall before steep turn, steep turn before emergency
    // landing.
    FormatCut(status, sizeof status, "%s", CircuitWord());
    if (p.EngineExercise.Started) FormatCut(status, sizeof status, "%s", "Emergency Landing");
    if (p.TurnExercise.Started) FormatCut(status, sizeof status, "Steep Turn (%d)", p.TurnExercise.State);
    if (p.StallExercise.Started)
        FormatCut(status, sizeof status, "Stall Recovery (%d)", p.StallExercise.State);
    Centre(2, ColourGreen, "Status: %s", status);
    Text(4, 5, ColourGreen, "Landings............");
    Text(5, 5, ColourGreen, "Emergency Landing...");
    Text(6, 5, ColourGreen, "Steep Turns.........");
    Text(7, 5, ColourGreen, "Stall Recovery......");
    Text(4, 27, ColourWhite, "%d", CheckRide.Landings);
    Text(5, 27, ColourWhite, "%s", Passed(EngineExercisePassed) ? "Complete" : "Pending");
    Text(6, 27, ColourWhite, "%s", Passed(TurnExercisePassed) ? "Complete" : "Pending");
    Text(7, 27, ColourWhite, "%s", Passed(StallExercisePassed) ? "Complete" : "Pending");
    if (p.PracticeResult[0]) Centre(9, ColourRed, "%s", p.PracticeResult);
    const int height = RadioHeight();
    // These three start false and are passed to KeysOf at the end, so outside the height window F1
    // to F3 are disabled along with their labels.
    bool engine = false, turn = false, stall = false;
    // Exercises are offered in flight from 3000 feet above ground, and each one just until it is
    // passed.
    if (p.CheckStage == 2 && height > 2999) {
        engine = !Passed(EngineExercisePassed);
        turn = !Passed(TurnExercisePassed);
        stall = !Passed(StallExercisePassed);
        // Emergency Ldg and Stall Recovery share row 10, at columns 1 and 19. When the other one
        // is already passed, the remaining label gets column -1 in place of its half of the row.
        if (engine) Text(10, Passed(StallExercisePassed) ? -1 : 1, ColourBlue, "F1=Emergency Ldg");
        if (turn) Text(11, 1, ColourBlue, "F2=Steep Turns");
        if (stall) Text(10, Passed(EngineExercisePassed) ? -1 : 19, ColourBlue, "F3=Stall Recovery");
    } else if (height > 10 && !p.PracticeResult[0]) {
        // Row 9 also carries the result of the last exercise, so this hint waits until that text
        // is empty. Once the three exercises are passed the climb hint gives way, and the
        // congratulation needs seven landings too; with six, nothing is shown.
        if (!AllPassed()) {
            char feet[32];
            DisplayAltitude(TestHeightFeet, Profile.Altitude, 0, feet, sizeof feet);
            Centre(9, ColourWhite, "(Climb to > %s AGL for tests)", feet);
        } else if (CheckRide.Landings >= LandingsNeeded) {
            Centre(9, ColourWhite, "Congratulations! Check Ride Passed!");
        }
    }
    const char* label = end ? end : "F9=End Checkride";
    // Row 11 is shared with F2, so the F9 label moves to column 19 while Steep Turns is offered.
    Text(11, turn ? 19 : -1, ColourBlue, "%s", label);
    KeysOf(engine, turn, stall, 0, 0, 0, 0, 0, 1, 0);
}

// ------------------------------------------------------------ 52 Instructions

namespace {

// One exercise's fixed texts together with a pointer to its live state, so that a single loop can
// draw whichever exercise is armed.
struct Exercise {
    const PracticeExercise* state;
    const char* title;
    // Drawn on rows 4 to 8. The loop prints five rows without a null test, so each entry must fill
    // all five.
    const char* rows[5];
    const char* runningLine; // null: by the exercise's phase
    // Shown once the exercise is started but its State is still 0; runningLine takes over when
    // State leaves 0.
    const char* waitingLine;
    const char* runningKeys;
    const char* idleKeys;
};

} // namespace

void CommInstructions() {
    const PracticeState& p = Practice;
    DrawPageHeader("Instructions", 52);
    Live(1);
    const Exercise exercises[] = {
        {&p.EngineExercise,
         "Simulated Emergency Landing",
         {"This test will temporarily fail one", "engine.  You must then land the air-",
          "craft safely to pass this test.  You", "may press F9 at any time to end the ",
          "test and re-enable the disabled engine."},
         "Land Aircraft Safely",
         "Land Aircraft Safely",
         "F9=Cancel test, re-enable engine",
         "F1=Start Emergency  F9=End Test"},
        {&p.TurnExercise,
         "Steep Turn Check",
         {"This test requires that you enter a ", "steep turn of at least 40 degree bank,",
          "hold that angle of bank thru a 360 de-", "gree turn, then level out without loss",
          "or gain of more than 150 feet altitude."},
         "Hold Turn Until Complete",
         "Start Turn When Ready",
         "F9=Cancel test",
         "F1=Start Test  F9=End Test"},
        {&p.StallExercise,
         "Stall Recovery Check",
         {"This test requires that you enter a ", "full stall of the aircraft lasting at,",
          "least 3 seconds, then recover to a nor-", "mal flight attitude without loss of ",
          "more than 400 feet of altitude."},
         "Execute Stall Recovery",
         "Execute Stall When Ready",
         "F9=Cancel test",
         "F1=Start Test  F9=End Test"},
    };
    int f1 = 0;
    for (const Exercise& e : exercises) {
        // The first armed exercise in table order is drawn and the loop ends there. With none
        // armed the page has its header, a possible result text and F9, and F1 stays disabled.
        if (!e.state->Armed) continue;
        Centre(2, ColourWhite, "%s", e.title);
        for (int i = 0; i < 5; ++i)
            Text(4 + i, 1, ColourGreen, "%s", e.rows[i]);
        if (e.state->Started) {
            Centre(9, ColourWhite, "%s", e.state->State != 0 ? e.runningLine : e.waitingLine);
            Centre(11, ColourBlue, "%s", e.runningKeys);
            f1 = 0;
        } else {
            Centre(11, ColourBlue, "%s", e.idleKeys);
            f1 = 1;
        }
        break;
    }
    // Row 10 is free on this page, since the instructions end on row 8 and the phase line uses row
    // 9.
    if (p.PracticeResult[0]) Centre(10, ColourRed, "%s", p.PracticeResult);
    KeysOf(f1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
}

namespace {
const qorm::PageRow Rows[] = {
    {50, CommSpecialFlight, nullptr}, {51, CommSpecialStatus, nullptr}, {52, CommInstructions, nullptr}};
const qorm::PageRegistration Registered(Rows);
} // namespace
