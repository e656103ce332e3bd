// Check rides, free practice and missions share three pages: the offer or
// announcement, the status with the exercises or the mission's stage
// actions, and the instructions of one check exercise.
#include "engine/device/checkpages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/device/display.h"
#include "engine/device/pages.h"
#include "engine/missions/contracts.h"
#include "engine/missions/missionpages.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/missions.h"
#include "engine/state/monitor.h"
#include "engine/state/practice.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/worldinputs.h"
#include "platform/win/saturate.h"

namespace {

// Passed as the font argument when a row should keep whatever font it has by default; Centre and
// the Lsk labels use it unless told otherwise, while Left defaults to the small font.
constexpr int FontByRow = 0;
constexpr int FontSmall = 1;
constexpr int FontLarge = 2;
constexpr int WrapColumns = 33;
constexpr int TextRows = 6;
// Used both as the threshold that offers the exercise keys and as the height named in the climb
// hint, so the two cannot drift apart. At 2999 the hint shows, at 3000 in stage 2 the keys do.
constexpr int TestAltitude = 3000;          // feet above ground for the exercises
constexpr int LandingsNeeded = 7;
constexpr int Engine1FailureToggle = 66313;

void Centre(int row, const char* text, int colour = ColourGreen, int font = FontByRow) {
    CentreText(row, text, colour, font);
}
void Left(int row, const char* text, int colour = ColourGreen, int font = FontSmall) {
    AddDisplayItem(row, 1, font, text, colour);
}
void Lsk(int key, const char* text, int colour = ColourGreen) { AddLskText(key, FontByRow, text, colour); }

// Returns a reference, so assigning to it changes the shared departure state. The value selects
// what pages 50 and 51 are about: 0 is a check ride, 1 is free practice, and 2 or more is the
// number of a mission.
int& CheckMission() { return DeparturePages.CheckMission; }
MissionRunState& MR() { return MissionRun; }
bool OnGround() { return Monitor.OnGround == 1; }

// The result starts at 0, so a read that leaves the variable untouched comes back as 0, which the
// caller below takes as "not failed".
double ReadA(const char* text) {
    double v = 0;
    GetAVar(text, &v, nullptr, nullptr);
    return v;
}

// The briefing's length as written in the contract, without the line end
// the reader keeps.
int BriefingLength(const char* text) {
    // Only trailing line ends are dropped, so "abc\r\n" counts as 3 while breaks inside the text
    // still count. Testing n first keeps an empty text from being read before its start.
    int n = static_cast<int>(std::strlen(text));
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r')) --n;
    return n;
}

// The mission text word-wrapped on up to six rows from row 3.
void MissionTextRows() {
    const char* text = ContractState.MissionText;
    // A text at or over the limit is replaced by one notice instead of being shown cut off.
    if (BriefingLength(text) >= BriefingTextLimit) {
        Left(3, "Text Exceeds Display Size");
        return;
    }
    // SliceText leaves its lines in the shared SliceLines, so nothing else may slice text before
    // the loop is done. The loop stops at the smallest of the returned count, six rows and the
    // stored count, filling rows 3 to 8 at most.
    const int n = SliceText(text, WrapColumns, 0);
    for (int i = 0; i < n && i < TextRows && i < SliceLines.SliceCount; ++i) {
        char line[DisplayTextSize];
        // StripCrLf edits in place, so it works on a copy and the shared slice stays as it was.
        scpy(line, sizeof line, SliceLines.Lines[i]);
        StripCrLf(line);
        Left(3 + i, line);
    }
}

// Notes the mission state the text was fetched for. The status page compares it with the running
// state and fetches again only when they differ.
void ReadMissionText(int mission, int state) {
    GetMissionText(mission, state);
    SpecialPages.MissionTextState = state;
}

bool Passed(int exercise) { return CheckRide.Exercise[exercise] > 0; }
bool AllPassed() {
    return Passed(EngineExercisePassed) && Passed(TurnExercisePassed) && Passed(StallExercisePassed);
}

// Clears both flags of all three exercises, so the instructions page has none to draw and none
// counts as running. Results already passed are kept in CheckRide and are not touched.
void StopExercises() {
    for (PracticeExercise* e : {&Practice.EngineExercise, &Practice.TurnExercise, &Practice.StallExercise}) {
        e->Armed = 0;
        e->Started = 0;
    }
}

// ------------------------------------------------------------ page 50

void DrawCheckRequired() {
    HeaderLine(1, 1, "Check Required", 50);
    char text[DisplayTextSize];
    int waive = 0;
    if (CheckRide.Wrecked) {
        Left(2, "Because of the accident on your");
        FormatCut(text, static_cast<int>(sizeof text), "last flight in the %s,", Aircraft.Type);
        Left(3, text);
        Left(4, "you must complete a Check Flight.");
    } else {
        FormatCut(text, static_cast<int>(sizeof text), "Before you can conduct %s flights", Airline.ShortName);
        Left(2, text);
        FormatCut(text, static_cast<int>(sizeof text), "in %s aircraft you must complete", Aircraft.Type);
        Left(3, text);
        FormatCut(text, static_cast<int>(sizeof text), "a standard %s Check Flight.", Airline.ShortName);
        Left(4, text);
        // The waiver is offered only here, in the branch without an accident, and only for a
        // Checkride setting below 2. Otherwise waive stays 0 and key 11 has neither label nor
        // action.
        if (Airline.Checkride < 2) {
            Lsk(11, "WAIVE>");
            waive = 2;
        }
    }
    Centre(6, "Requirements:", ColourGreen, FontSmall);
    Centre(7, "7 total landings", ColourGreen, FontSmall);
    Centre(8, "1 emergency landing", ColourGreen, FontSmall);
    Centre(9, "1 stall recovery", ColourGreen, FontSmall);
    Centre(10, "1 360 steep turn", ColourGreen, FontSmall);
    Lsk(12, "PROCEED>");
    Lsk(6, "<CANCEL");
    // The twelve arguments are the action codes for line keys 1 to 12 in order, with 0 for a key
    // that does nothing. They must match the labels above: WAIVE on key 11 sends 2, PROCEED on key
    // 12 sends 1 and CANCEL on key 6 sends 9, all handled in SpecialFlightAction.
    SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 0, waive, 1);
}

void DrawMissionOffer() {
    HeaderLine(1, 1, "M I S S I O N", 50);
    ReadMissionText(CheckMission(), 0);
    char text[DisplayTextSize];
    FormatCut(text, static_cast<int>(sizeof text), "%d", CheckMission());
    Centre(1, text, ColourWhite);
    MissionTextRows();
    Lsk(12, "ACCEPT>");
    Lsk(6, "<DECLINE");
    // Declining sends 8 rather than the 9 of the other offers, because it has to go through
    // DeclineOffer, which may return to a running mission instead of just leaving.
    SetLskActions(0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 2);
}

void AcceptMission() {
    MissionRunState& r = MR();
    // The old start time, active flag and number are saved before the record is overwritten, as a
    // mission may already be running when another is accepted.
    const double start = MissionRunning() ? r.MissionStartTime : 0;
    const int wasActive = r.MissionActive, wasNumber = r.MissionNumber;
    r.MissionActive = 1;
    r.MissionNumber = CheckMission();
    // The new number and active flag are set before this call. Any result other than 50 means
    // refusal, and both are then put back.
    if (MissionAccept() != 50) {
        // Nothing was set up: whatever ran before (or nothing) still does.
        r.MissionActive = wasActive;
        r.MissionNumber = wasNumber;
        GoToPage(10);
        return;
    }
    MissionStart();
    // A mission taken on while another runs keeps the earlier start time. With nothing running,
    // start is 0 and the time is left as MissionStart set it.
    if (start > 0) r.MissionStartTime = start;
    GoToPage(51);
}

void DeclineOffer() {
    const MissionRunState& r = MR();
    // The offer is what is declined; a mission already running goes on.
    DeclineMission(CheckMission());
    if (MissionRunning() && r.MissionNumber > 0) {
        // The pages must point back at the running mission, and its text has to be read again
        // because drawing the offer read the offer's text.
        CheckMission() = r.MissionNumber;
        ReadMissionText(r.MissionNumber, r.MissionState);
        GoToPage(51);
        return;
    }
    CheckMission() = 0;
    GoToPage(10);
}

// ------------------------------------------------------------ page 51

const char* CircuitWord() {
    switch (Practice.CheckStage) {
    case 1: return "Taxi";
    case 2: return "Flight";
    case 3: return "Landed";
    default: return "N/A";
    }
}

void ExerciseRow(int row, bool passed, const char* pending, const char* complete) {
    Centre(row, passed ? complete : pending, passed ? ColourGreen : ColourWhite, FontSmall);
}

void DrawCheckStatus() {
    const PracticeState& p = Practice;
    HeaderLine(1, 1, "Check Status", 51);
    char status[DisplayTextSize];
    scpy(status, sizeof status, CircuitWord());
    // Each started exercise overwrites the text before it, so the circuit word shows only when
    // none is running, and the last match would win if several were.
    if (p.EngineExercise.Started) scpy(status, sizeof status, "Emergency Landing");
    if (p.TurnExercise.Started) FormatCut(status, static_cast<int>(sizeof status), "Steep Turn (%d)", p.TurnExercise.State);
    if (p.StallExercise.Started) FormatCut(status, static_cast<int>(sizeof status), "Stall Recovery (%d)", p.StallExercise.State);
    char text[DisplayTextSize];
    FormatCut(text, static_cast<int>(sizeof text), "Status: %s", status);
    Centre(2, text);
    const int landings = CheckRide.Landings;
    FormatCut(text, static_cast<int>(sizeof text), "Landings: %d", landings);
    Centre(4, text, landings >= LandingsNeeded ? ColourGreen : ColourWhite, FontSmall);
    ExerciseRow(5, Passed(EngineExercisePassed), "Emergency Landing Pending", "Emergency Landing Complete");
    ExerciseRow(6, Passed(TurnExercisePassed), "Steep Turn Pending", "Steep Turn Complete");
    ExerciseRow(7, Passed(StallExercisePassed), "Stall Recovery Pending", "Stall Recovery Complete");
    if (p.PracticeResult[0]) Centre(9, p.PracticeResult, ColourRed, FontLarge);
    int engine = 0, turn = 0, stall = 0;
    // Exercises are offered only in the flight stage and from the test height up. A passed one
    // gets no label and keeps code 0, so it cannot be chosen again from here.
    if (p.CheckStage == 2 && Monitor.AGL >= TestAltitude) {
        if (!Passed(EngineExercisePassed)) {
            Lsk(5, "<EMERGENCY LNDG");
            engine = 1;
        }
        if (!Passed(TurnExercisePassed)) {
            Lsk(11, "STEEP TURN>");
            turn = 2;
        }
        if (!Passed(StallExercisePassed)) {
            Lsk(12, "STALL RECOV>");
            stall = 3;
        }
    } else if (Monitor.AGL >= 11 && !p.PracticeResult[0]) {
        // Reached from 11 feet up when the exercise keys are not on offer, for example at 1500
        // feet in stage 2. A pending result suppresses this line.
        if (!AllPassed()) {
            char height[UnitTextMax];
            DisplayAltitude(TestAltitude, Profile.Altitude, 0, height, sizeof height);
            FormatCut(text, static_cast<int>(sizeof text), "(Climb to > %s AGL for tests)", height);
            Centre(8, text, ColourWhite);
        } else if (landings >= LandingsNeeded) {
            Centre(8, "Congratulations! Check Ride Passed!");
        }
    }
    // Uses the same condition as EndSpecialFlight, so the label says beforehand whether ending
    // will write the record. Change the two together.
    Lsk(6, p.PracticeChanged && OnGround() ? "<END AND RECORD" : "<END CHECKRIDE");
    SetLskActions(0, 0, 0, 0, engine, 9, 0, 0, 0, 0, turn, stall);
    SetOnlyFunctionKeys(0);
}

void DrawPracticeStatus() {
    HeaderLine(1, 1, "Practice Status", 51);
    char text[DisplayTextSize];
    FormatCut(text, static_cast<int>(sizeof text), "Status : %s", CircuitWord());
    Centre(5, text);
    FormatCut(text, static_cast<int>(sizeof text), "Elapsed: %d", Monitor.FlightMinutes);
    Centre(7, text);
    Lsk(6, Practice.PracticeChanged && OnGround() ? "<END AND RECORD" : "<END MODE");
    // SetOnlyLsk counts keys from 0, unlike Lsk: index 5 here is the key labelled as 6 above.
    SetOnlyLsk(5, 9);
    SetOnlyFunctionKeys(0);
}

const char* MissionStateWord(int state) {
    switch (state) {
    case 1: return "LOAD";
    case 2: return "OUTBOUND";
    case 3: return "ENGAGED";
    case 4: return "INBOUND";
    case 5: return "CLOSEOUT";
    default: return "";
    }
}

// The stage action the pilot may take now, or nullptr. A combat mission
// proceeds from its start point where another loads.
const char* StageActionLabel(const MissionRunState& r) {
    // An action is open only at load step 1. Pressing the key moves the step to 2 in
    // SpecialStatusAction, so the label goes away on the next draw and the action cannot be
    // repeated.
    if (r.LoadStep != 1) return nullptr;
    if (r.MissionState == MissionStarted) return ContractState.CombatMission == 1 ? "PROCEED>" : "LOAD>";
    if (r.MissionState == MissionEngaged) {
        // The stage's target kind picks the word. Kind 3 is the two-part case: LOAD> while
        // engaged, then UNLOAD> once inbound, below.
        switch (r.StageTargetLand) {
        case 1: return "DROP>";
        case 2: return "UNLOAD>";
        case 3: return "LOAD>";
        default: return nullptr;
        }
    }
    if (r.MissionState == MissionInbound && r.StageTargetLand == 3) return "UNLOAD>";
    return nullptr;
}

void DrawMissionStatus() {
    MissionRunState& r = MR();
    HeaderLine(1, 1, "Mission Status", 51);
    char text[DisplayTextSize];
    FormatCut(text, static_cast<int>(sizeof text), "FLT %d %s", OpenFlight.Logno, MissionStateWord(r.MissionState));
    Centre(2, text, ColourCyan, FontSmall);
    if (r.MissionState != SpecialPages.MissionTextState) ReadMissionText(CheckMission(), r.MissionState);
    MissionTextRows();
    // The prompt and the clock share row 10, so a pending question hides the clock and the note,
    // and also replaces both key labels further down.
    if (r.PendingConfirm != 0) {
        Centre(10, r.MissionPrompt, ColourWhite);
    } else {
        const MissionLogState& c = MissionLogInfo;
        FormatCut(text, static_cast<int>(sizeof text), "%02d:%02d:%02d", c.ClockHours, c.ClockMinutes, c.ClockSeconds);
        const ContractStateRecord& k = ContractState;
        // The limit is in minutes and the count in seconds. With a limit of 30, 1799 seconds is
        // still green and 1800 turns red.
        const bool over = k.TimedMode == 2 && k.EngagedSeconds / 60 >= k.TimedLimit;
        Centre(10, text, over ? ColourRed : ColourGreen);
        if (r.MissionNoteRedraws > 0) {
            Centre(11, r.MissionNote, ColourWhite);
            // The note's life is counted in redraws, not time, and it does not run down while a
            // question is pending.
            --r.MissionNoteRedraws;
        }
    }
    int left = 0, right = 0;
    if (r.PendingConfirm != 0) {
        Lsk(6, "<RETURN");
        Lsk(12, "CONFIRM>");
        left = 5;
        right = 6;
    } else {
        Lsk(6, "<ABORT");
        left = 9;
        // A stage action takes key 12 ahead of ending the mission. END> or COMPLETE> appears only
        // when no action is open, the aircraft is on the ground and its ground speed is below 2.
        if (const char* action = StageActionLabel(r)) {
            Lsk(12, action);
            right = 7;
        } else if (OnGround() && LinkInputs.GroundSpeed < 2) {
            Lsk(12, r.MissionState != MissionComplete ? "END>" : "COMPLETE>");
            right = 8;
        }
    }
    SetLskActions(0, 0, 0, 0, 0, left, 0, 0, 0, 0, 0, right);
    SetOnlyFunctionKeys(1);
}

// The question to the pilot takes the mission's prompt line; the mission
// monitor waits while it is pending.
void Confirm(const char* text, int kind) {
    MissionRunState& r = MR();
    scpy(r.MissionPrompt, sizeof r.MissionPrompt, text);
    r.PendingConfirm = kind;
    GoToPage(51);
}

void ClearConfirmation() {
    MissionRunState& r = MR();
    r.MissionPrompt[0] = '\0';
    r.PendingConfirm = 0;
}

// Ends a check ride or practice flight; missions end through Mission_VEXU_End instead. SOnT is
// called only when OnText is still empty.
void EndSpecialFlight() {
    MonitorState& m = Monitor;
    if (!m.OnText[0]) SOnT(1);
    SIT(OpenFlight.Logno);
    // The log is written only when something changed and the aircraft is on the ground. In any
    // other case just a message is logged, and the page still closes.
    if (Practice.PracticeChanged && OnGround()) TAGI("Writelog(0) Location 10", 1);
    else LogMessage("ERROR - Writelog() Location 10 not called!");
    GoToPage(10);
}

// ------------------------------------------------------------ page 52

void ExerciseKeys(const PracticeExercise& e) {
    if (e.Started) {
        Lsk(6, "<CANCEL");
        SetOnlyLsk(5, 9);
    } else {
        Lsk(12, "PROCEED>");
        Lsk(6, "<RETURN");
        SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 1);
    }
}

// The array size in the parameter is not enforced by the language, so each caller has to pass five
// strings; they fill rows 4 to 8. Row 10 stays free for the prompt.
void InstructionBlock(const char* title, const char* const rows[5]) {
    Centre(2, title, ColourWhite, FontSmall);
    for (int i = 0; i < 5; ++i) Left(4 + i, rows[i]);
}

}  // namespace

void DrawSpecialFlight() {
    if (CheckMission() == 0) {
        DrawCheckRequired();
    } else if (CheckMission() == 1) {
        HeaderLine(1, 1, "Practice Mode", 50);
        Centre(5, "Ready to Begin Practice Mode", ColourGreen, FontSmall);
        Lsk(12, "PROCEED>");
        Lsk(6, "<CANCEL");
        SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 1);
    } else {
        DrawMissionOffer();
    }
    SetOnlyFunctionKeys(0);
    Pages.RefreshCountdown = 0;
}

// Codes 2 and 8 depend on what is offered: 2 waives a check ride or accepts a mission and does
// nothing for practice, and 8 works for missions only.
void SpecialFlightAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    switch (code) {
    case 1:
        MR().MissionActive = 0;
        SCR();
        // The practice status page shows this as elapsed time, so it has to start from 0.
        Monitor.FlightMinutes = 0;
        SOT(2);
        GoToPage(51);
        break;
    case 2:
        if (CheckMission() == 0) {
            CheckRide.CheckWaived = 1;
            GoToPage(10);
        } else if (CheckMission() >= 2) {
            AcceptMission();
        }
        break;
    case 8:
        if (CheckMission() >= 2) DeclineOffer();
        break;
    case 9:
        CheckMission() = 0;
        MR().MissionActive = 0;
        GoToPage(10);
        break;
    default: break;
    }
}

// Dispatches on the same value as page 50, so CheckMission must stay set for as long as the flight
// lasts.
void DrawSpecialStatus() {
    Pages.RefreshCountdown = 1;
    if (CheckMission() == 0) DrawCheckStatus();
    else if (CheckMission() == 1) DrawPracticeStatus();
    else DrawMissionStatus();
}

void SpecialStatusAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    PracticeState& p = Practice;
    MissionRunState& r = MR();
    switch (code) {
    case 1:
    case 2:
    case 3: {
        // The other exercises are stopped, so one at most is running. The chosen one's Started
        // flag is left alone: opening a running exercise again shows it still running, with CANCEL
        // on page 52.
        PracticeExercise* chosen = code == 1 ? &p.EngineExercise : code == 2 ? &p.TurnExercise : &p.StallExercise;
        for (PracticeExercise* e : {&p.EngineExercise, &p.TurnExercise, &p.StallExercise})
            if (e != chosen) e->Started = 0;
        // Armed only selects the instructions to show. The exercise itself begins with PROCEED on
        // page 52.
        chosen->Armed = 1;
        GoToPage(52);
        break;
    }
    case 9:
        // Without a mission number the flight ends at once. A mission asks first, and nothing ends
        // until code 6 confirms.
        if (r.MissionNumber == 0) EndSpecialFlight();
        else Confirm("Confirm Abort Mission", 1);
        break;
    case 5:
        ClearConfirmation();
        GoToPage(51);
        break;
    case 6: {
        // Must be read before ClearConfirmation resets PendingConfirm to 0. A confirmed abort
        // (kind 1) ends the mission with 2, a confirmed end (kind 2) with 0; read afterwards, an
        // abort would pass 0 as well.
        const int how = r.PendingConfirm == 1 ? 2 : 0;
        // The question belongs to the mission that ends with it.
        ClearConfirmation();
        Mission_VEXU_End(how);
        GoToPage(10);
        break;
    }
    case 7:
        r.LoadStep = 2;
        GoToPage(51);
        break;
    case 8:
        // A completed mission ends without a question except when Sim.Msfs is set. Both routes
        // finish with the same call and the value 0.
        if (r.MissionState != MissionComplete || Sim.Msfs) {
            Confirm("Confirm End Mission", 2);
        } else {
            Mission_VEXU_End(0);
            GoToPage(10);
        }
        break;
    default: break;
    }
}

// Draws the block of the armed exercise, with a prompt on row 10 once it has started. The keys
// come from ExerciseKeys, so they change between PROCEED and CANCEL as the Started flag does.
void DrawInstructions() {
    const PracticeState& p = Practice;
    HeaderLine(1, 1, "Instructions", 52);
    if (p.EngineExercise.Armed) {
        static const char* const rows[5] = {"This test will temporarily fail one", "engine.  You must then land the air-",
                                            "craft safely to pass this test.  You", "may cancel at any time to end the ",
                                            "test and re-enable the engine."};
        InstructionBlock("Simulated Emergency Landing", rows);
        if (p.EngineExercise.Started) Centre(10, "Land Aircraft Safely", ColourWhite);
        ExerciseKeys(p.EngineExercise);
    }
    if (p.TurnExercise.Armed) {
        static const char* const rows[5] = {"This test requires that you enter a ",
                                            "steep turn of at least 40 degree bank,",
                                            "hold that angle of bank thru a 360 de-",
                                            "gree turn, then level out without loss",
                                            "or gain of more than 150 feet altitude."};
        InstructionBlock("Steep Turn Check", rows);
        // State 0 means the turn has not begun yet; any other value switches the prompt to holding
        // it. The stall below works the same way.
        if (p.TurnExercise.Started)
            Centre(10, p.TurnExercise.State != 0 ? "Hold Turn Until Complete" : "Start Turn When Ready", ColourWhite);
        ExerciseKeys(p.TurnExercise);
    }
    if (p.StallExercise.Armed) {
        static const char* const rows[5] = {"This test requires that you enter a ", "full stall of the aircraft lasting at,",
                                            "least 3 seconds then recover to a nor-", "mal flight attitude without loss of ",
                                            "more than 400 feet of altitude."};
        InstructionBlock("Stall Recovery Check", rows);
        if (p.StallExercise.Started)
            Centre(10, p.StallExercise.State != 0 ? "Execute Stall Recovery" : "Execute Stall When Ready", ColourWhite);
        ExerciseKeys(p.StallExercise);
    }
    // Drawn last, so a result stands over the prompt.
    if (p.PracticeResult[0]) Centre(10, p.PracticeResult, ColourRed, FontSmall);
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 1;
}

void InstructionsAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    PracticeState& p = Practice;
    if (code == 1) {
        // Only an armed exercise is started, so with none armed the key has no effect. The page
        // stays open and shows the changed keys when it is next drawn.
        for (PracticeExercise* e : {&p.EngineExercise, &p.TurnExercise, &p.StallExercise})
            if (e->Armed) e->Started = 1;
        return;
    }
    if (code != 9) return;
    // The event is a toggle, so the failure is read first: sending it to a working engine would
    // fail it. Code 9 is also RETURN before the start, when the engine normally reads 0 and
    // nothing is sent. This has to come before StopExercises, which clears the Armed flag tested
    // here.
    if (p.EngineExercise.Armed && SaturateInt(ReadA("(A:GENERAL ENG FAILED:1,bool)")) == 1)
        SendKeyEvent(Engine1FailureToggle, 0);
    StopExercises();
    GoToPage(51);
}

// These four only forward to the mission pages, so the meaning of their key codes is defined there
// and not by the tables above.
void DrawRouteBuilder() { RouteBuilderPage(); }
void RouteBuilderAction(int code) { RouteBuilderKeys(code); }
void DrawChooseObject() { ObjectPage(); }
void ChooseObjectAction(int code) { ObjectPageKeys(code); }
